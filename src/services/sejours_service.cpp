// Stays: read, save and delete them, check a guest in without reservation, and the free rooms and
// clients the walk-in form offers.
#include "services/sejours_service.h"

#include "base/formatters.h"
#include "services/api_client.h"

#include <QJsonDocument>
#include <QJsonParseError>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {
using namespace std::chrono_literals;

constexpr auto timeoutWalkIn = 30s;
constexpr auto timeoutChambresDisponibles = 10s;

// PHP may print warnings or notices before the reply's JSON: the object is searched from each "{" on,
// up to a few candidates, and may be followed by more noise.
std::optional<QJsonObject> objectAfterNoise(const Api::HttpReply &reply)
{
    if (const auto &o = reply.object())
        return o;
    const auto text = reply.text();
    if (!text)
        return std::nullopt;
    const QByteArray utf8 = text->toUtf8();
    qsizetype from = 0;
    for (int candidates = 0; candidates < 32; ++candidates) {
        from = utf8.indexOf('{', from);
        if (from < 0)
            break;
        const QByteArray tail = utf8.mid(from);
        QJsonParseError error;
        QJsonDocument doc = QJsonDocument::fromJson(tail, &error);
        if (error.error == QJsonParseError::GarbageAtEnd)
            doc = QJsonDocument::fromJson(tail.left(error.offset), &error);
        if (error.error == QJsonParseError::NoError && doc.isObject())
            return doc.object();
        ++from;
    }
    return std::nullopt;
}
} // namespace

namespace {
Api::WriteOutcome issueWalkIn(const Api::HttpReply &reply)
{
    if (!reply.reached)
        return Api::WriteOutcome::unanswered(reply.error);
    // A 4xx is the server refusing the request; any other status may follow a recorded check-in.
    if (reply.status != 200) {
        const QString texte = u"HTTP %1"_s.arg(reply.status);
        return reply.status >= 400 && reply.status < 500 ? Api::WriteOutcome::refused(texte)
                                                         : Api::WriteOutcome::unanswered(texte);
    }
    const auto o = objectAfterNoise(reply);
    if (!o)
        return Api::WriteOutcome::unanswered(u"Réponse invalide du serveur"_s);
    if (o->value(u"status") == "success"_L1)
        return Api::WriteOutcome::made(*o);
    const QJsonValue message = o->value(u"message");
    if (message.isString())
        return Api::WriteOutcome::refused(message.toString());
    if (message.isUndefined() || message.isNull())
        return Api::WriteOutcome::refused(u"Erreur serveur"_s);
    return Api::WriteOutcome::unanswered(u"Réponse invalide du serveur"_s);
}

QCoro::Task<Api::WriteOutcome> envoyerWalkIn(Api::Endpoint endpoint, QByteArray body)
{
    const Api::HttpReply reply =
        co_await Api::post(std::move(endpoint), u"walk_in_checkin.php"_s, std::move(body), timeoutWalkIn);
    co_return Api::settlingAfter(issueWalkIn(reply), reply, timeoutWalkIn);
}

QCoro::Task<QList<Sejour>> lireSejours(Api::Endpoint endpoint)
{
    return Api::readList<Sejour>(std::move(endpoint), u"get_sejours.php"_s);
}
} // namespace

QCoro::Task<QList<Sejour>> SejoursService::getSejours()
{
    return lireSejours(Api::endpoint(_auth));
}

QCoro::Task<std::optional<Sejour>> SejoursService::getSejourByReservationId(int reservationId)
{
    const QList<Sejour> sejours = co_await getSejours();
    const auto found = std::find_if(sejours.cbegin(), sejours.cend(), [reservationId](const Sejour &s) {
        return s.reservationId == reservationId;
    });
    co_return found == sejours.cend() ? std::nullopt : std::optional(*found);
}

QCoro::Task<bool> SejoursService::saveSejour(Sejour sejour)
{
    return Api::command(Api::endpoint(_auth), u"save_sejour.php"_s, sejour.toJson().toJson());
}

QCoro::Task<bool> SejoursService::deleteSejour(int id)
{
    return Api::command(Api::endpoint(_auth), u"delete_sejour.php"_s, JsonBody().add(u"id", id).toJson());
}

QCoro::Task<std::optional<QString>> SejoursService::walkInCheckin(JsonBody donnees)
{
    if (!donnees.isFaithful())
        throw CorpsInvalide("walk-in check-in: a number of the form cannot be written as JSON");
    const Api::HttpReply reply =
        co_await Api::post(Api::endpoint(_auth), u"walk_in_checkin.php"_s, donnees.toJson(), timeoutWalkIn);
    if (!reply.reached)
        co_return reply.error;
    if (reply.status != 200)
        co_return u"HTTP %1"_s.arg(reply.status);
    // The reply's own "status" decides, never a word found somewhere in the body.
    const auto o = objectAfterNoise(reply);
    if (!o)
        co_return u"Réponse invalide du serveur"_s;
    if (o->value(u"status") == "success"_L1)
        co_return std::nullopt;
    const QJsonValue message = o->value(u"message");
    if (message.isString())
        co_return message.toString();
    if (message.isUndefined() || message.isNull())
        co_return u"Erreur serveur"_s;
    co_return u"Réponse invalide du serveur"_s;
}

QCoro::Task<QJsonArray> SejoursService::getChambresDisponibles(QString arrivee, QString depart)
{
    return Api::readRows(Api::endpoint(_auth), u"chambres_disponibles.php"_s,
                         Api::query({{u"arrivee"_s, arrivee}, {u"depart"_s, depart}}),
                         timeoutChambresDisponibles);
}

QCoro::Task<QList<Client>> SejoursService::getClients()
{
    return Api::readList<Client>(Api::endpoint(_auth), u"get_clients.php"_s);
}

namespace {
// The guest's stays as the desk was shown them: each one's room and entry day, in the order of their ids
// (a stay that ends since is not another state: the check-in relies on which stays the guest has).
Api::PlannedOn sejoursMontres(const WalkIn &w, QList<Sejour> montres)
{
    montres.removeIf([&w](const Sejour &s) { return !w.duClient(s); });
    std::sort(montres.begin(), montres.end(), [](const Sejour &a, const Sejour &b) { return a.id < b.id; });
    QByteArray etat;
    for (const Sejour &s : std::as_const(montres))
        etat += QByteArray::number(s.id) + '|' + s.chambreNumero.toUtf8() + '|' + s.dateEntree.toUtf8() + ';';
    return Api::PlannedOn::shown(etat);
}

// What makes a check-in this one: the guest (however entered), the room, the dates and the amount, planned
// on the guest's stays as the desk was shown them; named for the user as the desk reads it.
Api::WriteIdentity identiteWalkIn(const WalkIn &w, const QList<Sejour> &montres)
{
    const QByteArray champs = JsonBody()
                                  .add(u"client", w.cleClient())
                                  .add(u"chambre_numero", w.chambreNumero)
                                  .add(u"date_arrivee", JsonBody::date(w.arrivee))
                                  .add(u"date_depart", JsonBody::date(w.depart))
                                  .add(u"montant_total", w.montant)
                                  .toJson();
    QString libelle = u"le séjour de %1 en chambre %2"_s.arg(w.nomClient(), w.chambreNumero);
    if (w.arrivee.isValid() && w.depart.isValid())
        libelle += u", du %1 au %2"_s.arg(Formatters::dateNum(w.arrivee), Formatters::dateNum(w.depart));
    if (w.montant > 0)
        libelle += u", pour "_s + Formatters::montant(w.montant);
    return {champs, libelle, sejoursMontres(w, montres)};
}
} // namespace

QString SejoursService::cleWalkIn(const WalkIn &walkIn) const
{
    return prefixeWalkIns() + walkIn.cleClient();
}

QString SejoursService::prefixeWalkIns() const
{
    return Api::writeKey(Api::endpoint(_auth), u"walkin:"_s);
}

bool SejoursService::walkInEnAttente(const WalkIn &walkIn) const
{
    // No guest yet, none typed nor picked: nothing of theirs can be waiting.
    if (walkIn.cleClient() == Formatters::clePersonne({}, {}))
        return false;
    return Api::WriteOnce::unsettled(cleWalkIn(walkIn));
}

QCoro::Task<Api::WriteOutcome> SejoursService::walkInCheckinUneFois(JsonBody donnees, WalkIn walkIn,
                                                                    QList<Sejour> montres)
{
    if (!donnees.isFaithful())
        throw CorpsInvalide("walk-in check-in: a number of the form cannot be written as JSON");
    const Api::Endpoint endpoint = Api::endpoint(_auth);
    const QByteArray body = donnees.toJson();
    Api::Evidence::Read<QList<Sejour>> lire = [endpoint] {
        return Api::checkedRead<QList<Sejour>>(endpoint, &lireSejours);
    };
    // A stay of this guest, room and day that was not there before the first attempt: one of the same
    // room and day checked out this morning, or another guest's, is not this check-in.
    const auto trouve = [walkIn](const QList<Sejour> &avant, const QList<Sejour> &maintenant) {
        return std::any_of(maintenant.cbegin(), maintenant.cend(), [&](const Sejour &s) {
            const bool nouveau =
                std::none_of(avant.cbegin(), avant.cend(), [&](const Sejour &a) { return a.id == s.id; });
            return nouveau && walkIn.correspondA(s);
        });
    };
    const Api::WriteOnce walkInOnce(
        cleWalkIn(walkIn), Api::Evidence::newSince<QList<Sejour>>(lire, trouve),
        [endpoint, body] { return envoyerWalkIn(endpoint, body); }, identiteWalkIn(walkIn, montres));
    co_return co_await walkInOnce.run();
}

QCoro::Task<Api::WriteOutcome> SejoursService::verifierWalkIn(WalkIn walkIn, QList<Sejour> montres)
{
    return Api::WriteOnce::check(cleWalkIn(walkIn), identiteWalkIn(walkIn, montres));
}

QCoro::Task<std::optional<QList<Sejour>>> SejoursService::lireSejoursDuClient(WalkIn walkIn)
{
    std::optional<QList<Sejour>> sejours =
        co_await Api::checkedRead<QList<Sejour>>(Api::endpoint(_auth), &lireSejours);
    if (sejours)
        sejours->removeIf([&walkIn](const Sejour &s) { return !walkIn.duClient(s); });
    co_return sejours;
}

QCoro::Task<std::optional<std::optional<Sejour>>> SejoursService::lireSejourDe(int reservationId)
{
    const std::optional<QList<Sejour>> sejours =
        co_await Api::checkedRead<QList<Sejour>>(Api::endpoint(_auth), &lireSejours);
    if (!sejours)
        co_return std::nullopt;
    for (const Sejour &s : *sejours)
        if (s.reservationId == reservationId)
            co_return std::optional<Sejour>(s);
    co_return std::optional<Sejour>();
}

QCoro::Task<Api::WriteOutcome> SejoursService::saveSejourIssue(Sejour sejour)
{
    return Api::write(Api::endpoint(_auth), u"save_sejour.php"_s, sejour.toJson().toJson());
}
