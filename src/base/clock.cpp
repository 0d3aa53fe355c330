// The application's notion of "now" and of waiting times, with process-wide seams for tests.
#include "base/clock.h"

#include <algorithm>
#include <cmath>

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

} // namespace Clock
