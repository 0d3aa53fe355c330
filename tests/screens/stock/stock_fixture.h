// A small store room on the fake server, for the stock screen's tests: the stock read answers with what
// the fixture holds, and each change the screen sends is applied to it as the hotel's server would (new
// ids, stock levels), so that a test reads the outcome back from the next stock read.
#pragma once

#include "screens/stock/stock_screen.h"
#include "support/json_text.h"
#include "support/pannes_ecriture.h"
#include "support/screen_checks.h"
#include "support/signed_in_session.h"
#include "support/user_steps.h"
#include "widgets/message_bar.h"
#include "widgets/tab_page.h"

#include <QAction>
#include <QApplication>
#include <QJsonArray>
#include <QPushButton>
#include <QTimer>
#include <algorithm>

using namespace Qt::StringLiterals;

// Builds a product row in the server's shape. Every row gets the unit "bouteille", a menu price of
// 0, menu category "boisson" and actif 1; the purchase price and reference are optional.
// saveProduit also starts new products from it, with no name and a stock of 0.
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

// A journal row names its product instead of giving an id. The date is optional, so a row can
// carry the default or any text a test wants to see formatted.
inline QJsonObject mouvementJson(const QString &produit, const QString &type, double quantite,
                                 const QString &motif, const QString &date = u"2026-03-05 10:30:00"_s)
{
    return QJsonObject{{u"produit_nom"_s, produit}, {u"produit_unite"_s, u"bouteille"_s},
                       {u"type"_s, type},           {u"quantite"_s, quantite},
                       {u"motif"_s, motif},         {u"created_at"_s, date}};
}

// Holds one test's server data as JSON arrays. The routes registered in the constructor read and
// change these arrays when requests arrive. A test fills them before ouvrir(), and after a change
// reads either the screen's next stock read or the arrays themselves. Ids from nouvelId come from
// one counter shared by every kind of record.
class StockFixture
{
public:
    // The signed-in session whose fake server carries every route below.
    SignedInSession s;
    // Together with the four arrays below, returned by get_stock.php through agregat().
    QJsonArray produits;
    QJsonArray fournisseurs;
    QJsonArray appros;
    QJsonArray mouvements;
    QJsonArray inventaires;
    // Served by get_articles_restaurant.php alone; it is not part of the stock read.
    QJsonArray articles; // the restaurant's menu
    // Makes get_stock.php answer an error with status 500; lecturesCoupees takes precedence over
    // it.
    bool stockEnPanne = false;
    // The server records a reception but its reply never reaches the client.
    bool receptionSansReponse = false;
    // The same for the closing of an inventory.
    bool clotureSansReponse = false;
    // How the writes that move stock or create a record go wrong (the reception, the withdrawal, the new
    // order, supplier, account entry and inventory); what the server records stays recorded.
    PannesEcriture pannes;
    // Every stock read fails until the test lifts it, whichever reads come first (the screen's own, and
    // those that look for a write); couperApresEcriture sets it when the next write of stock arrives,
    // recorded or not.
    bool lecturesCoupees = false;
    // Consumed by the first write routed through ecriture(), whether or not that write is
    // recorded. The routes declared directly with s.server.on do not trigger it.
    bool couperApresEcriture = false;

    // The routes capture this and read the arrays at the time of each request, so a test may still
    // change the arrays after construction.
    StockFixture()
    {
        s.server.on(u"get_stock.php"_s, [this](const RecordedRequest &) {
            // The cut is checked first: while it holds, the reply is a plain 500 page, whatever
            // stockEnPanne says.
            if (lecturesCoupees)
                return FakeReply::html(500);
            return stockEnPanne ? FakeReply::error(u"Base indisponible"_s, 500)
                                : FakeReply::success(agregat());
        });
        // The settings read always gives the same hotel name and currency.
        s.server.on(
            u"get_parametres.php"_s,
            FakeReply::success(QJsonObject{
                {u"hotel"_s, QJsonObject{{u"nom"_s, u"Hôtel Les Cocotiers"_s}, {u"devise"_s, u"FCFA"_s}}}}));
        s.server.on(u"save_produit_stock.php"_s, [this](const RecordedRequest &r) { return saveProduit(r); });
        // Removes only the product; linked articles are removed only through their own
        // delete_article_restaurant.php calls.
        s.server.on(u"supprimer_produit_stock.php"_s, [this](const RecordedRequest &r) {
            return retirer(produits, r.json().value(u"id"_s).toInt()) ? ok() : FakeReply::error(u"Inconnu"_s);
        });
        s.server.on(u"get_articles_restaurant.php"_s,
                    [this](const RecordedRequest &) { return FakeReply::success(articles); });
        s.server.on(u"save_article_restaurant.php"_s,
                    [this](const RecordedRequest &r) { return saveArticle(r); });
        s.server.on(u"delete_article_restaurant.php"_s, [this](const RecordedRequest &r) {
            return retirer(articles, r.json().value(u"id"_s).toInt()) ? ok() : FakeReply::error(u"Inconnu"_s);
        });
        // The writes routed through ecriture() are the ones pannes can make fail. Deletions,
        // product and article saves and the closing of an inventory answer directly.
        ecriture(u"save_mouvement_stock.php"_s,
                 [this](const RecordedRequest &r) { return saveMouvement(r); });
        ecriture(u"save_appro.php"_s, [this](const RecordedRequest &r) { return saveAppro(r); });
        ecriture(u"recevoir_appro.php"_s, [this](const RecordedRequest &r) { return recevoirAppro(r); });
        ecriture(u"save_fournisseur.php"_s, [this](const RecordedRequest &r) { return saveFournisseur(r); });
        s.server.on(u"supprimer_fournisseur.php"_s, [this](const RecordedRequest &r) {
            return retirer(fournisseurs, r.json().value(u"id"_s).toInt()) ? ok()
                                                                          : FakeReply::error(u"Inconnu"_s);
        });
        ecriture(u"save_fournisseur_credit.php"_s,
                 [this](const RecordedRequest &r) { return saveCredit(r); });
        ecriture(u"save_inventaire.php"_s, [this](const RecordedRequest &r) { return saveInventaire(r); });
        s.server.on(u"cloturer_inventaire.php"_s, [this](const RecordedRequest &r) { return cloturer(r); });
        // Cancelling removes the inventory by its inventaire_id and leaves the stock as it is,
        // whatever was counted.
        s.server.on(u"annuler_inventaire.php"_s, [this](const RecordedRequest &r) {
            return retirer(inventaires, r.json().value(u"inventaire_id"_s).toInt())
                       ? ok()
                       : FakeReply::error(u"Inconnu"_s);
        });
    }

    // script records what faire records and answers, unless pannes says that write goes wrong.
    template <typename Faire> void ecriture(const QString &script, Faire faire)
    {
        // script and faire are captured by value, since the handler is called long after
        // ecriture() returns.
        s.server.on(script, [this, script, faire](const RecordedRequest &r) {
            // The panne is taken before anything else, so each call to this script consumes one,
            // whether or not it is recorded.
            const PannesEcriture::Panne panne = pannes.recevoir(script);
            // std::exchange reads the flag and clears it in one step, so one arming cuts the reads
            // once, at the next write of any of these scripts.
            if (std::exchange(couperApresEcriture, false))
                lecturesCoupees = true;
            // A panne that leaves the write unrecorded answers without calling faire, so the
            // arrays stay unchanged.
            if (!PannesEcriture::enregistree(panne))
                return PannesEcriture::reponse(panne, {});
            // faire runs and changes the arrays; the panne may still turn its reply into a
            // failure, so the write is recorded but answered as failed.
            const FakeReply reponse = faire(r);
            return PannesEcriture::reponse(panne, reponse);
        });
    }

    // Each of these lookups gives an empty object when no row carries the id.
    QJsonObject inventaire(int id) const { return trouver(inventaires, id); }

    QJsonObject fournisseur(int id) const { return trouver(fournisseurs, id); }
    QJsonObject appro(int id) const { return trouver(appros, id); }

    // The body of every successful stock read: the five arrays as they stand, without the menu.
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
        // The screen is built on the session's auth; onglet picks the tab shown first.
        auto ecran = std::make_unique<StockScreen>(s.auth, onglet, u"nav_10_1"_s);
        // How many of the server's stock reads had arrived when the screen last showed one, for
        // attendreRelecture().
        QObject::connect(ecran.get(), &StockScreen::charge, ecran.get(), [e = ecran.get(), this] {
            e->setProperty("lecturesMontrees", s.server.count(u"get_stock.php"_s));
        });
        ecran->resize(900, 700);
        // A screen still loading after patienceMs only logs a warning; the test goes on and fails
        // on its own checks.
        if (!QTest::qWaitFor([&] { return !ecran->enChargement(); }, BivoraTests::patienceMs))
            qWarning("the stock screen did not load");
        return ecran;
    }

    // Waits for the silent read that follows a change to be on screen: a read the server received after
    // lecturesAvant of them, shown.
    static bool attendreRelecture(StockScreen &ecran, int lecturesAvant, const FakeServer &)
    {
        // Example: a test takes lecturesAvant = 1 after the opening read, and the save triggers a
        // second read. When the screen shows it, the property becomes 2, and 2 > 1 ends the wait.
        // Returns false if this has not happened within patienceMs, which the tests wrap in
        // QVERIFY.
        return QTest::qWaitFor([&] { return ecran.property("lecturesMontrees").toInt() > lecturesAvant; },
                               BivoraTests::patienceMs);
    }

    // "Actualiser" on a tab of the screen; gives what the screen then says (messageColoured), once its read
    // and the writes left unknown that this read settles are done, and puts the bar away. With
    // sansRegler, the stock cannot be read after the screen's own read: the tab shows the records, and
    // nothing is settled.
    QString actualiser(StockScreen &ecran, StockScreen::Onglet onglet, bool sansRegler = false)
    {
        // The single-shot connection cuts the reads right after the first charge, the screen's own
        // read, so the reads that would settle unknown writes fail. The flag is lifted again
        // before returning.
        if (sansRegler)
            QObject::connect(
                &ecran, &StockScreen::charge, &ecran, [this] { lecturesCoupees = true; },
                Qt::SingleShotConnection);
        // The refresh goes through the tab page's own action, as the user's button does.
        ecran.page(onglet)->refreshAction()->trigger();
        // Waits both for the screen to stop loading and for the session to have no request
        // pending, so any settling writes are over too.
        if (!QTest::qWaitFor([&] { return !ecran.enChargement() && !s.waiting(); }, BivoraTests::patienceMs))
            qWarning("the stock screen did not read again");
        // The message is read before the bar is hidden, so a later call on the same screen does
        // not see it again.
        const QString dit = messageColoured(&ecran);
        if (MessageBar *barre = MessageBar::current(&ecran))
            barre->hide();
        if (sansRegler)
            lecturesCoupees = false;
        return dit;
    }

    static QColor couleurMessage(QWidget *widget)
    {
        MessageBar *bar = MessageBar::current(widget);
        // Gives an invalid QColor when no bar is shown, which compares unequal to any real colour.
        return bar ? bar->background() : QColor();
    }

    // The reply carries status "success" plus the extra keys. An extra "status" key would replace
    // it, since the extras are inserted afterwards.
    static FakeReply ok(const QJsonObject &plus = {})
    {
        QJsonObject o{{u"status"_s, u"success"_s}};
        for (auto it = plus.begin(); it != plus.end(); ++it)
            o.insert(it.key(), it.value());
        return FakeReply::json(o);
    }

    // Post-increment: the first id is 100, then 101 and so on. The one counter serves products,
    // articles, orders, order lines, suppliers and inventories, so no id from it repeats within
    // one fixture.
    int nouvelId() { return _prochainId++; }

private:
    static QJsonObject trouver(const QJsonArray &liste, int id)
    {
        // toInt(-1) lets rows without a numeric id fall through; the first matching row wins.
        for (const QJsonValue &v : liste)
            if (v.toObject().value(u"id"_s).toInt(-1) == id)
                return v.toObject();
        return {};
    }

    static bool remplacer(QJsonArray &liste, const QJsonObject &ligne)
    {
        // Matches on the whole id value and replaces only the first matching row. It returns false
        // when no row has the id, which callers use to report an unknown record or ignore.
        for (qsizetype i = 0; i < liste.size(); ++i)
            if (liste.at(i).toObject().value(u"id"_s) == ligne.value(u"id"_s)) {
                liste.replace(i, ligne);
                return true;
            }
        return false;
    }

    static bool retirer(QJsonArray &liste, int id)
    {
        // Removes only the first row with the id; false lets the routes answer "Inconnu".
        for (qsizetype i = 0; i < liste.size(); ++i)
            if (liste.at(i).toObject().value(u"id"_s).toInt(-1) == id) {
                liste.removeAt(i);
                return true;
            }
        return false;
    }

    FakeReply saveProduit(const RecordedRequest &r)
    {
        // A body without "id" creates a product from produitJson with a new id and a stock of 0.
        // With an id, the existing row is updated, and its stock, purchase price and actif stay as
        // they were. The body's "prix_vente" is stored as "prix_vente_resto", the key the stock
        // read carries.
        const QJsonObject corps = r.json();
        const bool nouveau = !corps.contains(u"id"_s);
        QJsonObject ligne =
            nouveau ? produitJson(nouvelId(), {}, {}, 0, 0) : trouver(produits, corps.value(u"id"_s).toInt());
        // An id that matches no product gets an error and changes nothing.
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
        // An article sent with a null id is stored whole under a new id. Any other id must match
        // an existing article, which the body then replaces entirely.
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
        // Example: a stock of 20 and a quantity of 8.5 leave 11.5, which is stored and returned as
        // "stock_apres". A stock of 3 and a quantity of 5 give −2 and the answer "Stock
        // insuffisant"; an unknown product gets the same answer.
        const QJsonObject corps = r.json();
        QJsonObject p = trouver(produits, corps.value(u"produit_id"_s).toInt());
        const double reste = p.value(u"stock_actuel"_s).toDouble() - corps.value(u"quantite"_s).toDouble();
        if (p.isEmpty() || reste < 0)
            return FakeReply::error(u"Stock insuffisant"_s);
        p.insert(u"stock_actuel"_s, reste);
        remplacer(produits, p);
        // Prepended, so the newest movement comes first. It is always stored as "defectueux", with
        // mouvementJson's default date.
        mouvements.prepend(mouvementJson(p.value(u"nom"_s).toString(), u"defectueux"_s,
                                         corps.value(u"quantite"_s).toDouble(),
                                         corps.value(u"motif"_s).toString()));
        return ok({{u"stock_apres"_s, reste}});
    }

public:
    FakeReply saveAppro(const RecordedRequest &r)
    {
        const QJsonObject corps = r.json();
        // The order takes its id before its lines take theirs, so its id is the lowest given out
        // in this call.
        const int id = nouvelId();
        QJsonArray lignes;
        double total = 0;
        for (const QJsonValue &v : corps.value(u"lignes"_s).toArray()) {
            const QJsonObject l = v.toObject();
            const QJsonObject p = trouver(produits, l.value(u"produit_id"_s).toInt());
            lignes.append(QJsonObject{{u"id"_s, nouvelId()},
                                      {u"produit_id"_s, p.value(u"id"_s)},
                                      {u"produit_nom"_s, p.value(u"nom"_s)},
                                      {u"produit_unite"_s, p.value(u"unite"_s)},
                                      {u"qte_commandee"_s, l.value(u"qte_commandee"_s)},
                                      {u"qte_recue"_s, 0},
                                      {u"prix_unitaire"_s, l.value(u"prix_unitaire"_s)}});
            // total_ht sums ordered quantity times unit price: lines of 10 × 500 and 2 × 1000 give
            // 7000.
            total += l.value(u"qte_commandee"_s).toDouble() * l.value(u"prix_unitaire"_s).toDouble();
        }
        QJsonObject appro{{u"id"_s, id},
                          {u"date_commande"_s, corps.value(u"date_commande"_s)},
                          {u"notes"_s, corps.value(u"notes"_s)},
                          {u"statut"_s, u"commande"_s},
                          {u"total_ht"_s, total},
                          {u"lignes"_s, lignes}};
        // The supplier's id and name are added only when the body names a supplier; its name comes
        // from the fixture's own supplier rows.
        if (corps.contains(u"fournisseur_id"_s)) {
            appro.insert(u"fournisseur_id"_s, corps.value(u"fournisseur_id"_s));
            appro.insert(u"fournisseur_nom"_s,
                         trouver(fournisseurs, corps.value(u"fournisseur_id"_s).toInt()).value(u"nom"_s));
        }
        appros.prepend(appro);
        return ok({{u"id"_s, id}});
    }

    // As the hotel's server does it: the goods into the stock, the order's status, and for an order with a
    // supplier the amount received debited to its account and the packaging added to what is out.
    FakeReply recevoirAppro(const RecordedRequest &r)
    {
        const QJsonObject corps = r.json();
        QJsonObject appro = trouver(appros, corps.value(u"appro_id"_s).toInt());
        if (appro.isEmpty())
            return FakeReply::error(u"Commande inconnue"_s);
        QJsonArray lignes = appro.value(u"lignes"_s).toArray();
        double montant = 0;
        // Each received line is matched to the order's line by "ligne_id", and unknown line ids
        // are skipped. The quantity is added both to the line's received total and to the
        // product's stock.
        for (const QJsonValue &v : corps.value(u"lignes"_s).toArray()) {
            const QJsonObject recue = v.toObject();
            for (qsizetype i = 0; i < lignes.size(); ++i) {
                QJsonObject l = lignes.at(i).toObject();
                if (l.value(u"id"_s) != recue.value(u"ligne_id"_s))
                    continue;
                const double qte = recue.value(u"qte_recue"_s).toDouble();
                l.insert(u"qte_recue"_s, l.value(u"qte_recue"_s).toDouble() + qte);
                lignes.replace(i, l);
                QJsonObject p = trouver(produits, l.value(u"produit_id"_s).toInt());
                p.insert(u"stock_actuel"_s, p.value(u"stock_actuel"_s).toDouble() + qte);
                remplacer(produits, p);
                // The amount uses the unit price sent with the reception, not the one recorded on
                // the order.
                montant += qte * recue.value(u"prix_unitaire"_s).toDouble();
                if (appro.contains(u"fournisseur_id"_s))
                    ajouterEmballages(appro.value(u"fournisseur_id"_s).toInt(), p,
                                      recue.value(u"emballages"_s).toInt());
            }
        }
        // Example: a line ordered 10 and received 6 leaves the order "partiel"; a second reception
        // of 4 brings it to 10 and to "recu". std::all_of is true for an order with no lines, so
        // such an order counts as complete.
        const bool complete = std::all_of(lignes.cbegin(), lignes.cend(), [](const QJsonValue &v) {
            return v.toObject().value(u"qte_recue"_s).toDouble() >=
                   v.toObject().value(u"qte_commandee"_s).toDouble();
        });
        appro.insert(u"lignes"_s, lignes);
        appro.insert(u"statut"_s, complete ? u"recu"_s : u"partiel"_s);
        remplacer(appros, appro);
        // The supplier's account takes the received amount as a debit, which ecrire adds to its
        // balance.
        if (appro.contains(u"fournisseur_id"_s))
            ecrire(appro.value(u"fournisseur_id"_s).toInt(), u"debit"_s, montant, u"Réception"_s);
        // Recorded, but the reply never comes: the client gives up on it.
        return receptionSansReponse ? FakeReply::timeOut() : ok();
    }

    void ajouterEmballages(int fournisseurId, const QJsonObject &produit, int nombre)
    {
        // A count of zero or less changes nothing. An existing entry for the product has its
        // qte_envoyees raised; otherwise a new entry starts with nothing returned.
        if (nombre <= 0)
            return;
        QJsonObject f = trouver(fournisseurs, fournisseurId);
        QJsonArray emballages = f.value(u"emballages"_s).toArray();
        bool trouve = false;
        for (qsizetype i = 0; i < emballages.size(); ++i) {
            QJsonObject e = emballages.at(i).toObject();
            if (e.value(u"produit_id"_s) == produit.value(u"id"_s)) {
                e.insert(u"qte_envoyees"_s, e.value(u"qte_envoyees"_s).toInt() + nombre);
                emballages.replace(i, e);
                trouve = true;
            }
        }
        if (!trouve)
            emballages.append(QJsonObject{{u"produit_id"_s, produit.value(u"id"_s)},
                                          {u"produit_nom"_s, produit.value(u"nom"_s)},
                                          {u"qte_envoyees"_s, nombre},
                                          {u"qte_retournees"_s, 0}});
        f.insert(u"emballages"_s, emballages);
        remplacer(fournisseurs, f);
    }

    void ecrire(int fournisseurId, const QString &type, double montant, const QString &motif)
    {
        QJsonObject f = trouver(fournisseurs, fournisseurId);
        const double solde = f.value(u"solde_credit"_s).toDouble();
        // A "paiement" lowers the balance, and every other type raises it. From 5000, a debit of
        // 2000 gives 7000 and a payment of 3000 gives 4000.
        f.insert(u"solde_credit"_s, type == u"paiement" ? solde - montant : solde + montant);
        QJsonArray credits = f.value(u"credits"_s).toArray();
        // Prepended with a fixed time, so the newest entry comes first.
        credits.prepend(QJsonObject{{u"type"_s, type},
                                    {u"montant"_s, montant},
                                    {u"motif"_s, motif},
                                    {u"created_at"_s, u"2026-03-05 11:00:00"_s}});
        f.insert(u"credits"_s, credits);
        // For an unknown supplier, remplacer finds no row and nothing is stored.
        remplacer(fournisseurs, f);
    }

    FakeReply saveFournisseur(const RecordedRequest &r)
    {
        const QJsonObject corps = r.json();
        const bool nouveau = !corps.contains(u"id"_s);
        // A new supplier starts with a balance of 0. An update keeps its balance, credits and
        // packaging, and rewrites the six contact fields from the body.
        QJsonObject f = nouveau ? QJsonObject{{u"id"_s, nouvelId()}, {u"solde_credit"_s, 0}}
                                : trouver(fournisseurs, corps.value(u"id"_s).toInt());
        if (f.isEmpty())
            return FakeReply::error(u"Fournisseur inconnu"_s);
        for (const QString &cle :
             {u"nom"_s, u"contact"_s, u"telephone"_s, u"email"_s, u"adresse"_s, u"notes"_s})
            f.insert(cle, corps.value(cle));
        if (nouveau)
            fournisseurs.append(f);
        else
            remplacer(fournisseurs, f);
        return ok({{u"id"_s, f.value(u"id"_s)}});
    }

    FakeReply saveCredit(const RecordedRequest &r)
    {
        const QJsonObject corps = r.json();
        const int id = corps.value(u"fournisseur_id"_s).toInt();
        if (trouver(fournisseurs, id).isEmpty())
            return FakeReply::error(u"Fournisseur inconnu"_s);
        ecrire(id, corps.value(u"type"_s).toString(), corps.value(u"montant"_s).toDouble(),
               corps.value(u"motif"_s).toString());
        // Read again after ecrire, so the balance and entry it stored are kept when this copy is
        // written back.
        QJsonObject f = trouver(fournisseurs, id);
        QJsonArray emballages = f.value(u"emballages"_s).toArray();
        // Each returned count is added to the matching product's qte_retournees; a product with no
        // packaging entry is ignored.
        for (const QJsonValue &v : corps.value(u"emballages"_s).toArray())
            for (qsizetype i = 0; i < emballages.size(); ++i) {
                QJsonObject e = emballages.at(i).toObject();
                if (e.value(u"produit_id"_s) == v.toObject().value(u"produit_id"_s)) {
                    e.insert(u"qte_retournees"_s, e.value(u"qte_retournees"_s).toInt() +
                                                      v.toObject().value(u"qte_retournees"_s).toInt());
                    emballages.replace(i, e);
                }
            }
        f.insert(u"emballages"_s, emballages);
        remplacer(fournisseurs, f);
        return ok();
    }

    // A new inventory takes every product as it stands; a counted line answers with its gap.
    FakeReply saveInventaire(const RecordedRequest &r)
    {
        const QJsonObject corps = r.json();
        // "creer" makes one line per current product. qte_systeme is the stock at this moment and
        // qte_comptee stays null until counted; the lines take their ids before the inventory
        // does.
        if (corps.value(u"action"_s) == u"creer"_s) {
            QJsonArray lignes;
            for (const QJsonValue &v : produits) {
                const QJsonObject p = v.toObject();
                lignes.append(QJsonObject{{u"id"_s, nouvelId()},
                                          {u"produit_id"_s, p.value(u"id"_s)},
                                          {u"produit_nom"_s, p.value(u"nom"_s)},
                                          {u"produit_unite"_s, p.value(u"unite"_s)},
                                          {u"qte_systeme"_s, p.value(u"stock_actuel"_s)},
                                          {u"prix_achat_moyen"_s, p.value(u"prix_achat_moyen"_s)},
                                          {u"qte_comptee"_s, QJsonValue::Null}});
            }
            const int id = nouvelId();
            inventaires.prepend(QJsonObject{{u"id"_s, id},
                                            {u"statut"_s, u"en_cours"_s},
                                            {u"date_debut"_s, u"2026-03-05 08:00:00"_s},
                                            {u"created_by_nom"_s, u"ADJOVI Rodrigue"_s},
                                            {u"lignes"_s, lignes}});
            return ok({{u"id"_s, id}});
        }
        // Any other action counts one line, found by "ligne_id" across every inventory. Example:
        // qte_systeme 20 and a count of 18 answer ecart −2.
        for (qsizetype i = 0; i < inventaires.size(); ++i) {
            QJsonObject inv = inventaires.at(i).toObject();
            QJsonArray lignes = inv.value(u"lignes"_s).toArray();
            for (qsizetype k = 0; k < lignes.size(); ++k) {
                QJsonObject l = lignes.at(k).toObject();
                if (l.value(u"id"_s) != corps.value(u"ligne_id"_s))
                    continue;
                const double compte = corps.value(u"qte_comptee"_s).toDouble();
                l.insert(u"qte_comptee"_s, compte);
                lignes.replace(k, l);
                inv.insert(u"lignes"_s, lignes);
                inventaires.replace(i, inv);
                return ok({{u"ecart"_s, compte - l.value(u"qte_systeme"_s).toDouble()}});
            }
        }
        // No line has that id, so the reply is an error and nothing changes.
        return FakeReply::error(u"Ligne d'inventaire inconnue"_s);
    }

    // The counted lines' quantities become the stock; the inventory is closed.
    FakeReply cloturer(const RecordedRequest &r)
    {
        QJsonObject inv = trouver(inventaires, r.json().value(u"inventaire_id"_s).toInt());
        // An unknown inventory and one already closed get the same "déjà clôturé" error.
        if (inv.isEmpty() || inv.value(u"statut"_s) != u"en_cours"_s)
            return FakeReply::error(u"Inventaire déjà clôturé"_s);
        for (const QJsonValue &v : inv.value(u"lignes"_s).toArray()) {
            const QJsonObject l = v.toObject();
            // Uncounted lines leave their product's stock as it is.
            if (l.value(u"qte_comptee"_s).isNull())
                continue;
            QJsonObject p = trouver(produits, l.value(u"produit_id"_s).toInt());
            // The counted quantity replaces the stock outright rather than being added to it.
            p.insert(u"stock_actuel"_s, l.value(u"qte_comptee"_s));
            remplacer(produits, p);
        }
        inv.insert(u"statut"_s, u"cloture"_s);
        inv.insert(u"date_cloture"_s, u"2026-03-05 12:00:00"_s);
        remplacer(inventaires, inv);
        // The close is stored before the reply, so with clotureSansReponse the client times out on
        // a close that did happen.
        return clotureSansReponse ? FakeReply::timeOut() : ok();
    }

private:
    // The next id to hand out; starting at 100 keeps the fixture's ids above the small ids the
    // tests write by hand.
    int _prochainId = 100;
};
