// Cleaning rows, agents and found objects read from the server's rows.
#include "models/housekeeping.h"
#include "base/json_fields.h"
#include "support/json_text.h"
#include "support/test_clock.h"

#include <QTest>

using namespace Qt::StringLiterals;

class HousekeepingRecordsTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // tacheId comes from tache_id, or from id when tache_id is absent or null. The agent is
    // agent_nom, or assigne_a when agent_nom is null. The flags take 1 or true but not the text
    // '1'. priorite urgente or vip also marks the row as a priority, while normale does not.
    void cleaningRowFields_data()
    {
        QTest::addColumn<QByteArray>("row");
        QTest::addColumn<int>("tacheId");
        QTest::addColumn<std::optional<QString>>("agent");
        QTest::addColumn<bool>("prioritaire");
        QTest::addColumn<bool>("isSalle");
        // The empty optional is used as the expected agent for rows that name none.
        const std::optional<QString> none;
        QTest::newRow("room without task") << QByteArray("{'id': 12}") << 12 << none << false << false;
        QTest::newRow("task id") << QByteArray("{'id': 12, 'tache_id': 40}") << 40 << none << false << false;
        QTest::newRow("task id null")
            << QByteArray("{'id': 12, 'tache_id': null}") << 12 << none << false << false;
        QTest::newRow("agent_nom") << QByteArray("{'id': 1, 'agent_nom': 'Awa', 'assigne_a': 'Ali'}") << 1
                                   << std::optional(u"Awa"_s) << false << false;
        QTest::newRow("agent_nom null, assigne_a")
            << QByteArray("{'id': 1, 'agent_nom': null, 'assigne_a': 'Ali'}") << 1 << std::optional(u"Ali"_s)
            << false << false;
        QTest::newRow("prioritaire 1")
            << QByteArray("{'id': 1, 'prioritaire': 1}") << 1 << none << true << false;
        QTest::newRow("prioritaire true")
            << QByteArray("{'id': 1, 'prioritaire': true}") << 1 << none << true << false;
        QTest::newRow("prioritaire text 1")
            << QByteArray("{'id': 1, 'prioritaire': '1'}") << 1 << none << false << false;
        QTest::newRow("priorite urgente")
            << QByteArray("{'id': 1, 'priorite': 'urgente'}") << 1 << none << true << false;
        QTest::newRow("priorite vip")
            << QByteArray("{'id': 1, 'priorite': 'vip'}") << 1 << none << true << false;
        QTest::newRow("priorite normale")
            << QByteArray("{'id': 1, 'priorite': 'normale'}") << 1 << none << false << false;
        QTest::newRow("is_salle 1") << QByteArray("{'id': 1, 'is_salle': 1}") << 1 << none << false << true;
        QTest::newRow("is_salle true")
            << QByteArray("{'id': 1, 'is_salle': true}") << 1 << none << false << true;
        QTest::newRow("is_salle text 1")
            << QByteArray("{'id': 1, 'is_salle': '1'}") << 1 << none << false << false;
    }

    void cleaningRowFields()
    {
        QFETCH(QByteArray, row);
        const TacheNettoyage t = TacheNettoyage::fromJson(jsonObject(row.constData()));
        QTEST(t.tacheId, "tacheId");
        QTEST(t.agentNom, "agent");
        QTEST(t.prioritaire, "prioritaire");
        QTEST(t.isSalle, "isSalle");
    }

    void cleaningRowDefaults()
    {
        // Defaults: an empty room number, the type standard and no notes.
        const TacheNettoyage t = TacheNettoyage::fromJson(jsonObject("{'id': 3}"));
        QCOMPARE(t.numero, QString());
        QCOMPARE(t.type, u"standard"_s);
        QCOMPARE(t.notes, std::nullopt);
        // A row needs id even when tache_id is given, and tache_id must be numeric when present.
        QVERIFY_THROWS_EXCEPTION(RecordError, TacheNettoyage::fromJson(jsonObject("{'tache_id': 3}")));
        QVERIFY_THROWS_EXCEPTION(RecordError,
                                 TacheNettoyage::fromJson(jsonObject("{'id': 3, 'tache_id': 'x'}")));
    }

    void agentFullNameKeepsTheBlank()
    {
        const Agent a = Agent::fromJson(jsonObject("{'id': 2, 'nom': 'Ouédraogo'}"));
        // The full name is first name, space, last name; without a first name the leading space is
        // kept, unlike the folio's client name.
        QCOMPARE(a.nomComplet(), u" Ouédraogo"_s);
        QCOMPARE(Agent::fromJson(jsonObject("{'id': 2, 'nom': 'Sawadogo', 'prenom': 'Awa'}")).nomComplet(),
                 u"Awa Sawadogo"_s);
    }

    void foundObjectDefaults()
    {
        TestClock clock;
        // Without a statut or a date, a found object defaults to en_attente and the clock's now().
        // A null contact gives no value, and a numeric chambre_numero throws.
        const ObjetTrouve o =
            ObjetTrouve::fromJson(jsonObject("{'id': 5, 'description': 'Montre', 'contact': null}"));
        QCOMPARE(o.statut, u"en_attente"_s);
        QCOMPARE(o.dateTrouve, clock.now());
        QCOMPARE(o.nomClient, std::nullopt);
        QCOMPARE(o.contact, std::nullopt);
        QVERIFY_THROWS_EXCEPTION(RecordError,
                                 ObjetTrouve::fromJson(jsonObject("{'id': 5, 'chambre_numero': 101}")));
    }
};

QTEST_GUILESS_MAIN(HousekeepingRecordsTest)
#include "housekeeping_records_test.moc"
