// The runs of money steps of the signed-in session, kept until they are done.
#include "services/session_runs.h"

#include "base/clock.h"
#include "base/preferences.h"
#include "base/signal_latch.h"
#include "services/auth_service.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QPointer>
#include <QUrl>

#include <algorithm>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace {
// A step sent when the application stopped: an absence read back counts only after this long.
constexpr auto sendingSettles = 60s;
// A run's body is awaited by every attempt that joins it; it ends within its requests' time-outs, the
// limit only keeps a wait from lasting for ever.
constexpr auto longestRun = std::chrono::hours(1);

const QString closedWhileSending =
    u"L'application a été fermée pendant l'envoi : résultat inconnu. Vérifiez avant de réessayer."_s;

QString stateText(SessionRuns::State state)
{
    switch (state) {
    case SessionRuns::State::InFlight:
        return u"en_vol"_s;
    case SessionRuns::State::Owed:
        return u"du"_s;
    case SessionRuns::State::Unknown:
        break;
    }
    return u"inconnu"_s;
}

QJsonObject runToJson(const SessionRuns::Run &run)
{
    return {{u"key"_s, run.key},
            {u"module"_s, run.module},
            {u"state"_s, stateText(run.state)},
            {u"step"_s, run.step},
            {u"message"_s, run.message},
            {u"data"_s, run.data},
            {u"demande"_s, QJsonArray::fromStringList(run.requestKeys)}};
}

// A run read back at a start of the application: one in flight then has an unknown outcome now.
SessionRuns::Run runFromJson(const QJsonObject &o)
{
    SessionRuns::Run run{.key = o.value(u"key").toString(),
                         .module = o.value(u"module").toString(),
                         .state = SessionRuns::State::Unknown,
                         .step = o.value(u"step").toString(),
                         .message = o.value(u"message").toString(),
                         .data = o.value(u"data").toObject()};
    for (const QJsonValue &k : o.value(u"demande").toArray())
        run.requestKeys.append(k.toString());
    const QString state = o.value(u"state").toString();
    if (state == u"du")
        run.state = SessionRuns::State::Owed;
    else if (state == u"en_vol")
        run.message = closedWhileSending;
    return run;
}

QString flightKey(const QString &portee, const QString &key)
{
    return portee + u'|' + key;
}
} // namespace

struct SessionRuns::Flight
{
    std::optional<Api::WriteOutcome> outcome;
    // One latch per attempt awaiting the run (a latch resumes one waiter), released from the event loop.
    QList<std::shared_ptr<SignalLatch>> waiting;
};

struct SessionRuns::Progress::Shared
{
    QPointer<SessionRuns> runs;
    QString portee;
    QString key;
    QJsonObject data;
    bool nothingOwed = false;
    bool checkOnly = false;
};

SessionRuns::SessionRuns(AuthService &auth)
    : QObject(&auth)
    , _auth(auth)
{}

SessionRuns::~SessionRuns() = default;

QString SessionRuns::preferencesKey(const QString &serverUrl, std::optional<int> hotel)
{
    const QString portee = hotel ? serverUrl + u"|hotel:"_s + QString::number(*hotel) : serverUrl;
    return u"runs/"_s + QString::fromLatin1(QUrl::toPercentEncoding(portee));
}

QString SessionRuns::_portee() const
{
    const QString server = _auth.serverUrl();
    const std::optional<int> hotel = _auth.hotelId();
    const QString portee = preferencesKey(server, hotel);
    if (hotel && !_runs.contains(portee))
        _adopter(preferencesKey(server), portee);
    return portee;
}

void SessionRuns::_adopter(const QString &parServeur, const QString &portee) const
{
    QList<Run> &runs = _runsOf(portee);
    // Runs this very process keeps for the server alone belong to a session without a hotel: not ours.
    if (_runs.contains(parServeur))
        return;
    {
        const auto store = Preferences::open();
        if (!store->contains(parServeur))
            return;
        const QJsonArray anciens =
            QJsonDocument::fromJson(store->value(parServeur).toString().toUtf8()).array();
        QJsonArray restent;
        for (const QJsonValue &v : anciens) {
            const QString key = v.toObject().value(u"key").toString();
            if (key.isEmpty())
                continue;
            // A key this hotel already holds is not overwritten: the older run stays where it was, unseen
            // but not lost.
            if (std::any_of(runs.cbegin(), runs.cend(), [&](const Run &r) { return r.key == key; }))
                restent.append(v);
            else
                runs.append(runFromJson(v.toObject()));
        }
        if (restent.isEmpty())
            store->remove(parServeur);
        else
            store->setValue(parServeur,
                            QString::fromUtf8(QJsonDocument(restent).toJson(QJsonDocument::Compact)));
        Preferences::sync(*store);
    }
    _save(portee);
}

QList<SessionRuns::Run> &SessionRuns::_runsOf(const QString &portee) const
{
    const auto it = _runs.find(portee);
    if (it != _runs.end())
        return *it;
    QList<Run> runs;
    const auto store = Preferences::open();
    const QJsonArray kept = QJsonDocument::fromJson(store->value(portee).toString().toUtf8()).array();
    for (const QJsonValue &v : kept)
        if (v.isObject() && !v.toObject().value(u"key").toString().isEmpty())
            runs.append(runFromJson(v.toObject()));
    return *_runs.insert(portee, runs);
}

SessionRuns::Run *SessionRuns::_find(const QString &portee, const QString &key) const
{
    QList<Run> &runs = _runsOf(portee);
    const auto it = std::find_if(runs.begin(), runs.end(), [&](const Run &r) { return r.key == key; });
    return it == runs.end() ? nullptr : &*it;
}

void SessionRuns::_save(const QString &portee) const
{
    QJsonArray kept;
    for (const Run &run : _runsOf(portee))
        kept.append(runToJson(run));
    const auto store = Preferences::open();
    if (kept.isEmpty())
        store->remove(portee);
    else
        store->setValue(portee, QString::fromUtf8(QJsonDocument(kept).toJson(QJsonDocument::Compact)));
    Preferences::sync(*store);
}

QList<SessionRuns::Run> SessionRuns::runs(const QString &module) const
{
    QList<Run> found;
    for (const Run &run : _runsOf(_portee()))
        if (run.module == module)
            found.append(run);
    return found;
}

QList<SessionRuns::Run> SessionRuns::all() const
{
    return _runsOf(_portee());
}

std::optional<SessionRuns::Run> SessionRuns::run(const QString &key) const
{
    if (const Run *r = _find(_portee(), key))
        return *r;
    return std::nullopt;
}

bool SessionRuns::inFlight(const QString &key) const
{
    return _flights.contains(flightKey(_portee(), key));
}

void SessionRuns::clear(const QString &key)
{
    const QString portee = _portee();
    if (_flights.contains(flightKey(portee, key)))
        return;
    if (_runsOf(portee).removeIf([&](const Run &r) { return r.key == key; }) == 0)
        return;
    _save(portee);
    Q_EMIT changed();
}

bool SessionRuns::sameRequest(const Run &kept, const Run &depart)
{
    // The request's own keys on both sides: a key one of them names and the other lacks differs too.
    QStringList keys = depart.data.keys();
    keys.append(kept.requestKeys);
    return std::all_of(keys.cbegin(), keys.cend(),
                       [&](const QString &k) { return kept.data.value(k) == depart.data.value(k); });
}

std::shared_ptr<SessionRuns::Flight> SessionRuns::_begin(const QString &portee, Run depart, Body body,
                                                         Mode mode)
{
    const Run *kept = _find(portee, depart.key);
    // Another request under a key the session holds is never run as, nor joined to, the kept one.
    if (kept && mode == Mode::Attempt && !sameRequest(*kept, depart))
        return nullptr;
    std::shared_ptr<Flight> flight = _flights.value(flightKey(portee, depart.key));
    if (flight)
        return flight;
    flight = std::make_shared<Flight>();
    _flights.insert(flightKey(portee, depart.key), flight);
    Run run = kept ? *kept : depart; // taken up as it was kept: its request, and its steps' evidence
    if (!kept)
        run.requestKeys = depart.data.keys();
    run.state = State::InFlight;
    run.message.clear();
    _runsOf(portee).removeIf([&](const Run &r) { return r.key == depart.key; });
    _runsOf(portee).append(run);
    _save(portee);
    Q_EMIT changed();
    // The run belongs to this object from here: whoever started it may be gone at its next wait.
    _execute(portee, depart.key, mode, flight, std::move(body));
    return flight;
}

QCoro::Task<Api::WriteOutcome> SessionRuns::start(Run depart, Body body, Mode mode)
{
    const QString portee = _portee();
    // A check has only a kept run to judge: under a key this server and hotel do not hold, nothing.
    if (mode == Mode::Check && !_find(portee, depart.key))
        co_return Api::WriteOutcome::refused(QString());
    const std::shared_ptr<Flight> flight = _begin(portee, std::move(depart), std::move(body), mode);
    if (!flight)
        co_return Api::WriteOutcome::refused(heldByAnother);
    if (!flight->outcome) {
        const auto latch = std::make_shared<SignalLatch>();
        flight->waiting.append(latch);
        co_await latch->wait(longestRun);
    }
    co_return flight->outcome.value_or(Api::WriteOutcome::unanswered(Api::WriteText::unknown));
}

QCoro::Task<> SessionRuns::_execute(QString portee, QString key, Mode mode, std::shared_ptr<Flight> flight,
                                    Body body)
{
    QPointer<SessionRuns> self(this);
    Progress progress;
    progress._d = std::make_shared<Progress::Shared>();
    progress._d->runs = this;
    progress._d->portee = portee;
    progress._d->key = key;
    progress._d->checkOnly = mode == Mode::Check;
    if (const Run *run = _find(portee, key))
        progress._d->data = run->data;

    Api::WriteOutcome outcome;
    try {
        const Api::WriteOutcome ended = co_await body(progress);
        outcome = ended;
    } catch (const std::exception &) {
        outcome = Api::WriteOutcome::unanswered(Api::WriteText::unknown);
    }
    if (self) {
        _flights.remove(flightKey(portee, key));
        if (outcome.done() || progress._d->nothingOwed) {
            _runsOf(portee).removeIf([&](const Run &r) { return r.key == key; });
        } else if (Run *r = _find(portee, key)) {
            r->state = outcome.unknown() ? State::Unknown : State::Owed;
            r->message = outcome.message;
        }
        _save(portee);
        Q_EMIT changed();
    }
    flight->outcome = outcome;
    for (const std::shared_ptr<SignalLatch> &latch : std::as_const(flight->waiting))
        latch->release();
}

const QJsonObject &SessionRuns::Progress::data() const
{
    return _d->data;
}

void SessionRuns::Progress::note(const QJsonObject &values)
{
    for (auto it = values.begin(); it != values.end(); ++it)
        _d->data.insert(it.key(), it.value());
    if (!_d->runs)
        return;
    if (Run *run = _d->runs->_find(_d->portee, _d->key)) {
        run->data = _d->data;
        _d->runs->_save(_d->portee);
        Q_EMIT _d->runs->changed();
    }
}

void SessionRuns::Progress::at(const QString &step)
{
    if (!_d->runs)
        return;
    if (Run *run = _d->runs->_find(_d->portee, _d->key)) {
        run->step = step;
        _d->runs->_save(_d->portee);
        Q_EMIT _d->runs->changed();
    }
}

void SessionRuns::Progress::nothingOwed()
{
    _d->nothingOwed = true;
}

namespace {
// The evidence of a durable step as the run's data keeps it.
struct StepTrace
{
    QJsonObject o;

    bool done() const { return o.value(u"fait").toBool(); }
    bool prepared() const { return o.contains(u"avant"); }
    bool sent() const { return o.value(u"envoye").toBool(); }
    QJsonValue before() const { return o.value(u"avant"); }
    // An absence read back before this moment tells nothing: the portee may still be recording the write.
    QDateTime settledAfter() const
    {
        return QDateTime::fromString(o.value(u"concluant_apres").toString(), Qt::ISODateWithMs);
    }
    void settleAt(const QDateTime &when) { o.insert(u"concluant_apres"_s, when.toString(Qt::ISODateWithMs)); }
};
} // namespace

QCoro::Task<Api::WriteOutcome> SessionRuns::Progress::step(DurableStep step)
{
    using Api::WriteOutcome;
    using Found = DurableStep::Found;
    Progress self = *this;
    StepTrace trace{self.data().value(step.name).toObject()};
    const auto keep = [&] { self.note({{step.name, trace.o}}); };
    // The records read back decide; an absence decides only once the server could have finished.
    const auto judge = [&](const Found &found) {
        switch (found.kind) {
        case Found::Yes:
            trace.o.insert(u"fait"_s, true);
            if (!found.proof.isUndefined())
                trace.o.insert(u"preuve"_s, found.proof);
            keep();
            return WriteOutcome::made();
        case Found::ByOther:
            self.nothingOwed();
            return WriteOutcome::refused(found.message);
        case Found::Unreadable:
            return WriteOutcome::unanswered(Api::WriteText::unknown);
        case Found::No:
            break;
        }
        if (WriteOutcome tooSoon = Api::judgeAbsence(trace.settledAfter()); tooSoon.unknown())
            return tooSoon;
        trace.o.insert(u"envoye"_s, false);
        keep();
        return WriteOutcome::refused(Api::WriteText::absent);
    };

    if (trace.done())
        co_return WriteOutcome::made();
    if (trace.prepared() && trace.sent()) {
        // Sent, and its outcome unknown: read back before anything is sent again, judged against the
        // records held right before that sending. Found, made by another, unreadable or too soon to tell,
        // nothing is sent; evidently absent, it is known not sent, and this attempt sends it anew.
        // Awaited apart: GCC 12 mishandles a temporary awaited inside a call's arguments.
        const Found lu = co_await step.find(trace.before());
        const WriteOutcome earlier = judge(lu);
        if (!earlier.notDone() || earlier.message != Api::WriteText::absent || self._d->checkOnly)
            co_return earlier;
    } else if (self._d->checkOnly) {
        // Never sent, or known not sent (refused, never left the machine, seen absent): nothing to check.
        co_return WriteOutcome::refused(QString());
    }
    // Every sending, the first and each retry of a write known not sent, is judged against the records as
    // they stand right before it: a line already there (another bill's, posted meanwhile) never proves it.
    const std::optional<DurableStep::Before> before = co_await step.before();
    if (!before)
        co_return WriteOutcome::refused(Api::WriteText::notSent);
    if (!before->madeByOther.isEmpty()) {
        self.nothingOwed();
        co_return WriteOutcome::refused(before->madeByOther);
    }
    if (before->alreadyOurs) {
        trace.o.insert(u"fait"_s, true);
        keep();
        co_return WriteOutcome::made();
    }
    trace.o.insert(u"avant"_s, before->records);
    trace.o.insert(u"envoye"_s, false);
    // What the write relies on, read again before each sending: nothing is sent when it no longer holds.
    if (step.ready) {
        keep();
        const std::optional<WriteOutcome> pasPret = co_await step.ready();
        if (pasPret)
            co_return *pasPret;
    }
    // Kept as sent before it goes: an application stopped meanwhile checks it at its next start.
    trace.o.insert(u"envoye"_s, true);
    trace.settleAt(Clock::now().addMSecs(Clock::scaled(sendingSettles).count()));
    keep();
    const WriteOutcome sent = co_await step.send();
    if (sent.done()) {
        trace.o.insert(u"fait"_s, true);
        keep();
        co_return sent;
    }
    if (sent.notDone()) {
        trace.o.insert(u"envoye"_s, false);
        keep();
        co_return sent;
    }
    trace.settleAt(sent.settledAfter.isValid() ? sent.settledAfter : Clock::now());
    keep();
    const Found apres = co_await step.find(trace.before());
    co_return judge(apres);
}
