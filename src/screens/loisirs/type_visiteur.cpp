// How the leisure screens show a kind of pool visitor.
#include "screens/loisirs/type_visiteur.h"

#include "widgets/app_theme.h"

using namespace Qt::StringLiterals;

TypeVisiteur TypeVisiteur::de(const QString &type)
{
    if (type == u"resident")
        return {u"Résident"_s, AppTheme::readable(AppTheme::light().navy)};
    if (type == u"externe")
        return {u"Externe"_s, AppTheme::outsider()};
    return {u"Groupe"_s, AppTheme::positive()};
}
