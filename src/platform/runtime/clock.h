#pragma once

// The application's clock. Every date comparison asks it, so tests can set the time.

#include <QDateTime>

class Clock
{
public:
    Clock() = delete;

    static QDateTime now(); // local time
    static qint64 nowMs();  // milliseconds since the epoch

    // Tests: fix the clock at a moment, or let it run on from a moment (offset from real time).
    static void setFixed(const QDateTime &moment);
    static void setOffsetFrom(const QDateTime &moment);
    static void advance(qint64 ms); // moves a fixed clock, or the offset of a running one
    static void reset();
};
