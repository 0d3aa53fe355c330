// The money steps left unknown, kept by their record per server and hotel: folio 7 of one hotel is never
// settled against another hotel's records, and what an earlier version kept per server is not lost.
#include "services/unknown_steps.h"

#include "services/api_client.h"
#include "services/auth_service.h"
#include "support/signed_in_session.h"

#include <QTest>

using namespace Qt::StringLiterals;

namespace UnknownStepsTests {
namespace {
const QString folio7 = u"folio:7"_s;

Api::UnknownStep paiement()
{
    return {.label = u"Paiement de 100 000 FCFA"_s,
            .write =
                QJsonObject{{u"etape"_s, u"paiement"_s}, {u"mode"_s, u"especes"_s}, {u"montant"_s, 100000}},
            .before = QJsonArray{},
            .settledAfter = QDateTime::currentDateTime().addSecs(-60),
            .message = u"Résultat inconnu"_s};
}

// Keeps the step as a write whose reply was lost would, through send.
void garder(AuthService &auth, Api::UnknownStep step)
{
    const auto avant = []() -> QCoro::Task<std::optional<QJsonArray>> { co_return QJsonArray{}; };
    const auto envoi = []() -> QCoro::Task<Api::WriteOutcome> {
        co_return Api::WriteOutcome::unanswered(u"Résultat inconnu"_s,
                                                QDateTime::currentDateTime().addSecs(-60));
    };
    QVERIFY(
        QCoro::waitFor(Api::UnknownSteps::send(Api::endpoint(auth), folio7, std::move(step), avant, envoi))
            .unknown());
}

void choisirHotel(SignedInSession &s, int hotel)
{
    s.prefs.set(u"hotel_id"_s, hotel);
    s.auth.chargerSession();
}
} // namespace

class UnknownStepsTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Hotel 1's folio 7 holds a step; in hotel 2 (an owner's, same server) folio 7 holds none, and a read
    // of hotel 2's records settles nothing of hotel 1's; back in hotel 1 the step is there.
    void stepsBelongToTheirHotel()
    {
        SignedInSession s(1);
        garder(s.auth, paiement());
        QVERIFY(Api::UnknownSteps::of(Api::endpoint(s.auth), folio7));

        choisirHotel(s, 2);
        QVERIFY(!Api::UnknownSteps::of(Api::endpoint(s.auth), folio7));
        const Api::WriteOutcome ailleurs =
            Api::UnknownSteps::settle(Api::endpoint(s.auth), folio7, false, QDateTime::currentDateTime());
        QVERIFY(ailleurs.notDone());
        QVERIFY(ailleurs.message.isEmpty());

        choisirHotel(s, 1);
        const std::optional<Api::UnknownStep> garde = Api::UnknownSteps::of(Api::endpoint(s.auth), folio7);
        QVERIFY(garde);
        QCOMPARE(garde->label, u"Paiement de 100 000 FCFA"_s);
    }

    // Steps kept per server by an earlier version are taken by the first hotel that reads them (the
    // workstation's), and only by it; a record that hotel already holds keeps its own step, and the older
    // one stays where it was.
    void stepsKeptPerServerBeforeAreTakenByTheHotelFirstRead()
    {
        SignedInSession s;
        const QString base = Api::endpoint(s.auth).base;
        const QJsonObject ancien{{u"libelle"_s, u"Créance de 20 000 FCFA"_s},
                                 {u"ecriture"_s, QJsonObject{{u"etape"_s, u"creance"_s}}}};
        s.prefs.set(
            Api::UnknownSteps::preferencesKey(base),
            QString::fromUtf8(QJsonDocument(QJsonObject{{folio7, ancien}, {u"folio:8"_s, ancien}}).toJson()));
        s.prefs.set(Api::UnknownSteps::preferencesKey(base, u"1"_s),
                    QString::fromUtf8(
                        QJsonDocument(QJsonObject{{u"folio:8"_s, QJsonObject{{u"libelle"_s, u"Caution"_s}}}})
                            .toJson()));
        choisirHotel(s, 1);
        const std::optional<Api::UnknownStep> adopte = Api::UnknownSteps::of(Api::endpoint(s.auth), folio7);
        QVERIFY(adopte);
        QCOMPARE(adopte->label, u"Créance de 20 000 FCFA"_s);
        QCOMPARE(Api::UnknownSteps::of(Api::endpoint(s.auth), u"folio:8"_s)->label, u"Caution"_s);
        const QString restent = s.prefs.value(Api::UnknownSteps::preferencesKey(base)).toString();
        QVERIFY(!restent.contains(folio7));
        QVERIFY(restent.contains(u"folio:8"_s));

        choisirHotel(s, 2);
        QVERIFY(!Api::UnknownSteps::of(Api::endpoint(s.auth), folio7));
    }
};

} // namespace UnknownStepsTests

QTEST_MAIN(UnknownStepsTests::UnknownStepsTest)
#include "unknown_steps_test.moc"
