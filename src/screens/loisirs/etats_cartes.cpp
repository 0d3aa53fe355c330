// What the leisure screen's cards say beyond their records, and when it changes.
#include "screens/loisirs/etats_cartes.h"

#include "base/clock.h"
#include "screens/loisirs/type_visiteur.h"
#include "services/auth_service.h"
#include "services/facturation_service.h"
#include "services/loisirst_service.h"
#include "services/session_runs.h"
#include "widgets/material_icons.h"

#include <algorithm>
#include <chrono>

using namespace Qt::StringLiterals;

namespace {
// A wait is never longer: a booking read far ahead is looked at again then.
constexpr qint64 attenteMaxHoraire = 24LL * 3600 * 1000;
// Past the moment itself, so that the slot has begun (or ended) when the wait ends.
constexpr qint64 margeHoraire = 500;

// The card has no fin, so its detail reads "Depuis …". The room is added only when it is given and
// not empty.
EnCours carteVisiteur(const AccesPiscine &a)
{
    const TypeVisiteur type = TypeVisiteur::de(a.typeClient);
    QString puce = type.label;
    if (a.chambreNumero && !a.chambreNumero->isEmpty())
        puce += u" · Ch. "_s + *a.chambreNumero;
    return EnCours{.id = a.id,
                   .couleur = type.couleur,
                   .icone = MaterialIcons::pool,
                   .titre = a.clientNom,
                   .puce = puce,
                   .debut = a.heureEntree,
                   .fin = std::nullopt,
                   .montant = a.tarif};
}

EnCours carteSession(const ReservationLoisir &r, const QList<EquipementLoisir> &equipements)
{
    // The last equipment with the booking's id wins. With none, the default EquipementLoisir
    // supplies colour and icon.
    EquipementLoisir jeu;
    for (const EquipementLoisir &e : equipements)
        if (e.id == r.equipementId)
            jeu = e;
    QString puce = r.equipementNom;
    if (r.chambreNumero && !r.chambreNumero->isEmpty())
        puce += u" · Ch. "_s + *r.chambreNumero;
    return EnCours{.id = r.id,
                   .couleur = jeu.couleur(),
                   .icone = jeu.icone(),
                   .titre = r.clientNom,
                   .puce = puce,
                   .debut = r.debut,
                   .fin = r.fin,
                   .montant = r.tarif};
}

// What a card says while the session holds its record's settlement; the runs bar above offers what can be
// done with it.
QString etatReglement(const SessionRuns::Run &run)
{
    // InFlight and Unknown return at once; Owed goes on to the folio check below.
    switch (run.state) {
    case SessionRuns::State::InFlight:
        return u"règlement en cours…"_s;
    case SessionRuns::State::Unknown:
        return u"règlement non confirmé : vérifiez-le ci-dessus"_s;
    case SessionRuns::State::Owed:
        break;
    }
    if (FacturationService::horsFolio(run))
        return u"montant absent de tout folio, à encaisser à la réception"_s;
    return u"report sur la chambre %1 à reprendre ci-dessus"_s.arg(run.data.value(u"chambre").toString());
}
} // namespace

EtatsCartes::EtatsCartes(AuthService &auth, std::function<QList<ReservationLoisir>()> enSuspens,
                         QObject *parent)
    : QObject(parent)
    , _auth(auth)
    , _enSuspens(std::move(enSuspens))
{
    // A single-shot timer: each wait from suivreRuns or suivreHoraires emits horaireAtteint once.
    _horaire.setParent(this);
    _horaire.setObjectName(u"attenteSessions"_s);
    _horaire.setSingleShot(true);
    connect(&_horaire, &QTimer::timeout, this, &EtatsCartes::horaireAtteint);
    // The run keys held at start, the baseline that suivreRuns compares against.
    _gardes = _clesGardees();
}

void EtatsCartes::envoiCommence(int equipementId)
{
    _enVoi.insert(equipementId);
}

void EtatsCartes::envoiFini(int equipementId)
{
    _enVoi.remove(equipementId);
}

QSet<int> EtatsCartes::jeuxEnregistrement() const
{
    // The games being sent plus those whose bookings the pending callback returns, read afresh on
    // each call.
    QSet<int> jeux = _enVoi;
    for (const ReservationLoisir &r : _enSuspens())
        jeux.insert(r.equipementId);
    return jeux;
}

void EtatsCartes::sansIdServeur(qint64 id)
{
    _sansId.insert(id);
}

void EtatsCartes::idsLus(const QSet<qint64> &ids)
{
    // Only the marked ids that appear in ids stay marked; the others are dropped.
    _sansId &= ids;
}

void EtatsCartes::reglementLance(const QString &cle)
{
    _miens.insert(cle);
}

QSet<QString> EtatsCartes::_clesGardees() const
{
    QSet<QString> cles;
    for (const SessionRuns::Run &run : _auth.runs().runs(LoisirstService::module))
        cles.insert(run.key);
    return cles;
}

bool EtatsCartes::suivreRuns()
{
    const QSet<QString> gardes = _clesGardees();
    // A key held before and gone now is a finished run.
    const QSet<QString> finis = _gardes - gardes;
    // A settlement of this screen's own dialog is patched in by the dialog's outcome.
    const bool autres = !(finis - _miens).isEmpty();
    // E.g. held {a, b}, now {b}, own {a}: finished {a}, nothing foreign so it returns false, and a
    // leaves _miens.
    _miens -= finis;
    _gardes = gardes;
    return autres;
}

QString EtatsCartes::etat(qint64 id, const QString &cle) const
{
    // "No server id yet" is checked first, over any run state.
    if (_sansId.contains(id))
        return EnCours::enregistrement;
    const std::optional<SessionRuns::Run> run = _auth.runs().run(cle);
    return run ? etatReglement(*run) : QString();
}

QList<EnCours> EtatsCartes::presents(const QList<AccesPiscine> &acces) const
{
    QList<EnCours> presents;
    for (const AccesPiscine &a : acces)
        if (a.statut == u"present") {
            presents.append(carteVisiteur(a));
            presents.last().etat = etat(a.id, LoisirstService::cleSortie(a.id));
        }
    return presents;
}

QList<EnCours> EtatsCartes::sessions(const QList<ReservationLoisir> &reservations,
                                     const QList<EquipementLoisir> &equipements) const
{
    const QDateTime maintenant = Clock::now();
    QList<ReservationLoisir> sessions;
    for (const ReservationLoisir &r : reservations)
        if (r.estActive() && r.debut <= maintenant)
            sessions.append(r);
    std::stable_sort(
        sessions.begin(), sessions.end(),
        [](const ReservationLoisir &a, const ReservationLoisir &b) { return a.debut < b.debut; });
    QList<EnCours> cartes;
    for (const ReservationLoisir &r : std::as_const(sessions)) {
        cartes.append(carteSession(r, equipements));
        cartes.last().etat = etat(r.id, LoisirstService::cleFinSession(r.id));
    }
    return cartes;
}

void EtatsCartes::suivreHoraires(const QList<ReservationLoisir> &reservations)
{
    const QDateTime maintenant = Clock::now();
    std::optional<QDateTime> prochain;
    for (const ReservationLoisir &r : reservations) {
        if (!r.estActive())
            continue;
        // Both start and end count, so the wait ends at whichever comes first, at or after which a
        // card appears or its slot ends.
        for (const QDateTime &moment : {r.debut, r.fin})
            if (moment > maintenant && (!prochain || moment < *prochain))
                prochain = moment;
    }
    if (!prochain) {
        _horaire.stop();
        return;
    }
    // E.g. next moment in 90 s: a 90 500 ms wait. In 3 days: capped at 24 h and looked at again
    // then. Each call restarts the timer.
    const qint64 reste = std::min(maintenant.msecsTo(*prochain) + margeHoraire, attenteMaxHoraire);
    _horaire.start(Clock::scaled(std::chrono::milliseconds(reste)));
}
