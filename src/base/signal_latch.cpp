// Waits, with a time limit, for the first of several signals of an object.
#include "base/signal_latch.h"

#include <QTimer>

#include <algorithm>

SignalLatch::~SignalLatch()
{
    // A waiter left on a latch that goes away is never resumed, as a wait on a destroyed object would not
    // be: its owner keeps the latch alive while anyone waits on it.
    for (const Waiter &w : std::as_const(_waiting))
        delete w.timer;
}

void SignalLatch::release()
{
    _released = true;
    if (_waiting.isEmpty())
        return;
    for (const Waiter &w : std::as_const(_waiting))
        w.timer->stop();
    // A call queued by an earlier release may reach a later wait: it resumes only a released one.
    QMetaObject::invokeMethod(
        this,
        [this] {
            if (_released)
                resumeAll();
        },
        Qt::QueuedConnection);
}

void SignalLatch::Wait::await_suspend(std::coroutine_handle<> waiting)
{
    auto *timer = new QTimer(latch);
    timer->setSingleShot(true);
    QObject::connect(timer, &QTimer::timeout, latch, [latch = latch, timer] { latch->timedOut(timer); });
    latch->_waiting.append({waiting, this, timer});
    timer->start(timeout);
}

void SignalLatch::resumeAll()
{
    // Every waiter is taken off before the first resumes: a resumed coroutine may destroy the latch, so
    // nothing of it is touched after the first resume.
    const QList<Waiter> waiting = std::exchange(_waiting, {});
    for (const Waiter &w : waiting) {
        delete w.timer;
        w.wait->released = true;
    }
    for (const Waiter &w : waiting)
        w.handle.resume();
}

void SignalLatch::timedOut(QTimer *timer)
{
    const auto w = std::find_if(_waiting.cbegin(), _waiting.cend(),
                                [timer](const Waiter &waiter) { return waiter.timer == timer; });
    if (w == _waiting.cend())
        return;
    const Waiter waiter = *w;
    _waiting.erase(w);
    timer->deleteLater();
    waiter.wait->released = false;
    waiter.handle.resume();
}
