// Objects taken along: locks. Every lock and unlock is stored under "locks" ({object_id}) for
// read-back; an object is locked while its latest record is a "lockObject".

#include "operations.h"

namespace backendops {
namespace {

// The user holding the object's lock, or 0.
int lockHolder(B &b, const Value &objectId)
{
    // Replays the whole history and lets the last matching record win, so b.stored must give the
    // records oldest first. Lock by 3, unlock, lock by 5 makes the holder 3, then 0, then 5.
    // Because 0 means free, a user with id 0 could not hold a lock.
    int holder = 0;
    for (const Record &r : b.stored(QStringLiteral("locks")))
        if (r.value("data")["object_id"].looseEquals(objectId))
            holder = r.value("operation").toString() == QLatin1String("lockObject")
                ? r.value("user_id").toInt()
                : 0;
    return holder;
}

Value lockObject(B &b, const List &args)
{
    const B::Session s = b.requireTicket(args);
    const Value objectId = args.at(1);
    if (!objectId.isNumber())
        throw fault(QStringLiteral("Server.Error.Lock"), QStringLiteral("Geen object opgegeven"),
                    QStringLiteral("NO_OBJECT"));
    const int holder = lockHolder(b, objectId);
    // The holder may lock again, which only adds a record. Locks are not counted, so a single
    // unlock frees the object however often it was locked.
    if (holder != 0 && holder != s.userId)
        throw fault(QStringLiteral("Server.Error.Lock"),
                    QStringLiteral("Object is in gebruik door een andere gebruiker"),
                    QStringLiteral("OBJECT_LOCKED"));
    b.store(QStringLiteral("locks"), QStringLiteral("lockObject"), s.userId,
            Record{{"object_id", objectId}});
    return true;
}

Value unlockObject(B &b, const List &args)
{
    const B::Session s = b.requireTicket(args);
    const Value objectId = args.at(1);
    // A free object has holder 0, which differs from the session's user, so unlocking something
    // that is not locked gives the same fault as unlocking another user's object.
    if (lockHolder(b, objectId) != s.userId)
        throw fault(QStringLiteral("Server.Error.Lock"),
                    QStringLiteral("Object is niet door u vergrendeld"),
                    QStringLiteral("OBJECT_NOT_LOCKED"));
    b.store(QStringLiteral("locks"), QStringLiteral("unlockObject"), s.userId,
            Record{{"object_id", objectId}});
    return true;
}

} // namespace

void addObjectOperations(Table &t)
{
    t["ObjectService"].insert(QHash<QString, H>{
        {"lockObject", lockObject},
        {"unlockObject", unlockObject},
    });
}

} // namespace backendops
