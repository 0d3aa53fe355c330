// The bill of a restaurant order: the lines sent to the kitchen and the one amount asked for them, on
// screen, on the printed bill, at the till and on a room's folio.
#pragma once

#include "documents/tva_helper.h"
#include "models/config_hotel.h"
#include "models/restaurant.h"

#include <QList>

#include <optional>

struct AdditionRestaurant
{
    // The lines sent to the kitchen, as they stand in the order.
    QList<CommandeLigne> lignes;
    // Their sum as priced: what a room's folio is charged (the folio applies the hotel's tax itself).
    double total = 0.0;
    // The tax figures in whole units, as the recap box and the printed bill show them; only with a
    // configuration.
    std::optional<TvaResultat> tva;

    // Only the sent lines count: a line still on the kitchen ticket is neither served nor billed.
    static AdditionRestaurant de(const Commande &commande, const std::optional<ConfigHotel> &config);

    // What the client pays on the spot: the total with tax where the hotel's regime adds one.
    double aPayer() const { return tva ? tva->totalTtc : total; }
    bool estVide() const { return lignes.isEmpty(); }

    static QList<CommandeLigne> envoyees(const QList<CommandeLigne> &lignes);
    static QList<CommandeLigne> enAttente(const QList<CommandeLigne> &lignes);
    static double somme(const QList<CommandeLigne> &lignes);
    // One line per article and unit price, in the order each first occurs, its quantities summed: an
    // article sold at two prices keeps both, so the merged lines add up to the lines given.
    static QList<CommandeLigne> cumuler(const QList<CommandeLigne> &lignes);
};
