// The preview of a finished PDF document: its pages one under the other, zoom, print and save a copy; a
// document that could not be made says why, with "Réessayer".
#pragma once

#include <QByteArray>
#include <QCoro/QCoroTask>
#include <QDialog>

#include <functional>
#include <memory>

class QPdfDocument;
class QPdfView;
class QLabel;
class QStackedWidget;
class QToolButton;
class QPushButton;
class PdfOutput;
struct PdfReader;

// Produces the whole document anew at each call (the preview calls it again to rebuild, print and
// save). It is copied before each call, so a lambda holding its values by copy stays valid however long
// the call lasts.
using PdfBuilder = std::function<QCoro::Task<QByteArray>()>;

class PdfPreviewDialog : public QDialog
{
    Q_OBJECT

public:
    // Builds the document as soon as the event loop runs; sortie prints and saves (PdfOutput::systeme() in
    // the application) and must outlive the dialog.
    PdfPreviewDialog(PdfBuilder constructeur, const QString &nomFichier, const QString &titre,
                     PdfOutput &sortie, QWidget *parent = nullptr);
    ~PdfPreviewDialog() override;

    // Only shows the document (a ticket's preview before it is printed on the thermal printer): no print,
    // no copy.
    void masquerSorties();

    // Sizes the dialog to a window: 16 pixels from its edges, at most 720 pixels wide, centred on it.
    void fitTo(const QRect &fenetre);

    // The document on show; null until a first one was read.
    QPdfDocument *document() const;
    // Orientation of the preview; switching it builds the document again.
    bool isLandscape() const { return _landscape; }
    void setLandscape(bool landscape);

Q_SIGNALS:
    // A result of the builder is on show: its pages, or the error display.
    void previewShown();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *_buildHeader(const QString &titre);
    QWidget *_buildActionBar();
    QCoro::Task<> _showDocument();
    // Builds the document again, then hands it to the action; the actions wait meanwhile.
    QCoro::Task<> _runWithDocument(QString echec, void (PdfPreviewDialog::*action)(const QByteArray &));
    void _startPrint();
    void _startShare();
    void _print(const QByteArray &octets);
    void _share(const QByteArray &octets);
    void _showError(const QString &detail);
    void _setBusy(bool occupe);
    void _zoom(qreal facteur);
    void _fitWidth();

    PdfBuilder _builder;
    QString _fileName;
    PdfOutput &_output;
    bool _landscape = false;
    bool _busy = false;
    int _generation = 0;
    std::unique_ptr<PdfReader> _reader;

    QStackedWidget *_area;
    QWidget *_loading;
    QPdfView *_view;
    QLabel *_error;
    QPushButton *_printButton;
    QPushButton *_shareButton;
    QToolButton *_orientation;
    QToolButton *_zoomOutButton;
    QToolButton *_zoomInButton;
    QToolButton *_fitWidthButton;
};
