// The signed-in session: who works on this workstation, for which hotel, against which server.
#include "services/auth_service.h"

#include "base/json_body.h"
#include "base/preferences.h"
#include "services/api_client.h"
#include "services/session_runs.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QNetworkReply>
#include <QPointer>
#include <QSet>

#include <limits>

using namespace Qt::StringLiterals;

using namespace std::chrono_literals;

namespace {
// Sign-in, hotel choice and password change wait this long, twice the five seconds of
// Api::defaultTimeout, before giving up.
constexpr auto signInTimeout = 10s;

// Returned when no JSON object came back, when the service went away during a request, or when a
// reply lacks a field the session needs or holds it with the wrong type.
const QString unreachable = u"Impossible de joindre le serveur"_s;

// A whole number that fits the session's ids; a larger one would wrap round to another id.
std::optional<int> asInt(std::optional<qint64> n)
{
    // 3000000000 is above 2147483647, so it gives nothing rather than a negative id; a missing
    // number gives nothing too.
    if (!n || *n < std::numeric_limits<int>::min() || *n > std::numeric_limits<int>::max())
        return std::nullopt;
    return int(*n);
}

// Writes the module numbers as a compact JSON array, so {0, 3} becomes "[0,3]"; chargerSession
// parses this text back with QJsonDocument::fromJson.
QString permissionsText(const QList<int> &modules)
{
    QJsonArray array;
    for (int m : modules)
        array.append(m);
    return QString::fromUtf8(QJsonDocument(array).toJson(QJsonDocument::Compact));
}

// The user both sign-ins keep for the next start; each then adds what its own sign-in knows.
void storeUser(QSettings &store, const QString &token, const QString &role, const QString &roleServeur,
               const QString &nom, const QString &prenom, const QList<int> &permissions)
{
    // Does not sync the store: each caller adds its own keys first and then calls
    // Preferences::sync once.
    store.setValue(u"auth_token"_s, token);
    store.setValue(u"user_role"_s, role);
    store.setValue(u"user_role_serveur"_s, roleServeur);
    store.setValue(u"user_nom"_s, nom);
    store.setValue(u"user_prenom"_s, prenom);
    store.setValue(u"permissions"_s, permissionsText(permissions));
}

// Only a JSON number or a text is parsed, so both 7 and "7" are accepted; null, a boolean, an
// array or an object gives nothing without being parsed.
std::optional<int> wholeFromValue(const QJsonValue &value)
{
    if (!value.isDouble() && !value.isString())
        return std::nullopt;
    return asInt(JsonFields::parseWhole(JsonFields::textOf(value)));
}

// PHP writes a missing column as null: null counts as absent.
bool isTextOrAbsent(const QJsonValue &value)
{
    return JsonFields::isAbsent(value) || value.isString();
}

// The shape every failed sign-in hands back: "success" false with a message for the user.
QVariantMap failure(const QString &message)
{
    return {{u"success"_s, false}, {u"message"_s, message}};
}

// A "message" that is a number, null or missing gives the fallback text.
QString messageOr(const QJsonObject &reply, const QString &fallback)
{
    const QJsonValue m = reply.value(u"message");
    return m.isString() ? m.toString() : fallback;
}

// The role's key, its UTF-8 display label, and the modules it reaches by default when the session
// holds no permissions of its own.
struct RoleInfo
{
    const char *role;
    const char *label;
    QList<int> modules;
};

const QList<RoleInfo> &roles()
{
    // Built once on first use. "loisirs" has no modules, so that role reaches only module 0, which
    // hasAccess always grants; module 4 appears only under "promoteur".
    static const QList<RoleInfo> table{
        {"admin", "Administrateur", {0, 1, 2, 3, 5, 6, 7, 8, 9, 10, 11}},
        {"directeur", "Directeur", {0, 1, 2, 3, 5, 6, 7, 8, 9, 10, 11}},
        {"receptionniste", "Réceptionniste", {0, 1, 2, 6}},
        {"caissier", "Caissier", {0, 8, 11}},
        {"comptable", "Comptable", {0, 8, 11}},
        {"housekeeping", "Housekeeping", {0, 3}},
        {"restauration", "Restauration", {0, 5, 10}},
        {"pressing", "Pressing", {0, 7}},
        {"loisirs", "Loisirs & Piscine", {}},
        {"promoteur", "Promoteur", {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}},
    };
    return table;
}

// Case-insensitive: "Caissier" finds the "caissier" row. The pointer goes into the static table,
// so it stays valid for the life of the program.
const RoleInfo *findRole(const std::optional<QString> &role)
{
    if (!role)
        return nullptr;
    const QString key = role->toLower();
    for (const RoleInfo &info : roles())
        if (key == QLatin1StringView(info.role))
            return &info;
    return nullptr;
}
} // namespace

AuthService::AuthService(QObject *parent)
    : QObject(parent)
    , _runs(new SessionRuns(*this))
{}

// Each pass collects the replies still parented to the manager; a request started by an ended one
// shows up on the next pass.
AuthService::~AuthService()
{
    // Requests still out when the session goes end here, as failures, while the session is whole: the
    // manager would otherwise take its replies away unfinished, and whatever awaits them would wait
    // for ever. Each reply's ending, queued for the event loop, is delivered at once; what an ended
    // request starts in turn is ended the same way.
    QSet<QNetworkReply *> ended;
    // The loop stops on the first pass that finds no reply it has not already ended.
    for (;;) {
        QList<QPointer<QNetworkReply>> open;
        for (QNetworkReply *reply : _network.findChildren<QNetworkReply *>())
            if (!ended.contains(reply))
                open.append(reply);
        if (open.isEmpty())
            break;
        for (const QPointer<QNetworkReply> &reply : std::as_const(open)) {
            // Recorded before the abort, so a reply that is still a child after its ending is not
            // handled again on the next pass.
            ended.insert(reply.data());
            if (reply && reply->isRunning())
                reply->abort();
            // Delivers now the queued slot calls of the reply, including its finished handling,
            // instead of leaving them in the event queue past the session's destruction; the
            // QPointer check covers a reply that a previous delivery deleted.
            if (reply)
                QCoreApplication::sendPostedEvents(reply, QEvent::MetaCall);
        }
    }
}

// Maps the server's role names onto the session's; a name not listed comes back unchanged, case
// included. For example "Serveur" becomes "restauration", while "admin" is returned as it came.
QString AuthService::normaliserRole(const QString &serverRole)
{
    static const QList<std::pair<QString, QString>> mapping{
        {u"gouvernante"_s, u"housekeeping"_s}, {u"serveur"_s, u"restauration"_s},
        {u"blanchisseur"_s, u"pressing"_s},    {u"comptable"_s, u"caissier"_s},
        {u"animateur"_s, u"loisirs"_s},        {u"super_admin"_s, u"admin"_s},
    };
    const QString lower = serverRole.toLower();
    for (const auto &[server, session] : mapping)
        if (lower == server)
            return session;
    return serverRole;
}

// An unknown role is shown as its own text; no role gives an empty label.
QString AuthService::labelDuRole(const std::optional<QString> &role)
{
    if (!role)
        return {};
    const RoleInfo *info = findRole(role);
    return info ? QString::fromUtf8(info->label) : *role;
}

QList<int> AuthService::modulesParDefaut(const std::optional<QString> &role)
{
    const RoleInfo *info = findRole(role);
    return info ? info->modules : QList<int>{};
}

// The hotel is restored on its own, even with no user. The user is restored only when the server
// address, the token and the role are all non-empty; otherwise the user fields keep their current
// values. changed is emitted either way.
void AuthService::chargerSession()
{
    const auto store = Preferences::open();
    _serverUrl = store->value(u"server_url"_s, defaultServerUrl).toString();

    if (const auto hotel = asInt(JsonFields::parseWhole(store->value(u"hotel_id"_s).toString()))) {
        _hotelId = hotel;
        const QVariant nom = store->value(u"hotel_nom"_s);
        // A hotel name that was never stored stays nothing, which differs from a stored empty
        // name.
        _hotelNom = nom.isValid() ? std::optional(nom.toString()) : std::nullopt;
    }

    const QString token = store->value(u"auth_token"_s).toString();
    const QString role = store->value(u"user_role"_s).toString();
    if (!_serverUrl.isEmpty() && !token.isEmpty() && !role.isEmpty()) {
        _token = token;
        _role = role;
        // A session saved before the server's role was kept has only the session's role.
        _roleServeur = store->value(u"user_role_serveur"_s, role).toString();
        _nom = store->value(u"user_nom"_s).toString();
        _prenom = store->value(u"user_prenom"_s).toString();
        _promoteurId = asInt(JsonFields::parseWhole(store->value(u"promoteur_id"_s).toString()));
        // A stored text that is not a JSON array gives an empty list, and hasAccess then falls
        // back to the role's defaults.
        const QByteArray saved = store->value(u"permissions"_s, u"[]"_s).toString().toUtf8();
        const QJsonDocument doc = QJsonDocument::fromJson(saved);
        _permissions = doc.isArray() ? JsonFields::moduleNumbers(doc.array()) : QList<int>{};
    }
    Q_EMIT changed();
}

// Tries the owner sign-in first. An owner gets success false, their hotels and the credentials
// back, to be handed to selectionnerHotelPromoteur. Any other answer, including no answer, goes on
// to the staff sign-in for the session's current hotel.
QCoro::Task<QVariantMap> AuthService::connecter(QString login, QString motDePasse)
{
    QPointer<AuthService> self(this);
    const Api::Endpoint endpoint = Api::publicEndpoint(*this);

    const QByteArray ownerBody = JsonBody().add(u"login", login).add(u"mot_de_passe", motDePasse).toJson();
    const Api::HttpReply owner =
        co_await Api::post(endpoint, u"promoteur_login.php"_s, ownerBody, signInTimeout);
    if (const auto reply = owner.object(); reply && reply->value(u"status") == u"promoteur"_s) {
        co_return QVariantMap{
            {u"success"_s, false},
            {u"isPromoteur"_s, true},
            {u"promoteurId"_s, reply->value(u"promoteur_id").toVariant()},
            {u"nom"_s, reply->value(u"nom").toVariant()},
            {u"hotels"_s, reply->value(u"hotels").toVariant()},
            {u"login"_s, login},
            {u"motDePasse"_s, motDePasse},
        };
    }
    // The service may have been destroyed during the request; without this check the staff body
    // below would read _hotelId from a freed object.
    if (!self)
        co_return failure(unreachable);

    const QByteArray staffBody =
        JsonBody().add(u"login", login).add(u"mot_de_passe", motDePasse).add(u"hotel_id", _hotelId).toJson();
    const Api::HttpReply staff = co_await Api::post(endpoint, u"login.php"_s, staffBody, signInTimeout);
    const auto reply = staff.object();
    if (!reply || !self)
        co_return failure(unreachable);
    if (reply->value(u"status") != u"success"_s)
        co_return failure(messageOr(*reply, u"Identifiants incorrects"_s));

    const QJsonValue role = reply->value(u"role");
    const QJsonValue token = reply->value(u"token");
    const auto hotelId = wholeFromValue(reply->value(u"hotel_id"));
    const QJsonValue nom = reply->value(u"nom");
    const QJsonValue prenom = reply->value(u"prenom");
    const QJsonValue hotelNom = reply->value(u"hotel_nom");
    // Every field is checked before any member changes, so a malformed reply leaves the previous
    // session whole. The token may be a number or a text, but the role must be a text.
    if (!role.isString() || JsonFields::isAbsent(token) || !hotelId || !isTextOrAbsent(nom) ||
        !isTextOrAbsent(prenom) || !isTextOrAbsent(hotelNom))
        co_return failure(unreachable);

    // The session keeps the normalised role for access and the server's own name for display, so
    // "gouvernante" gives _role "housekeeping" and _roleServeur "gouvernante".
    _role = normaliserRole(role.toString());
    _roleServeur = role.toString();
    _token = JsonFields::textOf(token);
    _hotelId = hotelId;
    _hotelNom = hotelNom.isString() ? std::optional(hotelNom.toString()) : std::nullopt;
    _nom = nom.toString();
    _prenom = prenom.toString();
    // A staff session carries no owner id, neither in memory nor in the store (see the removal
    // below).
    _promoteurId.reset();
    const QJsonValue permissions = reply->value(u"permissions");
    // Missing permissions leave the list empty, so the role's defaults apply.
    _permissions = permissions.isArray() ? JsonFields::moduleNumbers(permissions.toArray()) : QList<int>{};

    const auto store = Preferences::open();
    storeUser(*store, *_token, *_role, *_roleServeur, _nom, _prenom, _permissions);
    store->remove(u"promoteur_id"_s);
    Preferences::sync(*store);

    Q_EMIT changed();
    co_return QVariantMap{{u"success"_s, true}};
}

QCoro::Task<QVariantMap> AuthService::selectionnerHotelPromoteur(int promoteurId, int hotelId, QString login,
                                                                 QString motDePasse)
{
    QPointer<AuthService> self(this);
    const QByteArray body = JsonBody()
                                .add(u"promoteur_id", promoteurId)
                                .add(u"hotel_id", hotelId)
                                .add(u"login", login)
                                .add(u"mot_de_passe", motDePasse)
                                .toJson();
    const Api::HttpReply http =
        co_await Api::post(Api::publicEndpoint(*this), u"promoteur_select_hotel.php"_s, body, signInTimeout);
    if (!self)
        co_return failure(unreachable);
    // An HTML error page reports the HTTP status, for example "Erreur serveur (500)", rather than
    // the generic unreachable message.
    if (http.reached && http.isHtml())
        co_return failure(u"Erreur serveur (%1)"_s.arg(http.status));
    const auto reply = http.object();
    if (!reply)
        co_return failure(unreachable);
    if (reply->value(u"status") != u"success"_s)
        co_return failure(messageOr(*reply, u"Erreur de connexion"_s));

    const QJsonValue token = reply->value(u"token");
    const QJsonValue hotelNom = reply->value(u"hotel_nom");
    const auto chosenHotel = wholeFromValue(reply->value(u"hotel_id"));
    // The hotel name must be present but may be of any type; textOf turns it into text.
    if (JsonFields::isAbsent(token) || JsonFields::isAbsent(hotelNom) || !chosenHotel)
        co_return failure(unreachable);

    _token = JsonFields::textOf(token);
    _hotelId = chosenHotel;
    _hotelNom = JsonFields::textOf(hotelNom);
    _role = u"promoteur"_s;
    _roleServeur = _role;
    const QJsonValue nom = reply->value(u"nom");
    _nom = JsonFields::isAbsent(nom) ? QString() : JsonFields::textOf(nom);
    _prenom.clear();
    _promoteurId = promoteurId;
    // An owner reaches every module from 0 to 11, the same set the role table gives "promoteur".
    _permissions = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11};

    const auto store = Preferences::open();
    storeUser(*store, *_token, *_role, *_roleServeur, _nom, _prenom, _permissions);
    store->setValue(u"promoteur_id"_s, promoteurId);
    store->setValue(u"hotel_id"_s, *_hotelId);
    store->setValue(u"hotel_nom"_s, *_hotelNom);
    Preferences::sync(*store);

    Q_EMIT changed();
    co_return QVariantMap{{u"success"_s, true}};
}

// An owner changes their password by owner id; staff are identified only by the Authorization
// header of Api::endpoint. No member is read after the request, so no guard on the service's life
// is needed.
QCoro::Task<QVariantMap> AuthService::changerMotDePasse(QString ancien, QString nouveau)
{
    QString script;
    QByteArray body;
    if (_role == u"promoteur"_s) {
        script = u"changer_mdp_promoteur.php"_s;
        body = JsonBody()
                   .add(u"promoteur_id", _promoteurId)
                   .add(u"ancien_mdp", ancien)
                   .add(u"nouveau_mdp", nouveau)
                   .toJson();
    } else {
        script = u"changer_mot_de_passe.php"_s;
        body = JsonBody().add(u"ancien_mot_de_passe", ancien).add(u"nouveau_mot_de_passe", nouveau).toJson();
    }
    const Api::HttpReply http = co_await Api::post(Api::endpoint(*this), script, body, signInTimeout);
    const auto reply = http.object();
    if (!reply)
        co_return failure(unreachable);
    const QJsonValue message = reply->value(u"message");
    // The server's message is handed on only when it is a text; otherwise "message" holds an empty
    // QVariant.
    if (reply->value(u"status") == u"success"_s)
        co_return QVariantMap{{u"success"_s, true},
                              {u"message"_s, message.isString() ? message.toVariant() : QVariant()}};
    co_return failure(messageOr(*reply, u"Erreur inconnue"_s));
}

// Only the token, roles, permissions and owner id are removed; the name, the hotel and the server
// address stay. Without a token, chargerSession restores no user at the next start.
void AuthService::deconnecter()
{
    const auto store = Preferences::open();
    for (const auto key : {"auth_token", "user_role", "user_role_serveur", "permissions", "promoteur_id"})
        store->remove(QLatin1StringView(key));
    Preferences::sync(*store);
    _token.reset();
    _role.reset();
    _roleServeur.reset();
    _permissions.clear();
    _promoteurId.reset();
    Q_EMIT changed();
}

// With no token the header is "Bearer " followed by nothing.
QList<std::pair<QByteArray, QByteArray>> AuthService::headers() const
{
    return {{"Content-Type", "application/json"},
            {"Authorization", "Bearer " + _token.value_or(QString()).toUtf8()}};
}

// First name, then last name, joined by one space; an empty part is left out, and two empty parts
// give an empty string.
QString AuthService::userNomComplet() const
{
    QStringList parts;
    if (!_prenom.isEmpty())
        parts << _prenom;
    if (!_nom.isEmpty())
        parts << _nom;
    return parts.join(u' ');
}

QString AuthService::roleLabel() const
{
    return labelDuRole(_role);
}

// Module 0 is open to all. A non-empty permission list decides on its own; an empty one falls back
// to the role. For example, a receptionniste with no permissions reaches module 6 but not module
// 8.
bool AuthService::hasAccess(int module) const
{
    if (module == 0)
        return true;
    if (!_permissions.isEmpty())
        return _permissions.contains(module);
    return modulesParDefaut(_role).contains(module);
}
