// A count in white on a rounded box of its colour: beside a tab's title (QTabBar::setTabButton), a
// heading or a button. It hides itself while there is nothing to count.
//
//     _badgeChambres = new CountBadge(AppTheme::positive(), _onglets);
//     _onglets->setTabButton(0, QTabBar::RightSide, _badgeChambres);
//     _badgeChambres->setCount(nbCheckedIn, u"%1 en séjour"_s.arg(nbCheckedIn));
#pragma once

#include <QColor>
#include <QLabel>

class CountBadge : public QLabel
{
    Q_OBJECT

public:
    explicit CountBadge(const QColor &color, QWidget *parent = nullptr);

    // Shows count (hidden at 0 and below), read out by screen readers as accessibleName.
    void setCount(int count, const QString &accessibleName = {});
    // Shows a text of the caller's (a total, "12+").
    void setCountText(const QString &text, const QString &accessibleName = {});
    void setColor(const QColor &color);
    QColor color() const { return _color; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QColor _color;
};
