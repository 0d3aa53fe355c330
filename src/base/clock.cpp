// The application's notion of "now" and of waiting times, with process-wide seams for tests.
#include "base/clock.h"

#include <QtGlobal>

#include <algorithm>
#include <cmath>
#include <ctime>

namespace {
std::function<QDateTime()> &source()
{
    static std::function<QDateTime()> current;
    return current;
}

double &timeScale()
{
    static double factor = 1.0;
    return factor;
}
} // namespace

namespace Clock {

QDateTime now()
{
    const auto &s = source();
    return s ? s() : QDateTime::currentDateTime();
}

void setSourceForTests(std::function<QDateTime()> newSource)
{
    source() = std::move(newSource);
}

std::chrono::milliseconds scaled(std::chrono::milliseconds duration)
{
    const double factor = timeScale();
    if (factor == 1.0)
        return duration;
    return std::chrono::milliseconds(std::max<qint64>(1, std::llround(double(duration.count()) * factor)));
}

void setTimeScaleForTests(double factor)
{
    timeScale() = factor;
}

void readLocalZoneOnce()
{
#ifdef Q_OS_LINUX
    // ":/etc/localtime" is the zone the C library takes when TZ is not set, and Qt reads it as no zone
    // named: only the looks at the file again stop.
    if (!qEnvironmentVariableIsSet("TZ")) {
        qputenv("TZ", ":/etc/localtime");
        tzset();
    }
#endif
}

} // namespace Clock
