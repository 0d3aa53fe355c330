// The logo's icon file is read without the image plug-ins when it is stored the plain way, and gives the
// very picture the image reader gives; any other icon file goes to the reader.
#include "widgets/app_logo.h"

#include <QBuffer>
#include <QFile>
#include <QImageReader>
#include <QTest>
#include <QtEndian>

#include <functional>

using namespace Qt::StringLiterals;

namespace {
// What the image reader makes of an icon file: its largest picture.
QImage readerPicture(const QByteArray &file)
{
    QBuffer buffer;
    buffer.setData(file);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, "ico");
    QImage largest;
    do {
        const QImage next = reader.read();
        if (next.width() > largest.width())
            largest = next;
    } while (reader.jumpToNextImage());
    return largest;
}

void put16(QByteArray &out, quint16 v)
{
    char b[2];
    qToLittleEndian(v, b);
    out.append(b, 2);
}

void put32(QByteArray &out, quint32 v)
{
    char b[4];
    qToLittleEndian(v, b);
    out.append(b, 4);
}

// An icon file of one side × side picture of 32 bits: pixels bottom row first, then the mask, all shown.
QByteArray plainIcon(int side, const std::function<QRgb(int x, int y)> &pixel)
{
    QByteArray pixels;
    for (int y = side - 1; y >= 0; --y)
        for (int x = 0; x < side; ++x)
            put32(pixels, pixel(x, y));
    const QByteArray mask(((side + 31) / 32) * 4 * side, '\0');
    QByteArray file;
    put16(file, 0);
    put16(file, 1);
    put16(file, 1);
    file.append(char(side % 256)).append(char(side % 256)).append(char(0)).append(char(0));
    put16(file, 1);
    put16(file, 32);
    put32(file, quint32(40 + pixels.size() + mask.size()));
    put32(file, 22);
    put32(file, 40);
    put32(file, quint32(side));
    put32(file, quint32(2 * side));
    put16(file, 1);
    put16(file, 32);
    put32(file, 0);
    put32(file, quint32(pixels.size() + mask.size()));
    put32(file, 0);
    put32(file, 0);
    put32(file, 0);
    put32(file, 0);
    return file + pixels + mask;
}

QRgb gradient(int x, int y)
{
    return qRgba(x * 5, y * 5, (x + y) * 2, (x * 7 + y * 3) % 256);
}
} // namespace

class AppLogoTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void sameAsTheImageReader_data()
    {
        QTest::addColumn<QByteArray>("file");
        QFile shipped(u":/assets/images/BIVORA.ico"_s);
        QVERIFY(shipped.open(QIODevice::ReadOnly));
        const QByteArray logo = shipped.readAll();
        QTest::newRow("the shipped logo") << logo;
        QTest::newRow("translucent pixels") << plainIcon(48, gradient);
        // No alpha at all: the mask says what shows, which the reader applies.
        QTest::newRow("no alpha channel")
            << plainIcon(32, [](int x, int y) { return qRgba(x * 8, y * 8, 90, 0); });
        QTest::newRow("cut in its pixels") << plainIcon(48, gradient).left(2000);
        QTest::newRow("cut in its directory") << logo.left(12);
        QTest::newRow("not an icon") << QByteArray("GIF89a not an icon at all");
        QTest::newRow("empty") << QByteArray();
    }
    void sameAsTheImageReader()
    {
        QFETCH(QByteArray, file);
        const QImage expected = readerPicture(file);
        const QImage picture = AppLogo::largestPicture(file);
        QCOMPARE(picture.size(), expected.size());
        QCOMPARE(picture.format(), expected.format());
        QVERIFY(picture == expected);
    }

    void theLogoIsTheLargestPictureOfTheIconFile()
    {
        QCOMPARE(AppLogo::image().size(), QSize(256, 256));
        QVERIFY(!AppLogo::icon().isNull());
    }
};

QTEST_MAIN(AppLogoTest)
#include "app_logo_test.moc"
