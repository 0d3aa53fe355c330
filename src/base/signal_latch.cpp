// Waits, with a time limit, for the first of several signals of an object.
#include "base/signal_latch.h"

SignalLatch::SignalLatch()
{
    _timer.setSingleShot(true);
    connect(&_timer, &QTimer::timeout, this, &SignalLatch::resume);
}

void SignalLatch::release()
{
    _released = true;
    if (_waiting) {
        _timer.stop();
        // A call queued by an earlier release may reach a later wait: it resumes only a released one.
        QMetaObject::invokeMethod(
            this,
            [this] {
                if (_released)
                    resume();
            },
            Qt::QueuedConnection);
    }
}

void SignalLatch::Wait::await_suspend(std::coroutine_handle<> waiting)
{
    latch->_waiting = waiting;
    latch->_timer.start(timeout);
}

void SignalLatch::resume()
{
    // The time-out and a queued release may both arrive: the first one resumes.
    if (const std::coroutine_handle<> waiting = std::exchange(_waiting, {}))
        waiting.resume();
}
