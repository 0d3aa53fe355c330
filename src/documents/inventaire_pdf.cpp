// The sheet of a stock inventory as a PDF document.
#include "documents/inventaire_pdf.h"

#include "base/formatters.h"
#include "documents/decimal.h"
#include "documents/pdf_formats.h"
#include "pdf/pdf_document.h"

#include <QLocale>

#include <cmath>

using namespace Pdf;
using namespace Qt::StringLiterals;

namespace {

// Greys for the info line and the note, the light grey of the rule and the table's lines, and the
// slate fill of the table's header band.
const QColor inventaireInfos(97, 97, 97);
const QColor inventaireNote(117, 117, 117);
const QColor inventaireFilet(189, 189, 189);
const QColor inventaireEntete(69, 90, 100);

// One margin used on all four sides of the A4 page.
constexpr qreal inventaireMarge = 28;
// Cell padding shared by the header cells and the data cells.
const QMarginsF inventaireCellule(4, 3, 4, 3);

// One column of the table. Its alignment is used both for the heading and for every data cell
// below it.
struct ColonneInventaire
{
    QString entete;
    ColumnWidth largeur;
    Qt::Alignment alignement;
};

// The seven columns, in the order of the seven texts that cellules() returns. tableauInventaire
// pairs text i with column i's alignment, so the two lists must stay in step. The product column
// takes the width the fixed columns leave.
const QList<ColonneInventaire> &colonnesInventaire()
{
    // Function-local static: built on the first call, then returned by reference.
    static const QList<ColonneInventaire> table{
        {u"Produit"_s, flex(), Qt::AlignLeft},           {u"Unité"_s, fixed(52), Qt::AlignHCenter},
        {u"Prix unit."_s, fixed(62), Qt::AlignRight},    {u"Val. système"_s, fixed(72), Qt::AlignRight},
        {u"Qté comptée"_s, fixed(62), Qt::AlignRight},   {u"Écart qté"_s, fixed(56), Qt::AlignRight},
        {u"Écart montant"_s, fixed(72), Qt::AlignRight},
    };
    return table;
}

// The header row is built from the column list and repeated on each page the table runs over. Then
// one row follows per inventory line, in the inventory's order.
Node tableauInventaire(const StockInventaire &inventaire)
{
    QList<ColumnWidth> largeurs;
    QList<Node> entete;
    const Style gras{Face::RobotoBold, 9, Qt::white};
    for (const ColonneInventaire &c : colonnesInventaire()) {
        largeurs.append(c.largeur);
        entete.append(cell(c.entete, gras, c.alignement, inventaireCellule));
    }
    Table table(largeurs);
    table.lines({0.5, inventaireFilet, Bottom, true, false}).header(entete, inventaireEntete).repeatHeader();
    const Style normal{Face::RobotoRegular, 9, Qt::black};
    // Computed once for the whole inventory, so each row shows its apportioned values and the rows
    // add up to the summary's totals. Calling cellules(ligne) alone would round each row on its
    // own.
    const InventairePdf::Chiffres chiffres = InventairePdf::chiffres(inventaire);
    // chiffres appends one valeursEcart entry per line, so index n of the figures belongs to line
    // n.
    for (qsizetype n = 0; n < inventaire.lignes.size(); ++n) {
        const QStringList textes = InventairePdf::cellules(inventaire.lignes[n], chiffres.valeursSysteme[n],
                                                           chiffres.valeursEcart[n]);
        QList<Node> ligne;
        ligne.reserve(textes.size());
        for (int i = 0; i < textes.size(); ++i)
            ligne.append(cell(textes[i], normal, colonnesInventaire()[i].alignement, inventaireCellule));
        table.row(ligne);
    }
    return table;
}

} // namespace

// Builds the page top to bottom: title, info line, optional note, rule, table, summary. Then it
// returns the finished PDF bytes.
QByteArray InventairePdf::generer(const StockInventaire &inventaire)
{
    // Both Roboto faces used below are required before any text is built.
    Fonts::require({Face::RobotoRegular, Face::RobotoBold});
    // The same string is both the heading and the PDF's title metadata.
    const QString titre = u"Rapport d'inventaire #%1"_s.arg(inventaire.id);
    Document document(PageFormat::a4(),
                      QMarginsF(inventaireMarge, inventaireMarge, inventaireMarge, inventaireMarge));
    document.setTitle(titre);
    // Author metadata is set only when a name is known.
    if (!inventaire.createdByNom.isEmpty())
        document.setAuthor(inventaire.createdByNom);
    document.add(Text(titre, {Face::RobotoBold, 14, Qt::black}))
        .add(gap(4))
        .add(Text(ligneInfos(inventaire), {Face::RobotoRegular, 9, inventaireInfos}));
    // Without a note, its 2-point gap is skipped too, and the info line runs straight into the
    // 10-point gap.
    if (!inventaire.notes.isEmpty())
        document.add(gap(2)).add(
            Text(u"Note : "_s + inventaire.notes, {Face::RobotoRegular, 9, inventaireNote}));
    document.add(gap(10))
        .add(Rule(0.5, inventaireFilet))
        .add(gap(6))
        .add(tableauInventaire(inventaire))
        .add(gap(10))
        .add(Text(resume(inventaire), {Face::RobotoBold, 9, Qt::black}));
    return document.toPdf();
}

QString InventairePdf::nomFichier(const StockInventaire &inventaire)
{
    // Takes the first ten characters of dateDebut, whatever its form. A shorter string is taken
    // whole.
    return u"inventaire_%1_%2.pdf"_s.arg(inventaire.id).arg(inventaire.dateDebut.left(10));
}

QString InventairePdf::quantite(double valeur)
{
    return Formatters::quantite(valeur, 2);
}

QString InventairePdf::montant(double valeur)
{
    static const QLocale french(QLocale::French, QLocale::France);
    // NaN and out-of-range values come back empty and print as a dash.
    const std::optional<qlonglong> entier = Pdf::entierArrondi(valeur);
    return entier ? french.toString(*entier) : u"—"_s;
}

QString InventairePdf::prixUnitaire(double valeur)
{
    // montantExact always puts a space before the currency. With an empty currency that space
    // would trail, so trimmed() drops it.
    return Pdf::montantExact(valeur, QString()).trimmed();
}

std::optional<double> InventairePdf::ecart(const StockInventaireLigne &ligne)
{
    if (!ligne.qteComptee)
        return std::nullopt;
    // Through Decimal so the difference is exact. For example, counted 10.7 less system 10 gives
    // 0.7.
    return (Decimal::depuis(*ligne.qteComptee) - Decimal::depuis(ligne.qteSysteme)).toDouble();
}

InventairePdf::Chiffres InventairePdf::chiffres(const StockInventaire &inventaire)
{
    QList<Decimal> systeme;
    QList<Decimal> ecarts;
    QList<qsizetype> avecEcart;
    Chiffres c;
    for (qsizetype i = 0; i < inventaire.lignes.size(); ++i) {
        const StockInventaireLigne &l = inventaire.lignes[i];
        // One price serves both the system value and the gap value of the line.
        const Decimal prix = Decimal::depuis(l.prixAchatMoyen);
        systeme.append(Decimal::depuis(l.qteSysteme) * prix);
        // Every line first gets an empty gap value, so valeursEcart stays indexed like lignes.
        // Counted lines are filled in after apportioning.
        c.valeursEcart.append(std::nullopt);
        // An uncounted line still adds to the system total but has no gap and is not among saisis.
        if (!l.qteComptee)
            continue;
        ++c.saisis;
        const Decimal ecart = Decimal::depuis(*l.qteComptee) - Decimal::depuis(l.qteSysteme);
        // A line counted at exactly the system quantity counts in saisis but not in ecarts. Its
        // zero value still enters the apportioning.
        if (ecart != Decimal())
            ++c.ecarts;
        ecarts.append(ecart * prix);
        // Records the line index of each entry in ecarts, so the apportioned values can be put
        // back at their lines.
        avecEcart.append(i);
    }
    c.valeursSysteme = Arrondi::repartir(systeme);
    // Both totals are the exact sums rounded once, not the sum of rounded rows.
    c.totalSysteme = Arrondi::somme(systeme).arrondi();
    c.impact = Arrondi::somme(ecarts).arrondi();
    const QList<qint64> valeurs = Arrondi::repartir(ecarts);
    for (qsizetype k = 0; k < avecEcart.size(); ++k)
        c.valeursEcart[avecEcart[k]] = valeurs[k];
    return c;
}

// Zero also gets a plus: an exact count prints "+0".
QString InventairePdf::signe(double valeur, const QString &texte)
{
    return valeur >= 0 ? u"+"_s + texte : texte;
}

QString InventairePdf::ligneInfos(const StockInventaire &i)
{
    QString infos = u"Début : "_s + Formatters::dateHeureTexte(i.dateDebut);
    if (i.dateCloture)
        infos += u"  ·  Clôturé : "_s + Formatters::dateHeureTexte(*i.dateCloture);
    if (!i.createdByNom.isEmpty())
        infos += u"  ·  Par : "_s + i.createdByNom;
    return infos;
}

// A row figured on its own: each value is rounded separately, so rows built this way need not add
// up to chiffres()' totals.
QStringList InventairePdf::cellules(const StockInventaireLigne &l)
{
    const std::optional<double> e = ecart(l);
    const Decimal prix = Decimal::depuis(l.prixAchatMoyen);
    const std::optional<qint64> valeurEcart =
        e ? std::optional((Decimal::depuis(*e) * prix).arrondi()) : std::nullopt;
    return cellules(l, (Decimal::depuis(l.qteSysteme) * prix).arrondi(), valeurEcart);
}

QStringList InventairePdf::cellules(const StockInventaireLigne &l, qint64 valeurSysteme,
                                    std::optional<qint64> valeurEcart)
{
    const QString tiret = u"—"_s;
    // Without a positive average price, the price, system value and gap amount print as dashes,
    // while both quantities still show.
    const bool prix = l.prixAchatMoyen > 0;
    // The quantity gap is recomputed here, independently of the valeurEcart passed in.
    const std::optional<double> e = ecart(l);
    return {l.produitNom,
            l.produitUnite,
            prix ? prixUnitaire(l.prixAchatMoyen) : tiret,
            prix ? montant(double(valeurSysteme)) : tiret,
            l.qteComptee ? quantite(*l.qteComptee) : tiret,
            e ? signe(*e, quantite(*e)) : tiret,
            valeurEcart && prix ? signe(double(*valeurEcart), montant(double(*valeurEcart))) : tiret};
}

// The counts and both FCFA totals come from chiffres, the same figures the table's rows were
// apportioned to.
QString InventairePdf::resume(const StockInventaire &i)
{
    const Chiffres c = chiffres(i);
    return u"Articles : %1  ·  Saisis : %2  ·  Écarts : %3  ·  Val. stock sys. : %4 FCFA  ·  Impact écarts : %5 FCFA"_s
        .arg(i.lignes.size())
        .arg(c.saisis)
        .arg(c.ecarts)
        .arg(montant(double(c.totalSysteme)), signe(double(c.impact), montant(double(c.impact))));
}
