// One fetch of an aggregate script shared by every read made on a service object while it runs
// and for 200 ms after it ends.
#include "services/aggregate_fetch.h"

#include "base/clock.h"

#include <QCoroSignal>
#include <QTimer>

#include <utility>

namespace {
QCoro::Task<> runFetch(std::weak_ptr<std::shared_ptr<AggregateFetchSlot>> holder,
                       std::shared_ptr<AggregateFetchSlot> slot, Api::Endpoint endpoint, QString script)
{
    const Api::HttpReply reply = co_await Api::get(std::move(endpoint), std::move(script));
    slot->reply = reply;
    slot->data = Api::objectData(slot->reply);
    slot->done = true;
    slot->endedAt = Clock::now();
    Q_EMIT slot->finished();
    QTimer::singleShot(Clock::scaled(AggregateFetch::sharingWindow), slot.get(), [holder, raw = slot.get()] {
        if (const auto h = holder.lock(); h && h->get() == raw)
            h->reset();
    });
}
} // namespace

AggregateFetch::AggregateFetch(QString script)
    : _script(std::move(script))
    , _pendingFetch(std::make_shared<std::shared_ptr<AggregateFetchSlot>>())
{}

QCoro::Task<std::optional<QJsonObject>> AggregateFetch::data(Api::Endpoint endpoint)
{
    const auto watch = endpoint.watch;
    std::shared_ptr<AggregateFetchSlot> slot = *_pendingFetch;
    // The window ends with its timer or once the clock has passed it, whichever comes first.
    if (slot && slot->done && Clock::now() >= slot->endedAt.addDuration(sharingWindow))
        slot.reset();
    if (!slot) {
        // Deleted later: the slot is the context of its own expiry timer, and the last reference may
        // go inside it.
        slot = std::shared_ptr<AggregateFetchSlot>(new AggregateFetchSlot,
                                                   [](AggregateFetchSlot *s) { s->deleteLater(); });
        *_pendingFetch = slot;
        runFetch(_pendingFetch, slot, std::move(endpoint), _script);
    }
    if (!slot->done)
        co_await qCoro(slot.get(), &AggregateFetchSlot::finished);
    if (!slot->data)
        Api::noteUnusableReply(watch, slot->reply);
    // QCoro 0.8 moves from a non-const lvalue given to co_return: hand out a copy, the other
    // reads of the window need the data too.
    co_return std::as_const(slot->data);
}
