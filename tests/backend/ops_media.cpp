// Media folders and elements.

#include "operations.h"

#include <QCryptographicHash>

namespace backendops {
namespace {

Value getElementFolders(B &b, const List &args)
{
    b.requireTicket(args);
    const int objectId = argumentRecord(args).value("options")["object_id"].toInt();
    List elements;
    for (Record m : b.query(QStringLiteral("SELECT id, naam, url, mime FROM media WHERE object_id = ? ORDER BY id"), {objectId})) {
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
