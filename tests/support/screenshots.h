// Pictures of screens for a look by eye: saved only when BIVORA_SHOTS names a folder.
#pragma once

#include <QString>

#include <functional>

class QWidget;

namespace Screenshots {

// The folder named by BIVORA_SHOTS (created), or an empty text when pictures are not wanted.
QString folder();

// Runs shoot once in the light theme and once in the dark one, then leaves the light theme applied.
void inBothThemes(const std::function<void(bool dark)> &shoot);

// Saves widget's picture as <folder>/<name>.png, what eases in its window shown as it ends; false when it
// could not be written. With BIVORA_SHOTS_SCREEN
// set (a run under a real X server, Xvfb), the whole screen as the server shows it is saved beside it as
// <name>_ecran.png (ImageMagick's import -window root): what the window manager and the server draw too.
bool save(QWidget *widget, const QString &name);

} // namespace Screenshots
