/*
 * Picks the active entity by index from the list the login left, and puts the three static fields
 * back to their starting values on reset.
 */
#include "currentaccount.h"

int CurrentAccount::id = 0;
Value CurrentAccount::entiteitTypen = Value::null();
Value CurrentAccount::active_user = Value::null();

bool CurrentAccount::setActiveUser(int index)
{
    if (!entiteitTypen.isList())
        return false;
    const List entities = entiteitTypen.toList();
    // Checked before active_user is touched: with three entities, 0 to 2 pass.
    if (index < 0 || index >= entities.length())
        return false;
    active_user = entities.at(index);
    return true;
}

void CurrentAccount::reset()
{
    id = 0;
    entiteitTypen = Value::null();
    active_user = Value::null();
}
