// The encrypted store as Utils offers it (JSON per key), defaults, and the persisted state.

#include "runtime/guard.h"
#include "runtime/navigator.h"
#include "store/encryptedstore.h"
#include "utils.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

// Puts the encrypted key-value calls of Utils to work on a store made fresh for each test under a
// temporary directory, checking the value that comes back and often the kept bytes too. init()
// shares that store, so the static Utils calls and m_store reach the same object, and a test can
// write through one and read through the other. A static flag decides whether those calls do
// anything; init() turns it on again. The last test turns to the navigator's persistence manager,
// with Holder as the object whose properties are saved and restored by name.
class Holder : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString name MEMBER name)
    Q_PROPERTY(int count MEMBER count)
public:
    QString name = QStringLiteral("eerste");
    int count = 3;
};

class TestUtilsStore : public QObject
{
    Q_OBJECT
    QTemporaryDir m_root;
    // Not owned here: ownership moves into EncryptedStore::setShared(), so the pointer must not be
    // used once a test has shared another store, as probe() does halfway.
    EncryptedStore *m_store = nullptr;

    // Reads the store's file as it lies on disk, past any decryption. A file that cannot be opened
    // gives an empty array, not a failure.
    QByteArray dataFile() const
    {
        QFile f(m_store->dataFilePath());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

private slots:
    void init()
    {
        // init() runs before each test and each data row, and this removes what the previous one
        // left. The root directory itself goes too, so it has to be made again before anything can
        // be written below it.
        QDir(m_root.path()).removeRecursively();
        EncryptedStore::Options o;
        o.dataDir = m_root.filePath(QStringLiteral("data"));
        o.keyDir = m_root.filePath(QStringLiteral("keys"));
        // Keeps the run away from the system keychain; the key directory lies under the temporary
        // root.
        o.useKeychain = false;
        auto store = std::make_unique<EncryptedStore>(o);
        // Take the pointer before the move: afterwards the local unique_ptr is null.
        m_store = store.get();
        EncryptedStore::setShared(std::move(store));
        // The flag outlives a test. probe() ends with it false, and without this line the tests
        // after it would meet a store that does nothing.
        Utils::encryptedLocalStoreSupported = true;
    }

    void jsonRoundTrip_data()
    {
        QTest::addColumn<Value>("saved");
        QTest::addColumn<Value>("loaded");
        // The bytes get a column of their own because the JSON form carries the type: the text 12
        // is kept with its quotes, the number 5 as a bare digit.
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("text") << Value("abc") << Value("abc") << QByteArray("\"abc\"");
        QTest::newRow("12 as text stays text")
            << Value("12") << Value("12") << QByteArray("\"12\"");
        QTest::newRow("empty text") << Value("") << Value("") << QByteArray("\"\"");
        QTest::newRow("true") << Value(true) << Value(true) << QByteArray("true");
        QTest::newRow("false") << Value(false) << Value(false) << QByteArray("false");
        QTest::newRow("number") << Value(5) << Value(5) << QByteArray("5");
        QTest::newRow("decimal") << Value(2.5) << Value(2.5) << QByteArray("2.5");
        // In the JSON each inner quote gains a backslash, while é stays as its two UTF-8 bytes and
        // is not turned into an escape.
        QTest::newRow("text with quotes and accents")
            << Value("zeg \"één\"") << Value("zeg \"één\"")
            << QString::fromUtf8("\"zeg \\\"één\\\"\"").toUtf8();
    }

    void jsonRoundTrip()
    {
        QFETCH(Value, saved);
        QFETCH(Value, loaded);
        QFETCH(QByteArray, bytes);
        Utils::EncryptedStoreSave(QStringLiteral("k"), saved);
        QCOMPARE(m_store->item(QStringLiteral("k")), bytes);
        const Value out = Utils::EncryptedStoreLoad(QStringLiteral("k"));
        // Comparing the type first makes a wrong one, such as a number 12 for the text "12", show
        // up as such in the report.
        QCOMPARE(out.type(), loaded.type());
        QVERIFY(out.strictEquals(loaded));
    }

    void recordsListsAndOddBytes()
    {
        Record config = Record::observable();
        config.set(QStringLiteral("tab"), 2).set(QStringLiteral("items"), List{1, "twee", true});
        Utils::EncryptedStoreSave(QStringLiteral("kelvoranConfig"), config);
        // The bytes hold items before tab although tab was set first: the keys come out in
        // alphabetical order here, not in the order of the set() calls.
        QCOMPARE(m_store->item(QStringLiteral("kelvoranConfig")),
                 QByteArray(R"({"items":[1,"twee",true],"tab":2})"));
        const Value back = Utils::EncryptedStoreLoad(QStringLiteral("kelvoranConfig"));
        QVERIFY(back.isRecord());
        QCOMPARE(back["tab"], Value(2));
        QCOMPARE(back["items"].at(1), Value("twee"));

        // Absent gives "", a stored JSON null gives null, bytes that are no JSON give the text.
        const Value absent = Utils::EncryptedStoreLoad(QStringLiteral("nothing"));
        QVERIFY(absent.isString() && absent.toString().isEmpty());
        m_store->setItem(QStringLiteral("n"), "null");
        QVERIFY(Utils::EncryptedStoreLoad(QStringLiteral("n")).isNull());
        // The ü takes two bytes and must come back as one character, which shows that the fallback
        // reads the bytes as UTF-8.
        m_store->setItem(QStringLiteral("raw"), QString::fromUtf8("SKIP_UDP ü").toUtf8());
        QCOMPARE(Utils::EncryptedStoreLoad(QStringLiteral("raw")),
                 Value(QString::fromUtf8("SKIP_UDP ü")));
    }

    // Null and undefined both make the save throw, and they do so before the entry is touched:
    // "keep" is still there afterwards.
    void nullCannotBeSaved()
    {
        Utils::EncryptedStoreSave(QStringLiteral("k"), "keep");
        QVERIFY_THROWS_EXCEPTION(Error,
                                 Utils::EncryptedStoreSave(QStringLiteral("k"), Value::null()));
        QVERIFY_THROWS_EXCEPTION(Error, Utils::EncryptedStoreSave(QStringLiteral("k"), Value()));
        QCOMPARE(Utils::EncryptedStoreLoad(QStringLiteral("k")), Value("keep"));
    }

    void passwordNeverOnDisk()
    {
        const QString password = QStringLiteral("Wachtwoord!Zeer-Geheim-9");
        Utils::EncryptedStoreSave(QStringLiteral("password"), password);
        Utils::EncryptedStoreSave(QStringLiteral("udp_on_Acceptatie"), QStringLiteral("48213"));
        const QByteArray disk = dataFile();
        QVERIFY(!disk.contains(password.toUtf8()));
        // JSON text is what a save hands to the store, and it would differ from the plain password
        // if that held quotes or backslashes, so both forms are looked for.
        QVERIFY(!disk.contains(Value(password).toJsonText()));
        QVERIFY(!disk.contains("48213"));
        // Shows that the password was really stored and is not missing from the file simply
        // because the save did nothing.
        QCOMPARE(Utils::EncryptedStoreLoad(QStringLiteral("password")), Value(password));
    }

    void resetRemovesEveryKey()
    {
        const QStringList keys{QStringLiteral("KorvaneServices.APP_WEBSERVICE"),
                               QStringLiteral("remember_login_on"),
                               QStringLiteral("user_name"),
                               QStringLiteral("login_as"),
                               QStringLiteral("password"),
                               QStringLiteral("udp_on_Productie"),
                               QStringLiteral("kelvoranConfig")};
        for (const QString &key : keys)
            Utils::EncryptedStoreSave(key, "x");
        // The offline store writes raw entries of its own (AMF bytes) into the same store.
        m_store->setItem(QStringLiteral("offline.call"), QByteArray("\x0a\x0b\x01", 3));
        Utils::EncryptedStoreDelete(QStringLiteral("user_name"));
        QCOMPARE(Utils::EncryptedStoreLoad(QStringLiteral("user_name")), Value(""));
        Utils::EncryptedStoreReset();
        // Asks the store itself, so the raw entry counts as well; the loop below covers just the
        // keys saved through Utils.
        QVERIFY(m_store->keys().isEmpty());
        for (const QString &key : keys)
            QCOMPARE(Utils::EncryptedStoreLoad(key), Value(""));
        // A second store over the same directories has to read the disk, which shows that the
        // reset was written out and not just done in memory. The three values are the options that
        // init() sets by name.
        EncryptedStore reopened(
            EncryptedStore::Options{m_root.filePath("data"), m_root.filePath("keys"), false});
        QVERIFY(reopened.keys().isEmpty());
    }

    // With the flag off, save, delete and reset leave the store alone and a load gives "". Since
    // the null is not refused either, the flag must be tested before the value. Once it is on
    // again, "v" proves that none of the calls got through.
    void unsupportedStoreDoesNothing()
    {
        Utils::EncryptedStoreSave(QStringLiteral("k"), "v");
        Utils::encryptedLocalStoreSupported = false;
        Utils::EncryptedStoreSave(QStringLiteral("k"), "other");
        Utils::EncryptedStoreSave(QStringLiteral("nul"), Value::null()); // skipped, no error
        Utils::EncryptedStoreDelete(QStringLiteral("k"));
        Utils::EncryptedStoreReset();
        QCOMPARE(Utils::EncryptedStoreLoad(QStringLiteral("k")), Value(""));
        Utils::encryptedLocalStoreSupported = true;
        QCOMPARE(Utils::EncryptedStoreLoad(QStringLiteral("k")), Value("v"));
    }

    void probe()
    {
        Utils::EncryptedStoreSetSupported();
        QVERIFY(Utils::encryptedLocalStoreSupported);
        QVERIFY(m_store->keys().isEmpty()); // the probe only reads

        // A plain file where the data directory should be: no directory can be made at that path,
        // so this store has nowhere to write.
        QFile blocker(m_root.filePath(QStringLiteral("blocker")));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        EncryptedStore::setShared(std::make_unique<EncryptedStore>(
            EncryptedStore::Options{blocker.fileName(), m_root.filePath("keys2"), false}));
        // Messages have to be announced before the call that logs them, and Qt Test fails the test
        // if an announced one does not appear.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("cannot be used"));
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("not supported"));
        Utils::EncryptedStoreSetSupported();
        QVERIFY(!Utils::encryptedLocalStoreSupported);
        QCOMPARE(Utils::EncryptedStoreLoad(QStringLiteral("k")), Value(""));
    }

    // An empty text counts as absent and takes the default, whereas a stored false or 0 is a value
    // and stays. The check for a missing value can therefore not be a plain test for truth.
    void defaults()
    {
        Utils::EncryptedStoreSave(QStringLiteral("emptyText"), "");
        Utils::EncryptedStoreSave(QStringLiteral("storedFalse"), false);
        Utils::EncryptedStoreSave(QStringLiteral("storedZero"), 0);
        Utils::EncryptedStoreSave(QStringLiteral("kept"), "mine");
        const Record defaults{{"emptyText", "filled"},
                              {"storedFalse", true},
                              {"storedZero", 9},
                              {"kept", "default"},
                              {"absent", "new"}};
        Utils::setupDefaultSavedData(defaults);
        QCOMPARE(Utils::EncryptedStoreLoad(QStringLiteral("emptyText")), Value("filled"));
        QCOMPARE(Utils::EncryptedStoreLoad(QStringLiteral("storedFalse")), Value(false));
        QCOMPARE(Utils::EncryptedStoreLoad(QStringLiteral("storedZero")), Value(0));
        QCOMPARE(Utils::EncryptedStoreLoad(QStringLiteral("kept")), Value("mine"));
        QCOMPARE(Utils::EncryptedStoreLoad(QStringLiteral("absent")), Value("new"));
        // With true as second argument the defaults also replace values that are there: "mine"
        // becomes "default".
        Utils::setupDefaultSavedData(defaults, true);
        QCOMPARE(Utils::EncryptedStoreLoad(QStringLiteral("kept")), Value("default"));
    }

    void autoRestoreRegistry()
    {
        Navigator navigator;
        // The Utils calls below find the persistence manager through the current navigator, so
        // this has to come first.
        Navigator::setCurrent(&navigator);
        const QString path = m_root.filePath(QStringLiteral("state.json"));
        navigator.setPersistenceManager(std::make_unique<PersistenceManager>(path));
        Holder holder;
        // Not declared with Q_PROPERTY: the registry must also handle properties that were added
        // at run time.
        holder.setProperty("dynamic", QStringLiteral("d"));
        Utils::addAutoRestorePersistent(QStringLiteral("holder"), &holder,
                                        {QStringLiteral("name"), QStringLiteral("count"),
                                         QStringLiteral("dynamic"), QStringLiteral("missing")});
        QVERIFY(Utils::saveAutoRestorePersistent());
        PersistenceManager *state = navigator.persistenceManager();
        QCOMPARE(state->getProperty(QStringLiteral("holder.name")), Value("eerste"));
        QCOMPARE(state->getProperty(QStringLiteral("holder.count")), Value(3));
        QCOMPARE(state->getProperty(QStringLiteral("holder.dynamic")), Value("d"));
        QVERIFY(!state->hasProperty(QStringLiteral("holder.missing")));
        QVERIFY(QFile::exists(path));

        // Both fields move away from what was saved. The restore must bring name back, but count
        // stays 0 because its saved 3 is replaced by null first.
        holder.name = QStringLiteral("anders");
        holder.count = 0;
        Utils::setPersistent(QStringLiteral("holder.count"), Value::null(),
                             false); // null is not restored
        Utils::loadAutoRestorePersistent();
        QCOMPARE(holder.name, QStringLiteral("eerste"));
        QCOMPARE(holder.count, 0);
        QCOMPARE(Utils::getPersistent(QStringLiteral("holder.count")), Value::null());

        // The registry is static and holder is local, so the entry has to go before this function
        // ends.
        Utils::deleteAutoRestorePersistent(QStringLiteral("holder"));
        QVERIFY(Utils::autoRestorePersistentDictionary.isEmpty());
        // Done while navigator still exists, so that no pointer to it stays behind. Without a
        // navigator saving gives false, and a read gives undefined, unlike the null read above.
        Navigator::setCurrent(nullptr);
        QVERIFY(!Utils::saveAutoRestorePersistent());
        QVERIFY(Utils::getPersistent(QStringLiteral("holder.name")).isUndefined());
    }
};

// No GUI class is used, so a core application is enough. The .moc include has to follow because
// classes with Q_OBJECT are defined in this source file.
QTEST_GUILESS_MAIN(TestUtilsStore)
#include "tst_utils_store.moc"
