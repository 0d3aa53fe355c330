// Finished conference-room rentals: the list, its search, and the invoice printed again with what was paid.
#include "screens/hebergements/sejours/salle_conf_sous_onglet.h"
#include "support/json_text.h"
#include "support/screen_checks.h"
#include "support/signed_in_session.h"
#include "widgets/pdf_preview_dialog.h"
#include "widgets/tab_page.h"

#include <QPdfDocument>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {
// The five rentals the fake server returns. Only ids 1 and 2 are 'terminee', so the finished list
// is expected to hold just those two, leaving out the confirmed (3), cancelled (4) and running (5)
// ones. Rental 1 has a telephone and a montant_paye of 30000. Rental 2 has neither, and carries a
// caution_montant of 20000 instead.
const char *locations =
    "{'status':'success','data':["
    "{'id':1,'salle_id':1,'salle_nom':'Salle Baobab','client_nom':'SONABEL','client_telephone':'25 30 61 00',"
    "'debut':'2026-05-03T09:00:00','fin':'2026-05-03T13:00:00','type_location':'demi_journee','tarif':50000,"
    "'nb_personnes':20,'statut':'terminee','montant_paye':30000},"
    "{'id':2,'salle_id':2,'salle_nom':'Salle Karité','client_nom':'Jean Ouedraogo',"
    "'debut':'2026-05-10T08:00:00','fin':'2026-05-10T18:00:00','type_location':'journee','tarif':90000,"
    "'nb_personnes':40,'statut':'terminee','caution_montant':20000},"
    "{'id':3,'salle_id':1,'salle_nom':'Salle Baobab','client_nom':'ONEA',"
    "'debut':'2026-05-12T08:00:00','fin':'2026-05-12T10:00:00','type_location':'heure','tarif':10000,"
    "'statut':'confirmee'},"
    "{'id':4,'salle_id':1,'salle_nom':'Salle Baobab','client_nom':'CNSS',"
    "'debut':'2026-05-13T08:00:00','fin':'2026-05-13T10:00:00','statut':'annulee'},"
    "{'id':5,'salle_id':1,'salle_nom':'Salle Baobab','client_nom':'LONAB',"
    "'debut':'2026-05-14T08:00:00','fin':'2026-05-14T10:00:00','statut':'en_cours'}]}";
} // namespace

class SalleConfSousOngletTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Each row pairs a search text with the rental ids the filtered list must hold, in order.
    // "onea" finds nothing because ONEA's rental is only confirmed, so it is never in the list
    // being searched. "25 30" matches rental 1 alone because rental 2 has no telephone to match.
    void finishedRentalsNewestFirstAndSearch_data()
    {
        QTest::addColumn<QString>("query");
        QTest::addColumn<QList<int>>("found");
        QTest::newRow("all finished, newest first") << QString() << QList<int>{2, 1};
        QTest::newRow("client any case") << u"sonab"_s << QList<int>{1};
        QTest::newRow("room") << u"karité"_s << QList<int>{2};
        QTest::newRow("telephone part") << u"61 0"_s << QList<int>{1};
        QTest::newRow("no telephone, no match") << u"25 30"_s << QList<int>{1};
        QTest::newRow("nothing") << u"onea"_s << QList<int>{};
    }
    void finishedRentalsNewestFirstAndSearch()
    {
        QFETCH(QString, query);
        QFETCH(QList<int>, found);
        SignedInSession s;
        s.server.on(u"get_reservations_salles.php"_s, FakeReply::json(jsonText(locations)));
        s.server.on(u"get_parametres.php"_s, FakeReply::success(QJsonObject{{u"hotel"_s, QJsonObject()}}));
        SalleConfSousOnglet onglet(s.auth);
        auto *page = onglet.findChild<TabPage *>();
        QTRY_COMPARE(page->state(), TabPage::State::Content);
        // Before any search the order is by date, newest first: rental 2 (10 May) comes before
        // rental 1 (3 May).
        QCOMPARE(idsOf(onglet.locations()), (QList<int>{2, 1}));
        // filtrees() is read right after setText, with no wait, so the filter is expected to apply
        // synchronously.
        onglet.findChild<QLineEdit *>(u"rechercheLocation"_s)->setText(query);
        QCOMPARE(idsOf(onglet.filtrees()), found);
        // A search that finds nothing switches the page to its Empty state; any hit keeps it on
        // Content.
        QCOMPARE(page->state(), found.isEmpty() ? TabPage::State::Empty : TabPage::State::Content);
    }

    void labelsAndFileName()
    {
        QCOMPARE(SalleConfSousOnglet::labelType(u"demi_journee"_s), u"Demi-journée"_s);
        QCOMPARE(SalleConfSousOnglet::labelType(u"journee"_s), u"Journée"_s);
        QCOMPARE(SalleConfSousOnglet::labelType(u"heure"_s), u"À l'heure"_s);
        // An unknown type such as "semaine" falls back to the hourly label.
        QCOMPARE(SalleConfSousOnglet::labelType(u"semaine"_s), u"À l'heure"_s);
        ReservationSalle r;
        r.clientNom = u"Jean  Ouedraogo"_s;
        r.salleNom = u"Salle Karité"_s;
        // Each space becomes an underscore, so the double space gives two; the accent in Karité is
        // kept.
        QCOMPARE(SalleConfSousOnglet::nomFichierFacture(r),
                 u"facture_salle_Jean__Ouedraogo_Salle_Karité.pdf"_s);
    }

    // The invoice prints what was recorded as paid, or, when the server sends no amount paid, the
    // rental's tariff, settled at its check-out (the deposit was only part of it).
    void invoicePrintsWhatWasPaid_data()
    {
        QTest::addColumn<int>("ligne");
        QTest::addColumn<QString>("paye");
        QTest::addColumn<QString>("solde");
        QTest::newRow("recorded payment") << 1 << u"30 000"_s << u"20 000"_s;
        // locations() is newest first, so row 1 is rental 1: 30 000 paid of a 50 000 tariff leaves
        // 20 000. Row 0 is rental 2: with no montant_paye its 90 000 tariff counts as paid,
        // leaving 0, and its 20 000 deposit changes neither figure.
        QTest::newRow("tariff without a recorded payment") << 0 << u"90 000"_s << u"0"_s;
    }
    void invoicePrintsWhatWasPaid()
    {
        QFETCH(int, ligne);
        QFETCH(QString, paye);
        QFETCH(QString, solde);
        SignedInSession s;
        s.server.on(u"get_reservations_salles.php"_s, FakeReply::json(jsonText(locations)));
        s.server.on(u"get_parametres.php"_s, FakeReply::success(QJsonObject{{u"hotel"_s, QJsonObject()}}));
        QWidget fenetre;
        fenetre.resize(1000, 700);
        // The tab lives in a sized, shown window so the preview it opens can be found among that
        // window's children.
        auto *onglet = new SalleConfSousOnglet(s.auth, &fenetre);
        fenetre.show();
        QTRY_VERIFY2(onglet->findChild<TabPage *>()->state() == TabPage::State::Content,
                     qPrintable(onglet->findChild<TabPage *>()->failureDetail()));

        // Dismissing the payment mode opens nothing.
        onglet->setChoixMode([](QWidget *) { return std::nullopt; });
        onglet->imprimerFactureSalle(onglet->locations().at(ligne));
        QVERIFY(!fenetre.findChild<PdfPreviewDialog *>());

        onglet->setChoixMode([](QWidget *) { return std::optional<QString>(u"carte"_s); });
        onglet->imprimerFactureSalle(onglet->locations().at(ligne));
        auto *apercu = fenetre.findChild<PdfPreviewDialog *>();
        QVERIFY(apercu);
        // The PDF loads asynchronously, so the test waits until it has at least one page before
        // reading it.
        QTRY_VERIFY(apercu->document() && apercu->document()->pageCount() > 0);
        // Narrow no-break spaces are turned into plain spaces so amounts like "30 000" match
        // whichever separator the formatter used.
        const QString texte = apercu->document()->getAllText(0).text().simplified().replace(u'\u202F', u' ');
        QVERIFY2(texte.contains(u"Total payé "_s + paye), qPrintable(texte));
        QVERIFY2(texte.contains(u"Solde restant "_s + solde), qPrintable(texte));
        apercu->reject();
    }
};

QTEST_MAIN(SalleConfSousOngletTest)
#include "salle_conf_sous_onglet_test.moc"
