// Cards side by side, row after row, each a record of a model painted by a delegate (rooms, halls,
// games). The number of columns follows the width through a rule, the columns share that width equally
// and each card's height follows its width. A grid can also grow to the height of its cards instead of
// scrolling, so that several grids and headers scroll together as one page.
//
//     auto *grille = new CardGridView(CardGridView::upToWidth(160, 0.82));
//     grille->setModel(proxy);
//     grille->setItemDelegate(new ChambreTileDelegate(grille)); // its sizeHint:
//     CardGridView::tileSize(option) connect(grille, &CardGridView::choisi, this, [](const QModelIndex
//     &index) { … });
#pragma once

#include <QListView>

#include <functional>

class QStyleOptionViewItem;

class CardGridView : public QListView
{
    Q_OBJECT

public:
    struct Rule
    {
        // Columns for the width available between the side margins (at least 1 is used).
        std::function<int(int available)> columns;
        // A card's height for its width and the number of columns.
        std::function<int(int width, int columns)> height;
        int gap = 10;    // between cards, both ways
        int margin = 12; // left and right, and above the first row and under the last
    };

    // Cards at most maxWidth wide: as many columns as the width holds cards of maxWidth plus a gap,
    // rounded up; height = width / aspect.
    static Rule upToWidth(int maxWidth, double aspect, int gap = 10, int margin = 12);

    explicit CardGridView(Rule rule, QWidget *parent = nullptr);

    // Grows to the height of its rows and never scrolls (for a page that scrolls as a whole).
    void setFitToContent(bool fit);

    int columnCount() const;
    QSize tileSize() const;
    // The card size of the grid that paints option (a delegate's sizeHint).
    static QSize tileSize(const QStyleOptionViewItem &option);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    void doItemsLayout() override;

Q_SIGNALS:
    // A card was clicked, or chosen with Return, Enter or Space.
    void choisi(const QModelIndex &index);

protected:
    void resizeEvent(QResizeEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    struct Geometry
    {
        int columns;
        QSize tile;
    };
    // From the widget's width, laid out or not yet.
    Geometry geometry() const;
    void relayout();
    int contentHeight() const;

    Rule _rule;
    bool _fit = false;
};
