// The demo hotel through one working day, with the server's bookkeeping behind the screens' money.
#include "support/day_hotel.h"

#include "base/clock.h"
#include "services/auth_service.h"

#include <cmath>
#include <utility>

using namespace Qt::StringLiterals;

namespace {

// Ids can arrive as JSON strings or numbers, so both forms go through here. A string is parsed
// with toLongLong, so "42" gives 42 and a non-numeric string gives 0. A number goes through
// toInteger, so 42 gives 42. A missing key, null, or non-integral value falls back to -1.
qint64 idLu(const QJsonValue &v)
{
    return v.isString() ? v.toString().toLongLong() : v.toInteger(-1);
}

// Linear search that returns the first row whose key, read through idLu, equals id. The key is
// "id" by default; folios and stays pass "reservation_id". It returns an empty object when no row
// matches, and every caller tests that with isEmpty().
QJsonObject parId(const QJsonArray &lignes, qint64 id, const QString &cle = u"id"_s)
{
    for (const QJsonValue &v : lignes)
        if (idLu(v[cle]) == id)
            return v.toObject();
    return {};
}

// The extra fields are taken by value and "status" is then set to "success", overriding any status
// passed in. For example, accepte({{"id", 7}}) replies {"id": 7, "status": "success"}.
FakeReply accepte(QJsonObject plus = {})
{
    plus.insert(u"status"_s, u"success"_s);
    return FakeReply::json(plus);
}

// The reply of a settlement of ttc, its tax included at rate as the hotel's prices are.
FakeReply reglement(double ttc, double rate)
{
    // The price without tax is rounded to a whole unit, and the tax is the difference, so
    // montant_ht plus tva_montant always equals ttc. For example, ttc 11800 at rate 18 gives 11800
    // / 1.18 = 10000, so ht is 10000 and tax is 1800. A rate of 0 gives ht equal to ttc and no
    // tax.
    const double ht = std::round(ttc / (1 + rate / 100));
    return accepte({{u"montant_ht"_s, ht},
                    {u"tva_montant"_s, ttc - ht},
                    {u"montant_ttc"_s, ttc},
                    {u"taux_tva"_s, rate},
                    {u"is_rni"_s, true}});
}

// The bucket of the cash desk's totals that a payment mode fills; none for a mode no till counts.
QString casier(const QString &mode)
{
    // The keys returned here are the sys_ fields of a period built in commencerLaJournee and
    // fermer_caisse_arret. "chambre" has no case because encaisser turns it into "transfert"
    // before calling. Any other mode records the transaction but adds it to no bucket.
    if (mode == u"especes")
        return u"sys_especes"_s;
    if (mode == u"mobile_money")
        return u"sys_mobile"_s;
    if (mode == u"carte")
        return u"sys_carte"_s;
    if (mode == u"transfert")
        return u"sys_transfert"_s;
    return {};
}

// One cash period is opened for each of these services. get_caisse_arret.php and
// fermer_caisse_arret.php answer "Service inconnu" for any name not in this list.
const QStringList departements{u"hebergement"_s, u"restaurant"_s, u"pressing"_s,
                               u"piscine"_s,     u"jeux"_s,       u"salle_conference"_s};

} // namespace

// Only the date of maintenant is used, to build the demo data. The day is reset first, so that
// every route registered afterwards reads and writes fixtures that already hold the day's room and
// empty rooms.
DayHotel::DayHotel(const QDateTime &maintenant, const QDateTime &dernierArret)
    : _demo(maintenant.date())
{
    commencerLaJournee(dernierArret);
    routerHebergement();
    routerFolios();
    routerRestaurant();
    routerPressing();
    routerPiscine();
    routerCaisse();
}

QString DayHotel::adminLogin() const
{
    return _demo.loginFor(u"admin"_s).value_or(QString());
}

// ---- The state of the day ----

void DayHotel::commencerLaJournee(const QDateTime &dernierArret)
{
    // The day's room is appended to the fixture rooms, using the number and base rate held in
    // chambreDuJour and tarifChambreDuJour, with status free.
    QJsonArray chambres = liste(u"chambres"_s);
    chambres.append(QJsonObject{{u"id"_s, 31},
                                {u"hotel_id"_s, _demo.hotelId()},
                                {u"numero"_s, chambreDuJour},
                                {u"etage"_s, 1},
                                {u"type"_s, u"standard"_s},
                                {u"statut"_s, u"libre"_s},
                                {u"tarif_base"_s, tarifChambreDuJour},
                                {u"capacite"_s, 2},
                                {u"description"_s, u""_s}});
    // An empty key replaces the whole "chambres" file with the extended list.
    garder(u"chambres"_s, {}, chambres);
    // The dining room, the laundry and the pool open empty: what they hold at the end is the day's.
    QJsonArray tables = liste(u"restauration"_s, u"tables"_s);
    // QJsonValueRef cannot be edited as an object in place. Each table is therefore copied,
    // changed, and assigned back. Tables "hors_service" keep their status, but like every other
    // table they lose their order link.
    for (QJsonValueRef t : tables) {
        QJsonObject table = t.toObject();
        if (table[u"statut"_s] != u"hors_service"_s)
            table.insert(u"statut"_s, u"libre"_s);
        table.insert(u"commande_id"_s, QJsonValue::Null);
        t = table;
    }
    garder(u"restauration"_s, u"tables"_s, tables);
    garder(u"restauration"_s, u"commandes"_s, {});
    garder(u"pressing"_s, u"commandes"_s, {});
    garder(u"loisirs"_s, u"acces_piscine"_s, {});
    garder(u"loisirs"_s, u"reservations"_s, {});
    // This uses the same format as maintenant(), so a period's "depuis" and its transactions'
    // created_at compare as text.
    const QString depuis = dernierArret.toString(u"yyyy-MM-dd HH:mm:ss"_s);
    // Every department starts with zero counts and an empty transaction list. This is the same
    // shape fermer_caisse_arret.php puts back after a closing.
    for (const QString &service : departements)
        _periodes.insert(service, QJsonObject{{u"depuis"_s, depuis},
                                              {u"nb_transactions"_s, 0},
                                              {u"sys_especes"_s, 0},
                                              {u"sys_mobile"_s, 0},
                                              {u"sys_carte"_s, 0},
                                              {u"sys_transfert"_s, 0},
                                              {u"transactions"_s, QJsonArray()}});
}

// An empty key reads the file as a top-level array. Any other key reads the array stored under
// that key of the file's object.
QJsonArray DayHotel::liste(const QString &fichier, const QString &cle) const
{
    return cle.isEmpty() ? _demo.fixtures().array(fichier) : _demo.fixtures().array(fichier, cle);
}

// Without a key, the whole file becomes the array.
void DayHotel::garder(const QString &fichier, const QString &cle, const QJsonArray &lignes)
{
    if (cle.isEmpty()) {
        _demo.fixtures().replace(fichier, lignes);
        return;
    }
    // With a key, the rest of the file's object is kept. For example, replacing "tables" in
    // "restauration" leaves "menu" and "commandes" as they were.
    QJsonObject contenu = _demo.fixtures().object(fichier);
    contenu.insert(cle, lignes);
    _demo.fixtures().replace(fichier, contenu);
}

// The whole list is read, the first row whose id matches is handed to changer, and the list is
// written back. The result is false, and nothing is written, when no row has that id. Rows after
// the first match are never looked at.
bool DayHotel::modifier(const QString &fichier, const QString &cle, qint64 id,
                        const std::function<void(QJsonObject &)> &changer)
{
    QJsonArray lignes = liste(fichier, cle);
    for (QJsonValueRef v : lignes) {
        if (idLu(v[u"id"_s]) != id)
            continue;
        // The row is copied out because QJsonValueRef gives no mutable object. The changed copy is
        // assigned back before the write.
        QJsonObject ligne = v.toObject();
        changer(ligne);
        v = ligne;
        garder(fichier, cle, lignes);
        return true;
    }
    return false;
}

// Timestamps come from Clock::now(), not the system time, so they follow the test's clock.
QString DayHotel::maintenant() const
{
    return Clock::now().toString(u"yyyy-MM-dd HH:mm:ss"_s);
}

// This reads the "hotel" object of "parametres", where tva_hebergement and tva_autres are read by
// the settlement routes. It is empty when either is absent.
QJsonObject DayHotel::hotel() const
{
    return _demo.fixtures().object(u"parametres"_s).value(u"hotel"_s).toObject();
}

// Each request first asks _pannes which fault this script suffers. A Lente fault also queues the
// same write, with the body as received, for finirLesEcrituresLentes. When
// PannesEcriture::enregistree says the fault records nothing, the reply is built from an empty
// object and the data is untouched. Otherwise the write runs now, and its reply goes through
// PannesEcriture::reponse.
void DayHotel::ecriture(const QString &script, Ecriture enregistrer)
{
    server().on(script, [this, script, enregistrer = std::move(enregistrer)](const RecordedRequest &r) {
        const PannesEcriture::Panne panne = _pannes.recevoir(script);
        if (panne == PannesEcriture::Panne::Lente)
            _lentes.append([enregistrer, corps = r.json()] { enregistrer(corps); });
        if (!PannesEcriture::enregistree(panne))
            return PannesEcriture::reponse(panne, {});
        return PannesEcriture::reponse(panne, enregistrer(r.json()));
    });
}

// std::exchange empties _lentes before the loop. Each queued write therefore runs once, and writes
// queued while replaying go to the new list rather than the one being iterated.
void DayHotel::finirLesEcrituresLentes()
{
    for (const std::function<void()> &ecrire : std::exchange(_lentes, {}))
        ecrire();
}

// Assuming nothing about the prior count, nb_transactions is set from the array size, not
// incremented. A service missing from _periodes gets a new period without "depuis". For example,
// 5000 in "especes" to "restaurant" makes sys_especes go from 0 to 5000 and nb_transactions go
// from 0 to 1.
void DayHotel::encaisser(const QString &service, double montant, const QString &mode,
                         const QString &reference)
{
    // A charge to a room is the till's "transfert": counted by the system, by no cashier.
    const QString code = mode == u"chambre" ? u"transfert"_s : mode;
    QJsonObject p = _periodes.value(service);
    QJsonArray transactions = p[u"transactions"_s].toArray();
    transactions.append(QJsonObject{{u"id"_s, nouvelId(_transactions)},
                                    {u"created_at"_s, maintenant()},
                                    {u"montant"_s, montant},
                                    {u"mode_reglement"_s, code},
                                    {u"reference"_s, reference}});
    p.insert(u"transactions"_s, transactions);
    p.insert(u"nb_transactions"_s, transactions.size());
    if (const QString c = casier(code); !c.isEmpty())
        p.insert(c, p[c].toDouble() + montant);
    _periodes.insert(service, p);
}

// ---- Bookings, check-in, check-out ----

void DayHotel::routerHebergement()
{
    // Each of these scripts goes through ecriture, so the faults set in _pannes apply to them.
    ecriture(u"save_reservation.php"_s, [this](const QJsonObject &corps) { return reserver(corps); });
    ecriture(u"changer_statut_reservation.php"_s,
             [this](const QJsonObject &corps) { return changerStatutReservation(corps); });
    // A stay saved at check-out keeps the guest's identity the server joined to it.
    ecriture(u"save_sejour.php"_s, [this](const QJsonObject &corps) {
        // Every key of the body overwrites the stored stay. Keys not sent, such as the identity
        // fields joined in ouvrirSejour, stay as they were.
        const qint64 id = idLu(corps[u"id"_s]);
        const bool trouve = modifier(u"sejours"_s, {}, id, [&corps](QJsonObject &s) {
            for (auto it = corps.begin(); it != corps.end(); ++it)
                s.insert(it.key(), it.value());
        });
        return trouve ? accepte({{u"id"_s, id}}) : FakeReply::error(u"Séjour introuvable"_s);
    });
    // A claim is recorded only when both the login and the password match the demo
    // administrator's.
    ecriture(u"enregistrer_creance.php"_s, [this](const QJsonObject &corps) {
        const bool autorise = corps[u"admin_login"_s].toString() == adminLogin() &&
                              corps[u"admin_mot_passe"_s].toString() == _demo.password();
        if (!autorise)
            return FakeReply::error(u"Identifiants administrateur invalides"_s);
        // A new claim starts "en_attente" with nothing settled and an empty list of settlements.
        // The authorising login is taken from the request.
        QJsonArray creances = liste(u"creances"_s);
        const int id = nouvelId(_creances);
        creances.append(QJsonObject{{u"id"_s, id},
                                    {u"service"_s, corps[u"service"_s]},
                                    {u"reference_id"_s, corps[u"reference_id"_s]},
                                    {u"client_nom"_s, corps[u"client_nom"_s]},
                                    {u"client_identite"_s, corps[u"client_identite"_s]},
                                    {u"montant_total"_s, corps[u"montant_total"_s]},
                                    {u"montant_regle"_s, 0},
                                    {u"statut"_s, u"en_attente"_s},
                                    {u"autorise_par"_s, corps[u"admin_login"_s]},
                                    {u"notes"_s, corps[u"notes"_s]},
                                    {u"created_at"_s, maintenant()},
                                    {u"reglements"_s, QJsonArray()}});
        garder(u"creances"_s, {}, creances);
        return accepte({{u"id"_s, id}});
    });
}

// The room must exist before anything is written. When the client lookup fails, nothing is written
// either, so no reservation is left half made.
FakeReply DayHotel::reserver(const QJsonObject &corps)
{
    const QJsonObject chambre = parId(liste(u"chambres"_s), idLu(corps[u"chambre_id"_s]));
    if (chambre.isEmpty())
        return FakeReply::error(u"Chambre introuvable"_s);
    QJsonArray clients = liste(u"clients"_s);
    QJsonObject client;
    // With a client_id, the guest must already be in the register. Without one, a new client is
    // made from the client_ fields of the body.
    if (corps.contains(u"client_id"_s)) {
        client = parId(clients, idLu(corps[u"client_id"_s]));
        if (client.isEmpty())
            return FakeReply::error(u"Client introuvable"_s);
    } else {
        // The new client's id is the register size plus 1000. For example, 4 clients give 1004.
        client = {{u"id"_s, clients.size() + 1000},
                  {u"nom"_s, corps[u"client_nom"_s]},
                  {u"prenom"_s, corps[u"client_prenom"_s]},
                  {u"telephone"_s, corps[u"client_tel"_s]},
                  {u"nationalite"_s, corps[u"client_nationalite"_s]},
                  {u"numero_piece"_s, corps[u"client_piece"_s]}};
        clients.append(client);
        garder(u"clients"_s, {}, clients);
    }
    // Every new reservation is "confirmee". Room number and guest names are copied in, so later
    // lists need no joins.
    QJsonArray reservations = liste(u"reservations"_s);
    const int id = nouvelId(_reservations);
    reservations.append(QJsonObject{{u"id"_s, id},
                                    {u"hotel_id"_s, _demo.hotelId()},
                                    {u"chambre_id"_s, chambre[u"id"_s]},
                                    {u"chambre_numero"_s, chambre[u"numero"_s]},
                                    {u"client_id"_s, client[u"id"_s]},
                                    {u"client_nom"_s, client[u"nom"_s]},
                                    {u"client_prenom"_s, client[u"prenom"_s]},
                                    {u"date_arrivee"_s, corps[u"date_arrivee"_s]},
                                    {u"date_depart"_s, corps[u"date_depart"_s]},
                                    {u"nb_personnes"_s, corps[u"nb_personnes"_s]},
                                    {u"statut"_s, u"confirmee"_s},
                                    {u"source"_s, corps[u"source"_s]},
                                    {u"montant_total"_s, corps[u"montant_total"_s]},
                                    {u"caution_montant"_s, corps[u"caution_montant"_s]},
                                    {u"caution_mode"_s, corps[u"caution_mode"_s]},
                                    {u"notes"_s, corps[u"notes"_s]}});
    garder(u"reservations"_s, {}, reservations);
    return accepte({{u"id"_s, id}});
}

// Any status sent is stored as it is. The reservation is read before the change, so its previous
// status can be compared below.
FakeReply DayHotel::changerStatutReservation(const QJsonObject &corps)
{
    const qint64 id = idLu(corps[u"id"_s]);
    const QString statut = corps[u"statut"_s].toString();
    QJsonObject avant = reservation(int(id));
    if (avant.isEmpty())
        return FakeReply::error(u"Réservation introuvable"_s);
    // Only "checked_in" and "checked_out" move the room: to "occupee" and "sale" respectively. Any
    // other status leaves the room's status alone.
    modifier(u"reservations"_s, {}, id, [&statut](QJsonObject &r) { r.insert(u"statut"_s, statut); });
    // The room follows its guest: taken at check-in, to be cleaned after check-out.
    const QString etatChambre = statut == u"checked_in"    ? u"occupee"_s
                                : statut == u"checked_out" ? u"sale"_s
                                                           : QString();
    if (!etatChambre.isEmpty())
        modifier(u"chambres"_s, {}, idLu(avant[u"chambre_id"_s]),
                 [&etatChambre](QJsonObject &c) { c.insert(u"statut"_s, etatChambre); });
    // The stay and folio open only on the first check-in. Sending "checked_in" again for a guest
    // already in opens no second stay or folio.
    if (statut == u"checked_in" && avant[u"statut"_s] != u"checked_in"_s)
        ouvrirSejour(avant);
    return accepte();
}

// Check-in opens the stay, with the guest's identity joined from the register, and its folio with one line
// per night booked.
void DayHotel::ouvrirSejour(const QJsonObject &r)
{
    // An unknown client gives an empty object, so the stay's identity fields are then undefined.
    // left(10) keeps the date part of a "yyyy-MM-dd HH:mm:ss" value.
    const QJsonObject client = parId(liste(u"clients"_s), idLu(r[u"client_id"_s]));
    const QString arrivee = r[u"date_arrivee"_s].toString().left(10);
    const QString depart = r[u"date_depart"_s].toString().left(10);
    QJsonArray sejours = liste(u"sejours"_s);
    sejours.append(QJsonObject{{u"id"_s, nouvelId(_sejours)},
                               {u"hotel_id"_s, _demo.hotelId()},
                               {u"client_id"_s, r[u"client_id"_s]},
                               {u"reservation_id"_s, r[u"id"_s]},
                               {u"chambre_numero"_s, r[u"chambre_numero"_s]},
                               {u"date_entree"_s, arrivee},
                               {u"created_at"_s, maintenant()},
                               {u"client_nom"_s, client[u"nom"_s]},
                               {u"client_prenom"_s, client[u"prenom"_s]},
                               {u"client_nationalite"_s, client[u"nationalite"_s]},
                               {u"client_type_piece"_s, client[u"type_piece"_s]},
                               {u"client_numero_piece"_s, client[u"numero_piece"_s]},
                               {u"client_date_naissance"_s, client[u"date_naissance"_s]},
                               {u"client_lieu_naissance"_s, client[u"lieu_naissance"_s]},
                               {u"client_profession"_s, client[u"profession"_s]},
                               {u"client_telephone"_s, client[u"telephone"_s]},
                               {u"contact_permanent"_s, client[u"telephone"_s]}});
    garder(u"sejours"_s, {}, sejours);

    // The room's base rate at check-in is fixed on every night line, with the hotel's
    // tva_hebergement as tax rate.
    const QJsonObject chambre = parId(liste(u"chambres"_s), idLu(r[u"chambre_id"_s]));
    const double tarif = chambre[u"tarif_base"_s].toDouble();
    QJsonArray nuits;
    // Nights run from arrival, included, to departure, excluded. An arrival on day 1 and a
    // departure on day 4 give three lines, dated days 1, 2 and 3 at 12:00. Equal dates give none.
    for (QDate nuit = QDate::fromString(arrivee, Qt::ISODate); nuit < QDate::fromString(depart, Qt::ISODate);
         nuit = nuit.addDays(1))
        nuits.append(QJsonObject{{u"id"_s, nouvelId(_lignesFolio)},
                                 {u"type"_s, u"nuitee"_s},
                                 {u"description"_s, u"Nuitée chambre "_s + r[u"chambre_numero"_s].toString()},
                                 {u"quantite"_s, 1},
                                 {u"prix_unitaire"_s, tarif},
                                 {u"montant"_s, tarif},
                                 {u"taux_tva"_s, hotel()[u"tva_hebergement"_s]},
                                 {u"created_at"_s, nuit.toString(Qt::ISODate) + u" 12:00:00"_s}});
    // The folio is keyed by the reservation, and folioDe and transferer_vers_folio.php find it
    // that way. It opens "ouvert" with no payments.
    QJsonArray folios = liste(u"folios"_s);
    folios.append(QJsonObject{{u"id"_s, nouvelId(_folios)},
                              {u"reservation_id"_s, r[u"id"_s]},
                              {u"chambre_numero"_s, r[u"chambre_numero"_s]},
                              {u"chambre_type"_s, chambre[u"type"_s]},
                              {u"client_nom"_s, r[u"client_nom"_s]},
                              {u"client_prenom"_s, r[u"client_prenom"_s]},
                              {u"date_arrivee"_s, arrivee},
                              {u"date_depart"_s, depart},
                              {u"statut"_s, u"ouvert"_s},
                              {u"lignes"_s, nuits},
                              {u"paiements"_s, QJsonArray()}});
    garder(u"folios"_s, {}, folios);
}

// ---- Folios ----

void DayHotel::routerFolios()
{
    // A charge goes to the folio of the stay that occupies the room. As the protocol's folio line, it keeps
    // no posting reference: a charge sent twice is on the folio twice.
    ecriture(u"transferer_vers_folio.php"_s, [this](const QJsonObject &corps) {
        // The room's reservation is the one in "checked_in". When several match, the last one
        // listed wins. It stays -1 when none is in, and the folio lookup then finds nothing and
        // the charge is refused.
        const QString numero = corps[u"chambre_numero"_s].toString();
        qint64 reservationId = -1;
        for (const QJsonValue &r : liste(u"reservations"_s))
            if (r[u"chambre_numero"_s] == numero && r[u"statut"_s] == u"checked_in"_s)
                reservationId = idLu(r[u"id"_s]);
        const QJsonObject folio = parId(liste(u"folios"_s), reservationId, u"reservation_id"_s);
        if (folio.isEmpty())
            return FakeReply::error(u"Aucun séjour en cours dans la chambre "_s + numero);
        // A closed folio refuses charges with a message naming the room.
        if (folio[u"statut"_s] == u"cloture"_s)
            return FakeReply::error(u"Le folio de la chambre "_s + numero + u" est clôturé"_s);
        // The line amount is quantity times unit price. For example, 2 × 1500 gives 3000. The tax
        // rate is stored as 0 whatever was charged.
        const double quantite = corps[u"quantite"_s].toDouble();
        const double prix = corps[u"prix_unitaire"_s].toDouble();
        const int id = nouvelId(_lignesFolio);
        modifier(u"folios"_s, {}, idLu(folio[u"id"_s]), [&](QJsonObject &f) {
            QJsonArray lignes = f[u"lignes"_s].toArray();
            lignes.append(QJsonObject{{u"id"_s, id},
                                      {u"type"_s, corps[u"type"_s]},
                                      {u"description"_s, corps[u"description"_s]},
                                      {u"quantite"_s, quantite},
                                      {u"prix_unitaire"_s, prix},
                                      {u"montant"_s, quantite * prix},
                                      {u"taux_tva"_s, 0},
                                      {u"created_at"_s, maintenant()}});
            f.insert(u"lignes"_s, lignes);
        });
        return accepte({{u"id"_s, id}});
    });
    // The folio must exist and must not be "cloture". The payment is stored on it, then counted in
    // the lodging till under the reference FOLIO-<id>.
    ecriture(u"payer_folio.php"_s, [this](const QJsonObject &corps) {
        const qint64 folioId = idLu(corps[u"folio_id"_s]);
        const QJsonObject folio = parId(liste(u"folios"_s), folioId);
        if (folio.isEmpty() || folio[u"statut"_s] == u"cloture"_s)
            return FakeReply::error(u"Folio introuvable ou clôturé"_s);
        const int id = nouvelId(_paiements);
        modifier(u"folios"_s, {}, folioId, [&](QJsonObject &f) {
            QJsonArray paiements = f[u"paiements"_s].toArray();
            paiements.append(QJsonObject{{u"id"_s, id},
                                         {u"mode"_s, corps[u"mode"_s]},
                                         {u"montant"_s, corps[u"montant"_s]},
                                         {u"reference"_s, corps[u"reference"_s]},
                                         {u"created_at"_s, maintenant()}});
            f.insert(u"paiements"_s, paiements);
        });
        // A payment in "chambre" lands in the till's sys_transfert through encaisser's mapping.
        encaisser(u"hebergement"_s, corps[u"montant"_s].toDouble(), corps[u"mode"_s].toString(),
                  u"FOLIO-%1"_s.arg(folioId));
        return accepte({{u"id"_s, id}});
    });
    // Closing only sets the status, whatever the balance. From then on, payer_folio.php and
    // transferer_vers_folio.php refuse this folio.
    ecriture(u"cloturer_folio.php"_s, [this](const QJsonObject &corps) {
        const bool trouve = modifier(u"folios"_s, {}, idLu(corps[u"folio_id"_s]),
                                     [](QJsonObject &f) { f.insert(u"statut"_s, u"cloture"_s); });
        return trouve ? accepte() : FakeReply::error(u"Folio introuvable"_s);
    });
}

// ---- Restaurant ----

void DayHotel::routerRestaurant()
{
    // table_id is optional. Without it, -1 matches no table, so the order has a null table_id and
    // an empty table_numero, and no table's status changes.
    ecriture(u"save_commande_restaurant.php"_s, [this](const QJsonObject &corps) {
        const qint64 tableId = corps.contains(u"table_id"_s) ? idLu(corps[u"table_id"_s]) : -1;
        const QJsonObject table = parId(liste(u"restauration"_s, u"tables"_s), tableId);
        const int id = nouvelId(_commandes);
        QJsonArray commandes = liste(u"restauration"_s, u"commandes"_s);
        commandes.append(QJsonObject{{u"id"_s, id},
                                     {u"table_id"_s, table.isEmpty() ? QJsonValue() : table[u"id"_s]},
                                     {u"table_numero"_s, table[u"numero"_s].toString()},
                                     {u"table_libelle"_s, corps[u"table_libelle"_s]},
                                     {u"serveur_nom"_s, corps[u"serveur_nom"_s]},
                                     {u"statut"_s, u"ouverte"_s},
                                     {u"created_at"_s, maintenant()},
                                     {u"lignes"_s, QJsonArray()},
                                     {u"client_nom"_s, corps[u"client_nom"_s]},
                                     {u"chambre_numero"_s, corps[u"chambre_numero"_s]},
                                     {u"mode_reglement"_s, QJsonValue()},
                                     {u"montant_total"_s, QJsonValue()},
                                     {u"date_paiement"_s, QJsonValue()}});
        garder(u"restauration"_s, u"commandes"_s, commandes);
        // The table points at its order until cloturer_commande_restaurant.php frees it.
        modifier(u"restauration"_s, u"tables"_s, tableId, [id](QJsonObject &t) {
            t.insert(u"statut"_s, u"occupee"_s);
            t.insert(u"commande_id"_s, id);
        });
        return accepte({{u"id"_s, id}});
    });
    // The article must be on the menu. Its price is the menu's prix_vente, not anything in the
    // body. The line starts unvalidated, so it counts toward no bill yet.
    ecriture(u"ajouter_ligne_commande.php"_s, [this](const QJsonObject &corps) {
        const QJsonObject article = parId(liste(u"restauration"_s, u"menu"_s), idLu(corps[u"article_id"_s]));
        if (article.isEmpty())
            return FakeReply::error(u"Article introuvable"_s);
        const int id = nouvelId(_lignesCommande);
        const bool trouvee =
            modifier(u"restauration"_s, u"commandes"_s, idLu(corps[u"commande_id"_s]), [&](QJsonObject &c) {
                QJsonArray lignes = c[u"lignes"_s].toArray();
                lignes.append(QJsonObject{{u"id"_s, id},
                                          {u"article_id"_s, article[u"id"_s]},
                                          {u"article_nom"_s, article[u"nom"_s]},
                                          {u"categorie"_s, article[u"categorie"_s]},
                                          {u"quantite"_s, corps[u"quantite"_s]},
                                          {u"prix_unitaire"_s, article[u"prix_vente"_s]},
                                          {u"statut"_s, u"en_attente"_s},
                                          {u"valide"_s, 0},
                                          {u"notes"_s, QJsonValue()}});
                c.insert(u"lignes"_s, lignes);
            });
        return trouvee ? accepte({{u"id"_s, id}}) : FakeReply::error(u"Commande introuvable"_s);
    });
    // Every pending line goes to the kitchen and onto the bill.
    ecriture(u"valider_lignes_commande.php"_s, [this](const QJsonObject &corps) {
        const bool trouvee =
            modifier(u"restauration"_s, u"commandes"_s, idLu(corps[u"commande_id"_s]), [](QJsonObject &c) {
                QJsonArray lignes = c[u"lignes"_s].toArray();
                for (QJsonValueRef l : lignes) {
                    QJsonObject ligne = l.toObject();
                    ligne.insert(u"valide"_s, 1);
                    l = ligne;
                }
                c.insert(u"lignes"_s, lignes);
            });
        return trouvee ? accepte() : FakeReply::error(u"Commande introuvable"_s);
    });
    // The bill is what was sent to the kitchen; the table is free again.
    ecriture(u"cloturer_commande_restaurant.php"_s, [this](const QJsonObject &corps) {
        const qint64 id = idLu(corps[u"commande_id"_s]);
        const QJsonObject commande = commandeRestaurant(int(id));
        if (commande.isEmpty() || commande[u"statut"_s] != u"ouverte"_s)
            return FakeReply::error(u"Commande introuvable ou déjà clôturée"_s);
        // The total sums validated lines only. For example, 2 × 2500 validated plus 1 × 1000 not
        // validated gives 5000.
        double total = 0;
        for (const QJsonValue &l : commande[u"lignes"_s].toArray())
            if (l[u"valide"_s].toInt() == 1)
                total += l[u"quantite"_s].toDouble() * l[u"prix_unitaire"_s].toDouble();
        const QString mode = corps[u"mode_reglement"_s].toString();
        modifier(u"restauration"_s, u"commandes"_s, id, [&](QJsonObject &c) {
            c.insert(u"statut"_s, u"payee"_s);
            c.insert(u"mode_reglement"_s, mode);
            c.insert(u"montant_total"_s, total);
            c.insert(u"date_paiement"_s, maintenant());
            // The order's room number is replaced only when transfert_chambre is true.
            if (corps[u"transfert_chambre"_s].toBool())
                c.insert(u"chambre_numero"_s, corps[u"chambre_numero"_s]);
        });
        // The table freed is the one recorded on the order when it was opened, not one named in
        // this request.
        modifier(u"restauration"_s, u"tables"_s, idLu(commande[u"table_id"_s]), [](QJsonObject &t) {
            t.insert(u"statut"_s, u"libre"_s);
            t.insert(u"commande_id"_s, QJsonValue::Null);
        });
        // The amount goes to the restaurant till under CMD-<id>. The reply then splits it using
        // the hotel's tva_hebergement rate.
        encaisser(u"restaurant"_s, total, mode, u"CMD-%1"_s.arg(id));
        return reglement(total, hotel()[u"tva_hebergement"_s].toDouble());
    });
}

// ---- Laundry ----

void DayHotel::routerPressing()
{
    // Each article gets its own line id before the order takes one. The order starts "depose", not
    // yet billed to a room, with no mode or total.
    ecriture(u"save_commande_pressing.php"_s, [this](const QJsonObject &corps) {
        QJsonArray articles;
        for (const QJsonValue &a : corps[u"articles"_s].toArray()) {
            QJsonObject article = a.toObject();
            article.insert(u"id"_s, nouvelId(_lignesPressing));
            articles.append(article);
        }
        const int id = nouvelId(_pressing);
        QJsonArray commandes = liste(u"pressing"_s, u"commandes"_s);
        commandes.append(QJsonObject{{u"id"_s, id},
                                     {u"reservation_id"_s, corps[u"reservation_id"_s]},
                                     {u"client_nom"_s, corps[u"client_nom"_s]},
                                     {u"chambre_numero"_s, corps[u"chambre_numero"_s]},
                                     {u"date_depot"_s, maintenant()},
                                     {u"date_livraison"_s, QJsonValue()},
                                     {u"statut"_s, u"depose"_s},
                                     {u"type_service"_s, corps[u"type_service"_s]},
                                     {u"articles"_s, articles},
                                     {u"facturee_chambre"_s, 0},
                                     {u"mode_reglement"_s, QJsonValue()},
                                     {u"montant_total"_s, QJsonValue()}});
        garder(u"pressing"_s, u"commandes"_s, commandes);
        return accepte({{u"id"_s, id}});
    });
    // Delivery settles the order: paid on the spot, or on the room it was billed to.
    ecriture(u"changer_statut_pressing.php"_s, [this](const QJsonObject &corps) {
        const qint64 id = idLu(corps[u"id"_s]);
        const QString statut = corps[u"statut"_s].toString();
        double total = 0;
        const bool trouvee = modifier(u"pressing"_s, u"commandes"_s, id, [&](QJsonObject &c) {
            for (const QJsonValue &a : c[u"articles"_s].toArray())
                total += a[u"quantite"_s].toDouble() * a[u"tarif_unitaire"_s].toDouble();
            c.insert(u"statut"_s, statut);
            if (statut == u"livre") {
                c.insert(u"date_livraison"_s, maintenant());
                c.insert(u"mode_reglement"_s, corps[u"mode_reglement"_s]);
                c.insert(u"montant_total"_s, total);
            }
        });
        if (!trouvee)
            return FakeReply::error(u"Commande introuvable"_s);
        if (statut != u"livre")
            return accepte();
        // The amount goes to the laundry till under PRS-<id>. The reply is split at the hotel's
        // tva_autres rate.
        encaisser(u"pressing"_s, total, corps[u"mode_reglement"_s].toString(), u"PRS-%1"_s.arg(id));
        return reglement(total, hotel()[u"tva_autres"_s].toDouble());
    });
    // Billing to the room only sets the flag. It adds no folio line and counts no money here.
    ecriture(u"facturer_pressing.php"_s, [this](const QJsonObject &corps) {
        const bool trouvee = modifier(u"pressing"_s, u"commandes"_s, idLu(corps[u"id"_s]),
                                      [](QJsonObject &c) { c.insert(u"facturee_chambre"_s, 1); });
        return trouvee ? accepte() : FakeReply::error(u"Commande introuvable"_s);
    });
}

// ---- Pool ----

void DayHotel::routerPiscine()
{
    // An entry carries its price; the visitor pays it on the way out, or a resident's goes to the room.
    ecriture(u"enregistrer_entree_piscine.php"_s, [this](const QJsonObject &corps) {
        const int id = nouvelId(_acces);
        QJsonArray acces = liste(u"loisirs"_s, u"acces_piscine"_s);
        acces.append(QJsonObject{{u"id"_s, id},
                                 {u"reservation_id"_s, corps[u"reservation_id"_s]},
                                 {u"client_nom"_s, corps[u"client_nom"_s]},
                                 {u"type_client"_s, corps[u"type"_s]},
                                 {u"heure_entree"_s, maintenant()},
                                 {u"heure_sortie"_s, QJsonValue()},
                                 {u"tarif"_s, corps[u"tarif"_s]},
                                 {u"chambre_numero"_s, corps[u"chambre_numero"_s]},
                                 {u"statut"_s, u"present"_s},
                                 {u"mode_reglement"_s, QJsonValue()}});
        garder(u"loisirs"_s, u"acces_piscine"_s, acces);
        return accepte({{u"id"_s, id}});
    });
    // Only a visitor still "present" can leave, so a second exit is refused. A mode that is not a
    // JSON string is stored as null.
    ecriture(u"enregistrer_sortie_piscine.php"_s, [this](const QJsonObject &corps) {
        const qint64 id = idLu(corps[u"acces_id"_s]);
        const QJsonObject entree = parId(liste(u"loisirs"_s, u"acces_piscine"_s), id);
        if (entree.isEmpty() || entree[u"statut"_s] != u"present"_s)
            return FakeReply::error(u"Accès introuvable ou déjà sorti"_s);
        const double tarif = entree[u"tarif"_s].toDouble();
        const QJsonValue mode = corps[u"mode_reglement"_s];
        modifier(u"loisirs"_s, u"acces_piscine"_s, id, [&](QJsonObject &a) {
            a.insert(u"statut"_s, u"sorti"_s);
            a.insert(u"heure_sortie"_s, maintenant());
            a.insert(u"mode_reglement"_s, mode.isString() ? mode : QJsonValue());
        });
        // Money is counted only for a positive price paid in a string mode. A free entry, or one
        // with no mode, still gets a settlement reply; for a price of 0 it shows 0 before and
        // after tax.
        if (tarif > 0 && mode.isString())
            encaisser(u"piscine"_s, tarif, mode.toString(), u"PSC-%1"_s.arg(id));
        return reglement(tarif, hotel()[u"tva_autres"_s].toDouble());
    });
}

// ---- Cash desks ----

void DayHotel::routerCaisse()
{
    // The service comes from the query string. The reply is the period as it stands, with its
    // totals and transactions since the last closing.
    server().on(u"get_caisse_arret.php"_s, [this](const RecordedRequest &r) {
        const QString service = r.query.queryItemValue(u"service"_s);
        if (!_periodes.contains(service))
            return FakeReply::error(u"Service inconnu"_s);
        return FakeReply::success(_periodes.value(service));
    });
    // A closing keeps the system's totals beside the counted ones, and opens the next period.
    ecriture(u"fermer_caisse_arret.php"_s, [this](const QJsonObject &corps) {
        const QString service = corps[u"service"_s].toString();
        if (!_periodes.contains(service))
            return FakeReply::error(u"Service inconnu"_s);
        const QJsonObject p = _periodes.value(service);
        const QString fin = maintenant();
        const int id = nouvelId(_arrets);
        _arretsDuJour.insert(id);
        QJsonObject arret{{u"id"_s, id},
                          {u"service"_s, service},
                          {u"periode_debut"_s, p[u"depuis"_s]},
                          {u"periode_fin"_s, fin},
                          {u"sys_transfert"_s, p[u"sys_transfert"_s]},
                          {u"nb_transactions"_s, p[u"nb_transactions"_s]},
                          {u"agent_nom"_s, u"Administrateur"_s},
                          {u"notes"_s, corps[u"notes"_s]},
                          {u"created_at"_s, fin}};
        // Each counted amount sits beside the system's, and the gap is counted minus system. For
        // example, system 20000 and counted 19500 give -500. sys_transfert is copied above with no
        // counted side.
        for (const QString &mode : {u"especes"_s, u"mobile"_s, u"carte"_s}) {
            const double systeme = p[u"sys_"_s + mode].toDouble();
            const double compte = corps[u"cnt_"_s + mode].toDouble();
            arret.insert(u"sys_"_s + mode, systeme);
            arret.insert(u"cnt_"_s + mode, compte);
            arret.insert(u"ecart_"_s + mode, compte - systeme);
        }
        QJsonObject caisse = _demo.fixtures().object(u"caisse"_s);
        QJsonArray arrets = caisse[u"arrets"_s].toArray();
        // Prepending keeps the newest closing first in the cash desk's list.
        arrets.prepend(arret);
        caisse.insert(u"arrets"_s, arrets);
        _demo.fixtures().replace(u"caisse"_s, caisse);
        // The next period starts at this closing's time, with every total at zero.
        _periodes.insert(service, QJsonObject{{u"depuis"_s, fin},
                                              {u"nb_transactions"_s, 0},
                                              {u"sys_especes"_s, 0},
                                              {u"sys_mobile"_s, 0},
                                              {u"sys_carte"_s, 0},
                                              {u"sys_transfert"_s, 0},
                                              {u"transactions"_s, QJsonArray()}});
        return accepte({{u"id"_s, id}});
    });
}

// ---- What the server holds ----

QJsonObject DayHotel::reservation(int id) const
{
    return parId(liste(u"reservations"_s), id);
}

// Every reservation of that room is returned, whatever its status, in stored order.
QJsonArray DayHotel::reservationsDe(const QString &chambreNumero) const
{
    QJsonArray lignes;
    for (const QJsonValue &r : liste(u"reservations"_s))
        if (r[u"chambre_numero"_s] == chambreNumero)
            lignes.append(r);
    return lignes;
}

// This matches on the room number, not the id, and returns the first match, or an empty object.
QJsonObject DayHotel::chambre(const QString &numero) const
{
    for (const QJsonValue &c : liste(u"chambres"_s))
        if (c[u"numero"_s] == numero)
            return c.toObject();
    return {};
}

// A folio is found through its reservation. The result is empty before check-in.
QJsonObject DayHotel::folioDe(int reservationId) const
{
    return parId(liste(u"folios"_s), reservationId, u"reservation_id"_s);
}

QJsonObject DayHotel::sejourDe(int reservationId) const
{
    return parId(liste(u"sejours"_s), reservationId, u"reservation_id"_s);
}

// Claims are filtered on both the service and the reference id read through idLu. Several can
// match.
QJsonArray DayHotel::creancesDe(const QString &service, int referenceId) const
{
    QJsonArray lignes;
    for (const QJsonValue &c : liste(u"creances"_s))
        if (c[u"service"_s] == service && idLu(c[u"reference_id"_s]) == referenceId)
            lignes.append(c);
    return lignes;
}

QJsonArray DayHotel::commandesRestaurant() const
{
    return liste(u"restauration"_s, u"commandes"_s);
}

QJsonObject DayHotel::commandeRestaurant(int id) const
{
    return parId(liste(u"restauration"_s, u"commandes"_s), id);
}

QJsonArray DayHotel::commandesPressing() const
{
    return liste(u"pressing"_s, u"commandes"_s);
}

QJsonArray DayHotel::entreesPiscine() const
{
    return liste(u"loisirs"_s, u"acces_piscine"_s);
}

// An unknown service gives an empty object.
QJsonObject DayHotel::periode(const QString &service) const
{
    return _periodes.value(service);
}

// Only closings made through fermer_caisse_arret.php since construction are kept, because their
// ids are in _arretsDuJour. Fixture closings of the same service are left out.
QJsonArray DayHotel::arretsDuJour(const QString &service) const
{
    QJsonArray lignes;
    for (const QJsonValue &a : _demo.fixtures().array(u"caisse"_s, u"arrets"_s))
        if (a[u"service"_s] == service && _arretsDuJour.contains(idLu(a[u"id"_s])))
            lignes.append(a);
    return lignes;
}
