// Media of an assignment: "getElementFolders" answers the sample media of data/media.sql.

#include "operations.h"

namespace backendops {
namespace {

// Answers a flat list under "elements". The operation of the same name on the central service
// answers "folders" instead, so the two cannot stand in for each other.
Value getElementFolders(B &b, const List &args)
{
    b.requireTicket(args);
    const int objectId = argumentRecord(args).value("options")["object_id"].toInt();
    List elements;
    // An assignment without media gives an empty list, not a fault.
    for (Record m : b.query(QStringLiteral("SELECT id, name, url, mime_type FROM opdracht_media "
                                           "WHERE opdracht_id = ? ORDER BY id"),
                            {objectId})) {
        m.set("url", b.substitute(m.value("url").toString().toUtf8()));
        elements.append(m);
    }
    return Record{{"elements", elements}};
}

} // namespace

void addMediaOperations(Table &t)
{
    t["MediaService"].insert("getElementFolders", getElementFolders);
}

} // namespace backendops
