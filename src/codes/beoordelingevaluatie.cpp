/*
 * Appends one record per selectable evaluation to a fresh observable list, with VOLDOENDE ahead of
 * AANDACHTSPUNT.
 */
#include "beoordelingevaluatie.h"

List BeoordelingEvaluatie::list()
{
    List choices = List::observable();
    choices.append(Record{{QStringLiteral("id"), VOLDOENDE}, {QStringLiteral("label"), "V"}});
    choices.append(Record{{QStringLiteral("id"), AANDACHTSPUNT}, {QStringLiteral("label"), "X"}});
    return choices;
}
