// Folios: read a reservation's folio, record a payment, close it, and post other departments'
// charges to a room.
#pragma once

#include "models/folio.h"

#include <QCoro/QCoroTask>
#include <QString>

#include <optional>

class AuthService;

class FacturationService
{
public:
    explicit FacturationService(AuthService &auth)
        : _auth(auth)
    {}

    // Nothing when the reservation has no folio or on any failure.
    QCoro::Task<std::optional<Folio>> getFolioParReservation(int reservationId);
    QCoro::Task<bool> enregistrerPaiement(int folioId, QString mode, double montant,
                                          std::optional<QString> reference = std::nullopt);
    QCoro::Task<bool> cloturerFolio(int folioId);
    // One line of quantity 1 on the folio of the room numbered chambreNumero; sourceRef names its
    // origin ("restaurant:57").
    QCoro::Task<bool> transfererVersChambres(QString chambreNumero, QString type, QString description,
                                             double prixUnitaire, QString sourceRef);

private:
    AuthService &_auth;
};
