// Colours and looks shared by the main window's menu bar, header and side drawer.
#pragma once

#include <QColor>
#include <QIcon>
#include <QPixmap>
#include <QString>

class AuthService;
class QToolButton;
class QWidget;

namespace ShellStyle {

// Material icon glyphs of the main window's menus, drawer and module tabs.
namespace Glyphe {
inline constexpr char16_t accountBalanceWallet = 0xe850;
inline constexpr char16_t arrowBack = 0xe5c4;
inline constexpr char16_t arrowForwardIos = 0xe5e1;
inline constexpr char16_t assignmentInd = 0xe85e;
inline constexpr char16_t barChart = 0xe26b;
inline constexpr char16_t bed = 0xefdf;
inline constexpr char16_t bookOnline = 0xf217;
inline constexpr char16_t calendarToday = 0xe935;
inline constexpr char16_t checklist = 0xe6b1;
inline constexpr char16_t chevronLeft = 0xe5cb;
inline constexpr char16_t cleaningServices = 0xf0ff;
inline constexpr char16_t darkMode = 0xe51c;
inline constexpr char16_t description = 0xe873;
inline constexpr char16_t dinnerDining = 0xea57;
inline constexpr char16_t helpOutline = 0xe8fd;
inline constexpr char16_t history = 0xe889;
inline constexpr char16_t hotel = 0xe53a;
inline constexpr char16_t insights = 0xf092;
inline constexpr char16_t inventory2 = 0xe1a1;
inline constexpr char16_t lightMode = 0xe518;
inline constexpr char16_t localLaundryService = 0xe54a;
inline constexpr char16_t localShipping = 0xe558;
inline constexpr char16_t lock = 0xe897;
inline constexpr char16_t lockReset = 0xeade;
inline constexpr char16_t login = 0xea77;
inline constexpr char16_t logout = 0xe9ba;
inline constexpr char16_t meetingRoom = 0xeb4f;
inline constexpr char16_t menu = 0xe5d2;
inline constexpr char16_t menuBook = 0xea19;
inline constexpr char16_t notificationsNone = 0xe7f5;
inline constexpr char16_t people = 0xe7fb;
inline constexpr char16_t person = 0xe7fd;
inline constexpr char16_t pointOfSale = 0xf17e;
inline constexpr char16_t pool = 0xeb48;
inline constexpr char16_t print = 0xe8ad;
inline constexpr char16_t receiptLong = 0xef6e;
inline constexpr char16_t restaurant = 0xe56c;
inline constexpr char16_t roomService = 0xeb49;
inline constexpr char16_t settings = 0xe8b8;
inline constexpr char16_t sportsEsports = 0xea28;
inline constexpr char16_t swapHoriz = 0xe8d4;
inline constexpr char16_t update = 0xe923;
inline constexpr char16_t tableRestaurant = 0xeac6;
} // namespace Glyphe

QIcon icone(char16_t glyphe, const QColor &couleur);
QPixmap pixmap(char16_t glyphe, const QColor &couleur, int taille, qreal dpr = 1.0);

// The menu bar's ground, the same in both themes.
inline const QColor fondBarre = QColor(0x0D, 0x1F, 0x2D);

// A round icon button of the bars (diametre pixels across); survol is the ground under the pointer.
QToolButton *boutonRond(const QString &nom, int diametre, const QString &survol, QWidget *parent);

// Style sheet of the drop-down menus and popups, which follow the theme.
QString menuDeroulant(bool isDark);

// Opens the password change dialog over the window of opener.
void ouvrirChangementMotDePasse(QWidget *opener, AuthService &auth);
// Shows a transient message at the foot of the window of host.
void afficherMessage(QWidget *host, const QString &texte, const QColor &couleur, int millisecondes = 4000);

} // namespace ShellStyle
