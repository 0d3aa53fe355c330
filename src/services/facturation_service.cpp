// Folios: read a reservation's folio, record a payment, close it, and post other departments'
// charges to a room.
#include "services/facturation_service.h"

#include "base/json_body.h"
#include "services/api_client.h"

using namespace Qt::StringLiterals;

QCoro::Task<std::optional<Folio>> FacturationService::getFolioParReservation(int reservationId)
{
    return Api::readOne<Folio>(Api::endpoint(_auth), u"get_folio_reservation.php"_s,
                               Api::query({{u"reservation_id"_s, QString::number(reservationId)}}));
}

QCoro::Task<bool> FacturationService::enregistrerPaiement(int folioId, QString mode, double montant,
                                                          std::optional<QString> reference)
{
    const QByteArray body = JsonBody()
                                .add(u"folio_id", folioId)
                                .add(u"mode", mode)
                                .add(u"montant", montant)
                                .add(u"reference", reference)
                                .toJson();
    return Api::command(Api::endpoint(_auth), u"payer_folio.php"_s, body);
}

QCoro::Task<bool> FacturationService::cloturerFolio(int folioId)
{
    return Api::command(Api::endpoint(_auth), u"cloturer_folio.php"_s,
                        JsonBody().add(u"folio_id", folioId).toJson());
}

QCoro::Task<bool> FacturationService::transfererVersChambres(QString chambreNumero, QString type,
                                                             QString description, double prixUnitaire,
                                                             QString sourceRef)
{
    const QByteArray body = JsonBody()
                                .add(u"chambre_numero", chambreNumero)
                                .add(u"type", type)
                                .add(u"description", description)
                                .add(u"quantite", 1)
                                .add(u"prix_unitaire", prixUnitaire)
                                .add(u"source_ref", sourceRef)
                                .toJson();
    return Api::command(Api::endpoint(_auth), u"transferer_vers_folio.php"_s, body);
}
