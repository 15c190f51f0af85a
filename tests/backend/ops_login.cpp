// Login, session, licences and tenant parameters (the device registry is in ops_devices.cpp).

#include "operations.h"

#include <QCryptographicHash>

namespace backendops {
namespace {

// Builds the {license, user} pair that both loginResult and setActiveUser answer, so a change of
// shape here reaches login and the switch of entity alike. Parameters and roles are read for the
// licence passed in, which need not be the user's own one.
Record activeUser(B &b, int userId, int licenseId)
{
    // group_name is renamed in the query because the row itself becomes the licence record of the
    // answer, where the field is called name.
    const QList<Record> lic = b.query(
        QStringLiteral("SELECT id, group_name AS name FROM licenses WHERE id = ?"), {licenseId});
    // A licence id without a row still gives a complete record: the id asked for and an empty
    // name. The parameters and roles below are then added in the same way, so the caller needs no
    // separate case.
    Record license = lic.isEmpty() ? Record{{"id", licenseId}, {"name", ""}} : lic[0];
    List parameters;
    for (const Record &p :
         b.query(QStringLiteral("SELECT parameter_id AS parameter, value FROM license_parameters "
                                "WHERE license_id = ? ORDER BY parameter_id"),
                 {licenseId}))
        parameters.append(p);
    license.set("parameters", parameters);
    license.set("actions", List());
    // Roles hang on the pair of user and licence. A user with role 4 under licence 1 and role 9
    // under licence 2 gets only role 9 when licence 2 is active.
    license.set(
        "roles",
        listOf(b.query(
            QStringLiteral(
                "SELECT role_id AS id FROM user_roles WHERE user_id = ? AND license_id = ?"),
            {userId, licenseId})));
    license.set("types", List());
    Record user{
        {"id", userId}, {"actions", List()}, {"portaal_settings", List()}, {"pages_crud", List()}};
    return Record{{"license", license}, {"user", user}};
}

// The login result of a user: a new session ticket, the user's entities and the active user of
// the user's own licence. A user marked "without ticket" gets the same answer without a ticket.
Value loginResult(B &b, int userId)
{
    // The user is read again by id because the callers come from different sides: a password, a
    // login-as name or a sign-on ticket. An id without a row ends in an empty record instead of a
    // fault, the same answer loginWithTicket gives for an unknown ticket.
    const QList<Record> users = b.query(
        QStringLiteral("SELECT id, license_id, without_ticket FROM users WHERE id = ?"), {userId});
    if (users.isEmpty())
        return Record();
    const int licenseId = users[0].value("license_id").toInt();
    List entities;
    for (const Record &e : b.query(QStringLiteral("SELECT id, name, icon, description, license_id "
                                                  "FROM entiteiten WHERE user_id = ? ORDER BY id"),
                                   {userId}))
        entities.append(e);
    Record result{{"user_id", userId},
                  {"license_id", licenseId},
                  {"meta_version", 105},
                  {"entiteit_type", entities},
                  {"active_user", activeUser(b, userId, licenseId)}};
    // The ticket comes last and only for users whose without_ticket is 0. For the others no
    // session is made at all; the result simply lacks the ticket key.
    if (users[0].value("without_ticket").toInt() == 0)
        result.set("ticket", b.newTicket(userId, licenseId));
    return result;
}

// A switch that was never set reads as an empty string, so callers compare with the values they
// know and let everything else fall through to their default.
QString switchValue(B &b, const QString &key)
{
    const QList<Record> rows =
        b.query(QStringLiteral("SELECT value FROM backend_switches WHERE key = ?"), {key});
    return rows.isEmpty() ? QString() : rows[0].value("value").toString();
}

// The organisations, as the "organisations" switch says: with records (also "empty"), without
// `records`, or a fault.
Value getAuthorities(B &b, const List &)
{
    // Only "fault", "none" and "empty" change the answer. An unset switch or an unknown word gives
    // the full list from organisaties.
    const QString mode = switchValue(b, QStringLiteral("organisations"));
    if (mode == QLatin1String("fault"))
        throw fault(QStringLiteral("Server.Error.Authorities"),
                    QStringLiteral("Organisaties niet beschikbaar"),
                    QStringLiteral("AUTHORITIES_UNAVAILABLE"));
    if (mode == QLatin1String("none"))
        return Record{{"success", true}};
    // "empty" skips the query but still answers a records key with an empty list, which a client
    // can tell from "none", where the key is absent.
    List records;
    if (mode != QLatin1String("empty")) {
        for (Record r : b.query(QStringLiteral(
                 "SELECT name, icon, description, url FROM organisaties ORDER BY id"))) {
            // The loop takes each row by value so that the url can be replaced in the copy before
            // it joins the list.
            r.set("url", b.substitute(r.value("url").toString().toUtf8()));
            records.append(r);
        }
    }
    return Record{{"records", records}};
}

// [user name, password, login-as name or nothing]. Refusals are faults whose detail is the
// code: USER_NOT_FOUND, INVALID_CREDENTIALS, LOGIN_AS_FAILED.
Value loginAsUser(B &b, const List &args)
{
    // The checks run in a fixed order: user name, password, then login-as. The login-as name is
    // therefore not looked up until the caller's own password has matched.
    const QString name = args.at(0).toString();
    const QString password = args.at(1).toString();
    // A null-like third argument becomes an empty string, and so means the same as an empty name:
    // log in as oneself.
    const QString loginAs = args.at(2).isNullish() ? QString() : args.at(2).toString();
    const QList<Record> users =
        b.query(QStringLiteral(
                    "SELECT id, salt, password_hash, may_login_as FROM users WHERE user_name = ?"),
                {name});
    if (users.isEmpty())
        throw fault(QStringLiteral("Server.Error.Login"), QStringLiteral("Gebruiker onbekend"),
                    QStringLiteral("USER_NOT_FOUND"));
    // The stored form is the lower-case hex SHA-256 of salt, colon and password as UTF-8: salt
    // "ab" with password "x" hashes the text "ab:x". Rows in users must be filled in exactly this
    // way, since the comparison is byte for byte.
    const QByteArray hash =
        QCryptographicHash::hash(
            (users[0].value("salt").toString() + QLatin1Char(':') + password).toUtf8(),
            QCryptographicHash::Sha256)
            .toHex();
    if (hash != users[0].value("password_hash").toString().toLatin1())
        throw fault(QStringLiteral("Server.Error.Login"), QStringLiteral("Wachtwoord onjuist"),
                    QStringLiteral("INVALID_CREDENTIALS"));
    if (loginAs.isEmpty())
        return loginResult(b, users[0].value("id").toInt());
    const QList<Record> target =
        b.query(QStringLiteral("SELECT id FROM users WHERE user_name = ?"), {loginAs});
    // A missing right and an unknown target give one and the same fault, so the answer does not
    // tell which of the two it was.
    if (users[0].value("may_login_as").toInt() == 0 || target.isEmpty())
        throw fault(QStringLiteral("Server.Error.Login"),
                    QStringLiteral("Inloggen als niet toegestaan"),
                    QStringLiteral("LOGIN_AS_FAILED"));
    // From here on only the target counts: the ticket, entities and licence in the result are
    // those of the target user.
    return loginResult(b, target[0].value("id").toInt());
}

// Trades a row of sso_tickets for a session. loginWithUserDevice also ends here after a correct
// PIN, with a ticket it has just issued, so changes to this answer show up in PIN login too.
Value loginWithTicket(B &b, const List &args)
{
    const QString ticket = args.at(0).toString().trimmed();
    const QList<Record> rows =
        b.query(QStringLiteral("SELECT user_id FROM sso_tickets WHERE ticket = ?"), {ticket});
    if (rows.isEmpty())
        return Record(); // an unknown or used token: an answer without ticket
    // The row goes before the result is built, which makes the ticket good for one use: a second
    // call with it finds nothing and gets the empty record.
    b.exec(QStringLiteral("DELETE FROM sso_tickets WHERE ticket = ?"), {ticket});
    return loginResult(b, rows[0].value("user_id").toInt());
}

// Switches the session to the licence of one of the user's entities. The query matches on entity
// id and user id together, so another user's entity gives the same ENTITY_NOT_FOUND as one that
// does not exist.
Value setActiveUser(B &b, const List &args)
{
    const B::Session s = b.requireTicket(args);
    const QList<Record> rows =
        b.query(QStringLiteral("SELECT license_id FROM entiteiten WHERE id = ? AND user_id = ?"),
                {args.at(1).toInt(), s.userId});
    if (rows.isEmpty())
        throw fault(QStringLiteral("Server.Error.Entity"), QStringLiteral("Onbekende entiteit"),
                    QStringLiteral("ENTITY_NOT_FOUND"));
    const int licenseId = rows[0].value("license_id").toInt();
    // The choice is kept on the ticket row and not on the user: other tickets of this user keep
    // their licence, and the next login starts again from users.license_id.
    b.exec(QStringLiteral("UPDATE tickets SET license_id = ? WHERE ticket = ?"),
           {licenseId, s.ticket});
    return activeUser(b, s.userId, licenseId);
}

// Looks at the tickets table directly instead of calling requireTicket, because an unknown or
// expired ticket is an ordinary answer here: false.
Value ticketExists(B &b, const List &args)
{
    const QList<Record> rows = b.query(
        QStringLiteral("SELECT expired FROM tickets WHERE ticket = ?"), {args.at(0).toString()});
    return !rows.isEmpty() && rows[0].value("expired").toInt() == 0;
}

Value logoutUser(B &b, const List &args)
{
    b.endTicket(args.at(0).toString());
    return true;
}

// UNION drops duplicates, so a licence reached both through an entity and through user_licenses is
// listed once. Unlike getLicenseParameters, this query does not look at users.license_id.
Value getLicenses(B &b, const List &args)
{
    const B::Session s = b.requireTicket(args);
    return Record{
        {"licenses",
         listOf(
             b.query(QStringLiteral("SELECT id, group_name, description FROM licenses WHERE id IN "
                                    "(SELECT license_id FROM entiteiten WHERE user_id = ? UNION "
                                    "SELECT license_id FROM user_licenses WHERE user_id = ?) "
                                    "ORDER BY id"),
                     {s.userId, s.userId}))}};
}

// Only the licences of the ticket's session: the one it works in, the user's own and those of
// the user's entities. Any other licence is refused.
Value getLicenseParameters(B &b, const List &args)
{
    const B::Session s = b.requireTicket(args);
    const int licenseId = args.at(1).toInt();
    // The session's current licence passes without a query. For another one, a row from a single
    // branch of the UNION is enough. The user and licence pair is bound three times, once for each
    // branch, so a new branch needs its own pair at the matching place.
    const bool own = licenseId == s.licenseId
        || !b.query(QStringLiteral(
                        "SELECT 1 FROM users WHERE id = ? AND license_id = ? "
                        "UNION SELECT 1 FROM entiteiten WHERE user_id = ? AND license_id = ? "
                        "UNION SELECT 1 FROM user_licenses WHERE user_id = ? AND license_id = ?"),
                    {s.userId, licenseId, s.userId, licenseId, s.userId, licenseId})
                .isEmpty();
    if (!own)
        throw fault(QStringLiteral("Server.Error.Access"),
                    QStringLiteral("Geen toegang tot deze licentie"),
                    QStringLiteral("LICENSE_NOT_IN_SESSION"));
    List parameters;
    for (const Record &p :
         b.query(QStringLiteral("SELECT parameter_id AS parameter, value FROM license_parameters "
                                "WHERE license_id = ? ORDER BY parameter_id"),
                 {licenseId}))
        parameters.append(p);
    return Record{{"parameters", parameters}};
}

} // namespace

void addLoginOperations(Table &t)
{
    // loginWithUserDevice finds loginWithTicket through this table by service and operation name,
    // so renaming either one here breaks PIN login.
    t["AuthenticatieService"].insert(QHash<QString, H>{
        {"getAuthorities", getAuthorities},
        {"loginAsUser", loginAsUser},
        {"loginWithTicket", loginWithTicket},
        {"setActiveUser", setActiveUser},
        {"ticketExists", ticketExists},
        {"logoutUser", logoutUser},
    });
    // Inserting a hash into a QHash replaces keys that are already there. addMediaFileOperations
    // also puts getObjectAccessibleActions under this service, so whichever of the two functions
    // runs last decides which handler answers.
    t["Galdrun"].insert(QHash<QString, H>{
        {"getLicenses", getLicenses},
        {"requestNewPassword", [](B &, const List &) -> Value { return true; }},
        {"getLicenseParameters", getLicenseParameters},
        {"getObjectAccessibleActions",
         [](B &b, const List &a) { return emptyAnswer(b, a, "actions"); }},
        {"getObjectRoles", [](B &b, const List &a) { return emptyAnswer(b, a, "entity_roles"); }},
        {"getLicensesUser", [](B &b, const List &a) { return emptyAnswer(b, a, "license_types"); }},
        {"getUserPagesCrud", [](B &b, const List &a) { return emptyAnswer(b, a, "pages_crud"); }},
    });
}

} // namespace backendops
