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
    , _montree(creance)
    , _service(service)
    , _montant(new MoneyField(u"Montant à régler (FCFA)"_s, this))
    , _modes(new FilterChips(modesReglement(), this))
{
    setObjectName(u"reglerDialog"_s);
    setWhileBusy(WhileBusy::Locked); // money: stays until the step's outcome is known
    setAccent(AppTheme::positive());

    _montant->setObjectName(u"montantRegle"_s);
    _montant->setSuffix(u"FCFA"_s);
    _montant->setText(texteMontant(creance.restant()));
    _modes->setObjectName(u"modesReglement"_s);
    _modes->setCurrent(u"especes"_s);

    auto *libelle = new QLabel(u"Montant à régler (FCFA)"_s, this);
    libelle->setBuddy(_montant->lineEdit());
    body()->addWidget(_creerRecapitulatif(creance));
    body()->addWidget(libelle);
    body()->addWidget(_montant);
    body()->addWidget(_modes);
    _restant(creance.restant());

    connect(_montant, &MoneyField::edited, this, &ReglerDialog::_majEnvoyable);
    _majEnvoyable();
    connect(this, &FormDialog::submitted, this, &ReglerDialog::_confirmer);
}

// What is left is offered, and capped, exactly: a remainder with cents (or under half a franc) can be
// settled to the last cent, never rounded to more than is owed nor to nothing.
void ReglerDialog::_restant(double restant)
{
    _restantLabel->setText(u"Restant : "_s + Formatters::montant(restant));
    const bool entier = restant == std::round(restant);
    _montant->setMaximum(restant, u"Le montant dépasse le restant dû (%1)"_s.arg(
                                      entier ? Formatters::montant(restant)
                                             : texteMontant(restant).replace(u'.', u',') + u" FCFA"_s));
}

void ReglerDialog::_majEnvoyable()
{
    const auto montant = _montant->value();
    setSubmitAllowed(_aVerifier || (montant && *montant > 0));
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
    _restantLabel = new QLabel(boite);
    _restantLabel->setObjectName(u"restantCreance"_s);
    AppTheme::setInk(_restantLabel, AppTheme::negative());

    auto *ligne = new QHBoxLayout;
    ligne->addWidget(client, 1);
    ligne->addWidget(service);
    auto *colonne = new QVBoxLayout(boite);
    colonne->setContentsMargins(12, 10, 12, 10);
    colonne->addLayout(ligne);
    colonne->addWidget(_restantLabel);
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
    if (_aVerifier && _envoi) {
        submit(_service.verifierReglement(_envoi->montree, _envoi->montant, _envoi->mode),
               [this](Api::WriteOutcome issue) { _issue(issue); });
        return;
    }
    const auto montant = _montant->value();
    if (!montant || *montant <= 0)
        return;
    const Envoi envoi{*montant, mode(), _montree};
    submit(_service.reglerCreanceUneFois(envoi.montree, envoi.montant, envoi.mode),
           [this, envoi](Api::WriteOutcome issue) {
               if (issue.unknown())
                   _envoi = envoi;
               _issue(issue);
           });
}

// Done or not, the dialog closes and the receivable's card, read again, shows where it stands; a settlement
// whose outcome is unknown keeps it open, since the card would still show the old balance, and so does an
// earlier settlement found recorded, since this one is still to be made.
void ReglerDialog::_issue(const Api::WriteOutcome &issue)
{
    _aVerifier = issue.unknown();
    submitButton()->setLabel(_aVerifier ? MaterialIcons::refresh : MaterialIcons::check,
                             _aVerifier ? u"Vérifier"_s : u"Confirmer le règlement"_s);
    submitButton()->setAccessibleName(_aVerifier ? u"Vérifier"_s : u"Confirmer le règlement"_s);
    _montant->setEnabled(!_aVerifier);
    _modes->setEnabled(!_aVerifier);
    if (_aVerifier) {
        _majEnvoyable();
        showFailure(issue.message);
        return;
    }
    _envoi.reset();
    if (issue.earlierRecorded) {
        Q_EMIT anterieurEnregistre();
        // What is left is read again before anything else is sent: the earlier settlement lowered it.
        submit(_service.relireCreance(_montree.id),
               [this, issue](std::optional<Creance> creance) { _relue(creance, issue); });
        return;
    }
    accept();
    Q_EMIT regle(issue);
}

// The message says what the server recorded and that this settlement was not sent; what is left now
// comes with it. A receivable that cannot be read again closes the dialog: its card, read again with the
// list, shows what is left, and the dialog opened anew starts from it.
void ReglerDialog::_relue(const std::optional<Creance> &creance, const Api::WriteOutcome &issue)
{
    if (!creance) {
        Api::WriteOutcome dite = issue;
        dite.message += u" La créance n'a pas pu être relue."_s;
        accept();
        Q_EMIT regle(dite);
        return;
    }
    // The next press is planned on the receivable as it now stands.
    _montree = *creance;
    _restant(creance->restant());
    _majEnvoyable();
    showWarning(issue.message + u" Restant dû : "_s + Formatters::montant(creance->restant()) + u'.');
}
