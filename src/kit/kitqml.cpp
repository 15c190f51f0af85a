/*
 * Registers the kit's QML types and accessibility once; later calls return at once.
 */
#include "kitqml.h"

#include "kitaccessible.h"

void qml_register_types_Kelvoran_Kit();

void registerKitQmlTypes()
{
    static bool done = false;
    if (done)
        return;
    done = true;
    qml_register_types_Kelvoran_Kit();
    installKitAccessibility();
}
