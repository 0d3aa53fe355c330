// The session's runs of money steps: one attempt at a time under a key, what is owed or unknown kept per
// server and hotel across the application's restarts, a check that never sends, and an absence read back
// too soon that tells nothing.
#include "services/session_runs.h"

#include "services/api_client.h"
#include "services/auth_service.h"
#include "support/json_text.h"
#include "support/signed_in_session.h"
#include "support/test_clock.h"

#include <QTest>

using namespace Qt::StringLiterals;

Q_DECLARE_METATYPE(SessionRuns::Mode)

namespace SessionRunsTests {
namespace {
// A server whose records are a count of writes: "lire.php" gives it, "ecrire.php" adds one when recorded.
struct Compteur
{
    explicit Compteur(SignedInSession &s)
        : s(s)
    {
        s.server.on(u"lire.php"_s, [this](const RecordedRequest &) {
            return lectureEnPanne ? FakeReply::html(500) : FakeReply::success(QJsonObject{{u"n"_s, ecrits}});
        });
        s.server.on(u"ecrire.php"_s, [this](const RecordedRequest &) {
            if (enregistre)
                ++ecrits;
            return reponse;
        });
    }

    static QCoro::Task<std::optional<int>> lire(Api::Endpoint endpoint)
    {
        const Api::HttpReply reply = co_await Api::get(std::move(endpoint), u"lire.php"_s);
        const std::optional<QJsonObject> data = Api::objectData(reply);
        if (!data)
            co_return std::nullopt;
        co_return data->value(u"n").toInt();
    }

    // One write judged on the count: written when the count grew past what it was before the first attempt.
    SessionRuns::DurableStep etape()
    {
        const Api::Endpoint endpoint = Api::endpoint(s.auth);
        using Step = SessionRuns::DurableStep;
        return Step{.name = u"ecriture"_s,
                    .before = [endpoint]() -> QCoro::Task<std::optional<Step::Before>> {
                        const std::optional<int> n = co_await lire(endpoint);
                        if (!n)
                            co_return std::nullopt;
                        co_return Step::Before{.records = *n};
                    },
                    .find = [endpoint](QJsonValue avant) -> QCoro::Task<Step::Found> {
                        const std::optional<int> n = co_await lire(endpoint);
                        if (!n)
                            co_return Step::Found{Step::Found::Unreadable, {}};
                        co_return Step::Found{*n > avant.toInt() ? Step::Found::Yes : Step::Found::No, {}};
                    },
                    .send = [endpoint] { return Api::write(endpoint, u"ecrire.php"_s, "{}"); }};
    }

    // A first attempt whose connection is cut before anything is recorded: unknown, read back too soon.
    bool perdreSansEnregistrer(const QJsonObject &data = {})
    {
        reponse = FakeReply::drop();
        enregistre = false;
        return QCoro::waitFor(lancer(SessionRuns::Mode::Attempt, data)).unknown();
    }

    QCoro::Task<Api::WriteOutcome> lancer(SessionRuns::Mode mode = SessionRuns::Mode::Attempt,
                                          QJsonObject data = {})
    {
        Compteur *self = this;
        return s.auth.runs().start(
            {.key = u"compteur:1"_s, .module = u"test"_s, .data = data},
            [self](SessionRuns::Progress run) {
                ++self->corps;
                return run.step(self->etape());
            },
            mode);
    }

    SignedInSession &s;
    FakeReply reponse = FakeReply::json(jsonText("{'status':'success'}"));
    bool enregistre = true;
    bool lectureEnPanne = false;
    int ecrits = 0;
    int corps = 0;
};
} // namespace

class SessionRunsTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // A second attempt while the first is out joins it: the write goes once, both learn its outcome, and
    // the run shows in flight meanwhile; done, nothing is kept.
    void aSecondAttemptJoinsTheOneOut()
    {
        SignedInSession s;
        Compteur c(s);
        c.reponse = c.reponse.heldUntilReleased();
        QSignalSpy changes(&s.auth.runs(), &SessionRuns::changed);
        auto premier = c.lancer();
        auto second = c.lancer();
        QTRY_COMPARE(s.server.heldCount(u"ecrire.php"_s), 1);
        QVERIFY(s.auth.runs().inFlight(u"compteur:1"_s));
        QCOMPARE(s.auth.runs().runs(u"test"_s).size(), 1);
        QCOMPARE(s.auth.runs().runs(u"test"_s).first().state, SessionRuns::State::InFlight);
        QVERIFY(changes.count() > 0);
        s.server.release(u"ecrire.php"_s);
        QVERIFY(QCoro::waitFor(std::move(premier)).done());
        QVERIFY(QCoro::waitFor(std::move(second)).done());
        QCOMPARE(c.corps, 1);
        QCOMPARE(c.ecrits, 1);
        QVERIFY(s.auth.runs().runs(u"test"_s).isEmpty());
        QVERIFY(!s.prefs.contains(SessionRuns::preferencesKey(s.server.url())));
    }

    // How an attempt ends, and what a later one does: the reply, what the records show when it is lost, and
    // whether the records were read back once the server could have finished.
    void aLostReplyIsJudgedOnTheRecords_data()
    {
        QTest::addColumn<FakeReply>("reponse");
        QTest::addColumn<bool>("enregistre");
        QTest::addColumn<bool>("lectureEnPanne");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("message");
        using K = Api::WriteOutcome::Kind;
        QTest::newRow("no reply, recorded")
            << FakeReply::timeOut() << true << false << int(K::Done) << QString();
        QTest::newRow("no reply, nothing shown yet")
            << FakeReply::drop() << false << false << int(K::Unknown) << Api::WriteText::tooSoon;
        QTest::newRow("no reply, records unreadable")
            << FakeReply::drop() << true << true << int(K::Unknown) << Api::WriteText::unknown;
        QTest::newRow("answered 500, nothing recorded")
            << FakeReply::html(500) << false << false << int(K::NotDone) << Api::WriteText::absent;
        QTest::newRow("refused") << FakeReply::error(u"Non"_s) << false << false << int(K::NotDone)
                                 << u"Non"_s;
    }
    void aLostReplyIsJudgedOnTheRecords()
    {
        QFETCH(FakeReply, reponse);
        QFETCH(bool, enregistre);
        QFETCH(bool, lectureEnPanne);
        TestClock horloge;
        SignedInSession s;
        Compteur c(s);
        c.reponse = reponse;
        c.enregistre = enregistre;
        s.server.on(u"lire.php"_s, [&](const RecordedRequest &) {
            // The read before the first attempt always succeeds.
            const bool panne = lectureEnPanne && s.server.count(u"ecrire.php"_s) > 0;
            return panne ? FakeReply::html(500) : FakeReply::success(QJsonObject{{u"n"_s, c.ecrits}});
        });
        const Api::WriteOutcome issue = QCoro::waitFor(c.lancer());
        QTEST(int(issue.kind), "kind");
        QTEST(issue.message, "message");
        QCOMPARE(s.server.count(u"ecrire.php"_s), 1);

        // An unknown outcome is checked before anything is sent again: too soon, still unknown; later, an
        // absence is taken as such and the next attempt sends it, once.
        if (issue.unknown()) {
            QVERIFY(QCoro::waitFor(c.lancer()).unknown());
            QCOMPARE(s.server.count(u"ecrire.php"_s), 1);
            horloge.advance(120);
            lectureEnPanne = false;
            c.reponse = FakeReply::json(jsonText("{'status':'success'}"));
            c.enregistre = true;
            QVERIFY(QCoro::waitFor(c.lancer()).done());
            QCOMPARE(c.ecrits, 1);
        }
    }

    // A step known not sent (refused, or seen absent once the server could have finished) is a new write
    // when it is tried again: another desk's write of the same kind recorded meanwhile is never taken for
    // it. The retry reads the records again right before it goes and is judged against them, so it reaches
    // the server, and a reply lost then is decided on what was there just before.
    void aRetryOfAStepKnownNotSentIsJudgedAfresh_data()
    {
        QTest::addColumn<bool>("refuse"); // the first attempt refused, else lost and seen absent later
        QTest::addColumn<bool>("repriseSansReponse"); // the retry's reply is lost too, after recording
        QTest::newRow("refused, retried") << true << false;
        QTest::newRow("seen absent, retried") << false << false;
        QTest::newRow("refused, retried, its reply lost") << true << true;
    }
    void aRetryOfAStepKnownNotSentIsJudgedAfresh()
    {
        QFETCH(bool, refuse);
        QFETCH(bool, repriseSansReponse);
        TestClock horloge;
        SignedInSession s;
        Compteur c(s);
        if (refuse) {
            c.reponse = FakeReply::error(u"Non"_s);
            c.enregistre = false;
            QVERIFY(QCoro::waitFor(c.lancer()).notDone());
        } else {
            QVERIFY(c.perdreSansEnregistrer());
            horloge.advance(120);
            QCOMPARE(QCoro::waitFor(c.lancer(SessionRuns::Mode::Check)).message, Api::WriteText::absent);
        }
        QCOMPARE(s.auth.runs().run(u"compteur:1"_s)->state, SessionRuns::State::Owed);
        ++c.ecrits; // another desk's write, alike

        c.reponse =
            repriseSansReponse ? FakeReply::drop() : FakeReply::json(jsonText("{'status':'success'}"));
        c.enregistre = true;
        QVERIFY(QCoro::waitFor(c.lancer()).done());
        QCOMPARE(s.server.count(u"ecrire.php"_s), 2);
        QCOMPARE(c.ecrits, 2);
        QVERIFY(!s.auth.runs().run(u"compteur:1"_s));
    }

    // A key is one request: another request under a key the session holds (unknown, or in flight) is
    // refused at once, sends nothing, and neither joins nor changes the kept run; the same request takes it
    // up (or joins it), and a check checks the kept run whatever it brings.
    void anotherRequestNeverTakesAKeptRunUp_data()
    {
        QTest::addColumn<bool>("enVol"); // the kept run is in flight, else its outcome is unknown
        QTest::addColumn<QJsonObject>("demande");
        QTest::addColumn<SessionRuns::Mode>("mode");
        QTest::addColumn<bool>("refuse");
        const QJsonObject chambre12{{u"mode"_s, u"chambre"_s}, {u"chambre"_s, u"12"_s}};
        const QJsonObject especes{{u"mode"_s, u"especes"_s}};
        const QJsonObject chambre14{{u"mode"_s, u"chambre"_s}, {u"chambre"_s, u"14"_s}};
        const auto attempt = SessionRuns::Mode::Attempt;
        QTest::newRow("unknown, in cash") << false << especes << attempt << true;
        QTest::newRow("unknown, the room left out")
            << false << QJsonObject{{u"mode"_s, u"chambre"_s}} << attempt << true;
        QTest::newRow("unknown, the same request") << false << chambre12 << attempt << false;
        QTest::newRow("unknown, checked from a cash request")
            << false << especes << SessionRuns::Mode::Check << false;
        QTest::newRow("in flight, another room") << true << chambre14 << attempt << true;
        QTest::newRow("in flight, the same request") << true << chambre12 << attempt << false;
    }
    void anotherRequestNeverTakesAKeptRunUp()
    {
        QFETCH(bool, enVol);
        QFETCH(QJsonObject, demande);
        QFETCH(SessionRuns::Mode, mode);
        QFETCH(bool, refuse);
        SignedInSession s;
        Compteur c(s);
        const QJsonObject garde{{u"mode"_s, u"chambre"_s}, {u"chambre"_s, u"12"_s}};
        std::optional<QCoro::Task<Api::WriteOutcome>> premier;
        if (enVol) {
            c.reponse = c.reponse.heldUntilReleased();
            premier.emplace(c.lancer(SessionRuns::Mode::Attempt, garde));
            QTRY_COMPARE(s.server.heldCount(u"ecrire.php"_s), 1);
        } else {
            QVERIFY(c.perdreSansEnregistrer(garde));
        }

        auto second = c.lancer(mode, demande);
        // Joined, it ends with the attempt it joined.
        if (enVol && !refuse)
            s.server.release(u"ecrire.php"_s);
        const Api::WriteOutcome issue = QCoro::waitFor(std::move(second));
        const std::optional<SessionRuns::Run> tenu = s.auth.runs().run(u"compteur:1"_s);
        if (refuse) {
            QVERIFY(issue.notDone());
            QCOMPARE(issue.message, SessionRuns::heldByAnother);
            QCOMPARE(c.corps, 1);
            QVERIFY(tenu);
            QCOMPARE(tenu->data.value(u"mode"_s), u"chambre"_s);
            QCOMPARE(tenu->data.value(u"chambre"_s), u"12"_s);
            QCOMPARE(tenu->state, enVol ? SessionRuns::State::InFlight : SessionRuns::State::Unknown);
        } else {
            QCOMPARE(c.corps, enVol ? 1 : 2);
        }
        QCOMPARE(s.server.count(u"ecrire.php"_s), 1);
        if (premier) {
            if (refuse)
                s.server.release(u"ecrire.php"_s);
            QVERIFY(QCoro::waitFor(std::move(*premier)).done());
            QVERIFY(refuse || issue.done());
        }
    }

    // A check reads the records back and never sends: a write evidently not recorded becomes owed.
    void aCheckNeverSends()
    {
        TestClock horloge;
        SignedInSession s;
        Compteur c(s);
        QVERIFY(c.perdreSansEnregistrer());
        horloge.advance(120);
        const Api::WriteOutcome verifie = QCoro::waitFor(c.lancer(SessionRuns::Mode::Check));
        QVERIFY(verifie.notDone());
        QCOMPARE(verifie.message, Api::WriteText::absent);
        QCOMPARE(s.server.count(u"ecrire.php"_s), 1);
        QCOMPARE(s.auth.runs().run(u"compteur:1"_s)->state, SessionRuns::State::Owed);
    }

    // What is owed or unknown is kept in the preferences per server: the application closed and opened
    // again (a new session on the same preferences) finds it, unknown when it was in flight; a session on
    // another server does not; signing out keeps it.
    void runsOutliveTheApplicationPerServer()
    {
        TestClock horloge;
        SignedInSession s;
        Compteur c(s);
        QVERIFY(c.perdreSansEnregistrer());
        s.auth.deconnecter();

        AuthService relance;
        relance.chargerSession();
        const std::optional<SessionRuns::Run> garde = relance.runs().run(u"compteur:1"_s);
        QVERIFY(garde);
        QCOMPARE(garde->state, SessionRuns::State::Unknown);
        QCOMPARE(garde->data.value(u"ecriture").toObject().value(u"avant").toInt(), 0);

        s.prefs.set(u"server_url"_s, u"http://127.0.0.1:1"_s);
        AuthService ailleurs;
        ailleurs.chargerSession();
        QVERIFY(ailleurs.runs().runs(u"test"_s).isEmpty());
    }

    // An owner's hotels share a server: a run kept in hotel 1 is neither shown nor checked in hotel 2, on
    // the same session switched to it or after a restart there, and is there again, as it was, back in 1.
    void runsBelongToTheirHotel()
    {
        TestClock horloge;
        SignedInSession s(1);
        Compteur c(s);
        QVERIFY(c.perdreSansEnregistrer());
        QVERIFY(s.prefs.contains(SessionRuns::preferencesKey(s.server.url(), 1)));
        QVERIFY(!s.prefs.contains(SessionRuns::preferencesKey(s.server.url())));

        s.prefs.set(u"hotel_id"_s, 2);
        s.auth.chargerSession(); // the owner picked hotel 2 on this workstation
        QVERIFY(s.auth.runs().runs(u"test"_s).isEmpty());
        QVERIFY(!s.auth.runs().run(u"compteur:1"_s));
        AuthService relance;
        relance.chargerSession();
        QVERIFY(relance.runs().runs(u"test"_s).isEmpty());
        // A check there has nothing of hotel 1 to judge: nothing is read for it, nothing sent.
        horloge.advance(120);
        const int lectures = s.server.count(u"lire.php"_s);
        QVERIFY(QCoro::waitFor(c.lancer(SessionRuns::Mode::Check)).notDone());
        QCOMPARE(s.server.count(u"lire.php"_s), lectures);
        QCOMPARE(s.server.count(u"ecrire.php"_s), 1);

        s.prefs.set(u"hotel_id"_s, 1);
        s.auth.chargerSession();
        const std::optional<SessionRuns::Run> garde = s.auth.runs().run(u"compteur:1"_s);
        QVERIFY(garde);
        QCOMPARE(garde->state, SessionRuns::State::Unknown);
        QVERIFY(garde->data.value(u"ecriture").toObject().contains(u"avant"));
        // Checked in its own hotel once the server could have finished: absent, the write is owed.
        const Api::WriteOutcome verifie = QCoro::waitFor(c.lancer(SessionRuns::Mode::Check));
        QCOMPARE(verifie.message, Api::WriteText::absent);
        QCOMPARE(s.auth.runs().run(u"compteur:1"_s)->state, SessionRuns::State::Owed);
    }

    // Runs kept per server only, by an earlier version of the application, are not lost: the first read
    // for a hotel takes them as that hotel's (the workstation's hotel then), another hotel does not see
    // them. A run the hotel already holds under the same key is not overwritten, and the older one stays
    // where it was.
    void runsKeptPerServerBeforeAreTakenByTheHotelFirstRead()
    {
        SignedInSession s;
        const QString parServeur = SessionRuns::preferencesKey(s.server.url());
        s.prefs.set(parServeur,
                    QString::fromUtf8(
                        jsonText("[{'key':'restaurant:57','module':'restaurant','state':'du',"
                                 "'data':{'chambre':'12','reservation_id':42}},"
                                 "{'key':'pressing:3','module':'pressing','state':'inconnu','data':{}}]")));
        s.prefs.set(SessionRuns::preferencesKey(s.server.url(), 1),
                    QString::fromUtf8(jsonText(
                        "[{'key':'pressing:3','module':'pressing','state':'du','data':{'chambre':'14'}}]")));
        s.prefs.set(u"hotel_id"_s, 1);
        AuthService hotel1;
        hotel1.chargerSession();
        const std::optional<SessionRuns::Run> adopte = hotel1.runs().run(u"restaurant:57"_s);
        QVERIFY(adopte);
        QCOMPARE(adopte->state, SessionRuns::State::Owed);
        QCOMPARE(adopte->data.value(u"chambre").toString(), u"12"_s);
        QCOMPARE(hotel1.runs().run(u"pressing:3"_s)->data.value(u"chambre").toString(), u"14"_s);
        QVERIFY(s.prefs.value(SessionRuns::preferencesKey(s.server.url(), 1))
                    .toString()
                    .contains(u"restaurant:57"_s));
        QCOMPARE(s.prefs.value(parServeur).toString().contains(u"restaurant:57"_s), false);
        QVERIFY(s.prefs.value(parServeur).toString().contains(u"pressing:3"_s));

        s.prefs.set(u"hotel_id"_s, 2);
        AuthService hotel2;
        hotel2.chargerSession();
        QVERIFY(!hotel2.runs().run(u"restaurant:57"_s));
    }

    void aRunInFlightWhenTheApplicationStoppedIsUnknown()
    {
        SignedInSession s;
        s.prefs.set(
            SessionRuns::preferencesKey(s.server.url()),
            QString::fromUtf8(jsonText("[{'key':'compteur:1','module':'test','state':'en_vol','data':{}}]")));
        AuthService relance;
        relance.chargerSession();
        const std::optional<SessionRuns::Run> garde = relance.runs().run(u"compteur:1"_s);
        QVERIFY(garde);
        QCOMPARE(garde->state, SessionRuns::State::Unknown);
        QVERIFY(garde->message.contains(u"fermée pendant l'envoi"_s));
    }
};

} // namespace SessionRunsTests

QTEST_MAIN(SessionRunsTests::SessionRunsTest)
#include "session_runs_test.moc"
