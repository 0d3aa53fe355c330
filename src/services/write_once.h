// Money moves once: the writes that take or record money reach the server once, and are reported done
// only when they were.
//
// The rule, for every write that moves money or stock (a payment, a deposit, a receivable and its
// settlement, a cash closing, a charge posted to a room folio, a check-in, a pool entry or a game booking,
// a stock reception, an inventory closing):
// - The transport never sends a write twice. When a connection closes before the reply, Qt's network layer
//   would send the same POST again by itself; Api::post forbids that, so the write ends without reply. Each
//   write has a connection of its own, so that none goes out on a kept one just as the server closes it;
//   a write of which nothing left the machine (no connection could be made) is not done.
// - A write ends in one of three outcomes (WriteOutcome): done (the server said so, or its records show
//   it), not done (the server refused it, or its records show it absent: sending it again is safe), or
//   unknown (no usable reply, and no evidence either way).
// - After a write whose reply never came (time-out, dropped connection) the client neither sends it again
//   blindly nor reports it done on a guess: it reads the server's records back and decides on positive
//   evidence, judged against what the server held before the first attempt (a receivable whose id was not
//   there, a closing in the history with the counted amounts, a payment of this amount and mode on the
//   folio). When that read fails too, the outcome stays unknown: the screen says so and offers to check
//   again (WriteOnce::check), not to send again. An absence read back before the server could have
//   finished (the client gave up on the reply, the script may still be running) is no evidence either:
//   unknown too, until a check made after that moment (judgeAbsence).
// - Every write states what makes it this write (WriteIdentity: its body, or the fields that decide it),
//   told apart from another sent under the same key (another amount, mode, room or counted till). An
//   earlier attempt found on the server stands only for the same write: for another one it is reported as
//   what the server recorded, and the new write is said not sent, never done.
// - One attempt at a time under a key: a second one of the same write while the first is on its way joins
//   it and sends nothing (two presses, a screen made anew while the first is out); another write waits
//   for it and is judged on its outcome as on an earlier attempt's.
// - A write is planned on its record as the desk was shown it (PlannedOn): equal fields planned on a state
//   that already holds an earlier attempt are another write, and are sent; the same fields on the same
//   state are the same write retried, and go once.
// - An attempt whose outcome is unknown is kept under its key, which names its record (a receivable, a
//   supplier account, a room's stay), until a read decides it: while it is kept, nothing else is sent on
//   that record, whatever its fields, and the desk is told which write waits to be checked. The first read
//   that can decide it settles it: the list the desk refreshes (TabPage::settlesWritesUnder), the record a
//   dialog opens on (settle), a check, or the next attempt, which checks it before it sends anything.
// - A run of several money steps (a check-out) derives which steps are done from the server's records
//   when it opens and before each retry, and sends each step through a WriteOnce.
// - A dialog that moves money stays locked while a step is out.
//
// Example: a restaurant bill posted to a room folio, exactly once (FacturationService::transfererUneFois
// is this, ready to use; a pressing bill is the same with "pressing:" and the pressing order's id):
//
//     const Api::WriteOutcome issue = co_await FacturationService(auth).transfererUneFois(
//         chambre, u"restaurant"_s, description, total, u"restaurant:"_s + QString::number(commande.id));
//     if (issue.done())         // the line is on the folio: say so
//     else if (issue.unknown()) // say issue.message, and offer "Vérifier" (Api::WriteOnce::check(key))
//     else                      // refused, or evidently not recorded: say issue.message; may be sent again
//
// A new kind of write is one WriteOnce: a key naming it on this server, the evidence that finds it in the
// server's records (read on an endpoint, never through the session: a pending attempt may outlive it), and
// the send itself, judged by Api::write:
//
//     const Api::Endpoint endpoint = Api::endpoint(auth);
//     Api::Evidence::Read<QList<AccesPiscine>> lire = [endpoint] { // nothing when the read fails
//         return Api::checkedRead<QList<AccesPiscine>>(endpoint, [](Api::Endpoint e) {
//             return Api::readList<AccesPiscine>(std::move(e), u"get_acces_piscine.php"_s);
//         });
//     };
//     Api::WriteOnce entree(Api::writeKey(endpoint, u"piscine:"_s + reference),
//         Api::Evidence::newSince<QList<AccesPiscine>>(lire, [](const auto &avant, const auto &maintenant) {
//             return /* an entry of this visitor and tariff that avant did not hold */;
//         }),
//         [endpoint, corps] { return Api::write(endpoint, u"enregistrer_entree_piscine.php"_s, corps); },
//         {corps, u"l'entrée de KABORE Éloi (adulte)"_s});
//     const Api::WriteOutcome issue = co_await entree.run();
#pragma once

#include "services/api_client.h"

#include <QCoro/QCoroTask>
#include <QDateTime>
#include <QJsonObject>
#include <QString>
#include <QStringList>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

namespace Api {

// How a write ended, as far as the client can know.
struct WriteOutcome
{
    enum class Kind
    {
        Done,    // the server said it did it, or its records show it
        NotDone, // the server refused it, or its records show it absent: it may be sent again
        Unknown, // no usable reply and no evidence: check before anything is sent again
    };

    Kind kind = Kind::Unknown;
    QString message;                  // in French: the server's reason for a refusal, else what happened
    std::optional<QJsonObject> reply; // the server's reply when one came and was read ("id", "data")
    // For an outcome unknown because no reply came (time-out, connection cut): the server's script may
    // still be running and record the write later, so records read back before this moment that do not
    // show it tell nothing. Invalid when a reply came (the script has ended: what it left is final).
    QDateTime settledAfter;
    // For an outcome left unknown by a WriteOnce: the key its attempt is kept under, so that whoever
    // settles it on the server's records some other way (a check-out's hold on its folio) forgets it there.
    QString key;
    // Not done because an earlier attempt of another write under the same key was found recorded: nothing
    // was sent, and the records this write was planned on have moved (read them again before sending).
    bool earlierRecorded = false;

    bool done() const { return kind == Kind::Done; }
    bool notDone() const { return kind == Kind::NotDone; }
    bool unknown() const { return kind == Kind::Unknown; }

    static WriteOutcome made(std::optional<QJsonObject> reply = std::nullopt)
    {
        return {Kind::Done, {}, std::move(reply), {}, {}, false};
    }
    static WriteOutcome refused(const QString &message)
    {
        return {Kind::NotDone, message, std::nullopt, {}, {}, false};
    }
    static WriteOutcome unanswered(const QString &message, QDateTime settledAfter = {})
    {
        return {Kind::Unknown, message, std::nullopt, std::move(settledAfter), {}, false};
    }
    // An earlier attempt, of another write, was found recorded (label: what it was); this one was not sent.
    static WriteOutcome earlier(const QString &label);
};

// The state of its record that a write was planned on, as the desk was shown it: the receivable's settled
// amount and instalments, the supplier account's entries, the room's pool entries of the day, the order's
// received quantities. Equal fields are not enough to make two writes one: the second instalment of
// 30 000 FCFA, entered after a read showed the first one recorded, is planned on a state that holds the
// first, and is another write; the same instalment pressed again on the receivable as it was shown the
// first time is the first one retried. Every write names it, or says that its fields already do.
class PlannedOn
{
public:
    // The record as the desk was shown it, in a form that changes whenever what the write relies on does
    // (the ids of the entries it shows, a settled amount).
    static PlannedOn shown(QByteArray state) { return PlannedOn(std::move(state)); }
    // The write's own fields name what it is planned on: a till closing names its period and its system
    // totals, a status set on one record is set once whatever else moved, a record created anew relies on
    // nothing the desk was shown.
    static PlannedOn itsFields() { return PlannedOn(QByteArray()); }

    const QByteArray &state() const { return _state; }
    bool operator==(const PlannedOn &) const = default;

private:
    explicit PlannedOn(QByteArray state)
        : _state(std::move(state))
    {}

    QByteArray _state;
};

// What makes a write this write, told apart from another sent under the same key: the fields that decide
// it (its body, or those its evidence looks for), what it is to the user, in French, for when an earlier
// attempt of it is found recorded or still unknown while another write is tried ("le règlement de
// 30 000 FCFA en Espèces"), and the state of the record it was planned on. Two writes are the same when
// their fields are and they were planned on the same state.
struct WriteIdentity
{
    WriteIdentity(QByteArray fields, QString label, PlannedOn planned)
        : fields(std::move(fields))
        , label(std::move(label))
        , planned(std::move(planned))
    {}

    QByteArray fields;
    QString label;
    PlannedOn planned;

    bool sameWrite(const WriteIdentity &other) const
    {
        return fields == other.fields && planned == other.planned;
    }
};

// An attempt left unknown, settled on the server's records by a read made since (a list refreshed, a
// record a dialog opens on): what it was, whether the server recorded it, and what to tell the desk.
struct Settlement
{
    bool recorded = false;
    QString label;
    QString message;
};

// The texts of the outcomes a WriteOnce decides itself.
namespace WriteText {
// The read taken before the first attempt failed: nothing was sent.
inline const QString notSent = u"Le serveur ne répond pas : rien n'a été envoyé. Réessayez."_s;
// No reply, and the server's records show nothing: it may be sent again.
inline const QString absent = u"Le serveur n'a pas répondu et n'a rien enregistré. Vous pouvez réessayer."_s;
// No reply, and the records read back too soon to tell: the server may still be recording the write.
inline const QString tooSoon =
    u"Résultat inconnu : le serveur n'a pas répondu et n'affiche encore rien, mais il a pu enregistrer après "
    u"coup. Vérifiez plus tard avant de réessayer."_s;
// No reply, and the records could not be read back.
inline const QString unknown =
    u"Résultat inconnu : le serveur n'a pas répondu et son état n'a pas pu être relu. Vérifiez avant de "
    u"réessayer."_s;
// An earlier attempt under the same key, left unknown, is found recorded, and it was not this write (another
// amount or mode): nothing was sent, since what is left must be worked out again from the records.
inline const QString earlierMade =
    u"Une tentative précédente restée sans réponse a été enregistrée entre-temps : rien n'a été envoyé. "
    u"Relisez les montants avant de valider à nouveau."_s;
// The same, naming what the server recorded ("le règlement de 30 000 FCFA en Espèces").
QString earlierMadeOf(const QString &label);
// The write never left the machine (reason: "Connexion refusée par le serveur"): it may be sent again.
QString nothingSentBecause(const QString &reason);
// Another write on a record whose earlier attempt (label) is still unknown: nothing was sent, the earlier
// one is to be checked first.
QString heldBy(const QString &label);
// An attempt left unknown, settled by a read made since: recorded, or not recorded (it may be made again).
QString settledRecorded(const QString &label);
QString settledAbsent(const QString &label);
} // namespace WriteText

// The records read back after a write without usable reply do not show it. They prove that nothing was
// recorded only once the server could have finished (settledAfter past, or invalid when a reply came and
// the script had ended): before, the outcome stays unknown (WriteText::tooSoon), and only a later check
// may tell "not recorded, you may send it again" (WriteText::absent). Every read-back judges an absence
// through this, WriteOnce and SessionRuns alike.
WriteOutcome judgeAbsence(const QDateTime &settledAfter);
// The same for records whose read began at readAt: only a read begun once the server could have finished
// tells an absence.
WriteOutcome judgeAbsence(const QDateTime &settledAfter, const QDateTime &readAt);

// Judges the reply of a write. Done when test says success. Not done when the server answered with its
// verdict: a JSON object whose "status" is not "success" (its "message", else refusal, in which "%1"
// stands for the HTTP status, else "Refusé par le serveur"), or an HTTP 4xx status (the script refused the
// request or does not exist); not done either when nothing of the write left the machine
// (HttpReply::nothingSent: WriteText::nothingSentBecause). Unknown for everything else: no reply, the
// time-out, a closed connection, a 5xx or a page that is no verdict, since the server may have recorded
// the write before failing.
WriteOutcome judgeWrite(const HttpReply &reply, SuccessTest test = SuccessTest::Standard,
                        const QString &refusal = {});

// An outcome judged by a write's own reader of its reply: unknown because no reply came, it can be settled
// by the records only once the server could have finished, timeout after the client gave up; and not done
// when nothing of the write left the machine (Api::write does this; a write sent with Api::post and judged
// otherwise passes its outcome through it).
WriteOutcome settlingAfter(WriteOutcome outcome, const HttpReply &reply, std::chrono::milliseconds timeout);

// Posts a write once and judges its reply (judgeWrite).
QCoro::Task<WriteOutcome> write(Endpoint endpoint, QString script, QByteArray jsonBody,
                                std::chrono::milliseconds timeout = defaultTimeout,
                                SuccessTest test = SuccessTest::Standard, QString refusal = {});

// Starts reads through start() and watches them: their value, or nothing when any of them failed (no
// reply, refused, unreadable). Tells an empty list or an absent record from a read that failed.
template <typename T> QCoro::Task<std::optional<T>> checkedRead(std::function<QCoro::Task<T>()> start)
{
    const auto watch = std::make_shared<ReadWatch>();
    QCoro::Task<T> task = [&] {
        WatchScope scope(watch);
        return start();
    }();
    T value = co_await std::move(task);
    if (watch->failed)
        co_return std::nullopt;
    co_return std::optional<T>(std::move(value));
}

// A read's value, or what went wrong with it (in French) when it failed.
template <typename T> struct Checked
{
    std::optional<T> value;
    QString error;

    bool failed() const { return !value.has_value(); }
};

// What went wrong with the first of reads that failed; nothing when all went well: a part of a screen
// that shows several reads fails with the first of them that failed.
template <typename... T> std::optional<QString> firstFailure(const Checked<T> &...reads)
{
    std::optional<QString> failure;
    ((failure = failure ? failure : (reads.failed() ? std::optional<QString>(reads.error) : std::nullopt)),
     ...);
    return failure;
}

// Like checkedRead, for a screen that shows several reads each in its own place: every read started
// through it is watched alone, so one that fails (no reply, refused, unreadable, or a record that raises
// while it is read) fails only the part that shows it, with its reason.
//     auto salles = Api::checkedReadOrError<QList<SalleConference>>([&] { return
//     parametres.getSallesConference(); });
template <typename T> QCoro::Task<Checked<T>> checkedReadOrError(std::function<QCoro::Task<T>()> start)
{
    const auto watch = std::make_shared<ReadWatch>();
    QCoro::Task<T> task = [&] {
        WatchScope scope(watch);
        return start();
    }();
    Checked<T> checked;
    try {
        T value = co_await std::move(task);
        if (!watch->failed)
            checked.value = std::move(value);
    } catch (const std::exception &e) {
        watch->failed = true;
        watch->error = QString::fromUtf8(e.what()).trimmed();
    }
    if (!checked.value)
        checked.error = watch->error.isEmpty() ? u"Réponse illisible"_s : watch->error;
    co_return checked;
}

// The same for a read made on an endpoint: evidence holds endpoints, never the session, since an attempt
// whose outcome is unknown may outlive the screen and the session that made it.
template <typename T>
QCoro::Task<std::optional<T>> checkedRead(Endpoint endpoint, std::function<QCoro::Task<T>(Endpoint)> read)
{
    const auto watch = std::make_shared<ReadWatch>();
    endpoint.watch = watch;
    T value = co_await read(std::move(endpoint));
    if (watch->failed)
        co_return std::nullopt;
    co_return std::optional<T>(std::move(value));
}

// Whether the server's records hold a write; nothing when they could not be read.
using Probe = std::function<QCoro::Task<std::optional<bool>>()>;

// How a write is found in the server's records.
struct Evidence
{
    // What the server held before an attempt: the probe that tells, after it, whether the records hold
    // the write, and whether they already held it (then nothing is sent).
    struct Prepared
    {
        Probe probe;
        bool already = false;
    };
    // Reads what the server holds before an attempt; nothing when that read failed.
    std::function<QCoro::Task<std::optional<Prepared>>()> prepare;

    template <typename Records> using Read = std::function<QCoro::Task<std::optional<Records>>()>;
    template <typename Records> using Found = std::function<bool(const Records &)>;

    // The records read before the first attempt and again after it: found(before, now) tells whether
    // now holds the write, which before did not (a new id, a new closing, an amount settled since).
    // already(before), when given, tells that the write was made before this attempt (a line that carries
    // this bill's own reference): then nothing is sent.
    template <typename Records>
    static Evidence newSince(Read<Records> read, std::function<bool(const Records &, const Records &)> found,
                             Found<Records> already = {})
    {
        return Evidence{[read, found, already]() { return prepareNewSince<Records>(read, found, already); }};
    }

    // A write that names itself (a unique reference, a status it sets): found(now) alone tells, before
    // the attempt (then nothing is sent) and after it.
    template <typename Records> static Evidence present(Read<Records> read, Found<Records> found)
    {
        return newSince<Records>(
            read, [found](const Records &, const Records &now) { return found(now); }, found);
    }

    // As newSince, for records that cannot always tell: decided(before, now) is true when now holds the
    // write, false when it shows it absent, and nothing when the records moved in a way that neither
    // proves the write nor rules it out (another desk's instalment of another amount on a server that
    // lists none): the outcome then stays unknown rather than be guessed either way.
    template <typename Records>
    static Evidence decidedSince(Read<Records> read,
                                 std::function<std::optional<bool>(const Records &, const Records &)> decided)
    {
        return Evidence{[read, decided]() { return prepareDecidedSince<Records>(read, decided); }};
    }

private:
    template <typename Records>
    static QCoro::Task<std::optional<Prepared>>
    prepareDecidedSince(Read<Records> read,
                        std::function<std::optional<bool>(const Records &, const Records &)> decided)
    {
        const std::optional<Records> before = co_await read();
        if (!before)
            co_return std::nullopt;
        Probe probe = [read, decided, before = *before]() {
            return probeDecided<Records>(read, decided, before);
        };
        co_return Prepared{std::move(probe), false};
    }

    template <typename Records>
    static QCoro::Task<std::optional<bool>>
    probeDecided(Read<Records> read,
                 std::function<std::optional<bool>(const Records &, const Records &)> decided, Records before)
    {
        const std::optional<Records> now = co_await read();
        if (!now)
            co_return std::nullopt;
        co_return decided(before, *now);
    }

    template <typename Records>
    static QCoro::Task<std::optional<Prepared>>
    prepareNewSince(Read<Records> read, std::function<bool(const Records &, const Records &)> found,
                    Found<Records> already)
    {
        const std::optional<Records> before = co_await read();
        if (!before)
            co_return std::nullopt;
        Probe probe = [read, found, before = *before]() {
            return probeNow<Records>(read,
                                     [found, before](const Records &now) { return found(before, now); });
        };
        co_return Prepared{std::move(probe), already && already(*before)};
    }

    template <typename Records>
    static QCoro::Task<std::optional<bool>> probeNow(Read<Records> read, Found<Records> found)
    {
        const std::optional<Records> now = co_await read();
        if (!now)
            co_return std::nullopt;
        co_return found(*now);
    }
};

// The key of a write on this server and hotel: the server's address, the session's hotel and what the write
// touches ("creance:hebergement:42"), so that two hotels never share one, on two servers or on one.
QString writeKey(const Endpoint &endpoint, const QString &name);

// A write that must reach the server once.
class WriteOnce
{
public:
    using Send = std::function<QCoro::Task<WriteOutcome>()>;

    // key names the write on the server (writeKey); evidence finds it in the server's records; send
    // posts it (Api::write, or a service's own judge of its reply); what tells this write from another sent
    // under the same key (a payment of another amount on the same folio, a closing with other counts).
    WriteOnce(QString key, Evidence evidence, Send send, WriteIdentity what);

    // One attempt, in this order:
    // 0. while an attempt under the key is on its way, this one joins it when it is the same write: it
    //    sends nothing and ends with the same outcome (two presses, or a screen made anew while the first is
    //    out); another write waits for it to end, then is judged as in 1 (done: WriteOutcome::earlier);
    // 1. an earlier attempt under the key whose outcome is unknown is checked first: found, done without
    //    sending when it was this same write (what: its fields, planned on the same state), not done
    //    without sending when it was another (its effect is on the server now: what is left must be worked
    //    out anew, WriteOutcome::earlier, and the next attempt sends); still unknown, unknown without
    //    sending, whatever this write is (WriteText::heldBy names the earlier one when it is another);
    //    absent, this attempt goes on;
    // 2. what the server holds is read (evidence.prepare): when that fails nothing is sent (not done);
    //    when it already holds the write, nothing is sent either (done);
    // 3. the write is sent; a reply with a verdict decides (done, or refused);
    // 4. without one the records are read back: found, done; absent once the server could have finished,
    //    not done (the next attempt checks once more before it sends); absent before that, or the read
    //    failed, unknown, and the attempt is kept under its key.
    // Runs to its end even when its caller goes away; touches nothing of the caller.
    QCoro::Task<WriteOutcome> run() const;

    const QString &key() const { return _key; }

    // An attempt under key has an outcome still unknown or not yet found.
    static bool pending(const QString &key);
    // The same, but not yet seen absent once the server could have finished: while it is, a screen offers
    // only its check (a guest's next booking, whatever the room); once seen absent, any screen may send
    // again (the attempt then checks once more before it sends).
    static bool unsettled(const QString &key);
    // An attempt under key is on its way (run() not ended): nothing may be offered but patience.
    static bool out(const QString &key);
    // Checks the pending attempt under key for the write what, sending nothing: when the records hold it
    // (then it is forgotten), done if it was this write, else not done with WriteOutcome::earlier (what was
    // recorded, and that this write was not sent); not done when they show it absent after the server
    // could have finished (judgeAbsence); unknown when they cannot be read or it is too soon to tell. An
    // attempt a read settled as recorded since (settle) answers the same way until the next attempt under
    // the key. Not done with an empty message when nothing is pending.
    static QCoro::Task<WriteOutcome> check(QString key, WriteIdentity what);
    // Settles the attempt left unknown under key on the server's records, as a read the desk made decides
    // it (a list refreshed, the record a dialog opens on), sending nothing: found, it is forgotten and
    // told recorded; absent once the server could have finished, told not recorded (once: the next attempt
    // still checks once more before it sends). Nothing when none is pending, one is on its way, the records
    // cannot be read, it is too soon to tell, or its absence was told already.
    static QCoro::Task<std::optional<Settlement>> settle(QString key);
    // The same for every attempt pending under keys that begin with prefix (writeKey(endpoint, "reglement:")
    // for every receivable's instalment), one after the other.
    static QCoro::Task<QList<Settlement>> settleUnder(QString prefix);
    // The keys that begin with prefix under which an attempt is pending.
    static QStringList pendingUnder(const QString &prefix);
    // Forgets the attempt under key (tests, and a caller that learnt its outcome some other way).
    static void forget(const QString &key);
    // Forgets every pending attempt, as an application started anew would have (tests).
    static void forgetEverything();

private:
    static QCoro::Task<WriteOutcome> join(QString key, Evidence evidence, Send send, WriteIdentity what);
    static QCoro::Task<WriteOutcome> attempt(QString key, Evidence evidence, Send send, WriteIdentity what);

    QString _key;
    Evidence _evidence;
    Send _send;
    WriteIdentity _what;
};

} // namespace Api
