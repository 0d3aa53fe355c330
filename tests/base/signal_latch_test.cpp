// The latch resumes every coroutine that waits on it, each with its own time limit, and never from inside
// the signal that released it.
#include "base/signal_latch.h"

#include <QCoro/QCoroTask>
#include <QTest>

#include <chrono>
#include <memory>
#include <optional>

using namespace std::chrono_literals;

namespace SignalLatchTests {
namespace {
// What one wait ended with: nothing while it still waits.
QCoro::Task<> attendre(std::shared_ptr<SignalLatch> latch, std::chrono::milliseconds limite,
                       std::shared_ptr<std::optional<bool>> issue)
{
    *issue = co_await latch->wait(limite);
}

std::shared_ptr<std::optional<bool>> enAttente(const std::shared_ptr<SignalLatch> &latch,
                                               std::chrono::milliseconds limite = 1min)
{
    auto issue = std::make_shared<std::optional<bool>>();
    attendre(latch, limite, issue);
    return issue;
}
} // namespace

class SignalLatchTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void aReleaseResumesEveryWaiter_data()
    {
        QTest::addColumn<int>("attentes");
        QTest::newRow("one") << 1;
        QTest::newRow("two") << 2;
        QTest::newRow("three") << 3;
    }
    void aReleaseResumesEveryWaiter()
    {
        QFETCH(int, attentes);
        const auto latch = std::make_shared<SignalLatch>();
        QList<std::shared_ptr<std::optional<bool>>> issues;
        for (int i = 0; i < attentes; ++i)
            issues.append(enAttente(latch));
        latch->release();
        // Not from inside the release: the releasing signal's sender may go away in a waiter.
        for (const auto &issue : std::as_const(issues))
            QVERIFY(!issue->has_value());
        for (const auto &issue : std::as_const(issues))
            QTRY_COMPARE(*issue, std::optional(true));
    }

    void aWaitAfterTheReleaseGoesOnAtOnce()
    {
        const auto latch = std::make_shared<SignalLatch>();
        latch->release();
        const auto issue = enAttente(latch);
        QCOMPARE(*issue, std::optional(true));
    }

    // One waiter's time runs out; the other still waits, and the release still reaches it.
    void eachWaitHasItsOwnLimit()
    {
        const auto latch = std::make_shared<SignalLatch>();
        const auto presse = enAttente(latch, 0ms);
        const auto patient = enAttente(latch);
        QTRY_COMPARE(*presse, std::optional(false));
        QVERIFY(!patient->has_value());
        latch->release();
        QTRY_COMPARE(*patient, std::optional(true));
        QCOMPARE(*presse, std::optional(false));
    }

    // A waiter that destroys the latch (its owner going away) leaves the others resumed all the same.
    void aWaiterMayDestroyTheLatch()
    {
        auto latch = std::make_unique<SignalLatch>();
        const auto premier = std::make_shared<std::optional<bool>>();
        const auto second = std::make_shared<std::optional<bool>>();
        const auto detruire = [](std::unique_ptr<SignalLatch> *tenu,
                                 std::shared_ptr<std::optional<bool>> issue) -> QCoro::Task<> {
            *issue = co_await (*tenu)->wait(1min);
            tenu->reset();
        };
        const auto attendreSeul = [](SignalLatch *l,
                                     std::shared_ptr<std::optional<bool>> issue) -> QCoro::Task<> {
            *issue = co_await l->wait(1min);
        };
        detruire(&latch, premier);
        attendreSeul(latch.get(), second);
        latch->release();
        QTRY_COMPARE(*second, std::optional(true));
        QCOMPARE(*premier, std::optional(true));
        QVERIFY(!latch);
    }

    // A release queued for a wait that has since ended and been re-armed resumes nothing early.
    void aRearmedLatchWaitsForTheNextRelease()
    {
        const auto latch = std::make_shared<SignalLatch>();
        const auto premier = enAttente(latch);
        latch->release();
        QTRY_COMPARE(*premier, std::optional(true));
        latch->rearm();
        const auto second = enAttente(latch, 0ms);
        QTRY_COMPARE(*second, std::optional(false));
    }
};

} // namespace SignalLatchTests

QTEST_GUILESS_MAIN(SignalLatchTests::SignalLatchTest)
#include "signal_latch_test.moc"
