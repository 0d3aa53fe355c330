// The restaurant's ticket for a list of order lines, as ESC/POS commands or as a PDF page: the kitchen
// ticket (the plain total, with the tax mention) and the bill (the tax detail) share one layout.
#pragma once

#include "models/config_hotel.h"
#include "models/restaurant.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

struct TicketPrinterConfig;

// Every value of a restaurant ticket, the workstation's fallbacks already applied.
struct BonRestaurant
{
    std::optional<QString> chambreNumero{};
    std::optional<QString> clientNom{};
    std::optional<ConfigHotel> configHotel{}; // when given, rows and totals take the tax into account
    QString devise{};
    QString adresse{};
    QString hotelNom{};
    QString telephone{};
    QList<CommandeLigne> lignes{};
    bool mentionTvaRni = false; // kitchen ticket: the plain total and the tax mention
    QString serveurNom{};
    QString tableNumero{};
};

class TicketRestaurant
{
public:
    TicketRestaurant() = delete;

    // The thermal form, on the paper, with the footer and the cut of the workstation's settings, dated
    // at the given moment.
    static QByteArray escPos(const BonRestaurant &bon, const TicketPrinterConfig &reglages,
                             const QDateTime &moment);
    // The PDF form: one page 58 mm wide for the paper code "58", 80 mm for any other.
    static QByteArray pdf(const BonRestaurant &bon, const QString &formatPapier, const QString &pied,
                          const QDateTime &moment);
};
