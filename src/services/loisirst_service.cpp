// The pool's and game room's server operations: bookings, equipment, entries, settlements, histories.
#include "services/loisirst_service.h"

#include "base/formatters.h"
#include "base/json_body.h"
#include "base/json_fields.h"
#include "services/auth_service.h"
#include "services/facturation_service.h"

#include <QHash>

#include <algorithm>
#include <cmath>

using namespace std::chrono_literals;
using namespace Qt::StringLiterals;

namespace {
constexpr auto timeoutCreation = 10s;
constexpr auto timeoutHistorique = 15s;

QUrlQuery periode(QDate debut, QDate fin)
{
    return Api::query({{u"date_debut"_s, JsonBody::date(debut)}, {u"date_fin"_s, JsonBody::date(fin)}});
}

QByteArray corpsReservation(const ReservationLoisir &reservation)
{
    JsonBody body;
    body.add(u"equipement_id", reservation.equipementId)
        .add(u"equipement_nom", reservation.equipementNom)
        .add(u"client_nom", reservation.clientNom)
        .add(u"chambre_numero", reservation.chambreNumero)
        .add(u"debut", JsonBody::dateTime(reservation.debut))
        .add(u"fin", JsonBody::dateTime(reservation.fin))
        .add(u"tarif", reservation.tarif);
    if (reservation.reservationId)
        body.add(u"reservation_id", *reservation.reservationId);
    return body.toJson();
}

QByteArray corpsEntree(const AccesPiscine &acces)
{
    JsonBody body;
    body.add(u"client_nom", acces.clientNom)
        .add(u"type", acces.typeClient)
        .add(u"chambre_numero", acces.chambreNumero)
        .add(u"tarif", acces.tarif);
    if (acces.reservationId)
        body.add(u"reservation_id", *acces.reservationId);
    return body.toJson();
}

// One list of the leisure aggregate read on an endpoint, for the evidence of a write (which must not
// hold the session); the endpoint's watch says when it could not be read.
template <typename Record>
QCoro::Task<QList<Record>> listeLoisirs(Api::Endpoint endpoint, QLatin1StringView cle)
{
    const auto watch = endpoint.watch;
    const Api::HttpReply reply = co_await Api::get(std::move(endpoint), u"get_loisirs.php"_s);
    const auto data = Api::objectData(reply);
    if (data) {
        try {
            co_return Api::readStrict<Record>(data->value(cle), cle);
        } catch (const std::exception &) {
        }
    }
    Api::noteUnusableReply(watch, reply);
    co_return QList<Record>{};
}

template <typename Record>
Api::Evidence::Read<QList<Record>> lectureLoisirs(const Api::Endpoint &endpoint, QLatin1StringView cle)
{
    return [endpoint, cle] {
        return Api::checkedRead<QList<Record>>(
            endpoint, [cle](Api::Endpoint e) { return listeLoisirs<Record>(std::move(e), cle); });
    };
}

// The one record of a list of the leisure aggregate that estCelui takes for the write's; nothing when the
// list cannot be read, or holds none or several (it does not tell which).
template <typename Record>
QCoro::Task<std::optional<Record>> relu(Api::Endpoint endpoint, QLatin1StringView cle,
                                        std::function<bool(const Record &)> estCelui)
{
    const auto lire = lectureLoisirs<Record>(endpoint, cle);
    const std::optional<QList<Record>> liste = co_await lire();
    if (!liste)
        co_return std::nullopt;
    std::optional<Record> trouve;
    for (const Record &r : *liste) {
        if (!estCelui(r))
            continue;
        if (trouve)
            co_return std::nullopt;
        trouve = r;
    }
    co_return trouve;
}

std::optional<qint64> idDeLaReponse(const Api::WriteOutcome &issue)
{
    if (!issue.reply)
        return std::nullopt;
    const std::optional<int> id = JsonFields::wholeOrNothing(*issue.reply, "id"_L1);
    return id ? std::optional<qint64>(*id) : std::nullopt;
}

// The visitor of an entry, one however the name was typed: a resident by the room and stay they came
// from, anyone else by the name (case, accents and blanks make no difference).
QString visiteur(const AccesPiscine &acces)
{
    if (acces.chambreNumero && !acces.chambreNumero->isEmpty())
        return u"chambre:%1:%2"_s.arg(*acces.chambreNumero).arg(acces.reservationId.value_or(0));
    return u"nom:"_s + Formatters::cleNom(acces.clientNom);
}

bool memeEntree(const AccesPiscine &a, const AccesPiscine &b)
{
    return visiteur(a) == visiteur(b) && a.typeClient == b.typeClient && std::abs(a.tarif - b.tarif) < 0.005;
}

// The same moment to the minute: the server may write a date-time its own way.
bool memeMinuteLoisirs(const QDateTime &a, const QDateTime &b)
{
    return a.date() == b.date() && a.time().hour() == b.time().hour() &&
           a.time().minute() == b.time().minute();
}

bool memeReservation(const ReservationLoisir &a, const ReservationLoisir &b)
{
    return a.equipementId == b.equipementId &&
           Formatters::cleNom(a.clientNom) == Formatters::cleNom(b.clientNom) &&
           memeMinuteLoisirs(a.debut, b.debut) && memeMinuteLoisirs(a.fin, b.fin);
}

// An entry is kept, while its outcome is unknown, under its visitor and day: the same visitor let in
// again that day, however the name is typed, checks it before anything is sent, and another entry of
// theirs waits for it.
QString cleEntree(const AccesPiscine &acces)
{
    return u"piscine:%1|%2"_s.arg(acces.heureEntree.date().toString(Qt::ISODate), visiteur(acces));
}

// A booking under its game and day: the game's bookings of that day are what its slot relies on, so that
// the same client's booking reopened a minute later (another start), retyped in other letters, or another
// client's booking of the game that day, checks it before anything is sent.
QString cleReservation(const ReservationLoisir &reservation)
{
    return u"jeux:%1|%2"_s.arg(QString::number(reservation.equipementId),
                               reservation.debut.date().toString(Qt::ISODate));
}

// The records of a list the desk was shown that a write relies on (garde), by their ids: a write planned
// after a read that showed one more is another write.
template <typename Record>
Api::PlannedOn idsMontres(const QList<Record> &montres, const std::function<bool(const Record &)> &garde)
{
    QList<qint64> ids;
    for (const Record &r : montres)
        if (garde(r))
            ids.append(r.id);
    std::sort(ids.begin(), ids.end());
    QByteArray etat;
    for (const qint64 id : std::as_const(ids))
        etat += QByteArray::number(id) + ',';
    return Api::PlannedOn::shown(etat);
}

// What makes an entry this entry: its visitor, kind and price (the name as typed makes no difference),
// planned on the visitor's entries of the day as the desk was shown them: the second guest of a room let
// in after a read showed the first one's entry is another entry.
Api::WriteIdentity identiteEntree(const AccesPiscine &acces, const QList<AccesPiscine> &montrees)
{
    const QString champs =
        u"%1|%2|%3"_s.arg(visiteur(acces), acces.typeClient, QString::number(acces.tarif, 'f', 2));
    return {champs.toUtf8(), u"l'entrée de "_s + acces.clientNom,
            idsMontres<AccesPiscine>(montrees, [&acces](const AccesPiscine &a) {
                return visiteur(a) == visiteur(acces) && a.heureEntree.date() == acces.heureEntree.date();
            })};
}

QString heureLoisirs(const QDateTime &moment)
{
    return moment.toString(u"HH:mm"_s);
}

// The bookings of the game of r, that day, as the desk was shown them.
bool memeJeuMemeJour(const ReservationLoisir &a, const ReservationLoisir &r)
{
    return a.equipementId == r.equipementId && a.debut.date() == r.debut.date();
}

// A booking's game, client and slot, planned on the game's bookings of the day as the desk was shown them.
Api::WriteIdentity identiteReservation(const ReservationLoisir &r, const QList<ReservationLoisir> &montrees)
{
    const QString champs =
        u"%1|%2|%3|%4"_s.arg(QString::number(r.equipementId), Formatters::cleNom(r.clientNom),
                             r.debut.toString(u"yyyy-MM-ddTHH:mm"_s), r.fin.toString(u"yyyy-MM-ddTHH:mm"_s));
    return {champs.toUtf8(),
            u"la réservation de %1 pour %2 de %3 à %4"_s.arg(r.equipementNom, r.clientNom,
                                                             heureLoisirs(r.debut), heureLoisirs(r.fin)),
            idsMontres<ReservationLoisir>(
                montrees, [&r](const ReservationLoisir &a) { return memeJeuMemeJour(a, r); })};
}

// A record made at the desk, and the id the server gave it: its reply's, else the one the list shows (with
// the name the server holds it under: the same client typed in other letters is the one recorded).
template <typename Record>
QCoro::Task<LoisirstService::Enregistrement>
avecId(Api::Endpoint endpoint, QCoro::Task<Api::WriteOutcome> ecriture, QLatin1StringView cle,
       std::function<bool(const Record &)> estCelui)
{
    const Api::WriteOutcome issue = co_await std::move(ecriture);
    LoisirstService::Enregistrement fait;
    fait.issue = issue;
    fait.id = idDeLaReponse(issue);
    if (!issue.done() || fait.id)
        co_return fait;
    QCoro::Task<std::optional<Record>> lecture = relu<Record>(std::move(endpoint), cle, std::move(estCelui));
    const std::optional<Record> trouve = co_await std::move(lecture);
    if (trouve) {
        fait.id = trouve->id;
        fait.clientNom = trouve->clientNom;
    }
    co_return fait;
}

// The payment mode goes only when there is one.
QByteArray reglement(QStringView idKey, qint64 id, const std::optional<QString> &mode)
{
    JsonBody body;
    body.add(idKey, id);
    if (mode)
        body.add(u"mode_reglement", *mode);
    return body.toJson();
}

const QString modeChambreLoisirs = u"chambre"_s;

// One kind of settlement of the leisure module: an entry that leaves the pool ("sorti"), a booking whose
// session ends ("termine"), each a record of one list of the leisure aggregate.
struct GenreReglement
{
    QString genre;             // "piscine", "jeux": the run's data names it
    QLatin1StringView liste{}; // "acces_piscine", "reservations"
    QString statutRegle{};
    QString script{};
    QStringView idKey{};
    QString dejaRegle{}; // said when another desk settled it first
    QString fait{};      // said when it is done
    QString nonFait{};   // said when nothing was sent: its stay no longer holds the room charged
};

const GenreReglement sortiePiscine{u"piscine"_s,
                                   "acces_piscine"_L1,
                                   u"sorti"_s,
                                   u"enregistrer_sortie_piscine.php"_s,
                                   u"acces_id",
                                   u"Sortie déjà enregistrée"_s,
                                   u"Sortie enregistrée"_s,
                                   u"Sortie non enregistrée"_s};
const GenreReglement finSession{u"jeux"_s,
                                "reservations"_L1,
                                u"termine"_s,
                                u"terminer_reservation_loisir.php"_s,
                                u"reservation_id",
                                u"Session déjà terminée"_s,
                                u"Session terminée"_s,
                                u"Session non terminée"_s};

const GenreReglement &genreDe(const QJsonObject &data)
{
    return data.value(u"genre").toString() == sortiePiscine.genre ? sortiePiscine : finSession;
}

// The record's status and mode as its list shows it now; nothing when the list cannot be read, an empty
// status when the list does not hold it.
struct EtatLoisir
{
    QString statut;
    std::optional<QString> mode;
};

template <typename Record>
std::optional<EtatLoisir> etatDans(const std::optional<QList<Record>> &liste, qint64 id)
{
    if (!liste)
        return std::nullopt;
    const auto it =
        std::find_if(liste->cbegin(), liste->cend(), [id](const Record &r) { return r.id == id; });
    if (it == liste->cend())
        return EtatLoisir{};
    return EtatLoisir{it->statut, it->modeReglement};
}

QCoro::Task<std::optional<EtatLoisir>> lireEtat(Api::Endpoint endpoint, GenreReglement genre, qint64 id)
{
    // The reads are made before the wait: g++ 12 destroys a temporary of the awaited expression twice.
    if (genre.genre == sortiePiscine.genre) {
        const auto lire = lectureLoisirs<AccesPiscine>(endpoint, genre.liste);
        const auto liste = co_await lire();
        co_return etatDans(liste, id);
    }
    const auto lire = lectureLoisirs<ReservationLoisir>(endpoint, genre.liste);
    const auto liste = co_await lire();
    co_return etatDans(liste, id);
}

using Found = SessionRuns::DurableStep::Found;

// Settled before our first attempt: another desk did it, in the mode it shows.
QCoro::Task<std::optional<SessionRuns::DurableStep::Before>>
avantReglement(Api::Endpoint endpoint, GenreReglement genre, qint64 id,
               std::shared_ptr<LoisirstService::Reglement> issue)
{
    const std::optional<EtatLoisir> etat = co_await lireEtat(std::move(endpoint), genre, id);
    if (!etat)
        co_return std::nullopt;
    SessionRuns::DurableStep::Before avant{.records = etat->statut};
    if (etat->statut == genre.statutRegle) {
        avant.madeByOther = genre.dejaRegle;
        issue->dejaRegle = true;
        issue->modeExistant = etat->mode;
    }
    co_return avant;
}

// Settled since, in our mode (a server that leaves the mode out is taken at its status); in another mode,
// someone else settled it meanwhile.
QCoro::Task<Found> reglementTrouve(Api::Endpoint endpoint, GenreReglement genre, qint64 id,
                                   std::optional<QString> mode,
                                   std::shared_ptr<LoisirstService::Reglement> issue)
{
    const std::optional<EtatLoisir> etat = co_await lireEtat(std::move(endpoint), genre, id);
    if (!etat)
        co_return Found{Found::Unreadable, {}};
    if (etat->statut != genre.statutRegle)
        co_return Found{Found::No, {}};
    if (etat->mode && mode && *etat->mode != *mode) {
        issue->dejaRegle = true;
        issue->modeExistant = etat->mode;
        co_return Found{Found::ByOther, genre.dejaRegle};
    }
    co_return Found{Found::Yes, {}};
}

std::optional<QString> modeDe(const QJsonObject &data)
{
    return data.contains(u"mode") ? std::optional(data.value(u"mode").toString()) : std::nullopt;
}

// A settlement to a room is for the stay that holds the room, read right before each sending: a stay gone,
// or moved to another room, settles nothing; the entry or the booking stays open for another settlement.
QCoro::Task<std::optional<Api::WriteOutcome>>
sejourAvantReglementLoisir(Api::Endpoint endpoint, QString chambre, int reservationId, QString client,
                           QString nonFait, std::shared_ptr<LoisirstService::Reglement> issue)
{
    QCoro::Task<std::optional<Api::WriteOutcome>> lecture = FacturationService::sejourAvantReglement(
        std::move(endpoint), std::move(chambre), reservationId, std::move(client), std::move(nonFait));
    const std::optional<Api::WriteOutcome> refus = co_await std::move(lecture);
    if (refus)
        issue->sejourAbsent = true;
    co_return refus;
}

SessionRuns::DurableStep etapeReglement(const Api::Endpoint &endpoint, const QJsonObject &data,
                                        const std::shared_ptr<LoisirstService::Reglement> &issue)
{
    const GenreReglement genre = genreDe(data);
    const qint64 id = data.value(u"id").toInteger();
    const std::optional<QString> mode = modeDe(data);
    const QByteArray corps = reglement(genre.idKey, id, mode);
    SessionRuns::DurableStep etape{
        .name = u"reglement"_s,
        .before = [=] { return avantReglement(endpoint, genre, id, issue); },
        .find = [=](QJsonValue) { return reglementTrouve(endpoint, genre, id, mode, issue); },
        .send = [endpoint, script = genre.script, corps] { return Api::write(endpoint, script, corps); }};
    if (data.contains(u"chambre"))
        etape.ready = [endpoint, chambre = data.value(u"chambre").toString(),
                       reservationId = data.value(u"reservation_id").toInt(),
                       client = data.value(u"client").toString(), nonFait = genre.nonFait, issue] {
            return sejourAvantReglementLoisir(endpoint, chambre, reservationId, client, nonFait, issue);
        };
    return etape;
}

// The run itself, read from what the run keeps: one taken up after a restart goes on as the first would.
// The settlement first (for a room, only while the stay holds it: etapeReglement); then the amount posted
// to the stay's folio.
QCoro::Task<Api::WriteOutcome> executerReglement(AuthService &auth, SessionRuns::Progress run,
                                                 std::shared_ptr<LoisirstService::Reglement> issue)
{
    const QJsonObject d = run.data();
    const Api::Endpoint endpoint = Api::endpoint(auth);
    const std::optional<QString> chambre =
        d.contains(u"chambre") ? std::optional(d.value(u"chambre").toString()) : std::nullopt;
    SessionRuns::DurableStep etape = etapeReglement(endpoint, d, issue);
    // What issue holds is returned as copies: g++ 12 moves from the operand of a co_return.
    run.at(u"Règlement"_s);
    const Api::WriteOutcome reglement = co_await run.step(std::move(etape));
    issue->reglement = reglement;
    if (issue->reglement.notDone())
        run.nothingOwed(); // refused, evidently not made, or settled by someone else: nothing is owed
    if (!issue->reglement.done() || !chambre)
        co_return Api::WriteOutcome(issue->reglement);
    // Built before the wait: g++ 12 destroys a temporary of the awaited expression twice.
    const FacturationService::Report report{.type = u"loisirs"_s,
                                            .description = d.value(u"description").toString(),
                                            .montant = d.value(u"montant").toDouble(),
                                            .sourceRef = d.value(u"source_ref").toString()};
    const QString siParti = u"le montant reste à encaisser à la réception"_s;
    const Api::WriteOutcome reporte = co_await FacturationService::reporter(auth, run, report, siParti);
    issue->report = reporte;
    co_return Api::WriteOutcome(*issue->report);
}

QCoro::Task<LoisirstService::Reglement> lancerReglement(AuthService &auth, SessionRuns::Run depart,
                                                        SessionRuns::Mode mode)
{
    auto issue = std::make_shared<LoisirstService::Reglement>();
    auto lance = std::make_shared<bool>(false);
    AuthService *session = &auth;
    // Built before the wait: g++ 12 destroys a temporary of the awaited expression twice.
    SessionRuns::Body corps = [session, issue, lance](SessionRuns::Progress run) {
        *lance = true;
        return executerReglement(*session, run, issue);
    };
    const Api::WriteOutcome fin = co_await auth.runs().start(std::move(depart), std::move(corps), mode);
    // Joined to an attempt already out, this one ran nothing of its own: its outcome is the run's.
    if (!*lance)
        issue->reglement = fin;
    co_return LoisirstService::Reglement(*issue);
}

// What a settlement run keeps: enough to run it again, to show it and to take it up after a restart.
// quoi names the settlement with its client ("Sortie de KABORE Awa"), objet without ("Sortie de la
// piscine"), for a line that names the client apart.
QJsonObject donneesReglement(const GenreReglement &genre, qint64 id, const std::optional<QString> &mode,
                             double montant, const QString &client, const QString &quoi, const QString &objet,
                             const QString &description, const std::optional<QString> &chambreNumero,
                             const std::optional<int> &reservationId, const QString &sourceRef)
{
    QJsonObject d{{u"genre"_s, genre.genre},       {u"id"_s, id},           {u"montant"_s, montant},
                  {u"client"_s, client},           {u"quoi"_s, quoi},       {u"objet"_s, objet},
                  {u"description"_s, description}, {u"fait"_s, genre.fait}, {u"source_ref"_s, sourceRef}};
    if (mode)
        d.insert(u"mode"_s, *mode);
    if (mode == modeChambreLoisirs && montant > 0) {
        d.insert(u"chambre"_s, chambreNumero.value_or(QString()));
        d.insert(u"reservation_id"_s, reservationId.value_or(0));
    }
    return d;
}

// Reads the bookings for the evidence of a booking, and keeps what it read for the overlap check that
// comes right after the first read of an attempt.
QCoro::Task<std::optional<QList<ReservationLoisir>>>
relireReservations(Api::Endpoint endpoint, std::shared_ptr<std::optional<QList<ReservationLoisir>>> lues)
{
    const auto lire = lectureLoisirs<ReservationLoisir>(endpoint, "reservations"_L1);
    std::optional<QList<ReservationLoisir>> liste = co_await lire();
    *lues = liste;
    co_return liste;
}

template <typename Record> QSet<qint64> idsDesMontres(const QList<Record> &montres)
{
    QSet<qint64> ids;
    for (const Record &r : montres)
        ids.insert(r.id);
    return ids;
}

// The entry made at the desk in a list: present, of this visitor, kind and price, and not among the
// entries the desk showed before it was sent (an earlier visit, another guest of the room).
std::function<bool(const AccesPiscine &)> entreeDuGuichet(const AccesPiscine &acces,
                                                          const QList<AccesPiscine> &montrees)
{
    return [acces, connus = idsDesMontres(montrees)](const AccesPiscine &a) {
        return a.statut == u"present" && memeEntree(a, acces) && !connus.contains(a.id);
    };
}

// The booking made at the desk: the one active booking of its game, client and slot (two cannot overlap)
// that the desk was not shown when it sent it.
std::function<bool(const ReservationLoisir &)> reservationDuGuichet(const ReservationLoisir &reservation,
                                                                    const QList<ReservationLoisir> &montrees)
{
    return [reservation, connues = idsDesMontres(montrees)](const ReservationLoisir &r) {
        return r.estActive() && memeReservation(r, reservation) && !connues.contains(r.id);
    };
}
} // namespace

LoisirstService::LoisirstService(AuthService &auth)
    : _auth(auth)
    , _aggregate(u"get_loisirs.php"_s)
{}

QCoro::Task<QList<ReservationLoisir>> LoisirstService::getReservations()
{
    return _aggregate.list<ReservationLoisir>(Api::endpoint(_auth), "reservations"_L1);
}

QCoro::Task<QList<EquipementLoisir>> LoisirstService::getEquipements()
{
    return _aggregate.list<EquipementLoisir>(Api::endpoint(_auth), "equipements"_L1);
}

QCoro::Task<QList<AccesPiscine>> LoisirstService::getAccesPiscine()
{
    return _aggregate.list<AccesPiscine>(Api::endpoint(_auth), "acces_piscine"_L1);
}

QCoro::Task<TarifPiscine> LoisirstService::getTarifsPiscine()
{
    const auto tarifs =
        co_await Api::readOne<TarifPiscine>(Api::endpoint(_auth), u"get_tarifs_piscine.php"_s);
    co_return tarifs.value_or(TarifPiscine{});
}

QCoro::Task<QList<ChambreOccupee>> LoisirstService::getChambresOccupees()
{
    return Api::readList<ChambreOccupee>(Api::endpoint(_auth), u"get_chambres_occupees.php"_s);
}

QCoro::Task<std::optional<QString>> LoisirstService::creerReservation(ReservationLoisir reservation)
{
    return Api::textCommand(Api::endpoint(_auth), u"creer_reservation_loisir.php"_s,
                            corpsReservation(reservation), timeoutCreation);
}

QCoro::Task<Api::TexteEtId> LoisirstService::enregistrerEntree(AccesPiscine acces)
{
    return Api::textCommandWithId(Api::endpoint(_auth), u"enregistrer_entree_piscine.php"_s,
                                  corpsEntree(acces), timeoutCreation);
}

namespace {
// A refusal that gives no reason names the reply's status, as the leisure screens tell it.
const QString refusLoisirs = u"Erreur HTTP %1"_s;

// The server's refusal, told as the leisure screens tell it ("Erreur : " and its reason); what the client
// decided itself (nothing sent, nothing recorded, an earlier attempt found) is told as it is.
Api::WriteOutcome refusDuServeur(Api::WriteOutcome issue)
{
    if (issue.notDone())
        issue.message = u"Erreur : "_s + issue.message;
    return issue;
}

QCoro::Task<Api::WriteOutcome> envoyerLoisir(Api::Endpoint endpoint, QString script, QByteArray body)
{
    const Api::WriteOutcome issue =
        co_await Api::write(std::move(endpoint), std::move(script), std::move(body), timeoutCreation,
                            Api::SuccessTest::Standard, refusLoisirs);
    co_return refusDuServeur(issue);
}

// The bookings sent from this workstation whose outcome is not known yet (on their way, or unknown), by
// their write's key: the card of their game says so until a check, or a later attempt, decides them.
// Process-wide like the attempts WriteOnce keeps: a screen made anew finds them.
QHash<QString, ReservationLoisir> &reservationsEnAttente()
{
    static QHash<QString, ReservationLoisir> reservations;
    return reservations;
}

// How an attempt under cle ended for the booking sent (envoyee: this attempt posted it).
void noterIssueReservation(const QString &cle, const ReservationLoisir &reservation, bool envoyee,
                           const Api::WriteOutcome &issue)
{
    if (!issue.unknown())
        reservationsEnAttente().remove(cle);
    else if (envoyee)
        reservationsEnAttente().insert(cle, reservation);
    // Unknown without being sent: the earlier attempt kept under cle is still the one in doubt.
}

QString chevauchement(const ReservationLoisir &autre)
{
    return u"Ce créneau chevauche la réservation de %1 (%2 – %3)"_s.arg(
        autre.clientNom, heureLoisirs(autre.debut), heureLoisirs(autre.fin));
}

// Posts the booking unless it overlaps one of the bookings read just before (lues): the server's list,
// never the screen's, so that a booking recorded meanwhile (at another desk, or by an attempt whose reply
// was lost) is seen.
QCoro::Task<Api::WriteOutcome>
envoyerReservation(Api::Endpoint endpoint, QByteArray body, ReservationLoisir reservation,
                   std::shared_ptr<std::optional<QList<ReservationLoisir>>> lues,
                   std::shared_ptr<bool> envoyee)
{
    if (*lues)
        for (const ReservationLoisir &r : std::as_const(**lues))
            if (reservation.chevauche(r))
                co_return Api::WriteOutcome::refused(chevauchement(r));
    *envoyee = true;
    const Api::WriteOutcome issue =
        co_await envoyerLoisir(std::move(endpoint), u"creer_reservation_loisir.php"_s, std::move(body));
    co_return issue;
}

// The check of a booking or an entry with nothing kept under its key (a read of the list, another dialog
// or screen decided it): the list says, by a record of this write that the desk was not shown when it sent
// it (a visitor cannot be in the pool twice with one entry, a slot cannot be booked twice).
template <typename Record>
QCoro::Task<Api::WriteOutcome> dansLaListe(Api::Endpoint endpoint, QLatin1StringView cle,
                                           std::function<bool(const Record &)> estCelui)
{
    const auto lire = lectureLoisirs<Record>(endpoint, cle);
    const std::optional<QList<Record>> liste = co_await lire();
    if (!liste)
        co_return Api::WriteOutcome::unanswered(Api::WriteText::unknown);
    if (std::any_of(liste->cbegin(), liste->cend(), estCelui))
        co_return Api::WriteOutcome::made();
    co_return Api::WriteOutcome::refused(Api::WriteText::absent);
}

QCoro::Task<Api::WriteOutcome> verifierReservationSous(QString cle, ReservationLoisir reservation,
                                                       QList<ReservationLoisir> montrees,
                                                       Api::Endpoint endpoint)
{
    // Made before it is awaited: GCC 12 destroys twice a temporary of the statement that awaits.
    QCoro::Task<Api::WriteOutcome> verification =
        Api::WriteOnce::check(cle, identiteReservation(reservation, montrees));
    const Api::WriteOutcome issue = co_await std::move(verification);
    if (issue.notDone() && issue.message.isEmpty()) {
        QCoro::Task<Api::WriteOutcome> lecture = dansLaListe<ReservationLoisir>(
            std::move(endpoint), "reservations"_L1, reservationDuGuichet(reservation, montrees));
        const Api::WriteOutcome lue = co_await std::move(lecture);
        noterIssueReservation(cle, reservation, false, lue);
        co_return lue;
    }
    noterIssueReservation(cle, reservation, false, issue);
    co_return issue;
}

QCoro::Task<Api::WriteOutcome> verifierEntreeSous(QString cle, AccesPiscine acces,
                                                  QList<AccesPiscine> montrees, Api::Endpoint endpoint)
{
    QCoro::Task<Api::WriteOutcome> verification = Api::WriteOnce::check(cle, identiteEntree(acces, montrees));
    const Api::WriteOutcome issue = co_await std::move(verification);
    if (!issue.notDone() || !issue.message.isEmpty())
        co_return issue;
    QCoro::Task<Api::WriteOutcome> lecture =
        dansLaListe<AccesPiscine>(std::move(endpoint), "acces_piscine"_L1, entreeDuGuichet(acces, montrees));
    co_return co_await std::move(lecture);
}
} // namespace

QString LoisirstService::texteEchec(const Api::WriteOutcome &issue)
{
    const bool refus = issue.notDone() && !issue.earlierRecorded && issue.message != Api::WriteText::absent &&
                       issue.message != Api::WriteText::notSent;
    return refus ? u"Erreur : "_s + issue.message : issue.message;
}

QString LoisirstService::texteEchec(const Reglement &issue)
{
    return issue.sejourAbsent ? issue.reglement.message : texteEchec(issue.reglement);
}

QCoro::Task<Api::WriteOutcome> LoisirstService::enregistrerEntreeUneFois(AccesPiscine acces,
                                                                         QList<AccesPiscine> montrees)
{
    const Api::Endpoint endpoint = Api::endpoint(_auth);
    const QByteArray body = corpsEntree(acces);
    // Entries carry nothing of their own: an entry of this visitor, kind and price that the list did not
    // hold before the attempt is the one.
    const auto trouvee = [acces](const QList<AccesPiscine> &avant, const QList<AccesPiscine> &maintenant) {
        return std::any_of(maintenant.cbegin(), maintenant.cend(), [&](const AccesPiscine &a) {
            return memeEntree(a, acces) && std::none_of(avant.cbegin(), avant.cend(),
                                                        [&](const AccesPiscine &b) { return b.id == a.id; });
        });
    };
    const Api::WriteOnce entree(
        Api::writeKey(endpoint, cleEntree(acces)),
        Api::Evidence::newSince<QList<AccesPiscine>>(
            lectureLoisirs<AccesPiscine>(endpoint, "acces_piscine"_L1), trouvee),
        [endpoint, body] { return envoyerLoisir(endpoint, u"enregistrer_entree_piscine.php"_s, body); },
        identiteEntree(acces, montrees));
    co_return co_await entree.run();
}

QCoro::Task<Api::WriteOutcome> LoisirstService::creerReservationUneFois(ReservationLoisir reservation,
                                                                        QList<ReservationLoisir> montrees)
{
    const Api::Endpoint endpoint = Api::endpoint(_auth);
    const QByteArray body = corpsReservation(reservation);
    const QString cle = Api::writeKey(endpoint, cleReservation(reservation));
    // The list read before the attempt is the one the overlap is checked on, just before the booking goes.
    const auto lues = std::make_shared<std::optional<QList<ReservationLoisir>>>();
    const auto envoyee = std::make_shared<bool>(false);
    const Api::Evidence::Read<QList<ReservationLoisir>> lire = [endpoint, lues]() {
        return relireReservations(endpoint, lues);
    };
    // A booking names itself by its game, client and slot: one already there that the desk was not shown
    // is an earlier attempt of it, and is not made again. One the desk was shown is another booking, which
    // the overlap check refuses.
    const auto presente =
        [estCelle = reservationDuGuichet(reservation, montrees)](const QList<ReservationLoisir> &liste) {
            return std::any_of(liste.cbegin(), liste.cend(), estCelle);
        };
    const Api::WriteOnce creation(
        cle, Api::Evidence::present<QList<ReservationLoisir>>(lire, presente),
        [endpoint, body, reservation, lues, envoyee] {
            return envoyerReservation(endpoint, body, reservation, lues, envoyee);
        },
        identiteReservation(reservation, montrees));
    if (!reservationsEnAttente().contains(cle))
        reservationsEnAttente().insert(cle, reservation);
    const Api::WriteOutcome issue = co_await creation.run();
    noterIssueReservation(cle, reservation, *envoyee, issue);
    co_return issue;
}

QString LoisirstService::prefixeEntrees() const
{
    return Api::writeKey(Api::endpoint(_auth), u"piscine:"_s);
}

QString LoisirstService::prefixeReservations() const
{
    return Api::writeKey(Api::endpoint(_auth), u"jeux:"_s);
}

QList<ReservationLoisir> LoisirstService::reservationsEnSuspens() const
{
    const QString serveur = prefixeReservations();
    QList<ReservationLoisir> enSuspens;
    // One that a read of the list settled since (TabPage::settlesWritesUnder) is no longer in doubt.
    reservationsEnAttente().removeIf([](const auto &attente) {
        return !Api::WriteOnce::out(attente.key()) && !Api::WriteOnce::unsettled(attente.key());
    });
    for (auto it = reservationsEnAttente().cbegin(); it != reservationsEnAttente().cend(); ++it)
        if (it.key().startsWith(serveur))
            enSuspens.append(it.value());
    std::sort(enSuspens.begin(), enSuspens.end(),
              [](const ReservationLoisir &a, const ReservationLoisir &b) { return a.debut < b.debut; });
    return enSuspens;
}

QCoro::Task<LoisirstService::Enregistrement>
LoisirstService::enregistrerEntreeAvecId(AccesPiscine acces, QList<AccesPiscine> montrees)
{
    return avecId<AccesPiscine>(Api::endpoint(_auth), enregistrerEntreeUneFois(acces, montrees),
                                "acces_piscine"_L1, entreeDuGuichet(acces, montrees));
}

QCoro::Task<LoisirstService::Enregistrement> LoisirstService::verifierEntree(AccesPiscine acces,
                                                                             QList<AccesPiscine> montrees)
{
    const Api::Endpoint endpoint = Api::endpoint(_auth);
    QCoro::Task<Api::WriteOutcome> verification =
        verifierEntreeSous(Api::writeKey(endpoint, cleEntree(acces)), acces, montrees, endpoint);
    return avecId<AccesPiscine>(endpoint, std::move(verification), "acces_piscine"_L1,
                                entreeDuGuichet(acces, montrees));
}

QCoro::Task<LoisirstService::Enregistrement>
LoisirstService::creerReservationAvecId(ReservationLoisir reservation, QList<ReservationLoisir> montrees)
{
    return avecId<ReservationLoisir>(Api::endpoint(_auth), creerReservationUneFois(reservation, montrees),
                                     "reservations"_L1, reservationDuGuichet(reservation, montrees));
}

QCoro::Task<LoisirstService::Enregistrement>
LoisirstService::verifierReservation(ReservationLoisir reservation, QList<ReservationLoisir> montrees)
{
    const Api::Endpoint endpoint = Api::endpoint(_auth);
    QCoro::Task<Api::WriteOutcome> verification = verifierReservationSous(
        Api::writeKey(endpoint, cleReservation(reservation)), reservation, montrees, endpoint);
    return avecId<ReservationLoisir>(endpoint, std::move(verification), "reservations"_L1,
                                     reservationDuGuichet(reservation, montrees));
}

QCoro::Task<ResultatPaiement> LoisirstService::enregistrerSortie(qint64 accesId, std::optional<QString> mode)
{
    return Api::payment(Api::endpoint(_auth), u"enregistrer_sortie_piscine.php"_s,
                        reglement(u"acces_id", accesId, mode));
}

QCoro::Task<ResultatPaiement> LoisirstService::terminerReservation(qint64 reservationId,
                                                                   std::optional<QString> mode)
{
    return Api::payment(Api::endpoint(_auth), u"terminer_reservation_loisir.php"_s,
                        reglement(u"reservation_id", reservationId, mode));
}

QCoro::Task<LoisirstService::Reglement> LoisirstService::_regler(SessionRuns::Run depart)
{
    // A settlement kept unconfirmed is taken up only in the mode it was sent in, so that a stay charged to
    // its room is posted once the server shows the settlement.
    if (const std::optional<SessionRuns::Run> garde = _auth.runs().run(depart.key);
        garde && !_auth.runs().inFlight(depart.key) && modeDe(garde->data) != modeDe(depart.data)) {
        Reglement refus;
        refus.reglement = Api::WriteOutcome::refused(u"Un règlement déjà envoyé dans un autre mode n'est pas "
                                                     u"encore confirmé : reprenez-le dans ce mode pour le "
                                                     u"vérifier"_s);
        refus.modeExistant = modeDe(garde->data);
        return [](Reglement r) -> QCoro::Task<Reglement> { co_return r; }(std::move(refus));
    }
    return _aggregate.afterChange(lancerReglement(_auth, std::move(depart), SessionRuns::Mode::Attempt));
}

QCoro::Task<LoisirstService::Reglement> LoisirstService::reglerSortie(AccesPiscine acces,
                                                                      std::optional<QString> mode)
{
    const QString ref = cleSortie(acces.id);
    return _regler({.key = ref,
                    .module = module,
                    .data = donneesReglement(sortiePiscine, acces.id, mode, acces.tarif, acces.clientNom,
                                             u"Sortie de "_s + acces.clientNom, u"Sortie de la piscine"_s,
                                             u"Piscine — "_s + acces.clientNom, acces.chambreNumero,
                                             acces.reservationId, ref)});
}

QCoro::Task<LoisirstService::Reglement> LoisirstService::terminerSession(ReservationLoisir reservation,
                                                                         std::optional<QString> mode)
{
    const QString ref = cleFinSession(reservation.id);
    return _regler({.key = ref,
                    .module = module,
                    .data = donneesReglement(
                        finSession, reservation.id, mode, reservation.tarif, reservation.clientNom,
                        u"Session %1 (%2)"_s.arg(reservation.equipementNom, reservation.clientNom),
                        u"Session "_s + reservation.equipementNom,
                        u"Salle de jeux — %1 (%2)"_s.arg(reservation.equipementNom, reservation.clientNom),
                        reservation.chambreNumero, reservation.reservationId, ref)});
}

QCoro::Task<LoisirstService::Reglement> LoisirstService::reprendre(QString cle, SessionRuns::Mode mode)
{
    const std::optional<SessionRuns::Run> garde = _auth.runs().run(cle);
    if (!garde) {
        Reglement rien;
        rien.reglement = Api::WriteOutcome::refused(QString());
        return [](Reglement r) -> QCoro::Task<Reglement> { co_return r; }(std::move(rien));
    }
    return _aggregate.afterChange(lancerReglement(_auth, *garde, mode));
}

bool LoisirstService::reglerHorsFolio(const QString &cle)
{
    return FacturationService::reglerHorsFolio(_auth, cle);
}

QCoro::Task<std::optional<HistoriqueJeux>> LoisirstService::getHistoriqueJeux(QDate debut, QDate fin)
{
    return Api::readOne<HistoriqueJeux>(Api::endpoint(_auth), u"get_historique_jeux.php"_s,
                                        periode(debut, fin), timeoutHistorique);
}

QCoro::Task<std::optional<HistoriquePiscine>> LoisirstService::getHistoriquePiscine(QDate debut, QDate fin)
{
    return Api::readOne<HistoriquePiscine>(Api::endpoint(_auth), u"get_historique_piscine.php"_s,
                                           periode(debut, fin), timeoutHistorique);
}
