// Lists of records on screen: a table model over a list of records, described by one static column
// table, and the proxy that searches and filters it. Use them for every list of records, shown in a
// QTableView or, through a CardDelegate, in a QListView.
//
//     static const QList<RecordTableModel<Creance>::Column> colonnes = {
//         {u"Client"_s, [](const Creance &c) { return c.clientNom; }},
//         {u"Restant"_s, [](const Creance &c) { return Formatters::montant(c.restant()); },
//          Qt::AlignRight | Qt::AlignVCenter, nullptr, [](const Creance &c) { return c.restant(); }},
//     };
#pragma once

#include <QAbstractTableModel>
#include <QColor>
#include <QList>
#include <QSortFilterProxyModel>
#include <QString>

#include <functional>
#include <utility>

class RecordTableModelBase : public QAbstractTableModel
{
    Q_OBJECT

public:
    enum Role
    {
        SortRole = Qt::UserRole + 1, // the column's sort key, else its text
        RowRole,                     // the record's position in the model's list
    };

    using QAbstractTableModel::QAbstractTableModel;

    // The record's text that searches look into, lower-cased once when the records are set. The keys of
    // all records lie one after the other in one buffer: a search over a long list reads memory in order
    // instead of jumping from one small string to the next.
    virtual QStringView searchKey(int row) const = 0;
};

template <typename Record> class RecordTableModel : public RecordTableModelBase
{
public:
    struct Column
    {
        using Text = std::function<QString(const Record &)>;
        using Color = std::function<QColor(const Record &)>;
        using SortKey = std::function<QVariant(const Record &)>;

        Column(QString title, Text text, Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter,
               Color color = {}, SortKey sortKey = {})
            : title(std::move(title))
            , text(std::move(text))
            , alignment(alignment)
            , color(std::move(color))
            , sortKey(std::move(sortKey))
        {}

        QString title;
        Text text;
        Qt::Alignment alignment;
        Color color; // the text's colour, when not the theme's
        SortKey sortKey;
    };
    // What a search looks into; by default the texts of every column.
    using SearchText = std::function<QString(const Record &)>;

    explicit RecordTableModel(QList<Column> columns, QObject *parent = nullptr)
        : RecordTableModelBase(parent)
        , _columns(std::move(columns))
    {}

    void setSearchText(SearchText searchText) { _searchText = std::move(searchText); }

    void setRecords(QList<Record> records)
    {
        beginResetModel();
        _records = std::move(records);
        _searchKeys.clear();
        _keyStarts.clear();
        _keyStarts.reserve(_records.size() + 1);
        for (const Record &record : std::as_const(_records)) {
            _keyStarts.append(_searchKeys.size());
            _searchKeys.append(searchTextOf(record).toLower());
            // Room for all, from the first keys' length: the buffer grows once instead of doubling.
            if (_keyStarts.size() == 64 && _records.size() > 64)
                _searchKeys.reserve(_searchKeys.size() * (_records.size() + _records.size() / 8) / 64);
        }
        _keyStarts.append(_searchKeys.size());
        if (_searchKeys.capacity() > _searchKeys.size() + _searchKeys.size() / 4)
            _searchKeys.squeeze();
        endResetModel();
    }

    // One record changed or gone, without resetting the view (its scroll position and selection stay).
    void replaceRecord(int row, Record record)
    {
        _records[row] = std::move(record);
        replaceKey(row, searchTextOf(_records.at(row)).toLower());
        Q_EMIT dataChanged(index(row, 0), index(row, columnCount() - 1));
    }
    void removeRecord(int row)
    {
        beginRemoveRows({}, row, row);
        _records.removeAt(row);
        replaceKey(row, QString());
        _keyStarts.removeAt(row);
        endRemoveRows();
    }

    const QList<Record> &records() const { return _records; }
    const Record &record(int row) const { return _records.at(row); }
    // The record behind an index of this model or of a proxy over it.
    const Record &record(const QModelIndex &index) const { return _records.at(index.data(RowRole).toInt()); }

    QStringView searchKey(int row) const override
    {
        return QStringView(_searchKeys).sliced(_keyStarts.at(row), _keyStarts.at(row + 1) - _keyStarts.at(row));
    }

    int rowCount(const QModelIndex &parent = {}) const override
    {
        return parent.isValid() ? 0 : int(_records.size());
    }
    int columnCount(const QModelIndex &parent = {}) const override
    {
        return parent.isValid() ? 0 : int(_columns.size());
    }

    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override
    {
        if (!index.isValid() || index.row() >= _records.size())
            return {};
        const Record &r = _records.at(index.row());
        const Column &c = _columns.at(index.column());
        switch (role) {
        case Qt::DisplayRole:
        case Qt::AccessibleTextRole:
            return c.text(r);
        case Qt::TextAlignmentRole:
            return QVariant::fromValue(c.alignment);
        case Qt::ForegroundRole:
            return c.color ? QVariant(c.color(r)) : QVariant();
        case SortRole:
            return c.sortKey ? c.sortKey(r) : QVariant(c.text(r));
        case RowRole:
            return index.row();
        default:
            return {};
        }
    }

    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override
    {
        if (orientation != Qt::Horizontal || section < 0 || section >= _columns.size())
            return {};
        if (role == Qt::DisplayRole)
            return _columns.at(section).title;
        if (role == Qt::TextAlignmentRole)
            return QVariant::fromValue(_columns.at(section).alignment);
        return {};
    }

private:
    // The key of row replaced in the buffer, the keys after it moved along.
    void replaceKey(int row, const QString &key)
    {
        const qsizetype start = _keyStarts.at(row);
        const qsizetype delta = key.size() - (_keyStarts.at(row + 1) - start);
        _searchKeys.replace(start, _keyStarts.at(row + 1) - start, key);
        for (qsizetype i = row + 1; i < _keyStarts.size(); ++i)
            _keyStarts[i] += delta;
    }

    QString searchTextOf(const Record &record) const
    {
        if (_searchText)
            return _searchText(record);
        QStringList texts;
        texts.reserve(_columns.size());
        for (const Column &c : _columns)
            texts.append(c.text(record));
        return texts.join(QChar(u'\n'));
    }

    QList<Column> _columns;
    QList<Record> _records;
    QString _searchKeys;          // every record's key, one after the other
    QList<qsizetype> _keyStarts; // where each starts, and where the last ends
    SearchText _searchText;
};

// The records that a proxy over model shows, in the proxy's order.
template <typename Record>
QList<Record> visibleRecords(const RecordTableModel<Record> &model, const QAbstractItemModel &proxy)
{
    QList<Record> visible;
    visible.reserve(proxy.rowCount());
    for (int row = 0; row < proxy.rowCount(); ++row)
        visible.append(model.record(proxy.index(row, 0)));
    return visible;
}

// Searches the records' texts (lower-cased, as typed, blanks kept) and keeps those a predicate accepts.
class RecordFilterProxy : public QSortFilterProxyModel
{
    Q_OBJECT

public:
    using Predicate = std::function<bool(int sourceRow)>;

    explicit RecordFilterProxy(QObject *parent = nullptr);

    void setSearch(const QString &text);
    QString search() const { return _search; }
    // Rows of the source that pass; nullptr keeps every row. Call refilter() when what it reads changes.
    void setPredicate(Predicate predicate);
    void refilter();

Q_SIGNALS:
    // The search or the filter changed and the rows were filtered again (some may be the same).
    void refiltered();

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const override;

private:
    QString _search;
    Predicate _predicate;
};
