// The pool and game-room tickets (admission, pool settlement, game booking, game settlement), as
// ESC/POS commands or as a PDF page: one layout for the four, told apart by their labels, their
// information lines and whether they are a booking.
#pragma once

#include "models/config_hotel.h"
#include "models/loisirs.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>
#include <utility>

struct TicketPrinterConfig;

// A label and its value, one line of a leisure ticket.
using InfoLigne = std::pair<QString, QString>;

// Every value of a pool or game-room ticket, the workstation's fallbacks already applied.
struct VenteLoisirs
{
    QString libelle{}; // the item row's label
    std::optional<ConfigHotel> configHotel{};
    QString devise{};
    QString adresse{};
    QString hotelNom{};
    QString telephone{};
    double montant = 0.0;
    QList<InfoLigne> infos{};
    QString titre{};
    bool estReservation = false; // admission or booking: a total to pay, no tax detail, no mode
    std::optional<QString> modeReglement{};
};

// The tax of a pool or game-room amount at the other-services rate, in the whole figures the ticket and
// the payment dialog's recap box both print.
struct TvaService
{
    double ht = 0.0;
    double tva = 0.0;
    double ttc = 0.0;
    double taux = 0.0;
    bool applicable = false;
};

// The labels of one leisure ticket: on the thermal paper (folded), on a preview, and on a system printer.
struct LibellesLoisirs
{
    QString article;
    QString articlePdf;
    QString articleImprimante;
    QString titre;
    QString titrePdf;
};

class TicketLoisirs
{
public:
    TicketLoisirs() = delete;

    static QByteArray escPos(const VenteLoisirs &vente, const TicketPrinterConfig &reglages,
                             const QDateTime &moment);
    // One page 58 mm wide for the paper code "58", 80 mm for any other.
    static QByteArray pdf(const VenteLoisirs &vente, const QString &formatPapier, const QString &pied,
                          const QDateTime &moment);

    static TvaService tvaService(const std::optional<ConfigHotel> &configHotel, double montant);

    static LibellesLoisirs libellesPiscine(bool estReservation);
    static LibellesLoisirs libellesJeu(const ReservationLoisir &reservation, bool estReservation);

    static QList<InfoLigne> infosReservationPiscine(const AccesPiscine &acces);
    static QList<InfoLigne> infosPiscine(const AccesPiscine &acces);
    static QList<InfoLigne> infosReservationJeu(const ReservationLoisir &reservation);
    static QList<InfoLigne> infosJeu(const ReservationLoisir &reservation);
};
