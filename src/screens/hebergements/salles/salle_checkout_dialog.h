// The check-out of a conference-room booking: what the invoice comes to, the deposit taken, what is left
// to collect, the amount paid and its mode, or a credit authorised by an administrator; the invoice can
// be previewed at any moment. It opens only on what it could read from the server (the booking, the tax
// settings, the receivables already recorded), and its run (CheckoutSalleService) records the receivable
// before it ends the booking, each once.
#pragma once

#include "base/literals.h"
#include "documents/checkout_salle_service.h"
#include "widgets/form_dialog.h"

#include <QByteArray>
#include <QCoro/QCoroTask>

#include <functional>
#include <optional>

class AuthService;
class FilterChips;
class MoneyField;
class QFrame;
class QLabel;
class QStackedWidget;
class StateView;
class TextField;

class SalleCheckoutDialog : public FormDialog
{
    Q_OBJECT

public:
    // reservation: the booking as the tab shows it; its figures are read again from the server.
    SalleCheckoutDialog(AuthService &auth, ReservationSalle reservation, QWidget *parent = nullptr);

    bool chargement() const { return !_dossier; }
    // The figures as the server's records and the amount field give them now.
    CheckoutSalleMontants montants() const { return _montants; }
    // The amount typed; 0 when empty, nothing when it does not read.
    std::optional<double> paye() const;
    QString mode() const { return _mode; }
    void choisirMode(const QString &mode);
    bool peutValider() const;
    // An attempt's outcome is unknown: the submit action checks the server instead of sending.
    bool aVerifier() const { return _aVerifier; }
    // The booking was ended at another desk: the dialog says so and takes nothing.
    bool termineeAilleurs() const { return _terminee; }
    // The invoice's bytes, paid as the deposit and the amount field say now.
    QCoro::Task<QByteArray> genererPdf() const;
    static QString nomFichierFacture(const ReservationSalle &reservation);

Q_SIGNALS:
    // The booking is ended on the server; the dialog has closed.
    void termine();

private:
    void _charger();
    void _appliquer(CheckoutSalleService::Dossier dossier);
    QWidget *_construireFormulaire();
    QFrame *_boite(const QColor &accent, char16_t glyph, QLabel **texte, QLabel **montant, QWidget *parent);
    QWidget *_construireCredit(QWidget *parent);
    void _majChiffres();
    void _confirmer();
    void _issue(Api::RunOutcome<CheckoutSalleService::Dossier> issue);
    CheckoutSalleService::Saisie _saisie() const;
    void _ouvrirApercu();
    std::function<QCoro::Task<QByteArray>()> _constructeurPdf() const;
    QString _montantTexte(double montant) const;

    AuthService &_auth;
    ReservationSalle _reservation;
    CheckoutSalleService _service;
    std::optional<CheckoutSalleService::Dossier> _dossier;
    CheckoutSalleMontants _montants;
    QString _mode = u"especes"_s;
    bool _aVerifier = false;
    bool _terminee = false; // ended at another desk: nothing to take

    QStackedWidget *_pile;
    StateView *_etats;
    QLabel *_totalTtc = nullptr;
    QFrame *_caution = nullptr;
    QLabel *_cautionTexte = nullptr;
    QLabel *_cautionMontant = nullptr;
    QFrame *_creance = nullptr;
    QLabel *_creanceMontant = nullptr;
    QLabel *_aEncaisser = nullptr;
    MoneyField *_montantVerse = nullptr;
    QFrame *_recapTva = nullptr;
    QLabel *_totalHt = nullptr;
    QLabel *_tauxTva = nullptr;
    QLabel *_montantTva = nullptr;
    QLabel *_totalTtcRecap = nullptr;
    QFrame *_bandeau = nullptr;
    QLabel *_bandeauIcone = nullptr;
    QLabel *_bandeauTexte = nullptr;
    QLabel *_bandeauMontant = nullptr;
    FilterChips *_modes = nullptr;
    QWidget *_credit = nullptr;
    TextField *_identite = nullptr;
    TextField *_login = nullptr;
    TextField *_motPasse = nullptr;
};
