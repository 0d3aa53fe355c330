// The cash desk of each department: the open period, its totals and the closing dialog.
#include "base/formatters.h"
#include "screens/caisse/arrets/faire_arret_dialog.h"
#include "screens/caisse/arrets/historique_arret_view.h"
#include "screens/caisse/arrets/service_arret_tab.h"
#include "screens/caisse/caisse_arrets_screen.h"
#include "services/write_once.h"
#include "support/json_text.h"
#include "support/money_hotel.h"
#include "support/screen_checks.h"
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

// The period the closing dialog reads when it opens: 10 000 in cash, 5 000 by mobile money.
QJsonObject periodeOuverte(const QJsonValue &depuis = u"2026-12-14 08:00:00"_s)
{
    QJsonObject p{{u"nb_transactions"_s, 3}, {u"sys_especes"_s, 10000},  {u"sys_mobile"_s, 5000},
                  {u"sys_carte"_s, 0},       {u"sys_transfert"_s, 2000}, {u"transactions"_s, QJsonArray{}}};
    if (!depuis.isUndefined())
        p.insert(u"depuis"_s, depuis);
    return p;
}

// A closing dialog on a server that keeps the period and the closings.
struct Arret
{
    explicit Arret(const QJsonValue &depuis = u"2026-12-14 08:00:00"_s)
    {
        serveur.periode = periodeOuverte(depuis);
        ouvrir();
    }
    void ouvrir(const QString &service = u"restaurant"_s)
    {
        dialog.reset(new FaireArretDialog(Qt::darkBlue, caisse, service));
        QObject::connect(dialog.get(), &FaireArretDialog::arretEnregistre, dialog.get(),
                         [this] { ++enregistres; });
        QObject::connect(dialog.get(), &FaireArretDialog::arretAnterieurEnregistre, dialog.get(),
                         [this] { ++anterieurs; });
        dialog->show();
    }
    // Types what was counted, as the cashier does.
    void compter(double especes)
    {
        dialog->champ(u"especes"_s)->lineEdit()->setText(QString::number(especes, 'f', 0));
    }
    QString message() const
    {
        MessageBar *bar = MessageBar::current(dialog.get());
        return bar ? bar->text() : QString();
    }
    // The closings of a department the server holds.
    QList<double> arretsDe(const QString &service) const
    {
        QList<double> comptes;
        for (const QJsonValue &v : serveur.arrets)
            if (v[u"service"_s].toString() == service)
                comptes.append(v[u"cnt_especes"_s].toDouble());
        return comptes;
    }
    bool lue()
    {
        return QTest::qWaitFor([this] { return dialog->periodeLue(); });
    }
    void envoyer()
    {
        dialog->submitButton()->click();
        QTRY_VERIFY_WITH_TIMEOUT(!dialog->isBusy(), 10000);
    }

    // Today, held still: a test moves it past the time the server could take to finish a lost write.
    TestClock horloge{QDateTime::currentDateTime()};
    SignedInSession s;
    MoneyHotel serveur{s.server};
    CaisseService caisse{s.auth};
    std::unique_ptr<FaireArretDialog> dialog;
    int enregistres = 0;
    int anterieurs = 0;
};

// The morning's closing (3 transactions since 08:00) counted at `especes` in cash, as the desk is told of it.
QString arretDuMatinLibelle(double especes)
{
    return u"l'arrêt de caisse de 3 transaction(s) depuis le 14/12/2026 à 08:00, compté à %1 en espèces, %2 "
           u"en "
           "Mobile Money et %2 par carte"_s.arg(Formatters::montant(especes), Formatters::montant(0));
}

// What a desk is told when it is found recorded in place of another closing.
QString arretDuMatin(double especes)
{
    return Api::WriteText::earlierMadeOf(arretDuMatinLibelle(especes));
}
} // namespace

class CaisseArretsScreenTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:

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
        QTest::newRow("none (a department never closed)") << QDateTime() << u"Début de période non défini"_s;
    }
    void periodText()
    {
        QFETCH(QDateTime, depuis);
        QFETCH(QString, texte);
        QCOMPARE(ServiceArretTab::textePeriode(depuis.isValid() ? std::optional(depuis) : std::nullopt),
                 texte);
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
        Arret a;
        QVERIFY(a.lue());
        QTest::keyClicks(a.dialog->champ(u"especes"_s)->lineEdit(), tape);
        QCOMPARE(a.dialog->ecart(u"especes"_s)->text(), ecart);
        QCOMPARE(a.dialog->submitButton()->isEnabled(), envoyable);
        QCOMPARE(a.dialog->champ(u"especes"_s)->error().isEmpty(), envoyable);
    }

    void closingSendsTheCountedAmounts()
    {
        Arret a;
        QVERIFY(a.lue());
        QTest::keyClicks(a.dialog->champ(u"especes"_s)->lineEdit(), u"150 000"_s);
        QTest::keyClicks(a.dialog->champ(u"carte"_s)->lineEdit(), u"2500,5"_s);
        a.dialog->findChild<QPlainTextEdit *>(u"notes"_s)->setPlainText(u"  billet abîmé "_s);
        a.envoyer();
        QCOMPARE(a.enregistres, 1);
        QVERIFY(!a.dialog->isVisible());
        QCOMPARE(
            a.s.server.requestsTo(u"fermer_caisse_arret.php"_s).value(0).body,
            "{\"service\":\"restaurant\",\"cnt_especes\":150000.0,\"cnt_mobile\":0.0,\"cnt_carte\":2500.5,"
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
        Arret a;
        a.s.server.on(u"fermer_caisse_arret.php"_s, reply);
        QVERIFY(a.lue());
        QTest::keyClicks(a.dialog->champ(u"mobile_money"_s)->lineEdit(), u"5000"_s);
        a.envoyer();
        QVERIFY(a.dialog->isVisible());
        QCOMPARE(a.dialog->champ(u"mobile_money"_s)->text(), u"5000"_s);
        QCOMPARE(MessageBar::current(a.dialog.get())->text(), message);
    }

    // The till is compared with the period as the server holds it when the dialog opens, and a period
    // that cannot be read leaves nothing to close.
    void dialogReadsThePeriodAgain()
    {
        Arret a;
        QVERIFY(a.lue());
        QCOMPARE(a.dialog->findChild<QLabel *>(u"sys_especes"_s)->text(), u"Sys: 10\u202F000\u00A0FCFA"_s);
        a.serveur.lecturesEnPanne(u"get_caisse_arret.php"_s, 1);
        a.ouvrir();
        QTRY_VERIFY(a.dialog->findChild<QPushButton *>(u"retryButton"_s) &&
                    a.dialog->findChild<QPushButton *>(u"retryButton"_s)->isVisibleTo(a.dialog.get()));
        QVERIFY(!a.dialog->periodeLue());
        QVERIFY(!a.dialog->submitButton()->isEnabled());
        a.dialog->findChild<QPushButton *>(u"retryButton"_s)->click();
        QVERIFY(a.lue());
    }

    // A period with no transaction, empty when the dialog opens or emptied since by another desk's
    // closing: nothing is sent, and the dialog says why.
    void aPeriodWithNothingInItIsNotClosed_data()
    {
        QTest::addColumn<bool>("videeDepuis");
        QTest::newRow("empty when opened") << false;
        QTest::newRow("closed at another desk meanwhile") << true;
    }
    void aPeriodWithNothingInItIsNotClosed()
    {
        QFETCH(bool, videeDepuis);
        Arret a;
        const QJsonObject vide{{u"nb_transactions"_s, 0}, {u"sys_especes"_s, 0},
                               {u"sys_mobile"_s, 0},      {u"sys_carte"_s, 0},
                               {u"sys_transfert"_s, 0},   {u"transactions"_s, QJsonArray{}}};
        if (!videeDepuis) {
            a.serveur.periode = vide;
            a.ouvrir();
        }
        QVERIFY(a.lue());
        a.dialog->champ(u"especes"_s)->lineEdit()->setText(u"9500"_s);
        if (videeDepuis) {
            QVERIFY(a.dialog->submitButton()->isEnabled());
            a.serveur.periode = vide;
            a.envoyer();
        }
        QCOMPARE(MessageBar::current(a.dialog.get())->text(),
                 u"Aucune opération depuis la dernière clôture"_s);
        QVERIFY(!a.dialog->submitButton()->isEnabled());
        QCOMPARE(a.s.server.count(u"fermer_caisse_arret.php"_s), 0);
        QCOMPARE(a.enregistres, 0);
    }

    // The closing, answered after the time-out, cut off after or before the server recorded it, or
    // refused, with the dialog closed and opened again or not before the next attempt, and a department
    // closed for the first time (no start): the history ends with one closing, and "enregistré" is said
    // only once it holds it.
    void closingRecordedOnceWhateverBecomesOfItsReply_data()
    {
        QTest::addColumn<MoneyHotel::Panne>("panne");
        QTest::addColumn<bool>("rouvrir");
        QTest::addColumn<bool>("premierArret");
        const auto pannes = MoneyHotel::pannesEssayees();
        for (const auto &[nom, panne] : pannes)
            for (bool rouvrir : {false, true})
                for (bool premier : {false, true})
                    QTest::newRow(qPrintable(u"%1%2%3"_s.arg(nom, rouvrir ? u", reopened"_s : QString(),
                                                             premier ? u", first closing"_s : QString())))
                        << panne << rouvrir << premier;
    }
    void closingRecordedOnceWhateverBecomesOfItsReply()
    {
        QFETCH(MoneyHotel::Panne, panne);
        QFETCH(bool, rouvrir);
        QFETCH(bool, premierArret);
        Arret a(premierArret ? QJsonValue(QJsonValue::Undefined) : QJsonValue(u"2026-12-14 08:00:00"_s));
        a.serveur.panne(u"fermer_caisse_arret.php"_s, panne);
        for (int tentative = 0; tentative < 3 && a.enregistres == 0; ++tentative) {
            if (tentative > 0 && rouvrir)
                a.ouvrir();
            QVERIFY(a.lue());
            if (!a.dialog->aVerifier())
                a.dialog->champ(u"especes"_s)->lineEdit()->setText(u"9500"_s);
            // Each attempt comes once the server could have finished the one before.
            a.horloge.advance(120);
            a.envoyer();
            QCOMPARE(a.enregistres == 1, !a.dialog->isVisible());
        }
        QCOMPARE(a.enregistres, 1);
        QCOMPARE(a.serveur.arrets.size(), 1);
        QCOMPARE(a.serveur.arrets.at(0)[u"cnt_especes"_s].toDouble(), 9500.0);
    }

    // A closing whose reply was lost and which the history does not show yet: "Vérifier" lets it be sent
    // again only once the server could have finished; sooner, it stays unknown and sends nothing.
    void checkedClosingSaysAbsentOnlyOnceItCouldTell_data() { MoneyHotel::lignesVerification(); }
    void checkedClosingSaysAbsentOnlyOnceItCouldTell()
    {
        QFETCH(MoneyHotel::Panne, panne);
        QFETCH(int, attente);
        QFETCH(int, issue);
        Arret a;
        a.serveur.panne(u"fermer_caisse_arret.php"_s, panne);
        QVERIFY(a.lue());
        a.dialog->champ(u"especes"_s)->lineEdit()->setText(u"9500"_s);
        a.envoyer();
        QVERIFY(a.dialog->aVerifier());
        QCOMPARE(MessageBar::current(a.dialog.get())->text(), Api::WriteText::tooSoon);
        a.horloge.advance(attente);
        a.serveur.finirLesEcrituresLentes();
        a.envoyer(); // "Vérifier"
        QCOMPARE(a.s.server.count(u"fermer_caisse_arret.php"_s), 1);
        switch (Api::WriteOutcome::Kind(issue)) {
        case Api::WriteOutcome::Kind::Unknown:
            QVERIFY(a.dialog->aVerifier());
            QCOMPARE(MessageBar::current(a.dialog.get())->text(), Api::WriteText::tooSoon);
            QVERIFY(a.serveur.arrets.isEmpty());
            return;
        case Api::WriteOutcome::Kind::NotDone:
            // Said not recorded, and the closing may be sent again, once.
            QVERIFY(!a.dialog->aVerifier());
            QCOMPARE(a.dialog->submitButton()->text(), u"Enregistrer l'arrêt"_s);
            QCOMPARE(MessageBar::current(a.dialog.get())->text(), Api::WriteText::absent);
            QCOMPARE(a.enregistres, 0);
            a.envoyer();
            QCOMPARE(a.s.server.count(u"fermer_caisse_arret.php"_s), 2);
            break;
        case Api::WriteOutcome::Kind::Done:
            break;
        }
        QCOMPARE(a.enregistres, 1);
        QCOMPARE(a.serveur.arrets.size(), 1);
    }

    // A lost reply whose read-back fails: the outcome is unknown and the dialog offers to check, which
    // sends nothing.
    void unknownClosingOffersACheck()
    {
        Arret a;
        a.serveur.panne(u"fermer_caisse_arret.php"_s, MoneyHotel::Panne::Coupee);
        a.serveur.relectureEnPanne(u"fermer_caisse_arret.php"_s, 1, u"get_historique_arrets.php"_s, 1);
        QVERIFY(a.lue());
        a.envoyer();
        QVERIFY(a.dialog->aVerifier());
        QVERIFY(MessageBar::current(a.dialog.get())->text().startsWith(u"Résultat inconnu"_s));
        QCOMPARE(a.dialog->submitButton()->text(), u"Vérifier"_s);
        // The check looks for the closing as it was sent, whatever moved since: its counts stay locked.
        QVERIFY(!a.dialog->champ(u"especes"_s)->isEnabled());
        QVERIFY(!a.dialog->findChild<QPlainTextEdit *>(u"notes"_s)->isEnabled());
        a.serveur.vendre(u"restaurant"_s, 1500, u"carte"_s);
        a.envoyer();
        QCOMPARE(a.enregistres, 1);
        QCOMPARE(a.s.server.count(u"fermer_caisse_arret.php"_s), 1);
    }

    // The morning's closing of the restaurant is lost (found recorded later, found absent once the server
    // could have finished, or left unknown while the history cannot be read) and the dialog put away; the
    // desk may look at the restaurant's history before going on; then the same closing is pressed again, or
    // the evening's with other counts after a sale, or another department's. Each closing reaches the server
    // once, none is lost, and none is said recorded through another's attempt.
    void aLaterClosingIsNeverTakenForAnEarlierOne_data()
    {
        QTest::addColumn<QString>("avant");
        QTest::addColumn<QString>("ensuite");
        QTest::addColumn<bool>("historiqueLu");
        for (const bool lu : {false, true})
            for (const char *avant : {"found", "absent", "unknown"})
                for (const char *ensuite : {"same", "other counts", "other department"})
                    QTest::addRow("%s, %s%s", avant, ensuite, lu ? ", history read between" : "")
                        << QString::fromUtf8(avant) << QString::fromUtf8(ensuite) << lu;
    }
    void aLaterClosingIsNeverTakenForAnEarlierOne()
    {
        QFETCH(QString, avant);
        QFETCH(QString, ensuite);
        QFETCH(bool, historiqueLu);
        const bool autreService = ensuite == u"other department";
        Arret a;
        const QString fermer = u"fermer_caisse_arret.php"_s, historique = u"get_historique_arrets.php"_s;
        a.serveur.panne(fermer,
                        avant == u"absent" ? MoneyHotel::Panne::CoupeeAvant : MoneyHotel::Panne::Coupee);
        // Found: the read right after the write fails, the next one shows it. Unknown: the restaurant's next
        // ones fail too, the history's as the dialog's check. Each is awaited before the next begins.
        const bool inconnu = avant == u"unknown";
        if (avant != u"absent")
            a.serveur.relectureEnPanne(fermer, 1, historique,
                                       1 + (inconnu && !autreService ? 1 : 0) +
                                           (inconnu && historiqueLu ? 1 : 0));
        QVERIFY(a.lue());
        a.compter(9500);
        a.envoyer();
        QVERIFY(a.dialog->aVerifier());
        a.dialog->reject(); // "Annuler": the closing stays unknown, the dialog goes
        a.horloge.advance(120);

        const QString matin = arretDuMatinLibelle(9500);
        if (historiqueLu) {
            // The history read settles the morning's closing and says so, once: another look at it says
            // nothing more. One that cannot be read settles nothing.
            const QString attendu = inconnu             ? QString()
                                    : avant == u"found" ? u"vert|"_s + Api::WriteText::settledRecorded(matin)
                                                        : u"orange|"_s + Api::WriteText::settledAbsent(matin);
            for (int fois = 0; fois < (inconnu ? 1 : 2); ++fois) {
                HistoriqueArretView vue(a.s.auth, u"restaurant"_s, Qt::darkBlue);
                vue.show();
                auto *page = vue.findChild<TabPage *>();
                QTRY_VERIFY(page->state() != TabPage::State::Loading);
                QCOMPARE(page->state() == TabPage::State::Failed, inconnu);
                if (fois == 0 && !inconnu)
                    QTRY_COMPARE(messageColoured(&vue), attendu);
                else
                    QCOMPARE(messageColoured(&vue), QString());
            }
        }

        const QString service = autreService ? u"bar"_s : u"restaurant"_s;
        if (autreService)
            a.serveur.periodes.insert(u"bar"_s, periodeOuverte());
        if (ensuite == u"other counts")
            a.serveur.vendre(u"restaurant"_s, 2500, u"especes"_s);
        a.ouvrir(service);
        QVERIFY(a.lue());
        const double compte = ensuite == u"other counts" ? 12000 : autreService ? 4000 : 9500;
        a.compter(compte);
        a.envoyer();

        const bool matinEnregistre = avant != u"absent";
        if (autreService) {
            // Another till, another closing: it goes at once, whatever became of the restaurant's.
            QCOMPARE(a.enregistres, 1);
            QCOMPARE(a.arretsDe(u"bar"_s), QList<double>{4000});
            QCOMPARE(a.arretsDe(u"restaurant"_s).size(), matinEnregistre ? 1 : 0);
            QCOMPARE(a.s.server.count(fermer), 2);
            return;
        }
        if (avant == u"absent") {
            // Not recorded: this press sends it, once.
            QCOMPARE(a.enregistres, 1);
            QCOMPARE(a.arretsDe(u"restaurant"_s), QList<double>{compte});
            QCOMPARE(a.s.server.count(fermer), 2);
            return;
        }
        const bool vente = ensuite == u"other counts";
        if (historiqueLu && !inconnu) {
            // Seen recorded in the history: the period the dialog opened on is the evening's, and only a sale
            // since gives it something to close; nothing is said of the morning's again.
            QCOMPARE(a.anterieurs, 0);
            QCOMPARE(a.s.server.count(fermer), vente ? 2 : 1);
            QCOMPARE(a.arretsDe(u"restaurant"_s), vente ? (QList<double>{12000, 9500}) : QList<double>{9500});
            QCOMPARE(a.enregistres, vente ? 1 : 0);
            if (!vente) {
                QVERIFY(a.dialog->findChild<QLabel *>(u"resume"_s)->text().startsWith(u"0 transaction(s)"_s));
                QVERIFY(!a.dialog->submitButton()->isEnabled());
            }
            return;
        }
        if (avant == u"unknown") {
            // Nothing is sent while the morning's stays unknown, which is named (the period read again makes
            // this closing another one); "Vérifier" looks again once it can be read.
            QCOMPARE(a.message(), Api::WriteText::heldBy(arretDuMatinLibelle(9500)));
            QVERIFY(a.dialog->aVerifier());
            QVERIFY(!a.dialog->champ(u"especes"_s)->isEnabled());
            QCOMPARE(a.s.server.count(fermer), 1);
            a.envoyer();
        }
        // The morning's is found recorded: said so, this one not sent, the period read again and shown.
        QCOMPARE(a.enregistres, 0);
        QCOMPARE(a.anterieurs, 1);
        QVERIFY(!a.dialog->aVerifier());
        QCOMPARE(a.s.server.count(fermer), 1);
        QCOMPARE(a.arretsDe(u"restaurant"_s), QList<double>{9500});
        // Neither a failure nor this closing's success: in orange.
        QCOMPARE(messageColoured(a.dialog.get()),
                 u"orange|"_s + arretDuMatin(9500) +
                     (vente ? QString() : u" Aucune opération depuis la dernière clôture."_s));
        QVERIFY(a.dialog->findChild<QLabel *>(u"resume"_s)
                    ->text()
                    .startsWith(vente ? u"1 transaction(s)"_s : u"0 transaction(s)"_s));
        QCOMPARE(a.dialog->submitButton()->isEnabled(), vente);
        if (!vente)
            return;
        // The next press closes the evening's period, once.
        a.envoyer();
        QCOMPARE(a.enregistres, 1);
        QCOMPARE(a.arretsDe(u"restaurant"_s), (QList<double>{12000, 9500}));
        QCOMPARE(a.s.server.count(fermer), 2);
    }

    // The closing's reply lost and the dialog put away: the till still shows the period it closed. Its
    // history read shows the closing and settles it; back on "En cours", the period is read again.
    void aClosingTheHistorySettlesEmptiesThePeriodShown()
    {
        TestClock horloge{QDateTime::currentDateTime()};
        SignedInSession s;
        MoneyHotel serveur{s.server};
        serveur.periode = periodeOuverte();
        const QString fermer = u"fermer_caisse_arret.php"_s;
        serveur.panne(fermer, MoneyHotel::Panne::Coupee);
        serveur.relectureEnPanne(fermer, 1, u"get_historique_arrets.php"_s, 1);
        ServiceArretTab tab(s.auth, u"restaurant"_s, 0, Qt::darkMagenta);
        tab.resize(900, 700);
        tab.show();
        auto *transactions = tab.findChild<QLabel *>(u"nbTransactions"_s);
        QTRY_COMPARE(transactions->text(), u"3 transaction(s)"_s);
        tab.findChild<QPushButton *>(u"faireArret"_s)->click();
        auto *dialog = tab.findChild<FaireArretDialog *>();
        QTRY_VERIFY(dialog->periodeLue());
        dialog->champ(u"especes"_s)->lineEdit()->setText(u"9500"_s);
        dialog->submitButton()->click();
        QTRY_VERIFY(dialog->aVerifier() && !dialog->isBusy());
        dialog->reject();
        horloge.advance(120);

        auto *vues = tab.findChild<QTabBar *>(u"innerTabs"_s);
        vues->setCurrentIndex(1);
        QTRY_COMPARE(messageColoured(&tab),
                     u"vert|"_s + Api::WriteText::settledRecorded(arretDuMatinLibelle(9500)));
        QCOMPARE(transactions->text(), u"3 transaction(s)"_s);
        vues->setCurrentIndex(0);
        QTRY_COMPARE(transactions->text(), u"0 transaction(s)"_s);
        QCOMPARE(s.server.count(fermer), 1);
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
};

QTEST_MAIN(CaisseArretsScreenTest)
#include "caisse_arrets_screen_test.moc"
