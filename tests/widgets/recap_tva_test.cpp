// The tax recap box of the payment dialogs: its rows, or nothing.
#include "base/formatters.h"
#include "documents/ticket_loisirs.h"
#include "documents/ticket_restaurant.h"
#include "models/ticket_printer_config.h"
#include "support/hotel_fixture.h"
#include "support/pdf_read_back.h"
#include "support/ticket_figures.h"
#include "widgets/recap_tva.h"

#include <QDir>
#include <QLabel>
#include <QRegularExpression>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// The rows as "label = amount", top to bottom.
QStringList rows(const RecapTva &box)
{
    // Labels and amounts are found separately by object name and paired by position, so the
    // pairing holds only if both lists come back in the same order; the loop stops at the shorter
    // list, so a label with no amount, or an amount with no label, is dropped.
    const auto labels = box.findChildren<QLabel *>(u"recap_tva_libelle"_s);
    const auto amounts = box.findChildren<QLabel *>(u"recap_tva_montant"_s);
    QStringList out;
    for (qsizetype i = 0; i < labels.size() && i < amounts.size(); ++i)
        out.append(labels[i]->text() + u" = "_s + amounts[i]->text());
    return out;
}

// The box's three figures: before tax, the tax of every rate, with tax.
QList<double> figures(const RecapTva &box)
{
    QList<double> out{0, 0, 0};
    const auto amounts = box.findChildren<QLabel *>(u"recap_tva_montant"_s);
    for (qsizetype i = 0; i < amounts.size(); ++i) {
        // Every non-digit character is removed before reading, so a text such as "1 800 FCFA"
        // reads 1800; a label that holds a sign or a decimal mark loses it the same way.
        const double value = QString(amounts[i]->text()).remove(QRegularExpression(u"\\D"_s)).toDouble();
        // The first amount goes to slot 0, the last to slot 2, and every amount between them is
        // added into slot 1. With four amounts (subtotal, 10 %, 18 %, total), i=0 goes to slot 0,
        // i=1 and i=2 go to slot 1, and i=3 goes to slot 2. With one amount, i == 0 wins and it
        // lands in slot 0. An empty box gives {0, 0, 0}.
        out[i == 0 ? 0 : i == amounts.size() - 1 ? 2 : 1] += value;
    }
    return out;
}

// A ticket's three figures; none when its columns do not add up: its rows to the subtotal (printed
// before tax, even where the prices hold it), the subtotal and the tax to the total.
QList<double> figures(const QList<Montant> &ticket, const QString &ligne)
{
    // The three values are taken in the same order as the box's figures, so the two lists compare
    // element by element.
    const QList<double> out{valeur(ticket, u"Sous-total HT"_s), somme(ticket, u"TVA"_s),
                            valeur(ticket, u"TOTAL TTC"_s)};
    // The checks use exact equality on whole printed amounts. For example, 1999 + 360 == 2359
    // passes. When they fail, the empty list makes the caller's QCOMPARE against the expected
    // figures fail, and the warning shows which numbers were read.
    if (somme(ticket, ligne) != out[0] || out[0] + out[1] != out[2]) {
        qWarning() << "the ticket's columns do not add up" << out;
        return {};
    }
    return out;
}

// A fixed moment, so every ticket printed here carries the same time whatever the clock says.
const QDateTime now(QDate(2026, 3, 1), QTime(9, 0));

QString row(const QString &label, double amount)
{
    // Expected rows are formatted with the same Formatters::montant the box uses, so they match
    // its text whatever grouping or separators it writes.
    return label + u" = "_s + Formatters::montant(amount);
}

} // namespace

class RecapTvaTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void shows_data()
    {
        QTest::addColumn<double>("montant");
        QTest::addColumn<ConfigHotel>("config");
        QTest::addColumn<bool>("hebergement");
        QTest::addColumn<bool>("avecResultat");
        QTest::addColumn<QStringList>("expected");
        // Worked example: 11000 with tax at 10 % gives 11000 / 1.1 = 10000 before tax and 1000 of
        // tax. The second row starts from 10000 before tax with hebergement set, so the 18 rate
        // applies: 1800 of tax and a total of 11800.
        const ConfigHotel ttc = hotel(u"RNI"_s, 18, 10, true);
        QTest::newRow("one rate, price with tax, other services")
            << 11000.0 << ttc << false << false
            << QStringList{row(u"Sous-total HT"_s, 10000), row(u"TVA (10 %)"_s, 1000),
                           row(u"Total TTC"_s, 11000)};
        QTest::newRow("one rate, price before tax, restaurant")
            << 10000.0 << hotel(u"rni"_s, 18, 10, false) << true << false
            << QStringList{row(u"Sous-total HT"_s, 10000), row(u"TVA (18 %)"_s, 1800),
                           row(u"Total TTC"_s, 11800)};
        // 10550 / 1.055 = 10000, leaving 550 of tax; the rate is printed with a decimal comma and
        // is not rounded to 5 or 6.
        QTest::newRow("rate 5.5 printed as it is")
            << 10550.0 << hotel(u"RNI"_s, 0, 5.5, true) << false << false
            << QStringList{row(u"Sous-total HT"_s, 10000), row(u"TVA (5,5 %)"_s, 550),
                           row(u"Total TTC"_s, 10550)};
        // With avecResultat, shows() passes the totals {10000, 11800, 18 % → 1800}, and those are
        // what appear: the montant of 999 plays no part. The rate label then reads "TVA 18 %",
        // without the parentheses of the single-rate rows.
        QTest::newRow("order totals, whatever the amount")
            << 999.0 << ttc << true << true
            << QStringList{row(u"Sous-total HT"_s, 10000), row(u"TVA 18 %"_s, 1800),
                           row(u"Total TTC"_s, 11800)};
        // The box stays empty for "RNI " with a trailing space, for "RSI" with or without an
        // order, and for a zero rate. "rni" in lower case still shows rows, so the regime match
        // ignores case but not spaces.
        QTest::newRow("regime with a space")
            << 11000.0 << hotel(u"RNI "_s, 18, 10, true) << false << false << QStringList();
        QTest::newRow("RSI") << 11000.0 << hotel(u"RSI"_s, 18, 10, true) << false << false << QStringList();
        QTest::newRow("RSI, order") << 11000.0 << hotel(u"RSI"_s, 18, 10, true) << true << true
                                    << QStringList();
        QTest::newRow("other services at 0")
            << 11000.0 << hotel(u"RNI"_s, 18, 0, true) << false << false << QStringList();
    }

    void shows()
    {
        QFETCH(double, montant);
        QFETCH(ConfigHotel, config);
        QFETCH(bool, hebergement);
        QFETCH(bool, avecResultat);
        QFETCH(QStringList, expected);
        // Without totals the box works the breakdown out itself from montant and the
        // configuration.
        std::optional<TvaResultat> resultat;
        if (avecResultat)
            resultat = TvaResultat{10000, 11800, {TvaTaux{18, 1800}}};
        RecapTva box(montant, config, hebergement, resultat);
        QCOMPARE(rows(box), expected);
        // estVide must agree with whether any row is shown. An empty box must also take no room:
        // its size hint, capped by its maximum size, is 0×0.
        QCOMPARE(box.estVide(), expected.isEmpty());
        if (expected.isEmpty())
            QCOMPARE(box.sizeHint().boundedTo(box.maximumSize()), QSize(0, 0));
    }

    void orderWithoutTaxShowsNothing()
    {
        // The single-rate figures would give a breakdown; the order's empty map decides.
        RecapTva box(11800, hotel(u"RNI"_s, 18, 10, true), true, TvaResultat{11800, 11800, {}});
        QVERIFY(box.estVide());
        QVERIFY(box.isHidden());
    }

    void ratesInAscendingOrder()
    {
        // The totals list 18 before 10, yet row 1 is 10 % and row 2 is 18 %, so the box sorts
        // rates in ascending order. Row 0 is the subtotal. The montant of 0 is not read once
        // totals are given.
        RecapTva box(0, hotel(u"RNI"_s, 18, 10, true), true,
                     TvaResultat{10000, 12800, {TvaTaux{18, 1800}, TvaTaux{10, 1000}}});
        const QStringList shown = rows(box);
        QCOMPARE(shown.value(1), row(u"TVA 10 %"_s, 1000));
        QCOMPARE(shown.value(2), row(u"TVA 18 %"_s, 1800));
        // The picture is at least 320 pixels wide and is saved for inspection only; nothing here
        // compares it.
        box.resize(box.sizeHint().expandedTo(QSize(320, 0)));
        QDir().mkpath(u"/tmp/bivora-shots"_s);
        box.grab().save(u"/tmp/bivora-shots/recap_tva.png"_s);
    }

    // The payment dialog's box and the settlement ticket of the same sale show the same three figures,
    // and the ticket's columns add up, on the thermal paper and on the PDF page.
    void boxAndLeisureTicketAgree_data()
    {
        QTest::addColumn<double>("montant");
        QTest::addColumn<double>("taux");
        QTest::addColumn<bool>("prixTtc");
        QTest::addColumn<QList<double>>("expected");
        // Worked rounding: 1999 × 0.18 = 359.82 → 360; 1025 × 0.18 = 184.5 → 185; 2475 × 0.10 =
        // 247.5 → 248, so halves round up. With tax, 5000 / 1.18 = 4237.29 → 4237, and the tax is
        // the rest, 763. In the same way, 1075 / 1.1 → 977 with 98 of tax, and 3325 / 1.18 → 2818
        // with 507 of tax.
        QTest::newRow("1 999 before tax at 18 %")
            << 1999.0 << 18.0 << false << QList<double>{1999, 360, 2359};
        QTest::newRow("5 000 with tax at 18 %") << 5000.0 << 18.0 << true << QList<double>{4237, 763, 5000};
        QTest::newRow("1 025 before tax at 18 %")
            << 1025.0 << 18.0 << false << QList<double>{1025, 185, 1210};
        QTest::newRow("1 075 with tax at 10 %") << 1075.0 << 10.0 << true << QList<double>{977, 98, 1075};
        QTest::newRow("2 475 before tax at 10 %")
            << 2475.0 << 10.0 << false << QList<double>{2475, 248, 2723};
        QTest::newRow("3 325 with tax at 18 %") << 3325.0 << 18.0 << true << QList<double>{2818, 507, 3325};
    }
    void boxAndLeisureTicketAgree()
    {
        QFETCH(double, montant);
        QFETCH(double, taux);
        QFETCH(bool, prixTtc);
        QFETCH(QList<double>, expected);
        // The rate under test goes in the second slot, the one the hebergement = false rows of
        // shows() use; the leisure box below is built with hebergement false.
        const ConfigHotel config = hotel(u"RNI"_s, 18, taux, prixTtc);
        // The box, the ESC/POS ticket and the PDF ticket must all give the same three figures.
        // "Acces" picks the ticket rows whose sum must equal the subtotal.
        QCOMPARE(figures(RecapTva(montant, config, false)), expected);
        const VenteLoisirs vente{.libelle = u"Acces piscine"_s,
                                 .configHotel = config,
                                 .devise = u"FCFA"_s,
                                 .montant = montant,
                                 .titre = u"ACCES PISCINE"_s};
        QCOMPARE(
            figures(montantsEscPos(TicketLoisirs::escPos(vente, TicketPrinterConfig(), now)), u"Acces"_s),
            expected);
        QCOMPARE(figures(montantsPdf(TicketLoisirs::pdf(vente, u"58"_s, QString(), now)), u"Acces"_s),
                 expected);
        // Only one data row produces pictures, one for each paper width, so they are not redone
        // for every row.
        if (QTest::currentDataTag() == QByteArray("1 999 before tax at 18 %"))
            for (const QString &papier : {u"58"_s, u"80"_s})
                PdfReadBack(TicketLoisirs::pdf(vente, papier, u"Merci de votre visite"_s, now))
                    .shoot(u"ticket_piscine_"_s + papier);
    }

    // The same for an order: the box given the order's totals and the restaurant bill.
    void boxAndRestaurantBillAgree_data()
    {
        QTest::addColumn<QList<double>>("prix"); // one line each, quantity 1
        QTest::addColumn<double>("taux");
        QTest::addColumn<bool>("prixTtc");
        // These rows have no expected figures. The box's figures, computed by
        // TvaHelper::calculerMultiTaux from the same lines, are the reference, and each ticket
        // must match them and add up. Sixty lines and prices ending in 25 or 75 are where rounding
        // line by line could drift from rounding the total.
        QTest::newRow("60 lines of 1 000 with tax at 18 %") << QList<double>(60, 1000) << 18.0 << true;
        QTest::newRow("ending in 25 and 75, with tax at 10 %")
            << QList<double>{1025, 2475, 575, 325} << 10.0 << true;
        QTest::newRow("ending in 25 and 75, before tax at 18 %")
            << QList<double>{1025, 2475, 575, 325} << 18.0 << false;
    }
    void boxAndRestaurantBillAgree()
    {
        QFETCH(QList<double>, prix);
        QFETCH(double, taux);
        QFETCH(bool, prixTtc);
        // Here the rate under test takes the first slot, the one the hebergement = true rows of
        // shows() use, and the box below is built with hebergement true; the second slot stays at
        // 10.
        const ConfigHotel config = hotel(u"RNI"_s, taux, 10, prixTtc);
        BonRestaurant bon{.configHotel = config, .devise = u"FCFA"_s};
        for (double p : prix)
            bon.lignes.append(CommandeLigne{.articleNom = u"Plat"_s, .quantite = 1, .prixUnitaire = p});
        const QList<double> box =
            figures(RecapTva(0, config, true, TvaHelper::calculerMultiTaux(bon.lignes, config)));
        // The item rows of the bill are picked by "x". Both the thermal bill and the PDF bill must
        // give exactly the box's three figures.
        QCOMPARE(figures(montantsEscPos(TicketRestaurant::escPos(bon, TicketPrinterConfig(), now)), u"x"_s),
                 box);
        QCOMPARE(figures(montantsPdf(TicketRestaurant::pdf(bon, u"80"_s, QString(), now)), u"x"_s), box);
    }
};

QTEST_MAIN(RecapTvaTest)
#include "recap_tva_test.moc"
