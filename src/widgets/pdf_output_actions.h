// Finished PDF bytes handed to the user: printed on the printer chosen in the print dialog, or saved as a
// copy where the user chooses; a failure is told in the red message bar of the widget's window.
#pragma once

#include <QByteArray>
#include <QString>

class PdfOutput;
class QWidget;

namespace PdfOutputActions {

// Opens the print dialog on the document's own paper and prints what the user chose there; nothing
// when the dialog is cancelled.
void print(QWidget *parent, PdfOutput &output, const QByteArray &pdf, const QString &jobName);

// Asks where to save a copy, proposing fileName (any character that would name a folder replaced), and
// writes the whole document there or nothing; "Document enregistré" when written.
void saveCopy(QWidget *parent, PdfOutput &output, const QByteArray &pdf, const QString &fileName);

} // namespace PdfOutputActions
