// A window or a dialog sized and placed once, for what it shows when loaded, before it is shown: a dialog
// that grows after its data arrive is not placed again by the window system, and its actions fall below a
// small desk screen (1366 × 768). At most the size it wants, never more than the screen's available
// area, centred over its parent window (a window without one on its screen) and kept inside the screen.
//
//     DialogPlacement::fit(this, QSize(600, 720)); // in the constructor, before the first show
//
// growToFit() is for a dialog already shown whose content grew in place (a line that became a notice whose
// text wraps): the window system does not grow it, and Qt does not count wrapped text in a window's
// minimum size, so the notice would be cut.
//
// keepOnScreen() is the net under every other window: installed once on the application, it makes each
// window or dialog that is shown fit the screen it opens on, whatever size its code or its content asked.
#pragma once

#include <QSize>

class QRect;
class QWidget;

namespace DialogPlacement {

void fit(QWidget *window, QSize wanted);

// The window that holds inside, once shown, grows to show its content whole at its width, within its
// screen; it never shrinks.
void growToFit(QWidget *inside);

// The largest size a window may take inside a screen's available area, its frame included.
QSize sizeWithin(QSize wanted, const QRect &area);

// Once per application: every window and dialog shown afterwards fits its screen.
void keepOnScreen();

} // namespace DialogPlacement
