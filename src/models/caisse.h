// The cash desk's records: the open takings period of a department and its stored closings.
#pragma once

#include <QDateTime>
#include <QJsonObject>
#include <QList>
#include <QString>

#include <optional>

// Amounts come in four payment-mode buckets: cash (especes), mobile money (mobile), card (carte) and
// charges posted to room folios (transfert), which nobody counts at closing.

// One payment of the open period.
struct CaisseTransaction
{
    CaisseTransaction(QDateTime createdAt, double montant, std::optional<QString> modeReglement,
                      QString reference);
    static CaisseTransaction fromJson(const QJsonObject &row);

    QDateTime createdAt;
    double montant;
    std::optional<QString> modeReglement;
    QString reference;
};

// The takings of one department since its last closing.
// Its start, and the bounds and moment of a closing, are invalid when the server sent none (or a zero
// date): the period's start is then "not defined", a bound "—".
struct CaisseArretData
{
    CaisseArretData(std::optional<QDateTime> depuis, int nbTransactions, double sysEspeces, double sysMobile,
                    double sysCarte, double sysTransfert, QList<CaisseTransaction> transactions);
    // Reads the whole reply, whose "data" must be an object.
    static CaisseArretData fromJson(const QJsonObject &reply);

    double sysTotal() const { return sysEspeces + sysMobile + sysCarte + sysTransfert; }

    // The start of the period; none when the server gives none it can read (a department never closed, a
    // zero date): a period without start is never taken for one that starts now.
    std::optional<QDateTime> depuis;
    int nbTransactions;
    double sysEspeces;
    double sysMobile;
    double sysCarte;
    double sysTransfert;
    QList<CaisseTransaction> transactions;
};

// One stored closing: the system totals, what was counted and the differences the server stored.
struct ArretHistorique
{
    ArretHistorique(QDateTime periodeDebut, QDateTime periodeFin, double sysEspeces, double sysMobile,
                    double sysCarte, double sysTransfert, double cntEspeces, double cntMobile,
                    double cntCarte, double ecartEspeces, double ecartMobile, double ecartCarte,
                    int nbTransactions, std::optional<QString> agentNom, QDateTime createdAt, int id = 0);
    static ArretHistorique fromJson(const QJsonObject &row);

    // Room charges included; what was counted plays no part.
    double sysTotal() const { return sysEspeces + sysMobile + sysCarte + sysTransfert; }

    QDateTime periodeDebut;
    QDateTime periodeFin; // the closing moment
    double sysEspeces;
    double sysMobile;
    double sysCarte;
    double sysTransfert;
    double cntEspeces;
    double cntMobile;
    double cntCarte;
    double ecartEspeces; // counted minus system
    double ecartMobile;
    double ecartCarte;
    int nbTransactions;
    std::optional<QString> agentNom;
    QDateTime createdAt;
    int id; // 0 when the server gives none

    // Whether two entries are the same closing: by id, else by when it was made and closed.
    bool memeArret(const ArretHistorique &autre) const;
};

// What the statistics keep of a stored closing: when its period ends and its system total. A year of
// closings is read for every chart, so the rest of the record is not built; a row that would fail the
// full record fails this one too.
struct ArretTotal
{
    static ArretTotal fromJson(const QJsonObject &row);

    QDateTime periodeFin;
    double sysTotal; // as ArretHistorique::sysTotal
};
