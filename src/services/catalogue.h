// A catalogue the server keeps for the settings: records listed together, saved one at a time and
// deleted by id. A service declares each catalogue once, as a Catalogue, and its operations are one
// line each over Catalogues.
#pragma once

#include "base/json_body.h"
#include "services/aggregate_fetch.h"
#include "services/api_client.h"

#include <QCoro/QCoroTask>
#include <QLatin1StringView>
#include <QList>

class AuthService;

// Where a catalogue's list comes from.
enum class CatalogueSource
{
    Script,    // its own script: the rows of "data" read all at once, an empty list on any failure
    Aggregate, // a key of the service's aggregate: an empty list when the aggregate cannot be read,
               // RecordError when the key is malformed
};

// How a failed save tells its caller.
enum class SaveFailure
{
    False,  // false, whatever went wrong
    Throws, // Api::ServerError carrying the server's message, for the dialog to show
};

template <typename Record> struct Catalogue
{
    QLatin1StringView list; // the list's script, or its key in the aggregate
    CatalogueSource source = CatalogueSource::Script;
    QLatin1StringView save;
    QLatin1StringView remove; // receives {"id": id}; false on any failure
    // The whole body of a save, in the order the save script reads it.
    JsonBody (*body)(const Record &record) = nullptr;
    SaveFailure saveFailure = SaveFailure::False;
};

// The operations of any catalogue for one service. Each copies the session's endpoint when it is
// called, so the service may go away while its requests run.
class Catalogues
{
public:
    // aggregate: the service's shared fetch, for the catalogues read from it.
    explicit Catalogues(AuthService &auth, AggregateFetch *aggregate = nullptr)
        : _auth(auth)
        , _aggregate(aggregate)
    {}

    template <typename Record> QCoro::Task<QList<Record>> read(const Catalogue<Record> &catalogue)
    {
        if (catalogue.source == CatalogueSource::Aggregate)
            return _aggregate->list<Record>(Api::endpoint(_auth), catalogue.list);
        return Api::readList<Record>(Api::endpoint(_auth), QString(catalogue.list));
    }

    // more: fields sent after the record's own.
    template <typename Record>
    QCoro::Task<bool> save(const Catalogue<Record> &catalogue, const Record &record,
                           const JsonBody &more = {})
    {
        const QByteArray body = catalogue.body(record).merge(more).toJson();
        if (catalogue.saveFailure == SaveFailure::Throws)
            return changing(Api::commandOrThrow(Api::endpoint(_auth), QString(catalogue.save), body));
        return changing(Api::command(Api::endpoint(_auth), QString(catalogue.save), body));
    }

    template <typename Record> QCoro::Task<bool> remove(const Catalogue<Record> &catalogue, int id)
    {
        return changing(Api::command(Api::endpoint(_auth), QString(catalogue.remove),
                                     JsonBody().add(u"id", id).toJson()));
    }

protected:
    // A request that changes the server's records: the aggregate, when there is one, is read afresh
    // after it.
    QCoro::Task<bool> changing(QCoro::Task<bool> change)
    {
        return _aggregate ? _aggregate->afterChange(std::move(change)) : std::move(change);
    }

private:
    AuthService &_auth;
    AggregateFetch *_aggregate;
};
