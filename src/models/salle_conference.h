// Conference rooms rented by the hour, the half day or the day, and their bookings.
#pragma once

#include <QDateTime>
#include <QJsonObject>
#include <QJsonValue>
#include <QString>
#include <QStringList>

#include <optional>

struct SalleConference
{
    SalleConference(int id, QString nom, QString code, int capacite, std::optional<double> superficie,
                    QStringList equipements, double tarifHeure, double tarifDemiJournee, double tarifJournee,
                    QString statut, int etage, QString description);

    static SalleConference fromJson(const QJsonObject &row);
    // The French label of an equipment code; an unknown code (case counts) is its own label.
    static QString equipementLabel(const QString &code);
    // Equipment codes from a JSON list or from a comma-separated text; anything else gives none.
    static QStringList parseEquipements(const QJsonValue &value);

    int id;
    QString nom;
    QString code;
    int capacite;
    std::optional<double> superficie;
    QStringList equipements;
    double tarifHeure;
    double tarifDemiJournee;
    double tarifJournee;
    QString statut; // "disponible", "occupee", "en_nettoyage", "hors_service"
    int etage;
    QString description;
};

struct ReservationSalle
{
    ReservationSalle(int id, int salleId, QString salleNom, QString clientNom, std::optional<QString> entreprise,
                     std::optional<QString> clientTelephone, std::optional<QString> chambreNumero,
                     QDateTime debut, QDateTime fin, QString typeLocation, double tarif, int nbPersonnes,
                     QString statut, std::optional<QString> notes, double cautionMontant, QString cautionMode);

    static ReservationSalle fromJson(const QJsonObject &row);

    int id;
    int salleId;
    QString salleNom;
    QString clientNom;
    std::optional<QString> entreprise;
    std::optional<QString> clientTelephone;
    std::optional<QString> chambreNumero;
    QDateTime debut;
    QDateTime fin;
    QString typeLocation; // "heure", "demi_journee", "journee"
    double tarif;
    int nbPersonnes;
    QString statut; // "confirmee", "en_cours", "terminee", "annulee"
    std::optional<QString> notes;
    double cautionMontant;
    QString cautionMode; // empty when no deposit was taken
};
