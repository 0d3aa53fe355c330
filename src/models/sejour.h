// A stay: the police record of a guest's occupation of a room, with the trip and the guest's identity.
#pragma once

#include "base/literals.h"

#include <QDateTime>
#include <QJsonObject>
#include <QString>
#include <QStringList>

#include <optional>

class JsonBody;

struct Sejour
{
    int id = 0; // 0 for a stay not saved yet
    int hotelId = 0;
    int clientId = 0;
    std::optional<int> reservationId;
    QString chambreNumero;
    QString origine;
    QString destination;
    QString motifVoyage = u"autre"_s;
    QString moyenTransport = u"autre"_s;
    QString plaqueImmatriculation;
    QString dateEntree;                // YYYY-MM-DD
    std::optional<QString> dateSortie; // nothing while the guest has not left
    QString notes;
    QDateTime createdAt;
    QString clientNom;
    QString clientPrenom;
    QString clientNationalite;
    std::optional<QString> clientTypePiece;
    QString clientNumeroPiece;
    std::optional<QString> clientDateNaissance;
    std::optional<QString> clientLieuNaissance;
    std::optional<QString> clientProfession;
    std::optional<QString> clientTelephone;
    std::optional<QString> contactPermanent;

    static Sejour fromJson(const QJsonObject &row);
    // The body of "save_sejour.php".
    JsonBody toJson() const;

    QString clientNomComplet() const;
    static QString labelMotif(const QString &code);
    static QString labelTransport(const QString &code);
    // The travel purposes and the means of transport, in the order a form offers them.
    static const QStringList &motifs();
    static const QStringList &transports();
};

// A check-in without reservation as the walk-in form composes it: what makes it this check-in (the guest
// however entered, the room, the dates and the amount), beside the request body the form builds.
struct WalkIn
{
    std::optional<int> clientId; // a client picked from the register
    // The guest's names: the register's for a client picked there, else as typed.
    QString nom;
    QString prenom;
    QString chambreNumero;
    QDate arrivee;
    QDate depart;
    double montant = 0.0;

    // The guest as one person, however entered: typed as new, or picked from the register, so that the
    // guest a lost first attempt created and picked on the retry is the same guest, and two of one family
    // are two (Formatters::clePersonne).
    QString cleClient() const;
    // The guest's name as the user reads it: "SANOU Issa".
    QString nomClient() const;
    // A stay the server lists for this check-in: the same room from the arrival day, and the same guest:
    // by the client's id when the check-in named one, else by the guest's names (cleClient).
    bool correspondA(const Sejour &s) const;
    // A stay of this guest, in any room and on any dates: by the client's id when the check-in names one,
    // else by the guest's names.
    bool duClient(const Sejour &s) const;
    // A stay of this guest over the nights chosen: entered before the departure (on the arrival day when
    // none is chosen) and not left before the arrival; one still running has not left.
    bool chevauche(const Sejour &s) const;
};
