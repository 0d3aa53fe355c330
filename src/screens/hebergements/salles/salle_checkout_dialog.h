// The settlement of a conference-room booking: what the invoice comes to, the deposit taken, the amount
// paid and its mode, or a credit authorised by an administrator; the invoice can be previewed at any
// moment. The dialog records nothing itself: it says what was confirmed, and the bookings tab ends the
// booking on the server while the dialog stays open to show a failure.
#pragma once

#include "base/literals.h"
#include "models/config_hotel.h"
#include "models/salle_conference.h"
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
class TextField;

// What a confirmed check-out settles.
struct SallePaiementResult
{
    QString modeReglement;
    double montantPaye = 0.0;
    double tarifHt = 0.0;
    double tauxTva = 0.0; // percent
    double montantTva = 0.0;
    double montantTtc = 0.0;
    std::optional<QString> clientIdentite; // absent when left blank
    std::optional<QString> adminLogin;
    std::optional<QString> adminMotPasse;

    // What is left unpaid, in whole FCFA: the part a credit turns into a receivable.
    double reste() const;
};

class SalleCheckoutDialog : public FormDialog
{
    Q_OBJECT

public:
    SalleCheckoutDialog(ReservationSalle reservation, ConfigHotel config, AuthService &auth,
                        QWidget *parent = nullptr);

    struct Chiffres
    {
        double taux = 0.0; // percent; 0 outside the "RNI" regime
        double ht = 0.0;
        double tva = 0.0;
        double ttc = 0.0;
        double paye = 0.0;       // the amount typed; 0 when empty
        double reste = 0.0;      // the invoice (in whole FCFA) less what is paid, never below 0
        double aEncaisser = 0.0; // the invoice less the deposit, never below 0
    };
    Chiffres chiffres() const;

    QString mode() const { return _mode; }
    void choisirMode(const QString &mode);
    bool _peutValider() const;
    SallePaiementResult _resultat() const;
    // The invoice's bytes, paid as the amount field says now.
    QCoro::Task<QByteArray> _genererPdf() const;
    static QString nomFichierFacture(const ReservationSalle &reservation);

    // The booking has been ended with the figures shown: they can no longer change, only the
    // administrator's authorisation can be typed again.
    void figerMontants();

Q_SIGNALS:
    // The user confirmed a valid settlement; the dialog stays open until the caller accepts it.
    void confirme(const SallePaiementResult &resultat);

private:
    QFrame *_boite(const QColor &accent, char16_t glyph, QLabel **texte, QLabel **montant);
    QWidget *_construireCredit();
    void _majChiffres();
    void _ouvrirApercu();
    std::function<QCoro::Task<QByteArray>()> _constructeurPdf() const;
    QString _montantTexte(double montant) const;

    ReservationSalle _reservation;
    ConfigHotel _config;
    AuthService &_auth;
    QString _mode = u"especes"_s;

    QLabel *_totalTtc = nullptr;
    QLabel *_aEncaisser = nullptr;
    MoneyField *_montantVerse = nullptr;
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
