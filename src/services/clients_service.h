// Reads and saves the hotel's clients, and reads a client's stays.
#pragma once

#include "models/client.h"
#include "models/sejour.h"

#include <QCoro/QCoroTask>
#include <QList>

class AuthService;

class ClientsService
{
public:
    explicit ClientsService(AuthService &auth)
        : _auth(auth)
    {}

    QCoro::Task<QList<Client>> getClients();
    // True when saved; a client whose id is below 1 is created.
    QCoro::Task<bool> saveClient(Client client);
    QCoro::Task<QList<Sejour>> getSejoursClient(int clientId);

private:
    AuthService &_auth;
};
