// The Material icon set, drawn from the icon font shipped with the application.
#include "widgets/material_icons.h"

#include "widgets/app_theme.h"

#include <QFontDatabase>
#include <QIconEngine>
#include <QPainter>
#include <QResource>

using namespace Qt::StringLiterals;

namespace MaterialIcons {

namespace {
QString family()
{
    static const QString name = [] {
        // The system's fonts are read first: of two fonts of one family, the one registered last is used,
        // and the icon font shipped here must win over any other version installed on the machine.
        QFontDatabase::families();
        // Used where it lies in the resources, which keep it as it is (a font gains too little from
        // compression): neither registering it nor drawing with it copies it.
        const QResource font(u":/assets/fonts/MaterialIcons-Regular.ttf"_s);
        const QByteArray data =
            font.compressionAlgorithm() == QResource::NoCompression
                ? QByteArray::fromRawData(reinterpret_cast<const char *>(font.data()), font.size())
                : font.uncompressedData();
        const int id = QFontDatabase::addApplicationFontFromData(data);
        const QStringList families = QFontDatabase::applicationFontFamilies(id);
        return families.isEmpty() ? u"Material Icons"_s : families.first();
    }();
    return name;
}

void paintGlyph(QPainter &painter, const QRectF &rect, char16_t glyph, const QColor &color)
{
    const int side = int(qMin(rect.width(), rect.height()));
    painter.save();
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setFont(font(side));
    painter.setPen(color);
    painter.drawText(rect, Qt::AlignCenter, QString(QChar(glyph)));
    painter.restore();
}

// The colour is fixed, or a role of the theme read at each paint.
class GlyphEngine : public QIconEngine
{
public:
    GlyphEngine(char16_t glyph, const QColor &color, QColor AppTheme::*role = nullptr)
        : _glyph(glyph)
        , _color(color)
        , _role(role)
    {}

    void paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State) override
    {
        QColor color = _role ? AppTheme::current().*_role : _color;
        if (mode == QIcon::Disabled)
            color.setAlphaF(color.alphaF() * 0.38f);
        paintGlyph(*painter, rect, _glyph, color);
    }

    QPixmap pixmap(const QSize &size, QIcon::Mode mode, QIcon::State state) override
    {
        return scaledPixmap(size, mode, state, 1.0);
    }

    QPixmap scaledPixmap(const QSize &size, QIcon::Mode mode, QIcon::State state, qreal scale) override
    {
        QPixmap pm(size * scale);
        pm.fill(Qt::transparent);
        pm.setDevicePixelRatio(scale);
        QPainter painter(&pm);
        paint(&painter, QRect(QPoint(0, 0), size), mode, state);
        return pm;
    }

    QSize actualSize(const QSize &size, QIcon::Mode, QIcon::State) override { return size; }
    QIconEngine *clone() const override { return new GlyphEngine(_glyph, _color, _role); }
    QString key() const override { return u"MaterialGlyph"_s; }

private:
    char16_t _glyph;
    QColor _color;
    QColor AppTheme::*_role;
};
} // namespace

void loadFont()
{
    family();
}

QFont font(int pixelSize)
{
    QFont f(family());
    f.setPixelSize(qMax(1, pixelSize));
    f.setStyleStrategy(QFont::NoFontMerging);
    f.setHintingPreference(QFont::PreferNoHinting);
    return f;
}

QIcon icon(char16_t glyph, const QColor &color)
{
    return QIcon(new GlyphEngine(glyph, color));
}

QIcon icon(char16_t glyph, QColor AppTheme::*role)
{
    return QIcon(new GlyphEngine(glyph, QColor(), role));
}

QPixmap pixmap(char16_t glyph, const QColor &color, int size, qreal devicePixelRatio)
{
    QPixmap pm(QSize(size, size) * devicePixelRatio);
    pm.fill(Qt::transparent);
    pm.setDevicePixelRatio(devicePixelRatio);
    QPainter painter(&pm);
    paintGlyph(painter, QRectF(0, 0, size, size), glyph, color);
    return pm;
}

QPixmap badge(char16_t glyph, const QColor &foreground, const QColor &background, int side, int iconSize,
              qreal radius, qreal devicePixelRatio)
{
    QPixmap pm(QSize(side, side) * devicePixelRatio);
    pm.fill(Qt::transparent);
    pm.setDevicePixelRatio(devicePixelRatio);
    QPainter painter(&pm);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(background);
    painter.drawRoundedRect(QRectF(0, 0, side, side), radius, radius);
    const qreal offset = (side - iconSize) / 2.0;
    paintGlyph(painter, QRectF(offset, offset, iconSize, iconSize), glyph, foreground);
    return pm;
}

} // namespace MaterialIcons
