#pragma once

// Shared pieces of the local back-end's operation handlers. Each area of operations lives in a
// file of its own (ops_*.cpp) and adds its handlers to the table through one function.

#include "kelvoranbackend.h"

namespace backendops {

using B = KelvoranBackend;
using H = KelvoranBackend::Handler;
using Table = KelvoranBackend::OperationTable;

inline BackendFault fault(const QString &code, const QString &string,
                          const QString &detail = QString())
{
    return BackendFault{code, string, detail};
}

inline List listOf(const QList<Record> &rows)
{
    List out;
    for (const Record &r : rows)
        out.append(r);
    return out;
}

// The single argument record of a call that carries its ticket as the `ticket` field.
inline Record argumentRecord(const List &args)
{
    return args.at(0).toRecord();
}

// Stores the call's argument record under `kind` for read-back; answers {id, success}.
Value storeTicketRecord(B &b, const List &args, const QString &kind, const QString &operation);
H storeAs(const QString &kind, const QString &operation);
// A ticket-checked answer {field: []}.
Value emptyAnswer(B &b, const List &args, const char *field);

void addLoginOperations(Table &t);  // AuthenticatieService, licences and parameters
void addPeopleOperations(Table &t); // user search and user information
// The photo of a person for /photos/<name> ("<id>.svg"); empty when there is none.
QByteArray personPhoto(const B &b, const QString &name);
// The sample documents for /documents/<name> ("handleiding.pdf", "rooster.doc"); empty for others.
QByteArray sampleDocument(const QString &name, QByteArray *mimeType);
void addCompetentieOperations(Table &t); // profiles, moments, assignments, participants, roles
void addAssessmentOperations(Table &t);  // the save chain
void addMediaOperations(Table &t);       // MediaService
void addObjectOperations(Table &t);      // ObjectService
void addMediaFileOperations(Table &t);   // folders, uploads, media elements, object actions
void addDeviceOperations(Table &t);      // the device registry of AuthenticatieService

} // namespace backendops
