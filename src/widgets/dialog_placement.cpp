// A dialog sized and placed once, for what it shows when loaded.
#include "widgets/dialog_placement.h"

#include <QDialog>
#include <QGuiApplication>
#include <QScreen>

#include <algorithm>

namespace DialogPlacement {

namespace {
// Room left for the window's frame and title bar, which the geometry of a dialog does not include.
constexpr QSize frame(16, 48);
} // namespace

void fit(QDialog *dialog, QSize wanted)
{
    const QWidget *parent = dialog->parentWidget() ? dialog->parentWidget()->window() : nullptr;
    QScreen *screen = parent ? parent->screen() : dialog->screen();
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    const QRect area = screen ? screen->availableGeometry() : QRect(QPoint(0, 0), wanted + frame);
    const QSize size = wanted.boundedTo(area.size() - frame);
    dialog->resize(size);
    const QPoint centre = parent ? parent->frameGeometry().center() : area.center();
    QRect place(QPoint(0, 0), size + frame);
    place.moveCenter(centre);
    place.moveLeft(
        std::clamp(place.left(), area.left(), std::max(area.left(), area.right() - place.width())));
    place.moveTop(std::clamp(place.top(), area.top(), std::max(area.top(), area.bottom() - place.height())));
    dialog->move(place.topLeft());
}

} // namespace DialogPlacement
