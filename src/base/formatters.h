// The text formats shared by every screen, document and ticket: amounts, times, dates, people's names.
#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>

class Formatters
{
public:
    Formatters() = delete;

    // Whole amount with French grouping and the currency: "1 234 568 FCFA" (U+202F between groups,
    // U+00A0 before "FCFA"); halves go upward in absolute value; "NaN" for a value that is no number.
    static QString montant(double amount);
    // A tax rate in percent as it stands, without the sign: "18", "5,5", "12,25" (at most two decimals,
    // a French decimal comma, no trailing zero).
    static QString taux(double percent);

    // "HH:mm".
    static QString heure(const QDateTime &t);
    // "dd/MM/yyyy".
    static QString dateNum(const QDateTime &t);
    static QString dateNum(QDate date);
    // "lundi 5 janvier 2026".
    static QString dateJour(const QDateTime &t);
    static QString dateJour(QDate date);
    // "5 janv. 2026".
    static QString dateCompact(const QDateTime &t);
    static QString dateCompact(QDate date);

    // Each word capitalised, the rest in lower case, words joined by one space: "Jean-paul Marie".
    static QString prenom(const QString &text);
    // Trimmed and in capitals: "DUPONT".
    static QString nomFamille(const QString &text);
};
