// Media files: folders of an object (the personal folder "$PERSOONLIJK" and a shared one), file
// uploads, media elements and their places in folders, on the central service and on
// MediaService, and the actions a user may perform on an object. The tables are made on first use,
// so any data file works with them; tests read them back with query().
//
//   mf_folders(id, object_id, name)
//   mf_uploads(id, user_id, name, data)
//   mf_elements(id, user_id, name, upload_id)
//   mf_folder_elements(id, folder_id, element_id, media_category, ref_object_type, ref_id)

#include "operations.h"

namespace backendops {
namespace {

// This is 8388608 bytes. uploadFile refuses only what is larger, so a file of exactly this size is
// still accepted.
constexpr qsizetype MaxUploadBytes = 8 * 1024 * 1024;

// Repeating these statements changes nothing once the tables exist, so each operation can run them
// before its first query on an mf_ table. The tables declare no foreign keys: that an upload,
// folder or element exists is checked by the operations themselves.
void ensureTables(B &b)
{
    b.exec(QStringLiteral(
        "CREATE TABLE IF NOT EXISTS mf_folders (id INTEGER PRIMARY KEY AUTOINCREMENT, "
        "object_id INTEGER NOT NULL, name TEXT NOT NULL)"));
    b.exec(QStringLiteral(
        "CREATE TABLE IF NOT EXISTS mf_uploads (id INTEGER PRIMARY KEY AUTOINCREMENT, "
        "user_id INTEGER, name TEXT, data BLOB)"));
    b.exec(QStringLiteral(
        "CREATE TABLE IF NOT EXISTS mf_elements (id INTEGER PRIMARY KEY AUTOINCREMENT, "
        "user_id INTEGER, name TEXT, upload_id INTEGER)"));
    b.exec(QStringLiteral(
        "CREATE TABLE IF NOT EXISTS mf_folder_elements (id INTEGER PRIMARY KEY AUTOINCREMENT, "
        "folder_id INTEGER, element_id INTEGER, media_category INTEGER, "
        "ref_object_type INTEGER, ref_id INTEGER)"));
}

// SQLite keeps one last row id per connection, so this must directly follow the INSERT it is
// about. Another insert in between would make it return the wrong id.
int lastId(B &b)
{
    return b.query(QStringLiteral("SELECT last_insert_rowid() AS id")).value(0).value("id").toInt();
}

// The folders of an object, made the first time it is asked for: its personal folder first.
List foldersOf(B &b, int objectId)
{
    ensureTables(b);
    // The order by id is part of the contract: the personal folder is inserted first, gets the
    // lower id and therefore stays at the front. getUserFolder relies on that by taking element 0.
    const QString sql = QStringLiteral(
        "SELECT id, name, object_id FROM mf_folders WHERE object_id = ? ORDER BY id");
    QList<Record> rows = b.query(sql, {objectId});
    // Folders are made only when the object has none at all. An object with at least one folder is
    // left as it is, even if one of the two standard names is missing.
    if (rows.isEmpty()) {
        for (const char *name : {"$PERSOONLIJK", "Gedeeld"})
            b.exec(QStringLiteral("INSERT INTO mf_folders (object_id, name) VALUES (?, ?)"),
                   {objectId, QString::fromLatin1(name)});
        // The same query runs again to pick up the ids SQLite has just given out, so the first
        // call answers in the same form as later ones.
        rows = b.query(sql, {objectId});
    }
    return listOf(rows);
}

// The argument record: the single record with its `ticket`, or the record after the ticket.
Record recordArgument(const List &args)
{
    const Value first = args.at(0);
    // With {ticket, object_id} the first argument is the record itself; with a ticket text
    // followed by {object_id} the second one is. When neither is a record, the caller gets a fault
    // instead of an empty record.
    const Value a = first.isRecord() ? first : args.at(1);
    if (!a.isRecord())
        throw BackendFault{QStringLiteral("Server.Error.Arguments"),
                           QStringLiteral("Geen gegevens"),
                           QStringLiteral("A record of arguments is expected.")};
    return a.toRecord();
}

// Turns a sent number into an id that fits an int, or refuses it with a fault naming the field. 7
// passes; 0, 2.5 and 2147483648 do not.
int positiveId(const Value &value, const char *what)
{
    const double n = value.toNumber();
    // The first test is written as a negation so that NaN, for which every comparison is false, is
    // refused as well.
    if (!(n >= 1) || n != double(qint64(n)) || n > 2147483647.0)
        throw BackendFault{QStringLiteral("Server.Error.Arguments"),
                           QStringLiteral("Ongeldig nummer"),
                           QStringLiteral("%1 is no valid id.").arg(QLatin1String(what))};
    return int(n);
}

Value getElementFolders(B &b, const List &args)
{
    b.requireTicket(args);
    return Record{{"folders",
                   foldersOf(b, positiveId(recordArgument(args).value("object_id"), "object_id"))}};
}

Value getUserFolder(B &b, const List &args)
{
    b.requireTicket(args);
    // The user id is used as the object id in mf_folders, so a user's folders are made on first
    // use by the same code as those of any object.
    const List folders = foldersOf(b, positiveId(args.at(1), "user_id"));
    return folders.at(0)["id"];
}

// First step of adding media: the id returned here goes to createMediaElement as upload_id, and
// the element id from there goes to addElementFolderElement.
Value uploadFile(B &b, const List &args)
{
    const B::Session s = b.requireTicket(args);
    const Value name = args.at(1);
    const Value data = args.at(2);
    // Trimming serves only this check. A name of nothing but spaces is refused, while " a.png" is
    // stored with its space.
    if (!name.isString() || name.toString().trimmed().isEmpty() || !data.isBytes())
        throw BackendFault{QStringLiteral("Server.Error.Arguments"),
                           QStringLiteral("Ongeldig bestand"),
                           QStringLiteral("An upload takes a name and the file's bytes.")};
    if (data.toBytes().size() > MaxUploadBytes)
        throw BackendFault{QStringLiteral("Server.Error.Arguments"),
                           QStringLiteral("Bestand te groot"),
                           QStringLiteral("An upload is at most %1 bytes.").arg(MaxUploadBytes)};
    ensureTables(b);
    b.exec(QStringLiteral("INSERT INTO mf_uploads (user_id, name, data) VALUES (?, ?, ?)"),
           {s.userId, name.toString(), data.toBytes()});
    return lastId(b);
}

Value createMediaElement(B &b, const List &args)
{
    const B::Session s = b.requireTicket(args);
    const Record a = recordArgument(args);
    ensureTables(b);
    const int uploadId = positiveId(a.value("upload_id"), "upload_id");
    // The upload is looked up first because the table would accept any number, and an element
    // would then point at nothing.
    if (b.query(QStringLiteral("SELECT id FROM mf_uploads WHERE id = ?"), {uploadId}).isEmpty())
        throw BackendFault{QStringLiteral("Server.Error.NotFound"),
                           QStringLiteral("Upload niet gevonden"),
                           QStringLiteral("No upload %1.").arg(uploadId)};
    // Without a user_id in the record, the element belongs to the user of the session.
    // getObjectAccessibleActions reads this column to decide on action 8.
    const int userId = a.value("user_id").isNullish() ? s.userId : a.value("user_id").toInt();
    b.exec(QStringLiteral("INSERT INTO mf_elements (user_id, name, upload_id) VALUES (?, ?, ?)"),
           {userId, a.value("name").toString(), uploadId});
    return lastId(b);
}

// Takes its values by position after the ticket: folder, element, media category, reference type,
// reference id. Only the first two must be valid ids that exist; the other three are stored as
// whole numbers without a lookup.
Value addElementFolderElement(B &b, const List &args)
{
    b.requireTicket(args);
    ensureTables(b);
    const int folderId = positiveId(args.at(1), "element_folder_id");
    const int elementId = positiveId(args.at(2), "element_id");
    if (b.query(QStringLiteral("SELECT id FROM mf_folders WHERE id = ?"), {folderId}).isEmpty()
        || b.query(QStringLiteral("SELECT id FROM mf_elements WHERE id = ?"), {elementId})
               .isEmpty())
        throw BackendFault{
            QStringLiteral("Server.Error.NotFound"), QStringLiteral("Map of element niet gevonden"),
            QStringLiteral("No folder %1 or no element %2.").arg(folderId).arg(elementId)};
    // Each call adds a row. No unique key covers folder and element, so placing the same element
    // twice gives two places.
    b.exec(QStringLiteral("INSERT INTO mf_folder_elements (folder_id, element_id, media_category, "
                          "ref_object_type, "
                          "ref_id) VALUES (?, ?, ?, ?, ?)"),
           {folderId, elementId, args.at(3).toInt(), args.at(4).toInt(), args.at(5).toInt()});
    return true;
}

// One element: {ticket, id} or the ticket and the id.
Value getMediaElement(B &b, const List &args)
{
    b.requireTicket(args);
    ensureTables(b);
    const Value first = args.at(0);
    // A record as first argument carries the id itself; otherwise the id is the argument after the
    // ticket. Both forms go through the same id check.
    const int id = positiveId(first.isRecord() ? first["id"] : args.at(1), "id");
    const QList<Record> rows = b.query(
        QStringLiteral("SELECT id, name, user_id, upload_id FROM mf_elements WHERE id = ?"), {id});
    if (rows.isEmpty())
        throw BackendFault{QStringLiteral("Server.Error.NotFound"),
                           QStringLiteral("Element niet gevonden"),
                           QStringLiteral("No element %1.").arg(id)};
    Record element = rows.at(0);
    // The url is not stored but made from the id on each read: element 12 gives the text
    // {{BASE}}media/element-12, which then goes through substitute.
    element.set("url", b.substitute(QByteArray("{{BASE}}media/element-") + QByteArray::number(id)));
    return element;
}

// Every user may read (2) and edit (4) any object; the creator of an element may also remove it
// (8). Object 0 and negative ids have no actions.
Value getObjectAccessibleActions(B &b, const List &args)
{
    const B::Session s = b.requireTicket(args);
    const int objectId = args.at(1).toInt();
    List actions;
    if (objectId > 0) {
        actions.append(2);
        actions.append(4);
        ensureTables(b);
        // The object id is compared with element ids. If user 3 created element 7, user 3 gets 2,
        // 4 and 8 for object 7 and another user gets 2 and 4.
        if (!b.query(QStringLiteral("SELECT id FROM mf_elements WHERE id = ? AND user_id = ?"),
                     {objectId, s.userId})
                 .isEmpty())
            actions.append(8);
    }
    return Record{{"object_id", objectId}, {"actions", actions}};
}

// Echoes the argument record under "object" and stores nothing. In the single-record form the echo
// therefore includes the ticket field.
Value templateOperation(B &b, const List &args)
{
    b.requireTicket(args);
    return Record{{"object", recordArgument(args)}, {"success", true}};
}

} // namespace

void addMediaFileOperations(Table &t)
{
    t["Galdrun"].insert(QHash<QString, H>{
        {"getElementFolders", getElementFolders},
        {"getUserFolder", getUserFolder},
        {"uploadFile", uploadFile},
        {"createMediaElement", createMediaElement},
        {"addElementFolderElement", addElementFolderElement},
        {"getObjectAccessibleActions", getObjectAccessibleActions},
        {"template", templateOperation},
    });
    // The three writing operations are the same functions as under the central service and work on
    // the same tables, so an upload made through one service can be used through the other.
    t["MediaService"].insert(QHash<QString, H>{
        {"uploadFile", uploadFile},
        {"createMediaElement", createMediaElement},
        {"addElementFolderElement", addElementFolderElement},
        {"getMediaElement", getMediaElement},
    });
}

} // namespace backendops
