// The people of the tenants: the user search ("getUsers", "getUsersFromGroups"), their photo
// addresses ("getUsersInfo") and the photos themselves (served at /photos/<id>.svg).

#include "operations.h"

#include <QRegularExpression>

namespace backendops {
namespace {

// The text inside a LIKE pattern, with its own wildcards escaped (ESCAPE '\').
QString likeContains(const QString &text)
{
    // The backslash goes first: if it came after the other two, it would double the backslashes
    // they put in. For example, 50%_a becomes 50\%\_a.
    QString escaped = text;
    escaped.replace(QLatin1Char('\\'), QLatin1String("\\\\"));
    escaped.replace(QLatin1Char('%'), QLatin1String("\\%"));
    escaped.replace(QLatin1Char('_'), QLatin1String("\\_"));
    // The two outer signs are the only wildcards left, so the text matches anywhere in a column.
    // An empty text gives %%, which matches any column value that is not NULL.
    return QLatin1Char('%') + escaped + QLatin1Char('%');
}

// The four parts stay in place even when one is empty, because `join` also writes the separator
// around empty strings. A person without a prefix comes out as "last, , first, initials", so a
// reader can split on the comma and count positions.
QString commaName(const Record &p)
{
    // last name, prefix, first name, initials: the form the application reads names in.
    return QStringList{p.value("last_name").toString(), p.value("last_name_prefix").toString(),
                       p.value("first_name").toString(), p.value("initials").toString()}
        .join(QStringLiteral(", "));
}

// A user record as the search answers it. `columns` may ask for more of the person's fields;
// the fields the application reads always come.
Record userRecord(const Record &p, const List &columns)
{
    // The one row id goes out under two names. `getUsersInfo` answers its photo addresses by
    // entity_id, so a search result and its photos can be matched on that field.
    const int id = p.value("id").toInt();
    Record r;
    r.set("user_id", id);
    r.set("entity_id", id);
    r.set("license_id", p.value("license_id"));
    r.set("name", commaName(p));
    r.set("full_name", commaName(p));
    r.set("entiteit_type_name", p.value("entiteit_type_name"));
    r.set("huidige_functies", p.value("huidige_functies"));
    r.set("license_name", p.value("license_name"));
    r.set("nummer_medewerker", p.value("nummer_medewerker"));
    // Maps the names a request may ask for to columns of `personen`, and so limits what `columns`
    // can reach. Two names lead to the same column: "login" and "user_name" both read user_name.
    // The table is built once and shared by all calls.
    static const QHash<QString, QString> extra{{"first_name", "first_name"},
                                               {"last_name", "last_name"},
                                               {"last_name_prefix", "last_name_prefix"},
                                               {"initials", "initials"},
                                               {"login", "user_name"},
                                               {"user_name", "user_name"},
                                               {"brandweer_rang", "brandweer_rang"},
                                               {"birthday", "birthday"}};
    // The value is stored under the name that was asked for, not under the column name. A name
    // outside the table yields an empty column and is skipped without a fault: asking for "login"
    // and "shoe_size" adds just login.
    for (const Value &c : columns.items()) {
        const QString column = extra.value(c.toString());
        if (!column.isEmpty())
            r.set(c.toString(), p.value(column));
    }
    // A birthday asked for through `columns` leaves here as the stored text; `getUserInfo` sets
    // its own as a date.
    return r;
}

// Shared by both searches. It looks in one tenant, leaves out inactive people unless `inactiveToo`
// is set, and accepts a hit in any of the name forms, the number, the functions or the rank. At
// most 200 rows come back, so with more hits the sort direction also decides which people are in
// the answer.
QList<Record> findPeople(B &b, int licenseId, const QString &text, bool inactiveToo,
                         bool descending)
{
    // Spaces around the typed text are dropped, since they would have to match literally. Spaces
    // inside it stay, because the joined name forms in the query hold them too.
    const QString like = likeContains(text.trimmed());
    // The second placeholder switches the activity test off: bound to 1 it makes the OR true for
    // each row, bound to 0 it leaves `actief = 1` to decide. The forms with and without prefix are
    // both needed, since an empty prefix leaves two spaces between first and last name. `arg`
    // fills both %1 marks with one of two fixed words; values from the request are bound, not
    // pasted in. The closing id keeps people with equal names in a steady order.
    const QString sql =
        QStringLiteral(
            "SELECT * FROM personen WHERE license_id = ? AND (actief = 1 OR ? = 1) AND ("
            " first_name LIKE ? ESCAPE '\\' OR last_name LIKE ? ESCAPE '\\'"
            " OR (last_name_prefix || ' ' || last_name) LIKE ? ESCAPE '\\'"
            " OR (first_name || ' ' || last_name) LIKE ? ESCAPE '\\'"
            " OR (first_name || ' ' || last_name_prefix || ' ' || last_name) LIKE ? ESCAPE '\\'"
            " OR nummer_medewerker LIKE ? ESCAPE '\\' OR huidige_functies LIKE ? ESCAPE '\\'"
            " OR brandweer_rang LIKE ? ESCAPE '\\')"
            " ORDER BY last_name %1, first_name %1, id LIMIT 200")
            .arg(descending ? "DESC" : "ASC");
    // The values follow the order of the question marks: tenant, the activity switch, then the
    // pattern once for each of the eight LIKE tests. A LIKE added to or taken from the query needs
    // the same change here.
    return b.query(
        sql, {licenseId, inactiveToo ? 1 : 0, like, like, like, like, like, like, like, like});
}

// [ticket, {quick_search, show_active, show_inactive, license_id, columns}]
Value getUsers(B &b, const List &args)
{
    // The ticket check comes before the request record is read, and its session supplies the
    // tenant for a request that names none.
    const B::Session s = b.requireTicket(args);
    const Record a = args.at(1).toRecord();
    // The presence of the field decides, not its value, so a license_id that is sent takes
    // precedence over the one of the session.
    const int licenseId = a.has("license_id") ? a.value("license_id").toInt() : s.licenseId;
    List users;
    // This search takes no sort order from the request, hence the fixed false: names run from A to
    // Z.
    for (const Record &p : findPeople(b, licenseId, a.value("quick_search").toString(),
                                      a.value("show_inactive").toBool(), false))
        users.append(userRecord(p, a.value("columns").toList()));
    return Record{{"users", users}};
}

// [ticket, {license_id, quick_search, columns, show_inactive: 0, sort_key, sort_order}]
Value getUsersFromGroups(B &b, const List &args)
{
    // Works as `getUsers` does, with the same query and the same record shape; the difference is
    // the sort direction read below.
    const B::Session s = b.requireTicket(args);
    const Record a = args.at(1).toRecord();
    const int licenseId = a.has("license_id") ? a.value("license_id").toInt() : s.licenseId;
    // Upper and lower case are alike here, so "DESC" and "desc" both turn the order round. Any
    // other text sorts ascending.
    const bool descending =
        a.value("sort_order").toString().compare(QLatin1String("desc"), Qt::CaseInsensitive) == 0;
    List users;
    for (const Record &p : findPeople(b, licenseId, a.value("quick_search").toString(),
                                      a.value("show_inactive").toBool(), descending))
        users.append(userRecord(p, a.value("columns").toList()));
    return Record{{"users", users}};
}

// [ticket, {users: [ids]}] or [ticket, [ids]]: {users: [{entity_id, photo_url}]} for the known ids.
Value getUsersInfo(B &b, const List &args)
{
    b.requireTicket(args);
    const Value a = args.at(1);
    // Both request forms end up as one list of ids, so the loop need not know which one was sent.
    const List ids = a.isRecord() ? a["users"].toList() : a.toList();
    List users;
    // Each id gets its own query, so the answer keeps the order of the request and repeats an id
    // that was sent twice. Unknown ids drop out, which can make the answer shorter than the
    // request: match on entity_id, not on position.
    for (const Value &id : ids.items()) {
        const QList<Record> rows =
            b.query(QStringLiteral("SELECT id FROM personen WHERE id = ?"), {id.toInt()});
        if (rows.isEmpty())
            continue;
        // For id 1001 the address ends in photos/1001.svg, the form of name that `personPhoto`
        // takes apart again. The base address must end in a slash, as the path is simply appended.
        const int pid = rows[0].value("id").toInt();
        users.append(Record{
            {"entity_id", pid},
            {"photo_url", b.baseUrl().toString() + QStringLiteral("photos/%1.svg").arg(pid)}});
    }
    return Record{{"users", users}};
}

// [ticket, {user_id, license_id, columns}]: the person's record for the profile screen.
Value getUserInfo(B &b, const List &args)
{
    b.requireTicket(args);
    const Record a = args.at(1).toRecord();
    const QList<Record> rows = b.query(QStringLiteral("SELECT * FROM personen WHERE id = ?"),
                                       {a.value("user_id").toInt()});
    // One person was asked for by number, so an unknown id is a fault here, whereas `getUsersInfo`
    // passes over it.
    if (rows.isEmpty())
        throw BackendFault{QStringLiteral("Server.Processing"),
                           QStringLiteral("Onbekende gebruiker"),
                           QStringLiteral("Er is geen gebruiker met dit nummer")};
    const Record p = rows[0];
    // The extra fields are a fixed list and go through the same name table as in the search. The
    // birthday is not among them because it is set further down as a date.
    Record r = userRecord(p,
                          List{"first_name", "last_name", "last_name_prefix", "initials",
                               "user_name", "brandweer_rang"});
    r.set("email", p.value("user_name").toString() + QStringLiteral("@example.nl"));
    // The stored text, in the form 1980-05-31, becomes a date and time at midnight, so the answer
    // carries a date value instead of a string. Text that is not an ISO date gives an invalid
    // date.
    r.set("birthday",
          QDateTime(QDate::fromString(p.value("birthday").toString(), Qt::ISODate), QTime(0, 0)));
    r.set("city_of_birth_name", QStringLiteral("Noordhaven"));
    // The last four digits come from the id, padded with zeros: id 12 gives 0012 and id 1001 gives
    // 1001. Ids that differ by 10000 share a number.
    r.set("telefoon",
          QStringLiteral("06-1234%1").arg(p.value("id").toInt() % 10000, 4, 10, QLatin1Char('0')));
    r.set("notities", QStringLiteral("<p>Oefent op <b>dinsdagavond</b>.</p>"));
    // Must stay the same address as in `getUsersInfo`, since both lead to the photo of this id.
    r.set("photo_url",
          b.baseUrl().toString() + QStringLiteral("photos/%1.svg").arg(p.value("id").toInt()));
    return r;
}

// A one-page PDF with a title and a line of text.
QByteArray samplePdf(const QString &title)
{
    // The title is placed between parentheses as it is, so it has to be Latin-1 text without
    // parentheses or backslashes, which have a meaning of their own in a PDF string. The second Td
    // moves relative to the first: the small line stands at 720 - 36 = 684.
    const QByteArray text = "BT /F1 24 Tf 72 720 Td (" + title.toLatin1()
        + ") Tj 0 -36 Td /F1 14 Tf "
          "(Voorbeelddocument van de lokale back-end.) Tj ET";
    // The position in the list sets the object number: the first element becomes object 1. The
    // references such as 4 0 R and 5 0 R count on this order, so a new object belongs at the end.
    // The stream length is taken from the finished text in bytes.
    QList<QByteArray> objects{
        "<< /Type /Catalog /Pages 2 0 R >>", "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
        "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 595 842] /Contents 4 0 R /Resources << /Font "
        "<< /F1 5 0 R >> >> >>",
        "<< /Length " + QByteArray::number(text.size()) + " >>\nstream\n" + text + "\nendstream",
        "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>"};
    QByteArray pdf = "%PDF-1.4\n";
    // The cross-reference table needs the byte position of each object, so the size is noted just
    // before the object is appended. The first offset is 9, the length of the header line.
    QList<int> offsets;
    for (int i = 0; i < objects.size(); ++i) {
        offsets << int(pdf.size());
        pdf += QByteArray::number(i + 1) + " 0 obj\n" + objects[i] + "\nendobj\n";
    }
    // Taken before the table is written, because startxref has to point at the word xref itself.
    const int xref = int(pdf.size());
    // Object 0, the head of the free list, counts as well: five objects give the range 0 6.
    pdf += "xref\n0 " + QByteArray::number(objects.size() + 1) + "\n0000000000 65535 f \n";
    // Each entry must be exactly 20 bytes, which is why there is a space before the line end. An
    // offset of 9 is written as 0000000009, followed by 00000 n.
    for (int o : offsets)
        pdf += QByteArray::number(o).rightJustified(10, '0') + " 00000 n \n";
    pdf += "trailer\n<< /Size " + QByteArray::number(objects.size() + 1)
        + " /Root 1 0 R >>\nstartxref\n" + QByteArray::number(xref) + "\n%%EOF\n";
    return pdf;
}

} // namespace

// Knows two documents by their exact name. `mimeType` must not be null; it is set only for a known
// name and left as it was otherwise. An unknown name is told by the empty result.
QByteArray sampleDocument(const QString &name, QByteArray *mimeType)
{
    if (name == QLatin1String("handleiding.pdf")) {
        *mimeType = "application/pdf";
        return samplePdf(QStringLiteral("Handleiding oefenen"));
    }
    if (name == QLatin1String("rooster.doc")) {
        // Word reads a rich-text file under a .doc name.
        *mimeType = "application/msword";
        return "{\\rtf1\\ansi{\\fonttbl{\\f0 Helvetica;}}\\f0\\fs28 Oefenrooster Noordhaven\\par "
               "Dinsdag 19:30 - 21:30\\par}";
    }
    return {};
}

// Returns the picture as UTF-8 SVG text, or nothing when the name has another form or no person
// has that id.
QByteArray personPhoto(const B &b, const QString &name)
{
    // At most nine digits, so the number fits an int: 999999999 is below 2147483647, while ten
    // digits could overflow and turn into 0.
    static const QRegularExpression pattern(QStringLiteral("^(\\d{1,9})\\.svg$"));
    const QRegularExpressionMatch m = pattern.match(name);
    if (!m.hasMatch())
        return {};
    const QList<Record> rows =
        b.query(QStringLiteral("SELECT id, first_name, last_name FROM personen WHERE id = ?"),
                {m.captured(1).toInt()});
    if (rows.isEmpty())
        return {};
    const Record p = rows[0];
    const int id = p.value("id").toInt();
    // A missing first or last name simply adds no letter, so the picture may show one initial or
    // none.
    const QString initials =
        (p.value("first_name").toString().left(1) + p.value("last_name").toString().left(1))
            .toUpper();
    // The divisor below is the number of colours here; change both together.
    static const char *const palette[] = {"#1B95D9", "#2E8B57", "#C0713A", "#7A5BA6",
                                          "#B8434F", "#3F7F8C", "#8A7A2E"};
    // The same id gives the same colour each time: 1001 % 7 is 0, the first one. The digits-only
    // name means the id looked up is not negative, so the index stays within the list. The colour
    // is used twice, for the ground and for the letters.
    const QString colour = QString::fromLatin1(palette[id % 7]);
    // A head and shoulders over a coloured ground, with the initials.
    return QStringLiteral(
               "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"96\" height=\"96\" viewBox=\"0 0 "
               "96 96\">"
               "<rect width=\"96\" height=\"96\" fill=\"%1\"/>"
               "<circle cx=\"48\" cy=\"38\" r=\"18\" fill=\"#ffffff\" fill-opacity=\"0.85\"/>"
               "<path d=\"M14 96c2-20 16-30 34-30s32 10 34 30z\" fill=\"#ffffff\" "
               "fill-opacity=\"0.85\"/>"
               "<text x=\"48\" y=\"45\" font-family=\"DejaVu Sans\" font-size=\"17\" "
               "font-weight=\"bold\" "
               "text-anchor=\"middle\" fill=\"%1\">%2</text></svg>")
        .arg(colour, initials.toHtmlEscaped())
        .toUtf8();
}

// `insert` with a whole hash adds these entries to what the service already has, so other
// operations of Galdrun stay in the table. An operation already there under one of these names is
// replaced. The keys are the names a call carries, so renaming a function does not change the
// interface, but renaming a key does.
void addPeopleOperations(Table &t)
{
    t["Galdrun"].insert(QHash<QString, H>{
        {"getUsers", getUsers},
        {"getUsersFromGroups", getUsersFromGroups},
        {"getUsersInfo", getUsersInfo},
        {"getUserInfo", getUserInfo},
    });
}

} // namespace backendops
