// Conference rooms rented by the hour, the half day or the day, and their bookings.
#pragma once

#include "base/literals.h"
#include "models/statut_libelle.h"

#include <QColor>
#include <QDateTime>
#include <QJsonObject>
#include <QJsonValue>
#include <QString>
#include <QStringList>

#include <array>
#include <optional>

// A new room is built with id 0.
struct SalleConference
{
    int id = 0;
    QString nom;
    QString code;
    int capacite = 20; // persons
    std::optional<double> superficie;
    QStringList equipements; // equipment codes
    double tarifHeure = 0.0;
    double tarifDemiJournee = 0.0;
    double tarifJournee = 0.0;
    QString statut = u"disponible"_s; // "disponible", "occupee", "en_nettoyage", "hors_service"
    int etage = 0;
    QString description;

    static constexpr std::array<StatutLibelle, 4> statuts{{
        {u"disponible", u"Disponible"},
        {u"occupee", u"Occupée"},
        {u"en_nettoyage", u"En nettoyage"},
        {u"hors_service", u"Hors service"},
    }};

    static SalleConference fromJson(const QJsonObject &row);
    // The French label of an equipment code; an unknown code (case counts) is its own label.
    static QString equipementLabel(const QString &code);
    // Equipment codes from a JSON list or from a comma-separated text; anything else gives none.
    static QStringList parseEquipements(const QJsonValue &value);
};

struct ReservationSalle
{
    int id = 0;
    int salleId = 0;
    QString salleNom;
    QString clientNom;
    std::optional<QString> entreprise;
    std::optional<QString> clientTelephone;
    std::optional<QString> chambreNumero; // a guest's room
    QDateTime debut;
    QDateTime fin;
    QString typeLocation = u"heure"_s; // "heure", "demi_journee", "journee"
    double tarif = 0.0;
    int nbPersonnes = 1;
    QString statut = u"confirmee"_s; // "confirmee", "en_cours", "terminee", "annulee"
    std::optional<QString> notes;
    double cautionMontant = 0.0; // deposit
    QString cautionMode;         // empty when no deposit was taken
    // What the check-out recorded as paid, when the server sends it.
    std::optional<double> montantPaye;
    // What a finished rental was paid: the amount recorded, else its tariff, settled at its check-out (the
    // deposit was only part of it).
    double paye() const { return montantPaye.value_or(tarif); }

    // Neither ended ("terminee") nor cancelled ("annulee"): an unknown status counts as active.
    bool estActive() const;
    // "En cours", "Terminée", "Annulée", else "Confirmée" (an unknown status reads as booked).
    QString statutLabel() const;
    // The kinds of rental a booking form offers, in its order: "heure", "demi_journee", "journee".
    static const QStringList &typesLocation();
    // "À l'heure", "Demi-journée", "Journée complète"; an unknown code is its own label.
    static QString labelTypeLocation(const QString &code);
    QColor couleurStatut() const;

    static ReservationSalle fromJson(const QJsonObject &row);
};
