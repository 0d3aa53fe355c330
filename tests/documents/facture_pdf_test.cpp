// The stay invoice, read back from its PDF: number, page format, header and footer lines, charges,
// tax rows, the one amount due, payments, signature, and the logo fetched once per address.
#include "documents/checkout_montants.h"
#include "documents/facture_pdf.h"
#include "models/config_hotel.h"
#include "models/folio.h"
#include "support/fake_server.h"
#include "support/logo_fixture.h"
#include "support/montants_lus.h"
#include "support/pdf_read_back.h"

#include <QMap>
#include <QNetworkAccessManager>
#include <QRegularExpression>
#include <QTest>

#include <cmath>

#include <QCoro/QCoroTask>

using namespace Qt::StringLiterals;

namespace FacturePdfTests {
namespace {

// A fixed issue date is passed to every rendering, so the date on the invoice number line is
// predictable.
const QDate aujourdhui(2026, 3, 14);

// Builds a charge line whose amount is price × quantity in double arithmetic. A rate of 0 leaves
// the line to the hotel's group rates, and everyFigureAddsUp counts such lines at 18 %.
FolioLigne ligne(const QString &type, const QString &description, int quantite, double prix,
                 double tauxTva = 0)
{
    FolioLigne l;
    l.type = type;
    l.description = description;
    l.quantite = quantite;
    l.prixUnitaire = prix;
    l.montant = prix * quantite;
    l.tauxTva = tauxTva;
    return l;
}

// Builds a payment with an optional reference. A payment printed without one shows "-" in the
// reference column.
Paiement paiement(const QString &mode, double montant, std::optional<QString> reference = std::nullopt)
{
    Paiement p;
    p.mode = mode;
    p.montant = montant;
    p.reference = std::move(reference);
    return p;
}

// Builds a stay whose arrival and departure are two days apart, which the tests expect to print as
// two nights. The id feeds the invoice number.
Folio folio(const QList<FolioLigne> &lignes = {}, const QList<Paiement> &paiements = {}, int id = 42)
{
    Folio f;
    f.id = id;
    f.client = u"OUEDRAOGO Aminata"_s;
    f.chambreNumero = u"12"_s;
    f.chambreType = u"Suite"_s;
    f.dateArrivee = QDateTime(QDate(2026, 3, 10), QTime(14, 0));
    f.dateDepart = QDateTime(QDate(2026, 3, 12), QTime(11, 0));
    f.lignes = lignes;
    f.paiements = paiements;
    return f;
}

// Builds a hotel under the RNI regime with 18 % on both groups and every price entered with tax
// included. Tests copy it and change one field at a time.
ConfigHotel hotel()
{
    ConfigHotel c;
    c.nom = u"Hôtel Les Palmiers"_s;
    c.enteteFacture = u"Hôtel *** — Affaires et séminaires"_s;
    c.adresse = u"Avenue Kwame Nkrumah"_s;
    c.ville = u"Ouagadougou"_s;
    c.pays = u"Burkina Faso"_s;
    c.telephone = u"+226 25 30 00 00"_s;
    c.mobile1 = u"+226 70 00 00 01"_s;
    c.rccm = u"BF-OUA-2019-B-1234"_s;
    c.ifu = u"00012345X"_s;
    c.numAutorisation = u"2019-045"_s;
    c.regimeFiscal = u"RNI"_s;
    c.siteWeb = u"www.lespalmiers.bf"_s;
    c.email = u"contact@lespalmiers.bf"_s;
    c.mentionsLegales = u"Merci de votre confiance."_s;
    c.tvaHebergement = 18;
    c.tvaAutres = 18;
    c.chambresPrixTtc = true;
    c.servicesPrixTtc = true;
    return c;
}

// Renders synchronously through FacturePdf::document with the fixed date. An empty logo argument
// means no logo is drawn.
PdfReadBack lire(const Folio &f, const ConfigHotel &c, const QString &nom = u"Awa Kaboré"_s,
                 const QString &role = u"Réceptionniste"_s, const QByteArray &logo = {})
{
    return PdfReadBack(FacturePdf::document(f, c, nom, role, logo, aujourdhui));
}

// The expected text goes through PdfReadBack::plain before the substring search in the read-back
// text.
bool contient(const QString &texte, const QString &attendu)
{
    return texte.contains(PdfReadBack::plain(attendu));
}

// The tests list labels and amounts in the order they are expected on the page.
bool enOrdre(const QString &texte, const QStringList &attendus)
{
    return PdfReadBack::inOrder(texte, attendus);
}

// Runs generer to its end; an exception becomes an empty document.
QByteArray generer(const Folio &f, const ConfigHotel &c, QNetworkAccessManager &network)
{
    // The lambda takes the folio and config by value, so their copies live in the coroutine frame
    // for the whole await. Any exception is caught and becomes an empty byte array, so a failure
    // shows up as an empty document rather than escaping the test.
    auto tache = [](Folio f, ConfigHotel c, QPointer<QNetworkAccessManager> n) -> QCoro::Task<QByteArray> {
        try {
            co_return co_await FacturePdf::generer(f, c, u"Awa Kaboré"_s, u"Réceptionniste"_s, n);
        } catch (...) {
            co_return QByteArray();
        }
    };
    // QCoro::waitFor drives the task to completion before returning its result.
    return QCoro::waitFor(tache(f, c, &network));
}

} // namespace

class FacturePdfTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The folio id is zero-padded to six digits; a seven-digit id prints whole.
    void numberTitleAndAuthor_data()
    {
        QTest::addColumn<int>("id");
        QTest::addColumn<QString>("numero");
        QTest::newRow("padded to six") << 42 << u"000042"_s;
        QTest::newRow("single digit") << 7 << u"000007"_s;
        QTest::newRow("longer ids whole") << 1234567 << u"1234567"_s;
    }
    void numberTitleAndAuthor()
    {
        QFETCH(int, id);
        QFETCH(QString, numero);
        PdfReadBack pdf = lire(folio({ligne(u"nuitee"_s, u"Nuitée suite"_s, 2, 35000)}, {}, id), hotel());
        QVERIFY(pdf.readable());
        // Two spaces separate the number from the issue date. The PDF title repeats the number
        // with the client, and the author is the hotel name.
        QVERIFY2(contient(pdf.text(), u"FACTURE N° "_s + numero + u"  DU 14/03/2026"_s),
                 qPrintable(pdf.text()));
        QCOMPARE(pdf.document().metaData(QPdfDocument::MetaDataField::Title).toString(),
                 u"Facture "_s + numero + u" - OUEDRAOGO Aminata"_s);
        QCOMPARE(pdf.document().metaData(QPdfDocument::MetaDataField::Author).toString(),
                 u"Hôtel Les Palmiers"_s);
    }

    // Page sizes are in PDF points: A4 is 595 × 842 and A5 is 420 × 595.
    void pageFormat_data()
    {
        QTest::addColumn<QString>("format");
        QTest::addColumn<QSize>("taille");
        QTest::newRow("A4") << u"A4"_s << QSize(595, 842);
        QTest::newRow("A5") << u"A5"_s << QSize(420, 595);
    }
    void pageFormat()
    {
        QFETCH(QString, format);
        QFETCH(QSize, taille);
        ConfigHotel c = hotel();
        c.formatFacture = format;
        // Two charges and one payment must fit on one page in both formats.
        const Folio f = folio(
            {ligne(u"nuitee"_s, u"Nuitée suite"_s, 2, 35000), ligne(u"restaurant"_s, u"Dîner"_s, 1, 12500)},
            {paiement(u"especes"_s, 50000)});
        PdfReadBack pdf = lire(f, c);
        QCOMPARE(pdf.pageCount(), 1);
        QCOMPARE(pdf.pageSize(), taille);
        pdf.shoot(u"facture_sejour_"_s + format);
    }

    void headerAndFooterLines()
    {
        ConfigHotel c = hotel();
        c.ville.clear(); // a country without a city is not shown
        c.telephone.clear();
        c.mobile1.clear();
        // With the landline and first mobile cleared, the second mobile still prints, and no "Tel
        // : " label does.
        c.mobile2 = u"+226 76 11 22 33"_s;
        const QString texte = lire(folio(), c).text();
        QVERIFY(contient(texte, u"Avenue Kwame Nkrumah"_s));
        QVERIFY(!contient(texte, u"Burkina Faso"_s));
        QVERIFY(contient(texte, u"+226 76 11 22 33"_s));
        QVERIFY(!contient(texte, u"Tel : "_s));
        QVERIFY(contient(
            texte,
            u"RCCM : BF-OUA-2019-B-1234  |  IFU : 00012345X  |  N° Autor. : 2019-045  |  Regime : RNI"_s));
        QVERIFY(contient(texte, u"Site : www.lespalmiers.bf  |  Email : contact@lespalmiers.bf"_s));
        QVERIFY(contient(texte, u"Merci de votre confiance."_s));
        // A one-page invoice carries no page footer.
        QVERIFY(!contient(texte, u"Page "_s));

        // A default config, with no signer or role, still renders. The shown name and the author
        // then fall back to a fixed text.
        ConfigHotel vide;
        PdfReadBack pdf = lire(folio(), vide, QString(), QString());
        QVERIFY(contient(pdf.text(), u"BIVORA"_s));
        QCOMPARE(pdf.document().metaData(QPdfDocument::MetaDataField::Author).toString(), u"BIVORA"_s);
    }

    void clientBoxAndCharges()
    {
        // The "nuitee" type prints under "Nuitée" and "pressing" under "Divers"; the second line
        // carries its own 18 % rate.
        const Folio f = folio({ligne(u"nuitee"_s, u"Nuitée suite"_s, 2, 35400),
                               ligne(u"pressing"_s, u"Chemise"_s, 3, 1180, 18)});
        const QString texte = lire(f, hotel()).text();
        QVERIFY(contient(texte, u"DOIT : OUEDRAOGO Aminata"_s));
        // The two nights come from the arrival and departure dates.
        QVERIFY(contient(texte, u"Chambre : 12 · Suite  —  2 nuit(s)"_s));
        QVERIFY(contient(texte, u"Arrivée : 10/03/2026  —  Départ : 12/03/2026"_s));
        // Prices including tax are shown before tax: 35 400 → 30 000, 1 180 → 1 000.
        QVERIFY(enOrdre(texte, {u"DÉTAIL DES CHARGES"_s, u"Nuitée"_s, u"Nuitée suite"_s, u"2"_s,
                                u"30 000 FCFA"_s, u"60 000 FCFA"_s, u"Divers"_s, u"Chemise"_s, u"3"_s,
                                u"1 000 FCFA"_s, u"3 000 FCFA"_s}));
    }

    // Other services are taxed at 10 % here. Nights of 11 800 at 18 % are 10 000 + 1 800; the
    // pool's 1 050 at its own 5 % is 1 000 + 50; laundry's 1 100 at 10 % is 1 000 + 100. Groups
    // print accommodation first, then own-rate groups, then other services, then the grand totals
    // 12 000, 1 950 and 13 950.
    void taxRowsInDisplayOrder()
    {
        ConfigHotel c = hotel();
        c.tvaAutres = 10;
        const Folio f =
            folio({ligne(u"nuitee"_s, u"Nuitée"_s, 1, 11800), ligne(u"blanchisserie"_s, u"Linge"_s, 1, 1100),
                   ligne(u"loisirs"_s, u"Piscine"_s, 1, 1050, 5)});
        const QString texte = lire(f, c).text();
        QVERIFY2(
            enOrdre(texte, {u"TOTAL HTVA Hébergement & Restauration"_s, u"10 000 FCFA"_s, u"TVA (18 %)"_s,
                            u"1 800 FCFA"_s, u"TOTAL HTVA (5 %)"_s, u"1 000 FCFA"_s, u"TVA (5 %)"_s,
                            u"50 FCFA"_s, u"TOTAL HTVA Autres services"_s, u"1 000 FCFA"_s, u"TVA (10 %)"_s,
                            u"100 FCFA"_s, u"TOTAL HTVA"_s, u"12 000 FCFA"_s, u"TOTAL TVA"_s, u"1 950 FCFA"_s,
                            u"TOTAL TTC"_s, u"13 950 FCFA"_s}),
            qPrintable(texte));
        // Without a tourist tax, no separate amount-due row is printed.
        QVERIFY(!contient(texte, u"TOTAL À PAYER"_s));
    }

    // Every printed column adds up to its printed total: the amounts of the charges to the total before
    // tax, the groups to "TOTAL HTVA" and "TOTAL TVA", those two to "TOTAL TTC".
    void columnsAddUp_data()
    {
        QTest::addColumn<QList<FolioLigne>>("lignes");
        QTest::addColumn<ConfigHotel>("config");
        QTest::addColumn<QStringList>("totaux"); // label and amount, in order
        ConfigHotel dixPourcent = hotel();
        dixPourcent.tvaAutres = 10;
        // 3 000 / 1.18 = 2 542.37, which gives 2 542 and 458 of tax. 4 000 / 1.10 = 3 636.36,
        // which gives 3 636 and 364. The grand totals are their sums.
        QTest::newRow("restaurant at 18 % and laundry at 10 %, with tax")
            << QList<FolioLigne>{ligne(u"restaurant"_s, u"Dîner"_s, 1, 3000),
                                 ligne(u"blanchisserie"_s, u"Linge"_s, 1, 4000)}
            << dixPourcent
            << QStringList{u"TOTAL HTVA Hébergement & Restauration 2 542 FCFA"_s,
                           u"TVA (18 %) 458 FCFA"_s,
                           u"TOTAL HTVA Autres services 3 636 FCFA"_s,
                           u"TVA (10 %) 364 FCFA"_s,
                           u"TOTAL HTVA 6 178 FCFA"_s,
                           u"TOTAL TVA 822 FCFA"_s,
                           u"TOTAL TTC 7 000 FCFA"_s};
        QList<FolioLigne> quarante;
        for (int i = 0; i < 44; ++i)
            quarante.append(ligne(u"restaurant"_s, u"Consommation"_s, 1, 1000));
        // 44 000 / 1.18 = 37 288.14, which gives 37 288. One row alone is 847.46, and 44 rows of
        // 847 would print 37 268, so the printed rows must be apportioned for the column check
        // below to pass. With one group, no grand-total rows are expected.
        QTest::newRow("44 lines of 1 000 with tax at 18 %")
            << quarante << hotel()
            << QStringList{u"TOTAL HTVA Hébergement & Restauration 37 288 FCFA"_s, u"TVA (18 %) 6 712 FCFA"_s,
                           u"TOTAL TTC 44 000 FCFA"_s};
        ConfigHotel avantTaxe = dixPourcent;
        avantTaxe.chambresPrixTtc = false;
        avantTaxe.servicesPrixTtc = false;
        const QList<FolioLigne> fractions{ligne(u"nuitee"_s, u"Nuitée"_s, 1, 1025),
                                          ligne(u"blanchisserie"_s, u"Linge"_s, 3, 2475)};
        // Before tax, halves round away from zero: 18 % of 1 025 is 184.5 → 185, and 10 % of 7 425
        // is 742.5 → 743. 1 025 + 185 + 7 425 + 743 = 9 378.
        QTest::newRow("ending in 25 and 75, before tax")
            << fractions << avantTaxe
            << QStringList{u"TOTAL HTVA Hébergement & Restauration 1 025 FCFA"_s,
                           u"TVA (18 %) 185 FCFA"_s,
                           u"TOTAL HTVA Autres services 7 425 FCFA"_s,
                           u"TVA (10 %) 743 FCFA"_s,
                           u"TOTAL HTVA 8 450 FCFA"_s,
                           u"TOTAL TVA 928 FCFA"_s,
                           u"TOTAL TTC 9 378 FCFA"_s};
        // With tax included, 1 025 / 1.18 = 868.64 → 869, leaving 156 of tax, and 7 425 / 1.10 is
        // exactly 6 750. The total with tax stays the 8 450 charged.
        QTest::newRow("ending in 25 and 75, with tax")
            << fractions << dixPourcent
            << QStringList{u"TOTAL HTVA Hébergement & Restauration 869 FCFA"_s,
                           u"TVA (18 %) 156 FCFA"_s,
                           u"TOTAL HTVA Autres services 6 750 FCFA"_s,
                           u"TVA (10 %) 675 FCFA"_s,
                           u"TOTAL HTVA 7 619 FCFA"_s,
                           u"TOTAL TVA 831 FCFA"_s,
                           u"TOTAL TTC 8 450 FCFA"_s};
        // A hotel that charges no tax shows the prices it charges, whatever its price flags.
        ConfigHotel sansTva = hotel();
        sansTva.regimeFiscal = u"RSI"_s;
        // 2 × 11 800 + 2 200 = 25 800 is printed as charged, with only the total rows.
        QTest::newRow("no tax regime with price flags")
            << QList<FolioLigne>{ligne(u"nuitee"_s, u"Nuitée"_s, 2, 11800),
                                 ligne(u"restaurant"_s, u"Dîner"_s, 1, 2200)}
            << sansTva << QStringList{u"TOTAL TTC 25 800 FCFA"_s, u"TOTAL 25 800 FCFA"_s};
    }
    void columnsAddUp()
    {
        QFETCH(QList<FolioLigne>, lignes);
        QFETCH(ConfigHotel, config);
        QFETCH(QStringList, totaux);
        // Both formats must print the same totals, and each must have its rows add up.
        for (const QString &format : {u"A4"_s, u"A5"_s}) {
            config.formatFacture = format;
            PdfReadBack pdf = lire(folio(lignes), config);
            const QString texte = pdf.allText();
            QVERIFY2(enOrdre(texte, totaux), qPrintable(texte));

            // The amount column: quantity, unit price, amount, on each row.
            static const QRegularExpression rangee(
                u"(\\d+) (\\d{1,3}(?: \\d{3})*(?:,\\d+)?) FCFA (\\d{1,3}(?: \\d{3})*) FCFA"_s);
            // Spaces are stripped before conversion, so "37 288" reads as 37288.
            const auto nombre = [](QString t) { return t.remove(u' ').toDouble(); };
            double colonne = 0;
            qsizetype rangees = 0;
            for (auto it = rangee.globalMatch(texte); it.hasNext(); ++rangees)
                colonne += nombre(it.next().captured(3));
            // One match per charge line shows that every row was printed in readable form, across
            // all pages.
            QCOMPARE(rangees, lignes.size());
            // The total before tax is the first amount printed after "TOTAL HTVA" (one group: its own
            // label's); without tax, the total with tax.
            const QRegularExpression htva(u"TOTAL HTVA[^0-9]* (\\d{1,3}(?: \\d{3})*) FCFA"_s);
            const QRegularExpression ttc(u"TOTAL TTC (\\d{1,3}(?: \\d{3})*) FCFA"_s);
            // "TOTAL TVA" prints only with several groups; the grand "TOTAL HTVA" is then the one
            // followed straight by a digit. With one group, the first "TOTAL HTVA" is that group's
            // own label, and the amount is taken after its label text. With no such label, as
            // under the no-tax regime, the total with tax stands in.
            const bool plusieurs = texte.contains(u"TOTAL TVA"_s);
            const QString avant = plusieurs ? u"TOTAL HTVA "_s : u"TOTAL HTVA"_s;
            const qsizetype ou =
                plusieurs ? texte.indexOf(QRegularExpression(u"TOTAL HTVA \\d"_s)) : texte.indexOf(avant);
            const double totalHt =
                ou >= 0 ? nombre(htva.match(texte, ou).captured(1)) : nombre(ttc.match(texte).captured(1));
            // The row amounts are whole francs, so their double sum is exact and must equal the
            // printed total.
            QCOMPARE(colonne, totalHt);
        }
    }

    // A stay whose lines carry their own rates (restaurant 10 %, pool 5.5 %), half francs in prices and
    // payments, and a tourist tax of 612.75 a night, read back, short or long: each row's quantity times
    // its printed unit price is its amount; each group's base and tax add up to what the group charged
    // (prices include the tax); the groups add up to "TOTAL HTVA" and "TOTAL TVA", which add up to
    // "TOTAL TTC", the charges rounded once; the payments add up to "Total payé"; and the balance is the
    // printed amount due less the printed payments, the very figure the check-out asks for.
    void everyFigureAddsUp_data()
    {
        QTest::addColumn<QList<FolioLigne>>("lignes");
        QTest::addColumn<QList<double>>("paiements");
        QTest::newRow("mixed rates and three payments of 1 000.5")
            << QList<FolioLigne>{ligne(u"nuitee"_s, u"Nuitée"_s, 3, 48000.5),
                                 ligne(u"restaurant"_s, u"Dîner"_s, 2, 7250.5, 10),
                                 ligne(u"loisirs"_s, u"Piscine"_s, 3, 2500, 5.5),
                                 ligne(u"bar"_s, u"Jus"_s, 3, 1000)}
            << QList<double>{1000.5, 1000.5, 1000.5};
        QTest::newRow("three equal nights with 18 % inside")
            << QList<FolioLigne>{ligne(u"nuitee"_s, u"Nuitée"_s, 1, 48000),
                                 ligne(u"nuitee"_s, u"Nuitée"_s, 1, 48000),
                                 ligne(u"nuitee"_s, u"Nuitée"_s, 1, 48000)}
            << QList<double>{};
        // A negative charge with its own rate: the group sums and the single rounding must hold
        // with a refund too.
        QTest::newRow("a refund line")
            << QList<FolioLigne>{ligne(u"nuitee"_s, u"Nuitée"_s, 2, 25000.5),
                                 ligne(u"divers"_s, u"Geste commercial"_s, 1, -3000.5, 5.5)}
            << QList<double>{20000.25};
        const QList<FolioLigne> modeles{ligne(u"nuitee"_s, u"Nuitée"_s, 1, 25000),
                                        ligne(u"restaurant"_s, u"Dîner"_s, 2, 4499, 10),
                                        ligne(u"loisirs"_s, u"Piscine"_s, 1, 2500.5, 5.5),
                                        ligne(u"bar"_s, u"Jus"_s, 3, 1000),
                                        ligne(u"room_service"_s, u"Petit-déjeuner"_s, 1, 3999.75),
                                        ligne(u"divers"_s, u"Parking"_s, 1, 1501, 20),
                                        ligne(u"restaurant"_s, u"Déjeuner"_s, 1, 7777)};
        // Lines are taken from the seven models in steps of 5. Since 5 and 7 share no factor,
        // every model appears once in each run of seven lines.
        for (const int n : {20, 47, 73}) {
            QList<FolioLigne> lignes;
            for (int i = 0; i < n; ++i)
                lignes.append(modeles[(i * 5) % modeles.size()]);
            QTest::addRow("%d lines at five rates", n) << lignes << QList<double>{50000.5, 1000, 999.5};
        }
    }
    void everyFigureAddsUp()
    {
        QFETCH(QList<FolioLigne>, lignes);
        QFETCH(QList<double>, paiements);
        ConfigHotel c = hotel();
        // A tourist tax of 612.75 over eleven nights is 6 740.25, never a whole franc.
        c.tdt = 612.75;
        QList<Paiement> verses;
        for (const double montant : paiements)
            verses.append(paiement(u"especes"_s, montant));
        Folio f = folio(lignes, verses);
        f.dateDepart = f.dateArrivee.addDays(11);
        const QString t = lire(f, c).allText();
        // The amount pattern brings one capture group into each expression it is spliced into,
        // which the group numbers below rely on.
        const QString m = MontantsLus::motif;

        // Rows: type, description, quantity, unit price (its decimals kept), amount.
        const QRegularExpression rangee(
            u"(\\d+) (\\d{1,3}(?: \\d{3})*(?:,\\d+)?|-\\d{1,3}(?: \\d{3})*(?:,\\d+)?) FCFA "_s + m +
            u" FCFA"_s);
        qint64 lignesHt = 0;
        qsizetype lues = 0;
        // Only the text after the charges heading is searched. The unit price may be negative and
        // keep its decimal comma, which is converted to a point before parsing.
        for (const QRegularExpressionMatch &r : rangee.globalMatch(t.section(u"DÉTAIL DES CHARGES"_s, 1))) {
            const double unite = QString(r.captured(2)).remove(u' ').replace(u',', u'.').toDouble();
            const qint64 montant = MontantsLus::valeur(r.captured(3));
            // Quantity × printed unit price must land within one franc of the printed amount.
            QVERIFY2(std::abs(r.captured(1).toDouble() * unite - double(montant)) < 1,
                     qPrintable(r.captured(0)));
            lignesHt += montant;
            ++lues;
        }
        QCOMPARE(lues, lignes.size());

        // Groups: amount before tax, then its tax at its rate; together what the group charged.
        QMap<double, double> chargesParTaux;
        double charges = 0;
        for (const FolioLigne &l : lignes) {
            // Lines without a rate of their own are counted under 18 %, the hotel's rate for both
            // groups. The key is matched against the rate read from each group's tax label.
            chargesParTaux[l.tauxTva > 0 ? l.tauxTva : 18] += l.montant;
            charges += l.montant;
        }
        // Capture 1 is a group's own rate, 2 its base, 3 the printed tax rate and 4 the tax.
        const QRegularExpression groupe(
            u"TOTAL HTVA (?:Hébergement & Restauration|Autres services|\\((\\d+(?:,\\d+)?) %\\)) "_s + m +
            u" FCFA TVA \\((\\d+(?:,\\d+)?) %\\) "_s + m + u" FCFA"_s);
        qint64 groupesHt = 0, groupesTva = 0;
        for (const QRegularExpressionMatch &g : groupe.globalMatch(t)) {
            const qint64 ht = MontantsLus::valeur(g.captured(2));
            const qint64 tva = MontantsLus::valeur(g.captured(4));
            const double taux = QString(g.captured(3)).replace(u',', u'.').toDouble();
            // A group's base plus its tax must be within one franc of its charges. The base must
            // be the charges taken out of tax and rounded once: 7 500 at 5.5 % gives 7 500 × 100 /
            // 105.5 = 7 109.
            QVERIFY2(std::abs(double(ht + tva) - chargesParTaux.value(taux)) < 1, qPrintable(g.captured(0)));
            QCOMPARE(ht, std::llround(chargesParTaux.value(taux) * 100 / (100 + taux)));
            groupesHt += ht;
            groupesTva += tva;
        }
        // With one group no grand totals are printed, so the group sums stand in.
        const bool plusieurs = t.contains(u"TOTAL TVA"_s);
        const qint64 totalHt = plusieurs ? MontantsLus::apres(t, u"TOTAL HTVA"_s, u"FCFA"_s) : groupesHt;
        const qint64 totalTva = plusieurs ? MontantsLus::apres(t, u"TOTAL TVA"_s, u"FCFA"_s) : groupesTva;
        QCOMPARE(groupesHt, totalHt);
        QCOMPARE(groupesTva, totalTva);
        QCOMPARE(lignesHt, totalHt);
        const qint64 ttc = MontantsLus::apres(t, u"TOTAL TTC"_s, u"FCFA"_s);
        QCOMPARE(totalHt + totalTva, ttc);
        // The total with tax is the exact charges rounded once.
        QCOMPARE(ttc, std::llround(charges));

        // The tourist tax: its printed unit times the nights, within the franc that makes the amount due
        // the charges and the tax rounded once.
        const qint64 tdt = MontantsLus::apres(t, u"TDT (612,75 × 11 nuit(s))"_s, u"FCFA"_s);
        QVERIFY2(std::abs(double(tdt) - 612.75 * 11) < 1, qPrintable(t));
        const qint64 du = MontantsLus::apres(t, u"TOTAL À PAYER"_s, u"FCFA"_s);
        // The amount due is both the total with tax plus the printed tourist tax and the exact sum
        // rounded once. Any franc lost to rounding therefore lands on the tourist-tax row.
        QCOMPARE(du, ttc + tdt);
        QCOMPARE(du, std::llround(charges + 612.75 * 11));
        // "Montant total" must repeat the same amount due.
        QCOMPARE(MontantsLus::apres(t, u"Montant total"_s, u"FCFA"_s), du);

        double exactPaye = 0;
        for (const double p : paiements)
            exactPaye += p;
        const qint64 paye = MontantsLus::apres(t, u"Total payé"_s, u"FCFA"_s);
        // Three payments of 1 000.5 total 3 001.5, which must print as 3 002.
        QCOMPARE(paye, qint64(std::llround(exactPaye)));
        if (!paiements.isEmpty()) {
            // The payment table lies between its heading and the balance box, and its rows must
            // add up to the printed total paid.
            const QString tableau = t.section(u"PAIEMENTS ENREGISTRÉS"_s, 1).section(u"SOLDE"_s, 0, 0);
            qint64 somme = 0;
            for (const QRegularExpressionMatch &p : QRegularExpression(m + u" FCFA"_s).globalMatch(tableau))
                somme += MontantsLus::valeur(p.captured(1));
            QCOMPARE(somme, paye);
        }
        QCOMPARE(MontantsLus::apres(t, u"Solde restant"_s, u"FCFA"_s), du - paye);
        // The check-out calculation must ask for the same balance as the printed one.
        QCOMPARE(qint64(CheckoutMontants::calculer(f, c, 0).du), du - paye);
    }

    void touristTax()
    {
        ConfigHotel c = hotel();
        // 2 × 1 000 of tourist tax is added after the total with tax: 70 800 + 2 000 = 72 800 due.
        c.tdt = 1000;
        const Folio f = folio({ligne(u"nuitee"_s, u"Nuitée suite"_s, 2, 35400)});
        QVERIFY(enOrdre(lire(f, c).text(), {u"TDT (1 000  × 2 nuit(s))"_s, u"2 000 FCFA"_s, u"TOTAL TTC"_s,
                                            u"70 800 FCFA"_s, u"TOTAL À PAYER"_s, u"72 800 FCFA"_s}));

        // Inside the night prices: the night row without it, then a row of its own.
        ConfigHotel incluse;
        // With the tax inside the night price, 15 000 prints as 14 000 a night, and the tax
        // becomes a charge row of 2 × 1 000. 2 × 14 000 + 2 000 is still the 30 000 charged, and
        // no separate amount-due row is printed.
        incluse.tdt = 1000;
        incluse.tdtIncluse = true;
        const QString texte = lire(folio({ligne(u"nuitee"_s, u"Nuitée"_s, 2, 15000)}), incluse).text();
        QVERIFY2(enOrdre(texte,
                         {u"Nuitée"_s, u"14 000 FCFA"_s, u"28 000 FCFA"_s, u"TDT"_s,
                          u"Taxe de Développement Touristique"_s, u"2"_s, u"1 000 FCFA"_s, u"2 000 FCFA"_s}),
                 qPrintable(texte));
        QVERIFY(!contient(texte, u"TOTAL À PAYER"_s));
    }

    // Charges entered before tax in an RNI hotel: the client owes the amount with tax, and every
    // balance on the sheet says so.
    void oneAmountDueEverywhere_data()
    {
        // A 10 000 night entered before tax at 18 % owes 11 800. Paying 10 000 leaves 1 800;
        // paying 11 800 or more settles it, and the 200 overpaid shows as the settled amount.
        QTest::addColumn<double>("paye");
        QTest::addColumn<QString>("soldeClient");
        QTest::addColumn<QString>("boiteSolde");
        QTest::newRow("paid the charges without tax")
            << 10000.0 << u"Solde restant 1 800 FCFA"_s << u"SOLDE RESTANT : 1 800 FCFA"_s;
        QTest::newRow("paid in full") << 11800.0 << u"Solde réglé 0 FCFA"_s << u"SOLDE - Paiement complet"_s;
        QTest::newRow("overpaid") << 12000.0 << u"Solde réglé 200 FCFA"_s << u"SOLDE - Paiement complet"_s;
    }
    void oneAmountDueEverywhere()
    {
        QFETCH(double, paye);
        QFETCH(QString, soldeClient);
        QFETCH(QString, boiteSolde);
        ConfigHotel c = hotel();
        c.chambresPrixTtc = false;
        const Folio f = folio({ligne(u"nuitee"_s, u"Nuitée"_s, 1, 10000)},
                              {paiement(u"mobile_money"_s, paye, u"MM-889"_s)});
        const QString texte = lire(f, c).text();
        QVERIFY2(enOrdre(texte, {u"Montant total 11 800 FCFA"_s, u"Total payé"_s, soldeClient}),
                 qPrintable(texte));
        QVERIFY(enOrdre(texte, {u"PAIEMENTS ENREGISTRÉS"_s, u"Mobile Money"_s, u"MM-889"_s, boiteSolde}));
        // "Paiement complet" appears exactly when the expected balance box is the settled one.
        QCOMPARE(contient(texte, u"Paiement complet"_s), boiteSolde.contains(u"Paiement complet"_s));
    }

    void nothingChargedNothingPaid()
    {
        // An empty folio prints a placeholder, zero totals and a zero balance, with no payment
        // section.
        const QString texte = lire(folio(), hotel()).text();
        QVERIFY(contient(texte, u"Aucune charge enregistrée"_s));
        QVERIFY(contient(texte, u"Solde restant 0 FCFA"_s));
        QVERIFY(!contient(texte, u"PAIEMENTS ENREGISTRÉS"_s));
        QVERIFY(enOrdre(texte, {u"TOTAL TTC"_s, u"0 FCFA"_s, u"TOTAL"_s, u"0 FCFA"_s}));
    }

    // Payments with half-francs: "Total payé" is rounded once and the payment rows are apportioned to
    // it (each rounded on its own they printed 150 001 + 200 001 + 75 025 + 99 999 = 525 026).
    void paymentRowsAddUpToTotalPaid()
    {
        const Folio f =
            folio({ligne(u"nuitee"_s, u"Nuitée suite"_s, 15, 35000)},
                  {paiement(u"especes"_s, 150000.5), paiement(u"carte"_s, 200000.5, u"TPE"_s),
                   paiement(u"mobile_money"_s, 75024.5, u"OM"_s), paiement(u"virement"_s, 99999, u"VIR"_s)});
        const QString texte = lire(f, hotel()).text();
        QVERIFY2(contient(texte, u"Total payé 525 025 FCFA"_s), qPrintable(texte));
        const QString tableau = texte.section(u"PAIEMENTS ENREGISTRÉS"_s, 1).section(u"SOLDE"_s, 0, 0);
        // Each payment row ends in an amount, taken as the digits and spaces before "FCFA".
        static const QRegularExpression montant(u"([0-9][0-9 ]*) FCFA"_s);
        double somme = 0;
        int rangees = 0;
        for (auto it = montant.globalMatch(tableau); it.hasNext(); ++rangees)
            somme += it.next().captured(1).remove(u' ').toDouble();
        QCOMPARE(rangees, 4);
        // The exact 525 024.5 rounded once is 525 025, and the four rows must add up to it.
        QCOMPARE(somme, 525025.0);
    }

    void paymentModes_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QString>("libelle");
        QTest::newRow("cash") << u"especes"_s << u"Espèces"_s;
        QTest::newRow("card") << u"carte"_s << u"Carte bancaire"_s;
        QTest::newRow("transfer") << u"virement"_s << u"Virement bancaire"_s;
        QTest::newRow("cheque") << u"cheque"_s << u"Chèque"_s;
        QTest::newRow("credit") << u"credit"_s << u"Crédit"_s;
        // An unknown mode code prints as it is.
        QTest::newRow("unknown code") << u"bon_cadeau"_s << u"bon_cadeau"_s;
    }
    void paymentModes()
    {
        QFETCH(QString, mode);
        QFETCH(QString, libelle);
        const Folio f = folio({ligne(u"bar"_s, u"Jus"_s, 1, 2000)}, {paiement(mode, 2000)});
        // Without a reference, the reference column shows "-".
        QVERIFY(enOrdre(lire(f, hotel()).text(), {u"Mode de paiement"_s, u"Référence"_s, u"Montant"_s,
                                                  libelle, u"-"_s, u"2 000 FCFA"_s}));
    }

    void signature_data()
    {
        QTest::addColumn<QString>("nom");
        QTest::addColumn<QString>("role");
        QTest::addColumn<QStringList>("lignes");
        // The role prints before the name; an empty name or role prints nothing in its place.
        QTest::newRow("name and role")
            << u"Awa Kaboré"_s << u"Réceptionniste"_s << QStringList{u"Réceptionniste"_s, u"Awa Kaboré"_s};
        QTest::newRow("role alone") << QString() << u"Directeur"_s << QStringList{u"Directeur"_s};
        QTest::newRow("neither") << QString() << QString() << QStringList();
    }
    void signature()
    {
        QFETCH(QString, nom);
        QFETCH(QString, role);
        QFETCH(QStringList, lignes);
        const QString texte = lire(folio(), hotel(), nom, role).text();
        QVERIFY(enOrdre(texte, QStringList{u"TOTAL TTC"_s} + lignes));
        // The role appears nowhere when it is not given.
        QVERIFY(!contient(texte, u"Réceptionniste"_s) || lignes.contains(u"Réceptionniste"_s));
    }

    // 45 charges of 5 900 make 265 500, and after 100 000 paid, 165 500 remains. The hotel name
    // and the footer text must appear on every page, and the balance and signature on the last.
    void longFolioFlowsOverPages()
    {
        QList<FolioLigne> lignes;
        for (int i = 1; i <= 45; ++i)
            lignes.append(ligne(u"restaurant"_s, u"Consommation n° %1"_s.arg(i), 1, 5900));
        PdfReadBack pdf = lire(folio(lignes, {paiement(u"carte"_s, 100000, u"TPE-55"_s)}), hotel());
        QVERIFY(pdf.pageCount() >= 2);
        const int derniere = pdf.pageCount() - 1;
        for (int page = 0; page <= derniere; ++page) {
            QVERIFY(contient(pdf.text(page), u"Hôtel Les Palmiers"_s));
            QVERIFY(contient(pdf.text(page), u"Merci de votre confiance."_s));
        }
        QVERIFY(contient(pdf.allText(), u"Consommation n° 45"_s));
        QVERIFY(contient(pdf.text(derniere), u"SOLDE RESTANT : 165 500 FCFA"_s));
        QVERIFY(contient(pdf.text(derniere), u"Awa Kaboré"_s));
        pdf.shoot(u"facture_sejour_longue"_s);
    }

    // A short stay is one A4 page, signature included, even with a logo and a tourist tax.
    void shortStayFitsOnePage()
    {
        ConfigHotel c = hotel();
        c.tdt = 1000;
        const Folio f =
            folio({ligne(u"nuitee"_s, u"Nuitée suite"_s, 2, 35000),
                   ligne(u"restaurant"_s, u"Dîner"_s, 1, 12500), ligne(u"bar"_s, u"Jus"_s, 2, 1500)},
                  {paiement(u"especes"_s, 50000)});
        PdfReadBack pdf = lire(f, c, u"Awa Kaboré"_s, u"Réceptionniste"_s, logoPng());
        QCOMPARE(pdf.pageCount(), 1);
        QVERIFY(enOrdre(pdf.text(), {u"SOLDE RESTANT"_s, u"Réceptionniste"_s, u"Awa Kaboré"_s}));
        pdf.shoot(u"facture_sejour_courte"_s);
    }

    // An ordinary stay, up to six lines and three payments, is one A4 page with its balance box and its
    // signature; on A5, a short one is too.
    void ordinaryStayFitsOnePage_data()
    {
        QTest::addColumn<QString>("format");
        QTest::addColumn<int>("lignes");
        QTest::addColumn<int>("paiements");
        // Eighteen A4 combinations and two A5 ones.
        for (int n = 1; n <= 6; ++n)
            for (int p = 1; p <= 3; ++p)
                QTest::addRow("A4, %d lines, %d payments", n, p) << u"A4"_s << n << p;
        for (int n = 1; n <= 2; ++n)
            QTest::addRow("A5, %d lines, 1 payment", n) << u"A5"_s << n << 1;
    }
    void ordinaryStayFitsOnePage()
    {
        QFETCH(QString, format);
        QFETCH(int, lignes);
        QFETCH(int, paiements);
        ConfigHotel c = hotel();
        c.formatFacture = format;
        c.tdt = 1000;
        const QList<FolioLigne> sejour{ligne(u"nuitee"_s, u"Nuitée suite"_s, 2, 35000),
                                       ligne(u"restaurant"_s, u"Dîner"_s, 1, 12500),
                                       ligne(u"bar"_s, u"Jus de bissap"_s, 2, 1500),
                                       ligne(u"blanchisserie"_s, u"Pressing chemises"_s, 3, 1000),
                                       ligne(u"loisirs"_s, u"Piscine"_s, 1, 3000),
                                       ligne(u"room_service"_s, u"Petit-déjeuner en chambre"_s, 2, 4500)};
        const QList<Paiement> verses{paiement(u"especes"_s, 20000), paiement(u"carte"_s, 15000, u"TPE-55"_s),
                                     paiement(u"mobile_money"_s, 5000, u"OM-1234"_s)};
        // first(n) takes the first n charges and payments.
        PdfReadBack pdf = lire(folio(sejour.first(lignes), verses.first(paiements)), c, u"Awa Kaboré"_s,
                               u"Réceptionniste"_s, logoPng());
        // Only the fullest A4 case and the A5 cases are shot.
        if ((lignes == 6 && paiements == 3) || format == u"A5")
            pdf.shoot(u"facture_sejour_ordinaire_%1_%2"_s.arg(format).arg(lignes));
        QCOMPARE(pdf.pageCount(), 1);
        QVERIFY(enOrdre(pdf.text(), {u"SOLDE RESTANT"_s, u"Réceptionniste"_s, u"Awa Kaboré"_s}));
    }

    // Mixed rates (three tax groups), a tourist tax and the hotel's full identity, at every length up to
    // eight lines and three payments: nothing stands over anything or leaves its page, a short stay is
    // one page, and a longer one takes its payments, balance and signature over whole.
    void mixedRatesAtEveryLength_data()
    {
        QTest::addColumn<int>("lignes");
        QTest::addColumn<int>("paiements");
        for (int n = 1; n <= 8; ++n)
            for (int p = 0; p <= 3; ++p)
                QTest::addRow("%d lines, %d payments", n, p) << n << p;
    }
    void mixedRatesAtEveryLength()
    {
        QFETCH(int, lignes);
        QFETCH(int, paiements);
        ConfigHotel c = hotel();
        c.tdt = 1000;
        c.mobile2 = u"+226 70 00 00 02"_s;
        c.mobile3 = u"+226 70 00 00 03"_s;
        const QList<FolioLigne> sejour{ligne(u"nuitee"_s, u"Nuitée suite"_s, 2, 35000),
                                       ligne(u"restaurant"_s, u"Dîner"_s, 1, 12500, 10),
                                       ligne(u"loisirs"_s, u"Piscine"_s, 2, 3000, 5.5),
                                       ligne(u"bar"_s, u"Jus de bissap"_s, 2, 1500, 10),
                                       ligne(u"blanchisserie"_s, u"Pressing chemises"_s, 3, 1000),
                                       ligne(u"room_service"_s, u"Petit-déjeuner en chambre"_s, 2, 4500),
                                       ligne(u"loisirs"_s, u"Jeux"_s, 1, 2000.5, 5.5),
                                       ligne(u"restaurant"_s, u"Déjeuner"_s, 1, 9000, 10)};
        const QList<Paiement> verses{paiement(u"especes"_s, 20000.5),
                                     paiement(u"carte"_s, 15000, u"TPE-55"_s),
                                     paiement(u"mobile_money"_s, 5000, u"OM-1234"_s)};
        PdfReadBack pdf = lire(folio(sejour.first(lignes), verses.first(paiements)), c, u"Awa Kaboré"_s,
                               u"Réceptionniste"_s, logoPng());
        // An empty result passes; otherwise the text returned becomes the failure message.
        const QString faute = pdf.layoutFault(36);
        QVERIFY2(faute.isEmpty(), qPrintable(faute));
        // Three tax groups and a tourist tax make a tall totals block: past a few lines and payments the
        // payments, balance and signature go over to a second page together.
        if (lignes <= 2 && lignes + paiements <= 4)
            QCOMPARE(pdf.pageCount(), 1);
        // A longer stay may take a second page but never a third, and the last page must carry the
        // role and then the name.
        QVERIFY(pdf.pageCount() <= 2);
        const int derniere = pdf.pageCount() - 1;
        QVERIFY(enOrdre(pdf.text(derniere), {u"Réceptionniste"_s, u"Awa Kaboré"_s}));
        // With payments, their heading, the balance box and the signature all sit on the last
        // page.
        if (paiements > 0)
            QVERIFY(enOrdre(pdf.text(derniere),
                            {u"PAIEMENTS ENREGISTRÉS"_s, u"SOLDE RESTANT"_s, u"Awa Kaboré"_s}));
        if (lignes == 8 && paiements == 3)
            pdf.shoot(u"facture_sejour_taux_mixtes"_s);
    }

    // Whatever the length of the folio, no page ends with a heading and none holds the signature alone:
    // the payments heading stands with its table, the balance box with the signature.
    void nothingEndsAPageAlone_data()
    {
        QTest::addColumn<QString>("format");
        QTest::addColumn<int>("lignes");
        // 23 lengths per format, from 4 to 48 lines in steps of two, so the page breaks fall in
        // many different places.
        for (const QString &format : {u"A4"_s, u"A5"_s})
            for (int n = 4; n <= 48; n += 2)
                QTest::addRow("%s, %d lines", qPrintable(format), n) << format << n;
    }
    void nothingEndsAPageAlone()
    {
        QFETCH(QString, format);
        QFETCH(int, lignes);
        ConfigHotel c = hotel();
        c.formatFacture = format;
        QList<FolioLigne> charges;
        for (int i = 0; i < lignes; ++i)
            charges.append(ligne(u"restaurant"_s, u"Consommation"_s, 1, 5900));
        PdfReadBack pdf = lire(folio(charges, {paiement(u"carte"_s, 10000, u"TPE-55"_s)}), c);
        // On each page, the charges heading needs at least one charge, the payments heading its
        // row, and the signature the balance box.
        for (int page = 0; page < pdf.pageCount(); ++page) {
            const QString texte = pdf.text(page);
            if (contient(texte, u"DÉTAIL DES CHARGES"_s))
                QVERIFY2(contient(texte, u"Consommation"_s), qPrintable(texte));
            if (contient(texte, u"PAIEMENTS ENREGISTRÉS"_s))
                QVERIFY2(contient(texte, u"Carte bancaire"_s), qPrintable(texte));
            if (contient(texte, u"Awa Kaboré"_s))
                QVERIFY2(contient(texte, u"SOLDE RESTANT"_s), qPrintable(texte));
        }
        if (lignes == 44)
            pdf.shoot(u"facture_sejour_44_"_s + format);
    }

    // A long header text folds inside its column: on A5 it never runs over the logo.
    void longHeaderTextStaysBesideTheLogo()
    {
        ConfigHotel c = hotel();
        c.formatFacture = u"A5"_s;
        c.enteteFacture =
            u"Hôtel *** — Affaires, séminaires, mariages, restauration et loisirs au bord du lac"_s;
        PdfReadBack pdf = lire(folio({ligne(u"nuitee"_s, u"Nuitée"_s, 1, 20000)}), c, u"Awa Kaboré"_s,
                               u"Réceptionniste"_s, logoPng());
        // Finds the header text in the first page's raw text, then selects from "Affaires" through
        // the end of "lac" (+3 for its length).
        const QString brut = pdf.document().getAllText(0).text();
        const qsizetype debut = brut.indexOf(u"Affaires"_s);
        QVERIFY(debut >= 0);
        const QRectF texte =
            pdf.document()
                .getSelectionAtIndex(0, int(debut), int(brut.indexOf(u"lac"_s, debut) + 3 - debut))
                .boundingRectangle();
        QVERIFY2(texte.left() >= 40 + 45, qPrintable(QString::number(texte.left()))); // margin, logo
        // 419.53 is the A5 width in points; the right edge likewise stays 40 + 45 points clear of
        // the page edge.
        QVERIFY(texte.right() <= 419.53 - 40 - 45);
        pdf.shoot(u"facture_sejour_A5_entete"_s);
    }

    void logoIsDrawnAndUnreadableBytesLeftOut()
    {
        const Folio f = folio({ligne(u"nuitee"_s, u"Nuitée"_s, 1, 20000)});
        PdfReadBack avec = lire(f, hotel(), u"Awa Kaboré"_s, u"Réceptionniste"_s, logoPng());
        // Bytes that are not a picture must leave the page exactly as it is without a logo, still
        // readable.
        PdfReadBack illisible = lire(f, hotel(), u"Awa Kaboré"_s, u"Réceptionniste"_s, "<html>404</html>");
        QVERIFY(avec.readable());
        QVERIFY(illisible.readable());
        QCOMPARE(illisible.text(), lire(f, hotel()).text());
        avec.shoot(u"facture_sejour_logo"_s);
    }

    void logoFetchedOncePerAddress()
    {
        FakeServer server;
        // The fake server answers one address with the picture and the other with a 404.
        server.on(u"logo.png"_s, pictureReply(logoPng()));
        server.on(u"absent.png"_s, pictureReply("not found", 404));
        QNetworkAccessManager network;
        ConfigHotel c = hotel();
        c.logoUrl = server.url() + u"/api/logo.png"_s;
        const Folio f = folio({ligne(u"nuitee"_s, u"Nuitée"_s, 1, 20000)});

        // Two renderings with the same address make one request, because the logo is kept per
        // address. The request carries no Authorization header.
        QVERIFY(PdfReadBack(generer(f, c, network)).readable());
        QVERIFY(PdfReadBack(generer(f, c, network)).readable());
        QCOMPARE(server.count(u"logo.png"_s), 1);
        const RecordedRequest requete = server.requestsTo(u"logo.png"_s).first();
        QVERIFY(requete.header("Authorization").isEmpty());

        c.logoUrl = server.url() + u"/api/absent.png"_s;
        // A 404 is not kept, so each rendering asks again: two requests.
        QVERIFY(PdfReadBack(generer(f, c, network)).readable());
        QVERIFY(PdfReadBack(generer(f, c, network)).readable());
        QCOMPARE(server.count(u"absent.png"_s), 2);

        // A failed address leaves the cache on the last good one.
        c.logoUrl = server.url() + u"/api/logo.png"_s;
        QVERIFY(PdfReadBack(generer(f, c, network)).readable());
        // The count stays at one: going back to the earlier address makes no new request.
        QCOMPARE(server.count(u"logo.png"_s), 1);
    }
};

} // namespace FacturePdfTests

QTEST_MAIN(FacturePdfTests::FacturePdfTest)
#include "facture_pdf_test.moc"
