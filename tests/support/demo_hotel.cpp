// A whole demo hotel served on 127.0.0.1: the fake server answering every script of the services
// from the fixture files, for trying screens and taking their pictures without a hotel server.
#include "support/demo_hotel.h"

#include "base/clock.h"
#include "services/auth_service.h"

#include <QDir>
#include <QFile>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

QString param(const RecordedRequest &request, const QString &key)
{
    // An absent key gives an empty string, which the callers treat as "not asked".
    return request.query.queryItemValue(key, QUrl::FullyDecoded);
}

QDate dateParam(const RecordedRequest &request, const QString &key)
{
    // A missing or malformed date gives an invalid QDate, which within() and the date filters
    // below take as an open bound.
    return QDate::fromString(param(request, key), Qt::ISODate);
}

// The day of a date or date-time text ("2025-06-16 14:00:00").
QDate dayOf(const QJsonValue &value)
{
    // The first ten characters are the day: "2025-06-16 14:00:00" gives 2025-06-16; a null or
    // non-text value gives an invalid date.
    return QDate::fromString(value.toString().left(10), Qt::ISODate);
}

// From and to are both included; an invalid bound leaves that side open.
bool within(QDate day, QDate from, QDate to)
{
    // With from 2025-06-10 and an invalid to, 2025-06-16 is kept and 2025-06-09 is not; a row with
    // an invalid day is never kept, even with both bounds open.
    return day.isValid() && (!from.isValid() || day >= from) && (!to.isValid() || day <= to);
}

QJsonArray where(const QJsonArray &rows, const std::function<bool(const QJsonObject &)> &keep)
{
    // Rows are kept in their original order.
    QJsonArray out;
    for (const QJsonValue &row : rows)
        if (keep(row.toObject()))
            out.append(row);
    return out;
}

qsizetype indexOfId(const QJsonArray &rows, const QString &key, qint64 id)
{
    // The first row whose key matches wins; a key that is missing or not an integer reads as -1.
    for (qsizetype i = 0; i < rows.size(); ++i)
        if (rows.at(i).toObject().value(key).toInteger(-1) == id)
            return i;
    return -1;
}

// Adds n to field of the row of rows whose key is id: the row's index, or -1 when none is.
qsizetype addToRow(QJsonArray &rows, const QString &key, qint64 id, const QString &field, double n)
{
    const qsizetype i = indexOfId(rows, key, id);
    if (i >= 0) {
        QJsonObject row = rows.at(i).toObject();
        // A field the row lacks counts as 0, so the first addition sets it to n.
        row.insert(field, row.value(field).toDouble() + n);
        // QJsonArray holds values, so the changed row has to be written back into the array the
        // caller passed.
        rows.replace(i, row);
    }
    return i;
}

QJsonObject findId(const QJsonArray &rows, qint64 id, const QString &key = u"id"_s)
{
    const qsizetype i = indexOfId(rows, key, id);
    // An empty object stands for "not found"; callers test it with isEmpty().
    return i < 0 ? QJsonObject() : rows.at(i).toObject();
}

double sumOf(const QJsonArray &rows, const std::function<double(const QJsonObject &)> &amount)
{
    double total = 0;
    for (const QJsonValue &row : rows)
        total += amount(row.toObject());
    return total;
}

double linesTotal(const QJsonObject &order, const QString &lines, const QString &price)
{
    return sumOf(order.value(lines).toArray(), [&price](const QJsonObject &line) {
        return line.value(u"quantite").toDouble() * line.value(price).toDouble();
    });
}

bool isTrue(const QJsonValue &value)
{
    // Accepts the number 1, the text "1" or true, as the fixtures mix all three.
    return value.toInteger() == 1 || value.toString() == u"1" || value.toBool();
}

// The reply of a settlement, prices taken with their tax as the hotel's regime has them.
FakeReply settlement(double ttc, double rate)
{
    // The net amount is rounded to a whole unit and the tax is what is left, so net plus tax
    // always equals the total: 11800 at 18 % gives 10000 net and 1800 tax. Every settlement reply
    // says is_rni true.
    const double ht = std::round(ttc / (1 + rate / 100));
    return FakeReply::json(QJsonObject{{u"status"_s, u"success"_s},
                                       {u"montant_ht"_s, ht},
                                       {u"tva_montant"_s, ttc - ht},
                                       {u"montant_ttc"_s, ttc},
                                       {u"taux_tva"_s, rate},
                                       {u"is_rni"_s, true}});
}

// A history of orders over the days asked for, with its two totals: paid on the spot and charged to
// a room.
QJsonObject history(const QJsonArray &rows, const QString &key, const QString &dateKey, QDate from, QDate to,
                    const std::function<double(const QJsonObject &)> &amount,
                    const std::function<bool(const QJsonObject &)> &toRoom)
{
    // Rows are kept by the day of their dateKey field, both bounds included.
    const QJsonArray kept =
        where(rows, [&](const QJsonObject &row) { return within(dayOf(row.value(dateKey)), from, to); });
    // Both spellings of a cancelled status are left out of the two totals; such rows are still
    // listed.
    const auto settled = [](const QJsonObject &row) {
        const QString statut = row.value(u"statut").toString();
        return statut != u"annule" && statut != u"annulee";
    };
    // A kept row adds its amount to exactly one total, on the spot or to a room, unless it is
    // cancelled: a paid 6000 order with a room number goes to total_chambre only.
    return {{key, kept},
            {u"total_sur_place"_s,
             sumOf(kept, [&](const QJsonObject &r) { return settled(r) && !toRoom(r) ? amount(r) : 0; })},
            {u"total_chambre"_s,
             sumOf(kept, [&](const QJsonObject &r) { return settled(r) && toRoom(r) ? amount(r) : 0; })}};
}

QJsonArray joined(const QJsonArray &a, const QJsonArray &b)
{
    // The rows of a come first, then those of b.
    QJsonArray out = a;
    for (const QJsonValue &v : b)
        out.append(v);
    return out;
}

// A history holds what is over, as a hotel's server keeps it: the day's lists add only their rows whose
// status is one of statuses (paid or cancelled, delivered, ended, gone), never one still open.
QJsonArray finished(const QJsonArray &rows, const QStringList &statuses)
{
    // A row whose status is not in the list is dropped, whatever its date.
    return where(rows, [&statuses](const QJsonObject &row) {
        return statuses.contains(row.value(u"statut").toString());
    });
}

} // namespace

DemoHotel::DemoHotel(QDate today, const QString &folder, QObject *parent)
    : QObject(parent)
    , _fixtures(today, folder)
{
    // When the fixtures failed to load, no script is routed, not even the fallback below.
    if (!_fixtures.isLoaded())
        return;
    // The pool and games are stamped first, on the given day at the clock's current time, so every
    // route already serves the moved times.
    stampLeisure(QDateTime(today, Clock::now().time()));
    routeSignIn();
    routeLodging();
    routeDepartments();
    routeSettings();
    routeFigures();
    // routeWrites has to run before routeBooks: routeBooks takes the responders of
    // save_inventaire.php and cloturer_commande_restaurant.php that routeWrites registered and
    // wraps them.
    routeWrites();
    routeBooks();
    routeCatalogues();
    // A POST no route knows is answered as an accepted write with a fresh id, so a screen's save
    // succeeds without being kept; any other unknown request gets a 404 page.
    _server.otherwise([this](const RecordedRequest &request) {
        if (request.method == "POST")
            return answer(request, u"écriture acceptée"_s, write(request));
        return answer(request, u"non servi par la démo"_s, FakeReply::html(404));
    });
}

int DemoHotel::hotelId() const
{
    // The hotel's id, name and the single password every account uses come from manifest.json; a
    // missing field gives 0 or an empty text.
    return _fixtures.object(u"manifest"_s).value(u"hotel_id").toInt();
}

QString DemoHotel::hotelNom() const
{
    return _fixtures.object(u"manifest"_s).value(u"hotel_nom").toString();
}

QString DemoHotel::password() const
{
    return _fixtures.object(u"manifest"_s).value(u"mot_de_passe").toString();
}

// The owner is found by the role name "promoteur" or by his own login; otherwise the first active
// user, in fixture order, whose login or normalised role equals role is taken.
std::optional<QString> DemoHotel::loginFor(const QString &role) const
{
    const QJsonObject owner = _fixtures.object(u"manifest"_s).value(u"promoteur").toObject();
    if (role == u"promoteur" || role == owner.value(u"login").toString())
        return owner.value(u"login").toString();
    for (const QJsonValue &v : _fixtures.array(u"parametres"_s, u"utilisateurs"_s)) {
        const QJsonObject user = v.toObject();
        const QString login = user.value(u"login").toString();
        if (isTrue(user.value(u"actif")) &&
            (login == role || AuthService::normaliserRole(user.value(u"role").toString()) == role))
            return login;
    }
    return std::nullopt;
}

QStringList DemoHotel::accounts() const
{
    QStringList out;
    for (const QJsonValue &v : _fixtures.array(u"parametres"_s, u"utilisateurs"_s)) {
        const QJsonObject user = v.toObject();
        if (isTrue(user.value(u"actif")))
            out.append(u"%1 : %2"_s.arg(AuthService::normaliserRole(user.value(u"role").toString()),
                                        user.value(u"login").toString()));
    }
    // The owner's account is always listed last, without the active test the users go through.
    out.append(u"promoteur : %1"_s.arg(
        _fixtures.object(u"manifest"_s).value(u"promoteur").toObject().value(u"login").toString()));
    return out;
}

void DemoHotel::route(const QString &script, Responder responder)
{
    // Every routed script goes through answer(), so each request it serves emits served once.
    _server.on(script, [this, responder = std::move(responder)](const RecordedRequest &request) {
        return answer(request, u"démo"_s, responder(request));
    });
}

FakeReply DemoHotel::answer(const RecordedRequest &request, const QString &how, const FakeReply &reply)
{
    // The line reads as the method, the request target, the reply status and how it was served,
    // for example "GET <target> → 404 (non servi par la démo)".
    Q_EMIT served(
        u"%1 %2 → %3 (%4)"_s.arg(QString::fromLatin1(request.method), QString::fromUtf8(request.target))
            .arg(reply.status)
            .arg(how));
    return reply;
}

void DemoHotel::routeSignIn()
{
    // The user is found by login; every account shares the manifest's password.
    route(u"login.php"_s, [this](const RecordedRequest &request) {
        const QJsonObject body = request.json();
        for (const QJsonValue &v : _fixtures.array(u"parametres"_s, u"utilisateurs"_s)) {
            const QJsonObject user = v.toObject();
            if (user.value(u"login") != body.value(u"login"))
                continue;
            // A wrong password ends the search and gets the same error as an unknown login.
            if (body.value(u"mot_de_passe").toString() != password())
                break;
            // An inactive account is reported only once its password is right.
            if (!isTrue(user.value(u"actif")))
                return FakeReply::error(u"Ce compte est désactivé"_s);
            return FakeReply::json(QJsonObject{
                {u"status"_s, u"success"_s},
                {u"token"_s, u"demo-"_s + user.value(u"login").toString()},
                {u"role"_s, user.value(u"role")},
                {u"hotel_id"_s, hotelId()},
                {u"hotel_nom"_s, hotelNom()},
                {u"nom"_s, user.value(u"nom")},
                {u"prenom"_s, user.value(u"prenom")},
                {u"permissions"_s, user.value(u"permissions")},
            });
        }
        return FakeReply::error(u"Identifiants incorrects"_s);
    });
    const QJsonObject owner = _fixtures.object(u"manifest"_s).value(u"promoteur").toObject();
    // The owner signs in with his login from the manifest and the shared password.
    const auto isOwner = [this, owner](const QJsonObject &body) {
        return body.value(u"login") == owner.value(u"login") &&
               body.value(u"mot_de_passe").toString() == password();
    };
    // The owner's sign-in answers with status "promoteur" and his list of hotels, not a token; the
    // token comes from promoteur_select_hotel.php.
    route(u"promoteur_login.php"_s, [owner, isOwner](const RecordedRequest &request) {
        if (!isOwner(request.json()))
            return FakeReply::error(u"Aucun compte promoteur pour cet identifiant"_s);
        return FakeReply::json(QJsonObject{{u"status"_s, u"promoteur"_s},
                                           {u"promoteur_id"_s, owner.value(u"id")},
                                           {u"nom"_s, owner.value(u"nom")},
                                           {u"hotels"_s, owner.value(u"hotels")}});
    });
    route(u"promoteur_select_hotel.php"_s, [owner, isOwner](const RecordedRequest &request) {
        const QJsonObject body = request.json();
        // The hotel must be one of the owner's, and the credentials are checked again with it.
        const QJsonObject hotel =
            findId(owner.value(u"hotels").toArray(), body.value(u"hotel_id").toInteger(-1));
        if (!isOwner(body) || hotel.isEmpty())
            return FakeReply::error(u"Hôtel inconnu pour ce promoteur"_s);
        return FakeReply::json(QJsonObject{{u"status"_s, u"success"_s},
                                           {u"token"_s, u"demo-promoteur"_s},
                                           {u"hotel_id"_s, hotel.value(u"id")},
                                           {u"hotel_nom"_s, hotel.value(u"nom_hotel")},
                                           {u"nom"_s, owner.value(u"nom")}});
    });
}

void DemoHotel::routeLodging()
{
    route(u"get_chambres.php"_s,
          [this](const RecordedRequest &) { return FakeReply::success(_fixtures.array(u"chambres"_s)); });
    // Reads the stay dates from the query; a departure not after the arrival is refused.
    route(u"chambres_disponibles.php"_s, [this](const RecordedRequest &request) {
        const QDate arrivee = dateParam(request, u"arrivee"_s);
        const QDate depart = dateParam(request, u"depart"_s);
        if (!arrivee.isValid() || !depart.isValid() || depart <= arrivee)
            return FakeReply::error(u"Dates d'arrivée et de départ invalides"_s);
        // Only these statuses hold a room; a cancelled or checked-out booking frees it.
        static const QStringList holding{u"en_attente"_s, u"confirmee"_s, u"checked_in"_s};
        QSet<qint64> taken;
        for (const QJsonValue &v : _fixtures.array(u"reservations"_s)) {
            const QJsonObject r = v.toObject();
            // The stays overlap when one starts before the other ends: a booking leaving on the
            // 16th does not block an arrival on the 16th, one leaving on the 17th does.
            if (holding.contains(r.value(u"statut").toString()) && dayOf(r.value(u"date_arrivee")) < depart &&
                dayOf(r.value(u"date_depart")) > arrivee)
                taken.insert(r.value(u"chambre_id").toInteger());
        }
        // A room is offered when it is not out of service and no holding booking overlaps the
        // asked dates.
        return FakeReply::success(where(_fixtures.array(u"chambres"_s), [&taken](const QJsonObject &room) {
            return room.value(u"statut") != u"hors_service"_s &&
                   !taken.contains(room.value(u"id").toInteger());
        }));
    });
    route(u"get_chambres_occupees.php"_s, [this](const RecordedRequest &) {
        QJsonArray rows;
        for (const QJsonValue &v : _fixtures.array(u"reservations"_s)) {
            const QJsonObject r = v.toObject();
            // Only bookings whose guest is in now are occupied rooms.
            if (r.value(u"statut") == u"checked_in"_s)
                rows.append(QJsonObject{{u"reservation_id"_s, r.value(u"id")},
                                        {u"chambre_numero"_s, r.value(u"chambre_numero")},
                                        {u"client_nom"_s, r.value(u"client_nom")},
                                        {u"client_prenom"_s, r.value(u"client_prenom")}});
        }
        return FakeReply::success(rows);
    });
    route(u"get_clients.php"_s,
          [this](const RecordedRequest &) { return FakeReply::success(_fixtures.array(u"clients"_s)); });
    route(u"get_reservations.php"_s, [this](const RecordedRequest &request) {
        // While the counter set by a failing save_reservation.php is above zero, each read of the
        // bookings answers 500 and uses up one.
        if (_lecturesReservationsEnPanne > 0) {
            --_lecturesReservationsEnPanne;
            return FakeReply::html(500);
        }
        const QDate debut = dateParam(request, u"debut"_s);
        const QDate fin = dateParam(request, u"fin"_s);
        // A booking is listed when it overlaps the asked days, both ends included; a missing bound
        // leaves that side open.
        return FakeReply::success(where(_fixtures.array(u"reservations"_s), [&](const QJsonObject &r) {
            return (!fin.isValid() || dayOf(r.value(u"date_arrivee")) <= fin) &&
                   (!debut.isValid() || dayOf(r.value(u"date_depart")) >= debut);
        }));
    });
    route(u"get_sejours.php"_s, [this](const RecordedRequest &request) {
        const QString client = param(request, u"client_id"_s);
        return FakeReply::success(where(_fixtures.array(u"sejours"_s), [&client](const QJsonObject &s) {
            // The guest id is compared as decimal text; no client_id lists every stay.
            return client.isEmpty() || QString::number(s.value(u"client_id").toInteger()) == client;
        }));
    });
    route(u"get_folio_reservation.php"_s, [this](const RecordedRequest &request) {
        // The folio is looked up by its reservation_id; a non-numeric reservation_id reads as 0.
        const QJsonObject folio =
            findId(_fixtures.array(u"folios"_s), param(request, u"reservation_id"_s).toLongLong(),
                   u"reservation_id"_s);
        // A stay without a folio gives null data rather than an error.
        return FakeReply::success(folio.isEmpty() ? QJsonValue() : QJsonValue(folio));
    });
    route(u"get_dernier_client_chambre.php"_s, [this](const RecordedRequest &request) {
        const QString numero = param(request, u"chambre_numero"_s);
        QJsonObject last;
        for (const QJsonValue &v : _fixtures.array(u"reservations"_s)) {
            const QJsonObject r = v.toObject();
            const QString statut = r.value(u"statut").toString();
            // The guest in now or last gone, by the latest arrival day; on equal days the booking
            // met first stays.
            if (r.value(u"chambre_numero") == numero &&
                (statut == u"checked_in" || statut == u"checked_out") &&
                (last.isEmpty() || dayOf(r.value(u"date_arrivee")) > dayOf(last.value(u"date_arrivee"))))
                last = r;
        }
        if (last.isEmpty())
            return FakeReply::success(QJsonValue());
        const QJsonObject client =
            findId(_fixtures.array(u"clients"_s), last.value(u"client_id").toInteger());
        // The name joins the guest's nom and prenom with one space.
        return FakeReply::success(QJsonObject{
            {u"nom"_s, client.value(u"nom").toString() + u' ' + client.value(u"prenom").toString()},
            {u"telephone"_s, client.value(u"telephone")},
            {u"email"_s, client.value(u"email")}});
    });
    route(u"get_creances.php"_s, [this](const RecordedRequest &request) {
        const QString statut = param(request, u"statut"_s);
        return FakeReply::success(where(_fixtures.array(u"creances"_s), [&statut](const QJsonObject &c) {
            return statut.isEmpty() || c.value(u"statut") == statut;
        }));
    });
    route(u"get_salles_conference.php"_s, [this](const RecordedRequest &) {
        return FakeReply::success(_fixtures.array(u"salles_conference"_s));
    });
    route(u"get_reservations_salles.php"_s, [this](const RecordedRequest &) {
        return FakeReply::success(_fixtures.array(u"reservations_salles"_s));
    });
}

void DemoHotel::routeDepartments()
{
    route(u"get_restauration.php"_s, [this](const RecordedRequest &) {
        return FakeReply::success(_fixtures.object(u"restauration"_s));
    });
    route(u"get_serveurs_restaurant.php"_s, [this](const RecordedRequest &) {
        return FakeReply::success(_fixtures.array(u"serveurs_restaurant"_s));
    });
    route(u"get_historique_restaurant.php"_s, [this](const RecordedRequest &request) {
        // The history is the past orders plus today's, each kept only when paid or cancelled, so
        // an order still open never shows.
        const QJsonArray orders = finished(joined(_fixtures.array(u"historique_restaurant"_s),
                                                  _fixtures.array(u"restauration"_s, u"commandes"_s)),
                                           {u"payee"_s, u"annulee"_s});
        const auto total = [](const QJsonObject &o) {
            return linesTotal(o, u"lignes"_s, u"prix_unitaire"_s);
        };
        // Only paid orders count in the two totals, priced from their lines; an order with a room
        // number counts as charged to a room.
        QJsonObject data = history(
            orders, u"commandes"_s, u"created_at"_s, dateParam(request, u"date_debut"_s),
            dateParam(request, u"date_fin"_s),
            [total](const QJsonObject &o) { return o.value(u"statut") == u"payee"_s ? total(o) : 0.0; },
            [](const QJsonObject &o) { return !o.value(u"chambre_numero").toString().isEmpty(); });
        // Cancelled orders are summed apart, from the same line totals, after the date filter.
        data.insert(u"total_annule"_s,
                    sumOf(data.value(u"commandes").toArray(), [total](const QJsonObject &o) {
                        return o.value(u"statut") == u"annulee"_s ? total(o) : 0.0;
                    }));
        return FakeReply::success(data);
    });
    // The three housekeeping scripts each serve one list of housekeeping.json.
    for (const auto &[script, key] : {std::pair{u"get_taches_nettoyage.php"_s, u"taches"_s},
                                      std::pair{u"get_agents_hk.php"_s, u"agents"_s},
                                      std::pair{u"get_objets_trouves.php"_s, u"objets"_s}})
        route(script, [this, key](const RecordedRequest &) {
            return FakeReply::success(_fixtures.array(u"housekeeping"_s, key));
        });
    route(u"get_pressing.php"_s,
          [this](const RecordedRequest &) { return FakeReply::success(_fixtures.object(u"pressing"_s)); });
    route(u"get_historique_pressing.php"_s, [this](const RecordedRequest &request) {
        // A laundry order enters the history only once delivered; its amount is montant_total and
        // it goes to a room when facturee_chambre is true.
        return FakeReply::success(history(
            finished(joined(_fixtures.array(u"historique_pressing"_s),
                            _fixtures.array(u"pressing"_s, u"commandes"_s)),
                     {u"livre"_s}),
            u"commandes"_s, u"date_depot"_s, dateParam(request, u"date_debut"_s),
            dateParam(request, u"date_fin"_s),
            [](const QJsonObject &o) { return o.value(u"montant_total").toDouble(); },
            [](const QJsonObject &o) { return isTrue(o.value(u"facturee_chambre")); }));
    });
    route(u"get_loisirs.php"_s, [this](const RecordedRequest &) {
        // The game room offers the games the settings keep active, and those only.
        QJsonObject loisirs = _fixtures.object(u"loisirs"_s);
        // Games whose actif is not true are left out of this reply, while get_jeux_hotel.php still
        // lists them all.
        loisirs.insert(u"equipements"_s,
                       where(loisirs.value(u"equipements"_s).toArray(),
                             [](const QJsonObject &j) { return isTrue(j.value(u"actif"_s)); }));
        return FakeReply::success(loisirs);
    });
    route(u"get_tarifs_piscine.php"_s, [this](const RecordedRequest &) {
        return FakeReply::success(_fixtures.object(u"tarifs_piscine"_s));
    });
    // A game session or pool entry with a room number is charged to that room.
    const auto toRoom = [](const QJsonObject &row) {
        return !row.value(u"chambre_numero").toString().isEmpty();
    };
    const auto tarif = [](const QJsonObject &row) { return row.value(u"tarif").toDouble(); };
    // Game sessions enter the history when ended or cancelled; a cancelled one is listed but
    // counts in neither total.
    route(u"get_historique_jeux.php"_s, [this, toRoom, tarif](const RecordedRequest &request) {
        return FakeReply::success(
            history(finished(joined(_fixtures.array(u"historique_loisirs"_s, u"reservations"_s),
                                    _fixtures.array(u"loisirs"_s, u"reservations"_s)),
                             {u"termine"_s, u"annule"_s}),
                    u"reservations"_s, u"debut"_s, dateParam(request, u"date_debut"_s),
                    dateParam(request, u"date_fin"_s), tarif, toRoom));
    });
    route(u"get_historique_piscine.php"_s, [this, toRoom, tarif](const RecordedRequest &request) {
        // A pool entry enters the history only once the visitor has left.
        return FakeReply::success(
            history(finished(joined(_fixtures.array(u"historique_loisirs"_s, u"acces"_s),
                                    _fixtures.array(u"loisirs"_s, u"acces_piscine"_s)),
                             {u"sorti"_s}),
                    u"acces"_s, u"heure_entree"_s, dateParam(request, u"date_debut"_s),
                    dateParam(request, u"date_fin"_s), tarif, toRoom));
    });
    route(u"get_stock.php"_s,
          [this](const RecordedRequest &) { return FakeReply::success(_fixtures.object(u"stock"_s)); });
}

void DemoHotel::routeSettings()
{
    // The settings reply also carries the rooms list.
    route(u"get_parametres.php"_s, [this](const RecordedRequest &) {
        QJsonObject data = _fixtures.object(u"parametres"_s);
        data.insert(u"chambres"_s, _fixtures.array(u"chambres"_s));
        return FakeReply::success(data);
    });
    // Each of these scripts serves one list held inside a file's object.
    for (const auto &[script, file, key] :
         {std::tuple{u"get_tables_restaurant.php"_s, u"restauration"_s, u"tables"_s},
          std::tuple{u"get_articles_restaurant.php"_s, u"restauration"_s, u"menu"_s},
          std::tuple{u"get_articles_pressing.php"_s, u"pressing"_s, u"catalogue"_s},
          std::tuple{u"get_jeux_hotel.php"_s, u"loisirs"_s, u"equipements"_s}})
        route(script, [this, file, key](const RecordedRequest &) {
            return FakeReply::success(_fixtures.array(file, key));
        });
    // The logo's address is the server's, followed by "/api/" and the hotel's "logo_path".
    const QString logoPath =
        _fixtures.object(u"parametres"_s).value(u"hotel").toObject().value(u"logo_path").toString();
    // The logo is looked for in the fixture folder under the last part of logo_path
    // ("a/b/logo.png" gives "logo.png"), and served as a PNG under that name only if the file
    // opens.
    QFile logo(QDir(_fixtures.folder()).filePath(logoPath.section(u'/', -1)));
    if (logo.open(QIODevice::ReadOnly)) {
        FakeReply picture{200, logo.readAll(), "image/png", {}};
        route(logoPath.section(u'/', -1), [picture](const RecordedRequest &) { return picture; });
    }
}

void DemoHotel::routeFigures()
{
    route(u"get_caisse_arret.php"_s, [this](const RecordedRequest &request) {
        // The open period is looked up by the department named in the query; a name caisse.json
        // does not hold is refused.
        const QJsonValue period =
            _fixtures.object(u"caisse"_s).value(u"periodes").toObject().value(param(request, u"service"_s));
        if (!period.isObject())
            return FakeReply::error(u"Service inconnu"_s);
        return FakeReply::success(period);
    });
    route(u"get_historique_arrets.php"_s, [this](const RecordedRequest &request) {
        const QString service = param(request, u"service"_s);
        bool limited = false;
        const int limit = param(request, u"limit"_s).toInt(&limited);
        // A department's closings keep their order in the file, where fermer_caisse_arret.php puts
        // the newest first.
        QJsonArray rows = where(_fixtures.array(u"caisse"_s, u"arrets"_s),
                                [&service](const QJsonObject &a) { return a.value(u"service") == service; });
        // A numeric limit trims from the end, keeping the newest; a missing or non-numeric limit
        // returns them all.
        while (limited && rows.size() > limit)
            rows.removeLast();
        return FakeReply::success(rows);
    });
    route(u"get_statistiques.php"_s, [this](const RecordedRequest &request) {
        // rapports=1 asks for the saved reports instead of the daily figures.
        if (param(request, u"rapports"_s) == u"1")
            return FakeReply::success(
                QJsonObject{{u"rapports"_s, _fixtures.array(u"statistiques"_s, u"rapports"_s)}});
        const QDate debut = dateParam(request, u"date_debut"_s);
        const QDate fin = dateParam(request, u"date_fin"_s);
        return FakeReply::success(
            where(_fixtures.array(u"statistiques"_s, u"jours"_s),
                  [&](const QJsonObject &j) { return within(dayOf(j.value(u"date")), debut, fin); }));
    });
    route(u"get_stat_taxes.php"_s, [this](const RecordedRequest &request) {
        const QDate debut = dateParam(request, u"date_debut"_s);
        const QDate fin = dateParam(request, u"date_fin"_s);
        const QJsonObject hotel = _fixtures.object(u"parametres"_s).value(u"hotel").toObject();
        const double tvaHeberg = hotel.value(u"tva_hebergement").toDouble();
        const double tvaAutres = hotel.value(u"tva_autres").toDouble();
        const QJsonArray jours =
            where(_fixtures.array(u"statistiques"_s, u"jours"_s),
                  [&](const QJsonObject &j) { return within(dayOf(j.value(u"date")), debut, fin); });
        // The nights taxed are the occupied rooms summed over the kept days.
        const double nuits =
            sumOf(jours, [](const QJsonObject &j) { return j.value(u"nb_occupees").toDouble(); });
        QJsonArray services;
        double ht = 0, tva = 0, ttc = 0;
        // Each line takes its takings from the day's field and the rate listed beside it.
        for (const auto &[type, key, rate] :
             {std::tuple{u"nuitee"_s, u"revenu_hebergement"_s, tvaHeberg},
              std::tuple{u"restaurant"_s, u"revenu_restaurant"_s, tvaHeberg},
              std::tuple{u"bar"_s, u"revenu_bar"_s, tvaAutres},
              std::tuple{u"pressing"_s, u"revenu_pressing"_s, tvaAutres},
              std::tuple{u"piscine"_s, u"revenu_piscine"_s, tvaAutres},
              std::tuple{u"loisirs"_s, u"revenu_loisirs"_s, tvaAutres},
              std::tuple{u"salle_conference"_s, u"revenu_salle_conference"_s, tvaAutres}}) {
            const double lineTtc =
                sumOf(jours, [key](const QJsonObject &j) { return j.value(key).toDouble(); });
            // Each line is rounded apart, so the totals are sums of rounded lines: 118000 at 18 %
            // gives 100000 net and 18000 tax.
            const double lineHt = std::round(lineTtc / (1 + rate / 100));
            services.append(QJsonObject{{u"type"_s, type},
                                        {u"montant_ht"_s, lineHt},
                                        {u"taux_tva"_s, rate},
                                        {u"montant_tva"_s, lineTtc - lineHt},
                                        {u"montant_ttc"_s, lineTtc}});
            ht += lineHt;
            tva += lineTtc - lineHt;
            ttc += lineTtc;
        }
        // The stay tax is nights times the unit tax, 30 nights at 1000 giving 30000, and is added
        // to the grand total.
        const double tdt = nuits * hotel.value(u"tdt").toDouble();
        // An invalid bound is sent back as an empty text.
        return FakeReply::success(QJsonObject{
            {u"debut"_s, debut.toString(Qt::ISODate)},
            {u"fin"_s, fin.toString(Qt::ISODate)},
            {u"regime_fiscal"_s, hotel.value(u"regime_fiscal")},
            {u"devise"_s, hotel.value(u"devise")},
            {u"tva_heberg"_s, tvaHeberg},
            {u"tva_autres"_s, tvaAutres},
            {u"tdt_unit"_s, hotel.value(u"tdt")},
            {u"tdt_incluse"_s, isTrue(hotel.value(u"tdt_incluse"))},
            {u"nb_nuits"_s, nuits},
            {u"total_ht"_s, ht},
            {u"total_tva"_s, tva},
            {u"total_tdt"_s, tdt},
            {u"total_ttc"_s, ttc + tdt},
            {u"services"_s, services},
        });
    });
}

void DemoHotel::routeWrites()
{
    // Reads one rate from the hotel's settings; a missing one reads as 0.
    const auto rate = [this](const QString &key) {
        return _fixtures.object(u"parametres"_s).value(u"hotel").toObject().value(key).toDouble();
    };
    route(u"cloturer_commande_restaurant.php"_s, [this, rate](const RecordedRequest &request) {
        // The bill is priced from the order's lines; an unknown order prices at 0.
        const QJsonObject order = findId(_fixtures.array(u"restauration"_s, u"commandes"_s),
                                         request.json().value(u"commande_id").toInteger(-1));
        return settlement(linesTotal(order, u"lignes"_s, u"prix_unitaire"_s), rate(u"tva_hebergement"_s));
    });
    // A charge to a room goes on the folio of the stay in it now, as a line without the posting's
    // reference (the hotel's server keeps none): the folio read again shows it.
    route(u"transferer_vers_folio.php"_s, [this](const RecordedRequest &request) {
        const QJsonObject body = request.json();
        qint64 sejour = -1;
        // The booking checked in last in the list for that room is the stay charged, since the
        // loop does not stop at the first.
        for (const QJsonValue &v : _fixtures.array(u"reservations"_s))
            if (v[u"statut"_s] == u"checked_in"_s &&
                v[u"chambre_numero"_s] == body.value(u"chambre_numero"_s))
                sejour = v[u"id"_s].toInteger();
        QJsonArray folios = _fixtures.array(u"folios"_s);
        // With no stay in the room, or no folio for it, the charge is refused.
        const qsizetype i = indexOfId(folios, u"reservation_id"_s, sejour);
        if (i < 0)
            return FakeReply::error(u"Aucun séjour en cours dans cette chambre"_s);
        QJsonObject folio = folios.at(i).toObject();
        QJsonArray lignes = folio.value(u"lignes"_s).toArray();
        const double prix = body.value(u"prix_unitaire"_s).toDouble();
        // The line's id is the next shared id, and the reply gives the same id.
        lignes.append(QJsonObject{{u"id"_s, ++_nextId},
                                  {u"type"_s, body.value(u"type"_s)},
                                  {u"description"_s, body.value(u"description"_s)},
                                  {u"quantite"_s, 1},
                                  {u"prix_unitaire"_s, prix},
                                  {u"montant"_s, prix},
                                  {u"created_at"_s, Clock::now().toString(u"yyyy-MM-dd HH:mm:ss"_s)}});
        folio.insert(u"lignes"_s, lignes);
        folios.replace(i, folio);
        _fixtures.replace(u"folios"_s, folios);
        return FakeReply::json(QJsonObject{{u"status"_s, u"success"_s}, {u"id"_s, _nextId}});
    });
    route(u"changer_statut_pressing.php"_s, [this, rate](const RecordedRequest &request) {
        // The laundry settlement takes the order's montant_total with the other services' rate.
        const QJsonObject order =
            findId(_fixtures.array(u"pressing"_s, u"commandes"_s), request.json().value(u"id").toInteger(-1));
        return settlement(order.value(u"montant_total").toDouble(), rate(u"tva_autres"_s));
    });
    // A pool exit and the end of a game session are kept, so that the lists and histories read again show
    // them settled with their mode.
    const auto regler = [this, rate](const QString &key, const QString &idKey, const QString &statut,
                                     const QString &sortie) {
        // Each script made here finds its row by id in the leisure list named by key, sets the
        // status and mode, and stamps the exit field when one is named.
        return [this, rate, key, idKey, statut, sortie](const RecordedRequest &request) {
            const QJsonObject body = request.json();
            QJsonObject loisirs = _fixtures.object(u"loisirs"_s);
            QJsonArray rows = loisirs.value(key).toArray();
            const qsizetype i = indexOfId(rows, u"id"_s, body.value(idKey).toInteger(-1));
            if (i < 0)
                return FakeReply::error(u"Introuvable"_s);
            QJsonObject row = rows.at(i).toObject();
            row.insert(u"statut"_s, statut);
            // A mode given as text is kept; anything else leaves the row without a mode.
            row.insert(u"mode_reglement"_s, body.value(u"mode_reglement"_s).isString()
                                                ? body.value(u"mode_reglement"_s)
                                                : QJsonValue());
            if (!sortie.isEmpty())
                row.insert(sortie, Clock::now().toString(u"yyyy-MM-dd HH:mm:ss"_s));
            rows.replace(i, row);
            loisirs.insert(key, rows);
            // The game of a session ended is free again.
            QJsonArray jeux = loisirs.value(u"equipements"_s).toArray();
            // Only a row naming a game that the list holds frees a game; pool entries name none.
            const qsizetype j = indexOfId(jeux, u"id"_s, row.value(u"equipement_id"_s).toInteger(-1));
            if (j >= 0) {
                QJsonObject jeu = jeux.at(j).toObject();
                jeu.insert(u"disponible"_s, u"1"_s);
                jeux.replace(j, jeu);
                loisirs.insert(u"equipements"_s, jeux);
            }
            _fixtures.replace(u"loisirs"_s, loisirs);
            // The settlement is priced from the row's tarif after the change is kept.
            return settlement(row.value(u"tarif").toDouble(), rate(u"tva_autres"_s));
        };
    };
    route(u"enregistrer_sortie_piscine.php"_s,
          regler(u"acces_piscine"_s, u"acces_id"_s, u"sorti"_s, u"heure_sortie"_s));
    // An entry and a booking made at the desk are kept under the id their reply gives, as a hotel's server
    // does: the visitor is seen out, the session ended, under that id.
    const auto garderLoisir = [this](const RecordedRequest &request, const QString &key, QJsonObject row) {
        QJsonObject loisirs = _fixtures.object(u"loisirs"_s);
        QJsonArray rows = loisirs.value(key).toArray();
        // write() takes the next id first, so the stored row gets the same id its reply gives.
        const FakeReply reply = write(request);
        row.insert(u"id"_s, _nextId);
        rows.append(row);
        loisirs.insert(key, rows);
        _fixtures.replace(u"loisirs"_s, loisirs);
        return reply;
    };
    route(u"enregistrer_entree_piscine.php"_s, [garderLoisir](const RecordedRequest &request) {
        const QJsonObject body = request.json();
        return garderLoisir(request, u"acces_piscine"_s,
                            {{u"reservation_id"_s, body.value(u"reservation_id"_s)},
                             {u"client_nom"_s, body.value(u"client_nom"_s)},
                             {u"type_client"_s, body.value(u"type"_s)},
                             {u"heure_entree"_s, Clock::now().toString(u"yyyy-MM-dd HH:mm:ss"_s)},
                             {u"heure_sortie"_s, QJsonValue()},
                             {u"tarif"_s, body.value(u"tarif"_s)},
                             {u"chambre_numero"_s, body.value(u"chambre_numero"_s)},
                             {u"statut"_s, u"present"_s},
                             {u"mode_reglement"_s, QJsonValue()}});
    });
    route(u"creer_reservation_loisir.php"_s, [garderLoisir](const RecordedRequest &request) {
        QJsonObject row = request.json();
        // A desk booking is confirmed and unpaid until terminer_reservation_loisir.php settles it.
        row.insert(u"statut"_s, u"confirme"_s);
        row.insert(u"mode_reglement"_s, QJsonValue());
        return garderLoisir(request, u"reservations"_s, row);
    });
    route(u"terminer_reservation_loisir.php"_s,
          regler(u"reservations"_s, u"reservation_id"_s, u"termine"_s, QString()));
    route(u"save_mouvement_stock.php"_s, [this](const RecordedRequest &request) {
        const QJsonObject body = request.json();
        const QJsonObject product =
            findId(_fixtures.array(u"stock"_s, u"produits"_s), body.value(u"produit_id").toInteger(-1));
        // The stock left never goes below 0; the product's stock in the file is not changed.
        const double left = product.value(u"stock_actuel").toDouble() - body.value(u"quantite").toDouble();
        return FakeReply::json(
            QJsonObject{{u"status"_s, u"success"_s}, {u"stock_apres"_s, std::max(0.0, left)}});
    });
    route(u"save_inventaire.php"_s, [this](const RecordedRequest &request) {
        const QJsonObject body = request.json();
        // Every action but a line count gets a plain accepted write.
        if (body.value(u"action") != u"maj_ligne"_s)
            return write(request);
        for (const QJsonValue &v : _fixtures.array(u"stock"_s, u"inventaires"_s)) {
            // The line is searched through every inventory; the gap is counted minus system, 8
            // counted against 10 giving -2.
            const QJsonObject line =
                findId(v.toObject().value(u"lignes").toArray(), body.value(u"ligne_id").toInteger(-1));
            if (!line.isEmpty())
                return FakeReply::json(QJsonObject{{u"status"_s, u"success"_s},
                                                   {u"ecart"_s, body.value(u"qte_comptee").toDouble() -
                                                                    line.value(u"qte_systeme").toDouble()}});
        }
        return FakeReply::error(u"Ligne d'inventaire inconnue"_s);
    });
    route(u"upload_logo_hotel.php"_s, [this](const RecordedRequest &) {
        // The upload keeps nothing and answers with the logo path the settings already hold.
        const QString path =
            _fixtures.object(u"parametres"_s).value(u"hotel").toObject().value(u"logo_path").toString();
        return FakeReply::json(QJsonObject{{u"status"_s, u"success"_s}, {u"url"_s, path}});
    });
    // Status changes are kept, so that the screen shows them when it reads its list again.
    for (const auto &[script, file, idKey, missing] :
         {std::tuple{u"changer_statut_reservation.php"_s, u"reservations"_s, u"id"_s,
                     u"Réservation introuvable"_s},
          std::tuple{u"changer_statut_chambre.php"_s, u"chambres"_s, u"chambre_id"_s,
                     u"Chambre introuvable"_s}})
        route(script, [this, file, idKey, missing](const RecordedRequest &request) {
            const QJsonObject body = request.json();
            QJsonArray rows = _fixtures.array(file);
            const qsizetype i = indexOfId(rows, u"id"_s, body.value(idKey).toInteger(-1));
            if (i < 0)
                return FakeReply::error(missing);
            QJsonObject row = rows.at(i).toObject();
            row.insert(u"statut"_s, body.value(u"statut"));
            rows.replace(i, row);
            _fixtures.replace(file, rows);
            // write() gives a fresh id, not the row's.
            return write(request);
        });
    route(u"save_reservation.php"_s, [this](const RecordedRequest &request) {
        // The wizard's booking, as the list shows it; a new guest is put in the register first.
        const QJsonObject b = request.json();
        // An existing guest is taken by client_id; otherwise a new one is built from the
        // client_-prefixed fields.
        const QJsonObject client = guestOf(b, u"client_"_s, u"client_tel"_s, u"client_piece"_s);
        const QJsonObject chambre =
            findId(_fixtures.array(u"chambres"_s), b.value(u"chambre_id").toInteger(-1));
        // A new booking takes the next shared id and starts confirmed.
        QJsonObject r{{u"id"_s, ++_nextId},
                      {u"hotel_id"_s, b.value(u"hotel_id")},
                      {u"chambre_id"_s, b.value(u"chambre_id")},
                      {u"chambre_numero"_s, chambre.value(u"numero")},
                      {u"client_id"_s, client.value(u"id")},
                      {u"client_nom"_s, client.value(u"nom")},
                      {u"client_prenom"_s, client.value(u"prenom")},
                      {u"date_arrivee"_s, b.value(u"date_arrivee")},
                      {u"date_depart"_s, b.value(u"date_depart")},
                      {u"nb_personnes"_s, b.value(u"nb_personnes")},
                      {u"statut"_s, u"confirmee"_s},
                      {u"source"_s, b.value(u"source")},
                      {u"montant_total"_s, b.value(u"montant_total")},
                      {u"caution_montant"_s, b.value(u"caution_montant")},
                      {u"caution_mode"_s, b.value(u"caution_mode")},
                      {u"notes"_s, b.value(u"notes")}};
        QJsonArray reservations = _fixtures.array(u"reservations"_s);
        reservations.append(r);
        _fixtures.replace(u"reservations"_s, reservations);
        // A booking set to fail is kept all the same, then answered 500, and the next reads of the
        // list fail as many times as the value asks.
        if (_reservationEnPanne) {
            _lecturesReservationsEnPanne = *_reservationEnPanne;
            return FakeReply::html(500);
        }
        return write(request);
    });
    route(u"walk_in_checkin.php"_s, [this](const RecordedRequest &request) {
        // The stay of a guest without reservation, as the stays list shows it; a new guest is put in the
        // register first.
        const QJsonObject b = request.json();
        // The walk-in's guest fields have no prefix.
        const QJsonObject client = guestOf(b, QString(), u"telephone"_s, u"numero_piece"_s);
        QJsonObject stay{{u"id"_s, ++_nextId},
                         {u"hotel_id"_s, hotelId()},
                         {u"client_id"_s, client.value(u"id")},
                         {u"reservation_id"_s, QJsonValue()},
                         {u"date_sortie"_s, QJsonValue()},
                         {u"created_at"_s, Clock::now().toString(u"yyyy-MM-dd HH:mm:ss"_s)},
                         {u"client_nom"_s, client.value(u"nom")},
                         {u"client_prenom"_s, client.value(u"prenom")},
                         {u"client_nationalite"_s, client.value(u"nationalite")},
                         {u"client_telephone"_s, client.value(u"telephone")},
                         {u"date_entree"_s, b.value(u"date_arrivee")}};
        // insert() drops a key whose value is undefined, so a key the body lacks stays absent from
        // the stay.
        for (const QString &key : {u"chambre_numero"_s, u"origine"_s, u"destination"_s, u"motif_voyage"_s,
                                   u"moyen_transport"_s, u"plaque_immatriculation"_s, u"notes"_s})
            stay.insert(key, b.value(key));
        QJsonArray stays = _fixtures.array(u"sejours"_s);
        stays.append(stay);
        _fixtures.replace(u"sejours"_s, stays);
        return write(request);
    });
    route(u"reserver_salle_conference.php"_s, [this](const RecordedRequest &request) {
        // The conference booking, as the bookings tab lists it, under the id the reply gives.
        QJsonObject booking = request.json();
        const QJsonObject hall =
            findId(_fixtures.array(u"salles_conference"_s), booking.value(u"salle_id").toInteger(-1));
        // The booking takes the next id, and the reply gives that same id.
        booking.insert(u"id"_s, ++_nextId);
        booking.insert(u"salle_nom"_s, hall.value(u"nom"));
        booking.insert(u"statut"_s, u"confirmee"_s);
        QJsonArray bookings = _fixtures.array(u"reservations_salles"_s);
        bookings.append(booking);
        _fixtures.replace(u"reservations_salles"_s, bookings);
        return FakeReply::json(QJsonObject{
            {u"status"_s, u"success"_s}, {u"message"_s, u"Enregistré (démo)"_s}, {u"id"_s, _nextId}});
    });
    route(u"save_client.php"_s, [this](const RecordedRequest &request) {
        QJsonObject client = request.json();
        QJsonArray clients = _fixtures.array(u"clients"_s);
        // A known id merges the sent fields into the kept client, leaving the others; an unknown
        // or missing id adds a new client under a new id.
        const qsizetype i = indexOfId(clients, u"id"_s, client.value(u"id").toInteger(-1));
        if (i >= 0) {
            QJsonObject kept = clients.at(i).toObject();
            for (auto it = client.constBegin(); it != client.constEnd(); ++it)
                kept.insert(it.key(), it.value());
            clients.replace(i, kept);
        } else {
            client.insert(u"id"_s, ++_nextId);
            clients.append(client);
        }
        _fixtures.replace(u"clients"_s, clients);
        return write(request);
    });
}

// The writes whose outcome a desk decides on the records when their reply is lost are kept, so that the
// records read back show them: a cash closing (the period it closed, and a new one opening), an instalment
// on a receivable, the reception of a purchase order, a new inventory and its end. A restaurant bill paid on
// the spot is a transaction of the restaurant's till, so that there are takings to close after a closing.
void DemoHotel::routeBooks()
{
    // Stamps come from the clock, to the second.
    const auto maintenant = [] { return Clock::now().toString(u"yyyy-MM-dd HH:mm:ss"_s); };
    route(u"fermer_caisse_arret.php"_s, [this, maintenant](const RecordedRequest &request) {
        const QJsonObject b = request.json();
        const QString service = b.value(u"service").toString();
        QJsonObject caisse = _fixtures.object(u"caisse"_s);
        QJsonObject periodes = caisse.value(u"periodes").toObject();
        // Only a department that already has a period can be closed.
        if (!periodes.contains(service))
            return FakeReply::error(u"Service inconnu"_s);
        const QJsonObject p = periodes.value(service).toObject();
        const QString fin = maintenant();
        // The closing takes the period's start, its transfer total and its transaction count as
        // they stood.
        QJsonObject arret{{u"id"_s, ++_nextId},
                          {u"service"_s, service},
                          {u"periode_debut"_s, p.value(u"depuis")},
                          {u"periode_fin"_s, fin},
                          {u"sys_transfert"_s, p.value(u"sys_transfert")},
                          {u"nb_transactions"_s, p.value(u"nb_transactions")},
                          {u"agent_nom"_s, u"Démo"_s},
                          {u"created_at"_s, fin}};
        // For each mode the gap is counted minus system: 48000 counted against 50000 recorded
        // gives -2000.
        for (const QString &mode : {u"especes"_s, u"mobile"_s, u"carte"_s}) {
            const double systeme = p.value(u"sys_"_s + mode).toDouble();
            const double compte = b.value(u"cnt_"_s + mode).toDouble();
            arret.insert(u"sys_"_s + mode, systeme);
            arret.insert(u"cnt_"_s + mode, compte);
            arret.insert(u"ecart_"_s + mode, compte - systeme);
        }
        QJsonArray arrets = caisse.value(u"arrets").toArray();
        // The closing is put first, so the list stays newest first.
        arrets.prepend(arret);
        caisse.insert(u"arrets"_s, arrets);
        // A new period opens at the closing's own time with every total at zero and no
        // transaction.
        periodes.insert(service, QJsonObject{{u"depuis"_s, fin},
                                             {u"nb_transactions"_s, 0},
                                             {u"sys_especes"_s, 0},
                                             {u"sys_mobile"_s, 0},
                                             {u"sys_carte"_s, 0},
                                             {u"sys_transfert"_s, 0},
                                             {u"transactions"_s, QJsonArray()}});
        caisse.insert(u"periodes"_s, periodes);
        _fixtures.replace(u"caisse"_s, caisse);
        // The closing's id comes back inside data, where write() would put it at the top.
        return FakeReply::json(QJsonObject{{u"status"_s, u"success"_s},
                                           {u"message"_s, u"Arrêt de caisse enregistré"_s},
                                           {u"data"_s, QJsonObject{{u"id"_s, arret.value(u"id")}}}});
    });
    route(u"regler_creance.php"_s, [this, maintenant](const RecordedRequest &request) {
        const QJsonObject b = request.json();
        QJsonArray creances = _fixtures.array(u"creances"_s);
        const qsizetype i = indexOfId(creances, u"id"_s, b.value(u"creance_id").toInteger(-1));
        if (i < 0)
            return FakeReply::error(u"Créance introuvable"_s);
        QJsonObject c = creances.at(i).toObject();
        const double total = c.value(u"montant_total").toDouble();
        // The instalment is added to what was already paid; overpaying by more than 0.005 is
        // refused and nothing changes.
        const double regle = c.value(u"montant_regle").toDouble() + b.value(u"montant").toDouble();
        if (regle > total + 0.005)
            return FakeReply::error(u"Montant supérieur au reste dû"_s);
        QJsonArray reglements = c.value(u"reglements").toArray();
        reglements.append(QJsonObject{{u"id"_s, ++_nextId},
                                      {u"montant"_s, b.value(u"montant")},
                                      {u"mode_reglement"_s, b.value(u"mode_reglement")},
                                      {u"created_at"_s, maintenant()}});
        c.insert(u"reglements"_s, reglements);
        c.insert(u"montant_regle"_s, regle);
        // Within 0.005 of the total the debt is settled: 100000 owed, 60000 paid and 40000 more
        // gives solde, 30000 more gives partiel.
        c.insert(u"statut"_s, regle >= total - 0.005 ? u"solde"_s : u"partiel"_s);
        creances.replace(i, c);
        _fixtures.replace(u"creances"_s, creances);
        return write(request);
    });
    // An entry of a supplier's account is kept with the packaging given back, so that the account read
    // again shows it and the balance it leaves.
    route(u"save_fournisseur_credit.php"_s, [this, maintenant](const RecordedRequest &request) {
        const QJsonObject b = request.json();
        QJsonObject stock = _fixtures.object(u"stock"_s);
        QJsonArray fournisseurs = stock.value(u"fournisseurs").toArray();
        const qsizetype i = indexOfId(fournisseurs, u"id"_s, b.value(u"fournisseur_id").toInteger(-1));
        if (i < 0)
            return FakeReply::error(u"Fournisseur introuvable"_s);
        QJsonObject f = fournisseurs.at(i).toObject();
        const double montant = b.value(u"montant").toDouble();
        const bool paiement = b.value(u"type") == u"paiement"_s;
        // A payment lowers the supplier's balance; any other type raises it.
        f.insert(u"solde_credit"_s, f.value(u"solde_credit").toDouble() + (paiement ? -montant : montant));
        QJsonArray credits = f.value(u"credits").toArray();
        credits.append(QJsonObject{{u"id"_s, ++_nextId},
                                   {u"type"_s, b.value(u"type")},
                                   {u"montant"_s, montant},
                                   {u"motif"_s, b.value(u"motif")},
                                   {u"created_at"_s, maintenant()}});
        f.insert(u"credits"_s, credits);
        QJsonArray emballages = f.value(u"emballages").toArray();
        // Each packaging return is added to the row of its product; a product the account does not
        // hold is skipped.
        for (const QJsonValue &retour : b.value(u"emballages").toArray())
            addToRow(emballages, u"produit_id"_s, retour[u"produit_id"_s].toInteger(-1), u"qte_retournees"_s,
                     retour[u"qte_retournees"_s].toInt());
        f.insert(u"emballages"_s, emballages);
        fournisseurs.replace(i, f);
        stock.insert(u"fournisseurs"_s, fournisseurs);
        _fixtures.replace(u"stock"_s, stock);
        return write(request);
    });
    route(u"recevoir_appro.php"_s, [this](const RecordedRequest &request) {
        const QJsonObject b = request.json();
        QJsonObject stock = _fixtures.object(u"stock"_s);
        QJsonArray appros = stock.value(u"appros").toArray();
        QJsonArray produits = stock.value(u"produits").toArray();
        const qsizetype i = indexOfId(appros, u"id"_s, b.value(u"appro_id").toInteger(-1));
        if (i < 0)
            return FakeReply::error(u"Commande introuvable"_s);
        QJsonObject appro = appros.at(i).toObject();
        QJsonArray lignes = appro.value(u"lignes").toArray();
        // Each received quantity goes on its order line and on the stock of that line's product;
        // an unknown line id changes neither.
        for (const QJsonValue &v : b.value(u"lignes").toArray()) {
            const double qte = v[u"qte_recue"_s].toDouble();
            const qsizetype k =
                addToRow(lignes, u"id"_s, v[u"ligne_id"_s].toInteger(-1), u"qte_recue"_s, qte);
            if (k >= 0)
                addToRow(produits, u"id"_s, lignes.at(k)[u"produit_id"_s].toInteger(-1), u"stock_actuel"_s,
                         qte);
        }
        // The order is received when every line has come in full; an order with no lines counts as
        // received.
        const bool complete = std::all_of(lignes.cbegin(), lignes.cend(), [](const QJsonValue &l) {
            return l[u"qte_recue"_s].toDouble() >= l[u"qte_commandee"_s].toDouble();
        });
        appro.insert(u"lignes"_s, lignes);
        appro.insert(u"statut"_s, complete ? u"recu"_s : u"partiel"_s);
        appro.insert(u"date_reception"_s, b.value(u"date_reception"));
        appros.replace(i, appro);
        stock.insert(u"appros"_s, appros);
        stock.insert(u"produits"_s, produits);
        _fixtures.replace(u"stock"_s, stock);
        return write(request);
    });
    // A new inventory takes every product as it stands; a counted line goes on as before.
    const auto compter = _server.responderOf(u"save_inventaire.php"_s);
    _server.on(u"save_inventaire.php"_s, [this, compter, maintenant](const RecordedRequest &request) {
        if (request.json().value(u"action") != u"creer"_s)
            return compter(request);
        QJsonObject stock = _fixtures.object(u"stock"_s);
        QJsonArray lignes;
        // The new inventory has a line for each product, with the system quantity its current
        // stock and nothing counted yet.
        for (const QJsonValue &v : stock.value(u"produits").toArray())
            lignes.append(QJsonObject{{u"id"_s, ++_nextId},
                                      {u"produit_id"_s, v[u"id"_s]},
                                      {u"produit_nom"_s, v[u"nom"_s]},
                                      {u"produit_unite"_s, v[u"unite"_s]},
                                      {u"qte_systeme"_s, v[u"stock_actuel"_s]},
                                      {u"prix_achat_moyen"_s, v[u"prix_achat_moyen"_s]},
                                      {u"qte_comptee"_s, QJsonValue()}});
        QJsonArray inventaires = stock.value(u"inventaires").toArray();
        // The inventory's id is taken after its lines' ids, and the reply gives it.
        inventaires.prepend(QJsonObject{{u"id"_s, ++_nextId},
                                        {u"statut"_s, u"en_cours"_s},
                                        {u"date_debut"_s, maintenant()},
                                        {u"notes"_s, u""_s},
                                        {u"created_by_nom"_s, u"Démo"_s},
                                        {u"lignes"_s, lignes}});
        stock.insert(u"inventaires"_s, inventaires);
        _fixtures.replace(u"stock"_s, stock);
        // This branch calls answer() itself, as _server.on bypasses route(); the kept responder
        // already does so for the other actions.
        return answer(request, u"démo"_s,
                      FakeReply::json(QJsonObject{{u"status"_s, u"success"_s}, {u"id"_s, _nextId}}));
    });
    const auto terminerInventaire = [this, maintenant](const QString &statut) {
        return [this, maintenant, statut](const RecordedRequest &request) {
            QJsonObject stock = _fixtures.object(u"stock"_s);
            QJsonArray inventaires = stock.value(u"inventaires").toArray();
            const qsizetype i =
                indexOfId(inventaires, u"id"_s, request.json().value(u"inventaire_id").toInteger(-1));
            // Only an inventory still in progress can be closed or cancelled.
            if (i < 0 || inventaires.at(i)[u"statut"_s] != u"en_cours"_s)
                return FakeReply::error(u"Inventaire introuvable ou terminé"_s);
            QJsonObject inventaire = inventaires.at(i).toObject();
            inventaire.insert(u"statut"_s, statut);
            inventaire.insert(u"date_cloture"_s, maintenant());
            inventaires.replace(i, inventaire);
            stock.insert(u"inventaires"_s, inventaires);
            _fixtures.replace(u"stock"_s, stock);
            return write(request);
        };
    };
    route(u"cloturer_inventaire.php"_s, terminerInventaire(u"cloture"_s));
    route(u"annuler_inventaire.php"_s, terminerInventaire(u"annule"_s));
    // A bill paid on the spot lands in the restaurant's till.
    const auto cloturer = _server.responderOf(u"cloturer_commande_restaurant.php"_s);
    _server.on(u"cloturer_commande_restaurant.php"_s,
               [this, cloturer, maintenant](const RecordedRequest &request) {
                   const FakeReply reply = cloturer(request);
                   const QJsonObject b = request.json();
                   const QString mode = b.value(u"mode_reglement").toString();
                   const QJsonObject commande = findId(_fixtures.array(u"restauration"_s, u"commandes"_s),
                                                       b.value(u"commande_id").toInteger(-1));
                   // A failed settlement or an unknown order leaves the till as it is.
                   if (reply.status != 200 || commande.isEmpty())
                       return reply;
                   QJsonObject caisse = _fixtures.object(u"caisse"_s);
                   QJsonObject periodes = caisse.value(u"periodes").toObject();
                   // Without a restaurant period in caisse.json, one is started from these fields
                   // alone.
                   QJsonObject p = periodes.value(u"restaurant").toObject();
                   const double montant = linesTotal(commande, u"lignes"_s, u"prix_unitaire"_s);
                   // mobile_money, carte and chambre each have their own total; any other mode, an
                   // empty one included, counts as cash.
                   const QString bucket = mode == u"mobile_money" ? u"sys_mobile"_s
                                          : mode == u"carte"      ? u"sys_carte"_s
                                          : mode == u"chambre"    ? u"sys_transfert"_s
                                                                  : u"sys_especes"_s;
                   // The amount is priced again from the order's lines, as the settlement did.
                   p.insert(bucket, p.value(bucket).toDouble() + montant);
                   p.insert(u"nb_transactions"_s, p.value(u"nb_transactions").toInt() + 1);
                   QJsonArray transactions = p.value(u"transactions").toArray();
                   transactions.append(
                       QJsonObject{{u"id"_s, ++_nextId},
                                   {u"created_at"_s, maintenant()},
                                   {u"montant"_s, montant},
                                   {u"mode_reglement"_s, mode},
                                   {u"reference"_s, u"CMD-%1"_s.arg(commande.value(u"id").toInteger())}});
                   p.insert(u"transactions"_s, transactions);
                   periodes.insert(u"restaurant"_s, p);
                   caisse.insert(u"periodes"_s, periodes);
                   _fixtures.replace(u"caisse"_s, caisse);
                   return reply;
               });
}

void DemoHotel::routeCatalogues()
{
    // The settings' catalogues keep what is saved and deleted, so that a list read again shows it.
    struct Liste
    {
        QString save;
        QString remove;
        QString file;
        QString key; // empty: the file is the list
    };
    const QList<Liste> listes{
        {u"save_table_restaurant.php"_s, u"delete_table_restaurant.php"_s, u"restauration"_s, u"tables"_s},
        {u"save_serveur_restaurant.php"_s, u"delete_serveur_restaurant.php"_s, u"serveurs_restaurant"_s, {}},
        {u"save_article_restaurant.php"_s, u"delete_article_restaurant.php"_s, u"restauration"_s, u"menu"_s},
        {u"save_personnel_hk.php"_s, u"delete_personnel_hk.php"_s, u"housekeeping"_s, u"agents"_s},
        {u"save_article_pressing.php"_s, u"delete_article_pressing.php"_s, u"pressing"_s, u"catalogue"_s},
        {u"save_jeu_hotel.php"_s, u"delete_jeu_hotel.php"_s, u"loisirs"_s, u"equipements"_s},
    };
    for (const Liste &liste : listes) {
        // Reads the catalogue's list, either the file itself or one key of it.
        const auto lire = [this, liste] {
            return liste.key.isEmpty() ? _fixtures.array(liste.file) : _fixtures.array(liste.file, liste.key);
        };
        // Writes the list back where lire() read it, keeping the rest of the file.
        const auto garder = [this, liste](const QJsonArray &rows) {
            if (liste.key.isEmpty()) {
                _fixtures.replace(liste.file, rows);
                return;
            }
            QJsonObject fichier = _fixtures.object(liste.file);
            fichier.insert(liste.key, rows);
            _fixtures.replace(liste.file, fichier);
        };
        route(liste.save, [this, lire, garder](const RecordedRequest &request) {
            QJsonObject record = request.json();
            QJsonArray rows = lire();
            const qsizetype i = indexOfId(rows, u"id"_s, record.value(u"id"_s).toInteger(-1));
            // A known id merges the sent fields into the kept record; other fields stay.
            if (i >= 0) {
                QJsonObject kept = rows.at(i).toObject();
                for (auto it = record.constBegin(); it != record.constEnd(); ++it)
                    kept.insert(it.key(), it.value());
                rows.replace(i, kept);
            } else {
                // A record without a known id is added under the next shared id, which write()
                // then passes by.
                record.insert(u"id"_s, ++_nextId);
                rows.append(record);
            }
            garder(rows);
            return write(request);
        });
        route(liste.remove, [this, lire, garder](const RecordedRequest &request) {
            QJsonArray rows = lire();
            const qsizetype i = indexOfId(rows, u"id"_s, request.json().value(u"id"_s).toInteger(-1));
            if (i < 0)
                return FakeReply::error(u"Introuvable"_s);
            // The record is removed; an unknown id is refused and nothing changes.
            rows.removeAt(i);
            garder(rows);
            return write(request);
        });
    }
    route(u"init_articles_pressing_defaut.php"_s, [this](const RecordedRequest &request) {
        QJsonObject pressing = _fixtures.object(u"pressing"_s);
        // The catalogue is replaced by the file's default one.
        pressing.insert(u"catalogue"_s, pressing.value(u"catalogue_defaut"_s));
        _fixtures.replace(u"pressing"_s, pressing);
        return write(request);
    });
}

void DemoHotel::stampLeisure(const QDateTime &moment)
{
    const QString format = u"yyyy-MM-dd HH:mm:ss"_s;
    // Now is cut to the minute, so stamped times end in ":00".
    const QDateTime maintenant(moment.date(), QTime(moment.time().hour(), moment.time().minute()));
    QJsonObject loisirs = _fixtures.object(u"loisirs"_s);
    // The last visitor still in came an hour ago; those before keep their lead on him.
    QJsonArray entrees = loisirs.value(u"acces_piscine"_s).toArray();
    // The latest entry among the visitors still present is the one the others are measured
    // against.
    QDateTime dernier;
    for (const QJsonValue &v : std::as_const(entrees)) {
        const QDateTime entre = QDateTime::fromString(v[u"heure_entree"_s].toString(), format);
        if (v[u"statut"_s] == u"present"_s && (!dernier.isValid() || entre > dernier))
            dernier = entre;
    }
    for (qsizetype i = 0; i < entrees.size(); ++i) {
        QJsonObject entree = entrees.at(i).toObject();
        if (entree.value(u"statut"_s) != u"present"_s)
            continue;
        const QDateTime entre = QDateTime::fromString(entree.value(u"heure_entree"_s).toString(), format);
        // Each present visitor keeps his gap to the latest: with entries at 10:00 and 11:30 and
        // now 15:20, 11:30 becomes 14:20 and 10:00 becomes 12:50.
        entree.insert(u"heure_entree"_s, maintenant.addSecs(-3600 - entre.secsTo(dernier)).toString(format));
        entrees.replace(i, entree);
    }
    loisirs.insert(u"acces_piscine"_s, entrees);
    // The games booked for today are played now, one session a game: from an hour ago to an hour from now,
    // at the game's rate; the game is taken.
    QJsonArray jeux = loisirs.value(u"equipements"_s).toArray();
    QJsonArray reservations = loisirs.value(u"reservations"_s).toArray();
    QSet<qint64> joues;
    for (qsizetype i = 0; i < reservations.size(); ++i) {
        QJsonObject r = reservations.at(i).toObject();
        const qint64 jeu = r.value(u"equipement_id"_s).toInteger(-1);
        const qsizetype j = indexOfId(jeux, u"id"_s, jeu);
        // A booking is played only when confirmed for the stamped day, its game is listed, and no
        // earlier booking of the list already plays that game.
        if (r.value(u"statut"_s) != u"confirme"_s || dayOf(r.value(u"debut"_s)) != moment.date() ||
            joues.contains(jeu) || j < 0)
            continue;
        joues.insert(jeu);
        QJsonObject equipement = jeux.at(j).toObject();
        r.insert(u"debut"_s, maintenant.addSecs(-3600).toString(format));
        r.insert(u"fin"_s, maintenant.addSecs(3600).toString(format));
        // Two hours at the game's hourly rate: 3000 an hour gives 6000.
        r.insert(u"tarif"_s, 2 * equipement.value(u"tarif_heure"_s).toDouble());
        reservations.replace(i, r);
        // The game shows as taken until its session ends.
        equipement.insert(u"disponible"_s, u"0"_s);
        jeux.replace(j, equipement);
    }
    loisirs.insert(u"reservations"_s, reservations);
    loisirs.insert(u"equipements"_s, jeux);
    _fixtures.replace(u"loisirs"_s, loisirs);
}

QJsonObject DemoHotel::guestOf(const QJsonObject &body, const QString &prefix, const QString &phoneKey,
                               const QString &documentKey)
{
    QJsonArray clients = _fixtures.array(u"clients"_s);
    // An existing guest is found by id; an unknown id gives an empty object and nothing is added.
    if (body.contains(u"client_id"_s))
        return findId(clients, body.value(u"client_id").toInteger(-1));
    const QJsonObject client{{u"id"_s, ++_nextId},
                             {u"nom"_s, body.value(prefix + u"nom"_s).toString().trimmed().toUpper()},
                             {u"prenom"_s, body.value(prefix + u"prenom"_s)},
                             {u"telephone"_s, body.value(phoneKey)},
                             {u"nationalite"_s, body.value(prefix + u"nationalite"_s)},
                             {u"numero_piece"_s, body.value(documentKey)},
                             {u"nb_sejours"_s, 0}};
    clients.append(client);
    _fixtures.replace(u"clients"_s, clients);
    return client;
}

FakeReply DemoHotel::write(const RecordedRequest &)
{
    // Each plain write answers success with a fresh id from the same counter the routes use.
    return FakeReply::json(QJsonObject{
        {u"status"_s, u"success"_s}, {u"message"_s, u"Enregistré (démo)"_s}, {u"id"_s, ++_nextId}});
}
