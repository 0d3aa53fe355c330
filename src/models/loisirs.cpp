// Leisure records: game-room equipment and bookings, pool entries, and their histories.
#include "models/loisirs.h"

#include "base/clock.h"
#include "base/json_fields.h"
#include "models/jeu_hotel.h"

#include <algorithm>

using namespace Qt::StringLiterals;

using namespace JsonFields;
using L = QLatin1StringView;
using namespace std::chrono;

// Builds a booking from one server row. The status is given "confirme" as its default, and
// reservationId and chambreNumero stay optional, so an outside client's booking carries neither.
ReservationLoisir ReservationLoisir::fromJson(const QJsonObject &row)
{
    return ReservationLoisir{
        .id = strictWhole(row, L("id")),
        .reservationId = wholeOrNothing(row, L("reservation_id")),
        .equipementId = whole(row, L("equipement_id"), 0),
        .equipementNom = text(row, L("equipement_nom")),
        .clientNom = text(row, L("client_nom")),
        .chambreNumero = textOrNothing(row, L("chambre_numero")),
        .debut = dateOrNow(row, L("debut")),
        .fin = dateOrNow(row, L("fin")),
        .tarif = decimal(row, L("tarif")),
        .statut = text(row, L("statut"), u"confirme"_s),
        .modeReglement = textOrNothingEmptyAsNothing(row, L("mode_reglement")),
    };
}

int ReservationLoisir::nbHeures() const
{
    // Integer division truncates toward zero: 5 400 s gives 1 and 3 599 s gives 0. A slot whose
    // end comes before its start gives a negative count, so -5 400 s gives -1.
    return int(debut.secsTo(fin) / 3600);
}

bool ReservationLoisir::estActive() const
{
    // Any other status counts as active, including "confirme", an empty string or an unknown code.
    return statut != u"termine" && statut != u"annule";
}

bool ReservationLoisir::chevauche(const ReservationLoisir &autre) const
{
    // Slots are compared as half-open intervals. 10:00–12:00 against 12:00–13:00 tests 10 < 13
    // (true) and 12 < 12 (false), so there is no overlap. Ids are not compared, so a booking
    // checked against itself overlaps whenever it is active and its slot has length.
    return estActive() && autre.estActive() && equipementId == autre.equipementId && debut < autre.fin &&
           autre.debut < fin;
}

EquipementLoisir EquipementLoisir::fromJson(const QJsonObject &row)
{
    return EquipementLoisir{
        .id = strictWhole(row, L("id")),
        .nom = text(row, L("nom")),
        .type = text(row, L("type"), u"autre"_s),
        .disponible = flagText1(row, L("disponible")),
        .tarifHeure = decimal(row, L("tarif_heure")),
    };
}

QColor EquipementLoisir::couleur() const
{
    // The colour depends only on the type string, through JeuHotel, so an equipment and a game of
    // the same type look alike.
    return JeuHotel::typeCouleur(type);
}

char16_t EquipementLoisir::icone() const
{
    // The glyph comes from the same JeuHotel lookup on the type string.
    return JeuHotel::typeIcone(type);
}

AccesPiscine AccesPiscine::fromJson(const QJsonObject &row)
{
    // The client type is read from "type_client" first. When that gives nothing, it is read from
    // "type", and then "externe" is used. For example, a row with only "type": "groupe" gives
    // "groupe".
    const std::optional<QString> typeClient = textOrNothing(row, L("type_client"));
    return AccesPiscine{
        .id = strictWhole(row, L("id")),
        .reservationId = wholeOrNothing(row, L("reservation_id")),
        .clientNom = text(row, L("client_nom")),
        .typeClient = typeClient ? *typeClient : text(row, L("type"), u"externe"_s),
        .heureEntree = dateOrNow(row, L("heure_entree")),
        .heureSortie = dateOrNothing(row, L("heure_sortie")),
        .tarif = decimal(row, L("tarif")),
        .chambreNumero = textOrNothing(row, L("chambre_numero")),
        .statut = text(row, L("statut"), u"present"_s),
        .modeReglement = textOrNothingEmptyAsNothing(row, L("mode_reglement")),
    };
}

milliseconds AccesPiscine::dureeSejoure() const
{
    // While heureSortie is empty, the stay runs until Clock::now(), so it grows on each call. An
    // entry 14:00 with exit 15:20 gives 4 800 000 ms.
    return milliseconds(heureEntree.msecsTo(heureSortie.value_or(Clock::now())));
}

QString AccesPiscine::dureeLabel() const
{
    // duration_cast truncates toward zero: 119 999 ms becomes 1 minute, and -90 s becomes -1,
    // which dureeLoisirs then raises to 0.
    return dureeLoisirs(duration_cast<minutes>(dureeSejoure()).count());
}

QString dureeLoisirs(qint64 minutes)
{
    minutes = std::max<qint64>(minutes, 0);
    // Anything under an hour, including 0, is shown in minutes only.
    if (minutes < 60)
        return u"%1 min"_s.arg(minutes);
    // The minutes are padded to two digits: 125 gives "2h05" and 60 gives "1h00".
    return u"%1h%2"_s.arg(minutes / 60).arg(minutes % 60, 2, 10, QChar(u'0'));
}

HistoriqueJeux HistoriqueJeux::fromJson(const QJsonObject &data)
{
    // The totals are taken as the server sends them and are not recomputed from the bookings.
    return HistoriqueJeux{
        .reservations = requiredRecords<ReservationLoisir>(data, L("reservations")),
        .totalSurPlace = decimal(data, L("total_sur_place")),
        .totalChambre = decimal(data, L("total_chambre")),
    };
}

HistoriquePiscine HistoriquePiscine::fromJson(const QJsonObject &data)
{
    // As for the games, the totals are the server's, not sums over the entries.
    return HistoriquePiscine{
        .acces = requiredRecords<AccesPiscine>(data, L("acces")),
        .totalSurPlace = decimal(data, L("total_sur_place")),
        .totalChambre = decimal(data, L("total_chambre")),
    };
}
