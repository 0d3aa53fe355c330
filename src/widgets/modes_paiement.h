// The payment modes, the one table every screen reads: the code the server knows, the label the desk
// reads, the colour and the icon. A screen lists the codes it offers, in its order, and takes the rest
// from here; a code outside the table (an old record's) reads as the code itself.
//
//     for (const ModePaiement &m : ModesPaiement::parmi({u"especes", u"mobile_money", u"carte"}))
//         ajouterBouton(m.icone, m.label, m.couleur());
#pragma once

#include "widgets/filter_chips.h"

#include <QColor>
#include <QList>
#include <QString>
#include <QStringView>

#include <initializer_list>

struct ModePaiement
{
    QString code;
    QString label;     // "Espèces", "Mobile Money", "Carte", ...
    QString labelLong; // the label written out where a form says it in full ("Carte bancaire")
    char16_t icone;
    QRgb rgb;

    // The mode's colour, the same in both themes (navy made readable on the dark one).
    QColor couleur() const;
};

namespace ModesPaiement {

// "especes", "mobile_money", "carte", "chambre" (a charge to a room's folio), "virement", "credit" (the
// balance left as a receivable) and "cheque" (read on older folios); the histories' "mobile" and
// "transfert" are "mobile_money" and "virement".
ModePaiement mode(QStringView code);
QString label(QStringView code);
// The modes of codes, in that order.
QList<ModePaiement> parmi(std::initializer_list<QStringView> codes);
// One filter chip per mode of codes, in that order, each with its icon and colour (a choice of mode as
// chips).
QList<FilterChips::Chip> puces(std::initializer_list<QStringView> codes);

} // namespace ModesPaiement
