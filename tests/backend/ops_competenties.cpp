// Competence profiles of trainees, profile moments, their assignments and participants, and the
// evaluator role on a moment. Every answer follows the call's filters, so that a filter the
// application sends wrong shows as wrong rows.

#include "operations.h"

namespace backendops {
namespace {

// Only builds the fault; the caller has to throw it.
BackendFault badFilter(const QString &detail)
{
    return fault(QStringLiteral("Server.Processing"), QStringLiteral("Ongeldig filter"), detail);
}

// The filters sit two levels deep in the argument record, under parameters.filters, next to the
// ticket field.
Record filtersOf(const List &args)
{
    return argumentRecord(args).value("parameters")["filters"].toRecord();
}

// A date filter as the stored period texts compare: local "yyyy-MM-dd HH:mm:ss".
QString dateFilter(const Record &filters, const char *field)
{
    const Value v = filters.value(QString::fromLatin1(field));
    // The validity test matters because an invalid date would format as empty text, and the SQL
    // comparison would then give wrong rows without any fault.
    if (!v.isDate() || !v.toDate().isValid())
        throw badFilter(QStringLiteral("%1 is no date").arg(QString::fromLatin1(field)));
    // The fixed width with leading zeros makes text order equal to time order, so SQL can compare
    // the strings directly. In a UTC+1 zone, 08:00 UTC on 1 March 2024 becomes "2024-03-01
    // 09:00:00".
    return v.toDate().toLocalTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

// Refuses a missing or non-numeric filter, so that a mistake of the caller shows as a fault and
// not as a query for some other id.
int intFilter(const Record &filters, const char *field)
{
    const Value v = filters.value(QString::fromLatin1(field));
    if (!v.isNumber())
        throw badFilter(
            QStringLiteral("%1 is missing or no number").arg(QString::fromLatin1(field)));
    return v.toInt();
}

// Parses the stored text back into a local time, the counterpart of dateFilter. Text in another
// form, or none at all, gives an empty string, so an assignment not yet assessed still has the
// field.
Value dateOrEmpty(const Value &text)
{
    const QDateTime d =
        QDateTime::fromString(text.toString(), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    return d.isValid() ? Value(d) : Value(QString());
}

// The running profiles of one trainee, each with the cards still to fulfil (a card whose
// assignments are all achieved is left out).
Value profielDeelnemerTrevikInfo(B &b, const List &args)
{
    b.requireTicket(args);
    const Record filters = filtersOf(args);
    const int userId = intFilter(filters, "user_id");
    const QString from = dateFilter(filters, "start_date");
    const QString to = dateFilter(filters, "end_date");
    List records;
    // The start is compared with from and the end with to, so a profile must span the whole asked
    // period; overlap is not enough. For 10 to 12 March, a profile of 1 to 31 March matches and
    // one that starts on 11 March does not.
    for (Record p : b.query(
             QStringLiteral("SELECT id, name, profiel_id, profiel_name, start_date, end_date FROM "
                            "deelnemer_profielen "
                            "WHERE user_id = ? AND start_date <= ? AND end_date >= ? ORDER BY id"),
             {userId, from, to})) {
        p.set("start_date", dateOrEmpty(p.value("start_date")));
        p.set("end_date", dateOrEmpty(p.value("end_date")));
        List cards;
        for (Record card :
             b.query(QStringLiteral("SELECT id, code, beoordeling_op FROM profiel_kaarten WHERE "
                                    "deelnemer_profiel_id = ? ORDER BY volgorde"),
                     {p.value("id").toInt()})) {
            List opdrachten;
            // Keeps the assignments with repetitions to go: 2 achieved out of 3 stays, 3 out of 3
            // drops out.
            for (Record o : b.query(
                     QStringLiteral("SELECT id, name, functie_id, frequentie, frequentie_behaald, "
                                    "laatste_beoordeling FROM kaart_opdrachten "
                                    "WHERE kaart_id = ? AND frequentie_behaald < frequentie ORDER "
                                    "BY volgorde"),
                     {card.value("id").toInt()})) {
                o.set("laatste_beoordeling", dateOrEmpty(o.value("laatste_beoordeling")));
                opdrachten.append(o);
            }
            // A card that has no assignments at all is skipped here too.
            if (opdrachten.isEmpty())
                continue;
            card.set("opdrachten", opdrachten);
            cards.append(card);
        }
        // A profile with nothing left to fulfil still goes out, with an empty list.
        p.set("te_voldoen", cards);
        records.append(p);
    }
    return Record{{"records", records}};
}

// The running moments of which the session's user holds the asked role.
Value profielMomenten(B &b, const List &args)
{
    // The user comes from the ticket's session and not from a filter, so a caller gets only
    // moments on which they have a role themselves.
    const B::Session s = b.requireTicket(args);
    const Record filters = filtersOf(args);
    const int roleId = intFilter(filters, "role_id");
    const QString from = dateFilter(filters, "start_date");
    const QString to = dateFilter(filters, "end_date");
    List records;
    // A person has a row in moment_deelnemers per assignment, hence DISTINCT: someone in three
    // assignments counts once. EXISTS keeps a moment to one row however many role rows match. The
    // period rule is the same as for profiles, and the bound values must keep the order of the
    // question marks.
    for (Record m : b.query(
             QStringLiteral("SELECT m.id, m.name, m.profiel_id, m.start_date, m.end_date, "
                            "(SELECT COUNT(DISTINCT d.persoon_id) FROM moment_deelnemers d WHERE "
                            "d.moment_id = m.id) AS aantal_deelnemers "
                            "FROM profiel_momenten m WHERE m.start_date <= ? AND m.end_date >= ? "
                            "AND EXISTS (SELECT 1 FROM moment_rollen r WHERE r.moment_id = m.id "
                            "AND r.user_id = ? AND r.role_id = ?) "
                            "ORDER BY m.id"),
             {from, to, s.userId, roleId})) {
        m.set("start_date", dateOrEmpty(m.value("start_date")));
        m.set("end_date", dateOrEmpty(m.value("end_date")));
        records.append(m);
    }
    return Record{{"records", records}};
}

// [ticket, user id, object id, role id, 0]: the roles the user holds on the object.
Value entityObjectRoles(B &b, const List &args)
{
    b.requireTicket(args);
    // The length is tested first so that the later positions exist. The last argument must be a
    // number as well as 0, because a value of another type could also convert to 0.
    if (args.length() != 5 || !args.at(1).isNumber() || !args.at(2).isNumber()
        || !args.at(3).isNumber() || args.at(4).toInt() != 0 || !args.at(4).isNumber())
        throw fault(QStringLiteral("Server.Processing"), QStringLiteral("Ongeldige argumenten"),
                    QStringLiteral("expected ticket, user id, object id, role id and 0"));
    List roles;
    // Withdrawn roles (ingetrokken not 0) are left out. A role the user does not hold gives an
    // empty list and no fault.
    for (const Record &r :
         b.query(QStringLiteral("SELECT role_id AS id FROM moment_rollen WHERE user_id = ? AND "
                                "moment_id = ? AND role_id = ? AND ingetrokken = 0"),
                 {args.at(1).toInt(), args.at(2).toInt(), args.at(3).toInt()}))
        roles.append(r);
    return roles;
}

// The assignments of a moment with their totals; with user ids, only those in which one of
// these users takes part.
Value profielOpdrachten(B &b, const List &args)
{
    b.requireTicket(args);
    const Record filters = filtersOf(args);
    const int momentId = intFilter(filters, "object_id");
    const QString from = dateFilter(filters, "start_date");
    const QString to = dateFilter(filters, "end_date");
    const Value ids = filters.value("user_ids");
    // The list itself is required, but it may be empty, which means no restriction by user.
    if (!ids.isList())
        throw badFilter(QStringLiteral("user_ids is no list"));
    QStringList userIds;
    for (const Value &id : ids.toList().items()) {
        // This check is what allows the ids to be joined into the SQL text below; keep it if the
        // loop changes. The ids 12 and 15 end up as IN (12,15).
        if (!id.isNumber())
            throw badFilter(QStringLiteral("user_ids holds a value that is no number"));
        userIds << QString::number(id.toInt());
    }
    // A moment that is unknown or does not span the asked period answers with no records, not with
    // a fault.
    if (b.query(QStringLiteral("SELECT id FROM profiel_momenten WHERE id = ? AND start_date <= ? "
                               "AND end_date >= ?"),
                {momentId, from, to})
            .isEmpty())
        return Record{{"records", List()}};
    // The ids are numbers checked above, so they may stand in the text.
    const QString byUser = userIds.isEmpty()
        ? QString()
        : QStringLiteral(" AND id IN (SELECT opdracht_id FROM moment_deelnemers WHERE moment_id = "
                         "o.moment_id AND persoon_id IN (%1))")
              .arg(userIds.join(u','));
    // The byUser part refers to the outer row through the alias o, so the alias has to stay in
    // this query. It adds no question mark, which leaves momentId as the single bound value in
    // both cases.
    return Record{
        {"records",
         listOf(
             b.query(QStringLiteral("SELECT id, name, code, kaart_id, functie_id, beoordeling_op, "
                                    "totaal_frequentie, totaal_frequentie_behaald "
                                    "FROM moment_opdrachten o WHERE moment_id = ?")
                         + byUser + QStringLiteral(" ORDER BY volgorde"),
                     {momentId}))}};
}

// The participants of one assignment of a moment.
Value profielDeelnemers(B &b, const List &args)
{
    b.requireTicket(args);
    const Record filters = filtersOf(args);
    const int momentId = intFilter(filters, "object_id");
    const int opdrachtId = intFilter(filters, "opdracht_id");
    List records;
    // The same person can be in several assignments of a moment, so both ids are needed. The
    // zonder_ flags belong to the participation and not to the person, so one person can appear
    // complete in one assignment and incomplete in another.
    for (const Record &p :
         b.query(QStringLiteral("SELECT p.id, p.first_name, p.last_name_prefix, p.last_name, "
                                "p.initials, p.nummer_medewerker, p.license_id, "
                                "p.license_name, d.zonder_naam, d.zonder_nummer, d.zonder_entiteit "
                                "FROM moment_deelnemers d JOIN personen p ON p.id = d.persoon_id "
                                "WHERE d.moment_id = ? AND d.opdracht_id = ? ORDER BY d.volgorde"),
                 {momentId, opdrachtId})) {
        // Names travel as comma names: last name, prefix, first name, initials.
        const QString commaName =
            QStringList{p.value("last_name").toString(), p.value("last_name_prefix").toString(),
                        p.value("first_name").toString(), p.value("initials").toString()}
                .join(QStringLiteral(", "));
        // The comma name keeps a place for an empty part: without a prefix it reads "Smit, , Piet,
        // P.". With zonder_entiteit set, entity_id is 0 while user_id still carries the real id.
        Record r{{"user_id", p.value("id")},
                 {"entity_id", p.value("zonder_entiteit").toInt() ? Value(0) : p.value("id")},
                 {"full_name", commaName},
                 {"license_id", p.value("license_id")},
                 {"license_name", p.value("license_name").toString()}};
        // With the flag set the field is absent, not empty; full_name still holds the name. The
        // employee number below works the same way.
        if (!p.value("zonder_naam").toInt())
            r.set("user_name", commaName);
        if (!p.value("zonder_nummer").toInt())
            r.set("nummer_medewerker", p.value("nummer_medewerker").toString());
        records.append(r);
    }
    return Record{{"records", records}};
}

} // namespace

// Service and operation names are the lookup keys for incoming calls, so they must match what the
// application sends letter for letter.
void addCompetentieOperations(Table &t)
{
    t["Galdrun"].insert("getEntityObjectRoles", entityObjectRoles);
    t["CompetentiesService"].insert(QHash<QString, H>{
        {"getCompetentieProfielDeelnemerTrevikInfo", profielDeelnemerTrevikInfo},
        {"getCompetentieProfielMomenten", profielMomenten},
        {"getCompetentieProfielOpdrachten", profielOpdrachten},
        {"getCompetentieProfielDeelnemers", profielDeelnemers},
    });
}

} // namespace backendops
