// A run of money steps belongs to the signed-in session of its server, not to the screen that started it.
//
// The rule, for every run of several money steps that must end even when the user leaves the module (a
// restaurant bill closed then posted to a room, a laundry order posted to a room then marked billed, a pool
// entry or a game charged to a room):
// - The run is started on the session's SessionRuns (AuthService::runs()), which outlives every screen: its
//   coroutine belongs to SessionRuns and touches no widget. The screen that started it may be deleted at
//   any wait; the run goes on to its end.
// - One attempt at a time under a key ("restaurant:57"): starting a run whose key is out joins it (awaits
//   the same outcome) and sends nothing; a screen offers no retry while the run is in flight.
// - A key is one request: a start under a key that the session holds (in flight, owed or unknown) with
//   other data (another mode, another room, another amount) is refused (heldByAnother) and sends nothing.
//   It never takes the kept run up in its place: a bill kept unconfirmed on a room is not settled in cash
//   by a later press, nor reported as such. A module asks run(key) before it offers a settlement.
// - While it runs, and after it when something is still owed, the run is kept with its state (in flight,
//   owed: a step refused or evidently not made, outcome unknown: a step whose reply was lost), the step it
//   stands at, why, and what its module needs to show it and take it up. Done, or with nothing owed, it is
//   cleared. A module's screen made anew lists the runs of its module (runs(module)) and follows changed():
//   it shows what is in flight, and offers only a check (unknown) or the missing step (owed).
// - What is owed or unknown outlives the application: the runs are kept in the workstation's preferences
//   per server (by its address) and hotel until they are cleared. A run in flight when the application
//   stopped is unknown at the next start: the module offers to check it, never to send it blindly. Signing
//   out keeps them; the next session for that server and hotel sees them again, a session for another
//   server, or for another hotel of the same server (an owner's), does not: an order or a folio of one hotel
//   is never checked against another's records.
// - Each money step of a run is a DurableStep: its evidence, and what the server held right before its
//   latest sending, are kept with the run, so that a check made after a restart judges as the first one
//   would. A step known not sent (refused, never left the machine, seen absent) reads the server's records
//   again before it is sent anew: a line that was there before the resend never proves it, and a line
//   that proved one step (Found::proof) proves no other.
//
// Use one, a restaurant bill charged to a room (RestaurantService::transfererSurChambre):
//
//     SessionRuns::Run depart{.key = u"restaurant:"_s + id, .module = u"restaurant"_s, .data = bill};
//     co_await auth.runs().start(depart, [&auth](SessionRuns::Progress run) -> QCoro::Task<Api::WriteOutcome>
//     {
//         const Api::WriteOutcome cloture = co_await run.step(closeStep(auth, ...));
//         if (!cloture.done()) {
//             run.nothingOwed(); // a close not made leaves nothing owed: the order is still open
//             co_return cloture;
//         }
//         co_return co_await run.step(FacturationService::posterSurFolio(auth, ...));
//     });
//
// Use two, a laundry order billed to a room (PressingService::facturerChambre): the folio posting, then the
// order marked billed, each a DurableStep; the mark after a lost reply is found in the order list.
//
// A screen shows its module's runs with the kit's RunsBar (widgets/runs_bar.h): "Vérifier" for an unknown
// one and "Réessayer le report" for an owed one (both call the service's take-up, which starts the run
// again under its key: the kept evidence decides what is sent). A charge to a room ends with
// FacturationService::reporter, whatever the department.
#pragma once

#include "services/write_once.h"

#include <QCoro/QCoroTask>
#include <QDateTime>
#include <QHash>
#include <QJsonObject>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

class AuthService;

class SessionRuns : public QObject
{
    Q_OBJECT

public:
    enum class State
    {
        InFlight, // a step is out: nothing may be offered but patience
        Owed,     // a step was refused or is evidently not made: it may be sent again
        Unknown,  // a step's reply was lost and the records do not tell yet: check before anything is sent
    };

    struct Run
    {
        QString key{};    // what the run settles on its server ("restaurant:57")
        QString module{}; // the module whose screen shows it ("restaurant", "pressing")
        State state = State::InFlight;
        QString step{};     // the step it stands at, in French ("Report sur la chambre 12")
        QString message{};  // why it is owed or unknown, in French
        QJsonObject data{}; // what the module needs to show it and take it up, and the steps' evidence
        // The keys of data that its first start brought (the request itself, apart from the evidence noted
        // since): a later start must bring the same values to take it up. Filled by start.
        QStringList requestKeys{};
    };

    // One step of a run sent once and judged on the server's records, whose evidence is kept with the run.
    struct DurableStep
    {
        // The name of the step in the run's data ("cloture", "report", "marque").
        QString name;
        // What the server holds before the first attempt. Nothing when the read failed (nothing is sent).
        struct Before
        {
            QJsonValue records{};     // what later reads are judged against (ids of lines already there)
            bool alreadyOurs = false; // the records already show this write (a mark set): nothing is sent
            QString madeByOther{};    // not empty: someone else made it before us; nothing is sent, said so
        };
        std::function<QCoro::Task<std::optional<Before>>()> before;
        // What the records show now, judged against before.records.
        struct Found
        {
            enum Kind
            {
                Yes,
                No,
                Unreadable,
                ByOther, // the effect is there, but not as this write made it (another mode, another room)
            } kind = Unreadable;
            QString message{}; // for ByOther
            // For Yes: what proves it (the folio line it made), kept with the run, so that no other step
            // takes the same proof for its own.
            QJsonValue proof = QJsonValue::Undefined;
        };
        std::function<QCoro::Task<Found>(QJsonValue before)> find;
        // Sends the write and judges its reply (Api::write).
        std::function<QCoro::Task<Api::WriteOutcome>()> send;
        // Optional: read again right before each sending, the first and every retry, what the write relies
        // on (the stay that holds a room). An outcome given here ends the step with it and nothing is sent.
        std::function<QCoro::Task<std::optional<Api::WriteOutcome>>()> ready{};
    };

    // The handle a run's body works through: what it notes survives the application at once.
    class Progress
    {
    public:
        const QJsonObject &data() const;
        // Merges values into the run's data and keeps them.
        void note(const QJsonObject &values);
        // Names the step the run stands at.
        void at(const QString &step);
        // When the run ends, nothing stays owed, whatever its outcome (a close refused, a bill settled
        // elsewhere, a stay no longer in the room charged).
        void nothingOwed();
        // Runs a durable step (see DurableStep): done at once when the data says so; else, after a lost
        // reply, the records are read again first, judged against what they held right before that
        // sending. An absence read back before the server could have finished
        // (Api::WriteOutcome::settledAfter) is not taken as "not recorded": the outcome stays unknown.
        // A step known not sent (refused, never left the machine, seen absent) is a new write: what the
        // server holds is read again before it goes, so that nothing there before proves it. In a check,
        // nothing is sent: a step never sent, or evidently not recorded, is owed.
        QCoro::Task<Api::WriteOutcome> step(DurableStep step);

    private:
        friend class SessionRuns;
        struct Shared;
        std::shared_ptr<Shared> _d;
    };

    using Body = std::function<QCoro::Task<Api::WriteOutcome>(Progress)>;

    enum class Mode
    {
        Attempt, // each step not done is sent, once the records show it is still owed
        Check,   // the records are read back and nothing is sent: what is unknown becomes done or owed
    };

    explicit SessionRuns(AuthService &auth);
    ~SessionRuns() override;

    // Starts the run under its key on the session's server, or joins the one in flight under it (then body
    // is not run). A run kept as owed or unknown is taken up with its kept data. An attempt whose data
    // differ from the kept run's on a key of either request is refused at once with heldByAnother, and
    // neither joins nor changes the kept run; a check under a kept key checks the kept run as it is, and
    // under a key the session does not hold (another hotel's) is not done, with no message. The outcome is
    // the body's: done clears the run; otherwise it is kept owed (not done) or unknown, with the
    // outcome's message, unless the body said nothing is owed.
    QCoro::Task<Api::WriteOutcome> start(Run start, Body body, Mode mode = Mode::Attempt);
    // The message of an attempt refused because the session holds another request under its key.
    static inline const QString heldByAnother =
        u"Une opération déjà envoyée sur cet enregistrement n'est pas terminée : rien n'a été envoyé."_s;
    // Whether start(depart) would take up the run kept under its key (same request), rather than be refused.
    static bool sameRequest(const Run &kept, const Run &depart);

    // The runs of a module on the session's server, oldest first.
    QList<Run> runs(const QString &module) const;
    // Every run kept on the session's server, whatever its module, oldest first.
    QList<Run> all() const;
    std::optional<Run> run(const QString &key) const;
    bool inFlight(const QString &key) const;
    // Forgets a run that is not in flight (a charge confirmed collected at the front desk).
    void clear(const QString &key);

    // Where the runs of a server's hotel are kept in the preferences; without a hotel, the server's own
    // key, where runs were kept per server only before: the first read for a hotel takes the runs kept
    // there as its own (the workstation was set to that hotel when they were made, unless an owner
    // switched hotels since, which the runs could not tell).
    static QString preferencesKey(const QString &serverUrl, std::optional<int> hotel = std::nullopt);

Q_SIGNALS:
    // A run started, moved on, ended or was cleared.
    void changed();

private:
    struct Flight;
    // Registers an attempt: the flight it starts or joins, nothing when another request holds its key.
    // The session's server and hotel, as their preferences key: the scope every run is kept and found in.
    QString _portee() const;
    // Takes the runs kept under the server's own key into the hotel's scope, once.
    void _adopter(const QString &parServeur, const QString &portee) const;
    std::shared_ptr<Flight> _begin(const QString &portee, Run depart, Body body, Mode mode);
    QCoro::Task<> _execute(QString portee, QString key, Mode mode, std::shared_ptr<Flight> flight, Body body);
    QList<Run> &_runsOf(const QString &portee) const;
    Run *_find(const QString &portee, const QString &key) const;
    void _save(const QString &portee) const;

    AuthService &_auth;
    // By server and hotel (their preferences key), read from the preferences when first asked.
    mutable QHash<QString, QList<Run>> _runs;
    QHash<QString, std::shared_ptr<Flight>> _flights; // by server, hotel and key
};
