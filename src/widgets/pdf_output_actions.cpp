// Finished PDF bytes handed to the user's printer or saved as a copy.
#include "widgets/pdf_output_actions.h"

#include "pdf/pdf_output.h"
#include "pdf/pdf_printing.h"
#include "widgets/message_bar.h"

#include <QPointer>
#include <QPrinter>
#include <QSaveFile>
#include <QWidget>

using namespace Qt::StringLiterals;

namespace {
// The file name proposed for a copy: the caller's name, with no character that would name a folder.
QString proposedName(const QString &fileName)
{
    QString name = fileName.trimmed();
    for (QChar &c : name)
        if (QStringView(u"/\\:*?\"<>|").contains(c) || c.unicode() < 0x20)
            c = u'_';
    return name.isEmpty() ? u"document.pdf"_s : name;
}
} // namespace

namespace PdfOutputActions {

void print(QWidget *parent, PdfOutput &output, const QByteArray &pdf, const QString &jobName)
{
    // The print dialog runs its own event loop: the widget that asked may be gone when it returns.
    QPointer<QWidget> asker(parent);
    QPrinter printer(QPrinter::HighResolution);
    const int pages = PdfPrinting::preparer(printer, pdf, jobName);
    if (!output.choisirImprimante(printer, pages, parent) || !asker)
        return;
    if (const auto error = PdfPrinting::imprimer(printer, pdf))
        MessageBar::show(asker, u"Impression impossible : %1"_s.arg(*error), MessageBar::Failure);
}

void saveCopy(QWidget *parent, PdfOutput &output, const QByteArray &pdf, const QString &fileName)
{
    QPointer<QWidget> asker(parent);
    const QString path = output.choisirFichier(proposedName(fileName), parent);
    if (path.isEmpty() || !asker)
        return;
    // Written beside the target and renamed over it: a failed write leaves no half file behind.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(pdf) != pdf.size() || !file.commit()) {
        MessageBar::show(asker, u"Impossible d'enregistrer le document : %1"_s.arg(file.errorString()),
                         MessageBar::Failure);
        return;
    }
    MessageBar::show(asker, u"Document enregistré"_s, MessageBar::Success);
}

} // namespace PdfOutputActions
