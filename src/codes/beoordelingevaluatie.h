#pragma once

// The evaluation of a trainee on an assignment.

#include "value.h"

class BeoordelingEvaluatie
{
public:
    BeoordelingEvaluatie() = delete;

    static constexpr int GEEN = 1;          // no evaluation; never offered as a choice
    static constexpr int AANDACHTSPUNT = 2; // point of attention, shown "X"
    static constexpr int VOLDOENDE = 3;     // sufficient, shown "V"

    // The evaluations that can be chosen, {id, label}: VOLDOENDE "V", then AANDACHTSPUNT "X".
    // Every call builds a new observable list of new records, owned by the caller.
    static List list();
};
