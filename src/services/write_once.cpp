// Money moves once: the outcome of a write, and the write sent once and checked on the server.
#include "services/write_once.h"

#include "base/clock.h"

#include <QHash>

using namespace Qt::StringLiterals;

namespace Api {

namespace {
// The attempts whose outcome is unknown, by key. One thread reads and writes it; a probe is held by
// pointer so that a check replaced by a newer attempt meanwhile never removes the newer one.
QHash<QString, std::shared_ptr<const Probe>> &pendingAttempts()
{
    static QHash<QString, std::shared_ptr<const Probe>> attempts;
    return attempts;
}
} // namespace

WriteOutcome judgeWrite(const HttpReply &reply, SuccessTest test, const QString &refusal)
{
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
    WriteOutcome outcome = judgeWrite(reply, test, refusal);
    // The client gave up after timeout; the server may take as long again to finish.
    if (outcome.unknown() && !reply.reached)
        outcome.settledAfter = Clock::now().addMSecs(Clock::scaled(timeout).count());
    co_return outcome;
}

QString writeKey(const Endpoint &endpoint, const QString &name)
{
    return endpoint.base + u'|' + name;
}

WriteOnce::WriteOnce(QString key, Evidence evidence, Send send)
    : _key(std::move(key))
    , _evidence(std::move(evidence))
    , _send(std::move(send))
{}

QCoro::Task<WriteOutcome> WriteOnce::run() const
{
    return attempt(_key, _evidence, _send);
}

bool WriteOnce::pending(const QString &key)
{
    return pendingAttempts().contains(key);
}

void WriteOnce::forget(const QString &key)
{
    pendingAttempts().remove(key);
}

QCoro::Task<WriteOutcome> WriteOnce::check(QString key)
{
    const std::shared_ptr<const Probe> probe = pendingAttempts().value(key);
    if (!probe)
        co_return WriteOutcome::refused(QString());
    const std::optional<bool> found = co_await (*probe)();
    if (!found)
        co_return WriteOutcome::unanswered(WriteText::unknown);
    if (!*found)
        co_return WriteOutcome::refused(WriteText::absent);
    if (pendingAttempts().value(key) == probe)
        pendingAttempts().remove(key);
    co_return WriteOutcome::made();
}

QCoro::Task<WriteOutcome> WriteOnce::attempt(QString key, Evidence evidence, Send send)
{
    if (pending(key)) {
        const WriteOutcome earlier = co_await check(key);
        if (!earlier.notDone())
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
    pendingAttempts().insert(key, std::make_shared<const Probe>(before->probe));
    co_return co_await check(key);
}

} // namespace Api
