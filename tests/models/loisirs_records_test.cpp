// Game-room equipment and bookings, pool entries and histories read from the server's rows.
#include "base/json_fields.h"
#include "models/loisirs.h"
#include "support/json_text.h"
#include "support/test_clock.h"

#include <QTest>

using namespace Qt::StringLiterals;

// Checks how game-room equipment, pool entries, bookings and both histories are built from server
// rows. It covers which loose values are accepted, which defaults fill gaps, and which rows raise
// RecordError.
class LoisirsRecordsTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Each row pairs an equipment type with the colour and icon code the record must report. Only
    // the number 1 or the text '1' marks equipment available; true, 0 and '0' all read as
    // unavailable. With no type, the colour and icon match those the game-type tests elsewhere
    // expect for an unknown code.
    void equipment_data()
    {
        QTest::addColumn<QByteArray>("row");
        QTest::addColumn<bool>("disponible");
        QTest::addColumn<QColor>("couleur");
        QTest::addColumn<int>("icone");
        QTest::newRow("billard, 1") << QByteArray("{'id': 1, 'type': 'billard', 'disponible': 1}") << true
                                    << QColor(0x27, 0xAE, 0x60) << 0xe836;
        QTest::newRow("ping_pong, text 1") << QByteArray("{'id': 1, 'type': 'ping_pong', 'disponible': '1'}")
                                           << true << QColor(0x2E, 0x86, 0xAB) << 0xea32;
        QTest::newRow("baby_foot, true") << QByteArray("{'id': 1, 'type': 'baby_foot', 'disponible': true}")
                                         << false << QColor(0xE6, 0x7E, 0x22) << 0xea2f;
        QTest::newRow("console, 0") << QByteArray("{'id': 1, 'type': 'console', 'disponible': 0}") << false
                                    << QColor(0x8E, 0x44, 0xAD) << 0xea28;
        QTest::newRow("karaoke, text 0") << QByteArray("{'id': 1, 'type': 'karaoke', 'disponible': '0'}")
                                         << false << QColor(0xE7, 0x4C, 0x3C) << 0xe029;
        QTest::newRow("no type, no flag")
            << QByteArray("{'id': 1}") << false << QColor(0x1A, 0x3A, 0x5C) << 0xea30;
    }

    // Only the id and the fields under test are given, so everything else comes from the reader's
    // defaults.
    void equipment()
    {
        QFETCH(QByteArray, row);
        const EquipementLoisir e = EquipementLoisir::fromJson(jsonObject(row.constData()));
        QTEST(e.disponible, "disponible");
        QTEST(e.couleur(), "couleur");
        QTEST(int(e.icone()), "icone");
    }

    // type_client takes priority over type. A null type_client falls through to type, and with
    // neither key the visitor is "externe".
    void visitorType_data()
    {
        QTest::addColumn<QByteArray>("row");
        QTest::addColumn<QString>("type");
        QTest::newRow("type_client wins")
            << QByteArray("{'id': 1, 'type_client': 'groupe', 'type': 'externe'}") << u"groupe"_s;
        QTest::newRow("type alone") << QByteArray("{'id': 1, 'type': 'resident'}") << u"resident"_s;
        QTest::newRow("type_client null")
            << QByteArray("{'id': 1, 'type_client': null, 'type': 'resident'}") << u"resident"_s;
        QTest::newRow("neither") << QByteArray("{'id': 1}") << u"externe"_s;
    }

    void visitorType()
    {
        QFETCH(QByteArray, row);
        QTEST(AccesPiscine::fromJson(jsonObject(row.constData())).typeClient, "type");
    }

    // A number in either key raises RecordError instead of falling back the way an absent or null
    // key does.
    void visitorTypeMustBeText()
    {
        QVERIFY_THROWS_EXCEPTION(RecordError,
                                 AccesPiscine::fromJson(jsonObject("{'id': 1, 'type_client': 2}")));
        QVERIFY_THROWS_EXCEPTION(RecordError, AccesPiscine::fromJson(jsonObject("{'id': 1, 'type': 2}")));
    }

    // A null exit time leaves the entry "present", and its duration is measured against the test
    // clock. From 09:15 to the clock's 10:00 gives 45 min; advancing the clock by 3600 s gives
    // 1h45 with no new read.
    void entryStillInGrowsWithTheClock()
    {
        TestClock clock(QDateTime(QDate(2025, 3, 5), QTime(10, 0)));
        const AccesPiscine a = AccesPiscine::fromJson(
            jsonObject("{'id': 1, 'heure_entree': '2025-03-05 09:15:00', 'heure_sortie': null}"));
        QCOMPARE(a.heureSortie, std::nullopt);
        QCOMPARE(a.statut, u"present"_s);
        QCOMPARE(a.dureeLabel(), u"45 min"_s);
        clock.advance(3600);
        QCOMPARE(a.dureeLabel(), u"1h45"_s);
    }

    // Under 60 minutes the label is "N min"; from 60 on it is hours then two-digit minutes, so 125
    // gives 2h05.
    void dureeLabel_data()
    {
        QTest::addColumn<int>("minutes");
        QTest::addColumn<QString>("label");
        QTest::newRow("0") << 0 << u"0 min"_s;
        QTest::newRow("59") << 59 << u"59 min"_s;
        QTest::newRow("60") << 60 << u"1h00"_s;
        QTest::newRow("125") << 125 << u"2h05"_s;
        // An entry stamped later than the clock (a clock behind the server's) has been in for no time yet.
        QTest::newRow("exit before entry") << -5 << u"0 min"_s;
        QTest::newRow("long before") << -125 << u"0 min"_s;
    }

    void dureeLabel()
    {
        QFETCH(int, minutes);
        const QDateTime entree(QDate(2025, 3, 5), QTime(12, 0));
        // The extra 30 s, added in the same direction as the minutes, checks that seconds are
        // truncated. For example, 59 min 30 s must read "59 min". For -5 the exit falls 5 min 30 s
        // before entry, which is clamped to "0 min".
        const AccesPiscine a{.id = 1,
                             .clientNom = u"Kaboré"_s,
                             .typeClient = u"externe"_s,
                             .heureEntree = entree,
                             .heureSortie = entree.addSecs(minutes * 60 + (minutes < 0 ? -30 : 30)),
                             .statut = u"sorti"_s};
        QTEST(a.dureeLabel(), "label");
    }

    // 14:00 to 16:59 counts as 2 hours, so a partial hour is dropped. The text id and tariff are
    // read as numbers, and an absent status becomes "confirme". A null room and an empty payment
    // mode both become nullopt.
    void bookingHours()
    {
        const ReservationLoisir r = ReservationLoisir::fromJson(jsonObject(
            "{'id': 3, 'equipement_id': '2', 'debut': '2025-03-05T14:00:00', 'fin': '2025-03-05T16:59:00',"
            " 'tarif': '6000', 'chambre_numero': null, 'mode_reglement': ''}"));
        QCOMPARE(r.nbHeures(), 2);
        QCOMPARE(r.equipementId, 2);
        QCOMPARE(r.tarif, 6000.0);
        QCOMPARE(r.statut, u"confirme"_s);
        QCOMPARE(r.chambreNumero, std::nullopt);
        QCOMPARE(r.modeReglement, std::nullopt);
    }

    // Each history needs its own list key and fails if only the other kind's key is present. A
    // pool entry lacking an id fails the whole history, not just that entry.
    void historiesNeedTheirRows()
    {
        const HistoriqueJeux jeux =
            HistoriqueJeux::fromJson(jsonObject("{'reservations': [{'id': 1}], 'total_sur_place': 4000}"));
        QCOMPARE(jeux.reservations.size(), 1);
        QCOMPARE(jeux.totalSurPlace, 4000.0);
        const HistoriquePiscine piscine =
            HistoriquePiscine::fromJson(jsonObject("{'acces': [], 'total_chambre': '5000'}"));
        QCOMPARE(piscine.totalChambre, 5000.0);
        QVERIFY_THROWS_EXCEPTION(RecordError, HistoriqueJeux::fromJson(jsonObject("{'acces': []}")));
        QVERIFY_THROWS_EXCEPTION(RecordError,
                                 HistoriquePiscine::fromJson(jsonObject("{'reservations': []}")));
        QVERIFY_THROWS_EXCEPTION(RecordError,
                                 HistoriquePiscine::fromJson(jsonObject("{'acces': [{'client_nom': 'x'}]}")));
    }
};

QTEST_GUILESS_MAIN(LoisirsRecordsTest)
#include "loisirs_records_test.moc"
