// The signed-in session: who works on this workstation, for which hotel, against which server.
#include "services/auth_service.h"

#include "base/json_body.h"
#include "base/preferences.h"
#include "services/api_client.h"

#include <QJsonArray>
#include <QJsonDocument>

#include <limits>

using namespace std::chrono_literals;

namespace {
constexpr auto signInTimeout = 10s;

const QString unreachable = QStringLiteral("Impossible de joindre le serveur");

// A whole number that fits the session's ids; a larger one would wrap round to another id.
std::optional<int> asInt(std::optional<qint64> n)
{
    if (!n || *n < std::numeric_limits<int>::min() || *n > std::numeric_limits<int>::max())
        return std::nullopt;
    return int(*n);
}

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
    store.setValue(QStringLiteral("auth_token"), token);
    store.setValue(QStringLiteral("user_role"), role);
    store.setValue(QStringLiteral("user_role_serveur"), roleServeur);
    store.setValue(QStringLiteral("user_nom"), nom);
    store.setValue(QStringLiteral("user_prenom"), prenom);
    store.setValue(QStringLiteral("permissions"), permissionsText(permissions));
}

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

QVariantMap failure(const QString &message)
{
    return {{QStringLiteral("success"), false}, {QStringLiteral("message"), message}};
}

QString messageOr(const QJsonObject &reply, const QString &fallback)
{
    const QJsonValue m = reply.value(u"message");
    return m.isString() ? m.toString() : fallback;
}

struct RoleInfo
{
    const char *role;
    const char *label;
    QList<int> modules;
};

const QList<RoleInfo> &roles()
{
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
{}

QString AuthService::normaliserRole(const QString &serverRole)
{
    static const QList<std::pair<QString, QString>> mapping{
        {QStringLiteral("gouvernante"), QStringLiteral("housekeeping")},
        {QStringLiteral("serveur"), QStringLiteral("restauration")},
        {QStringLiteral("blanchisseur"), QStringLiteral("pressing")},
        {QStringLiteral("comptable"), QStringLiteral("caissier")},
        {QStringLiteral("animateur"), QStringLiteral("loisirs")},
        {QStringLiteral("super_admin"), QStringLiteral("admin")},
    };
    const QString lower = serverRole.toLower();
    for (const auto &[server, session] : mapping)
        if (lower == server)
            return session;
    return serverRole;
}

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

void AuthService::chargerSession()
{
    const auto store = Preferences::open();
    _serverUrl = store->value(QStringLiteral("server_url"), defaultServerUrl).toString();

    if (const auto hotel =
            asInt(JsonFields::parseWhole(store->value(QStringLiteral("hotel_id")).toString()))) {
        _hotelId = hotel;
        const QVariant nom = store->value(QStringLiteral("hotel_nom"));
        _hotelNom = nom.isValid() ? std::optional(nom.toString()) : std::nullopt;
    }

    const QString token = store->value(QStringLiteral("auth_token")).toString();
    const QString role = store->value(QStringLiteral("user_role")).toString();
    if (!_serverUrl.isEmpty() && !token.isEmpty() && !role.isEmpty()) {
        _token = token;
        _role = role;
        // A session saved before the server's role was kept has only the session's role.
        _roleServeur = store->value(QStringLiteral("user_role_serveur"), role).toString();
        _nom = store->value(QStringLiteral("user_nom")).toString();
        _prenom = store->value(QStringLiteral("user_prenom")).toString();
        _promoteurId = asInt(JsonFields::parseWhole(store->value(QStringLiteral("promoteur_id")).toString()));
        const QByteArray saved =
            store->value(QStringLiteral("permissions"), QStringLiteral("[]")).toString().toUtf8();
        const QJsonDocument doc = QJsonDocument::fromJson(saved);
        _permissions = doc.isArray() ? JsonFields::moduleNumbers(doc.array()) : QList<int>{};
    }
    Q_EMIT changed();
}

QCoro::Task<QVariantMap> AuthService::connecter(QString login, QString motDePasse)
{
    QPointer<AuthService> self(this);
    const Api::Endpoint endpoint = Api::publicEndpoint(*this);

    const QByteArray ownerBody = JsonBody().add(u"login", login).add(u"mot_de_passe", motDePasse).toJson();
    const Api::HttpReply owner =
        co_await Api::post(endpoint, QStringLiteral("promoteur_login.php"), ownerBody, signInTimeout);
    if (const auto reply = owner.object(); reply && reply->value(u"status") == QStringLiteral("promoteur")) {
        co_return QVariantMap{
            {QStringLiteral("success"), false},
            {QStringLiteral("isPromoteur"), true},
            {QStringLiteral("promoteurId"), reply->value(u"promoteur_id").toVariant()},
            {QStringLiteral("nom"), reply->value(u"nom").toVariant()},
            {QStringLiteral("hotels"), reply->value(u"hotels").toVariant()},
            {QStringLiteral("login"), login},
            {QStringLiteral("motDePasse"), motDePasse},
        };
    }
    if (!self)
        co_return failure(unreachable);

    const QByteArray staffBody =
        JsonBody().add(u"login", login).add(u"mot_de_passe", motDePasse).add(u"hotel_id", _hotelId).toJson();
    const Api::HttpReply staff =
        co_await Api::post(endpoint, QStringLiteral("login.php"), staffBody, signInTimeout);
    const auto reply = staff.object();
    if (!reply || !self)
        co_return failure(unreachable);
    if (reply->value(u"status") != QStringLiteral("success"))
        co_return failure(messageOr(*reply, QStringLiteral("Identifiants incorrects")));

    const QJsonValue role = reply->value(u"role");
    const QJsonValue token = reply->value(u"token");
    const auto hotelId = wholeFromValue(reply->value(u"hotel_id"));
    const QJsonValue nom = reply->value(u"nom");
    const QJsonValue prenom = reply->value(u"prenom");
    const QJsonValue hotelNom = reply->value(u"hotel_nom");
    if (!role.isString() || JsonFields::isAbsent(token) || !hotelId || !isTextOrAbsent(nom) ||
        !isTextOrAbsent(prenom) || !isTextOrAbsent(hotelNom))
        co_return failure(unreachable);

    _role = normaliserRole(role.toString());
    _roleServeur = role.toString();
    _token = JsonFields::textOf(token);
    _hotelId = hotelId;
    _hotelNom = hotelNom.isString() ? std::optional(hotelNom.toString()) : std::nullopt;
    _nom = nom.toString();
    _prenom = prenom.toString();
    _promoteurId.reset();
    const QJsonValue permissions = reply->value(u"permissions");
    _permissions = permissions.isArray() ? JsonFields::moduleNumbers(permissions.toArray()) : QList<int>{};

    const auto store = Preferences::open();
    storeUser(*store, *_token, *_role, *_roleServeur, _nom, _prenom, _permissions);
    store->remove(QStringLiteral("promoteur_id"));
    Preferences::sync(*store);

    Q_EMIT changed();
    co_return QVariantMap{{QStringLiteral("success"), true}};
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
    const Api::HttpReply http = co_await Api::post(
        Api::publicEndpoint(*this), QStringLiteral("promoteur_select_hotel.php"), body, signInTimeout);
    if (!self)
        co_return failure(unreachable);
    if (http.reached && http.isHtml())
        co_return failure(QStringLiteral("Erreur serveur (%1)").arg(http.status));
    const auto reply = http.object();
    if (!reply)
        co_return failure(unreachable);
    if (reply->value(u"status") != QStringLiteral("success"))
        co_return failure(messageOr(*reply, QStringLiteral("Erreur de connexion")));

    const QJsonValue token = reply->value(u"token");
    const QJsonValue hotelNom = reply->value(u"hotel_nom");
    const auto chosenHotel = wholeFromValue(reply->value(u"hotel_id"));
    if (JsonFields::isAbsent(token) || JsonFields::isAbsent(hotelNom) || !chosenHotel)
        co_return failure(unreachable);

    _token = JsonFields::textOf(token);
    _hotelId = chosenHotel;
    _hotelNom = JsonFields::textOf(hotelNom);
    _role = QStringLiteral("promoteur");
    _roleServeur = _role;
    const QJsonValue nom = reply->value(u"nom");
    _nom = JsonFields::isAbsent(nom) ? QString() : JsonFields::textOf(nom);
    _prenom.clear();
    _promoteurId = promoteurId;
    _permissions = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11};

    const auto store = Preferences::open();
    storeUser(*store, *_token, *_role, *_roleServeur, _nom, _prenom, _permissions);
    store->setValue(QStringLiteral("promoteur_id"), promoteurId);
    store->setValue(QStringLiteral("hotel_id"), *_hotelId);
    store->setValue(QStringLiteral("hotel_nom"), *_hotelNom);
    Preferences::sync(*store);

    Q_EMIT changed();
    co_return QVariantMap{{QStringLiteral("success"), true}};
}

QCoro::Task<QVariantMap> AuthService::changerMotDePasse(QString ancien, QString nouveau)
{
    QString script;
    QByteArray body;
    if (_role == QStringLiteral("promoteur")) {
        script = QStringLiteral("changer_mdp_promoteur.php");
        body = JsonBody()
                   .add(u"promoteur_id", _promoteurId)
                   .add(u"ancien_mdp", ancien)
                   .add(u"nouveau_mdp", nouveau)
                   .toJson();
    } else {
        script = QStringLiteral("changer_mot_de_passe.php");
        body = JsonBody().add(u"ancien_mot_de_passe", ancien).add(u"nouveau_mot_de_passe", nouveau).toJson();
    }
    const Api::HttpReply http = co_await Api::post(Api::endpoint(*this), script, body, signInTimeout);
    const auto reply = http.object();
    if (!reply)
        co_return failure(unreachable);
    const QJsonValue message = reply->value(u"message");
    if (reply->value(u"status") == QStringLiteral("success"))
        co_return QVariantMap{
            {QStringLiteral("success"), true},
            {QStringLiteral("message"), message.isString() ? message.toVariant() : QVariant()}};
    co_return failure(messageOr(*reply, QStringLiteral("Erreur inconnue")));
}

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

QList<std::pair<QByteArray, QByteArray>> AuthService::headers() const
{
    return {{"Content-Type", "application/json"},
            {"Authorization", "Bearer " + _token.value_or(QString()).toUtf8()}};
}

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

bool AuthService::hasAccess(int module) const
{
    if (module == 0)
        return true;
    if (!_permissions.isEmpty())
        return _permissions.contains(module);
    return modulesParDefaut(_role).contains(module);
}
