// Fields of the catalogue dialogs.
#include "widgets/champs_catalogue.h"

#include "widgets/app_theme.h"
#include "widgets/form_rows.h"
#include "widgets/material_icons.h"
#include "widgets/money_field.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

#include <cmath>

using namespace Qt::StringLiterals;

MoneyField *ChampsCatalogue::montant(const QString &label, const QString &nom, std::optional<double> valeur,
                                     QWidget *parent, QBoxLayout *dans, int stretch)
{
    auto *f = new MoneyField(label, parent);
    f->setObjectName(nom);
    // An empty optional leaves the field empty rather than showing zero.
    if (valeur)
        f->setValue(*valeur);
    // The field is added with its caption, aligned to the top so rows of different heights line
    // up.
    dans->addWidget(FormRows::captioned(label, f, parent), stretch, Qt::AlignTop);
    return f;
}

MoneyField *ChampsCatalogue::entier(const QString &label, const QString &nom, std::optional<double> valeur,
                                    QWidget *parent, QBoxLayout *dans, int stretch)
{
    // The field is made without a value so that setWholeOnly applies before montrerEntier shows
    // the truncated value.
    MoneyField *f = montant(label, nom, std::nullopt, parent, dans, stretch);
    f->setWholeOnly(true);
    if (valeur)
        montrerEntier(f, *valeur);
    return f;
}

void ChampsCatalogue::montrerEntier(MoneyField *field, double valeur)
{
    // trunc drops the fraction toward zero: 3.7 shows as 3 and -2.5 as -2.
    field->setValue(std::trunc(valeur));
}

std::optional<double> ChampsCatalogue::entierSaisi(const MoneyField *field, std::optional<double> stocke)
{
    if (field->isEmpty())
        return std::nullopt;
    const std::optional<double> saisi = field->value();
    // If the user left the shown whole part alone, the stored value with its fraction is kept.
    // Stored 3.7 and entered 3 gives 3.7, while entered 4 gives 4. An empty field gives nothing.
    if (stocke && saisi && *saisi == std::trunc(*stocke))
        return stocke;
    return saisi;
}

void ChampsCatalogue::cochable(QPushButton *bouton, bool coche)
{
    bouton->setCheckable(true);
    bouton->setChecked(coche);
    const auto montrer = [bouton](bool c) {
        AppTheme::setButtonKind(bouton, c ? AppTheme::ButtonKind::Filled : AppTheme::ButtonKind::Outlined);
        bouton->setIcon(c ? MaterialIcons::icon(MaterialIcons::check, Qt::white) : QIcon());
    };
    // The look is set once for the initial state, then again on each toggle. The connection's
    // context is the button, so it ends with the button.
    montrer(coche);
    QObject::connect(bouton, &QPushButton::toggled, bouton, montrer);
}

QPlainTextEdit *ChampsCatalogue::description(const QString &label, const QString &valeur, QWidget *parent)
{
    auto *zone = new QPlainTextEdit(valeur, parent);
    zone->setObjectName(u"description"_s);
    zone->setAccessibleName(label);
    zone->setPlaceholderText(label);
    // The height holds two lines of text plus 20 px for the frame.
    zone->setFixedHeight(zone->fontMetrics().lineSpacing() * 2 + 20);
    return zone;
}

QComboBox *ChampsCatalogue::liste(const QString &nom, const QString &label, const QList<Entree> &entrees,
                                  const QString &courant, const QString &autre, QWidget *parent)
{
    auto *l = new QComboBox(parent);
    l->setObjectName(nom);
    l->setAccessibleName(label);
    for (const Entree &e : entrees)
        l->addItem(e.icone, e.label, e.code);
    l->setPlaceholderText(autre);
    // findData returns -1 when courant is not among the entries, leaving the placeholder autre
    // shown.
    l->setCurrentIndex(l->findData(courant));
    return l;
}

QString ChampsCatalogue::code(const QComboBox *liste, const QString &courant)
{
    // With nothing chosen, the code passed in comes back unchanged, so an unlisted value survives
    // the dialog.
    return liste->currentIndex() >= 0 ? liste->currentData().toString() : courant;
}

bool ChampsCatalogue::requis(MoneyField *field)
{
    // An empty field shows "Requis"; otherwise the field's own isAcceptable decides.
    if (field->isEmpty()) {
        field->showError(u"Requis"_s);
        return false;
    }
    return field->isAcceptable();
}
