// The room check-out: the stay's travel details for a last correction, the folio as an invoice with its
// tax totals, the final payment or the unpaid rest left on credit, then the folio closed, the stay saved
// and the reservation set to "checked_out". The dialog opens only on what it could read from the server,
// takes what the desk types and starts the run (CheckoutSejourService), which derives from the server what
// is done and does the rest once; it reports a check-out done only once the server has every step. The
// charges the session still holds for the stay (a bill, a laundry order, a pool exit or a game charged to
// the room, not yet on the folio) stand above its tabs, each with the check or the missing step its module
// offers: while one is held, the folio is not closed.
#pragma once

#include "documents/checkout_sejour_service.h"
#include "models/reservation.h"

#include <QDate>
#include <QDialog>

#include <functional>
#include <optional>

class AuthService;
class BusyButton;
class CheckoutPaiementTab;
class CheckoutSejourTab;
class ErrorBox;
class KpiFigure;
class QLabel;
class QPushButton;
class QStackedWidget;
class QTabWidget;
class QToolButton;
class StateView;

class CheckoutSejourDialog : public QDialog
{
    Q_OBJECT

public:
    // onTermine runs after the dialog has closed itself at the end of a completed check-out, and only then.
    CheckoutSejourDialog(AuthService &auth, Reservation reservation, std::function<void()> onTermine,
                         QWidget *parent = nullptr);

    bool chargement() const { return !_dossier; }
    CheckoutMontants montants() const { return _montants; }
    // Whether the check-out can be validated as things stand.
    bool peutValider() const;
    bool enCours() const { return _enCours; }
    // An attempt's outcome is unknown: the main action checks the server instead of sending.
    bool aVerifier() const { return _aVerifier; }
    // Charges the session holds for the stay keep the open folio from being closed.
    bool chargesBloquent() const;
    // Stores a picked date in its field (entree: the entry date, else the exit date).
    void choisirDate(bool entree, const QDate &date);

    void reject() override;

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void _charger();
    void _appliquer(CheckoutSejourService::Dossier dossier);
    QWidget *_construire();
    QWidget *_buildHeader();
    QWidget *_buildCharges();
    void _majCharges();
    void _reglerCharge(const QString &cle, SessionRuns::Mode mode);
    QWidget *_buildActions();
    void _majEntete();
    void _majPaiement();
    CheckoutSejourService::Saisie _saisie() const;
    void _valider();
    void _verifier();
    void _terminer(Api::RunOutcome<CheckoutSejourService::Dossier> issue);
    void _verrouiller(bool verrou);

    AuthService &_auth;
    Reservation _reservation;
    CheckoutSejourService _service;
    std::function<void()> _onTermine;

    std::optional<CheckoutSejourService::Dossier> _dossier;
    CheckoutMontants _montants;
    bool _enCours = false;
    bool _aVerifier = false;

    QStackedWidget *_pile;
    StateView *_etats;
    QTabWidget *_tabs = nullptr;
    CheckoutSejourTab *_sejourTab = nullptr;
    CheckoutPaiementTab *_paiement = nullptr;
    QLabel *_pasDeFolio = nullptr;
    QWidget *_charges = nullptr;
    KpiFigure *_solde = nullptr;
    QToolButton *_fermer = nullptr;
    ErrorBox *_erreur = nullptr;
    QPushButton *_annuler = nullptr;
    QPushButton *_reglerSolde = nullptr;
    BusyButton *_validerCheckout = nullptr;
    BusyButton *_enregistrerCredit = nullptr;
    BusyButton *_verifierBouton = nullptr;
};
