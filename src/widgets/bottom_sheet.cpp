// A modal sheet that rises from the foot of the window over a dimmed background.
#include "widgets/bottom_sheet.h"

#include "widgets/app_theme.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// Radius in pixels of the sheet's two top corners; the outline in paintEvent also leaves each side
// edge this far below the top.
constexpr int radius = 18;

// The sheet itself: the theme's surface with rounded top corners and a drag handle; dragging it down
// dismisses it.
class Sheet : public QWidget
{
public:
    // The sheet is a child of the overlay, so every geometry set by the overlay is in overlay
    // coordinates. The 28-pixel top margin keeps the content clear of the handle, which paintEvent
    // draws 10 pixels from the top.
    Sheet(BottomSheet *overlay, QWidget *content)
        : QWidget(overlay)
        , _overlay(overlay)
    {
        setObjectName(u"bottomSheet"_s);
        auto *layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 28, 0, 16);
        layout->addWidget(content);
    }

protected:
    // The outline is built by hand with straight sides and bottom and quadratic curves only at the
    // top corners, so the foot stays square against the window edge. The handle is a 32 by 4
    // rounded bar, centred, in the muted text colour at 40% opacity.
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QPainterPath shape;
        const QRectF r = rect();
        shape.moveTo(r.bottomLeft());
        shape.lineTo(r.left(), r.top() + radius);
        shape.quadTo(r.topLeft(), QPointF(r.left() + radius, r.top()));
        shape.lineTo(r.right() - radius, r.top());
        shape.quadTo(r.topRight(), QPointF(r.right(), r.top() + radius));
        shape.lineTo(r.bottomRight());
        shape.closeSubpath();
        const AppTheme &theme = AppTheme::current();
        painter.fillPath(shape, theme.surface);
        QColor handle = theme.mutedText;
        handle.setAlphaF(0.4f);
        painter.setPen(Qt::NoPen);
        painter.setBrush(handle);
        painter.drawRoundedRect(QRectF(r.center().x() - 16, 10, 32, 4), 2, 2);
    }

    void mousePressEvent(QMouseEvent *event) override
    {
        // The press is recorded in global coordinates because moving the sheet shifts its local
        // coordinates under the pointer.
        _start = event->globalPosition().y();
        _dragging = true;
    }
    void mouseMoveEvent(QMouseEvent *event) override
    {
        // The sheet follows the pointer downward only: std::max clamps it at _top, so dragging
        // upward leaves it at its resting place.
        if (_dragging)
            move(x(), std::max(_top, int(_top + event->globalPosition().y() - _start)));
    }
    void mouseReleaseEvent(QMouseEvent *event) override
    {
        if (!_dragging)
            return;
        _dragging = false;
        // A drag of more than a third of the height dismisses; a 300-pixel sheet needs over 100
        // pixels. A shorter drag snaps the sheet back to _top.
        if (event->globalPosition().y() - _start > height() / 3.0)
            _overlay->dismiss();
        else
            move(x(), _top);
    }
    // _top follows the positions set by the overlay's _place, such as animation steps and resizes.
    // Moves made while dragging are skipped, so the snap-back target stays the resting position.
    void moveEvent(QMoveEvent *) override
    {
        if (!_dragging)
            _top = y();
    }

private:
    BottomSheet *_overlay;
    qreal _start = 0;
    int _top = 0;
    bool _dragging = false;
};

} // namespace

BottomSheet *BottomSheet::open(QWidget *host, QWidget *content, int maxWidth)
{
    // A null host gives an overlay with no parent, which has no window to cover or follow.
    QWidget *window = host ? host->window() : nullptr;
    auto *sheet = new BottomSheet(window, content, maxWidth);
    sheet->show();
    sheet->raise();
    // The overlay takes focus so that Escape reaches keyPressEvent.
    sheet->setFocus(Qt::PopupFocusReason);
    sheet->_animation.setStartValue(0.0);
    sheet->_animation.setEndValue(1.0);
    sheet->_animation.start();
    return sheet;
}

// _previousFocus is read here, before open() moves the focus to the overlay, so it names the
// widget to refocus afterwards. Being a QPointer, it becomes null if that widget is deleted
// meanwhile.
BottomSheet::BottomSheet(QWidget *window, QWidget *content, int maxWidth)
    : QWidget(window)
    , _sheet(new Sheet(this, content))
    , _maxWidth(maxWidth)
    , _previousFocus(QApplication::focusWidget())
{
    setObjectName(u"bottomSheetOverlay"_s);
    // Screen readers name the sheet after its content.
    setAccessibleName(content->accessibleName());
    setFocusPolicy(Qt::StrongFocus);
    _animation.setDuration(220);
    _animation.setEasingCurve(QEasingCurve::OutCubic);
    connect(&_animation, &QVariantAnimation::valueChanged, this, [this](const QVariant &value) {
        _progress = value.toReal();
        _place();
        update();
    });
    // finished also fires at the end of the opening slide, so only a dismissal hides the sheet,
    // refocuses, emits dismissed and deletes it. deleteLater is used because this runs inside a
    // signal of a member animation.
    connect(&_animation, &QVariantAnimation::finished, this, [this] {
        if (!_dismissing)
            return;
        hide();
        if (_previousFocus)
            _previousFocus->setFocus();
        Q_EMIT dismissed();
        deleteLater();
    });
    // Watching the window's resizes keeps the overlay covering the whole window.
    if (window)
        window->installEventFilter(this);
    // Content that grows once shown (a list read from the server) gives the sheet its new height.
    _sheet->installEventFilter(this);
    _place();
}

void BottomSheet::dismiss()
{
    // A second dismiss during the slide-down is ignored, so dismissed is emitted once.
    if (_dismissing)
        return;
    _dismissing = true;
    _animation.stop();
    _animation.setEasingCurve(QEasingCurve::InCubic);
    // Starting from the current progress makes a dismissal that interrupts the opening slide back
    // from where the sheet is.
    _animation.setStartValue(_progress);
    _animation.setEndValue(0.0);
    _animation.start();
}

QRect BottomSheet::_sheetRect(qreal progress) const
{
    // Example with an 800 by 600 overlay, maxWidth 640 and a content hint of 700: width 640,
    // height min(700, 552) = 552, x 80. At progress 0.5 the top is 600 - 276 = 324.
    const int width = std::min(this->width(), _maxWidth);
    const int height = std::min(_sheet->sizeHint().height(), this->height() - 48);
    const int top = this->height() - int(height * progress);
    return {(this->width() - width) / 2, top, width, height};
}

void BottomSheet::_place()
{
    // The overlay spans its window, so the scrim dims all of it and outside presses reach
    // mousePressEvent.
    if (parentWidget())
        setGeometry(parentWidget()->rect());
    _sheet->setGeometry(_sheetRect(_progress));
}

bool BottomSheet::eventFilter(QObject *watched, QEvent *event)
{
    if ((watched == parentWidget() && event->type() == QEvent::Resize) ||
        (watched == _sheet && event->type() == QEvent::LayoutRequest))
        _place();
    return QWidget::eventFilter(watched, event);
}

void BottomSheet::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    QColor scrim = AppTheme::current().scrim;
    // The scrim's alpha is scaled by progress, so the background darkens as the sheet rises and
    // clears as it falls.
    scrim.setAlphaF(scrim.alphaF() * _progress);
    painter.fillRect(rect(), scrim);
}

void BottomSheet::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape)
        dismiss();
    else
        QWidget::keyPressEvent(event);
}

void BottomSheet::mousePressEvent(QMouseEvent *event)
{
    // Only presses outside the sheet's rectangle, on the dimmed background, dismiss.
    if (!_sheet->geometry().contains(event->position().toPoint()))
        dismiss();
}
