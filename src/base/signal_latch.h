// Waits, with a time limit, for the first of several signals of an object: a connection made or
// refused, bytes written or the peer gone. It stays released once released, so a signal emitted before
// the wait starts is not missed.
#pragma once

#include <QObject>
#include <QTimer>

#include <chrono>
#include <coroutine>

class SignalLatch : public QObject
{
    Q_OBJECT

public:
    SignalLatch();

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
        bool await_ready() const noexcept { return latch->_released; }
        void await_suspend(std::coroutine_handle<> waiting);
        // True once released; false when the time ran out first.
        bool await_resume() const noexcept { return latch->_released; }
    };
    // co_await latch.wait(limit): the awaiting coroutine goes on from the event loop, never from inside
    // the emission of the watched signal, so it may destroy the sender.
    Wait wait(std::chrono::milliseconds timeout) { return {this, timeout}; }

private:
    void resume();

    bool _released = false;
    std::coroutine_handle<> _waiting;
    QTimer _timer;
};
