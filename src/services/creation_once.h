// Records created once: a write that creates a record (a laundry order, a purchase order, an inventory, a
// supplier) or adds an entry without id to a journal (a defective withdrawal) must not make a second one
// when its reply is lost and the user presses again.
//
// Such a write is an Api::WriteOnce (write_once.h states the rule) named by what it sends (sentKey), so
// that the same form pressed again checks the attempt left unknown before anything is sent. Its evidence
// is a record of the server's list that the list did not hold before the first attempt and whose fields
// are this write's own: a record made meanwhile by another desk, or one that was already there, is never
// taken for it. The outcome carries the new record's id, read from the reply or from the record found.
//
// A booking that carries a deposit belongs to its guest rather than to the form that sent it: it goes
// through createOnceUnder with a key naming the guest (Formatters::clePersonne, the same typed or picked),
// so that the same guest's booking sent again with another room, hall or dates checks the attempt left
// unknown first and sends nothing until it is settled; found, it stands only for the same booking
// (ReservationsService::creerReservationUneFois, ParametresService::creerReservationSalleUneFois).
//
//     const Api::Endpoint endpoint = Api::endpoint(auth);
//     const Api::Creation creation = co_await Api::createOnce<StockAppro>(
//         endpoint, u"save_appro.php"_s, body, lireAppros, // lireAppros: nothing when the read fails
//         [](const StockAppro &a) { return a.id; },
//         [=](const StockAppro &a) { return /* a holds the supplier, date, notes and lines sent */; });
//     if (creation.issue.done())         // creation.id: the new order's
//     else if (creation.issue.unknown()) // say so; checkCreation(key) looks for it, sending nothing
//     else                               // refused, or found absent: it may be sent again
#pragma once

#include "base/json_fields.h"
#include "services/write_once.h"

#include <QByteArray>
#include <QList>
#include <QSet>
#include <QString>

#include <functional>
#include <optional>
#include <utility>

namespace Api {

// How a creating write ended, with the new record's id when it was made.
struct Creation
{
    WriteOutcome issue;
    std::optional<int> id; // when done: from the reply, or the record found on the server's list
};

// The outcome of a write that goes once, whatever else it carries (for the dialogs that send one).
inline const WriteOutcome &outcomeOf(const WriteOutcome &issue)
{
    return issue;
}
inline const WriteOutcome &outcomeOf(const Creation &creation)
{
    return creation.issue;
}
// Any other result that carries its write's outcome as its issue (a record made, with the id it was given).
template <typename R, typename = decltype(std::declval<const R &>().issue.kind)>
const WriteOutcome &outcomeOf(const R &result)
{
    return result.issue;
}

// The key of a write named by what it sends: script and body on this server. The same body sent again
// is the same write; a legitimate second one (two withdrawals alike) goes once the first is decided.
QString sentKey(const Endpoint &endpoint, const QString &script, const QByteArray &body);

// Posts a creating write once and judges its reply: a success without a whole "id" tells nothing of the
// record, and is decided on the server's list like a lost reply.
QCoro::Task<WriteOutcome> sendCreation(Endpoint endpoint, QString script, QByteArray body,
                                       std::chrono::milliseconds timeout);

// The id of the record that the evidence under key found, taken once.
namespace CreatedIds {
void note(const QString &key, int id);
std::optional<int> take(const QString &key);
} // namespace CreatedIds

// Checks the creation left unknown under key for the write what, sending nothing (WriteOnce::check), with
// the id found when it was this write.
QCoro::Task<Creation> checkCreation(QString key, WriteIdentity what);

// Judges the reply of a creating write that carries money (a booking's deposit): as judgeWrite, with
// refusal for a verdict without message, except that a 5xx is never a verdict, whatever its page says: the
// script may have recorded the record before it failed, so the outcome is unknown until the list shows it.
WriteOutcome judgeCreation(const HttpReply &reply, const QString &refusal,
                           std::chrono::milliseconds timeout = defaultTimeout);

// A success that names no record ("id" missing or not whole) tells nothing of it: unknown, to be decided
// on the server's list like a lost reply.
WriteOutcome requiringId(WriteOutcome issue);

// Creates a record once under key, sent by send (see the header comment). The key names what the record
// is for, not only what was sent: a booking's guest, so that the same guest's booking sent again with
// another room checks the attempt left unknown first, and sends nothing while it stays so. what is this
// write (guest, room, dates, amount): a record found for an earlier attempt of another is reported as
// such, never as this one. read gives the server's list, nothing when the read fails; idOf names a record;
// ours tells a record whose fields are those this write sent.
template <typename Record>
QCoro::Task<Creation> createOnceUnder(QString key, WriteIdentity what, Evidence::Read<QList<Record>> read,
                                      std::function<int(const Record &)> idOf,
                                      std::function<bool(const Record &)> ours, WriteOnce::Send send)
{
    const auto nouveau = [key, idOf, ours](const QList<Record> &avant, const QList<Record> &maintenant) {
        QSet<int> connus;
        for (const Record &r : avant)
            connus.insert(idOf(r));
        for (const Record &r : maintenant)
            if (!connus.contains(idOf(r)) && ours(r)) {
                CreatedIds::note(key, idOf(r));
                return true;
            }
        return false;
    };
    const WriteOnce creation(key, Evidence::newSince<QList<Record>>(std::move(read), nouveau),
                             std::move(send), std::move(what));
    // Awaited apart: a co_await inside a braced initialiser destroys its temporary twice under GCC 12.
    WriteOutcome outcome = co_await creation.run();
    Creation issue{std::move(outcome), CreatedIds::take(key)};
    if (!issue.issue.done())
        issue.id.reset(); // a record found for an earlier attempt of another write is not this one's
    if (issue.issue.done() && issue.issue.reply)
        if (const std::optional<int> id =
                JsonFields::wholeOrNothing(*issue.issue.reply, QLatin1StringView("id")))
            issue.id = id;
    co_return issue;
}

// Creates a record once (see the header comment), named by what it sends (sentKey). read gives the
// server's list, nothing when the read fails; idOf names a record; ours tells a record whose fields are
// those this write sent.
template <typename Record>
QCoro::Task<Creation> createOnce(Endpoint endpoint, QString script, QByteArray body,
                                 Evidence::Read<QList<Record>> read, std::function<int(const Record &)> idOf,
                                 std::function<bool(const Record &)> ours,
                                 std::chrono::milliseconds timeout = defaultTimeout)
{
    QString key = sentKey(endpoint, script, body);
    return createOnceUnder<Record>(
        std::move(key), WriteIdentity{body, QString(), PlannedOn::itsFields()}, std::move(read),
        std::move(idOf), std::move(ours),
        [endpoint, script, body, timeout] { return sendCreation(endpoint, script, body, timeout); });
}

} // namespace Api
