#pragma once

// The entities (accounts) one login may act as, and the one the session acts as. Static only,
// in memory only; the login fills it.

#include "value.h"

class CurrentAccount
{
public:
    CurrentAccount() = delete;

    static int id;
    // The login result's entities, each with at least id, name, icon and description; null
    // until a login.
    static Value entiteitTypen;
    // The entity the session acts as; its id goes to the back-end's "setActiveUser".
    static Value active_user;

    // Makes the entity at that index the active one. Without entities, or with an index outside
    // the list, nothing changes and the answer is false.
    static bool setActiveUser(int index = 0);

    static void reset();
};
