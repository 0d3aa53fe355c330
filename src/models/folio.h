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
    QString type = u"divers"_s; // line type code
    QString description;
    int quantite = 1;
    double prixUnitaire = 0.0;
    double montant = 0.0; // as the server computed it
    double tauxTva = 0.0; // percent
    // What posted the line from another department ("restaurant:57"): one line per reference.
    std::optional<QString> sourceRef{};

    static FolioLigne fromJson(const QJsonObject &row);
    QString typeLabel() const;
};

struct Paiement
{
    QString mode = u"especes"_s; // payment mode code
    double montant = 0.0;
    std::optional<QString> reference; // a transaction reference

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

    static Folio fromJson(const QJsonObject &row);

    double totalCharges() const;
    double totalPaye() const;
    // Negative when more was paid than charged.
    double solde() const;
    // Calendar nights from the arrival date to the departure date, whatever the hours.
    int nbNuits() const;
};
