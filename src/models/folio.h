// A reservation's account: the charge lines posted to it and the payments received against it.
#pragma once

#include "base/literals.h"

#include <QDateTime>
#include <QJsonObject>
#include <QList>
#include <QString>

#include <optional>

struct FolioLigne
{
    int id = 0;
    QString type = u"divers"_s; // line type code
    QString description;
    int quantite = 1;
    double prixUnitaire = 0.0;
    double montant = 0.0; // as the server computed it
    double tauxTva = 0.0; // percent
    // The origin of a charge another department posted ("restaurant:57"), when the server gives it.
    std::optional<QString> sourceRef;

    static FolioLigne fromJson(const QJsonObject &row);
    QString typeLabel() const;
};

struct Paiement
{
    int id = 0;
    QString mode = u"especes"_s; // payment mode code
    double montant = 0.0;
    std::optional<QString> reference; // a transaction reference; "Caution" for the deposit taken at booking

    // The deposit taken at booking, which the server or the check-out put on the folio.
    bool estCaution() const;

    static Paiement fromJson(const QJsonObject &row);
};

struct Folio
{
    int id = 0;
    QString chambreNumero;
    QString chambreType;
    QString client; // last name and first name
    QDateTime dateArrivee;
    QDateTime dateDepart;
    QList<FolioLigne> lignes;
    QList<Paiement> paiements;
    QString statut; // "ouvert", "cloture"; empty when the server does not say

    static Folio fromJson(const QJsonObject &row);

    double totalCharges() const;
    double totalPaye() const;
    // Negative when more was paid than charged.
    double solde() const;
    // Calendar nights from the arrival date to the departure date, whatever the hours.
    int nbNuits() const;
    bool estCloture() const { return statut == u"cloture"_s; }
    // Whether the deposit taken at booking is among the payments.
    bool tientCaution() const;
};
