// A small ring that turns while work runs in a place that no button stands for: a picture being
// uploaded, in the frame that will show it. It turns only while it is on screen. A button whose request
// runs takes a BusyButton (which draws the same ring in place of its icon), a line of a form waiting for
// its list a BusyIndicator, a page that has nothing to show until it loads a StateView.
#pragma once

#include "widgets/app_theme.h"

#include <QVariantAnimation>
#include <QWidget>

class BusyRing : public QWidget
{
    Q_OBJECT

public:
    // diameter in pixels; role: the theme's colour of the ring, read again at each change of theme.
    explicit BusyRing(const QString &accessibleName, int diameter,
                      QColor AppTheme::*role = &AppTheme::primary, QWidget *parent = nullptr);

    // The ring at angle (degrees, as it turns) inside rect: what BusyButton shows in place of its icon.
    static void paint(QPainter &painter, const QRectF &rect, qreal angle, const QColor &color);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    int _diameter;
    QColor AppTheme::*_role;
    QVariantAnimation _spin;
};
