// What the settings service tests share: a way to wait for an operation that may raise.
#pragma once

#include <QCoro/QCoroTask>
#include <QString>

#include <exception>
#include <optional>

// How an operation ended: its value, or the message of what it raised. QCoro::waitFor cannot wait
// for a task that raises, nor for a result that has no default value; this can.
template <typename T> struct Issue
{
    std::optional<T> valeur;
    std::optional<QString> erreur;
};

template <typename T> QCoro::Task<Issue<T>> issue(QCoro::Task<T> operation)
{
    Issue<T> out;
    try {
        out.valeur = co_await std::move(operation);
    } catch (const std::exception &e) {
        out.erreur = QString::fromUtf8(e.what());
    }
    co_return out;
}

template <typename T> Issue<T> attendre(QCoro::Task<T> operation)
{
    return QCoro::waitFor(issue(std::move(operation)));
}
