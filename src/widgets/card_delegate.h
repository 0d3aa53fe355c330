// Cards in a list or a grid: a QListView over a record model, each record painted as a card by a
// delegate, so that ten thousand records cost no more than the few on screen. A card may carry buttons
// (painted, hit-tested here): a click on one, or Return on the selected card for its first button,
// emits buttonClicked. Derive a delegate per kind of card; paint with the helpers below.
#pragma once

#include <QColor>
#include <QFontMetrics>
#include <QList>
#include <QListView>
#include <QStyledItemDelegate>

#include <optional>

class CardDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    struct Button
    {
        enum class Kind
        {
            Filled, // text in white on the button's colour
            Switch, // a switch (toggle) whose track takes the colour when on; its text names it for readers
        };
        QString id;
        QString text;
        QColor color;
        QRect rect;
        Kind kind = Kind::Filled;
        bool checked = false; // a switch that is on
        bool enabled = true;  // a disabled button is greyed and a click on it does nothing
        QString toolTip = {}; // shown over the button, a disabled one included (why it cannot be used)
    };

    // The button of the card at index under pos (the view's coordinates), or nothing.
    std::optional<Button> buttonAt(const QStyleOptionViewItem &option, const QModelIndex &index,
                                   QPoint pos) const;

    explicit CardDelegate(QObject *parent = nullptr);

    // The card's height for a width; the whole row's width is the card's.
    virtual int cardHeight(const QModelIndex &index, int width) const = 0;
    // Paints the card's content inside rect (the frame is painted already).
    virtual void paintCard(QPainter *painter, const QRect &rect, const QModelIndex &index) const = 0;
    // The card's buttons, placed inside rect; none by default.
    virtual QList<Button> buttons(const QRect &rect, const QModelIndex &index) const;
    // The card's border, tint and corner radius.
    virtual QColor borderColor(const QModelIndex &index) const;
    virtual QColor fillColor(const QModelIndex &index) const;

    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    bool editorEvent(QEvent *event, QAbstractItemModel *model, const QStyleOptionViewItem &option,
                     const QModelIndex &index) override;
    bool helpEvent(QHelpEvent *event, QAbstractItemView *view, const QStyleOptionViewItem &option,
                   const QModelIndex &index) override;

    // Text in rect, elided to fit, with a font and colour.
    static void drawText(QPainter *painter, const QRect &rect, const QString &text, const QFont &font,
                         const QColor &color, Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter);
    // A rounded badge at topLeft: text in color on a tint of it; returns its rect.
    static QRect drawBadge(QPainter *painter, QPoint topLeft, const QString &text, const QColor &color,
                           const QFont &font);
    static void drawButton(QPainter *painter, const Button &button, const QFont &font);
    // The height of one line of text in font on a card, with the small gap between lines.
    static int lineHeight(const QFont &font) { return QFontMetrics(font).height() + 2; }

    static constexpr int margin = 6;   // around a card
    static constexpr int padding = 12; // inside a card

Q_SIGNALS:
    void buttonClicked(const QModelIndex &index, const QString &id);

private:
    QRect cardRect(const QRect &row) const { return row.adjusted(margin, margin, -margin, -margin); }
};

// The list view that shows cards: variable heights, smooth scrolling, Return for the card's first button.
class CardListView : public QListView
{
    Q_OBJECT

public:
    explicit CardListView(QWidget *parent = nullptr);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
};
