// Where a previewed document leaves the application: the system's print dialog and the choice of a file
// to save a copy in. Behind an interface so that the preview can be driven without a printer or a dialog.
#pragma once

#include <QString>

class QPrinter;
class QWidget;

class PdfOutput
{
public:
    virtual ~PdfOutput() = default;

    // True when at least one printer can take a job.
    virtual bool peutImprimer() const = 0;
    // Lets the user choose and set up the printer (its paper already proposed); false when cancelled.
    virtual bool choisirImprimante(QPrinter &printer, int pageCount, QWidget *parent) = 0;
    // The path the user chose to save a copy under, proposed as nomFichier; empty when cancelled.
    virtual QString choisirFichier(const QString &nomFichier, QWidget *parent) = 0;

    // The one that asks the system (QPrintDialog, QFileDialog).
    static PdfOutput &systeme();
};
