// Where a previewed document leaves the application: the system's print and save dialogs.
#include "pdf/pdf_output.h"

#include <QDir>
#include <QFileDialog>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QStandardPaths>

using namespace Qt::StringLiterals;

namespace {

// SortieSysteme keeps no state: each call opens a new modal dialog, and a call returns only once
// the user closes that dialog.
class SortieSysteme final : public PdfOutput
{
public:
    bool peutImprimer() const override { return !QPrinterInfo::availablePrinterNames().isEmpty(); }

    bool choisirImprimante(QPrinter &printer, int pageCount, QWidget *parent) override
    {
        QPrintDialog dialog(&printer, parent);
        dialog.setWindowTitle(u"Imprimer"_s);
        // The page fields accept 1 to pageCount; a count of 0, from an unreadable document, still
        // gives the ordered range 1 to 1.
        dialog.setMinMax(1, std::max(1, pageCount));
        // The dialog offers no print-to-file choice. A copy is saved through choisirFichier
        // instead.
        dialog.setOption(QAbstractPrintDialog::PrintToFile, false);
        return dialog.exec() == QDialog::Accepted;
    }

    QString choisirFichier(const QString &nomFichier, QWidget *parent) override
    {
        const QString dossier = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
        // The proposed path is nomFichier inside the user's documents folder. QFileDialog returns
        // an empty string on cancel.
        return QFileDialog::getSaveFileName(parent, u"Enregistrer une copie"_s,
                                            QDir(dossier).filePath(nomFichier), u"Documents PDF (*.pdf)"_s);
    }
};

} // namespace

PdfOutput &PdfOutput::systeme()
{
    // Built on the first call and kept until the program exits. Every caller shares this one
    // object.
    static SortieSysteme sortie;
    return sortie;
}
