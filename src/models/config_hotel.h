// The hotel-wide configuration (identity, taxes, invoices, logo) and the pool entry tariffs.
#pragma once

#include <QJsonObject>
#include <QString>

struct ConfigHotel
{
    ConfigHotel(QString nom, QString adresse, QString ville, QString pays, QString telephone, QString mobile1,
                QString mobile2, QString mobile3, QString email, QString siteWeb, int etoiles, QString devise,
                QString rccm, QString ifu, QString numAutorisation, double tvaHebergement, double tvaAutres,
                double tdt, bool tdtIncluse, QString mentionsLegales, QString enteteFacture,
                QString regimeFiscal, QString formatFacture, QString logoUrl, bool tablesNumerotees,
                QString signataire, bool servicesPrixTtc, bool chambresPrixTtc, bool sallesPrixTtc);

    // The record callers get when the configuration could not be read: "FCFA", "A4", 3 stars,
    // table numbering on, every flag off, every rate 0.
    static ConfigHotel parDefaut();
    // The "hotel" object of the settings aggregate. The logo's path becomes a full address under
    // serverUrl. Raises RecordError when a text field holds another JSON type.
    static ConfigHotel fromJson(const QJsonObject &hotel, const QString &serverUrl);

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
    int etoiles;
    QString devise;
    QString rccm;
    QString ifu;
    QString numAutorisation;
    double tvaHebergement;
    double tvaAutres;
    double tdt;
    bool tdtIncluse;
    QString mentionsLegales;
    QString enteteFacture;
    QString regimeFiscal;
    QString formatFacture;
    QString logoUrl;
    bool tablesNumerotees;
    QString signataire;
    bool servicesPrixTtc;
    bool chambresPrixTtc;
    bool sallesPrixTtc;
};

// Pool entry prices in the hotel currency; 0 means free entry.
struct TarifPiscine
{
    TarifPiscine(double tarifResident, double tarifExterne, double tarifGroupe);

    // What the pool tariffs are taken to be when they cannot be read: 0 / 5000 / 5000.
    static TarifPiscine parDefaut();
    static TarifPiscine fromJson(const QJsonObject &row);

    double tarifResident;
    double tarifExterne;
    double tarifGroupe;
};
