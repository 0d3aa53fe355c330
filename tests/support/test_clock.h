// Settable clock and time-out scale for one test, restored when it goes out of scope.
#pragma once

#include "base/clock.h"

class TestClock
{
public:
    explicit TestClock(const QDateTime &start = QDateTime(QDate(2026, 3, 1), QTime(9, 0)))
        : _now(start)
    {
        Clock::setSourceForTests([this] { return _now; });
    }
    ~TestClock() { Clock::setSourceForTests({}); }

    void advance(int seconds) { _now = _now.addSecs(seconds); }
    void set(const QDateTime &now) { _now = now; }
    QDateTime now() const { return _now; }

private:
    QDateTime _now;
};

// Runs every time-out and delay at factor times its length (0.01 turns 5 s into 50 ms).
class TimeScale
{
public:
    explicit TimeScale(double factor) { Clock::setTimeScaleForTests(factor); }
    ~TimeScale() { Clock::setTimeScaleForTests(1.0); }
};
