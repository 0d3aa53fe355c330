// Conference rooms rented by the hour, the half day or the day, and their bookings.
#include "models/salle_conference.h"

#include "models/json_fields.h"

#include <QJsonArray>

#include <array>
#include <utility>

using namespace Qt::Literals::StringLiterals;
using namespace JsonFields;

SalleConference::SalleConference(int id, QString nom, QString code, int capacite,
                                 std::optional<double> superficie, QStringList equipements, double tarifHeure,
                                 double tarifDemiJournee, double tarifJournee, QString statut, int etage,
                                 QString description)
    : id(id)
    , nom(std::move(nom))
    , code(std::move(code))
    , capacite(capacite)
    , superficie(superficie)
    , equipements(std::move(equipements))
    , tarifHeure(tarifHeure)
    , tarifDemiJournee(tarifDemiJournee)
    , tarifJournee(tarifJournee)
    , statut(std::move(statut))
    , etage(etage)
    , description(std::move(description))
{
}

SalleConference SalleConference::fromJson(const QJsonObject &row)
{
    return SalleConference(strictWhole(row, "id"_L1), text(row, "nom"_L1), text(row, "code"_L1),
                           whole(row, "capacite"_L1, 20), decimalOrNothing(row, "superficie"_L1),
                           parseEquipements(row.value("equipements"_L1)), decimal(row, "tarif_heure"_L1),
                           decimal(row, "tarif_demi_journee"_L1), decimal(row, "tarif_journee"_L1),
                           text(row, "statut"_L1, u"disponible"_s), whole(row, "etage"_L1),
                           text(row, "description"_L1));
}

QString SalleConference::equipementLabel(const QString &code)
{
    static const std::array<std::pair<QLatin1StringView, QString>, 8> labels{{
        {"projecteur"_L1, u"Vidéoprojecteur"_s},
        {"ecran"_L1, u"Écran de projection"_s},
        {"audio"_L1, u"Système audio"_s},
        {"visio"_L1, u"Visioconférence"_s},
        {"tableau"_L1, u"Tableau blanc"_s},
        {"clim"_L1, u"Climatisation"_s},
        {"wifi"_L1, u"WiFi haut débit"_s},
        {"podium"_L1, u"Podium / Scène"_s},
    }};
    for (const auto &[c, label] : labels)
        if (code == c)
            return label;
    return code;
}

QStringList SalleConference::parseEquipements(const QJsonValue &value)
{
    QStringList codes;
    if (value.isArray()) {
        for (const QJsonValue &element : value.toArray())
            codes.append(textOf(element));
    } else if (value.isString()) {
        for (const QString &piece : value.toString().split(u','))
            if (const QString code = piece.trimmed(); !code.isEmpty())
                codes.append(code);
    }
    return codes;
}

ReservationSalle::ReservationSalle(int id, int salleId, QString salleNom, QString clientNom,
                                   std::optional<QString> entreprise, std::optional<QString> clientTelephone,
                                   std::optional<QString> chambreNumero, QDateTime debut, QDateTime fin,
                                   QString typeLocation, double tarif, int nbPersonnes, QString statut,
                                   std::optional<QString> notes, double cautionMontant, QString cautionMode)
    : id(id)
    , salleId(salleId)
    , salleNom(std::move(salleNom))
    , clientNom(std::move(clientNom))
    , entreprise(std::move(entreprise))
    , clientTelephone(std::move(clientTelephone))
    , chambreNumero(std::move(chambreNumero))
    , debut(std::move(debut))
    , fin(std::move(fin))
    , typeLocation(std::move(typeLocation))
    , tarif(tarif)
    , nbPersonnes(nbPersonnes)
    , statut(std::move(statut))
    , notes(std::move(notes))
    , cautionMontant(cautionMontant)
    , cautionMode(std::move(cautionMode))
{
}

ReservationSalle ReservationSalle::fromJson(const QJsonObject &row)
{
    return ReservationSalle(
        strictWhole(row, "id"_L1), strictWhole(row, "salle_id"_L1), text(row, "salle_nom"_L1),
        text(row, "client_nom"_L1), textOrNothing(row, "entreprise"_L1), textOrNothing(row, "client_telephone"_L1),
        textOrNothing(row, "chambre_numero"_L1), strictDate(row, "debut"_L1), strictDate(row, "fin"_L1),
        text(row, "type_location"_L1, u"heure"_s), decimal(row, "tarif"_L1), whole(row, "nb_personnes"_L1, 1),
        text(row, "statut"_L1, u"confirmee"_s), textOrNothing(row, "notes"_L1), decimal(row, "caution_montant"_L1),
        textForm(row, "caution_mode"_L1));
}
