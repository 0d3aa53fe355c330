// The cash desk of each department: the open period, its totals and the closing dialog.
#include "screens/caisse/arrets/faire_arret_dialog.h"
#include "screens/caisse/arrets/service_arret_tab.h"
#include "screens/caisse/caisse_arrets_screen.h"
#include "support/json_text.h"
#include "support/screenshots.h"
#include "support/signed_in_session.h"
#include "support/test_clock.h"
#include "widgets/busy_button.h"
#include "widgets/kpi_figure.h"
#include "widgets/message_bar.h"
#include "widgets/money_field.h"
#include "widgets/tab_page.h"

#include <QJsonArray>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace {
FakeReply periode(int nbTransactions, const QString &transactions = u"[]"_s,
                  const QString &depuis = u"2026-12-14 08:00:00"_s)
{
    const QString texte =
        u"{'status':'success','data':{'depuis':'%1','nb_transactions':%2,'sys_especes':1000,"
        "'sys_mobile':0,'sys_carte':500,'sys_transfert':2000,'transactions':%3}}"_s.arg(depuis)
            .arg(nbTransactions)
            .arg(transactions);
    return FakeReply::json(jsonText(texte.toUtf8()));
}

const QString deuxTransactions = u"[{'montant':1000,'mode_reglement':'especes','reference':'R1',"
                                 "'created_at':'2026-12-14 09:10:00'},{'montant':500,'mode_reglement':"
                                 "'virement','created_at':'2026-12-14 10:00:00'}]"_s;

CaisseArretData periodeOuverte()
{
    return CaisseArretData(QDateTime(QDate(2026, 12, 14), QTime(8, 0)), 3, 10000, 5000, 0, 2000, {});
}
} // namespace

class CaisseArretsScreenTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init() { _fast.emplace(0.02); }
    void cleanup() { _fast.reset(); }

    void initialTabIsClamped_data()
    {
        QTest::addColumn<int>("demande");
        QTest::addColumn<int>("ouvert");
        QTest::newRow("below") << -1 << 0;
        QTest::newRow("games") << 4 << 4;
        QTest::newRow("above") << 9 << 6;
    }
    void initialTabIsClamped()
    {
        QFETCH(int, demande);
        QFETCH(int, ouvert);
        SignedInSession s;
        CaisseArretsScreen screen(s.auth, demande, u"nav_11_1"_s);
        QCOMPARE(screen.ongletCourant(), ouvert);
    }

    void departmentTabShowsItsOpenPeriod_data()
    {
        QTest::addColumn<FakeReply>("reply");
        QTest::addColumn<TabPage::State>("state");
        QTest::addColumn<bool>("listed");
        QTest::addColumn<bool>("canClose");
        QTest::newRow("takings") << periode(2, deuxTransactions) << TabPage::State::Content << true << true;
        // The count, not the list, allows a closing.
        QTest::newRow("count without rows") << periode(2) << TabPage::State::Content << false << true;
        QTest::newRow("rows without count")
            << periode(0, deuxTransactions) << TabPage::State::Content << true << false;
        QTest::newRow("refused") << FakeReply::error(u"Service inconnu"_s) << TabPage::State::Failed << false
                                 << false;
        QTest::newRow("server down") << FakeReply::html(500) << TabPage::State::Failed << false << false;
    }
    void departmentTabShowsItsOpenPeriod()
    {
        QFETCH(FakeReply, reply);
        QFETCH(TabPage::State, state);
        QFETCH(bool, listed);
        QFETCH(bool, canClose);
        SignedInSession s;
        s.server.on(u"get_caisse_arret.php"_s, reply);
        ServiceArretTab tab(s.auth, u"restaurant"_s, 0, Qt::darkMagenta);
        auto *page = tab.findChild<TabPage *>();
        QTRY_COMPARE(page->state(), state);
        QCOMPARE(s.server.requestsTo(u"get_caisse_arret.php"_s).value(0).query.toString(),
                 u"service=restaurant"_s);
        if (state == TabPage::State::Failed) {
            // "Réessayer" reads the period again.
            s.server.on(u"get_caisse_arret.php"_s, periode(1));
            page->findChild<QPushButton *>(u"retryButton"_s)->click();
            QTRY_COMPARE(page->state(), TabPage::State::Content);
            return;
        }
        QCOMPARE(tab.findChild<QLabel *>(u"nbTransactions"_s)->text().endsWith(u" transaction(s)"_s), true);
        QCOMPARE(tab.findChild<QPushButton *>(u"faireArret"_s)->isEnabled(), canClose);
        QCOMPARE(tab.findChild<QLabel *>(u"aucuneTransaction"_s)->isVisibleTo(&tab), !listed);
        // TOTAL counts the room charges: 1 000 + 0 + 500 + 2 000.
        QCOMPARE(tab.findChild<KpiFigure *>(u"total_TOTAL"_s)->value(), u"3\u202F500\u00A0FCFA"_s);
    }

    // The history is read each time it is shown: going back to "En cours" throws it away.
    void historyIsReadAgainEachTimeItIsShown()
    {
        SignedInSession s;
        s.server.on(u"get_caisse_arret.php"_s, periode(0));
        s.server.on(u"get_historique_arrets.php"_s, FakeReply::success(QJsonArray()));
        ServiceArretTab tab(s.auth, u"restaurant"_s, 0, Qt::darkMagenta);
        tab.resize(900, 700);
        tab.show();
        auto *vues = tab.findChild<QTabBar *>(u"innerTabs"_s);
        vues->setCurrentIndex(1);
        QTRY_COMPARE(s.server.count(u"get_historique_arrets.php"_s), 1);
        vues->setCurrentIndex(0);
        QTest::qWait(250); // past any window in which a reply may be shared
        vues->setCurrentIndex(1);
        QTRY_COMPARE(s.server.count(u"get_historique_arrets.php"_s), 2);
    }

    void periodText_data()
    {
        QTest::addColumn<QDateTime>("depuis");
        QTest::addColumn<QString>("texte");
        QTest::newRow("2010 at midnight")
            << QDateTime(QDate(2010, 1, 1), QTime(0, 0)) << u"Depuis le 01/01/2010 à 00:00"_s;
        QTest::newRow("2009") << QDateTime(QDate(2009, 12, 31), QTime(23, 0))
                              << u"Début de période non défini"_s;
        QTest::newRow("year 0") << QDateTime(QDate(0, 1, 1), QTime(0, 0)) << u"Début de période non défini"_s;
    }
    void periodText()
    {
        QFETCH(QDateTime, depuis);
        QFETCH(QString, texte);
        QCOMPARE(ServiceArretTab::textePeriode(depuis), texte);
    }

    // A period whose start the server left at zero, or sent none, has no start: it is not "now".
    void periodWithoutAStartSaysSo_data()
    {
        QTest::addColumn<QString>("depuis");
        QTest::newRow("zero date") << u"0000-00-00 00:00:00"_s;
        QTest::newRow("empty") << QString();
    }
    void periodWithoutAStartSaysSo()
    {
        QFETCH(QString, depuis);
        SignedInSession s;
        s.server.on(u"get_caisse_arret.php"_s, periode(1, u"[]"_s, depuis));
        ServiceArretTab tab(s.auth, u"restaurant"_s, 0, Qt::darkMagenta);
        QTRY_COMPARE(tab.findChild<TabPage *>()->state(), TabPage::State::Content);
        QCOMPARE(tab.findChild<QLabel *>(u"periodeTexte"_s)->text(), u"Début de période non défini"_s);
    }

    void closingGapFollowsEachKeystroke_data()
    {
        QTest::addColumn<QString>("tape");
        QTest::addColumn<QString>("ecart");
        QTest::addColumn<bool>("envoyable");
        // System cash is 10 000.
        QTest::newRow("nothing") << QString() << QString() << true;
        QTest::newRow("zero") << u"0"_s << u"-10\u202F000\u00A0FCFA"_s << true;
        QTest::newRow("exact") << u"10000"_s << u"+0\u00A0FCFA"_s << true;
        QTest::newRow("space groups") << u"150 000"_s << u"+140\u202F000\u00A0FCFA"_s << true;
        QTest::newRow("decimal comma") << u"150000,5"_s << u"+140\u202F001\u00A0FCFA"_s << true;
        QTest::newRow("not a number") << u"abc"_s << QString() << false;
        QTest::newRow("negative") << u"-5"_s << QString() << false;
    }
    void closingGapFollowsEachKeystroke()
    {
        QFETCH(QString, tape);
        QFETCH(QString, ecart);
        QFETCH(bool, envoyable);
        SignedInSession s;
        CaisseService caisse(s.auth);
        FaireArretDialog dialog(periodeOuverte(), Qt::darkBlue, caisse, u"restaurant"_s);
        QTest::keyClicks(dialog.champ(u"especes"_s)->lineEdit(), tape);
        QCOMPARE(dialog.ecart(u"especes"_s)->text(), ecart);
        QCOMPARE(dialog.submitButton()->isEnabled(), envoyable);
        QCOMPARE(dialog.champ(u"especes"_s)->error().isEmpty(), envoyable);
    }

    void closingSendsTheCountedAmounts()
    {
        SignedInSession s;
        s.server.on(u"fermer_caisse_arret.php"_s, FakeReply::json(jsonText("{'status':'success'}")));
        s.server.on(u"get_caisse_arret.php"_s, periode(0));
        ServiceArretTab tab(s.auth, u"piscine"_s, 0, Qt::darkCyan);
        CaisseService caisse(s.auth);
        FaireArretDialog dialog(periodeOuverte(), Qt::darkCyan, caisse, u"piscine"_s, &tab);
        QSignalSpy enregistre(&dialog, &FaireArretDialog::arretEnregistre);
        dialog.show();
        QTest::keyClicks(dialog.champ(u"especes"_s)->lineEdit(), u"150 000"_s);
        QTest::keyClicks(dialog.champ(u"carte"_s)->lineEdit(), u"2500,5"_s);
        dialog.findChild<QPlainTextEdit *>(u"notes"_s)->setPlainText(u"  billet abîmé "_s);
        dialog.submitButton()->click();
        QTRY_COMPARE(enregistre.size(), 1);
        QVERIFY(!dialog.isVisible());
        QCOMPARE(s.server.requestsTo(u"fermer_caisse_arret.php"_s).value(0).body,
                 "{\"service\":\"piscine\",\"cnt_especes\":150000.0,\"cnt_mobile\":0.0,\"cnt_carte\":2500.5,"
                 "\"notes\":\"billet abîmé\"}");
    }

    void refusalKeepsWhatWasTyped_data()
    {
        QTest::addColumn<FakeReply>("reply");
        QTest::addColumn<QString>("message");
        QTest::newRow("server message")
            << FakeReply::json(jsonText("{'status':'error','message':'Caisse close'}")) << u"Caisse close"_s;
        QTest::newRow("no message") << FakeReply::json(jsonText("{'status':'error'}"), 400)
                                    << u"Erreur lors de l'enregistrement"_s;
    }
    void refusalKeepsWhatWasTyped()
    {
        QFETCH(FakeReply, reply);
        QFETCH(QString, message);
        SignedInSession s;
        s.server.on(u"fermer_caisse_arret.php"_s, reply);
        CaisseService caisse(s.auth);
        FaireArretDialog dialog(periodeOuverte(), Qt::darkBlue, caisse, u"jeux"_s);
        dialog.show();
        QTest::keyClicks(dialog.champ(u"mobile_money"_s)->lineEdit(), u"5000"_s);
        dialog.submitButton()->click();
        QTRY_VERIFY(!dialog.isBusy());
        QVERIFY(dialog.isVisible());
        QCOMPARE(dialog.champ(u"mobile_money"_s)->text(), u"5000"_s);
        QCOMPARE(MessageBar::current(&dialog)->text(), message);
    }

    // A closing whose reply never came may have been recorded: it is never sent a second time when the
    // open period read again shows it went through.
    void lostReplyIsCheckedBeforeAnotherAttempt_data()
    {
        QTest::addColumn<bool>("recorded");
        QTest::newRow("recorded by the server") << true;
        QTest::newRow("not recorded") << false;
    }
    void lostReplyIsCheckedBeforeAnotherAttempt()
    {
        QFETCH(bool, recorded);
        SignedInSession s;
        s.server.on(u"fermer_caisse_arret.php"_s,
                    FakeReply::json(jsonText("{'status':'success'}")).delayedBy(2s));
        s.server.on(u"get_caisse_arret.php"_s, recorded ? periode(0, u"[]"_s, u"2026-12-14 18:00:00"_s)
                                                        : periode(3, u"[]"_s, u"2026-12-14 08:00:00"_s));
        CaisseService caisse(s.auth);
        FaireArretDialog dialog(periodeOuverte(), Qt::darkBlue, caisse, u"hebergement"_s);
        QSignalSpy enregistre(&dialog, &FaireArretDialog::arretEnregistre);
        dialog.show();
        dialog.submitButton()->click();
        QTRY_VERIFY_WITH_TIMEOUT(!dialog.isBusy(), 5000);
        QCOMPARE(s.server.count(u"fermer_caisse_arret.php"_s), 1);
        QCOMPARE(s.server.count(u"get_caisse_arret.php"_s), 1);
        QCOMPARE(enregistre.size(), recorded ? 1 : 0);
        QCOMPARE(dialog.isVisible(), !recorded);
        if (!recorded)
            QVERIFY(MessageBar::current(&dialog)->text().startsWith(u"Erreur réseau"_s));
    }

    void screenshots()
    {
        if (Screenshots::folder().isEmpty())
            QSKIP("BIVORA_SHOTS not set");
        Screenshots::inBothThemes([](bool dark) {
            const QString theme = dark ? u"dark"_s : u"light"_s;
            SignedInSession s;
            s.server.on(u"get_caisse_arret.php"_s, periode(2, deuxTransactions));
            for (const QSize taille : {QSize(1400, 820), QSize(560, 820)}) {
                CaisseArretsScreen screen(s.auth, 1, u"nav_11_1"_s);
                screen.resize(taille);
                screen.show();
                auto *page = screen.findChild<TabPage *>();
                QTRY_VERIFY(page && page->state() == TabPage::State::Content);
                const QString largeur = taille.width() > 1000 ? u"wide"_s : u"narrow"_s;
                QVERIFY(Screenshots::save(&screen, u"caisse-%1-%2"_s.arg(largeur, theme)));
                auto *tab = screen.findChild<ServiceArretTab *>();
                tab->findChild<QPushButton *>(u"faireArret"_s)->click();
                auto *dialog = screen.findChild<FaireArretDialog *>();
                QVERIFY(dialog);
                QTest::keyClicks(dialog->champ(u"especes"_s)->lineEdit(), u"900"_s);
                QTest::keyClicks(dialog->champ(u"carte"_s)->lineEdit(), u"abc"_s);
                QVERIFY(Screenshots::save(dialog, u"caisse-arret-%1-%2"_s.arg(largeur, theme)));
                dialog->reject();
                s.server.on(u"get_caisse_arret.php"_s, FakeReply::html(500));
                page->reload();
                QTRY_COMPARE(page->state(), TabPage::State::Failed);
                QVERIFY(Screenshots::save(&screen, u"caisse-failed-%1-%2"_s.arg(largeur, theme)));
                s.server.on(u"get_caisse_arret.php"_s, periode(2, deuxTransactions));
            }
        });
    }

private:
    std::optional<TimeScale> _fast;
};

QTEST_MAIN(CaisseArretsScreenTest)
#include "caisse_arrets_screen_test.moc"
