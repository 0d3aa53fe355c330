// Room reservations for the reservation list and cards, the new-reservation wizard, check-in and
// check-out, and the planning's cancellation and edit.
#include "services/reservations_service.h"

#include "base/formatters.h"
#include "services/auth_service.h"
#include "services/hotel_query.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {
const QString serverError = u"Erreur serveur"_s;

QString dateText(QDate date)
{
    // Every date sent, in queries, bodies and the identity below, goes through JsonBody::date, so
    // all of them share one format.
    return JsonBody::date(date);
}
} // namespace

QCoro::Task<QList<Reservation>> ReservationsService::lireReservations(Api::Endpoint endpoint, QUrlQuery query)
{
    QList<Reservation> reservations = co_await Api::readListEach<Reservation>(
        std::move(endpoint), u"get_reservations.php"_s, std::move(query));
    // Bookings without a positive room id are dropped from every read, including the reads back
    // that settle a creation.
    reservations.removeIf([](const Reservation &r) { return r.chambreId <= 0; });
    co_return reservations;
}

QCoro::Task<QList<Reservation>> ReservationsService::getReservations()
{
    const auto query = HotelQuery::make(_auth);
    // Without a hotel query, an empty list is returned and no request is made.
    if (!query)
        return Api::done(QList<Reservation>{});
    return lireReservations(Api::endpoint(_auth), *query);
}

QCoro::Task<QList<Chambre>> ReservationsService::getChambresDisponibles(QDate arrivee, QDate depart)
{
    const auto query =
        HotelQuery::make(_auth, {{u"arrivee"_s, dateText(arrivee)}, {u"depart"_s, dateText(depart)}});
    if (!query)
        return Api::done(QList<Chambre>{});
    return Api::readList<Chambre>(Api::endpoint(_auth), u"chambres_disponibles.php"_s, *query);
}

QCoro::Task<bool> ReservationsService::changerStatut(int id, QString statut)
{
    return Api::command(Api::endpoint(_auth), u"changer_statut_reservation.php"_s,
                        JsonBody().add(u"id", id).add(u"statut", statut).toJson());
}

QCoro::Task<Api::WriteOutcome> ReservationsService::changerStatutIssue(int id, QString statut)
{
    // The same request as changerStatut, judged as a WriteOutcome rather than a bool.
    return Api::write(Api::endpoint(_auth), u"changer_statut_reservation.php"_s,
                      JsonBody().add(u"id", id).add(u"statut", statut).toJson());
}

QCoro::Task<Api::Resultat> ReservationsService::annulerReservation(int id)
{
    const Api::Endpoint endpoint = Api::endpoint(_auth);
    const bool success = co_await Api::command(endpoint, u"changer_statut_reservation.php"_s,
                                               JsonBody().add(u"id", id).add(u"statut", "annulee").toJson());
    // Only the success flag is filled; the other fields stay empty.
    co_return Api::Resultat{success, std::nullopt, std::nullopt, std::nullopt};
}

QCoro::Task<Api::Resultat> ReservationsService::creerReservation(JsonBody donnees)
{
    return Api::result(Api::endpoint(_auth), u"save_reservation.php"_s, donnees.toJson(),
                       Api::SuccessTest::AnyHttp200, serverError);
}

QString ReservationsService::cleReservation(const NouvelleReservation &reservation) const
{
    // The key is the prefix plus the guest's key, so at most one pending booking exists per guest.
    return prefixeReservations() + reservation.cleClient();
}

QString ReservationsService::prefixeReservations() const
{
    return Api::writeKey(Api::endpoint(_auth), u"reservation:"_s);
}

bool ReservationsService::reservationEnAttente(const NouvelleReservation &reservation) const
{
    // No guest yet, none typed nor picked: nothing of theirs can be waiting.
    if (reservation.cleClient() == Formatters::clePersonne({}, {}))
        return false;
    return Api::WriteOnce::unsettled(cleReservation(reservation));
}

namespace {
QCoro::Task<Api::WriteOutcome> envoyerReservation(Api::Endpoint endpoint, QByteArray body)
{
    const Api::HttpReply reply = co_await Api::post(std::move(endpoint), u"save_reservation.php"_s, body);
    // The reply is judged as a creation, with "Erreur" as the fallback message.
    co_return Api::judgeCreation(reply, u"Erreur"_s);
}

// The guest's bookings as the desk was shown them: each one's room and dates, in the order of their ids.
Api::PlannedOn reservationsMontrees(const NouvelleReservation &r, QList<Reservation> montrees)
{
    // Only the guest's bookings, sorted by id, so that the state does not depend on the order of
    // the list; each one adds "id|room|arrival|departure;".
    montrees.removeIf([&r](const Reservation &m) { return !r.duClient(m); });
    std::sort(montrees.begin(), montrees.end(),
              [](const Reservation &a, const Reservation &b) { return a.id < b.id; });
    QByteArray etat;
    for (const Reservation &m : std::as_const(montrees))
        etat += QByteArray::number(m.id) + '|' + QByteArray::number(m.chambreId) + '|' +
                dateText(m.dateArrivee.date()).toUtf8() + '|' + dateText(m.dateDepart.date()).toUtf8() + ';';
    return Api::PlannedOn::shown(etat);
}

// What makes a booking this booking: the guest (however entered), the room, the dates, the amount and the
// deposit, planned on the guest's bookings as the desk was shown them; named for the user as the desk reads
// it.
Api::WriteIdentity identiteReservation(const NouvelleReservation &r, const QList<Reservation> &montrees)
{
    // Without a deposit, caution_mode is sent empty, so a mode left in the form does not make the
    // same booking look different.
    const QByteArray champs = JsonBody()
                                  .add(u"client", r.cleClient())
                                  .add(u"chambre_id", r.chambreId)
                                  .add(u"date_arrivee", dateText(r.arrivee))
                                  .add(u"date_depart", dateText(r.depart))
                                  .add(u"montant_total", r.montantEstime())
                                  .add(u"caution_montant", r.cautionMontant.value_or(0.0))
                                  .add(u"caution_mode", r.cautionMontant ? r.cautionMode : QString())
                                  .toJson();
    // The room's number when it is known, otherwise its id.
    QString libelle = u"la réservation de %1, chambre %2, du %3 au %4"_s.arg(
        r.nomClient(), r.chambreNumero.isEmpty() ? QString::number(r.chambreId) : r.chambreNumero,
        Formatters::dateNum(r.arrivee), Formatters::dateNum(r.depart));
    // The deposit is named only when it is above zero.
    if (r.cautionMontant && *r.cautionMontant > 0)
        libelle += u", avec une caution de "_s + Formatters::montant(*r.cautionMontant);
    return {champs, libelle, reservationsMontrees(r, montrees)};
}
} // namespace

QCoro::Task<Api::Creation> ReservationsService::creerReservationUneFois(NouvelleReservation reservation,
                                                                        QList<Reservation> montrees)
{
    const Api::Endpoint endpoint = Api::endpoint(_auth);
    const QString cle = cleReservation(reservation);
    const QByteArray body = reservation.corps().toJson();
    const std::optional<QUrlQuery> query = HotelQuery::make(_auth);
    // The read back uses the endpoint and hotel query taken at the call, or an empty query when
    // there is no hotel.
    const Api::Evidence::Read<QList<Reservation>> relire = [endpoint, query] {
        return Api::checkedRead<QList<Reservation>>(endpoint, [query](Api::Endpoint e) {
            return lireReservations(std::move(e), query.value_or(QUrlQuery()));
        });
    };
    // Made before it is awaited: GCC 12 destroys twice a lambda or a braced temporary of the statement
    // that awaits.
    QCoro::Task<Api::Creation> creation = Api::createOnceUnder<Reservation>(
        cle, identiteReservation(reservation, montrees), relire, [](const Reservation &r) { return r.id; },
        [reservation](const Reservation &r) { return reservation.correspondA(r); },
        [endpoint, body] { return envoyerReservation(endpoint, body); });
    // createOnceUnder keeps the creation under cle, reads the bookings back to settle a lost
    // reply, picking the one that correspondA matches by its id, and posts the body through
    // envoyerReservation.
    const Api::Creation issue = co_await std::move(creation);
    co_return issue;
}

QCoro::Task<Api::Creation> ReservationsService::verifierReservation(NouvelleReservation reservation,
                                                                    QList<Reservation> montrees)
{
    // Only checks the pending creation under this key; nothing is posted.
    return Api::checkCreation(cleReservation(reservation), identiteReservation(reservation, montrees));
}

QCoro::Task<std::optional<QList<Reservation>>>
ReservationsService::lireReservationsDuClient(NouvelleReservation reservation)
{
    const std::optional<QUrlQuery> query = HotelQuery::make(_auth);
    // Made before it is awaited: GCC 12 destroys twice a lambda of the statement that awaits.
    QCoro::Task<std::optional<QList<Reservation>>> lecture =
        Api::checkedRead<QList<Reservation>>(Api::endpoint(_auth), [query](Api::Endpoint e) {
            return lireReservations(std::move(e), query.value_or(QUrlQuery()));
        });
    std::optional<QList<Reservation>> reservations = co_await std::move(lecture);
    // A failed read stays nullopt; a successful one keeps only this guest's bookings.
    if (reservations)
        reservations->removeIf([&reservation](const Reservation &r) { return !reservation.duClient(r); });
    co_return reservations;
}

QCoro::Task<Api::Resultat> ReservationsService::modifierReservation(int id, JsonBody changements)
{
    // The body carries the booking id and the hotel id merged with the changed fields.
    const QByteArray body =
        JsonBody().add(u"id", id).add(u"hotel_id", _auth.hotelId()).merge(changements).toJson();
    return Api::result(Api::endpoint(_auth), u"modifier_reservation.php"_s, body,
                       Api::SuccessTest::AnyHttp200, serverError);
}
