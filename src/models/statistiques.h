// The statistics' records: the figures of a day and their totals over a range, the generated reports,
// the revenue lines of the statistics screen and the tax report of a period.
#pragma once

#include <QColor>
#include <QDate>
#include <QDateTime>
#include <QJsonObject>
#include <QList>
#include <QString>

// The figures of one day.
struct StatJour
{
    StatJour(QDate date, int nbOccupees, int nbChambres, double revenuHebergement, double revenuHebergementHt,
             double revenuRestaurant, double revenuBar, double revenuPiscine, double revenuPressing,
             double revenuLoisirs, double revenuSalleConference);
    static StatJour fromJson(const QJsonObject &row);

    QDate date;
    int nbOccupees;             // occupied rooms
    int nbChambres;             // rooms of the hotel
    double revenuHebergement;   // taxes included
    double revenuHebergementHt; // before tax
    double revenuRestaurant;
    double revenuBar;
    double revenuPiscine;
    double revenuPressing;
    double revenuLoisirs; // games and leisure
    double revenuSalleConference;
};

// Totals and indicators over a list of days, computed on each call; 0 for an empty list.
namespace StatJourListExt {
double revenuTotal(const QList<StatJour> &jours); // lodging taxes included
double revenuHebrgTotal(const QList<StatJour> &jours);
double revenuRestoTotal(const QList<StatJour> &jours);
double revenuBarTotal(const QList<StatJour> &jours);
double revenuPiscineTotal(const QList<StatJour> &jours);
double revenuPressingTotal(const QList<StatJour> &jours);
double revenuLoisirTotal(const QList<StatJour> &jours);
double revenuSalleConfTotal(const QList<StatJour> &jours);
// RevPAR: lodging revenue before tax per available room.
double revparMoyen(const QList<StatJour> &jours);
// ADR: lodging revenue before tax per occupied room.
double adrMoyen(const QList<StatJour> &jours);
// Mean of the daily occupancy rates, as a fraction.
double tauxOccupMoyen(const QList<StatJour> &jours);
} // namespace StatJourListExt

// A report the server generated (or one the statistics screen has just generated).
struct RapportGenere
{
    RapportGenere(qint64 id, QString type, QDateTime date);
    static RapportGenere fromJson(const QJsonObject &row);

    qint64 id; // a report generated here takes the time of its making, in milliseconds
    QString type;
    QDateTime date;
};

// One department line of the revenue tab, built by the tab itself.
struct RevenuDept
{
    QString label;
    double montant;
    QColor couleur;
    char16_t icone; // glyph of the application's Material icon font
};

// The taxes of one department type over the period.
struct LigneTaxeService
{
    LigneTaxeService(QString type, double montantHt, double tauxTva, double montantTva, double montantTtc);
    static LigneTaxeService fromJson(const QJsonObject &row);

    // Display values by type, "Divers" for a type the table does not know.
    QString label() const;
    QColor couleur() const;
    char16_t icone() const; // glyph of the application's Material icon font

    QString type;
    double montantHt;
    double tauxTva; // percent
    double montantTva;
    double montantTtc;
};

// The taxes collected over a period: VAT by department and the tourist tax by room-night.
struct StatTaxes
{
    StatTaxes(QString debut, QString fin, QString regimeFiscal, QString devise, double tvaHeberg,
              double tvaAutres, double tdtUnit, bool tdtIncluse, int nbNuits, double totalHt, double totalTva,
              double totalTdt, double totalTtc, QList<LigneTaxeService> services);
    // Reads the whole reply, whose "data" must be an object.
    static StatTaxes fromJson(const QJsonObject &reply);

    bool isRni() const;

    QString debut; // first day, as the server sent it
    QString fin;
    QString regimeFiscal;
    QString devise;
    double tvaHeberg; // percent, lodging and restaurant
    double tvaAutres; // percent, other services
    double tdtUnit;   // per room and night
    bool tdtIncluse;  // included in room prices
    int nbNuits;
    double totalHt;
    double totalTva;
    double totalTdt;
    double totalTtc;
    QList<LigneTaxeService> services;
};
