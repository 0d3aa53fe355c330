// How housekeeping shows the state of a room and of a conference room.
#include "screens/housekeeping/statuts_housekeeping.h"

#include "widgets/app_theme.h"
#include "widgets/material_icons.h"

using namespace Qt::StringLiterals;
namespace Icon = MaterialIcons;

namespace StatutsHousekeeping {

// In the dialog's order, each entry gives the code, the card, dialog and filter labels, the colour
// and the icon. The colour is fetched from the theme on every call.
QList<StatutAffichage> chambre()
{
    // Colours are read when asked: the theme turns navy lighter on its dark ground.
    return {
        {u"libre"_s, u"Libre"_s, u"Libre"_s, u"Libres"_s, AppTheme::statusColor(u"libre"), Icon::checkCircle},
        {u"sale"_s, u"Sale"_s, u"Sale"_s, u"Sales"_s, AppTheme::statusColor(u"sale"), Icon::warningAmber},
        {u"en_nettoyage"_s, u"Nettoyage"_s, u"En nettoyage"_s, u"En nettoyage"_s,
         AppTheme::statusColor(u"en_nettoyage"), Icon::cleaningServices},
        {u"occupee"_s, u"Occupée"_s, u"Occupée"_s, u"Occupées"_s, AppTheme::statusColor(u"occupee"),
         Icon::person},
        {u"hors_service"_s, u"Hors service"_s, u"Hors service"_s, u"Hors service"_s,
         AppTheme::statusColor(u"hors_service"), Icon::build},
    };
}

StatutAffichage chambre(const QString &statut)
{
    for (const StatutAffichage &s : chambre())
        if (s.code == statut)
            return s;
    // An unknown status uses its own code for all three labels, with the closed colour and a bed
    // icon.
    return {statut, statut, statut, statut, AppTheme::closed(), Icon::bed};
}

QList<StatutAffichage> salle()
{
    // A conference room status uses one label for the card, the dialog and the filter.
    const auto ligne = [](const QString &code, const QString &label, char16_t icone) {
        return StatutAffichage{code, label, label, label, AppTheme::statusColor(code), icone};
    };
    return {
        ligne(u"disponible"_s, u"Disponible"_s, Icon::meetingRoom),
        ligne(u"occupee"_s, u"Occupée"_s, Icon::groups),
        ligne(u"en_nettoyage"_s, u"En nettoyage"_s, Icon::cleaningServices),
        ligne(u"hors_service"_s, u"Hors service"_s, Icon::build),
    };
}

StatutAffichage salle(const QString &statut)
{
    const QList<StatutAffichage> statuts = salle();
    for (const StatutAffichage &s : statuts)
        if (s.code == statut)
            return s;
    // An unknown code takes the labels, colour and icon of "Disponible" but keeps its own code in
    // code.
    StatutAffichage disponible = statuts.first();
    disponible.code = statut;
    return disponible;
}

} // namespace StatutsHousekeeping
