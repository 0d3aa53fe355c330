// A thermal ticket as a one-page PDF, 58 or 80 mm wide and as tall as its lines.
#include "documents/ticket_pdf.h"

#include "pdf/pdf_document.h"

#include <cmath>

using namespace Qt::StringLiterals;

namespace {

constexpr qreal marge = 4;
// Between the two texts of a line.
constexpr qreal ecart = 4;

Pdf::Style style(qreal taille, bool gras)
{
    return {gras ? Pdf::Face::RobotoBold : Pdf::Face::RobotoRegular, taille, Qt::black};
}

} // namespace

TicketPdf::TicketPdf(int largeurMm)
    : _largeurMm(largeurMm)
{}

TicketPdf &TicketPdf::ligne(const QString &texte, qreal taille, bool gras, Qt::Alignment alignement)
{
    _blocs.append(Pdf::Text(texte, style(taille, gras)).align(alignement));
    return *this;
}

TicketPdf &TicketPdf::colonnes(const QString &gauche, const QString &droite, qreal taille, bool gras)
{
    const Pdf::Node libelle = Pdf::Text(gauche, style(taille, gras));
    const Pdf::Node valeur = Pdf::Text(droite, style(taille, gras)).align(Qt::AlignRight).noWrap();
    const qreal largeur = Pdf::PageFormat::ticket(_largeurMm, 1).size.width() - 2 * marge;
    const qreal requise =
        libelle->measure(Pdf::unbounded).width() + ecart + valeur->measure(Pdf::unbounded).width();
    // A value that would leave its label less than half the line goes under it, folded if it must,
    // rather than squeezing the label to a letter a line.
    if (requise > largeur && valeur->measure(Pdf::unbounded).width() > largeur / 2) {
        _blocs.append(libelle);
        _blocs.append(Pdf::Text(droite, style(taille, gras)).align(Qt::AlignRight));
        return *this;
    }
    _blocs.append(Pdf::Row({Pdf::expanded(libelle), Pdf::hgap(ecart), valeur}));
    return *this;
}

TicketPdf &TicketPdf::separateur()
{
    return ligne(QString(32, u'-'), 7);
}

TicketPdf &TicketPdf::espace(qreal points)
{
    _blocs.append(Pdf::gap(points));
    return *this;
}

QByteArray TicketPdf::toPdf() const
{
    Pdf::Fonts::require({Pdf::Face::RobotoRegular, Pdf::Face::RobotoBold});
    const qreal largeur = Pdf::PageFormat::ticket(_largeurMm, 1).size.width();
    qreal hauteur = 2 * marge;
    for (const Pdf::Node &bloc : _blocs)
        hauteur += bloc->measure(largeur - 2 * marge).height();
    Pdf::Document document(Pdf::PageFormat::ticket(_largeurMm, std::ceil(hauteur)),
                           QMarginsF(marge, marge, marge, marge));
    document.setTitle(u"Ticket"_s);
    for (const Pdf::Node &bloc : _blocs)
        document.add(bloc);
    return document.toPdf();
}
