// Labels, colours and icons of the laundry's statuses, services and line categories.
#include "screens/pressing/pressing_looks.h"

#include "models/article_pressing.h"
#include "widgets/app_theme.h"
#include "widgets/material_icons.h"

using namespace Qt::StringLiterals;

namespace PressingLooks {

// Each status function tests the three later statuses in turn and falls back on the deposit's
// look, so an empty or unknown value is shown as "depose".
QString libelleStatut(const QString &statut)
{
    if (statut == u"en_traitement")
        return u"En traitement"_s;
    if (statut == u"pret")
        return u"Prêt"_s;
    if (statut == u"livre")
        return u"Livré"_s;
    return u"Déposé"_s;
}

QColor couleurStatut(const QString &statut)
{
    if (statut == u"en_traitement")
        return AppTheme::info();
    if (statut == u"pret")
        return AppTheme::positive();
    if (statut == u"livre")
        return AppTheme::closed();
    return AppTheme::pending();
}

char16_t iconeStatut(const QString &statut)
{
    if (statut == u"en_traitement")
        return MaterialIcons::autorenew;
    if (statut == u"pret")
        return MaterialIcons::checkCircle;
    if (statut == u"livre")
        return MaterialIcons::check;
    return MaterialIcons::inventory2;
}

const QStringList &services()
{
    // Built once, on the first call, and returned by reference; callers rely on this order being
    // the order the services are offered.
    static const QStringList codes{u"pressing"_s, u"lavage"_s, u"repassage"_s, u"nettoyage_sec"_s};
    return codes;
}

QColor couleurService(const QString &typeService)
{
    if (typeService == u"lavage")
        return AppTheme::info();
    if (typeService == u"repassage")
        return AppTheme::positive();
    if (typeService == u"nettoyage_sec")
        return AppTheme::outsider();
    // "pressing" itself and any unknown code both land here, sharing the laundry catalogue's
    // colour.
    return AppTheme::catalogueColor(u"pressing");
}

QString titreCategorie(const QString &categorie)
{
    if (ArticlePressing::categories().contains(categorie))
        return ArticlePressing::categorieLabel(categorie);
    // Only for a category the catalogue lacks: a value shaped like "a_b" becomes "A b".
    QString titre = categorie;
    titre.replace(u'_', u' ');
    // An empty category stays empty; the check keeps titre[0] from being touched on an empty
    // string.
    if (!titre.isEmpty())
        titre[0] = titre[0].toUpper();
    return titre;
}

QColor couleurCategorie(const QString &categorie)
{
    if (categorie == u"haut")
        return AppTheme::catalogueColor(u"pressing");
    if (categorie == u"bas")
        return AppTheme::outsider();
    if (categorie == u"robe_costume")
        return AppTheme::teal();
    if (categorie == u"linge")
        return AppTheme::info();
    return AppTheme::pending();
}

char16_t iconeCategorie(const QString &categorie)
{
    // Tops and bottoms share one icon but keep separate colours in couleurCategorie.
    if (categorie == u"haut" || categorie == u"bas")
        return MaterialIcons::dryCleaning;
    if (categorie == u"robe_costume")
        return MaterialIcons::checkroom;
    if (categorie == u"linge")
        return MaterialIcons::bed;
    // Every other category, including "autre" and an empty one, gets the generic laundry icon.
    return MaterialIcons::localLaundryService;
}

} // namespace PressingLooks
