// The card grid: how many columns a width gives, the cards' size, where they stand, and a grid that
// grows to its rows instead of scrolling.
#include "widgets/card_grid_view.h"

#include <QSignalSpy>
#include <QStandardItemModel>
#include <QStyledItemDelegate>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {
class TileDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &) const override
    {
        return CardGridView::tileSize(option);
    }
};

QStandardItemModel *modelOf(int count, QObject *parent)
{
    auto *model = new QStandardItemModel(parent);
    for (int i = 0; i < count; ++i)
        model->appendRow(new QStandardItem(QString::number(i)));
    return model;
}
} // namespace

class CardGridViewTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Tiles of at most 160 with gaps of 10 and margins of 12: the columns are the width between the
    // margins over 170, rounded up; they share that width less the gaps (and a pixel the list needs).
    void columnsFollowTheWidth_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("columns");
        QTest::addColumn<int>("tileWidth");
        QTest::newRow("narrow: one column") << 150 << 1 << 125;
        QTest::newRow("just over one tile") << 195 << 2 << 80;
        QTest::newRow("four columns") << 600 << 4 << 136;
        QTest::newRow("wide") << 724 << 5 << 131;
    }
    void columnsFollowTheWidth()
    {
        QFETCH(int, width);
        QFETCH(int, columns);
        QFETCH(int, tileWidth);
        CardGridView grid(CardGridView::upToWidth(160, 0.82));
        grid.setFitToContent(true);
        grid.resize(width, 400);
        QCOMPARE(grid.columnCount(), columns);
        QCOMPARE(grid.tileSize().width(), tileWidth);
        QCOMPARE(grid.tileSize().height(), qRound(tileWidth / 0.82));
    }

    // Cards stand a gap apart in rows, the first column at the side margin.
    void cardsStandInRows()
    {
        QWidget window;
        auto *grid = new CardGridView(CardGridView::upToWidth(160, 1.0), &window);
        grid->setItemDelegate(new TileDelegate(grid));
        grid->setModel(modelOf(5, grid));
        grid->resize(600, 600);
        window.resize(600, 600);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        const QSize tile = grid->tileSize();
        const QRect first = grid->visualRect(grid->model()->index(0, 0));
        const QRect second = grid->visualRect(grid->model()->index(1, 0));
        const QRect fifth = grid->visualRect(grid->model()->index(4, 0));
        QCOMPARE(first.size(), tile);
        QCOMPARE(grid->viewport()->mapTo(grid, first.topLeft()).x(), 12);
        QCOMPARE(second.left() - first.right() - 1, 10);
        QCOMPARE(fifth.left(), first.left());
        QCOMPARE(fifth.top() - first.bottom() - 1, 10);
    }

    // A grid that does not scroll is as tall as its rows, and follows them when they change.
    void fitToContentTakesItsRowsHeight()
    {
        QWidget window;
        auto *grid = new CardGridView(CardGridView::upToWidth(160, 1.0), &window);
        grid->setItemDelegate(new TileDelegate(grid));
        auto *model = modelOf(5, grid);
        grid->setModel(model);
        grid->setFitToContent(true);
        grid->resize(600, 100);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        const int row = grid->tileSize().height() + 10;
        QTRY_COMPARE(grid->height(), 2 * row + 12 + 2);
        model->removeRows(1, 4);
        QTRY_COMPARE(grid->height(), row + 12 + 2);
        model->removeRows(0, 1);
        QTRY_COMPARE(grid->height(), 0);
    }

    void clickOrReturnChoosesACard()
    {
        QWidget window;
        auto *grid = new CardGridView(CardGridView::upToWidth(160, 1.0), &window);
        grid->setItemDelegate(new TileDelegate(grid));
        grid->setModel(modelOf(3, grid));
        grid->resize(724, 400);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QSignalSpy choisi(grid, &CardGridView::choisi);
        const QModelIndex second = grid->model()->index(1, 0);
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(second).center());
        QCOMPARE(choisi.size(), 1);
        QCOMPARE(choisi.at(0).at(0).toModelIndex(), second);
        // Between two cards: nothing.
        const QRect r = grid->visualRect(second);
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, QPoint(r.right() + 5, r.center().y()));
        QCOMPARE(choisi.size(), 1);
        grid->setFocus();
        QTest::keyClick(grid, Qt::Key_Return);
        QCOMPARE(choisi.size(), 2);
    }
};

QTEST_MAIN(CardGridViewTest)
#include "card_grid_view_test.moc"
