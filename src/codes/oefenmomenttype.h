#pragma once

// The type of a practice moment, in two groups.

#include "value.h"

class OefenMomentType
{
public:
    OefenMomentType() = delete;

    // Groups, the field type of a LIST row.
    static constexpr int TYPE_DEFAULT = 1;
    static constexpr int TYPE_OTO = 2;

    static constexpr int OEFENEN = 1;
    static constexpr int OPLEIDEN = 2;
    static constexpr int PRESENTATIE = 3;
    static constexpr int REALISTISCH_OEFENEN = 4;
    static constexpr int VIRTUEEL_OEFENEN = 5;
    static constexpr int TOETSEN = 6;
    static constexpr int ZELFEVALUATIE = 7;
    static constexpr int INSTRUCTIE = 8;
    static constexpr int DUIKEN = 9;
    static constexpr int VERVOER = 10;
    static constexpr int TRAINEN = 11;
    static constexpr int OTO_CURSUSDAG = 12;
    static constexpr int OTO_PRAKTIJKTOEST = 13; // "Praktijktoets"; the default of a new moment
    static constexpr int OTO_INTERN = 14;
    static constexpr int OTO_ONLINE_EXAMEN = 15;
    static constexpr int OTO_THEORIE = 16;
    static constexpr int OTO_PRAKTIJK = 17;
    static constexpr int OTO_PRAKTIJKEXAMEN = 18;
    static constexpr int OTO_PRAKTIJKSITUATIE = 19;
    static constexpr int OTO_THEORIEPRAKTIJK = 20;
    static constexpr int OTO_VIRTUEELEXAMEN = 21;

    // All 21 types as {id, label, type} in id order. Each call returns a new observable list of
    // new records, so a picker may reduce or reorder its own copy.
    static List LIST();
};
