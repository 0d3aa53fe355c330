// The article picker's list: the available articles of the menu in its order, of the chosen category and
// whose name holds the search, each with the quantity chosen for it. The quantities keep the order in
// which they were first raised, the order the lines are handed over in.
#pragma once

#include "base/literals.h"
#include "models/restaurant.h"

#include <QAbstractListModel>

class ArticlesChoixModel : public QAbstractListModel
{
    Q_OBJECT

public:
    explicit ArticlesChoixModel(QList<Article> menu, QObject *parent = nullptr);

    // "tous" or a category code.
    void setCategorie(const QString &categorie);
    // Compared in lower case, accents kept: "pina" does not find "Piña colada".
    void setRecherche(const QString &recherche);

    const Article &article(const QModelIndex &index) const;
    int quantite(int articleId) const;
    void augmenter(int articleId);
    void diminuer(int articleId);
    // The sum of the chosen quantities.
    int total() const;
    // One line per chosen article, in the order its quantity was first raised.
    QList<CommandeLigne> lignes() const;

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;

Q_SIGNALS:
    void quantitesChangees();

private:
    void _filtrer();

    QList<Article> _menu;
    QString _categorie = u"tous"_s;
    QString _recherche;
    QList<int> _visibles;                  // indexes in _menu
    QList<std::pair<int, int>> _quantites; // article id, quantity of 1 or more
};
