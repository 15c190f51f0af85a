// Login, session, licences and tenant parameters (the device registry is in ops_devices.cpp).

#include "operations.h"

#include <QCryptographicHash>

namespace backendops {
namespace {

Record activeUser(B &b, int userId, int licenseId)
{
    const QList<Record> lic = b.query(QStringLiteral("SELECT id, group_name AS name FROM licenses WHERE id = ?"), {licenseId});
    Record license = lic.isEmpty() ? Record{{"id", licenseId}, {"name", ""}} : lic[0];
    List parameters;
    for (const Record &p : b.query(QStringLiteral("SELECT parameter_id AS parameter, value FROM license_parameters WHERE license_id = ? ORDER BY parameter_id"), {licenseId}))
        parameters.append(p);
    license.set("parameters", parameters);
    license.set("actions", List());
    license.set("roles", listOf(b.query(QStringLiteral("SELECT role_id AS id FROM user_roles WHERE user_id = ? AND license_id = ?"), {userId, licenseId})));
    license.set("types", List());
    Record user{{"id", userId}, {"actions", List()}, {"portaal_settings", List()}, {"pages_crud", List()}};
    return Record{{"license", license}, {"user", user}};
}

Value loginResult(B &b, int userId)
{
    const QList<Record> users = b.query(QStringLiteral("SELECT id, license_id FROM users WHERE id = ?"), {userId});
    if (users.isEmpty())
        return Record();
    const int licenseId = users[0].value("license_id").toInt();
    List entities;
    for (const Record &e : b.query(QStringLiteral("SELECT id, name, icon, description, license_id FROM entiteiten WHERE user_id = ? ORDER BY id"), {userId}))
        entities.append(e);
    return Record{{"ticket", b.newTicket(userId, licenseId)},
                  {"user_id", userId},
                  {"license_id", licenseId},
                  {"meta_version", 3},
                  {"entiteit_type", entities},
                  {"active_user", activeUser(b, userId, licenseId)}};
}

Value getAuthorities(B &b, const List &)
{
    List records;
    for (Record r : b.query(QStringLiteral("SELECT name, icon, description, url FROM organisaties ORDER BY id"))) {
        r.set("url", b.substitute(r.value("url").toString().toUtf8()));
        records.append(r);
    }
    return Record{{"records", records}};
}

Value loginAsUser(B &b, const List &args)
{
    const QString name = args.at(0).toString();
    const QString password = args.at(1).toString();
    const QList<Record> users = b.query(QStringLiteral("SELECT id, salt, password_hash FROM users WHERE user_name = ?"), {name});
    if (users.isEmpty())
        return Record();   // refused: a result without ticket
    const QByteArray hash = QCryptographicHash::hash((users[0].value("salt").toString() + QLatin1Char(':') + password).toUtf8(),
                                                     QCryptographicHash::Sha256).toHex();
    if (hash != users[0].value("password_hash").toString().toLatin1())
        return Record();
    return loginResult(b, users[0].value("id").toInt());
}

Value loginWithTicket(B &b, const List &args)
{
    const QList<Record> rows = b.query(QStringLiteral("SELECT user_id FROM sso_tickets WHERE ticket = ?"), {args.at(0).toString().trimmed()});
    if (rows.isEmpty())
        return Record();
    b.exec(QStringLiteral("DELETE FROM sso_tickets WHERE ticket = ?"), {args.at(0).toString().trimmed()});
    return loginResult(b, rows[0].value("user_id").toInt());
}

Value setActiveUser(B &b, const List &args)
{
    const B::Session s = b.requireTicket(args);
    const QList<Record> rows = b.query(QStringLiteral("SELECT license_id FROM entiteiten WHERE id = ? AND user_id = ?"), {args.at(1).toInt(), s.userId});
    if (rows.isEmpty())
        throw fault(QStringLiteral("Server.Error.Request"), QStringLiteral("Onbekende entiteit"));
    const int licenseId = rows[0].value("license_id").toInt();
    b.exec(QStringLiteral("UPDATE tickets SET license_id = ? WHERE ticket = ?"), {licenseId, s.ticket});
    return activeUser(b, s.userId, licenseId);
}

Value ticketExists(B &b, const List &args)
{
    const QList<Record> rows = b.query(QStringLiteral("SELECT expired FROM tickets WHERE ticket = ?"), {args.at(0).toString()});
    return !rows.isEmpty() && rows[0].value("expired").toInt() == 0;
}

Value logoutUser(B &b, const List &args)
{
    b.endTicket(args.at(0).toString());
    return true;
}

Value getLicenses(B &b, const List &args)
{
    const B::Session s = b.requireTicket(args);
    return Record{{"licenses", listOf(b.query(QStringLiteral(
        "SELECT l.id, l.group_name, l.description FROM licenses l JOIN entiteiten e ON e.license_id = l.id "
        "WHERE e.user_id = ? GROUP BY l.id ORDER BY l.id"), {s.userId}))}};
}

// Only the licences of the ticket's session: the one it works in, the user's own and those of
// the user's entities. Any other licence is refused.
Value getLicenseParameters(B &b, const List &args)
{
    const B::Session s = b.requireTicket(args);
    const int licenseId = args.at(1).toInt();
    const bool own = licenseId == s.licenseId
                     || !b.query(QStringLiteral("SELECT 1 FROM users WHERE id = ? AND license_id = ? "
                                                "UNION SELECT 1 FROM entiteiten WHERE user_id = ? AND license_id = ?"),
                                 {s.userId, licenseId, s.userId, licenseId}).isEmpty();
    if (!own)
        throw fault(QStringLiteral("Server.Error.Access"), QStringLiteral("Geen toegang tot deze licentie"),
                    QStringLiteral("LICENSE_NOT_IN_SESSION"));
    List parameters;
    for (const Record &p : b.query(QStringLiteral("SELECT parameter_id AS parameter, value FROM license_parameters WHERE license_id = ? ORDER BY parameter_id"), {licenseId}))
        parameters.append(p);
    return Record{{"parameters", parameters}};
}

} // namespace

void addLoginOperations(Table &t)
{
    t["AuthenticatieService"].insert(QHash<QString, H>{
        {"getAuthorities", getAuthorities},
        {"loginAsUser", loginAsUser},
        {"loginWithTicket", loginWithTicket},
        {"setActiveUser", setActiveUser},
        {"ticketExists", ticketExists},
        {"logoutUser", logoutUser},
    });
    t["Galdrun"].insert(QHash<QString, H>{
        {"getLicenses", getLicenses},
        {"requestNewPassword", [](B &, const List &) -> Value { return true; }},
        {"getLicenseParameters", getLicenseParameters},
        {"getObjectAccessibleActions", [](B &b, const List &a) { return emptyAnswer(b, a, "actions"); }},
        {"getObjectRoles", [](B &b, const List &a) { return emptyAnswer(b, a, "entity_roles"); }},
        {"getLicensesUser", [](B &b, const List &a) { return emptyAnswer(b, a, "license_types"); }},
        {"getUserPagesCrud", [](B &b, const List &a) { return emptyAnswer(b, a, "pages_crud"); }},
    });
}

} // namespace backendops
