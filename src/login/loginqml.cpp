/*
 * Registers the login's QML types at most once per process, however often it is asked, and passes
 * on the controls' list of looks.
 */
#include "loginqml.h"

#include "logincontrols.h"

// Generated by Qt's QML module build, with a name formed from the module URI; it is declared here
// by hand so that it can be called.
void qml_register_types_Kelvoran_Login();

void registerLoginQmlTypes()
{
    static bool done = false;
    if (done)
        return;
    done = true;
    qml_register_types_Kelvoran_Login();
}

QStringList loginControlLooks()
{
    return LoginControl::looks();
}
