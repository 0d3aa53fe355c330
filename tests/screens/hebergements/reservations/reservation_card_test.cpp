// The reservation card: its number, its count of nights, its actions by status and its source icon.
#include "screens/hebergements/reservations/reservation_card.h"
#include "widgets/material_icons.h"

#include <QTest>

using namespace Qt::StringLiterals;

// Each slot pair checks one static helper of ReservationCard against a table of rows, so no widget
// is built or shown.
class ReservationCardTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void numberHasAtLeastFourDigits_data()
    {
        QTest::addColumn<int>("id");
        QTest::addColumn<QString>("texte");
        // The id is left-padded with zeros to four digits after the '#'. Longer ids are kept
        // whole, so 123456 gives "#123456" and is not cut.
        QTest::newRow("7") << 7 << u"#0007"_s;
        QTest::newRow("42") << 42 << u"#0042"_s;
        QTest::newRow("four digits") << 1234 << u"#1234"_s;
        QTest::newRow("six digits whole") << 123456 << u"#123456"_s;
    }
    void numberHasAtLeastFourDigits()
    {
        QFETCH(int, id);
        QFETCH(QString, texte);
        QCOMPARE(ReservationCard::numero(id), texte);
    }

    void nightsAreCalendarNights_data()
    {
        QTest::addColumn<QDateTime>("arrivee");
        QTest::addColumn<QDateTime>("depart");
        QTest::addColumn<int>("nuits");
        const QDate d(2026, 3, 10);
        // Nights count calendar dates, not 24-hour blocks. 14:00 on the 10th to 11:00 on the 12th
        // is only 45 hours, yet it still counts as 2 nights, the same as the full 48 hours below.
        QTest::newRow("45 hours") << QDateTime(d, QTime(14, 0)) << QDateTime(d.addDays(2), QTime(11, 0)) << 2;
        QTest::newRow("48 hours") << QDateTime(d, QTime(14, 0)) << QDateTime(d.addDays(2), QTime(14, 0)) << 2;
        QTest::newRow("same day") << QDateTime(d, QTime(8, 0)) << QDateTime(d, QTime(20, 0)) << 0;
        // From 22:00 to 08:00 the next day is only 10 hours, but it crosses one date change, so it
        // counts as 1 night.
        QTest::newRow("overnight, 10 hours")
            << QDateTime(d, QTime(22, 0)) << QDateTime(d.addDays(1), QTime(8, 0)) << 1;
        // A departure the day before arrival yields -1. The result is not clamped to zero.
        QTest::newRow("departure first")
            << QDateTime(d, QTime(14, 0)) << QDateTime(d.addDays(-1), QTime(13, 0)) << -1;
    }
    void nightsAreCalendarNights()
    {
        QFETCH(QDateTime, arrivee);
        QFETCH(QDateTime, depart);
        QFETCH(int, nuits);
        // Only the two dates are set, because nuits reads nothing else from the reservation.
        Reservation r;
        r.dateArrivee = arrivee;
        r.dateDepart = depart;
        QCOMPARE(ReservationCard::nuits(r), nuits);
    }

    void actionsFollowTheStatus_data()
    {
        QTest::addColumn<QString>("statut");
        QTest::addColumn<bool>("avecSejour");
        QTest::addColumn<QStringList>("ids");
        QTest::addColumn<QStringList>("labels");
        // The stay flag matters only for checked_in. A pending or confirmed booking offers
        // Check-in alone whichever flag is passed, and the three end statuses offer nothing.
        QTest::newRow("pending") << u"en_attente"_s << false << QStringList{u"checked_in"_s}
                                 << QStringList{u"Check-in"_s};
        QTest::newRow("confirmed") << u"confirmee"_s << true << QStringList{u"checked_in"_s}
                                   << QStringList{u"Check-in"_s};
        // With a stay, Séjour comes before Check-out, and the comparison below checks that order.
        QTest::newRow("in, with stay")
            << u"checked_in"_s << true << QStringList{u"sejour"_s, u"checked_out"_s}
            << QStringList{u"Séjour"_s, u"Check-out"_s};
        QTest::newRow("in, without stay")
            << u"checked_in"_s << false << QStringList{u"checked_out"_s} << QStringList{u"Check-out"_s};
        QTest::newRow("out") << u"checked_out"_s << true << QStringList{} << QStringList{};
        QTest::newRow("cancelled") << u"annulee"_s << false << QStringList{} << QStringList{};
        QTest::newRow("no-show") << u"no_show"_s << false << QStringList{} << QStringList{};
    }
    void actionsFollowTheStatus()
    {
        QFETCH(QString, statut);
        QFETCH(bool, avecSejour);
        QFETCH(QStringList, ids);
        QFETCH(QStringList, labels);
        QStringList vusIds;
        QStringList vusLabels;
        // Ids and labels are collected into separate lists in the order they are returned, so both
        // the order and each id-to-label pairing are checked.
        for (const auto &a : ReservationCard::actions(statut, avecSejour)) {
            vusIds << a.id;
            vusLabels << a.label;
        }
        QCOMPARE(vusIds, ids);
        QCOMPARE(vusLabels, labels);
    }

    void sourceIcons_data()
    {
        QTest::addColumn<QString>("source");
        QTest::addColumn<int>("icone");
        QTest::newRow("booking") << u"booking"_s << int(MaterialIcons::language);
        QTest::newRow("expedia") << u"expedia"_s << int(MaterialIcons::language);
        QTest::newRow("direct") << u"direct"_s << int(MaterialIcons::phone);
        QTest::newRow("telephone") << u"telephone"_s << int(MaterialIcons::phone);
        QTest::newRow("walk_in") << u"walk_in"_s << int(MaterialIcons::directionsWalk);
        // A source that is not in the table falls back to the same icon as the online channels.
        QTest::newRow("unknown") << u"agence"_s << int(MaterialIcons::language);
    }
    void sourceIcons()
    {
        QFETCH(QString, source);
        QFETCH(int, icone);
        QCOMPARE(int(ReservationCard::iconeSource(source)), icone);
    }
};

// The moc include is needed because the Q_OBJECT test class is defined in this .cpp file.
QTEST_MAIN(ReservationCardTest)
#include "reservation_card_test.moc"
