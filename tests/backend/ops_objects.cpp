// Objects taken along: locks.

#include "operations.h"

#include <QCryptographicHash>

namespace backendops {
namespace {

Value lockObject(B &b, const List &args, const QString &operation)
{
    const B::Session s = b.requireTicket(args);
    b.store(QStringLiteral("locks"), operation, s.userId, Record{{"object_id", args.at(1)}});
    return true;
}

} // namespace

void addObjectOperations(Table &t)
{
    t["ObjectService"].insert(QHash<QString, H>{
        {"lockObject", [](B &b, const List &a) { return lockObject(b, a, "lockObject"); }},
        {"unlockObject", [](B &b, const List &a) { return lockObject(b, a, "unlockObject"); }},
    });
}

} // namespace backendops
