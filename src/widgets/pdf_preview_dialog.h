// The preview of a finished PDF document: its pages one under the other, zoom, print and save a copy.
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
using ConstructeurPdf = std::function<QCoro::Task<QByteArray>()>;

class PdfPreviewDialog : public QDialog
{
    Q_OBJECT

public:
    // Builds the document as soon as the event loop runs; sortie prints and saves (PdfOutput::systeme() in
    // the application) and must outlive the dialog.
    PdfPreviewDialog(ConstructeurPdf constructeur, const QString &nomFichier, const QString &titre,
                    PdfOutput &sortie, QWidget *parent = nullptr);
    ~PdfPreviewDialog() override;

    // Sizes the dialog to a window: 16 pixels from its edges, at most 720 pixels wide, centred on it.
    void ajusterA(const QRect &fenetre);

    // The document on show; null until a first one was read.
    QPdfDocument *document() const;
    // Orientation of the preview; switching it builds the document again.
    bool paysage() const { return _paysage; }
    void setPaysage(bool paysage);

Q_SIGNALS:
    // A result of the builder is on show: its pages, or the error display.
    void apercuAffiche();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *_creerEntete(const QString &titre);
    QWidget *_creerBarreActions();
    QCoro::Task<> _afficher();
    // Builds the document again, then hands it to the action; the actions wait meanwhile.
    QCoro::Task<> _executer(QString echec, void (PdfPreviewDialog::*action)(const QByteArray &));
    void _lancerImpression();
    void _lancerPartage();
    void _imprimer(const QByteArray &octets);
    void _partager(const QByteArray &octets);
    void _montrerErreur(const QString &detail);
    void _setOccupe(bool occupe);
    void _zoomer(qreal facteur);
    void _ajusterLargeur();

    ConstructeurPdf _constructeur;
    QString _nomFichier;
    PdfOutput &_sortie;
    bool _paysage = false;
    bool _occupe = false;
    int _generation = 0;
    std::unique_ptr<PdfReader> _lecture;

    QStackedWidget *_zone;
    QWidget *_chargement;
    QPdfView *_vue;
    QLabel *_erreur;
    QPushButton *_imprimerBouton;
    QPushButton *_partagerBouton;
    QToolButton *_orientation;
    QToolButton *_zoomMoins;
    QToolButton *_zoomPlus;
    QToolButton *_largeur;
};
