// The PDF preview: pages of a real document, rebuilds, errors, print through QPrinter, saving a copy.
#include "documents/facture_pdf.h"
#include "models/config_hotel.h"
#include "models/folio.h"
#include "pdf/pdf_document.h"
#include "pdf/pdf_output.h"
#include "pdf/pdf_printing.h"
#include "pdf/pdf_reader.h"
#include "support/accessibility.h"
#include "support/screenshots.h"
#include "support/sortie_de_test.h"
#include "widgets/message_bar.h"
#include "widgets/pdf_preview.h"
#include "widgets/pdf_preview_dialog.h"

#include <QFile>
#include <QLabel>
#include <QPdfDocument>
#include <QPdfView>
#include <QPrinter>
#include <QPushButton>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <memory>
#include <stdexcept>

using namespace Qt::StringLiterals;

using namespace Pdf;

namespace {

// A two-page A4 document whose text names the call that built it.
QByteArray documentDeTest(int appel)
{
    // QMarginsF takes left, top, right, bottom, so the page has margins of 40 on each side and 36
    // at top and bottom; both short texts fit easily, so the page count comes only from the break
    // below.
    Document document(PageFormat::a4(), QMarginsF(40, 36, 40, 36));
    // The footer is a function of the page context rather than fixed text, so it numbers each page
    // against the total: "Page 1 / 2" on the first page of this document and "Page 2 / 2" on the
    // second.
    document.setFooter([](const PageContext &page) -> Node {
        return Text(u"Page %1 / %2"_s.arg(page.number).arg(page.count), {Face::NunitoRegular, 8, Qt::black})
            .align(Qt::AlignHCenter);
    });
    // The rebuild, retry and share tests read this call number back with getAllText(0) to tell
    // which build is on screen: "Appel 1" for the first build, "Appel 2" for the next.
    document.add(Text(u"Appel %1"_s.arg(appel), {Face::NunitoBold, 20, Qt::black}));
    // Forcing the break puts "Seconde page" on page two, which is why a page count of 2 is
    // expected in the preview and in the printed copy.
    document.add(pageBreak());
    document.add(Text(u"Seconde page"_s, {Face::NunitoRegular, 12, Qt::black}));
    return document.toPdf();
}

// Counts the builder's calls and hands out a fresh document each time.
struct Constructeur
{
    // The count sits behind a shared pointer so every builder copy handed to a dialog and the
    // test's own Constructeur increment and read the same integer.
    std::shared_ptr<int> appels = std::make_shared<int>(0);

    // Each builder made here captures the same shared count, so several builders from one
    // Constructeur still number their calls in one sequence.
    PdfBuilder fonction() const
    {
        // The pre-increment means the first call builds "Appel 1" and leaves the count at 1, which
        // the tests then compare against to learn how many builds the dialog asked for.
        return [appels = appels]() -> QCoro::Task<QByteArray> { co_return documentDeTest(++*appels); };
    }
};

// findChild searches every descendant for an object of type T with exactly this object name and
// returns null when none matches.
template <typename T> T *trouver(QWidget *dialog, const char *nom)
{
    return dialog->findChild<T *>(QLatin1StringView(nom));
}

// wait() runs the event loop for up to 5000 ms and returns false if previewShown never comes; the
// error-path tests also call this before looking at the error label, so the signal is expected
// after a failed build too.
bool attendreApercu(PdfPreviewDialog &dialog)
{
    QSignalSpy affiche(&dialog, &PdfPreviewDialog::previewShown);
    return affiche.wait(5000);
}

} // namespace

// Each private slot is one test that QTEST_MAIN runs in turn; a slot ending in _data supplies the
// rows for the slot of the same name without that suffix.
class PdfPreviewDialogTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void showsThePagesOfTheDocument()
    {
        Constructeur constructeur;
        SortieDeTest sortie;
        PdfPreviewDialog dialog(constructeur.fonction(), u"facture_DUPONT_ch12.pdf"_s, u"Facture — Ch. 12"_s,
                                sortie);
        dialog.fitTo(QRect(0, 0, 900, 800));
        dialog.show();
        QCOMPARE(*constructeur.appels, 0); // not before the caller has its hand back
        // Right after show() the stack still shows the loading page, since the builder has not yet
        // been called; it switches to the view once the bytes are loaded.
        QCOMPARE(trouver<QStackedWidget>(&dialog, "apercu_pdf_zone")->currentWidget()->objectName(),
                 u"apercu_pdf_chargement"_s);
        QVERIFY(attendreApercu(dialog));

        QCOMPARE(*constructeur.appels, 1);
        QVERIFY(dialog.document());
        QCOMPARE(dialog.document()->pageCount(), 2);
        auto *vue = trouver<QPdfView>(&dialog, "apercu_pdf_vue");
        QCOMPARE(trouver<QStackedWidget>(&dialog, "apercu_pdf_zone")->currentWidget(), vue);
        QCOMPARE(vue->document(), dialog.document());
        // MultiPage lays both pages out in one scrolling view instead of one page at a time.
        QCOMPARE(vue->pageMode(), QPdfView::PageMode::MultiPage);
        // A screen reader can name every control.
        const QStringList sansNom = controlsWithoutName(&dialog);
        // On failure the message lists the controls a screen reader could not name, joined by
        // commas.
        QVERIFY2(sansNom.isEmpty(), qPrintable(sansNom.join(u", "_s)));
        QVERIFY(trouver<QPushButton>(&dialog, "apercu_pdf_imprimer")->isVisible());
        QVERIFY(trouver<QPushButton>(&dialog, "apercu_pdf_partager")->isVisible());
        QVERIFY(trouver<QToolButton>(&dialog, "apercu_pdf_orientation")->isVisible());

        // Zooming in leaves fit-to-width for a custom factor; that factor is kept so zooming out
        // can be shown to lower it, and "ajuster" then returns the view to FitToWidth.
        QTest::mouseClick(trouver<QToolButton>(&dialog, "apercu_pdf_zoom_plus"), Qt::LeftButton);
        QCOMPARE(vue->zoomMode(), QPdfView::ZoomMode::Custom);
        const qreal agrandi = vue->zoomFactor();
        QTest::mouseClick(trouver<QToolButton>(&dialog, "apercu_pdf_zoom_moins"), Qt::LeftButton);
        QVERIFY(vue->zoomFactor() < agrandi);
        QTest::mouseClick(trouver<QToolButton>(&dialog, "apercu_pdf_ajuster"), Qt::LeftButton);
        QCOMPARE(vue->zoomMode(), QPdfView::ZoomMode::FitToWidth);
    }

    void pictureOfAnInvoice()
    {
        // The picture is taken only when a screenshot folder is configured; otherwise the test is
        // skipped, not failed.
        if (Screenshots::folder().isEmpty())
            QSKIP("BIVORA_SHOTS names no folder");
        Folio folio;
        folio.id = 42;
        folio.client = u"OUEDRAOGO Aminata"_s;
        folio.chambreNumero = u"12"_s;
        folio.chambreType = u"Suite"_s;
        folio.dateArrivee = QDateTime(QDate(2026, 3, 10), QTime(14, 0));
        folio.dateDepart = QDateTime(QDate(2026, 3, 12), QTime(11, 0));
        FolioLigne nuit;
        nuit.type = u"nuitee"_s;
        nuit.description = u"Nuitée suite"_s;
        nuit.quantite = 2;
        nuit.prixUnitaire = 35000;
        nuit.montant = 70000;
        // The single line is consistent with itself: 2 nights at 35000 give the montant of 70000.
        folio.lignes = {nuit};
        ConfigHotel config;
        config.nom = u"Hôtel Les Palmiers"_s;
        config.adresse = u"Avenue Kwame Nkrumah"_s;
        config.ville = u"Ouagadougou"_s;
        SortieDeTest sortie;
        // inBothThemes runs this body once per theme with dark set accordingly, and each run
        // builds its own dialog and saves under its own name.
        Screenshots::inBothThemes([&](bool dark) {
            PdfPreviewDialog dialog(
                [=]() -> QCoro::Task<QByteArray> {
                    // The invoice date is fixed rather than taken from today, so the picture stays
                    // the same from one run to the next.
                    co_return FacturePdf::document(folio, config, u"Awa Kaboré"_s, u"Réceptionniste"_s, {},
                                                   QDate(2026, 3, 14));
                },
                u"facture_OUEDRAOGO_ch12.pdf"_s, u"Facture — Ch. 12"_s, sortie);
            dialog.fitTo(QRect(0, 0, 900, 860));
            dialog.show();
            QVERIFY(attendreApercu(dialog));
            // The short wait gives the view time to paint its pages after previewShown, before the
            // dialog is captured.
            QTest::qWait(100);
            Screenshots::save(&dialog, dark ? u"apercu_pdf_dark"_s : u"apercu_pdf_light"_s);
        });
    }

    void orientationSwitchRebuildsTheDocument()
    {
        Constructeur constructeur;
        SortieDeTest sortie;
        PdfPreviewDialog dialog(constructeur.fonction(), u"rapport.pdf"_s, u"Rapport généré"_s, sortie);
        dialog.show();
        QVERIFY(attendreApercu(dialog));
        QVERIFY(dialog.document()->getAllText(0).text().contains(u"Appel 1"_s));

        auto *orientation = trouver<QToolButton>(&dialog, "apercu_pdf_orientation");
        QSignalSpy affiche(&dialog, &PdfPreviewDialog::previewShown);
        // This spy is made just before the click, so its single count is the rebuilt preview, not
        // the first one.
        orientation->click();
        QTRY_COMPARE(affiche.count(), 1);
        QVERIFY(dialog.isLandscape());
        QCOMPARE(orientation->text(), u"Paysage"_s);
        // Two calls: the first preview, then the rebuild the orientation switch asked for; "Appel
        // 2" below confirms the view shows the new bytes.
        QCOMPARE(*constructeur.appels, 2);
        QVERIFY(dialog.document()->getAllText(0).text().contains(u"Appel 2"_s));
        // The document keeps the page size its own generator set.
        QCOMPARE(dialog.document()->pagePointSize(0).toSize(), QSize(595, 842));
    }

    void failingBuilderShowsTheErrorAndStillCloses()
    {
        SortieDeTest sortie;
        PdfPreviewDialog dialog(
            []() -> QCoro::Task<QByteArray> {
                // The co_return below makes the lambda a coroutine, so the exception is raised
                // inside the task the dialog awaits rather than at the call, and its text ends up
                // in the error label.
                throw std::runtime_error("Police introuvable : Nunito-Bold.ttf");
                co_return QByteArray();
            },
            u"facture.pdf"_s, u"Facture"_s, sortie);
        dialog.show();
        QVERIFY(attendreApercu(dialog));
        auto *erreur = trouver<QLabel>(&dialog, "apercu_pdf_erreur");
        QVERIFY(erreur->isVisible());
        QVERIFY(erreur->text().contains(u"Police introuvable : Nunito-Bold.ttf"_s));
        QVERIFY(!dialog.document());

        // Closing must still finish the dialog while it shows an error, emitting finished exactly
        // once.
        QSignalSpy ferme(&dialog, &QDialog::finished);
        QTest::mouseClick(trouver<QToolButton>(&dialog, "apercu_pdf_fermer"), Qt::LeftButton);
        QCOMPARE(ferme.count(), 1);
        QVERIFY(!dialog.isVisible());
    }

    // A document that could not be made (what it shows could not be read) is asked for again with
    // "Réessayer", and then shows.
    void retryBuildsTheDocumentAgain()
    {
        const auto appels = std::make_shared<int>(0);
        SortieDeTest sortie;
        PdfPreviewDialog dialog(
            [appels]() -> QCoro::Task<QByteArray> {
                // The first call throws and the second succeeds; by the retry the count is already
                // 2, so the document text reads "Appel 2".
                if (++*appels == 1)
                    throw std::runtime_error("Impossible de lire les paramètres de l'hôtel : HTTP 500");
                co_return documentDeTest(*appels);
            },
            u"ticket.pdf"_s, u"Ticket"_s, sortie);
        dialog.show();
        QVERIFY(attendreApercu(dialog));
        QVERIFY(trouver<QLabel>(&dialog, "apercu_pdf_erreur")->isVisible());
        auto *reessayer = trouver<QPushButton>(&dialog, "apercu_pdf_reessayer");
        QVERIFY(reessayer->isVisible());

        // Only the preview after "Réessayer" is counted here; the earlier failure's signal came
        // before this spy existed.
        QSignalSpy affiche(&dialog, &PdfPreviewDialog::previewShown);
        reessayer->click();
        QTRY_COMPARE(affiche.count(), 1);
        QCOMPARE(*appels, 2);
        QVERIFY(dialog.document());
        QVERIFY(dialog.document()->getAllText(0).text().contains(u"Appel 2"_s));
        QVERIFY(!trouver<QLabel>(&dialog, "apercu_pdf_erreur")->isVisible());
    }

    void bytesThatAreNoPdfShowTheErrorDisplay()
    {
        SortieDeTest sortie;
        // Bytes that cannot be loaded as a PDF lead to the same error display as a builder that
        // throws.
        PdfPreviewDialog dialog([]() -> QCoro::Task<QByteArray> { co_return QByteArray("pas un PDF"); },
                                u"x.pdf"_s, u"X"_s, sortie);
        dialog.show();
        QVERIFY(attendreApercu(dialog));
        QVERIFY(trouver<QLabel>(&dialog, "apercu_pdf_erreur")->isVisible());
    }

    void printWritesThePagesThroughQPrinter()
    {
        QTemporaryDir dossier;
        Constructeur constructeur;
        SortieDeTest sortie;
        // The print goes to this file instead of a printer, so the test can wait for the file to
        // appear and read its pages back.
        sortie.fichierImpression = dossier.filePath(u"imprime.pdf"_s);
        PdfPreviewDialog dialog(constructeur.fonction(), u"facture_DUPONT_ch12.pdf"_s, u"Facture — Ch. 12"_s,
                                sortie);
        dialog.show();
        QVERIFY(attendreApercu(dialog));

        QTest::mouseClick(trouver<QPushButton>(&dialog, "apercu_pdf_imprimer"), Qt::LeftButton);
        QTRY_VERIFY(QFile::exists(sortie.fichierImpression));
        QCOMPARE(*constructeur.appels, 2); // laid out again for the printer
        QCOMPARE(sortie.travail, u"facture_DUPONT_ch12.pdf"_s);
        // The page count offered to the print job equals the document's 2 pages, and the job is
        // named after the suggested file name.
        QCOMPARE(sortie.pagesProposees, 2);
        QFile fichier(sortie.fichierImpression);
        QVERIFY(fichier.open(QIODevice::ReadOnly));
        PdfReader imprime(fichier.readAll());
        QVERIFY(imprime.lisible());
        QCOMPARE(imprime.document.pageCount(), 2);
        // The printer was offered the document's own paper.
        const QSizeF page = imprime.document.pagePointSize(0);
        // 595 × 842 points is A4; a tolerance of 1 allows for rounding, and on failure the message
        // shows the size actually found.
        QVERIFY2(qAbs(page.width() - 595) < 1 && qAbs(page.height() - 842) < 1,
                 qPrintable(u"%1 × %2"_s.arg(page.width()).arg(page.height())));
        // Once printing is done the print button is usable again.
        QVERIFY(trouver<QPushButton>(&dialog, "apercu_pdf_imprimer")->isEnabled());
    }

    void printRangeAndUnreadableDocument()
    {
        QTemporaryDir dossier;
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(dossier.filePath(u"page2.pdf"_s));
        printer.setPrintRange(QPrinter::PageRange);
        // A range of 2 to 2 prints only the second page, so the written file holds 1 page;
        // imprimer returns nullopt on success and a message when the bytes are not a readable PDF.
        printer.setFromTo(2, 2);
        QCOMPARE(PdfPrinting::imprimer(printer, documentDeTest(1)), std::nullopt);
        QFile fichier(printer.outputFileName());
        QVERIFY(fichier.open(QIODevice::ReadOnly));
        PdfReader imprime(fichier.readAll());
        QCOMPARE(imprime.document.pageCount(), 1);

        QCOMPARE(PdfPrinting::imprimer(printer, QByteArray("rien")), u"Document PDF illisible"_s);
    }

    void noPrinterNoPrintButton()
    {
        Constructeur constructeur;
        SortieDeTest sortie;
        // With no printers the print button is hidden while the orientation button stays.
        sortie.imprimantes = false;
        PdfPreviewDialog dialog(constructeur.fonction(), u"x.pdf"_s, u"X"_s, sortie);
        dialog.show();
        QVERIFY(attendreApercu(dialog));
        QVERIFY(!trouver<QPushButton>(&dialog, "apercu_pdf_imprimer")->isVisible());
        QVERIFY(trouver<QToolButton>(&dialog, "apercu_pdf_orientation")->isVisible());
    }

    void shareSavesACopyWhereTheUserChooses()
    {
        QTemporaryDir dossier;
        Constructeur constructeur;
        SortieDeTest sortie;
        sortie.cheminCopie = dossier.filePath(u"copie.pdf"_s);
        // The "/" in the suggested name is replaced by "_", so "facture_../DUPONT_ch12.pdf" is
        // proposed as "facture_.._DUPONT_ch12.pdf".
        PdfPreviewDialog dialog(constructeur.fonction(), u"facture_../DUPONT_ch12.pdf"_s, u"Facture"_s,
                                sortie);
        dialog.show();
        QVERIFY(attendreApercu(dialog));

        QTest::mouseClick(trouver<QPushButton>(&dialog, "apercu_pdf_partager"), Qt::LeftButton);
        QTRY_VERIFY(QFile::exists(sortie.cheminCopie));
        QCOMPARE(sortie.nomPropose, u"facture_.._DUPONT_ch12.pdf"_s);
        QFile fichier(sortie.cheminCopie);
        QVERIFY(fichier.open(QIODevice::ReadOnly));
        PdfReader copie(fichier.readAll());
        // The copy says "Appel 2": sharing builds the document again instead of reusing the shown
        // bytes, and a successful save shows "Document enregistré".
        QVERIFY(copie.document.getAllText(0).text().contains(u"Appel 2"_s));
        QCOMPARE(MessageBar::current(&dialog)->text(), u"Document enregistré"_s);
    }

    void shareCancelledOrRefused()
    {
        QTemporaryDir dossier;
        Constructeur constructeur;
        SortieDeTest sortie;
        PdfPreviewDialog dialog(constructeur.fonction(), u"x.pdf"_s, u"X"_s, sortie);
        dialog.show();
        QVERIFY(attendreApercu(dialog));

        auto *partager = trouver<QPushButton>(&dialog, "apercu_pdf_partager");
        QTest::mouseClick(partager, Qt::LeftButton); // cancelled: empty path
        // Waiting for the button to be enabled again marks the end of the cancelled save, which
        // shows no message and writes no file.
        QTRY_VERIFY(partager->isEnabled());
        QVERIFY(!MessageBar::current(&dialog));
        QCOMPARE(QDir(dossier.path()).entryList(QDir::Files), QStringList());

        // A path inside a folder that does not exist makes the write fail, reported by a Failure
        // bar whose text starts with "Impossible d'enregistrer".
        sortie.cheminCopie = dossier.filePath(u"absent/copie.pdf"_s);
        QTest::mouseClick(partager, Qt::LeftButton);
        QTRY_VERIFY(MessageBar::current(&dialog));
        QVERIFY(MessageBar::current(&dialog)->text().startsWith(u"Impossible d'enregistrer"_s));
        QCOMPARE(MessageBar::current(&dialog)->background(), MessageBar::colorOf(MessageBar::Failure));
    }

    void sizeFollowsTheWindow_data()
    {
        QTest::addColumn<QSize>("fenetre");
        QTest::addColumn<QSize>("dialogue");
        // The rows give the rule: width is the window's less 32, capped at 720, and height is the
        // window's less 32; 600 × 500 gives 568 × 468, 752 is where the cap starts, 1400 × 900
        // gives 720 × 868.
        QTest::newRow("narrow window") << QSize(600, 500) << QSize(568, 468);
        QTest::newRow("exactly 752") << QSize(752, 700) << QSize(720, 668);
        QTest::newRow("wide window") << QSize(1400, 900) << QSize(720, 868);
    }
    void sizeFollowsTheWindow()
    {
        QFETCH(QSize, fenetre);
        QFETCH(QSize, dialogue);
        Constructeur constructeur;
        SortieDeTest sortie;
        PdfPreviewDialog dialog(constructeur.fonction(), u"x.pdf"_s, u"X"_s, sortie);
        dialog.fitTo(QRect(QPoint(100, 50), fenetre));
        QCOMPARE(dialog.size(), dialogue);
        // The dialog is centred horizontally on the given rectangle, even when that rectangle does
        // not start at the origin.
        QCOMPARE(dialog.geometry().center().x(), QRect(QPoint(100, 50), fenetre).center().x());
    }

    void longTitleIsElided()
    {
        Constructeur constructeur;
        SortieDeTest sortie;
        const QString titre = u"Facture — Ch. 12 — "_s + QString(200, u'x');
        PdfPreviewDialog dialog(constructeur.fonction(), u"x.pdf"_s, titre, sortie);
        dialog.fitTo(QRect(0, 0, 600, 500));
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        auto *libelle = trouver<QLabel>(&dialog, "apercu_pdf_titre");
        // A title of over 200 characters cannot fit a 600-wide dialog, so the label ends in an
        // ellipsis while the close button stays within the dialog's width.
        QVERIFY(libelle->text().endsWith(QChar(0x2026)));
        QVERIFY(trouver<QToolButton>(&dialog, "apercu_pdf_fermer")->isVisible());
        QVERIFY(trouver<QToolButton>(&dialog, "apercu_pdf_fermer")->geometry().right() <= dialog.width());
    }

    void openReturnsAtOnceAndEndsWhenClosed()
    {
        QWidget fenetre;
        fenetre.resize(1000, 700);
        fenetre.show();
        Constructeur constructeur;
        bool fini = false;
        auto attente = [&]() -> QCoro::Task<> {
            co_await ouvrirApercuPdf(&fenetre, constructeur.fonction(), u"x.pdf"_s, u"Rapport des taxes"_s);
            fini = true;
        };
        // The task object is kept for the whole test so the coroutine it runs stays alive until it
        // finishes.
        auto tache = attente();
        QCOMPARE(*constructeur.appels, 0);
        auto *dialog = fenetre.findChild<PdfPreviewDialog *>();
        QVERIFY(dialog);
        QVERIFY(dialog->isModal());
        // A 1000-wide window would give 968, capped at 720 as in sizeFollowsTheWindow.
        QCOMPARE(dialog->width(), 720);
        QTRY_VERIFY(dialog->document());
        QVERIFY(!fini);
        // Rejecting the dialog is what lets the awaited open complete; afterwards the window has
        // no preview child left.
        dialog->reject();
        QTRY_VERIFY(fini);
        QVERIFY(!fenetre.findChild<PdfPreviewDialog *>());
    }

    void openEndsWhenItsWindowGoes()
    {
        auto fenetre = std::make_unique<QWidget>();
        fenetre->show();
        Constructeur constructeur;
        bool fini = false;
        auto attente = [&]() -> QCoro::Task<> {
            co_await ouvrirApercuPdf(fenetre.get(), constructeur.fonction(), u"x.pdf"_s, u"X"_s);
            fini = true;
        };
        auto tache = attente();
        // Destroying the window destroys the dialog it parents, and the awaited open completes
        // instead of waiting forever.
        fenetre.reset();
        QTRY_VERIFY(fini);
    }
};

// QTEST_MAIN creates the application object that widgets need and runs every test slot.
QTEST_MAIN(PdfPreviewDialogTest)
#include "pdf_preview_dialog_test.moc"
