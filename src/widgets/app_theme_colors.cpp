// Colours that mean the same in both themes.
#include "widgets/app_theme.h"
#include "widgets/modes_paiement.h"

#include <QAbstractButton>
#include <QTabBar>

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

using namespace Qt::StringLiterals;

namespace {
struct Coded
{
    QStringView code;
    QRgb rgb;
};

constexpr std::array departments{
    Coded{u"hebergement", 0xFF1A3A5C}, Coded{u"restaurant", 0xFF8E44AD},
    Coded{u"pressing", 0xFF27AE60},    Coded{u"piscine", 0xFF2E86AB},
    Coded{u"jeux", 0xFFE67E22},        Coded{u"salle_conference", 0xFF00838F},
};
constexpr std::array folioLines{
    Coded{u"nuitee", 0xFF1A3A5C},
    Coded{u"restaurant", 0xFF8E44AD},
    Coded{u"bar", 0xFF16A085},
    Coded{u"room_service", 0xFF2980B9},
    Coded{u"blanchisserie", 0xFF27AE60},
    Coded{u"piscine", 0xFF00838F},
    Coded{u"loisirs", 0xFFE67E22},
    Coded{u"pressing", 0xFF27AE60},
    Coded{u"salle_conference", 0xFF00838F},
};
constexpr std::array roomTypes{
    Coded{u"superieure", 0xFF2E86AB},
    Coded{u"vip", 0xFF8E44AD},
    Coded{u"suite", 0xFFC9A84C},
};
// A room type's night tariffs, as its card shows them side by side.
constexpr std::array nightTariffs{
    Coded{u"weekend", 0xFF2E86AB},
    Coded{u"haute_saison", 0xFFF39C12},
};
// Rooms and conference rooms share the colour of a state: usable, taken, being cleaned, out of use.
constexpr std::array statuses{
    Coded{u"libre", 0xFF27AE60},         Coded{u"disponible", 0xFF27AE60},
    Coded{u"occupee", 0xFFE74C3C},       Coded{u"en_nettoyage", 0xFFF39C12},
    Coded{u"en_renovation", 0xFFF39C12}, Coded{u"hors_service", 0xFF95A5A6},
    Coded{u"sale", 0xFFE67E22},
};
constexpr std::array catalogues{
    Coded{u"tables", 0xFFE67E22},    Coded{u"serveurs", 0xFF27AE60}, Coded{u"articles", 0xFF1A3A5C},
    Coded{u"personnel", 0xFF16A085}, Coded{u"pressing", 0xFF1A3A5C}, Coded{u"jeux", 0xFF8E44AD},
    Coded{u"stock", 0xFF2E86AB},     Coded{u"zones", 0xFF1A3A5C},
};
// The revenue tab's departments differ from the folio's: the conference rooms green, the pool blue.
constexpr std::array statistiques{
    Coded{u"hebergement", 0xFF1A3A5C}, Coded{u"salle_conference", 0xFF27AE60},
    Coded{u"restaurant", 0xFF8E44AD},  Coded{u"piscine", 0xFF1A6EA8},
    Coded{u"loisirs", 0xFFE67E22},     Coded{u"pressing", 0xFFF39C12},
    Coded{u"occupation", 0xFF2E86AB},  Coded{u"adr", 0xFF1A3A5C},
    Coded{u"revpar", 0xFF16A085},      Coded{u"ca", 0xFF27AE60},
    Coded{u"evolution", 0xFF16A085},
};
constexpr std::array reports{
    Coded{u"mensuel", 0xFF1A3A5C},
    Coded{u"annuel", 0xFF16A085},
    Coded{u"periode", 0xFF27AE60},
};
constexpr std::array stockMovements{
    Coded{u"entree", 0xFF27AE60},
    Coded{u"sortie", 0xFF2980B9},
    Coded{u"defectueux", 0xFFE67E22},
    Coded{u"inventaire", 0xFF03A9F4},
};
constexpr std::array stockOrders{
    Coded{u"recu", 0xFF27AE60},
    Coded{u"partiel", 0xFFE67E22},
};
constexpr std::array accountRoles{
    Coded{u"admin", 0xFF8E44AD},     Coded{u"receptionniste", 0xFF1A3A5C}, Coded{u"gouvernante", 0xFFF39C12},
    Coded{u"serveur", 0xFF2E86AB},   Coded{u"comptable", 0xFF16A085},      Coded{u"blanchisseur", 0xFF8E44AD},
    Coded{u"animateur", 0xFF2E86AB},
};
constexpr QRgb navyRgb = 0xFF1A3A5C;
constexpr QRgb darkNavyRgb = 0xFF6F9FD0;

// Navy, the lodging's colour, would vanish on the dark theme's background: it takes a lighter blue there.
QColor readable(QRgb rgb)
{
    return rgb == navyRgb && AppTheme::current().darkMode ? QColor::fromRgba(darkNavyRgb)
                                                          : QColor::fromRgba(rgb);
}

template <std::size_t N> QColor lookUp(const std::array<Coded, N> &table, QStringView code, QRgb fallback)
{
    for (const Coded &c : table)
        if (c.code == code)
            return readable(c.rgb);
    return readable(fallback);
}
} // namespace

QColor AppTheme::departmentColor(QStringView code)
{
    return lookUp(departments, code, navyRgb);
}

QColor AppTheme::statistiqueColor(QStringView code)
{
    return lookUp(statistiques, code, navyRgb);
}

QColor AppTheme::reportColor(QStringView type)
{
    return lookUp(reports, type, 0xFF27AE60);
}

QColor AppTheme::folioLineColor(QStringView type)
{
    return lookUp(folioLines, type, 0xFFF39C12);
}

QColor AppTheme::paymentModeColor(QStringView mode)
{
    return ModesPaiement::mode(mode).couleur();
}

QColor AppTheme::roomTypeColor(QStringView code)
{
    return lookUp(roomTypes, code, navyRgb);
}

QColor AppTheme::nightTariffColor(QStringView kind)
{
    return lookUp(nightTariffs, kind, navyRgb);
}

QColor AppTheme::orderOriginColor(QStringView origine)
{
    return readable(origine == u"externe" ? 0xFF8E44AD : navyRgb);
}

QColor AppTheme::statusColor(QStringView code)
{
    return lookUp(statuses, code, 0xFF27AE60);
}

QColor AppTheme::stockMovementColor(QStringView type)
{
    return lookUp(stockMovements, type, 0xFF95A5A6);
}

QColor AppTheme::stockOrderColor(QStringView statut)
{
    return lookUp(stockOrders, statut, 0xFF2980B9);
}

QColor AppTheme::catalogueColor(QStringView catalogue)
{
    return lookUp(catalogues, catalogue, navyRgb);
}

QColor AppTheme::accountRoleColor(QStringView role)
{
    return lookUp(accountRoles, role, navyRgb);
}

QColor AppTheme::editAction()
{
    return QColor::fromRgba(0xFF2E6DA4);
}

QColor AppTheme::rating()
{
    return QColor::fromRgba(0xFFF39C12);
}

QColor AppTheme::positive()
{
    return QColor::fromRgba(0xFF27AE60);
}

QColor AppTheme::negative()
{
    return QColor::fromRgba(0xFFE74C3C);
}

QColor AppTheme::pending()
{
    return QColor::fromRgba(0xFFE67E22);
}

QColor AppTheme::closed()
{
    return QColor::fromRgba(0xFF95A5A6);
}

QColor AppTheme::waiting()
{
    return QColor::fromRgba(0xFFF39C12);
}

QColor AppTheme::info()
{
    return QColor::fromRgba(0xFF2E86AB);
}

QColor AppTheme::pool()
{
    return QColor::fromRgba(0xFF1A6EA8);
}

QColor AppTheme::outsider()
{
    return QColor::fromRgba(0xFF8E44AD);
}

QColor AppTheme::teal()
{
    return QColor::fromRgba(0xFF00838F);
}

QColor AppTheme::clientColor(int index)
{
    static constexpr std::array<QRgb, 6> palette{0xFF1A3A5C, 0xFF2E86AB, 0xFF8E44AD,
                                                 0xFFC9A84C, 0xFFF39C12, 0xFF27AE60};
    const std::size_t i = std::size_t(((index % 6) + 6) % 6);
    // The navy is the theme's accent text: the same navy in the light theme, a blue that reads on the
    // dark theme's ground.
    return i == 0 ? current().accentText : QColor::fromRgba(palette[i]);
}

QColor AppTheme::tint(const QColor &color, qreal opacity)
{
    // A solid blend rather than an alpha colour: tints stay the same on any background and in PDF.
    const QColor base = current().surface;
    const auto mix = [opacity](int over, int under) {
        return qRound(over * opacity + under * (1 - opacity));
    };
    return QColor(mix(color.red(), base.red()), mix(color.green(), base.green()),
                  mix(color.blue(), base.blue()));
}

namespace {
constexpr const char *accentProperty = "accentRgb";

void applyAccent(QWidget *widget, const QColor &accent)
{
    // The accent as text (a selected tab, an outlined or text button) legible on the page; as a filled
    // button's ground, dark enough for its white text (the dark theme's light navy is not).
    const QColor fond = AppTheme::legibleOn(accent, Qt::white);
    const QString c = fond.name(), hover = fond.darker(115).name(), texte = AppTheme::legible(accent).name();
    QString sheet;
    if (qobject_cast<QTabBar *>(widget)) {
        sheet = u"QTabBar::tab:selected { color: %1; border-bottom-color: %1; }"_s.arg(texte);
    } else if (qobject_cast<QAbstractButton *>(widget)) {
        // By the button's kind when it is drawn, not when the accent is given: a chip that turns from
        // outlined to filled when chosen keeps its text readable.
        sheet =
            u"QPushButton:enabled, QToolButton:enabled { color: %3; border-color: %3; }"
            "QPushButton[kind=\"filled\"]:enabled { background-color: %1; border-color: %1; color: white; }"
            "QPushButton[kind=\"filled\"]:enabled:hover { background-color: %2; border-color: %2; }"_s.arg(
                c, hover, texte);
    }
    widget->setStyleSheet(sheet);
}
} // namespace

QColor AppTheme::readable(const QColor &accent)
{
    return ::readable(accent.rgba() == darkNavyRgb ? navyRgb : accent.rgba());
}

namespace {
double luminance(const QColor &c)
{
    const auto lineaire = [](double v) {
        return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * lineaire(c.redF()) + 0.7152 * lineaire(c.greenF()) + 0.0722 * lineaire(c.blueF());
}
} // namespace

double AppTheme::contrast(const QColor &a, const QColor &b)
{
    const double la = luminance(a);
    const double lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QColor AppTheme::legibleOn(const QColor &ink, const QColor &ground, double ratio)
{
    // Towards white on a ground darker than mid-grey, towards black otherwise, in small steps of
    // lightness so that the hue stays the ink's own.
    const bool eclaircir = luminance(ground) < 0.18;
    QColor c = ink.toHsl();
    for (int pas = 0; pas < 50 && contrast(c, ground) < ratio; ++pas) {
        const double l = std::clamp(c.lightnessF() + (eclaircir ? 0.02 : -0.02), 0.0, 1.0);
        c.setHslF(c.hslHueF(), c.hslSaturationF(), l, c.alphaF());
    }
    return c.toRgb();
}

QColor AppTheme::legible(const QColor &ink)
{
    const AppTheme &theme = current();
    return legibleOn(legibleOn(readable(ink), theme.surface), theme.background);
}

void AppTheme::setAccent(QWidget *widget, const QColor &accent)
{
    // Navy is kept as navy and drawn in the theme of the moment, so that a screen opened in one theme
    // stays readable after a switch to the other.
    const QRgb rgb = accent.rgba() == darkNavyRgb ? navyRgb : accent.rgba();
    const bool followed = widget->property(accentProperty).isValid();
    widget->setProperty(accentProperty, rgb);
    if (followed)
        applyAccent(widget, readable(rgb));
    else
        follow(widget,
               [widget] { applyAccent(widget, readable(widget->property(accentProperty).toUInt())); });
}
