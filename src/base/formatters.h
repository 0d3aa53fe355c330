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

    // A stock quantity: a whole number without decimals (12), any other rounded to decimales with a point
    // (2.5); "NaN" for a value that is no number.
    static QString quantite(double value, int decimales = 1);
    // A date and time written by the server ("2025-06-16 14:30:00", ISO 8601, a space accepted between
    // date and time) as "16/06/2025 14:30", in the zone it was written in; any other text unchanged.
    static QString dateHeureTexte(const QString &texte);

    // Each word capitalised, the rest in lower case, words joined by one space: "Jean-paul Marie".
    static QString prenom(const QString &text);
    // Trimmed and in capitals: "DUPONT".
    static QString nomFamille(const QString &text);
    // A name as a key that tells people apart, not spellings: letter case, accents and the blanks around
    // and between words make no difference ("  Kaboré  Éloi" and "KABORE eloi" are one key).
    static QString cleNom(const QString &text);
    // One key per person, whether typed as new or picked from the register: family and given names
    // (cleNom of each), so that the same guest entered twice is one guest and two of one family are two.
    static QString clePersonne(const QString &nom, const QString &prenom);
};
