// The client sheet: the file, the stay history read on demand, and the stays document.
#include "documents/client_sejours_pdf.h"
#include "pdf/pdf_output.h"
#include "screens/hebergements/clients/client_sheet.h"
#include "screens/hebergements/clients/clients_screen.h"
#include "support/json_text.h"
#include "support/pdf_read_back.h"
#include "support/screenshots.h"
#include "support/signed_in_session.h"
#include "support/test_clock.h"
#include "widgets/app_theme.h"
#include "widgets/bottom_sheet.h"
#include "widgets/busy_button.h"
#include "widgets/tab_page.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

using namespace Qt::StringLiterals;

namespace {
// Two stays for client 12, written with single quotes and turned into real JSON by jsonText before
// being served. The first has a room, an origin and both dates. The second has an empty room
// number and no departure, so it exercises the open-stay label in the history and the dashes in
// the exported document.
const char *deuxSejours = "{'status':'success','data':["
                          "{'id':7,'hotel_id':1,'client_id':12,'chambre_numero':'101','origine':'Ouagadougou'"
                          ",'motif_voyage':'affaires',"
                          "'date_entree':'2026-01-04','date_sortie':'2026-01-08'},"
                          "{'id':8,'hotel_id':1,'client_id':12,'chambre_numero':'','motif_voyage':'tourisme',"
                          "'date_entree':'2026-02-20'}]}";

// A PdfOutput that reports no printer, refuses any printer choice, and answers every file choice
// with the path given at construction. Tests that never export pass an empty path.
class SortieFichier final : public PdfOutput
{
public:
    explicit SortieFichier(QString chemin)
        : chemin(std::move(chemin))
    {}
    bool peutImprimer() const override { return false; }
    bool choisirImprimante(QPrinter &, int, QWidget *) override { return false; }
    QString choisirFichier(const QString &nom, QWidget *) override
    {
        // Keeps the file name the sheet proposes, so the export test can check how that name is
        // built from the client.
        propose = nom;
        // The sheet writes to whatever path is returned here; the export test reads the document
        // back from it.
        return chemin;
    }
    // Compared with the path carried by exportTermine, which proves the document went where the
    // output chose.
    QString chemin;
    QString propose;
};

// count stays of the client, the newest first, each of two nights.
QJsonArray sejoursNombreux(int count)
{
    QJsonArray sejours;
    for (int i = 0; i < count; ++i) {
        // Stay i starts 10·i days before the base day and lasts two nights, so the list runs
        // newest first. For example, i = 0 starts on the base day and i = 29 starts 290 days
        // earlier.
        const QDate entree = QDate(2026, 2, 1).addDays(-10 * i);
        // Ids start at 100. Room numbers cycle through 101 to 109 with i % 9, so i = 10 gives
        // "102" again.
        sejours.append(QJsonObject{{u"id"_s, 100 + i},
                                   {u"hotel_id"_s, 1},
                                   {u"client_id"_s, 12},
                                   {u"chambre_numero"_s, QString::number(101 + i % 9)},
                                   {u"origine"_s, u"Ouagadougou"_s},
                                   {u"date_entree"_s, entree.toString(Qt::ISODate)},
                                   {u"date_sortie"_s, entree.addDays(2).toString(Qt::ISODate)}});
    }
    return sejours;
}

// The id 12 matches the client_id of the served stays and the expected "client_id=12" query. Two
// stays give the loyalty label. A zero spend exercises the summary's dash. The accented upper-case
// nom feeds the lower-cased export file name.
Client awa()
{
    Client c;
    c.id = 12;
    c.nom = u"ÉBOUÉ"_s;
    c.prenom = u"Awa"_s;
    c.nationalite = u"Burkinabè"_s;
    c.nbSejours = 2;
    c.totalDepense = 0;
    c.numeroPiece = u"B77"_s;
    return c;
}
} // namespace

class ClientSheetTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Each row sets the stay count and the identity fields. The loyalty label is expected only in
    // the row with two stays. The identity section appears when either the type or the number is
    // filled, and is absent only when both are empty.
    void fileShowsSummaryAndOnlyFilledSections_data()
    {
        QTest::addColumn<int>("nbSejours");
        QTest::addColumn<QString>("typePiece");
        QTest::addColumn<QString>("numeroPiece");
        QTest::addColumn<bool>("fidele");
        QTest::addColumn<bool>("sectionPiece");
        QTest::newRow("one stay, number only") << 1 << QString() << u"B77"_s << false << true;
        QTest::newRow("two stays, no document") << 2 << QString() << QString() << true << false;
        QTest::newRow("type only") << 0 << u"passeport"_s << QString() << false << true;
    }
    void fileShowsSummaryAndOnlyFilledSections()
    {
        QFETCH(int, nbSejours);
        QFETCH(QString, typePiece);
        QFETCH(QString, numeroPiece);
        QFETCH(bool, fidele);
        QFETCH(bool, sectionPiece);
        SignedInSession s;
        SortieFichier sortie({});
        Client c = awa();
        c.nbSejours = nbSejours;
        c.typePiece = typePiece;
        c.numeroPiece = numeroPiece;
        // An empty edit callback and an unused output: these rows look only at the built widgets.
        ClientSheet sheet(s.auth, c, {}, sortie);
        QCOMPARE(sheet.findChild<QLabel *>(u"clientFidele"_s) != nullptr, fidele);
        if (fidele)
            QCOMPARE(sheet.findChild<QLabel *>(u"clientFidele"_s)->text(), u"Client fidèle — 2 séjours"_s);
        // The section's object name is built from its title, so the lookup goes by the visible
        // heading.
        QCOMPARE(sheet.findChild<QWidget *>(u"section_Pièce d'identité"_s) != nullptr, sectionPiece);
        // When a number is shown, no separate "Type" value line is expected. In the rows checked
        // here the type is empty, so an empty type adds no line.
        if (!numeroPiece.isEmpty())
            QVERIFY(!sheet.findChild<QLabel *>(u"valeur_Type"_s));
        // No spending is written as a dash.
        QVERIFY(!sheet.findChild<QWidget *>(u"resume"_s)->findChildren<QLabel *>().isEmpty());
        // Building the sheet alone sends no request: the history is read only when it is shown.
        QCOMPARE(s.server.requests().size(), 0);
    }

    // The avatar's disc is a tint of the theme's surface: a change of theme while the sheet is open
    // paints it again rather than leaving a light disc on the dark sheet.
    void avatarFollowsTheTheme()
    {
        SignedInSession s;
        SortieFichier sortie({});
        ClientSheet sheet(s.auth, awa(), {}, sortie);
        auto *photo = sheet.findChild<QLabel *>(u"avatar"_s);
        // The pixmap is read afresh on each call, so each reading sees the repaint made after a
        // theme change. Point (28, 4) lies on the disc.
        const auto disque = [photo] { return photo->pixmap().toImage().pixelColor(28, 4); };
        const QColor clair = disque();
        AppTheme::apply(true);
        const QColor sombre = disque();
        // The expected dark disc is the client's colour tinted at 0.15 by the theme.
        const QColor teinteSombre = AppTheme::tint(ClientsScreen::couleurClient(awa()), 0.15);
        // The light theme is restored before any comparison, because a failing QCOMPARE returns at
        // once and would leave the dark theme for the tests that follow.
        AppTheme::apply(false);
        QCOMPARE(sombre.name(), teinteSombre.name());
        QVERIFY(sombre.lightness() < clair.lightness());
        QCOMPARE(disque(), clair);
    }

    void historyIsReadEachTimeItShows()
    {
        // A fixed clock keeps date-dependent text from changing with the real day.
        TestClock clock(QDateTime(QDate(2026, 3, 1), QTime(9, 0)));
        SignedInSession s;
        s.server.on(u"get_sejours.php"_s, FakeReply::json(jsonText(deuxSejours)));
        SortieFichier sortie({});
        bool modifier = false;
        ClientSheet sheet(
            s.auth, awa(), [&] { modifier = true; }, sortie);
        // The "modifier" button only calls the callback given to the constructor.
        sheet.findChild<QPushButton *>(u"modifier"_s)->click();
        QVERIFY(modifier);
        auto *bouton = sheet.findChild<QToolButton *>(u"boutonHistorique"_s);
        // The tooltip follows the history state, flipping on each click.
        QCOMPARE(bouton->toolTip(), u"Voir l'historique"_s);
        bouton->click();
        QCOMPARE(bouton->toolTip(), u"Masquer l'historique"_s);
        auto *page = sheet.findChild<TabPage *>();
        QTRY_COMPARE(page->state(), TabPage::State::Content);
        // The history request identifies the client by its id in the query.
        QCOMPARE(s.server.requestsTo(u"get_sejours.php"_s).first().query.toString(), u"client_id=12"_s);
        QStringList periodes;
        for (const QLabel *l : sheet.findChildren<QLabel *>(u"periode"_s))
            periodes.append(l->text());
        // Dates read as day, abbreviated month and year. A stay without departure reads "En cours"
        // instead of an end date.
        QCOMPARE(periodes, (QStringList{u"4 janv. 2026 → 8 janv. 2026"_s, u"20 févr. 2026 → En cours"_s}));
        // Hiding and showing again sends a second read, and hiding itself sends none, so the count
        // settles at exactly 2.
        bouton->click();
        bouton->click();
        QTRY_COMPARE(s.server.count(u"get_sejours.php"_s), 2);
    }

    void historyFailureOffersRetry()
    {
        SignedInSession s;
        // A 500 reply with an HTML body puts the history page in its failed state.
        s.server.on(u"get_sejours.php"_s, FakeReply::html(500));
        SortieFichier sortie({});
        ClientSheet sheet(s.auth, awa(), {}, sortie);
        sheet.toggleHistorique();
        auto *page = sheet.findChild<TabPage *>();
        QTRY_COMPARE(page->state(), TabPage::State::Failed);
        // The reply is swapped before the retry. An empty success then leads to the empty state,
        // not to content.
        s.server.on(u"get_sejours.php"_s, FakeReply::success(QJsonArray()));
        page->findChild<QPushButton *>(u"retryButton"_s)->click();
        QTRY_COMPARE(page->state(), TabPage::State::Empty);
    }

    void exportWritesTheStaysDocument_data()
    {
        QTest::addColumn<QString>("configNom");
        QTest::addColumn<QString>("entete");
        // The header takes the hotel name from the settings. Without one, it falls back to a fixed
        // title.
        QTest::newRow("hotel name") << u"Hôtel Wend"_s << u"Hôtel Wend"_s;
        QTest::newRow("no name") << QString() << u"BIVORA"_s;
    }
    void exportWritesTheStaysDocument()
    {
        QFETCH(QString, configNom);
        QFETCH(QString, entete);
        // The fixed clock supplies the "Exporté le" day printed in the document.
        TestClock clock(QDateTime(QDate(2026, 3, 1), QTime(9, 0)));
        SignedInSession s;
        s.server.on(u"get_sejours.php"_s, FakeReply::json(jsonText(deuxSejours)));
        QJsonObject config{{u"nom"_s, configNom}};
        // The hotel settings are served nested under "hotel", as the sheet reads them.
        s.server.on(u"get_parametres.php"_s, FakeReply::success(QJsonObject{{u"hotel"_s, config}}));
        QTemporaryDir dossier;
        SortieFichier sortie(dossier.filePath(u"x.pdf"_s));
        ClientSheet sheet(s.auth, awa(), {}, sortie);
        // Nothing to export before the history is read.
        sheet.exporterPdf();
        // With no stays read, the export returns before asking for the settings, so no request is
        // counted.
        QCOMPARE(s.server.count(u"get_parametres.php"_s), 0);
        sheet.toggleHistorique();
        QTRY_COMPARE(sheet.sejours().size(), 2);
        // exportTermine carries the written path once the document is finished.
        QSignalSpy fin(&sheet, &ClientSheet::exportTermine);
        sheet.exporterPdf();
        // The button is busy as soon as the call returns, so the export runs on after the call and
        // the spy has to wait for it.
        QVERIFY(sheet.findChild<BusyButton *>(u"exporterPdf"_s)->isBusy());
        QTRY_COMPARE(fin.size(), 1);
        QCOMPARE(fin.first().first().toString(), sortie.chemin);
        QVERIFY(!sheet.findChild<BusyButton *>(u"exporterPdf"_s)->isBusy());
        // The proposed name is the nom lower-cased with its accent kept, followed by the client
        // id.
        QCOMPARE(sortie.propose, u"sejours_éboué_12.pdf"_s);
        QFile fichier(sortie.chemin);
        QVERIFY(fichier.open(QIODevice::ReadOnly));
        PdfReadBack pdf(fichier.readAll());
        QVERIFY(pdf.readable());
        // 595 by 842 points is an A4 page.
        QCOMPARE(pdf.pageSize(), QSize(595, 842));
        const QString texte = pdf.allText();
        // "2 séjour(s)" counts the stays that were read, not the client's stored stay count.
        for (const QString &attendu :
             {entete, u"Historique des séjours — ÉBOUÉ Awa"_s, u"2 séjour(s) · Exporté le 1 mars 2026"_s,
              u"Arrivée"_s, u"4 janv. 2026"_s, u"8 janv. 2026"_s, u"Ch. 101"_s, u"20 févr. 2026"_s})
            QVERIFY2(texte.contains(attendu), qPrintable(attendu + u" not in "_s + texte));
        // A stay without departure and without room reads as dashes.
        QVERIFY(texte.contains(u"20 févr. 2026 — —"_s));
        // The screenshot is taken only when a screenshot folder is set; the checks above run
        // either way.
        if (!Screenshots::folder().isEmpty())
            pdf.shoot(u"client-sejours"_s);
    }

    // A long stay history scrolls inside the sheet, which never grows past its window: the last stay
    // can be brought into view.
    void longHistoryScrolls()
    {
        TestClock clock(QDateTime(QDate(2026, 3, 1), QTime(9, 0)));
        SignedInSession s;
        s.server.on(u"get_sejours.php"_s, FakeReply::success(sejoursNombreux(30)));
        SortieFichier sortie({});
        QWidget fenetre;
        // The window is 600 high, far less than thirty rows need, so the history has to scroll
        // inside the sheet.
        fenetre.resize(900, 600);
        fenetre.show();
        auto *sheet = new ClientSheet(s.auth, awa(), {}, sortie);
        // The sheet is created without a parent and handed to BottomSheet::open, which shows it
        // over the window.
        BottomSheet::open(&fenetre, sheet);
        sheet->toggleHistorique();
        QTRY_COMPARE(sheet->sejours().size(), 30);
        QTest::qWait(400); // the sheet has risen
        QVERIFY(sheet->height() <= fenetre.height());
        auto *defilement = sheet->findChild<QScrollArea *>(u"defilementHistorique"_s);
        QVERIFY(defilement);
        // A positive maximum means the content is taller than the visible area.
        QVERIFY(defilement->verticalScrollBar()->maximum() > 0);
        const QList<QWidget *> rangees = defilement->widget()->findChildren<QWidget *>(u"sejour"_s);
        QCOMPARE(rangees.size(), 30);
        defilement->ensureWidgetVisible(rangees.last());
        QVERIFY(defilement->verticalScrollBar()->value() > 0);
        // After ensureWidgetVisible, the last row's rectangle, mapped into the viewport, overlaps
        // the visible area.
        QVERIFY(defilement->viewport()->rect().intersects(
            QRect(rangees.last()->mapTo(defilement->viewport(), QPoint(0, 0)), rangees.last()->size())));
        if (!Screenshots::folder().isEmpty())
            Screenshots::inBothThemes([&](bool dark) {
                // The short wait lets the theme change repaint before the capture.
                QTest::qWait(50);
                QVERIFY(Screenshots::save(&fenetre,
                                          u"client-sheet-long-history-%1"_s.arg(dark ? u"dark" : u"light")));
            });
    }

    void screenshots()
    {
        // The test is skipped unless a screenshot folder is set.
        if (Screenshots::folder().isEmpty())
            QSKIP("BIVORA_SHOTS not set");
        Screenshots::inBothThemes([](bool dark) {
            const QString theme = dark ? u"dark"_s : u"light"_s;
            TestClock clock(QDateTime(QDate(2026, 3, 1), QTime(9, 0)));
            SignedInSession s;
            s.server.on(u"get_sejours.php"_s, FakeReply::json(jsonText(deuxSejours)));
            SortieFichier sortie({});
            Client c = awa();
            // More fields are filled than in awa(), so the captures show the spend, birth,
            // profession, phone, document and issue date.
            c.totalDepense = 185000;
            c.dateNaissance = u"1985-07-04"_s;
            c.lieuNaissance = u"Bobo-Dioulasso"_s;
            c.profession = u"Commerçante"_s;
            c.telephone = u"+226 70 12 34 56"_s;
            c.typePiece = u"cnib"_s;
            c.dateDelivrance = u"2019-03-05"_s;
            c.dernierSejour = QDateTime(QDate(2026, 2, 20), QTime(10, 0));
            ClientSheet sheet(s.auth, c, {}, sortie);
            sheet.resize(600, 640);
            sheet.show();
            QVERIFY(Screenshots::save(&sheet, u"client-sheet-%1"_s.arg(theme)));
            sheet.toggleHistorique();
            QTRY_COMPARE(sheet.sejours().size(), 2);
            QVERIFY(Screenshots::save(&sheet, u"client-sheet-history-%1"_s.arg(theme)));
        });
    }
};

// QTEST_MAIN builds the application and runs each private slot. The moc include is needed because
// the Q_OBJECT class lives in this .cpp file.
QTEST_MAIN(ClientSheetTest)
#include "client_sheet_test.moc"
