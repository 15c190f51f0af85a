/*
 * Builds a new list on each call from a static table, appending the rows as written, so the
 * table's order decides the display order.
 */
#include "oefenmomentstatus.h"

List OefenMomentStatus::OEFENMOMENT_STATUSSEN()
{
    static constexpr struct
    {
        int id;
        // UTF-8 text, decoded in the loop.
        const char *label;
    } rows[] = {
        {OPEN, "Ontwerp"},      {PLANNED, "Planning"},  {REGISTRATION, "Geëvalueerd"},
        {COMPLETE, "Afgerond"}, {CLOSED, "Definitief"}, {CANCELLED, "Vervallen"},
    };
    List list = List::observable();
    for (const auto &row : rows)
        list.append(Record{{QStringLiteral("id"), row.id},
                           {QStringLiteral("label"), QString::fromUtf8(row.label)}});
    return list;
}
