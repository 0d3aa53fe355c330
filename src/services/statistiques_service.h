// The statistics on the server: the figures of each day of a range, corrected with the cash
// closings, the generated reports and the tax report of a period.
#pragma once

#include "models/statistiques.h"
#include "services/caisse_service.h"

#include <QCoro/QCoroTask>
#include <QDate>
#include <QHash>
#include <QList>
#include <QString>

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
    QCoro::Task<QList<RapportGenere>> getRapports();
    // The taxes collected from the first to the last day; nothing on any failure.
    QCoro::Task<std::optional<StatTaxes>> getStatTaxes(QDate debut, QDate fin);

private:
    // Day key, then department code, then the system total of its closings ending that day.
    using RevenusParJour = QHash<QString, QHash<QString, double>>;

    QCoro::Task<RevenusParJour> _caisseRevenusParDate(QDate debut, QDate fin);
    // The year as a plain number, then the month and the day on two digits: "2025-03-05".
    static QString _dateKey(QDate date);

    AuthService &_auth;
    CaisseService _caisse;
};
