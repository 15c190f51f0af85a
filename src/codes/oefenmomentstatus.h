#pragma once

// The status of a practice moment.

#include "value.h"

class OefenMomentStatus
{
public:
    OefenMomentStatus() = delete;

    static constexpr int OPEN = 1;         // "Ontwerp"
    static constexpr int PLANNED = 2;      // "Planning"
    static constexpr int CLOSED = 3;       // "Definitief"
    static constexpr int COMPLETE = 4;     // "Afgerond": a moment that an assessment finishes
    static constexpr int CANCELLED = 5;    // "Vervallen": a cancelled assessment's moment
    static constexpr int REGISTRATION = 6; // "Geëvalueerd"

    // {id, label} in display order 1, 2, 6, 4, 3, 5. Each call returns a new observable list.
    static List OEFENMOMENT_STATUSSEN();
};
