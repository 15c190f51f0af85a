/*
 * Registers the assessment QML types on the first call; later calls do nothing.
 */
#include "assessmentqml.h"

void qml_register_types_Kelvoran_Assessment();

void registerAssessmentQmlTypes()
{
    static bool done = false;
    if (done)
        return;
    done = true;
    qml_register_types_Kelvoran_Assessment();
}
