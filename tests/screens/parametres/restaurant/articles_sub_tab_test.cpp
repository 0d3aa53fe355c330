// The menu catalogue against the fake server, hosted as the restaurant hosts it: articles counted,
// searched, created, edited, switched on and off and deleted, with the bodies the server receives and
// every refusal keeping what the user typed.
#include "screens/parametres/restaurant/article_dialog.h"
#include "screens/parametres/restaurant/articles_sub_tab.h"
#include "services/parametres_service.h"
#include "support/accessibility.h"
#include "support/catalogue_steps.h"
#include "support/json_text.h"
#include "support/screenshots.h"
#include "support/signed_in_session.h"
#include "widgets/app_theme.h"
#include "widgets/busy_button.h"
#include "widgets/compteurs.h"
#include "widgets/interrupteur.h"
#include "widgets/money_field.h"
#include "widgets/search_field.h"
#include "widgets/text_field.h"

#include <QComboBox>
#include <QPointer>
#include <QSignalSpy>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace {
// Four menu articles whose ids, prices and availability mix strings and numbers. The last has no
// availability at all, and the counts expect it to be available: of the four, only the one with
// '0' is off, which gives "3 Disponibles".
const char *menuJson =
    "[{'id':1,'nom':'Poulet yassa','categorie':'plat','prix_vente':'3500','disponible':'1'},"
    "{'id':2,'nom':'Tarte au citron','categorie':'dessert','prix_vente':2499.9,'disponible':'0',"
    "'description':'Maison'},"
    "{'id':3,'nom':'Bissap glacé','categorie':'boisson','prix_vente':1000,'disponible':1,"
    "'stock_produit_id':'12'},"
    "{'id':4,'nom':'Platane frit','categorie':'accompagnement','prix_vente':800}]";

// Converts the single-quoted text to JSON, reads it as an array and builds one Article per
// element. Text that is not an array gives an empty list.
QList<Article> lireArticles(const char *singleQuoted)
{
    QList<Article> articles;
    for (const QJsonValue &v : QJsonDocument::fromJson(jsonText(singleQuoted)).array())
        articles.append(Article::fromJson(v.toObject()));
    return articles;
}

// The restaurant's menu tab: its list, and the two operations it hands over.
struct CarteRestaurant
{
    // Members are built in declaration order, so session exists before service takes its auth, and
    // service exists before the tab's save and delete callbacks can reach it through this.
    explicit CarteRestaurant(QList<QJsonObject> produitsStock = {})
        : service(session.auth)
        , tab({
              .categories = {u"plat"_s, u"entree"_s, u"dessert"_s, u"snack"_s},
              .categorieDefaut = u"plat"_s,
              .couleur = AppTheme::catalogueColor(u"articles"),
              .texteVide = u"Aucun article dans la carte"_s,
              .texteVideAide = u"Ajoutez des plats, entrées et desserts"_s,
              .produitsStock = std::move(produitsStock),
              .onSave = [this](Article a) { return service.sauvegarderArticle(std::move(a)); },
              .onDelete = [this](int id) { return service.supprimerArticle(id); },
          })
    {
        // Any request with no queued reply succeeds, so a test only needs to queue the refusals it
        // wants.
        session.server.otherwise(
            [](const RecordedRequest &) { return FakeReply::json(jsonText("{'status':'success'}")); });
        // Plays the host: the list the tab reports as changed is kept in menuHote, which tests
        // compare against the tab's own list.
        QObject::connect(&tab, &ArticlesSubTab::articlesModifies, &tab,
                         [this](const QList<Article> &a) { menuHote = a; });
        menuHote = lireArticles(menuJson);
        // The tab starts from the host's copy, just as a host would hand it over.
        tab.setArticles(menuHote);
        tab.resize(900, 600);
        // Showing the tab matters because dialog() only reports a dialog that is visible.
        tab.show();
    }

    // A dialog that is hidden but not yet deleted counts as gone, so callers get null in that
    // case.
    ArticleDialog *dialog() const
    {
        auto *d = tab.findChild<ArticleDialog *>();
        return d && d->isVisible() ? d : nullptr;
    }
    // Presses the "modifier" button on the card at this row and returns the dialog it opened, or
    // null if the button could not be pressed.
    ArticleDialog *ouvrir(int row)
    {
        if (!pressCardButton(tab.vue(), row, u"modifier"_s))
            return nullptr;
        return dialog();
    }

    SignedInSession session;
    ParametresService service;
    ArticlesSubTab tab;
    QList<Article> menuHote;
};
} // namespace

class ArticlesSubTabTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Search matches names regardless of case: "plat" finds "Platane frit" but not the article
    // whose category is plat. "PLAT " with its trailing space finds nothing, so the space is not
    // trimmed. The counters always count the whole list, whatever the search.
    void countsIgnoreTheSearchWhichLooksAtNamesOnly()
    {
        CarteRestaurant c;
        QCOMPARE(c.tab.compteurs()->texte(), u"4 Total, 3 Disponibles"_s);
        c.tab.recherche()->setText(u"plat"_s);
        // Names holding the letters, not the articles of the category "plat".
        QCOMPARE(c.tab.filtres().size(), 1);
        QCOMPARE(c.tab.filtres().first().nom, u"Platane frit"_s);
        c.tab.recherche()->setText(u"PLAT "_s);
        QCOMPARE(c.tab.etatVide(), u"Aucun résultat"_s);
        QCOMPARE(c.tab.compteurs()->texte(), u"4 Total, 3 Disponibles"_s);
        c.tab.setArticles({});
        // With no articles, the empty state joins its text and its help on two lines instead of
        // showing "Aucun résultat".
        QCOMPARE(c.tab.etatVide(), u"Aucun article dans la carte\nAjoutez des plats, entrées et desserts"_s);
        QCOMPARE(c.tab.compteurs()->texte(), u"0 Total, 0 Disponibles"_s);
    }

    void newArticleIsSentWithItsExactBody()
    {
        CarteRestaurant c;
        c.tab.findChild<QPushButton *>(u"ajouterArticle"_s)->click();
        QPointer<ArticleDialog> d = c.dialog();
        QVERIFY(d);
        QCOMPARE(d->windowTitle(), u"Nouvel article"_s);
        // A new article starts available and in the default category given to the tab.
        QVERIFY(d->findChild<Interrupteur *>(u"disponible"_s)->isChecked());
        QCOMPARE(d->findChild<QComboBox *>(u"categorie"_s)->currentData().toString(), u"plat"_s);
        // Submitting an empty form flags both required fields and sends nothing.
        d->submitButton()->click();
        QCOMPARE(d->findChild<TextField *>(u"nom"_s)->error(), u"Requis"_s);
        QCOMPARE(d->findChild<MoneyField *>(u"prix"_s)->error(), u"Requis"_s);
        QCOMPARE(c.session.server.count(u"save_article_restaurant.php"_s), 0);

        typeInto(d, u"nom"_s, u"  Alloco  "_s);
        // A point and three digits may be 1500 or 1.5: nothing is sent until the price says which.
        typeKeys(d, u"prix"_s, u"1.500"_s);
        d->submitButton()->click();
        QCOMPARE(d->findChild<MoneyField *>(u"prix"_s)->error(), u"Lecture ambiguë : écrivez 1500 ou 1,5"_s);
        QCOMPARE(c.session.server.count(u"save_article_restaurant.php"_s), 0);
        // Letters and spaces never reach the price.
        typeKeys(d, u"prix"_s, u"1 5a00"_s);
        QCOMPARE(d->findChild<MoneyField *>(u"prix"_s)->text(), u"1500"_s);
        d->submitButton()->click();
        // The QPointer becomes null once the dialog is deleted, which only happens after the save
        // succeeded.
        QTRY_VERIFY(!d);
        // The name goes out trimmed, the price as the double 1500.0 and availability as 1; with no
        // id, description or stock link, those keys are sent as null, not left out.
        QCOMPARE(lastBody(c.session.server, u"save_article_restaurant.php"_s),
                 jsonText("{'id':null,'nom':'Alloco','categorie':'plat','prix_vente':1500.0,'disponible':1,"
                          "'description':null,'stock_produit_id':null}"));
        // The menu shown is the host's: the article shows after its next read.
        QCOMPARE(c.tab.articles().size(), 4);
    }

    void editKeepsDecimalsCategoryAndStockLink()
    {
        CarteRestaurant c;
        QPointer<ArticleDialog> d = c.ouvrir(1);
        QVERIFY(d);
        QCOMPARE(d->windowTitle(), u"Modifier l'article"_s);
        // The stored 2499.9 survives being shown and parsed back, decimals included.
        QCOMPARE(MoneyField::parse(d->findChild<MoneyField *>(u"prix"_s)->text()), 2499.9);
        d->submitButton()->click();
        QTRY_VERIFY(!d);
        // Submitting unchanged resends the stored values: the string '0' goes out as the number 0
        // and the description is kept.
        QCOMPARE(lastBody(c.session.server, u"save_article_restaurant.php"_s),
                 jsonText("{'id':2,'nom':'Tarte au citron','categorie':'dessert','prix_vente':2499.9,"
                          "'disponible':0,'description':'Maison','stock_produit_id':null}"));

        // A drink: its category is not offered here, and neither is a stock link; both stay.
        d = c.ouvrir(2);
        QVERIFY(d);
        // Row 2 is the drink: boisson is not among the tab's categories, so nothing is selected.
        // No stock products were given, so no stock list is shown; both values still go back as
        // stored.
        QCOMPARE(d->findChild<QComboBox *>(u"categorie"_s)->currentIndex(), -1);
        QVERIFY(!d->findChild<QComboBox *>(u"stock"_s));
        d->submitButton()->click();
        QTRY_VERIFY(!d);
        const QJsonObject envoi = c.session.server.requestsTo(u"save_article_restaurant.php"_s).last().json();
        QCOMPARE(envoi.value(u"categorie"_s).toString(), u"boisson"_s);
        QCOMPARE(envoi.value(u"stock_produit_id"_s).toInt(), 12);
    }

    // The two stock products arrive with string ids; the one with id '7' comes back as the integer
    // 7 in the body.
    void stockLinkOffersTheProductsGivenOnly()
    {
        CarteRestaurant c(
            {jsonObject("{'id':'7','nom':'Bissap (bouteille)'}"), jsonObject("{'id':'x','nom':'Vrac'}")});
        // Linked to product 12, which is not offered: it opens on "Aucun lien" and loses the link.
        QPointer<ArticleDialog> d = c.ouvrir(2);
        QVERIFY(d);
        auto *stock = d->findChild<QComboBox *>(u"stock"_s);
        QVERIFY(stock);
        // The drink's link to product 12 matches no product offered, so the list opens on no link
        // and saving sends null.
        QCOMPARE(stock->currentText(), u"Aucun lien"_s);
        d->submitButton()->click();
        QTRY_VERIFY(!d);
        QVERIFY(c.session.server.requestsTo(u"save_article_restaurant.php"_s)
                    .last()
                    .json()
                    .value(u"stock_produit_id"_s)
                    .isNull());
        d = c.ouvrir(0);
        QVERIFY(d);
        stock = d->findChild<QComboBox *>(u"stock"_s);
        // On the first card, index 1 is the first product after the no-link entry, which is
        // product 7.
        stock->setCurrentIndex(1);
        d->submitButton()->click();
        QTRY_VERIFY(!d);
        QCOMPARE(c.session.server.requestsTo(u"save_article_restaurant.php"_s)
                     .last()
                     .json()
                     .value(u"stock_produit_id"_s)
                     .toInt(),
                 7);
    }

    void refusedSaveKeepsTheDialogAndWhatWasTyped()
    {
        CarteRestaurant c;
        QPointer<ArticleDialog> d = c.ouvrir(0);
        QVERIFY(d);
        typeInto(d, u"nom"_s, u"Poulet DG"_s);
        c.session.server.enqueue(u"save_article_restaurant.php"_s, FakeReply::error(u"Refusé"_s));
        d->submitButton()->click();
        QTRY_COMPARE(messageBarText(d), u"Erreur lors de la sauvegarde"_s);
        QVERIFY(d->isVisible());
        QVERIFY(d->submitButton()->isEnabled());
        QCOMPARE(d->findChild<TextField *>(u"nom"_s)->text(), u"Poulet DG"_s);
        d->submitButton()->click();
        QTRY_VERIFY(!d);
        // The refused attempt and the accepted one make two requests in all.
        QCOMPARE(c.session.server.count(u"save_article_restaurant.php"_s), 2);
    }

    void availabilitySwitchesOffAndBackOnlyWhenTheServerTookIt()
    {
        CarteRestaurant c;
        QSignalSpy modifie(&c.tab, &ArticlesSubTab::articlesModifies);
        // A slow save: a second press meanwhile sends nothing.
        c.session.server.enqueue(u"save_article_restaurant.php"_s,
                                 FakeReply::json(jsonText("{'status':'success'}")).delayedBy(300ms));
        QVERIFY(pressCardButton(c.tab.vue(), 0, u"dispo"_s));
        QTRY_VERIFY(!cardButton(c.tab.vue(), 0, u"dispo"_s)->enabled);
        QVERIFY(pressCardButton(c.tab.vue(), 0, u"dispo"_s));
        QTRY_VERIFY(!c.tab.articles().first().disponible);
        // Only one request went out despite the two presses.
        QCOMPARE(c.session.server.count(u"save_article_restaurant.php"_s), 1);
        QCOMPARE(
            lastBody(c.session.server, u"save_article_restaurant.php"_s),
            jsonText("{'id':1,'nom':'Poulet yassa','categorie':'plat','prix_vente':3500.0,'disponible':0,"
                     "'description':null,'stock_produit_id':null}"));
        // The change is reported to the host exactly once, and the counters drop from 3 to 2
        // available.
        QCOMPARE(modifie.size(), 1);
        QVERIFY(!c.menuHote.first().disponible);
        QCOMPARE(c.tab.compteurs()->texte(), u"4 Total, 2 Disponibles"_s);
        QVERIFY(!cardButton(c.tab.vue(), 0, u"dispo"_s)->checked);

        // Refused: the card stays as it was, without a word.
        c.session.server.enqueue(u"save_article_restaurant.php"_s, FakeReply::html(500));
        QVERIFY(pressCardButton(c.tab.vue(), 0, u"dispo"_s));
        QTRY_COMPARE(c.session.server.count(u"save_article_restaurant.php"_s), 2);
        QTRY_VERIFY(cardButton(c.tab.vue(), 0, u"dispo"_s)->enabled);
        QVERIFY(!c.tab.articles().first().disponible);
        QCOMPARE(modifie.size(), 1);

        // With nothing queued this save gets the default success, turning availability back on and
        // sending 1.
        QVERIFY(pressCardButton(c.tab.vue(), 0, u"dispo"_s));
        QTRY_VERIFY(c.tab.articles().first().disponible);
        QCOMPARE(c.session.server.requestsTo(u"save_article_restaurant.php"_s)
                     .last()
                     .json()
                     .value(u"disponible"_s),
                 QJsonValue(1));
        QVERIFY(c.menuHote.first().disponible);
    }

    void deleteAsksFirstAndSaysWhenTheArticleIsInUse()
    {
        CarteRestaurant c;
        // Declining the confirmation sends no delete request at all.
        answerNextQuestion(false);
        QVERIFY(pressCardButton(c.tab.vue(), 1, u"supprimer"_s));
        QCOMPARE(c.session.server.count(u"delete_article_restaurant.php"_s), 0);

        c.session.server.enqueue(u"delete_article_restaurant.php"_s, FakeReply::error(u"utilisé"_s));
        answerNextQuestion(true);
        QVERIFY(pressCardButton(c.tab.vue(), 1, u"supprimer"_s));
        // A refusal mentioning use is shown as the article being used in orders, and all four
        // articles stay.
        QTRY_COMPARE(messageBarText(&c.tab), u"Impossible : article utilisé dans des commandes"_s);
        QCOMPARE(c.tab.articles().size(), 4);

        answerNextQuestion(true);
        QVERIFY(pressCardButton(c.tab.vue(), 1, u"supprimer"_s));
        QTRY_COMPARE(c.tab.articles().size(), 3);
        // Row 1 is the article with id 2. It was the only unavailable one, so the counters end at
        // 3 and 3.
        QCOMPARE(lastBody(c.session.server, u"delete_article_restaurant.php"_s), jsonText("{'id':2}"));
        QCOMPARE(c.menuHote.size(), 3);
        QCOMPARE(c.tab.compteurs()->texte(), u"3 Total, 3 Disponibles"_s);
        // Every control left on the tab must have an accessible name; any without one are listed
        // in the failure message.
        const QStringList sansNom = controlsWithoutName(&c.tab);
        QVERIFY2(sansNom.isEmpty(), qPrintable(sansNom.join(u", "_s)));
    }

    void shots()
    {
        if (Screenshots::folder().isEmpty())
            QSKIP("BIVORA_SHOTS not set");
        CarteRestaurant c;
        Screenshots::inBothThemes([&](bool dark) {
            const QString theme = dark ? u"sombre"_s : u"clair"_s;
            for (const auto &[largeur, nom] : {std::pair{900, u"large"_s}, std::pair{460, u"etroit"_s}}) {
                c.tab.resize(largeur, 600);
                QTest::qWait(100);
                Screenshots::save(&c.tab, u"articles_%1_%2"_s.arg(nom, theme));
            }
            // The dialog is opened on the article with a description, then closed so the next
            // theme starts from the list alone.
            QPointer<ArticleDialog> d = c.ouvrir(1);
            QTest::qWait(100);
            Screenshots::save(d, u"article_dialog_"_s + theme);
            d->close();
        });
    }
};

QTEST_MAIN(ArticlesSubTabTest)
#include "articles_sub_tab_test.moc"
