#pragma once

// The logged-in user, static only. It sits in the shell because the shell reads it (the launch
// handling reads the ticket, the name formatting the name style); the login fills it.

#include "value.h"

class CurrentUser
{
public:
    CurrentUser() = delete;

    // The session ticket: null before any login and after a logout's answer, the ticket text
    // while logged in, "" once the login found it expired.
    static Value ticket;
    // One of the NameStyle codes; 3 until a login sets it.
    static int nameStyle;
};
