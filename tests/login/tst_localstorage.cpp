// The offline store against the local back-end: taking a practice moment along (lock, the copy in
// the encrypted store, substitutes while it is held), synchronising it (three steps, the unlock,
// the copy gone), a fault at each step, and a store file that fails its check.

#include "controller.h"
#include "currentuser.h"
#include "kelvoranbackend.h"
#include "korvaneservices.h"
#include "localstorage.h"
#include "notifier.h"
#include "objecttypes.h"
#include "utils.h"

#include "runtime/guard.h"
#include "runtime/navigator.h"
#include "runtime/view.h"
#include "store/encryptedstore.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

namespace {
// Key of the copy in the encrypted store. takeAlongLocksAndStores also uses it to show that a
// refused take with another name leaves storageName() as it was.
const QString StorageName = QStringLiteral("oefenmoment_offline");

// Text that does not parse ends the whole test program through qFatal, so callers can use the
// result without a check.
Value json(const QByteArray &text)
{
    QString error;
    const Value v = Value::fromJsonText(text, &error);
    if (!error.isEmpty())
        qFatal("bad JSON in test: %s", text.constData());
    return v;
}

// A practice moment with four participants: statuses 1, -1, 2, -1 (ids 1 to 4).
Value moment(int id = 5001, const QByteArray &statuses = "1,-1,2,-1")
{
    // The pieces go into the JSON as they stand, so a caller can pass quoted text to get a text
    // status, as the "text statuses" row of statusRule_data does.
    const QList<QByteArray> s = statuses.split(',');
    QByteArray deelnemers;
    // The comma goes before each participant but the first. With i = 0 the record gets id 1 and
    // user_id 1001, with i = 3 id 4 and user_id 1004.
    for (int i = 0; i < s.size(); ++i)
        deelnemers += (i ? "," : "") + QByteArray(R"({"id":)") + QByteArray::number(i + 1)
            + R"(,"user_id":)" + QByteArray::number(1000 + i + 1) + R"(,"status":)" + s[i] + "}";
    // The two ids differ on purpose of the checks: for 5001 the oefenmoment_id is 5002, so a test
    // sees which one was sent. Locks carry the first, the synchronised parameters the second. The
    // remarks and evaluations point at participants by their id.
    return json(
        R"({"id":)" + QByteArray::number(id) + R"(,"oefenmoment_id":)" + QByteArray::number(id + 1)
        + R"(,"deelnemers":[)" + deelnemers + R"(],)"
        + R"("algemene_beoordelingen":[{"id":1,"opmerking":"Goed"},{"id":2,"opmerking":"Afwezig?"},{"id":3,"opmerking":"Ziek"}],)"
        + R"("evaluaties":[{"beoordeling_id":1,"evaluatie":3},{"beoordeling_id":3,"evaluatie":2}]})");
}
} // namespace

// One back-end serves all tests of the class, while the store, the back-end's rows and the static
// fields of the session are set afresh in init(). A test may therefore leave an object held or a
// fault in place without harm to the next.
class TestLocalStorage : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void takeAlongLocksAndStores();
    void heldByTheUserAlready();
    void lockRefused();
    void substitutesWhileHeld();
    void synchronise();
    void statusRule_data();
    void statusRule();
    void faultAtEachStep_data();
    void faultAtEachStep();
    void failedUnlockIsTold();
    void otherTypeSendsNothing();
    void objectIdSetter();
    void storeFailingItsCheckReadsAsNoObject();
    void unsupportedStore();

private:
    void newStore();
    bool take(const Value &object);
    QStringList sent() const;
    List locks() const;
    QString lastNotice() const;

    QTemporaryDir m_root;
    Navigator m_nav;
    std::unique_ptr<KelvoranBackend> m_backend;
    // Filled by the handler init() installs; cleanup() fails the test when anything is in it.
    QStringList m_uncaught;
};

void TestLocalStorage::initTestCase()
{
    // Qt's standard paths then point to test locations, away from the user's own files.
    QStandardPaths::setTestModeEnabled(true);
    Navigator::setCurrent(&m_nav);
    m_backend = std::make_unique<KelvoranBackend>();
    QString error;
    // When initTestCase fails, Qt Test runs none of the test functions, so they can rely on a
    // running back-end.
    QVERIFY2(m_backend->start(0, QString(), QString(), &error), qPrintable(error));
}

// Opens a store over the same two directories again. After init() has emptied them it starts with
// nothing; called in the middle of a test it has to read what the former store wrote to disk.
void TestLocalStorage::newStore()
{
    EncryptedStore::Options o;
    o.dataDir = m_root.filePath(QStringLiteral("data"));
    o.keyDir = m_root.filePath(QStringLiteral("keys"));
    o.useKeychain = false;
    EncryptedStore::setShared(std::make_unique<EncryptedStore>(o));
}

void TestLocalStorage::init()
{
    // This must come before newStore(), or the new store would find the files of the test before.
    QDir(m_root.path()).removeRecursively();
    newStore();
    // unsupportedStore() switches this off and would leave it off if it failed halfway.
    Utils::encryptedLocalStoreSupported = true;
    m_nav.popAll();
    m_nav.push(&View::staticMetaObject); // notices need a view
    m_uncaught.clear();
    Guard::setUncaughtErrorHandler([this](const QString &e) { m_uncaught << e; });
    m_backend->clearScript();
    m_backend->clearCalls();
    // The checks count rows and compare whole lists, so rows of an earlier test would break them.
    for (const char *kind : {"locks", "statussen", "evaluaties", "beoordelingen"})
        m_backend->exec(QStringLiteral("DELETE FROM %1").arg(QLatin1String(kind)));
    KorvaneServices::APP_WEBSERVICE = "Oefen";
    const QString base = m_backend->serviceBase().toString();
    KorvaneServices::GALDRUN_SERVER = base;
    KorvaneServices::initServices(List{
        Record{{"name", "Galdrun"}, {"endpoint", base + "galdrun/amf.php"}},
        Record{{"name", "ObjectService"}, {"endpoint", base + "object/amf.php"}},
        Record{{"name", "OefenmomentenService"}, {"endpoint", base + "oefenmomenten/amf.php"}}});
    const QString ticket = m_backend->newTicket(1, 101);
    // The ticket has two holders. Service calls depend on this one: faultAtEachStep empties it
    // alone and nothing is sent any more.
    KorvaneServices::TICKET = ticket;
    CurrentUser::ticket = ticket;
    CurrentUser::userId = 1;
    // -1 stands for no object held. The assignment runs a setter with effects of its own, see
    // objectIdSetter.
    LocalStorage::offlineObjectId = -1;
    LocalStorage::clearOfflineSoapCalls();
    LocalStorage::unlockFunction = {};
}

void TestLocalStorage::cleanup()
{
    // Runs after a failed test too, so a held id or a substitute does not outlive the test that
    // made it.
    LocalStorage::offlineObjectId = -1;
    LocalStorage::clearOfflineSoapCalls();
    Guard::setUncaughtErrorHandler({});
    QVERIFY2(m_uncaught.isEmpty(), qPrintable(m_uncaught.join(u'\n')));
}

// Takes the object along and runs the event loop until the success callback or for 3 seconds. The
// result is false when the lock was refused or no answer came; no fault handler is passed.
bool TestLocalStorage::take(const Value &object)
{
    bool done = false;
    LocalStorage::storeOfflineObject(object, StorageName, [&done] { done = true; });
    QTest::qWaitFor([&done] { return done; }, 3000);
    return done;
}

// Names of the operations the back-end received, in order. Pings are left out so that they cannot
// upset the expected lists.
QStringList TestLocalStorage::sent() const
{
    QStringList out;
    for (const auto &c : m_backend->calls())
        if (c.operation != QLatin1String("ping"))
            out << c.operation;
    return out;
}

// Reduces the lock rows to operation and object id. These come from the back-end's table and not
// from its call list, so clearCalls() does not touch them.
List TestLocalStorage::locks() const
{
    List out;
    for (const Record &r : m_backend->stored("locks"))
        out.append(Record{{"operation", r.value("operation")},
                          {"object_id", r.value("data")["object_id"]}});
    return out;
}

// Title and message of the newest notice as "title | message", or empty text when there is none.
QString TestLocalStorage::lastNotice() const
{
    const List n = Utils::notifier()->notifications();
    if (!n.length())
        return QString();
    const Value last = n.at(n.length() - 1);
    return last["title"].toString() + " | " + last["message"].toString();
}

void TestLocalStorage::takeAlongLocksAndStores()
{
    QVERIFY(LocalStorage::loadOfflineObject().isUndefined());
    const Value object = moment();
    QVERIFY(take(object));
    QCOMPARE(sent(), QStringList{"lockObject"});
    // The lock is asked with the object's own id 5001, not with its oefenmoment_id 5002.
    QCOMPARE(Value(m_backend->calls().last().arguments).toJsonText(),
             Value(List{CurrentUser::ticket, 5001}).toJsonText());
    // The text has its keys in alphabetical order, although locks() sets operation first.
    QCOMPARE(Value(locks()).toJsonText(),
             QByteArray(R"([{"object_id":5001,"operation":"lockObject"}])"));
    QCOMPARE(int(LocalStorage::offlineObjectId), 5001);
    // The lock is marked in the caller's own object, which shares its record with the code that
    // stored it: object_locked is set and locked_by becomes the current user's id.
    QCOMPARE(object["object_locked"], Value(true));
    QCOMPARE(object["locked_by"].toInt(), 1);

    // The copy reads back from the encrypted store as the object was, in AMF 3 bytes.
    const Value copy = LocalStorage::loadOfflineObject();
    QCOMPARE(copy.toJsonText(), object.toJsonText());
    // Equal in content but another record, so a change to the loaded copy does not reach the
    // object taken along.
    QVERIFY(!copy.toRecord().isSame(object.toRecord()));
    QVERIFY(!EncryptedStore::shared()->item(StorageName).startsWith('{'));

    // Edits replace the copy.
    object.toRecord().set("locatie", "Kazerne Noord");
    LocalStorage::updateOfflineObject(object);
    QCOMPARE(LocalStorage::loadOfflineObject()["locatie"].toString(),
             QStringLiteral("Kazerne Noord"));

    // An object without an own id is not taken.
    m_backend->clearCalls();
    bool done = false;
    LocalStorage::storeOfflineObject(json(R"({"oefenmoment_id":3})"), "ander",
                                     [&done] { done = true; });
    // Time for a lock call that should not come; without it the next two checks could pass too
    // early.
    QTest::qWait(100);
    QVERIFY(!done);
    QVERIFY(sent().isEmpty());
    // The object is refused before the name is taken over, so "ander" does not replace the name in
    // use. A lock refused by the back-end comes later than that, see lockRefused.
    QCOMPARE(LocalStorage::storageName(), StorageName);
}

void TestLocalStorage::heldByTheUserAlready()
{
    const Value object = moment();
    // Equal to CurrentUser::userId from init(), which is what makes the lock call needless.
    object.toRecord().set("locked_by", 1);
    bool done = false;
    LocalStorage::storeOfflineObject(object, StorageName, [&done] { done = true; });
    QVERIFY(done); // at once, without a lock call
    QVERIFY(sent().isEmpty());
    QCOMPARE(int(LocalStorage::offlineObjectId), 5001);
    QCOMPARE(LocalStorage::loadOfflineObject()["id"].toInt(), 5001);
}

void TestLocalStorage::lockRefused()
{
    // Another user holds the lock at the back-end.
    const QString other = m_backend->newTicket(2, 101);
    // Puts a lock row of user 2 for object 5001 straight into the table, so the lock asked for
    // user 1 meets one that exists.
    m_backend->store("locks", "lockObject", 2, Record{{"object_id", 5001}});
    Q_UNUSED(other);
    QString fault;
    bool done = false;
    LocalStorage::storeOfflineObject(
        moment(), StorageName, [&done] { done = true; },
        [&fault](const FaultEvent &e) { fault = e.fault.faultDetail; });
    QTRY_COMPARE_WITH_TIMEOUT(fault, QStringLiteral("OBJECT_LOCKED"), 3000);
    QVERIFY(!done);
    QCOMPARE(int(LocalStorage::offlineObjectId), -1);
    QVERIFY(!EncryptedStore::shared()->contains(StorageName));
    QCOMPARE(LocalStorage::storageName(), StorageName); // the name has changed all the same
}

void TestLocalStorage::substitutesWhileHeld()
{
    int asked = 0;
    // The pair of service and operation is the key. Registered before anything is held, the
    // substitute must stay out of use until take() below.
    LocalStorage::addOfflineSoapCall(
        "OefenmomentenService", "createOefenkaartBeoordeling",
        LocalStorage::answering([&asked](const Value &args) {
            ++asked;
            return Value(Record{{"id", 77}, {"ticket_seen", args.at(0)["ticket"]}});
        }));
    // A second registration for the pair leaves the first in place.
    LocalStorage::addOfflineSoapCall("OefenmomentenService", "createOefenkaartBeoordeling",
                                     LocalStorage::answering([](const Value &) {
                                         return Value(Record{{"id", -1}});
                                     }));

    // The moment is planned at the back-end.
    m_backend->exec(
        QStringLiteral("INSERT INTO momenten (id, name) VALUES (5001, 'Gepland moment')"));
    // Sends one create call and returns its result. A fault or 3 seconds without an answer leave
    // the result undefined, which then fails the checks on it.
    const auto create = [] {
        Value answer;
        const Record parameters{
            {"oefenmoment_id", 5001}, {"user_id", 7}, {"user_role", 4}, {"opdrachten", List()}};
        Controller::callSoapServiceTicketOperation(
            "OefenmomentenService", "createOefenkaartBeoordeling",
            Record{{"parameters", parameters}},
            [&answer](const ResultEvent &e) { answer = e.result; });
        QTest::qWaitFor([&answer] { return !answer.isUndefined(); }, 3000);
        return answer;
    };
    // Not held: the back-end answers.
    QVERIFY(create().toInt() > 0);
    QCOMPARE(asked, 0);
    QCOMPARE(m_backend->stored("beoordelingen").size(), 1);

    QVERIFY(take(moment()));
    m_backend->clearCalls();
    const Value answer = create();
    QCOMPARE(asked, 1);
    // 77 comes from the first registration; the second would have given -1.
    QCOMPARE(answer["id"].toInt(), 77);
    QVERIFY(answer.toRecord().isObservable());
    // The ticket was added to the arguments before the substitute got them, just as for a call
    // that travels.
    QCOMPARE(answer["ticket_seen"].toString(), KorvaneServices::TICKET.toString());
    QVERIFY(sent().isEmpty());
    // Still the single row of the call made before the take.
    QCOMPARE(m_backend->stored("beoordelingen").size(), 1);
    // Other operations of the service still go to the back-end.
    bool answered = false;
    Controller::callSoapServiceTicketOperation(
        "OefenmomentenService", "updateOefenkaartBeoordelingen", Record{{"parameters", Record()}},
        [&answered](const ResultEvent &) { answered = true; });
    QTRY_VERIFY_WITH_TIMEOUT(answered, 3000);
    QCOMPARE(sent(), QStringList{"updateOefenkaartBeoordelingen"});
}

void TestLocalStorage::synchronise()
{
    const Value object = moment();
    QVERIFY(take(object));
    // Drops the lockObject call from the list. Its row in the locks table stays, which is why
    // locks() shows a lock and an unlock at the end.
    m_backend->clearCalls();
    int unlocked = 0;
    LocalStorage::unlockFunction = [&unlocked] { ++unlocked; };
    bool done = false;
    LocalStorage::syncOfflineObject(ObjectTypes::OEFENKAART_OEFENMOMENT, object,
                                    [&done] { done = true; });
    // The id is released before any answer has come. Substitutes work only while an object is
    // held, so the steps below go to the back-end.
    QCOMPARE(int(LocalStorage::offlineObjectId), -1);
    QTRY_VERIFY_WITH_TIMEOUT(done, 3000);
    QTRY_COMPARE_WITH_TIMEOUT(unlocked, 1, 3000);

    // Statuses and general assessments go through the same operation, one after the other, then
    // the evaluations and at last the unlock.
    QCOMPARE(sent(),
             (QStringList{"updateOefenkaartBeoordelingen", "updateOefenkaartBeoordelingen",
                          "setOefenkaartBeoordelingEvaluaties", "unlockObject"}));
    const QList<Record> statussen = m_backend->stored("statussen");
    QCOMPARE(statussen.size(), 2);
    const QString t = KorvaneServices::TICKET.toString();
    // A status of -1 takes the value sent for the participant before: 1, -1, 2, -1 goes out as 1,
    // 1, 2, 2. The moment is named by its oefenmoment_id.
    QCOMPARE(
        statussen[0].value("data").toJsonText(),
        (R"({"parameters":{"beoordelingen":[{"status":1,"user_id":1001},)"
         R"({"status":1,"user_id":1002},{"status":2,"user_id":1003},{"status":2,"user_id":1004}],"oefenmoment_id":5002},"ticket":")"
         + t + "\"}")
            .toUtf8());
    // General assessments and evaluations only for present participants (status 1).
    QCOMPARE(
        statussen[1].value("data").toJsonText(),
        (R"({"parameters":{"beoordelingen":[{"id":1,"opmerking":"Goed"}],"oefenmoment_id":5002},"ticket":")"
         + t + "\"}")
            .toUtf8());
    const QList<Record> evaluaties = m_backend->stored("evaluaties");
    // Of the two evaluations the one for participant 3 is dropped, whose status is 2.
    QCOMPARE(evaluaties.size(), 1);
    QCOMPARE(
        evaluaties[0].value("data").toJsonText(),
        (R"({"parameters":[{"beoordeling_id":1,"evaluatie":3}],"ticket":")" + t + "\"}").toUtf8());
    // Unlocked by the id it was locked by; the copy is gone.
    QCOMPARE(
        Value(locks()).toJsonText(),
        QByteArray(
            R"([{"object_id":5001,"operation":"lockObject"},{"object_id":5001,"operation":"unlockObject"}])"));
    QVERIFY(!EncryptedStore::shared()->contains(StorageName));
    QVERIFY(LocalStorage::loadOfflineObject().isUndefined());
}

void TestLocalStorage::statusRule_data()
{
    QTest::addColumn<QByteArray>("statuses");
    QTest::addColumn<QByteArray>("sentStatuses");
    QTest::newRow("1,-1,2,-1") << QByteArray("1,-1,2,-1") << QByteArray("1,1,2,2");
    // With no participant before it, a -1 becomes 0.
    QTest::newRow("first -1") << QByteArray("-1,2") << QByteArray("0,2");
    // The third takes over the 2 that the second has just been given, not the second's own -1.
    QTest::newRow("-1 after -1") << QByteArray("2,-1,-1") << QByteArray("2,2,2");
    QTest::newRow("text statuses") << QByteArray("\"1\",\"2\"") << QByteArray("1,2");
}

void TestLocalStorage::statusRule()
{
    QFETCH(QByteArray, statuses);
    QFETCH(QByteArray, sentStatuses);
    const Value object = moment(5001, statuses);
    QVERIFY(take(object));
    bool done = false;
    LocalStorage::syncOfflineObject(ObjectTypes::OEFENKAART_OEFENMOMENT, object,
                                    [&done] { done = true; });
    QTRY_VERIFY_WITH_TIMEOUT(done, 3000);
    QStringList got;
    // The first row is the status step; the second row under the same name holds the general
    // assessments.
    for (const Value &b : m_backend->stored("statussen")
                              .first()
                              .value("data")["parameters"]["beoordelingen"]
                              .toList()
                              .items())
        got << QString::number(b["status"].toInt());
    QCOMPARE(got.join(','), QString::fromLatin1(sentStatuses));
}

void TestLocalStorage::faultAtEachStep_data()
{
    QTest::addColumn<int>("step");
    // The call that meets the fault counts as sent, so a fault in step 2 leaves two calls.
    QTest::addColumn<int>("sentBefore"); // synchronisation calls that reached the back-end
    QTest::newRow("statuses") << 1 << 1;
    QTest::newRow("general assessments") << 2 << 2;
    QTest::newRow("evaluations") << 3 << 3;
    QTest::newRow("no ticket") << 0 << 0;
}

void TestLocalStorage::faultAtEachStep()
{
    QFETCH(int, step);
    QFETCH(int, sentBefore);
    const Value object = moment();
    QVERIFY(take(object));
    m_backend->clearCalls();
    const QString service = QStringLiteral("OefenmomentenService");
    if (step == 1)
        m_backend->setFault(service, "updateOefenkaartBeoordelingen", "Server.Processing",
                            "Opslaan mislukt", "STAP", 1);
    // Steps 1 and 2 use the same operation, so a fault set before the start would hit step 1.
    if (step == 2) // hold the first answer back until the fault for the second is in place
        m_backend->setDelay(service, "updateOefenkaartBeoordelingen", 300);
    if (step == 3)
        m_backend->setFault(service, "setOefenkaartBeoordelingEvaluaties", "Server.Processing",
                            "Opslaan mislukt", "STAP", 1);
    // Fails before anything travels, hence the row with 0 calls.
    if (step == 0)
        KorvaneServices::TICKET = QString();
    bool done = false;
    QString fault;
    LocalStorage::syncOfflineObject(
        ObjectTypes::OEFENKAART_OEFENMOMENT, object, [&done] { done = true; },
        [&fault](const FaultEvent &e) { fault = e.fault.faultString; });
    if (step == 2) {
        // One call in the list means that step 1 has arrived and its answer is still held back.
        // Now the delay can go and the fault be set for step 2.
        QTRY_COMPARE_WITH_TIMEOUT(sent().size(), 1, 3000);
        m_backend->setDelay(service, "updateOefenkaartBeoordelingen", 0);
        m_backend->setFault(service, "updateOefenkaartBeoordelingen", "Server.Processing",
                            "Opslaan mislukt", "STAP", 1);
    }
    QTRY_VERIFY_WITH_TIMEOUT(!fault.isEmpty(), 3000);
    QTest::qWait(50);
    QVERIFY(!done);
    QCOMPARE(sent().size(), sentBefore);
    QVERIFY(!sent().contains("unlockObject"));
    // The held id is back and the copy is kept.
    QCOMPARE(int(LocalStorage::offlineObjectId), 5001);
    QCOMPARE(LocalStorage::loadOfflineObject()["id"].toInt(), 5001);
}

void TestLocalStorage::failedUnlockIsTold()
{
    const Value object = moment();
    QVERIFY(take(object));
    m_backend->setFault("ObjectService", "unlockObject", "Server.Error.Lock",
                        "Ontgrendelen mislukt", "OBJECT_NOT_LOCKED", 1);
    bool done = false;
    LocalStorage::syncOfflineObject(ObjectTypes::OEFENKAART_OEFENMOMENT, object,
                                    [&done] { done = true; });
    QTRY_VERIFY_WITH_TIMEOUT(done, 3000);
    // The copy goes without waiting for the unlock; its failure is told in a notice.
    QTRY_COMPARE_WITH_TIMEOUT(
        lastNotice(),
        QStringLiteral("Fout bij ontgrendelen | Ontgrendelen mislukt: OBJECT_NOT_LOCKED"), 3000);
    QCOMPARE(int(LocalStorage::offlineObjectId), -1);
    QVERIFY(!EncryptedStore::shared()->contains(StorageName));
}

void TestLocalStorage::otherTypeSendsNothing()
{
    const Value object = moment();
    QVERIFY(take(object));
    m_backend->clearCalls();
    // Qt Test fails the test when an announced message does not come, so this also checks that it
    // is written.
    QTest::ignoreMessage(QtDebugMsg, "warning: Geen store functie gedefinieerd");
    bool done = false;
    LocalStorage::syncOfflineObject(ObjectTypes::OEFENKAART_OEFENMOMENT + 1, object,
                                    [&done] { done = true; });
    QTest::qWait(100);
    QVERIFY(!done);
    QVERIFY(sent().isEmpty());
    // The id is let go although nothing was sent and the callback did not run.
    QCOMPARE(int(LocalStorage::offlineObjectId), -1);
}

void TestLocalStorage::objectIdSetter()
{
    // Places the entry the setter deals with: assigning 7 leaves it there, assigning -1 removes
    // it.
    LocalStorage::EncryptedStoreSave("offlineObjectId", 7);
    QTest::ignoreMessage(QtDebugMsg, "Offline modus...");
    LocalStorage::offlineObjectId = 7;
    QVERIFY(EncryptedStore::shared()->contains("offlineObjectId"));
    QTest::ignoreMessage(QtDebugMsg, "Online modus...");
    LocalStorage::offlineObjectId = -1;
    QVERIFY(!EncryptedStore::shared()->contains("offlineObjectId"));
    // While nothing is held nothing loads, whatever the store holds.
    LocalStorage::offlineLocalStorageName(StorageName);
    // Written past storeOfflineObject, so the copy is there while the held id is still -1.
    LocalStorage::EncryptedStoreSave(StorageName, moment());
    QVERIFY(LocalStorage::loadOfflineObject().isUndefined());
    LocalStorage::clearOfflineObject();
    QVERIFY(!EncryptedStore::shared()->contains(StorageName));
    QCOMPARE(LocalStorage::storageName(), StorageName);
}

void TestLocalStorage::storeFailingItsCheckReadsAsNoObject()
{
    QVERIFY(take(moment()));
    const QString path = EncryptedStore::shared()->dataFilePath();
    QFile f(path);
    QVERIFY(f.open(QIODevice::ReadWrite));
    QByteArray bytes = f.readAll();
    // XOR with a value other than 0 changes the byte whatever it was, so the file surely differs
    // from what was written.
    bytes[bytes.size() / 2] = char(bytes[bytes.size() / 2] ^ 0x5a);
    // readAll() left the position at the end. The length is unchanged, so the write covers the old
    // bytes exactly.
    f.seek(0);
    f.write(bytes);
    f.close();
    newStore(); // read again from the file
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(".*"));
    QVERIFY(LocalStorage::loadOfflineObject().isUndefined());
    // Bytes that are no AMF read as no object too.
    EncryptedStore::shared()->setItem(StorageName, QByteArray("\x0a\x0b\x01", 3));
    QVERIFY(LocalStorage::loadOfflineObject().isUndefined());
}

void TestLocalStorage::unsupportedStore()
{
    Utils::encryptedLocalStoreSupported = false;
    QTest::ignoreMessage(QtDebugMsg, "Utils.encryptedLocalStoreSupported NOT SUPPORTED!!!");
    LocalStorage::EncryptedStoreSave(StorageName, moment());
    // Without support a load gives empty text, not an undefined value.
    QCOMPARE(LocalStorage::EncryptedStoreLoad(StorageName), Value(QString()));
    // Switched on again so that the check looks into the real store and finds that the save wrote
    // nothing.
    Utils::encryptedLocalStoreSupported = true;
    QVERIFY(!EncryptedStore::shared()->contains(StorageName));
}

// The class with Q_OBJECT stands in this source file and not in a header, so its moc output is
// included below.
QTEST_MAIN(TestLocalStorage)
#include "tst_localstorage.moc"
