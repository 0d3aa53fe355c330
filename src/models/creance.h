// A receivable: a balance left on credit at a check-out, and the instalments that settle it.
#pragma once

#include "base/literals.h"

#include <QDateTime>
#include <QJsonObject>
#include <QList>
#include <QString>

#include <optional>

struct ReglementCreance
{
    double montant = 0.0;
    QDateTime createdAt;

    static ReglementCreance fromJson(const QJsonObject &row);
};

struct Creance
{
    int id = 0;
    QString service;                // department code: "hebergement" or "salle_conference"
    std::optional<int> referenceId; // the reservation or the conference booking left on credit
    QString clientNom;
    QString clientIdentite;           // the identity document as typed at the check-out
    double montantTotal = 0.0;        // left on credit
    double montantRegle = 0.0;        // settled so far
    QString statut = u"en_attente"_s; // "en_attente", "partiel" or "solde"
    std::optional<QString> autorisePar;
    QDateTime createdAt;
    QList<ReglementCreance> reglements;

    static Creance fromJson(const QJsonObject &row);

    // What is still owed: the total less what was settled.
    double restant() const { return montantTotal - montantRegle; }
    // "En attente", "Partiel", "Soldé"; another status as its code.
    QString statutLabel() const;
    // "Hébergement", "Salle conf."; another department as its code.
    QString serviceLabel() const;
};
