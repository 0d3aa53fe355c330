// The hotel's logo for an invoice, fetched once per address for the life of the process.
#include "documents/logo_cache.h"

#include "services/api_client.h"

#include <QImage>
#include <QUrl>

QCoro::Task<QByteArray> LogoCache::logo(QPointer<QNetworkAccessManager> network, QString adresse)
{
    if (adresse.isEmpty())
        co_return QByteArray();
    // Copies: QCoro 0.8 moves from a non-const lvalue handed to co_return, which would empty the cache.
    if (adresse == _adresse && !_octets.isEmpty())
        co_return QByteArray(_octets);
    const Api::HttpReply reponse = co_await Api::getAddress(network, QUrl(adresse));
    // A page of the server (an error page answered with 200) is no picture: the invoice goes without.
    if (!reponse.reached || reponse.status != 200 || QImage::fromData(reponse.body).isNull())
        co_return QByteArray();
    _adresse = adresse;
    _octets = reponse.body;
    co_return QByteArray(_octets);
}
