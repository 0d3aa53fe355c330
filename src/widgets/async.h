// The one way a widget starts server work and continues with its result. Whatever the work or the
// continuation throws ends in the red message bar instead of vanishing with a detached task.
//
//     Async::when(this, service.getCreances(), [this](QList<Creance> creances) { _afficher(creances); });
//
// The rule: after every wait, a screen checks that it still exists before it touches anything of its
// own. A module's screen is deleted as soon as another module opens, a tab as soon as another tab shows,
// and a dialog's own event loop (printing, choosing a file) lets either happen before it returns. when()
// keeps the rule for its continuation, which runs only while the widget lives. A coroutine of the widget
// (a member run by run(), or awaited inside one) keeps it itself, at each co_await:
//
//     QCoro::Task<> Onglet::_generer()
//     {
//         QPointer<Onglet> self(this);
//         const QDate debut = _debut;                       // copied before the wait
//         const ConfigHotel config = co_await parametres.getConfig();
//         const QByteArray pdf = document(debut, config);   // locals only
//         if (!self)
//             co_return;
//         _generer->setBusy(false);                         // members after the check
//     }
//
// A member read after the wait, even one "just to build the document", is a use after free once the
// widget is gone. What must happen whatever becomes of the screen (money, a document kept in the
// session) uses locals only, or belongs to a service of the session.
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
