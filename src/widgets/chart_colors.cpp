// The colours of the occupancy chart and of the planning's booking states, light and dark.
#include "widgets/chart_colors.h"

#include "widgets/app_theme.h"

namespace {
// Keeps the red, green and blue of the ARGB value and replaces its alpha with opacity, from 0 to
// 1, so any alpha already in rgb is ignored.
QColor withAlpha(QRgb rgb, qreal opacity)
{
    QColor color = QColor::fromRgba(rgb);
    color.setAlphaF(float(opacity));
    return color;
}
} // namespace

const ChartColors &ChartColors::of(bool dark)
{
    // Function-local statics are built once, on the first call, so the references that of()
    // returns stay valid for the rest of the program. The nine values follow the order of
    // ChartColors' fields, from background to todayText.
    static const ChartColors light{
        QColor::fromRgba(0xFFFFFFFF), QColor::fromRgba(0xFFDDE3EC), QColor::fromRgba(0xFF1C2B3A),
        QColor::fromRgba(0xFF6B7C93), withAlpha(0xFF1A3A5C, 0.06),  withAlpha(0xFF00838F, 0.08),
        withAlpha(0xFF9E9E9E, 0.03),  withAlpha(0xFF9E9E9E, 0.05),  QColor::fromRgba(0xFF1A3A5C)};
    static const ChartColors night{
        QColor::fromRgba(0xFF1C2B3A), QColor::fromRgba(0xFF2C3E50), QColor::fromRgba(0xFFECF0F5),
        QColor::fromRgba(0xFF8FA3B1), withAlpha(0xFF0D1F2D, 0.50),  withAlpha(0xFF00838F, 0.15),
        withAlpha(0xFFFFFFFF, 0.02),  withAlpha(0xFFFFFFFF, 0.03),  QColor::fromRgba(0xFF8EC5F0)};
    // Nothing here reads the theme; current() supplies the dark flag from AppTheme.
    return dark ? night : light;
}

const ChartColors &ChartColors::current()
{
    return of(AppTheme::current().darkMode);
}

QColor ChartColors::onColor()
{
    return QColor::fromRgba(0xFFFFFFFF);
}

QColor ChartColors::navy()
{
    return QColor::fromRgba(0xFF1A3A5C);
}

// Tints of today's text colour: navy in the light theme, as the dark one's navy would not show.
QColor ChartColors::todayHeader()
{
    return withAlpha(current().todayText.rgba(), 0.08);
}

// Half the opacity of todayHeader. It is taken from the todayText of the theme of the moment, so
// it follows a switch between light and dark.
QColor ChartColors::todayRoom()
{
    return withAlpha(current().todayText.rgba(), 0.04);
}

// The same in both themes; unlike the two above, it does not go through current().
QColor ChartColors::todaySalle()
{
    return withAlpha(0xFF00838F, 0.04);
}

// The comparison is of whole strings and is case-sensitive, so an empty or unknown status falls to
// the last return.
QColor ChartColors::etatColor(QStringView statut)
{
    if (statut == u"occupee")
        return QColor::fromRgba(0xFFE74C3C);
    if (statut == u"en_nettoyage")
        return QColor::fromRgba(0xFFF39C12);
    if (statut == u"hors_service")
        return QColor::fromRgba(0xFF95A5A6);
    return QColor::fromRgba(0xFF27AE60);
}

// Any status but the two named, empty included, takes AppTheme::teal().
QColor ChartColors::salleBookingColor(QStringView statut)
{
    if (statut == u"terminee")
        return QColor::fromRgba(0xFF95A5A6);
    if (statut == u"annulee")
        return QColor::fromRgba(0xFFE74C3C);
    return AppTheme::teal();
}
