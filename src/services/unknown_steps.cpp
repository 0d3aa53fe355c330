// The money steps whose outcome is unknown, kept by the record they were for.
#include "services/unknown_steps.h"

#include "base/clock.h"
#include "base/preferences.h"

#include <QJsonDocument>
#include <QUrl>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace Api {

namespace {
// A step kept as sending when the application stopped: an absence read back counts only after this long.
constexpr auto sendingStepSettles = 60s;

// Stored with a step while it is out, so a restart that finds it kept shows this text until a read
// decides it.
const QString stoppedWhileSending =
    u"L'application s'est arrêtée pendant l'envoi : résultat inconnu. Vérifiez avant de réessayer."_s;

// A missing key or unreadable JSON gives an empty object, which callers treat as "no steps".
QJsonObject stepsUnder(const QSettings &store, const QString &key)
{
    return QJsonDocument::fromJson(store.value(key).toString().toUtf8()).object();
}

void keepStepsUnder(QSettings &store, const QString &key, const QJsonObject &steps)
{
    // An empty set removes the key, so no empty entries are left in the preferences.
    if (steps.isEmpty())
        store.remove(key);
    else
        store.setValue(key, QString::fromUtf8(QJsonDocument(steps).toJson(QJsonDocument::Compact)));
}

// The steps of the endpoint's server and hotel. Steps were kept per server alone before: the first read for
// a hotel takes them as its own (the hotel the workstation is set to), a record it already holds aside.
QJsonObject keptSteps(const Endpoint &endpoint)
{
    // Migrates the old per-server steps into this hotel's key. For example, per-server {folio:7,
    // folio:9} and hotel {folio:7} give hotel {its own folio:7, folio:9}, and folio:7 stays under
    // the per-server key.
    const auto store = Preferences::open();
    const QString key = UnknownSteps::preferencesKey(endpoint.base, endpoint.hotel);
    QJsonObject steps = stepsUnder(*store, key);
    const QString parServeur = UnknownSteps::preferencesKey(endpoint.base);
    // Without a hotel the two keys are the same, and with no per-server entry there is nothing to
    // move, so nothing is written.
    if (endpoint.hotel.isEmpty() || !store->contains(parServeur))
        return steps;
    QJsonObject restent;
    const QJsonObject anciens = stepsUnder(*store, parServeur);
    for (auto it = anciens.begin(); it != anciens.end(); ++it) {
        if (steps.contains(it.key()))
            restent.insert(it.key(), it.value());
        else
            steps.insert(it.key(), it.value());
    }
    keepStepsUnder(*store, key, steps);
    keepStepsUnder(*store, parServeur, restent);
    Preferences::sync(*store);
    return steps;
}

void keepSteps(const Endpoint &endpoint, const QJsonObject &steps)
{
    const auto store = Preferences::open();
    keepStepsUnder(*store, UnknownSteps::preferencesKey(endpoint.base, endpoint.hotel), steps);
    Preferences::sync(*store);
}

void keep(const Endpoint &endpoint, const QString &record, const UnknownStep &step)
{
    // Reads through keptSteps first, so any migration happens before this record's entry is
    // replaced.
    QJsonObject steps = keptSteps(endpoint);
    // An invalid settledAfter is written as an empty string, which reads back as invalid: "any
    // read tells".
    steps.insert(record, QJsonObject{{u"libelle"_s, step.label},
                                     {u"ecriture"_s, step.write},
                                     {u"avant"_s, step.before},
                                     {u"concluant_apres"_s, step.settledAfter.toString(Qt::ISODateWithMs)},
                                     {u"message"_s, step.message},
                                     {u"cle"_s, step.key}});
    keepSteps(endpoint, steps);
}
} // namespace

QString UnknownSteps::preferencesKey(const QString &serverBase, const QString &hotel)
{
    // The scope is percent-encoded, so the slashes in a server address do not open nested
    // QSettings groups under etapes_inconnues/.
    const QString portee = hotel.isEmpty() ? serverBase : serverBase + u"|hotel:"_s + hotel;
    return u"etapes_inconnues/"_s + QString::fromLatin1(QUrl::toPercentEncoding(portee));
}

std::optional<UnknownStep> UnknownSteps::of(const Endpoint &endpoint, const QString &record)
{
    // A missing record, or a value that is not an object, means nothing is kept.
    const QJsonValue kept = keptSteps(endpoint).value(record);
    if (!kept.isObject())
        return std::nullopt;
    const QJsonObject o = kept.toObject();
    return UnknownStep{
        .label = o.value(u"libelle").toString(),
        .write = o.value(u"ecriture").toObject(),
        .before = o.value(u"avant").toArray(),
        .settledAfter = QDateTime::fromString(o.value(u"concluant_apres").toString(), Qt::ISODateWithMs),
        .message = o.value(u"message").toString(),
        .key = o.value(u"cle").toString(),
    };
}

void UnknownSteps::forget(const Endpoint &endpoint, const QString &record)
{
    QJsonObject steps = keptSteps(endpoint);
    if (!steps.contains(record))
        return;
    // The WriteOnce key is cleared too, so that a settled step leaves no attempt pending in
    // memory.
    if (const std::optional<UnknownStep> step = of(endpoint, record); step && !step->key.isEmpty())
        WriteOnce::forget(step->key);
    steps.remove(record);
    keepSteps(endpoint, steps);
}

QCoro::Task<WriteOutcome> UnknownSteps::send(Endpoint endpoint, QString record, UnknownStep step,
                                             std::function<QCoro::Task<std::optional<QJsonArray>>()> before,
                                             std::function<QCoro::Task<WriteOutcome>()> send)
{
    // A failed read of what the server holds keeps nothing and sends nothing.
    const std::optional<QJsonArray> held = co_await before();
    if (!held)
        co_return WriteOutcome::refused(WriteText::notSent);
    step.before = *held;
    // The 60 s (scaled) from now makes an absence seen right after a restart count as too soon.
    step.settledAfter = Clock::now().addMSecs(Clock::scaled(sendingStepSettles).count());
    step.message = stoppedWhileSending;
    // Kept before the send starts, so an application that stops mid-send finds the step at its
    // next start.
    keep(endpoint, record, step);
    WriteOutcome outcome = co_await send();
    // Done or refused, the step leaves no doubt and is dropped, along with any WriteOnce key it
    // held.
    if (!outcome.unknown()) {
        forget(endpoint, record);
        co_return outcome;
    }
    // A reply that came (an error page) leaves nothing running on the server: any read tells.
    step.settledAfter = outcome.settledAfter;
    step.message = outcome.message;
    // The key lets forget clear the WriteOnce attempt once this step is settled.
    step.key = outcome.key;
    keep(endpoint, record, step);
    co_return outcome;
}

WriteOutcome UnknownSteps::settle(const Endpoint &endpoint, const QString &record, std::optional<bool> found,
                                  const QDateTime &readAt)
{
    const std::optional<UnknownStep> step = of(endpoint, record);
    // With nothing kept for the record, the outcome is not done with an empty message.
    if (!step)
        return WriteOutcome::refused(QString());
    const QString label = step->label + u" : "_s;
    // An unreadable read leaves the step kept and repeats its settle time.
    if (!found)
        return WriteOutcome::unanswered(label + WriteText::unknown, step->settledAfter);
    if (*found) {
        forget(endpoint, record);
        WriteOutcome made = WriteOutcome::made();
        made.message = label + u"enregistré sur le serveur ; les montants en tiennent compte."_s;
        return made;
    }
    // The read's start time is what counts. With settledAfter at 10:01:00, a read begun at
    // 10:00:30 is too soon and the step stays kept; one begun at 10:01:05 gives absent and forgets
    // it.
    WriteOutcome absent = judgeAbsence(step->settledAfter, readAt);
    if (absent.notDone())
        forget(endpoint, record);
    absent.message = label + absent.message;
    return absent;
}

} // namespace Api
