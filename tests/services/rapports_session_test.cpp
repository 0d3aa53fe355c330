// The reports generated during a session: listed newest first before the server's, and gone after a
// sign-out or in a session into another hotel.
#include "services/rapports_session.h"
#include "support/record_ids.h"
#include "support/signed_in_session.h"

#include <QTest>

using namespace Qt::StringLiterals;

namespace rapports_session_test {

RapportGenere rapport(qint64 id, QString type = u"periode"_s)
{
    return RapportGenere(id, std::move(type), QDateTime(QDate(2026, 3, 31), QTime(10, 0)));
}

} // namespace rapports_session_test

class RapportsSessionTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void generatedFirstThenServers()
    {
        using namespace rapports_session_test;
        SignedInSession session(1);
        RapportsSession &store = RapportsSession::de(session.auth);
        store.ajouter(rapport(1'774'950'000'000), "%PDF-a");
        store.ajouter(rapport(1'774'950'100'000), "%PDF-b");
        // A server entry with the id of a generated one is shown once, as the generated one.
        const QList<RapportGenere> serveur{rapport(7, u"mensuel"_s), rapport(1'774'950'000'000), rapport(3)};
        QCOMPARE(idsOf(RapportsSession::de(session.auth).avec(serveur)),
                 (QList<qint64>{1'774'950'100'000, 1'774'950'000'000, 7, 3}));
        QCOMPARE(store.pdf(1'774'950'000'000), std::optional<QByteArray>("%PDF-a"));
        QVERIFY(!store.pdf(7));
    }

    void droppedAtSignOutAndInAnotherHotel_data()
    {
        QTest::addColumn<bool>("signOut");
        QTest::newRow("sign-out") << true;
        QTest::newRow("another hotel") << false;
    }
    void droppedAtSignOutAndInAnotherHotel()
    {
        using namespace rapports_session_test;
        QFETCH(bool, signOut);
        SignedInSession session(1);
        RapportsSession::de(session.auth).ajouter(rapport(42), "%PDF");
        if (signOut) {
            session.auth.deconnecter();
            // Dropped at the sign-out itself, before any tab asks.
            session.prefs.set(u"auth_token"_s, u"t0k"_s);
            session.prefs.set(u"hotel_id"_s, 1);
        } else {
            session.prefs.set(u"auth_token"_s, u"autre"_s);
            session.prefs.set(u"hotel_id"_s, 2);
        }
        session.auth.chargerSession();
        RapportsSession &store = RapportsSession::de(session.auth);
        QVERIFY(store.rapports().isEmpty());
        QVERIFY(!store.pdf(42));
    }
};

QTEST_MAIN(RapportsSessionTest)
#include "rapports_session_test.moc"
