#pragma once

// What the assessment screens read of the session: the login's licence (whose parameters the
// panel fetches), the tenant parameters, and the active entity's licence (the note of a
// cancelled moment). One place, so the panel and its tests use the same access.

#include "value.h"

class AssessmentSession
{
public:
    AssessmentSession() = delete;

    // `id` of the login's licence.
    static Value licenseId();
    // `licenseId` of the logged-in user (the active entity's licence).
    static Value userLicenseId();
    // The tenant parameter of that id; an empty value counts as absent.
    static Value parameter(int id, const Value &defaultValue);
    // Replaces the parameters with an answer's list ({parameter, value} records), or none.
    static void setParameters(const Value &parameters);
};
