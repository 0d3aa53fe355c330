// A stay's tax figures and the rows of the stay invoice's totals block.
#include "documents/pdf_formats.h"
#include "documents/totaux_sejour.h"
#include "models/config_hotel.h"
#include "models/folio.h"
#include "pdf/pdf_document.h"

#include <QBuffer>
#include <QMap>
#include <QPdfDocument>
#include <QRegularExpression>
#include <QTest>

using namespace Qt::StringLiterals;

namespace TotauxSejourTests {
namespace {

// Folios are built with ligne and folio, and hotel settings with rni, avecPrixTtc and avecTdt.
// TotauxSejour::calculer turns them into a TotauxSejour, which is checked in three ways: as the
// rendered rows of lignes through rows, through its groups, totals, montantsLignes, totalTtc,
// montantDu and tdtImprime, or through the static helpers tauxLigne, horsTaxe, labelGroupe and
// labelTva. Several tests recompute the expected figures themselves with std::llround, over ranges
// of prices or over folios generated from a fixed seed. blockIsPrinted places bloc on A4 and A5
// pages and reads back the PDF's text and bounding box. ligne sets both montant and prixUnitaire
// to the amount.
FolioLigne ligne(const QString &type, double montant, double tauxTva = 0)
{
    FolioLigne l;
    l.type = type;
    l.montant = montant;
    l.prixUnitaire = montant;
    l.tauxTva = tauxTva;
    return l;
}

// The id is fixed and arrival is at noon. Departure is nuits days later, so the tourist tax counts
// nuits nights, e.g. 1 000 × 3. A negative count puts departure before arrival.
Folio folio(const QList<FolioLigne> &lignes, int nuits = 1)
{
    Folio f;
    f.id = 42;
    f.dateArrivee = QDateTime(QDate(2026, 3, 10), QTime(12, 0));
    f.dateDepart = f.dateArrivee.addDays(nuits);
    f.lignes = lignes;
    return f;
}

// Sets the regime "RNI", the lodging rate and the rate for other services. Every other setting
// keeps its default, so prices are before tax unless changed.
ConfigHotel rni(double hebergement, double autres)
{
    ConfigHotel config;
    config.regimeFiscal = u"RNI"_s;
    config.tvaHebergement = hebergement;
    config.tvaAutres = autres;
    return config;
}

// Rooms, services and halls are all priced with tax included.
ConfigHotel avecPrixTtc(ConfigHotel config)
{
    config.chambresPrixTtc = true;
    config.servicesPrixTtc = true;
    config.sallesPrixTtc = true;
    return config;
}

// tdt is the tax per night. With incluse set, it is inside the room prices and no TDT row appears.
ConfigHotel avecTdt(ConfigHotel config, double tdt, bool incluse)
{
    config.tdt = tdt;
    config.tdtIncluse = incluse;
    return config;
}

// "label = amount", with "[grand]" or "[évidence]" for the bold rows and "^" for a gap above.
QStringList rows(const TotauxSejour &totaux)
{
    QStringList out;
    // The currency passed here is appended to each amount.
    for (const LigneTotal &l : totaux.lignes(u"FCFA"_s)) {
        QString row = (l.ecartAvant ? u"^"_s : QString()) + l.libelle + u" = "_s + l.montant;
        if (l.style == LigneTotal::Style::Grand)
            row += u" [grand]"_s;
        else if (l.style == LigneTotal::Style::EnEvidence)
            row += u" [évidence]"_s;
        // Amounts separate thousands with U+202F, as Pdf::montant shows, so it is turned into a
        // plain space to let the expected strings use ordinary spaces.
        out.append(row.replace(QChar(0x202F), u' '));
    }
    return out;
}

} // namespace

class TotauxSejourTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void totalsBlock_data()
    {
        QTest::addColumn<Folio>("sejour");
        QTest::addColumn<ConfigHotel>("config");
        QTest::addColumn<QStringList>("expected");
        // An empty folio under RNI gives no tax rows, only TOTAL TTC and TOTAL, both emphasised.
        QTest::newRow("no line, no tax")
            << folio({}) << rni(18, 10)
            << QStringList{u"TOTAL TTC = 0 FCFA [évidence]"_s, u"TOTAL = 0 FCFA [évidence]"_s};
        QTest::newRow("rates at 0: no tax rows")
            << folio({ligne(u"nuitee"_s, 15000), ligne(u"bar"_s, 2500)}) << rni(0, 0)
            << QStringList{u"TOTAL TTC = 17 500 FCFA [évidence]"_s, u"TOTAL = 17 500 FCFA [évidence]"_s};
        // The group row shows 15 000 while the tax, 1 800, is 18 % of the 10 000 nuitee line.
        // TOTAL TTC is 15 000 + 1 800.
        QTest::newRow("one taxed group over untaxed lines")
            << folio({ligne(u"nuitee"_s, 10000), ligne(u"divers"_s, 5000)}) << rni(18, 0)
            << QStringList{u"TOTAL HTVA Hébergement & Restauration = 15 000 FCFA"_s,
                           u"TVA (18 %) = 1 800 FCFA"_s, u"TOTAL TTC = 16 800 FCFA [grand]"_s};
        // Lodging at 18 % comes first, the line's own 5 % next, and the other-services rate of 10
        // % last. The summary rows follow after a gap: 13 000 before tax, 1 800 + 100 + 100 = 2
        // 000 of tax, 15 000 in all.
        QTest::newRow("groups: lodging first, other services last")
            << folio(
                   {ligne(u"nuitee"_s, 10000), ligne(u"blanchisserie"_s, 1000), ligne(u"divers"_s, 2000, 5)})
            << rni(18, 10)
            << QStringList{u"TOTAL HTVA Hébergement & Restauration = 10 000 FCFA"_s,
                           u"TVA (18 %) = 1 800 FCFA"_s,
                           u"TOTAL HTVA (5 %) = 2 000 FCFA"_s,
                           u"TVA (5 %) = 100 FCFA"_s,
                           u"TOTAL HTVA Autres services = 1 000 FCFA"_s,
                           u"TVA (10 %) = 100 FCFA"_s,
                           u"^TOTAL HTVA = 13 000 FCFA"_s,
                           u"TOTAL TVA = 2 000 FCFA"_s,
                           u"TOTAL TTC = 15 000 FCFA [grand]"_s};
        // 11 800 with 18 % inside gives a base of 10 000 and a tax of 1 800.
        QTest::newRow("price with tax on rooms")
            << folio({ligne(u"nuitee"_s, 11800)}) <<
            [] {
                ConfigHotel c = rni(18, 10);
                c.chambresPrixTtc = true;
                return c;
            }()
            << QStringList{u"TOTAL HTVA Hébergement & Restauration = 10 000 FCFA"_s,
                           u"TVA (18 %) = 1 800 FCFA"_s, u"TOTAL TTC = 11 800 FCFA [grand]"_s};
        // Before tax, 11 800 × 18 % = 2 124, for 13 924.
        QTest::newRow("price before tax on rooms")
            << folio({ligne(u"nuitee"_s, 11800)}) << rni(18, 10)
            << QStringList{u"TOTAL HTVA Hébergement & Restauration = 11 800 FCFA"_s,
                           u"TVA (18 %) = 2 124 FCFA"_s, u"TOTAL TTC = 13 924 FCFA [grand]"_s};
        // Only the exact "RNI" gets tax rows. Lower case, like the trailing space in the next row,
        // falls back to the two plain totals.
        QTest::newRow("regime in lower case is another regime") << folio({ligne(u"nuitee"_s, 11800)}) << [] {
            ConfigHotel c = rni(18, 10);
            c.regimeFiscal = u"rni"_s;
            return c;
        }() << QStringList{u"TOTAL TTC = 11 800 FCFA [évidence]"_s, u"TOTAL = 11 800 FCFA [évidence]"_s};
        QTest::newRow("regime with a space is another regime") << folio({ligne(u"nuitee"_s, 11800)}) << [] {
            ConfigHotel c = rni(18, 10);
            c.regimeFiscal = u"RNI "_s;
            return c;
        }() << QStringList{u"TOTAL TTC = 11 800 FCFA [évidence]"_s, u"TOTAL = 11 800 FCFA [évidence]"_s};
        // Without VAT the tourist tax is added after TOTAL TTC: 45 000 + 1 000 × 3 = 48 000 to
        // pay.
        QTest::newRow("tourist tax to pay, no VAT")
            << folio({ligne(u"nuitee"_s, 45000)}, 3) << avecTdt(ConfigHotel(), 1000, false)
            << QStringList{u"TDT (1 000  × 3 nuit(s)) = 3 000 FCFA"_s, u"TOTAL TTC = 45 000 FCFA [grand]"_s,
                           u"TOTAL À PAYER = 48 000 FCFA [évidence]"_s};
        // 500 × 2 = 1 000 of tourist tax on top of 11 800, for 12 800.
        QTest::newRow("tourist tax to pay, with VAT")
            << folio({ligne(u"nuitee"_s, 10000)}, 2) << avecTdt(rni(18, 10), 500, false)
            << QStringList{u"TDT (500  × 2 nuit(s)) = 1 000 FCFA"_s,
                           u"TOTAL HTVA Hébergement & Restauration = 10 000 FCFA"_s,
                           u"TVA (18 %) = 1 800 FCFA"_s, u"TOTAL TTC = 11 800 FCFA [grand]"_s,
                           u"TOTAL À PAYER = 12 800 FCFA [évidence]"_s};
        QTest::newRow("tourist tax inside the room prices")
            << folio({ligne(u"nuitee"_s, 45000)}, 3) << avecTdt(ConfigHotel(), 1000, true)
            << QStringList{u"TOTAL TTC = 45 000 FCFA [grand]"_s};
        // With departure two days before arrival there is no TDT row and the layout falls back to
        // the two plain totals.
        QTest::newRow("departure before arrival: no tourist tax")
            << folio({ligne(u"nuitee"_s, 45000)}, -2) << avecTdt(ConfigHotel(), 1000, false)
            << QStringList{u"TOTAL TTC = 45 000 FCFA [évidence]"_s, u"TOTAL = 45 000 FCFA [évidence]"_s};
        // The demo hotel's reservation 13: five nights, room service and meals at 18 %, the pool at 10 %,
        // all priced with tax, and a tourist tax over seven nights.
        QTest::newRow("prices with tax keep their price in every group")
            << folio({ligne(u"nuitee"_s, 125000), ligne(u"room_service"_s, 12000), ligne(u"loisirs"_s, 28000),
                      ligne(u"restaurant"_s, 10000)},
                     7)
            << avecTdt(avecPrixTtc(rni(18, 10)), 1000, false)
            << QStringList{u"TDT (1 000  × 7 nuit(s)) = 7 000 FCFA"_s,
                           u"TOTAL HTVA Hébergement & Restauration = 124 576 FCFA"_s,
                           u"TVA (18 %) = 22 424 FCFA"_s,
                           u"TOTAL HTVA Autres services = 25 455 FCFA"_s,
                           u"TVA (10 %) = 2 545 FCFA"_s,
                           u"^TOTAL HTVA = 150 031 FCFA"_s,
                           u"TOTAL TVA = 24 969 FCFA"_s,
                           u"TOTAL TTC = 175 000 FCFA [grand]"_s,
                           u"TOTAL À PAYER = 182 000 FCFA [évidence]"_s};
        // The tax is then the price less its base, a franc off base × rate (21 186 × 18 % = 3 813,48).
        QTest::newRow("25 000 with 18 % inside")
            << folio({ligne(u"restaurant"_s, 25000)}) << avecPrixTtc(rni(18, 10))
            << QStringList{u"TOTAL HTVA Hébergement & Restauration = 21 186 FCFA"_s,
                           u"TVA (18 %) = 3 814 FCFA"_s, u"TOTAL TTC = 25 000 FCFA [grand]"_s};
        // Half-francs in the charges and in the tourist tax: each total is its exact sum rounded once, and
        // the tax printed above the amount due is what separates it from the total with tax.
        QTest::newRow("half-francs rounded once")
            << folio({ligne(u"nuitee"_s, 10000.5), ligne(u"divers"_s, 500.25, -1), ligne(u"bar"_s, 1000.25)},
                     3)
            << avecTdt(avecPrixTtc(rni(18, 0)), 500.25, false)
            << QStringList{u"TDT (500,25  × 3 nuit(s)) = 1 501 FCFA"_s,
                           u"TOTAL HTVA Hébergement & Restauration = 9 823 FCFA"_s,
                           u"TVA (18 %) = 1 678 FCFA"_s, u"TOTAL TTC = 11 501 FCFA [grand]"_s,
                           u"TOTAL À PAYER = 13 002 FCFA [évidence]"_s};
        // 1 234.5 rounds away from zero to 1 235.
        QTest::newRow("halves away from zero")
            << folio({ligne(u"divers"_s, 1234.5)}) << ConfigHotel()
            << QStringList{u"TOTAL TTC = 1 235 FCFA [évidence]"_s, u"TOTAL = 1 235 FCFA [évidence]"_s};
    }

    void totalsBlock()
    {
        QFETCH(Folio, sejour);
        QFETCH(ConfigHotel, config);
        QFETCH(QStringList, expected);
        // The whole list of rows is compared in order, including styles and gap marks.
        QCOMPARE(rows(TotauxSejour::calculer(sejour, config)), expected);
    }

    // Every whole price from 100 to 100 000 alone in its group. Priced with tax: base + tax is the price
    // and the base is its exact value rounded once. Priced before tax: the base is the price and the tax
    // base × rate rounded once.
    void wholePricesAddUp_data()
    {
        QTest::addColumn<double>("taux");
        QTest::addColumn<bool>("prixTtc");
        // Four rates, each with and without tax included: eight rows.
        for (const double taux : {18.0, 10.0, 5.5, 20.0})
            for (const bool ttc : {true, false})
                QTest::addRow("%s %%, %s", qPrintable(QString::number(taux)), ttc ? "with tax" : "before tax")
                    << taux << ttc;
    }
    void wholePricesAddUp()
    {
        QFETCH(double, taux);
        QFETCH(bool, prixTtc);
        // The divers line carries its own rate, so the single group is at taux. Only
        // servicesPrixTtc is switched.
        ConfigHotel config = rni(18, 10);
        config.servicesPrixTtc = prixTtc;
        Folio f = folio({ligne(u"divers"_s, 0, taux)});
        QStringList fautes;
        // The search stops after ten failures to keep the message short.
        for (qint64 prix = 100; prix <= 100000 && fautes.size() < 10; ++prix) {
            f.lignes.first().montant = double(prix);
            const TotauxSejour t = TotauxSejour::calculer(f, config);
            // Both figures are truncated to integers, so a group value with a fraction would fail
            // the comparison.
            const qint64 ht = qint64(t.groupes.first().montantHt), tva = qint64(t.groupes.first().tva);
            // The exact quotients are finite doubles here, halves included (3 at 20 % is 2.5 before tax).
            const qint64 base = prixTtc ? std::llround(double(prix) * 100 / (100 + taux)) : prix;
            // Before tax at 5.5 %, 100 gives 5.5, rounded to 6, for 106.
            const qint64 ttc = prixTtc ? prix : prix + std::llround(double(prix) * taux / 100);
            // No tourist tax is set, so the amount due must equal the total with tax. The single
            // line's amount must equal the base.
            if (ht != base || ht + tva != ttc || qint64(t.totalTtc()) != ttc ||
                qint64(t.montantDu()) != ttc || qint64(t.montantsLignes.first()) != base)
                fautes << u"%1: %2 + %3"_s.arg(prix).arg(ht).arg(tva);
        }
        QVERIFY2(fautes.isEmpty(), qPrintable(fautes.join(u", "_s)));
    }

    // A long folio of several rates, made the same way at each length, with whole or half-franc charges
    // and a tourist tax: the total with tax is what was charged, rounded once; each group's base and tax
    // add up to its charges (to within the franc its share of the rounding takes when charges have
    // halves); the lines add up to their group; the amount due is the charges and the tourist tax,
    // rounded once.
    void severalLinesAndRatesAddUp_data()
    {
        QTest::addColumn<int>("lignes");
        QTest::addColumn<double>("fraction");
        // Four folio lengths, each with whole, half and quarter charges: twelve rows.
        for (const int n : {3, 20, 45, 73})
            for (const double fraction : {0.0, 0.5, 0.25})
                QTest::addRow("%d lines, charges ending in %s", n, qPrintable(QString::number(fraction)))
                    << n << fraction;
    }
    void severalLinesAndRatesAddUp()
    {
        QFETCH(int, lignes);
        QFETCH(double, fraction);
        const QStringList types{u"nuitee"_s,        u"restaurant"_s, u"loisirs"_s,
                                u"blanchisserie"_s, u"bar"_s,        u"divers"_s};
        // Own rates by type, with 0 leaving the line at its type's rate.
        const QList<double> tauxPropres{0, 0, 5.5, 0, 0, 20};
        QList<FolioLigne> folioLignes;
        // A fixed seed and linear congruential step build the same folio on every run. quint32
        // arithmetic wraps modulo 2^32.
        quint32 graine = 12345;
        for (int i = 0; i < lignes; ++i) {
            graine = graine * 1103515245u + 12345u;
            // The type comes from the high bits. The charge is 500 to 60 499, plus the row's
            // fraction.
            const int k = int(graine >> 16) % int(types.size());
            folioLignes.append(
                ligne(types[k], double(500 + (graine >> 8) % 60000) + fraction, tauxPropres[k]));
        }
        // Eleven nights at 612.75 make a tourist tax of 6 740.25, which stays fractional.
        Folio f = folio(folioLignes, 11);
        const ConfigHotel config = avecTdt(avecPrixTtc(rni(18, 10)), 612.75, false);
        const TotauxSejour t = TotauxSejour::calculer(f, config);

        double charges = 0;
        QMap<double, double> chargesParTaux, lignesParTaux;
        // Charges and printed line amounts are summed by the rate tauxLigne gives each line, the
        // same key as GroupeTva::taux.
        for (qsizetype i = 0; i < f.lignes.size(); ++i) {
            const double taux = TotauxSejour::tauxLigne(f.lignes[i], config);
            charges += f.lignes[i].montant;
            chargesParTaux[taux] += f.lignes[i].montant;
            lignesParTaux[taux] += t.montantsLignes[i];
        }
        // Everything is priced with tax included, so the total with tax is the charges, rounded
        // once.
        QCOMPARE(t.totalTtc(), double(std::llround(charges)));
        QCOMPARE(t.montantDu(), double(std::llround(charges + 612.75 * 11)));
        // tdtImprime must be exactly the gap between the amount due and the total with tax.
        QCOMPARE(t.montantDu() - t.totalTtc(), t.tdtImprime);
        double groupesHt = 0, groupesTva = 0;
        for (const GroupeTva &g : t.groupes) {
            // With fractional charges a group may be a franc off its charges; with whole charges
            // the tolerance is 0.001.
            QVERIFY2(std::abs(g.montantHt + g.tva - chargesParTaux[g.taux]) < (fraction > 0 ? 1 : 0.001),
                     qPrintable(u"%1 %: %2 + %3 for %4"_s.arg(g.taux)
                                    .arg(g.montantHt)
                                    .arg(g.tva)
                                    .arg(chargesParTaux[g.taux])));
            // Each group's base is its charges × 100 / (100 + rate), rounded once.
            QCOMPARE(g.montantHt, double(std::llround(chargesParTaux[g.taux] * 100 / (100 + g.taux))));
            // The lines of a rate must add up exactly to their group's base.
            QCOMPARE(lignesParTaux[g.taux], g.montantHt);
            groupesHt += g.montantHt;
            groupesTva += g.tva;
        }
        QCOMPARE(groupesHt, t.totalHt);
        QCOMPARE(groupesTva, t.totalTva);
    }

    void groupOrder_data()
    {
        QTest::addColumn<QList<double>>("rates");
        QTest::addColumn<QList<double>>("order");
        // Lodging at 18 % first, then the other rates highest first, and the other-services rate
        // of 10 % last: 18, 20, 7, 10.
        QTest::newRow("18, 10 and 5") << QList<double>{10, 5, 18} << QList<double>{18, 5, 10};
        QTest::newRow("18, 10, 20 and 7") << QList<double>{7, 10, 20, 18} << QList<double>{18, 20, 7, 10};
        // Both within 0.01 of the accommodation rate: the highest first, as everywhere else.
        QTest::newRow("two rates close to 18")
            << QList<double>{17.995, 10, 18.005} << QList<double>{18.005, 17.995, 10};
        // Both rates within 0.01 of 10 go last, the higher first, after 12.
        QTest::newRow("two rates close to 10")
            << QList<double>{10.005, 9.995, 18, 12} << QList<double>{18, 12, 10.005, 9.995};
    }

    void groupOrder()
    {
        QFETCH(QList<double>, rates);
        QFETCH(QList<double>, order);
        QList<FolioLigne> lignes;
        // Each rate gets one divers line of 1 000, so each forms its own group.
        for (double rate : rates)
            lignes.append(ligne(u"divers"_s, 1000, rate));
        QList<double> shown;
        for (const GroupeTva &groupe : TotauxSejour::calculer(folio(lignes), rni(18, 10)).groupes)
            shown.append(groupe.taux);
        QCOMPARE(shown, order);
    }

    void lineRules_data()
    {
        QTest::addColumn<FolioLigne>("line");
        QTest::addColumn<double>("taux");
        QTest::addColumn<double>("ht");
        QTest::addColumn<QString>("groupLabel");
        ConfigHotel config = rni(18, 10);
        config.servicesPrixTtc = true;
        // A restaurant line with own rate 0 takes the lodging rate: 11 800 / 1.18 = 10 000.
        QTest::newRow("own rate 0 takes the type's rate")
            << ligne(u"restaurant"_s, 11800) << 18.0 << 10000.0 << u"TOTAL HTVA Hébergement & Restauration"_s;
        // Laundry is at the other-services rate: 1 100 / 1.1 = 1 000.
        QTest::newRow("laundry at the other rate")
            << ligne(u"blanchisserie"_s, 1100) << 10.0 << 1000.0 << u"TOTAL HTVA Autres services"_s;
        // 18.005 joins the lodging group's label but keeps its own rate for the base: 1 000 × 100
        // / 118.005.
        QTest::newRow("18.005 counts as the lodging rate")
            << ligne(u"bar"_s, 1000, 18.005) << 18.005 << 1000 * 100 / 118.005
            << u"TOTAL HTVA Hébergement & Restauration"_s;
        // 18.01 is more than 0.01 away from 18, so it gets its own label with a decimal comma.
        QTest::newRow("18.01 is a rate of its own")
            << ligne(u"bar"_s, 1000, 18.01) << 18.01 << 1000 * 100 / 118.01 << u"TOTAL HTVA (18,01 %)"_s;
        // 1 055 / 1.055 = 1 000.
        QTest::newRow("5.5 printed as it is")
            << ligne(u"divers"_s, 1055, 5.5) << 5.5 << 1000.0 << u"TOTAL HTVA (5,5 %)"_s;
    }

    void lineRules()
    {
        QFETCH(FolioLigne, line);
        QFETCH(double, taux);
        QFETCH(double, ht);
        QFETCH(QString, groupLabel);
        ConfigHotel config = rni(18, 10);
        config.servicesPrixTtc = true;
        QCOMPARE(TotauxSejour::tauxLigne(line, config), taux);
        // horsTaxe is given the amount separately from the line it belongs to.
        QCOMPARE(TotauxSejour::horsTaxe(line.montant, line, config), ht);
        QCOMPARE(TotauxSejour::labelGroupe(taux, config), groupLabel);
    }

    void amountsAsDocumentsPrintThem()
    {
        // 1 234 567.5 rounds up to 1 234 568 with U+202F between thousands. An empty currency
        // still leaves the trailing space.
        QCOMPARE(Pdf::montant(1234567.5, u"FCFA"_s), u"1\u202F234\u202F568 FCFA"_s);
        QCOMPARE(Pdf::montant(1000, QString()), u"1\u202F000 "_s);
        // -0.4 rounds to 0 and prints without a sign.
        QCOMPARE(Pdf::montant(-0.4, u"XOF"_s), u"0 XOF"_s);
        // The rate uses a decimal comma inside "( %)".
        QCOMPARE(TotauxSejour::labelTva(5.5), u"TVA (5,5 %)"_s);
    }

    void blockIsPrinted()
    {
        // 10 000 for two nights with a tourist tax of 500: TOTAL TTC 11 800 and 12 800 to pay.
        const TotauxSejour totaux =
            TotauxSejour::calculer(folio({ligne(u"nuitee"_s, 10000)}, 2), avecTdt(rni(18, 10), 500, false));
        for (bool a5 : {false, true}) {
            // 40-point side margins and 36-point top and bottom margins, on A5 or A4.
            Pdf::Document document(a5 ? Pdf::PageFormat::a5() : Pdf::PageFormat::a4(),
                                   QMarginsF(40, 36, 40, 36));
            document.add(totaux.bloc(u"FCFA"_s, a5));
            QByteArray bytes = document.toPdf();
            // QPdfDocument::load reads from a QIODevice, so the bytes are wrapped in a read-only
            // buffer.
            QBuffer buffer(&bytes);
            buffer.open(QIODevice::ReadOnly);
            QPdfDocument pdf;
            pdf.load(&buffer);
            const QString text = pdf.getAllText(0).text();
            QVERIFY2(text.contains(u"TOTAL À PAYER"_s), qPrintable(text));
            QVERIFY(text.contains(u"TOTAL TTC 11 800 FCFA"_s)); // the reader gives plain spaces
            const QRectF box = pdf.getAllText(0).boundingRectangle();
            // A5 and A4 widths in points, less the 40-point right margin. The block must end
            // within 20 points of that edge.
            const qreal right = (a5 ? 419.53 : 595.28) - 40;
            QVERIFY2(box.right() <= right && box.right() > right - 20, "against the right edge");
            QVERIFY(box.left() >= 40);
            // Every row on one line, the longest label too.
            const QStringList lines = text.split(QRegularExpression(u"[\\r\\n]+"_s));
            QVERIFY2(lines.contains(u"TOTAL HTVA Hébergement & Restauration 10 000 FCFA"_s),
                     qPrintable(text));
            // On A4 only, the page is rendered at 1191 × 1684 pixels and its top 300 rows are
            // saved to a file. Nothing is asserted on the image.
            if (!a5)
                pdf.render(0, QSize(1191, 1684))
                    .copy(0, 0, 1191, 300)
                    .save(u"/tmp/bivora-shots/totaux_sejour.png"_s);
        }
    }
};

} // namespace TotauxSejourTests

// QTEST_MAIN supplies main. The moc include is needed because the Q_OBJECT class lives in this
// .cpp.
QTEST_MAIN(TotauxSejourTests::TotauxSejourTest)
#include "totaux_sejour_test.moc"
