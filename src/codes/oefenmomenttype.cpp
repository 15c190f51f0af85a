/*
 * Turns a static table of ids, labels and groups into a list with one record per row. Nothing
 * sorts the result: a row's place in the table is its place in the list.
 */
#include "oefenmomenttype.h"

List OefenMomentType::LIST()
{
    // Plain C strings and ints let the table be constexpr; the QString labels are made in the loop
    // on each call.
    static constexpr struct
    {
        int id;
        const char *label;
        // The group: TYPE_DEFAULT for ids 1 to 11, TYPE_OTO for 12 to 21.
        int type;
    } rows[] = {
        {OEFENEN, "Oefenen", TYPE_DEFAULT},
        {OPLEIDEN, "Opleiden", TYPE_DEFAULT},
        {PRESENTATIE, "Presentatie", TYPE_DEFAULT},
        {REALISTISCH_OEFENEN, "Realistisch oefenen", TYPE_DEFAULT},
        {VIRTUEEL_OEFENEN, "Virtueel oefenen", TYPE_DEFAULT},
        {TOETSEN, "Toetsen", TYPE_DEFAULT},
        {ZELFEVALUATIE, "Zelfevaluatie", TYPE_DEFAULT},
        {INSTRUCTIE, "Instructie", TYPE_DEFAULT},
        {DUIKEN, "Duiken", TYPE_DEFAULT},
        {VERVOER, "Vervoer", TYPE_DEFAULT},
        {TRAINEN, "Trainen", TYPE_DEFAULT},
        {OTO_CURSUSDAG, "Cursusdag", TYPE_OTO},
        {OTO_PRAKTIJKTOEST, "Praktijktoets", TYPE_OTO},
        {OTO_INTERN, "Intern", TYPE_OTO},
        {OTO_ONLINE_EXAMEN, "Online examen", TYPE_OTO},
        {OTO_THEORIE, "Theorie", TYPE_OTO},
        {OTO_PRAKTIJK, "Praktijk", TYPE_OTO},
        {OTO_PRAKTIJKEXAMEN, "Praktijk examen", TYPE_OTO},
        {OTO_PRAKTIJKSITUATIE, "Praktijksituatie", TYPE_OTO},
        {OTO_THEORIEPRAKTIJK, "Theorie en Praktijk", TYPE_OTO},
        {OTO_VIRTUEELEXAMEN, "Virtueel examen", TYPE_OTO},
    };
    List list = List::observable();
    for (const auto &row : rows)
        list.append(Record{{QStringLiteral("id"), row.id},
                           {QStringLiteral("label"), QString::fromUtf8(row.label)},
                           {QStringLiteral("type"), row.type}});
    return list;
}
