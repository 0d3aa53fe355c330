// Windows and dialogs on a small desk screen (1366 × 768): the main window, the new laundry order and any
// dialog that asks for more room than the screen has open inside it, their actions above its foot; a dialog
// whose content grew once shown grows to show it.
#include "app/bivora_app.h"
#include "screens/pressing/commandes/commandes_pressing_tab.h"
#include "screens/pressing/nouvelle/nouvelle_commande_pressing_dialog.h"
#include "screens/pressing/pressing_screen.h"
#include "services/auth_service.h"
#include "support/demo_session.h"
#include "support/temp_preferences.h"
#include "support/user_steps.h"
#include "widgets/dialog_placement.h"
#include "widgets/notice_box.h"
#include "widgets/tab_page.h"

#include <QDialog>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace desk_screen_test {

QRect bureau()
{
    return QGuiApplication::primaryScreen()->availableGeometry();
}

// Where a widget is on the screen.
QRect surEcran(const QWidget *w)
{
    return QRect(w->mapToGlobal(QPoint(0, 0)), w->size());
}

class DeskScreenTest : public QObject
{
    Q_OBJECT

public:
    // Before the application exists: the test platform's one screen is a desk screen of 1366 × 768.
    static void initMain()
    {
        const QString chemin = QDir::temp().filePath(u"bivora-desk-screen-1366x768.json"_s);
        QFile fichier(chemin);
        if (fichier.open(QIODevice::WriteOnly | QIODevice::Truncate))
            fichier.write(R"({"screens":[{"name":"desk","x":0,"y":0,"width":1366,"height":768,)"
                          R"("logicalDpi":96,"logicalBaseDpi":96,"dpr":1}]})");
        qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + QFile::encodeName(chemin));
    }

private Q_SLOTS:
    void theScreenIsADeskScreen() { QCOMPARE(bureau().size(), QSize(1366, 768)); }

    // The window would rather be 1280 × 800; here it takes what the screen has, whole.
    void theMainWindowOpensInsideTheScreen()
    {
        TempPreferences prefs;
        AuthService auth;
        BivoraApp app(auth, false);
        app.placerSurEcran();
        app.show();
        QVERIFY(QTest::qWaitForWindowExposed(&app));
        QCOMPARE(app.width(), 1280);
        QVERIFY2(bureau().contains(app.frameGeometry()),
                 qPrintable(u"%1,%2 %3×%4"_s.arg(app.x()).arg(app.y()).arg(app.width()).arg(app.height())));
    }

    // The new laundry order asks for most of the window's height: its "Enregistrer" stays on screen.
    void theNewLaundryOrderKeepsItsSaveOnScreen()
    {
        DemoSession demo(u"pressing"_s);
        QVERIFY2(demo.hotel.isLoaded(), qPrintable(demo.hotel.error()));
        PressingScreen screen(demo.auth, 0, u"nav_7_1"_s);
        DialogPlacement::fit(&screen, QSize(1280, 800));
        screen.show();
        QTRY_COMPARE(screen.page(0)->state(), TabPage::State::Content);
        clickAsUser(qobject_cast<CommandesPressingTab *>(screen.vue(0))->boutonNouvelle());
        auto *dialog = screen.findChild<NouvelleCommandePressingDialog *>();
        QVERIFY(dialog);
        QVERIFY(QTest::qWaitForWindowExposed(dialog));
        QVERIFY(bureau().contains(dialog->frameGeometry()));
        QVERIFY(bureau().contains(surEcran(dialog->submitButton())));
    }

    // Any window that asks for more than the screen, or opens partly off it, is brought inside it.
    void anyDialogIsKeptOnScreen_data()
    {
        QTest::addColumn<QSize>("taille");
        QTest::addColumn<QPoint>("position");
        QTest::newRow("taller and wider than the screen") << QSize(1600, 1000) << QPoint(0, 0);
        QTest::newRow("its foot below the screen") << QSize(500, 600) << QPoint(300, 400);
    }
    void anyDialogIsKeptOnScreen()
    {
        QFETCH(QSize, taille);
        QFETCH(QPoint, position);
        DialogPlacement::keepOnScreen(); // as the application's start does
        QDialog dialog;
        dialog.resize(taille);
        dialog.move(position);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        QVERIFY(bureau().contains(dialog.frameGeometry()));
        QCOMPARE(dialog.size(), taille.boundedTo(DialogPlacement::sizeWithin(taille, bureau())));
    }

    // A dialog already shown whose line became a notice that wraps grows to show it whole (Qt does not
    // count wrapped text in a window's minimum size, and would cut it); it keeps its width, and never
    // shrinks when the notice goes.
    void aShownDialogGrowsToShowAWrappedNoticeWhole()
    {
        QDialog dialog;
        auto *colonne = new QVBoxLayout(&dialog);
        auto *ligne = new QLabel(u"Chargement des chambres…"_s);
        colonne->addWidget(ligne);
        NoticeBox *avis = NoticeBox::readFailure(
            u"Impossible de lire les chambres occupées"_s, u"reessayer"_s, [] {}, &dialog);
        avis->setText(u"Le serveur n'a pas répondu dans le délai imparti, réessayez dans un instant."_s);
        colonne->addWidget(avis);
        dialog.resize(320, dialog.sizeHint().height());
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));

        ligne->hide();
        avis->show();
        DialogPlacement::growToFit(avis);
        QCOMPARE(dialog.width(), 320);
        QVERIFY(dialog.height() >= dialog.heightForWidth(320));
        QTRY_VERIFY(avis->height() >= avis->heightForWidth(avis->width()));
        QVERIFY(bureau().contains(dialog.frameGeometry()));

        const QSize grandi = dialog.size();
        avis->hide();
        ligne->show();
        DialogPlacement::growToFit(avis);
        QCOMPARE(dialog.size(), grandi);
    }
};

} // namespace desk_screen_test

QTEST_MAIN(desk_screen_test::DeskScreenTest)
#include "desk_screen_test.moc"
