#pragma once

// The attendance status of a trainee in an assessment, as the back-end stores it.
class BeoordelingStatus
{
public:
    BeoordelingStatus() = delete;

    static constexpr int AANWEZIG = 1;             // present
    static constexpr int AFWEZIG_GEOORLOOFD = 2;   // absent, excused
    static constexpr int AFWEZIG_ONGEOORLOOFD = 3; // absent, not excused
    static constexpr int AFWEZIG_IVM_VERLOF = 4;   // absent on leave
    static constexpr int AFWEZIG_IVM_ZIEKTE = 5;   // absent through illness
    static constexpr int GEANNULEERD = 6;          // cancelled
};
