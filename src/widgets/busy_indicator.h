// Work under way where a whole StateView would not fit: a bar that runs without end, named for screen
// readers. Use thinLine across a form's line while its list loads (the rooms of a transfer), captioned for
// a short bar before a caption saying what is awaited ("Recherche du dernier client…"), and bar for any
// other place (the middle of a page that loads, sized by its caller). A page or a dialog that has nothing
// to show until it loads takes a StateView instead.
#pragma once

#include <QString>

class QHBoxLayout;
class QProgressBar;
class QWidget;

namespace BusyIndicator {

QProgressBar *bar(const QString &accessibleName, QWidget *parent);
// A line 4 pixels high, as wide as its place.
QProgressBar *thinLine(const QString &accessibleName, QWidget *parent);
// Lays into line a short bar followed by caption in the caption's style; the layout is returned for its
// margins.
QHBoxLayout *captioned(const QString &caption, QWidget *line);

} // namespace BusyIndicator
