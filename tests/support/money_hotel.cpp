// A hotel's server that keeps what the money screens write.
#include "support/money_hotel.h"

#include "base/clock.h"
#include "services/write_once.h"

#include <QTest>

#include <functional>
#include <tuple>
#include <utility>

using namespace Qt::StringLiterals;

namespace {
// Builds a success body for write replies: {"status":"success"} plus each given pair, a later pair
// with the same key replacing the earlier one. For example, succes({{"id", 9}}) gives
// {"status":"success","id":9}.
QJsonObject succes(std::initializer_list<std::pair<QString, QJsonValue>> plus = {})
{
    QJsonObject o{{u"status"_s, u"success"_s}};
    for (const auto &[k, v] : plus)
        o.insert(k, v);
    return o;
}

// Ids reach this server either as JSON numbers or as strings, so both are read: "12" and 12 both
// give 12. A missing value or a non-numeric string gives 0, which is why 0 never names a real row
// in the lookups below.
int idDe(const QJsonValue &v)
{
    return v.isString() ? v.toString().toInt() : v.toInt();
}
} // namespace

// Wires every write script to ecrire() and every read script to lire() over this object's members.
// Each lambda captures this, so this MoneyHotel must stay alive, at the same address, as long as
// the server may answer those scripts.
MoneyHotel::MoneyHotel(FakeServer &server)
    : _server(server)
{
    // The default folio: id 7, one night, open, with no lines and no payments. The write branches
    // below change it in place, and get_folio_reservation.php serves it only for
    // folioReservationId.
    folio = QJsonObject{{u"id"_s, 7},
                        {u"date_arrivee"_s, u"2026-06-10 12:00:00"_s},
                        {u"date_depart"_s, u"2026-06-11 12:00:00"_s},
                        {u"statut"_s, u"ouvert"_s},
                        {u"lignes"_s, QJsonArray{}},
                        {u"paiements"_s, QJsonArray{}}};
    // Each write script is captured by value, so ecrire() knows which script it serves. That lets
    // the scheduled failures, the read-back failures and the recording in enregistrer() apply the
    // same way to every script in this list.
    for (const QString &script :
         {u"payer_folio.php"_s, u"cloturer_folio.php"_s, u"save_sejour.php"_s,
          u"changer_statut_reservation.php"_s, u"enregistrer_creance.php"_s, u"regler_creance.php"_s,
          u"terminer_reservation_salle.php"_s, u"fermer_caisse_arret.php"_s, u"walk_in_checkin.php"_s,
          u"transferer_vers_folio.php"_s, u"cloturer_commande_restaurant.php"_s, u"facturer_pressing.php"_s,
          u"enregistrer_sortie_piscine.php"_s, u"terminer_reservation_loisir.php"_s,
          u"enregistrer_entree_piscine.php"_s, u"creer_reservation_loisir.php"_s,
          u"changer_statut_pressing.php"_s, u"save_reservation.php"_s, u"reserver_salle_conference.php"_s})
        server.on(script, [this, script](const RecordedRequest &r) { return ecrire(script, r); });
    // The reservation_id from the query picks the folio; a missing or non-numeric id reads as 0.
    // Any other reservation gets its entry in autresFolios or, failing that, null data. For
    // example, reservation_id=99 with no folio kept for it gets {"status":"success","data":null}.
    // A test that empties folio also gets null.
    server.on(u"get_folio_reservation.php"_s, [this](const RecordedRequest &r) {
        const int reservation = r.query.queryItemValue(u"reservation_id"_s).toInt();
        if (reservation != folioReservationId)
            return lire(u"get_folio_reservation.php"_s, autresFolios.contains(reservation)
                                                            ? QJsonValue(autresFolios.value(reservation))
                                                            : QJsonValue());
        return lire(u"get_folio_reservation.php"_s, !folio.isEmpty() ? QJsonValue(folio) : QJsonValue());
    });
    // Each read serves the member as it stands when the request arrives, so a read that follows a
    // recorded write sees that write.
    server.on(u"get_sejours.php"_s,
              [this](const RecordedRequest &) { return lire(u"get_sejours.php"_s, sejours); });
    server.on(u"get_creances.php"_s,
              [this](const RecordedRequest &) { return lire(u"get_creances.php"_s, creances); });
    // The hotel settings are wrapped under "hotel", the shape the parameters read expects.
    server.on(u"get_parametres.php"_s, [this](const RecordedRequest &) {
        return lire(u"get_parametres.php"_s, QJsonObject{{u"hotel"_s, hotel}});
    });
    server.on(u"get_reservations_salles.php"_s, [this](const RecordedRequest &) {
        return lire(u"get_reservations_salles.php"_s, reservationsSalles);
    });
    server.on(u"get_reservations.php"_s,
              [this](const RecordedRequest &) { return lire(u"get_reservations.php"_s, reservations); });
    // A service without its own entry in periodes, or no service at all, reads the shared default
    // period.
    server.on(u"get_caisse_arret.php"_s, [this](const RecordedRequest &r) {
        return lire(u"get_caisse_arret.php"_s, periodeDe(r.query.queryItemValue(u"service"_s)));
    });
    // An arrêt without a "service" key matches every service. fermer_caisse_arret.php prepends, so
    // the history comes newest first.
    server.on(u"get_historique_arrets.php"_s, [this](const RecordedRequest &r) {
        const QString service = r.query.queryItemValue(u"service"_s);
        QJsonArray siens;
        for (const QJsonValue &a : std::as_const(arrets))
            if (!a.toObject().contains(u"service") || a[u"service"_s].toString() == service)
                siens.append(a);
        return lire(u"get_historique_arrets.php"_s, siens);
    });
    server.on(u"chambres_disponibles.php"_s, [this](const RecordedRequest &) {
        return lire(u"chambres_disponibles.php"_s, chambresLibres);
    });
    server.on(u"get_clients.php"_s,
              [this](const RecordedRequest &) { return lire(u"get_clients.php"_s, clients); });
    // The default occupant: reservation 42 in room 12. transferer_vers_folio.php looks rooms up in
    // this list, and changerDeSejour() and changerDeChambre() rewrite it.
    chambresOccupees = {QJsonObject{{u"reservation_id"_s, 42},
                                    {u"chambre_numero"_s, u"12"_s},
                                    {u"client_nom"_s, u"KABORE"_s},
                                    {u"client_prenom"_s, u"Awa"_s}}};
    server.on(u"get_chambres_occupees.php"_s, [this](const RecordedRequest &) {
        return lire(u"get_chambres_occupees.php"_s, chambresOccupees);
    });
    // tables_numerotees is always sent as true; the three lists are the members as they stand at
    // the time of the read.
    server.on(u"get_restauration.php"_s, [this](const RecordedRequest &) {
        return lire(u"get_restauration.php"_s, QJsonObject{{u"tables"_s, tablesRestaurant},
                                                           {u"commandes"_s, commandesRestaurant},
                                                           {u"menu"_s, menuRestaurant},
                                                           {u"tables_numerotees"_s, true}});
    });
    // A fixed list with a single active waiter.
    server.on(u"get_serveurs_restaurant.php"_s, [this](const RecordedRequest &) {
        return lire(u"get_serveurs_restaurant.php"_s,
                    QJsonArray{QJsonObject{{u"nom"_s, u"SOW Awa"_s}, {u"actif"_s, 1}}});
    });
    // The totals are always 0, whatever the orders hold; only the order list follows the members.
    server.on(u"get_historique_restaurant.php"_s, [this](const RecordedRequest &) {
        return lire(u"get_historique_restaurant.php"_s, QJsonObject{{u"commandes"_s, commandesRestaurant},
                                                                    {u"total_sur_place"_s, 0},
                                                                    {u"total_chambre"_s, 0},
                                                                    {u"total_annule"_s, 0}});
    });
    server.on(u"get_loisirs.php"_s, [this](const RecordedRequest &) {
        return lire(u"get_loisirs.php"_s, QJsonObject{{u"acces_piscine"_s, accesPiscine},
                                                      {u"equipements"_s, equipementsLoisirs},
                                                      {u"reservations"_s, reservationsLoisirs}});
    });
    // Fixed pool prices, the same for every request.
    server.on(u"get_tarifs_piscine.php"_s, [this](const RecordedRequest &) {
        return lire(
            u"get_tarifs_piscine.php"_s,
            QJsonObject{{u"tarif_resident"_s, 2000}, {u"tarif_externe"_s, 3000}, {u"tarif_groupe"_s, 2500}});
    });
    // The catalogue is always empty; only the orders follow the member.
    server.on(u"get_pressing.php"_s, [this](const RecordedRequest &) {
        return lire(u"get_pressing.php"_s,
                    QJsonObject{{u"commandes"_s, commandesPressing}, {u"catalogue"_s, QJsonArray{}}});
    });
}

// The four failures the data-driven tests try, each paired with the name its rows carry in the
// data table.
QList<std::pair<QString, MoneyHotel::Panne>> MoneyHotel::pannesEssayees()
{
    return {{u"late"_s, Panne::Tardive},
            {u"cut off after"_s, Panne::Coupee},
            {u"cut off before"_s, Panne::CoupeeAvant},
            {u"refused"_s, Panne::Refusee}};
}

// Must run inside a QTest _data function, since addColumn and newRow fill the current test's data
// table. It gives 4 failures × 2 = 8 rows, for example "late" and "late, reopened".
void MoneyHotel::lignesPannesEtReouverture()
{
    QTest::addColumn<Panne>("panne");
    QTest::addColumn<bool>("rouvrir");
    for (const auto &[nom, panne] : pannesEssayees())
        for (bool rouvrir : {false, true})
            QTest::newRow(qPrintable(nom + (rouvrir ? u", reopened"_s : QString()))) << panne << rouvrir;
}

// The expected outcome is stored as the int of its Kind, because the column is declared int. There
// are three rows: a write cut off before recording, checked at attente 0 and at attente 120, and a
// slow write that is recorded after the read-back.
void MoneyHotel::lignesVerification()
{
    using Kind = Api::WriteOutcome::Kind;
    QTest::addColumn<Panne>("panne");
    QTest::addColumn<int>("attente");
    QTest::addColumn<int>("issue");
    QTest::newRow("absent, checked too soon: still unknown") << Panne::CoupeeAvant << 0 << int(Kind::Unknown);
    QTest::newRow("absent once the server could have finished: sent again")
        << Panne::CoupeeAvant << 120 << int(Kind::NotDone);
    QTest::newRow("recorded after the read-back: found") << Panne::Lente << 0 << int(Kind::Done);
}

// Gives 4 failures × suites.size() rows, named "<failure>, <suite>"; an empty list gives no rows.
// relectureEnPanne is true only for the two failures whose write was recorded (cut after, and a
// 5xx after recording).
void MoneyHotel::lignesInconnuEtSuite(const QStringList &suites)
{
    QTest::addColumn<Panne>("panne");
    QTest::addColumn<bool>("relectureEnPanne");
    QTest::addColumn<QString>("ensuite");
    const QList<std::tuple<const char *, Panne, bool>> pannes{
        {"late", Panne::Lente, false},
        {"lost after recording", Panne::Coupee, true},
        {"lost before", Panne::CoupeeAvant, false},
        {"5xx after recording", Panne::ErreurApres, true}};
    for (const auto &[nom, panne, relecture] : pannes)
        for (const QString &ensuite : suites)
            QTest::addRow("%s, %s", nom, qPrintable(ensuite)) << panne << relecture << ensuite;
}

// Queued replies are served before the script's responder, so the next read of script shows rows
// and the read after it fails with an HTML 500. From then on, the responder answers again.
void MoneyHotel::montrerSansRegler(const QString &script, const QJsonArray &rows)
{
    _server.enqueue(script, FakeReply::success(rows));
    _server.enqueue(script, FakeReply::html(500));
}

// The expected status text: "vert|" with the recorded wording only when the earlier outcome is
// exactly "found". Any other value, the empty string included, gives "orange|" with the absent
// wording.
QString MoneyHotel::reglee(const QString &precedente, const QString &libelle)
{
    return precedente == QStringLiteral("found")
               ? QStringLiteral("vert|") + Api::WriteText::settledRecorded(libelle)
               : QStringLiteral("orange|") + Api::WriteText::settledAbsent(libelle);
}

// Hands the failure to the write scheduler; ecrire() later asks it, through recevoir(), which
// failure this write gets.
void MoneyHotel::panne(const QString &script, Panne panne, int rang)
{
    _pannes.prevoir(script, panne, rang);
}

// Adds to the counter rather than replacing it, so two calls with 1 make the next two reads of
// script fail. Each lire() that fails takes one off.
void MoneyHotel::lecturesEnPanne(const QString &script, int n)
{
    _lecturesEnPanne[script] += n;
}

// rang is counted from the writes already made to ecriture, and the trigger is stored as that
// count plus rang. For example, with 2 writes counted and rang 1, it trips when ecrire() sees a
// count of 3, then arms n failed reads of lecture.
void MoneyHotel::relectureEnPanne(const QString &ecriture, int rang, const QString &lecture, int n)
{
    _relectures.append({ecriture, _pannes.ecritures(ecriture) + rang, lecture, n});
}

// std::exchange empties _lentes before the loop, so the list walked cannot change under it. Writes
// are recorded in arrival order; a refusal is dropped and leaves no state, as a refused write
// would.
void MoneyHotel::finirLesEcrituresLentes()
{
    for (const RecordedRequest &r : std::exchange(_lentes, {})) {
        QString refus;
        enregistrer(r.script, r, &refus);
    }
}

// Lines of the main folio only; see the overload for any other reservation.
QJsonArray MoneyHotel::lignesFolio(const QString &type) const
{
    return lignesFolio(type, folioReservationId);
}

// A reservation with no folio kept reads as an empty object, which gives an empty array. Lines are
// matched on their "type" value exactly.
QJsonArray MoneyHotel::lignesFolio(const QString &type, int reservationId) const
{
    QJsonArray lignes;
    const QJsonObject leFolio =
        reservationId == folioReservationId ? folio : autresFolios.value(reservationId);
    for (const QJsonValue &l : leFolio.value(u"lignes").toArray())
        if (l[u"type"_s] == type)
            lignes.append(l);
    return lignes;
}

// Returns a reference that callers write through: the service's own period, or the shared periode.
// The reference into periodes is good only until that hash gains or loses an entry.
QJsonObject &MoneyHotel::periodeDe(const QString &service)
{
    const auto it = periodes.find(service);
    return it != periodes.end() ? *it : periode;
}

// The mode picks the bucket: mobile_money, carte and chambre have their own, and any other mode,
// the empty one included, counts as cash. For example, vendre("bar", 5000, "carte") adds 5000 to
// sys_carte and 1 to nb_transactions. The braced list is evaluated left to right, so the reference
// reads _dernierId after nouvelId() has run.
void MoneyHotel::vendre(const QString &service, double montant, const QString &mode)
{
    QJsonObject &p = periodeDe(service);
    const QString bucket = mode == u"mobile_money" ? u"sys_mobile"_s
                           : mode == u"carte"      ? u"sys_carte"_s
                           : mode == u"chambre"    ? u"sys_transfert"_s
                                                   : u"sys_especes"_s;
    p.insert(bucket, p[bucket].toDouble() + montant);
    p.insert(u"nb_transactions"_s, p[u"nb_transactions"_s].toInt() + 1);
    QJsonArray transactions = p[u"transactions"_s].toArray();
    transactions.append(QJsonObject{{u"id"_s, nouvelId()},
                                    {u"montant"_s, montant},
                                    {u"mode_reglement"_s, mode},
                                    {u"reference"_s, u"V%1"_s.arg(_dernierId)},
                                    {u"created_at"_s, Clock::now().toString(u"yyyy-MM-dd HH:mm:ss"_s)}});
    p.insert(u"transactions"_s, transactions);
}

// First removes every occupant of the room, then adds the new one, so a room holds at most one
// row. With no reservationId, the room is left empty. The new occupant's first name is always
// Moussa.
void MoneyHotel::changerDeSejour(const QString &chambre, std::optional<int> reservationId,
                                 const QString &clientNom)
{
    QJsonArray occupees;
    for (const QJsonValue &c : std::as_const(chambresOccupees))
        if (c[u"chambre_numero"_s].toString() != chambre)
            occupees.append(c);
    if (reservationId)
        occupees.append(QJsonObject{{u"reservation_id"_s, *reservationId},
                                    {u"chambre_numero"_s, chambre},
                                    {u"client_nom"_s, clientNom},
                                    {u"client_prenom"_s, u"Moussa"_s}});
    chambresOccupees = occupees;
}

// Moves every row of that reservation; a reservation with no row changes nothing.
void MoneyHotel::changerDeChambre(int reservationId, const QString &chambre)
{
    for (qsizetype i = 0; i < chambresOccupees.size(); ++i) {
        QJsonObject c = chambresOccupees[i].toObject();
        if (idDe(c[u"reservation_id"_s]) != reservationId)
            continue;
        c.insert(u"chambre_numero"_s, chambre);
        chambresOccupees[i] = c;
    }
}

namespace {
// Returns the first row with that id, or an empty object, so callers can test isEmpty() or a field
// that the empty object lacks. An id of 0 matches rows whose id is missing or non-numeric.
QJsonObject parId(const QJsonArray &rows, int id)
{
    for (const QJsonValue &row : rows)
        if (idDe(row[u"id"_s]) == id)
            return row.toObject();
    return {};
}

// Changes the row of that id; false when there is none.
bool modifier(QJsonArray &rows, int id, const std::function<void(QJsonObject &)> &changer)
{
    // Only the first matching row is changed. The row is copied out, changed and written back,
    // since a QJsonArray cannot hand out a reference to its object.
    for (qsizetype i = 0; i < rows.size(); ++i) {
        QJsonObject row = rows[i].toObject();
        if (idDe(row[u"id"_s]) != id)
            continue;
        changer(row);
        rows[i] = row;
        return true;
    }
    return false;
}
} // namespace

// Empty when no order has that id; the write branches rely on that to refuse unknown orders.
QJsonObject MoneyHotel::commandeRestaurant(int id) const
{
    return parId(commandesRestaurant, id);
}

QJsonObject MoneyHotel::commandePressing(int id) const
{
    return parId(commandesPressing, id);
}

QJsonObject MoneyHotel::accesPiscineDe(int id) const
{
    return parId(accesPiscine, id);
}

QJsonObject MoneyHotel::reservationLoisir(int id) const
{
    return parId(reservationsLoisirs, id);
}

// Counts the rows whose key holds exactly value, for tests that check a row was written once and
// not twice.
int MoneyHotel::nombre(const QJsonArray &rows, const QString &key, const QJsonValue &value) const
{
    int n = 0;
    for (const QJsonValue &row : rows)
        n += row.toObject().value(key) == value ? 1 : 0;
    return n;
}

// A cut read fails every time and leaves the counter alone. Only after that check does a pending
// counted failure get used up, one per read, before data is served.
FakeReply MoneyHotel::lire(const QString &script, const QJsonValue &data)
{
    if (_lecturesCoupees.contains(script))
        return FakeReply::html(500);
    if (_lecturesEnPanne.value(script) > 0) {
        --_lecturesEnPanne[script];
        return FakeReply::html(500);
    }
    return FakeReply::success(data);
}

// Asks for this write's failure, then arms any read-back failures set for this write's rank,
// before the reply is built, so the client's read-back after this write fails as scheduled. A
// Lente write is also kept, so that finirLesEcrituresLentes() can record it later.
FakeReply MoneyHotel::ecrire(const QString &script, const RecordedRequest &request)
{
    const Panne p = _pannes.recevoir(script);
    const int rang = _pannes.ecritures(script);
    for (const Relecture &r : std::as_const(_relectures))
        if (r.ecriture == script && r.rang == rang)
            _lecturesEnPanne[r.lecture] += r.n;
    if (p == Panne::Lente)
        _lentes.append(request);
    // When the failure stores nothing, the reply comes from the failure alone and no state
    // changes.
    if (!PannesEcriture::enregistree(p))
        return PannesEcriture::reponse(p, {});
    QString refus;
    // A refusal answers HTTP 409 for a room booking; any other script answers a 200 error body
    // carrying the refusal text.
    if (!enregistrer(script, request, &refus))
        return script == u"reserver_salle_conference.php"
                   ? FakeReply::json(QJsonObject{{u"status"_s, u"error"_s}, {u"message"_s, refus}}, 409)
                   : FakeReply::error(refus);
    if (sansIdDansLaReponse.contains(script))
        return PannesEcriture::reponse(p, FakeReply::json(succes()));
    // The id sent back is _dernierId, the last one handed out. For scripts whose branch calls
    // nouvelId() nowhere (closing a folio, changing a status), that is an id from an earlier
    // write.
    return PannesEcriture::reponse(p, FakeReply::json(succes({{u"id"_s, _dernierId}})));
}

// Applies one write to the kept state. It returns false, with refus set, when this server refuses
// the write. A script with no branch changes nothing and counts as recorded.
bool MoneyHotel::enregistrer(const QString &script, const RecordedRequest &request, QString *refus)
{
    const QJsonObject b = request.json();
    // A payment always goes to the main folio, whatever the request names; the reference is kept
    // only when it is a string.
    if (script == u"payer_folio.php") {
        QJsonArray paiements = folio.value(u"paiements").toArray();
        QJsonObject p{{u"id"_s, nouvelId()}, {u"mode"_s, b[u"mode"_s]}, {u"montant"_s, b[u"montant"_s]}};
        if (b[u"reference"_s].isString())
            p.insert(u"reference"_s, b[u"reference"_s]);
        paiements.append(p);
        folio.insert(u"paiements"_s, paiements);
    } else if (script == u"cloturer_folio.php") {
        folio.insert(u"statut"_s, u"cloture"_s);
    } else if (script == u"save_sejour.php") {
        QJsonObject s = b;
        const int id = idDe(b[u"id"_s]);
        for (qsizetype i = 0; i < sejours.size(); ++i)
            if (id > 0 && idDe(sejours[i].toObject()[u"id"_s]) == id) {
                s.insert(u"hotel_id"_s, 1);
                sejours[i] = s;
                return true;
            }
        s.insert(u"id"_s, nouvelId());
        s.insert(u"hotel_id"_s, 1);
        sejours.append(s);
    } else if (script == u"changer_statut_reservation.php") {
        // One status per reservation id; a later write replaces an earlier one.
        statuts.insert(idDe(b[u"id"_s]), b[u"statut"_s].toString());
    } else if (script == u"enregistrer_creance.php") {
        // A debt needs the admin credentials this object holds; any mismatch refuses it. A new
        // debt starts with nothing settled and is waiting.
        if (b[u"admin_login"_s].toString() != adminLogin ||
            b[u"admin_mot_passe"_s].toString() != adminMotPasse) {
            *refus = u"Identifiants administrateur invalides"_s;
            return false;
        }
        creances.append(QJsonObject{{u"id"_s, nouvelId()},
                                    {u"service"_s, b[u"service"_s]},
                                    {u"reference_id"_s, b[u"reference_id"_s]},
                                    {u"client_nom"_s, b[u"client_nom"_s]},
                                    {u"montant_total"_s, b[u"montant_total"_s]},
                                    {u"montant_regle"_s, 0},
                                    {u"statut"_s, u"en_attente"_s}});
    } else if (script == u"regler_creance.php") {
        // The loop does not stop at the first match, so every debt with that id is settled. An
        // unknown id changes nothing yet still counts as recorded. For example, a total of 10000
        // paid 4000 then 6000 goes partiel, then solde.
        for (qsizetype i = 0; i < creances.size(); ++i) {
            QJsonObject c = creances[i].toObject();
            if (idDe(c[u"id"_s]) != idDe(b[u"creance_id"_s]))
                continue;
            const double regle = c[u"montant_regle"_s].toDouble() + b[u"montant"_s].toDouble();
            c.insert(u"montant_regle"_s, regle);
            // With reglementsNonListes set, the amount settled still grows but no settlement row
            // is listed.
            if (!reglementsNonListes) {
                QJsonArray reglements = c[u"reglements"_s].toArray();
                reglements.append(
                    QJsonObject{{u"id"_s, nouvelId()},
                                {u"montant"_s, b[u"montant"_s]},
                                {u"created_at"_s, Clock::now().toString(u"yyyy-MM-dd HH:mm:ss"_s)}});
                c.insert(u"reglements"_s, reglements);
            }
            c.insert(u"statut"_s, regle >= c[u"montant_total"_s].toDouble() ? u"solde"_s : u"partiel"_s);
            creances[i] = c;
        }
    } else if (script == u"terminer_reservation_salle.php") {
        // The status defaults to terminee only when the body has no string status; montant_paye is
        // copied only when the body holds it.
        for (qsizetype i = 0; i < reservationsSalles.size(); ++i) {
            QJsonObject r = reservationsSalles[i].toObject();
            if (idDe(r[u"id"_s]) != idDe(b[u"id"_s]))
                continue;
            // The end of a booking, or its cancellation (the status it is given).
            r.insert(u"statut"_s, b.value(u"statut"_s).toString(u"terminee"_s));
            if (b.contains(u"montant_paye"_s))
                r.insert(u"montant_paye"_s, b[u"montant_paye"_s]);
            reservationsSalles[i] = r;
        }
    } else if (script == u"fermer_caisse_arret.php") {
        // The closing takes the period as the server holds it now; a new one opens at the closing moment.
        const QString service = b[u"service"_s].toString();
        // p refers to the period the closing takes, so the assignment below resets that same
        // period: the service's own, or the shared default one.
        QJsonObject &p = periodeDe(service);
        const QString fin = Clock::now().toString(u"yyyy-MM-dd HH:mm:ss"_s);
        arrets.prepend(QJsonObject{{u"id"_s, nouvelId()},
                                   {u"service"_s, service},
                                   {u"periode_debut"_s, p[u"depuis"_s]},
                                   {u"periode_fin"_s, fin},
                                   {u"sys_especes"_s, p[u"sys_especes"_s]},
                                   {u"sys_mobile"_s, p[u"sys_mobile"_s]},
                                   {u"sys_carte"_s, p[u"sys_carte"_s]},
                                   {u"sys_transfert"_s, p[u"sys_transfert"_s]},
                                   {u"cnt_especes"_s, b[u"cnt_especes"_s]},
                                   {u"cnt_mobile"_s, b[u"cnt_mobile"_s]},
                                   {u"cnt_carte"_s, b[u"cnt_carte"_s]},
                                   {u"nb_transactions"_s, p[u"nb_transactions"_s]},
                                   {u"created_at"_s, fin}});
        p = QJsonObject{{u"depuis"_s, fin},
                        {u"nb_transactions"_s, 0},
                        {u"sys_especes"_s, 0},
                        {u"sys_mobile"_s, 0},
                        {u"sys_carte"_s, 0},
                        {u"sys_transfert"_s, 0},
                        {u"transactions"_s, QJsonArray{}}};
    } else if (script == u"transferer_vers_folio.php") {
        // The folio of the stay in the room now, whoever the charge was meant for.
        std::optional<int> sejour;
        // The loop does not stop at the first match, so when several rows name the room, the last
        // one wins. A room with no stay refuses the charge.
        for (const QJsonValue &c : std::as_const(chambresOccupees))
            if (c[u"chambre_numero"_s].toString() == b[u"chambre_numero"_s].toString())
                sejour = idDe(c[u"reservation_id"_s]);
        if (!sejour) {
            *refus = u"Aucun séjour en cours dans cette chambre"_s;
            return false;
        }
        // A stay seen for the first time gets a new open folio, so charges to any occupied room
        // have a folio to land on.
        if (*sejour != folioReservationId && !autresFolios.contains(*sejour))
            autresFolios.insert(*sejour, QJsonObject{{u"id"_s, nouvelId()},
                                                     {u"statut"_s, u"ouvert"_s},
                                                     {u"lignes"_s, QJsonArray{}},
                                                     {u"paiements"_s, QJsonArray{}}});
        QJsonObject &cible = *sejour == folioReservationId ? folio : autresFolios[*sejour];
        if (cible[u"statut"_s] == u"cloture"_s) {
            *refus = u"Le folio est clôturé"_s;
            return false;
        }
        // The line amount is quantity × unit price; for example, 2 × 1500 gives 3000.
        QJsonArray lignes = cible.value(u"lignes").toArray();
        lignes.append(
            QJsonObject{{u"id"_s, nouvelId()},
                        {u"type"_s, b[u"type"_s]},
                        {u"description"_s, b[u"description"_s]},
                        {u"quantite"_s, b[u"quantite"_s]},
                        {u"prix_unitaire"_s, b[u"prix_unitaire"_s]},
                        {u"montant"_s, b[u"quantite"_s].toDouble() * b[u"prix_unitaire"_s].toDouble()}});
        cible.insert(u"lignes"_s, lignes);
    } else if (script == u"cloturer_commande_restaurant.php") {
        // Only an open order can be closed. An unknown id reads as an empty object, which is not
        // ouverte and so is refused, and a second closing is refused too.
        const int id = idDe(b[u"commande_id"_s]);
        if (commandeRestaurant(id)[u"statut"_s] != u"ouverte"_s) {
            *refus = u"Commande introuvable ou déjà clôturée"_s;
            return false;
        }
        modifier(commandesRestaurant, id, [&](QJsonObject &c) {
            c.insert(u"statut"_s, u"payee"_s);
            c.insert(u"mode_reglement"_s, b[u"mode_reglement"_s]);
            if (b[u"transfert_chambre"_s].toBool())
                c.insert(u"chambre_numero"_s, b[u"chambre_numero"_s]);
        });
        // Each table that held this order is rebuilt as free, keeping only its id and number.
        for (qsizetype i = 0; i < tablesRestaurant.size(); ++i)
            if (idDe(tablesRestaurant[i][u"commande_id"_s]) == id)
                tablesRestaurant[i] = QJsonObject{{u"id"_s, tablesRestaurant[i][u"id"_s]},
                                                  {u"numero"_s, tablesRestaurant[i][u"numero"_s]},
                                                  {u"statut"_s, u"libre"_s},
                                                  {u"commande_id"_s, QJsonValue()}};
    } else if (script == u"facturer_pressing.php") {
        const int id = idDe(b[u"id"_s]);
        // This server refuses a second mark, as some do.
        if (commandePressing(id).isEmpty() || commandePressing(id)[u"facturee_chambre"_s].toInt() == 1) {
            *refus = u"Commande introuvable ou déjà facturée"_s;
            return false;
        }
        // The order was checked to exist just above, so modifier() finds its row.
        modifier(commandesPressing, id, [](QJsonObject &c) { c.insert(u"facturee_chambre"_s, 1); });
    } else if (script == u"changer_statut_pressing.php") {
        // Any status change is accepted until delivery; the payment mode is kept only on delivery,
        // and only when it is a string.
        const int id = idDe(b[u"id"_s]);
        // A delivered order is final: this server refuses to deliver it again.
        if (commandePressing(id).isEmpty() || commandePressing(id)[u"statut"_s] == u"livre"_s) {
            *refus = u"Commande introuvable ou déjà livrée"_s;
            return false;
        }
        modifier(commandesPressing, id, [&](QJsonObject &c) {
            c.insert(u"statut"_s, b[u"statut"_s]);
            if (b[u"statut"_s] == u"livre"_s && b[u"mode_reglement"_s].isString())
                c.insert(u"mode_reglement"_s, b[u"mode_reglement"_s]);
        });
    } else if (script == u"enregistrer_sortie_piscine.php" || script == u"terminer_reservation_loisir.php") {
        // Pool exits and leisure endings share one branch: each needs its row in the prior state
        // (present or confirme), which makes a second ending a refusal. A mode that is not a
        // string is stored as null.
        const bool piscine = script == u"enregistrer_sortie_piscine.php";
        QJsonArray &liste = piscine ? accesPiscine : reservationsLoisirs;
        const int id = idDe(b[piscine ? u"acces_id"_s : u"reservation_id"_s]);
        const QString avant = piscine ? u"present"_s : u"confirme"_s;
        if (parId(liste, id)[u"statut"_s] != avant) {
            *refus =
                piscine ? u"Entrée introuvable ou déjà sortie"_s : u"Réservation introuvable ou terminée"_s;
            return false;
        }
        modifier(liste, id, [&](QJsonObject &r) {
            r.insert(u"statut"_s, piscine ? u"sorti"_s : u"termine"_s);
            r.insert(u"mode_reglement"_s,
                     b[u"mode_reglement"_s].isString() ? b[u"mode_reglement"_s] : QJsonValue());
        });
    } else if (script == u"enregistrer_entree_piscine.php") {
        // An entry is always added, with no check of duplicates; the body's "type" is stored as
        // type_client.
        accesPiscine.append(QJsonObject{{u"id"_s, nouvelId()},
                                        {u"reservation_id"_s, b[u"reservation_id"_s]},
                                        {u"client_nom"_s, b[u"client_nom"_s]},
                                        {u"type_client"_s, b[u"type"_s]},
                                        {u"heure_entree"_s, Clock::now().toString(u"yyyy-MM-dd HH:mm:ss"_s)},
                                        {u"heure_sortie"_s, QJsonValue()},
                                        {u"tarif"_s, b[u"tarif"_s]},
                                        {u"chambre_numero"_s, b[u"chambre_numero"_s]},
                                        {u"statut"_s, u"present"_s},
                                        {u"mode_reglement"_s, QJsonValue()}});
    } else if (script == u"creer_reservation_loisir.php") {
        // The body is kept whole, but id, status and payment mode are set here, overriding
        // anything the client sent.
        QJsonObject r = b;
        r.insert(u"id"_s, nouvelId());
        r.insert(u"statut"_s, u"confirme"_s);
        r.insert(u"mode_reglement"_s, QJsonValue());
        reservationsLoisirs.append(r);
    } else if (script == u"save_reservation.php") {
        // The guest, as the server lists it: the client of the register, made first for a new guest.
        const QJsonObject client = clientDe(b, u"client_"_s, u"client_tel"_s, u"client_piece"_s);
        QJsonObject r{{u"id"_s, nouvelId()},
                      {u"hotel_id"_s, 1},
                      {u"chambre_id"_s, b[u"chambre_id"_s]},
                      {u"date_arrivee"_s, b[u"date_arrivee"_s].toString() + u" 14:00:00"_s},
                      {u"date_depart"_s, b[u"date_depart"_s].toString() + u" 12:00:00"_s},
                      {u"statut"_s, u"confirmee"_s},
                      {u"montant_total"_s, b[u"montant_total"_s]},
                      {u"caution_montant"_s, b[u"caution_montant"_s]},
                      {u"caution_mode"_s, b[u"caution_mode"_s]}};
        r.insert(u"client_id"_s, client[u"id"_s]);
        r.insert(u"client_nom"_s, client[u"nom"_s]);
        r.insert(u"client_prenom"_s, client[u"prenom"_s]);
        reservations.append(r);
    } else if (script == u"reserver_salle_conference.php") {
        // Two bookings of the same room clash when their half-open spans overlap. For example,
        // 10:00–12:00 and 12:00–14:00 do not clash, since 12:00 < 12:00 is false. Cancelled
        // bookings are ignored.
        const QDateTime debut = QDateTime::fromString(b[u"debut"_s].toString(), Qt::ISODateWithMs);
        const QDateTime fin = QDateTime::fromString(b[u"fin"_s].toString(), Qt::ISODateWithMs);
        for (const QJsonValue &autre : std::as_const(reservationsSalles))
            if (idDe(autre[u"salle_id"_s]) == idDe(b[u"salle_id"_s]) && autre[u"statut"_s] != u"annulee"_s &&
                QDateTime::fromString(autre[u"debut"_s].toString(), Qt::ISODateWithMs) < fin &&
                debut < QDateTime::fromString(autre[u"fin"_s].toString(), Qt::ISODateWithMs)) {
                *refus = u"Créneau déjà réservé"_s;
                return false;
            }
        QJsonObject r = b;
        r.insert(u"id"_s, nouvelId());
        r.insert(u"statut"_s, u"confirmee"_s);
        reservationsSalles.append(r);
    } else if (script == u"walk_in_checkin.php") {
        // A walk-in names its guest fields with no prefix and its own keys for the phone and the
        // ID document.
        const QJsonObject client = clientDe(b, QString(), u"telephone"_s, u"numero_piece"_s);
        sejours.append(QJsonObject{{u"id"_s, nouvelId()},
                                   {u"hotel_id"_s, 1},
                                   {u"client_id"_s, client[u"id"_s]},
                                   {u"client_nom"_s, client[u"nom"_s]},
                                   {u"client_prenom"_s, client[u"prenom"_s]},
                                   {u"chambre_numero"_s, b[u"chambre_numero"_s]},
                                   {u"date_entree"_s, b[u"date_arrivee"_s]}});
    }
    return true;
}

// A body with client_id gets the register's row, or only {id} when the register lacks it, and then
// adds no row. Otherwise a new client is made with a trimmed, uppercased name ("  sow " gives
// "SOW") and appended, so a later get_clients.php lists it.
QJsonObject MoneyHotel::clientDe(const QJsonObject &corps, const QString &prefixe,
                                 const QString &cleTelephone, const QString &clePiece)
{
    if (corps.contains(u"client_id"_s)) {
        const QJsonObject connu = parId(clients, idDe(corps[u"client_id"_s]));
        return connu.isEmpty() ? QJsonObject{{u"id"_s, corps[u"client_id"_s]}} : connu;
    }
    const QJsonObject nouveau{{u"id"_s, nouvelId()},
                              {u"nom"_s, corps[prefixe + u"nom"_s].toString().trimmed().toUpper()},
                              {u"prenom"_s, corps[prefixe + u"prenom"_s]},
                              {u"telephone"_s, corps[cleTelephone]},
                              {u"nationalite"_s, corps[prefixe + u"nationalite"_s]},
                              {u"numero_piece"_s, corps[clePiece]}};
    clients.append(nouveau);
    return nouveau;
}
