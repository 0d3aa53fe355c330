// A thermal ticket as a one-page PDF, 58 or 80 mm wide and as tall as its lines: the preview of a
// ticket, and what a system printer receives.
#pragma once

#include "pdf/pdf_layout.h"

#include <QByteArray>
#include <QList>
#include <QString>

class TicketPdf
{
public:
    // The paper's width in millimetres.
    explicit TicketPdf(int largeurMm);

    // One line of text, wrapped when longer than the paper.
    TicketPdf &ligne(const QString &texte, qreal taille, bool gras = false,
                     Qt::Alignment alignement = Qt::AlignHCenter);
    // Two texts at the two edges; the left one wraps, the right one keeps to one line.
    TicketPdf &colonnes(const QString &gauche, const QString &droite, qreal taille, bool gras = false);
    // The dashed separator line of the tickets, in text.
    TicketPdf &separateur();
    TicketPdf &espace(qreal points);

    // The page, its height taken from its lines so that a long bill is never cut.
    QByteArray toPdf() const;

private:
    int _largeurMm;
    QList<Pdf::Node> _blocs;
};
