// The payment modes.
#include "widgets/modes_paiement.h"

#include "widgets/app_theme.h"
#include "widgets/material_icons.h"

#include <array>

using namespace Qt::StringLiterals;

namespace {
// A compile-time row of views over string literals; mode() copies them into the QStrings of a
// ModePaiement.
struct Ligne
{
    QStringView code;
    QStringView label;
    QStringView labelLong;
    char16_t icone;
    QRgb rgb;
};

// Lookup takes the first row whose code matches. The order of the rows does not decide any
// screen's order, since parmi() keeps the caller's order.
constexpr std::array table{
    Ligne{u"especes", u"Espèces", u"Espèces", MaterialIcons::payments, 0xFF27AE60},
    Ligne{u"mobile_money", u"Mobile Money", u"Mobile Money", MaterialIcons::smartphone, 0xFF8E44AD},
    Ligne{u"carte", u"Carte", u"Carte bancaire", MaterialIcons::creditCard, 0xFF2E86AB},
    Ligne{u"chambre", u"Chambre", u"Chambre", MaterialIcons::hotel, 0xFF1A3A5C},
    Ligne{u"virement", u"Virement", u"Virement", MaterialIcons::business, 0xFF16A085},
    Ligne{u"credit", u"Crédit", u"Crédit", MaterialIcons::receipt, 0xFFE74C3C},
    Ligne{u"cheque", u"Chèque", u"Chèque", MaterialIcons::payments, 0xFF27AE60},
};
} // namespace

QColor ModePaiement::couleur() const
{
    // The theme's readable() is applied on each call, so the colour follows the theme current when
    // it is asked for.
    return AppTheme::readable(QColor::fromRgba(rgb));
}

// The aliases are rewritten before the lookup, so mode(u"mobile").code is "mobile_money", not
// "mobile".
ModePaiement ModesPaiement::mode(QStringView code)
{
    // The histories' reads name two modes in short.
    if (code == u"mobile")
        code = u"mobile_money";
    else if (code == u"transfert")
        code = u"virement";
    for (const Ligne &l : table)
        if (l.code == code)
            return {l.code.toString(), l.label.toString(), l.labelLong.toString(), l.icone, l.rgb};
    // An unknown code, for example "bon", reads as "bon" for all three labels, with the payments
    // icon and the same colour as "especes".
    const QString texte = code.toString();
    return {texte, texte, texte, MaterialIcons::payments, 0xFF27AE60};
}

QString ModesPaiement::label(QStringView code)
{
    return mode(code).label;
}

// Duplicates in codes are kept, one mode per entry.
QList<ModePaiement> ModesPaiement::parmi(std::initializer_list<QStringView> codes)
{
    QList<ModePaiement> modes;
    modes.reserve(qsizetype(codes.size()));
    for (QStringView code : codes)
        modes.append(mode(code));
    return modes;
}

// Each chip's id is the mode's code after the aliases, so passing "transfert" gives a chip whose
// code is "virement".
QList<FilterChips::Chip> ModesPaiement::puces(std::initializer_list<QStringView> codes)
{
    QList<FilterChips::Chip> chips;
    for (const ModePaiement &m : parmi(codes))
        chips.append({m.code, m.label, m.couleur(), m.icone});
    return chips;
}
