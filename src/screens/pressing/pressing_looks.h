// How the laundry's screens show an order's status, its service and its lines' categories: one label,
// colour and icon each, the same on the cards, the order sheet and the new-order dialog.
#pragma once

#include <QColor>
#include <QString>
#include <QStringList>

namespace PressingLooks {

// "depose" → "en_traitement" → "pret" → "livre"; any other value reads "Déposé".
QString libelleStatut(const QString &statut);
QColor couleurStatut(const QString &statut);
char16_t iconeStatut(const QString &statut);

// The four services in the order they are offered.
const QStringList &services();
// Any value outside the four counts as "pressing".
QColor couleurService(const QString &typeService);

// A price list's category as a heading: the laundry catalogue's own label ("haut" reads "Hauts",
// "linge_maison" "Linge de maison"); a category the catalogue does not know reads as received, with a
// capital and spaces for its underscores.
QString titreCategorie(const QString &categorie);
// "haut", "bas", "robe_costume", "linge"; any other (its "autre" included) in orange.
QColor couleurCategorie(const QString &categorie);
char16_t iconeCategorie(const QString &categorie);

} // namespace PressingLooks
