// One fetch of an aggregate script shared by every read made on a service object while it runs
// and for 200 ms after it ends.
#pragma once

#include "services/api_client.h"

#include <QJsonObject>
#include <QObject>

#include <memory>
#include <optional>

class AggregateFetchSlot : public QObject
{
    Q_OBJECT

public:
    bool done = false;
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
