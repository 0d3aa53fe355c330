// Fields of the catalogue dialogs.
#include "widgets/champs_catalogue.h"

#include "widgets/app_theme.h"
#include "widgets/material_icons.h"
#include "widgets/money_field.h"
#include "widgets/text_field.h"

#include <QBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

using namespace Qt::StringLiterals;

MoneyField *ChampsCatalogue::montant(const QString &label, const QString &nom, std::optional<double> valeur,
                                     QWidget *parent, QBoxLayout *dans, int stretch)
{
    auto *f = new MoneyField(label, parent);
    f->setObjectName(nom);
    if (valeur)
        f->setValue(*valeur);
    legende(label, f, dans, stretch);
    return f;
}

void ChampsCatalogue::legende(const QString &label, QWidget *controle, QBoxLayout *dans, int stretch)
{
    auto *colonne = new QVBoxLayout;
    colonne->setSpacing(2);
    auto *titre = new QLabel(label, controle->parentWidget());
    AppTheme::setTextStyle(titre, AppTheme::TextStyle::Caption);
    colonne->addWidget(titre);
    colonne->addWidget(controle);
    colonne->addStretch(1);
    dans->addLayout(colonne, stretch);
}

void ChampsCatalogue::cochable(QPushButton *bouton, bool coche)
{
    bouton->setCheckable(true);
    bouton->setChecked(coche);
    const auto montrer = [bouton](bool c) {
        AppTheme::setButtonKind(bouton, c ? AppTheme::ButtonKind::Filled : AppTheme::ButtonKind::Outlined);
        bouton->setIcon(c ? MaterialIcons::icon(MaterialIcons::check, Qt::white) : QIcon());
    };
    montrer(coche);
    QObject::connect(bouton, &QPushButton::toggled, bouton, montrer);
}

QPlainTextEdit *ChampsCatalogue::description(const QString &label, const QString &valeur, QWidget *parent)
{
    auto *zone = new QPlainTextEdit(valeur, parent);
    zone->setObjectName(u"description"_s);
    zone->setAccessibleName(label);
    zone->setPlaceholderText(label);
    zone->setFixedHeight(zone->fontMetrics().lineSpacing() * 2 + 14);
    return zone;
}

bool ChampsCatalogue::requis(TextField *field)
{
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
    return field->isAcceptable();
}
