// The floor plan's body.
#include "screens/restauration/plan/plan_tables_view.h"

#include "models/restaurant.h"
#include "screens/restauration/plan/table_card_delegate.h"
#include "screens/restauration/plan/tables_model.h"
#include "widgets/item_activation.h"

#include <QScrollBar>
#include <QStyle>

using namespace Qt::StringLiterals;

// Each cell holds its card and half a gap on every side; the view's margins make up the rest of the body's
// margin.
PlanTablesView::PlanTablesView(const RestaurantStore &store, QWidget *parent)
    : QListView(parent)
    , _modele(new TablesModel(store, this))
{
    setObjectName(u"planTables"_s);
    setAccessibleName(u"Plan de salle"_s);
    setFrameShape(QFrame::NoFrame);
    setViewMode(QListView::ListMode);
    setFlow(QListView::LeftToRight);
    setWrapping(true);
    setResizeMode(QListView::Adjust);
    setUniformItemSizes(false);
    setViewportMargins(marge - ecart / 2, marge - ecart / 2, marge - ecart / 2, marge - ecart / 2);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setMouseTracking(true);
    setModel(_modele);
    setItemDelegate(new TableCardDelegate(store, *_modele, this));
    const auto choisir = [this](const QModelIndex &index) {
        if (index.isValid() && !_modele->estEntete(index) && (_modele->flags(index) & Qt::ItemIsEnabled))
            Q_EMIT tableChoisie(_modele->table(index).id);
    };
    ItemActivation::follow(this, this, choisir);
}

int PlanTablesView::colonnes(qreal largeur)
{
    if (largeur > 520)
        return 4;
    return largeur > 340 ? 3 : 2;
}

qreal PlanTablesView::largeurCarte(qreal largeur)
{
    const int n = colonnes(largeur);
    return (largeur - 2 * marge - (n - 1) * ecart) / n;
}

qreal PlanTablesView::largeurCorps() const
{
    // The list lays a flow of cells out in its largest viewport less the scroll bar's room, whether the
    // bar shows or not, and wraps a cell that reaches its last pixel: the cards are sized on the same
    // width, so that a row never wraps early.
    const int barre = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, verticalScrollBar());
    return maximumViewportSize().width() - barre - 1 + 2 * (marge - ecart / 2);
}

void PlanTablesView::resizeEvent(QResizeEvent *event)
{
    QListView::resizeEvent(event);
    // The cards' width follows the body's.
    scheduleDelayedItemsLayout();
}
