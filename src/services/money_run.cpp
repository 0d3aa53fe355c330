// A run of several money steps.
#include "services/money_run.h"

using namespace Qt::StringLiterals;

namespace Api {

// Each step's send is awaited only after the step before it came back done, so no step starts
// while an earlier one is not done.
QCoro::Task<std::pair<WriteOutcome, QList<RunStep>>> runSteps(QList<Step> steps)
{
    // Every label is listed as not done before anything is sent, so an early stop still returns
    // all steps, marked done only up to the failing one.
    QList<RunStep> etat;
    for (const Step &step : steps)
        etat.append(RunStep{step.label, false});
    for (qsizetype i = 0; i < steps.size(); ++i) {
        WriteOutcome outcome = co_await steps[i].send();
        if (!outcome.done()) {
            // An empty message stays empty rather than becoming a bare label and colon.
            if (!outcome.message.isEmpty())
                outcome.message = steps[i].label + u" : "_s + outcome.message;
            co_return std::pair{outcome, etat};
        }
        etat[i].done = true;
    }
    co_return std::pair{WriteOutcome::made(), etat};
}

} // namespace Api
