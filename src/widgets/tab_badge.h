// A count on a tab of a module's band (products in alert, orders to receive): white bold digits on a small
// box of the count's colour, hidden while the count is 0. Placed with QTabBar::setTabButton.
#pragma once

#include <QColor>
#include <QWidget>

class TabBadge : public QWidget
{
    Q_OBJECT

public:
    explicit TabBadge(const QColor &color, QWidget *parent = nullptr);

    // Shown only above 0.
    void setCount(int count);
    int count() const { return _count; }
    QColor color() const { return _color; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QFont badgeFont() const;

    QColor _color;
    int _count = 0;
};
