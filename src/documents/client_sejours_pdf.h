// A client's stay history as an A4 document: the hotel's name, the client, the number of stays and the
// day of the export, then one table row per stay (arrival, departure, room, purpose).
#pragma once

#include <QByteArray>
#include <QDate>
#include <QList>
#include <QString>
#include <optional>

struct Client;
struct Sejour;

class ClientSejoursPdf
{
public:
    ClientSejoursPdf() = delete;

    // Throws Pdf::FontError when a Roboto face cannot be read.
    static QByteArray generer(const Client &client, const QList<Sejour> &sejours, const QString &nomHotel,
                              const QDate &aujourdhui);

    // An ISO date (with or without a time) written "d MMM yyyy" in French; an invalid date is none.
    static std::optional<QDate> lireDate(const QString &texte);
    static QString dateLongue(const QDate &date);
    // The shared file name: "sejours_" + the family name in lower case + "_" + the id + ".pdf".
    static QString nomFichier(const Client &client);
};
