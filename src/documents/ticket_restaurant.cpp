// The restaurant's ticket, as ESC/POS commands or as a PDF page.
#include "documents/ticket_restaurant.h"

#include "documents/decimal.h"
#include "documents/escpos_builder.h"
#include "documents/ticket_mise_en_page.h"
#include "documents/ticket_pdf.h"
#include "documents/tva_helper.h"
#include "models/ticket_printer_config.h"

using namespace Qt::StringLiterals;

using T = TicketMiseEnPage;

namespace {

// Printed only on a kitchen ticket whose hotel prices services before tax under the RNI regime, in
// place of a tax detail.
const QString mentionPrixHt = u"* Prix HT - Addition soumise a la TVA"_s;

// The figures of a restaurant ticket: the tax detail of a bill, or the plain total with, on a kitchen
// ticket of a hotel that prices before tax, the mention that tax will be added; and the amount of each
// row, apportioned so that the rows add up to the figure printed under them. A bill's rows are before
// tax (quantity × unit price, less the tax it holds where prices include it) and add up to its
// "Sous-total HT"; a ticket without detail prints its rows as priced, adding up to its total.
struct TotauxBon
{
    std::optional<TvaResultat> detail;
    double total = 0.0;
    bool mention = false;
    QList<double> lignes;

    // Each line's raw amount is unit price × quantity in Decimal, so the total is rounded once
    // from the exact sum rather than from rounded rows.
    explicit TotauxBon(const BonRestaurant &bon)
    {
        QList<Decimal> bruts;
        for (const CommandeLigne &ligne : bon.lignes)
            bruts.append(Decimal::depuis(ligne.prixUnitaire) * Decimal::depuis(ligne.quantite));
        total = double(Arrondi::somme(bruts).arrondi());
        // A kitchen ticket never gets a detail, even with a hotel configuration; a detail with no
        // rate is dropped, leaving the plain total.
        if (bon.configHotel && !bon.mentionTvaRni) {
            const TvaResultat resultat = TvaHelper::calculerMultiTaux(bon.lignes, *bon.configHotel);
            if (!resultat.parTaux.isEmpty())
                detail = TvaHelper::arrondir(resultat, bon.configHotel->servicesPrixTtc);
        }
        mention = bon.mentionTvaRni && bon.configHotel && !bon.configHotel->servicesPrixTtc &&
                  T::regimeRni(bon.configHotel);
        QList<Decimal> exacts = bruts;
        // Prices that include tax are brought back before tax with the detail's first rate, e.g.
        // 11800 at 18 % gives 11800 × 100 / 118 = 10000, so the rows add up to "Sous-total HT".
        if (detail && bon.configHotel->servicesPrixTtc) {
            const Decimal taux = Decimal::depuis(detail->parTaux.first().taux);
            for (Decimal &montant : exacts)
                montant = montant * Decimal::entier(100) / (taux + Decimal::entier(100));
        }
        // The rows are apportioned to whole amounts that add up exactly to the figure printed
        // beneath them: the detail's total before tax, or the plain total.
        for (const qint64 montant :
             Arrondi::repartir(exacts, detail ? qint64(detail->totalHt) : qint64(total)))
            lignes.append(double(montant));
    }
};

} // namespace

QByteArray TicketRestaurant::escPos(const BonRestaurant &bon, const TicketPrinterConfig &reglages,
                                    const QDateTime &moment)
{
    using EscPos::Align;
    // The builder gets the line width in characters from the settings, so every rule and row below
    // follows the configured paper.
    EscPosBuilder builder(reglages.caracteresParLigne());
    T::enteteEscPos(builder, bon.hotelNom, bon.telephone, bon.adresse);
    builder.line(u"Restaurant"_s, T::centre);
    builder.rule();
    builder.line(u"Table "_s + bon.tableNumero + u"  |  "_s + T::dateHeure(moment), T::centre);
    builder.line(u"Serveur : "_s + T::ascii(bon.serveurNom), T::centre);
    // The room line appears only for a non-empty room number; the client's name is added only when
    // it is also non-empty.
    if (bon.chambreNumero && !bon.chambreNumero->isEmpty()) {
        if (bon.clientNom && !bon.clientNom->isEmpty())
            builder.line(u"Ch."_s + *bon.chambreNumero + u" - "_s + T::ascii(*bon.clientNom), T::centre);
        else
            builder.line(u"Chambre "_s + *bon.chambreNumero, T::centre);
    }
    builder.rule();
    const TotauxBon totaux(bon);
    // Of the twelve parts of a row, the item takes 8 and the amount 4 on wide paper; on 58 mm the
    // item takes 7 so that the amount keeps 5.
    const int gauche = reglages.papier58() ? 7 : 8;
    // totaux.lignes is read by the same index, so it must hold one amount per order line, in
    // order.
    for (qsizetype i = 0; i < bon.lignes.size(); ++i)
        builder.row({{u"x%1 "_s.arg(bon.lignes[i].quantite) + T::ascii(bon.lignes[i].articleNom), gauche,
                      Align::Left},
                     {T::avecDevise(totaux.lignes[i], bon.devise), 12 - gauche, Align::Right}});
    builder.rule();

    // A bill prints the base, each rate's tax in the order trierTva gives, then the total with
    // tax; without a detail only the total is printed, plus the mention when it applies.
    if (totaux.detail) {
        builder.row({{u"Sous-total HT"_s, 6, Align::Left},
                     {T::avecDevise(totaux.detail->totalHt, bon.devise), 6, Align::Right}});
        for (const TvaTaux &taxe : T::trierTva(totaux.detail->parTaux))
            builder.row({{T::ascii(T::labelTva(taxe.taux)), 6, Align::Left},
                         {T::avecDevise(taxe.montant, bon.devise), 6, Align::Right}});
        builder.rule();
        builder.line(u"TOTAL TTC : "_s + T::avecDevise(totaux.detail->totalTtc, bon.devise), T::total);
    } else {
        builder.line(u"TOTAL : "_s + T::avecDevise(totaux.total, bon.devise), T::total);
        if (totaux.mention)
            builder.line(mentionPrixHt, T::centre);
    }
    builder.rule();
    // The footer and the cut follow the workstation's settings.
    T::piedEscPos(builder, reglages);
    return builder.bytes();
}

QByteArray TicketRestaurant::pdf(const BonRestaurant &bon, const QString &formatPapier, const QString &pied,
                                 const QDateTime &moment)
{
    // Any paper code other than "58" gives the 80 mm page.
    TicketPdf pdf(formatPapier == u"58" ? 58 : 80);
    T::entetePdf(pdf, bon.hotelNom, bon.telephone, bon.adresse);
    pdf.ligne(u"Restaurant"_s, 9);
    pdf.separateur();
    pdf.ligne(u"Table "_s + bon.tableNumero + u"  |  "_s + T::dateHeure(moment), 8);
    // Unlike the thermal form, the PDF keeps names as typed, since they are not passed through
    // T::ascii.
    pdf.ligne(u"Serveur : "_s + bon.serveurNom, 8);
    if (bon.chambreNumero && !bon.chambreNumero->isEmpty()) {
        QString chambre = u"Chambre "_s + *bon.chambreNumero;
        if (bon.clientNom && !bon.clientNom->isEmpty())
            chambre += u" - "_s + *bon.clientNom;
        pdf.ligne(chambre, 8);
    }
    pdf.separateur();
    // The same TotauxBon as the thermal form, so both forms print identical figures.
    const TotauxBon totaux(bon);
    for (qsizetype i = 0; i < bon.lignes.size(); ++i)
        pdf.colonnes(u"x%1  "_s.arg(bon.lignes[i].quantite) + bon.lignes[i].articleNom,
                     T::avecDevise(totaux.lignes[i], bon.devise), 8);
    pdf.separateur();

    if (totaux.detail) {
        pdf.colonnes(u"Sous-total HT"_s, T::avecDevise(totaux.detail->totalHt, bon.devise), 8);
        for (const TvaTaux &taxe : T::trierTva(totaux.detail->parTaux))
            pdf.colonnes(T::labelTva(taxe.taux), T::avecDevise(taxe.montant, bon.devise), 8);
        pdf.separateur();
        pdf.ligne(u"TOTAL TTC : "_s + T::avecDevise(totaux.detail->totalTtc, bon.devise), 10, true);
    } else {
        pdf.ligne(u"TOTAL : "_s + T::avecDevise(totaux.total, bon.devise), 10, true);
        if (totaux.mention)
            pdf.ligne(mentionPrixHt, 7);
    }
    // The PDF footer is the text passed in, not the settings' footer.
    T::piedPdf(pdf, pied);
    return pdf.toPdf();
}
