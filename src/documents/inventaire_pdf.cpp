// The sheet of a stock inventory as a PDF document.
#include "documents/inventaire_pdf.h"

#include "base/formatters.h"
#include "documents/pdf_formats.h"
#include "pdf/pdf_document.h"

#include <QLocale>

#include <cmath>

using namespace Pdf;
using namespace Qt::StringLiterals;

namespace {

const QColor inventaireInfos(97, 97, 97);
const QColor inventaireNote(117, 117, 117);
const QColor inventaireFilet(189, 189, 189);
const QColor inventaireEntete(69, 90, 100);

constexpr qreal inventaireMarge = 28;
const QMarginsF inventaireCellule(4, 3, 4, 3);

struct ColonneInventaire
{
    QString entete;
    ColumnWidth largeur;
    Qt::Alignment alignement;
};

const QList<ColonneInventaire> &colonnesInventaire()
{
    static const QList<ColonneInventaire> table{
        {u"Produit"_s, flex(), Qt::AlignLeft},           {u"Unité"_s, fixed(52), Qt::AlignHCenter},
        {u"Prix unit."_s, fixed(62), Qt::AlignRight},    {u"Val. système"_s, fixed(72), Qt::AlignRight},
        {u"Qté comptée"_s, fixed(62), Qt::AlignRight},   {u"Écart qté"_s, fixed(56), Qt::AlignRight},
        {u"Écart montant"_s, fixed(72), Qt::AlignRight},
    };
    return table;
}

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
    for (const StockInventaireLigne &l : inventaire.lignes) {
        const QStringList textes = InventairePdf::cellules(l);
        QList<Node> ligne;
        ligne.reserve(textes.size());
        for (int i = 0; i < textes.size(); ++i)
            ligne.append(cell(textes[i], normal, colonnesInventaire()[i].alignement, inventaireCellule));
        table.row(ligne);
    }
    return table;
}

} // namespace

QByteArray InventairePdf::generer(const StockInventaire &inventaire)
{
    Fonts::require({Face::RobotoRegular, Face::RobotoBold});
    const QString titre = u"Rapport d'inventaire #%1"_s.arg(inventaire.id);
    Document document(PageFormat::a4(),
                      QMarginsF(inventaireMarge, inventaireMarge, inventaireMarge, inventaireMarge));
    document.setTitle(titre);
    if (!inventaire.createdByNom.isEmpty())
        document.setAuthor(inventaire.createdByNom);
    document.add(Text(titre, {Face::RobotoBold, 14, Qt::black}))
        .add(gap(4))
        .add(Text(ligneInfos(inventaire), {Face::RobotoRegular, 9, inventaireInfos}));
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
    return u"inventaire_%1_%2.pdf"_s.arg(inventaire.id).arg(inventaire.dateDebut.left(10));
}

QString InventairePdf::quantite(double valeur)
{
    return Formatters::quantite(valeur, 2);
}

QString InventairePdf::montant(double valeur)
{
    static const QLocale french(QLocale::French, QLocale::France);
    const std::optional<qlonglong> entier = Pdf::entierArrondi(valeur);
    return entier ? french.toString(*entier) : u"—"_s;
}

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

QStringList InventairePdf::cellules(const StockInventaireLigne &l)
{
    const QString tiret = u"—"_s;
    const bool prix = l.prixAchatMoyen > 0;
    const std::optional<double> ecart = l.ecart();
    return {l.produitNom,
            l.produitUnite,
            prix ? montant(l.prixAchatMoyen) : tiret,
            prix ? montant(l.qteSysteme * l.prixAchatMoyen) : tiret,
            l.qteComptee ? quantite(*l.qteComptee) : tiret,
            ecart ? signe(*ecart, quantite(*ecart)) : tiret,
            ecart && prix ? signe(l.valeurEcart(), montant(l.valeurEcart())) : tiret};
}

QString InventairePdf::resume(const StockInventaire &i)
{
    int saisis = 0;
    int ecarts = 0;
    double valeurSysteme = 0;
    double impact = 0;
    for (const StockInventaireLigne &l : i.lignes) {
        valeurSysteme += l.qteSysteme * l.prixAchatMoyen;
        if (!l.qteComptee)
            continue;
        ++saisis;
        if (*l.ecart() != 0)
            ++ecarts;
        impact += l.valeurEcart();
    }
    return u"Articles : %1  ·  Saisis : %2  ·  Écarts : %3  ·  Val. stock sys. : %4 FCFA  ·  Impact écarts : %5 FCFA"_s
        .arg(i.lignes.size())
        .arg(saisis)
        .arg(ecarts)
        .arg(montant(valeurSysteme), signe(impact, montant(impact)));
}
