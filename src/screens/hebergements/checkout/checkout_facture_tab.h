// The "Facture" tab of the room check-out: the folio as an invoice (its charges, its tax totals, the
// payments it holds) and the preview of the printed invoice; and the totals box the "Paiement" tab
// shows too.
#pragma once

#include "documents/checkout_montants.h"
#include "models/config_hotel.h"
#include "models/folio.h"
#include "models/reservation.h"

#include <QByteArray>
#include <QCoro/QCoroTask>
#include <QWidget>

#include <optional>

class AuthService;
class QFrame;

class CheckoutFactureTab : public QWidget
{
    Q_OBJECT

public:
    // config is the hotel's configuration the dialog read: the printed invoice agrees with the figures
    // on screen, and a read that fails at preview time cannot print it on default settings.
    CheckoutFactureTab(AuthService &auth, const Reservation &reservation, const std::optional<Folio> &folio,
                       const CheckoutMontants &montants, const ConfigHotel &config,
                       QWidget *parent = nullptr);

    // The tax totals, or none when the stay has neither VAT nor tourist tax. The invoice's box ends on
    // "Total TTC" (and "Total à payer" with the tourist tax); the payment tab's always on "Total à payer".
    static QFrame *boiteTotaux(const CheckoutMontants &montants, bool facture, QWidget *parent);

private:
    // The stay invoice, on the hotel's configuration the dialog read.
    static QCoro::Task<QByteArray> _genererFacturePdf(AuthService &auth, Folio folio, ConfigHotel config);
};
