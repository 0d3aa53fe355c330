// The search and filter of a record model for very long lists.
#include "widgets/record_search_model.h"

#include "widgets/record_table_model.h"

#include <algorithm>
#include <cstring>

namespace {
// Where needle stands in key from a position on, or -1. QString::indexOf hashes its way along each short
// key; finding the needle's first character (a vectorised scan) and comparing from there is several times
// faster over a long list.
qsizetype findIn(QStringView key, QStringView needle, qsizetype from)
{
    if (needle.isEmpty())
        return 0;
    const QChar first = needle.front();
    const qsizetype length = needle.size();
    for (qsizetype i = from;; ++i) {
        i = key.indexOf(first, i);
        if (i < 0 || i + length > key.size())
            return -1;
        if (std::memcmp(key.data() + i, needle.data(), std::size_t(length) * sizeof(QChar)) == 0)
            return i;
    }
}
} // namespace

RecordSearchModel::RecordSearchModel(QObject *parent)
    : QAbstractProxyModel(parent)
{}

void RecordSearchModel::setSourceModel(QAbstractItemModel *source)
{
    if (sourceModel())
        disconnect(sourceModel(), nullptr, this, nullptr);
    QAbstractProxyModel::setSourceModel(source);
    if (source) {
        connect(source, &QAbstractItemModel::modelReset, this, &RecordSearchModel::refilter);
        connect(source, &QAbstractItemModel::layoutChanged, this, &RecordSearchModel::refilter);
        connect(source, &QAbstractItemModel::rowsInserted, this, &RecordSearchModel::refilter);
        connect(source, &QAbstractItemModel::rowsRemoved, this, &RecordSearchModel::refilter);
        connect(source, &QAbstractItemModel::dataChanged, this,
                [this](const QModelIndex &from, const QModelIndex &to, const QList<int> &roles) {
                    Q_EMIT dataChanged(mapFromSource(from), mapFromSource(to), roles);
                });
    }
    apply(Change::Anew);
}

void RecordSearchModel::setSearch(const QString &text)
{
    const QString lowered = text.toLower();
    if (lowered == _search)
        return;
    // A row that holds the new text holds any part of it; a row that held the old text holds any part of
    // that.
    Change change = Change::Anew;
    if (lowered.startsWith(_search))
        change = Change::Extended;
    else if (lowered.contains(_search))
        change = Change::Narrowed;
    else if (_search.contains(lowered))
        change = Change::Widened;
    _search = lowered;
    apply(change);
}

void RecordSearchModel::setPredicate(Predicate predicate)
{
    _predicate = std::move(predicate);
    apply(Change::Anew);
}

void RecordSearchModel::refilter()
{
    apply(Change::Anew);
}

void RecordSearchModel::apply(Change change)
{
    const auto *source = static_cast<const RecordTableModelBase *>(sourceModel());
    const int count = source ? source->rowCount() : 0;
    const QStringView search(_search);
    const auto holdsAt = [search](QStringView key, qsizetype at) {
        return at + search.size() <= key.size() &&
               std::memcmp(key.data() + at, search.data(), std::size_t(search.size()) * sizeof(QChar)) == 0;
    };
    const auto found = [&](int row) {
        return _predicate && !_predicate(row) ? qsizetype(-1) : findIn(source->searchKey(row), search, 0);
    };

    // Written in place: a list of a few hundred thousand rows is filtered at each keystroke.
    const qsizetype most = change == Change::Anew || change == Change::Widened ? count : _rows.size();
    QList<int> rows(most);
    QList<qsizetype> positions(most);
    qsizetype kept = 0;
    const auto keep = [&](int row, qsizetype position) {
        if (position >= 0) {
            rows[kept] = row;
            positions[kept] = position;
            ++kept;
        }
    };
    switch (change) {
    case Change::Extended:
        for (qsizetype i = 0; i < _rows.size(); ++i) {
            const int row = _rows.at(i);
            // Where the shorter text stood, or anywhere else in the key (where it stood is not always its
            // first place).
            const QStringView key = source->searchKey(row);
            const qsizetype at = _positions.at(i);
            keep(row, holdsAt(key, at) ? at : findIn(key, search, 0));
        }
        break;
    case Change::Narrowed:
        for (int row : std::as_const(_rows))
            keep(row, findIn(source->searchKey(row), search, 0));
        break;
    case Change::Widened: {
        qsizetype next = 0; // the next row that passed
        for (int row = 0; row < count; ++row) {
            if (next < _rows.size() && _rows.at(next) == row)
                keep(row, _positions.at(next++));
            else
                keep(row, found(row));
        }
        break;
    }
    case Change::Anew:
        for (int row = 0; row < count; ++row)
            keep(row, found(row));
        break;
    }
    rows.resize(kept);
    positions.resize(kept);
    beginResetModel();
    _columns = source ? source->columnCount() : 0;
    _rows = std::move(rows);
    _positions = std::move(positions);
    endResetModel();
}

QModelIndex RecordSearchModel::index(int row, int column, const QModelIndex &parent) const
{
    if (parent.isValid() || row < 0 || row >= _rows.size() || column < 0 || column >= _columns)
        return {};
    return createIndex(row, column);
}

QModelIndex RecordSearchModel::parent(const QModelIndex &) const
{
    return {};
}

int RecordSearchModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(_rows.size());
}

int RecordSearchModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : _columns;
}

QModelIndex RecordSearchModel::mapToSource(const QModelIndex &proxyIndex) const
{
    if (!proxyIndex.isValid() || !sourceModel() || proxyIndex.row() >= _rows.size())
        return {};
    return sourceModel()->index(_rows.at(proxyIndex.row()), proxyIndex.column());
}

QModelIndex RecordSearchModel::mapFromSource(const QModelIndex &sourceIndex) const
{
    if (!sourceIndex.isValid())
        return {};
    const auto it = std::lower_bound(_rows.cbegin(), _rows.cend(), sourceIndex.row());
    if (it == _rows.cend() || *it != sourceIndex.row())
        return {};
    return createIndex(int(it - _rows.cbegin()), sourceIndex.column());
}
