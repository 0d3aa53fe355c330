// The taxes report of a period as a PDF document.
#include "documents/taxes_pdf.h"

#include "documents/decimal.h"
#include "documents/pdf_formats.h"
#include "pdf/pdf_document.h"

#include <QLocale>

using namespace Qt::StringLiterals;
using namespace Pdf;

namespace TaxesPdf {

std::optional<QString> libellePeriode(const QString &debut, const QString &fin)
{
    // Only the first ten characters of each bound are parsed, so a bound that carries a time after
    // its date still gives a date.
    const QDate du = QDate::fromString(debut.left(10), Qt::ISODate);
    const QDate au = QDate::fromString(fin.left(10), Qt::ISODate);
    if (!du.isValid() || !au.isValid())
        return std::nullopt;
    const QLocale fr(QLocale::French, QLocale::France);
    // The one-date form needs the two texts equal in full, not just their first ten characters.
    if (debut == fin)
        return fr.toString(du, u"d MMM yyyy"_s);
    return fr.toString(du, u"d MMM yyyy"_s) + u" — "_s + fr.toString(au, u"d MMM yyyy"_s);
}

StatTaxes chiffres(const StatTaxes &stats)
{
    // The copy keeps every field the synthesis and rows do not rewrite, such as the tax per night,
    // the currency and the bounds.
    StatTaxes r = stats;
    const Decimal ht = Decimal::depuis(stats.totalHt);
    const Decimal tva = Decimal::depuis(stats.totalTva);
    const Decimal ttc = Decimal::depuis(stats.totalTtc);
    const Decimal tdt = Decimal::depuis(stats.totalTdt);
    // The synthesis: the total with tax rounded once; before tax, the tax and the tourist tax its parts
    // when they are (with or without the tourist tax), each apportioned so that they add up to it.
    qint64 totalHt = ht.arrondi();
    qint64 totalTva = tva.arrondi();
    qint64 totalTdt = tdt.arrondi();
    // Example: base 100.4, VAT 18.4, total 118.8. Rounded alone they give 100 + 18 = 118 against a
    // total of 119, so the parts are instead apportioned to add up to 119. The base-plus-VAT test
    // comes first, so a tourist tax outside the total keeps its own rounding.
    if (ht + tva == ttc) {
        const QList<qint64> parts = Arrondi::repartir({ht, tva}, ttc.arrondi());
        totalHt = parts[0];
        totalTva = parts[1];
    } else if (ht + tva + tdt == ttc) {
        const QList<qint64> parts = Arrondi::repartir({ht, tva, tdt}, ttc.arrondi());
        totalHt = parts[0];
        totalTva = parts[1];
        totalTdt = parts[2];
    }
    r.totalHt = double(totalHt);
    r.totalTva = double(totalTva);
    r.totalTtc = double(ttc.arrondi());
    r.totalTdt = double(totalTdt);

    // The rows add up to the synthesis when their exact sums are its figures, else to their own sums.
    QList<Decimal> a, b, c;
    for (const LigneTaxeService &l : stats.services) {
        a.append(Decimal::depuis(l.montantHt));
        b.append(Decimal::depuis(l.montantTva));
        c.append(Decimal::depuis(l.montantTtc));
    }
    const Decimal sommeA = Arrondi::somme(a), sommeB = Arrondi::somme(b), sommeC = Arrondi::somme(c);
    // The row targets default to the synthesis's rounded base and base plus VAT, so the columns
    // add up to the printed synthesis.
    qint64 totalA = totalHt, totalC = totalHt + totalTva;
    // When the exact row sums are not the synthesis's exact figures, the rows are not its whole,
    // and the targets come from apportioning the rows' own sums instead.
    const bool partsDuTotal = sommeA == ht && sommeB == tva;
    if (!partsDuTotal) {
        const QList<qint64> parts = Arrondi::repartir({sommeA, sommeB});
        totalA = parts[0];
        totalC = parts[0] + parts[1];
    }
    // The second target is base plus VAT, not the VAT alone, so each row's base and VAT are
    // apportioned together against both column totals.
    const QList<Arrondi::LigneAB> lignes = Arrondi::repartirLignes(a, b, totalA, totalC);
    // A row's total with tax is the server's: it may hold more than its base and its VAT (the tourist
    // tax of the nights, inside the lodging's total). A row that holds just them still reads base + VAT;
    // the others are apportioned on their own totals, so that the column adds up to the synthesis's total
    // when the rows are its whole.
    QList<Decimal> autresTotaux;
    QList<qsizetype> autresRangs;
    qint64 totalSimples = 0;
    // r.services is a copy of stats.services, so index i names the same row in the result, in a,
    // b, c and in lignes.
    for (qsizetype i = 0; i < c.size(); ++i) {
        r.services[i].montantHt = double(lignes[i].a);
        r.services[i].montantTva = double(lignes[i].b);
        // An exact decimal comparison: a row whose total is just base plus VAT prints the sum of
        // its rounded base and VAT.
        if (c[i] == a[i] + b[i]) {
            r.services[i].montantTtc = double(lignes[i].c());
            totalSimples += lignes[i].c();
        } else {
            autresTotaux.append(c[i]);
            autresRangs.append(i);
        }
    }
    // Only when the rows are the whole synthesis do the other rows share what the simple rows
    // leave of the rounded total. Example: total 1000 with simple rows summing to 400 leaves 600
    // for the rest. Otherwise the other rows are apportioned on their own sum.
    const QList<qint64> autres = partsDuTotal && sommeC == ttc
                                     ? Arrondi::repartir(autresTotaux, ttc.arrondi() - totalSimples)
                                     : Arrondi::repartir(autresTotaux);
    for (qsizetype k = 0; k < autresRangs.size(); ++k)
        r.services[autresRangs[k]].montantTtc = double(autres[k]);
    return r;
}

QString libelleTdt(const StatTaxes &stats)
{
    // The tax per night is printed with montantExact, unrounded, since chiffres leaves it as it
    // is.
    QString texte = Pdf::montantExact(stats.tdtUnit, stats.devise) + u" × %1 nuit(s)"_s.arg(stats.nbNuits);
    if (stats.tdtIncluse)
        texte += u" — incluse"_s;
    return texte;
}

QString nomDocument(const StatTaxes &stats)
{
    // The raw bound texts are used as they are, with no date parsing.
    return u"taxes_"_s + stats.debut + u'_' + stats.fin;
}

} // namespace TaxesPdf

// Named, not anonymous: the documents folder is compiled in unity batches.
namespace taxes_pdf_parts {

// Colours shared by this file's builders; the namespace's name keeps them apart from other files
// in the same unity batch.
const QColor primary(0x1B5E20);
const QColor headerSub(0xCCCCCC);
const QColor lightBg(0xEEEEEE);
const QColor grisCard(0x616161);
const QColor teal(0x00838F);
const QColor grey(0x555555);
const QColor blancPale(255, 255, 255, 178); // white at 70 %

constexpr Face regular = Face::RobotoRegular;
constexpr Face bold = Face::RobotoBold;

QString taux(double pourcent)
{
    return Arrondi::libelleTaux(pourcent);
}

Node header(const QString &nomHotel, const QString &periode, const StatTaxes &stats, QDate genereLe)
{
    // An empty regime prints "Non défini"; the two VAT rates are appended only under the RNI
    // regime.
    QString regime = u"Régime : "_s + (stats.regimeFiscal.isEmpty() ? u"Non défini"_s : stats.regimeFiscal);
    if (stats.isRni())
        regime += u"  •  TVA Héberg. "_s + taux(stats.tvaHeberg) + u"  •  Autres "_s + taux(stats.tvaAutres);
    const Node gauche = Column{Text(nomHotel.toUpper(), {bold, 18, Qt::white}),
                               Text(u"Rapport des Taxes et TVA"_s, {regular, 11, headerSub}),
                               Text(regime, {regular, 10, headerSub})};
    const QLocale fr(QLocale::French, QLocale::France);
    const Node droite =
        Column{Text(u"Période : "_s + periode, {bold, 11, Qt::white}).align(Qt::AlignRight),
               Text(u"Généré le "_s + fr.toString(genereLe, u"d MMM yyyy"_s), {regular, 10, headerSub})
                   .align(Qt::AlignRight)};
    // After the 12-point gap, the left column takes three fifths of the band's width and the right
    // column two fifths.
    return Box(Row{expanded(gauche, 3), hgap(12), expanded(droite, 2)}).fill(primary).radius(6).padding(16);
}

Node sectionTitle(const QString &titre)
{
    // keepWithNext keeps a section title on the same page as what follows it, so a title never
    // ends a page alone.
    return keepWithNext(
        Box(Text(titre.toUpper(), {bold, 11, Qt::black})).fill(lightBg).radius(4).padding(10, 5));
}

Node summaryTable(const StatTaxes &stats)
{
    Table table(QList<ColumnWidth>{flex(2.5), flex(1.5)});
    table.lines(TableLines::grid(0.8, Qt::black));
    const QMarginsF marge(10, 7, 10, 7);
    const auto ligne = [&](const QString &label, double montant) {
        table.row({cell(label, {regular, 11, Qt::black}, Qt::AlignLeft, marge),
                   cell(Pdf::montant(montant, stats.devise), {bold, 11, Qt::black}, Qt::AlignRight, marge)});
    };
    // The base and the total with tax are always printed; the VAT and tourist tax rows only when
    // they are above zero.
    ligne(u"Base HT totale"_s, stats.totalHt);
    ligne(u"Total TTC"_s, stats.totalTtc);
    if (stats.totalTva > 0)
        ligne(u"TVA collectée"_s, stats.totalTva);
    if (stats.totalTdt > 0)
        ligne(u"TDT collectée (%1 nuit(s))"_s.arg(stats.nbNuits), stats.totalTdt);
    return table;
}

Node servicesTable(const StatTaxes &stats)
{
    Table table(QList<ColumnWidth>{flex(2.5), flex(1.5), flex(0.8), flex(1.5), flex(1.5)});
    table.lines(TableLines::grid(1, Qt::black));
    QList<Node> entete;
    for (const QString &titre : {u"Service"_s, u"Base HT"_s, u"TVA %"_s, u"TVA"_s, u"Total TTC"_s})
        entete.append(cell(titre, {bold, 10, Qt::white}, Qt::AlignHCenter, QMarginsF(7, 7, 7, 7)));
    table.header(entete, primary);
    const QMarginsF marge(7, 6, 7, 6);
    const Style normal{regular, 10, Qt::black};
    const Style gras{bold, 10, Qt::black};
    for (const LigneTaxeService &l : stats.services)
        table.row({cell(l.label(), normal, Qt::AlignLeft, marge),
                   cell(Pdf::montant(l.montantHt, stats.devise), normal, Qt::AlignRight, marge),
                   cell(l.tauxTva > 0 ? taux(l.tauxTva) : u"—"_s, normal, Qt::AlignHCenter, marge),
                   cell(Pdf::montant(l.montantTva, stats.devise), gras, Qt::AlignRight, marge),
                   cell(Pdf::montant(l.montantTtc, stats.devise), gras, Qt::AlignRight, marge)});
    return table;
}

Node carte(const QColor &fond, const QString &titre, const QString &sousTitre, const QString &montant)
{
    Column colonne{Text(titre, {bold, 10, blancPale})};
    // The subtitle and the gap above it are added only when there is a subtitle, so the VAT card
    // has a title and an amount only.
    if (!sousTitre.isEmpty())
        colonne.add(gap(2)).add(Text(sousTitre, {regular, 9, blancPale}));
    colonne.add(gap(6)).add(Text(montant, {bold, 16, Qt::white}));
    return Box(colonne).fill(fond).radius(6).padding(14);
}

Node taxesCards(const StatTaxes &stats)
{
    Row ligne;
    if (stats.totalTva > 0)
        ligne.add(
            expanded(carte(grisCard, u"TVA COLLECTÉE"_s, {}, Pdf::montant(stats.totalTva, stats.devise))));
    // The gap goes in only when both cards are shown; with both totals at zero the row stays
    // empty.
    if (stats.totalTva > 0 && stats.totalTdt > 0)
        ligne.add(hgap(12));
    if (stats.totalTdt > 0) {
        ligne.add(expanded(carte(teal, u"TDT COLLECTÉE"_s, TaxesPdf::libelleTdt(stats),
                                 Pdf::montant(stats.totalTdt, stats.devise))));
    }
    return ligne;
}

Node footer(const PageContext &page)
{
    // The page number and the page count come from the context the document passes to the footer
    // on each page.
    return Column{Rule(0.5, QColor(0xBDBDBD)), gap(6),
                  Text(u"BIVORA  •  Page %1 / %2"_s.arg(page.number).arg(page.count), {regular, 9, grey})
                      .align(Qt::AlignRight)};
}

} // namespace taxes_pdf_parts

std::optional<QByteArray> buildTaxesPdf(const QString &nomHotel, const StatTaxes &exacts, QDate genereLe)
{
    // The figures are made whole first, so every table and card below prints the apportioned
    // amounts, not the exact ones.
    const StatTaxes stats = TaxesPdf::chiffres(exacts);
    using namespace taxes_pdf_parts;
    const std::optional<QString> periode = TaxesPdf::libellePeriode(stats.debut, stats.fin);
    // An unreadable bound stops here, before any font is loaded or any layout is built.
    if (!periode)
        return std::nullopt;
    // The two Roboto faces must be available before any node that uses them is laid out.
    Fonts::require({regular, bold});
    Document document(PageFormat::a4(), QMarginsF(28, 28, 28, 28));
    document.setFooter(footer);
    document.add(header(nomHotel, *periode, stats, genereLe))
        .add(gap(18))
        .add(sectionTitle(u"Synthèse"_s))
        .add(gap(8))
        .add(summaryTable(stats))
        .add(gap(18));
    // The detail section, its title included, is left out when there are no service rows.
    if (!stats.services.isEmpty())
        document.add(sectionTitle(u"Détail TVA par service"_s))
            .add(gap(8))
            .add(servicesTable(stats))
            .add(gap(18));
    document.add(taxesCards(stats));
    return document.toPdf();
}
