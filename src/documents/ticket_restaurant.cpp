// The restaurant's ticket, as ESC/POS commands or as a PDF page.
#include "documents/ticket_restaurant.h"

#include "documents/escpos_builder.h"
#include "documents/ticket_mise_en_page.h"
#include "documents/ticket_pdf.h"
#include "documents/tva_helper.h"
#include "models/ticket_printer_config.h"

using namespace Qt::StringLiterals;

using T = TicketMiseEnPage;

namespace {

const QString mentionPrixHt = u"* Prix HT - Addition soumise a la TVA"_s;

// The figures of a restaurant ticket: the tax detail of a bill, or the plain total with, on a kitchen
// ticket of a hotel that prices before tax, the mention that tax will be added; and the amount of each
// row, whole, so that the rows add up to the total printed under them.
struct TotauxBon
{
    std::optional<TvaResultat> detail;
    double total = 0.0;
    bool mention = false;
    QList<double> lignes;

    explicit TotauxBon(const BonRestaurant &bon)
    {
        QList<double> bruts, horsTaxe;
        for (const CommandeLigne &ligne : bon.lignes) {
            bruts.append(ligne.prixUnitaire * ligne.quantite);
            horsTaxe.append(TicketRestaurant::montantHtLigne(ligne, bon.configHotel));
            total += bruts.last();
        }
        if (bon.configHotel && !bon.mentionTvaRni) {
            const TvaResultat resultat = TvaHelper::calculerMultiTaux(bon.lignes, *bon.configHotel);
            if (!resultat.parTaux.isEmpty())
                detail = TvaHelper::arrondir(resultat, bon.configHotel->servicesPrixTtc);
        }
        mention = bon.mentionTvaRni && bon.configHotel && !bon.configHotel->servicesPrixTtc &&
                  T::regimeRni(bon.configHotel);
        // Each row rounded apart would miss its total (60 rows of 847.46 print 50 820 under a subtotal of
        // 50 847): the units go to the rows closest to the next one. A kitchen ticket priced with tax
        // shows its rows before tax under the total with tax: they add up to nothing printed.
        if (detail)
            lignes = TvaHelper::repartir(horsTaxe, detail->totalHt);
        else if (horsTaxe == bruts)
            lignes = TvaHelper::repartir(bruts, T::tronque(total));
        else
            lignes = horsTaxe;
    }
};

} // namespace

double TicketRestaurant::montantHtLigne(const CommandeLigne &ligne,
                                        const std::optional<ConfigHotel> &configHotel)
{
    const double brut = ligne.prixUnitaire * ligne.quantite;
    // A hotel outside the tax regime charges no tax: its rows show what the guest pays.
    if (!T::regimeRni(configHotel) || !configHotel->servicesPrixTtc || !(configHotel->tvaHebergement > 0))
        return brut;
    const double taux = configHotel->tvaHebergement;
    return brut - brut * taux / (taux + 100);
}

QByteArray TicketRestaurant::escPos(const BonRestaurant &bon, const TicketPrinterConfig &reglages,
                                    const QDateTime &moment)
{
    using EscPos::Align;
    EscPosBuilder builder(reglages.caracteresParLigne());
    T::enteteEscPos(builder, bon.hotelNom, bon.telephone, bon.adresse);
    builder.line(u"Restaurant"_s, T::centre);
    builder.rule();
    builder.line(u"Table "_s + bon.tableNumero + u"  |  "_s + T::dateHeure(moment), T::centre);
    builder.line(u"Serveur : "_s + T::ascii(bon.serveurNom), T::centre);
    if (bon.chambreNumero && !bon.chambreNumero->isEmpty()) {
        if (bon.clientNom && !bon.clientNom->isEmpty())
            builder.line(u"Ch."_s + *bon.chambreNumero + u" - "_s + T::ascii(*bon.clientNom), T::centre);
        else
            builder.line(u"Chambre "_s + *bon.chambreNumero, T::centre);
    }
    builder.rule();
    const TotauxBon totaux(bon);
    const int gauche = reglages.papier58() ? 7 : 8;
    for (qsizetype i = 0; i < bon.lignes.size(); ++i)
        builder.row({{u"x%1 "_s.arg(bon.lignes[i].quantite) + T::ascii(bon.lignes[i].articleNom), gauche,
                      Align::Left},
                     {T::avecDevise(totaux.lignes[i], bon.devise), 12 - gauche, Align::Right}});
    builder.rule();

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
    T::piedEscPos(builder, reglages);
    return builder.bytes();
}

QByteArray TicketRestaurant::pdf(const BonRestaurant &bon, const QString &formatPapier, const QString &pied,
                                 const QDateTime &moment)
{
    TicketPdf pdf(formatPapier == u"58" ? 58 : 80);
    T::entetePdf(pdf, bon.hotelNom, bon.telephone, bon.adresse);
    pdf.ligne(u"Restaurant"_s, 9);
    pdf.separateur();
    pdf.ligne(u"Table "_s + bon.tableNumero + u"  |  "_s + T::dateHeure(moment), 8);
    pdf.ligne(u"Serveur : "_s + bon.serveurNom, 8);
    if (bon.chambreNumero && !bon.chambreNumero->isEmpty()) {
        QString chambre = u"Chambre "_s + *bon.chambreNumero;
        if (bon.clientNom && !bon.clientNom->isEmpty())
            chambre += u" - "_s + *bon.clientNom;
        pdf.ligne(chambre, 8);
    }
    pdf.separateur();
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
    T::piedPdf(pdf, pied);
    return pdf.toPdf();
}
