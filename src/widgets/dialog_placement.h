// A dialog sized and placed once, for what it shows when loaded, before it is shown: a dialog that
// grows after its data arrive is not placed again by the window system, and its actions fall below a
// small desk screen (1366 × 768). At most the size it wants, never more than the screen's available
// area, centred over its parent window and kept inside the screen.
//
//     DialogPlacement::fit(this, QSize(600, 720)); // in the constructor, before the first show
#pragma once

#include <QSize>

class QDialog;

namespace DialogPlacement {

void fit(QDialog *dialog, QSize wanted);

} // namespace DialogPlacement
