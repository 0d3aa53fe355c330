// The invoice of one conference-room rental as a PDF document (A4 or A5), from the booking, the hotel's
// configuration and the amount already paid, signed with the name and role of the user who prints it.
#pragma once

#include <QByteArray>
#include <QCoro/QCoroTask>
#include <QDate>
#include <QDateTime>
#include <QPointer>
#include <QString>

class QNetworkAccessManager;
struct ConfigHotel;
struct ReservationSalle;

class FactureSallePdf
{
public:
    FactureSallePdf() = delete;

    // The rental's figures, whole as printed: one rate, the other services' one under the "RNI" regime
    // (exactly), else none. A tariff with tax is the total with tax, rounded once.
    struct Montants
    {
        double taux = 0.0; // percent
        double ht = 0.0;
        double tva = 0.0;
        double ttc() const { return ht + tva; }
    };
    static Montants calculer(double tarif, const ConfigHotel &config);

    // Fetches the hotel's logo (once per address for the run, through the session's network access),
    // then lays the invoice out, dated today. Throws Pdf::FontError when a face cannot be read.
    static QCoro::Task<QByteArray> generer(ReservationSalle reservation, ConfigHotel config,
                                           QString userNomComplet, QString roleLabel, double montantPaye,
                                           QPointer<QNetworkAccessManager> network);

    // The invoice itself: logo holds the picture's bytes (empty for none). Throws Pdf::FontError.
    static QByteArray document(const ReservationSalle &reservation, const ConfigHotel &config,
                               const QString &userNomComplet, const QString &roleLabel, double montantPaye,
                               const QByteArray &logo, const QDate &aujourdhui);

    // "SALLE-" and the booking id on at least 5 digits: 42 gives "SALLE-00042".
    static QString numero(int reservationId);
    // "Demi-journée", "Journée", else "À l'heure".
    static QString labelTypeLocation(const QString &typeLocation);
    // Whole minutes from debut to fin: "45 min" under an hour, else hours with at most one decimal
    // ("1 h", "1.5 h", "1.3 h" for 75 minutes).
    static QString duree(const QDateTime &debut, const QDateTime &fin);
};
