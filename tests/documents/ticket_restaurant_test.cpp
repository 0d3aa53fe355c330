// The restaurant ticket's layouts: its rows and totals read back from the ESC/POS bytes, and its PDF page.
#include "base/formatters.h"
#include "documents/addition_restaurant.h"
#include "documents/ticket_restaurant.h"
#include "models/ticket_printer_config.h"
#include "pdf/pdf_reader.h"
#include "support/escpos_read_back.h"
#include "support/hotel_fixture.h"
#include "support/pdf_read_back.h"
#include "support/ticket_figures.h"

#include <QTest>

using namespace Qt::StringLiterals;

namespace TicketRestaurantTests {
namespace {

// Restaurant orders are built with ligne, reglages and bon, rendered by TicketRestaurant::escPos
// or TicketRestaurant::pdf, then read back through the support helpers (printed, texts, find,
// montantsEscPos, montantsPdf, pdfText). The tests compare the printed rows, totals and their
// styles. Each data-driven slot is a _data method that declares columns and rows, paired with a
// test method that QFETCHes them. Every render is given the fixed time now, so the output does not
// depend on the clock. The mention flag of bon chooses the layout the rows call the kitchen ticket
// (true) or the bill (false).
const QDateTime now(QDate(2026, 3, 1), QTime(9, 0));

// Only the name, quantity and unit price are set. Every other field keeps its default, which is
// why billAgreesWithTheSheet sets valide itself.
CommandeLigne ligne(const QString &nom, int quantite, double prix)
{
    return CommandeLigne{.articleNom = nom, .quantite = quantite, .prixUnitaire = prix};
}

// The workstation of the Hôtel du Lac, on the given paper.
TicketPrinterConfig reglages(const QString &format = u"80"_s)
{
    // Only the paper format is set. restaurantOn58mm clears the footer and the cut on the returned
    // copy itself.
    TicketPrinterConfig config;
    config.formatPapier = format;
    return config;
}

// The hotel, currency FCFA, waiter Ali and table 4 are fixed. restaurantTotals finds the body by
// the line "Serveur : Ali", so changing serveurNom breaks that search. An empty config means a
// bill without hotel settings. mention goes into mentionTvaRni.
BonRestaurant bon(const QList<CommandeLigne> &lignes, std::optional<ConfigHotel> config = std::nullopt,
                  bool mention = false)
{
    return {.configHotel = std::move(config),
            .devise = u"FCFA"_s,
            .adresse = u"Avenue de la Paix"_s,
            .hotelNom = u"Hôtel du Lac"_s,
            .telephone = u"+226 25 30 00 00"_s,
            .lignes = lignes,
            .mentionTvaRni = mention,
            .serveurNom = u"Ali"_s,
            .tableNumero = u"4"_s};
}

// Only the text of page 0 is read. longBillFitsItsPage asserts a single page, so this covers the
// whole bill there.
QString pdfText(const QByteArray &pdf)
{
    PdfReader lecture(pdf);
    return lecture.document.getAllText(0).text();
}

} // namespace

class TicketRestaurantTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The restaurant ticket between its header and its footer, on 80 mm paper.
    void restaurantTotals_data()
    {
        // body holds the expected lines between the header and the last rule, compared in order.
        QTest::addColumn<std::optional<ConfigHotel>>("config");
        QTest::addColumn<bool>("mention");
        QTest::addColumn<QList<CommandeLigne>>("lignes");
        QTest::addColumn<QStringList>("body");
        // 48 columns is the width used on 80 mm paper. restaurantOn58mm expects 32 on 58 mm.
        const QString r = rule(48);
        const auto line = [](const QString &l, const QString &rt) { return row(l, rt, 48); };
        const QList<CommandeLigne> bottle{ligne(u"Vin rouge"_s, 1, 11800)};
        const QList<CommandeLigne> twoMeals{ligne(u"Menu du jour"_s, 2, 5900)};

        // On the kitchen ticket, RNI with prices before tax adds the note line under the TOTAL.
        // With prices including tax, as in the next row, there is no note.
        QTest::newRow("kitchen, RNI, prices before tax")
            << std::optional(hotel(u"RNI"_s, 18, 0, false)) << true << bottle
            << QStringList{line(u"x1 Vin rouge"_s, u"11 800 FCFA"_s), r, u"TOTAL : 11 800 FCFA"_s,
                           u"* Prix HT - Addition soumise a la TVA"_s};
        QTest::newRow("kitchen, RNI, prices with tax")
            << std::optional(hotel(u"RNI"_s, 18, 0, true)) << true << bottle
            << QStringList{line(u"x1 Vin rouge"_s, u"11 800 FCFA"_s), r, u"TOTAL : 11 800 FCFA"_s};
        QTest::newRow("kitchen, regime with spaces")
            << std::optional(hotel(u" rni "_s, 18, 0, false)) << true << bottle
            << QStringList{line(u"x1 Vin rouge"_s, u"11 800 FCFA"_s), r, u"TOTAL : 11 800 FCFA"_s,
                           u"* Prix HT - Addition soumise a la TVA"_s};
        // 2 × 5 900 = 11 800 including tax at 18 %: the base is 11 800 × 100 / 118 = 10 000, the
        // tax is 1 800, and TOTAL TTC stays the price. The row prints the base, 10 000.
        QTest::newRow("bill, RNI, prices with tax")
            << std::optional(hotel(u"RNI"_s, 18, 0, true)) << false << twoMeals
            << QStringList{line(u"x2 Menu du jour"_s, u"10 000 FCFA"_s),
                           r,
                           row(u"Sous-total HT"_s, u"10 000 FCFA"_s, 48),
                           row(u"TVA 18%"_s, u"1 800 FCFA"_s, 48),
                           r,
                           u"TOTAL TTC : 11 800 FCFA"_s};
        // Before tax the row keeps 11 800, the tax is 11 800 × 18 % = 2 124, and the total is 13
        // 924.
        QTest::newRow("bill, RNI, prices before tax")
            << std::optional(hotel(u"rni"_s, 18, 0, false)) << false << twoMeals
            << QStringList{line(u"x2 Menu du jour"_s, u"11 800 FCFA"_s),
                           r,
                           row(u"Sous-total HT"_s, u"11 800 FCFA"_s, 48),
                           row(u"TVA 18%"_s, u"2 124 FCFA"_s, 48),
                           r,
                           u"TOTAL TTC : 13 924 FCFA"_s};
        // 5 000 holds 762.71 of tax: the base is rounded once and the tax is the rest, so that the parts
        // add up to the price; the row shows the base, which is what adds up to "Sous-total HT".
        QTest::newRow("bill, parts add up")
            << std::optional(hotel(u"RNI"_s, 18, 0, true)) << false
            << QList<CommandeLigne>{ligne(u"Pizza"_s, 1, 5000)}
            << QStringList{
                   line(u"x1 Pizza"_s, u"4 237 FCFA"_s), r, row(u"Sous-total HT"_s, u"4 237 FCFA"_s, 48),
                   row(u"TVA 18%"_s, u"763 FCFA"_s, 48), r, u"TOTAL TTC : 5 000 FCFA"_s};
        // A trailing space in the regime gives the same plain layout as RSI or no settings: the
        // row, a rule and TOTAL.
        QTest::newRow("bill, regime with a space: no tax rows")
            << std::optional(hotel(u"RNI "_s, 18, 0, false)) << false << twoMeals
            << QStringList{line(u"x2 Menu du jour"_s, u"11 800 FCFA"_s), r, u"TOTAL : 11 800 FCFA"_s};
        QTest::newRow("bill, hotel outside the regime")
            << std::optional(hotel(u"RSI"_s, 18, 0, true)) << false << twoMeals
            << QStringList{line(u"x2 Menu du jour"_s, u"11 800 FCFA"_s), r, u"TOTAL : 11 800 FCFA"_s};
        QTest::newRow("bill without settings")
            << std::optional<ConfigHotel>() << false << twoMeals
            << QStringList{line(u"x2 Menu du jour"_s, u"11 800 FCFA"_s), r, u"TOTAL : 11 800 FCFA"_s};
        // With no lines, the body is only the rule under the absent rows and a zero TOTAL.
        QTest::newRow("no lines") << std::optional<ConfigHotel>() << false << QList<CommandeLigne>()
                                  << QStringList{r, u"TOTAL : 0 FCFA"_s};
        // 1 999.99 prints as 2 000 both in the row and in the total.
        QTest::newRow("decimals rounded once")
            << std::optional<ConfigHotel>() << false << QList<CommandeLigne>{ligne(u"Jus"_s, 1, 1999.99)}
            << QStringList{line(u"x1 Jus"_s, u"2 000 FCFA"_s), r, u"TOTAL : 2 000 FCFA"_s};
        // é, è and û lose their accents. The emoji, Ł and ś, which have no plain letter here, each
        // become "?".
        QTest::newRow("accents folded, other characters replaced")
            << std::optional<ConfigHotel>() << false
            << QList<CommandeLigne>{ligne(u"Crème brûlée 🍨"_s, 1, 2000), ligne(u"Łosoś"_s, 1, 3000)}
            << QStringList{line(u"x1 Creme brulee ?"_s, u"2 000 FCFA"_s),
                           line(u"x1 ?oso?"_s, u"3 000 FCFA"_s), r, u"TOTAL : 5 000 FCFA"_s};
    }
    // The ticket is rendered on 80 mm paper and the body between the header and the final rule is
    // compared with the data row. The TOTAL line's style is then checked.
    void restaurantTotals()
    {
        QFETCH(std::optional<ConfigHotel>, config);
        QFETCH(bool, mention);
        QFETCH(QList<CommandeLigne>, lignes);
        const QList<Printed> lines =
            printed(TicketRestaurant::escPos(bon(lignes, config, mention), reglages(), now));
        QStringList all = texts(lines);
        // From the rule above the rows to the rule under the totals.
        const qsizetype from = all.indexOf(u"Serveur : Ali"_s) + 2;
        // The last 48-column rule ends the slice, exclusive, so mid takes to - from lines.
        const qsizetype to = all.lastIndexOf(rule(48));
        QTEST(all.mid(from, to - from), "body");
        // The null check comes first, so a missing TOTAL fails instead of dereferencing null.
        // Alignment 1 is centred in ESC/POS, drawn bold at double height and single width.
        const Printed *total = find(lines, u"TOTAL"_s);
        QVERIFY(total && total->bold && total->align == 1 && total->height == 2 && total->width == 1);
    }

    // On 58 mm paper rows use 32 columns. A name too long for its row wraps: "x1 Brochettes de"
    // keeps the amount and "capitaine" goes to the next line.
    void restaurantOn58mm()
    {
        TicketPrinterConfig papier = reglages(u"58"_s);
        // Clearing the footer and turning off the cut makes the rule and the three-line feed the
        // last two entries, as the final comparison expects.
        papier.piedTicket.clear();
        papier.coupure = false;
        const QStringList all = texts(printed(
            TicketRestaurant::escPos(bon({ligne(u"Brochettes de capitaine"_s, 1, 3500)}), papier, now)));
        QVERIFY(all.contains(rule(32)));
        QVERIFY(!all.contains(rule(48)));
        QVERIFY(all.contains(row(u"x1 Brochettes de"_s, u"3 500 FCFA"_s, 32)));
        QVERIFY(all.contains(u"capitaine"_s));
        // No footer and no cut: the stream ends with the three-line feed.
        QCOMPARE(all.mid(all.size() - 2), (QStringList{rule(32), u"<feed 3>"_s}));
    }

    // The bill's tax row sets the sign against the rate, on the thermal paper and on the PDF page alike,
    // and keeps the rate's decimals.
    void theTaxRowOfTheBill_data()
    {
        // The PDF side of this test uses an empty footer. The label uses a decimal comma, so 5.5
        // must print "TVA 5,5%".
        QTest::addColumn<double>("taux");
        QTest::addColumn<QString>("libelle");
        QTest::newRow("whole rate") << 18.0 << u"TVA 18%"_s;
        QTest::newRow("rate with decimals") << 5.5 << u"TVA 5,5%"_s;
    }
    void theTaxRowOfTheBill()
    {
        QFETCH(double, taux);
        QFETCH(QString, libelle);
        const BonRestaurant addition =
            bon({ligne(u"Menu du jour"_s, 2, 5900)}, hotel(u"RNI"_s, taux, 0, true));
        const QStringList thermique = texts(printed(TicketRestaurant::escPos(addition, reglages(), now)));
        // On the thermal paper the label must open a line and be followed by a space, as in a
        // padded row. On failure every line is shown, joined by "|".
        QVERIFY2(std::any_of(thermique.cbegin(), thermique.cend(),
                             [&](const QString &l) { return l.startsWith(libelle + u' '); }),
                 qPrintable(thermique.join(u'|')));
        const QString page = pdfText(TicketRestaurant::pdf(addition, u"80"_s, {}, now));
        QVERIFY2(page.contains(libelle), qPrintable(page));
    }

    // A bill longer than the old fixed page loses none of its lines.
    void longBillFitsItsPage()
    {
        // 80 lines of 1 000 make a total of 80 000. The page must grow past 600 points rather than
        // split or drop the last line, the total or the footer.
        QList<CommandeLigne> lignes;
        for (int i = 1; i <= 80; ++i)
            lignes.append(ligne(u"Article %1"_s.arg(i), 1, 1000));
        PdfReader pdf(TicketRestaurant::pdf(bon(lignes), u"80"_s, u"Merci de votre visite"_s, now));
        QCOMPARE(pdf.document.pageCount(), 1);
        QVERIFY(pdf.document.pagePointSize(0).height() > 600);
        const QString all = pdfText(pdf.bytes);
        QVERIFY(all.contains(u"Article 80"_s));
        QVERIFY(all.contains(u"TOTAL : 80 000 FCFA"_s));
        QVERIFY(all.contains(u"Merci de votre visite"_s));
    }

    // A bill's rows are their quantity times their price before tax (less the tax it holds where prices
    // include it), each less than a franc off, and add up to "Sous-total HT" printed under them; the
    // subtotal and the tax add up to "TOTAL TTC", which is what was priced, rounded once, where prices
    // include the tax; on the thermal paper and on the PDF page alike. Rows priced before tax are whole
    // already: equal lines print equal amounts.
    void billColumnsAddUp_data()
    {
        // sousTotal, tva and total are the expected Sous-total HT, TVA and TOTAL TTC figures. The
        // same data also runs the 58 mm and 80 mm PDF snapshots.
        QTest::addColumn<QList<CommandeLigne>>("lignes");
        QTest::addColumn<ConfigHotel>("config");
        QTest::addColumn<double>("sousTotal");
        QTest::addColumn<double>("tva");
        QTest::addColumn<double>("total");
        QList<CommandeLigne> soixante;
        for (int i = 1; i <= 60; ++i)
            soixante.append(ligne(u"Plat du jour"_s, 1, 1000));
        const QList<CommandeLigne> fractions{ligne(u"Bissap"_s, 3, 1025), ligne(u"Attieke"_s, 1, 2475),
                                             ligne(u"Cafe"_s, 2, 575), ligne(u"Eau"_s, 1, 325)};
        // 60 × 1 000 = 60 000 including tax: the base is 60 000 × 100 / 118 = 50 847.46, rounded
        // to 50 847, and the tax is 9 153. The 60 rows must add up to 50 847, which 60 rows of 847
        // (50 820) would not.
        QTest::newRow("60 lines with tax at 18 %")
            << soixante << hotel(u"RNI"_s, 18, 0, true) << 50847.0 << 9153.0 << 60000.0;
        // 3 × 1 025 + 2 475 + 2 × 575 + 325 = 7 025. At 18 % included, 7 025 / 1.18 = 5 953.39
        // gives 5 953 plus 1 072. At 10 %, 6 386.36 gives 6 386 plus 639.
        QTest::newRow("amounts ending in 25 and 75, with tax at 18 %")
            << fractions << hotel(u"RNI"_s, 18, 0, true) << 5953.0 << 1072.0 << 7025.0;
        QTest::newRow("amounts ending in 25 and 75, with tax at 10 %")
            << fractions << hotel(u"RNI"_s, 10, 0, true) << 6386.0 << 639.0 << 7025.0;
        // Before tax, 7 025 × 18 % = 1 264.5 rounds up to 1 265, for 8 290.
        QTest::newRow("amounts ending in 25 and 75, before tax at 18 %")
            << fractions << hotel(u"RNI"_s, 18, 0, false) << 7025.0 << 1265.0 << 8290.0;
        // 1 999 × 18 % = 359.82 rounds to 360, for 2 359.
        QTest::newRow("one line before tax at 18 %")
            << QList<CommandeLigne>{ligne(u"Buffet"_s, 1, 1999)} << hotel(u"RNI"_s, 18, 0, false) << 1999.0
            << 360.0 << 2359.0;
        // 3 300 / 1.18 = 2 796.61 gives a base of 2 797 and a tax of 503.
        QTest::newRow("three equal dishes with tax at 18 %")
            << QList<CommandeLigne>{ligne(u"Poulet"_s, 1, 1100), ligne(u"Poisson"_s, 1, 1100),
                                    ligne(u"Riz gras"_s, 1, 1100)}
            << hotel(u"RNI"_s, 18, 0, true) << 2797.0 << 503.0 << 3300.0;
        // 3 × 4 499 = 13 497; 13 497 / 1.18 = 11 438.14 gives 11 438 and a tax of 2 059.
        QTest::newRow("three dishes at 4 499 with tax at 18 %")
            << QList<CommandeLigne>{ligne(u"Poulet braisé"_s, 3, 4499)} << hotel(u"RNI"_s, 18, 0, true)
            << 11438.0 << 2059.0 << 13497.0;
        // 2 × 1 000.25 + 500.5 = 2 501 exactly, and 2 501 × 5.5 % = 137.555 rounds to 138, for 2
        // 639.
        QTest::newRow("half francs before tax at 5.5 %")
            << QList<CommandeLigne>{ligne(u"Jus"_s, 2, 1000.25), ligne(u"Eau"_s, 1, 500.5)}
            << hotel(u"RNI"_s, 5.5, 0, false) << 2501.0 << 138.0 << 2639.0;
    }
    void billColumnsAddUp()
    {
        QFETCH(QList<CommandeLigne>, lignes);
        QFETCH(ConfigHotel, config);
        QFETCH(double, sousTotal);
        QFETCH(double, tva);
        QFETCH(double, total);
        const BonRestaurant addition = bon(lignes, config);
        // Both paper widths are rendered to PDF and captured as images named from the paper and
        // the data tag, with spaces turned into underscores. Nothing is asserted on them.
        for (const QString &papier : {u"58"_s, u"80"_s})
            PdfReadBack(TicketRestaurant::pdf(addition, papier, u"Merci de votre visite"_s, now))
                .shoot(u"ticket_restaurant_%1_%2"_s.arg(papier, QString::fromUtf8(QTest::currentDataTag()))
                           .replace(u' ', u'_'));
        // The same checks run on the figures read from the 80 mm ESC/POS stream and from the 80 mm
        // PDF.
        for (const auto &[forme, figures] :
             {std::pair(u"ESC/POS"_s, montantsEscPos(TicketRestaurant::escPos(addition, reglages(), now))),
              std::pair(u"PDF"_s, montantsPdf(TicketRestaurant::pdf(addition, u"80"_s, QString(), now)))}) {
            const QByteArray ou = forme.toUtf8();
            // Exactly one figure per order line plus three: Sous-total HT, TVA and TOTAL TTC.
            QVERIFY2(figures.size() == lignes.size() + 3, ou);
            // The figures picked by "x" are the rows, whose labels start as in "x2 Menu du jour".
            // They must add up exactly to the subtotal.
            QCOMPARE(somme(figures, u"x"_s), sousTotal);
            QCOMPARE(valeur(figures, u"Sous-total HT"_s), sousTotal);
            QCOMPARE(somme(figures, u"TVA"_s), tva);
            QCOMPARE(valeur(figures, u"TOTAL TTC"_s), total);
            QCOMPARE(sousTotal + tva, total);
            // The expected base of each row uses the rate read from tvaHebergement.
            const double taux = config.tvaHebergement;
            double prix = 0;
            for (qsizetype i = 0; i < lignes.size(); ++i) {
                const double brut = lignes[i].quantite * lignes[i].prixUnitaire;
                prix += brut;
                // Including tax, 1 100 at 18 % gives 1 100 × 100 / 118 = 932.20. The printed row
                // must lie within a franc of it. Before tax the base is the gross amount itself.
                const double base = config.servicesPrixTtc ? brut * 100 / (100 + taux) : brut;
                QVERIFY2(std::abs(figures[i].valeur - base) < 1, ou);
                // Before tax, two consecutive lines with the same gross amount must print the same
                // value.
                if (!config.servicesPrixTtc && i > 0 &&
                    brut == lignes[i - 1].quantite * lignes[i - 1].prixUnitaire)
                    QCOMPARE(figures[i].valeur, figures[i - 1].valeur);
            }
            // Including tax, TOTAL TTC is the gross sum rounded once, e.g. 7 025 for the fractions
            // rows.
            if (config.servicesPrixTtc)
                QCOMPARE(total, double(std::llround(prix)));
        }
    }

    // The bill and the order sheet's "Encaisser" button say the same amount for the same order, and the
    // kitchen ticket's rows add up to the total under them.
    void billAgreesWithTheSheet_data()
    {
        QTest::addColumn<QList<CommandeLigne>>("lignes");
        QTest::addColumn<ConfigHotel>("config");
        QTest::addColumn<double>("aPayer");
        // Outside RNI no tax is added, so 24 693.5 rounds up to 24 694.
        QTest::newRow("a half-franc total outside the tax regime")
            << QList<CommandeLigne>{ligne(u"Poisson braise"_s, 1, 24693.5)} << hotel(u"RSI"_s, 18, 0, true)
            << 24694.0;
        QTest::newRow("three equal dishes with tax at 18 %")
            << QList<CommandeLigne>{ligne(u"Poulet"_s, 1, 1100), ligne(u"Poisson"_s, 1, 1100),
                                    ligne(u"Riz gras"_s, 1, 1100)}
            << hotel(u"RNI"_s, 18, 0, true) << 3300.0;
        // 2 501 × 1.055 = 2 638.555, which rounds to 2 639.
        QTest::newRow("5.5 % added to half francs")
            << QList<CommandeLigne>{ligne(u"Jus"_s, 2, 1000.25), ligne(u"Eau"_s, 1, 500.5)}
            << hotel(u"RNI"_s, 5.5, 0, false) << 2639.0;
    }
    void billAgreesWithTheSheet()
    {
        QFETCH(QList<CommandeLigne>, lignes);
        QFETCH(ConfigHotel, config);
        QFETCH(double, aPayer);
        Commande commande;
        // Each line is copied and marked valide before it joins the order. The data's lignes stay
        // as they are for the bon calls below.
        for (CommandeLigne l : lignes) {
            l.valide = true;
            commande.lignes.append(l);
        }
        const AdditionRestaurant addition = AdditionRestaurant::de(commande, config);
        const QString bouton = Formatters::montant(addition.aPayer());
        // Only the text before "FCFA" is kept, and every non-digit is removed, including the
        // thousands separators, before conversion.
        QCOMPARE(bouton.section(u"FCFA"_s, 0, 0).remove(QRegularExpression(u"\\D"_s)).toDouble(), aPayer);
        const QList<Montant> facture =
            montantsPdf(TicketRestaurant::pdf(bon(lignes, config), u"80"_s, {}, now));
        // Under RNI the bill's last figure is labelled TOTAL TTC; otherwise it is TOTAL.
        const double total =
            TvaHelper::regimeRni(config) ? valeur(facture, u"TOTAL TTC"_s) : valeur(facture, u"TOTAL"_s);
        QCOMPARE(total, aPayer);
        // With mention set, the kitchen layout's rows must add up exactly to its TOTAL.
        const QList<Montant> cuisine =
            montantsPdf(TicketRestaurant::pdf(bon(lignes, config, true), u"80"_s, {}, now));
        QCOMPARE(somme(cuisine, u"x"_s), valeur(cuisine, u"TOTAL"_s));
    }
};

} // namespace TicketRestaurantTests

// QTEST_MAIN supplies main for the test object. The moc include is needed because the Q_OBJECT
// class lives in this .cpp.
QTEST_MAIN(TicketRestaurantTests::TicketRestaurantTest)
#include "ticket_restaurant_test.moc"
