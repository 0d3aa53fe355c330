// The activity reports generated during a session.
#include "services/rapports_session.h"

#include "services/auth_service.h"

#include <QPointer>

using namespace Qt::StringLiterals;

namespace {

QString cleDeSession(const AuthService &auth)
{
    if (!auth.isConnecte())
        return {};
    // The key joins server URL, hotel id (-1 when there is none) and token; it is empty when
    // signed out, and a new token counts as another session.
    return auth.serverUrl() + u'\n' + QString::number(auth.hotelId().value_or(-1)) + u'\n' + *auth.token();
}

} // namespace

RapportsSession &RapportsSession::de(AuthService &auth)
{
    static RapportsSession store;
    static QPointer<AuthService> suivi;
    // The changed handler is connected once per AuthService; the QPointer turns null if that
    // object is destroyed, so a later one is connected anew.
    if (suivi != &auth) {
        suivi = &auth;
        // The documents leave memory at the sign-out itself, not at the next visit of the tab.
        QObject::connect(&auth, &AuthService::changed, &auth, [&auth] {
            // vider also clears _cle, so the next call to de stores the new session's key.
            if (cleDeSession(auth) != store._cle)
                store.vider();
        });
    }
    const QString cle = cleDeSession(auth);
    // Checked on every call as well, so the store returned always belongs to the current key.
    if (cle != store._cle) {
        store.vider();
        store._cle = cle;
    }
    return store;
}

void RapportsSession::vider()
{
    _cle.clear();
    _rapports.clear();
    _pdfs.clear();
}

std::optional<QByteArray> RapportsSession::pdf(qint64 id) const
{
    const auto it = _pdfs.constFind(id);
    if (it == _pdfs.cend())
        return std::nullopt;
    return *it;
}

void RapportsSession::ajouter(const RapportGenere &rapport, const QByteArray &pdf)
{
    _rapports.prepend(rapport);
    _pdfs.insert(rapport.id, pdf);
}

QList<RapportGenere> RapportsSession::avec(const QList<RapportGenere> &serveur) const
{
    // Server entries whose id has a document here are left out: local [7] and server [7, 5] give
    // [7 (local), 5].
    QList<RapportGenere> liste = _rapports;
    for (const RapportGenere &r : serveur)
        if (!_pdfs.contains(r.id))
            liste.append(r);
    return liste;
}
