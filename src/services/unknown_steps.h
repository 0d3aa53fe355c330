// The money steps whose outcome is unknown, kept by the record they were for.
//
// An outcome left unknown (a payment whose reply was lost) belongs to the record it was for (a folio, a
// conference booking), not to the dialog or the input that sent it. Until a read of the server's records
// made after its settle time decides it, nothing else moves money on that record: whatever mode or amount
// the desk picks next, in a dialog opened again, or after the application was started anew, the only thing
// offered is a check. A run of money steps (a check-out) therefore:
// - sends each money step through UnknownSteps::send, which keeps it for its record, with what the server
//   held before it, from just before it goes (an application stopped meanwhile finds it at its next start)
//   until its outcome is known;
// - asks of, before it plans anything, whether a step is kept for its record, and when one is, settles it
//   first on the records it has just read (settle), sending nothing: found, the plan counts it at what the
//   server holds; absent once the server could have finished, the desk may choose anew; too soon or
//   unreadable, it stays unknown and says so.
// Kept in the workstation's preferences per server (by its address) and hotel, as the session's runs are:
// folio 7 of one hotel is not folio 7 of another hotel of the same owner.
#pragma once

#include "services/write_once.h"

#include <QCoro/QCoroTask>
#include <QDateTime>
#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QString>

#include <functional>
#include <optional>

namespace Api {

// A money step whose outcome is not known yet.
struct UnknownStep
{
    QString label{};          // what it was, in French ("Paiement de 100 000 FCFA")
    QJsonObject write{};      // what was sent, as its evidence needs it ("etape", "mode", "montant")
    QJsonArray before{};      // the ids of the records the server held before it was sent
    QDateTime settledAfter{}; // an absence read before this moment tells nothing; invalid: any read tells
    QString message{};        // why its outcome is unknown
    QString key{};            // the WriteOnce key it went under, forgotten there once it is settled
};

class UnknownSteps
{
public:
    // The step kept for record ("folio:7") on the endpoint's server; nothing when none.
    static std::optional<UnknownStep> of(const Endpoint &endpoint, const QString &record);

    // Sends a money step kept for record: before reads the ids the server holds (nothing is sent when that
    // read fails), the step is kept as sending, then sent; done or not done it is forgotten, unknown it
    // stays kept with the outcome's message and settle time.
    static QCoro::Task<WriteOutcome> send(Endpoint endpoint, QString record, UnknownStep step,
                                          std::function<QCoro::Task<std::optional<QJsonArray>>()> before,
                                          std::function<QCoro::Task<WriteOutcome>()> send);

    // What records read from readAt tell of the step kept for record (found: whether they hold it, nothing
    // when they could not be read): found, done; absent on a read begun once the server could have
    // finished, not done (WriteText::absent); both forget it. Absent too soon, or unreadable, unknown: it
    // stays kept and the outcome says why. Each message begins with the step's label.
    static WriteOutcome settle(const Endpoint &endpoint, const QString &record, std::optional<bool> found,
                               const QDateTime &readAt);

    // Forgets the step kept for record, settled some other way (it was found made by another desk).
    static void forget(const Endpoint &endpoint, const QString &record);

    // The ids of the records a read gives, as UnknownStep::before keeps them; nothing when it failed.
    template <typename Record>
    static QCoro::Task<std::optional<QJsonArray>> ids(QCoro::Task<std::optional<QList<Record>>> read)
    {
        const std::optional<QList<Record>> records = co_await std::move(read);
        if (!records)
            co_return std::nullopt;
        QJsonArray held;
        for (const Record &r : *records)
            held.append(r.id);
        co_return held;
    }

    // Where the steps of a server's hotel are kept in the preferences; without a hotel, the server's own
    // key, where they were kept per server only before (the first read for a hotel takes those as its own).
    static QString preferencesKey(const QString &serverBase, const QString &hotel = {});
};

} // namespace Api
