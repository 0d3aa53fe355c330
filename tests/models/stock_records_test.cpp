// The store room's records read from the stock script's rows, and their derived values.
#include "base/json_fields.h"
#include "models/stock.h"
#include "support/json_text.h"

#include <QJsonArray>
#include <QTest>

#include <limits>

using namespace Qt::StringLiterals;

// Checks how the stock records are read from JSON rows and what they derive. A bad scalar never
// fails a row: an unreadable number becomes 0, and a text field holding a number or an object
// keeps its JSON text. A nested list that is not a list of objects throws RecordError. Defaults
// fill absent keys, nulls and, for categorie_resto, empty text. The derived values are the
// packaging still out with a supplier, whether a movement is an entry, whether an inventory is
// still open, and the value of each counted gap.
class StockRecordsTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void produitWithOnlyAnIdTakesTheDefaults()
    {
        // Only the id is given; the text fields take empty or fixed default words, and every
        // amount is 0.
        const StockProduit p = StockProduit::fromJson(jsonObject("{'id':4}"));
        QCOMPARE(p.id, 4);
        QCOMPARE(p.nom, u""_s);
        QCOMPARE(p.categorie, u"alcool"_s);
        QCOMPARE(p.unite, u"unité"_s);
        QCOMPARE(p.prixAchatMoyen, 0.0);
        QCOMPARE(p.stockActuel, 0.0);
        QCOMPARE(p.stockMinimum, 0.0);
        QCOMPARE(p.prixVenteResto, 0.0);
        QCOMPARE(p.categorieResto, u"boisson"_s);
    }

    void produitFieldsAsTheServerSendsThem()
    {
        // The id and several amounts come as text, and the reference comes as a number.
        const StockProduit p = StockProduit::fromJson(
            jsonObject("{'id':'12','nom':'Castel','reference':33,'categorie':'biere','unite':'bouteille',"
                       "'prix_achat_moyen':'412.5','stock_actuel':48,'stock_minimum':'12',"
                       "'prix_vente_resto':1000,'categorie_resto':'cocktail'}"));
        QCOMPARE(p.id, 12);
        // A number in a text field is kept as its digits.
        QCOMPARE(p.reference, u"33"_s);
        QCOMPARE(p.prixAchatMoyen, 412.5);
        QCOMPARE(p.stockActuel, 48.0);
        QCOMPARE(p.stockMinimum, 12.0);
        QCOMPARE(p.prixVenteResto, 1000.0);
        QCOMPARE(p.categorieResto, u"cocktail"_s);
    }

    void categorieRestoEmptyOrNullIsBoisson_data()
    {
        QTest::addColumn<QByteArray>("json");
        // Empty text counts like null or a missing key and gives boisson.
        QTest::newRow("empty text") << QByteArray("{'categorie_resto':''}");
        QTest::newRow("null") << QByteArray("{'categorie_resto':null}");
        QTest::newRow("absent") << QByteArray("{}");
    }
    void categorieRestoEmptyOrNullIsBoisson()
    {
        QFETCH(QByteArray, json);
        QCOMPARE(StockProduit::fromJson(jsonObject(json)).categorieResto, u"boisson"_s);
    }

    void badScalarsNeverFailARow()
    {
        // 'abc' and 'beaucoup' are not numbers and become 0 without failing the row, unlike a
        // report id, which throws.
        const StockProduit p =
            StockProduit::fromJson(jsonObject("{'id':'abc','stock_actuel':'beaucoup','nom':{'x':1}}"));
        QCOMPARE(p.id, 0);
        QCOMPARE(p.stockActuel, 0.0);
        // An object in a text field is kept as its compact JSON text.
        QCOMPARE(p.nom, u"{\"x\":1}"_s);
    }

    void numbersInTextFieldsReadAsTheirText()
    {
        const Fournisseur f =
            Fournisseur::fromJson(jsonObject("{'id':2,'telephone':699001122,'solde_credit':'15000'}"));
        QCOMPARE(f.telephone, u"699001122"_s);
        QCOMPARE(f.soldeCredit, 15000.0);
        // Absent credits and emballages give empty lists.
        QVERIFY(f.credits.isEmpty());
        QVERIFY(f.emballages.isEmpty());
    }

    void qteEnvoyeesIsAWholeNumber_data()
    {
        QTest::addColumn<QByteArray>("valeur");
        QTest::addColumn<int>("attendu");
        // qte_envoyees must be a whole number: 3.5 and '3.0' read as 0, not as 3.
        QTest::newRow("3.5") << QByteArray("3.5") << 0;
        QTest::newRow("text 3.0") << QByteArray("'3.0'") << 0;
        QTest::newRow("3") << QByteArray("3") << 3;
        QTest::newRow("text 3") << QByteArray("'3'") << 3;
        QTest::newRow("null") << QByteArray("null") << 0;
    }
    void qteEnvoyeesIsAWholeNumber()
    {
        QFETCH(QByteArray, valeur);
        QFETCH(int, attendu);
        const auto e = FournisseurEmballage::fromJson(jsonObject("{'qte_envoyees':" + valeur + "}"));
        QCOMPARE(e.qteEnvoyees, attendu);
    }

    void emballageNameIsTheCurrentOneWhenKnown_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QString>("nom");
        // produit_nom_actuel is used unless it is null or missing, then produit_nom; with neither,
        // the name is empty.
        QTest::newRow("both") << QByteArray("{'produit_nom_actuel':'Guinness 65cl','produit_nom':'Guinness'}")
                              << u"Guinness 65cl"_s;
        QTest::newRow("current null")
            << QByteArray("{'produit_nom_actuel':null,'produit_nom':'Guinness'}") << u"Guinness"_s;
        QTest::newRow("only stored") << QByteArray("{'produit_nom':'Guinness'}") << u"Guinness"_s;
        QTest::newRow("neither") << QByteArray("{}") << u""_s;
    }
    void emballageNameIsTheCurrentOneWhenKnown()
    {
        QFETCH(QByteArray, json);
        QFETCH(QString, nom);
        QCOMPARE(FournisseurEmballage::fromJson(jsonObject(json)).produitNom, nom);
    }

    void totalEmballagesEnCours_data()
    {
        QTest::addColumn<QByteArray>("emballages");
        QTest::addColumn<int>("total");
        // The total adds sent minus returned for each product: 10 - 4 plus 6 - 6 gives 6.
        QTest::newRow("two products")
            << QByteArray("[{'qte_envoyees':10,'qte_retournees':4},{'qte_envoyees':6,'qte_retournees':6}]")
            << 6;
        QTest::newRow("none") << QByteArray("[]") << 0;
        // A null list counts as no packaging.
        QTest::newRow("absent") << QByteArray("null") << 0;
        // The sum is held within the int range: two lots of 2147483647 stay at 2147483647 rather
        // than wrapping.
        QTest::newRow("absurd quantities held at the largest count")
            << QByteArray("[{'qte_envoyees':2147483647,'qte_retournees':0},"
                          "{'qte_envoyees':2147483647,'qte_retournees':0}]")
            << std::numeric_limits<int>::max();
        // -2147483648 minus 2147483647 is held at the lowest int rather than wrapping.
        QTest::newRow("absurd returns held at the lowest count")
            << QByteArray("[{'qte_envoyees':-2147483648,'qte_retournees':2147483647}]")
            << std::numeric_limits<int>::min();
    }
    void totalEmballagesEnCours()
    {
        QFETCH(QByteArray, emballages);
        QFETCH(int, total);
        const Fournisseur f = Fournisseur::fromJson(jsonObject("{'id':1,'emballages':" + emballages + "}"));
        QCOMPARE(f.totalEmballagesEnCours(), total);
    }

    void supplierAccountKeepsTheServersOrder()
    {
        // The row has no id, and it is still read.
        const Fournisseur f = Fournisseur::fromJson(jsonObject(
            "{'credits':["
            "{'type':'paiement','montant':'5000','motif':'Acompte','created_at':'2025-03-01 10:00:00'},"
            "{'montant':12000}]}"));
        QCOMPARE(f.credits.size(), 2);
        // Credits stay in the order the server sent them.
        QCOMPARE(f.credits[0].type, u"paiement"_s);
        QCOMPARE(f.credits[0].montant, 5000.0);
        QCOMPARE(f.credits[0].createdAt, u"2025-03-01 10:00:00"_s);
        // A credit without a type defaults to debit, and one without a motif gets empty text.
        QCOMPARE(f.credits[1].type, u"debit"_s);
        QCOMPARE(f.credits[1].motif, u""_s);
    }

    void malformedNestedListFailsTheRow_data()
    {
        QTest::addColumn<QByteArray>("json");
        // Unlike scalars, a nested list that is not an array of objects throws for the whole row.
        QTest::newRow("credits not a list") << QByteArray("{'credits':{'type':'debit'}}");
        QTest::newRow("credit not an object") << QByteArray("{'credits':[1]}");
        QTest::newRow("emballages a text") << QByteArray("{'emballages':'aucun'}");
    }
    void malformedNestedListFailsTheRow()
    {
        QFETCH(QByteArray, json);
        QVERIFY_THROWS_EXCEPTION(RecordError, Fournisseur::fromJson(jsonObject(json)));
    }

    void approWithAndWithoutSupplier()
    {
        const StockAppro sans =
            StockAppro::fromJson(jsonObject("{'id':9,'lignes':[{'id':1,'qte_commandee':'24'}]}"));
        QCOMPARE(sans.fournisseurId, std::nullopt);
        // statut defaults to commande, the ordered quantity '24' reads as 24, and the line's unit
        // defaults to unité.
        QCOMPARE(sans.statut, u"commande"_s);
        QCOMPARE(sans.lignes.size(), 1);
        QCOMPARE(sans.lignes[0].qteCommandee, 24.0);
        QCOMPARE(sans.lignes[0].produitUnite, u"unité"_s);

        const StockAppro avec =
            StockAppro::fromJson(jsonObject("{'id':9,'fournisseur_id':'3','statut':'recu'}"));
        QCOMPARE(avec.fournisseurId, 3);
        QCOMPARE(avec.statut, u"recu"_s);
        QVERIFY(avec.lignes.isEmpty());
        // A line that is not an object throws.
        QVERIFY_THROWS_EXCEPTION(RecordError, StockAppro::fromJson(jsonObject("{'lignes':['x']}")));
    }

    void onlyEntreeIsAnEntry_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<bool>("entree");
        QTest::newRow("entree") << u"entree"_s << true;
        QTest::newRow("sortie") << u"sortie"_s << false;
        QTest::newRow("defectueux") << u"defectueux"_s << false;
        // Only the exact lowercase entree is an entry, so a capital letter makes it something
        // else.
        QTest::newRow("capitalised") << u"Entree"_s << false;
    }
    void onlyEntreeIsAnEntry()
    {
        QFETCH(QString, type);
        QFETCH(bool, entree);
        QJsonObject o{{u"type"_s, type}};
        QCOMPARE(StockMouvement::fromJson(o).estEntree(), entree);
    }

    void inventoryWithoutStatutIsBeingCounted()
    {
        // Without a statut the inventory is still in progress, and a null closing date gives no
        // date.
        const StockInventaire i = StockInventaire::fromJson(jsonObject("{'id':6,'date_cloture':null}"));
        QVERIFY(i.estEnCours());
        QCOMPARE(i.dateCloture, std::nullopt);
        // statut cloture marks the inventory as closed.
        QVERIFY(!StockInventaire::fromJson(jsonObject("{'statut':'cloture','date_cloture':'2025-03-05'}"))
                     .estEnCours());
    }

    void countedLinesAndGapValue()
    {
        // The first line has no qte_comptee, so it has not been counted yet.
        const StockInventaire i = StockInventaire::fromJson(
            jsonObject("{'id':6,'lignes':["
                       "{'id':1,'qte_systeme':10,'prix_achat_moyen':500},"
                       "{'id':2,'qte_systeme':10,'prix_achat_moyen':500,'qte_comptee':8},"
                       "{'id':3,'qte_systeme':'4','prix_achat_moyen':'250','qte_comptee':'6'}]}"));
        // Only lines with a qte_comptee count as entered: 2 of the 3.
        QCOMPARE(i.nbLignesSaisies(), 2);
        QCOMPARE(i.lignes[0].qteComptee, std::nullopt);
        // An uncounted line has a gap value of 0.
        QCOMPARE(i.lignes[0].valeurEcart(), 0.0);
        // The gap value is the counted quantity minus the system quantity, times the average
        // purchase price: (8 - 10) x 500 = -1000.
        QCOMPARE(i.lignes[1].valeurEcart(), -1000.0);
        // (6 - 4) x 250 = 500, with all three values read from text.
        QCOMPARE(i.lignes[2].valeurEcart(), 500.0);
    }
};

QTEST_GUILESS_MAIN(StockRecordsTest)
#include "stock_records_test.moc"
