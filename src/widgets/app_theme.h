// The light and dark themes: one table of colours, text styles and button kinds, applied to the whole
// application as a palette and one style sheet, and the one way a widget follows a change of theme.
#pragma once

#include <QColor>
#include <QFont>
#include <QObject>
#include <QPalette>
#include <QString>
#include <QStringView>

#include <functional>

class QAbstractButton;
class QFrame;
class QMenu;
class QPushButton;
class QTabBar;
class QToolButton;
class QWidget;

// Emits changed() once a new theme is in place (palette, style sheet, text styles).
class AppThemeNotifier : public QObject
{
    Q_OBJECT

Q_SIGNALS:
    void changed();
};

struct AppTheme
{
    bool darkMode;

    // Colour scheme roles (the seed's generated scheme, with primary, secondary and surface fixed).
    QColor primary; // the accent: focused fields, filled buttons, links, selected items
    QColor onPrimary;
    QColor secondary;
    QColor surface;
    QColor error;
    QColor outline;

    // What screens use when they pick colours by theme themselves.
    QColor background; // page background
    QColor text;       // main text, titles, icons
    QColor mutedText;  // secondary text
    QColor border;     // card borders, dividers, field outlines
    QColor fill;       // cards and fields
    QColor gold;       // the selected menu, drawer entry or avatar
    QColor success;    // success message bars
    QColor failure;    // failure message bars, field errors
    QColor warning;    // message bars of an action that cannot start
    QColor neutral;    // message bars without an outcome

    // Components.
    QColor topBar;
    QColor topBarText;
    QColor raisedButton;     // background of ordinary (raised) buttons
    QColor raisedButtonText; // text of raised and filled buttons
    QColor accentText;       // text and icon buttons, outlined buttons
    QColor selection;        // hovered or selected item of a menu, list or tab
    QColor link;             // link buttons on a page
    QColor hover;            // the ground under the pointer of a round icon button on a page
    QColor scrim;            // the dimmed window behind a drawer or a sheet

    // The navigation and the brand are dark in both themes: the menu bar, the side drawer, the tab band of
    // the module screens and the brand panel of the entry screens.
    QColor navigationBar;     // the menu bar; where the brand gradient starts
    QColor drawer;            // the side drawer
    QColor navy;              // the tab band; where the brand gradient ends; the sign-in's title and button
    QColor onNavigation;      // text and icons of the chosen item
    QColor onNavigationMuted; // text and icons of the other items
    QColor onNavigationFaint; // locked items
    QColor navigationHover;   // the ground under the pointer
    QColor navigationOpen;    // the ground of an open menu's label
    QColor navigationLine;    // thin lines and outlines
    QColor brandSlogan;       // the brand panel's line under the name
    QColor entryMuted;        // secondary text of the sign-in page, white in both themes
    QColor brandDisabled;     // a brand button while it cannot be pressed

    static const AppTheme &light();
    static const AppTheme &dark();
    static const AppTheme &of(bool isDark) { return isDark ? dark() : light(); }
    // The theme last applied to the application (the light one before any).
    static const AppTheme &current();

    // Gives the whole application this theme: Fusion style, palette, style sheet and the text styles of
    // every widget that has one; then notifier() emits changed().
    static void apply(bool isDark);
    // Once, before the first widget is made: Fusion with check boxes and radio buttons outlined in the
    // theme's outline. apply() installs it itself only while no widget exists: a style changed under live
    // widgets leaves the style sheet's caches holding widgets deleted later.
    static void installStyle();

    // The one way to follow a change of theme: update runs at once and after every change, for as long
    // as context lives. Widgets that paint from current() need nothing: the new palette repaints them.
    static AppThemeNotifier &notifier();
    static void follow(QObject *context, const std::function<void()> &update);

    QPalette palette() const;
    QString styleSheet() const;

    enum class ButtonKind
    {
        Raised,     // the default
        Filled,     // the main action of a dialog: the accent
        Text,       // a secondary action: accent text, no outline
        Outlined,   // accent text and outline
        Brand,      // the main action of an entry page: navy in both themes, rounded 12
        BrandTall,  // the same with more height (the sign-in's wide layout)
        Prominent,  // the main action of a full page: the accent, rounded 12
        Link,       // a link between pages
        Navigation, // a round icon button on the navigation's dark grounds
        Round,      // a round icon button on a page or a top bar
        Period,     // a chip on the navy band (a history's period): white on a faint white ground, a
                    // checked one navy on white
    };
    enum class TextStyle
    {
        DisplayLarge,
        TitleLarge,
        TitleMedium,
        BodyLarge,
        BodyMedium,
        EntryTitle,      // "Connexion"
        EntrySubtitle,   // the line under it
        HeaderTitle,     // the window header's module title, a dialog's title
        BarTitle,        // a full page's top bar
        CardTitle,       // the first line of a card
        Strong,          // a short bold line
        Caption,         // the second line of a card
        Label,           // small text of buttons and bars
        EmptyState,      // what an empty page says
        MutedTitle,      // the restricted page's title
        MutedNote,       // the restricted page's explanation
        NavigationItem,  // the labels of the menu bar (semi-bold when chosen)
        DrawerItem,      // the entries of the drawer (semi-bold when chosen)
        NavigationTab,   // the tabs of a module screen
        NavigationTitle, // a title on the navigation's ground
        NavigationChip,  // the hotel chip
        DrawerBrand,     // "BIVORA" in the drawer
        DrawerRole,      // the role in the drawer's user box
        DrawerHotel,     // the hotel under it
        BrandTitle,      // "BIVORA" in the brand panel (its size from the page's layout)
        BrandSlogan,     // the line under it (its size from the page's layout)
        Button,          // the label of a brand or prominent button
        FieldText,       // what is typed in a field
        FieldLabel,      // a field's floating label and its error
        ErrorText,       // the text of an error box
        MessageText,     // the text of a message bar
        Small,           // the small second lines of cards drawn by a delegate (the desktop's size × 0.85)
        SmallStrong,     // the same in bold, dark
        Badge,           // the count of a badge, white (the desktop's size × 0.8, bold)
        // The lines of cards drawn by a delegate, at the desktop's size times a scale, so that they follow
        // the desktop's font size as the lists around them do. A delegate paints with font(style) and its
        // own colour; it never scales the desktop's font by hand.
        Tiny,         // a chip's text on a card (× 0.8; Badge is its bold)
        Detail,       // a card's details: a date, a period, an agent (× 0.9)
        DetailStrong, // a row's label in a card (× 0.95, bold)
        ListStrong,   // a card's first line or a total's label (× 1, bold)
        ListFigure,   // a card's main amount (× 1.05, bold)
        Figure, // a short figure standing out in a card: a room's number, a guest's initials (× 1.3, bold)
    };

    // The font of a text style (pixelSize, when given, in place of the style's own size).
    static QFont font(TextStyle style, int pixelSize = 0);
    // The colour of a text style in this theme.
    QColor ink(TextStyle style) const;

    // Style hooks, set before the widget is shown (re-polished when it already is).
    // White (dark: surface) fill, radius 12, 1-pixel border; a positive edge is green (an order ready), a
    // negative one red (money owed), a pending one orange (something still out).
    enum class CardEdge
    {
        Plain,
        Positive,
        Negative,
        Pending,
    };
    static void makeCard(QFrame *frame, CardEdge edge = CardEdge::Plain);
    static void setButtonKind(QAbstractButton *button, ButtonKind kind);
    // Font and colour of the style, kept up to date across theme changes.
    static void setTextStyle(QWidget *widget, TextStyle style, int pixelSize = 0);
    // A top bar: the top bar's colours, for the bar and the labels and tool buttons laid directly in it.
    static void makeTopBar(QWidget *bar);
    // Ink: the widget's text (and a label's glyph) in a colour kept across changes of theme: a theme's
    // role, read again at each change; a colour that means the same in both themes (a department's, a
    // state's), drawn legible() on the theme's grounds; or a colour the caller computes at each change,
    // used as given (white on a coloured band).
    // Set after the text style, whose font it keeps. Use it in place of a palette set by hand.
    static void setInk(QWidget *widget, QColor AppTheme::*role);
    static void setInk(QWidget *widget, const QColor &color);
    static void setInk(QWidget *widget, const std::function<QColor()> &color);
    // Tint: the widget's ground in color laid at opacity over the theme's surface, following the theme
    // (the light boxes of a notice, a total, a chosen row).
    static void setTint(QWidget *widget, const QColor &color, qreal opacity);
    static void setTint(QWidget *widget, QColor AppTheme::*role, qreal opacity);
    static void setTint(QWidget *widget, const std::function<QColor()> &color, qreal opacity);
    enum class Ground
    {
        Page,    // the application's background
        Reading, // a page of text: the fill in the light theme, the background in the dark one
        Card,    // the fill of cards and fields
        Entry,   // the sign-in page: white in both themes
        TopBar,  // a top bar, with its line at the foot
        Drawer,  // the side drawer
        Band,    // the tab band of a module screen
        None,    // nothing: what is behind shows through (a scrolling row on the menu bar)
    };
    // Paints the widget's ground in the theme's colour for it.
    static void setGround(QWidget *widget, Ground ground);
    // The tab bar of a module screen, on the band.
    static void makeNavigationTabs(QTabBar *bar);
    // A drop-down of the navigation: rows of 36 pixels with their icon, following the theme, opaque where
    // nothing composes translucent windows.
    static void makeNavigationMenu(QMenu *menu);
    // Whether the display composes translucent windows: always away from X11; on X11 only while a
    // compositing manager runs. Without one, a translucent popup shows as a black box.
    static bool compositing();
    // A round icon button of diameter pixels across (kind Navigation or Round).
    static void makeRoundButton(QToolButton *button, ButtonKind kind, int diameter);
    // A new round icon button on a page: its glyph in a role of the theme, named after its action for
    // screen readers and in its tooltip ("Fermer", "Retirer le client").
    static QToolButton *roundIconButton(char16_t glyph, QColor AppTheme::*role, const QString &action,
                                        int diameter, QWidget *parent);
    // A new filled button, a page's main action ("Nouvelle", "Réserver", "Faire l'arrêt"): its glyph in the
    // on-accent colour before its text, named objectName, read out as action (its text when none is
    // given), in accent when one is given (a department's colour), else in the theme's.
    static QPushButton *filledButton(char16_t glyph, const QString &text, const QString &objectName,
                                     QWidget *parent = nullptr, const QColor &accent = QColor(),
                                     const QString &action = QString());
    // A 1-pixel line in the divider colour (on the navigation's grounds: its line colour).
    static QFrame *divider(Qt::Orientation orientation, QWidget *parent = nullptr);
    static QFrame *navigationDivider(QWidget *parent = nullptr);

    // Colours that mean the same in both themes: the departments, the payment modes and the signs of
    // an outcome (gains and successes green, losses and failures red, partial or pending orange).
    static QColor departmentColor(QStringView code); // "hebergement", "restaurant", ...; navy otherwise
    // A folio charge line by its type ("nuitee", "restaurant", "bar", ...); orange for "divers" and any
    // other.
    static QColor folioLineColor(QStringView type);
    // A payment mode's colour, from the payment modes' table (widgets/modes_paiement.h).
    static QColor paymentModeColor(QStringView mode);
    static QColor roomTypeColor(QStringView code); // "superieure", "vip", "suite"; navy otherwise
    // A room type's night tariff: "weekend" blue, "haute_saison" amber; navy for "base" and any other.
    static QColor nightTariffColor(QStringView kind);
    // Who a restaurant order is for: "interne" (a room's guest) navy, "externe" (an outside client) purple.
    static QColor orderOriginColor(QStringView origine);
    // A room's or a conference room's state: "libre", "disponible", "occupee", "sale", "en_nettoyage",
    // "en_renovation", "hors_service"; green otherwise.
    static QColor statusColor(QStringView code);
    // A stock movement by its type: "entree" green, "sortie" blue, "defectueux" orange, "inventaire" light
    // blue; grey for "ajustement" and any other.
    static QColor stockMovementColor(QStringView type);
    // A purchase order by its status: "recu" green, "partiel" orange; blue for "commande" and any other.
    static QColor stockOrderColor(QStringView statut);
    // The accent of a settings catalogue: "tables" orange, "serveurs" green, "articles" navy, "personnel"
    // sea green, "pressing" navy, "jeux" purple, "stock" blue (a link to the stock), "zones" navy (the
    // restaurant's zones); navy otherwise.
    static QColor catalogueColor(QStringView catalogue);
    // The role of a user account: "admin" and "blanchisseur" violet, "receptionniste" navy, "gouvernante"
    // orange, "serveur" and "animateur" blue, "comptable" teal; navy otherwise.
    static QColor accountRoleColor(QStringView role);
    static QColor editAction(); // the edit button of a card
    static QColor rating();     // full stars
    static QColor positive();
    static QColor negative();
    static QColor pending();
    // Something finished and put away: a room freed, a period closed.
    static QColor closed();
    // Work still to do, an object waiting for its owner (amber).
    static QColor waiting();
    // Work under way, something put away, a neutral notice (blue).
    static QColor info();
    // The pool's blue: its entries, its button and its count.
    static QColor pool();
    // A visitor from outside the hotel (purple), beside the hotel's own guests.
    static QColor outsider();
    static QColor teal();
    // The statistics' colours: the departments of the revenue ("hebergement", "salle_conference",
    // "restaurant", "piscine", "loisirs", "pressing") and the accents of the indicators ("occupation",
    // "adr", "revpar", "ca") and of the revenue chart ("evolution"); navy otherwise.
    static QColor statistiqueColor(QStringView code);
    // A report by its kind: "mensuel" navy, "annuel" teal, "periode" and any other (the daily one) green.
    static QColor reportColor(QStringView type);
    // The guest register's palette of six (navy, blue, purple, gold, orange, green); index modulo 6. Its
    // navy reads on both themes' grounds.
    static QColor clientColor(int index);
    // color laid over the current theme's surface at opacity: the flat tints of badges, chips and rows.
    static QColor tint(const QColor &color, qreal opacity);
    // Gives a widget its screen's accent (a department's colour) in place of the theme's primary: a filled
    // button's background, an outlined or text button's text and border, a tab bar's current tab.
    // Disabled buttons keep the theme's look.
    static void setAccent(QWidget *widget, const QColor &accent);
    // The accent as the current theme draws it: navy, the lodging's colour, turns to a lighter blue on
    // the dark theme's ground (and back). For widgets that keep a colour and paint with it.
    static QColor readable(const QColor &accent);

    // Contrast, as the accessibility guidelines measure it: the ratio of the two colours' relative
    // luminances, each plus 0.05, from 1 (none) to 21 (black on white). Text wants 4.5, a control's
    // outline or an icon 3.
    static constexpr double textContrast = 4.5;
    static constexpr double controlContrast = 3.0;
    static double contrast(const QColor &a, const QColor &b);
    // ink, keeping its hue, made lighter on a dark ground or darker on a light one until it reaches
    // ratio against ground (opaque); unchanged when it already does.
    static QColor legibleOn(const QColor &ink, const QColor &ground, double ratio = textContrast);
    // A colour that means the same in both themes (a department's, a state's) as text on the current
    // theme's grounds, its surface and its page background: readable(), then legible on both.
    static QColor legible(const QColor &ink);
};
