// The restaurant's history tab.
#include "screens/restauration/historique/historique_restaurant_tab.h"

#include "widgets/app_theme.h"
#include "widgets/material_icons.h"

#include <QLocale>

using namespace Qt::StringLiterals;

// Restaurant history tab. It gives the HistoriqueTab base its empty-state icon and text, a count
// suffix, and a reader that asks RestaurantService for the history of a date range. contenu turns
// that history into the header total, three summary cards and a lazy card factory, and carte maps
// one order to its card.
HistoriqueRestaurantTab::HistoriqueRestaurantTab(AuthService &auth, QWidget *parent)
    : HistoriqueTab({MaterialIcons::pointOfSale, u"Aucune commande sur cette période"_s, u" commande(s)"_s},
                    parent)
    , _service(auth)
{
    setObjectName(u"historiqueRestaurantTab"_s);
    setLecture<HistoriqueRestaurant>(
        [this](QDate debut, QDate fin) { return _service.getHistorique(debut, fin); }, &contenu);
}

// The header total adds on-the-spot and room sales only: 300 taken on the spot and 120 charged to
// rooms give 420, while a cancelled 50 shows only on its own card.
HistoriqueContenu HistoriqueRestaurantTab::contenu(const HistoriqueRestaurant &h)
{
    // The cancelled amount shows beside the money taken, never in it.
    HistoriqueContenu c{h.totalSurPlace + h.totalChambre,
                        {HistoriqueSyntheseCard::surPlace(h.totalSurPlace),
                         HistoriqueSyntheseCard::chambre(h.totalChambre),
                         {u"Annulé"_s, h.totalAnnule, MaterialIcons::cancel, AppTheme::negative()}},
                        {}};
    // A year of orders makes tens of thousands of cards: each is made when it comes on screen.
    c.fabrique = {h.commandes.size(),
                  [commandes = h.commandes](qsizetype i) { return carte(commandes.at(i)); }};
    // The factory holds its own copy of the order list in the lambda, so it stays valid after h is
    // gone.
    return c;
}

HistoriqueCarte HistoriqueRestaurantTab::carte(const Commande &commande)
{
    // A single French locale, built once, formats each card's date and time.
    static const QLocale francais(QLocale::French, QLocale::France);
    HistoriqueCarte c;
    // Cancellation is tested first, so a cancelled order charged to a room shows as cancelled.
    if (commande.statut == u"annulee") {
        c.couleur = AppTheme::negative();
        c.icone = MaterialIcons::cancel;
        c.reglement = u"Annulée"_s;
        c.couleurReglement = c.couleur;
    } else if (commande.modeReglement == u"chambre"_s) {
        c.couleur = AppTheme::info();
        c.icone = MaterialIcons::hotel;
        c.setChambre(commande.chambreNumero);
    } else {
        c.couleur = AppTheme::positive();
        c.icone = MaterialIcons::payments;
        c.setModeReglement(commande.modeReglement);
    }
    // The title is "Table" plus the number when there is one, otherwise the label, otherwise "—".
    if (!commande.tableNumero.isEmpty())
        c.titre = u"Table "_s + commande.tableNumero;
    else
        c.titre = commande.tableLibelle.value_or(u"—"_s);
    if (commande.clientNom && !commande.clientNom->isEmpty())
        c.complement = u"· "_s + *commande.clientNom;
    // The detail reads "waiter · dd/MM HH:mm", using the payment date when set and the creation
    // date otherwise.
    c.detail = commande.serveurNom + u" · "_s +
               francais.toString(commande.datePaiement.value_or(commande.createdAt), u"dd/MM HH:mm"_s);
    // Without a waiter, the leading " · " (three characters) is cut so the detail starts with the
    // date.
    if (commande.serveurNom.isEmpty())
        c.detail = c.detail.mid(3);
    // A stored total wins over one computed from the lines.
    c.montant = commande.montantTotal.value_or(commande.total());
    c.lignes.reserve(commande.lignes.size());
    // Each line's amount is unit price times quantity, for example 3 × 4.50 = 13.50; the last two
    // fields are left at 0 and empty.
    for (const CommandeLigne &l : commande.lignes)
        c.lignes.append({l.quantite, l.articleNom, l.prixUnitaire * l.quantite, 0, {}});
    return c;
}
