// The Material icon set, drawn from the icon font shipped with the application.
#pragma once

#include <QColor>
#include <QFont>
#include <QIcon>
#include <QPixmap>

struct AppTheme;

namespace MaterialIcons {

// Code points of the glyphs the screens use (the font's own names, in lower camel case).
inline constexpr char16_t accessTime = 0xe192;
inline constexpr char16_t accountBalanceWallet = 0xe850;
inline constexpr char16_t add = 0xe145;
inline constexpr char16_t addCircleOutline = 0xe148;
inline constexpr char16_t adminPanelSettings = 0xef3d;
inline constexpr char16_t arrowBack = 0xe5c4;
inline constexpr char16_t arrowDownward = 0xe5db;
inline constexpr char16_t arrowDropDown = 0xe5c5;
inline constexpr char16_t arrowForward = 0xe5c8;
inline constexpr char16_t arrowForwardIos = 0xe5e1;
inline constexpr char16_t arrowUpward = 0xe5d8;
inline constexpr char16_t assignmentInd = 0xe85e;
inline constexpr char16_t autorenew = 0xe863;
inline constexpr char16_t barChart = 0xe26b;
inline constexpr char16_t bed = 0xefdf;
inline constexpr char16_t bluetooth = 0xe1a7;
inline constexpr char16_t bluetoothSearching = 0xe1aa;
inline constexpr char16_t bookOnline = 0xf217;
inline constexpr char16_t build = 0xe869;
inline constexpr char16_t business = 0xe0af;
inline constexpr char16_t calendarMonth = 0xebcc;
inline constexpr char16_t calendarToday = 0xe935;
inline constexpr char16_t cancel = 0xe5c9;
inline constexpr char16_t category = 0xe574;
inline constexpr char16_t check = 0xe5ca;
inline constexpr char16_t checkCircle = 0xe86c;
inline constexpr char16_t checklist = 0xe6b1;
inline constexpr char16_t checkroom = 0xf19e; // a clothes hanger
inline constexpr char16_t chevronLeft = 0xe5cb;
inline constexpr char16_t chevronRight = 0xe5cc;
inline constexpr char16_t cleaningServices = 0xf0ff;
inline constexpr char16_t clear = 0xe14c;
inline constexpr char16_t close = 0xe5cd;
inline constexpr char16_t cloudOff = 0xe2c1;
inline constexpr char16_t contentCut = 0xe14e;
inline constexpr char16_t creditCard = 0xe870;
inline constexpr char16_t cropLandscape = 0xe3c3;
inline constexpr char16_t cropPortrait = 0xe3c5;
inline constexpr char16_t darkMode = 0xe51c;
inline constexpr char16_t dashboard = 0xe871;
inline constexpr char16_t deck = 0xe942;
inline constexpr char16_t deleteOutline = 0xe92e;
inline constexpr char16_t description = 0xe873;
inline constexpr char16_t dinnerDining = 0xea57;
inline constexpr char16_t directionsWalk = 0xe536;
inline constexpr char16_t download = 0xf090;
inline constexpr char16_t dryCleaning = 0xea58; // a garment on its hanger
inline constexpr char16_t edit = 0xe3c9;
inline constexpr char16_t editNote = 0xe745;
inline constexpr char16_t errorOutline = 0xe001;
inline constexpr char16_t expandLess = 0xe5ce;
inline constexpr char16_t expandMore = 0xe5cf;
inline constexpr char16_t fitScreen = 0xea10;
inline constexpr char16_t flag = 0xe153;
inline constexpr char16_t groups = 0xf233;
inline constexpr char16_t helpOutline = 0xe8fd;
inline constexpr char16_t highlightOff = 0xe888;
inline constexpr char16_t history = 0xe889;
inline constexpr char16_t hotel = 0xe53a;
inline constexpr char16_t hourglassEmpty = 0xe88b;
inline constexpr char16_t infoOutline = 0xe88f;
inline constexpr char16_t iron = 0xe583;
inline constexpr char16_t insights = 0xf092;
inline constexpr char16_t inventory = 0xe179;
inline constexpr char16_t inventory2 = 0xe1a1;
inline constexpr char16_t language = 0xe894;
inline constexpr char16_t lightMode = 0xe518;
inline constexpr char16_t localBar = 0xe540;
inline constexpr char16_t localLaundryService = 0xe54a;
inline constexpr char16_t localOffer = 0xe54e;
inline constexpr char16_t localShipping = 0xe558;
inline constexpr char16_t lock = 0xe897;
inline constexpr char16_t lockOpen = 0xe898;
inline constexpr char16_t lockOutline = 0xe899;
inline constexpr char16_t lockReset = 0xeade;
inline constexpr char16_t login = 0xea77;
inline constexpr char16_t logout = 0xe9ba;
inline constexpr char16_t mail = 0xe158;
inline constexpr char16_t manageAccounts = 0xf02e;
inline constexpr char16_t meetingRoom = 0xeb4f;
inline constexpr char16_t menu = 0xe5d2;
inline constexpr char16_t menuBook = 0xea19;
inline constexpr char16_t moreHoriz = 0xe5d3;
inline constexpr char16_t moreVert = 0xe5d4;
inline constexpr char16_t nightsStay = 0xea46;
inline constexpr char16_t notificationsNone = 0xe7f5;
inline constexpr char16_t park = 0xea63;
inline constexpr char16_t payment = 0xe8a1;
inline constexpr char16_t payments = 0xef63;
inline constexpr char16_t people = 0xe7fb;
inline constexpr char16_t percent = 0xeb58;
inline constexpr char16_t person = 0xe7fd;
inline constexpr char16_t personAdd = 0xe7fe;
inline constexpr char16_t personOff = 0xe510;
inline constexpr char16_t personOutline = 0xe7ff;
inline constexpr char16_t phone = 0xe0cd;
inline constexpr char16_t pictureAsPdf = 0xe415;
inline constexpr char16_t place = 0xe55f;
inline constexpr char16_t playArrow = 0xe037;
inline constexpr char16_t pointOfSale = 0xf17e;
inline constexpr char16_t pool = 0xeb48;
inline constexpr char16_t print = 0xe8ad;
inline constexpr char16_t radioButtonUnchecked = 0xe836;
inline constexpr char16_t receipt = 0xe8b0;
inline constexpr char16_t receiptLong = 0xef6e;
inline constexpr char16_t refresh = 0xe5d5;
inline constexpr char16_t remove = 0xe15b;
inline constexpr char16_t removeCircleOutline = 0xe15d;
inline constexpr char16_t restartAlt = 0xf053;
inline constexpr char16_t restaurant = 0xe56c;
inline constexpr char16_t roomService = 0xeb49;
inline constexpr char16_t save = 0xe161;
inline constexpr char16_t schedule = 0xe8b5;
inline constexpr char16_t search = 0xe8b6;
inline constexpr char16_t send = 0xe163;
inline constexpr char16_t settings = 0xe8b8;
inline constexpr char16_t share = 0xe80d;
inline constexpr char16_t shield = 0xe9e0;
inline constexpr char16_t smartphone = 0xe32c;
inline constexpr char16_t sportsEsports = 0xea28;
inline constexpr char16_t star = 0xe838;
inline constexpr char16_t swapHoriz = 0xe8d4;
inline constexpr char16_t tableRestaurant = 0xeac6;
inline constexpr char16_t touchApp = 0xe913;
inline constexpr char16_t trendingDown = 0xe8e3;
inline constexpr char16_t trendingUp = 0xe8e5;
inline constexpr char16_t tune = 0xe429;
inline constexpr char16_t update = 0xe923;
inline constexpr char16_t usb = 0xe1e0;
inline constexpr char16_t visibility = 0xe8f4;
inline constexpr char16_t visibilityOff = 0xe8f5;
inline constexpr char16_t warningAmber = 0xf083;
inline constexpr char16_t wifi = 0xe63e;
inline constexpr char16_t work = 0xe8f9;
inline constexpr char16_t zoomIn = 0xe8ff;
inline constexpr char16_t zoomOut = 0xe900;

// Registers the icon font with the application, once (the functions below do it on first use). Registering
// a font makes the application drop every font it has loaded so far: called before the first widget is
// built, it costs nothing more.
void loadFont();

// The icon font at a pixel size.
QFont font(int pixelSize);

// The glyph in one colour, sharp at every size and device pixel ratio; disabled icons are drawn at
// 38 % opacity.
QIcon icon(char16_t glyph, const QColor &color);
// The glyph in a colour role of the theme (&AppTheme::mutedText), read each time the icon is painted: a
// change of theme recolours it. Prefer it to the fixed colour for every icon drawn in a theme's colour.
QIcon icon(char16_t glyph, QColor AppTheme::*role);

// The glyph painted on a transparent square of size × size device-independent pixels.
QPixmap pixmap(char16_t glyph, const QColor &color, int size, qreal devicePixelRatio = 1.0);

// A badge: the glyph (iconSize) centred on a rounded square of side × side filled with background; a radius
// of half the side gives a circle.
QPixmap badge(char16_t glyph, const QColor &foreground, const QColor &background, int side, int iconSize,
              qreal radius, qreal devicePixelRatio = 1.0);

} // namespace MaterialIcons
