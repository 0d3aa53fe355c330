// The application's logo: the picture of its icon file, read once for the window icon and the brand panel.
#include "core/theme/app_logo.h"

#include <QImageReader>
#include <QPixmap>

namespace AppLogo {

const QImage &image()
{
    static const QImage largest = [] {
        // The format is known: no guessing it from the contents.
        QImageReader reader(QStringLiteral(":/assets/images/BIVORA.ico"), "ico");
        QImage best;
        do {
            const QImage picture = reader.read();
            if (picture.width() > best.width())
                best = picture;
        } while (reader.jumpToNextImage());
        return best;
    }();
    return largest;
}

QIcon icon()
{
    return QIcon(QPixmap::fromImage(image()));
}

} // namespace AppLogo
