// A hotel's server that keeps what the money screens write.
#include "support/money_hotel.h"

#include <QTest>

using namespace Qt::StringLiterals;

namespace {
QJsonObject succes(std::initializer_list<std::pair<QString, QJsonValue>> plus = {})
{
    QJsonObject o{{u"status"_s, u"success"_s}};
    for (const auto &[k, v] : plus)
        o.insert(k, v);
    return o;
}

int idDe(const QJsonValue &v)
{
    return v.isString() ? v.toString().toInt() : v.toInt();
}
} // namespace

MoneyHotel::MoneyHotel(FakeServer &server)
    : _server(server)
{
    folio = QJsonObject{{u"id"_s, 7},
                        {u"date_arrivee"_s, u"2026-06-10 12:00:00"_s},
                        {u"date_depart"_s, u"2026-06-11 12:00:00"_s},
                        {u"statut"_s, u"ouvert"_s},
                        {u"lignes"_s, QJsonArray{}},
                        {u"paiements"_s, QJsonArray{}}};
    for (const QString &script :
         {u"payer_folio.php"_s, u"cloturer_folio.php"_s, u"save_sejour.php"_s,
          u"changer_statut_reservation.php"_s, u"enregistrer_creance.php"_s, u"regler_creance.php"_s,
          u"terminer_reservation_salle.php"_s, u"fermer_caisse_arret.php"_s, u"walk_in_checkin.php"_s})
        server.on(script, [this, script](const RecordedRequest &r) { return ecrire(script, r); });
    server.on(u"get_folio_reservation.php"_s, [this](const RecordedRequest &r) {
        const bool sien = r.query.queryItemValue(u"reservation_id"_s).toInt() == folioReservationId;
        return lire(u"get_folio_reservation.php"_s,
                    sien && !folio.isEmpty() ? QJsonValue(folio) : QJsonValue());
    });
    server.on(u"get_sejours.php"_s,
              [this](const RecordedRequest &) { return lire(u"get_sejours.php"_s, sejours); });
    server.on(u"get_creances.php"_s,
              [this](const RecordedRequest &) { return lire(u"get_creances.php"_s, creances); });
    server.on(u"get_parametres.php"_s, [this](const RecordedRequest &) {
        return lire(u"get_parametres.php"_s, QJsonObject{{u"hotel"_s, hotel}});
    });
    server.on(u"get_reservations_salles.php"_s, [this](const RecordedRequest &) {
        return lire(u"get_reservations_salles.php"_s, reservationsSalles);
    });
    server.on(u"get_caisse_arret.php"_s,
              [this](const RecordedRequest &) { return lire(u"get_caisse_arret.php"_s, periode); });
    server.on(u"get_historique_arrets.php"_s,
              [this](const RecordedRequest &) { return lire(u"get_historique_arrets.php"_s, arrets); });
    server.on(u"chambres_disponibles.php"_s, [this](const RecordedRequest &) {
        return lire(u"chambres_disponibles.php"_s, chambresLibres);
    });
    server.on(u"get_clients.php"_s,
              [this](const RecordedRequest &) { return lire(u"get_clients.php"_s, clients); });
}

QList<std::pair<QString, MoneyHotel::Panne>> MoneyHotel::pannesEssayees()
{
    return {{u"late"_s, Panne::Tardive},
            {u"cut off after"_s, Panne::Coupee},
            {u"cut off before"_s, Panne::CoupeeAvant},
            {u"refused"_s, Panne::Refusee}};
}

void MoneyHotel::lignesPannesEtReouverture()
{
    QTest::addColumn<Panne>("panne");
    QTest::addColumn<bool>("rouvrir");
    for (const auto &[nom, panne] : pannesEssayees())
        for (bool rouvrir : {false, true})
            QTest::newRow(qPrintable(nom + (rouvrir ? u", reopened"_s : QString()))) << panne << rouvrir;
}

void MoneyHotel::panne(const QString &script, Panne panne, int rang)
{
    _pannes.prevoir(script, panne, rang);
}

void MoneyHotel::lecturesEnPanne(const QString &script, int n)
{
    _lecturesEnPanne[script] += n;
}

void MoneyHotel::relectureEnPanne(const QString &ecriture, int rang, const QString &lecture, int n)
{
    _relectures.append({ecriture, _pannes.ecritures(ecriture) + rang, lecture, n});
}

int MoneyHotel::nombre(const QJsonArray &rows, const QString &key, const QJsonValue &value) const
{
    int n = 0;
    for (const QJsonValue &row : rows)
        n += row.toObject().value(key) == value ? 1 : 0;
    return n;
}

FakeReply MoneyHotel::lire(const QString &script, const QJsonValue &data)
{
    if (_lecturesEnPanne.value(script) > 0) {
        --_lecturesEnPanne[script];
        return FakeReply::html(500);
    }
    return FakeReply::success(data);
}

FakeReply MoneyHotel::ecrire(const QString &script, const RecordedRequest &request)
{
    const Panne p = _pannes.recevoir(script);
    const int rang = _pannes.ecritures(script);
    for (const Relecture &r : std::as_const(_relectures))
        if (r.ecriture == script && r.rang == rang)
            _lecturesEnPanne[r.lecture] += r.n;
    if (!PannesEcriture::enregistree(p))
        return PannesEcriture::reponse(p, {});
    QString refus;
    if (!enregistrer(script, request, &refus))
        return FakeReply::error(refus);
    return PannesEcriture::reponse(p, FakeReply::json(succes({{u"id"_s, _dernierId}})));
}

bool MoneyHotel::enregistrer(const QString &script, const RecordedRequest &request, QString *refus)
{
    const QJsonObject b = request.json();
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
        statuts.insert(idDe(b[u"id"_s]), b[u"statut"_s].toString());
    } else if (script == u"enregistrer_creance.php") {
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
        for (qsizetype i = 0; i < creances.size(); ++i) {
            QJsonObject c = creances[i].toObject();
            if (idDe(c[u"id"_s]) != idDe(b[u"creance_id"_s]))
                continue;
            const double regle = c[u"montant_regle"_s].toDouble() + b[u"montant"_s].toDouble();
            c.insert(u"montant_regle"_s, regle);
            c.insert(u"statut"_s, regle >= c[u"montant_total"_s].toDouble() ? u"solde"_s : u"partiel"_s);
            creances[i] = c;
        }
    } else if (script == u"terminer_reservation_salle.php") {
        for (qsizetype i = 0; i < reservationsSalles.size(); ++i) {
            QJsonObject r = reservationsSalles[i].toObject();
            if (idDe(r[u"id"_s]) != idDe(b[u"id"_s]))
                continue;
            r.insert(u"statut"_s, u"terminee"_s);
            r.insert(u"montant_paye"_s, b[u"montant_paye"_s]);
            reservationsSalles[i] = r;
        }
    } else if (script == u"fermer_caisse_arret.php") {
        arrets.prepend(QJsonObject{{u"id"_s, nouvelId()},
                                   {u"cnt_especes"_s, b[u"cnt_especes"_s]},
                                   {u"cnt_mobile"_s, b[u"cnt_mobile"_s]},
                                   {u"cnt_carte"_s, b[u"cnt_carte"_s]},
                                   {u"nb_transactions"_s, periode[u"nb_transactions"_s]},
                                   {u"created_at"_s, u"2026-03-01 18:00:00"_s}});
        periode = QJsonObject{{u"depuis"_s, u"2026-03-01 18:00:00"_s},
                              {u"nb_transactions"_s, 0},
                              {u"sys_especes"_s, 0},
                              {u"sys_mobile"_s, 0},
                              {u"sys_carte"_s, 0},
                              {u"sys_transfert"_s, 0},
                              {u"transactions"_s, QJsonArray{}}};
    } else if (script == u"walk_in_checkin.php") {
        sejours.append(
            QJsonObject{{u"id"_s, nouvelId()},
                        {u"hotel_id"_s, 1},
                        {u"client_id"_s, b[u"client_id"_s].isUndefined() ? nouvelId() : b[u"client_id"_s]},
                        {u"chambre_numero"_s, b[u"chambre_numero"_s]},
                        {u"date_entree"_s, b[u"date_arrivee"_s]}});
    }
    return true;
}
