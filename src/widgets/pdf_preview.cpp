// The one way a screen shows a finished PDF document: the preview dialog with print and share.
#include "widgets/pdf_preview.h"

#include "pdf/pdf_output.h"

#include <QApplication>
#include <QPointer>
#include <QScreen>

#include <coroutine>

namespace {

// Resumes the awaiting coroutine as the object goes (a signal awaited on the object itself would be
// lost with it), so the wait ends even when nothing turns the event loop afterwards.
class FinDe
{
public:
    explicit FinDe(QObject *objet)
        : _objet(objet)
    {}
    bool await_ready() const noexcept { return _objet.isNull(); }
    void await_suspend(std::coroutine_handle<> suite)
    {
        QObject::connect(_objet.data(), &QObject::destroyed, qApp, [suite] { suite.resume(); });
    }
    void await_resume() const noexcept {}

private:
    QPointer<QObject> _objet;
};

} // namespace

QCoro::Task<> ouvrirApercuPdf(QWidget *context, PdfBuilder constructeur, QString nomFichier, QString titre)
{
    QWidget *fenetre = context ? context->window() : nullptr;
    auto *dialog =
        new PdfPreviewDialog(std::move(constructeur), nomFichier, titre, PdfOutput::systeme(), fenetre);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    if (fenetre)
        dialog->fitTo(fenetre->geometry());
    else if (const QScreen *ecran = QGuiApplication::primaryScreen())
        dialog->fitTo(ecran->availableGeometry());
    dialog->open();
    co_await FinDe(dialog);
}
