// The housekeeping settings against the fake server: staff and laundry articles counted, searched,
// created, edited and deleted with the bodies the server receives; the default laundry articles loaded
// after the question; tariffs that keep their decimals and refuse a negative; every refused save keeping
// its dialog and what was typed.
#include "screens/parametres/housekeeping/housekeeping_tab.h"
#include "screens/parametres/housekeeping/personnel_dialog.h"
#include "screens/parametres/housekeeping/personnel_hk_tab.h"
#include "screens/parametres/pressing/article_pressing_dialog.h"
#include "screens/parametres/pressing/pressing_tab.h"
#include "support/accessibility.h"
#include "support/catalogue_steps.h"
#include "support/parametres_fixture.h"
#include "support/screenshots.h"
#include "widgets/busy_button.h"
#include "widgets/compteurs.h"
#include "widgets/interrupteur.h"
#include "widgets/money_field.h"
#include "widgets/search_field.h"
#include "widgets/text_field.h"

#include <QComboBox>
#include <QPointer>
#include <QTabBar>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace {
// The server's sixteen default articles, of which the first two matter here.
QJsonArray articlesParDefaut()
{
    QJsonArray articles = ParametresFixture::lire(
        "[{'id':20,'nom':'Costume','categorie':'combinaison','tarif_lavage':0,'tarif_repassage':1500.6,"
        "'tarif_pressing':3000,'tarif_nettoyage_sec':5000,'actif':'1'},"
        "{'id':21,'nom':'Pantalon','categorie':'bas','tarif_lavage':800,'tarif_repassage':400,"
        "'tarif_pressing':1200,'tarif_nettoyage_sec':2000,'actif':'1'}]");
    for (int id = 22; id < 36; ++id)
        articles.append(
            QJsonObject{{u"id"_s, id}, {u"nom"_s, u"Article %1"_s.arg(id)}, {u"actif"_s, u"1"_s}});
    return articles;
}
} // namespace

class HousekeepingTabTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The fixture's staff gives 4 agents on the first tab's badge and 2 laundry articles on the
    // second's, read from the same data the counters summarise.
    void staffIsCountedBySpecialityAndSearchedByNameOrCode()
    {
        ParametresFixture f;
        EcranParametres e(f, 3);
        auto *hk = e.tab<HousekeepingTab>();
        QVERIFY(hk);
        PersonnelHKTab *personnel = hk->personnel();
        QCOMPARE(tabCount(hk->barre(), 0), u"4"_s);
        QCOMPARE(tabCount(hk->barre(), 1), u"2"_s);
        // A code outside the table is shown as "Nettoyage" and counted apart.
        QCOMPARE(personnel->compteurs()->texte(),
                 u"4 Total, 3 Actifs, 2 Polyvalent, 1 Nettoyage, 1 Nettoyage"_s);
        // An upper-case fragment matches two agents, so the search ignores case.
        personnel->recherche()->setText(u"POLY"_s);
        QCOMPARE(personnel->filtres().size(), 2);
        // The two-word phrase finds nobody while its second word alone finds one agent, so the
        // typed text is matched as a whole and not word by word.
        personnel->recherche()->setText(u"agbossou honorine"_s);
        QCOMPARE(personnel->etatVide(), u"Aucun résultat"_s);
        personnel->recherche()->setText(u"honorine"_s);
        QCOMPARE(personnel->filtres().size(), 1);
        // Emptying the data while a search is still typed gives the "nothing configured" text, not
        // "no result", and the counters drop every speciality entry, keeping only Total and
        // Actifs.
        hk->setDonnees({}, {});
        QCOMPARE(personnel->etatVide(),
                 u"Aucun agent configuré\nAjoutez le personnel de ménage de l'hôtel"_s);
        QCOMPARE(personnel->compteurs()->texte(), u"0 Total, 0 Actifs"_s);
        QCOMPARE(tabCount(hk->barre(), 0), u"0"_s);
    }

    void staffIsCreatedEditedAndDeleted()
    {
        ParametresFixture f;
        EcranParametres e(f, 3);
        auto *hk = e.tab<HousekeepingTab>();
        QVERIFY(hk);
        PersonnelHKTab *personnel = hk->personnel();

        personnel->findChild<QPushButton *>(u"ajouterAgent"_s)->click();
        QPointer<PersonnelDialog> d = openDialog<PersonnelDialog>(personnel);
        QVERIFY(d);
        QCOMPARE(d->windowTitle(), u"Nouvel agent housekeeping"_s);
        // A first name of blanks counts as empty: both required fields are flagged at once and
        // nothing is sent.
        typeInto(d, u"prenom"_s, u"   "_s);
        d->submitButton()->click();
        QCOMPARE(d->findChild<TextField *>(u"prenom"_s)->error(), u"Requis"_s);
        QCOMPARE(d->findChild<TextField *>(u"nom"_s)->error(), u"Requis"_s);
        // Leading and trailing blanks stay in the fields but are trimmed in the body, and a phone
        // of blanks is sent as null.
        typeInto(d, u"prenom"_s, u" Rose"_s);
        typeInto(d, u"nom"_s, u"ADJOVI "_s);
        typeInto(d, u"telephone"_s, u"  "_s);
        // The queued error makes only the first save fail. The dialog stays open with its text
        // untouched and its button enabled again, and with nothing queued the next click goes
        // through.
        f.session.server.enqueue(u"save_personnel_hk.php"_s, FakeReply::error(u"Refusé"_s));
        d->submitButton()->click();
        QTRY_COMPARE(messageBarText(d), u"Erreur lors de la sauvegarde"_s);
        QVERIFY(d->isVisible());
        QCOMPARE(d->findChild<TextField *>(u"prenom"_s)->text(), u" Rose"_s);
        QTRY_VERIFY(d->submitButton()->isEnabled());
        d->submitButton()->click();
        // The QPointer becomes null once the dialog is deleted, which is how a closed dialog is
        // detected.
        QTRY_VERIFY(!d);
        // A new agent goes with a null id and actif 1, and with no speciality picked it is sent as
        // 'nettoyage'.
        QCOMPARE(lastBody(f.session.server, u"save_personnel_hk.php"_s),
                 jsonText("{'id':null,'nom':'ADJOVI','prenom':'Rose','telephone':null,'actif':1,"
                          "'specialite':'nettoyage'}"));

        // The stored speciality outside the list stays unless another one is picked.
        QVERIFY(pressCardButton(personnel->vue(), 3, u"modifier"_s));
        // The agent on card 3 has a stored speciality the combo does not list, so no item is
        // selected (index -1), and confirming unchanged sends the stored 'lingerie' back.
        d = openDialog<PersonnelDialog>(personnel);
        QVERIFY(d);
        QCOMPARE(d->windowTitle(), u"Modifier l'agent"_s);
        QCOMPARE(d->findChild<QComboBox *>(u"specialite"_s)->currentIndex(), -1);
        d->submitButton()->click();
        QTRY_VERIFY(!d);
        QCOMPARE(lastBody(f.session.server, u"save_personnel_hk.php"_s),
                 jsonText("{'id':4,'nom':'DURAND','prenom':'Sophie','telephone':null,'actif':1,"
                          "'specialite':'lingerie'}"));

        // The refusal reply is turned into a sentence for the user and the list keeps its 4
        // agents. answerNextQuestion must be set before the click, because the confirmation opens
        // during it.
        f.session.server.enqueue(u"delete_personnel_hk.php"_s, FakeReply::error(u"Tâches en cours"_s));
        answerNextQuestion(true);
        QVERIFY(pressCardButton(personnel->vue(), 0, u"supprimer"_s));
        QTRY_COMPARE(messageBarText(personnel), u"Impossible : agent assigné à des tâches en cours"_s);
        QCOMPARE(personnel->personnel().size(), 4);
        // With nothing queued this delete succeeds; the card at index 0 carries id 1, the only
        // field of the body.
        answerNextQuestion(true);
        QVERIFY(pressCardButton(personnel->vue(), 0, u"supprimer"_s));
        QTRY_COMPARE(personnel->personnel().size(), 3);
        QCOMPARE(lastBody(f.session.server, u"delete_personnel_hk.php"_s), jsonText("{'id':1}"));
    }

    void laundryArticlesAreSearchedByNameOrCategoryLabel()
    {
        ParametresFixture f;
        EcranParametres e(f, 3);
        auto *hk = e.tab<HousekeepingTab>();
        QVERIFY(hk);
        hk->barre()->setCurrentIndex(1);
        PressingTab *pressing = hk->pressing();
        QCOMPARE(pressing->compteurs()->texte(), u"2 Total, 1 Actifs"_s);
        // "hauts" matches an article by its category label. "Linge" finds the sheet first, while
        // "Linge_Maison" finds nothing, so the search reads the shown label rather than a stored
        // code.
        pressing->recherche()->setText(u"hauts"_s);
        QCOMPARE(pressing->filtres().size(), 1);
        pressing->recherche()->setText(u"Linge"_s);
        QCOMPARE(pressing->filtres().first().nom, u"Drap"_s);
        pressing->recherche()->setText(u"Linge_Maison"_s);
        QCOMPARE(pressing->etatVide(), u"Aucun résultat pour « Linge_Maison »"_s);
        // An empty catalogue offers its defaults whatever is typed.
        hk->setDonnees({}, {});
        QCOMPARE(
            pressing->etatVide(),
            u"Aucun article configuré\nAjoutez des articles manuellement ou chargez les tarifs par défaut."_s);
        QVERIFY(pressing->findChild<QPushButton *>(u"chargerDefauts"_s)->isVisibleTo(pressing));
        // A narrow header keeps its buttons as icons.
        e.screen.resize(420, 700);
        QTRY_VERIFY(pressing->findChild<QPushButton *>(u"ajouterArticlePressing"_s)->text().isEmpty());
        // Widened again, the button gets its text back; QTRY is needed because the header lays
        // itself out only after the resize events are handled.
        e.screen.resize(1100, 700);
        QTRY_COMPARE(pressing->findChild<QPushButton *>(u"ajouterArticlePressing"_s)->text(), u"Ajouter"_s);
    }

    void defaultArticlesLoadAfterTheQuestionAndKeepTheirDecimals()
    {
        ParametresFixture f;
        EcranParametres e(f, 3);
        auto *hk = e.tab<HousekeepingTab>();
        QVERIFY(hk);
        hk->barre()->setCurrentIndex(1);
        PressingTab *pressing = hk->pressing();
        auto *defauts = pressing->findChild<BusyButton *>(u"defauts"_s);

        // Answered no, nothing reaches the server.
        answerNextQuestion(false);
        defauts->click();
        QCOMPARE(f.session.server.count(u"init_articles_pressing_defaut.php"_s), 0);

        // An HTML 500 reply gives the initialisation error, leaves the button usable and keeps the
        // two articles already loaded.
        f.session.server.enqueue(u"init_articles_pressing_defaut.php"_s, FakeReply::html(500));
        answerNextQuestion(true);
        defauts->click();
        QTRY_COMPARE(messageBarText(pressing), u"Erreur lors de l'initialisation"_s);
        QVERIFY(defauts->isEnabled());
        QCOMPARE(pressing->articles().size(), 2);

        // While the server replaces the catalogue, a second press sends nothing.
        f.session.server.enqueue(u"init_articles_pressing_defaut.php"_s,
                                 FakeReply::json(jsonText("{'status':'success'}")).delayedBy(300ms));
        // The fixture's articles are replaced before the click, so the reload that follows a
        // success returns sixteen.
        f.articles = articlesParDefaut();
        answerNextQuestion(true);
        defauts->click();
        // The 300 ms delay keeps the button busy. The second click during that time sends nothing,
        // so the count of 2 is the failed call plus this one, and the body is an empty object.
        QTRY_VERIFY(defauts->isBusy());
        defauts->click();
        QTRY_COMPARE(messageBarText(pressing), u"Articles par défaut chargés"_s);
        QCOMPARE(f.session.server.count(u"init_articles_pressing_defaut.php"_s), 2);
        QCOMPARE(lastBody(f.session.server, u"init_articles_pressing_defaut.php"_s), QByteArray("{}"));
        QCOMPARE(pressing->articles().size(), 16);
        QCOMPARE(tabCount(hk->barre(), 1), u"16"_s);

        // A tariff of 1500.6 goes back as 1500.6 when the dialog is confirmed unchanged.
        QVERIFY(pressCardButton(pressing->vue(), 0, u"modifier"_s));
        QPointer<ArticlePressingDialog> d = openDialog<ArticlePressingDialog>(pressing);
        QVERIFY(d);
        QCOMPARE(d->windowTitle(), u"Modifier l'article"_s);
        // The tariff is compared through MoneyField::parse, so the check holds whatever the
        // field's display format. The 0 washing tariff shows as an empty field yet is sent back as
        // 0.0.
        QCOMPARE(MoneyField::parse(d->findChild<MoneyField *>(u"tarifRepassage"_s)->text()), 1500.6);
        QVERIFY(d->findChild<MoneyField *>(u"tarifLavage"_s)->text().isEmpty());
        d->submitButton()->click();
        QTRY_VERIFY(!d);
        // Every tariff goes as a double and the stored actif '1' goes as the integer 1.
        QCOMPARE(lastBody(f.session.server, u"save_article_pressing.php"_s),
                 jsonText("{'id':20,'nom':'Costume','categorie':'combinaison','tarif_lavage':0.0,"
                          "'tarif_repassage':1500.6,'tarif_pressing':3000.0,'tarif_nettoyage_sec':5000.0,"
                          "'actif':1}"));
        QTRY_COMPARE(messageBarText(pressing), u"Article enregistré"_s);
    }

    void laundryTariffsRefuseNegativesAndARefusedSaveKeepsTheDialog()
    {
        ParametresFixture f;
        EcranParametres e(f, 3);
        auto *hk = e.tab<HousekeepingTab>();
        QVERIFY(hk);
        hk->barre()->setCurrentIndex(1);
        PressingTab *pressing = hk->pressing();

        pressing->findChild<QPushButton *>(u"ajouterArticlePressing"_s)->click();
        QPointer<ArticlePressingDialog> d = openDialog<ArticlePressingDialog>(pressing);
        QVERIFY(d);
        QCOMPARE(d->windowTitle(), u"Nouvel article"_s);
        // Submitting with no name flags it before any other check.
        d->submitButton()->click();
        QCOMPARE(d->findChild<TextField *>(u"nom"_s)->error(), u"Champ requis"_s);
        typeInto(d, u"nom"_s, u" Nappe "_s);
        // A negative and letters are each refused as "Invalide", and no request is made while any
        // field is refused.
        typeInto(d, u"tarifLavage"_s, u"-500"_s);
        typeInto(d, u"tarifRepassage"_s, u"abc"_s);
        d->submitButton()->click();
        QCOMPARE(d->findChild<MoneyField *>(u"tarifLavage"_s)->error(), u"Invalide"_s);
        QCOMPARE(d->findChild<MoneyField *>(u"tarifRepassage"_s)->error(), u"Invalide"_s);
        QCOMPARE(f.session.server.count(u"save_article_pressing.php"_s), 0);
        // A decimal comma is accepted (1,5 is sent as 1.5), and 0 is a valid tariff.
        typeInto(d, u"tarifLavage"_s, u"1,5"_s);
        typeInto(d, u"tarifRepassage"_s, u"0"_s);

        f.session.server.enqueue(u"save_article_pressing.php"_s, FakeReply::error(u"Refusé"_s));
        d->submitButton()->click();
        QTRY_COMPARE(messageBarText(d), u"Erreur lors de l'enregistrement"_s);
        QVERIFY(d->isVisible());
        QCOMPARE(d->findChild<MoneyField *>(u"tarifLavage"_s)->text(), u"1,5"_s);
        QTRY_VERIFY(d->submitButton()->isEnabled());
        d->submitButton()->click();
        QTRY_VERIFY(!d);
        // The name is trimmed, the category not chosen goes as 'haut', and tariffs left empty go
        // as 0.0.
        QCOMPARE(
            lastBody(f.session.server, u"save_article_pressing.php"_s),
            jsonText("{'id':null,'nom':'Nappe','categorie':'haut','tarif_lavage':1.5,'tarif_repassage':0.0,"
                     "'tarif_pressing':0.0,'tarif_nettoyage_sec':0.0,'actif':1}"));

        // The refused delete shows a sentence for the user. Removing the article from the fixture
        // before the second try makes the reload after success return one article; the card at
        // index 1 has id 2.
        f.session.server.enqueue(u"delete_article_pressing.php"_s, FakeReply::error(u"Commandes en cours"_s));
        answerNextQuestion(true);
        QVERIFY(pressCardButton(pressing->vue(), 1, u"supprimer"_s));
        QTRY_COMPARE(messageBarText(pressing), u"Erreur : article utilisé dans des commandes en cours"_s);
        f.articles.removeAt(1);
        answerNextQuestion(true);
        QVERIFY(pressCardButton(pressing->vue(), 1, u"supprimer"_s));
        QTRY_COMPARE(messageBarText(pressing), u"Article supprimé"_s);
        QTRY_COMPARE(pressing->articles().size(), 1);
        QCOMPARE(lastBody(f.session.server, u"delete_article_pressing.php"_s), jsonText("{'id':2}"));
        // The accessibility helper lists every control of the tab that lacks a name, and the list
        // is printed in the failure message if not empty.
        const QStringList sansNom = controlsWithoutName(hk);
        QVERIFY2(sansNom.isEmpty(), qPrintable(sansNom.join(u", "_s)));
    }

    void shots()
    {
        // Screenshots are taken only when a folder is configured; otherwise the slot is skipped.
        if (Screenshots::folder().isEmpty())
            QSKIP("BIVORA_SHOTS not set");
        ParametresFixture f;
        EcranParametres e(f, 3);
        auto *hk = e.tab<HousekeepingTab>();
        QVERIFY(hk);
        Screenshots::inBothThemes([&](bool dark) {
            const QString theme = dark ? u"sombre"_s : u"clair"_s;
            for (const auto &[largeur, nom] : {std::pair{1100, u"large"_s}, std::pair{400, u"etroit"_s}}) {
                e.screen.resize(largeur, 760);
                for (int i = 0; i < 2; ++i) {
                    hk->barre()->setCurrentIndex(i);
                    QTest::qWait(100);
                    Screenshots::save(&e.screen,
                                      u"parametres_housekeeping_%1_%2_%3"_s.arg(i).arg(nom, theme));
                }
            }
            // Each dialog is opened from the screen's first record, saved, then closed, so the
            // next openDialog call finds only the dialog meant.
            hk->personnel()->ouvrirFormulaire(e.screen.personnel().at(0));
            QTest::qWait(100);
            Screenshots::save(openDialog<PersonnelDialog>(hk), u"parametres_personnel_dialog_"_s + theme);
            openDialog<PersonnelDialog>(hk)->close();
            hk->pressing()->ouvrir(e.screen.articles().at(0));
            QTest::qWait(100);
            Screenshots::save(openDialog<ArticlePressingDialog>(hk),
                              u"parametres_article_pressing_dialog_"_s + theme);
            openDialog<ArticlePressingDialog>(hk)->close();
        });
    }
};

QTEST_MAIN(HousekeepingTabTest)
#include "housekeeping_tab_test.moc"
