// Pool entries and game bookings, recorded once.
#include "services/enregistrement_loisirs.h"

#include "base/clock.h"
#include "services/api_client.h"
#include "services/loisirst_service.h"

#include <QtNumeric>

#include <algorithm>
#include <chrono>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace {
// How far the server's clock may stand behind the workstation's when it stamps an entry.
constexpr auto margeHorloge = 10min;

// %1 receives "l'entrée" or "la réservation".
const QString sansReponseInconnu = u"Pas de réponse du serveur : impossible de savoir si %1 a été "
                                   u"enregistrée. Appuyez de nouveau pour vérifier."_s;
const QString sansReponseAbsent = u"Pas de réponse du serveur : %1 n'a pas été enregistrée. Vous pouvez "
                                  u"l'enregistrer de nouveau."_s;

// What the server's list shows of an attempt: nothing when it could not be read.
struct Recherche
{
    // A default Recherche means the list was not read, which apresSilence turns into Inconnu.
    bool lue = false;
    bool trouvee = false;
    std::optional<qint64> id{};
};

// Runs read with a watch: the list, or nothing when the read failed in any way.
template <typename T>
QCoro::Task<std::optional<QList<T>>> lireSurveille(std::function<QCoro::Task<QList<T>>()> lire)
{
    // The WatchScope is held only while lire() is called and its task is created. The list is
    // discarded when the watch records a failure or the await throws any std::exception.
    const auto watch = std::make_shared<Api::ReadWatch>();
    QCoro::Task<QList<T>> tache = [&] {
        Api::WatchScope scope(watch);
        return lire();
    }();
    try {
        QList<T> liste = co_await std::move(tache);
        if (watch->failed)
            co_return std::nullopt;
        co_return liste;
    } catch (const std::exception &) {
        co_return std::nullopt;
    }
}

// An entry whose reply was lost: what was sent, when it was tried, and the ids the caller already
// knew.
struct EntreeEnSuspens
{
    AccesPiscine acces;
    QDateTime tentative;
    QSet<qint64> idsConnus;
};

QCoro::Task<Recherche> chercherEntree(AuthService &auth, EntreeEnSuspens suspens)
{
    // A new LoisirstService per search, built on the session, which outlives the awaits.
    LoisirstService service(auth);
    const auto liste = co_await lireSurveille<AccesPiscine>([&service] { return service.getAccesPiscine(); });
    if (!liste)
        co_return Recherche{};
    // An entry counts only if it has the same fields, an id the caller did not already know, and a
    // time no earlier than ten minutes before the attempt. An attempt at 14:00:00 accepts entries
    // stamped 13:50:00 or later.
    const QDateTime depuis = suspens.tentative.addSecs(-std::chrono::seconds(margeHorloge).count());
    for (const AccesPiscine &a : *liste)
        if (EnregistrementLoisirs::memeEntree(a, suspens.acces) && !suspens.idsConnus.contains(a.id) &&
            a.heureEntree >= depuis)
            co_return Recherche{true, true, a.id};
    // The list was read and holds no such entry.
    co_return Recherche{true, false, std::nullopt};
}

QCoro::Task<Recherche> chercherReservation(AuthService &auth, ReservationLoisir reservation)
{
    LoisirstService service(auth);
    const auto liste =
        co_await lireSurveille<ReservationLoisir>([&service] { return service.getReservations(); });
    if (!liste)
        co_return Recherche{};
    // A booking with the same equipment, client, start and end counts, with no id or time filter,
    // and no id is taken from it.
    const bool trouvee =
        std::any_of(liste->cbegin(), liste->cend(), [&reservation](const ReservationLoisir &r) {
            return EnregistrementLoisirs::memeReservation(r, reservation);
        });
    co_return Recherche{true, trouvee, std::nullopt};
}

// The outcome of a send whose reply was lost, from what the server's list shows.
IssueEnregistrement apresSilence(const Recherche &recherche, const QString &quoi)
{
    // Unread gives Inconnu, found gives Enregistre with the id when known, and read but missing
    // gives Absent.
    if (!recherche.lue)
        return {IssueEnregistrement::Etat::Inconnu, std::nullopt, sansReponseInconnu.arg(quoi)};
    if (recherche.trouvee)
        return {IssueEnregistrement::Etat::Enregistre, recherche.id, {}};
    return {IssueEnregistrement::Etat::Absent, std::nullopt, sansReponseAbsent.arg(quoi)};
}
} // namespace

// Held through std::shared_ptr, so a coroutine still running after this object is destroyed still
// owns the pending lists.
struct EnregistrementLoisirs::Etat
{
    QList<EntreeEnSuspens> entrees;
    QList<ReservationLoisir> reservations;
};

EnregistrementLoisirs::EnregistrementLoisirs(AuthService &auth)
    : _etat(std::make_shared<Etat>())
    , _auth(auth)
{}

EnregistrementLoisirs::~EnregistrementLoisirs() = default;

bool EnregistrementLoisirs::memeEntree(const AccesPiscine &a, const AccesPiscine &b)
{
    // qFuzzyCompare cannot compare against 0, so both tariffs are shifted by 1.0: a free entry (0)
    // then matches another free one.
    return a.clientNom == b.clientNom && a.typeClient == b.typeClient && a.chambreNumero == b.chambreNumero &&
           qFuzzyCompare(1.0 + a.tarif, 1.0 + b.tarif);
}

bool EnregistrementLoisirs::memeReservation(const ReservationLoisir &a, const ReservationLoisir &b)
{
    return a.equipementId == b.equipementId && a.clientNom == b.clientNom && a.debut == b.debut &&
           a.fin == b.fin;
}

bool EnregistrementLoisirs::enAttente(const AccesPiscine &acces) const
{
    // True while an entry with the same fields waits, after a lost reply, for the list to settle
    // it.
    return std::any_of(_etat->entrees.cbegin(), _etat->entrees.cend(),
                       [&acces](const EntreeEnSuspens &e) { return memeEntree(e.acces, acces); });
}

bool EnregistrementLoisirs::enAttente(const ReservationLoisir &reservation) const
{
    return std::any_of(
        _etat->reservations.cbegin(), _etat->reservations.cend(),
        [&reservation](const ReservationLoisir &r) { return memeReservation(r, reservation); });
}

// The session outlives every screen: holding it by reference across the awaits is safe; this object is
// not, so only the shared state is touched after the first await.
QCoro::Task<IssueEnregistrement> EnregistrementLoisirs::enregistrerEntree(AccesPiscine acces,
                                                                          QSet<qint64> idsConnus)
{
    // Copied before the first await, so nothing below reaches this object through this.
    const std::shared_ptr<Etat> etat = _etat;
    AuthService &auth = _auth;
    const QString quoi = u"l'entrée"_s;
    // Searched again after every await instead of keeping an iterator: another call may have
    // appended to or erased from the list meanwhile.
    const auto enSuspens = [&etat, &acces] {
        return std::find_if(etat->entrees.begin(), etat->entrees.end(),
                            [&acces](const EntreeEnSuspens &e) { return memeEntree(e.acces, acces); });
    };

    // An earlier attempt is pending: the list is searched first. While it cannot be read, nothing
    // is sent.
    if (auto it = enSuspens(); it != etat->entrees.end()) {
        const Recherche recherche = co_await chercherEntree(auth, *it);
        if (!recherche.lue)
            co_return IssueEnregistrement{IssueEnregistrement::Etat::Inconnu, std::nullopt,
                                          sansReponseInconnu.arg(quoi)};
        // Read: the pending attempt is dropped. If it was found, the entry is already recorded and
        // is not sent again; if not, this call sends it anew.
        if (auto encore = enSuspens(); encore != etat->entrees.end())
            etat->entrees.erase(encore);
        if (recherche.trouvee)
            co_return IssueEnregistrement{IssueEnregistrement::Etat::Enregistre, recherche.id, {}};
    }

    // Time and known ids are taken before sending, so the later search spans this attempt.
    const EntreeEnSuspens tentative{acces, Clock::now(), idsConnus};
    LoisirstService service(auth);
    const auto watch = std::make_shared<Api::ReadWatch>();
    QCoro::Task<Api::TexteEtId> envoi = [&] {
        Api::WatchScope scope(watch);
        return service.enregistrerEntree(acces);
    }();
    const Api::TexteEtId reponse = co_await std::move(envoi);
    // A reply arrived. A server error becomes Refuse; otherwise the outcome is Enregistre, with
    // the id when the reply gave one.
    if (!watch->failed) {
        if (reponse.erreur)
            co_return IssueEnregistrement{IssueEnregistrement::Etat::Refuse, std::nullopt, *reponse.erreur};
        co_return IssueEnregistrement{IssueEnregistrement::Etat::Enregistre,
                                      reponse.id ? std::optional<qint64>(*reponse.id) : std::nullopt,
                                      {}};
    }
    // The reply was lost: pending until the server's list shows it, or shows it absent when the
    // same entry is sent again.
    etat->entrees.append(tentative);
    // Appended before the search, so a press during the search sees it pending. It is removed only
    // when found: absent or unread, the next press checks it first.
    const Recherche recherche = co_await chercherEntree(auth, tentative);
    if (recherche.trouvee)
        etat->entrees.removeIf([&acces](const EntreeEnSuspens &e) { return memeEntree(e.acces, acces); });
    co_return apresSilence(recherche, quoi);
}

QCoro::Task<IssueEnregistrement> EnregistrementLoisirs::creerReservation(ReservationLoisir reservation)
{
    const std::shared_ptr<Etat> etat = _etat;
    AuthService &auth = _auth;
    const QString quoi = u"la réservation"_s;
    const auto oublier = [&etat, &reservation] {
        etat->reservations.removeIf(
            [&reservation](const ReservationLoisir &r) { return memeReservation(r, reservation); });
    };

    // Same sequence as for entries, matched by equipment, client, start and end.
    if (std::any_of(etat->reservations.cbegin(), etat->reservations.cend(),
                    [&reservation](const ReservationLoisir &r) { return memeReservation(r, reservation); })) {
        const Recherche recherche = co_await chercherReservation(auth, reservation);
        if (!recherche.lue)
            co_return IssueEnregistrement{IssueEnregistrement::Etat::Inconnu, std::nullopt,
                                          sansReponseInconnu.arg(quoi)};
        // Once the list is read, the pending booking is dropped whether or not it was found.
        oublier();
        if (recherche.trouvee)
            co_return IssueEnregistrement{IssueEnregistrement::Etat::Enregistre, std::nullopt, {}};
    }

    LoisirstService service(auth);
    const auto watch = std::make_shared<Api::ReadWatch>();
    QCoro::Task<std::optional<QString>> envoi = [&] {
        Api::WatchScope scope(watch);
        return service.creerReservation(reservation);
    }();
    // The reply carries only an optional error; a success has no id.
    const std::optional<QString> erreur = co_await std::move(envoi);
    if (!watch->failed) {
        if (erreur)
            co_return IssueEnregistrement{IssueEnregistrement::Etat::Refuse, std::nullopt, *erreur};
        co_return IssueEnregistrement{IssueEnregistrement::Etat::Enregistre, std::nullopt, {}};
    }
    // Kept pending until the list shows it. Absent or unread, it stays, and the next identical
    // booking checks the list before sending.
    etat->reservations.append(reservation);
    const Recherche recherche = co_await chercherReservation(auth, reservation);
    if (recherche.trouvee)
        oublier();
    co_return apresSilence(recherche, quoi);
}
