#pragma once

// Runs of integers for table tests, counting up or down.

#include <QList>

inline QList<int> range(int from, int to)
{
    QList<int> out;
    for (int i = from; from <= to ? i <= to : i >= to; from <= to ? ++i : --i)
        out.append(i);
    return out;
}
