// The laundry deposit ticket read back from its PDF: one A4 page, the client's copy above the cut line
// and the hotel's below, the same but for their label, and totals that add up under each tax regime.
#include "documents/ticket_depot_pressing_pdf.h"
#include "support/pdf_read_back.h"

#include <QTest>

using namespace Qt::StringLiterals;

namespace TicketDepotPressingPdfTests {
namespace {
CommandePressing commande(QList<LignePressing> articles, const QString &chambre = u"203"_s)
{
    CommandePressing c;
    c.id = 7;
    c.clientNom = u"NDIAYE Bérénice"_s;
    c.chambreNumero = chambre;
    c.typeService = u"nettoyage_sec"_s;
    c.dateDepot = QDateTime(QDate(2026, 3, 1), QTime(9, 5));
    c.articles = std::move(articles);
    return c;
}

TicketPressingService::Hotel hotel(bool rni, bool ttc, double taux)
{
    return {u"Hôtel Les Cocotiers"_s, u"Boulevard de la Marina - Cotonou"_s, u"21 30 00 00"_s, rni, ttc, taux};
}
} // namespace

class TicketDepotPressingPdfTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void bothCopiesAroundTheCutLine()
    {
        PdfReadBack pdf(TicketPressingService::generer(commande({{u"Costume"_s, u"haut"_s, 2, 5900}}),
                                                       hotel(false, false, 0)));
        QVERIFY(pdf.readable());
        QCOMPARE(pdf.pageCount(), 1);
        QCOMPARE(pdf.pageSize(), QSize(595, 842));
        const QString texte = pdf.text();
        const qsizetype client = texte.indexOf(u"COPIE CLIENT"_s);
        const qsizetype coupe = texte.indexOf(u"Couper ici"_s);
        const qsizetype hotelCopie = texte.indexOf(u"COPIE HOTEL"_s);
        QVERIFY2(client >= 0 && coupe > client && hotelCopie > coupe, qPrintable(texte));
        for (const QString &attendu :
             {u"BON DE DEPOT PRESSING"_s, u"PRESS-00007"_s, u"Chambre"_s, u"Nettoyage à sec"_s,
              u"Tel : 21 30 00 00"_s, u"Depose le : 01/03/2026 - 09:05"_s, u"2x Costume"_s})
            QCOMPARE(texte.count(PdfReadBack::plain(attendu)), 2);
        QCOMPARE(texte.count(u"TOTAL 11 800 FCFA"_s), 2);
        QVERIFY(!texte.contains(u"TVA"_s));
    }

    void totalsUnderEachRegime_data()
    {
        QTest::addColumn<bool>("rni");
        QTest::addColumn<bool>("ttc");
        QTest::addColumn<double>("taux");
        QTest::addColumn<double>("prix");
        QTest::addColumn<QStringList>("attendus");
        QTest::newRow("prices with tax") << true << true << 18.0 << 5900.0
                                         << QStringList{u"Costume 10 000 FCFA"_s, u"Sous-total HT 10 000 FCFA"_s,
                                                        u"TVA (18 %) 1 800 FCFA"_s, u"TOTAL TTC 11 800 FCFA"_s};
        QTest::newRow("prices without tax") << true << false << 18.0 << 5000.0
                                            << QStringList{u"Costume 10 000 FCFA"_s, u"Sous-total HT 10 000 FCFA"_s,
                                                           u"TVA (18 %) 1 800 FCFA"_s, u"TOTAL TTC 11 800 FCFA"_s};
        QTest::newRow("rate 0") << true << true << 0.0 << 5000.0 << QStringList{u"TOTAL 10 000 FCFA"_s};
    }
    void totalsUnderEachRegime()
    {
        QFETCH(bool, rni);
        QFETCH(bool, ttc);
        QFETCH(double, taux);
        QFETCH(double, prix);
        QFETCH(QStringList, attendus);
        PdfReadBack pdf(
            TicketPressingService::generer(commande({{u"Costume"_s, u"haut"_s, 2, prix}}), hotel(rni, ttc, taux)));
        for (const QString &attendu : attendus)
            QVERIFY2(pdf.text().count(attendu) == 2, qPrintable(attendu + u" in "_s + pdf.text()));
    }

    void orderWithoutRoomOrLines()
    {
        PdfReadBack pdf(TicketPressingService::generer(commande({}, QString()), {u"Hotel"_s, {}, {}, false, false, 0}));
        QVERIFY(!pdf.text().contains(u"Chambre"_s));
        QVERIFY(!pdf.text().contains(u"Tel :"_s));
        QCOMPARE(pdf.text().count(u"Articles"_s), 2);
        QCOMPARE(pdf.text().count(u"TOTAL 0 FCFA"_s), 2);
    }

    void orderCode()
    {
        QCOMPARE(TicketPressingService::code(7), u"PRESS-00007"_s);
        QCOMPARE(TicketPressingService::code(123456), u"PRESS-123456"_s);
    }
};
} // namespace TicketDepotPressingPdfTests

QTEST_MAIN(TicketDepotPressingPdfTests::TicketDepotPressingPdfTest)
#include "ticket_depot_pressing_pdf_test.moc"
