// How housekeeping shows the state of a room and of a conference room: labels, colour and icon, one
// table each, read by the screen's messages and badges, the grid's cards and filters and the dialogs.
#pragma once

#include <QColor>
#include <QList>
#include <QString>

struct StatutAffichage
{
    QString code;
    QString carte;    // on a card
    QString dialogue; // an option of the status dialog
    QString filtre;   // a filter chip
    QColor couleur;
    char16_t icone;
};

namespace StatutsHousekeeping {

// The five statuses a room can be given, in the dialog's order.
QList<StatutAffichage> chambre();
// A room status as shown: a status outside the five reads as itself, in grey, with a bed.
StatutAffichage chambre(const QString &statut);

// The four statuses a conference room can be given, in the dialog's order.
QList<StatutAffichage> salle();
// A conference room status as shown: a status outside the four reads "Disponible".
StatutAffichage salle(const QString &statut);

} // namespace StatutsHousekeeping
