// The history of a department's cash closings as a PDF document.
#include "documents/historique_arrets_pdf.h"

#include "base/formatters.h"
#include "pdf/pdf_document.h"

using namespace Pdf;
using namespace Qt::StringLiterals;

namespace {

const QColor encre(0x21, 0x21, 0x21);
const QColor grisFonce(0x42, 0x42, 0x42);
const QColor gris(0x75, 0x75, 0x75);
const QColor filet(0xBD, 0xBD, 0xBD);
const QColor fondEntete(0xEE, 0xEE, 0xEE);

// The same margin on all four sides of the landscape page.
constexpr qreal marge = 24;
const QMarginsF margeCellule(3, 3, 3, 3);

struct Colonne
{
    QString entete;
    ColumnWidth largeur;
    Qt::Alignment alignement;
};

// Fourteen columns over the 794 points between the margins; the agent's name takes what is left.
const QList<Colonne> &colonnes()
{
    // Built once on first call. The order must match the fourteen strings of ligne, since tableau
    // aligns cell i by entry i. The fixed widths add up to 728 points, so the agent column gets
    // about 66 of the 794.
    static const QList<Colonne> table{
        {u"Date arrêt"_s, fixed(56), Qt::AlignLeft},  {u"Période couverte"_s, fixed(84), Qt::AlignLeft},
        {u"Tx"_s, fixed(22), Qt::AlignHCenter},       {u"Esp. sys"_s, fixed(56), Qt::AlignRight},
        {u"Esp. cpt"_s, fixed(56), Qt::AlignRight},   {u"Écart esp."_s, fixed(56), Qt::AlignRight},
        {u"Mob. sys"_s, fixed(56), Qt::AlignRight},   {u"Mob. cpt"_s, fixed(56), Qt::AlignRight},
        {u"Écart mob."_s, fixed(56), Qt::AlignRight}, {u"Carte sys"_s, fixed(56), Qt::AlignRight},
        {u"Carte cpt"_s, fixed(56), Qt::AlignRight},  {u"Écart carte"_s, fixed(56), Qt::AlignRight},
        {u"Total sys"_s, fixed(62), Qt::AlignRight},  {u"Agent"_s, flex(), Qt::AlignLeft},
    };
    return table;
}

Node tableau(const QList<ArretHistorique> &arrets)
{
    QList<ColumnWidth> largeurs;
    QList<Node> entete;
    const Style gras{Face::RobotoBold, 7, encre};
    for (const Colonne &c : colonnes()) {
        largeurs.append(c.largeur);
        entete.append(cell(c.entete, gras, c.alignement, margeCellule));
    }
    Table table(largeurs);
    // The header row, grey-filled, is repeated on every page the table spans, with a 0.5-point
    // grid around every cell.
    table.lines(TableLines::grid(0.5, filet)).header(entete, fondEntete).repeatHeader();
    const Style normal{Face::RobotoRegular, 7, encre};
    for (const ArretHistorique &a : arrets) {
        const QStringList textes = HistoriqueArretsPdf::ligne(a);
        QList<Node> cellules;
        cellules.reserve(textes.size());
        // ligne always returns fourteen texts, so i stays within colonnes.
        for (int i = 0; i < textes.size(); ++i)
            cellules.append(cell(textes[i], normal, colonnes()[i].alignement, margeCellule));
        table.row(cellules);
    }
    return table;
}

} // namespace

QByteArray HistoriqueArretsPdf::generer(const QString &service, const QList<ArretHistorique> &arrets,
                                        std::optional<QDate> du, std::optional<QDate> au,
                                        const QDateTime &exporteLe)
{
    Fonts::require({Face::RobotoRegular, Face::RobotoBold});
    const QString titre = u"Historique des arrêts de caisse — "_s + labelService(service);
    Document document(PageFormat::a4().landscape(), QMarginsF(marge, marge, marge, marge));
    document.setTitle(titre);
    // The export line with the count of closings given, e.g. "… · 3 arrêt(s)" for three.
    const QString export_ = u"Exporté le %1 à %2  ·  %3 arrêt(s)"_s.arg(
        Formatters::dateNum(exporteLe), Formatters::heure(exporteLe), QString::number(arrets.size()));
    document.add(Text(titre, {Face::RobotoBold, 13, encre}))
        .add(gap(4))
        .add(Text(lignePeriode(du, au), {Face::RobotoRegular, 9, grisFonce}))
        .add(gap(2))
        .add(Text(export_, {Face::RobotoRegular, 8, gris}))
        .add(gap(10))
        .add(tableau(arrets));
    return document.toPdf();
}

QStringList HistoriqueArretsPdf::ligne(const ArretHistorique &a)
{
    using F = Formatters;
    // The day over the time; for an invalid moment this is "—\n", and trimmed drops the trailing
    // line break, leaving "—".
    return {(jourStr(a.createdAt) + u'\n' + heureStr(a.createdAt)).trimmed(),
            periodeStr(a.periodeDebut) + u"\n→ "_s + periodeStr(a.periodeFin),
            QString::number(a.nbTransactions),
            F::montant(a.sysEspeces),
            F::montant(a.cntEspeces),
            ecartStr(a.ecartEspeces),
            F::montant(a.sysMobile),
            F::montant(a.cntMobile),
            ecartStr(a.ecartMobile),
            F::montant(a.sysCarte),
            F::montant(a.cntCarte),
            ecartStr(a.ecartCarte),
            F::montant(a.sysTotal()),
            a.agentNom.value_or(u"—"_s)};
}

QString HistoriqueArretsPdf::labelService(const QString &code)
{
    // A linear search over six pairs; a code not listed is returned unchanged, so a new department
    // still gets a title.
    static const QList<std::pair<QString, QString>> labels{
        {u"hebergement"_s, u"Hébergement"_s},
        {u"restaurant"_s, u"Restaurant"_s},
        {u"pressing"_s, u"Pressing"_s},
        {u"piscine"_s, u"Piscine"_s},
        {u"jeux"_s, u"Jeux"_s},
        {u"salle_conference"_s, u"Salles de conférence"_s},
    };
    for (const auto &[c, label] : labels)
        if (c == code)
            return label;
    return code;
}

QString HistoriqueArretsPdf::periodeStr(const QDateTime &moment)
{
    // An invalid moment and a year before 2010 both print as a dash rather than a date.
    if (!moment.isValid() || moment.date().year() < 2010)
        return u"—"_s;
    return Formatters::dateNum(moment) + u' ' + Formatters::heure(moment);
}

QString HistoriqueArretsPdf::jourStr(const QDateTime &moment)
{
    return moment.isValid() ? Formatters::dateNum(moment) : u"—"_s;
}

QString HistoriqueArretsPdf::heureStr(const QDateTime &moment)
{
    return moment.isValid() ? Formatters::heure(moment) : QString();
}

QString HistoriqueArretsPdf::ecartStr(double ecart)
{
    // Only a strictly positive gap gets a "+" prefix; zero and negative gaps go to
    // Formatters::montant as they are.
    return ecart > 0 ? u"+"_s + Formatters::montant(ecart) : Formatters::montant(ecart);
}

QString HistoriqueArretsPdf::lignePeriode(std::optional<QDate> du, std::optional<QDate> au)
{
    if (!du && !au)
        return u"Période : toutes les dates"_s;
    // A missing bound prints as a dash, so a filter with one side set still shows both sides.
    const auto borne = [](const std::optional<QDate> &jour) {
        return jour ? Formatters::dateNum(*jour) : u"—"_s;
    };
    return u"Période : "_s + borne(du) + u"  →  "_s + borne(au);
}

QString HistoriqueArretsPdf::nomFichier(const QString &service, const QDate &jour)
{
    // Slashes are replaced because they cannot appear in a file name: a day written "dd/MM/yyyy"
    // ends up as "dd-MM-yyyy" in the name.
    return u"arrets_%1_%2.pdf"_s.arg(service, Formatters::dateNum(jour).replace(u'/', u'-'));
}
