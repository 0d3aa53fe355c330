// The statistics on the server: the figures of each day of a range, corrected with the cash
// closings, the generated reports and the tax report of a period.
#pragma once

#include "models/statistiques.h"
#include "services/caisse_service.h"

#include <QCoro/QCoroTask>
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include <array>
#include <optional>

class AuthService;

class StatistiquesService
{
public:
    explicit StatistiquesService(AuthService &auth)
        : _auth(auth)
        , _caisse(auth)
    {}

    // One row per day of the range, as the server computes them; empty on any failure.
    QCoro::Task<QList<StatJour>> getDonneesByPlage(QDate debut, QDate fin);
    // The same rows, where the restaurant, the laundry, the pool and the games closed their cash desk
    // on a day, with the closings' system totals in place of the server's revenue of that department.
    QCoro::Task<QList<StatJour>> getDonneesByPlageEnrichi(QDate debut, QDate fin);
    // Those rows, and the cash desks whose closings could not be read ("restaurant", "pressing",
    // "piscine", "jeux", in that order): on every day their revenue is the server's own, which the
    // screens and the report say beside the figures (avisArretsNonLus).
    struct DonneesEnrichies
    {
        QList<StatJour> jours;
        QStringList arretsNonLus;
    };
    QCoro::Task<DonneesEnrichies> getDonneesEnrichies(QDate debut, QDate fin);
    // What stands beside figures made without the closings of those desks: a title and a sentence that
    // names them ("Restaurant et Piscine"); an empty text when every closing was read.
    static QString titreArretsNonLus();
    static QString avisArretsNonLus(const QStringList &caisses);
    // The closings of the restaurant, the laundry, the pool and the games, in that order, folded into
    // the rows as getDonneesByPlageEnrichi does: a closing counts on the day its period ends, within the
    // range.
    static constexpr std::size_t nbServicesEncaisses = 4;
    using ArretsEncaisses = std::array<QList<ArretTotal>, nbServicesEncaisses>;
    static QList<StatJour> enrichir(const QList<StatJour> &jours, const ArretsEncaisses &arrets, QDate debut,
                                    QDate fin);
    // The reports the server lists, in its order; empty on any failure. A row that cannot be read is left
    // out, the others kept.
    QCoro::Task<QList<RapportGenere>> getRapports();
    // The same, with the number of rows left out, so that a screen can say that some are missing.
    struct RapportsLus
    {
        QList<RapportGenere> rapports;
        int illisibles = 0;
    };
    QCoro::Task<RapportsLus> getRapportsLus();
    // The taxes collected from the first to the last day; nothing on any failure.
    QCoro::Task<std::optional<StatTaxes>> getStatTaxes(QDate debut, QDate fin);

private:
    struct Encaissements
    {
        ArretsEncaisses arrets;
        QStringList nonLus;
    };
    QCoro::Task<Encaissements> _arretsEncaisses();
    // The year as a plain number, then the month and the day on two digits: "2025-03-05".
    static QString _dateKey(QDate date);

    AuthService &_auth;
    CaisseService _caisse;
};
