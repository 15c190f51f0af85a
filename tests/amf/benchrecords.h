#pragma once

// The 5,000 trainee records both decode benchmarks read: as a list and as the same list in JSON.

#include "value.h"

#include <QJsonArray>

inline void benchRecords(int count, List *list, QJsonArray *json)
{
    for (int i = 0; i < count; ++i) {
        Record r{{"id", 1000 + i},
                 {"personeelsnummer", QStringLiteral("BW%1").arg(20000 + i)},
                 {"voornaam", "Jan"},
                 {"tussenvoegsel", "de"},
                 {"achternaam", QStringLiteral("Vries %1").arg(i % 97)},
                 {"initialen", "J."},
                 {"status", i % 4},
                 {"score", 7.5},
                 {"actief", true}};
        r.setClassName("nl.kelvoran.Trainee");
        list->append(r);
        json->append(Value(r).toJson());
    }
}
