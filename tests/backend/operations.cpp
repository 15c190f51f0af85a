// The operations the local back-end answers: one table, service -> operation -> handler, put
// together from one file per area (ops_*.cpp). Argument shapes follow what the application
// sends; fields of answers that the application does not read are left out.

#include "operations.h"

namespace backendops {

Value storeTicketRecord(B &b, const List &args, const QString &kind, const QString &operation)
{
    const B::Session s = b.requireTicket(args);
    const Value data = args.at(0).isRecord() ? args.at(0) : args.at(1);
    const int id = b.store(kind, operation, s.userId, data);
    return Record{{"id", id}, {"success", true}};
}

H storeAs(const QString &kind, const QString &operation)
{
    return
        [kind, operation](B &b, const List &a) { return storeTicketRecord(b, a, kind, operation); };
}

Value emptyAnswer(B &b, const List &args, const char *field)
{
    b.requireTicket(args);
    return Record{{QString::fromLatin1(field), List()}};
}

} // namespace backendops

const KelvoranBackend::OperationTable &KelvoranBackend::operations()
{
    static const OperationTable table = [] {
        using namespace backendops;
        OperationTable t;
        auto echo = [](B &, const List &a) -> Value { return a; };
        t["AuthenticatieService"].insert("echo", echo);
        t["Galdrun"].insert("echo", echo);
        addLoginOperations(t);
        addPeopleOperations(t);
        addCompetentieOperations(t);
        addAssessmentOperations(t);
        addMediaOperations(t);
        addObjectOperations(t);
        addMediaFileOperations(t);
        addDeviceOperations(t);
        return t;
    }();
    return table;
}

QStringList KelvoranBackend::sampleDataFiles()
{
    return {QStringLiteral(":/backend/sample.sql"), QStringLiteral(":/backend/people.sql"),
            QStringLiteral(":/backend/competenties.sql"), QStringLiteral(":/backend/media.sql"),
            QStringLiteral(":/backend/oefenmomenten.sql")};
}
