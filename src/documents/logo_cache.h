// The hotel's logo for an invoice, fetched once per address for the life of the process.
#pragma once

#include <QByteArray>
#include <QCoro/QCoroTask>
#include <QPointer>
#include <QString>

class QNetworkAccessManager;

// One entry: the last address fetched with success and its bytes. Each kind of invoice keeps its own
// for the whole run, so a cache must outlive every fetch it starts.
class LogoCache
{
public:
    // The picture at address: the cached bytes when it is the cached address, else one GET without
    // any of the session's headers (5 s). An empty address, a failed request, a status other than 200
    // or bytes that are no picture give nothing and leave the cache as it was.
    QCoro::Task<QByteArray> logo(QPointer<QNetworkAccessManager> network, QString adresse);

private:
    QString _adresse;
    QByteArray _octets;
};
