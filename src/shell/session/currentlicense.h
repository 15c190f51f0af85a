#pragma once

// The tenant licence of the login result and its parameter list (one list with the store of
// LicenseParameters). Static only, in memory only.

#include "dispatcher.h"
#include "value.h"

#include <functional>

class CurrentLicense
{
public:
    CurrentLicense() = delete;

    static int id;
    static Value name;
    static Value cursusMomentCategorieen;
    static Value rangen;
    static Value parameters;

    // Refreshes the licence's actions, roles, parameters, licence types and pages with five calls
    // of the central service; the callback runs once all five of this batch have answered. A call
    // that fails stores nothing, and the callback then does not come.
    static void load(const std::function<void()> &callback = {});

    static void reset();

private:
    static void answered(const CallHandle &handle);
    static QList<CallHandle> s_pending;
    static std::function<void()> s_callback;
};
