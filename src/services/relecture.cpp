// What a dialog says once it has read a record again.
#include "services/relecture.h"

using namespace Qt::StringLiterals;

QString Relecture::texte(const QString &dit, const std::optional<QString> &lu, const QString &quoi)
{
    const QString ensuite =
        lu ? *lu
           : u"La relecture des %1 de ce client a échoué : rien ne sera envoyé avant qu'elle réussisse."_s
                 .arg(quoi);
    return dit.isEmpty() ? ensuite : dit + u' ' + ensuite;
}
