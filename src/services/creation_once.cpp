// Records created once.
#include "services/creation_once.h"

#include "base/json_fields.h"

#include <QCryptographicHash>
#include <QHash>

using namespace Qt::StringLiterals;

namespace Api {

namespace {
// A function-local static, created on first use and shared by every key in the process. It holds
// one id per key, and a later note replaces an earlier one.
QHash<QString, int> &idsTrouves()
{
    static QHash<QString, int> ids;
    return ids;
}
} // namespace

QString sentKey(const Endpoint &endpoint, const QString &script, const QByteArray &body)
{
    // SHA-1 of the body in hex. The same bytes give the same key; any changed byte, even
    // whitespace in the JSON, gives another.
    const QByteArray empreinte = QCryptographicHash::hash(body, QCryptographicHash::Sha1).toHex();
    return writeKey(endpoint, script + u':' + QString::fromLatin1(empreinte));
}

QCoro::Task<WriteOutcome> sendCreation(Endpoint endpoint, QString script, QByteArray body,
                                       std::chrono::milliseconds timeout)
{
    // The write's own verdict is passed through requiringId, so a success that names no record is
    // not taken as done.
    WriteOutcome issue = co_await write(std::move(endpoint), std::move(script), std::move(body), timeout);
    co_return requiringId(std::move(issue));
}

WriteOutcome judgeCreation(const HttpReply &reply, const QString &refusal, std::chrono::milliseconds timeout)
{
    // A reply that arrived with status 500 or above becomes unanswered, e.g. "Erreur serveur (HTTP
    // 500)", before judgeWrite ever sees it. Anything else gets the standard verdict, then
    // settlingAfter.
    if (reply.reached && reply.status >= 500)
        return WriteOutcome::unanswered(u"Erreur serveur (HTTP %1)"_s.arg(reply.status));
    return settlingAfter(judgeWrite(reply, SuccessTest::Standard, refusal), reply, timeout);
}

WriteOutcome requiringId(WriteOutcome issue)
{
    // Only a done outcome is checked. Refusals and unknowns pass through unchanged.
    if (issue.done() && !(issue.reply && JsonFields::wholeOrNothing(*issue.reply, "id"_L1)))
        return WriteOutcome::unanswered(u"Réponse invalide du serveur"_s);
    return issue;
}

void CreatedIds::note(const QString &key, int id)
{
    // insert replaces any id already noted under this key.
    idsTrouves().insert(key, id);
}

std::optional<int> CreatedIds::take(const QString &key)
{
    // take removes the entry, so a second take for the same key gives std::nullopt.
    const auto it = idsTrouves().constFind(key);
    if (it == idsTrouves().cend())
        return std::nullopt;
    const int id = *it;
    idsTrouves().erase(it);
    return id;
}

QCoro::Task<Creation> checkCreation(QString key, WriteIdentity what)
{
    WriteOutcome outcome = co_await WriteOnce::check(key, std::move(what));
    // The id is taken whatever the outcome, so no stale entry is left behind. It is kept only when
    // the check proves this write done.
    Creation creation{std::move(outcome), CreatedIds::take(key)};
    if (!creation.issue.done())
        creation.id.reset();
    co_return creation;
}

} // namespace Api
