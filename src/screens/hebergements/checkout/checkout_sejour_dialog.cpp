// The room check-out dialog.
#include "screens/hebergements/checkout/checkout_sejour_dialog.h"

#include "base/formatters.h"
#include "screens/hebergements/checkout/checkout_facture_tab.h"
#include "screens/hebergements/checkout/checkout_paiement_tab.h"
#include "screens/hebergements/checkout/checkout_sejour_tab.h"
#include "services/auth_service.h"
#include "services/charges_sejour.h"
#include "widgets/app_theme.h"
#include "widgets/async.h"
#include "widgets/busy_button.h"
#include "widgets/dialog_placement.h"
#include "widgets/error_box.h"
#include "widgets/icon_label.h"
#include "widgets/kpi_figure.h"
#include "widgets/material_icons.h"
#include "widgets/message_bar.h"
#include "widgets/runs_bar.h"
#include "widgets/state_view.h"

#include <QBoxLayout>
#include <QCloseEvent>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabWidget>
#include <QToolButton>

using namespace Qt::StringLiterals;

namespace {
// What the desk is told when a run stopped: why, and which steps the server holds already.
QString texteArret(const Api::RunOutcome<CheckoutSejourService::Dossier> &issue)
{
    // Collects the label of each step the server reports done; a step not done is left out, so the
    // list can be empty.
    QStringList faites;
    for (const Api::RunStep &etape : issue.steps)
        if (etape.done)
            faites << etape.label;
    QString texte = issue.outcome.message;
    // The list of recorded steps is added only when at least one is done; otherwise the desk reads
    // the run's message alone. For example, with steps A (done) and B (not done), the text becomes
    // the message, a line break, then "Déjà enregistré : A.".
    if (!faites.isEmpty())
        texte += u"\nDéjà enregistré : "_s + faites.join(u", "_s) + u'.';
    return texte;
}
} // namespace

// _service is built from _reservation after that member has been moved in, which relies on
// _reservation being declared before _service. _etats is parented to the stack it is about to be
// added to.
CheckoutSejourDialog::CheckoutSejourDialog(AuthService &auth, Reservation reservation,
                                           std::function<void()> onTermine, QWidget *parent)
    : QDialog(parent)
    , _auth(auth)
    , _reservation(std::move(reservation))
    , _service(auth, _reservation)
    , _onTermine(std::move(onTermine))
    , _pile(new QStackedWidget(this))
    , _etats(new StateView(_pile))
{
    setObjectName(u"checkoutSejourDialog"_s);
    setWindowTitle(u"Check-out"_s);
    setModal(true);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(_pile);
    _etats->setObjectName(u"chargement"_s);
    _etats->setFailureTitle(u"Impossible de charger le check-out"_s);
    // A retry runs the whole load again, loading indicator included. The tabs are built only by
    // the first load that succeeds.
    connect(_etats, &StateView::retryRequested, this, &CheckoutSejourDialog::_charger);
    _pile->addWidget(_etats);
    // Placed once for the size it has when loaded, so that its actions stay on a small desk screen.
    setMaximumSize(600, 720);
    // The window is sized for the loaded page, not for the smaller loading view shown first.
    DialogPlacement::fit(this, QSize(600, 720));
    // Nothing but the loading view exists until the service answers. _tabs, _paiement, _erreur and
    // the buttons stay null until then.
    _charger();
}

void CheckoutSejourDialog::_charger()
{
    _etats->showLoading();
    // The callback is bound to this dialog as its context.
    Async::when(this, _service.charger(), [this](std::optional<CheckoutSejourService::Dossier> dossier) {
        // A stay never leaves on a folio, a stay or tax settings that could not be read.
        if (!dossier) {
            _etats->showFailure(
                u"Le folio, le séjour, les taxes ou les créances de la réservation n'ont pas pu "
                u"être lus."_s);
            return;
        }
        // _appliquer sets _dossier and, on the first load, builds the page that creates _erreur,
        // so both are read only after this call.
        _appliquer(std::move(*dossier));
        // A step of an earlier attempt on this folio, in this dialog or another, before a restart or not.
        if (const std::optional<Api::UnknownStep> &etape = _dossier->enSuspens)
            _erreur->setMessage(etape->label + u" : "_s + etape->message);
    });
}

// Takes a new dossier from the server. The first call builds the page. Each later call (a charge
// settled, a stopped run returning records, a check) rebuilds only the Facture and Paiement tabs
// from the new figures and keeps the Séjour tab and its edits.
void CheckoutSejourDialog::_appliquer(CheckoutSejourService::Dossier dossier)
{
    // _aVerifier is recomputed from the server's records on each call, so a pending step is
    // cleared here once the records no longer carry one.
    _dossier = std::move(dossier);
    // Only "Vérifier" while the server's records have not decided a step of this folio.
    _aVerifier = _dossier->enSuspens.has_value();
    _montants = CheckoutSejourService::montants(*_dossier, _reservation);
    if (!_tabs) {
        // addWidget returns the new page's index; widget() turns that index back into the page
        // shown in place of the loading view.
        _pile->setCurrentWidget(_pile->widget(_pile->addWidget(_construire())));
    } else {
        // The figures follow the server; the stay's edits and what the desk typed stay.
        const int courant = _tabs->currentIndex();
        CheckoutPaiementTab *avant = _paiement;
        QWidget *facture = _tabs->widget(1);
        // Index 2 is removed before index 1. Removing 1 first would shift Paiement to index 1, and
        // the second call would miss it.
        _tabs->removeTab(2);
        _tabs->removeTab(1);
        // removeTab does not delete the page. The old invoice is released on a later event-loop
        // pass rather than at once.
        facture->deleteLater();
        _tabs->insertTab(
            1,
            new CheckoutFactureTab(_auth, _reservation, _dossier->folio, _montants, _dossier->config, _tabs),
            u"Facture"_s);
        // The new tab is built with the old tab's identity. reprendre then copies the mode, the
        // credit's credentials and the reference, and the amount when what is left to collect is
        // unchanged.
        _paiement = new CheckoutPaiementTab(_montants, _reservation, avant->identite(),
                                            CheckoutFactureTab::boiteTotaux(_montants, false, this), _tabs);
        _paiement->reprendre(*avant);
        // The old tab is released only after reprendre has read from it, and its deletion is
        // deferred.
        avant->deleteLater();
        // The old tab's connection goes away with it, so the replacement is connected again.
        connect(_paiement, &CheckoutPaiementTab::change, this, &CheckoutSejourDialog::_majPaiement);
        _tabs->insertTab(2, _paiement, u"Paiement"_s);
        _tabs->setCurrentIndex(courant);
    }
    // Header and buttons are refreshed on both paths, since the figures and _aVerifier may have
    // changed.
    _majEntete();
    _majPaiement();
}

// The page stacks, from top to bottom: the header, the held charges, the tabs, the error box and
// the actions. The tabs sit at fixed indexes (0 Séjour, 1 Facture, 2 Paiement), and _appliquer
// relies on indexes 1 and 2.
QWidget *CheckoutSejourDialog::_construire()
{
    auto *page = new QWidget(_pile);
    auto *contenu = new QVBoxLayout(page);
    contenu->setContentsMargins(0, 0, 0, 0);
    contenu->setSpacing(0);
    contenu->addWidget(_buildHeader());
    contenu->addWidget(_buildCharges());
    _tabs = new QTabWidget(page);
    _tabs->setObjectName(u"onglets"_s);
    _tabs->setAccessibleName(u"Onglets du check-out"_s);
    _sejourTab = new CheckoutSejourTab(_reservation, _dossier->sejour, _tabs);
    _tabs->addTab(_sejourTab, u"Séjour"_s);
    _tabs->addTab(
        new CheckoutFactureTab(_auth, _reservation, _dossier->folio, _montants, _dossier->config, _tabs),
        u"Facture"_s);
    // The credit identity starts as the stay's phone, then its ID number, then the client's full
    // name. For example, an empty phone with an ID number X gives X, and no stay at all gives the
    // full name.
    QString identite = _reservation.clientNomComplet();
    const std::optional<Sejour> &sejour = _dossier->sejour;
    if (sejour && !sejour->clientTelephone.value_or(QString()).isEmpty())
        identite = *sejour->clientTelephone;
    else if (sejour && !sejour->clientNumeroPiece.isEmpty())
        identite = sejour->clientNumeroPiece;
    _paiement = new CheckoutPaiementTab(_montants, _reservation, identite,
                                        CheckoutFactureTab::boiteTotaux(_montants, false, this), _tabs);
    connect(_paiement, &CheckoutPaiementTab::change, this, &CheckoutSejourDialog::_majPaiement);
    _tabs->addTab(_paiement, u"Paiement"_s);
    // A stretch factor of 1 gives the tabs all the spare height.
    contenu->addWidget(_tabs, 1);
    // _erreur exists only from here on, which is why the load callback uses it only after
    // _appliquer.
    _erreur = new ErrorBox(page);
    _erreur->setObjectName(u"erreurCheckout"_s);
    contenu->addWidget(_erreur);
    contenu->addWidget(_buildActions());
    return page;
}

QWidget *CheckoutSejourDialog::_buildHeader()
{
    auto *entete = new QWidget(this);
    entete->setObjectName(u"enteteCheckout"_s);
    auto *rangee = new QHBoxLayout(entete);
    rangee->setContentsMargins(20, 16, 12, 12);
    rangee->addWidget(
        new IconLabel(MaterialIcons::logout, AppTheme::departmentColor(u"hebergement"), 28, entete));
    auto *textes = new QVBoxLayout;
    auto *titre = new QLabel(u"Check-out"_s, entete);
    AppTheme::setTextStyle(titre, AppTheme::TextStyle::HeaderTitle);
    textes->addWidget(titre);
    auto *client =
        new QLabel(_reservation.clientNomComplet() + u" — Chambre "_s + _reservation.chambreNumero, entete);
    client->setObjectName(u"clientChambre"_s);
    AppTheme::setTextStyle(client, AppTheme::TextStyle::Caption);
    textes->addWidget(client);
    rangee->addLayout(textes, 1);
    // The "Pas de folio" badge and the Solde figure share this spot; _majEntete shows exactly one
    // of them.
    _pasDeFolio = new QLabel(u"Pas de folio"_s, entete);
    _pasDeFolio->setObjectName(u"pasDeFolio"_s);
    _pasDeFolio->setContentsMargins(10, 4, 10, 4);
    AppTheme::setTint(_pasDeFolio, AppTheme::pending(), 0.15);
    AppTheme::setTextStyle(_pasDeFolio, AppTheme::TextStyle::Label);
    AppTheme::setInk(_pasDeFolio, AppTheme::pending());
    rangee->addWidget(_pasDeFolio);
    _solde = new KpiFigure(u"Solde"_s, entete);
    _solde->setObjectName(u"soldeEntete"_s);
    rangee->addWidget(_solde);
    _fermer = new QToolButton(entete);
    _fermer->setObjectName(u"fermer"_s);
    _fermer->setAccessibleName(u"Fermer"_s);
    _fermer->setToolTip(u"Fermer"_s);
    AppTheme::follow(_fermer, [this] {
        _fermer->setIcon(MaterialIcons::icon(MaterialIcons::close, AppTheme::current().text));
    });
    AppTheme::makeRoundButton(_fermer, AppTheme::ButtonKind::Round, 36);
    // Goes through the overridden reject, so the close button does nothing while a run is in
    // progress.
    connect(_fermer, &QToolButton::clicked, this, &CheckoutSejourDialog::reject);
    rangee->addWidget(_fermer, 0, Qt::AlignTop);
    return entete;
}

QWidget *CheckoutSejourDialog::_buildCharges()
{
    _charges = new QWidget(this);
    _charges->setObjectName(u"chargesSejour"_s);
    auto *colonne = new QVBoxLayout(_charges);
    colonne->setContentsMargins(0, 0, 0, 0);
    colonne->setSpacing(0);
    auto *titre =
        new QLabel(u"Charges du séjour pas encore sur le folio : à régler avant le check-out"_s, _charges);
    titre->setObjectName(u"chargesSejourTitre"_s);
    titre->setWordWrap(true);
    titre->setContentsMargins(20, 4, 20, 0);
    AppTheme::setTextStyle(titre, AppTheme::TextStyle::Label);
    AppTheme::setInk(titre, AppTheme::pending());
    colonne->addWidget(titre);
    // The reservation id is copied into the filter lambda, so that filter reads nothing from the
    // dialog.
    const int reservationId = _reservation.id;
    // Each department's runs as its own bar shows them, kept to this stay's, with the same take-up.
    for (const QString &module : ChargesSejour::modules()) {
        auto *bar = new RunsBar(
            _auth.runs(), module,
            {.decrire =
                 [](const SessionRuns::Run &run) {
                     // A run in flight offers no action, an unknown one offers a check, and every
                     // other state offers a retry.
                     RunsBar::Action action = RunsBar::Action::Reessayer;
                     if (run.state == SessionRuns::State::InFlight)
                         action = RunsBar::Action::Aucune;
                     else if (run.state == SessionRuns::State::Unknown)
                         action = RunsBar::Action::Verifier;
                     return RunsBar::Ligne{ChargesSejour::texte(run), action};
                 },
             .suffixe = [](const SessionRuns::Run &run) { return QString(run.key).replace(u':', u'_'); },
             .reprendre = [this](const SessionRuns::Run &run,
                                 SessionRuns::Mode mode) { _reglerCharge(run.key, mode); },
             .montrer =
                 [reservationId](const SessionRuns::Run &run) {
                     // Only the runs that ChargesSejour ties to this reservation appear in this
                     // dialog.
                     return ChargesSejour::pourSejour(run, reservationId);
                 }},
            _charges);
        colonne->addWidget(bar);
    }
    colonne->addWidget(AppTheme::divider(Qt::Horizontal, _charges));
    // A charge settled or taken up elsewhere in the session shows here at once.
    connect(&_auth.runs(), &SessionRuns::changed, this, &CheckoutSejourDialog::_majCharges);
    // The block is hidden when the service holds no charge for the stay.
    _charges->setVisible(!_service.chargesRetenues().isEmpty());
    return _charges;
}

// Runs on every session change. _majPaiement follows because chargesBloquent feeds both the
// buttons and peutValider.
void CheckoutSejourDialog::_majCharges()
{
    if (_charges)
        _charges->setVisible(!_service.chargesRetenues().isEmpty());
    _majPaiement();
}

bool CheckoutSejourDialog::chargesBloquent() const
{
    // Charges block only an existing, open folio. With no folio, or a folio already closed, held
    // charges do not stop the check-out.
    return _dossier && _dossier->folio && !_dossier->folio->estCloture() &&
           !_service.chargesRetenues().isEmpty();
}

void CheckoutSejourDialog::_reglerCharge(const QString &cle, SessionRuns::Mode mode)
{
    // A charge is not taken up while the check-out run holds the dialog.
    if (_enCours)
        return;
    _erreur->setMessage(std::nullopt);
    // The run belongs to the session: the dialog only shows its end, and the figures read again after it.
    Async::when(this, _service.reglerCharge(cle, mode),
                [this](Api::RunOutcome<CheckoutSejourService::Dossier> issue) {
                    // Records are applied only when no check-out run started in the meantime, so
                    // the figures do not change under a run in flight.
                    if (issue.records && !_enCours)
                        _appliquer(std::move(*issue.records));
                    // A charge that ended empty-handed with no message leaves the error box
                    // cleared.
                    if (issue.outcome.done())
                        MessageBar::show(
                            this, u"Charge reportée sur le folio : les montants en tiennent compte."_s);
                    else if (!issue.outcome.message.isEmpty())
                        _erreur->setMessage(issue.outcome.message);
                    // Refreshed whatever the outcome, since the charge may have left the list of
                    // held charges.
                    _majCharges();
                });
}

void CheckoutSejourDialog::_majEntete()
{
    // Without a folio there is no balance to show, only the badge.
    _pasDeFolio->setVisible(!_montants.avecFolio);
    _solde->setVisible(_montants.avecFolio);
    // Any amount still due is shown in the negative colour; a balance of 0 or below shows in the
    // positive one.
    _solde->setValue(Formatters::montant(_montants.du),
                     _montants.du > 0 ? AppTheme::negative() : AppTheme::positive(), true);
}

QWidget *CheckoutSejourDialog::_buildActions()
{
    auto *barre = new QWidget(this);
    auto *colonne = new QVBoxLayout(barre);
    colonne->setContentsMargins(0, 0, 0, 0);
    colonne->addWidget(AppTheme::divider(Qt::Horizontal, barre));
    auto *rangee = new QHBoxLayout;
    rangee->setContentsMargins(20, 10, 20, 14);
    // The stretch pushes every action to the right.
    rangee->addStretch(1);
    _annuler = new QPushButton(u"Annuler"_s, barre);
    _annuler->setObjectName(u"annuler"_s);
    _annuler->setAccessibleName(u"Annuler"_s);
    AppTheme::setButtonKind(_annuler, AppTheme::ButtonKind::Text);
    connect(_annuler, &QPushButton::clicked, this, &CheckoutSejourDialog::reject);
    rangee->addWidget(_annuler);

    _reglerSolde = AppTheme::filledButton(MaterialIcons::payments, u"Régler le solde"_s, u"reglerSolde"_s,
                                          barre, AppTheme::negative());
    // This button only leads to the Paiement tab; it sends nothing.
    connect(_reglerSolde, &QPushButton::clicked, this, [this] { _tabs->setCurrentWidget(_paiement); });
    rangee->addWidget(_reglerSolde);

    // The lambda captures barre and rangee by reference and is called only inside this function.
    const auto principal = [&](char16_t glyph, const QString &texte, const QString &nom,
                               const QColor &couleur) {
        auto *bouton = new BusyButton(glyph, texte, u"Enregistrement…"_s, barre);
        bouton->setObjectName(nom);
        bouton->setAccessibleName(texte);
        AppTheme::setButtonKind(bouton, AppTheme::ButtonKind::Filled);
        AppTheme::setAccent(bouton, couleur);
        rangee->addWidget(bouton);
        return bouton;
    };
    _enregistrerCredit = principal(MaterialIcons::errorOutline, u"Enregistrer le crédit"_s,
                                   u"enregistrerCredit"_s, AppTheme::negative());
    _validerCheckout = principal(MaterialIcons::logout, u"Valider le check-out"_s, u"validerCheckout"_s,
                                 AppTheme::departmentColor(u"hebergement"));
    // After an attempt whose outcome is unknown the server is checked, never written again unseen.
    _verifierBouton = principal(MaterialIcons::refresh, u"Vérifier"_s, u"verifier"_s, AppTheme::pending());
    // Both actions start the same run; _valider marks as busy whichever one is visible.
    for (BusyButton *b : {_enregistrerCredit, _validerCheckout})
        connect(b, &QPushButton::clicked, this, &CheckoutSejourDialog::_valider);
    // Shown by _majPaiement as the mode asks: all of them at once would widen the dialog past its size.
    _reglerSolde->hide();
    _enregistrerCredit->hide();
    _verifierBouton->hide();
    connect(_verifierBouton, &QPushButton::clicked, this, &CheckoutSejourDialog::_verifier);
    colonne->addLayout(rangee);
    MessageBar::keepClear(barre);
    return barre;
}

// Validation needs a payment tab, no step waiting to be checked, no held charge blocking an open
// folio, and the figures accepting the mode, the amount as typed (possibly none) and the
// credentials.
bool CheckoutSejourDialog::peutValider() const
{
    return _paiement && !_aVerifier && !chargesBloquent() &&
           _montants.valide(_paiement->mode(), _paiement->recu(), _paiement->login(), _paiement->motPasse());
}

void CheckoutSejourDialog::_majPaiement()
{
    if (!_paiement)
        return;
    // Credit counts only while something is left to collect. For example, the credit mode with a
    // settled balance shows "Valider le check-out", not the credit button.
    const bool enCredit = _paiement->mode() == u"credit"_s && !_montants.soldeRegle();
    const bool valide = peutValider();
    // While a step waits to be checked, only "Vérifier" and "Annuler" remain among the actions.
    _verifierBouton->setVisible(_aVerifier);
    // While charges hold the folio, the payment is not what is missing.
    _reglerSolde->setVisible(!_aVerifier && !valide && !enCredit && !_enCours && !chargesBloquent());
    _enregistrerCredit->setVisible(!_aVerifier && enCredit);
    _validerCheckout->setVisible(!_aVerifier && !enCredit);
    // A busy button is left as it is, so its running state is not disturbed. _terminer clears the
    // busy state before unlocking for this reason.
    for (BusyButton *b : {_enregistrerCredit, _validerCheckout})
        if (!b->isBusy())
            b->setEnabled(valide && !_enCours);
    if (!_verifierBouton->isBusy())
        _verifierBouton->setEnabled(!_enCours);
    _annuler->setEnabled(!_enCours);
    _fermer->setEnabled(!_enCours);
    // The charges block is locked with the rest, so no charge can be taken up during a run.
    if (_charges)
        _charges->setEnabled(!_enCours);
}

CheckoutSejourService::Saisie CheckoutSejourDialog::_saisie() const
{
    CheckoutSejourService::Saisie s;
    s.mode = _paiement->mode();
    // An amount that does not read becomes 0 here. _valider only gets this far when peutValider
    // accepted the optional value.
    s.recu = _paiement->recu().value_or(0.0);
    s.reference = _paiement->reference();
    s.identite = _paiement->identite();
    s.adminLogin = _paiement->login();
    s.adminMotPasse = _paiement->motPasse();
    // The edited stay is sent only for a reservation with a client id.
    if (_reservation.clientId)
        s.sejour = _sejourTab->sejourSaisi(_reservation);
    return s;
}

void CheckoutSejourDialog::_verrouiller(bool verrou)
{
    // The flag is set before _majPaiement, which reads it to enable or disable every action.
    _enCours = verrou;
    _tabs->setEnabled(!verrou);
    _majPaiement();
}

void CheckoutSejourDialog::_valider()
{
    // Stops a second run, and a run started through a disabled path.
    if (_enCours || !peutValider())
        return;
    _erreur->setMessage(std::nullopt);
    (_enregistrerCredit->isVisible() ? _enregistrerCredit : _validerCheckout)->setBusy(true);
    _verrouiller(true);
    Async::when(
        this, _service.executer(_saisie()),
        [this](Api::RunOutcome<CheckoutSejourService::Dossier> issue) { _terminer(std::move(issue)); });
}

void CheckoutSejourDialog::_terminer(Api::RunOutcome<CheckoutSejourService::Dossier> issue)
{
    // Busy states are cleared before unlocking, because _majPaiement skips busy buttons and would
    // otherwise leave them as they were.
    _enregistrerCredit->setBusy(false);
    _validerCheckout->setBusy(false);
    _verrouiller(false);
    if (issue.outcome.done()) {
        // The callback is copied to a local, then the base reject closes the dialog, and the copy
        // runs only after that.
        const std::function<void()> onTermine = _onTermine;
        QDialog::reject();
        if (onTermine)
            onTermine();
        return;
    }
    // With records, _appliquer recomputes the pending step from the server. Without them, an
    // unknown outcome sets _aVerifier and nothing here clears it.
    if (issue.records) {
        _appliquer(std::move(*issue.records));
    } else {
        _aVerifier = _aVerifier || issue.outcome.unknown();
        _majPaiement();
    }
    // On a stopped run the message names the steps already recorded, whichever of the two branches
    // ran.
    _erreur->setMessage(texteArret(issue));
}

void CheckoutSejourDialog::_verifier()
{
    if (_enCours)
        return;
    // Busy before the lock, for the same reason as in _terminer, but in reverse order.
    _verifierBouton->setBusy(true);
    _verrouiller(true);
    // Reads the records and settles the step left unknown, sending nothing: too soon to tell, it stays.
    Async::when(this, _service.verifier(), [this](Api::RunOutcome<CheckoutSejourService::Dossier> issue) {
        _verifierBouton->setBusy(false);
        _verrouiller(false);
        // Records are applied first. An outcome still unknown then forces _aVerifier back on, even
        // if the records carried no pending step.
        if (issue.records)
            _appliquer(std::move(*issue.records));
        if (issue.outcome.unknown()) {
            _aVerifier = true;
            _majPaiement();
            _erreur->setMessage(issue.outcome.message);
            return;
        }
        // A settled check clears the error and reports the server's message, or a default line
        // when that message is empty.
        _erreur->setMessage(std::nullopt);
        const QString texte = issue.outcome.message.isEmpty()
                                  ? u"État relu sur le serveur : les montants tiennent compte de ce qui est "
                                    u"déjà enregistré."_s
                                  : issue.outcome.message;
        MessageBar::show(this, texte, MessageBar::Neutral);
    });
}

void CheckoutSejourDialog::choisirDate(bool entree, const QDate &date)
{
    // Ignored until the first load has built the Séjour tab.
    if (_sejourTab)
        _sejourTab->choisirDate(entree, date);
}

void CheckoutSejourDialog::reject()
{
    // A step awaited on the server may not be left half-known: closing waits for its answer.
    if (!_enCours)
        QDialog::reject();
}

void CheckoutSejourDialog::closeEvent(QCloseEvent *event)
{
    // The window's own close is refused during a run, like Escape and the close and Annuler
    // buttons through reject.
    if (_enCours)
        event->ignore();
    else
        QDialog::closeEvent(event);
}
