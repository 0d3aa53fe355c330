// The application's logo: the picture of its icon file, read once for the window icon and the brand panel.
#include "widgets/app_logo.h"

#include <QBuffer>
#include <QImageReader>
#include <QPixmap>
#include <QResource>
#include <QtEndian>

#include <cstring>

using namespace Qt::StringLiterals;

namespace AppLogo {

namespace {
const QString path = u":/assets/images/BIVORA.ico"_s;

// The largest picture of an icon file when it is stored the plain way, 32 bits a pixel with their alpha
// channel, bottom row first; a null image for any other kind, which the image reader then handles. The
// first QImageReader of a process loads every image plug-in installed, which costs the first frame more
// than the picture itself.
QImage readPlainIcon(const QByteArray &file)
{
    const auto u16 = [&file](qsizetype at) { return qFromLittleEndian<quint16>(file.constData() + at); };
    const auto u32 = [&file](qsizetype at) { return qFromLittleEndian<quint32>(file.constData() + at); };
    if (file.size() < 6 || u16(0) != 0 || u16(2) != 1)
        return {};
    // The directory: 16 bytes for each picture, its side (0 for 256), its size and where it starts.
    const int count = u16(4);
    qsizetype best = -1;
    int bestSide = 0;
    for (int i = 0; i < count && 6 + 16 * (i + 1) <= file.size(); ++i) {
        const qsizetype entry = 6 + 16 * i;
        const int side = quint8(file.at(entry)) ? quint8(file.at(entry)) : 256;
        if (side > bestSide) {
            bestSide = side;
            best = entry;
        }
    }
    if (best < 0 || quint8(file.at(best + 1)) != quint8(file.at(best)))
        return {};
    const qsizetype start = u32(best + 12);
    const qsizetype pixels = qsizetype(bestSide) * bestSide * 4;
    // A 40-byte header for a bitmap twice the side high (the picture, then its mask), 32 bits, uncompressed.
    if (start < 0 || start + 40 + pixels > file.size() || u32(start) != 40 ||
        qint32(u32(start + 4)) != bestSide || qint32(u32(start + 8)) != 2 * bestSide ||
        u16(start + 14) != 32 || u32(start + 16) != 0)
        return {};
    // Rows copied out the right way up, then premultiplied in place: one picture's worth of memory. Copied
    // rather than read in place: the pixels start wherever the file puts them (62 bytes in for the shipped
    // icon), and a 32-bit pixel read at an offset that is not a multiple of 4 is undefined.
    QImage picture(bestSide, bestSide, QImage::Format_ARGB32);
    const char *const rows = file.constData() + start + 40;
    for (int y = 0; y < bestSide; ++y)
        std::memcpy(picture.scanLine(y), rows + qsizetype(bestSide - 1 - y) * bestSide * 4,
                    size_t(bestSide) * 4);
    // Without any alpha the mask would say what shows: the image reader knows how to apply it.
    for (int y = 0; y < bestSide; ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(picture.constScanLine(y));
        for (int x = 0; x < bestSide; ++x)
            if (qAlpha(line[x]) != 0) {
                picture.convertTo(QImage::Format_ARGB32_Premultiplied);
                return picture;
            }
    }
    return {};
}
} // namespace

QImage largestPicture(const QByteArray &iconFile)
{
    QImage picture = readPlainIcon(iconFile);
    if (!picture.isNull())
        return picture;
    QBuffer buffer;
    buffer.setData(iconFile);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, "ico");
    do {
        const QImage next = reader.read();
        if (next.width() > picture.width())
            picture = next;
    } while (reader.jumpToNextImage());
    return picture;
}

const QImage &image()
{
    // The icon file is stored as it is (see the build), so its bytes are read where they lie, not copied.
    static const QImage largest = largestPicture(QResource(path).uncompressedData());
    return largest;
}

QIcon icon()
{
    return QIcon(QPixmap::fromImage(image()));
}

} // namespace AppLogo
