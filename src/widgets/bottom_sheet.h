// A modal sheet that rises from the foot of the window over a dimmed background.
#pragma once

#include <QPointer>
#include <QVariantAnimation>
#include <QWidget>

class BottomSheet : public QWidget
{
    Q_OBJECT

public:
    // Shows content in a sheet of the theme's surface over the window of host; the sheet owns content,
    // takes its accessible name and deletes itself once dismissed. A tap on the dimmed background, Escape or
    // dragging the sheet down dismisses it.
    static BottomSheet *open(QWidget *host, QWidget *content, int maxWidth = 640);

    // Slides the sheet down, then deletes it.
    void dismiss();
    bool isDismissed() const { return _dismissing; }

Q_SIGNALS:
    void dismissed();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    BottomSheet(QWidget *window, QWidget *content, int maxWidth);
    void _place();
    QRect _sheetRect(qreal progress) const;

    QWidget *_sheet;
    int _maxWidth;
    qreal _progress = 0.0;
    QVariantAnimation _animation;
    bool _dismissing = false;
    QPointer<QWidget> _previousFocus;
};
