// The one way a widget starts server work and continues with its result. The continuation runs only
// while the widget lives, so no screen guards its own members after an await; whatever the work or the
// continuation throws ends in the red message bar instead of vanishing with a detached task.
//
//     Async::when(this, service.getCreances(), [this](QList<Creance> creances) { _afficher(creances); });
#pragma once

#include "widgets/message_bar.h"

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <exception>
#include <type_traits>
#include <utility>

namespace Async {

// The red message for an exception that escaped a continuation (what() is often English or empty).
QString failureText(const std::exception *error);
void reportFailure(QWidget *context, const std::exception *error);

namespace detail {
template <typename T, typename Then>
QCoro::Task<> follow(QPointer<QWidget> context, QCoro::Task<T> task, Then then)
{
    try {
        if constexpr (std::is_void_v<T>) {
            co_await std::move(task);
            if (context)
                then();
        } else {
            T value = co_await std::move(task);
            if (context)
                then(std::move(value));
        }
    } catch (const std::exception &error) {
        if (context)
            reportFailure(context, &error);
    } catch (...) {
        if (context)
            reportFailure(context, nullptr);
    }
}
} // namespace detail

// Awaits task, then runs then(result) if context still exists.
template <typename T, typename Then> void when(QWidget *context, QCoro::Task<T> task, Then then)
{
    detail::follow(QPointer<QWidget>(context), std::move(task), std::move(then));
}

// Runs task to its end for context, reporting what it throws.
inline void run(QWidget *context, QCoro::Task<> task)
{
    when(context, std::move(task), [] {});
}

} // namespace Async
