// The settings screen: its one-step load and badges, its failed state, and the hotel tab's three pages
// with their saves, the logo and the legal tourist tax.
#include "screens/parametres/hotel/facture_hotel_page.h"
#include "screens/parametres/hotel/hotel_tab.h"
#include "screens/parametres/hotel/info_hotel_page.h"
#include "screens/parametres/hotel/taxes_hotel_page.h"
#include "screens/parametres/parametres_screen.h"
#include "screens/parametres/piscine/piscine_param_tab.h"
#include "screens/shell/dashboard_screen.h"
#include "support/accessibility.h"
#include "support/logo_fixture.h"
#include "support/multipart.h"
#include "support/parametres_fixture.h"
#include "support/screen_checks.h"
#include "support/screenshots.h"
#include "support/test_clock.h"
#include "support/user_steps.h"
#include "widgets/message_bar.h"
#include "widgets/money_field.h"
#include "widgets/tab_page.h"
#include "widgets/text_field.h"

#include <QComboBox>
#include <QDialog>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace ParametresScreenTests {
namespace {
// Types as a user does into the TextField named nom under parent. A missing field fails the test
// with the field's name. QVERIFY2 here returns from this helper only, and the failure stays
// recorded for the calling test.
void taper(QWidget *parent, const QString &nom, const QString &texte)
{
    auto *field = parent->findChild<TextField *>(nom);
    QVERIFY2(field, qPrintable(nom));
    // As typed: the text changes and the field tells it was edited (non-ASCII text included).
    field->lineEdit()->setText(texte);
    Q_EMIT field->lineEdit()->textEdited(texte);
}

// Selects the entry whose data is valeur and emits activated, as a user's pick does;
// setCurrentIndex alone does not emit it. A value not in the list gives index -1, which clears the
// selection.
void choisir(QComboBox *liste, const QString &valeur)
{
    const int i = liste->findData(valeur);
    liste->setCurrentIndex(i);
    Q_EMIT liste->activated(i);
}

// Picks a new logo as the user would, from a file of dossier; false when the file could not be written.
bool choisirNouveauLogo(FactureHotelPage *facture, const QTemporaryDir &dossier)
{
    // Writes the test PNG into the temporary folder. It then installs a selector that returns that
    // path, so choisirLogo takes it without showing a file dialog.
    const QString chemin = dossier.filePath(u"nouveau.png"_s);
    QFile fichier(chemin);
    if (!fichier.open(QIODevice::WriteOnly))
        return false;
    fichier.write(logoPng());
    fichier.close();
    // The selector stands in for the file dialog: it ignores the parent widget it is given and
    // always returns the path.
    facture->setSelecteur([chemin](QWidget *) { return std::optional(chemin); });
    facture->choisirLogo();
    return true;
}

// Returns the JSON body of the latest request to script, or an empty object if none was made. Keys
// missing from it then read as 0 or as empty text in the checks.
QJsonObject dernierEnvoi(const FakeServer &server, const QString &script)
{
    const auto requetes = server.requestsTo(script);
    return requetes.isEmpty() ? QJsonObject() : requetes.last().json();
}
} // namespace

// Screen tests of the settings screen, run against the fake server held by ParametresFixture.
class ParametresScreenTest : public QObject
{
    Q_OBJECT

    struct Ecran
    {
        // The clock member is declared before the screen, so it is set to a fixed morning before
        // the screen is built. The screen is shown at 1200×800 so that visibility checks on its
        // tabs, badges and buttons hold.
        explicit Ecran(ParametresFixture &f, int onglet = 0)
            : horloge(QDateTime(QDate(2026, 3, 1), QTime(9, 0)))
            , screen(f.session.auth, onglet, u"nav_9_1"_s)
        {
            screen.resize(1200, 800);
            screen.show();
        }
        // Waits up to 10 s for the screen to report itself loaded. It returns false on timeout,
        // and the tests wrap it in QVERIFY.
        bool attendre()
        {
            return QTest::qWaitFor([this] { return screen.charge(); }, 10000);
        }
        // This stays null until the configuration has loaded, as the failed-load test checks.
        HotelTab *hotel() const { return screen.findChild<HotelTab *>(); }
        // Moves the clock past the window in which the settings reply is shared, so that the next read
        // asks the server.
        void apresPartage() { horloge.advance(1); }
        // Shows "Impôts & Taxes", which reads the stored taxes again; the server holds its reply until
        // the test releases it (f.session.server.release(u"get_parametres.php"_s)).
        TaxesHotelPage *ouvrirTaxes(ParametresFixture &f)
        {
            // The clock moves first so that showing the page makes a real read. The reply is held
            // so the test can type before it lands. nullptr means the read did not reach the
            // server within qWaitFor's default wait.
            apresPartage();
            f.session.server.enqueue(
                u"get_parametres.php"_s,
                FakeReply::success(QJsonObject{{u"hotel"_s, f.hotel}}).heldUntilReleased());
            // Index 2 of the hotel tab's bar is "Impôts & Taxes".
            hotel()->barre()->setCurrentIndex(2);
            if (!QTest::qWaitFor([&] { return f.session.server.heldCount(u"get_parametres.php"_s) == 1; }))
                return nullptr;
            return hotel()->pageTaxes();
        }
        // Declared first: the screen's reads are timed on it.
        TestClock horloge;
        ParametresScreen screen;
    };

private Q_SLOTS:
    void loadsEverythingInOneStepAndShowsBadges()
    {
        ParametresFixture f;
        Ecran e(f, 1);
        // The badge exists but stays hidden until the load ends.
        QVERIFY(!e.screen.badge(1)->isVisible());
        QVERIFY(e.attendre());
        // The configuration and three lists come from one reply of the server.
        QCOMPARE(f.session.server.count(u"get_parametres.php"_s), 1);
        QCOMPARE(e.screen.ongletCourant(), 1);
        // Each pair is a tab index and the count its badge must show once loaded.
        const QList<std::pair<int, QString>> badges{
            {1, u"3"_s}, {2, u"4"_s}, {3, u"4"_s}, {4, u"3"_s}, {6, u"1"_s}};
        for (const auto &[onglet, texte] : badges) {
            QVERIFY(e.screen.badge(onglet)->isVisible());
            QCOMPARE(e.screen.badge(onglet)->text(), texte);
        }
        // These tabs are built without any badge, so badge() returns nullptr for them.
        for (int onglet : {0, 5, 7})
            QVERIFY(e.screen.badge(onglet) == nullptr);
        QCOMPARE(e.screen.config()->nom, u"Hôtel Wend Kuni"_s);
        QCOMPARE(e.screen.salles().size(), 1);
        // Every control of the loaded screen must have an accessible name.
        const QStringList sansNom = controlsWithoutName(&e.screen);
        QVERIFY2(sansNom.isEmpty(), qPrintable(sansNom.join(u", "_s)));
    }

    void unreadableConfigurationFailsWithRetryAndNothingToSave_data()
    {
        // There are three ways the single configuration reply can fail: an HTTP 500, a refusal in
        // the status field, and a success whose hotel name is an array.
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("corps");
        QTest::newRow("server error") << 500 << QByteArray("{}");
        QTest::newRow("refused") << 200 << jsonText("{'status':'error','message':'Session expirée'}");
        // A hotel record whose name is not a text made the load wait for ever.
        QTest::newRow("malformed hotel")
            << 200 << jsonText("{'status':'success','data':{'hotel':{'nom':[1]}}}");
    }
    void unreadableConfigurationFailsWithRetryAndNothingToSave()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, corps);
        ParametresFixture f;
        // The failing reply is queued for one read only, so the retry further down gets the
        // fixture's normal answer.
        f.session.server.enqueue(u"get_parametres.php"_s, FakeReply::json(corps, status));
        Ecran e(f);
        auto *page = e.screen.findChild<TabPage *>(u"pageHotel"_s);
        // The failed state may come only after the reply is parsed, so it gets up to 10 s.
        QTRY_COMPARE_WITH_TIMEOUT(page->state(), TabPage::State::Failed, 10000);
        // No hotel tab was built and no save was tried, so a failed load leaves nothing that could
        // overwrite the server's record.
        QVERIFY(e.hotel() == nullptr);
        QVERIFY(!e.screen.charge());
        QCOMPARE(f.session.server.count(u"save_hotel.php"_s), 0);
        // The lodging page shows the same failure, and "Réessayer" loads again.
        QCOMPARE(e.screen.findChild<TabPage *>(u"pageHebergement"_s)->state(), TabPage::State::Failed);
        // The clock moves past the share window so that "Réessayer" asks the server again instead
        // of reusing the failed reply.
        e.apresPartage();
        page->reload();
        QVERIFY(e.attendre());
        QCOMPARE(page->state(), TabPage::State::Content);
        QVERIFY(e.hotel() != nullptr);
    }

    void ratesAndTouristTaxKeepTheirNumbersThroughSubTabsAndSave()
    {
        ParametresFixture f;
        f.hotel[u"regime_fiscal"_s] = u"rni"_s; // stored in lower case by an older version
        // A rate with two decimals must show as "19,25" with a comma and go back to the server as
        // 19.25.
        f.hotel[u"tva_hebergement"_s] = 19.25;
        f.hotel[u"tdt"_s] = 1000;
        Ecran e(f);
        QVERIFY(e.attendre());
        HotelTab *tab = e.hotel();
        // Past the share window, showing the taxes page makes the second read of the
        // configuration.
        e.apresPartage();
        tab->barre()->setCurrentIndex(2);
        TaxesHotelPage *taxes = tab->pageTaxes();
        // The count shows the read was sent; the second wait makes sure its reply was applied
        // before the fields are read.
        QTRY_COMPARE(f.session.server.count(u"get_parametres.php"_s), 2);
        QTRY_VERIFY(!f.session.waiting(u"get_parametres.php"_s));
        QCOMPARE(taxes->findChild<QComboBox *>(u"regime"_s)->currentData().toString(), u"RNI"_s);
        QCOMPARE(taxes->findChild<TextField *>(u"tvaHebergement"_s)->text(), u"19,25"_s);
        QCOMPARE(taxes->findChild<MoneyField *>(u"tdt"_s)->text(), u"1000"_s);
        // Leaving and coming back past the window makes a third read, and the rate still shows
        // unchanged.
        tab->barre()->setCurrentIndex(0);
        e.apresPartage();
        tab->barre()->setCurrentIndex(2);
        QTRY_COMPARE(f.session.server.count(u"get_parametres.php"_s), 3);
        QTRY_VERIFY(!f.session.waiting(u"get_parametres.php"_s));
        QCOMPARE(taxes->findChild<TextField *>(u"tvaHebergement"_s)->text(), u"19,25"_s);
        tab->barre()->setCurrentIndex(0);
        // The surrounding spaces must be trimmed in what is sent.
        taper(tab->pageInformations(), u"nom"_s, u"  Hôtel Wend Kuni II  "_s);
        tab->pageInformations()->boutonEnregistrer()->click();
        QTRY_COMPARE(f.session.server.count(u"save_hotel.php"_s), 1);
        // The save from "Informations" carries the taxes page's values too: the regime in upper
        // case, the rate, the tourist tax and the fixture's signatory.
        const QJsonObject envoi = dernierEnvoi(f.session.server, u"save_hotel.php"_s);
        QCOMPARE(envoi.value(u"nom"_s).toString(), u"Hôtel Wend Kuni II"_s);
        QCOMPARE(envoi.value(u"regime_fiscal"_s).toString(), u"RNI"_s);
        QCOMPARE(envoi.value(u"tva_hebergement"_s).toDouble(), 19.25);
        QCOMPARE(envoi.value(u"tdt"_s).toDouble(), 1000.0);
        QCOMPARE(envoi.value(u"signataire"_s).toString(), u"Le gérant"_s);
        QTRY_VERIFY(MessageBar::current(tab) != nullptr);
        QCOMPARE(MessageBar::current(tab)->text(), u"Informations enregistrées"_s);
    }

    // Once loaded, a refresh (F5, or the band's button) reads again only what the tab on screen shows;
    // a tab with typed values not yet saved asks first, and keeps them unless told to drop them.
    void refreshReadsOnlyItsTabAndAsksBeforeDroppingEdits()
    {
        ParametresFixture f;
        Ecran e(f);
        QVERIFY(e.attendre());
        // F5 is sent to the active window, so the test waits for the screen to be active.
        QVERIFY(QTest::qWaitForWindowActive(&e.screen));
        e.apresPartage();
        // Earlier requests are cleared so that the checks below count only what the refresh reads.
        f.session.server.clearRequests();
        taper(e.hotel()->pageInformations(), u"nom"_s, u"Hôtel Wend Kuni II"_s);
        // Finds the visible confirmation among any earlier ones still kept hidden, then clicks the
        // named button. "non" keeps the typed values and "oui" drops them.
        const auto repondre = [&](const QString &bouton) {
            QDialog *question = nullptr;
            for (QDialog *d : e.screen.findChildren<QDialog *>(u"confirmation"_s))
                if (d->isVisible())
                    question = d;
            QVERIFY(question);
            question->findChild<QPushButton *>(bouton)->click();
        };
        QTest::keyClick(&e.screen, Qt::Key_F5);
        repondre(u"non"_s);
        QTest::qWait(50);
        QVERIFY(f.session.server.requests().isEmpty());
        QCOMPARE(e.hotel()->pageInformations()->findChild<TextField *>(u"nom"_s)->text(),
                 u"Hôtel Wend Kuni II"_s);

        // This is the refresh button of the band, the second way to ask for a reload.
        auto *actualiser = e.screen.findChild<QToolButton *>(u"actualiserPage"_s);
        QTRY_VERIFY(actualiser->isVisible());
        actualiser->click();
        repondre(u"oui"_s);
        QTRY_COMPARE(e.screen.findChild<TabPage *>(u"pageHotel"_s)->state(), TabPage::State::Content);
        QTRY_COMPARE(e.hotel()->pageInformations()->findChild<TextField *>(u"nom"_s)->text(),
                     u"Hôtel Wend Kuni"_s);
        QVERIFY(!e.hotel()->modifie());
        QStringList lus;
        for (const RecordedRequest &r : f.session.server.requests())
            lus.append(r.script);
        QCOMPARE(lus, QStringList{u"get_parametres.php"_s});
        // The badge of tab 1 is still shown after only the hotel page was read again.
        QVERIFY(e.screen.badge(1)->isVisible());

        // The lodging tab reads its three lists again, and nothing else.
        e.apresPartage();
        f.session.server.clearRequests();
        // Tab 1 is made the current tab so that F5 now reloads the lodging page.
        e.screen.setOngletInitial(1);
        // The fixture's conference rooms are emptied, so an empty salles() proves the new read has
        // landed.
        f.salles = QJsonArray();
        e.screen.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&e.screen));
        QTest::keyClick(&e.screen, Qt::Key_F5);
        QTRY_VERIFY(e.screen.salles().isEmpty());
        lus.clear();
        for (const RecordedRequest &r : f.session.server.requests())
            lus.append(r.script);
        lus.sort();
        // The list is sorted so that the check does not depend on the order in which the reads
        // were sent.
        QCOMPARE(lus, (QStringList{u"get_parametres.php"_s, u"get_salles_conference.php"_s}));
    }

    // Coming back to "Impôts & Taxes" reads the stored taxes again only over a page without typed
    // values; a reply that arrives after the user began typing leaves what was typed.
    void taxesPageKeepsTypedValuesOverItsReread()
    {
        ParametresFixture f;
        Ecran e(f);
        QVERIFY(e.attendre());
        HotelTab *tab = e.hotel();
        // The taxes read is held so that typing happens before its reply.
        TaxesHotelPage *taxes = e.ouvrirTaxes(f);
        taper(taxes, u"tvaHebergement"_s, u"19,5"_s);
        f.session.server.release(u"get_parametres.php"_s);
        QTRY_VERIFY(!f.session.waiting(u"get_parametres.php"_s));
        auto *tva = taxes->findChild<TextField *>(u"tvaHebergement"_s);
        QCOMPARE(tva->text(), u"19,5"_s);
        // The page is still marked as modified after the held reply has landed.
        QVERIFY(taxes->modifiee());

        // Coming back past the share window, no read is made over typed values: the count stays at
        // 2 and nothing waits.
        tab->barre()->setCurrentIndex(0);
        e.apresPartage();
        tab->barre()->setCurrentIndex(2);
        QVERIFY(!f.session.waiting(u"get_parametres.php"_s));
        QCOMPARE(f.session.server.count(u"get_parametres.php"_s), 2);
        QCOMPARE(tva->text(), u"19,5"_s);
        // The button on the right side of tab 2 shows while the page holds unsaved values; once
        // saved, it is hidden.
        QVERIFY(tab->barre()->tabButton(2, QTabBar::RightSide)->isVisible());
    }

    // A read of the configuration answered after a save tells what the server held before it. Its reply
    // is dropped: the page keeps what was saved, unmarked, and the record the other tabs save from (the
    // restaurant's options) keeps it too, rather than sending the replaced values back. The late read is
    // the one "Impôts & Taxes" makes when it is shown, or the hotel page's refresh asked while a save ran.
    void aReadAnsweredAfterASaveLeavesWhatTheSaveStored_data()
    {
        // sousOnglet is the page typed on; champ and saisie are the field and its text; cle and
        // enregistre are the key and value the save must send. actualisation tells whether the
        // late read comes from a refresh rather than from showing the taxes page.
        QTest::addColumn<int>("sousOnglet");
        QTest::addColumn<QString>("champ");
        QTest::addColumn<QString>("saisie");
        QTest::addColumn<QString>("cle");
        QTest::addColumn<QJsonValue>("enregistre");
        QTest::addColumn<bool>("actualisation");
        QTest::newRow("tourist tax, taxes shown")
            << 2 << u"tdt"_s << u"1500"_s << u"tdt"_s << QJsonValue(1500) << false;
        QTest::newRow("VAT rate, taxes shown")
            << 2 << u"tvaHebergement"_s << u"19"_s << u"tva_hebergement"_s << QJsonValue(19) << false;
        QTest::newRow("hotel name, taxes shown") << 0 << u"nom"_s << u"Hôtel Wend Kuni II"_s << u"nom"_s
                                                 << QJsonValue(u"Hôtel Wend Kuni II"_s) << false;
        QTest::newRow("tourist tax, refresh")
            << 2 << u"tdt"_s << u"1500"_s << u"tdt"_s << QJsonValue(1500) << true;
        QTest::newRow("hotel name, refresh") << 0 << u"nom"_s << u"Hôtel Wend Kuni II"_s << u"nom"_s
                                             << QJsonValue(u"Hôtel Wend Kuni II"_s) << true;
    }
    void aReadAnsweredAfterASaveLeavesWhatTheSaveStored()
    {
        QFETCH(int, sousOnglet);
        QFETCH(QString, champ);
        QFETCH(QString, saisie);
        QFETCH(QString, cle);
        QFETCH(QJsonValue, enregistre);
        QFETCH(bool, actualisation);
        ParametresFixture f;
        Ecran e(f);
        QVERIFY(e.attendre());
        HotelTab *tab = e.hotel();
        // The hotel page is kept so that its state can be checked after the late reply.
        auto *pageHotel = e.screen.findChild<TabPage *>(u"pageHotel"_s);
        // The save's reply is held when the refresh must be asked while it runs.
        if (actualisation)
            f.session.server.enqueue(u"save_hotel.php"_s,
                                     FakeReply::json(jsonText("{'status':'success'}")).heldUntilReleased());
        else
            QVERIFY(e.ouvrirTaxes(f));
        // Either the held taxes read is pending, or, in the refresh rows, nothing is waiting.
        tab->barre()->setCurrentIndex(sousOnglet);
        QTRY_VERIFY(f.session.server.heldCount(u"get_parametres.php"_s) == 1 || !f.session.waiting());
        // Both pages are SettingsPage objects, which gives one way to reach their save button and
        // state.
        SettingsPage *page = sousOnglet == 2 ? static_cast<SettingsPage *>(tab->pageTaxes())
                                             : static_cast<SettingsPage *>(tab->pageInformations());
        typeAsUser(page, champ, saisie);
        page->boutonEnregistrer()->click();
        QTRY_COMPARE(f.session.server.count(u"save_hotel.php"_s), 1);
        QCOMPARE(dernierEnvoi(f.session.server, u"save_hotel.php"_s).value(cle).toDouble(),
                 enregistre.toDouble());
        // The clock moves, a held read is queued and the page is reloaded while the save is held.
        // Only then is the save released, so the read's reply comes after it.
        if (actualisation) {
            e.apresPartage();
            f.session.server.enqueue(
                u"get_parametres.php"_s,
                FakeReply::success(QJsonObject{{u"hotel"_s, f.hotel}}).heldUntilReleased());
            pageHotel->reload();
            QTRY_COMPARE(f.session.server.heldCount(u"get_parametres.php"_s), 1);
            QCOMPARE(f.session.server.release(u"save_hotel.php"_s), 1);
        }
        QTRY_VERIFY(!page->enregistrement());
        QVERIFY(!page->modifiee());
        // The read, asked before the save was stored, lands now with the values it replaced.
        QCOMPARE(f.session.server.release(u"get_parametres.php"_s), 1);
        QTRY_VERIFY(!f.session.waiting());
        QTRY_COMPARE(pageHotel->state(), TabPage::State::Content);
        // The same HotelTab object is kept, showing the tab was not rebuilt by the late reply.
        QVERIFY(e.hotel() == tab);
        QCOMPARE(lineEditOf(page, champ)->text(), saisie);
        QVERIFY(!page->modifiee());
        QVERIFY(!tab->barre()->tabButton(sousOnglet, QTabBar::RightSide)->isVisible());

        // "Sauvegarder les options" of the restaurant sends the held record: what the save stored.
        QVERIFY(QCoro::waitFor(e.screen.changerTablesNumerotees(false)));
        const QJsonObject options = dernierEnvoi(f.session.server, u"save_hotel.php"_s);
        QCOMPARE(options.value(u"tables_numerotees"_s).toInt(), 0);
        if (enregistre.isString())
            QCOMPARE(options.value(cle).toString(), enregistre.toString());
        else
            QCOMPARE(options.value(cle).toDouble(), enregistre.toDouble());
    }

    // The pool's tariffs follow the same rule: a refresh of the page asked while a save ran, answered
    // after it, leaves the tariffs saved on the page and in the record held.
    void poolTariffsReadAnsweredAfterASaveIsDropped()
    {
        ParametresFixture f;
        // stockes is captured by reference, so each read reply carries what it holds at the moment
        // of the request.
        QJsonObject stockes = jsonObject("{'tarif_resident':0,'tarif_externe':5000,'tarif_groupe':5000}");
        f.session.server.on(u"get_tarifs_piscine.php"_s,
                            [&stockes](const RecordedRequest &) { return FakeReply::success(stockes); });
        // The tariff save is held so that a refresh can be asked while it runs.
        f.session.server.enqueue(u"save_tarifs_piscine.php"_s,
                                 FakeReply::json(jsonText("{'status':'success'}")).heldUntilReleased());
        Ecran e(f, 5);
        QVERIFY(e.attendre());
        auto *piscine = e.screen.findChild<PiscineParamTab *>();
        QVERIFY(piscine);
        typeAsUser(piscine, u"tarifExterne"_s, u"6000"_s);
        piscine->boutonEnregistrer()->click();
        QTRY_COMPARE(f.session.server.heldCount(u"save_tarifs_piscine.php"_s), 1);
        // A held reply is queued for the refresh; reads the queue does not cover are answered by
        // the handler above.
        f.session.server.enqueue(u"get_tarifs_piscine.php"_s,
                                 FakeReply::success(stockes).heldUntilReleased());
        e.screen.findChild<TabPage *>(u"pagePiscine"_s)->reload();
        QTRY_COMPARE(f.session.server.heldCount(u"get_tarifs_piscine.php"_s), 1);
        // The stored external rate becomes 6000 before the save is released, as it would on the
        // server.
        stockes[u"tarif_externe"_s] = 6000;
        QCOMPARE(f.session.server.release(u"save_tarifs_piscine.php"_s), 1);
        // The test waits for the third read before releasing the held one, so the stale reply
        // lands last.
        QTRY_COMPARE(f.session.server.count(u"get_tarifs_piscine.php"_s), 3);
        QCOMPARE(f.session.server.release(u"get_tarifs_piscine.php"_s), 1);
        QTRY_VERIFY(!f.session.waiting());
        QTRY_COMPARE(e.screen.findChild<TabPage *>(u"pagePiscine"_s)->state(), TabPage::State::Content);
        QVERIFY(e.screen.findChild<PiscineParamTab *>() == piscine);
        QCOMPARE(piscine->findChild<MoneyField *>(u"tarifExterne"_s)->text(), u"6000"_s);
        QCOMPARE(e.screen.tarifs()->tarifExterne, 6000.0);
    }

    // The stored taxes read again on showing the page come back while the first save still runs (as
    // they can on a loaded machine): they once cleared the page's mark then, so that the next change
    // was pressed on a button still saving, and never sent.
    void taxesPageValidatesAndSendsRatesOnlyUnderRni()
    {
        ParametresFixture f;
        // Every hotel save is held until the test releases it.
        f.session.server.on(u"save_hotel.php"_s,
                            FakeReply::json(jsonText("{'status':'success'}")).heldUntilReleased());
        Ecran e(f);
        QVERIFY(e.attendre());
        TaxesHotelPage *taxes = e.ouvrirTaxes(f);
        taper(taxes, u"tvaHebergement"_s, u"18,5"_s);
        // "dix" cannot be read as a rate, so the click only shows the error and sends nothing.
        taper(taxes, u"tvaAutres"_s, u"dix"_s);
        taxes->boutonEnregistrer()->click();
        QCOMPARE(taxes->findChild<TextField *>(u"tvaAutres"_s)->error(), u"Invalide"_s);
        QCOMPARE(f.session.server.count(u"save_hotel.php"_s), 0);
        taper(taxes, u"tvaAutres"_s, u"10"_s);
        taxes->boutonEnregistrer()->click();
        QTRY_COMPARE(f.session.server.heldCount(u"save_hotel.php"_s), 1);
        QCOMPARE(dernierEnvoi(f.session.server, u"save_hotel.php"_s).value(u"tva_hebergement"_s).toDouble(),
                 18.5);
        // The held taxes read is released while the save is still held. The page stays saving,
        // keeps its mark and keeps the text typed.
        f.session.server.release(u"get_parametres.php"_s);
        QTRY_VERIFY(!f.session.waiting(u"get_parametres.php"_s));
        QVERIFY(taxes->enregistrement());
        QVERIFY(taxes->modifiee());
        QCOMPARE(taxes->findChild<TextField *>(u"tvaAutres"_s)->text(), u"10"_s);
        f.session.server.release(u"save_hotel.php"_s);
        QTRY_VERIFY(!taxes->modifiee());
        QVERIFY(!taxes->enregistrement());
        // Another regime hides the rates and sends them as 0, the flags as they stand.
        choisir(taxes->findChild<QComboBox *>(u"regime"_s), u"RSI"_s);
        QVERIFY(!taxes->findChild<QWidget *>(u"sectionTva"_s)->isVisible());
        taxes->boutonEnregistrer()->click();
        QTRY_COMPARE(f.session.server.count(u"save_hotel.php"_s), 2);
        f.session.server.release(u"save_hotel.php"_s);
        const QJsonObject envoi = dernierEnvoi(f.session.server, u"save_hotel.php"_s);
        QCOMPARE(envoi.value(u"regime_fiscal"_s).toString(), u"RSI"_s);
        QCOMPARE(envoi.value(u"tva_hebergement"_s).toDouble(), 0.0);
        QCOMPARE(envoi.value(u"tva_autres"_s).toDouble(), 0.0);
    }

    void legalTouristTaxFollowsTheStarsOnScreen_data()
    {
        // Each row maps a star count to the amount shown as the placeholder and applied by the
        // button. Three and four stars give the same amount.
        QTest::addColumn<int>("etoiles");
        QTest::addColumn<QString>("montant");
        QTest::newRow("unrated") << 0 << u"200"_s;
        QTest::newRow("one") << 1 << u"500"_s;
        QTest::newRow("two") << 2 << u"700"_s;
        QTest::newRow("three") << 3 << u"1000"_s;
        QTest::newRow("four") << 4 << u"1000"_s;
    }
    void legalTouristTaxFollowsTheStarsOnScreen()
    {
        QFETCH(int, etoiles);
        QFETCH(QString, montant);
        ParametresFixture f;
        // The hotel starts at five stars so that every row first passes through the unrated state.
        f.hotel[u"etoiles"_s] = 5;
        Ecran e(f);
        QVERIFY(e.attendre());
        InfoHotelPage *info = e.hotel()->pageInformations();
        info->toucherEtoile(5); // 5 → 0 stars
        if (etoiles > 0)
            info->toucherEtoile(etoiles);
        QCOMPARE(info->etoiles(), etoiles);
        // The "non classé" label shows only at zero stars.
        QCOMPARE(info->findChild<QWidget *>(u"nonClasse"_s)->isVisible(), etoiles == 0);
        TaxesHotelPage *taxes = e.hotel()->pageTaxes();
        auto *tdt = taxes->findChild<MoneyField *>(u"tdt"_s);
        QCOMPARE(tdt->lineEdit()->placeholderText(), u"Ex : "_s + montant);
        // Applying the legal amount writes it into the field and marks the page, like typing
        // would.
        taxes->findChild<QPushButton *>(u"appliquerTarifLegal"_s)->click();
        QCOMPARE(tdt->text(), montant);
        QVERIFY(taxes->modifiee());
    }

    void onlyWhatWasSentIsMarkedSaved()
    {
        ParametresFixture f;
        // Saves are held so that a field can be typed while one is running.
        f.session.server.on(u"save_hotel.php"_s,
                            FakeReply::json(jsonText("{'status':'success'}")).heldUntilReleased());
        Ecran e(f);
        QVERIFY(e.attendre());
        InfoHotelPage *info = e.hotel()->pageInformations();
        taper(info, u"ville"_s, u"Bobo-Dioulasso"_s);
        QVERIFY(info->boutonEnregistrer()->isEnabled());
        info->boutonEnregistrer()->click();
        // While saving, the button is disabled and shows the saving text.
        QVERIFY(!info->boutonEnregistrer()->isEnabled());
        QCOMPARE(info->boutonEnregistrer()->text(), u"Enregistrement…"_s);
        // The country typed here arrives after the body was built.
        taper(info, u"pays"_s, u"Mali"_s);
        QTRY_COMPARE(f.session.server.heldCount(u"save_hotel.php"_s), 1);
        f.session.server.release(u"save_hotel.php"_s);
        QTRY_VERIFY(!info->enregistrement());
        // The body still carries the fixture's country, not "Mali".
        QCOMPARE(dernierEnvoi(f.session.server, u"save_hotel.php"_s).value(u"pays"_s).toString(),
                 u"Burkina Faso"_s);
        // The country typed during the save was not sent: the page still has something to save.
        QVERIFY(info->modifiee());
        QCOMPARE(info->boutonEnregistrer()->text(), u"Enregistrer les modifications"_s);
    }

    void requiredFieldsAndFailedSaveKeepTheInput()
    {
        ParametresFixture f;
        // Every save is refused, so the failure path is taken after the name check passes.
        f.session.server.on(u"save_hotel.php"_s, FakeReply::error(u"Refusé"_s));
        Ecran e(f);
        QVERIFY(e.attendre());
        InfoHotelPage *info = e.hotel()->pageInformations();
        // A name made only of spaces counts as empty.
        taper(info, u"nom"_s, u"   "_s);
        info->boutonEnregistrer()->click();
        QCOMPARE(info->findChild<TextField *>(u"nom"_s)->error(), u"Champ requis"_s);
        QCOMPARE(f.session.server.count(u"save_hotel.php"_s), 0);
        taper(info, u"nom"_s, u"Hôtel Nord"_s);
        info->boutonEnregistrer()->click();
        QTRY_COMPARE(f.session.server.count(u"save_hotel.php"_s), 1);
        QTRY_VERIFY(MessageBar::current(info) != nullptr);
        // The failed save shows its message and keeps the page marked, the button usable and the
        // name as typed.
        QCOMPARE(MessageBar::current(info)->text(), u"Erreur lors de l'enregistrement"_s);
        QVERIFY(info->modifiee());
        QVERIFY(info->boutonEnregistrer()->isEnabled());
        QCOMPARE(info->findChild<TextField *>(u"nom"_s)->text(), u"Hôtel Nord"_s);
    }

    // A save sends the three pages, so it checks the three: a blank name or an unreadable rate typed on
    // another page stops it, and that page comes on screen with its message.
    void everyPageIsCheckedBeforeASave_data()
    {
        QTest::addColumn<int>("pageFautive");
        QTest::addColumn<QString>("champ");
        QTest::addColumn<QString>("texte");
        QTest::addColumn<QString>("message");
        QTest::newRow("blank name") << 0 << u"nom"_s << u"  "_s << u"Champ requis"_s;
        QTest::newRow("unreadable rate") << 2 << u"tvaAutres"_s << u"dix-huit"_s << u"Invalide"_s;
    }
    void everyPageIsCheckedBeforeASave()
    {
        QFETCH(int, pageFautive);
        QFETCH(QString, champ);
        QFETCH(QString, texte);
        QFETCH(QString, message);
        ParametresFixture f;
        Ecran e(f);
        QVERIFY(e.attendre());
        HotelTab *tab = e.hotel();
        // The faulty value is typed on the page named by the row, which is not the page saved
        // from.
        QWidget *fautive = pageFautive == 0 ? static_cast<QWidget *>(tab->pageInformations())
                                            : static_cast<QWidget *>(tab->pageTaxes());
        taper(fautive, champ, texte);
        // The save is pressed from the invoice page, which is marked first so that its button
        // acts.
        tab->barre()->setCurrentIndex(1);
        FactureHotelPage *facture = tab->pageFacture();
        facture->marquer();
        facture->boutonEnregistrer()->click();
        // The wait leaves time for a request to be sent, so the count of 0 means none was made.
        QTest::qWait(100);
        QCOMPARE(f.session.server.count(u"save_hotel.php"_s), 0);
        // The bar switches to the faulty page, and the field shows its message with its text kept.
        QCOMPARE(tab->barre()->currentIndex(), pageFautive);
        QCOMPARE(fautive->findChild<TextField *>(champ)->error(), message);
        QCOMPARE(fautive->findChild<TextField *>(champ)->text(), texte);
    }

    void invoiceSettingsSaveTheirFourFields()
    {
        ParametresFixture f;
        f.hotel[u"devise"_s] = u"GNF"_s; // outside the list: shown as none, sent back unchanged
        Ecran e(f);
        QVERIFY(e.attendre());
        FactureHotelPage *facture = e.hotel()->pageFacture();
        auto *devise = facture->findChild<QComboBox *>(u"devise"_s);
        // An unknown currency leaves the combo with no entry selected, yet the save still sends it
        // unchanged.
        QCOMPARE(devise->currentIndex(), -1);
        // Trailing spaces are trimmed from the end of the header, while the line breaks inside it
        // are kept.
        facture->findChild<QPlainTextEdit *>(u"enteteFacture"_s)
            ->setPlainText(u"Hôtel - Restaurant\nPiscine\nBar  "_s);
        facture->boutonEnregistrer()->click();
        QTRY_COMPARE(f.session.server.count(u"save_hotel.php"_s), 1);
        QCOMPARE(dernierEnvoi(f.session.server, u"save_hotel.php"_s).value(u"devise"_s).toString(), u"GNF"_s);

        facture->findChild<QPushButton *>(u"formatA5"_s)->click();
        choisir(devise, u"EUR"_s);
        facture->findChild<QPlainTextEdit *>(u"mentionsLegales"_s)
            ->setPlainText(u"  Payable à réception.  "_s);
        // Saved from "Informations": the record carries the invoice page's values too.
        e.hotel()->pageInformations()->marquer();
        e.hotel()->pageInformations()->boutonEnregistrer()->click();
        QTRY_COMPARE(f.session.server.count(u"save_hotel.php"_s), 2);
        const QJsonObject envoi = dernierEnvoi(f.session.server, u"save_hotel.php"_s);
        QCOMPARE(envoi.value(u"format_facture"_s).toString(), u"A5"_s);
        QCOMPARE(envoi.value(u"devise"_s).toString(), u"EUR"_s);
        QCOMPARE(envoi.value(u"entete_facture"_s).toString(), u"Hôtel - Restaurant\nPiscine\nBar"_s);
        QCOMPARE(envoi.value(u"mentions_legales"_s).toString(), u"Payable à réception."_s);
        QVERIFY(facture->modifiee());
    }

    void logoIsUploadedAsMultipartAndRemoved()
    {
        ParametresFixture f;
        // Uploads are answered with this URL, which the page and the screen's configuration must
        // then hold.
        f.session.server.on(
            u"upload_logo_hotel.php"_s,
            FakeReply::json(jsonText("{'status':'success','url':'http://127.0.0.1:1/logo.png'}")));
        Ecran e(f);
        QVERIFY(e.attendre());
        FactureHotelPage *facture = e.hotel()->pageFacture();
        QTemporaryDir dossier;
        const QString petit = dossier.filePath(u"logo.png"_s);
        const QString gros = dossier.filePath(u"gros.png"_s);
        // One file is exactly at the size limit and one is a byte over it.
        for (const auto &[chemin, taille] : {std::pair{petit, FactureHotelPage::tailleMaxLogo},
                                             std::pair{gros, FactureHotelPage::tailleMaxLogo + 1}}) {
            QFile fichier(chemin);
            QVERIFY(fichier.open(QIODevice::WriteOnly));
            fichier.write(QByteArray(taille, 'x'));
        }
        // The oversized file is refused with a message before any request is made.
        facture->setSelecteur([&](QWidget *) { return std::optional(gros); });
        facture->choisirLogo();
        QCOMPARE(MessageBar::current(facture)->text(), u"Fichier trop volumineux (max 2 Mo)"_s);
        QCOMPARE(f.session.server.count(u"upload_logo_hotel.php"_s), 0);

        // A file of exactly the limit is uploaded.
        facture->setSelecteur([&](QWidget *) { return std::optional(petit); });
        facture->choisirLogo();
        QTRY_COMPARE(facture->logoUrl(), u"http://127.0.0.1:1/logo.png"_s);
        const RecordedRequest envoi = f.session.server.requestsTo(u"upload_logo_hotel.php"_s).first();
        // parties splits the multipart body. It must hold one part, named "logo", with the file's
        // name and all of its bytes.
        const QList<Partie> p = parties(envoi);
        QCOMPARE(p.size(), 1);
        QVERIFY(p.first().entetes.contains(
            "Content-Disposition: form-data; name=\"logo\"; filename=\"logo.png\""));
        QCOMPARE(p.first().octets.size(), FactureHotelPage::tailleMaxLogo);
        QCOMPARE(e.screen.config()->logoUrl, u"http://127.0.0.1:1/logo.png"_s);
        QCOMPARE(facture->findChild<QPushButton *>(u"changerLogo"_s)->text(), u"Changer le logo"_s);

        // A declined confirmation sends no delete.
        answerNextConfirmation(false);
        facture->supprimerLogo();
        QCOMPARE(f.session.server.count(u"delete_logo_hotel.php"_s), 0);
        answerNextConfirmation(true);
        facture->supprimerLogo();
        QTRY_VERIFY(facture->logoUrl().isEmpty());
        QCOMPARE(f.session.server.count(u"delete_logo_hotel.php"_s), 1);
        QVERIFY(!facture->findChild<QPushButton *>(u"supprimerLogo"_s)->isVisible());
        // A save after the logo went sends no logo of its own: the server keeps what it has.
        QVERIFY(!dernierEnvoi(f.session.server, u"save_hotel.php"_s).contains(u"logo_path"_s));
    }

    // A failed upload or removal leaves the stored logo in the preview: the page asks the server what it
    // holds and shows that, rather than an empty frame.
    void failedLogoChangeShowsTheStoredLogo_data()
    {
        QTest::addColumn<bool>("televersement");
        QTest::newRow("upload") << true;
        QTest::newRow("removal") << false;
    }
    void failedLogoChangeShowsTheStoredLogo()
    {
        QFETCH(bool, televersement);
        ParametresFixture f;
        // The stored logo is served as a picture. Uploads get an HTML 500 and deletes are refused.
        f.hotel[u"logo_path"_s] = u"logo.png"_s;
        f.session.server.on(u"logo.png"_s, pictureReply(logoPng()));
        f.session.server.on(u"upload_logo_hotel.php"_s, FakeReply::html(500));
        f.session.server.on(u"delete_logo_hotel.php"_s, FakeReply::error(u"Refusé"_s));
        Ecran e(f);
        QVERIFY(e.attendre());
        FactureHotelPage *facture = e.hotel()->pageFacture();
        auto *cadre = facture->findChild<QLabel *>(u"cadreLogo"_s);
        // Checks that the frame holds a picture whose centre pixel has the colour expected of the
        // served logo.
        const auto logoAffiche = [cadre] {
            const QImage image = cadre->pixmap().toImage();
            return !image.isNull() && image.pixelColor(image.rect().center()) == QColor(0x1A6EA8);
        };
        // Showing the invoice page loads the stored logo into the preview.
        e.hotel()->barre()->setCurrentIndex(1);
        QTRY_VERIFY(logoAffiche());
        // The clock moves past the share window so that the page's query after the failure reaches
        // the server.
        e.apresPartage();
        const QString stocke = facture->logoUrl();
        const auto message = [facture] {
            MessageBar *barre = MessageBar::current(facture);
            return barre ? barre->text() : QString();
        };
        if (televersement) {
            QTemporaryDir dossier;
            // The failed upload must show its message, then the stored logo again.
            QVERIFY(choisirNouveauLogo(facture, dossier));
            QTRY_COMPARE(message(), u"Échec de l'upload"_s);
        } else {
            answerNextConfirmation(true);
            facture->supprimerLogo();
            QTRY_COMPARE(message(), u"Erreur lors de la suppression"_s);
        }
        QTRY_VERIFY(logoAffiche());
        QCOMPARE(facture->logoUrl(), stocke);
        QVERIFY(facture->findChild<QPushButton *>(u"supprimerLogo"_s)->isVisible());
    }

    // Closed while the lists of a page it reloads are on their way: their replies come to nothing, and
    // nothing of the screen is touched (the sanitizer build reports any touch of the deleted screen).
    void closedWhileItsListsAreRead()
    {
        ParametresFixture f;
        // The screen is held in a unique_ptr so that it can be destroyed in the middle of the
        // test.
        auto e = std::make_unique<Ecran>(f);
        QVERIFY(e->attendre());
        // The replies of both restaurant lists are held so that they are still on their way when
        // the screen goes.
        const QStringList scripts{u"get_tables_restaurant.php"_s, u"get_serveurs_restaurant.php"_s};
        for (const QString &script : scripts)
            f.session.server.enqueue(script, FakeReply::success(QJsonArray()).heldUntilReleased());
        auto *page = e->screen.findChild<TabPage *>(u"pageRestauration"_s);
        QVERIFY(page);
        page->reload();
        for (const QString &script : scripts)
            QTRY_COMPARE(f.session.server.heldCount(script), 1);
        // The screen and its clock are destroyed while both replies are held.
        e.reset();
        // Each held reply is released and delivered after the screen is gone. processEvents runs
        // anything they queued.
        for (const QString &script : scripts)
            QCOMPARE(f.session.server.release(script), 1);
        QTRY_VERIFY(!f.session.waiting());
        QCoreApplication::processEvents();
    }

    void numberedTablesSaveTheLatestRecordAndOnlyStoreWhatTheServerTook()
    {
        ParametresFixture f;
        Ecran e(f);
        QVERIFY(e.attendre());
        InfoHotelPage *info = e.hotel()->pageInformations();
        // The phone number is saved first so that the record held by the screen carries it.
        taper(info, u"telephone"_s, u"25 31 11 11"_s);
        info->boutonEnregistrer()->click();
        QTRY_COMPARE(f.session.server.count(u"save_hotel.php"_s), 1);
        QTRY_VERIFY(!info->enregistrement());

        // One refusal is queued: the first change fails and the flag stays set.
        f.session.server.enqueue(u"save_hotel.php"_s, FakeReply::error(u"Refusé"_s));
        QVERIFY(!QCoro::waitFor(e.screen.changerTablesNumerotees(false)));
        QVERIFY(e.screen.config()->tablesNumerotees);
        // The second change succeeds, clears the flag and sends the latest record, with the phone
        // saved before it.
        QVERIFY(QCoro::waitFor(e.screen.changerTablesNumerotees(false)));
        QVERIFY(!e.screen.config()->tablesNumerotees);
        const QJsonObject envoi = dernierEnvoi(f.session.server, u"save_hotel.php"_s);
        QCOMPARE(envoi.value(u"tables_numerotees"_s).toInt(), 0);
        QCOMPARE(envoi.value(u"telephone"_s).toString(), u"25 31 11 11"_s);
    }

    // Typed settings not yet saved are dropped when the screen is thrown away: by another module, or by
    // Paramètres chosen again more than 60 seconds after its last choice, which makes it anew. Either way
    // the main window asks first, as the refresh does; "Garder mes modifications" keeps the screen with
    // what was typed, the other answer goes. Within 60 seconds the screen stays, and nothing is asked.
    void leavingWithUnsavedEditsAsksFirst_data()
    {
        QTest::addColumn<int>("onglet");
        QTest::addColumn<QString>("champ");
        QTest::addColumn<int>("module");      // chosen next
        QTest::addColumn<int>("secondes");    // after the last choice of Paramètres
        QTest::addColumn<QString>("reponse"); // empty: no question
        // Module 9 is Paramètres itself; 8 and 2 are other modules.
        QTest::newRow("hotel, another module, keep") << 0 << u"nom"_s << 8 << 10 << u"non"_s;
        QTest::newRow("hotel, another module, leave") << 0 << u"nom"_s << 8 << 10 << u"oui"_s;
        QTest::newRow("hotel, again after 61 s, keep") << 0 << u"nom"_s << 9 << 61 << u"non"_s;
        QTest::newRow("hotel, again after 61 s, leave") << 0 << u"nom"_s << 9 << 61 << u"oui"_s;
        // At exactly 60 s the screen is kept and nothing is asked, so the limit is strictly over
        // 60 s.
        QTest::newRow("hotel, again after 60 s") << 0 << u"nom"_s << 9 << 60 << QString();
        QTest::newRow("pool, another module, keep") << 5 << u"tarifExterne"_s << 2 << 10 << u"non"_s;
        QTest::newRow("printer, again after 61 s, leave") << 7 << u"piedTicket"_s << 9 << 61 << u"oui"_s;
    }
    void leavingWithUnsavedEditsAsksFirst()
    {
        QFETCH(int, onglet);
        QFETCH(QString, champ);
        QFETCH(int, module);
        QFETCH(int, secondes);
        QFETCH(QString, reponse);
        // The clock is set before the main window, so the time of the choice of Paramètres is read
        // on it.
        TestClock horloge(QDateTime(QDate(2026, 3, 1), QTime(9, 0)));
        ParametresFixture f;
        DashboardScreen fenetre(f.session.auth, {});
        fenetre.resize(1366, 768);
        fenetre.show();
        fenetre.naviguerVers(9, onglet);
        QPointer<ParametresScreen> ecran = qobject_cast<ParametresScreen *>(fenetre.page());
        QVERIFY(ecran);
        QTRY_VERIFY(ecran->charge());
        // The text as the field shows it, and the key of page 9, are kept for the checks after the
        // choice.
        typeAsUser(ecran, champ, u"123"_s);
        const QString tape = lineEditOf(ecran, champ)->text();
        const QString cle = fenetre.pageKey(9);

        // The clock moves on by the row's seconds, then the next module is chosen, on its tab 1.
        horloge.advance(secondes);
        fenetre.naviguerVers(module, 1);
        // The question, if any, is the visible confirmation dialog of the window.
        QDialog *question = nullptr;
        for (QDialog *d : fenetre.findChildren<QDialog *>(u"confirmation"_s))
            if (d->isVisible())
                question = d;
        QCOMPARE(question != nullptr, !reponse.isEmpty());
        if (question) {
            QCOMPARE(question->windowTitle(), u"Modifications non enregistrées"_s);
            QCOMPARE(question->findChild<QPushButton *>(u"non"_s)->text(), u"Garder mes modifications"_s);
            question->findChild<QPushButton *>(reponse)->click();
        }
        // The screen is deleted later through DeferredDelete, so those events are delivered before
        // the QPointer is checked.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        const bool parti = reponse == u"oui"_s;
        QCOMPARE(ecran.isNull(), parti);
        QCOMPARE(fenetre.moduleActif(), parti ? module : 9);
        // The key of page 9 changes only when Paramètres is left and built anew.
        QCOMPARE(fenetre.pageKey(9) == cle, !(parti && module == 9));
        if (!parti) {
            // The same screen, on the tab with what was typed; nothing was saved.
            QCOMPARE(fenetre.page(), ecran.data());
            QCOMPARE(lineEditOf(ecran, champ)->text(), tape);
            // With no question the screen follows the new choice to tab 1; a kept screen stays on
            // the tab that was typed on.
            QCOMPARE(ecran->ongletCourant(), reponse.isEmpty() ? 1 : onglet);
        } else if (module == 9) {
            // Made anew, it shows what the server holds.
            auto *nouvel = qobject_cast<ParametresScreen *>(fenetre.page());
            QVERIFY(nouvel);
            QTRY_VERIFY(nouvel->charge());
            QVERIFY(lineEditOf(nouvel, champ)->text() != tape);
        }
        // Every request was a read, so leaving never saved what was typed.
        for (const RecordedRequest &r : f.session.server.requests())
            QVERIFY2(r.script.startsWith(u"get_"_s), qPrintable(r.script));
    }

    void shots()
    {
        // Shots are taken only when a folder is set; otherwise the test is skipped.
        if (Screenshots::folder().isEmpty())
            QSKIP("BIVORA_SHOTS not set");
        ParametresFixture f;
        // Two stars are set so that the legal amount and the stars show a rated hotel.
        f.hotel[u"etoiles"_s] = 2;
        Ecran e(f);
        QVERIFY(e.attendre());
        HotelTab *tab = e.hotel();
        Screenshots::inBothThemes([&](bool dark) {
            const QString theme = dark ? u"sombre"_s : u"clair"_s;
            for (const auto &[largeur, nom] : {std::pair{1200, u"large"_s}, std::pair{560, u"etroit"_s}}) {
                e.screen.resize(largeur, 820);
                // Each of the three pages of the hotel tab is saved at each width, after a short
                // wait for the layout.
                for (int i = 0; i < 3; ++i) {
                    tab->barre()->setCurrentIndex(i);
                    QTest::qWait(150);
                    Screenshots::save(&e.screen, u"parametres_hotel_%1_%2_%3"_s.arg(i).arg(nom, theme));
                }
            }
            // F5 over unsaved edits: the page keeps them and asks.
            e.screen.resize(1200, 820);
            tab->barre()->setCurrentIndex(0);
            taper(tab->pageInformations(), u"ville"_s, u"Bobo-Dioulasso"_s);
            e.screen.activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(&e.screen));
            QTest::keyClick(&e.screen, Qt::Key_F5);
            QTest::qWait(150);
            Screenshots::save(&e.screen, u"parametres_f5_modifie_"_s + theme);
            // The visible question is saved as a picture, then answered "non" so the edits stay
            // for the next theme.
            for (QDialog *d : e.screen.findChildren<QDialog *>(u"confirmation"_s))
                if (d->isVisible()) {
                    Screenshots::save(d, u"parametres_f5_question_"_s + theme);
                    d->findChild<QPushButton *>(u"non"_s)->click();
                }
        });
        // A save and a new logo on their way: the save button and the logo's frame turn their rings.
        f.session.server.on(u"save_hotel.php"_s,
                            FakeReply::json(jsonText("{'status':'success'}")).heldUntilReleased());
        // The save and the logo upload are both held so that their busy rings are on screen for
        // the shots.
        f.session.server.on(
            u"upload_logo_hotel.php"_s,
            FakeReply::json(jsonText("{'status':'success','url':'logo.png'}")).heldUntilReleased());
        tab->barre()->setCurrentIndex(1);
        FactureHotelPage *facture = tab->pageFacture();
        facture->marquer();
        facture->boutonEnregistrer()->click();
        QTemporaryDir dossier;
        QVERIFY(choisirNouveauLogo(facture, dossier));
        QTRY_COMPARE(f.session.server.heldCount(u"upload_logo_hotel.php"_s), 1);
        Screenshots::inBothThemes([&](bool dark) {
            QTest::qWait(300);
            Screenshots::save(&e.screen, u"parametres_hotel_occupe_"_s + (dark ? u"sombre"_s : u"clair"_s));
        });
        // Both held replies are released, and the test waits until the logo has finished loading
        // before it ends.
        f.session.server.release(u"save_hotel.php"_s);
        f.session.server.release(u"upload_logo_hotel.php"_s);
        QTRY_VERIFY(!facture->chargementLogo());
    }
};

} // namespace ParametresScreenTests

QTEST_MAIN(ParametresScreenTests::ParametresScreenTest)
#include "parametres_screen_test.moc"
