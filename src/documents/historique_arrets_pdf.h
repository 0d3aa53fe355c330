// The history of a department's cash closings as a PDF document: A4 landscape, a title naming the
// department, the period the filters chose, when it was exported, and one table row per closing with
// the system, counted and gap amounts of each payment mode.
#pragma once

#include "models/caisse.h"

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

class HistoriqueArretsPdf
{
public:
    HistoriqueArretsPdf() = delete;

    // The closings as given (already filtered), du and au the date filters when set, exporteLe the
    // moment of the export. Throws Pdf::FontError when a Roboto face cannot be read.
    static QByteArray generer(const QString &service, const QList<ArretHistorique> &arrets,
                              std::optional<QDate> du, std::optional<QDate> au, const QDateTime &exporteLe);

    // The fourteen cells of a closing's row, as the table writes them.
    static QStringList ligne(const ArretHistorique &arret);

    // "Hébergement", …, "Salles de conférence"; another code unchanged.
    static QString labelService(const QString &code);
    // A bound of a closed period: "dd/MM/yyyy HH:mm", or "—" for a date before 2010, which the server
    // writes for a bound it does not know.
    static QString periodeStr(const QDateTime &moment);
    // The day and the time of a closing; "—" and nothing when the server gave no moment.
    static QString jourStr(const QDateTime &moment);
    static QString heureStr(const QDateTime &moment);
    // A gap: "+" and the amount above 0; 0 without a sign; a negative one with its minus sign.
    static QString ecartStr(double ecart);
    // "Période : toutes les dates", or the bounds with "—" for the one not set.
    static QString lignePeriode(std::optional<QDate> du, std::optional<QDate> au);
    // "arrets_<department>_dd-MM-yyyy.pdf".
    static QString nomFichier(const QString &service, const QDate &jour);
};
