// The settlement of a receivable.
#include "screens/caisse/creances/regler_dialog.h"

#include "base/formatters.h"
#include "widgets/app_theme.h"
#include "widgets/filter_chips.h"
#include "widgets/material_icons.h"
#include "widgets/modes_paiement.h"
#include "widgets/money_field.h"

#include <QBoxLayout>
#include <QFrame>
#include <QLabel>

#include <cmath>

using namespace Qt::StringLiterals;

namespace {
// The modes a receivable is settled in: the counter's three and the bank transfer.
QList<FilterChips::Chip> modesReglement()
{
    return ModesPaiement::puces({u"especes", u"carte", u"mobile_money", u"virement"});
}
} // namespace

ReglerDialog::ReglerDialog(const Creance &creance, Action regler, QWidget *parent)
    : FormDialog(u"Enregistrer un règlement"_s, MaterialIcons::check, u"Confirmer le règlement"_s, parent)
    , _regler(std::move(regler))
    , _montant(new MoneyField(u"Montant à régler (FCFA)"_s, this))
    , _modes(new FilterChips(modesReglement(), this))
{
    setObjectName(u"reglerDialog"_s);
    setWhileBusy(WhileBusy::Locked); // money: stays until the step's outcome is known
    setAccent(AppTheme::positive());

    // Amounts are whole francs: what is left is offered, and capped, as the card shows it.
    const double restant = std::round(creance.restant());
    _montant->setObjectName(u"montantRegle"_s);
    _montant->setSuffix(u"FCFA"_s);
    _montant->setText(QString::number(restant, 'f', 0));
    _montant->setMaximum(restant,
                         u"Le montant dépasse le restant dû (%1)"_s.arg(Formatters::montant(restant)));
    _modes->setObjectName(u"modesReglement"_s);
    _modes->setCurrent(u"especes"_s);

    auto *libelle = new QLabel(u"Montant à régler (FCFA)"_s, this);
    libelle->setBuddy(_montant->lineEdit());
    body()->addWidget(_creerRecapitulatif(creance));
    body()->addWidget(libelle);
    body()->addWidget(_montant);
    body()->addWidget(_modes);

    const auto verifier = [this] {
        const auto montant = _montant->value();
        setSubmitAllowed(montant && *montant > 0);
    };
    connect(_montant, &MoneyField::edited, this, verifier);
    verifier();
    connect(this, &FormDialog::submitted, this, &ReglerDialog::_confirmer);
}

QString ReglerDialog::mode() const
{
    return _modes->current();
}

QWidget *ReglerDialog::_creerRecapitulatif(const Creance &creance)
{
    auto *boite = new QFrame(this);
    boite->setObjectName(u"recapitulatifCreance"_s);
    boite->setAutoFillBackground(true);
    QPalette fond = boite->palette();
    fond.setColor(QPalette::Window, AppTheme::tint(AppTheme::positive(), 0.1));
    boite->setPalette(fond);

    auto *client = new QLabel(creance.clientNom, boite);
    AppTheme::setTextStyle(client, AppTheme::TextStyle::TitleMedium);
    auto *service = new QLabel(creance.serviceLabel(), boite);
    auto *restant = new QLabel(u"Restant : "_s + Formatters::montant(creance.restant()), boite);
    restant->setObjectName(u"restantCreance"_s);
    QPalette rouge = restant->palette();
    rouge.setColor(QPalette::WindowText, AppTheme::negative());
    restant->setPalette(rouge);

    auto *ligne = new QHBoxLayout;
    ligne->addWidget(client, 1);
    ligne->addWidget(service);
    auto *colonne = new QVBoxLayout(boite);
    colonne->setContentsMargins(12, 10, 12, 10);
    colonne->addLayout(ligne);
    colonne->addWidget(restant);
    return boite;
}

void ReglerDialog::_confirmer()
{
    const auto montant = _montant->value();
    if (!montant || *montant <= 0)
        return;
    // The dialog closes whatever the outcome: the receivable's card, reloaded or not, is where a new
    // attempt starts, so that a settlement whose reply was lost is not sent twice from here.
    submit(_regler(*montant, mode()), [this](Api::Resultat resultat) {
        accept();
        Q_EMIT regle(resultat);
    });
}
