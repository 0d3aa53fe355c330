// A run of several money steps (a room or a conference check-out). Every run has the same shape:
//
//     QCoro::Task<std::optional<Records>> charger() const;        // what the server holds now; nothing
//                                                                  // when one of its reads failed
//     QCoro::Task<Api::RunOutcome<Records>> executer(Saisie) const; // reads again, derives what is left,
//                                                                  // and runs it, each step once
//
// A run keeps no memory of its own between two attempts: which steps are done comes from the server's
// records, read when the dialog opens and again before each attempt, so that a dialog closed and opened
// again continues where the server stands. Each money step goes through an Api::WriteOnce (see
// write_once.h); the steps that only set a state (a folio closed, a status changed) are sent again
// harmlessly. The one thing a run keeps is a money step whose outcome is unknown, and it keeps it for the
// record (the folio, the booking), not for itself (Api::UnknownSteps, unknown_steps.h): before it plans,
// a run settles such a step on the records it has read, and sends nothing while it stays unknown.
#pragma once

#include "services/write_once.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QString>

#include <functional>
#include <optional>

namespace Api {

// One step of a run, as far as the run knows.
struct RunStep
{
    QString label; // "Paiement", "Clôture du folio"...
    bool done = false;
};

// How a run ended.
template <typename Records> struct RunOutcome
{
    // Done when every step is; otherwise that of the first step not done (its message names the step).
    WriteOutcome outcome;
    QList<RunStep> steps;
    // What the server held when the run last read it; nothing when that read failed.
    std::optional<Records> records;
};

// A step to run: its label, and what sends it once.
struct Step
{
    QString label;
    std::function<QCoro::Task<WriteOutcome>()> send;
};

// Runs the steps in order, each once, and stops at the first that is not done: its outcome, with the step's
// label before its message ("Paiement : …"), and every step with what is known of it.
QCoro::Task<std::pair<WriteOutcome, QList<RunStep>>> runSteps(QList<Step> steps);

} // namespace Api
