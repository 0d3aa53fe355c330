// Reads and saves the hotel's clients, and reads a client's stays.
#include "services/clients_service.h"

#include "base/json_body.h"
#include "services/api_client.h"

using namespace Qt::StringLiterals;

// Reads the whole client list from get_clients.php through Api::readList, on the endpoint built
// from the session held in _auth.
QCoro::Task<QList<Client>> ClientsService::getClients()
{
    return Api::readList<Client>(Api::endpoint(_auth), u"get_clients.php"_s);
}

QCoro::Task<bool> ClientsService::saveClient(Client client)
{
    // An id below 1 (0, or any negative placeholder) is sent as an empty std::optional<int>, the
    // case the header gives as creating a new client; a client with id 7 is sent with 7, so it
    // saves that existing record. The other fields are added as they stand.
    const QByteArray body = JsonBody()
                                .add(u"id", client.id < 1 ? std::optional<int>() : client.id)
                                .add(u"nom", client.nom)
                                .add(u"prenom", client.prenom)
                                .add(u"telephone", client.telephone)
                                .add(u"nationalite", client.nationalite)
                                .add(u"date_naissance", client.dateNaissance)
                                .add(u"lieu_naissance", client.lieuNaissance)
                                .add(u"profession", client.profession)
                                .add(u"type_piece", client.typePiece)
                                .add(u"numero_piece", client.numeroPiece)
                                .add(u"date_delivrance", client.dateDelivrance)
                                .add(u"lieu_delivrance", client.lieuDelivrance)
                                .toJson();
    // The bool is whatever Api::command makes of save_client.php's reply to this body.
    return Api::command(Api::endpoint(_auth), u"save_client.php"_s, body);
}

QCoro::Task<QList<Sejour>> ClientsService::getSejoursClient(int clientId)
{
    // The id goes as the client_id query item in decimal, so client 42 asks get_sejours.php for
    // client_id=42.
    return Api::readList<Sejour>(Api::endpoint(_auth), u"get_sejours.php"_s,
                                 Api::query({{u"client_id"_s, QString::number(clientId)}}));
}
