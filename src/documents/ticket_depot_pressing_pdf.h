// The deposit ticket of a laundry order: one A4 page holding the client's copy above and the hotel's copy
// below, cut apart along a dashed line; an order too long for half a page gives each copy pages of its
// own instead, its articles running over them. Each copy names the hotel, the order's code, the client (and
// the room), the service, the articles with their amounts, the totals with the tax they hold when the hotel
// is under the "RNI" regime, the deposit date and a line to sign.
#pragma once

#include "documents/tva_helper.h"
#include "models/pressing.h"
#include "pdf/pdf_layout.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>

class TicketPressingService
{
public:
    TicketPressingService() = delete;

    // What the ticket prints besides the order.
    struct Hotel
    {
        QString nom;
        QString adresse;   // the address line, empty for none
        QString telephone; // empty for none
        bool estRni = false;
        bool prixTtc = false; // the laundry's prices include the tax
        double tauxTva = 0.0; // the other-services rate, in percent
    };

    // The figures a copy prints: the totals as the payment dialog's recap box shows them for the same
    // order, and one amount per article that add up to the total over them ("Sous-total HT" with tax).
    struct Montants
    {
        bool avecTva = false;
        TvaResultat figures;
        QList<qint64> lignes;
    };
    static Montants _montants(const CommandePressing &commande, const Hotel &hotel);
    // Whether a copy fits in half the page, so that both stand on one page around the cut line.
    static bool tientSurUneDemiPage(const CommandePressing &commande, const Hotel &hotel);

    // Throws Pdf::FontError when a Roboto face cannot be read: no ticket then.
    static QByteArray generer(const CommandePressing &commande, const Hotel &hotel);

    // "PRESS-" and the id on at least five digits: 7 gives "PRESS-00007", 123456 "PRESS-123456".
    static QString code(qint64 id);
    // "Lavage", "Repassage", "Nettoyage à sec"; "Pressing" for "pressing" and any other value.
    static QString libelleService(const QString &typeService);
    // "dd/MM/yyyy - HH:mm".
    static QString _date(const QDateTime &moment);
    static QString _montant(double montant);

private:
    static Pdf::Node _buildTicket(const CommandePressing &commande, const QString &copie, const Hotel &hotel);
    static QList<Pdf::Node> _copieLongue(const CommandePressing &commande, const QString &copie,
                                         const Hotel &hotel);
    static Pdf::Node _separateur();
    static qreal hauteurCopie();
};
