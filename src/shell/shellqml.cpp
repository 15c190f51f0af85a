#include "shellqml.h"

void qml_register_types_Kelvoran_Shell();

void registerShellQmlTypes()
{
    static bool done = false;
    if (done)
        return;
    done = true;
    qml_register_types_Kelvoran_Shell();
}
