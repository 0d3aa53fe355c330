// What every thermal ticket shares: the folding of accented letters for the printers, the amount and
// time texts, the tickets' regime test and tax rows, and the head and foot of the ESC/POS and PDF forms.
#pragma once

#include "documents/escpos_builder.h"
#include "documents/tva_helper.h"
#include "models/config_hotel.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

class TicketPdf;
struct TicketPrinterConfig;

class TicketMiseEnPage
{
public:
    TicketMiseEnPage() = delete;

    // Accented French letters folded to plain ones for the thermal printers (é to e, Ç to C, …); every
    // other character is left as it is.
    static QString ascii(const QString &texte);
    // A ticket amount: the nearest whole number (halves away from zero), digits grouped by three with
    // plain spaces.
    static QString montant(double valeur);
    // The amount, one space, the currency.
    static QString avecDevise(double valeur, const QString &devise);
    // "HH:mm".
    static QString heure(const QDateTime &moment);
    // The moment the ticket is built: "dd/MM/yyyy  HH:mm".
    static QString dateHeure(const QDateTime &moment);

    // The tickets' regime test: "RNI" once trimmed, in any case.
    static bool regimeRni(const std::optional<ConfigHotel> &configHotel);
    // The rates in ascending order.
    static QList<TvaTaux> trierTva(QList<TvaTaux> parTaux);
    // The tax row of the restaurant ticket and of the thermal leisure ticket: "TVA 18%", "TVA 5,5%".
    // The leisure ticket's PDF page writes its own, "TVA 18 %".
    static QString labelTva(double taux);

    // Name, phone and address at the head of a ticket, after the printer's reset on ESC/POS.
    static void enteteEscPos(EscPosBuilder &builder, const QString &nom, const QString &telephone,
                             const QString &adresse);
    static void entetePdf(TicketPdf &pdf, const QString &nom, const QString &telephone,
                          const QString &adresse);
    // The footer, the feed that brings the last line past the cutter, and the cut.
    static void piedEscPos(EscPosBuilder &builder, const TicketPrinterConfig &reglages);
    // The closing separator, the footer and the blank end of the page.
    static void piedPdf(TicketPdf &pdf, const QString &pied);

    static inline const EscPos::Style centre{EscPos::Align::Centre};
    static inline const EscPos::Style centreGras{EscPos::Align::Centre, true};
    static inline const EscPos::Style total{EscPos::Align::Centre, true, 1, 2};
};
