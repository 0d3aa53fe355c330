// The restaurant's ticket, as ESC/POS commands or as a PDF page.
#include "documents/ticket_restaurant.h"

#include "documents/escpos_builder.h"
#include "documents/ticket_mise_en_page.h"
#include "documents/ticket_pdf.h"
#include "documents/tva_helper.h"
#include "models/ticket_printer_config.h"

using T = TicketMiseEnPage;

namespace {

const QString mentionPrixHt = QStringLiteral("* Prix HT - Addition soumise a la TVA");

// The totals block of a restaurant ticket: the tax detail of a bill, or the plain total with, on a
// kitchen ticket of a hotel that prices before tax, the mention that tax will be added.
struct TotauxBon
{
    std::optional<Ventilation> detail;
    double total = 0.0;
    bool mention = false;

    explicit TotauxBon(const BonRestaurant &bon)
    {
        if (bon.configHotel && !bon.mentionTvaRni) {
            const TvaResultat resultat = TvaHelper::calculerMultiTaux(bon.lignes, *bon.configHotel);
            if (!resultat.parTaux.isEmpty())
                detail = Ventilation::de(resultat.totalTtc, resultat.parTaux);
        }
        for (const CommandeLigne &ligne : bon.lignes)
            total += ligne.prixUnitaire * ligne.quantite;
        mention = bon.mentionTvaRni && bon.configHotel && !bon.configHotel->servicesPrixTtc &&
                  T::regimeRni(bon.configHotel);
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
    builder.line(QStringLiteral("Restaurant"), T::centre);
    builder.rule();
    builder.line(QStringLiteral("Table ") + bon.tableNumero + QStringLiteral("  |  ") + T::dateHeure(moment),
                 T::centre);
    builder.line(QStringLiteral("Serveur : ") + T::ascii(bon.serveurNom), T::centre);
    if (bon.chambreNumero && !bon.chambreNumero->isEmpty()) {
        if (bon.clientNom && !bon.clientNom->isEmpty())
            builder.line(QStringLiteral("Ch.") + *bon.chambreNumero + QStringLiteral(" - ") +
                             T::ascii(*bon.clientNom),
                         T::centre);
        else
            builder.line(QStringLiteral("Chambre ") + *bon.chambreNumero, T::centre);
    }
    builder.rule();
    const int gauche = reglages.papier58() ? 7 : 8;
    for (const CommandeLigne &ligne : bon.lignes)
        builder.row(
            {{QStringLiteral("x%1 ").arg(ligne.quantite) + T::ascii(ligne.articleNom), gauche, Align::Left},
             {T::avecDevise(montantHtLigne(ligne, bon.configHotel), bon.devise), 12 - gauche, Align::Right}});
    builder.rule();

    const TotauxBon totaux(bon);
    if (totaux.detail) {
        builder.row({{QStringLiteral("Sous-total HT"), 6, Align::Left},
                     {T::avecDevise(totaux.detail->ht, bon.devise), 6, Align::Right}});
        for (const TvaTaux &taxe : T::trierTva(totaux.detail->taxes))
            builder.row({{T::ascii(T::labelTva(taxe.taux)), 6, Align::Left},
                         {T::avecDevise(taxe.montant, bon.devise), 6, Align::Right}});
        builder.rule();
        builder.line(QStringLiteral("TOTAL TTC : ") + T::avecDevise(totaux.detail->ttc, bon.devise),
                     T::total);
    } else {
        builder.line(QStringLiteral("TOTAL : ") + T::avecDevise(totaux.total, bon.devise), T::total);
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
    pdf.ligne(QStringLiteral("Restaurant"), 9);
    pdf.separateur();
    pdf.ligne(QStringLiteral("Table ") + bon.tableNumero + QStringLiteral("  |  ") + T::dateHeure(moment), 8);
    pdf.ligne(QStringLiteral("Serveur : ") + bon.serveurNom, 8);
    if (bon.chambreNumero && !bon.chambreNumero->isEmpty()) {
        QString chambre = QStringLiteral("Chambre ") + *bon.chambreNumero;
        if (bon.clientNom && !bon.clientNom->isEmpty())
            chambre += QStringLiteral(" - ") + *bon.clientNom;
        pdf.ligne(chambre, 8);
    }
    pdf.separateur();
    for (const CommandeLigne &ligne : bon.lignes)
        pdf.colonnes(QStringLiteral("x%1  ").arg(ligne.quantite) + ligne.articleNom,
                     T::avecDevise(montantHtLigne(ligne, bon.configHotel), bon.devise), 8);
    pdf.separateur();

    const TotauxBon totaux(bon);
    if (totaux.detail) {
        pdf.colonnes(QStringLiteral("Sous-total HT"), T::avecDevise(totaux.detail->ht, bon.devise), 8);
        for (const TvaTaux &taxe : T::trierTva(totaux.detail->taxes))
            pdf.colonnes(T::labelTva(taxe.taux), T::avecDevise(taxe.montant, bon.devise), 8);
        pdf.separateur();
        pdf.ligne(QStringLiteral("TOTAL TTC : ") + T::avecDevise(totaux.detail->ttc, bon.devise), 10, true);
    } else {
        pdf.ligne(QStringLiteral("TOTAL : ") + T::avecDevise(totaux.total, bon.devise), 10, true);
        if (totaux.mention)
            pdf.ligne(mentionPrixHt, 7);
    }
    T::piedPdf(pdf, pied);
    return pdf.toPdf();
}
