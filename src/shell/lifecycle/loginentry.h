#pragma once

// What the launch handling asks of the login view, which sits above the shell: show one of its
// child screens, or start its login procedure again. The login view implements it; the shell
// finds it on the active view, so a rename on either side no longer compiles.

#include <QString>

class QObject;

class LoginEntry
{
public:
    // Shows a new child screen for the id and returns it; null for an unknown id.
    virtual QObject *showView(const QString &id) = 0;
    // Runs the login procedure; with force also when it ran before.
    virtual void startLoginProcedure(bool force = false) = 0;

protected:
    ~LoginEntry() = default;
};
