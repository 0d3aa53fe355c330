// Leisure records: game-room equipment and bookings, pool entries, and their histories.
#pragma once

#include <QColor>
#include <QDateTime>
#include <QJsonObject>
#include <QList>
#include <QString>

#include <chrono>
#include <optional>

// A booking of a game-room equipment: "confirme", "termine" or "annule".
struct ReservationLoisir
{
    qint64 id = 0; // a booking not yet saved holds the time of its making, in ms since the epoch
    std::optional<int> reservationId{}; // the guest's room reservation
    int equipementId = 0;
    QString equipementNom{};
    QString clientNom{};
    std::optional<QString> chambreNumero{}; // nothing for an outside client
    QDateTime debut{};
    QDateTime fin{};
    double tarif = 0.0; // hourly rate × hours
    QString statut{};
    std::optional<QString> modeReglement{};

    static ReservationLoisir fromJson(const QJsonObject &row);

    // Whole hours of the slot, truncated toward zero.
    int nbHeures() const;
    // Neither ended ("termine") nor cancelled ("annule"): it holds its equipment for its slot.
    bool estActive() const;
    // Both active on the same equipment, their slots sharing a moment (one ending when the other starts
    // does not count).
    bool chevauche(const ReservationLoisir &autre) const;
};

// An equipment of the game room: "billard", "ping_pong", "baby_foot", "console", "karaoke", …
struct EquipementLoisir
{
    int id = 0;
    QString nom{};
    QString type{};
    bool disponible = true;
    double tarifHeure = 0.0;

    static EquipementLoisir fromJson(const QJsonObject &row);

    // Those of the game type in the settings' catalogue.
    QColor couleur() const;
    // A glyph of the application's Material icon font.
    char16_t icone() const;
};

// A visitor's entry at the pool: "resident", "externe" or "groupe"; "present" until "sorti".
struct AccesPiscine
{
    qint64 id = 0; // an entry the server gave no id holds the time of its making, in ms since the epoch
    std::optional<int> reservationId{};
    QString clientNom{};
    QString typeClient{};
    QDateTime heureEntree{};
    std::optional<QDateTime> heureSortie{};
    double tarif = 0.0;
    std::optional<QString> chambreNumero{};
    QString statut{};
    std::optional<QString> modeReglement{};

    static AccesPiscine fromJson(const QJsonObject &row);

    // Until the exit, or until now while the visitor is still in.
    std::chrono::milliseconds dureeSejoure() const;
    // "45 min", "2h05" (dureeLoisirs).
    QString dureeLabel() const;
};

// A stay at the pool or a game's time in whole minutes: "45 min", "2h05". Never below "0 min": an entry
// stamped later than this workstation's clock (a clock behind the server's) has been in for no time yet.
QString dureeLoisirs(qint64 minutes);

// The game-room bookings of a date range with their totals.
struct HistoriqueJeux
{
    QList<ReservationLoisir> reservations{};
    double totalSurPlace = 0.0;
    double totalChambre = 0.0;

    static HistoriqueJeux fromJson(const QJsonObject &data);
};

// The pool entries of a date range with their totals.
struct HistoriquePiscine
{
    QList<AccesPiscine> acces{};
    double totalSurPlace = 0.0;
    double totalChambre = 0.0;

    static HistoriquePiscine fromJson(const QJsonObject &data);
};
