/*
 * Gives the time from a frozen moment or from the system clock plus an offset, as one process-wide
 * flag decides; now() and nowMs() share that choice.
 */
#include "clock.h"

namespace {
bool s_fixed = false;
qint64 s_fixedMs = 0;
qint64 s_offsetMs = 0;
} // namespace

qint64 Clock::nowMs()
{
    if (s_fixed)
        return s_fixedMs;
    return QDateTime::currentMSecsSinceEpoch() + s_offsetMs;
}

QDateTime Clock::now()
{
    return QDateTime::fromMSecsSinceEpoch(nowMs());
}

void Clock::setFixed(const QDateTime &moment)
{
    s_fixed = true;
    s_fixedMs = moment.toMSecsSinceEpoch();
}

void Clock::setOffsetFrom(const QDateTime &moment)
{
    s_fixed = false;
    // A moment one hour ahead gives 3600000, and time runs on from there.
    s_offsetMs = moment.toMSecsSinceEpoch() - QDateTime::currentMSecsSinceEpoch();
}

void Clock::advance(qint64 ms)
{
    if (s_fixed)
        s_fixedMs += ms;
    else
        s_offsetMs += ms;
}

void Clock::reset()
{
    s_fixed = false;
    s_fixedMs = 0;
    s_offsetMs = 0;
}
