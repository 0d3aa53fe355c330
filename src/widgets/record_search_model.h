// The search and filter of a record model for lists too long for QSortFilterProxyModel (a journal of
// hundreds of thousands of entries), so that each keystroke stays well inside a frame: the rows that pass
// are one vector of source rows, each with where the text was found in it. A character typed at the end
// is checked where the text stood; a text that grows elsewhere is looked for among the rows that passed;
// a character taken back keeps the rows that passed and looks only among the others. It searches as
// RecordFilterProxy does (the records' search keys, lower-cased, the text as typed, blanks kept) and keeps
// the source's order; it does not sort.
#pragma once

#include <QAbstractProxyModel>
#include <QList>
#include <QString>

#include <functional>

class RecordSearchModel : public QAbstractProxyModel
{
    Q_OBJECT

public:
    using Predicate = std::function<bool(int sourceRow)>;

    explicit RecordSearchModel(QObject *parent = nullptr);

    // A RecordTableModel; its resets and row changes filter again.
    void setSourceModel(QAbstractItemModel *source) override;
    void setSearch(const QString &text);
    QString search() const { return _search; }
    // Rows of the source that pass; nullptr keeps every row. Call refilter() when what it reads changes.
    void setPredicate(Predicate predicate);
    void refilter();

    QModelIndex index(int row, int column, const QModelIndex &parent = {}) const override;
    QModelIndex parent(const QModelIndex &child) const override;
    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QModelIndex mapToSource(const QModelIndex &proxyIndex) const override;
    QModelIndex mapFromSource(const QModelIndex &sourceIndex) const override;

private:
    enum class Change
    {
        Anew,     // every source row looked at
        Extended, // the text grew at its end: each row that passed is checked where the text stood
        Narrowed, // the text grew elsewhere: only the rows that passed are searched
        Widened,  // the text shrank to a part of itself: the rows that passed still do
    };
    void apply(Change change);

    QList<int> _rows;            // source rows that pass, ascending
    QList<qsizetype> _positions; // where the text stands in each of them
    QString _search;             // lower-cased
    // The source's columns, kept at each filtering: a list view lays a long list out by asking for an
    // index of every row, and asking the source each time through sourceModel() was most of that.
    int _columns = 0;
    Predicate _predicate;
};
