// Where a test's PDF documents go instead of the system's dialogs: printed into a PDF file, saved where
// the test says, with what the application proposed kept for the test to read.
#pragma once

#include "pdf/pdf_output.h"

#include <QPrinter>
#include <QString>

class SortieDeTest final : public PdfOutput
{
public:
    bool imprimantes = true;
    QString fichierImpression; // empty: the print dialog is cancelled
    QString cheminCopie;       // empty: the save dialog is cancelled
    QString nomPropose;
    int pagesProposees = 0;
    QString travail;

    bool peutImprimer() const override { return imprimantes; }
    bool choisirImprimante(QPrinter &printer, int pageCount, QWidget *) override
    {
        pagesProposees = pageCount;
        travail = printer.docName();
        if (fichierImpression.isEmpty())
            return false;
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(fichierImpression);
        return true;
    }
    QString choisirFichier(const QString &nomFichier, QWidget *) override
    {
        nomPropose = nomFichier;
        return cheminCopie;
    }
};
