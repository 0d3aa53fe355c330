// The settlement of a receivable.
#include "screens/caisse/creances/regler_dialog.h"

#include "base/formatters.h"
#include "services/creances_service.h"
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

ReglerDialog::ReglerDialog(const Creance &creance, CreancesService &service, QWidget *parent)
    : FormDialog(u"Enregistrer un règlement"_s, MaterialIcons::check, u"Confirmer le règlement"_s, parent)
    , _creanceId(creance.id)
    , _service(service)
    , _montant(new MoneyField(u"Montant à régler (FCFA)"_s, this))
    , _modes(new FilterChips(modesReglement(), this))
{
    setObjectName(u"reglerDialog"_s);
    setWhileBusy(WhileBusy::Locked); // money: stays until the step's outcome is known
    setAccent(AppTheme::positive());

    // What is left is offered, and capped, exactly: a remainder with cents (or under half a franc) can be
    // settled to the last cent, never rounded to more than is owed nor to nothing.
    const double restant = creance.restant();
    _montant->setObjectName(u"montantRegle"_s);
    _montant->setSuffix(u"FCFA"_s);
    _montant->setText(texteMontant(restant));
    const bool entier = restant == std::round(restant);
    _montant->setMaximum(restant, u"Le montant dépasse le restant dû (%1)"_s.arg(
                                      entier ? Formatters::montant(restant)
                                             : texteMontant(restant).replace(u'.', u',') + u" FCFA"_s));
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
    AppTheme::setTint(boite, AppTheme::positive(), 0.1);

    auto *client = new QLabel(creance.clientNom, boite);
    AppTheme::setTextStyle(client, AppTheme::TextStyle::TitleMedium);
    auto *service = new QLabel(creance.serviceLabel(), boite);
    auto *restant = new QLabel(u"Restant : "_s + Formatters::montant(creance.restant()), boite);
    restant->setObjectName(u"restantCreance"_s);
    AppTheme::setInk(restant, AppTheme::negative());

    auto *ligne = new QHBoxLayout;
    ligne->addWidget(client, 1);
    ligne->addWidget(service);
    auto *colonne = new QVBoxLayout(boite);
    colonne->setContentsMargins(12, 10, 12, 10);
    colonne->addLayout(ligne);
    colonne->addWidget(restant);
    return boite;
}

QString ReglerDialog::texteMontant(double montant)
{
    QString texte = QString::number(std::round(montant * 100) / 100, 'f', 2);
    while (texte.endsWith(u'0'))
        texte.chop(1);
    if (texte.endsWith(u'.'))
        texte.chop(1);
    return texte;
}

void ReglerDialog::_confirmer()
{
    if (_aVerifier) {
        if (const auto envoye = _montant->value())
            submit(_service.verifierReglement(_creanceId, *envoye, mode()),
                   [this](Api::WriteOutcome issue) { _issue(issue); });
        return;
    }
    const auto montant = _montant->value();
    if (!montant || *montant <= 0)
        return;
    submit(_service.reglerCreanceUneFois(_creanceId, *montant, mode()),
           [this](Api::WriteOutcome issue) { _issue(issue); });
}

// Done or not, the dialog closes and the receivable's card, read again, shows where it stands; only a
// settlement whose outcome is unknown keeps it open, since the card would still show the old balance.
void ReglerDialog::_issue(const Api::WriteOutcome &issue)
{
    if (issue.unknown()) {
        _aVerifier = true;
        submitButton()->setLabel(MaterialIcons::refresh, u"Vérifier"_s);
        _montant->setEnabled(false);
        _modes->setEnabled(false);
        setSubmitAllowed(true);
        showFailure(issue.message);
        return;
    }
    accept();
    Q_EMIT regle(issue);
}
