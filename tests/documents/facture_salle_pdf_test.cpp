// The conference-room invoice, read back from its PDF: reference, taxes, the rental line, the balance,
// page formats, and the logo fetched once per address.
#include "documents/facture_salle_pdf.h"
#include "models/config_hotel.h"
#include "models/salle_conference.h"
#include "support/fake_server.h"
#include "support/logo_fixture.h"
#include "support/pdf_read_back.h"

#include <QNetworkAccessManager>
#include <QTest>

#include <QCoro/QCoroTask>

using namespace Qt::StringLiterals;

namespace FactureSallePdfTests {
namespace {

// Fixed issue date handed to every rendering, so the reference line always reads "DU 14/03/2026"
// whatever day the suite runs.
const QDate aujourdhui(2026, 3, 14);

// One-day booking from 08:30 to 17:30, which the rental line must show as 9 h; the default tariff
// of 59 000 splits cleanly at 18 % into 50 000 plus 9 000.
ReservationSalle reservation(int id = 42, double tarif = 59000)
{
    ReservationSalle r;
    r.id = id;
    r.salleId = 3;
    r.salleNom = u"Salle Baobab"_s;
    r.clientNom = u"SONABEL - Direction commerciale"_s;
    r.clientTelephone = u"+226 70 12 34 56"_s;
    r.debut = QDateTime(QDate(2026, 3, 12), QTime(8, 30));
    r.fin = QDateTime(QDate(2026, 3, 12), QTime(17, 30));
    r.typeLocation = u"journee"_s;
    r.tarif = tarif;
    return r;
}

// Default hotel is RNI at 18 % with tariffs including tax, the case that prints a separate TVA
// line; callers vary only the regime, the rate and the tax mode.
ConfigHotel hotel(const QString &regime = u"RNI"_s, double tvaAutres = 18, bool ttc = true)
{
    ConfigHotel c;
    c.nom = u"Hôtel Les Palmiers"_s;
    c.adresse = u"Avenue Kwame Nkrumah"_s;
    c.ville = u"Ouagadougou"_s;
    c.telephone = u"+226 25 30 00 00"_s;
    c.rccm = u"BF-OUA-2019-B-1234"_s;
    c.ifu = u"00012345X"_s;
    c.regimeFiscal = regime;
    c.tvaHebergement = 10;
    c.tvaAutres = tvaAutres;
    c.sallesPrixTtc = ttc;
    c.mentionsLegales = u"Merci de votre confiance."_s;
    return c;
}

// Renders the invoice in memory through document() with the fixed date and wraps the bytes for
// text, metadata and page queries; paye defaults to nothing paid.
PdfReadBack lire(const ReservationSalle &r, const ConfigHotel &c, double paye = 0,
                 const QString &nom = u"Awa Kaboré"_s, const QString &role = u"Réceptionniste"_s)
{
    return PdfReadBack(FactureSallePdf::document(r, c, nom, role, paye, {}, aujourdhui));
}

} // namespace

class FactureSallePdfTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Numbers are zero-padded to five digits, but longer ids are printed whole: 7 gives
    // SALLE-00007 and 123456 gives SALLE-123456.
    void reference_data()
    {
        QTest::addColumn<int>("id");
        QTest::addColumn<QString>("numero");
        QTest::newRow("padded to five") << 7 << u"SALLE-00007"_s;
        QTest::newRow("42") << 42 << u"SALLE-00042"_s;
        QTest::newRow("six digits whole") << 123456 << u"SALLE-123456"_s;
    }
    void reference()
    {
        QFETCH(int, id);
        QFETCH(QString, numero);
        PdfReadBack pdf = lire(reservation(id), hotel());
        // The text must match exactly, including the two spaces before DU.
        QVERIFY(pdf.contains(u"FACTURE N° "_s + numero + u"  DU 14/03/2026"_s));
        // The PDF title joins the invoice number and the client name with " - ".
        QCOMPARE(pdf.document().metaData(QPdfDocument::MetaDataField::Title).toString(),
                 u"Facture "_s + numero + u" - SONABEL - Direction commerciale"_s);
    }

    // With tax, 59 000 × 100 / 118 = 50 000 base and 9 000 tax; before tax, 59 000 × 18 % = 10 620
    // tax for a total of 69 620. The last three rows expect one plain "TOTAL" line and no tax
    // split.
    void taxes_data()
    {
        QTest::addColumn<QString>("regime");
        QTest::addColumn<double>("taux");
        QTest::addColumn<bool>("ttc");
        QTest::addColumn<QStringList>("lignes");
        QTest::newRow("RNI, tariff with tax")
            << u"RNI"_s << 18.0 << true
            << QStringList{u"Prix unit."_s,           u"Montant HT"_s,           u"50 000 FCFA"_s,
                           u"50 000 FCFA"_s,          u"TOTAL HT 50 000 FCFA"_s, u"TVA (18 %) 9 000 FCFA"_s,
                           u"TOTAL TTC 59 000 FCFA"_s};
        QTest::newRow("RNI, tariff before tax")
            << u"RNI"_s << 18.0 << false
            << QStringList{u"59 000 FCFA"_s, u"59 000 FCFA"_s, u"TOTAL HT 59 000 FCFA"_s,
                           u"TVA (18 %) 10 620 FCFA"_s, u"TOTAL TTC 69 620 FCFA"_s};
        QTest::newRow("regime in lower case")
            << u"rni"_s << 18.0 << true << QStringList{u"TOTAL 59 000 FCFA"_s};
        QTest::newRow("RSI") << u"RSI"_s << 18.0 << true << QStringList{u"TOTAL 59 000 FCFA"_s};
        QTest::newRow("RNI without a rate") << u"RNI"_s << 0.0 << true << QStringList{u"TOTAL 59 000 FCFA"_s};
    }
    void taxes()
    {
        QFETCH(QString, regime);
        QFETCH(double, taux);
        QFETCH(bool, ttc);
        QFETCH(QStringList, lignes);
        const QString texte = lire(reservation(), hotel(regime, taux, ttc)).text();
        QVERIFY2(PdfReadBack::inOrder(texte, lignes), qPrintable(texte));
        // A TVA line appears only for a positive rate and the exact upper-case "RNI", so "rni" is
        // treated like RSI.
        QCOMPARE(texte.contains(u"TVA ("_s), taux > 0 && regime == u"RNI"_s);
    }

    // Every whole tariff from 100 to 100 000 at each rate. With tax, base + tax is the tariff and the base
    // its exact value rounded once; before tax, the base is the tariff and the tax base × rate rounded
    // once.
    void wholeTariffsAddUp_data()
    {
        // Four rates times both tax modes give eight rows, named like "5.5 %, with tax".
        QTest::addColumn<double>("taux");
        QTest::addColumn<bool>("ttc");
        for (const double taux : {18.0, 10.0, 5.5, 20.0})
            for (const bool ttc : {true, false})
                QTest::addRow("%s %%, %s", qPrintable(QString::number(taux)), ttc ? "with tax" : "before tax")
                    << taux << ttc;
    }
    void wholeTariffsAddUp()
    {
        QFETCH(double, taux);
        QFETCH(bool, ttc);
        const ConfigHotel config = hotel(u"RNI"_s, taux, ttc);
        QStringList fautes;
        // Stops after ten mismatches so the failure message stays readable.
        for (qint64 tarif = 100; tarif <= 100000 && fautes.size() < 10; ++tarif) {
            const FactureSallePdf::Montants m = FactureSallePdf::calculer(double(tarif), config);
            // Expected base when the tariff includes tax: for 100 at 18 %, 100 × 100 / 118 = 84.75
            // rounds to 85, leaving 15 of tax.
            const qint64 base = ttc ? std::llround(double(tarif) * 100 / (100 + taux)) : tarif;
            const qint64 total = ttc ? tarif : tarif + std::llround(double(tarif) * taux / 100);
            // All three must hold at once: base as expected, base plus tax equal to ttc() as
            // doubles, and ttc() equal to the expected total.
            if (qint64(m.ht) != base || m.ht + m.tva != m.ttc() || qint64(m.ttc()) != total)
                fautes << u"%1: %2 + %3"_s.arg(tarif).arg(m.ht).arg(m.tva);
        }
        QVERIFY2(fautes.isEmpty(), qPrintable(fautes.join(u", "_s)));
    }

    // Read back, the invoice adds up as printed: the rental line is the base, base + tax is the total,
    // which is the tariff, and the balance is that total less the payment as printed.
    void printedFiguresAddUp_data()
    {
        // Each row lists printed lines that must appear in this order in the extracted text.
        QTest::addColumn<double>("tarif");
        QTest::addColumn<double>("taux");
        QTest::addColumn<double>("paye");
        QTest::addColumn<QStringList>("lignes");
        // 15 003 / 1.2 = 12 502.5 rounds to a base of 12 503 with 2 500 tax. The payment of 3
        // 000.5 prints as 3 001, and the balance 12 002 is taken from that printed figure.
        QTest::newRow("15 003 with 20 % inside, 3 000.5 paid")
            << 15003.0 << 20.0 << 3000.5
            << QStringList{u"Montant total 15 003 FCFA Total payé 3 001 FCFA Solde restant 12 002 FCFA"_s,
                           u"12 503 FCFA 12 503 FCFA"_s, u"TOTAL HT 12 503 FCFA"_s,
                           u"TVA (20 %) 2 500 FCFA"_s, u"TOTAL TTC 15 003 FCFA"_s};
        // 25 000 / 1.18 = 21 186.44, so the base is 21 186 and the tax 3 814.
        QTest::newRow("25 000 with 18 % inside")
            << 25000.0 << 18.0 << 0.0
            << QStringList{u"Montant total 25 000 FCFA"_s, u"TOTAL HT 21 186 FCFA"_s,
                           u"TVA (18 %) 3 814 FCFA"_s, u"TOTAL TTC 25 000 FCFA"_s};
        // 10 000.5 prints as 10 001. The base is 10 000.5 / 1.1 ≈ 9 091, the tax 910, and paying
        // the same amount leaves 0.
        QTest::newRow("a half-franc tariff with tax")
            << 10000.5 << 10.0 << 10000.5
            << QStringList{u"Montant total 10 001 FCFA Total payé 10 001 FCFA Solde restant 0 FCFA"_s,
                           u"TOTAL HT 9 091 FCFA"_s, u"TVA (10 %) 910 FCFA"_s, u"TOTAL TTC 10 001 FCFA"_s};
    }
    void printedFiguresAddUp()
    {
        QFETCH(double, tarif);
        QFETCH(double, taux);
        QFETCH(double, paye);
        QFETCH(QStringList, lignes);
        // Every row uses RNI with tax included, so the tariff itself is the printed total.
        const QString texte = lire(reservation(42, tarif), hotel(u"RNI"_s, taux, true), paye).text();
        QVERIFY2(PdfReadBack::inOrder(texte, lignes), qPrintable(texte));
    }

    void clientBandAndRentalLine()
    {
        const QString texte = lire(reservation(), hotel()).text();
        // The client band comes before the charges table. The "journee" code prints as "Journée",
        // 08:30 to 17:30 gives 9 h, and the quantity is 1.
        QVERIFY2(
            PdfReadBack::inOrder(
                texte,
                {u"DOIT : SONABEL - Direction commerciale"_s, u"Tel : +226 70 12 34 56"_s,
                 u"Salle : Salle Baobab  (Journée)"_s, u"Période : 12/03/2026 08:30 au 12/03/2026 17:30"_s,
                 u"DÉTAIL DES CHARGES"_s, u"Location"_s,
                 u"Salle Baobab - Journée (12/03/2026 08:30 au 12/03/2026 17:30, 9 h)"_s, u"1"_s}),
            qPrintable(texte));

        // An empty phone number must drop the whole "Tel :" line.
        ReservationSalle sansTelephone = reservation();
        sansTelephone.clientTelephone = u""_s;
        QVERIFY(!lire(sansTelephone, hotel()).contains(u"Tel : +226 70"_s));
    }

    // An overpayment of 60 000 against 59 000 is shown as "Solde réglé 1 000 FCFA", not as a
    // negative amount still owed.
    void balance_data()
    {
        QTest::addColumn<double>("paye");
        QTest::addColumn<QString>("lignes");
        QTest::newRow("nothing paid")
            << 0.0 << u"Montant total 59 000 FCFA Total payé 0 FCFA Solde restant 59 000 FCFA"_s;
        QTest::newRow("deposit")
            << 20000.0 << u"Montant total 59 000 FCFA Total payé 20 000 FCFA Solde restant 39 000 FCFA"_s;
        QTest::newRow("paid in full")
            << 59000.0 << u"Montant total 59 000 FCFA Total payé 59 000 FCFA Solde restant 0 FCFA"_s;
        QTest::newRow("overpaid reads as settled, not owed")
            << 60000.0 << u"Montant total 59 000 FCFA Total payé 60 000 FCFA Solde réglé 1 000 FCFA"_s;
    }
    void balance()
    {
        QFETCH(double, paye);
        QFETCH(QString, lignes);
        // The three amounts must appear as one contiguous string, with these exact labels and
        // spacing.
        QVERIFY(lire(reservation(), hotel(), paye).contains(lignes));
    }

    // Under an hour reads in minutes, whole hours carry no decimal, and other lengths keep one
    // decimal: 75 minutes is 1.25 h, shown as "1.3 h".
    void duration_data()
    {
        QTest::addColumn<int>("minutes");
        QTest::addColumn<QString>("texte");
        QTest::newRow("45 minutes") << 45 << u"45 min"_s;
        QTest::newRow("one hour") << 60 << u"1 h"_s;
        QTest::newRow("75 minutes round up") << 75 << u"1.3 h"_s;
        QTest::newRow("90 minutes") << 90 << u"1.5 h"_s;
        QTest::newRow("150 minutes") << 150 << u"2.5 h"_s;
    }
    void duration()
    {
        QFETCH(int, minutes);
        QFETCH(QString, texte);
        const QDateTime debut(QDate(2026, 3, 12), QTime(9, 0));
        // The extra 59 seconds must not change the result, so a part-minute is dropped: 45 min 59
        // s still reads "45 min".
        QCOMPARE(FactureSallePdf::duree(debut, debut.addSecs(minutes * 60 + 59)), texte);
    }

    // Any code other than the two day types, here "semaine", falls back to the hourly label.
    void rentalTypes_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("libelle");
        QTest::newRow("half day") << u"demi_journee"_s << u"Demi-journée"_s;
        QTest::newRow("day") << u"journee"_s << u"Journée"_s;
        QTest::newRow("hour") << u"heure"_s << u"À l'heure"_s;
        QTest::newRow("unexpected") << u"semaine"_s << u"À l'heure"_s;
    }
    void rentalTypes()
    {
        QFETCH(QString, code);
        QFETCH(QString, libelle);
        ReservationSalle r = reservation();
        r.typeLocation = code;
        QVERIFY(lire(r, hotel()).contains(u"Salle : Salle Baobab  ("_s + libelle + u")"_s));
    }

    // Page sizes are in points, A4 595 × 842 and A5 420 × 595. The format match is case-sensitive,
    // so "a5" yields A4; empty name and role give an unsigned invoice.
    void pageFormatAndSignature_data()
    {
        QTest::addColumn<QString>("format");
        QTest::addColumn<QSize>("taille");
        QTest::addColumn<QString>("nom");
        QTest::addColumn<QString>("role");
        QTest::newRow("A4 signed") << u"A4"_s << QSize(595, 842) << u"Awa Kaboré"_s << u"Réceptionniste"_s;
        QTest::newRow("A5 signed") << u"A5"_s << QSize(420, 595) << u"Awa Kaboré"_s << u"Réceptionniste"_s;
        QTest::newRow("lower-case a5 is A4, unsigned")
            << u"a5"_s << QSize(595, 842) << QString() << QString();
    }
    void pageFormatAndSignature()
    {
        QFETCH(QString, format);
        QFETCH(QSize, taille);
        QFETCH(QString, nom);
        QFETCH(QString, role);
        ConfigHotel c = hotel();
        c.formatFacture = format;
        PdfReadBack pdf = lire(reservation(), c, 20000, nom, role);
        // Even with a deposit and a signature, the invoice must fit on one page.
        QCOMPARE(pdf.pageCount(), 1);
        QCOMPARE(pdf.pageSize(), taille);
        // The role text appears only when a role is supplied.
        QCOMPARE(pdf.contains(u"Réceptionniste"_s), !role.isEmpty());
        // The legal footer always carries RCCM, IFU and regime, separated by " | ".
        QVERIFY(pdf.contains(u"RCCM : BF-OUA-2019-B-1234  |  IFU : 00012345X  |  Regime : RNI"_s));
        // Only the signed rows call shoot(), under a name built from the format.
        if (!nom.isEmpty())
            pdf.shoot(u"facture_salle_"_s + format);
    }

    // Generates the invoice twice with a logo URL pointing at a local fake server; across both
    // runs the server must have served the logo exactly once.
    void logoFetchedOncePerAddress()
    {
        FakeServer server;
        server.on(u"logo.png"_s, pictureReply(logoPng()));
        QNetworkAccessManager network;
        ConfigHotel c = hotel();
        c.logoUrl = server.url() + u"/api/logo.png"_s;
        auto generer = [&]() {
            // The task takes its arguments by value and the manager through a QPointer, so the
            // coroutine frame owns its copies while it runs.
            auto tache = [](ReservationSalle r, ConfigHotel c,
                            QPointer<QNetworkAccessManager> n) -> QCoro::Task<QByteArray> {
                try {
                    co_return co_await FactureSallePdf::generer(r, c, u"Awa Kaboré"_s, u"Réceptionniste"_s,
                                                                20000, n);
                } catch (...) {
                    // Any exception becomes an empty byte array, so a failure shows up as an
                    // unreadable PDF in the checks rather than escaping waitFor.
                    co_return QByteArray();
                }
            };
            // QCoro::waitFor blocks until the task finishes, which makes each generation
            // synchronous for the assertions.
            return PdfReadBack(QCoro::waitFor(tache(reservation(), c, &network)));
        };
        QVERIFY(generer().readable());
        // The second invoice must still render correctly after the first run has fetched the logo.
        PdfReadBack second = generer();
        QVERIFY(second.contains(u"SALLE-00042"_s));
        QCOMPARE(server.count(u"logo.png"_s), 1);
        second.shoot(u"facture_salle_logo"_s);
    }
};

} // namespace FactureSallePdfTests

// QTEST_MAIN runs every private slot in turn, feeding each one the rows from its _data slot.
QTEST_MAIN(FactureSallePdfTests::FactureSallePdfTest)
#include "facture_salle_pdf_test.moc"
