// The restaurant and laundry histories: their cards (kind, settlement label, title, amount, date), the
// cancelled amount shown beside the money taken and not in it, cards that unfold to their lines, and a
// load against the fake server.
#include "base/formatters.h"
#include "screens/loisirs/historique/historique_loisirs.h"
#include "screens/pressing/historique/historique_pressing_tab.h"
#include "screens/restauration/historique/historique_restaurant_tab.h"
#include "support/demo_session.h"
#include "support/screenshots.h"
#include "support/signed_in_session.h"
#include "support/test_clock.h"
#include "widgets/material_icons.h"

#include <QTest>
#include <QToolButton>

using namespace Qt::StringLiterals;

namespace historique_restaurant_test {

// Builds a paid order at table 4 served by Awa, with one line of 2 × 4500, then lets each key of
// champs replace the baseline's. Rows that give no montant_total therefore expect 9000 as the
// card's amount.
QJsonObject commande(QJsonObject champs)
{
    QJsonObject c{{u"id"_s, 9},
                  {u"table_numero"_s, u"4"_s},
                  {u"serveur_nom"_s, u"Awa"_s},
                  {u"statut"_s, u"payee"_s},
                  {u"created_at"_s, u"2026-03-01 12:10:00"_s},
                  {u"date_paiement"_s, u"2026-03-01 13:05:00"_s},
                  {u"lignes"_s, QJsonArray{QJsonObject{{u"id"_s, 1},
                                                       {u"article_nom"_s, u"Poulet DG"_s},
                                                       {u"quantite"_s, 2},
                                                       {u"prix_unitaire"_s, 4500}}}}};
    // A value given as Null stays in the object as null rather than dropping the key. The "not
    // paid yet" row relies on this, and its detail then falls back to created_at (12:10).
    for (auto it = champs.begin(); it != champs.end(); ++it)
        c[it.key()] = it.value();
    return c;
}

class HistoriqueRestaurantTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Each row is an order's JSON and the card it must give. In the first row the cancelled status
    // wins over the room mode, and the label reads "Annulée". With an empty table_numero the title
    // comes from table_libelle, or is "—" when there is none. The detail is the waiter, then
    // day/month and hour:minute of the payment.
    void orderCards_data()
    {
        QTest::addColumn<QJsonObject>("json");
        QTest::addColumn<QString>("reglement");
        QTest::addColumn<QString>("titre");
        QTest::addColumn<double>("montant");
        QTest::addColumn<QString>("detail");
        QTest::newRow("cancelled, charged to a room")
            << commande({{u"statut"_s, u"annulee"_s}, {u"mode_reglement"_s, u"chambre"_s}}) << u"Annulée"_s
            << u"Table 4"_s << 9000.0 << u"Awa · 01/03 13:05"_s;
        QTest::newRow("room with its number")
            << commande({{u"mode_reglement"_s, u"chambre"_s},
                         {u"chambre_numero"_s, u"102"_s},
                         {u"montant_total"_s, 8500}})
            << u"Chambre 102"_s << u"Table 4"_s << 8500.0 << u"Awa · 01/03 13:05"_s;
        QTest::newRow("room without a number, label only")
            << commande({{u"mode_reglement"_s, u"chambre"_s},
                         {u"table_numero"_s, u""_s},
                         {u"table_libelle"_s, u"Comptoir"_s}})
            << u"Chambre"_s << u"Comptoir"_s << 9000.0 << u"Awa · 01/03 13:05"_s;
        QTest::newRow("mobile money is not cash")
            << commande({{u"mode_reglement"_s, u"mobile_money"_s}, {u"table_numero"_s, u""_s}})
            << u"Mobile Money"_s << u"—"_s << 9000.0 << u"Awa · 01/03 13:05"_s;
        QTest::newRow("not paid yet: its creation date")
            << commande({{u"mode_reglement"_s, u"carte"_s}, {u"date_paiement"_s, QJsonValue::Null}})
            << u"Carte"_s << u"Table 4"_s << 9000.0 << u"Awa · 01/03 12:10"_s;
    }
    // Goes through the same path the tab uses: the JSON is parsed by Commande::fromJson, then
    // turned into a card by the tab's static carte, with no widget involved.
    void orderCards()
    {
        QFETCH(QJsonObject, json);
        const HistoriqueCarte c = HistoriqueRestaurantTab::carte(Commande::fromJson(json));
        QTEST(c.reglement, "reglement");
        QTEST(c.titre, "titre");
        QTEST(c.montant, "montant");
        QTEST(c.detail, "detail");
    }

    // The money taken is on-site plus room, 20000 + 5000 = 25000. The 7000 cancelled is left out
    // of that sum and shown only as the third entry of totaux.
    void theCancelledAmountIsNotTaken()
    {
        HistoriqueRestaurant h;
        h.totalSurPlace = 20000;
        h.totalChambre = 5000;
        h.totalAnnule = 7000;
        const HistoriqueContenu c = HistoriqueRestaurantTab::contenu(h);
        QCOMPARE(c.total, 25000.0);
        QCOMPARE(c.totaux.size(), 3);
        QCOMPARE(c.totaux[2].label, u"Annulé"_s);
        QCOMPARE(c.totaux[2].montant, 7000.0);
    }

    // basculer flips a card between folded and unfolded. The card with no lines stays folded after
    // its toggle, while the one with lines unfolds and folds back on a second toggle.
    void onlyCardsWithLinesUnfold()
    {
        HistoriqueCarte sans;
        HistoriqueCarte avec;
        avec.lignes = {{1, u"A"_s, 1, 0, {}}, {2, u"B"_s, 2, 0, {}}, {3, u"C"_s, 3, 0, {}}};
        HistoriqueCartesModel model;
        model.setCartes({sans, avec});
        model.basculer(model.index(0));
        model.basculer(model.index(1));
        QVERIFY(!model.deplie(0));
        QVERIFY(model.deplie(1));
        model.basculer(model.index(1));
        QVERIFY(!model.deplie(1));
    }

    // A year of orders: the history counts them all but makes only the cards that come on screen, each
    // its own order's, unfolded ones included.
    void aLongHistoryMakesOnlyTheCardsOnScreen()
    {
        // Order i sits at table i, so the card at row r must be titled "Table r+1".
        HistoriqueRestaurant h;
        for (int i = 1; i <= 5000; ++i)
            h.commandes.append(
                Commande::fromJson(commande({{u"id"_s, i}, {u"table_numero"_s, QString::number(i)}})));
        HistoriqueContenu c = HistoriqueRestaurantTab::contenu(h);
        QCOMPARE(c.nombre(), 5000);
        int faites = 0;
        // Keeps a copy of the original factory, and the wrapper captures that copy by value. It
        // therefore calls the real maker, not itself, and counts each card made.
        const auto faire = c.fabrique.carte;
        c.fabrique.carte = [&faites, faire](qsizetype i) {
            ++faites;
            return faire(i);
        };
        // Icon, the text for an empty history, and the suffix appended to the count.
        HistoriqueTab onglet({MaterialIcons::pointOfSale, u"Aucune commande"_s, u" commande(s)"_s});
        onglet.resize(900, 700);
        onglet.show();
        // The tab must have its real size on screen, so that only the rows fitting in 900 × 700
        // are asked for.
        QVERIFY(QTest::qWaitForWindowExposed(&onglet));
        QVERIFY(onglet.afficher(c));
        // Forcing the Content state and a repaint makes the view paint, which is when cards are
        // made.
        onglet.page()->setState(TabPage::State::Content);
        onglet.repaint();
        QCOMPARE(onglet.compteTexte(), u"5000 commande(s)"_s);
        QVERIFY(faites > 0);
        // Fewer than 50 of 5000 cards made shows that cards are built on demand, not all at once.
        // The count is printed on failure.
        QVERIFY2(faites < 50, qPrintable(QString::number(faites)));

        HistoriqueCartesModel *cartes = onglet.cartes();
        QCOMPARE(cartes->rowCount(), 5000);
        // Row 4321 counts from zero, so it holds order 4322 and its table.
        QCOMPARE(cartes->carte(4321).titre, u"Table 4322"_s);
        cartes->basculer(cartes->index(4321));
        QVERIFY(cartes->deplie(4321));
        // The unfolded card holds the lines of its own order, which has just one.
        QCOMPARE(cartes->carte(4321).lignes.size(), 1);
    }

    void laundryCards_data()
    {
        QTest::addColumn<QJsonObject>("json");
        QTest::addColumn<QString>("reglement");
        QTest::addColumn<double>("montant");
        QTest::addColumn<QString>("detail");
        // A washing order with one article of 3 × 1000, so 3000 is expected when no montant_total
        // is given.
        const QJsonObject base{{u"id"_s, 3},
                               {u"client_nom"_s, u"DIALLO"_s},
                               {u"type_service"_s, u"lavage"_s},
                               {u"date_depot"_s, u"2026-02-27 09:00:00"_s},
                               {u"articles"_s, QJsonArray{QJsonObject{{u"id"_s, 1},
                                                                      {u"nom"_s, u"Chemise"_s},
                                                                      {u"categorie"_s, u"haut"_s},
                                                                      {u"quantite"_s, 3},
                                                                      {u"tarif_unitaire"_s, 1000}}}}};
        QJsonObject chambre = base;
        // facturee_chambre takes precedence over mode_reglement "especes", giving "Chambre 12".
        // The delivery date, when present, becomes the detail.
        chambre[u"facturee_chambre"_s] = 1;
        chambre[u"chambre_numero"_s] = u"12"_s;
        chambre[u"mode_reglement"_s] = u"especes"_s;
        chambre[u"date_livraison"_s] = u"2026-02-28 17:30:00"_s;
        QJsonObject mobile = base;
        mobile[u"mode_reglement"_s] = u"mobile"_s;
        // montant_total (2500) replaces the 3000 from the articles. With no date_livraison, the
        // detail falls back to date_depot.
        mobile[u"montant_total"_s] = 2500;
        QTest::newRow("billed to room 12 whatever its mode")
            << chambre << u"Chambre 12"_s << 3000.0 << u"28/02 17:30"_s;
        QTest::newRow("mobile money, no delivery date")
            << mobile << u"Mobile Money"_s << 2500.0 << u"27/02 09:00"_s;
    }
    void laundryCards()
    {
        QFETCH(QJsonObject, json);
        const HistoriqueCarte c = HistoriquePressingTab::carte(CommandePressing::fromJson(json));
        QTEST(c.reglement, "reglement");
        QTEST(c.montant, "montant");
        QTEST(c.detail, "detail");
        // The chip is type_service capitalised: "lavage" gives "Lavage".
        QCOMPARE(c.puce, u"Lavage"_s);
        QCOMPARE(c.lignes.size(), 1);
    }

    void loadsTheRangeFromItsScript_data()
    {
        QTest::addColumn<QString>("script");
        QTest::addColumn<QString>("liste");
        // Both scripts send their orders under the same key, "commandes".
        QTest::newRow("restaurant") << u"get_historique_restaurant.php"_s << u"commandes"_s;
        QTest::newRow("laundry") << u"get_historique_pressing.php"_s << u"commandes"_s;
    }
    void loadsTheRangeFromItsScript()
    {
        QFETCH(QString, script);
        QFETCH(QString, liste);
        // The clock is fixed at 2026-03-01 20:00. The expected range is seven days ending today
        // inclusive, from 02-23 to 03-01.
        TestClock horloge(QDateTime(QDate(2026, 3, 1), QTime(20, 0)));
        SignedInSession s;
        s.server.on(script,
                    FakeReply::success(QJsonObject{{liste, QJsonArray{}}, {u"total_sur_place"_s, 900}}));
        std::unique_ptr<HistoriqueTab> onglet;
        if (script.contains(u"restaurant"))
            onglet = std::make_unique<HistoriqueRestaurantTab>(s.auth);
        else
            onglet = std::make_unique<HistoriquePressingTab>(s.auth);
        QTRY_COMPARE(onglet->page()->state(), TabPage::State::Empty);
        // The last request recorded is the history load, and its query must carry the range.
        const RecordedRequest &r = s.server.requests().last();
        QCOMPARE(r.path, u"/api/"_s + script);
        QCOMPARE(r.query.queryItemValue(u"date_debut"_s), u"2026-02-23"_s);
        QCOMPARE(r.query.queryItemValue(u"date_fin"_s), u"2026-03-01"_s);
    }

    // The four histories on the demo hotel's data over the last 30 days, with their first card unfolded.
    void demoHotelShowsEachHistory()
    {
        DemoSession demo(u"admin"_s);
        // Factories rather than objects, so each tab is built and destroyed in its own turn of the
        // loop.
        const std::vector<std::pair<QString, std::function<HistoriqueTab *()>>> onglets{
            {u"piscine"_s, [&] { return new HistoriquePiscineTab(demo.auth); }},
            {u"jeux"_s, [&] { return new HistoriqueJeuxTab(demo.auth); }},
            {u"restaurant"_s, [&] { return new HistoriqueRestaurantTab(demo.auth); }},
            {u"pressing"_s, [&] { return new HistoriquePressingTab(demo.auth); }}};
        for (const auto &[nom, creer] : onglets) {
            std::unique_ptr<HistoriqueTab> onglet(creer());
            // The bar's shortcut at index 2 sets the range and starts a load, which is awaited
            // until the page shows Content.
            onglet->barre()->raccourci(2)->click();
            QTRY_COMPARE(onglet->page()->state(), TabPage::State::Content);
            QVERIFY2(onglet->cartes()->rowCount() > 0, qPrintable(nom));
            onglet->cartes()->basculer(onglet->cartes()->index(0));
            // With no screenshot folder set, only the checks run.
            if (Screenshots::folder().isEmpty())
                continue;
            // Each tab is saved at a wide and a narrow width, in both themes, as
            // historique_<nom>_<clair|sombre>_<width>.
            for (const QSize taille : {QSize(1100, 720), QSize(560, 720)}) {
                onglet->resize(taille);
                onglet->show();
                Screenshots::inBothThemes([&](bool sombre) {
                    Screenshots::save(
                        onglet.get(),
                        u"historique_%1_%2_%3"_s.arg(nom, sombre ? u"sombre" : u"clair").arg(taille.width()));
                });
            }
        }
    }
};

} // namespace historique_restaurant_test

using historique_restaurant_test::HistoriqueRestaurantTest;
// Creates the application the widgets need and runs every private slot as a test.
QTEST_MAIN(HistoriqueRestaurantTest)
#include "historique_restaurant_test.moc"
