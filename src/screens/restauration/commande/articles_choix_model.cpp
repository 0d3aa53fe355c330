// The article picker's list.
#include "screens/restauration/commande/articles_choix_model.h"

#include "base/formatters.h"

#include <algorithm>

using namespace Qt::StringLiterals;

// Filters at once so the rows exist before any view reads them.
ArticlesChoixModel::ArticlesChoixModel(QList<Article> menu, QObject *parent)
    : QAbstractListModel(parent)
    , _menu(std::move(menu))
{
    _filtrer();
}

void ArticlesChoixModel::setCategorie(const QString &categorie)
{
    _categorie = categorie;
    _filtrer();
}

void ArticlesChoixModel::setRecherche(const QString &recherche)
{
    // Trimmed, so a search of spaces alone shows everything.
    _recherche = recherche.trimmed();
    _filtrer();
}

// Rebuilds the visible rows as indexes into _menu. The quantities are keyed by article id, so they
// survive a change of category or search.
void ArticlesChoixModel::_filtrer()
{
    beginResetModel();
    _visibles.clear();
    const QString cherche = _recherche.toLower();
    for (int i = 0; i < _menu.size(); ++i) {
        const Article &a = _menu.at(i);
        // Unavailable articles never show; the name search ignores case and matches anywhere in
        // the name.
        if (a.disponible && (_categorie == u"tous" || a.categorie == _categorie) &&
            (cherche.isEmpty() || a.nom.toLower().contains(cherche)))
            _visibles.append(i);
    }
    endResetModel();
}

// A view row maps to the menu through _visibles.
const Article &ArticlesChoixModel::article(const QModelIndex &index) const
{
    return _menu.at(_visibles.at(index.row()));
}

// Linear search of the id-quantity pairs; an article never chosen gives 0.
int ArticlesChoixModel::quantite(int articleId) const
{
    const auto it = std::find_if(_quantites.cbegin(), _quantites.cend(),
                                 [articleId](const auto &q) { return q.first == articleId; });
    return it == _quantites.cend() ? 0 : it->second;
}

void ArticlesChoixModel::augmenter(int articleId)
{
    const auto it = std::find_if(_quantites.begin(), _quantites.end(),
                                 [articleId](const auto &q) { return q.first == articleId; });
    // A first choice is appended, so the pairs keep the order in which the articles were first
    // chosen.
    if (it == _quantites.end())
        _quantites.append({articleId, 1});
    else
        ++it->second;
    // Every row is signalled because the delegate's border, fill, buttons and quantity all depend
    // on it.
    Q_EMIT dataChanged(index(0), index(rowCount() - 1));
    Q_EMIT quantitesChangees();
}

void ArticlesChoixModel::diminuer(int articleId)
{
    const auto it = std::find_if(_quantites.begin(), _quantites.end(),
                                 [articleId](const auto &q) { return q.first == articleId; });
    if (it == _quantites.end())
        return;
    // A quantity falling to zero removes its pair, so choosing that article again puts it last.
    if (--it->second == 0)
        _quantites.erase(it);
    Q_EMIT dataChanged(index(0), index(rowCount() - 1));
    Q_EMIT quantitesChangees();
}

int ArticlesChoixModel::total() const
{
    int somme = 0;
    for (const auto &[id, quantite] : _quantites)
        somme += quantite;
    return somme;
}

// One line per chosen article, in the pairs' order, including articles hidden by the current
// filter; an id missing from the menu is skipped. Each line starts waiting and not validated, at
// the menu's price.
QList<CommandeLigne> ArticlesChoixModel::lignes() const
{
    QList<CommandeLigne> lignes;
    for (const auto &[id, quantite] : _quantites) {
        const auto article =
            std::find_if(_menu.cbegin(), _menu.cend(), [id](const Article &a) { return a.id == id; });
        if (article == _menu.cend())
            continue;
        lignes.append(CommandeLigne{.articleId = article->id,
                                    .articleNom = article->nom,
                                    .categorie = article->categorie,
                                    .quantite = quantite,
                                    .prixUnitaire = article->prixVente,
                                    .statut = u"en_attente"_s,
                                    .valide = false});
    }
    return lignes;
}

int ArticlesChoixModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(_visibles.size());
}

// The text for display and accessibility: name, price, and the quantity once chosen, such as
// "name, price, quantité 2".
QVariant ArticlesChoixModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= _visibles.size())
        return {};
    if (role != Qt::DisplayRole && role != Qt::AccessibleTextRole)
        return {};
    const Article &a = article(index);
    QString texte = a.nom + u", "_s + Formatters::montant(a.prixVente);
    if (const int q = quantite(a.id); q > 0)
        texte += u", quantité %1"_s.arg(q);
    return texte;
}
