// How the writes of a stateful test server go wrong: a test names the write (its script and its rank among
// the writes to that script) and the way it fails; the server asks, for each write it receives, whether to
// record it and what to answer.
#pragma once

#include "base/clock.h"
#include "base/literals.h"
#include "support/fake_server.h"

#include <QHash>
#include <QList>
#include <QMetaType>
#include <QString>

#include <chrono>
#include <utility>

class PannesEcriture
{
public:
    enum class Panne
    {
        Aucune,
        Tardive,     // recorded, the reply never reaches the client before its time-out
        Coupee,      // recorded, then the connection closes without reply
        CoupeeAvant, // the connection closes before the script ran: nothing recorded
        Refusee,     // refused with a message: nothing recorded
        Erreur,      // the script fails with an HTTP 500 before it records anything
        Retenue,     // recorded, the reply waits until the test releases it (FakeServer::release)
        Lente,       // cut off before any reply, and recorded only once the client has given up and read back
                     // (a slow script that finishes after the client stopped waiting): the test says when
        ErreurApres, // recorded, then the script fails with an HTTP 500 page
    };

    // The rang-th write to script from now (1 for the next) goes wrong that way.
    void prevoir(const QString &script, Panne panne, int rang = 1)
    {
        _prevues[script].append({_ecritures.value(script) + rang, panne});
    }

    // Counts one more write to script and tells how it goes wrong.
    Panne recevoir(const QString &script)
    {
        const int rang = ++_ecritures[script];
        for (const auto &[r, panne] : _prevues.value(script))
            if (r == rang)
                return panne;
        return Panne::Aucune;
    }
    int ecritures(const QString &script) const { return _ecritures.value(script); }

    // Whether the server records a write that goes wrong that way.
    static bool enregistree(Panne panne)
    {
        return panne != Panne::Refusee && panne != Panne::CoupeeAvant && panne != Panne::Erreur &&
               panne != Panne::Lente;
    }

    // What the client gets for a write that went that way: for one the server did not record, a refusal,
    // a cut or an error page; for one it recorded, reponse itself, late or cut off.
    static FakeReply reponse(Panne panne, const FakeReply &reponse)
    {
        using namespace Qt::StringLiterals;
        switch (panne) {
        case Panne::Refusee:
            return FakeReply::error(u"Refusé pour le test"_s);
        case Panne::CoupeeAvant:
        case Panne::Coupee:
            return FakeReply::drop();
        case Panne::Erreur:
        case Panne::ErreurApres:
            return FakeReply::html(500);
        case Panne::Lente:
            return FakeReply::drop();
        case Panne::Tardive:
            // Never answered: under a SignedInSession the client's wait ends at once, as its time-out
            // would, whatever the machine's load; elsewhere its own time-out ends it.
            return FakeReply::timeOut();
        case Panne::Retenue:
            return reponse.heldUntilReleased();
        case Panne::Aucune:
            break;
        }
        return reponse;
    }

    // How late a late reply comes: after the longest time-out of the money writes, at the test's scale.
    static std::chrono::milliseconds retard()
    {
        using namespace std::chrono_literals;
        return Clock::scaled(30s) + 300ms;
    }

private:
    QHash<QString, QList<std::pair<int, Panne>>> _prevues; // script → (rank, fault)
    QHash<QString, int> _ecritures;                        // writes received per script
};

Q_DECLARE_METATYPE(PannesEcriture::Panne)
