// The application's logo: the picture of its icon file, read once for the window icon and the brand panel.
#pragma once

#include <QIcon>
#include <QImage>

namespace AppLogo {

// The largest picture of the icon file (the sharpest source at every size).
const QImage &image();

// The window icon.
QIcon icon();

// The largest picture of an icon file (.ico): a null image when there is none that can be read.
QImage largestPicture(const QByteArray &iconFile);

} // namespace AppLogo
