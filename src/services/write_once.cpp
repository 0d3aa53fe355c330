// Money moves once: the outcome of a write, and the write sent once and checked on the server.
#include "services/write_once.h"

#include "base/clock.h"
#include "base/signal_latch.h"

#include <QHash>

#include <exception>

using namespace Qt::StringLiterals;

namespace Api {

namespace {
// An attempt whose outcome is unknown: how to find it, and from when an absence tells.
struct PendingAttempt
{
    Probe probe;
    QDateTime settledAfter;
    WriteIdentity what; // the write itself, told from another sent under the key since
    // Seen absent once the server could have finished: kept, so that the next attempt checks once more
    // before it sends, but no longer awaited (unsettled).
    mutable bool absentSeen = false;
    // That absence was told to the desk already (settle).
    mutable bool absenceTold = false;
};

// The attempts whose outcome is unknown, by key. One thread reads and writes it; an attempt is held by
// pointer so that a check replaced by a newer attempt meanwhile never removes the newer one.
QHash<QString, std::shared_ptr<const PendingAttempt>> &pendingAttempts()
{
    static QHash<QString, std::shared_ptr<const PendingAttempt>> attempts;
    return attempts;
}

// The attempts a read settled as recorded (settle), by key, until the next attempt under the key: the
// dialog that still shows "Vérifier" for one of them learns it was made, rather than that nothing is
// pending (and would let it be sent again).
QHash<QString, WriteIdentity> &settledByARead()
{
    static QHash<QString, WriteIdentity> attempts;
    return attempts;
}

// An attempt on its way: those made under its key meanwhile await its outcome instead of sending.
struct AttemptOut
{
    explicit AttemptOut(WriteIdentity what)
        : what(std::move(what))
    {}

    WriteIdentity what;
    std::optional<WriteOutcome> outcome;
    SignalLatch ended;
};

QHash<QString, std::shared_ptr<AttemptOut>> &attemptsOut()
{
    static QHash<QString, std::shared_ptr<AttemptOut>> attempts;
    return attempts;
}

// An attempt ends within its requests' time-outs; the limit only keeps a joined wait from lasting for ever.
constexpr auto longestAttempt = std::chrono::hours(1);
} // namespace

WriteOutcome WriteOutcome::earlier(const QString &label)
{
    WriteOutcome outcome = refused(WriteText::earlierMadeOf(label));
    outcome.earlierRecorded = true;
    return outcome;
}

QString WriteText::earlierMadeOf(const QString &label)
{
    if (label.isEmpty())
        return earlierMade;
    return u"Une tentative précédente restée sans réponse a été enregistrée entre-temps (%1) : la vôtre n'a "
           u"pas été envoyée. Relisez avant de valider à nouveau."_s.arg(label);
}

QString WriteText::nothingSentBecause(const QString &reason)
{
    return u"%1 : rien n'a été envoyé. Réessayez."_s.arg(reason);
}

QString WriteText::heldBy(const QString &label)
{
    if (label.isEmpty())
        return unknown;
    return u"Une opération précédente restée sans réponse (%1) n'est pas encore vérifiée : rien n'a été "
           u"envoyé. Vérifiez-la d'abord."_s.arg(label);
}

QString WriteText::settledRecorded(const QString &label)
{
    return u"La tentative restée sans réponse a bien été enregistrée : %1."_s.arg(label);
}

QString WriteText::settledAbsent(const QString &label)
{
    return u"La tentative restée sans réponse n'a pas été enregistrée : %1. Vous pouvez la refaire."_s.arg(
        label);
}

WriteOutcome judgeWrite(const HttpReply &reply, SuccessTest test, const QString &refusal)
{
    if (!reply.reached && reply.nothingSent)
        return WriteOutcome::refused(WriteText::nothingSentBecause(reply.error));
    if (reply.succeeds(test))
        return WriteOutcome::made(reply.object());
    if (reply.reached) {
        const auto &o = reply.object();
        const bool verdict = o && o->contains(u"status") && o->value(u"status") != "success"_L1;
        if (verdict || (reply.status >= 400 && reply.status < 500)) {
            QString message = reply.message().value_or(QString());
            if (message.isEmpty())
                message = refusal.contains(u"%1") ? refusal.arg(reply.status) : refusal;
            if (message.isEmpty())
                message = verdict ? u"Refusé par le serveur"_s
                                  : u"Refusé par le serveur (HTTP %1)"_s.arg(reply.status);
            return WriteOutcome::refused(message);
        }
        return WriteOutcome::unanswered(reply.object() ? u"Erreur HTTP %1"_s.arg(reply.status)
                                                       : u"Réponse invalide du serveur"_s);
    }
    // No reply: the script may still be running; give it the usual time to finish.
    return WriteOutcome::unanswered(reply.error,
                                    Clock::now().addMSecs(Clock::scaled(defaultTimeout).count()));
}

QCoro::Task<WriteOutcome> write(Endpoint endpoint, QString script, QByteArray jsonBody,
                                std::chrono::milliseconds timeout, SuccessTest test, QString refusal)
{
    const HttpReply reply =
        co_await post(std::move(endpoint), std::move(script), std::move(jsonBody), timeout);
    co_return settlingAfter(judgeWrite(reply, test, refusal), reply, timeout);
}

WriteOutcome settlingAfter(WriteOutcome outcome, const HttpReply &reply, std::chrono::milliseconds timeout)
{
    if (outcome.unknown() && !reply.reached && reply.nothingSent)
        return WriteOutcome::refused(WriteText::nothingSentBecause(reply.error));
    // The client gave up after timeout; the server may take as long again to finish.
    if (outcome.unknown() && !reply.reached)
        outcome.settledAfter = Clock::now().addMSecs(Clock::scaled(timeout).count());
    return outcome;
}

WriteOutcome judgeAbsence(const QDateTime &settledAfter)
{
    return judgeAbsence(settledAfter, Clock::now());
}

WriteOutcome judgeAbsence(const QDateTime &settledAfter, const QDateTime &readAt)
{
    if (settledAfter.isValid() && readAt < settledAfter)
        return WriteOutcome::unanswered(WriteText::tooSoon, settledAfter);
    return WriteOutcome::refused(WriteText::absent);
}

QString writeKey(const Endpoint &endpoint, const QString &name)
{
    if (endpoint.hotel.isEmpty())
        return endpoint.base + u'|' + name;
    return endpoint.base + u"|hotel:"_s + endpoint.hotel + u'|' + name;
}

WriteOnce::WriteOnce(QString key, Evidence evidence, Send send, WriteIdentity what)
    : _key(std::move(key))
    , _evidence(std::move(evidence))
    , _send(std::move(send))
    , _what(std::move(what))
{
    Q_ASSERT_X(!_what.fields.isEmpty(), "WriteOnce", "a write must say what makes it this write");
}

QCoro::Task<WriteOutcome> WriteOnce::run() const
{
    return join(_key, _evidence, _send, _what);
}

QCoro::Task<WriteOutcome> WriteOnce::join(QString key, Evidence evidence, Send send, WriteIdentity what)
{
    while (const std::shared_ptr<AttemptOut> out = attemptsOut().value(key)) {
        if (!out->outcome)
            co_await out->ended.wait(longestAttempt);
        const WriteOutcome joined = out->outcome.value_or(WriteOutcome::unanswered(WriteText::unknown));
        if (out->what.sameWrite(what))
            co_return joined;
        // Another write waited for this one: made, it is what the server recorded, and this one was not
        // sent; not made, this one goes on as after any earlier attempt (a kept one is checked first).
        if (joined.done())
            co_return WriteOutcome::earlier(out->what.label);
    }
    const auto out = std::make_shared<AttemptOut>(what);
    attemptsOut().insert(key, out);
    WriteOutcome outcome = WriteOutcome::unanswered(WriteText::unknown);
    std::exception_ptr raised; // goes on to this caller; those joined learn only that it is unknown
    try {
        const WriteOutcome decided = co_await attempt(key, evidence, send, what);
        outcome = decided;
    } catch (...) {
        raised = std::current_exception();
    }
    if (attemptsOut().value(key) == out)
        attemptsOut().remove(key);
    out->outcome = outcome;
    out->ended.release();
    if (raised)
        std::rethrow_exception(raised);
    co_return outcome;
}

bool WriteOnce::out(const QString &key)
{
    return attemptsOut().contains(key);
}

bool WriteOnce::pending(const QString &key)
{
    return pendingAttempts().contains(key);
}

bool WriteOnce::unsettled(const QString &key)
{
    const std::shared_ptr<const PendingAttempt> pending = pendingAttempts().value(key);
    return pending && !pending->absentSeen;
}

void WriteOnce::forget(const QString &key)
{
    pendingAttempts().remove(key);
    settledByARead().remove(key);
}

void WriteOnce::forgetEverything()
{
    pendingAttempts().clear();
    settledByARead().clear();
}

QCoro::Task<WriteOutcome> WriteOnce::check(QString key, WriteIdentity what)
{
    const std::shared_ptr<const PendingAttempt> pending = pendingAttempts().value(key);
    if (!pending) {
        // Settled by a read since: the same write was made; another was not sent (what it was planned on
        // has moved).
        const auto settled = settledByARead().constFind(key);
        if (settled == settledByARead().cend())
            co_return WriteOutcome::refused(QString());
        if (settled->sameWrite(what))
            co_return WriteOutcome::made();
        co_return WriteOutcome::earlier(settled->label);
    }
    const bool same = pending->what.sameWrite(what);
    const std::optional<bool> found = co_await pending->probe();
    // Still unknown: another write on the record waits for it, told which one.
    const QString enSuspens = same ? WriteText::unknown : WriteText::heldBy(pending->what.label);
    if (!found)
        co_return WriteOutcome::unanswered(enSuspens, pending->settledAfter);
    if (!*found) {
        WriteOutcome absence = judgeAbsence(pending->settledAfter);
        if (absence.notDone()) {
            // The check's outcome tells the desk: a read that settles it later says nothing more.
            pending->absentSeen = true;
            pending->absenceTold = true;
        } else if (!same)
            absence.message = enSuspens;
        co_return absence;
    }
    if (pendingAttempts().value(key) == pending)
        pendingAttempts().remove(key);
    // Found, the earlier write is this one only when it was the same, planned on the same state: another
    // amount, mode, room or count found under the key, or the same fields planned on a record that had
    // moved, means the server recorded what this write was not planned on.
    if (!same)
        co_return WriteOutcome::earlier(pending->what.label);
    co_return WriteOutcome::made();
}

QCoro::Task<std::optional<Settlement>> WriteOnce::settle(QString key)
{
    const std::shared_ptr<const PendingAttempt> pending = pendingAttempts().value(key);
    if (!pending || attemptsOut().contains(key) || pending->absenceTold)
        co_return std::nullopt;
    const std::optional<bool> found = co_await pending->probe();
    // Another attempt may have taken its place meanwhile: that one is not settled by this read.
    if (!found || pendingAttempts().value(key) != pending || attemptsOut().contains(key))
        co_return std::nullopt;
    if (*found) {
        pendingAttempts().remove(key);
        settledByARead().insert(key, pending->what);
        co_return Settlement{true, pending->what.label, WriteText::settledRecorded(pending->what.label)};
    }
    if (!judgeAbsence(pending->settledAfter).notDone() || pending->absenceTold)
        co_return std::nullopt;
    pending->absentSeen = true;
    pending->absenceTold = true;
    co_return Settlement{false, pending->what.label, WriteText::settledAbsent(pending->what.label)};
}

QStringList WriteOnce::pendingUnder(const QString &prefix)
{
    QStringList keys;
    for (auto it = pendingAttempts().cbegin(); it != pendingAttempts().cend(); ++it)
        if (it.key().startsWith(prefix))
            keys.append(it.key());
    keys.sort();
    return keys;
}

QCoro::Task<QList<Settlement>> WriteOnce::settleUnder(QString prefix)
{
    QList<Settlement> settled;
    for (const QString &key : pendingUnder(prefix)) {
        const std::optional<Settlement> one = co_await settle(key);
        if (one)
            settled.append(*one);
    }
    co_return settled;
}

QCoro::Task<WriteOutcome> WriteOnce::attempt(QString key, Evidence evidence, Send send, WriteIdentity what)
{
    // A new attempt under the key: what a read settled before it answers for nothing any more.
    settledByARead().remove(key);
    if (pendingAttempts().contains(key)) {
        WriteOutcome earlier = co_await check(key, what);
        if (earlier.unknown())
            earlier.key = key;
        if (!earlier.notDone() || earlier.earlierRecorded)
            co_return earlier;
    }
    const std::optional<Evidence::Prepared> before = co_await evidence.prepare();
    if (!before)
        co_return WriteOutcome::refused(WriteText::notSent);
    // An earlier attempt, seen absent a moment ago, gives way only now that this one goes on.
    pendingAttempts().remove(key);
    if (before->already)
        co_return WriteOutcome::made();
    WriteOutcome sent = co_await send();
    if (!sent.unknown())
        co_return sent;
    pendingAttempts().insert(key,
                             std::make_shared<const PendingAttempt>(before->probe, sent.settledAfter, what));
    WriteOutcome checked = co_await check(key, what);
    if (checked.unknown())
        checked.key = key;
    co_return checked;
}

} // namespace Api
