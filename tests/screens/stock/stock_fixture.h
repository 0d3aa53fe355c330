// A small store room on the fake server, for the stock screen's tests: the stock read answers with what
// the fixture holds, and each change the screen sends is applied to it as the hotel's server would (new
// ids, stock levels), so that a test reads the outcome back from the next stock read.
#pragma once

#include "screens/stock/stock_screen.h"
#include "support/json_text.h"
#include "support/signed_in_session.h"
#include "support/user_steps.h"
#include "widgets/message_bar.h"

#include <QApplication>
#include <QJsonArray>
#include <QPushButton>
#include <QTimer>

using namespace Qt::StringLiterals;

inline QJsonObject produitJson(int id, const QString &nom, const QString &categorie, double stock,
                               double minimum, double prixAchat = 0, const QString &reference = {})
{
    return QJsonObject{{u"id"_s, id},
                       {u"nom"_s, nom},
                       {u"reference"_s, reference},
                       {u"categorie"_s, categorie},
                       {u"unite"_s, u"bouteille"_s},
                       {u"prix_achat_moyen"_s, prixAchat},
                       {u"stock_actuel"_s, stock},
                       {u"stock_minimum"_s, minimum},
                       {u"prix_vente_resto"_s, 0},
                       {u"categorie_resto"_s, u"boisson"_s},
                       {u"actif"_s, 1}};
}

inline QJsonObject mouvementJson(const QString &produit, const QString &type, double quantite,
                                 const QString &motif, const QString &date = u"2026-03-05 10:30:00"_s)
{
    return QJsonObject{{u"produit_nom"_s, produit}, {u"produit_unite"_s, u"bouteille"_s},
                       {u"type"_s, type},           {u"quantite"_s, quantite},
                       {u"motif"_s, motif},         {u"created_at"_s, date}};
}

class StockFixture
{
public:
    SignedInSession s;
    QJsonArray produits;
    QJsonArray fournisseurs;
    QJsonArray appros;
    QJsonArray mouvements;
    QJsonArray inventaires;
    QJsonArray articles; // the restaurant's menu
    bool stockEnPanne = false;

    StockFixture()
    {
        s.server.on(u"get_stock.php"_s, [this](const RecordedRequest &) {
            return stockEnPanne ? FakeReply::error(u"Base indisponible"_s, 500) : FakeReply::success(agregat());
        });
        s.server.on(u"get_parametres.php"_s,
                    FakeReply::success(QJsonObject{{u"hotel"_s, QJsonObject{{u"nom"_s, u"Hôtel Les Cocotiers"_s},
                                                                            {u"devise"_s, u"FCFA"_s}}}}));
        s.server.on(u"save_produit_stock.php"_s, [this](const RecordedRequest &r) { return saveProduit(r); });
        s.server.on(u"supprimer_produit_stock.php"_s, [this](const RecordedRequest &r) {
            return retirer(produits, r.json().value(u"id"_s).toInt()) ? ok() : FakeReply::error(u"Inconnu"_s);
        });
        s.server.on(u"get_articles_restaurant.php"_s,
                    [this](const RecordedRequest &) { return FakeReply::success(articles); });
        s.server.on(u"save_article_restaurant.php"_s, [this](const RecordedRequest &r) { return saveArticle(r); });
        s.server.on(u"delete_article_restaurant.php"_s, [this](const RecordedRequest &r) {
            return retirer(articles, r.json().value(u"id"_s).toInt()) ? ok() : FakeReply::error(u"Inconnu"_s);
        });
        s.server.on(u"save_mouvement_stock.php"_s, [this](const RecordedRequest &r) { return saveMouvement(r); });
    }

    QJsonObject agregat() const
    {
        return QJsonObject{{u"produits"_s, produits},
                           {u"fournisseurs"_s, fournisseurs},
                           {u"appros"_s, appros},
                           {u"mouvements"_s, mouvements},
                           {u"inventaires"_s, inventaires}};
    }

    QJsonObject produit(int id) const { return trouver(produits, id); }

    // The articles of the menu that stand for a product.
    QList<QJsonObject> articlesDe(int produitId) const
    {
        QList<QJsonObject> liste;
        for (const QJsonValue &v : articles)
            if (v.toObject().value(u"stock_produit_id"_s).toInt(-1) == produitId)
                liste.append(v.toObject());
        return liste;
    }

    // The screen on tab onglet, once its first read is on screen.
    std::unique_ptr<StockScreen> ouvrir(int onglet = 0)
    {
        auto ecran = std::make_unique<StockScreen>(s.auth, onglet, u"nav_10_1"_s);
        ecran->resize(900, 700);
        if (!QTest::qWaitFor([&] { return !ecran->enChargement(); }))
            qWarning("the stock screen did not load");
        return ecran;
    }

    // Waits for the silent read that follows a change.
    static bool attendreRelecture(StockScreen &ecran, int lecturesAvant, const FakeServer &server)
    {
        return QTest::qWaitFor([&] { return server.count(u"get_stock.php"_s) > lecturesAvant; }) &&
               QTest::qWaitFor([&] { return !ecran.enChargement(); }) && (QTest::qWait(50), true);
    }

    static QString message(QWidget *widget)
    {
        MessageBar *bar = MessageBar::current(widget);
        return bar ? bar->text() : QString();
    }

    static QColor couleurMessage(QWidget *widget)
    {
        MessageBar *bar = MessageBar::current(widget);
        return bar ? bar->background() : QColor();
    }

    // Answers the modal question that is about to open with its button named bouton.
    static void repondre(const QString &bouton = u"confirmer"_s)
    {
        QTimer::singleShot(0, [bouton] {
            if (QWidget *boite = QApplication::activeModalWidget())
                if (auto *b = boite->findChild<QPushButton *>(bouton))
                    b->click();
        });
    }

    static FakeReply ok(const QJsonObject &plus = {})
    {
        QJsonObject o{{u"status"_s, u"success"_s}};
        for (auto it = plus.begin(); it != plus.end(); ++it)
            o.insert(it.key(), it.value());
        return FakeReply::json(o);
    }

    int nouvelId() { return _prochainId++; }

private:
    static QJsonObject trouver(const QJsonArray &liste, int id)
    {
        for (const QJsonValue &v : liste)
            if (v.toObject().value(u"id"_s).toInt(-1) == id)
                return v.toObject();
        return {};
    }

    static bool remplacer(QJsonArray &liste, const QJsonObject &ligne)
    {
        for (qsizetype i = 0; i < liste.size(); ++i)
            if (liste.at(i).toObject().value(u"id"_s) == ligne.value(u"id"_s)) {
                liste.replace(i, ligne);
                return true;
            }
        return false;
    }

    static bool retirer(QJsonArray &liste, int id)
    {
        for (qsizetype i = 0; i < liste.size(); ++i)
            if (liste.at(i).toObject().value(u"id"_s).toInt(-1) == id) {
                liste.removeAt(i);
                return true;
            }
        return false;
    }

    FakeReply saveProduit(const RecordedRequest &r)
    {
        const QJsonObject corps = r.json();
        const bool nouveau = !corps.contains(u"id"_s);
        QJsonObject ligne = nouveau ? produitJson(nouvelId(), {}, {}, 0, 0)
                                    : trouver(produits, corps.value(u"id"_s).toInt());
        if (ligne.isEmpty())
            return FakeReply::error(u"Produit inconnu"_s);
        for (const QString &cle : {u"nom"_s, u"reference"_s, u"categorie"_s, u"unite"_s})
            ligne.insert(cle, corps.value(cle));
        ligne.insert(u"stock_minimum"_s, corps.value(u"stock_minimum"_s));
        ligne.insert(u"prix_vente_resto"_s, corps.value(u"prix_vente"_s));
        ligne.insert(u"categorie_resto"_s, corps.value(u"categorie_resto"_s));
        if (nouveau)
            produits.append(ligne);
        else
            remplacer(produits, ligne);
        return ok({{u"id"_s, ligne.value(u"id"_s)}});
    }

    FakeReply saveArticle(const RecordedRequest &r)
    {
        QJsonObject article = r.json();
        if (article.value(u"id"_s).isNull()) {
            article.insert(u"id"_s, nouvelId());
            articles.append(article);
        } else if (!remplacer(articles, article)) {
            return FakeReply::error(u"Article inconnu"_s);
        }
        return ok();
    }

    FakeReply saveMouvement(const RecordedRequest &r)
    {
        const QJsonObject corps = r.json();
        QJsonObject p = trouver(produits, corps.value(u"produit_id"_s).toInt());
        const double reste = p.value(u"stock_actuel"_s).toDouble() - corps.value(u"quantite"_s).toDouble();
        if (p.isEmpty() || reste < 0)
            return FakeReply::error(u"Stock insuffisant"_s);
        p.insert(u"stock_actuel"_s, reste);
        remplacer(produits, p);
        mouvements.prepend(mouvementJson(p.value(u"nom"_s).toString(), u"defectueux"_s,
                                         corps.value(u"quantite"_s).toDouble(), corps.value(u"motif"_s).toString()));
        return ok({{u"stock_apres"_s, reste}});
    }

    int _prochainId = 100;
};
