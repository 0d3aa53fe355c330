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
