// The stays list against the fake server: its filters, the failed load, the selection and its police
// forms, deletion, the invoice and the role gate; and the lodging screen hosting it.
#include "screens/hebergements/hebergements_screen.h"
#include "screens/hebergements/sejours/chambres_sous_onglet.h"
#include "screens/hebergements/sejours/filtre_date.h"
#include "screens/hebergements/sejours/sejours_tab.h"
#include "screens/hebergements/walk_in/walk_in_dialog.h"
#include "support/accessibility.h"
#include "support/json_text.h"
#include "support/pannes_lecture.h"
#include "support/pdf_read_back.h"
#include "support/screen_checks.h"
#include "support/screenshots.h"
#include "support/signed_in_session.h"
#include "support/test_clock.h"
#include "widgets/message_bar.h"
#include "widgets/pdf_preview_dialog.h"
#include "widgets/tab_page.h"

#include <QLabel>
#include <QLineEdit>
#include <QPdfDocument>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {
// Four stays, each a different entry-date case for the filters: id 1 a plain day linked to
// reservation 31, id 2 a date-time, id 3 an empty entry date and id 4 an unreadable one
// ('bientot'). Names, room numbers, purposes, nationalities and document numbers vary so that each
// search row matches a known set.
const char *sejours =
    "{'status':'success','data':["
    "{'id':1,'hotel_id':1,'client_id':11,'reservation_id':31,'chambre_numero':'101','date_entree':'2026-03-"
    "04',"
    "'date_sortie':'2026-03-06','motif_voyage':'tourisme','client_nom':'OUEDRAOGO','client_prenom':'Awa',"
    "'client_nationalite':'Burkinabe','client_numero_piece':'B123456'},"
    "{'id':2,'hotel_id':1,'client_id':12,'chambre_numero':'102','date_entree':'2026-03-10 14:30:00',"
    "'motif_voyage':'affaires','client_nom':'KABORE','client_prenom':'Jean'},"
    "{'id':3,'hotel_id':1,'client_id':13,'chambre_numero':'205','date_entree':'','motif_voyage':'famille',"
    "'client_nom':'SANOU','client_prenom':'Ali','client_nationalite':'Malienne'},"
    "{'id':4,'hotel_id':1,'client_id':14,'chambre_numero':'301','date_entree':'bientot',"
    "'motif_voyage':'seminaire','client_nom':'ZONGO','client_prenom':'Marie'}]}";

// Reservation 31 is checked in and belongs to stay 1, so the invoice rows can reach its folio.
// Reservation 32 is cancelled, which is why failedLoadOffersRetry expects a single reservation to
// be kept.
const char *reservations =
    "{'status':'success','data':["
    "{'id':31,'hotel_id':1,'chambre_id':1,'chambre_numero':'101','client_id':11,'client_nom':'OUEDRAOGO',"
    "'date_arrivee':'2026-03-04 12:00:00','date_depart':'2026-03-06 11:00:00','statut':'checked_in'},"
    "{'id':32,'hotel_id':1,'chambre_id':2,'chambre_numero':'102','date_arrivee':'2026-03-10 12:00:00',"
    "'date_depart':'2026-03-12 11:00:00','statut':'annulee'}]}";
// Each test builds its own Fixture, so the server routes, the role and the window start fresh
// every time. Members are built in declaration order, so the clock is pinned before the session
// and the tab exist.
struct Fixture
{
    // The role goes into the preferences before chargerSession runs, the order that roleGate
    // relies on when it passes a role other than admin.
    explicit Fixture(const QString &role = u"admin"_s)
        : session(1)
    {
        session.prefs.set(u"user_role"_s, role);
        session.auth.chargerSession();
        // The routes are registered before the tab is created. The tests wait on charge() without
        // calling charger first, so loading starts on its own.
        session.server.on(u"get_sejours.php"_s, FakeReply::json(jsonText(sejours)));
        session.server.on(u"get_reservations.php"_s, FakeReply::json(jsonText(reservations)));
        session.server.on(u"get_parametres.php"_s, FakeReply::success(QJsonObject{
                                                       {u"hotel"_s, jsonObject("{'nom':'Hotel Les Palmiers',"
                                                                               "'adresse':'Avenue Kwame',"
                                                                               "'ville':'Ouagadougou'}")}}));
        // A width of 1000 gives the full selection labels; selectionBarAndPoliceForms shrinks the
        // tab to 400 to get the short forms.
        fenetre.resize(1000, 760);
        onglet = new ChambresSousOnglet(session.auth, &fenetre);
        onglet->resize(fenetre.size());
        fenetre.show();
    }
    // charge() is true only in the Content state, so a load that is still running, an empty list
    // and a failure all read as false.
    TabPage *page() const { return onglet->findChild<TabPage *>(); }
    bool charge() const { return page()->state() == TabPage::State::Content; }

    // Today is pinned at 2026-03-10 09:00, so the 7-day preset runs from 03-04 to 03-10 inclusive.
    TestClock horloge{QDateTime(QDate(2026, 3, 10), QTime(9, 0))};
    SignedInSession session;
    QWidget fenetre;
    ChambresSousOnglet *onglet;
};
} // namespace

class ChambresSousOngletTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Each row gives a search text, optional start and end bounds, and the stay ids expected to
    // stay visible. An invalid QDate means no bound.
    void filters_data()
    {
        QTest::addColumn<QString>("recherche");
        QTest::addColumn<QDate>("debut");
        QTest::addColumn<QDate>("fin");
        QTest::addColumn<QList<int>>("visibles");
        QTest::newRow("everything") << QString() << QDate() << QDate() << QList<int>{1, 2, 3, 4};
        // From 03-05 on, stay 1 (03-04) and stay 3 (empty date) drop out. Stay 2 (03-10) stays,
        // and so does stay 4, whose date cannot be read.
        QTest::newRow("start date hides an empty entry, keeps an unreadable one")
            << QString() << QDate(2026, 3, 5) << QDate() << QList<int>{2, 4};
        // With only an end bound of 03-05, stay 2 (03-10) is hidden, while the empty and the
        // unreadable dates are kept.
        QTest::newRow("end date alone keeps an empty entry")
            << QString() << QDate() << QDate(2026, 3, 5) << QList<int>{1, 3, 4};
        // '2026-03-10 14:30:00' counts as the day 03-10, so the inclusive end keeps stay 2. The
        // empty date of stay 3 fails the start bound.
        QTest::newRow("both bounds inclusive, date-time read as its day")
            << QString() << QDate(2026, 3, 4) << QDate(2026, 3, 10) << QList<int>{1, 2, 4};
        QTest::newRow("purpose label") << u"tour"_s << QDate() << QDate() << QList<int>{1};
        QTest::newRow("room number") << u"205"_s << QDate() << QDate() << QList<int>{3};
        // 'b1234' matches 'B123456' regardless of case.
        QTest::newRow("document number, any case") << u"b1234"_s << QDate() << QDate() << QList<int>{1};
        QTest::newRow("nationality") << u"malienne"_s << QDate() << QDate() << QList<int>{3};
        // 'o' matches OUEDRAOGO, KABORE, SANOU and ZONGO. The start bound of 03-05 then removes
        // stays 1 and 3, leaving 2 and 4.
        QTest::newRow("name and date together") << u"o"_s << QDate(2026, 3, 5) << QDate() << QList<int>{2, 4};
        QTest::newRow("no match") << u"zzz"_s << QDate() << QDate() << QList<int>{};
    }
    void filters()
    {
        QFETCH(QString, recherche);
        QFETCH(QDate, debut);
        QFETCH(QDate, fin);
        QFETCH(QList<int>, visibles);
        Fixture f;
        QTRY_VERIFY(f.charge());
        f.onglet->findChild<QLineEdit *>(u"recherche"_s)->setText(recherche);
        // An invalid date from the row is passed as nullopt, so the bound is left open rather than
        // set to a null day.
        f.onglet->setDates(debut.isValid() ? std::optional(debut) : std::nullopt,
                           fin.isValid() ? std::optional(fin) : std::nullopt);
        QCOMPARE(idsOf(f.onglet->filtres()), visibles);
        // An empty filtered list switches the page to Empty; any match keeps it on Content.
        QCOMPARE(f.page()->state(), visibles.isEmpty() ? TabPage::State::Empty : TabPage::State::Content);
    }

    // The empty-state text differs between a search that found nothing and a list with no stays to
    // show at all.
    void emptyTextSaysWhetherASearchFoundNothing()
    {
        Fixture f;
        QTRY_VERIFY(f.charge());
        // Returns the first visible label starting with "Aucun", or an empty string if none is
        // showing.
        auto texteVide = [&] {
            for (QLabel *l : f.page()->findChildren<QLabel *>())
                if (l->isVisible() && l->text().startsWith(u"Aucun"_s))
                    return l->text();
            return QString();
        };
        f.onglet->setRecherche(u"zzz"_s);
        QCOMPARE(texteVide(), u"Aucun résultat"_s);
        // The search is cleared before reloading, so that only the date bound causes the next
        // empty list.
        f.onglet->setRecherche({});
        // A single stay dated 03-10. A start bound of 03-11 hides it, and with no search text the
        // page says no stay is recorded.
        f.session.server.on(u"get_sejours.php"_s,
                            FakeReply::json(jsonText("{'status':'success','data':[{'id':2,'hotel_id':1,"
                                                     "'client_id':12,'date_entree':'2026-03-10'}]}")));
        f.onglet->charger();
        QTRY_VERIFY(f.charge());
        f.onglet->setDates(QDate(2026, 3, 11), std::nullopt);
        QCOMPARE(f.page()->state(), TabPage::State::Empty);
        QCOMPARE(texteVide(), u"Aucun séjour enregistré"_s);
    }

    // Presets set both bounds from the pinned clock; editing a bound by hand clears the active
    // preset.
    void presetsOfTheDateBar()
    {
        Fixture f;
        QTRY_VERIFY(f.charge());
        auto *filtre = f.onglet->findChild<FiltreDate *>();
        // Preset 0 is the unbounded "all" state the tab starts in.
        QCOMPARE(filtre->presetActif(), 0);
        f.onglet->findChild<QPushButton *>(u"preset7"_s)->click();
        QCOMPARE(filtre->debut(), QDate(2026, 3, 4));
        QCOMPARE(filtre->fin(), QDate(2026, 3, 10));
        QCOMPARE(filtre->presetActif(), 7);
        QCOMPARE(idsOf(f.onglet->filtres()), (QList<int>{1, 2, 4}));
        // Another end date is a range of the user's own; a start after the end moves the end.
        filtre->choisirFin(QDate(2026, 3, 9));
        QCOMPARE(filtre->presetActif(), std::nullopt);
        // A start of 03-12 lies after the end of 03-09, so the end is pushed up to 03-12.
        filtre->choisirDebut(QDate(2026, 3, 12));
        QCOMPARE(filtre->fin(), QDate(2026, 3, 12));
        // An end of 03-01 lies before the start of 03-12, so the start is pulled back to 03-01.
        filtre->choisirFin(QDate(2026, 3, 1));
        QCOMPARE(filtre->debut(), QDate(2026, 3, 1));
        // The "tout" button returns to preset 0 and shows all four stays again.
        f.onglet->findChild<QPushButton *>(u"tout"_s)->click();
        QCOMPARE(filtre->presetActif(), 0);
        QCOMPARE(f.onglet->filtres().size(), 4);
    }

    void failedLoadOffersRetry()
    {
        Fixture f;
        // An HTML reply with status 500 makes the load fail and puts the page in the Failed state.
        f.session.server.on(u"get_sejours.php"_s, FakeReply::html(500));
        f.onglet->charger();
        QTRY_COMPARE(f.page()->state(), TabPage::State::Failed);
        // The good reply is registered again before the retry click, so the retry reads a valid
        // list.
        f.session.server.on(u"get_sejours.php"_s, FakeReply::json(jsonText(sejours)));
        auto *reessayer = f.page()->findChild<QPushButton *>(u"retryButton"_s);
        QCOMPARE(reessayer->text(), u"Réessayer"_s);
        reessayer->click();
        QTRY_VERIFY(f.charge());
        QCOMPARE(f.onglet->sejours().size(), 4);
        // Cancelled reservations are not offered to the stay dialog.
        QCOMPARE(f.onglet->reservations().size(), 1);
    }

    // Selection drives a bar with a count, a print button and a clear button. Printing produces
    // one police form per selected stay.
    void selectionBarAndPoliceForms()
    {
        Fixture f;
        QTRY_VERIFY(f.charge());
        auto *barre = f.onglet->findChild<QWidget *>(u"barreSelection"_s);
        QVERIFY(!barre->isVisible());
        // Ids are passed to basculer; in this test each call adds a stay to the selection.
        f.onglet->basculer(1);
        QVERIFY(barre->isVisible());
        QCOMPARE(f.onglet->findChild<QLabel *>(u"texteSelection"_s)->text(), u"1 séjour sélectionné"_s);
        f.onglet->basculer(2);
        f.onglet->basculer(3);
        QCOMPARE(f.onglet->findChild<QLabel *>(u"texteSelection"_s)->text(), u"3 séjours sélectionnés"_s);
        QCOMPARE(f.onglet->findChild<QPushButton *>(u"imprimerSelection"_s)->text(), u"Imprimer (3)"_s);

        // A stay hidden by the search is printed all the same.
        f.onglet->setRecherche(u"kabore"_s);
        f.onglet->imprimerSelection();
        PdfPreviewDialog *apercu = nullptr;
        QTRY_VERIFY((apercu = f.fenetre.findChild<PdfPreviewDialog *>()));
        // Three forms fill two pages: the first page carries stays 1 and 2, the second stay 3.
        QTRY_VERIFY(apercu->document() && apercu->document()->pageCount() == 2);
        // The title uses the singular form for one stay and the plural form otherwise.
        QCOMPARE(ChambresSousOnglet::titreFiches(3), u"Fiches de police — 3 séjours"_s);
        QCOMPARE(ChambresSousOnglet::titreFiches(1), u"Fiches de police — 1 séjour"_s);
        const QString page1 = PdfReadBack::plain(apercu->document()->getAllText(0).text());
        // The hotel name and address from get_parametres come before the guests on the first page.
        QVERIFY2(PdfReadBack::inOrder(page1, {u"Hotel Les Palmiers"_s, u"Avenue Kwame - Ouagadougou"_s,
                                              u"OUEDRAOGO"_s, u"KABORE"_s}),
                 qPrintable(page1));
        const QString page2 = PdfReadBack::plain(apercu->document()->getAllText(1).text());
        QVERIFY(page2.contains(u"SANOU"_s));
        QVERIFY(page2.contains(u"Piece d'identite"_s));
        // Closing the preview leaves the selection of three stays in place.
        apercu->reject();
        QCOMPARE(f.onglet->selection().size(), 3);

        // At a width of 400 the count label and the print button switch to their short forms, "3
        // sél." and "(3)".
        f.onglet->resize(400, 700);
        QCOMPARE(f.onglet->findChild<QLabel *>(u"texteSelection"_s)->text(), u"3 sél."_s);
        QCOMPARE(f.onglet->findChild<QPushButton *>(u"imprimerSelection"_s)->text(), u"(3)"_s);
        f.onglet->findChild<QPushButton *>(u"effacerSelection"_s)->click();
        QVERIFY(f.onglet->selection().isEmpty());
        QVERIFY(!barre->isVisible());
    }

    void deletionSaysItsOutcome_data()
    {
        QTest::addColumn<bool>("accepte");
        QTest::addColumn<QString>("message");
        QTest::newRow("deleted") << true << u"Séjour supprimé"_s;
        QTest::newRow("refused") << false << u"La suppression du séjour a échoué"_s;
    }
    // Deletion asks for confirmation, posts the stay id, reports the outcome in the message bar
    // and reloads only after a success.
    void deletionSaysItsOutcome()
    {
        QFETCH(bool, accepte);
        QFETCH(QString, message);
        Fixture f;
        QTRY_VERIFY(f.charge());
        QString question;
        // An injected confirmation replaces the modal question. Returning false cancels, so no
        // delete request is sent.
        f.onglet->setConfirmation([&](QWidget *, const QString &titre, const QString &texte) {
            question = titre + u" / "_s + texte;
            return false;
        });
        f.onglet->supprimer(f.onglet->sejours().at(1));
        QCOMPARE(question, u"Supprimer le séjour / Supprimer le séjour de KABORE Jean ?"_s);
        QCOMPARE(f.session.server.count(u"delete_sejour.php"_s), 0);

        f.onglet->setConfirmation([](QWidget *, const QString &, const QString &) { return true; });
        f.session.server.on(u"delete_sejour.php"_s,
                            accepte ? FakeReply::success(QJsonValue()) : FakeReply::error(u"Refusé"_s));
        // The number of reads is taken before deleting, so a reload after a success shows up as
        // exactly one more read.
        const int lectures = f.session.server.count(u"get_sejours.php"_s);
        f.onglet->supprimer(f.onglet->sejours().at(1));
        QTRY_VERIFY(MessageBar::current(f.onglet));
        QCOMPARE(MessageBar::current(f.onglet)->text(), message);
        QCOMPARE(MessageBar::current(f.onglet)->background(),
                 MessageBar::colorOf(accepte ? MessageBar::Success : MessageBar::Failure));
        // The request body is the JSON id of the second stay, which has id 2.
        QCOMPARE(f.session.server.requestsTo(u"delete_sejour.php"_s).at(0).body, QByteArray("{\"id\":2}"));
        if (accepte)
            QTRY_COMPARE(f.session.server.count(u"get_sejours.php"_s), lectures + 1);
        else
            QCOMPARE(idsOf(f.onglet->sejours()), (QList<int>{1, 2, 3, 4}));
        // The reload is silent: the list stays on screen.
        QCOMPARE(f.page()->state(), TabPage::State::Content);
    }

    // Row 1 is stay 2, which has no reservation_id, so no folio can be asked for. Row 0 is stay 1,
    // linked to reservation 31. A null folio means no invoice; a full folio opens the preview.
    void invoice_data()
    {
        QTest::addColumn<int>("ligne");
        QTest::addColumn<QByteArray>("folio");
        QTest::addColumn<QString>("message");
        QTest::newRow("no reservation")
            << 1 << QByteArray() << u"Ce séjour n'a pas de réservation liée — facture non disponible."_s;
        QTest::newRow("no folio") << 0 << jsonText("{'status':'success','data':null}")
                                  << u"Aucune facture disponible pour ce séjour."_s;
        QTest::newRow("folio") << 0
                               << jsonText("{'status':'success','data':{'id':8,'client_nom':'OUEDRAOGO Awa',"
                                           "'lignes':[{'id':1,'montant':30000,'description':'Nuitee'}],"
                                           "'paiements':[]}}")
                               << QString();
    }
    void invoice()
    {
        QFETCH(int, ligne);
        QFETCH(QByteArray, folio);
        QFETCH(QString, message);
        Fixture f;
        QTRY_VERIFY(f.charge());
        // The folio route is only registered for the rows that use it.
        if (!folio.isEmpty())
            f.session.server.on(u"get_folio_reservation.php"_s, FakeReply::json(folio));
        f.onglet->imprimerFactureChambre(f.onglet->sejours().at(ligne));
        // Without a reservation, the message is already showing right after the call (QVERIFY, not
        // QTRY) and the folio is never requested.
        if (folio.isEmpty()) {
            QVERIFY(MessageBar::current(f.onglet));
            QCOMPARE(f.session.server.count(u"get_folio_reservation.php"_s), 0);
        }
        if (!message.isEmpty()) {
            QTRY_VERIFY(MessageBar::current(f.onglet));
            QCOMPARE(MessageBar::current(f.onglet)->text(), message);
            // Both "no invoice" cases are warnings, not failures.
            QCOMPARE(MessageBar::current(f.onglet)->background(), MessageBar::colorOf(MessageBar::Warning));
            return;
        }
        PdfPreviewDialog *apercu = nullptr;
        QTRY_VERIFY((apercu = f.fenetre.findChild<PdfPreviewDialog *>()));
        // The folio is asked for with the reservation id of stay 1, which is 31.
        QCOMPARE(f.session.server.requestsTo(u"get_folio_reservation.php"_s)
                     .at(0)
                     .query.queryItemValue(u"reservation_id"_s),
                 u"31"_s);
        QTRY_VERIFY(apercu->document() && apercu->document()->pageCount() > 0);
        apercu->reject();
        // The file name is built from the client's name, first name and room number.
        QCOMPARE(ChambresSousOnglet::nomFichierFacture(f.onglet->sejours().at(0)),
                 u"facture_OUEDRAOGO_Awa_ch101.pdf"_s);
    }

    // A folio or settings that could not be read are neither "no invoice" nor an invoice printed on
    // default settings: the red bar says the invoice could not be read, and no preview opens.
    void aFailedInvoiceReadOpensNoPreview_data()
    {
        // Rows come from PannesLecture and cover read faults on both the folio and the settings
        // script.
        PannesLecture::scriptsSansDonnees({u"get_folio_reservation.php"_s, u"get_parametres.php"_s});
    }
    void aFailedInvoiceReadOpensNoPreview()
    {
        QFETCH(QString, script);
        QFETCH(PannesLecture::Panne, panne);
        Fixture f;
        QTRY_VERIFY(f.charge());
        // A valid folio is registered first. The faulty route registered next replaces it when the
        // row targets the folio script.
        f.session.server.on(u"get_folio_reservation.php"_s,
                            FakeReply::json(jsonText("{'status':'success','data':{'id':8,'lignes':[],"
                                                     "'paiements':[]}}")));
        f.session.server.on(script, PannesLecture::reponse(panne, {}));
        f.onglet->imprimerFactureChambre(f.onglet->sejours().at(0));
        QTRY_VERIFY(MessageBar::current(f.onglet));
        QVERIFY2(
            MessageBar::current(f.onglet)->text().startsWith(u"Impossible de lire la facture de ce séjour"_s),
            qPrintable(MessageBar::current(f.onglet)->text()));
        QCOMPARE(MessageBar::current(f.onglet)->background(), MessageBar::colorOf(MessageBar::Failure));
        // On a read failure, no preview dialog is left under the window.
        QVERIFY(!f.fenetre.findChild<PdfPreviewDialog *>());
    }

    // Admin and receptionist may create a stay; owner and cashier may not.
    void roleGate_data()
    {
        QTest::addColumn<QString>("role");
        QTest::addColumn<bool>("agit");
        QTest::newRow("admin") << u"admin"_s << true;
        QTest::newRow("receptionist") << u"receptionniste"_s << true;
        QTest::newRow("owner") << u"promoteur"_s << false;
        QTest::newRow("cashier") << u"caissier"_s << false;
    }
    void roleGate()
    {
        QFETCH(QString, role);
        QFETCH(bool, agit);
        Fixture f(role);
        QTRY_VERIFY(f.charge());
        // The "nouveauSejour" button only exists for the roles that may act.
        QCOMPARE(f.onglet->findChild<QPushButton *>(u"nouveauSejour"_s) != nullptr, agit);
        // ouvrirFormulaire is called directly, so the test checks that the dialog itself is
        // withheld from other roles, not just the button.
        f.onglet->ouvrirFormulaire();
        QCOMPARE(f.onglet->findChild<WalkInDialog *>() != nullptr, agit);
        // Selecting and printing are open to everyone.
        f.onglet->basculer(4);
        QVERIFY(f.onglet->findChild<QWidget *>(u"barreSelection"_s)->isVisible());
    }

    // The lodging screen places this list under its stays tab, next to the conference-room
    // sub-tab.
    void lodgingScreenHostsTheStaysTab()
    {
        Fixture f;
        QWidget fenetre;
        fenetre.resize(1100, 800);
        // The screen shares the Fixture's session and fake server, so it loads the same stays.
        auto *ecran = new HebergementsScreen(f.session.auth, 2, u"nav_2_1"_s, &fenetre);
        ecran->resize(fenetre.size());
        fenetre.show();
        // The stays tab appears after the screen is built, hence the waiting checks.
        QTRY_VERIFY(ecran->findChild<SejoursTab *>());
        auto *sousOnglets = ecran->findChild<SejoursTab *>()->findChild<QTabWidget *>(u"sousOnglets"_s);
        QCOMPARE(sousOnglets->tabText(0), u"Chambres"_s);
        QCOMPARE(sousOnglets->tabText(1), u"Salle conf."_s);
        ChambresSousOnglet *chambres = nullptr;
        QTRY_VERIFY((chambres = ecran->findChild<ChambresSousOnglet *>()));
        QTRY_COMPARE(chambres->findChild<TabPage *>()->state(), TabPage::State::Content);
        // One stay is selected first, so the selection bar's controls are included in the check
        // for unnamed controls.
        chambres->basculer(1);
        QVERIFY2(controlsWithoutName(ecran).isEmpty(), qPrintable(controlsWithoutName(ecran).join(u", "_s)));
    }

    void screenshots()
    {
        // Without a screenshot folder, the test is skipped.
        if (Screenshots::folder().isEmpty())
            QSKIP("BIVORA_SHOTS not set");
        Screenshots::inBothThemes([](bool sombre) {
            const QString theme = sombre ? u"dark"_s : u"light"_s;
            for (const QSize taille : {QSize(1100, 760), QSize(400, 760)}) {
                // Widths above 420 are filed as wide; the 400 size gives the narrow shots.
                const QString largeur = taille.width() > 420 ? u"wide"_s : u"narrow"_s;
                Fixture f;
                HebergementsScreen ecran(f.session.auth, 2, u"nav_2_1"_s);
                ecran.resize(taille);
                ecran.show();
                ChambresSousOnglet *chambres = nullptr;
                QTRY_VERIFY((chambres = ecran.findChild<ChambresSousOnglet *>()));
                QTRY_COMPARE(chambres->findChild<TabPage *>()->state(), TabPage::State::Content);
                // Two stays are selected so that the selection bar appears in the capture.
                chambres->basculer(1);
                chambres->basculer(3);
                QVERIFY(Screenshots::save(&ecran, u"sejours-%1-%2"_s.arg(largeur, theme)));
                // The clients route is registered before the dialog opens; the capture waits until
                // the clients are no longer loading.
                f.session.server.on(
                    u"get_clients.php"_s,
                    FakeReply::json(jsonText("{'status':'success','data':[{'id':1,'nom':'OUEDRAOGO',"
                                             "'prenom':'Awa','telephone':'70 11 22 33'}]}")));
                chambres->ouvrirFormulaire();
                auto *walkIn = chambres->findChild<WalkInDialog *>();
                QTRY_VERIFY(!walkIn->clientsEnChargement());
                walkIn->setRecherche(u"awa"_s);
                // adjustSize lets the dialog fit its contents before the capture.
                walkIn->adjustSize();
                QVERIFY(Screenshots::save(walkIn, u"walk-in-%1-%2"_s.arg(largeur, theme)));
                walkIn->reject();
            }
        });
    }
};

QTEST_MAIN(ChambresSousOngletTest)
#include "chambres_sous_onglet_test.moc"
