// The purchase order the hotel sends its supplier for a stock supply order.
#include "documents/bon_commande_pdf.h"

#include "documents/pdf_formats.h"
#include "documents/totaux_sejour.h"
#include "documents/tva_helper.h"
#include "models/config_hotel.h"
#include "models/stock.h"

#include <QDateTime>
#include <QStringList>

#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;

using namespace Pdf;

namespace {

// The palette shared by the page's parts. Orange marks the title box, the summary box, the table
// header and the total row.
const QColor primary(0x1A6EA8);
const QColor orange(0xE67E22);
const QColor orangeLt(0xFEF3E8);
const QColor dark(0x1A2332);
const QColor grey(0x7F8C8D);
const QColor greyLt(0xF5F7FA);
const QColor border(0xE0E6EF);
const QColor blanc(Qt::white);
const QColor blanc80(255, 255, 255, 204); // painted as the solid colour it gives over the orange

// Builds a text style from a face and a size. The colour is the dark body colour unless another is
// given.
Style style(Face face, qreal taille, const QColor &couleur = dark)
{
    return {face, taille, couleur};
}

// A label at the left and its value at the right, on one line.
Node ligne(const QString &libelle, const Style &styleLibelle, const QString &valeur, const Style &styleValeur)
{
    // The label takes all the width left over, so a long label wraps. The value stays on one line,
    // flush right, and both sit centred vertically.
    return Row({expanded(Text(libelle, styleLibelle)), hgap(8), Text(valeur, styleValeur).noWrap()})
        .cross(Cross::Centre);
}

} // namespace

// What every part of the page reads: the records and the values derived from them once.
struct BonCommandePdf::Contexte
{
    // These are references to the caller's records, so a Contexte is only valid while generer
    // runs. That is also the span in which the footer lambda, which captures it by reference, is
    // called.
    const StockAppro &commande;
    const ConfigHotel &config;
    QString devise;
    QString numero;
    QString nomHotel;
    QString fournisseur;
    // Whole currency units that add up as printed: the total rounded once, the priced lines' amounts
    // apportioned to it, the tax rounded once and the amount before tax their difference.
    double total = 0.0;
    // Filled by _chiffrer in the order of commande.lignes, so index i in _tableau is the amount of
    // line i.
    QList<double> montantsLignes = {}; // one per line; 0 for a line without a price
    double ht = 0.0;
    double tva = 0.0;

    // Formats an amount in the order's currency, the configured one or its default.
    QString montant(double valeur) const { return Pdf::montant(valeur, devise); }
};

QString BonCommandePdf::numero(int id)
{
    // The field is padded to width 6 with zeros but never cut: 1234567 gives "BC-1234567".
    return u"BC-%1"_s.arg(id, 6, 10, QChar(u'0'));
}

QString BonCommandePdf::quantite(double valeur)
{
    // A value equal to its truncation has no fractional part. So 3.0 prints "3", while 0.333
    // prints "0.33" and 2.5 prints "2.50".
    if (valeur == std::trunc(valeur))
        return QString::number(valeur, 'f', 0);
    return QString::number(valeur, 'f', 2);
}

QString BonCommandePdf::date(const QString &texte)
{
    const QString t = texte.trimmed();
    // Tries, in order: an ISO date-time; the same text with spaces turned into 'T', so a "date
    // time" text also reads; then a bare ISO date. The copy in QString(t) leaves t intact for the
    // last attempt.
    QDateTime moment = QDateTime::fromString(t, Qt::ISODateWithMs);
    if (!moment.isValid())
        moment = QDateTime::fromString(QString(t).replace(u' ', u'T'), Qt::ISODateWithMs);
    if (moment.isValid())
        return moment.toString(u"dd/MM/yyyy"_s);
    // Only reached when neither date-time form parsed. If this fails too, the untrimmed input
    // comes back as it was.
    const QDate jour = QDate::fromString(t, Qt::ISODate);
    return jour.isValid() ? jour.toString(u"dd/MM/yyyy"_s) : texte;
}

QByteArray BonCommandePdf::generer(const StockAppro &commande, const ConfigHotel &config)
{
    // The four faces used by the styles below are loaded before any node is built.
    Fonts::require({Face::NunitoRegular, Face::NunitoBold, Face::NunitoSemiBold, Face::NunitoItalic});
    // Initialised in Contexte's member order. Empty configuration fields fall back to a default
    // currency and a default hotel name, and an order without a supplier name shows "Sans
    // fournisseur".
    Contexte c{commande,
               config,
               config.devise.isEmpty() ? u"FCFA"_s : config.devise,
               numero(commande.id),
               config.nom.isEmpty() ? u"BIVORA"_s : config.nom,
               commande.fournisseurNom.isEmpty() ? u"Sans fournisseur"_s : commande.fournisseurNom};
    // Must run before any node builder, since _blocInfo, _tableau and _totaux read the amounts it
    // fills.
    _chiffrer(c);

    // A4 with 40-point side margins and 36-point top and bottom margins.
    Document document(PageFormat::a4(), QMarginsF(40, 36, 40, 36));
    document.setTitle(u"Bon de commande "_s + c.numero);
    document.setAuthor(c.nomHotel);
    // The header node is built once and the same node is returned for every page. The footer is
    // rebuilt per page because it prints the page number and count; its reference to c holds
    // because toPdf runs before generer returns.
    const Node entete = _entete(c);
    document.setHeader([entete](const PageContext &) { return entete; });
    document.setFooter([&c](const PageContext &page) { return _pied(c, page); });

    document.add(_blocInfo(c))
        .add(gap(20))
        .add(Text(u"ARTICLES COMMANDÉS"_s, style(Face::NunitoSemiBold, 9, grey)))
        .add(gap(8))
        .add(_tableau(c))
        .add(gap(14));
    // The signatures never stand alone on the last page: the totals (and the notes) go over with them.
    document.add(keepWithNext(_totaux(c)));
    // _notes returns an empty Node when there are no notes; that tests false, so the gap and the
    // box are both skipped.
    if (const Node notes = _notes(c))
        document.add(gap(16)).add(keepWithNext(notes));
    // The signatures come last, so the keepWithNext chain from the totals, through the notes, ends
    // on them.
    document.add(gap(28)).add(_signatures(c));
    return document.toPdf();
}

void BonCommandePdf::_chiffrer(Contexte &c)
{
    // somme adds every line's exact amount. exacts and sommePrix hold only the lines with a
    // positive unit price, the ones that print an amount.
    double somme = 0.0;
    double sommePrix = 0.0;
    QList<double> exacts;
    for (const StockApproLigne &l : c.commande.lignes) {
        const double montant = l.qteCommandee * l.prixUnitaire;
        somme += montant;
        if (l.prixUnitaire > 0) {
            exacts.append(montant);
            sommePrix += montant;
        }
    }
    // Rounded once from the exact sum, rather than adding per-line roundings.
    c.total = TvaHelper::entier(somme);
    // The loop below takes one part per entry of exacts, in the same order, to give each priced
    // line its share of the rounded whole.
    const QList<double> parts = TvaHelper::repartir(exacts, sommePrix);
    qsizetype k = 0;
    for (const StockApproLigne &l : c.commande.lignes)
        c.montantsLignes.append(l.prixUnitaire > 0 ? parts[k++] : 0.0);

    // The total is taken to hold the tax at the lodging rate, whatever the regime and price flags.
    const double taux = c.config.tvaHebergement;
    // The tax held in a tax-inclusive amount is somme × t / (100 + t). With t = 18 and somme
    // 11800, that is 11800 × 18 / 118 = 1800, and ht becomes 10000. ht is the difference of the
    // two rounded figures, so ht + tva always equals total.
    c.tva = taux > 0 ? TvaHelper::entier(somme * taux / (100 + taux)) : 0.0;
    c.ht = c.total - c.tva;
}

Node BonCommandePdf::_entete(const Contexte &c)
{
    const ConfigHotel &config = c.config;
    // The identity column holds the name, an optional header line, then each non-empty contact
    // line in a fixed order.
    Column identite({Text(c.nomHotel, style(Face::NunitoBold, 22, primary))});
    if (!config.enteteFacture.isEmpty())
        identite.add(gap(2)).add(Text(config.enteteFacture, style(Face::NunitoSemiBold, 9, grey)));
    identite.add(gap(4));
    // The country is added only after a city. A country alone is dropped, because ville stays
    // empty.
    QString ville = config.ville;
    if (!ville.isEmpty() && !config.pays.isEmpty())
        ville += u", "_s + config.pays;
    const QString telephone = config.telephone.isEmpty() ? QString() : u"Tél : "_s + config.telephone;
    const QString rccm = config.rccm.isEmpty() ? QString() : u"RCCM : "_s + config.rccm;
    // Empty entries are skipped, and a labelled entry is empty when its field is, so no blank line
    // or bare label prints.
    for (const QString &texte : {config.adresse, ville, telephone, config.email, rccm})
        if (!texte.isEmpty())
            identite.add(Text(texte, style(Face::NunitoRegular, 9, grey)));

    Column titre({Text(u"BON DE COMMANDE"_s, style(Face::NunitoBold, 14, blanc)).align(Qt::AlignRight),
                  gap(4), Text(c.numero, style(Face::NunitoBold, 12, blanc)).align(Qt::AlignRight), gap(2),
                  Text(u"Date : "_s + date(c.commande.dateCommande), style(Face::NunitoRegular, 9, blanc80))
                      .align(Qt::AlignRight)});
    titre.cross(Cross::End);

    // The body's first 20 points stand in the header: a page where the articles continue keeps them.
    return Column({Row({expanded(identite), hgap(16), Box(titre).fill(orange).radius(10).padding(16)}),
                   gap(14), Rule(1.5, orange), gap(20)});
}

Node BonCommandePdf::_blocInfo(const Contexte &c)
{
    // The supplier box shows a label and the name. A requested-delivery line, passed through
    // date(), is added only when dateReception is set.
    Column fournisseur({Text(u"FOURNISSEUR"_s, style(Face::NunitoSemiBold, 8, grey)), gap(8),
                        Text(c.fournisseur, style(Face::NunitoBold, 14))});
    if (!c.commande.dateReception.isEmpty())
        fournisseur.add(gap(6)).add(
            Box(Text({{u"Livraison souhaitée : "_s, style(Face::NunitoRegular, 9, grey)},
                      {date(c.commande.dateReception), style(Face::NunitoSemiBold, 9)}}))
                .padding(QMarginsF(0, 3, 0, 0)));

    const Style libelle = style(Face::NunitoRegular, 9, grey);
    // The summary counts every line, priced or not, beside the rounded total. It is fixed at 175
    // points, and the supplier box takes the rest of the row.
    const Node recapitulatif =
        Column({Text(u"RÉCAPITULATIF"_s, style(Face::NunitoSemiBold, 8, orange)), gap(10),
                ligne(u"Nb articles"_s, libelle, QString::number(c.commande.lignes.size()),
                      style(Face::NunitoBold, 9)),
                gap(4), Rule(0.5, border), gap(4),
                ligne(u"Montant total"_s, libelle, c.montant(c.total), style(Face::NunitoBold, 9, orange))});

    return Row({expanded(Box(fournisseur).fill(greyLt).border(0.5, border).radius(8).padding(14)), hgap(14),
                Box(recapitulatif).fill(orangeLt).border(0.5, orange).radius(8).padding(14).width(175)});
}

Node BonCommandePdf::_tableau(const Contexte &c)
{
    const QMarginsF marge(8, 6, 8, 6);
    // Every body cell has size 9, the dark colour and the same inner margins. marge is reused
    // below to size the unit column.
    auto cel = [&](const QString &texte, Face face, Qt::Alignment alignement = Qt::AlignLeft) {
        return cell(texte, style(face, 9), alignement, marge);
    };

    // The unit column is as wide as its longest word ("bouteille"), which never folds inside itself.
    qreal unite = 50;
    // Starts at 50 points and grows to the widest unit measured on one line. To that it adds the
    // cell's 16 points of horizontal margin and 1 point of slack; ceil keeps a fractional width
    // from folding the word.
    for (const StockApproLigne &l : c.commande.lignes)
        unite = std::max(unite, std::ceil(Node(Text(l.produitUnite, style(Face::NunitoRegular, 9)).noWrap())
                                              ->measure(unbounded)
                                              .width()) +
                                    marge.left() + marge.right() + 1);
    // The designation takes the width left over. The other columns are fixed, and the unit column
    // is capped at 120 points.
    Table table({flex(), fixed(std::min(unite, 120.0)), fixed(55), fixed(90), fixed(95)});
    table.lines({0.5, border, Bottom, true, false});
    QList<Node> entete;
    for (const QString &titre :
         {u"Désignation"_s, u"Unité"_s, u"Quantité"_s, u"Prix unitaire"_s, u"Montant"_s})
        entete.append(cell(titre, style(Face::NunitoBold, 9, blanc), Qt::AlignLeft, QMarginsF(8, 8, 8, 8)));
    table.header(entete, orange);

    // An order without lines gets one grey "Aucun article" row. Four empty cells follow it, so the
    // row still spans the five columns.
    if (c.commande.lignes.isEmpty()) {
        table.row({cell(u"Aucun article"_s, style(Face::NunitoRegular, 9, grey), Qt::AlignLeft,
                        QMarginsF(12, 12, 12, 12)),
                   {},
                   {},
                   {},
                   {}});
        return table;
    }
    for (int i = 0; i < c.commande.lignes.size(); ++i) {
        const StockApproLigne &l = c.commande.lignes[i];
        // A line is priced on the same test _chiffrer uses, so montantsLignes[i] is its
        // apportioned share. An unpriced line shows "-" in both price columns.
        const bool prix = l.prixUnitaire > 0;
        const QString sansPrix = u"-"_s;
        table.row(
            {cel(l.produitNom, Face::NunitoRegular),
             cel(l.produitUnite, Face::NunitoRegular, Qt::AlignHCenter),
             cel(quantite(l.qteCommandee), Face::NunitoRegular, Qt::AlignHCenter),
             cel(prix ? c.montant(l.prixUnitaire) : sansPrix, Face::NunitoRegular, Qt::AlignRight),
             cel(prix ? c.montant(c.montantsLignes[i]) : sansPrix, Face::NunitoSemiBold, Qt::AlignRight)},
            i % 2 == 1 ? greyLt : QColor());
    }
    return table;
}

Node BonCommandePdf::_totaux(const Contexte &c)
{
    // Same rate _chiffrer used. At 0 only the TOTAL row shows, since tva is then 0 and ht equals
    // total.
    const double taux = c.config.tvaHebergement;
    auto rangee = [](const QString &libelle, const QString &montant) -> Node {
        return Box(Row({expanded(Text(libelle, style(Face::NunitoRegular, 9))), hgap(8),
                        Text(montant, style(Face::NunitoRegular, 10)).noWrap()})
                       .cross(Cross::Centre))
            .padding(14, 9);
    };
    Column lignes;
    if (taux > 0)
        lignes.add(rangee(u"Montant HT"_s, c.montant(c.ht)))
            .add(Rule(0.5, border))
            .add(rangee(TotauxSejour::labelTva(taux), c.montant(c.tva)));
    // The orange row closes the box: its lower corners follow the box's.
    lignes.add(Box(Row({expanded(Text(u"TOTAL"_s, style(Face::NunitoBold, 11, blanc))), hgap(8),
                        Text(c.montant(c.total), style(Face::NunitoBold, 12, blanc)).noWrap()})
                       .cross(Cross::Centre))
                   .padding(14, 9)
                   .fill(orange)
                   .radius(taux > 0 ? 0 : 6, taux > 0 ? 0 : 6, 6, 6));
    // 270 points wide, pushed to the right margin.
    return aligned(Box(lignes).border(0.5, border).radius(6).width(270), Qt::AlignRight);
}

Node BonCommandePdf::_notes(const Contexte &c)
{
    // No notes gives an empty Node, which generer tests to leave out the block and its gap.
    if (c.commande.notes.isEmpty())
        return {};
    return Box(Column({Text(u"NOTES"_s, style(Face::NunitoSemiBold, 8, grey)), gap(4),
                       Text(c.commande.notes, style(Face::NunitoRegular, 9))}))
        .fill(greyLt)
        .border(0.5, border)
        .radius(6)
        .padding(12);
}

Node BonCommandePdf::_signatures(const Contexte &c)
{
    // Each block holds a title, a name, 32 points left blank to sign in, a rule and the caption.
    auto bloc = [](const QString &titre, const QString &nom) -> Node {
        return Column({Text(titre, style(Face::NunitoSemiBold, 9, grey)), gap(4),
                       Text(nom, style(Face::NunitoRegular, 10)), gap(32), Rule(0.5, border), gap(4),
                       Text(u"Signature et cachet"_s, style(Face::NunitoRegular, 8, grey))});
    };
    // In a box, so that the two blocks stay together on one page.
    return Box(Row({expanded(bloc(u"Émis par"_s, c.nomHotel)), hgap(40),
                    expanded(bloc(u"Approuvé par le fournisseur"_s, c.fournisseur))}));
}

Node BonCommandePdf::_pied(const Contexte &c, const PageContext &page)
{
    const ConfigHotel &config = c.config;
    // Set legal mentions replace the built list entirely. Otherwise the RCCM, IFU and
    // authorisation number that are set are joined by a spaced bar; with none of them, the legal
    // line is left out.
    QString legal = config.mentionsLegales;
    if (legal.isEmpty()) {
        QStringList items;
        if (!config.rccm.isEmpty())
            items.append(u"RCCM : "_s + config.rccm);
        if (!config.ifu.isEmpty())
            items.append(u"IFU : "_s + config.ifu);
        if (!config.numAutorisation.isEmpty())
            items.append(u"N° Autorisation : "_s + config.numAutorisation);
        legal = items.join(u"  |  "_s);
    }
    Column pied({Rule(0.5, border).room(8), gap(2)});
    if (!legal.isEmpty())
        pied.add(Text(legal, style(Face::NunitoItalic, 7, grey)).align(Qt::AlignHCenter)).add(gap(2));
    // Number and count come from the page context, as in "Page 2 / 3".
    pied.add(Text(u"Page %1 / %2"_s.arg(page.number).arg(page.count), style(Face::NunitoRegular, 7, grey))
                 .align(Qt::AlignHCenter));
    return pied;
}
