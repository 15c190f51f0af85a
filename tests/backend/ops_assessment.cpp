// The assessment save chain: practice moments, assessment records, statuses, evaluations, notes.

#include "operations.h"

namespace backendops {

void addAssessmentOperations(Table &t)
{
    t["Galdrun"].insert(QHash<QString, H>{
        {"createOefenkaartOefenmoment", storeAs("oefenmomenten", "createOefenkaartOefenmoment")},
        {"createNotitie", storeAs("notities", "createNotitie")},
    });
    t["OefenmomentenService"].insert(QHash<QString, H>{
        {"createOefenkaartBeoordeling", storeAs("beoordelingen", "createOefenkaartBeoordeling")},
        {"updateOefenkaartBeoordelingen", storeAs("statussen", "updateOefenkaartBeoordelingen")},
        {"setOefenkaartDeelnemersEvaluaties", storeAs("evaluaties", "setOefenkaartDeelnemersEvaluaties")},
        {"setOefenkaartBeoordelingEvaluaties", storeAs("evaluaties", "setOefenkaartBeoordelingEvaluaties")},
    });
}

} // namespace backendops
