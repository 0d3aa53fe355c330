// A window or a dialog sized and placed once, for what it shows when loaded; every window kept on its
// screen.
#include "widgets/dialog_placement.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <algorithm>

namespace DialogPlacement {

namespace {
// Room left for the window's frame and title bar, which the geometry of a window does not include.
constexpr QSize frame(16, 48);

QScreen *screenOf(const QWidget *window)
{
    const QWidget *parent = window->parentWidget() ? window->parentWidget()->window() : nullptr;
    QScreen *screen = parent ? parent->screen() : window->screen();
    return screen ? screen : QGuiApplication::primaryScreen();
}

// Inside area, the frame included, as near to centre as it can be.
void place(QWidget *window, QSize size, const QRect &area, QPoint centre)
{
    QRect where(QPoint(0, 0), size + frame);
    where.moveCenter(centre);
    where.moveLeft(
        std::clamp(where.left(), area.left(), std::max(area.left(), area.right() - where.width())));
    where.moveTop(std::clamp(where.top(), area.top(), std::max(area.top(), area.bottom() - where.height())));
    window->move(where.topLeft());
}

// Shrinks and moves a window that is about to show larger than its screen, or partly off it.
class KeepOnScreen : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::Show || !watched->isWidgetType())
            return false;
        auto *window = static_cast<QWidget *>(watched);
        const Qt::WindowType type = window->windowType();
        if (!window->isWindow() || (type != Qt::Window && type != Qt::Dialog && type != Qt::Sheet))
            return false;
        QScreen *screen = screenOf(window);
        if (!screen)
            return false;
        const QRect area = screen->availableGeometry();
        const QSize size = window->size().boundedTo(sizeWithin(window->size(), area));
        const QRect framed(window->pos(), size + frame);
        if (size == window->size() && area.contains(framed))
            return false;
        window->resize(size);
        place(window, size, area, area.contains(framed.center()) ? framed.center() : area.center());
        return false;
    }
};
} // namespace

QSize sizeWithin(QSize wanted, const QRect &area)
{
    return wanted.boundedTo(area.size() - frame);
}

void fit(QWidget *window, QSize wanted)
{
    const QWidget *parent = window->parentWidget() ? window->parentWidget()->window() : nullptr;
    QScreen *screen = screenOf(window);
    const QRect area = screen ? screen->availableGeometry() : QRect(QPoint(0, 0), wanted + frame);
    const QSize size = sizeWithin(wanted, area);
    window->resize(size);
    place(window, size, area, parent ? parent->frameGeometry().center() : area.center());
}

void growToFit(QWidget *inside)
{
    QWidget *window = inside->window();
    if (!window->isVisible() || !window->layout())
        return;
    window->layout()->activate();
    int hauteur = window->sizeHint().height();
    if (window->hasHeightForWidth())
        hauteur = std::max(hauteur, window->heightForWidth(window->width()));
    if (hauteur <= window->height())
        return;
    QScreen *screen = screenOf(window);
    const QRect area = screen ? screen->availableGeometry() : QRect(QPoint(0, 0), window->size() + frame);
    const QSize size = sizeWithin(QSize(window->width(), hauteur), area);
    const QPoint centre =
        window->frameGeometry().center() + QPoint(0, (size.height() - window->height()) / 2);
    window->resize(size);
    place(window, size, area, centre);
}

void keepOnScreen()
{
    static KeepOnScreen *net = nullptr;
    if (net || !qApp)
        return;
    net = new KeepOnScreen(qApp);
    qApp->installEventFilter(net);
}

} // namespace DialogPlacement
