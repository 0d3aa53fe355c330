// The bill of a restaurant order.
#include "documents/addition_restaurant.h"

#include "documents/decimal.h"

#include <algorithm>

using namespace Qt::StringLiterals;

AdditionRestaurant AdditionRestaurant::de(const Commande &commande, const std::optional<ConfigHotel> &config)
{
    AdditionRestaurant addition;
    addition.lignes = envoyees(commande.lignes);
    // The total is taken from the sent lines only, so the pending lines returned by enAttente
    // never reach the amount due.
    addition.total = somme(addition.lignes);
    if (config)
        addition.tva = TvaHelper::arrondir(TvaHelper::calculerMultiTaux(addition.lignes, *config),
                                           config->servicesPrixTtc);
    return addition;
}

QList<CommandeLigne> AdditionRestaurant::envoyees(const QList<CommandeLigne> &lignes)
{
    QList<CommandeLigne> choisies;
    std::copy_if(lignes.cbegin(), lignes.cend(), std::back_inserter(choisies),
                 [](const CommandeLigne &l) { return l.valide; });
    return choisies;
}

QList<CommandeLigne> AdditionRestaurant::enAttente(const QList<CommandeLigne> &lignes)
{
    QList<CommandeLigne> choisies;
    std::copy_if(lignes.cbegin(), lignes.cend(), std::back_inserter(choisies),
                 [](const CommandeLigne &l) { return !l.valide; });
    return choisies;
}

double AdditionRestaurant::somme(const QList<CommandeLigne> &lignes)
{
    Decimal total;
    // Each line's price times quantity is added as a Decimal and turned into a double once, after
    // the loop; an empty list gives 0.
    for (const CommandeLigne &ligne : lignes)
        total += Decimal::depuis(ligne.prixUnitaire) * Decimal::depuis(ligne.quantite);
    return total.toDouble();
}

QList<CommandeLigne> AdditionRestaurant::cumuler(const QList<CommandeLigne> &lignes)
{
    QList<CommandeLigne> cumul;
    for (const CommandeLigne &ligne : lignes) {
        // Lines merge only on an exact match of article and unit price: article 7 at 3.5 twice,
        // with quantities 2 and 1, gives one line with quantity 3.
        const auto meme = std::find_if(cumul.begin(), cumul.end(), [&ligne](const CommandeLigne &c) {
            return c.articleId == ligne.articleId && c.prixUnitaire == ligne.prixUnitaire;
        });
        if (meme != cumul.end()) {
            meme->quantite += ligne.quantite;
            continue;
        }
        CommandeLigne nouvelle = ligne;
        // A merged line takes the article's id and becomes pending and not valid, so envoyees
        // drops every line that cumuler returns.
        nouvelle.id = ligne.articleId;
        nouvelle.statut = u"en_attente"_s;
        nouvelle.valide = false;
        cumul.append(nouvelle);
    }
    return cumul;
}
