// The application's notion of "now" and of waiting times, with process-wide seams for tests.
#pragma once

#include <QDateTime>

#include <chrono>
#include <functional>

namespace Clock {

// Current local date and time; tests may replace the source.
QDateTime now();

// Test seam: every later call of now() answers with source(). An empty function restores the system clock.
void setSourceForTests(std::function<QDateTime()> source);

// Scales every time-out and one-off delay of the application (1.0 in production), so that tests can run
// the 5 to 30 second time-outs in milliseconds.
std::chrono::milliseconds scaled(std::chrono::milliseconds duration);

// Test seam: the factor applied by scaled().
void setTimeScaleForTests(double factor);

// Reads the machine's time zone once for the whole run. With no TZ in its environment the C library
// looks at the zone file again for every local time it makes: a year of orders is tens of thousands of
// dates, and that look took most of the time of reading them. A zone changed on the machine while the
// application runs is then followed at its next start. Call it first thing in main, before any thread.
void readLocalZoneOnce();

} // namespace Clock
