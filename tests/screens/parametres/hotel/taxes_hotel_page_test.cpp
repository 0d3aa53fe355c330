// The tax page of the hotel's settings on its own: a VAT rate is read as a rate, and a row that says
// whether prices include a tax is ticked by a click anywhere on it.
#include "screens/parametres/hotel/taxes_hotel_page.h"
#include "support/catalogue_steps.h"
#include "support/hotel_fixture.h"
#include "widgets/check_row.h"
#include "widgets/text_field.h"

#include <QCheckBox>
#include <QLabel>
#include <QTest>

using namespace Qt::StringLiterals;

namespace taxes_hotel_page_test {

class TaxesHotelPageTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // A percentage from 0 to 100 with at most two decimals, either decimal mark; anything else stays
    // under the field with its reason, and nothing can be saved. "refuse" is the message, empty when the
    // rate is taken.
    void aRateIsReadAsARate_data()
    {
        QTest::addColumn<QString>("saisi");
        QTest::addColumn<double>("taux");
        QTest::addColumn<QString>("refuse");
        const QString invalide = u"Invalide"_s;
        const QString borne = u"Le taux va de 0 à 100 %"_s;
        const QString decimales = u"Deux décimales au plus (ex. : 18,25)"_s;
        QTest::newRow("whole") << u"18"_s << 18.0 << QString();
        QTest::newRow("decimal comma") << u"18,5"_s << 18.5 << QString();
        QTest::newRow("decimal point, two decimals") << u"7.25"_s << 7.25 << QString();
        QTest::newRow("blanks around") << u" 10 "_s << 10.0 << QString();
        QTest::newRow("empty") << QString() << 0.0 << QString();
        QTest::newRow("zero") << u"0"_s << 0.0 << QString();
        QTest::newRow("a hundred") << u"100"_s << 100.0 << QString();
        QTest::newRow("trailing zeros are no decimals") << u"18,250"_s << 18.25 << QString();
        QTest::newRow("blank inside the number")
            << u"18 5"_s << 0.0 << u"Un taux s'écrit sans espace (ex. : 18,5)"_s;
        QTest::newRow("negative") << u"-18"_s << 0.0 << borne;
        QTest::newRow("above a hundred") << u"100,01"_s << 0.0 << borne;
        QTest::newRow("three decimals") << u"18.125"_s << 0.0 << decimales;
        QTest::newRow("exponent") << u"1e1"_s << 0.0 << invalide;
        QTest::newRow("two marks") << u"18,5,2"_s << 0.0 << invalide;
        QTest::newRow("percent sign") << u"18 %"_s << 0.0 << invalide;
        QTest::newRow("a sign alone") << u"-"_s << 0.0 << invalide;
        QTest::newRow("digits grouped by a narrow space")
            << u"1\u202F8"_s << 0.0 << u"Un taux s'écrit sans espace (ex. : 18,5)"_s;
        QTest::newRow("words") << u"dix-huit"_s << 0.0 << invalide;
    }
    void aRateIsReadAsARate()
    {
        QFETCH(QString, saisi);
        QFETCH(double, taux);
        QFETCH(QString, refuse);
        TaxesHotelPage page(hotel(u"RNI"_s, 18, 10, false), 3);
        typeInto(&page, u"tvaHebergement"_s, saisi);
        QCOMPARE(page.valider(), refuse.isEmpty());
        QCOMPARE(page.findChild<TextField *>(u"tvaHebergement"_s)->error(), refuse);
        if (!refuse.isEmpty())
            return;
        ConfigHotel envoye;
        page.appliquer(envoye);
        QCOMPARE(envoye.tvaHebergement, taux);
        QCOMPARE(envoye.tvaAutres, 10.0);
    }

    // A click on a row's text ticks it as a click on its box does: the page has something to save, the
    // record the tick, and the row says what it now means.
    void aClickAnywhereOnARowTicksIt()
    {
        TaxesHotelPage page(hotel(u"RNI"_s, 18, 10, false), 3);
        page.show();
        auto *rangee = qobject_cast<CheckRow *>(page.findChild<QCheckBox *>(u"sallesTtc"_s)->parentWidget());
        QVERIFY(rangee);
        QLabel *titre = rangee->findChildren<QLabel *>().value(0);
        QVERIFY(titre);
        const QString avant = rangee->explanation();
        QTest::mouseClick(titre, Qt::LeftButton);
        QVERIFY(rangee->isChecked());
        QVERIFY(page.modifiee());
        QVERIFY(rangee->explanation() != avant);
        ConfigHotel envoye;
        page.appliquer(envoye);
        QVERIFY(envoye.sallesPrixTtc);
        QVERIFY(!envoye.chambresPrixTtc);
        QTest::mouseClick(titre, Qt::LeftButton);
        QVERIFY(!rangee->isChecked());
        QCOMPARE(rangee->explanation(), avant);
    }
};

} // namespace taxes_hotel_page_test

QTEST_MAIN(taxes_hotel_page_test::TaxesHotelPageTest)
#include "taxes_hotel_page_test.moc"
