// The device registry: push devices and user devices for PIN login, in SQLite. A PIN is kept only
// as a salted PBKDF2 hash; what the application sent is also kept for read-back under "devices",
// without the PIN. The registry is bounded: each text has a length limit and each kind of device
// keeps its newest MaxDevices rows, and so does the read-back.
//
// registerPushDevice     {device: {korvane_app_id, app_type, identifier, air_capabilities}} and
//                        nothing else -> a token text ("DEV-..."); anything else is refused with
//                        the fault detail "INVALID_DEVICE::<what is wrong>"
// isRegisteredUserDevice {identifier} -> true when a user device with a PIN exists for it
// registerUserDevice     ticket, {korvane_app_id, app_type, identifier, pin, air_capabilities} ->
// true loginWithUserDevice    identifier, pin -> a login result, or the fault INVALID_PIN; after
//                        MaxPinFailures wrong PINs in a row the device is locked for the lock-out
//                        time (PIN_LOCKED), the right PIN included
// unregisterUserDevice   {device: {identifier}} -> true

#include "operations.h"

#include <QDateTime>
#include <QPasswordDigestor>
#include <QRandomGenerator>
#include <QUuid>

namespace backendops {
namespace {

constexpr int MaxDevices = 1000;
constexpr qsizetype MaxIdentifier = 512;
constexpr qsizetype MaxAppType = 64;
constexpr qsizetype MaxCapabilities = 4096;
constexpr qsizetype MaxPin = 64;

void ensureTable(B &b)
{
    b.exec(QStringLiteral(
        "CREATE TABLE IF NOT EXISTS device_registry (identifier TEXT NOT NULL, kind TEXT NOT NULL, "
        "user_id INTEGER, app_id INTEGER, app_type TEXT, capabilities TEXT, token TEXT, salt TEXT, "
        "pin_hash TEXT)"));
    // Wrong PINs in a row per registered device, and until when (ms since the epoch) it is locked.
    b.exec(QStringLiteral("CREATE TABLE IF NOT EXISTS pin_attempts (identifier TEXT PRIMARY KEY, "
                          "failures INTEGER NOT NULL, locked_until INTEGER NOT NULL)"));
}

BackendFault invalidDevice(const QString &what)
{
    return fault(QStringLiteral("Server.Error.Device"), QStringLiteral("Geen geldig apparaat"),
                 QStringLiteral("INVALID_DEVICE::") + what);
}

// The fields of a device record the application sends, in its order, each checked: the app id a
// whole number, the others texts within their limits. Nothing else may be in it.
Record deviceRecord(const Value &sent, bool withPin)
{
    if (!sent.isRecord())
        throw invalidDevice(QStringLiteral("not a record"));
    const Record device = sent.toRecord();
    QStringList fields{"korvane_app_id", "app_type", "identifier", "air_capabilities"};
    if (withPin)
        fields.insert(3, QStringLiteral("pin"));
    for (const QString &k : device.keys())
        if (!fields.contains(k))
            throw invalidDevice(QStringLiteral("unknown field ") + k.left(64));
    const Value appId = device.value("korvane_app_id");
    if (!appId.isNumber() || appId.toNumber() != double(appId.toInt()))
        throw invalidDevice(QStringLiteral("korvane_app_id"));
    Record out{{"korvane_app_id", appId.toInt()}};
    const QHash<QString, qsizetype> limits{{"app_type", MaxAppType},
                                           {"identifier", MaxIdentifier},
                                           {"pin", MaxPin},
                                           {"air_capabilities", MaxCapabilities}};
    for (const QString &k : fields.mid(1)) {
        const Value v = device.value(k);
        if (!v.isString() || v.toString().size() > limits.value(k))
            throw invalidDevice(k);
        out.set(k, v.toString());
    }
    if (out.value("identifier").toString().isEmpty())
        throw invalidDevice(QStringLiteral("identifier is empty"));
    return out;
}

// Keeps the newest MaxDevices rows of one kind.
void prune(B &b, const QString &kind)
{
    b.exec(QStringLiteral(
               "DELETE FROM device_registry WHERE kind = ? AND rowid NOT IN "
               "(SELECT rowid FROM device_registry WHERE kind = ? ORDER BY rowid DESC LIMIT ?)"),
           {kind, kind, MaxDevices});
}

QByteArray pinHash(const QString &pin, const QByteArray &salt)
{
    return QPasswordDigestor::deriveKeyPbkdf2(QCryptographicHash::Sha256, pin.toUtf8(), salt, 20000,
                                              32)
        .toHex();
}

// What was sent, checked and without the PIN, for read-back; the newest MaxDevices are kept.
void keep(B &b, const QString &operation, int userId, Record checked)
{
    checked.remove(QStringLiteral("pin"));
    const int id = b.store(QStringLiteral("devices"), operation, userId, checked);
    b.exec(QStringLiteral("DELETE FROM devices WHERE id <= ?"), {id - MaxDevices});
}

Value registerPushDevice(B &b, const List &args)
{
    ensureTable(b);
    if (args.length() != 1 || !args.at(0).isRecord()
        || args.at(0).toRecord().keys() != QStringList{"device"})
        throw invalidDevice(QStringLiteral("not one record {device}"));
    const Record device = deviceRecord(args.at(0)["device"], false);
    const QString identifier = device.value("identifier").toString();
    const QString token = QStringLiteral("DEV-") + QUuid::createUuid().toString(QUuid::Id128);
    b.exec(QStringLiteral("DELETE FROM device_registry WHERE identifier = ? AND kind = 'push'"),
           {identifier});
    b.exec(
        QStringLiteral(
            "INSERT INTO device_registry (identifier, kind, app_id, app_type, capabilities, token) "
            "VALUES (?, 'push', ?, ?, ?, ?)"),
        {identifier, device.value("korvane_app_id").toInt(), device.value("app_type").toString(),
         device.value("air_capabilities").toString(), token});
    prune(b, QStringLiteral("push"));
    keep(b, QStringLiteral("registerPushDevice"), 0, Record{{"device", device}});
    return token;
}

Value isRegisteredUserDevice(B &b, const List &args)
{
    ensureTable(b);
    const Record sent = argumentRecord(args);
    const QString identifier = sent.value("identifier").toString();
    if (identifier.isEmpty())
        return false;
    return !b.query(QStringLiteral(
                        "SELECT 1 FROM device_registry WHERE identifier = ? AND kind = 'user'"),
                    {identifier})
                .isEmpty();
}

Value registerUserDevice(B &b, const List &args)
{
    ensureTable(b);
    const B::Session s = b.requireTicket(args);
    const Record device = deviceRecord(args.at(1), true);
    const QString identifier = device.value("identifier").toString();
    const QString pin = device.value("pin").toString();
    if (pin.isEmpty())
        return false;
    QByteArray salt(16, 0);
    for (char &c : salt)
        c = char(QRandomGenerator::system()->bounded(256));
    b.exec(QStringLiteral("DELETE FROM device_registry WHERE identifier = ? AND kind = 'user'"),
           {identifier});
    b.exec(QStringLiteral("INSERT INTO device_registry (identifier, kind, user_id, app_id, "
                          "app_type, capabilities, salt, pin_hash) "
                          "VALUES (?, 'user', ?, ?, ?, ?, ?, ?)"),
           {identifier, s.userId, device.value("korvane_app_id").toInt(),
            device.value("app_type").toString(), device.value("air_capabilities").toString(),
            QString::fromLatin1(salt.toHex()), QString::fromLatin1(pinHash(pin, salt))});
    prune(b, QStringLiteral("user"));
    b.exec(QStringLiteral("DELETE FROM pin_attempts WHERE identifier = ?"), {identifier});
    keep(b, QStringLiteral("registerUserDevice"), s.userId, device);
    return true;
}

BackendFault wrongPin()
{
    return fault(QStringLiteral("Server.Error.Login"), QStringLiteral("PIN onjuist"),
                 QStringLiteral("INVALID_PIN"));
}

Value loginWithUserDevice(B &b, const List &args)
{
    ensureTable(b);
    const QString identifier = args.at(0).isString() ? args.at(0).toString() : QString();
    const QString pin = args.at(1).isString() ? args.at(1).toString() : QString();
    if (identifier.isEmpty() || pin.isEmpty() || pin.size() > MaxPin)
        throw wrongPin();
    const QList<Record> rows =
        b.query(QStringLiteral("SELECT d.salt, d.pin_hash, u.user_name FROM device_registry d JOIN "
                               "users u ON u.id = d.user_id "
                               "WHERE d.identifier = ? AND d.kind = 'user'"),
                {identifier});
    if (rows.isEmpty())
        throw wrongPin();
    // A device with too many wrong PINs in a row stays locked for a while, whatever PIN comes.
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    const QList<Record> attempts = b.query(
        QStringLiteral("SELECT failures, locked_until FROM pin_attempts WHERE identifier = ?"),
        {identifier});
    int failures = attempts.isEmpty() ? 0 : attempts[0].value("failures").toInt();
    if (!attempts.isEmpty() && attempts[0].value("locked_until").toNumber() > double(now))
        throw fault(QStringLiteral("Server.Error.Login"),
                    QStringLiteral("Te veel onjuiste PIN codes, probeer het later opnieuw"),
                    QStringLiteral("PIN_LOCKED"));
    if (failures >= B::MaxPinFailures)
        failures = 0; // the lock-out has passed: a new series
    const QByteArray salt = QByteArray::fromHex(rows[0].value("salt").toString().toLatin1());
    if (pinHash(pin, salt) != rows[0].value("pin_hash").toString().toLatin1()) {
        ++failures;
        const qint64 lockedUntil = failures >= B::MaxPinFailures ? now + b.pinLockout() : 0;
        b.exec(QStringLiteral("INSERT OR REPLACE INTO pin_attempts (identifier, failures, "
                              "locked_until) VALUES (?, ?, ?)"),
               {identifier, failures, lockedUntil});
        throw wrongPin();
    }
    b.exec(QStringLiteral("DELETE FROM pin_attempts WHERE identifier = ?"), {identifier});
    // The login result is the one every login gives: made through a one-time sign-on ticket.
    const QString ticket = b.issueSsoTicket(rows[0].value("user_name").toString());
    return B::operations()
        .value(QStringLiteral("AuthenticatieService"))
        .value(QStringLiteral("loginWithTicket"))(b, List{ticket});
}

Value unregisterUserDevice(B &b, const List &args)
{
    ensureTable(b);
    const Value sent = argumentRecord(args).value("device")["identifier"];
    if (!sent.isString() || sent.toString().isEmpty() || sent.toString().size() > MaxIdentifier)
        throw invalidDevice(QStringLiteral("identifier"));
    const QString identifier = sent.toString();
    b.exec(QStringLiteral("DELETE FROM device_registry WHERE identifier = ? AND kind = 'user'"),
           {identifier});
    b.exec(QStringLiteral("DELETE FROM pin_attempts WHERE identifier = ?"), {identifier});
    keep(b, QStringLiteral("unregisterUserDevice"), 0,
         Record{{"device", Record{{"identifier", identifier}}}});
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
