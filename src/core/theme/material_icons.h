// The Material icon set, drawn from the icon font shipped with the application.
#pragma once

#include <QColor>
#include <QFont>
#include <QIcon>
#include <QPixmap>

namespace MaterialIcons {

// Code points of the glyphs the screens use (the font's own names, in lower camel case).
inline constexpr char16_t adminPanelSettings = 0xef3d;
inline constexpr char16_t arrowBack = 0xe5c4;
inline constexpr char16_t business = 0xe0af;
inline constexpr char16_t check = 0xe5ca;
inline constexpr char16_t checkCircle = 0xe86c;
inline constexpr char16_t close = 0xe5cd;
inline constexpr char16_t cropLandscape = 0xe3c3;
inline constexpr char16_t cropPortrait = 0xe3c5;
inline constexpr char16_t errorOutline = 0xe001;
inline constexpr char16_t fitScreen = 0xea10;
inline constexpr char16_t hotel = 0xe53a;
inline constexpr char16_t lock = 0xe897;
inline constexpr char16_t lockOutline = 0xe899;
inline constexpr char16_t lockReset = 0xeade;
inline constexpr char16_t login = 0xea77;
inline constexpr char16_t manageAccounts = 0xf02e;
inline constexpr char16_t person = 0xe7fd;
inline constexpr char16_t personOutline = 0xe7ff;
inline constexpr char16_t pictureAsPdf = 0xe415;
inline constexpr char16_t print = 0xe8ad;
inline constexpr char16_t share = 0xe80d;
inline constexpr char16_t visibility = 0xe8f4;
inline constexpr char16_t visibilityOff = 0xe8f5;
inline constexpr char16_t zoomIn = 0xe8ff;
inline constexpr char16_t zoomOut = 0xe900;

// The icon font at a pixel size (loaded from the resources on first use).
QFont font(int pixelSize);

// The glyph in one colour, sharp at every size and device pixel ratio; disabled icons are drawn at
// 38 % opacity.
QIcon icon(char16_t glyph, const QColor &color);

// The glyph painted on a transparent square of size × size device-independent pixels.
QPixmap pixmap(char16_t glyph, const QColor &color, int size, qreal devicePixelRatio = 1.0);

// A badge: the glyph (iconSize) centred on a rounded square of side × side filled with background; a radius
// of half the side gives a circle.
QPixmap badge(char16_t glyph, const QColor &foreground, const QColor &background, int side, int iconSize,
              qreal radius, qreal devicePixelRatio = 1.0);

} // namespace MaterialIcons
