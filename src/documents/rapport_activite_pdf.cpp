// The activity report of a period as a PDF document.
#include "documents/rapport_activite_pdf.h"

#include "base/formatters.h"
#include "documents/decimal.h"
#include "pdf/pdf_document.h"
#include "services/statistiques_service.h"

#include <QLocale>

#include <cmath>

using namespace Qt::StringLiterals;
using namespace Pdf;

// Revenue less credit granted plus credit repaid, computed exactly. For example, 100000 − 20000 +
// 5000 gives 85000. There is nothing to compute when either credit is unknown.
std::optional<double> EtatCaissePeriode::valeurCaisse() const
{
    if (!creditAccorde || !creditRecupere)
        return std::nullopt;
    return (Decimal::depuis(revenu) - Decimal::depuis(*creditAccorde) + Decimal::depuis(*creditRecupere))
        .toDouble();
}

namespace RapportActivite {

// nbJours is the caller's day count, not derived from the dates. Exactly one day prints a single
// date; any other count prints "debut - fin".
QString libellePeriode(QDate debut, QDate fin, qsizetype nbJours)
{
    const QLocale fr(QLocale::French, QLocale::France);
    if (nbJours == 1)
        return fr.toString(debut, u"d MMM yyyy"_s);
    return fr.toString(debut, u"d MMM yyyy"_s) + u" - "_s + fr.toString(fin, u"d MMM yyyy"_s);
}

// Average occupied rooms per day, rounded to nearest: 3, 4 and 4 give 11 / 3 = 3.67, which rounds
// to 4. An empty list returns 0 before the division.
int chambresOccupeesArrondies(const QList<StatJour> &jours)
{
    if (jours.isEmpty())
        return 0;
    double somme = 0;
    for (const StatJour &j : jours)
        somme += j.nbOccupees;
    return int(std::round(somme / double(jours.size())));
}

// One decimal with a point, since QString::number ignores the locale: 72.456 gives "72.5%".
QString taux(double pourcent)
{
    return QString::number(pourcent, 'f', 1) + u'%';
}

QString nonLu()
{
    return u"Non disponible"_s;
}

} // namespace RapportActivite

// Named, not anonymous: the documents folder is compiled in unity batches.
namespace rapport_activite_parts {

// Palette: primary for the header band and headings, accent for table header bands and section
// borders, lightBg for alternate rows, the rest for the key figures and notices.
const QColor primary(0x1A3A5C);
const QColor accent(0x2E6DA4);
const QColor lightBg(0xF0F4F8);
const QColor border(0xE0E6ED);
const QColor grey(0x7F8C8D);
const QColor green(0x27AE60);
const QColor orange(0xE67E22);
const QColor purple(0x9B59B6);
const QColor amber(0xF39C12);
const QColor totalBg(0xEAF0F6);
const QColor bleuPale(0xB0C4DE);

constexpr Face regular = Face::RobotoRegular;
constexpr Face bold = Face::RobotoBold;

// Builds a French locale on every call.
QString fr(QDate date, const QString &format)
{
    return QLocale(QLocale::French, QLocale::France).toString(date, format);
}

// The day's seven revenue fields summed exactly. revenusTable shows the same fields with
// restaurant and bar merged.
Decimal caJour(const StatJour &j)
{
    return Arrondi::somme({Decimal::depuis(j.revenuHebergement), Decimal::depuis(j.revenuRestaurant),
                           Decimal::depuis(j.revenuBar), Decimal::depuis(j.revenuPiscine),
                           Decimal::depuis(j.revenuPressing), Decimal::depuis(j.revenuLoisirs),
                           Decimal::depuis(j.revenuSalleConference)});
}

// The period's revenue, exactly: the "CA total" figure and the total every revenue column adds up to.
Decimal caPeriode(const QList<StatJour> &jours)
{
    Decimal total;
    for (const StatJour &j : jours)
        total += caJour(j);
    return total;
}

// Takes an amount already rounded, so Formatters::montant has no fraction to deal with.
QString montantEntier(qint64 montant)
{
    return Formatters::montant(double(montant));
}

// A figure on one line in the given width: its size is made smaller until it fits, so that an amount
// never breaks inside its digits or its currency.
Node texteAjuste(const QString &texte, Style style, qreal largeur)
{
    // Steps the size down by 0.5 while the one-line width exceeds the box. From 11 that is at most
    // ten steps to 6. At 6 it stops even if the text is still too wide.
    while (style.size > 6 && Node(Text(texte, style).noWrap())->measure(unbounded).width() > largeur)
        style.size -= 0.5;
    return Text(texte, style).noWrap();
}

// Dark banner: the uppercased name and subtitle on the left, the period and generation date
// right-aligned on the right, each half taking an equal share.
Node header(const QString &nom, const QString &periode, QDate genereLe)
{
    const Node gauche = Column{Text(nom.toUpper(), {bold, 16, Qt::white}),
                               Text(u"Rapport de statistiques hôtelières"_s, {regular, 9, bleuPale})};
    const Node droite = Column{
        Text(u"Période : "_s + periode, {bold, 9, Qt::white}).align(Qt::AlignRight),
        Text(u"Généré le "_s + fr(genereLe, u"d MMM yyyy"_s), {regular, 8, bleuPale}).align(Qt::AlignRight)};
    return Box(Row{expanded(gauche), hgap(12), expanded(droite)}).fill(primary).radius(6).padding(14);
}

// A heading that goes over to the next page with what it introduces.
Node sectionTitle(const QString &titre)
{
    // keepWithNext keeps the heading from being left alone at the bottom of a page.
    return keepWithNext(Box(Text(titre, {bold, 10, primary}))
                            .fill(lightBg)
                            .border(3, accent, Left)
                            .padding(QMarginsF(11, 4, 8, 4)));
}

// The six key figures share the page's width.
constexpr qreal kpiMarge = 28;
// Space between two neighbouring key-figure boxes.
constexpr qreal kpiEcart = 8;
// Horizontal padding inside each box, also subtracted from the text width.
constexpr qreal kpiPadding = 8;

Node kpiBox(const QString &label, const QString &valeur, const QColor &couleur)
{
    // A4 width less both page margins and the five gaps between six boxes, shared by six. Each
    // box's padding and one more unit of slack are then taken off. With page width W: (W − 56 −
    // 40) / 6 − 16 − 1.
    const qreal largeur =
        (PageFormat::a4().size.width() - 2 * kpiMarge - 5 * kpiEcart) / 6 - 2 * kpiPadding - 1;
    return Box(Column{Text(label, {regular, 7, grey}), gap(4),
                      texteAjuste(valeur, {bold, 11, couleur}, largeur)})
        .fill(Qt::white)
        .border(0.5, border)
        .radius(6)
        .padding(QMarginsF(kpiPadding, 10, kpiPadding, 10));
}

// Padding of header cells and of data cells in every table of the report.
const QMarginsF margeEntete(8, 6, 8, 6);
const QMarginsF margeDonnee(8, 5, 8, 5);

// alignements must hold at least as many entries as titres.
QList<Node> headerRow(const QStringList &titres, const QList<Qt::Alignment> &alignements)
{
    QList<Node> cellules;
    for (qsizetype i = 0; i < titres.size(); ++i)
        cellules.append(cell(titres[i], {bold, 9, Qt::white}, alignements[i], margeEntete));
    return cellules;
}

// A bold row always uses the primary colour, whatever couleur is passed.
QList<Node> dataRow(const QStringList &textes, const QList<Qt::Alignment> &alignements, bool gras = false,
                    const QColor &couleur = Qt::black)
{
    QList<Node> cellules;
    const Style style{gras ? bold : regular, 9, gras ? primary : couleur};
    for (qsizetype i = 0; i < textes.size(); ++i)
        cellules.append(cell(textes[i], style, alignements[i], margeDonnee));
    return cellules;
}

// Grid lines, an accent header band repeated on each page.
Table tableau(const QList<ColumnWidth> &largeurs, const QStringList &titres,
              const QList<Qt::Alignment> &alignements)
{
    Table table(largeurs);
    table.lines(TableLines::grid(0.5, border)).header(headerRow(titres, alignements), accent).repeatHeader();
    return table;
}

// Row 0 is white, then rows alternate with lightBg.
QColor alterne(qsizetype i)
{
    return i % 2 == 0 ? QColor(Qt::white) : lightBg;
}

Node revenusTable(const QList<StatJour> &jours)
{
    const QStringList libelles{u"Hébergement"_s,      u"Salle de Conférence"_s,
                               u"Restaurant & Bar"_s, u"Piscine"_s,
                               u"Loisirs"_s,          u"Pressing"_s};
    // Six zeroed sums, one per label, in the labels' order.
    QList<Decimal> departements(libelles.size());
    for (const StatJour &j : jours) {
        departements[0] += Decimal::depuis(j.revenuHebergement);
        departements[1] += Decimal::depuis(j.revenuSalleConference);
        // Restaurant and bar share one row.
        departements[2] += Decimal::depuis(j.revenuRestaurant) + Decimal::depuis(j.revenuBar);
        departements[3] += Decimal::depuis(j.revenuPiscine);
        departements[4] += Decimal::depuis(j.revenuLoisirs);
        departements[5] += Decimal::depuis(j.revenuPressing);
    }
    // The rows add up to the total and the shares to 100 %, a negative department included. A period
    // that took nothing, or gave back more than it took, has no share to speak of: "0%" everywhere.
    const Decimal total = Arrondi::somme(departements);
    const QList<qint64> montants = Arrondi::repartir(departements);
    // Shares in tenths of a percent: 725 prints as "72.5%".
    const QList<qint64> parts = Arrondi::parts(departements);
    const QList<Qt::Alignment> a{Qt::AlignLeft, Qt::AlignRight, Qt::AlignRight};
    Table table = tableau({flex(3), flex(2), flex(1)}, {u"Département"_s, u"Montant"_s, u"% du CA"_s}, a);
    for (qsizetype i = 0; i < departements.size(); ++i) {
        // When the total is zero or negative, every row shows "0%".
        const QString part = total > Decimal() ? RapportActivite::taux(double(parts[i]) / 10) : u"0%"_s;
        table.row(dataRow({libelles[i], montantEntier(montants[i]), part}, a), alterne(i));
    }
    // The TOTAL row is the exact total rounded once, the same figure the rows were apportioned to,
    // with a fixed "100%".
    table.row(dataRow({u"TOTAL"_s, montantEntier(total.arrondi()), u"100%"_s}, a, true), totalBg);
    return table;
}

// The sign prefix is added only when there is an amount.
QString montantOuNonLu(std::optional<double> montant, const QString &signe = {})
{
    return montant ? signe + Formatters::montant(*montant) : RapportActivite::nonLu();
}

Node etatCaisseTable(const EtatCaissePeriode &caisse)
{
    const QList<Qt::Alignment> a{Qt::AlignLeft, Qt::AlignRight};
    Table table(QList<ColumnWidth>{flex(3), flex(2)});
    table.lines(TableLines::grid(0.5, border)).header(headerRow({u"Libellé"_s, u"Montant"_s}, a), accent);
    // Captures table by reference and appends one two-cell row in a single style.
    const auto row = [&](const QString &label, const QString &montant, const QColor &couleur,
                         const QColor &bg = Qt::white, bool gras = false) {
        const Style style{gras ? bold : regular, 9, couleur};
        table.row({cell(label, style, Qt::AlignLeft, margeDonnee),
                   cell(montant, style, Qt::AlignRight, margeDonnee)},
                  bg);
    };
    // The revenue as the key figures print it, the cash value rounded once, and the two credits between
    // them apportioned so that revenue − granted + repaid is the printed cash value.
    const qint64 revenu = Decimal::depuis(caisse.revenu).arrondi();
    std::optional<double> accorde = caisse.creditAccorde;
    std::optional<double> recupere = caisse.creditRecupere;
    const std::optional<double> valeur = caisse.valeurCaisse();
    // valeur exists only when both credits are set, so both credits hold a value here.
    if (valeur) {
        // The granted credit enters negated, and the pair is apportioned to the rounded cash value
        // less the rounded revenue. For example, revenue 100000.4, granted 20000.3 and repaid
        // 5000.3 give a cash value of 85000.4, which rounds to 85000. The target is −15000, met by
        // −20000 and 5000.
        const QList<qint64> credits =
            Arrondi::repartir({-Decimal::depuis(*accorde), Decimal::depuis(*recupere)},
                              Decimal::depuis(*valeur).arrondi() - revenu);
        // Negated back, so the granted row prints a positive figure after its "- ".
        accorde = double(-credits[0]);
        recupere = double(credits[1]);
    }
    row(u"CA Période"_s, montantEntier(revenu), Qt::black);
    row(u"Crédit accordé (période)"_s, montantOuNonLu(accorde, u"- "_s), QColor(0xE74C3C), lightBg);
    row(u"Crédit récupéré (période)"_s, montantOuNonLu(recupere, u"+ "_s), QColor(0x27AE60),
        QColor(0xEAFAF1));
    // The cash value is rounded once; an empty value passes through and prints "Non disponible".
    row(u"Valeur caisse"_s,
        montantOuNonLu(valeur ? std::optional(double(Decimal::depuis(*valeur).arrondi())) : valeur),
        QColor(0x00838F), QColor(0xEAF7F0), true);
    return table;
}

// One row per day, in the list's order.
Node journalierTable(const QList<StatJour> &jours)
{
    const QList<Qt::Alignment> a{Qt::AlignLeft,  Qt::AlignHCenter, Qt::AlignRight,
                                 Qt::AlignRight, Qt::AlignRight,   Qt::AlignRight};
    Table table = tableau({flex(1.5), flex(1.2), flex(1), flex(1.8), flex(1.8), flex(2)},
                          {u"Date"_s, u"Occ."_s, u"Taux"_s, u"ADR"_s, u"RevPAR"_s, u"CA"_s}, a);
    // The days' revenue adds up to the key figure "CA total".
    QList<Decimal> exacts;
    for (const StatJour &j : jours)
        exacts.append(caJour(j));
    // The rounded days add up to the rounded period total.
    const QList<qint64> ca = Arrondi::repartir(exacts);
    for (qsizetype i = 0; i < jours.size(); ++i) {
        const StatJour &j = jours[i];
        // Days with no rooms, or no occupied rooms, show 0 instead of dividing by zero. With
        // 150000 before tax, 5 of 20 rooms occupied: rate 25%, ADR 30000, RevPAR 7500.
        const double taux = j.nbChambres < 1 ? 0 : double(j.nbOccupees) / j.nbChambres * 100;
        const double adr = j.nbOccupees < 1 ? 0 : j.revenuHebergementHt / j.nbOccupees;
        const double revpar = j.nbChambres < 1 ? 0 : j.revenuHebergementHt / j.nbChambres;
        table.row(dataRow({fr(j.date, u"d MMM"_s), u"%1/%2"_s.arg(j.nbOccupees).arg(j.nbChambres),
                           RapportActivite::taux(taux), Formatters::montant(adr), Formatters::montant(revpar),
                           montantEntier(ca[i])},
                          a),
                  alterne(i));
    }
    return table;
}

Node mensuelleTable(const QList<StatJour> &jours)
{
    QStringList cles;
    QHash<QString, QList<StatJour>> groupes;
    for (const StatJour &j : jours) {
        // Key "year-month" with the month zero-padded (month 3 gives "03"). Months are listed in
        // the order their first day appears.
        const QString cle = u"%1-%2"_s.arg(j.date.year()).arg(j.date.month(), 2, 10, QChar(u'0'));
        if (!groupes.contains(cle))
            cles.append(cle);
        groupes[cle].append(j);
    }
    const QList<Qt::Alignment> a{Qt::AlignLeft, Qt::AlignRight, Qt::AlignRight, Qt::AlignRight,
                                 Qt::AlignRight};
    Table table = tableau({flex(1.8), flex(1.2), flex(1.2), flex(1.8), flex(2)},
                          {u"Mois"_s, u"Occ. moy."_s, u"Taux moy."_s, u"ADR moy."_s, u"CA total"_s}, a);
    // The months' revenue adds up to the key figure "CA total".
    QList<Decimal> exacts;
    for (const QString &cle : std::as_const(cles))
        exacts.append(caPeriode(groupes[cle]));
    const QList<qint64> caMois = Arrondi::repartir(exacts);
    for (qsizetype i = 0; i < cles.size(); ++i) {
        const QList<StatJour> &groupe = groupes[cles[i]];
        // Days in the month; each group holds at least one day.
        const double c = groupe.size();
        double occupees = 0, taux = 0, adr = 0;
        int joursOccupes = 0;
        for (const StatJour &j : groupe) {
            occupees += j.nbOccupees;
            // A day with no rooms adds 0 to the rate but still counts in the divisor c.
            taux += j.nbChambres < 1 ? 0 : double(j.nbOccupees) / j.nbChambres;
            // ADR is averaged only over days with occupied rooms.
            if (j.nbOccupees > 0) {
                adr += j.revenuHebergementHt / j.nbOccupees;
                ++joursOccupes;
            }
        }
        // The month's label is taken from its first day.
        table.row(dataRow({fr(groupe.first().date, u"MMM yyyy"_s), QString::number(occupees / c, 'f', 1),
                           RapportActivite::taux(taux / c * 100),
                           Formatters::montant(joursOccupes > 0 ? adr / joursOccupes : 0),
                           montantEntier(caMois[i])},
                          a),
                  alterne(i));
    }
    return table;
}

// Entries are laid out two per row. The loop takes whole pairs, so the eight entries here all
// show.
Node legendSection()
{
    static const QList<std::pair<QString, QString>> entrees{
        {u"KPI"_s, u"Key Performance Indicator - indicateur cle de performance"_s},
        {u"ADR"_s, u"Average Daily Rate - revenu moyen par chambre occupee"_s},
        {u"RevPAR"_s, u"Revenue Per Available Room - revenu par chambre disponible"_s},
        {u"Taux d'occ."_s, u"Pourcentage de chambres occupees sur le total disponible"_s},
        {u"CA"_s, u"Chiffre d'affaires - total des revenus generes"_s},
        {u"HK"_s, u"Housekeeping - service d'entretien des chambres"_s},
        {u"FCFA"_s, u"Franc CFA - devise utilisee pour tous les montants"_s},
        {u"Salle conf."_s, u"Salle de Conference — revenus des locations de salle"_s},
    };
    const auto entree = [](const std::pair<QString, QString> &e) -> Node {
        // Abbreviation in bold accent, then its meaning in grey, on one text line.
        return Text(QList<Span>{{e.first + u" : "_s, {bold, 8, accent}}, {e.second, {regular, 8, grey}}});
    };
    Column colonne{Text(u"Glossaire des abréviations"_s, {bold, 9, primary}), gap(6)};
    for (qsizetype i = 0; i + 1 < entrees.size(); i += 2)
        colonne.add(Row{expanded(entree(entrees[i])), hgap(12), expanded(entree(entrees[i + 1]))})
            .add(gap(3));
    return Box(colonne).fill(lightBg).border(0.5, QColor(0xC5D3E0)).radius(6).padding(10);
}

// The cash desks whose closings could not be read: their revenue above is the server's own.
Node avisArrets(const QStringList &caisses)
{
    // Title and wording come from StatistiquesService.
    return Box(Column{Text(StatistiquesService::titreArretsNonLus(), {bold, 9, amber}), gap(2),
                      Text(StatistiquesService::avisArretsNonLus(caisses), {regular, 8, Qt::black})})
        .fill(QColor(0xFEF5E7))
        .border(0.5, amber)
        .radius(6)
        .padding(QMarginsF(10, 6, 10, 6));
}

// Called for each page, with that page's number and the page count.
Node footer(const PageContext &page)
{
    return Column{Rule(0.5, QColor(0xE0E0E0)), gap(6),
                  Text(u"BIVORA  •  Page %1 / %2"_s.arg(page.number).arg(page.count), {regular, 8, grey})
                      .align(Qt::AlignRight)};
}

} // namespace rapport_activite_parts

QByteArray buildRapportPdf(QDate debut, QDate fin, const QString &nom, const QList<StatJour> &jours,
                           const EtatCaissePeriode &caisse, QDate genereLe, const QStringList &arretsNonLus)
{
    using namespace rapport_activite_parts;
    using namespace StatJourListExt;
    Fonts::require({regular, bold});
    const qsizetype n = jours.size();
    // kpiMarge is also the page margin, which kpiBox's width formula assumes.
    Document document(PageFormat::a4(), QMarginsF(kpiMarge, kpiMarge, kpiMarge, kpiMarge));
    document.setFooter(footer);

    // Six key figures. The room count is taken from the first day; an empty period shows "0 / 0".
    const QList<Node> kpis{
        kpiBox(u"Taux d'occupation"_s, RapportActivite::taux(tauxOccupMoyen(jours) * 100), green),
        kpiBox(u"Chambres occ. (moy.)"_s,
               u"%1 / %2"_s.arg(RapportActivite::chambresOccupeesArrondies(jours))
                   .arg(jours.isEmpty() ? 0 : jours.first().nbChambres),
               accent),
        kpiBox(u"ADR"_s, Formatters::montant(adrMoyen(jours)), orange),
        kpiBox(u"RevPAR"_s, Formatters::montant(revparMoyen(jours)), purple),
        kpiBox(u"CA total"_s, montantEntier(caPeriode(jours).arrondi()), amber),
        kpiBox(u"Durée"_s, u"%1 j"_s.arg(n), grey),
    };
    // Every box is expanded to an equal share, with a kpiEcart gap only between neighbours.
    Row ligneKpi;
    for (qsizetype i = 0; i < kpis.size(); ++i) {
        if (i > 0)
            ligneKpi.add(hgap(kpiEcart));
        ligneKpi.add(expanded(kpis[i]));
    }

    document.add(header(nom, RapportActivite::libellePeriode(debut, fin, n), genereLe))
        .add(gap(14))
        .add(sectionTitle(u"Indicateurs de performance clés"_s))
        .add(gap(8))
        .add(ligneKpi)
        .add(gap(16))
        .add(sectionTitle(u"Répartition des revenus par département"_s))
        .add(gap(8))
        .add(revenusTable(jours));
    // The notice follows the revenue table it qualifies, and only when some closings could not be
    // read.
    if (!arretsNonLus.isEmpty())
        document.add(gap(8)).add(avisArrets(arretsNonLus));
    document.add(gap(16))
        .add(sectionTitle(u"Etat de caisse"_s))
        .add(gap(8))
        .add(etatCaisseTable(caisse))
        .add(gap(16));
    // More than 45 days switches to monthly rows: 46 days gives months, 45 gives days.
    if (n > 45)
        document.add(sectionTitle(u"Evolution mensuelle"_s)).add(gap(8)).add(mensuelleTable(jours));
    else
        document.add(sectionTitle(u"Evolution journaliere"_s)).add(gap(8)).add(journalierTable(jours));
    // The glossary always closes the report.
    document.add(gap(16)).add(legendSection());
    return document.toPdf();
}
