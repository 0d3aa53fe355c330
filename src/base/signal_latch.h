// Waits, with a time limit, for the first of several signals of an object: a connection made or
// refused, bytes written or the peer gone. It stays released once released, so a signal emitted before
// the wait starts is not missed, and a release resumes every coroutine waiting on it, each with its own
// time limit.
#pragma once

#include <QList>
#include <QObject>

#include <chrono>
#include <coroutine>

class QTimer;

class SignalLatch : public QObject
{
    Q_OBJECT

public:
    SignalLatch() = default;
    ~SignalLatch() override;

    // Releases the latch whenever sender emits signal (its arguments are ignored).
    template <typename Sender, typename Signal> void watch(Sender *sender, Signal signal)
    {
        connect(sender, signal, this, [this] { release(); });
    }

    void release();
    // Closes the latch again for the next wait.
    void rearm() { _released = false; }
    bool isReleased() const { return _released; }

    struct Wait
    {
        SignalLatch *latch;
        std::chrono::milliseconds timeout;
        // Kept in the waiting coroutine's frame: the latch may be gone by the time it reads its outcome.
        bool released = false;
        bool await_ready() noexcept { return released = latch->_released; }
        void await_suspend(std::coroutine_handle<> waiting);
        // True once released; false when this wait's time ran out first.
        bool await_resume() const noexcept { return released; }
    };
    // co_await latch.wait(limit): the awaiting coroutine goes on from the event loop, never from inside
    // the emission of the watched signal, so it may destroy the sender. Any number of coroutines may wait
    // at once.
    Wait wait(std::chrono::milliseconds timeout) { return {this, timeout}; }

private:
    struct Waiter
    {
        std::coroutine_handle<> handle;
        Wait *wait;
        QTimer *timer;
    };
    void resumeAll();
    void timedOut(QTimer *timer);

    bool _released = false;
    QList<Waiter> _waiting;
};
