/*
 * Registers the shell's QML types once per process, platform types first; repeated calls do
 * nothing.
 */
#include "shellqml.h"

#include "runtime/platformqml.h"

void qml_register_types_Kelvoran_Shell();

void registerShellQmlTypes()
{
    static bool done = false;
    if (done)
        return;
    done = true;
    registerPlatformQmlTypes();
    qml_register_types_Kelvoran_Shell();
}
