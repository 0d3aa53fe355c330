// The invoice of a room stay as a PDF document (A4 or A5), from its folio and the hotel's configuration,
// signed with the name and role of the user who prints it.
#pragma once

#include "pdf/pdf_layout.h"

#include <QByteArray>
#include <QCoro/QCoroTask>
#include <QDate>
#include <QList>
#include <QPointer>
#include <QString>

class FactureMiseEnPage;
struct TotauxSejour;
class QNetworkAccessManager;
struct ConfigHotel;
struct Folio;

class FacturePdf
{
public:
    FacturePdf() = delete;

    // Fetches the hotel's logo (once per address for the run, through the session's network access),
    // then lays the invoice out, dated today. Throws Pdf::FontError when a face cannot be read.
    static QCoro::Task<QByteArray> generer(Folio folio, ConfigHotel config, QString userNomComplet,
                                           QString roleLabel, QPointer<QNetworkAccessManager> network);

    // The invoice itself: logo holds the picture's bytes (empty for none). Throws Pdf::FontError.
    static QByteArray document(const Folio &folio, const ConfigHotel &config, const QString &userNomComplet,
                               const QString &roleLabel, const QByteArray &logo, const QDate &aujourdhui);

    // The folio id on at least 6 digits: 42 gives "000042".
    static QString numero(int folioId);
    // The French label of a payment mode; an unknown mode is its own label.
    static QString labelMode(const QString &mode);

private:
    static Pdf::Node _blocClient(const FactureMiseEnPage &page, const Folio &folio, const QString &numero,
                                 const QDate &aujourdhui, double montantDu, double totalPaye, double reste);
    static Pdf::Node _tableauCharges(const FactureMiseEnPage &page, const Folio &folio,
                                     const ConfigHotel &config, const TotauxSejour &totaux);
    static QList<Pdf::Node> _paiements(const Folio &folio, const FactureMiseEnPage &page, double totalPaye,
                                       double reste);
};
