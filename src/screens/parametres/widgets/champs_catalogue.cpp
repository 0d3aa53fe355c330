// Fields of the catalogue dialogs.
#include "screens/parametres/widgets/champs_catalogue.h"

#include "widgets/money_field.h"
#include "widgets/text_field.h"

#include <QLineEdit>
#include <QPlainTextEdit>

using namespace Qt::StringLiterals;

TextField *ChampsCatalogue::texte(const QString &label, const QString &nom, const QString &valeur,
                                  QWidget *parent)
{
    auto *f = new TextField(label, parent);
    f->setObjectName(nom);
    f->lineEdit()->setAccessibleName(label);
    f->setText(valeur);
    // Any user edit clears the error that requis set, so "Requis" disappears as soon as typing
    // starts. textEdited does not fire for setText, so the preset value above leaves the state
    // alone.
    QObject::connect(f->lineEdit(), &QLineEdit::textEdited, f, [f] { f->setError({}); });
    return f;
}

MoneyField *ChampsCatalogue::montant(const QString &label, const QString &nom, std::optional<double> valeur,
                                     QWidget *parent)
{
    auto *f = new MoneyField(label, parent);
    f->setObjectName(nom);
    // With nullopt, the field stays empty, so a new record starts blank and requis answers
    // "Requis".
    if (valeur)
        f->setValue(*valeur);
    return f;
}

QPlainTextEdit *ChampsCatalogue::description(const QString &label, const QString &valeur, QWidget *parent)
{
    auto *zone = new QPlainTextEdit(valeur, parent);
    zone->setObjectName(u"description"_s);
    zone->setAccessibleName(label);
    zone->setPlaceholderText(label);
    // The box's height fits two lines of text plus 14 pixels for its frame and margins.
    zone->setFixedHeight(zone->fontMetrics().lineSpacing() * 2 + 14);
    return zone;
}

bool ChampsCatalogue::requis(TextField *field)
{
    // Trimming makes a text of blanks only count as empty.
    const bool vide = field->text().trimmed().isEmpty();
    field->setError(vide ? u"Requis"_s : QString());
    return !vide;
}

bool ChampsCatalogue::requis(MoneyField *field)
{
    if (field->isEmpty()) {
        field->showError(u"Requis"_s);
        return false;
    }
    // A non-empty amount may still be refused by isAcceptable; this function then answers false
    // without showing "Requis".
    return field->isAcceptable();
}
