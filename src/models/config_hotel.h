// The hotel-wide configuration (identity, taxes, invoices, logo) and the pool entry tariffs.
#pragma once

#include "base/literals.h"

#include <QJsonObject>
#include <QString>

// Built with no values, it is the record callers get when the configuration cannot be read:
// "FCFA", "A4", 3 stars, table numbering on, every flag off, every rate 0.
struct ConfigHotel
{
    QString nom;
    QString adresse;
    QString ville;
    QString pays;
    QString telephone;
    QString mobile1;
    QString mobile2;
    QString mobile3;
    QString email;
    QString siteWeb;
    int etoiles = 3;
    QString devise = u"FCFA"_s;  // shown after amounts
    QString rccm;                // trade register number
    QString ifu;                 // tax identification number
    QString numAutorisation;     // operating authorisation of the hotel
    double tvaHebergement = 0.0; // percent, lodging and restaurant
    double tvaAutres = 0.0;      // percent, other services
    double tdt = 0.0;            // tourist tax per room and night
    bool tdtIncluse = false;     // already in the room prices
    QString mentionsLegales;     // legal footer of invoices
    QString enteteFacture;
    QString regimeFiscal;            // compared with "RNI"
    QString formatFacture = u"A4"_s; // "A4" or "A5"
    QString logoUrl;                 // full address, empty for none
    bool tablesNumerotees = true;    // restaurant tables carry numbers
    QString signataire;
    bool servicesPrixTtc = false;
    bool chambresPrixTtc = false;
    bool sallesPrixTtc = false;

    // The "hotel" object of the settings aggregate; the logo's path becomes a full address under
    // serverUrl. Raises RecordError when a text field holds another JSON type.
    static ConfigHotel fromJson(const QJsonObject &hotel, const QString &serverUrl);
};

// Pool entry prices in the hotel currency; 0 means free entry. Built with no values, it holds what
// the tariffs are taken to be when they cannot be read.
struct TarifPiscine
{
    double tarifResident = 0.0;
    double tarifExterne = 5000.0;
    double tarifGroupe = 5000.0;

    static TarifPiscine fromJson(const QJsonObject &row);
};
