// The pool and game-room tickets, as ESC/POS commands or as a PDF page.
#include "documents/ticket_loisirs.h"

#include "documents/decimal.h"
#include "documents/escpos_builder.h"
#include "documents/ticket_mise_en_page.h"
#include "documents/ticket_pdf.h"
#include "documents/tva_helper.h"
#include "models/ticket_printer_config.h"

#include <QHash>

#include <cmath>

using namespace Qt::StringLiterals;

using T = TicketMiseEnPage;

namespace {

// Only the codes "resident" and "externe" get their own labels; any other value, an empty one
// included, prints as "Groupe". The accented label reaches the thermal paper folded, because
// escPos passes every info line through T::ascii.
QString libelleTypeVisiteur(const QString &type)
{
    if (type == u"resident")
        return u"Résident"_s;
    if (type == u"externe")
        return u"Externe"_s;
    return u"Groupe"_s;
}

// The table is built once, on the first call. A known code maps to its label, and an unknown code
// is printed exactly as it was given.
QString libelleMode(const QString &mode)
{
    static const QHash<QString, QString> libelles{
        {u"especes"_s, u"Especes"_s},
        {u"mobile_money"_s, u"Mobile Money"_s},
        {u"carte"_s, u"Carte"_s},
        {u"chambre"_s, u"Chambre"_s},
    };
    return libelles.value(mode, mode);
}

// Printed under the TOTAL line of a booking whose tax applies but whose price is set before tax.
// The text has no accented letters, so both printer forms use it as it stands.
const QString noteMontantHt = u"* Montant HT - TVA applicable au reglement"_s;

// What a leisure ticket prints under its item row.
struct TotauxService
{
    bool detail = false; // the tax detail of a settlement
    TvaService tva;
    bool note = false; // a booking priced before tax

    // The two flags can never both be true, since detail needs a settlement and note needs a
    // booking. The footer therefore shows the tax rows, the note or neither. With a TvaService
    // from tvaService, applicable is set only when configHotel holds a value, so the short-circuit
    // keeps the -> dereference off an empty optional.
    TotauxService(const VenteLoisirs &vente, const TvaService &tva)
        : detail(!vente.estReservation && tva.applicable)
        , tva(tva)
        , note(vente.estReservation && tva.applicable && !vente.configHotel->servicesPrixTtc)
    {}
    // The item row's amount: the price on a booking, the amount before tax on a settlement.
    double article(const VenteLoisirs &vente) const { return detail ? tva.ht : vente.montant; }
};

} // namespace

// Builds the tax figures for one leisure amount. The rate comes from the other-services rate, and
// the split itself is done by TvaHelper::ventiler. escPos and pdf both call this with the sale's
// own config and amount.
TvaService TicketLoisirs::tvaService(const std::optional<ConfigHotel> &configHotel, double montant)
{
    // With no hotel config the rate is 0, which makes applicable false further down.
    const double taux = configHotel ? configHotel->tvaAutres : 0.0;
    // Tax applies only under the RNI regime and with a rate above zero. An RNI hotel with a 0 rate
    // prints no tax rows.
    const bool applicable = T::regimeRni(configHotel) && taux > 0;
    // Tells ventiler whether the amount already includes the tax.
    const bool inclus = configHotel && configHotel->servicesPrixTtc;
    const TvaResultat figures = TvaHelper::ventiler(montant, taux, inclus, applicable);
    // One rate goes in, so the first per-rate entry is taken. An empty list gives a tax of 0.
    const double tva = figures.parTaux.isEmpty() ? 0.0 : figures.parTaux.first().montant;
    return {figures.totalHt, tva, figures.totalTtc, taux, applicable};
}

// Lays the ticket out top to bottom: header, title, date, info lines, item row, totals, payment
// mode and footer. Every text goes through T::ascii before it reaches the printer, because the
// thermal printer is given plain letters.
QByteArray TicketLoisirs::escPos(const VenteLoisirs &vente, const TicketPrinterConfig &reglages,
                                 const QDateTime &moment)
{
    using EscPos::Align;
    EscPosBuilder builder(reglages.caracteresParLigne());
    T::enteteEscPos(builder, vente.hotelNom, vente.telephone, vente.adresse);
    builder.line(T::ascii(vente.titre), T::centreGras);
    builder.line(T::dateHeure(moment), T::centre);
    builder.rule();
    for (const auto &[libelle, valeur] : vente.infos)
        builder.row({{T::ascii(libelle), 5, Align::Left}, {T::ascii(valeur), 7, Align::Right}});
    builder.rule();
    // Built from the same amount as the TOTAL line, so the item row and the total always come from
    // one source.
    const TotauxService totaux(vente, tvaService(vente.configHotel, vente.montant));
    builder.row({{T::ascii(vente.libelle), 8, Align::Left},
                 {T::avecDevise(totaux.article(vente), vente.devise), 4, Align::Right}});
    builder.rule();
    // Only a settlement with applicable tax shows the three figures. The total printed then is the
    // TTC from the split, not vente.montant.
    if (totaux.detail) {
        builder.row({{u"Sous-total HT"_s, 6, Align::Left},
                     {T::avecDevise(totaux.tva.ht, vente.devise), 6, Align::Right}});
        builder.row({{T::labelTva(totaux.tva.taux), 6, Align::Left},
                     {T::avecDevise(totaux.tva.tva, vente.devise), 6, Align::Right}});
        builder.rule();
        builder.line(u"TOTAL TTC : "_s + T::avecDevise(totaux.tva.ttc, vente.devise), T::total);
    } else {
        // Without tax detail the total is the amount as stored. On a booking it is the price as
        // configured, and the note below marks when that price is before tax.
        builder.line(u"TOTAL : "_s + T::avecDevise(vente.montant, vente.devise), T::total);
        if (totaux.note)
            builder.line(noteMontantHt, T::centre);
    }
    // The mode is shown only on a settlement that has one. The vente helper already clears the
    // mode on bookings, and this test covers a VenteLoisirs built any other way.
    if (!vente.estReservation && vente.modeReglement) {
        builder.rule();
        // libelleMode may return an unknown code unchanged, so the result is folded again here.
        builder.line(u"Mode : "_s + T::ascii(libelleMode(*vente.modeReglement)), T::centre);
    }
    T::piedEscPos(builder, reglages);
    return builder.bytes();
}

// Follows the same order and the same totals logic as escPos, but with PDF font sizes. No text is
// folded, so accents stay on the page.
QByteArray TicketLoisirs::pdf(const VenteLoisirs &vente, const QString &formatPapier, const QString &pied,
                              const QDateTime &moment)
{
    // Any code other than "58", an empty one included, gives an 80 mm page.
    TicketPdf pdf(formatPapier == u"58" ? 58 : 80);
    T::entetePdf(pdf, vente.hotelNom, vente.telephone, vente.adresse);
    pdf.ligne(vente.titre, 10, true);
    pdf.ligne(T::dateHeure(moment), 8);
    pdf.separateur();
    for (const auto &[libelle, valeur] : vente.infos)
        pdf.colonnes(libelle, valeur, 8);
    pdf.separateur();
    const TotauxService totaux(vente, tvaService(vente.configHotel, vente.montant));
    pdf.colonnes(vente.libelle, T::avecDevise(totaux.article(vente), vente.devise), 8);
    pdf.separateur();
    if (totaux.detail) {
        pdf.colonnes(u"Sous-total HT"_s, T::avecDevise(totaux.tva.ht, vente.devise), 8);
        // The label is written here rather than through T::labelTva, so the space before the
        // percent sign from libelleTaux is kept.
        pdf.colonnes(u"TVA "_s + Arrondi::libelleTaux(totaux.tva.taux),
                     T::avecDevise(totaux.tva.tva, vente.devise), 8);
        pdf.separateur();
        pdf.ligne(u"TOTAL TTC : "_s + T::avecDevise(totaux.tva.ttc, vente.devise), 10, true);
    } else {
        pdf.ligne(u"TOTAL : "_s + T::avecDevise(vente.montant, vente.devise), 10, true);
        if (totaux.note)
            pdf.ligne(noteMontantHt, 7);
    }
    if (!vente.estReservation && vente.modeReglement) {
        pdf.separateur();
        pdf.ligne(u"Mode : "_s + libelleMode(*vente.modeReglement), 8);
    }
    T::piedPdf(pdf, pied);
    return pdf.toPdf();
}

// The fields are, in order: folded article, accented article, article for the system printer,
// folded title and accented title. The system-printer article is accented on a booking and folded
// on a settlement.
LibellesLoisirs TicketLoisirs::libellesPiscine(bool estReservation)
{
    const QString pdf = u"Accès piscine"_s;
    const QString plie = u"Acces piscine"_s;
    return {plie, pdf, estReservation ? pdf : plie, u"ACCES PISCINE"_s, u"ACCÈS PISCINE"_s};
}

// The item label is the equipment's name, folded for thermal paper. Only a booking gets the
// "RESERVATION" title, with the accent on the PDF form.
LibellesLoisirs TicketLoisirs::libellesJeu(const ReservationLoisir &reservation, bool estReservation)
{
    const QString plie = T::ascii(reservation.equipementNom);
    return {plie, reservation.equipementNom, estReservation ? reservation.equipementNom : plie,
            estReservation ? u"RESERVATION LOISIRS"_s : u"LOISIRS"_s,
            estReservation ? u"RÉSERVATION LOISIRS"_s : u"LOISIRS"_s};
}

// A pool admission shows three lines: client, visitor type and entry time.
QList<InfoLigne> TicketLoisirs::infosReservationPiscine(const AccesPiscine &acces)
{
    return {{u"Client"_s, acces.clientNom},
            {u"Type"_s, libelleTypeVisiteur(acces.typeClient)},
            {u"Entree"_s, T::heure(acces.heureEntree)}};
}

// A settlement adds the exit time only when one is recorded, and then the duration, which is
// always added.
QList<InfoLigne> TicketLoisirs::infosPiscine(const AccesPiscine &acces)
{
    QList<InfoLigne> infos = infosReservationPiscine(acces);
    if (acces.heureSortie)
        infos.append({u"Sortie"_s, T::heure(*acces.heureSortie)});
    infos.append({u"Duree"_s, acces.dureeLabel()});
    return infos;
}

// Duration example: nbHeures() of 2 prints "2h".
QList<InfoLigne> TicketLoisirs::infosReservationJeu(const ReservationLoisir &reservation)
{
    return {{u"Client"_s, reservation.clientNom},
            {u"Equipement"_s, reservation.equipementNom},
            {u"Debut"_s, T::heure(reservation.debut)},
            {u"Fin"_s, T::heure(reservation.fin)},
            {u"Duree"_s, u"%1h"_s.arg(reservation.nbHeures())}};
}

// A game settlement shows exactly the booking's lines.
QList<InfoLigne> TicketLoisirs::infosJeu(const ReservationLoisir &reservation)
{
    return infosReservationJeu(reservation);
}
