// Orders, lines, articles, tables and history read from the server's rows, with their derived values.
#include "base/json_fields.h"
#include "models/restaurant.h"
#include "support/json_text.h"
#include "support/test_clock.h"

#include <QTest>

#include <limits>

using namespace std::chrono_literals;
using namespace Qt::StringLiterals;

class RestaurantRecordsTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // A row with only an id reads as an open order. Every optional field stays empty, there are no
    // lines, the totals are 0 and createdAt takes the test clock's now.
    void orderWithOnlyIdReadsAsOpenOrder()
    {
        TestClock clock;
        const Commande c = Commande::fromJson(jsonObject("{'id': 7}"));
        QCOMPARE(c.id, 7);
        QCOMPARE(c.statut, u"ouverte"_s);
        QCOMPARE(c.tableId, std::nullopt);
        QCOMPARE(c.tableNumero, QString());
        QCOMPARE(c.serveurNom, QString());
        QVERIFY(c.lignes.isEmpty());
        QCOMPARE(c.tableLibelle, std::nullopt);
        QCOMPARE(c.clientNom, std::nullopt);
        QCOMPARE(c.chambreNumero, std::nullopt);
        QCOMPARE(c.modeReglement, std::nullopt);
        QCOMPARE(c.montantTotal, std::nullopt);
        QCOMPARE(c.datePaiement, std::nullopt);
        QCOMPARE(c.createdAt, clock.now());
        QCOMPARE(c.total(), 0.0);
        QCOMPARE(c.nbArticles(), 0);
        // An order with no lines does not count as all served.
        QVERIFY(!c.tousServis());
    }

    void orderReadsItsFields()
    {
        // Ids and amounts given as text read as numbers. Empty texts for table_libelle and
        // client_nom read as absent, and a null transfert_chambre is accepted.
        const Commande c = Commande::fromJson(jsonObject(
            "{'id': '12', 'table_id': '3', 'table_numero': 'T3', 'table_libelle': '', 'serveur_nom': 'Awa',"
            " 'statut': 'payee', 'created_at': '2025-03-05 12:30:00', 'client_nom': '',"
            " 'chambre_numero': '104', 'mode_reglement': 'chambre', 'montant_total': '12500',"
            " 'date_paiement': '2025-03-05 13:10:00', 'transfert_chambre': null,"
            " 'lignes': [{'id': 1, 'article_id': 4, 'article_nom': 'Riz gras', 'categorie': 'plat',"
            " 'quantite': 2, 'prix_unitaire': 2500, 'statut': 'servi', 'valide': 1, 'notes': 'sans "
            "piment'}]}"));
        QCOMPARE(c.id, 12);
        QCOMPARE(c.tableId, 3);
        QCOMPARE(c.tableLibelle, std::nullopt);
        QCOMPARE(c.clientNom, std::nullopt);
        QCOMPARE(c.chambreNumero, u"104"_s);
        // The order is settled with mode_reglement 'chambre' and names room 104; estInterne
        // reports it as true.
        QVERIFY(c.estInterne());
        QCOMPARE(c.montantTotal, 12500.0);
        QCOMPARE(c.createdAt, QDateTime(QDate(2025, 3, 5), QTime(12, 30)));
        QCOMPARE(c.datePaiement, QDateTime(QDate(2025, 3, 5), QTime(13, 10)));
        QCOMPARE(c.lignes.size(), 1);
        QCOMPARE(c.lignes[0].articleNom, u"Riz gras"_s);
        QCOMPARE(c.lignes[0].prixUnitaire, 2500.0);
        QVERIFY(c.lignes[0].valide);
    }

    // An unreadable created_at falls back to the clock's now rather than failing the row.
    // Advancing the test clock by 90 therefore makes duree 90 seconds.
    void orderWithoutDateLastsFromNow()
    {
        TestClock clock;
        const Commande c = Commande::fromJson(jsonObject("{'id': 1, 'created_at': 'hier'}"));
        QCOMPARE(c.createdAt, clock.now());
        clock.advance(90);
        QCOMPARE(c.duree(), 90s);
    }

    void failingRows_data()
    {
        QTest::addColumn<QByteArray>("row");
        // fromJson must reject each of these rows: a missing or non-whole id, a number where text
        // is expected, lignes that is not an array, or a line that is not an object or has no id.
        // One bad line rejects the whole order.
        QTest::newRow("order without id") << QByteArray("{'statut': 'ouverte'}");
        QTest::newRow("order id 12.5") << QByteArray("{'id': 12.5}");
        QTest::newRow("transfert_chambre a number") << QByteArray("{'id': 1, 'transfert_chambre': 1}");
        QTest::newRow("serveur_nom a number") << QByteArray("{'id': 1, 'serveur_nom': 5}");
        QTest::newRow("lignes not a list") << QByteArray("{'id': 1, 'lignes': {}}");
        QTest::newRow("line without id") << QByteArray("{'id': 1, 'lignes': [{'quantite': 1}]}");
        QTest::newRow("line notes a number") << QByteArray("{'id': 1, 'lignes': [{'id': 2, 'notes': 3}]}");
        QTest::newRow("line not an object") << QByteArray("{'id': 1, 'lignes': [4]}");
    }

    void failingRows()
    {
        QFETCH(QByteArray, row);
        QVERIFY_THROWS_EXCEPTION(RecordError, Commande::fromJson(jsonObject(row.constData())));
    }

    void lineDefaultsAndValide_data()
    {
        QTest::addColumn<QByteArray>("row");
        QTest::addColumn<int>("quantite");
        QTest::addColumn<QString>("statut");
        QTest::addColumn<bool>("valide");
        // Line defaults are quantity 1, statut en_attente and not valid. valide is true only for
        // the number 1, not for the text '1', while quantite does accept the text '3'.
        QTest::newRow("bare line") << QByteArray("{'id': 1}") << 1 << u"en_attente"_s << false;
        QTest::newRow("valide 1") << QByteArray("{'id': 1, 'valide': 1}") << 1 << u"en_attente"_s << true;
        QTest::newRow("valide text 1")
            << QByteArray("{'id': 1, 'valide': '1'}") << 1 << u"en_attente"_s << false;
        QTest::newRow("valide 0") << QByteArray("{'id': 1, 'valide': 0}") << 1 << u"en_attente"_s << false;
        QTest::newRow("served, quantity text")
            << QByteArray("{'id': 1, 'quantite': '3', 'statut': 'servi'}") << 3 << u"servi"_s << false;
    }

    void lineDefaultsAndValide()
    {
        QFETCH(QByteArray, row);
        const CommandeLigne l = CommandeLigne::fromJson(jsonObject(row.constData()));
        QTEST(l.quantite, "quantite");
        QTEST(l.statut, "statut");
        QTEST(l.valide, "valide");
    }

    void totalsCountEveryLine()
    {
        // total counts every line whether valid or served: 2 × 1500 + 1 × 500.5 = 3500.5.
        // nbArticles adds the quantities, 2 + 1 = 3.
        const Commande c =
            Commande::fromJson(jsonObject("{'id': 1, 'lignes': [{'id': 1, 'quantite': 2, 'prix_unitaire': "
                                          "1500, 'valide': 1, 'statut': 'servi'},"
                                          " {'id': 2, 'quantite': 1, 'prix_unitaire': '500.5'}]}"));
        QCOMPARE(c.total(), 3500.5);
        QCOMPARE(c.nbArticles(), 3);
        QVERIFY(!c.tousServis());
        // The copy lets only the second line's statut change. Once every line is served,
        // tousServis becomes true.
        Commande servie = c;
        servie.lignes[1].statut = u"servi"_s;
        QVERIFY(servie.tousServis());
    }

    void articleCountHoldsAbsurdQuantities()
    {
        // Two quantities of INT_MAX would overflow an int sum; the count stops at INT_MAX instead.
        const Commande c = Commande::fromJson(jsonObject(
            "{'id': 1, 'lignes': [{'id': 1, 'quantite': 2147483647}, {'id': 2, 'quantite': 2147483647}]}"));
        QCOMPARE(c.nbArticles(), std::numeric_limits<int>::max());
    }

    void tableAffichage_data()
    {
        QTest::addColumn<QByteArray>("row");
        QTest::addColumn<QString>("affichage");
        // A table number is shown before a label. With neither, an empty label reads as absent and
        // a dash is shown.
        QTest::newRow("number") << QByteArray("{'id': 1, 'table_numero': '5', 'table_libelle': 'Terrasse'}")
                                << u"5"_s;
        QTest::newRow("label") << QByteArray("{'id': 1, 'table_libelle': 'Comptoir'}") << u"Comptoir"_s;
        QTest::newRow("neither") << QByteArray("{'id': 1, 'table_libelle': ''}") << u"—"_s;
    }

    void tableAffichage()
    {
        QFETCH(QByteArray, row);
        QTEST(Commande::fromJson(jsonObject(row.constData())).tableAffichage(), "affichage");
    }

    void articleCategoryAndAvailability_data()
    {
        QTest::addColumn<QByteArray>("row");
        QTest::addColumn<bool>("disponible");
        QTest::addColumn<QString>("categorie");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QColor>("couleur");
        QTest::addColumn<int>("icone");
        // A bare article is available and in the 'plat' category. The text '0' and the number 0
        // make it unavailable, but false leaves it available. Each category code has its own
        // label, colour and icon code.
        QTest::newRow("bare article") << QByteArray("{'id': 1}") << true << u"plat"_s << u"Plat"_s
                                      << QColor(0x1A, 0x3A, 0x5C) << 0xea57;
        QTest::newRow("unavailable text 0")
            << QByteArray("{'id': 1, 'disponible': '0', 'categorie': 'entree'}") << false << u"entree"_s
            << u"Entrée"_s << QColor(0x27, 0xAE, 0x60) << 0xe56c;
        QTest::newRow("unavailable 0")
            << QByteArray("{'id': 1, 'disponible': 0, 'categorie': 'boisson'}") << false << u"boisson"_s
            << u"Boisson"_s << QColor(0x2E, 0x86, 0xAB) << 0xe544;
        QTest::newRow("available false")
            << QByteArray("{'id': 1, 'disponible': false, 'categorie': 'dessert'}") << true << u"dessert"_s
            << u"Dessert"_s << QColor(0x8E, 0x44, 0xAD) << 0xea69;
        QTest::newRow("cocktail") << QByteArray("{'id': 1, 'categorie': 'cocktail'}") << true << u"cocktail"_s
                                  << u"Cocktail"_s << QColor(0xE7, 0x4C, 0x3C) << 0xe540;
        QTest::newRow("other code is a snack")
            << QByteArray("{'id': 1, 'categorie': 'snack'}") << true << u"snack"_s << u"Snack"_s
            << QColor(0xF3, 0x9C, 0x12) << 0xe57a;
    }

    void articleCategoryAndAvailability()
    {
        QFETCH(QByteArray, row);
        const Article a = Article::fromJson(jsonObject(row.constData()));
        QTEST(a.disponible, "disponible");
        QTEST(a.categorie, "categorie");
        QTEST(a.categorieLabel(), "label");
        QTEST(a.categorieColor(), "couleur");
        QTEST(int(a.categorieIcone()), "icone");
    }

    void articleOptionalFields()
    {
        // prix_vente and stock_produit_id given as text read as numbers, and a null description
        // reads as absent.
        const Article a = Article::fromJson(jsonObject(
            "{'id': 3, 'nom': 'Bière', 'prix_vente': '1000', 'description': null, 'stock_produit_id': '9'}"));
        QCOMPARE(a.prixVente, 1000.0);
        QCOMPARE(a.description, std::nullopt);
        QCOMPARE(a.stockProduitId, 9);
    }

    void tableDefaults()
    {
        // A table defaults to capacity 4, zone salle, statut libre and no order. numero must be
        // text, and a number rejects the row.
        const TableRestaurant t = TableRestaurant::fromJson(jsonObject("{'id': 2, 'numero': '12'}"));
        QCOMPARE(t.capacite, 4);
        QCOMPARE(t.zone, u"salle"_s);
        QCOMPARE(t.statut, u"libre"_s);
        QCOMPARE(t.commandeId, std::nullopt);
        QVERIFY_THROWS_EXCEPTION(RecordError,
                                 TableRestaurant::fromJson(jsonObject("{'id': 2, 'numero': 12}")));
    }

    void historyNeedsItsOrders()
    {
        // Totals read from text or numbers, and an absent total_chambre is 0. The commandes key is
        // required: absent or text rejects the history, while null reads as an empty list.
        const HistoriqueRestaurant h = HistoriqueRestaurant::fromJson(
            jsonObject("{'commandes': [{'id': 1}], 'total_sur_place': '5000', 'total_annule': 1500}"));
        QCOMPARE(h.commandes.size(), 1);
        QCOMPARE(h.totalSurPlace, 5000.0);
        QCOMPARE(h.totalChambre, 0.0);
        QCOMPARE(h.totalAnnule, 1500.0);
        QVERIFY_THROWS_EXCEPTION(RecordError,
                                 HistoriqueRestaurant::fromJson(jsonObject("{'total_sur_place': 0}")));
        QVERIFY(HistoriqueRestaurant::fromJson(jsonObject("{'commandes': null}")).commandes.isEmpty());
        QVERIFY_THROWS_EXCEPTION(RecordError,
                                 HistoriqueRestaurant::fromJson(jsonObject("{'commandes': 'x'}")));
    }
};

QTEST_GUILESS_MAIN(RestaurantRecordsTest)
#include "restaurant_records_test.moc"
