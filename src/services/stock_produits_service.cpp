// The store room's products and the restaurant's menu articles that mirror its drinks.
#include "services/stock_produits_service.h"

#include "models/restaurant.h"
#include "services/api_client.h"
#include "services/auth_service.h"
#include "services/parametres_service.h"
#include "services/stock_service.h"

#include <QPointer>

#include <algorithm>
#include <memory>

namespace {

// The menu's articles, or nothing when the read failed (an empty list then says nothing of the menu).
QCoro::Task<std::optional<QList<Article>>> lireArticlesMenu(AuthService &auth)
{
    // The read is started inside the watch's scope and awaited outside it. Whether it failed is
    // then taken from the watch, because the returned list alone cannot tell a failed read from an
    // empty menu.
    ParametresService parametres(auth);
    const auto watch = std::make_shared<Api::ReadWatch>();
    QCoro::Task<QList<Article>> lecture = [&] {
        Api::WatchScope scope(watch);
        return parametres.getArticlesRestaurant();
    }();
    QList<Article> articles = co_await std::move(lecture);
    if (watch->failed)
        co_return std::nullopt;
    co_return articles;
}

// Returns the first article linked to the product, or nothing when no article is.
std::optional<Article> articleDe(const QList<Article> &articles, int produitId)
{
    const auto it = std::find_if(articles.cbegin(), articles.cend(),
                                 [produitId](const Article &a) { return a.stockProduitId == produitId; });
    return it == articles.cend() ? std::nullopt : std::optional(*it);
}

// Creates or updates the drink's article; false when it could not be done.
QCoro::Task<bool> refleterArticle(QPointer<AuthService> auth, int produitId, ProduitSaisie saisie)
{
    // The session is checked again after the await, since it can go while the read runs. A failed
    // read returns false before any article is built, so a failed read never leads to a creation.
    const auto articles = co_await lireArticlesMenu(*auth);
    if (!articles || !auth)
        co_return false;
    const std::optional<Article> existant = articleDe(*articles, produitId);
    Article article;
    article.id = existant ? existant->id : 0; // 0: the server creates it
    article.nom = saisie.nom;
    article.categorie = saisie.categorieResto;
    article.prixVente = saisie.prixVente;
    // An existing article keeps its availability; a new one starts available.
    article.disponible = existant ? existant->disponible : true;
    article.stockProduitId = produitId;
    co_return co_await ParametresService(*auth).sauvegarderArticle(std::move(article));
}

QCoro::Task<bool> retirerArticle(QPointer<AuthService> auth, int produitId)
{
    const auto articles = co_await lireArticlesMenu(*auth);
    if (!articles || !auth)
        co_return false;
    const std::optional<Article> existant = articleDe(*articles, produitId);
    // A drink with no mirror article has nothing to remove, which counts as done.
    if (!existant)
        co_return true;
    co_return co_await ParametresService(*auth).supprimerArticle(existant->id);
}

} // namespace

QCoro::Task<ProduitEnregistre> StockProduitsService::enregistrer(std::optional<int> id, ProduitSaisie saisie)
{
    // The session outlives every screen, but not a test's: each step checks it is still there.
    const QPointer<AuthService> auth(&_auth);
    // The product is saved first; when that fails, the result holds no id and the menu is left
    // untouched.
    const std::optional<int> produitId = co_await StockService(_auth).saveProduit(
        id, saisie.nom, saisie.reference, saisie.categorie, saisie.unite, saisie.stockMinimum,
        saisie.prixVente, saisie.categorieResto);
    if (!produitId)
        co_return ProduitEnregistre{};
    // A product that is not a drink, or has no menu category, has no article to mirror, so nothing
    // has failed.
    if (!StockProduit::estBoisson(saisie.categorie) || saisie.categorieResto.isEmpty())
        co_return ProduitEnregistre{produitId, false};
    // The session is gone after the save, so the article was not updated: the mirror is reported
    // as failed.
    if (!auth)
        co_return ProduitEnregistre{produitId, true};
    const bool reflete = co_await refleterArticle(auth, *produitId, std::move(saisie));
    co_return ProduitEnregistre{produitId, !reflete};
}

QCoro::Task<ProduitSupprime> StockProduitsService::supprimer(StockProduit produit)
{
    const QPointer<AuthService> auth(&_auth);
    // Unlike a save, the delete goes by the product's category alone, not its menu category.
    if (!co_await StockService(_auth).supprimerProduit(produit.id))
        co_return ProduitSupprime{};
    if (!StockProduit::estBoisson(produit.categorie))
        co_return ProduitSupprime{true, false};
    if (!auth)
        co_return ProduitSupprime{true, true};
    const bool retire = co_await retirerArticle(auth, produit.id);
    co_return ProduitSupprime{true, !retire};
}
