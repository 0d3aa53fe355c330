// The police registration forms of a set of stays: two forms side by side on each A4 page, to be cut in
// half, each with the hotel's identity, the guest, the stay and the trip, and room to sign and stamp.
#pragma once

#include <QByteArray>
#include <QDate>
#include <QList>
#include <QString>

#include <optional>

struct Sejour;

class FichePoliceService
{
public:
    FichePoliceService() = delete;

    // One form per stay, in the order given; an odd count ends with a blank form. aujourdhui dates the
    // forms whose stay has no entry date. Throws Pdf::FontError when a Roboto face cannot be read.
    static QByteArray generer(const QString &adresse, const QString &nom, const QString &telephone,
                              const QList<Sejour> &sejours, const QDate &aujourdhui);

    // A stored date or date-time ("2026-03-10", "2026-03-10T14:30:00", "2026-03-10 14:30:00") as its
    // calendar day; nothing for an empty or unreadable text.
    static std::optional<QDate> lireDate(const QString &texte);
    // A date as the form prints it: "dd/MM/yyyy" for an ISO date or date-time, the text unchanged when
    // it reads as neither, nothing for an empty text.
    static QString fmt(const QString &texte);
    // "N° 0007": the id on at least four digits, a single space for a stay not saved.
    static QString numero(int id);
};
