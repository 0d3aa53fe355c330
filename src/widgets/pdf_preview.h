// The one way a screen shows a finished PDF document: the preview dialog with print and share.
#pragma once

#include "widgets/pdf_preview_dialog.h"

#include <QCoro/QCoroTask>
#include <QString>

class QWidget;

// Opens the preview over the window that holds context and returns at once; the task ends when the
// dialog closes (or goes with its window). The builder is called by the preview, never here: first to
// show the pages, then again for every rebuild, print and copy. nomFichier names the print job and the
// copy (with its ".pdf"); titre heads the dialog.
QCoro::Task<> ouvrirApercuPdf(QWidget *context, PdfBuilder constructeur, QString nomFichier, QString titre);
