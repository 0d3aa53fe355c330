// Shared by the read benchmarks: a JSON reply as the network layer hands it over once its bytes have
// arrived, so that a step can time the reading alone.
#pragma once

#include "services/api_client.h"

#include <QByteArray>

inline Api::HttpReply jsonReply(const QByteArray &body, const QByteArray &contentType = "application/json")
{
    Api::HttpReply reply;
    reply.reached = true;
    reply.status = 200;
    reply.body = body;
    reply.contentType = contentType;
    return reply;
}
