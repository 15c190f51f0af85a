// The assessment save chain: practice moments, assessment records, statuses, evaluations, notes.
// Each call is kept in its own table (data/oefenmomenten.sql) and also in the read-back store
// of its kind. Statuses and evaluations are keyed by the assessment record, so a repeated second
// block replaces what the first attempt stored.

#include "operations.h"

namespace backendops {
namespace {

// Turns a nested value, such as a list of assignments, into JSON text so that it fits in a single
// column. The tables here store opdrachten in this form.
QString json(const Value &v)
{
    return QString::fromUtf8(v.toJsonText());
}

// A date becomes ISO text with milliseconds, for example 2024-03-01T09:30:00.000, with no change
// of time zone. Anything else passes through as its string form, unchecked. This differs from the
// "yyyy-MM-dd HH:mm:ss" text that the period filters of the competence operations compare, so the
// two forms must not be mixed in one column.
QString dateText(const Value &v)
{
    return v.isDate() ? v.toDate().toString(Qt::ISODateWithMs) : v.toString();
}

// [ticket, record] of a central call.
Record centralRecord(const List &args)
{
    return args.at(1).toRecord();
}

// Reads SQLite's rowid of the latest insert on the connection. Call it directly after the INSERT
// it belongs to, because another insert in between would change the answer.
int lastId(B &b)
{
    return b.query(QStringLiteral("SELECT last_insert_rowid() AS id")).value(0).value("id").toInt();
}

bool momentExists(B &b, int id)
{
    return !b.query(QStringLiteral("SELECT id FROM momenten WHERE id = ?"), {id}).isEmpty();
}

// Answers the bare id of the new row, which createBeoordeling and createNotitie later look up
// through momentExists.
Value createOefenmoment(B &b, const List &args)
{
    const B::Session s = b.requireTicket(args);
    const Record m = centralRecord(args);
    // Checked before the first write, so a refused call leaves neither a row nor a read-back
    // entry.
    if (m["som_id"].toInt() == 0)
        throw fault(QStringLiteral("Server.Processing"), QStringLiteral("Geen cyclus"),
                    QStringLiteral("som_id ontbreekt"));
    // A license_id that is null or absent is bound as SQL NULL and not as 0, which keeps "no
    // licence" apart from a number.
    b.exec(QStringLiteral("INSERT INTO momenten (created_by, name, begin_op, einde_op, type, "
                          "status, lokatie, license_id, som_id, beschrijving, opdrachten) "
                          "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
           {s.userId, m["name"].toString(), dateText(m["begin_op"]), dateText(m["einde_op"]),
            m["type"].toInt(), m["status"].toInt(), m["lokatie"].toString(),
            m["license_id"].isNullish() ? QVariant() : QVariant(m["license_id"].toInt()),
            m["som_id"].toInt(), m["beschrijving"].toString(), json(m["opdrachten"])});
    // Taken before b.store, which keeps a record of its own and hands out its own id.
    const int id = lastId(b);
    b.store(QStringLiteral("oefenmomenten"), QStringLiteral("createOefenkaartOefenmoment"),
            s.userId, m);
    return id;
}

// Two users play a part here: parameters.user_id is the person the assessment is about and goes
// into the row, while the session's user made the call and goes with the read-back entry.
Value createBeoordeling(B &b, const List &args)
{
    const B::Session s = b.requireTicket(args);
    const Record r = argumentRecord(args);
    const Record p = r["parameters"].toRecord();
    const int momentId = p["oefenmoment_id"].toInt();
    // The new row refers to the moment by id, so an unknown moment ends in a fault before anything
    // is written.
    if (!momentExists(b, momentId))
        throw fault(QStringLiteral("Server.Processing"), QStringLiteral("Onbekend oefenmoment"),
                    QString::number(momentId));
    b.exec(QStringLiteral("INSERT INTO moment_beoordelingen (oefenmoment_id, user_id, user_role, "
                          "opdrachten) VALUES (?, ?, ?, ?)"),
           {momentId, p["user_id"].toInt(), p["user_role"].toInt(), json(p["opdrachten"])});
    const int id = lastId(b);
    b.store(QStringLiteral("beoordelingen"), QStringLiteral("createOefenkaartBeoordeling"),
            s.userId, r);
    return id;
}

// Writes one status row per entry of parameters.beoordelingen. The caller names people by user id,
// and the loop finds or makes the assessment record that the status belongs to.
Value updateBeoordelingen(B &b, const List &args)
{
    const B::Session s = b.requireTicket(args);
    const Record r = argumentRecord(args);
    const Record p = r["parameters"].toRecord();
    const int momentId = p["oefenmoment_id"].toInt();
    for (const Value &item : p["beoordelingen"].toList().items()) {
        const int userId = item["user_id"].toInt();
        // Newest first, so that rows[0] is the latest record. With records 4 and 9 for the same
        // user and moment, the status goes to 9.
        const QList<Record> rows =
            b.query(QStringLiteral("SELECT id FROM moment_beoordelingen WHERE oefenmoment_id = ? "
                                   "AND user_id = ? ORDER BY id DESC"),
                    {momentId, userId});
        // A moment taken along offline arrives with statuses only: its participant records are
        // made here, as the back-end does for a moment planned elsewhere.
        int recordId = 0;
        if (rows.isEmpty()) {
            // The placeholder gets role 4 and an empty JSON list, since the call brings neither a
            // role nor assignments for the person.
            b.exec(QStringLiteral("INSERT INTO moment_beoordelingen (oefenmoment_id, user_id, "
                                  "user_role, opdrachten) VALUES (?, ?, 4, '[]')"),
                   {momentId, userId});
            recordId = lastId(b);
        } else {
            recordId = rows[0].value("id").toInt();
        }
        // The values are bound by position without column names, so their order must stay equal to
        // the column order of moment_statussen. A second call for the same record overwrites its
        // status: first 1, then 2, leaves one row with 2.
        b.exec(QStringLiteral("INSERT OR REPLACE INTO moment_statussen VALUES (?, ?, ?, ?, ?, ?)"),
               {recordId, momentId, userId, item["status"].toInt(), item["opmerking"].toString(),
                item["evaluatie_opmerkingen"].toString()});
    }
    // Stands outside the loop, so a call gives one read-back entry however many people it lists,
    // even when the list is empty.
    b.store(QStringLiteral("statussen"), QStringLiteral("updateOefenkaartBeoordelingen"), s.userId,
            r);
    return true;
}

// Serves two operations. The operation name decides whether the assessment ids are checked and
// also labels the read-back entry.
Value setEvaluaties(B &b, const List &args, const QString &operation)
{
    const B::Session s = b.requireTicket(args);
    const Record r = argumentRecord(args);
    // The list is nested: two entries with three evaluaties apiece give six writes.
    for (const Value &entry : r["parameters"].toList().items()) {
        for (const Value &e : entry["evaluaties"].toList().items()) {
            const int id = e["beoordeling_id"].toInt();
            // The offline synchronisation sends the records of the moment it took along as they
            // are.
            if (operation == QLatin1String("setOefenkaartDeelnemersEvaluaties")
                && b.query(QStringLiteral("SELECT id FROM moment_beoordelingen WHERE id = ?"), {id})
                       .isEmpty())
                throw fault(QStringLiteral("Server.Processing"),
                            QStringLiteral("Onbekende beoordeling"), QString::number(id));
            // Bound by position as well, so the order must follow the columns of
            // moment_evaluaties.
            b.exec(QStringLiteral(
                       "INSERT OR REPLACE INTO moment_evaluaties VALUES (?, ?, ?, ?, ?, ?)"),
                   {id, e["opdracht_id"].toInt(), e["oefening_id"].toInt(),
                    e["opdracht_criterium_id"].toInt(), e["evaluatie"].toInt(),
                    e["opmerkingen"].toString()});
        }
    }
    b.store(QStringLiteral("evaluaties"), operation, s.userId, r);
    return true;
}

// The note's object_id has to be the id of an existing moment; an id of anything else is refused
// as unknown.
Value createNotitie(B &b, const List &args)
{
    const B::Session s = b.requireTicket(args);
    const Record n = centralRecord(args);
    if (!momentExists(b, n["object_id"].toInt()))
        throw fault(QStringLiteral("Server.Processing"), QStringLiteral("Onbekend object"),
                    n["object_id"].toString());
    // A null ref_id is stored as SQL NULL, so a note without a reference cannot be taken for one
    // that refers to 0.
    b.exec(QStringLiteral("INSERT OR REPLACE INTO moment_notities (object_id, license_id, notitie, "
                          "type, datum, ref_id) VALUES (?, ?, ?, ?, ?, ?)"),
           {n["object_id"].toInt(), n["license_id"].toInt(), n["notitie"].toString(),
            n["type"].toInt(), dateText(n["datum"]),
            n["ref_id"].isNullish() ? QVariant() : QVariant(n["ref_id"].toInt())});
    b.store(QStringLiteral("notities"), QStringLiteral("createNotitie"), s.userId, n);
    return true;
}

} // namespace

// Inserting a hash merges it into the service's handlers, so the ones other areas registered under
// "Galdrun" stay. A name that is already there would be replaced.
void addAssessmentOperations(Table &t)
{
    t["Galdrun"].insert(QHash<QString, H>{
        {"createOefenkaartOefenmoment", createOefenmoment},
        {"createNotitie", createNotitie},
    });
    t["OefenmomentenService"].insert(QHash<QString, H>{
        {"createOefenkaartBeoordeling", createBeoordeling},
        {"updateOefenkaartBeoordelingen", updateBeoordelingen},
        {"setOefenkaartDeelnemersEvaluaties",
         [](B &b, const List &a) {
             // A handler receives only the back-end and the arguments, so the lambda supplies the
             // operation name.
             return setEvaluaties(b, a, "setOefenkaartDeelnemersEvaluaties");
         }},
        {"setOefenkaartBeoordelingEvaluaties",
         [](B &b, const List &a) {
             return setEvaluaties(b, a, "setOefenkaartBeoordelingEvaluaties");
         }},
    });
}

} // namespace backendops
