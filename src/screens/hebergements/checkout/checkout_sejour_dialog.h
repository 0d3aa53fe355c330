// The room check-out: the stay's travel details for a last correction, the folio as an invoice with its
// tax totals, the final payment or the unpaid rest left on credit, then the folio closed, the stay saved
// and the reservation set to "checked_out". It reports a check-out done only once the server has
// accepted every step.
#pragma once

#include "base/literals.h"
#include "models/config_hotel.h"
#include "models/folio.h"
#include "models/reservation.h"
#include "models/sejour.h"
#include "screens/hebergements/checkout/checkout_cloture.h"
#include "screens/hebergements/checkout/checkout_montants.h"

#include <QByteArray>
#include <QCoro/QCoroTask>
#include <QDate>
#include <QDialog>

#include <functional>
#include <optional>

class AuthService;
class BusyButton;
class CheckoutPaiementTab;
class ErrorBox;
class KpiFigure;
class QComboBox;
class QFrame;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QStackedWidget;
class QTabWidget;
class QVBoxLayout;
class TextField;

class CheckoutSejourDialog : public QDialog
{
    Q_OBJECT

public:
    // onTermine runs after the dialog has closed itself at the end of a completed check-out, and only then.
    CheckoutSejourDialog(AuthService &auth, Reservation reservation, std::function<void()> onTermine,
                         QWidget *parent = nullptr);

    // "dd/MM/yyyy", or empty for none.
    static QString _fmt(const std::optional<QDate> &date);
    // "yyyy-MM-dd", or empty for none.
    static QString _toIso(const std::optional<QDate> &date);
    // The stay invoice, on the hotel's configuration as it is now.
    static QCoro::Task<QByteArray> _genererFacturePdf(AuthService &auth, Folio folio);

    bool chargement() const { return _chargement; }
    CheckoutMontants montants() const { return _montants; }
    // Whether the check-out can be validated as things stand.
    bool peutValider() const;
    bool enCours() const { return _enCours; }
    // Stores a picked date in its field (entree: the entry date, else the exit date).
    void choisirDate(bool entree, const QDate &date);

    void reject() override;

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    struct Charge
    {
        std::optional<Folio> folio;
        std::optional<Sejour> sejour;
        ConfigHotel config;
    };
    static QCoro::Task<Charge> _charger(AuthService &auth, int reservationId);

    void _initialiser();
    void _appliquer(Charge charge);
    QWidget *_buildHeader();
    QWidget *_buildSejourTab();
    QWidget *_buildFactureTab();
    QWidget *_buildPaiementTab();
    QWidget *_buildActions();
    QFrame *_boiteTotaux(bool facture);
    void _pickDate(bool entree);
    void _choisirMode(const QString &code);
    void _majPaiement();
    CheckoutCloture::Plan _plan() const;
    Sejour _sejourSaisi() const;
    void _valider();
    void _terminer(std::optional<QString> refus);

    AuthService &_auth;
    Reservation _reservation;
    std::function<void()> _onTermine;

    bool _chargement = true;
    std::optional<Folio> _folio;
    std::optional<Sejour> _sejour;
    std::optional<ConfigHotel> _config;
    CheckoutMontants _montants;
    QString _motif = u"autre"_s;
    QString _transport = u"autre"_s;
    std::optional<QDate> _dateEntree;
    std::optional<QDate> _dateSortie;
    bool _enCours = false;
    CheckoutCloture _cloture;

    QStackedWidget *_pile;
    QVBoxLayout *_contenu = nullptr;
    QTabWidget *_tabs = nullptr;
    TextField *_dateEntreeCtrl = nullptr;
    TextField *_dateSortieCtrl = nullptr;
    QComboBox *_motifCtrl = nullptr;
    QComboBox *_transportCtrl = nullptr;
    TextField *_origineCtrl = nullptr;
    TextField *_destinationCtrl = nullptr;
    TextField *_plaqueCtrl = nullptr;
    QPlainTextEdit *_notesCtrl = nullptr;

    CheckoutPaiementTab *_paiement = nullptr;

    ErrorBox *_erreur = nullptr;
    QPushButton *_annuler = nullptr;
    QPushButton *_reglerSolde = nullptr;
    BusyButton *_validerCheckout = nullptr;
    BusyButton *_enregistrerCredit = nullptr;
};
