// The charges to a room that the session still holds for a stay.
#include "services/charges_sejour.h"

#include "base/formatters.h"
#include "services/loisirst_service.h"
#include "services/pressing_service.h"
#include "services/restaurant_service.h"

using namespace Qt::StringLiterals;

namespace ChargesSejour {

const QStringList &modules()
{
    // The list is built once, on first use.
    static const QStringList liste{RestaurantService::module, PressingService::module,
                                   LoisirstService::module};
    return liste;
}

bool pourSejour(const SessionRuns::Run &run, int reservationId)
{
    const QJsonObject &d = run.data;
    // A reservation id of zero or below never matches, and neither does a run from any other
    // module.
    if (reservationId <= 0 || !modules().contains(run.module))
        return false;
    // A run needs both a non-empty room and the same reservation id. A charge with no room is
    // never one for the stay.
    if (d.value(u"chambre").toString().isEmpty() || d.value(u"reservation_id").toInt() != reservationId)
        return false;
    // A missing "report" object reads as not done, so the run still counts.
    return !d.value(u"report").toObject().value(u"fait").toBool();
}

QList<SessionRuns::Run> retenues(const SessionRuns &runs, int reservationId)
{
    QList<SessionRuns::Run> charges;
    // The order is restaurant, then laundry, then leisure, each in the order runs() gives its
    // runs.
    for (const QString &module : modules())
        for (const SessionRuns::Run &run : runs.runs(module))
            if (pourSejour(run, reservationId))
                charges.append(run);
    return charges;
}

QString description(const SessionRuns::Run &run)
{
    const QString texte = run.data.value(u"description").toString();
    // Without a description, the run's key stands in, so the line is never blank.
    return texte.isEmpty() ? run.key : texte;
}

double montant(const SessionRuns::Run &run)
{
    return run.data.value(u"montant").toDouble();
}

QString texte(const SessionRuns::Run &run)
{
    const QString quoi = description(run) + u" — "_s + Formatters::montant(montant(run));
    // Without a recorded step the line names "envoi"; otherwise the step is shown in lower case.
    const QString etape = run.step.isEmpty() ? u"envoi"_s : run.step.toLower();
    switch (run.state) {
    case SessionRuns::State::InFlight:
        return u"%1 : %2 en cours…"_s.arg(quoi, etape);
    case SessionRuns::State::Unknown:
        return u"%1 : résultat inconnu (%2)"_s.arg(quoi, etape);
    case SessionRuns::State::Owed:
        break;
    }
    // Only Owed reaches this point: its run's message, when there is one, follows in parentheses.
    const QString texte = quoi + u" : pas encore sur le folio"_s;
    return run.message.isEmpty() ? texte : texte + u" ("_s + run.message + u')';
}

QCoro::Task<Api::WriteOutcome> reprendre(AuthService &auth, SessionRuns::Run run, SessionRuns::Mode mode)
{
    if (run.module == RestaurantService::module) {
        RestaurantService service(auth);
        // Each service lives in its own branch and stays alive until its task has been awaited.
        QCoro::Task<Api::WriteOutcome> repris =
            service.reprendre(run.data.value(u"commande_id").toInt(), mode);
        co_return co_await std::move(repris);
    }
    if (run.module == PressingService::module) {
        PressingService service(auth);
        QCoro::Task<Api::WriteOutcome> repris =
            service.reprendre(run.data.value(u"commande_id").toInteger(), mode);
        co_return co_await std::move(repris);
    }
    // A run from any other module is refused with an empty message, and nothing is sent.
    if (run.module != LoisirstService::module)
        co_return Api::WriteOutcome::refused(QString());
    LoisirstService service(auth);
    QCoro::Task<LoisirstService::Reglement> repris = service.reprendre(run.key, mode);
    const LoisirstService::Reglement reglement = co_await std::move(repris);
    // Settled, the posting tells; not settled, the settlement does.
    co_return reglement.report.value_or(reglement.reglement);
}

} // namespace ChargesSejour
