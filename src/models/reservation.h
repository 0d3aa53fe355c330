// A room reservation, with its status label and colour and its number of nights.
#pragma once

#include "base/json_body.h"
#include "base/literals.h"

#include <QColor>
#include <QDate>
#include <QDateTime>
#include <QJsonObject>
#include <QString>

#include <optional>

struct Reservation
{
    int id = 0;
    int chambreId = 0; // 0 when the reservation has no room yet
    QString chambreNumero;
    std::optional<int> clientId;
    QString clientNom;
    QString clientPrenom;
    QDateTime dateArrivee;
    QDateTime dateDepart;
    int nbPersonnes = 1;
    QString statut = u"en_attente"_s;
    QString source = u"direct"_s;
    double montantTotal = 0.0;
    double cautionMontant = 0.0; // the deposit
    QString cautionMode;         // the deposit's payment mode

    static Reservation fromJson(const QJsonObject &row);

    QString clientNomComplet() const;
    // Calendar nights from the arrival date to the departure date, whatever the hours (negative when
    // the departure comes first).
    int nbNuits() const;
    QString statutLabel() const;
    QColor couleurStatut() const;
};

// A booking as the wizard composes it, before the server holds it: its request body, and whether a
// reservation the server lists is this one (a reply that never arrived is checked against the list).
struct NouvelleReservation
{
    // The guest: an existing client, or the identity of a new one.
    std::optional<int> clientId;
    QString nom;
    QString prenom;
    // The names of the client picked from the register, as the register holds them: the fields above may
    // have been edited since (those edits are not sent), and the guest is the register's.
    QString nomFiche;
    QString prenomFiche;
    QString telephone;
    QString nationalite;
    QString piece;
    std::optional<int> hotelId;
    int chambreId = 0;
    QString chambreNumero; // as the user reads it, to name the booking
    QDate arrivee;
    QDate depart;
    int nbPersonnes = 1;
    QString source = u"direct"_s;
    double tarifNuit = 0.0;
    QString notes;
    std::optional<double> cautionMontant; // none when no deposit was taken (sent as 0)
    QString cautionMode;

    // Calendar nights from arrival to departure (0 when either is missing or they do not follow).
    int nbNuits() const;
    // The night rate times the nights; 0 for less than one night.
    double montantEstime() const;
    // The client's fields (or its id), then the booking's, in the order the server reads them.
    JsonBody corps() const;
    // The guest as one person, however entered: typed as new, or picked from the register (its names
    // there), so that the guest a lost first attempt created and picked on the retry is the same guest,
    // and two of one family are two (Formatters::clePersonne).
    QString cleClient() const;
    // The guest's name as the user reads it: "ZONGO Paul".
    QString nomClient() const;
    // The record the server lists for this booking: not cancelled, the same room, dates and amount, and
    // the same guest: by the client's id when the booking named one and the record does, else by the
    // guest's names (cleClient), never by the family name alone.
    bool correspondA(const Reservation &r) const;
    // A booking of this guest, whatever its room and dates: by the client's id when the booking named one
    // and the record does, else by the guest's names.
    bool duClient(const Reservation &r) const;
};
