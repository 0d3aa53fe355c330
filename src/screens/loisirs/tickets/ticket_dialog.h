// The ticket of a pool entry or a game booking just recorded: print it on the workstation's ticket
// printer, look at it as a PDF page, or go without.
#pragma once

#include "widgets/pdf_preview_dialog.h"

#include <QCoro/QCoroTask>
#include <QDialog>

#include <functional>
#include <optional>

class TicketDialog : public QDialog
{
    Q_OBJECT

public:
    // Prints the ticket: nothing once it is with the printer, else what went wrong.
    using Impression = std::function<QCoro::Task<std::optional<QString>>()>;

    // icone: the glyph of the case (the pool, a game controller), before "Impression".
    TicketDialog(char16_t icone, PdfBuilder apercu, Impression imprimer, QString nomFichier, QString titre,
                 QWidget *parent = nullptr);

    void imprimer();
    void apercu();

private:
    PdfBuilder _apercu;
    Impression _imprimer;
    QString _nomFichier;
    QString _titre;
};
