// The operations the local back-end answers: one table, service -> operation -> handler.
// Argument shapes follow what the application sends; fields of answers that the application does
// not read are left out.

#include "kelvoranbackend.h"

#include <QCryptographicHash>

namespace {

using B = KelvoranBackend;

BackendFault fault(const QString &code, const QString &string, const QString &detail = QString())
{
    return BackendFault{code, string, detail};
}

List listOf(const QList<Record> &rows)
{
    List out;
    for (const Record &r : rows)
        out.append(r);
    return out;
}

// The single argument record of a call that carries its ticket as the `ticket` field.
Record argumentRecord(const List &args)
{
    return args.at(0).toRecord();
}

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

Value loginWithUserDevice(B &b, const List &args)
{
    const QString identifier = args.at(0).toString();
    const QString pin = args.at(1).toString();
    for (const Record &d : b.stored(QStringLiteral("devices"))) {
        const Value device = d.value("data")["device"];
        if (device["identifier"].toString() == identifier && !pin.isEmpty() && device["pin"].toString() == pin)
            return loginResult(b, d.value("user_id").toInt());
    }
    return Record();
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

// Device registry: the argument is one record {device: {identifier, ...}, ...}.
Value registerDevice(B &b, const List &args, const QString &operation)
{
    const Record r = argumentRecord(args);
    int userId = 0;
    if (r.has("ticket"))
        userId = b.requireTicket(args).userId;
    b.store(QStringLiteral("devices"), operation, userId, r);
    return true;
}

Value isRegisteredUserDevice(B &b, const List &args)
{
    const QString identifier = argumentRecord(args).value("device")["identifier"].toString();
    for (const Record &d : b.stored(QStringLiteral("devices")))
        if (d.value("data")["device"]["identifier"].toString() == identifier && d.value("operation").toString() == "registerUserDevice")
            return true;
    return false;
}

Value unregisterUserDevice(B &b, const List &args)
{
    const QString identifier = argumentRecord(args).value("device")["identifier"].toString();
    for (const Record &d : b.stored(QStringLiteral("devices")))
        if (d.value("data")["device"]["identifier"].toString() == identifier)
            b.exec(QStringLiteral("DELETE FROM devices WHERE id = ?"), {d.value("id").toInt()});
    return true;
}

Value getLicenses(B &b, const List &args)
{
    const B::Session s = b.requireTicket(args);
    return Record{{"licenses", listOf(b.query(QStringLiteral(
        "SELECT l.id, l.group_name, l.description FROM licenses l JOIN entiteiten e ON e.license_id = l.id "
        "WHERE e.user_id = ? GROUP BY l.id ORDER BY l.id"), {s.userId}))}};
}

Value getLicenseParameters(B &b, const List &args)
{
    b.requireTicket(args);
    List parameters;
    for (const Record &p : b.query(QStringLiteral("SELECT parameter_id AS parameter, value FROM license_parameters WHERE license_id = ? ORDER BY parameter_id"), {args.at(1).toInt()}))
        parameters.append(p);
    return Record{{"parameters", parameters}};
}

Value emptyAnswer(B &b, const List &args, const char *field)
{
    b.requireTicket(args);
    return Record{{QString::fromLatin1(field), List()}};
}

// People search: the typed text is the second argument (or the `search` field of a record).
Value getUsers(B &b, const List &args)
{
    b.requireTicket(args);
    const Value a = args.at(1);
    const QString text = (a.isRecord() ? a["search"] : a).toString().trimmed();
    const QString like = QLatin1Char('%') + text + QLatin1Char('%');
    return listOf(b.query(QStringLiteral(
        "SELECT id AS user_id, id AS entity_id, voornaam AS first_name, tussenvoegsel AS last_name_prefix, achternaam AS last_name, "
        "personeelsnummer AS nummer_medewerker, license_id FROM trainees "
        "WHERE voornaam LIKE ? OR achternaam LIKE ? OR personeelsnummer LIKE ? ORDER BY achternaam, voornaam LIMIT 100"),
        {like, like, like}));
}

Value getEntityObjectRoles(B &b, const List &args)
{
    // Sent without ticket check by the application; answer the evaluator role.
    Q_UNUSED(b);
    Q_UNUSED(args);
    return List{Record{{"id", 54}, {"name", "Competentieprofiel evaluator"}}};
}

Value storeTicketRecord(B &b, const List &args, const QString &kind, const QString &operation)
{
    const B::Session s = b.requireTicket(args);
    const Value data = args.at(0).isRecord() ? args.at(0) : args.at(1);
    const int id = b.store(kind, operation, s.userId, data);
    return Record{{"id", id}, {"success", true}};
}

Value profielen(B &b, const List &args)
{
    const B::Session s = b.requireTicket(args);
    return listOf(b.query(QStringLiteral("SELECT id, naam, omschrijving FROM profielen WHERE license_id = ? ORDER BY id"), {s.licenseId}));
}

Value profielMomenten(B &b, const List &args)
{
    const B::Session s = b.requireTicket(args);
    const Record r = argumentRecord(args);
    if (r.has("profiel_id"))
        return listOf(b.query(QStringLiteral("SELECT id, profiel_id, naam, datum, locatie FROM profiel_momenten WHERE profiel_id = ? ORDER BY datum"), {r.value("profiel_id").toInt()}));
    return listOf(b.query(QStringLiteral("SELECT m.id, m.profiel_id, m.naam, m.datum, m.locatie FROM profiel_momenten m "
                                         "JOIN profielen p ON p.id = m.profiel_id WHERE p.license_id = ? ORDER BY m.datum"), {s.licenseId}));
}

Value profielOpdrachten(B &b, const List &args)
{
    b.requireTicket(args);
    const Record r = argumentRecord(args);
    return listOf(b.query(QStringLiteral("SELECT id, profiel_id, naam, omschrijving, beoordeling_op, volgorde FROM opdrachten WHERE profiel_id = ? ORDER BY volgorde"),
                          {r.value("profiel_id").toInt()}));
}

Value profielDeelnemers(B &b, const List &args)
{
    b.requireTicket(args);
    const Record r = argumentRecord(args);
    return listOf(b.query(QStringLiteral("SELECT t.id, t.personeelsnummer, t.voornaam, t.tussenvoegsel, t.achternaam, t.initialen FROM trainees t "
                                         "JOIN profiel_deelnemers d ON d.trainee_id = t.id WHERE d.profiel_id = ? ORDER BY t.achternaam, t.voornaam"),
                          {r.value("profiel_id").toInt()}));
}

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

Value lockObject(B &b, const List &args, const QString &operation)
{
    const B::Session s = b.requireTicket(args);
    b.store(QStringLiteral("locks"), operation, s.userId, Record{{"object_id", args.at(1)}});
    return true;
}

} // namespace

const QHash<QString, QHash<QString, KelvoranBackend::Handler>> &KelvoranBackend::operations()
{
    using H = KelvoranBackend::Handler;
    auto storeAs = [](const QString &kind, const QString &op) -> H {
        return [kind, op](B &b, const List &a) { return storeTicketRecord(b, a, kind, op); };
    };
    auto echo = [](B &, const List &a) -> Value { return a; };
    static const QHash<QString, QHash<QString, H>> table{
        {"AuthenticatieService", {
            {"getAuthorities", getAuthorities},
            {"loginAsUser", loginAsUser},
            {"loginWithUserDevice", loginWithUserDevice},
            {"loginWithTicket", loginWithTicket},
            {"setActiveUser", setActiveUser},
            {"ticketExists", ticketExists},
            {"logoutUser", logoutUser},
            {"registerPushDevice", [](B &b, const List &a) { return registerDevice(b, a, "registerPushDevice"); }},
            {"registerUserDevice", [](B &b, const List &a) { return registerDevice(b, a, "registerUserDevice"); }},
            {"isRegisteredUserDevice", isRegisteredUserDevice},
            {"unregisterUserDevice", unregisterUserDevice},
            {"echo", echo},
        }},
        {"Galdrun", {
            {"getLicenses", getLicenses},
            {"requestNewPassword", [](B &, const List &) -> Value { return true; }},
            {"getLicenseParameters", getLicenseParameters},
            {"getObjectAccessibleActions", [](B &b, const List &a) { return emptyAnswer(b, a, "actions"); }},
            {"getObjectRoles", [](B &b, const List &a) { return emptyAnswer(b, a, "entity_roles"); }},
            {"getLicensesUser", [](B &b, const List &a) { return emptyAnswer(b, a, "license_types"); }},
            {"getUserPagesCrud", [](B &b, const List &a) { return emptyAnswer(b, a, "pages_crud"); }},
            {"getUsers", getUsers},
            {"getUsersFromGroups", getUsers},
            {"getUsersInfo", getUsers},
            {"getEntityObjectRoles", getEntityObjectRoles},
            {"createOefenkaartOefenmoment", storeAs("oefenmomenten", "createOefenkaartOefenmoment")},
            {"createNotitie", storeAs("notities", "createNotitie")},
            {"echo", echo},
        }},
        {"CompetentiesService", {
            {"getCompetentieProfielDeelnemerTrevikInfo", profielen},
            {"getCompetentieProfielMomenten", profielMomenten},
            {"getCompetentieProfielOpdrachten", profielOpdrachten},
            {"getCompetentieProfielDeelnemers", profielDeelnemers},
        }},
        {"OefenmomentenService", {
            {"createOefenkaartBeoordeling", storeAs("beoordelingen", "createOefenkaartBeoordeling")},
            {"updateOefenkaartBeoordelingen", storeAs("statussen", "updateOefenkaartBeoordelingen")},
            {"setOefenkaartDeelnemersEvaluaties", storeAs("evaluaties", "setOefenkaartDeelnemersEvaluaties")},
            {"setOefenkaartBeoordelingEvaluaties", storeAs("evaluaties", "setOefenkaartBeoordelingEvaluaties")},
        }},
        {"MediaService", {
            {"getElementFolders", getElementFolders},
        }},
        {"ObjectService", {
            {"lockObject", [](B &b, const List &a) { return lockObject(b, a, "lockObject"); }},
            {"unlockObject", [](B &b, const List &a) { return lockObject(b, a, "unlockObject"); }},
        }},
    };
    return table;
}
