// Waiting in a test for an operation that may raise: QCoro::waitFor cannot wait for a task that
// throws, nor for a result without a default value.
#pragma once

#include <QCoro/QCoroTask>
#include <QString>

#include <exception>
#include <optional>

// How an operation ended: its value, or the text of what it raised.
template <typename T> struct Outcome
{
    std::optional<T> value;
    std::optional<QString> error;

    bool raised() const { return error.has_value(); }
};

template <typename T> QCoro::Task<Outcome<T>> outcomeOf(QCoro::Task<T> operation)
{
    Outcome<T> out;
    try {
        out.value = co_await std::move(operation);
    } catch (const std::exception &e) {
        out.error = QString::fromUtf8(e.what());
    }
    co_return out;
}

// Starts nothing itself: the operation is already running; this only waits for it.
template <typename T> Outcome<T> awaitOutcome(QCoro::Task<T> operation)
{
    return QCoro::waitFor(outcomeOf(std::move(operation)));
}
