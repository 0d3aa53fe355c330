// Lists of records on screen: the search and filter proxy.
#include "widgets/record_table_model.h"

RecordFilterProxy::RecordFilterProxy(QObject *parent)
    : QSortFilterProxyModel(parent)
{
    setSortRole(RecordTableModelBase::SortRole);
}

void RecordFilterProxy::setSearch(const QString &text)
{
    const QString lowered = text.toLower();
    if (lowered == _search)
        return;
    _search = lowered;
    refilter();
}

void RecordFilterProxy::setPredicate(Predicate predicate)
{
    _predicate = std::move(predicate);
    refilter();
}

void RecordFilterProxy::refilter()
{
    // The rows filtered again in one change of layout. Filtering them in place would tell the views of
    // every block of rows that goes or comes, one at a time: on a long list a typed character takes away
    // thousands of blocks, and each view and header handles each of them.
    invalidate();
    Q_EMIT refiltered();
}

bool RecordFilterProxy::filterAcceptsRow(int sourceRow, const QModelIndex &) const
{
    if (_predicate && !_predicate(sourceRow))
        return false;
    if (_search.isEmpty())
        return true;
    const auto *model = static_cast<const RecordTableModelBase *>(sourceModel());
    return model->searchKey(sourceRow).contains(_search);
}
