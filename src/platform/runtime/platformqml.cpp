/*
 * Runs the module's type registration at most once per process.
 */
#include "platformqml.h"

void qml_register_types_Kelvoran_Platform();

void registerPlatformQmlTypes()
{
    static bool done = false;
    if (done)
        return;
    done = true;
    qml_register_types_Kelvoran_Platform();
}
