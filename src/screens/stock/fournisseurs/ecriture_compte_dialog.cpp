// An entry of a supplier's account.
#include "screens/stock/fournisseurs/ecriture_compte_dialog.h"

#include "base/formatters.h"
#include "screens/stock/stock_champs.h"
#include "widgets/app_theme.h"
#include "widgets/form_rows.h"
#include "widgets/icon_label.h"
#include "widgets/material_icons.h"
#include "widgets/money_field.h"
#include "widgets/text_field.h"

#include <QBoxLayout>
#include <QFrame>
#include <QLabel>

#include <algorithm>
#include <ranges>

using namespace Qt::StringLiterals;

namespace {
// Only the exact string "paiement" makes a payment; any other type builds the debt dialog.
bool ecritureEstPaiement(const QString &type)
{
    return type == u"paiement";
}
} // namespace

EcritureCompteDialog::EcritureCompteDialog(const QString &type, const Fournisseur &fournisseur,
                                           Action enregistrer, Action verifier, Relire relire,
                                           QWidget *parent)
    : FormDialog(ecritureEstPaiement(type) ? u"Enregistrer un paiement"_s : u"Ajouter une dette"_s,
                 ecritureEstPaiement(type) ? MaterialIcons::payment : MaterialIcons::add,
                 ecritureEstPaiement(type) ? u"Enregistrer"_s : u"Ajouter"_s, parent)
    , _montre(fournisseur)
    , _enregistrer(std::move(enregistrer))
    , _verifierEcriture(std::move(verifier))
    , _relire(std::move(relire))
{
    const bool paiement = ecritureEstPaiement(type);
    setObjectName(paiement ? u"paiementDialog"_s : u"debitDialog"_s);
    setAccent(paiement ? AppTheme::positive() : AppTheme::negative());
    const QString libelle = paiement ? u"Montant payé (FCFA) *"_s : u"Montant (FCFA) *"_s;
    _montant = StockChamps::nombre(libelle, u"montantEcriture"_s, this);
    // Amounts are whole: the field refuses decimals.
    _montant->setWholeOnly(true);
    _motif = new TextField(u"Motif (optionnel)"_s, u"motifEcriture"_s, QString(), this);

    // A payment shows the balance above the amount, and the packaging section below the reason,
    // but only when something is out.
    if (paiement)
        body()->addWidget(_creerSolde(fournisseur));
    body()->addWidget(FormRows::captioned(libelle, _montant, this));
    body()->addWidget(_motif);
    if (paiement)
        if (QWidget *retours = _creerRetours(fournisseur))
            body()->addWidget(retours);

    // Every edit of the amount or of a return field runs _verifier again; the first call leaves
    // submission off while the amount is empty.
    connect(_montant, &MoneyField::edited, this, &EcritureCompteDialog::_verifier);
    connect(this, &FormDialog::submitted, this, &EcritureCompteDialog::_confirmer);
    _verifier();
    setMinimumWidth(paiement ? 420 : 360);
    _montant->setFocus();
}

QWidget *EcritureCompteDialog::_creerSolde(const Fournisseur &f)
{
    auto *boite = new QFrame(this);
    boite->setObjectName(u"soldeActuel"_s);
    AppTheme::setTint(boite, AppTheme::negative(), 0.08);
    auto *libelle = new QLabel(u"Solde actuel :"_s, boite);
    auto *montant = new QLabel(Formatters::montant(f.soldeCredit), boite);
    montant->setObjectName(u"soldeActuelMontant"_s);
    // Kept so _relu can show a new balance; it stays null for a debt, which _relu checks.
    _solde = montant;
    AppTheme::setTextStyle(montant, AppTheme::TextStyle::Strong);
    AppTheme::setInk(montant, AppTheme::negative());
    auto *ligne = new QHBoxLayout(boite);
    ligne->setContentsMargins(12, 10, 12, 10);
    ligne->addWidget(libelle);
    ligne->addStretch(1);
    ligne->addWidget(montant);
    return boite;
}

// Only the products with units out are offered, each at most what is out.
QWidget *EcritureCompteDialog::_creerRetours(const Fournisseur &f)
{
    QList<FournisseurEmballage> dehors;
    // Units out are sent minus returned: 12 sent and 9 returned offer 3 with a maximum of 3, while
    // 5 sent and 5 returned leave the product out.
    for (const FournisseurEmballage &e : f.emballages)
        if (e.qteEnvoyees - e.qteRetournees > 0)
            dehors.append(e);
    // With nothing out, no section is built and the caller adds nothing.
    if (dehors.isEmpty())
        return nullptr;
    auto *section = new QWidget(this);
    section->setObjectName(u"emballagesRetournes"_s);
    auto *colonne = new QVBoxLayout(section);
    colonne->setContentsMargins(0, 6, 0, 0);
    colonne->setSpacing(8);
    auto *entete = new QHBoxLayout;
    entete->addWidget(new IconLabel(MaterialIcons::inventory2, AppTheme::pending(), 18, section));
    auto *titre = new QLabel(u"Emballages retournés"_s, section);
    AppTheme::setTextStyle(titre, AppTheme::TextStyle::Strong);
    AppTheme::setInk(titre, AppTheme::pending());
    entete->addWidget(titre, 1);
    colonne->addLayout(entete);
    for (const FournisseurEmballage &e : dehors) {
        const int enCours = e.qteEnvoyees - e.qteRetournees;
        auto *nom = new QLabel(e.produitNom, section);
        auto *dehorsTexte = new QLabel(u"En cours : %1"_s.arg(enCours), section);
        AppTheme::setTextStyle(dehorsTexte, AppTheme::TextStyle::Caption);
        auto *noms = new QVBoxLayout;
        noms->setSpacing(0);
        noms->addWidget(nom);
        noms->addWidget(dehorsTexte);
        MoneyField *retour = StockChamps::quantite(u"Qté retour"_s, u"retour_%1"_s.arg(e.produitId), section);
        retour->setWholeOnly(true);
        // The field refuses more than is out and shows this message.
        retour->setMaximum(enCours, u"Au plus %1 en cours"_s.arg(enCours));
        retour->setFixedWidth(120);
        connect(retour, &MoneyField::edited, this, &EcritureCompteDialog::_verifier);
        _retours.append({e.produitId, retour});
        auto *ligne = new QHBoxLayout;
        ligne->addLayout(noms, 1);
        ligne->addWidget(retour);
        colonne->addLayout(ligne);
    }
    return section;
}

QList<EmballageRetour> EcritureCompteDialog::retours() const
{
    QList<EmballageRetour> liste;
    for (const auto &[produitId, retour] : _retours) {
        // The value is truncated to int; empty or 0 sends nothing for the line, and two lines of
        // one product each add their own entry.
        const int quantite = int(retour->value().value_or(0));
        if (quantite >= 1)
            liste.append({produitId, quantite});
    }
    return liste;
}

void EcritureCompteDialog::_verifier()
{
    const auto montant = _montant->value();
    // Units are whole: the fields take digits only.
    const bool retoursLisibles = std::ranges::all_of(
        std::views::values(_retours), [](const MoneyField *retour) { return retour->isAcceptable(); });
    // Submission is allowed only with an amount above 0 and every return field acceptable; with no
    // return fields, all_of is true.
    setSubmitAllowed(montant && *montant > 0 && retoursLisibles);
}

void EcritureCompteDialog::_confirmer()
{
    const auto montant = _montant->value();
    // Checked again at submission: nothing is sent without an amount above 0.
    if (!montant || *montant <= 0)
        return;
    // The account as shown, the amount, the trimmed reason and the returns are captured by value
    // at the press, so the send and the check carry the same figures.
    const auto envoi = [this, montre = _montre, m = *montant, motif = _motif->text().trimmed(),
                        r = retours()](const Action &action) { return action(montre, m, motif, r); };
    submitOnce<Api::WriteOutcome>(
        [this, envoi] { return envoi(_enregistrer); }, [this, envoi] { return envoi(_verifierEcriture); },
        [this](Api::WriteOutcome issue) {
            if (issue.done()) {
                accept();
                Q_EMIT enregistree();
                return;
            }
            // Falls back to a plain "Erreur" when the server gives no text.
            const QString message = issue.message.isEmpty() ? u"Erreur"_s : issue.message;
            if (issue.earlierRecorded) {
                // The account is read again before this entry is sent.
                Q_EMIT anterieureEnregistree();
                // The account is read through submit, and _relu handles the reply.
                submit(_relire(), [this, message](std::optional<Fournisseur> fournisseur) {
                    _relu(fournisseur, message);
                });
                return;
            }
            // Otherwise the outcome is shown as a failure with its message.
            showFailure(message);
        });
}

// The earlier entry is neither a failure nor this one's success: said in orange, with the balance as it
// now stands, on which the next press is planned.
void EcritureCompteDialog::_relu(const std::optional<Fournisseur> &fournisseur, const QString &message)
{
    // With no reading, _montre and the balance shown stay as they were; only the warning says the
    // account could not be read.
    if (!fournisseur) {
        showWarning(message + u" Le compte n'a pas pu être relu."_s);
        return;
    }
    // The next press is planned on this account; the balance label exists only for a payment.
    _montre = *fournisseur;
    if (_solde)
        _solde->setText(Formatters::montant(_montre.soldeCredit));
    showWarning(message + u" Solde dû : "_s + Formatters::montant(_montre.soldeCredit) + u'.');
}
