// The activity reports generated on this workstation, with their documents, for the session that made
// them: newest first, kept in memory only. A sign-out, or a session into another hotel or server, drops
// them all, so that one hotel's reports never show in another's.
#pragma once

#include "models/statistiques.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>

#include <optional>

class AuthService;

class RapportsSession
{
public:
    // The store of the session that auth holds now (one per process).
    static RapportsSession &de(AuthService &auth);

    const QList<RapportGenere> &rapports() const { return _rapports; }
    std::optional<QByteArray> pdf(qint64 id) const;
    // Puts the report at the head of the list, its document under its id.
    void ajouter(const RapportGenere &rapport, const QByteArray &pdf);

    // The entries to show: these, then the server's that none of these stands for, in the server's order.
    QList<RapportGenere> avec(const QList<RapportGenere> &serveur) const;

private:
    RapportsSession() = default;
    void vider();

    QString _cle; // server, hotel and token of the session the entries belong to
    QList<RapportGenere> _rapports;
    QHash<qint64, QByteArray> _pdfs;
};
