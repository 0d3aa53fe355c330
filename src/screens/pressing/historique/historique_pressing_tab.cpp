// The laundry's history tab.
#include "screens/pressing/historique/historique_pressing_tab.h"

#include "documents/ticket_depot_pressing_pdf.h"
#include "screens/pressing/pressing_looks.h"
#include "widgets/app_theme.h"
#include "widgets/material_icons.h"

#include <QLocale>

using namespace Qt::StringLiterals;

HistoriquePressingTab::HistoriquePressingTab(AuthService &auth, QWidget *parent)
    : HistoriqueTab({MaterialIcons::localLaundryService, u"Aucune commande livrée sur cette période"_s,
                     u" commande(s) livrée(s)"_s},
                    parent)
    , _service(auth)
{
    setObjectName(u"historiquePressingTab"_s);
    // The read takes the chosen day range and asks the PressingService, built on auth, for that
    // history. The second lambda turns the result into the tab's content.
    setLecture<HistoriquePressing>(
        [this](QDate debut, QDate fin) { return _service.getHistorique(debut, fin); },
        [](const HistoriquePressing &h) {
            // The grand total is the on-the-spot takings plus the room billings. The two summary
            // cards follow in that order, and the order cards are appended below.
            HistoriqueContenu contenu{h.totalSurPlace + h.totalChambre,
                                      {HistoriqueSyntheseCard::surPlace(h.totalSurPlace),
                                       HistoriqueSyntheseCard::chambre(h.totalChambre)},
                                      {}};
            for (const CommandePressing &commande : h.commandes)
                contenu.cartes.append(carte(commande));
            return contenu;
        });
}

HistoriqueCarte HistoriquePressingTab::carte(const CommandePressing &commande)
{
    static const QLocale francais(QLocale::French, QLocale::France);
    HistoriqueCarte c;
    // A room-billed order shows the info colour, the hotel icon and its room. Any other order
    // shows the positive colour, the payments icon and its payment mode.
    if (commande.factureeChambre) {
        c.couleur = AppTheme::info();
        c.icone = MaterialIcons::hotel;
        c.setChambre(commande.chambreNumero);
    } else {
        c.couleur = AppTheme::positive();
        c.icone = MaterialIcons::payments;
        c.setModeReglement(commande.modeReglement);
    }
    c.titre = commande.clientNom.isEmpty() ? u"—"_s : commande.clientNom;
    c.puce = TicketPressingService::libelleService(commande.typeService);
    c.couleurPuce = PressingLooks::couleurService(commande.typeService);
    // The delivery date is used when present, otherwise the deposit date, written in the French
    // locale.
    c.detail = francais.toString(commande.dateLivraison.value_or(commande.dateDepot), u"dd/MM HH:mm"_s);
    // A recorded montantTotal wins over the total computed from the lines.
    c.montant = commande.montantTotal.value_or(commande.total());
    for (const LignePressing &l : commande.articles)
        c.lignes.append({l.quantite, l.nom, l.tarifUnitaire * l.quantite,
                         PressingLooks::iconeCategorie(l.categorie),
                         PressingLooks::couleurCategorie(l.categorie)});
    return c;
}
