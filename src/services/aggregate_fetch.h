// One fetch of an aggregate script shared by every read made on a service object while it runs
// and for 200 ms after it ends, unless a change made through that object ended in between.
#pragma once

#include "services/api_client.h"

#include <QDateTime>
#include <QJsonObject>
#include <QObject>
#include <QScopeGuard>

#include <memory>
#include <optional>

class AggregateFetchSlot : public QObject
{
    Q_OBJECT

public:
    bool done = false;
    QDateTime endedAt; // on the application's clock, which tests may move past the window
    std::optional<QJsonObject> data;
    Api::HttpReply reply; // kept to tell each reader's watch what went wrong

Q_SIGNALS:
    void finished();
};

class AggregateFetch
{
public:
    static constexpr std::chrono::milliseconds sharingWindow{200};

    explicit AggregateFetch(QString script);
    // One slot per service object: two service objects make two fetches.
    AggregateFetch(const AggregateFetch &) = delete;
    AggregateFetch &operator=(const AggregateFetch &) = delete;

    // The aggregate's "data" object, or nothing when the fetch failed in any way.
    QCoro::Task<std::optional<QJsonObject>> data(Api::Endpoint endpoint);
    // The records of one key of "data": an empty list when the fetch failed, RecordError for this
    // read alone when the key is not a list or one of its rows is malformed.
    template <typename Record> QCoro::Task<QList<Record>> list(Api::Endpoint endpoint, QLatin1StringView key);

    // Awaits change, a request that changes what the aggregate holds; once it has ended, however it
    // ended, the next read fetches afresh: a read made after a change is never given a reply fetched
    // before it (a list re-read after a save would otherwise miss the record just saved).
    template <typename T> QCoro::Task<T> afterChange(QCoro::Task<T> change);

private:
    QString _script;
    // Shared with the running fetch, which empties it once the window has passed, even when the
    // service object is gone by then.
    std::shared_ptr<std::shared_ptr<AggregateFetchSlot>> _pendingFetch;
};

// Only data() reads this object, before the first suspension: the list outlives its service object.
template <typename Record>
QCoro::Task<QList<Record>> AggregateFetch::list(Api::Endpoint endpoint, QLatin1StringView key)
{
    const auto data = co_await this->data(std::move(endpoint));
    co_return data ? Api::readStrict<Record>(data->value(key), key) : QList<Record>{};
}

// Only the slot is read from this object, before the first suspension.
template <typename T> QCoro::Task<T> AggregateFetch::afterChange(QCoro::Task<T> change)
{
    const auto vider = qScopeGuard([slot = _pendingFetch] { slot->reset(); });
    co_return co_await std::move(change);
}
