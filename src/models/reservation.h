// A room reservation, with its status label and colour and its number of nights.
#pragma once

#include "base/literals.h"

#include <QColor>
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
