// The restaurant's menu: its articles counted and searched, a card per article with its availability
// switch, and their creation, edit and deletion. The restaurant screen shows it as its "Carte" tab.
// It calls no server operation itself: the host hands it the menu it loaded, the categories to offer and
// its save and delete operations, and the tab reports their outcome.
//
//     auto *carte = new ArticlesSubTab({
//         .categories = {u"plat"_s, u"entree"_s, u"dessert"_s, u"snack"_s},
//         .categorieDefaut = u"plat"_s,
//         .couleur = AppTheme::catalogueColor(u"articles"),
//         .texteVide = u"Aucun article dans la carte"_s,
//         .texteVideAide = u"Ajoutez des plats, entrées et desserts"_s,
//         .onSave = [this](Article a) { return _parametres.sauvegarderArticle(std::move(a)); },
//         .onDelete = [this](int id) { return _parametres.supprimerArticle(id); },
//     });
//     carte->setArticles(_menu);
//     connect(carte, &ArticlesSubTab::articlesModifies, this, [this](const QList<Article> &a) { _menu = a;
//     });
#pragma once

#include "models/restaurant.h"
#include "widgets/page_catalogue.h"
#include "widgets/record_table_model.h"

#include <QColor>
#include <QCoro/QCoroTask>
#include <QJsonObject>
#include <QStringList>

#include <functional>
#include <optional>

class ArticlesSubTab : public PageCatalogue
{
    Q_OBJECT

public:
    struct Parametres
    {
        QStringList categories;  // offered by the article dialog, in this order
        QString categorieDefaut; // a new article's
        QColor couleur;          // the page's and its dialog's accent
        QString texteVide;       // what an empty menu says
        QString texteVideAide;   // the line under it
        // Stock products an article may be linked to, each with at least "id" and "nom"; with none, the
        // dialog offers no link and an article keeps the one it has.
        QList<QJsonObject> produitsStock;
        // True when the server stored the article; the tab shows the menu the host hands over next.
        std::function<QCoro::Task<bool>(Article)> onSave;
        // True when the server deleted it.
        std::function<QCoro::Task<bool>(int)> onDelete;
    };

    explicit ArticlesSubTab(Parametres parametres, QWidget *parent = nullptr);

    // The menu as the host holds it now; the search stays.
    void setArticles(const QList<Article> &articles);
    const QList<Article> &articles() const { return _model->records(); }
    // The articles shown for the search.
    QList<Article> filtres() const;

    void ouvrirFormulaire(const std::optional<Article> &article = std::nullopt);
    void confirmerSuppression(const Article &article);
    // Saves the article with the new availability; the card follows only when the server took it.
    void changerDisponibilite(const Article &article, bool disponible);

Q_SIGNALS:
    // The tab changed the menu it was given (an article deleted, an availability switched): the host
    // takes this list as its own, so that every other view of the menu sees the change at once.
    void articlesModifies(const QList<Article> &articles);

private:
    void _majCompteurs();
    int _ligne(int id) const;

    Parametres _parametres;
    RecordTableModel<Article> *_model;
};
