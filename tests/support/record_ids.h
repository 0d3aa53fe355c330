// The ids of records, for a test that compares which records came back and in what order.
#pragma once

#include <QList>

#include <type_traits>

// The ids of records, in their order (of the records' own id type).
template <typename Record> auto idsOf(const QList<Record> &records)
{
    QList<std::decay_t<decltype(Record::id)>> ids;
    ids.reserve(records.size());
    for (const Record &r : records)
        ids.append(r.id);
    return ids;
}
