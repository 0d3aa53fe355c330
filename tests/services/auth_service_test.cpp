// The session: roles and rights, its saved form in the preferences, and its three requests against the
// fake server (sign-in with the owner attempt first, the owner's choice of hotel, password change).
#include "services/auth_service.h"
#include "support/fake_server.h"
#include "support/temp_preferences.h"
#include "support/test_clock.h"

#include <QCoro/QCoroTask>
#include <QJsonArray>
#include <QSignalSpy>
#include <QTest>

#include <optional>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#endif

using namespace Qt::StringLiterals;

namespace {
// The one message the sign-in gives whenever it gets no usable session: a dead server, a time-out,
// an HTML or non-JSON page, or a success reply missing what a session needs. Refusals that carry a
// status of "error" give their own messages instead.
const QString unreachable = u"Impossible de joindre le serveur"_s;
const QString otherFiles = u"others"_s;

// Returns base with every key of extra written over it, so a key in both takes extra's value. For
// example, staffReply({{role, "Serveur"}}) keeps the token, hotel and names and replaces only the
// role.
QJsonObject merged(QJsonObject base, const QJsonObject &extra)
{
    for (auto it = extra.begin(); it != extra.end(); ++it)
        base.insert(it.key(), it.value());
    return base;
}

// A staff sign-in reply that the session accepts.
QJsonObject staffReply(const QJsonObject &extra = {})
{
    // Holds every field the session needs: status success, token, role, and a whole-number
    // hotel_id. It also carries the optional names. incompleteStaffReply removes or spoils these
    // one by one.
    return merged({{u"status"_s, u"success"_s},
                   {u"role"_s, u"receptionniste"_s},
                   {u"token"_s, u"t0k"_s},
                   {u"hotel_id"_s, 3},
                   {u"hotel_nom"_s, u"Hôtel du Lac"_s},
                   {u"nom"_s, u"Diallo"_s},
                   {u"prenom"_s, u"Awa"_s}},
                  extra);
}

// Probes hasAccess for every module from 0 to 12 inclusive and collects the granted ones in
// ascending order, so rows compare against sorted lists. The bound reaches one past 11, the
// highest module any row expects, so a grant beyond it would show as a mismatch.
QList<int> allowedModules(const AuthService &auth)
{
    QList<int> modules;
    for (int m = 0; m <= 12; ++m)
        if (auth.hasAccess(m))
            modules.append(m);
    return modules;
}

// Keeps what task gives in out, whenever it ends.
QCoro::Task<> awaitInto(QCoro::Task<QVariantMap> task, std::optional<QVariantMap> &out)
{
    // out is a reference kept across the suspension, so the caller's optional must outlive the
    // task. requestOutWhenTheSessionGoesEnds declares it outside the block whose end finishes the
    // task.
    out = co_await std::move(task);
}

// A sign-in request has no token yet: it must carry the JSON content type and no Authorization
// header at all. This holds for the owner attempt, the staff sign-in and the owner's choice of
// hotel.
bool onlyContentType(const RecordedRequest &request)
{
    return request.header("Content-Type") == "application/json" && request.header("Authorization").isEmpty();
}

// A workstation pointed at a fake server, with its store in a temporary folder.
struct Station
{
    // Members are built in declaration order, so the temporary store and the fake server exist
    // before the AuthService. On destruction the AuthService goes first, before the server it
    // talks to and the store it writes.
    TempPreferences prefs;
    FakeServer server;
    AuthService auth;

    // The server address must be in the store before chargerSession, which reads it. A saved
    // session without an address restores nothing.
    Station() { prefs.set(u"server_url"_s, server.url()); }
    // Saves a signed-in session as an earlier run would have left it, then restores it.
    void restore(const QString &role, const QString &permissions = u"[]"_s)
    {
        // The token "saved" is what restoredSession later finds in the Bearer header.
        // chargerSession runs after all three keys are written, because it reads the store only at
        // that moment.
        prefs.set(u"auth_token"_s, u"saved"_s);
        prefs.set(u"user_role"_s, role);
        prefs.set(u"permissions"_s, permissions);
        auth.chargerSession();
    }
    // The workstation's hotel and the last user's names, and an owner id.
    void saveNamesAndHotel()
    {
        // The hotel id 4 and owner id 7 differ from the hotel 3 in staffReply, so a test can tell
        // a restored value from one the server sent.
        prefs.set(u"hotel_id"_s, 4);
        prefs.set(u"hotel_nom"_s, u"Hôtel du Lac"_s);
        prefs.set(u"user_nom"_s, u"Diallo"_s);
        prefs.set(u"user_prenom"_s, u"Awa"_s);
        prefs.set(u"promoteur_id"_s, 7);
    }
    QVariantMap connecter(const QString &login = u"awa"_s, const QString &motDePasse = u"pw"_s)
    {
        // Blocks by running the event loop until the sign-in coroutine ends, then hands back its
        // result map.
        return QCoro::waitFor(auth.connecter(login, motDePasse));
    }
};
} // namespace

class AuthServiceTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Rows cover server roles mapped to the session's names, matched in any case ("Serveur",
    // "BLANCHISSEUR"). A role that needs no mapping, or that is unknown, comes back unchanged with
    // its case as sent.
    void normaliserRole_data()
    {
        QTest::addColumn<QString>("serveur");
        QTest::addColumn<QString>("session");
        QTest::newRow("housekeeper") << u"gouvernante"_s << u"housekeeping"_s;
        QTest::newRow("waiter, any case") << u"Serveur"_s << u"restauration"_s;
        QTest::newRow("laundry worker") << u"BLANCHISSEUR"_s << u"pressing"_s;
        QTest::newRow("accountant") << u"comptable"_s << u"caissier"_s;
        QTest::newRow("entertainer") << u"animateur"_s << u"loisirs"_s;
        QTest::newRow("super admin") << u"super_admin"_s << u"admin"_s;
        QTest::newRow("known role keeps its case") << u"Receptionniste"_s << u"Receptionniste"_s;
        QTest::newRow("unknown kept as is") << u"Veilleur"_s << u"Veilleur"_s;
    }
    void normaliserRole()
    {
        QFETCH(QString, serveur);
        QTEST(AuthService::normaliserRole(serveur), "session");
    }

    // A restored session's label and reach: the role as saved, looked up in lower case.
    void rolesLabelsAndDefaultSets_data()
    {
        // role() stays exactly as saved, while the label and the default modules are looked up in
        // lower case. With permissions "[]" the role's default set applies, and module 0 is in
        // every set.
        QTest::addColumn<QString>("role");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QList<int>>("modules");
        const QList<int> management{0, 1, 2, 3, 5, 6, 7, 8, 9, 10, 11};
        QTest::newRow("admin") << u"admin"_s << u"Administrateur"_s << management;
        QTest::newRow("directeur") << u"directeur"_s << u"Directeur"_s << management;
        QTest::newRow("owner, module 4 too")
            << u"promoteur"_s << u"Promoteur"_s << QList<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11};
        QTest::newRow("receptionist with a capital")
            << u"Receptionniste"_s << u"Réceptionniste"_s << QList<int>{0, 1, 2, 6};
        QTest::newRow("cashier") << u"caissier"_s << u"Caissier"_s << QList<int>{0, 8, 11};
        QTest::newRow("accountant") << u"comptable"_s << u"Comptable"_s << QList<int>{0, 8, 11};
        QTest::newRow("housekeeping") << u"housekeeping"_s << u"Housekeeping"_s << QList<int>{0, 3};
        QTest::newRow("restaurant") << u"restauration"_s << u"Restauration"_s << QList<int>{0, 5, 10};
        QTest::newRow("laundry") << u"pressing"_s << u"Pressing"_s << QList<int>{0, 7};
        // With no default set the session reaches module 0 alone, yet the label is still found.
        QTest::newRow("leisure has no default set")
            << u"loisirs"_s << u"Loisirs & Piscine"_s << QList<int>{0};
        QTest::newRow("unknown role is its own label") << u"Veilleur"_s << u"Veilleur"_s << QList<int>{0};
    }
    void rolesLabelsAndDefaultSets()
    {
        QFETCH(QString, role);
        Station station;
        station.restore(role);
        QCOMPARE(station.auth.role(), role);
        QTEST(station.auth.roleLabel(), "label");
        QTEST(allowedModules(station.auth), "modules");
    }

    // With an empty store there is no role: the label is an empty string and module 0 is still
    // granted.
    void noRoleNoLabelNoModule()
    {
        Station station;
        station.auth.chargerSession();
        QCOMPARE(station.auth.roleLabel(), QString());
        QCOMPARE(allowedModules(station.auth), QList<int>{0});
    }

    void permissionsRestored_data()
    {
        QTest::addColumn<QString>("saved");
        QTest::addColumn<QList<int>>("permissions");
        QTest::addColumn<QList<int>>("modules");
        // Numbers and numeric texts are kept, negative numbers and words dropped. In the first row
        // [1,"2",-3,"x"] gives {1,2}, so modules are 0 plus those rather than the cashier's
        // defaults. Anything that parses to no list, or to an empty one, falls back to the role's
        // default set {0, 8, 11}.
        QTest::newRow("numbers and texts, negatives and words dropped")
            << u"[1,\"2\",-3,\"x\"]"_s << QList<int>{1, 2} << QList<int>{0, 1, 2};
        QTest::newRow("empty: the role's default set") << u"[]"_s << QList<int>{} << QList<int>{0, 8, 11};
        QTest::newRow("not JSON") << u"1,2"_s << QList<int>{} << QList<int>{0, 8, 11};
        QTest::newRow("an object") << u"{\"a\":1}"_s << QList<int>{} << QList<int>{0, 8, 11};
        // 4294967297 is one past 2^32, too large for an int: it is dropped while 9 beside it is
        // kept, so modules are {0, 9}.
        QTest::newRow("beyond a whole number") << u"[4294967297,9]"_s << QList<int>{9} << QList<int>{0, 9};
    }
    void permissionsRestored()
    {
        QFETCH(QString, saved);
        Station station;
        station.restore(u"caissier"_s, saved);
        QTEST(station.auth.permissions(), "permissions");
        QTEST(allowedModules(station.auth), "modules");
    }

    // A restored owner session reaches 0 to 11, module 4 included (the owner's choice of hotel, below,
    // grants the same whatever the server lists).
    void ownerAlwaysReachesEveryModule()
    {
        // Empty saved permissions would give other roles their default set; the owner gets modules
        // 0 to 11 whatever is saved.
        Station station;
        station.restore(u"promoteur"_s, u"[]"_s);
        QVERIFY(station.auth.isPromoteur());
        QCOMPARE(allowedModules(station.auth), (QList<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}));
    }

    void incompleteSavedSessionRestoresNothing_data()
    {
        QTest::addColumn<QString>("token");
        QTest::addColumn<QString>("role");
        QTest::addColumn<QString>("serverUrl");
        // Each row lacks one of token, role or server address; any one missing makes
        // chargerSession restore nothing, not even the saved name.
        QTest::newRow("token without role") << u"t"_s << QString() << u"http://127.0.0.1:1"_s;
        QTest::newRow("role without token") << QString() << u"admin"_s << u"http://127.0.0.1:1"_s;
        QTest::newRow("no server address") << u"t"_s << u"admin"_s << QString();
    }
    void incompleteSavedSessionRestoresNothing()
    {
        QFETCH(QString, token);
        QFETCH(QString, role);
        QFETCH(QString, serverUrl);
        TempPreferences prefs;
        prefs.set(u"server_url"_s, serverUrl);
        prefs.set(u"auth_token"_s, token);
        prefs.set(u"user_role"_s, role);
        prefs.set(u"user_nom"_s, u"Diallo"_s);
        AuthService auth;
        QSignalSpy changed(&auth, &AuthService::changed);
        auth.chargerSession();
        QVERIFY(!auth.isConnecte());
        QCOMPARE(auth.role(), std::nullopt);
        QCOMPARE(auth.nom(), QString());
        // chargerSession emits changed exactly once even when it restores nothing, so a screen
        // listening to it always hears of the load.
        QCOMPARE(changed.size(), 1);
    }

    void firstStart()
    {
        TempPreferences prefs;
        AuthService auth;
        QSignalSpy changed(&auth, &AuthService::changed);
        auth.chargerSession();
        // An empty store gives the built-in default address, no hotel and no session.
        QCOMPARE(auth.serverUrl(), AuthService::defaultServerUrl);
        QCOMPARE(auth.hotelId(), std::nullopt);
        QVERIFY(!auth.isConnecte());
        QCOMPARE(changed.size(), 1);
    }

    void restoredSession()
    {
        Station station;
        station.saveNamesAndHotel();
        station.restore(u"Serveur"_s, u"[5]"_s);
        const AuthService &auth = station.auth;
        QCOMPARE(auth.token(), u"saved"_s);
        // Restoring does not run normaliserRole, so "Serveur" is not turned into "restauration"
        // the way a sign-in would turn it.
        QCOMPARE(auth.role(), u"Serveur"_s); // as saved, not normalised again
        QCOMPARE(auth.hotelId(), 4);
        QCOMPARE(auth.hotelNom(), u"Hôtel du Lac"_s);
        // The full name is the first name, a space, then the name.
        QCOMPARE(auth.userNomComplet(), u"Awa Diallo"_s);
        QCOMPARE(auth.promoteurId(), 7);
        // Exactly two headers, in this order, with the token after "Bearer ".
        QCOMPARE(auth.headers(),
                 (QList<std::pair<QByteArray, QByteArray>>{{"Content-Type", "application/json"},
                                                           {"Authorization", "Bearer saved"}}));
    }

    // Signing out clears the session and its secrets from memory and store in one change signal.
    // It keeps what identifies the workstation and its last user, so the next sign-in can show
    // them.
    void signOutKeepsNamesAndHotel()
    {
        Station station;
        station.saveNamesAndHotel();
        station.restore(u"admin"_s, u"[1,2]"_s);
        QSignalSpy changed(&station.auth, &AuthService::changed);

        station.auth.deconnecter();

        QVERIFY(!station.auth.isConnecte());
        QCOMPARE(station.auth.role(), std::nullopt);
        QCOMPARE(station.auth.permissions(), QList<int>{});
        QCOMPARE(station.auth.promoteurId(), std::nullopt);
        QCOMPARE(station.auth.userNomComplet(), u"Awa Diallo"_s);
        QCOMPARE(station.auth.hotelId(), 4);
        QCOMPARE(station.auth.hotelNom(), u"Hôtel du Lac"_s);
        QCOMPARE(changed.size(), 1);
        // Keys of the signed-in session: none may remain in the store after signing out.
        for (const auto key : {"auth_token", "user_role", "user_role_serveur", "permissions", "promoteur_id"})
            QVERIFY2(!station.prefs.contains(QString::fromLatin1(key)), key);
        QCOMPARE(station.auth.roleServeur(), std::nullopt);
        // Keys of the workstation and its last user: each must still be in the store.
        for (const auto key : {"user_nom", "user_prenom", "hotel_id", "hotel_nom", "server_url"})
            QVERIFY2(station.prefs.contains(QString::fromLatin1(key)), key);
    }

    // An empty first name leaves the name alone, with no leading space.
    void ownerNameStandsAlone()
    {
        Station station;
        station.prefs.set(u"user_nom"_s, u"Kouassi"_s);
        station.prefs.set(u"user_prenom"_s, QString());
        station.restore(u"promoteur"_s);
        QCOMPARE(station.auth.userNomComplet(), u"Kouassi"_s);
    }

    // The token is a secret: the store holding it is private to its owner from its first write on, whatever
    // the process's umask.
    void preferencesFileIsOwnerOnly()
    {
#ifdef Q_OS_UNIX
        // A umask of 0 would let a newly created file be readable by group and others. The store
        // must still come out owner-only, and the previous mask is put back once the sign-in has
        // written the token.
        const mode_t previous = ::umask(0);
#endif
        Station station;
        station.server.on(u"login.php"_s, FakeReply::json(staffReply()));
        station.auth.chargerSession();
        // The successful sign-in writes the token, which is the first write that creates the store
        // file.
        station.connecter();
#ifdef Q_OS_UNIX
        ::umask(previous);
#endif
        QCOMPARE(station.prefs.value(u"auth_token"_s).toString(), u"t0k"_s);
        // ReadUser, WriteUser and ExeUser describe the running user's own access and are masked
        // out. What remains must be exactly owner read and write: no execute bit, and nothing for
        // group or others.
        QCOMPARE(QFile::permissions(station.prefs.fileName()) &
                     ~(QFile::ReadUser | QFile::WriteUser | QFile::ExeUser),
                 QFile::ReadOwner | QFile::WriteOwner);
    }

    void staffSignInAfterOwnerAttempt()
    {
        Station station;
        // A leftover owner id that a staff sign-in must remove from both the session and the
        // store.
        station.prefs.set(u"promoteur_id"_s, 7); // left by an earlier owner session
        // The server's role "Serveur" must be normalised, and its permissions mix a number with a
        // numeric text.
        station.server.on(u"login.php"_s,
                          FakeReply::json(staffReply(
                              {{u"role"_s, u"Serveur"_s}, {u"permissions"_s, QJsonArray{5, u"10"_s}}})));
        station.auth.chargerSession();
        QSignalSpy changed(&station.auth, &AuthService::changed);

        const QVariantMap result = station.connecter(u"awa"_s, u"pw"_s);

        QCOMPARE(result, (QVariantMap{{u"success"_s, true}}));
        // The owner attempt at promoteur_login.php goes first. When it yields no owner, the staff
        // sign-in at login.php follows, with the same login and password.
        QCOMPARE(station.server.requests().size(), 2);
        const RecordedRequest owner = station.server.requests().at(0);
        const RecordedRequest staff = station.server.requests().at(1);
        QCOMPARE(owner.path, u"/api/promoteur_login.php"_s);
        QCOMPARE(owner.method, QByteArray("POST"));
        QCOMPARE(owner.body, QByteArray("{\"login\":\"awa\",\"mot_de_passe\":\"pw\"}"));
        QVERIFY(onlyContentType(owner));
        QCOMPARE(staff.path, u"/api/login.php"_s);
        // With no hotel in the store the staff body still carries hotel_id, as null. Compare
        // staffSignInSendsTheWorkstationsHotel, where it is 4.
        QCOMPARE(staff.body, QByteArray("{\"login\":\"awa\",\"mot_de_passe\":\"pw\",\"hotel_id\":null}"));
        QVERIFY(onlyContentType(staff));

        // Unlike a restored role, a signed-in role is normalised: "Serveur" becomes
        // "restauration".
        QCOMPARE(station.auth.role(), u"restauration"_s);
        QCOMPARE(station.auth.token(), u"t0k"_s);
        QCOMPARE(station.auth.hotelId(), 3);
        QCOMPARE(station.auth.hotelNom(), u"Hôtel du Lac"_s);
        // The permissions [5, "10"] read as {5, 10}: the text is taken as a number.
        QCOMPARE(station.auth.permissions(), (QList<int>{5, 10}));
        QCOMPARE(station.auth.promoteurId(), std::nullopt);
        // All these fields change with a single changed signal.
        QCOMPARE(changed.size(), 1);

        QCOMPARE(station.prefs.value(u"auth_token"_s).toString(), u"t0k"_s);
        QCOMPARE(station.prefs.value(u"user_role"_s).toString(), u"restauration"_s);
        QCOMPARE(station.prefs.value(u"user_nom"_s).toString(), u"Diallo"_s);
        QCOMPARE(station.prefs.value(u"user_prenom"_s).toString(), u"Awa"_s);
        // Permissions are saved as compact JSON text, which permissionsRestored then parses back.
        QCOMPARE(station.prefs.value(u"permissions"_s).toString(), u"[5,10]"_s);
        QVERIFY(!station.prefs.contains(u"promoteur_id"_s));
        QCOMPARE(station.prefs.value(u"hotel_id"_s).toInt(), 3);
        QCOMPARE(station.prefs.value(u"hotel_nom"_s).toString(), u"Hôtel du Lac"_s);
    }

    // The session restored at the next start reads the hotel the server signed the user into, whatever
    // the workstation held before; a reply without the hotel's name leaves the one kept.
    void staffSignInKeepsItsHotelAcrossARestart_data()
    {
        // An invalid QVariant stands for a workstation with no hotel saved, so neither the hotel
        // id nor its name is written.
        QTest::addColumn<QVariant>("hotelAvant"); // the workstation's, none when invalid
        QTest::addColumn<QJsonObject>("reponse");
        QTest::addColumn<QString>("nom");
        QTest::newRow("workstation without a hotel") << QVariant() << staffReply() << u"Hôtel du Lac"_s;
        QTest::newRow("workstation set up for another hotel")
            << QVariant(4) << staffReply() << u"Hôtel du Lac"_s;
        QJsonObject sansNom = staffReply();
        sansNom.remove(u"hotel_nom"_s);
        // The reply still gives hotel 3 but no name. The name kept on the workstation stays, so
        // the restarted session reads "Les Cocotiers".
        QTest::newRow("reply without the hotel's name") << QVariant(3) << sansNom << u"Les Cocotiers"_s;
    }
    void staffSignInKeepsItsHotelAcrossARestart()
    {
        QFETCH(QVariant, hotelAvant);
        QFETCH(QJsonObject, reponse);
        Station station;
        if (hotelAvant.isValid()) {
            station.prefs.set(u"hotel_id"_s, hotelAvant);
            station.prefs.set(u"hotel_nom"_s, u"Les Cocotiers"_s);
        }
        station.server.on(u"login.php"_s, FakeReply::json(reponse));
        station.auth.chargerSession();
        QCOMPARE(station.connecter().value(u"success"_s), true);

        // A second AuthService reading the same temporary store stands for the next start of the
        // program.
        AuthService apresRedemarrage;
        apresRedemarrage.chargerSession();
        QVERIFY(apresRedemarrage.isConnecte());
        QCOMPARE(apresRedemarrage.hotelId(), 3);
        QTEST(apresRedemarrage.hotelNom().value_or(QString()), "nom");
    }

    // The session merges some of the server's roles ("comptable" reads "caissier"); the server's own word
    // stays beside it, across a restart, for the rights that tell them apart.
    void serverRoleKeptBesideTheSessionRole_data()
    {
        QTest::addColumn<QString>("serveur");
        QTest::addColumn<QString>("session");
        // The session role merges "comptable" into "caissier", while roleServeur keeps the
        // server's word. Both are saved under separate keys and both come back at the next start.
        QTest::newRow("accountant") << u"comptable"_s << u"caissier"_s;
        QTest::newRow("cashier") << u"caissier"_s << u"caissier"_s;
        // The session role is lower-cased to "admin", while the server role keeps its capitals.
        QTest::newRow("super admin, any case") << u"Super_Admin"_s << u"admin"_s;
    }
    void serverRoleKeptBesideTheSessionRole()
    {
        QFETCH(QString, serveur);
        QFETCH(QString, session);
        Station station;
        station.server.on(u"login.php"_s, FakeReply::json(staffReply({{u"role"_s, serveur}})));
        station.auth.chargerSession();
        QCOMPARE(station.connecter().value(u"success"_s), true);
        QCOMPARE(station.auth.role(), session);
        QCOMPARE(station.auth.roleServeur(), serveur);
        QCOMPARE(station.prefs.value(u"user_role"_s).toString(), session);
        QCOMPARE(station.prefs.value(u"user_role_serveur"_s).toString(), serveur);

        AuthService next;
        next.chargerSession();
        QCOMPARE(next.role(), session);
        QCOMPARE(next.roleServeur(), serveur);
    }

    // A store with no user_role_serveur key makes roleServeur fall back to the session role.
    void sessionSavedWithoutServerRoleReadsItsOwn()
    {
        Station station;
        station.restore(u"caissier"_s);
        QCOMPARE(station.auth.roleServeur(), u"caissier"_s);
    }

    void staffSignInSendsTheWorkstationsHotel()
    {
        Station station;
        station.prefs.set(u"hotel_id"_s, 4);
        station.server.on(u"login.php"_s, FakeReply::json(staffReply()));
        station.auth.chargerSession();
        station.connecter();
        // The workstation's hotel 4 goes into the staff body, even though the reply signs the user
        // into hotel 3.
        QCOMPARE(station.server.requestsTo(u"login.php"_s).at(0).body,
                 QByteArray("{\"login\":\"awa\",\"mot_de_passe\":\"pw\",\"hotel_id\":4}"));
    }

    // A server without the owner script answers it with an HTML 404 page: staff still sign in.
    void ownerScriptMissing()
    {
        // The 404 page for the owner script counts as "not an owner" rather than as an unreachable
        // server, so the staff sign-in still runs.
        Station station;
        station.server.on(u"promoteur_login.php"_s, FakeReply::html(404));
        station.server.on(u"login.php"_s, FakeReply::json(staffReply()));
        station.auth.chargerSession();
        QCOMPARE(station.connecter().value(u"success"_s), true);
        QVERIFY(station.auth.isConnecte());
    }

    // An owner reply is not a session. The sign-in answers success false with isPromoteur and the
    // owner's data, and stops before login.php, leaving the session and the change signal
    // untouched.
    void ownerFirstStep()
    {
        Station station;
        const QJsonArray hotels{QJsonObject{{u"id"_s, 2}, {u"nom"_s, u"Hôtel du Lac"_s}}};
        station.server.on(u"promoteur_login.php"_s, FakeReply::json(QJsonObject{{u"status"_s, u"promoteur"_s},
                                                                                {u"promoteur_id"_s, 7},
                                                                                {u"nom"_s, u"Kouassi"_s},
                                                                                {u"hotels"_s, hotels}}));
        station.auth.chargerSession();
        QSignalSpy changed(&station.auth, &AuthService::changed);

        const QVariantMap result = station.connecter(u"boss"_s, u"pw"_s);

        QCOMPARE(result.value(u"success"_s), false);
        QCOMPARE(result.value(u"isPromoteur"_s), true);
        QCOMPARE(result.value(u"promoteurId"_s).toInt(), 7);
        QCOMPARE(result.value(u"nom"_s), u"Kouassi"_s);
        QCOMPARE(result.value(u"hotels"_s).toList().size(), 1);
        // The login and password are handed back because the owner's next step,
        // selectionnerHotelPromoteur, takes them again.
        QCOMPARE(result.value(u"login"_s), u"boss"_s);
        QCOMPARE(result.value(u"motDePasse"_s), u"pw"_s);
        QCOMPARE(station.server.count(u"login.php"_s), 0);
        QVERIFY(!station.auth.isConnecte());
        QCOMPARE(changed.size(), 0);
    }

    // Only a reply with status "error" gives a message: the server's own, or "Identifiants
    // incorrects" when it has none. A 401 status does not stop the body from being read.
    void signInRefused_data()
    {
        QTest::addColumn<QJsonObject>("reply");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("message");
        QTest::newRow("server's message")
            << QJsonObject{{u"status"_s, u"error"_s}, {u"message"_s, u"Compte désactivé"_s}} << 200
            << u"Compte désactivé"_s;
        QTest::newRow("no message") << QJsonObject{{u"status"_s, u"error"_s}} << 200
                                    << u"Identifiants incorrects"_s;
        QTest::newRow("HTTP 401 is read all the same")
            << QJsonObject{{u"status"_s, u"error"_s}, {u"message"_s, u"Mot de passe incorrect"_s}} << 401
            << u"Mot de passe incorrect"_s;
    }
    void signInRefused()
    {
        QFETCH(QJsonObject, reply);
        QFETCH(int, status);
        Station station;
        station.server.on(u"login.php"_s, FakeReply::json(reply, status));
        station.auth.chargerSession();
        const QVariantMap result = station.connecter();
        QCOMPARE(result.value(u"success"_s), false);
        QTEST(result.value(u"message"_s).toString(), "message");
        QVERIFY(!station.auth.isConnecte());
    }

    // A success reply that lacks what a session needs is no session: the sign-in fails as unreachable.
    void incompleteStaffReply_data()
    {
        // Each row keeps status success but lacks or spoils something a session needs. The sign-in
        // must then fail as unreachable, leave every field empty, save no token and emit no
        // change.
        QTest::addColumn<QJsonObject>("reply");
        auto without = [](const QString &key) {
            QJsonObject o = staffReply();
            o.remove(key);
            return o;
        };
        QTest::newRow("no token") << without(u"token"_s);
        QTest::newRow("no hotel") << without(u"hotel_id"_s);
        QTest::newRow("no role") << without(u"role"_s);
        // A text that does not read as a number, so the hotel id cannot be taken from it.
        QTest::newRow("hotel not a whole number") << staffReply({{u"hotel_id"_s, u"trois"_s}});
        QTest::newRow("role not a text") << staffReply({{u"role"_s, 3}});
        // A wrongly typed optional field spoils the whole reply, although a null one is accepted
        // (nullNamesAreAbsent).
        QTest::newRow("name not a text") << staffReply({{u"nom"_s, 12}});
    }
    void incompleteStaffReply()
    {
        QFETCH(QJsonObject, reply);
        Station station;
        station.server.on(u"login.php"_s, FakeReply::json(reply));
        station.auth.chargerSession();
        QSignalSpy changed(&station.auth, &AuthService::changed);
        QCOMPARE(station.connecter().value(u"message"_s), unreachable);
        QVERIFY(!station.auth.isConnecte());
        QCOMPARE(station.auth.role(), std::nullopt);
        QCOMPARE(station.auth.hotelId(), std::nullopt);
        QVERIFY(!station.prefs.contains(u"auth_token"_s));
        QCOMPARE(changed.size(), 0);
    }

    // PHP writes a missing column as null: a null name is no name, not a broken reply.
    void nullNamesAreAbsent()
    {
        // A null first name reads as an empty string, and a null hotel name as no name, without
        // failing the sign-in.
        Station station;
        station.server.on(u"login.php"_s, FakeReply::json(staffReply({{u"prenom"_s, QJsonValue::Null},
                                                                      {u"hotel_nom"_s, QJsonValue::Null}})));
        station.auth.chargerSession();
        QCOMPARE(station.connecter().value(u"success"_s), true);
        QCOMPARE(station.auth.prenom(), QString());
        QCOMPARE(station.auth.hotelNom(), std::nullopt);
    }

    // Permissions sent as a JSON text instead of an array read as none. The receptionist's
    // defaults {0, 1, 2, 6} then apply, and "[]" is saved.
    void permissionsNotAnArray()
    {
        Station station;
        station.server.on(u"login.php"_s, FakeReply::json(staffReply({{u"permissions"_s, u"[1,2]"_s}})));
        station.auth.chargerSession();
        station.connecter();
        QCOMPARE(station.auth.permissions(), QList<int>{});
        QCOMPARE(allowedModules(station.auth), (QList<int>{0, 1, 2, 6}));
        QCOMPARE(station.prefs.value(u"permissions"_s).toString(), u"[]"_s);
    }

    // A 500 HTML page and plain text served as JSON both end as unreachable rather than as a
    // refusal.
    void unreadableStaffReply_data()
    {
        QTest::addColumn<FakeReply>("reply");
        QTest::newRow("HTML error page") << FakeReply::html(500);
        QTest::newRow("not JSON") << FakeReply::json(QByteArray("Warning: mysqli_connect()"));
    }
    void unreadableStaffReply()
    {
        QFETCH(FakeReply, reply);
        Station station;
        station.server.on(u"login.php"_s, reply);
        station.auth.chargerSession();
        QCOMPARE(station.connecter().value(u"message"_s), unreachable);
    }

    // The fake server lives only in the inner block. Its address stays in the store, but nothing
    // answers there by the time of the sign-in.
    void deadServer()
    {
        TempPreferences prefs;
        {
            FakeServer gone;
            prefs.set(u"server_url"_s, gone.url());
        }
        AuthService auth;
        auth.chargerSession();
        const QVariantMap result = QCoro::waitFor(auth.connecter(u"a"_s, u"b"_s));
        // The result holds exactly these two keys, and nothing else.
        QCOMPARE(result, (QVariantMap{{u"success"_s, false}, {u"message"_s, unreachable}}));
    }

    // Time runs scaled down, and both scripts answer only after 2000 ms. The sign-in must give up
    // on its time-out and report the server as unreachable.
    void deadServerTimesOut()
    {
        TimeScale fast(0.01);
        Station station;
        FakeReply slow = FakeReply::error(u"x"_s);
        slow.delay = std::chrono::milliseconds(2000);
        station.server.on(u"promoteur_login.php"_s, slow);
        station.server.on(u"login.php"_s, slow);
        station.auth.chargerSession();
        QCOMPARE(station.connecter().value(u"message"_s), unreachable);
    }

    // A request still out when the session goes ends with it, as a failure: what awaits the reply
    // learns that none came instead of waiting for ever.
    void requestOutWhenTheSessionGoesEnds()
    {
        // Declared outside the block so that it outlives the station and can receive the result
        // written when the task ends.
        std::optional<QVariantMap> result;
        {
            Station station;
            // Both replies would come only after 30 seconds, far beyond the test, so the request
            // is still out when the block ends.
            const FakeReply late = FakeReply::error(u"x"_s).delayedBy(std::chrono::seconds(30));
            station.server.on(u"promoteur_login.php"_s, late);
            station.server.on(u"login.php"_s, late);
            station.auth.chargerSession();
            // The task is started and not awaited here. awaitInto keeps running after this line,
            // suspended on the sign-in.
            awaitInto(station.auth.connecter(u"a"_s, u"b"_s), result);
            // Spins the event loop until the owner request has reached the server; no reply has
            // come yet, so result stays empty.
            QTRY_COMPARE(station.server.count(u"promoteur_login.php"_s), 1);
            QVERIFY(!result);
        }
        // Destroying the station, AuthService first, ended the pending request, and the sign-in
        // finished with a failure map.
        QVERIFY(result);
        QCOMPARE(result->value(u"success"_s), QVariant(false));
    }

    void ownerChoosesAHotel()
    {
        Station station;
        // The hotel id comes as the text "2" and the server lists only permission 1. The reply
        // carries no owner id.
        station.server.on(u"promoteur_select_hotel.php"_s,
                          FakeReply::json(QJsonObject{{u"status"_s, u"success"_s},
                                                      {u"token"_s, u"own3r"_s},
                                                      {u"hotel_id"_s, u"2"_s},
                                                      {u"hotel_nom"_s, u"Hôtel de la Plage"_s},
                                                      {u"nom"_s, u"Kouassi"_s},
                                                      {u"permissions"_s, QJsonArray{1}}}));
        station.auth.chargerSession();
        QSignalSpy changed(&station.auth, &AuthService::changed);

        const QVariantMap result =
            QCoro::waitFor(station.auth.selectionnerHotelPromoteur(7, 2, u"boss"_s, u"pw"_s));

        QCOMPARE(result, (QVariantMap{{u"success"_s, true}}));
        const RecordedRequest request = station.server.requests().at(0);
        QCOMPARE(request.path, u"/api/promoteur_select_hotel.php"_s);
        QCOMPARE(
            request.body,
            QByteArray("{\"promoteur_id\":7,\"hotel_id\":2,\"login\":\"boss\",\"mot_de_passe\":\"pw\"}"));
        QVERIFY(onlyContentType(request));
        QCOMPARE(changed.size(), 1);
        QVERIFY(station.auth.isPromoteur());
        // No first name comes with the owner, so the full name is the name alone.
        QCOMPARE(station.auth.userNomComplet(), u"Kouassi"_s);
        QCOMPARE(station.auth.promoteurId(), 7);
        // The owner gets every module from 0 to 11, whatever the server listed.
        QCOMPARE(allowedModules(station.auth), (QList<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}));

        // Every value is compared as text, so 7 and "7" match. The saved permissions list the
        // owner's full reach, and the owner id comes from the argument, not the reply.
        const QList<std::pair<QString, QString>> saved{
            {u"auth_token"_s, u"own3r"_s},
            {u"user_role"_s, u"promoteur"_s},
            {u"user_role_serveur"_s, u"promoteur"_s},
            {u"user_nom"_s, u"Kouassi"_s},
            {u"user_prenom"_s, QString()},
            {u"permissions"_s, u"[0,1,2,3,4,5,6,7,8,9,10,11]"_s},
            {u"promoteur_id"_s, u"7"_s},
            {u"hotel_id"_s, u"2"_s},
            {u"hotel_nom"_s, u"Hôtel de la Plage"_s},
        };
        for (const auto &[key, value] : saved)
            QCOMPARE(station.prefs.value(key).toString(), value);

        // The next start restores the owner's session as it was.
        AuthService next;
        next.chargerSession();
        QVERIFY(next.isPromoteur());
        QCOMPARE(next.hotelId(), 2);
        QCOMPARE(next.promoteurId(), 7);
    }

    void ownerChoiceFails_data()
    {
        QTest::addColumn<FakeReply>("reply");
        QTest::addColumn<QString>("message");
        // Unlike the staff sign-in, an HTML page here reports its HTTP status.
        QTest::newRow("HTML page") << FakeReply::html(500) << u"Erreur serveur (500)"_s;
        QTest::newRow("refused with a message")
            << FakeReply::error(u"Hôtel non autorisé"_s) << u"Hôtel non autorisé"_s;
        // A refusal without a message falls back to "Erreur de connexion".
        QTest::newRow("refused without message")
            << FakeReply::json(QJsonObject{{u"status"_s, u"error"_s}}) << u"Erreur de connexion"_s;
        // Unlike the staff sign-in, the hotel's name is required in this reply: without it no
        // session is made.
        QTest::newRow("success without hotel name")
            << FakeReply::json(
                   QJsonObject{{u"status"_s, u"success"_s}, {u"token"_s, u"t"_s}, {u"hotel_id"_s, 2}})
            << unreachable;
        QTest::newRow("not JSON") << FakeReply::json(QByteArray("oops")) << unreachable;
    }
    void ownerChoiceFails()
    {
        QFETCH(FakeReply, reply);
        Station station;
        station.server.on(u"promoteur_select_hotel.php"_s, reply);
        station.auth.chargerSession();
        QSignalSpy changed(&station.auth, &AuthService::changed);
        const QVariantMap result =
            QCoro::waitFor(station.auth.selectionnerHotelPromoteur(7, 2, u"boss"_s, u"pw"_s));
        QCOMPARE(result.value(u"success"_s), false);
        QTEST(result.value(u"message"_s).toString(), "message");
        QVERIFY(!station.auth.isConnecte());
        QCOMPARE(changed.size(), 0);
    }

    void changerMotDePasse_data()
    {
        QTest::addColumn<QString>("role");
        QTest::addColumn<QString>("script");
        QTest::addColumn<QByteArray>("body");
        // The owner's script takes the owner id and its own key names. The staff script takes only
        // the two passwords.
        QTest::newRow("owner") << u"promoteur"_s << u"changer_mdp_promoteur.php"_s
                               << QByteArray(
                                      "{\"promoteur_id\":7,\"ancien_mdp\":\"old\",\"nouveau_mdp\":\"new\"}");
        QTest::newRow("staff") << u"admin"_s << u"changer_mot_de_passe.php"_s
                               << QByteArray(
                                      "{\"ancien_mot_de_passe\":\"old\",\"nouveau_mot_de_passe\":\"new\"}");
    }
    void changerMotDePasse()
    {
        QFETCH(QString, role);
        QFETCH(QString, script);
        Station station;
        // The owner id is set for both rows: the owner body must carry it, and the staff body must
        // leave it out.
        station.prefs.set(u"promoteur_id"_s, 7);
        // Both scripts exist: the role alone chooses.
        station.server.on(u"changer_mdp_promoteur.php"_s,
                          FakeReply::json(QJsonObject{{u"status"_s, u"success"_s}}));
        station.server.on(u"changer_mot_de_passe.php"_s,
                          FakeReply::json(QJsonObject{{u"status"_s, u"success"_s}}));
        // The script is chosen by the restored role alone, since both scripts answer success.
        station.restore(role);
        QSignalSpy changed(&station.auth, &AuthService::changed);

        const QVariantMap result = QCoro::waitFor(station.auth.changerMotDePasse(u"old"_s, u"new"_s));

        QCOMPARE(result.value(u"success"_s), true);
        // A success reply with no message gives a result without a "message" key at all.
        QVERIFY(!result.value(u"message"_s).isValid());
        QCOMPARE(station.server.requests().size(), 1);
        const RecordedRequest request = station.server.requests().at(0);
        QCOMPARE(request.script, script);
        QTEST(request.body, "body");
        QCOMPARE(request.header("Content-Type"), QByteArray("application/json"));
        // Unlike the sign-in requests, this request carries the session's token.
        QCOMPARE(request.header("Authorization"), QByteArray("Bearer saved"));
        QCOMPARE(changed.size(), 0);
    }

    void changerMotDePasseAnswers_data()
    {
        QTest::addColumn<FakeReply>("reply");
        QTest::addColumn<bool>("success");
        QTest::addColumn<QString>("message");
        // The server's message is relayed on success as on refusal; a refusal without one gives
        // "Erreur inconnue", and an HTML page gives the unreachable message.
        QTest::newRow("success with the server's message")
            << FakeReply::json(
                   QJsonObject{{u"status"_s, u"success"_s}, {u"message"_s, u"Mot de passe changé"_s}})
            << true << u"Mot de passe changé"_s;
        QTest::newRow("refused with a message") << FakeReply::error(u"Ancien mot de passe incorrect"_s, 403)
                                                << false << u"Ancien mot de passe incorrect"_s;
        QTest::newRow("refused without message")
            << FakeReply::json(QJsonObject{{u"status"_s, u"error"_s}}) << false << u"Erreur inconnue"_s;
        QTest::newRow("HTML page") << FakeReply::html(500) << false << unreachable;
    }
    void changerMotDePasseAnswers()
    {
        QFETCH(FakeReply, reply);
        Station station;
        station.server.on(u"changer_mot_de_passe.php"_s, reply);
        station.restore(u"admin"_s);
        const QVariantMap result = QCoro::waitFor(station.auth.changerMotDePasse(u"old"_s, u"new"_s));
        QTEST(result.value(u"success"_s).toBool(), "success");
        QTEST(result.value(u"message"_s).toString(), "message");
        // No answer, even a refusal, touches the session's token.
        QCOMPARE(station.auth.token(), u"saved"_s);
    }

    // Each right reads the role its own way: settling a receivable, or a charge to a room that reached no
    // folio, in any case and through the role the server sent (its accountant is the session's cashier),
    // managing stays on the session's role exactly.
    void rightsFollowTheirRow_data()
    {
        // ReglerCreance grants the director, admin in any case, the owner with no server role, and
        // the cashier session only when the server said "comptable". GererSejours needs the exact
        // lower-case session role, so "Receptionniste" is refused while "admin" from "super_admin"
        // is granted. ReglerHorsFolio grants the accountant alone among these rows.
        QTest::addColumn<Droit>("droit");
        QTest::addColumn<std::optional<QString>>("role");
        QTest::addColumn<std::optional<QString>>("roleServeur");
        QTest::addColumn<bool>("accorde");
        // r builds a role from a UTF-16 literal; aucun stands for no role at all.
        const auto r = [](const char16_t *t) { return std::optional<QString>(QString::fromUtf16(t)); };
        const std::optional<QString> aucun;
        QTest::newRow("receivable, director")
            << Droit::ReglerCreance << r(u"directeur") << r(u"directeur") << true;
        QTest::newRow("receivable, ADMIN") << Droit::ReglerCreance << r(u"ADMIN") << r(u"ADMIN") << true;
        QTest::newRow("receivable, accountant")
            << Droit::ReglerCreance << r(u"caissier") << r(u"comptable") << true;
        QTest::newRow("receivable, cashier")
            << Droit::ReglerCreance << r(u"caissier") << r(u"caissier") << false;
        QTest::newRow("receivable, owner") << Droit::ReglerCreance << r(u"promoteur") << aucun << true;
        QTest::newRow("receivable, nobody") << Droit::ReglerCreance << aucun << aucun << false;
        QTest::newRow("stays, receptionist")
            << Droit::GererSejours << r(u"receptionniste") << r(u"receptionniste") << true;
        QTest::newRow("stays, Receptionniste")
            << Droit::GererSejours << r(u"Receptionniste") << r(u"Receptionniste") << false;
        QTest::newRow("stays, owner") << Droit::GererSejours << r(u"promoteur") << aucun << false;
        QTest::newRow("stays, super_admin")
            << Droit::GererSejours << r(u"admin") << r(u"super_admin") << true;
        QTest::newRow("stays, nobody") << Droit::GererSejours << aucun << aucun << false;
        QTest::newRow("charge outside any folio, accountant")
            << Droit::ReglerHorsFolio << r(u"caissier") << r(u"comptable") << true;
        QTest::newRow("charge outside any folio, waiter")
            << Droit::ReglerHorsFolio << r(u"restauration") << r(u"restauration") << false;
        QTest::newRow("charge outside any folio, receptionist")
            << Droit::ReglerHorsFolio << r(u"receptionniste") << r(u"receptionniste") << false;
    }
    void rightsFollowTheirRow()
    {
        QFETCH(Droit, droit);
        QFETCH(std::optional<QString>, role);
        QFETCH(std::optional<QString>, roleServeur);
        // Droits::accorde reads only the two roles it is given, so the rows need no session.
        QTEST(Droits::accorde(droit, role, roleServeur), "accorde");
    }
};

// QTEST_GUILESS_MAIN provides the QCoreApplication whose event loop the network requests and
// QCoro::waitFor run on.
QTEST_GUILESS_MAIN(AuthServiceTest)
#include "auth_service_test.moc"
