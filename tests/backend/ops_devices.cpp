// The device registry: push devices and user devices for PIN login, in SQLite. A PIN is kept only
// as a salted PBKDF2 hash; what the application sent is also kept for read-back under "devices",
// without the PIN.
//
// registerPushDevice     {device: {korvane_app_id, app_type, identifier, air_capabilities}}
//                        -> a token text ("DEV-..."); an empty identifier is refused (fault)
// isRegisteredUserDevice {identifier} -> true when a user device with a PIN exists for it
// registerUserDevice     ticket, {korvane_app_id, app_type, identifier, pin, air_capabilities} -> true
// loginWithUserDevice    identifier, pin -> a login result, or the fault INVALID_PIN
// unregisterUserDevice   {device: {identifier}} -> true

#include "operations.h"

#include <QPasswordDigestor>
#include <QRandomGenerator>
#include <QUuid>

namespace backendops {
namespace {

void ensureTable(B &b)
{
    b.exec(QStringLiteral(
        "CREATE TABLE IF NOT EXISTS device_registry (identifier TEXT NOT NULL, kind TEXT NOT NULL, "
        "user_id INTEGER, app_id INTEGER, app_type TEXT, capabilities TEXT, token TEXT, salt TEXT, pin_hash TEXT)"));
}

QByteArray pinHash(const QString &pin, const QByteArray &salt)
{
    return QPasswordDigestor::deriveKeyPbkdf2(QCryptographicHash::Sha256, pin.toUtf8(), salt, 20000, 32).toHex();
}

// What was sent, minus the PIN, for read-back.
void keep(B &b, const QString &operation, int userId, Record sent)
{
    Record copy = Value(sent).deepCopy().toRecord();
    copy.remove(QStringLiteral("pin"));
    b.store(QStringLiteral("devices"), operation, userId, copy);
}

Value registerPushDevice(B &b, const List &args)
{
    ensureTable(b);
    const Record sent = argumentRecord(args);
    const Value device = sent.value("device");
    const QString identifier = device["identifier"].isString() ? device["identifier"].toString() : QString();
    if (identifier.isEmpty())
        throw fault(QStringLiteral("Server.Error.Request"), QStringLiteral("Geen identifier"));
    const QString token = QStringLiteral("DEV-") + QUuid::createUuid().toString(QUuid::Id128);
    b.exec(QStringLiteral("DELETE FROM device_registry WHERE identifier = ? AND kind = 'push'"), {identifier});
    b.exec(QStringLiteral("INSERT INTO device_registry (identifier, kind, app_id, app_type, capabilities, token) "
                          "VALUES (?, 'push', ?, ?, ?, ?)"),
           {identifier, device["korvane_app_id"].toInt(), device["app_type"].toString(),
            device["air_capabilities"].toString(), token});
    keep(b, QStringLiteral("registerPushDevice"), 0, sent);
    return token;
}

Value isRegisteredUserDevice(B &b, const List &args)
{
    ensureTable(b);
    const Record sent = argumentRecord(args);
    const QString identifier = sent.value("identifier").toString();
    if (identifier.isEmpty())
        return false;
    return !b.query(QStringLiteral("SELECT 1 FROM device_registry WHERE identifier = ? AND kind = 'user'"),
                    {identifier}).isEmpty();
}

Value registerUserDevice(B &b, const List &args)
{
    ensureTable(b);
    const B::Session s = b.requireTicket(args);
    const Record device = args.at(1).toRecord();
    const QString identifier = device.value("identifier").toString();
    const QString pin = device.value("pin").toString();
    if (identifier.isEmpty() || pin.isEmpty())
        return false;
    QByteArray salt(16, 0);
    for (char &c : salt)
        c = char(QRandomGenerator::system()->bounded(256));
    b.exec(QStringLiteral("DELETE FROM device_registry WHERE identifier = ? AND kind = 'user'"), {identifier});
    b.exec(QStringLiteral("INSERT INTO device_registry (identifier, kind, user_id, app_id, app_type, capabilities, salt, pin_hash) "
                          "VALUES (?, 'user', ?, ?, ?, ?, ?, ?)"),
           {identifier, s.userId, device.value("korvane_app_id").toInt(), device.value("app_type").toString(),
            device.value("air_capabilities").toString(), QString::fromLatin1(salt.toHex()),
            QString::fromLatin1(pinHash(pin, salt))});
    keep(b, QStringLiteral("registerUserDevice"), s.userId, device);
    return true;
}

Value loginWithUserDevice(B &b, const List &args)
{
    ensureTable(b);
    const QString identifier = args.at(0).toString();
    const QString pin = args.at(1).toString();
    if (identifier.isEmpty() || pin.isEmpty())
        throw fault(QStringLiteral("Server.Error.Login"), QStringLiteral("PIN onjuist"), QStringLiteral("INVALID_PIN"));
    const QList<Record> rows = b.query(QStringLiteral(
        "SELECT d.salt, d.pin_hash, u.user_name FROM device_registry d JOIN users u ON u.id = d.user_id "
        "WHERE d.identifier = ? AND d.kind = 'user'"), {identifier});
    if (rows.isEmpty())
        throw fault(QStringLiteral("Server.Error.Login"), QStringLiteral("PIN onjuist"), QStringLiteral("INVALID_PIN"));
    const QByteArray salt = QByteArray::fromHex(rows[0].value("salt").toString().toLatin1());
    if (pinHash(pin, salt) != rows[0].value("pin_hash").toString().toLatin1())
        throw fault(QStringLiteral("Server.Error.Login"), QStringLiteral("PIN onjuist"), QStringLiteral("INVALID_PIN"));
    // The login result is the one every login gives: made through a one-time sign-on ticket.
    const QString ticket = b.issueSsoTicket(rows[0].value("user_name").toString());
    return B::operations().value(QStringLiteral("AuthenticatieService")).value(QStringLiteral("loginWithTicket"))(b, List{ticket});
}

Value unregisterUserDevice(B &b, const List &args)
{
    ensureTable(b);
    const QString identifier = argumentRecord(args).value("device")["identifier"].toString();
    b.exec(QStringLiteral("DELETE FROM device_registry WHERE identifier = ? AND kind = 'user'"), {identifier});
    keep(b, QStringLiteral("unregisterUserDevice"), 0, argumentRecord(args));
    return true;
}

} // namespace

void addDeviceOperations(Table &t)
{
    t["AuthenticatieService"].insert(QHash<QString, H>{
        {"registerPushDevice", registerPushDevice},
        {"isRegisteredUserDevice", isRegisteredUserDevice},
        {"registerUserDevice", registerUserDevice},
        {"loginWithUserDevice", loginWithUserDevice},
        {"unregisterUserDevice", unregisterUserDevice},
    });
}

} // namespace backendops
