#pragma once

// What an assignment is assessed on: the assignment's field beoordeling_op.
class BeoordelingType
{
public:
    BeoordelingType() = delete;

    static constexpr int BEOEFEND = 1; // practised
    static constexpr int BEHAALD = 2;  // achieved: assessed per trainee with "V" or "X"
};
