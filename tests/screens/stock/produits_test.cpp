// The products tab and the product form against a small store room on the fake server: search and
// filters, the figures over every product, the cards, and products created, changed and deleted with the
// restaurant article that mirrors each drink.
#include "base/formatters.h"
#include "screens/stock/produits/produit_card_delegate.h"
#include "screens/stock/produits/produit_form_dialog.h"
#include "screens/stock/produits/stock_actuel_tab.h"
#include "screens/stock/stock_fixture.h"
#include "support/screenshots.h"
#include "widgets/app_theme.h"
#include "widgets/elided_label.h"
#include "widgets/filter_chips.h"
#include "widgets/money_field.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QTest>

using namespace std::chrono_literals;

namespace {
// Five products chosen for the filters and figures. The first (stock 2.5, minimum 12) and the
// third (stock −2, minimum 0) are in alert, and the third is below zero. The fifth has a category
// the screens do not know. Their stocks and purchase prices feed the value row of
// figuresCountEveryProduct.
const QJsonArray produitsCinq{
    produitJson(1, u"Bière Castel 65 cl"_s, u"biere"_s, 2.5, 12, 400, u"CAS-65"_s),
    produitJson(2, u"Bière Flag"_s, u"biere"_s, 40, 12, 0, u"FLG"_s),
    produitJson(3, u"Eau Possotomè"_s, u"eau"_s, -2, 0, 300),
    produitJson(4, u"Serviettes"_s, u"consommable"_s, 100, 10, 50),
    produitJson(5, u"Vin de palme"_s, u"artisanal"_s, 7, 3, 0),
};

// Names in display order, so the comparisons check the order as well as the content.
QStringList nomsProduits(const QList<StockProduit> &produits)
{
    QStringList liste;
    for (const StockProduit &p : produits)
        liste.append(p.nom);
    return liste;
}

// A label that is missing or hidden reads as an empty string, so data rows can expect QString()
// where a figure is not shown.
QString texteLabel(QWidget *parent, const QString &nom)
{
    auto *label = parent->findChild<QLabel *>(nom);
    return label && !label->isHidden() ? label->text() : QString();
}

// QVERIFY2 returns from this helper only, but it still marks the test failed, naming the field
// that was not found.
void taperDans(QWidget *dialog, const QString &nom, const QString &valeur)
{
    QLineEdit *edit = lineEditOf(dialog, nom);
    QVERIFY2(edit, qPrintable(nom));
    edit->setText(valeur);
}

// The item is chosen by its data, the code sent to the server, not by its visible text. findData
// gives −1 for an unknown code, and setCurrentIndex(−1) then leaves no item selected.
void choisirCode(QWidget *dialog, const QString &nom, const QString &code)
{
    auto *liste = dialog->findChild<QComboBox *>(nom);
    QVERIFY2(liste, qPrintable(nom));
    liste->setCurrentIndex(liste->findData(code));
}

// The action of the product's menu, as the user picks it in the card's menu.
void menuProduit(StockActuelTab *tab, int id, const QString &action)
{
    for (const StockProduit &p : tab->produits())
        if (p.id == id) {
            QMenu *menu = tab->ouvrirMenu(p, QPoint());
            for (QAction *a : menu->actions())
                if (a->text() == action) {
                    a->trigger();
                    menu->close();
                    return;
                }
        }
    QFAIL("no such product or action");
}

// Returns null once the dialog is gone, which the tests use to check that a save closed the form.
ProduitFormDialog *formulaireProduit(StockScreen &ecran)
{
    return ecran.findChild<ProduitFormDialog *>();
}
} // namespace

class ProduitsTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Each row gives a category chip (empty: none), the alert chip, a search text and the expected
    // names. The search ignores case, covers the reference ("flg" finds the second product by its
    // reference), does not fold accents and is not trimmed: "65 " still finds the name containing
    // "65 cl".
    void theListFollowsSearchCategoryAndAlerts_data()
    {
        QTest::addColumn<QString>("categorie");
        QTest::addColumn<bool>("alertes");
        QTest::addColumn<QString>("recherche");
        QTest::addColumn<QStringList>("attendu");
        QTest::newRow("everything") << QString() << false << QString()
                                    << QStringList{u"Bière Castel 65 cl"_s, u"Bière Flag"_s,
                                                   u"Eau Possotomè"_s, u"Serviettes"_s, u"Vin de palme"_s};
        QTest::newRow("beers, searched in capitals")
            << u"biere"_s << false << u"CASTEL"_s << QStringList{u"Bière Castel 65 cl"_s};
        QTest::newRow("by reference") << QString() << false << u"flg"_s << QStringList{u"Bière Flag"_s};
        QTest::newRow("alerts only") << QString() << true << QString()
                                     << QStringList{u"Bière Castel 65 cl"_s, u"Eau Possotomè"_s};
        QTest::newRow("accents are not folded") << QString() << false << u"possotome"_s << QStringList{};
        // A category the screens do not know is listed under "Tout" only, not under "Autre".
        QTest::newRow("other") << u"autre"_s << false << QString() << QStringList{};
        QTest::newRow("a space is searched as typed")
            << QString() << false << u"65 "_s << QStringList{u"Bière Castel 65 cl"_s};
    }
    void theListFollowsSearchCategoryAndAlerts()
    {
        QFETCH(QString, categorie);
        QFETCH(bool, alertes);
        QFETCH(QString, recherche);
        QFETCH(QStringList, attendu);
        StockActuelTab tab;
        tab.setProduits(StockAgregat::fromJson({{u"produits"_s, produitsCinq}}).produits);
        // The chip is looked up by the category code, as stored in the product rows, not by its
        // label.
        if (!categorie.isEmpty())
            tab.findChild<FilterChips *>(u"filtresCategorie"_s)->chip(categorie)->click();
        if (alertes)
            tab.findChild<FilterChip *>(u"chipAlertes"_s)->click();
        tab.findChild<QLineEdit *>(u"rechercheProduit"_s)->setText(recherche);
        QCOMPARE(nomsProduits(tab.produitsAffiches()), attendu);
        QCOMPARE(tab.findChild<QWidget *>(u"aucunProduit"_s)->isVisibleTo(&tab), attendu.isEmpty());
    }

    // Every one of the five names contains "e", so the search alone keeps all five. The beer chip
    // narrows the list to 2; clicking it again clears the category and brings back all 5, with the
    // search kept.
    void theChosenCategoryLetsGoWhenChosenAgain()
    {
        StockActuelTab tab;
        tab.setProduits(StockAgregat::fromJson({{u"produits"_s, produitsCinq}}).produits);
        auto *categories = tab.findChild<FilterChips *>(u"filtresCategorie"_s);
        tab.findChild<QLineEdit *>(u"rechercheProduit"_s)->setText(u"e"_s);
        categories->chip(u"biere"_s)->click();
        QCOMPARE(tab.produitsAffiches().size(), 2);
        categories->chip(u"biere"_s)->click();
        QCOMPARE(categories->current(), QString());
        QCOMPARE(tab.produitsAffiches().size(), 5);
    }

    // Each row gives the products and the header texts expected for them. A stock of 0 against a
    // minimum of 0 counts as in alert. The chip reads "alerte" for one and "alertes" for more,
    // while the count label keeps "produits" for one. With no product in alert, both alert texts
    // are hidden.
    void figuresCountEveryProduct_data()
    {
        QTest::addColumn<QJsonArray>("produits");
        QTest::addColumn<QString>("nombre");
        QTest::addColumn<QString>("enAlerte");
        QTest::addColumn<QString>("chip");
        QTest::addColumn<double>("valeur");
        // 2.5 × 400 − 2 × 300 + 100 × 50: a stock below zero lowers the value.
        QTest::newRow("five, two in alert")
            << produitsCinq << u"5 produits"_s << u"2 en alerte"_s << u"2 alertes"_s << 5400.0;
        QTest::newRow("one in alert") << QJsonArray{produitJson(1, u"Eau"_s, u"eau"_s, 0, 0)}
                                      << u"1 produits"_s << u"1 en alerte"_s << u"1 alerte"_s << 0.0;
        QTest::newRow("none") << QJsonArray{} << u"0 produits"_s << QString() << QString() << 0.0;
    }
    void figuresCountEveryProduct()
    {
        QFETCH(QJsonArray, produits);
        QFETCH(QString, nombre);
        QFETCH(QString, enAlerte);
        QFETCH(QString, chip);
        QFETCH(double, valeur);
        StockActuelTab tab;
        tab.setProduits(StockAgregat::fromJson({{u"produits"_s, produits}}).produits);
        // Whatever the filters.
        tab.findChild<QLineEdit *>(u"rechercheProduit"_s)->setText(u"zzz"_s);
        // "zzz" matches no name, so the list is empty while the header still counts every product.
        QCOMPARE(texteLabel(&tab, u"nombreProduits"_s), nombre);
        QCOMPARE(texteLabel(&tab, u"nombreEnAlerte"_s), enAlerte);
        QCOMPARE(tab.findChild<ElidedLabel *>(u"valeurStock"_s)->text(),
                 u"Valeur stock : "_s + Formatters::montant(valeur));
        auto *alerte = tab.findChild<FilterChip *>(u"chipAlertes"_s);
        // A hidden chip reads as empty, matching the QString() of the "none" row.
        QCOMPARE(alerte->isHidden() ? QString() : alerte->text(), chip);
    }

    // Rows take products from produitsCinq by index. The first has a price and is in alert, giving
    // both detail lines and the negative colour. The second is priced 0 and not in alert, giving
    // no line. The fifth's unknown category "artisanal" is labelled "Autre".
    void cardTexts_data()
    {
        QTest::addColumn<QJsonObject>("row");
        QTest::addColumn<QString>("quantite");
        QTest::addColumn<QString>("etiquette");
        QTest::addColumn<QStringList>("details");
        QTest::addColumn<QColor>("couleur");
        QTest::newRow("in alert, priced, half a bottle")
            << produitsCinq[0].toObject() << u"2.5"_s << u"Bière"_s
            << QStringList{u"PA moy. : "_s + Formatters::montant(400), u"Stock min : 12 bouteille"_s}
            << AppTheme::negative();
        QTest::newRow("no price, no alert")
            << produitsCinq[1].toObject() << u"40"_s << u"Bière"_s << QStringList{} << AppTheme::positive();
        QTest::newRow("unknown category")
            << produitsCinq[4].toObject() << u"7"_s << u"Autre"_s << QStringList{} << AppTheme::positive();
    }
    void cardTexts()
    {
        QFETCH(QJsonObject, row);
        QFETCH(QString, quantite);
        QFETCH(QString, etiquette);
        QFETCH(QStringList, details);
        QFETCH(QColor, couleur);
        const StockProduit p = StockProduit::fromJson(row);
        // The stock keeps its half unit and shows as "2.5".
        QCOMPARE(Formatters::quantite(p.stockActuel), quantite);
        QCOMPARE(p.categorieLabel(), etiquette);
        QCOMPARE(ProduitCardDelegate::lignesDetail(p), details);
        QCOMPARE(ProduitCardDelegate::couleurEtat(p), couleur);
    }

    // Starts from an empty store room: the form opens as new, with "unité" as its unit and submit
    // disabled.
    void aNewProductIsCreatedAndShown()
    {
        StockFixture f;
        const auto ecran = f.ouvrir();
        ecran->findChild<QPushButton *>(u"nouveauProduit"_s)->click();
        ProduitFormDialog *dialog = formulaireProduit(*ecran);
        QVERIFY(dialog);
        QVERIFY(dialog->estNouveau());
        QCOMPARE(lineEditOf(dialog, u"uniteProduit"_s)->text(), u"unité"_s);
        QVERIFY(!dialog->submitButton()->isEnabled()); // no name yet
        // Name and reference are sent trimmed, and a unit of blanks falls back to "unité". "2,5"
        // is sent as 2.5, the empty price as 0.0 and the menu category as an empty string, as the
        // body below shows.
        taperDans(dialog, u"nomProduit"_s, u"  Savon  "_s);
        taperDans(dialog, u"referenceProduit"_s, u" SAV-1 "_s);
        taperDans(dialog, u"uniteProduit"_s, u"  "_s);
        choisirCode(dialog, u"categorieProduit"_s, u"consommable"_s);
        taperDans(dialog, u"stockMinimum"_s, u"2,5"_s);
        // The restaurant section stays hidden for "consommable", a category that is not a drink.
        QVERIFY(!dialog->findChild<QWidget *>(u"sectionRestaurant"_s)->isVisibleTo(dialog));
        const int avant = f.s.server.count(u"get_stock.php"_s);
        dialog->submitButton()->click();

        // By the time the reread is shown, the fixture has appended the product with an id from
        // its own counter, so the list shows it.
        QVERIFY(StockFixture::attendreRelecture(*ecran, avant, f.s.server));
        const QByteArray corps = f.s.server.requestsTo(u"save_produit_stock.php"_s).first().body;
        QCOMPARE(corps,
                 jsonText("{'nom':'Savon','reference':'SAV-1','categorie':'consommable','unite':'unité',"
                          "'stock_minimum':2.5,'prix_vente':0.0,'categorie_resto':''}"));
        QVERIFY(!formulaireProduit(*ecran));
        QCOMPARE(messageShown(ecran.get()), u"Produit créé"_s);
        QCOMPARE(nomsProduits(ecran->stockActuelTab()->produitsAffiches()), QStringList{u"Savon"_s});
        // Not a drink: the menu is not touched.
        QCOMPARE(f.s.server.count(u"get_articles_restaurant.php"_s), 0);
        QCOMPARE(f.s.server.count(u"save_article_restaurant.php"_s), 0);
    }

    // The queued error answers the save once. The form must stay open with what was typed, and the
    // only stock read is the opening one.
    void aRefusedSaveKeepsTheForm()
    {
        StockFixture f;
        f.s.server.enqueue(u"save_produit_stock.php"_s, FakeReply::error(u"Refusé"_s));
        const auto ecran = f.ouvrir();
        ecran->findChild<QPushButton *>(u"nouveauProduit"_s)->click();
        ProduitFormDialog *dialog = formulaireProduit(*ecran);
        taperDans(dialog, u"nomProduit"_s, u"Savon"_s);
        dialog->submitButton()->click();
        QTRY_COMPARE(messageShown(dialog), u"Erreur lors de l'enregistrement"_s);
        QVERIFY(dialog->isVisible() || !dialog->isHidden());
        QCOMPARE(lineEditOf(dialog, u"nomProduit"_s)->text(), u"Savon"_s);
        // QTRY_ because the button is enabled again only after the failed request has finished.
        QTRY_VERIFY(dialog->submitButton()->isEnabled());
        QCOMPARE(f.s.server.count(u"get_stock.php"_s), 1);
    }

    // A price typed with spaces between the thousands is 1500, not 0; a text that is no number is refused
    // under its field instead of being sent as 0.
    void numbersAreReadTheFrenchWay()
    {
        StockFixture f;
        const auto ecran = f.ouvrir();
        ecran->findChild<QPushButton *>(u"nouveauProduit"_s)->click();
        ProduitFormDialog *dialog = formulaireProduit(*ecran);
        taperDans(dialog, u"nomProduit"_s, u"Coca"_s);
        taperDans(dialog, u"prixVente"_s, u"1 500"_s);
        QCOMPARE(dialog->saisie().prixVente, 1500.0);
        // A comma is the decimal sign here: "1,5" reads as 1.5, not 15.
        taperDans(dialog, u"prixVente"_s, u"1,5"_s);
        QCOMPARE(dialog->saisie().prixVente, 1.5);
        taperDans(dialog, u"prixVente"_s, u"douze"_s);
        QVERIFY(!dialog->submitButton()->isEnabled());
        // The price is cleared first, since an empty price is valid. Only the malformed minimum
        // "1.2.3" can then be what keeps submit disabled.
        taperDans(dialog, u"prixVente"_s, QString());
        taperDans(dialog, u"stockMinimum"_s, u"1.2.3"_s);
        QVERIFY(!dialog->submitButton()->isEnabled());
    }

    // A drink priced "1 500" is saved at 1500 with exactly one linked article, also when the first read of
    // the menu failed: no article is written on a failed read, and the next save writes the one article.
    void aDrinkHasExactlyOneMenuArticle()
    {
        // This article is already on the menu but linked to no product (stock_produit_id null). It
        // must not be taken for the drink's article, and articlesDe never returns it.
        StockFixture f;
        f.articles = {QJsonObject{{u"id"_s, 7},
                                  {u"nom"_s, u"Autre chose"_s},
                                  {u"categorie"_s, u"plat"_s},
                                  {u"prix_vente"_s, 3000},
                                  {u"stock_produit_id"_s, QJsonValue::Null}}};
        // Opening the screen reads no menu, so this queued 500 answers the menu read made for the
        // first save; the later saves read the menu normally.
        f.s.server.enqueue(u"get_articles_restaurant.php"_s, FakeReply::html(500));
        const auto ecran = f.ouvrir();
        ecran->findChild<QPushButton *>(u"nouveauProduit"_s)->click();
        ProduitFormDialog *dialog = formulaireProduit(*ecran);
        taperDans(dialog, u"nomProduit"_s, u"Coca-Cola 33 cl"_s);
        // "sucrerie" counts as a drink, so the menu section applies and an article is expected for
        // it.
        choisirCode(dialog, u"categorieProduit"_s, u"sucrerie"_s);
        taperDans(dialog, u"prixVente"_s, u"1 500"_s);
        int avant = f.s.server.count(u"get_stock.php"_s);
        dialog->submitButton()->click();
        QVERIFY(StockFixture::attendreRelecture(*ecran, avant, f.s.server));
        // The body's "prix_vente" is compared as the JSON number 1500, not as the typed "1 500".
        QCOMPARE(f.s.server.requestsTo(u"save_produit_stock.php"_s).first().json().value(u"prix_vente"_s),
                 QJsonValue(1500));
        // The product is saved; its article is not, and the user is told so in red.
        QCOMPARE(f.s.server.count(u"save_article_restaurant.php"_s), 0);
        QVERIFY(messageShown(ecran.get()).startsWith(u"Produit enregistré, mais"_s));
        QCOMPARE(StockFixture::couleurMessage(ecran.get()), MessageBar::colorOf(MessageBar::Failure));
        // The id the fixture gave the new product; it is used to open the product's menu and to
        // find its articles.
        const int id = ecran->donnees().produits.first().id;

        // Two edits. The first keeps the name and writes the article missing since the failed
        // read; the second renames the product and updates that same article.
        for (const QString &nom : {u"Coca-Cola 33 cl"_s, u"Coca 33 cl"_s}) {
            menuProduit(ecran->stockActuelTab(), id, u"Modifier"_s);
            dialog = formulaireProduit(*ecran);
            // The saved price comes back into the form without the thousands space.
            QCOMPARE(lineEditOf(dialog, u"prixVente"_s)->text(), u"1500"_s);
            taperDans(dialog, u"nomProduit"_s, nom);
            avant = f.s.server.count(u"get_stock.php"_s);
            dialog->submitButton()->click();
            QVERIFY(StockFixture::attendreRelecture(*ecran, avant, f.s.server));
            QCOMPARE(messageShown(ecran.get()), u"Produit modifié"_s);
        }
        // After three saves the product still has exactly one article, carrying the last name, the
        // price, category "boisson" and disponible 1.
        const auto lies = f.articlesDe(id);
        QCOMPARE(lies.size(), 1);
        QCOMPARE(lies.first().value(u"nom"_s).toString(), u"Coca 33 cl"_s);
        QCOMPARE(lies.first().value(u"prix_vente"_s).toDouble(), 1500.0);
        QCOMPARE(lies.first().value(u"categorie"_s).toString(), u"boisson"_s);
        QCOMPARE(lies.first().value(u"disponible"_s).toInt(), 1);
        // The first article was created (no id), the second save updated it.
        const auto ecritures = f.s.server.requestsTo(u"save_article_restaurant.php"_s);
        QCOMPARE(ecritures.size(), 2);
        // The first write sends a null id, which the fixture's saveArticle takes as a creation;
        // the second sends the id the fixture handed out.
        QVERIFY(ecritures[0].json().value(u"id"_s).isNull());
        QCOMPARE(ecritures[1].json().value(u"id"_s), lies.first().value(u"id"_s));
    }

    // The product carries menu category "cocktail" and a menu price of 2500, and the form shows
    // both when it opens.
    void aMenuCategoryBelongsToDrinksOnly()
    {
        StockFixture f;
        f.produits = {produitJson(1, u"Mojito"_s, u"alcool"_s, 3, 1)};
        // produitJson always writes "boisson" and 0, so the row is rebuilt with those two values
        // replaced.
        f.produits[0] = [&] {
            QJsonObject p = f.produits[0].toObject();
            p.insert(u"categorie_resto"_s, u"cocktail"_s);
            p.insert(u"prix_vente_resto"_s, 2500);
            return p;
        }();
        const auto ecran = f.ouvrir();
        menuProduit(ecran->stockActuelTab(), 1, u"Modifier"_s);
        ProduitFormDialog *dialog = formulaireProduit(*ecran);
        QCOMPARE(dialog->findChild<QComboBox *>(u"categorieMenu"_s)->currentData().toString(), u"cocktail"_s);
        // Through a category that is no drink and back: the menu category starts again from "boisson".
        choisirCode(dialog, u"categorieProduit"_s, u"autre"_s);
        // While the category is not a drink, the entry carries no menu category and a price of 0.
        QCOMPARE(dialog->saisie().categorieResto, QString());
        QCOMPARE(dialog->saisie().prixVente, 0.0);
        choisirCode(dialog, u"categorieProduit"_s, u"jus"_s);
        QCOMPARE(dialog->saisie().categorieResto, u"boisson"_s);
        // The price of 2500 comes back with the drink, but the menu category does not: it restarts
        // at "boisson" rather than "cocktail".
        QCOMPARE(dialog->saisie().prixVente, 2500.0);
    }

    // Two articles, 10 and 11, are linked to the product. Deleting a beer removes only 10, the
    // first in the menu's order; deleting a product of category "autre" leaves both.
    void deletingADrinkRemovesItsFirstArticle_data()
    {
        QTest::addColumn<QString>("categorie");
        QTest::addColumn<QList<int>>("articlesRestants");
        QTest::newRow("a drink with two articles") << u"biere"_s << QList<int>{11};
        QTest::newRow("not a drink") << u"autre"_s << QList<int>{10, 11};
    }
    void deletingADrinkRemovesItsFirstArticle()
    {
        QFETCH(QString, categorie);
        QFETCH(QList<int>, articlesRestants);
        StockFixture f;
        f.produits = {produitJson(1, u"Flag"_s, categorie, 3, 1)};
        for (int id : {10, 11})
            f.articles.append(QJsonObject{{u"id"_s, id}, {u"nom"_s, u"Flag"_s}, {u"stock_produit_id"_s, 1}});
        const auto ecran = f.ouvrir();
        // The answer is set in advance, before the action that asks the question.
        answerNextConfirmation(true);
        const int avant = f.s.server.count(u"get_stock.php"_s);
        menuProduit(ecran->stockActuelTab(), 1, u"Supprimer"_s);
        QVERIFY(StockFixture::attendreRelecture(*ecran, avant, f.s.server));
        QCOMPARE(messageShown(ecran.get()), u"Produit supprimé"_s);
        QVERIFY(ecran->donnees().produits.isEmpty());
        QList<int> restants;
        // f.articles is the fixture's menu after the deletions it applied, read in order.
        for (const QJsonValue &a : f.articles)
            restants.append(a.toObject().value(u"id"_s).toInt());
        QCOMPARE(restants, articlesRestants);
    }

    // The menu could not be read: no article is deleted on a guess, and the user is told in red.
    void aDeletedDrinkWhoseMenuCannotBeReadSaysSo()
    {
        StockFixture f;
        f.produits = {produitJson(1, u"Flag"_s, u"biere"_s, 3, 1)};
        f.articles = {QJsonObject{{u"id"_s, 10}, {u"nom"_s, u"Flag"_s}, {u"stock_produit_id"_s, 1}}};
        // This queued 500 answers the menu read made for the deletion, so the linked article
        // cannot be identified.
        f.s.server.enqueue(u"get_articles_restaurant.php"_s, FakeReply::html(500));
        const auto ecran = f.ouvrir();
        answerNextConfirmation(true);
        const int avant = f.s.server.count(u"get_stock.php"_s);
        menuProduit(ecran->stockActuelTab(), 1, u"Supprimer"_s);
        QVERIFY(StockFixture::attendreRelecture(*ecran, avant, f.s.server));
        QVERIFY(messageShown(ecran.get()).startsWith(u"Produit supprimé, mais"_s));
        QCOMPARE(StockFixture::couleurMessage(ecran.get()), MessageBar::colorOf(MessageBar::Failure));
        QCOMPARE(f.s.server.count(u"delete_article_restaurant.php"_s), 0);
        // The product is gone from the next read even though its article stayed on the menu.
        QVERIFY(ecran->donnees().produits.isEmpty());
    }

    void deletingAsksFirstAndSaysWhenRefused()
    {
        StockFixture f;
        f.produits = {produitJson(1, u"Flag"_s, u"biere"_s, 3, 1)};
        const auto ecran = f.ouvrir();
        // A "no" must send nothing; the 50 ms wait leaves time for a request that should not come.
        answerNextConfirmation(false);
        menuProduit(ecran->stockActuelTab(), 1, u"Supprimer"_s);
        QTest::qWait(50);
        QCOMPARE(f.s.server.count(u"supprimer_produit_stock.php"_s), 0);

        // on() sets this error as the route's answer from now on, in place of the fixture's
        // deletion.
        f.s.server.on(u"supprimer_produit_stock.php"_s, FakeReply::error(u"Refusé"_s));
        answerNextConfirmation(true);
        menuProduit(ecran->stockActuelTab(), 1, u"Supprimer"_s);
        QTRY_COMPARE(messageShown(ecran.get()), u"Erreur lors de la suppression"_s);
        // After a refused deletion nothing is read again: only the opening stock read happened,
        // and no menu read at all.
        QCOMPARE(f.s.server.count(u"get_stock.php"_s), 1);
        QCOMPARE(f.s.server.count(u"get_articles_restaurant.php"_s), 0);
    }

    // Saves the products tab at a wide and a narrow width in both themes, only when a folder is
    // set.
    void screenshots()
    {
        if (Screenshots::folder().isEmpty())
            QSKIP("BIVORA_SHOTS is not set");
        StockFixture f;
        f.produits = produitsCinq;
        const auto ecran = f.ouvrir();
        Screenshots::inBothThemes([&](bool dark) {
            const QString theme = dark ? u"sombre"_s : u"clair"_s;
            ecran->resize(1100, 760);
            Screenshots::save(ecran.get(), u"stock_produits_large_"_s + theme);
            ecran->resize(560, 760);
            Screenshots::save(ecran.get(), u"stock_produits_etroit_"_s + theme);
        });
    }
};

QTEST_MAIN(ProduitsTest)
#include "produits_test.moc"
