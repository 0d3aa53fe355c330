// A client's stay history as an A4 document.
#include "documents/client_sejours_pdf.h"

#include "models/client.h"
#include "models/sejour.h"
#include "pdf/pdf_document.h"

#include <QDateTime>
#include <QLocale>

using namespace Qt::StringLiterals;

using namespace Pdf;

namespace {
// These are the colours of the title, the grey line and the rule, plus the header band's fill and
// its white text; body text is black.
const QColor couleurTitre(0x37474F);
const QColor gris(0x757575);
const QColor regle(0xBDBDBD);
const QColor couleurEntete(0x455A64);
const QColor couleurTexte(Qt::black);
const QColor couleurTexteEntete(Qt::white);
} // namespace

std::optional<QDate> ClientSejoursPdf::lireDate(const QString &texte)
{
    // Surrounding spaces are dropped and only the first ten characters are parsed as an ISO date,
    // so a time after the date is ignored. Any shorter or other form gives none.
    const QString t = texte.trimmed();
    QDate jour = QDate::fromString(t.left(10), Qt::ISODate);
    if (!jour.isValid())
        return std::nullopt;
    return jour;
}

QString ClientSejoursPdf::dateLongue(const QDate &date)
{
    // The day is written without a leading zero and the month as its French abbreviation.
    return QLocale(QLocale::French).toString(date, u"d MMM yyyy"_s);
}

QString ClientSejoursPdf::nomFichier(const Client &client)
{
    // The family name is only lower-cased, so any space or accent in it stays in the file name.
    return u"sejours_"_s + client.nom.toLower() + u'_' + QString::number(client.id) + u".pdf"_s;
}

QByteArray ClientSejoursPdf::generer(const Client &client, const QList<Sejour> &sejours,
                                     const QString &nomHotel, const QDate &aujourdhui)
{
    // Both faces must load before any node is built; the call throws when one cannot be read.
    Fonts::require({Face::RobotoRegular, Face::RobotoBold});
    Document document(PageFormat::a4(), QMarginsF(28, 28, 28, 28));
    document.setTitle(u"Historique des séjours — "_s + client.nomComplet());
    document.setAuthor(nomHotel);

    document.add(Text(nomHotel, {Face::RobotoBold, 14, couleurTitre}))
        .add(gap(4))
        .add(Text(u"Historique des séjours — "_s + client.nomComplet(), {Face::RobotoBold, 12, couleurTexte}))
        .add(gap(2))
        .add(Text(QString::number(sejours.size()) + u" séjour(s)  ·  Exporté le "_s + dateLongue(aujourdhui),
                  {Face::RobotoRegular, 9, gris}))
        .add(gap(12))
        .add(Rule(1, regle))
        .add(gap(8));

    // This inner cell padding is shared by the header and every row.
    const QMarginsF marge(6, 5, 6, 5);
    Table table({flex(), flex(), flex(), flex()});
    QList<Node> titres;
    // The purpose column is right-aligned in the header, as in the rows; the other columns are
    // left-aligned.
    for (const QString &t : {u"Arrivée"_s, u"Départ"_s, u"Chambre"_s, u"Motif"_s})
        titres.append(cell(t, {Face::RobotoBold, 9, couleurTexteEntete},
                           t == u"Motif"_s ? Qt::AlignRight : Qt::AlignLeft, marge));
    table.header(titres, couleurEntete);
    const Style normal{Face::RobotoRegular, 9, couleurTexte};
    for (const Sejour &s : sejours) {
        // An arrival that does not parse is printed as stored. A departure that is missing or does
        // not parse shows a dash.
        const auto entree = lireDate(s.dateEntree);
        const auto sortie = s.dateSortie ? lireDate(*s.dateSortie) : std::nullopt;
        table.row({cell(entree ? dateLongue(*entree) : s.dateEntree, normal, Qt::AlignLeft, marge),
                   cell(sortie ? dateLongue(*sortie) : u"—"_s, normal, Qt::AlignLeft, marge),
                   cell(s.chambreNumero.isEmpty() ? u"—"_s : u"Ch. "_s + s.chambreNumero, normal,
                        Qt::AlignLeft, marge),
                   cell(Sejour::labelMotif(s.motifVoyage), normal, Qt::AlignRight, marge)});
    }
    document.add(table);
    return document.toPdf();
}
