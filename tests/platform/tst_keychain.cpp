// The master key in a real keychain, where one answers, and the key file where none does.
// CTest runs this twice: bare (usually no keychain: the key file), and inside a private D-Bus
// session with an unlocked gnome-keyring (the keychain).

#include "store/encryptedstore.h"

#include "runtime/guard.h"

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLocalServer>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QUuid>

class TestKeychain : public QObject
{
    Q_OBJECT

    QTemporaryDir m_tmp;
    // A run started by keychainComesBack() works on that run's folders and keychain entry.
    QString m_root = qEnvironmentVariable("KELVORAN_PROBE_ROOT", m_tmp.path());
    EncryptedStore::Options options(int timeoutMs = 3000) const
    {
        EncryptedStore::Options o;
        o.dataDir = m_root + QStringLiteral("/data");
        o.keyDir = m_root + QStringLiteral("/keys");
        o.keychainService = QStringLiteral("KelvoranTest");
        o.keychainKey = m_key;
        o.keychainTimeoutMs = timeoutMs;
        return o;
    }
    QString m_key = qEnvironmentVariable("KELVORAN_PROBE_KEY",
                                         QStringLiteral("store-")
                                             + QUuid::createUuid().toString(QUuid::WithoutBraces));

    static QByteArray readAll(const QString &path)
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

private slots:
    // Run alone (CTest's tst_keychain_silent): a session bus that accepts connections and never
    // answers stands in for a keychain that hangs. The store gives up within its limit, stays
    // unavailable for the run without asking again, and writes nothing: no key file, no data.
    void silentKeychainDoesNotHang()
    {
        if (!qEnvironmentVariableIsSet("KELVORAN_KEYCHAIN_SILENT"))
            QSKIP("only in the silent-bus run");
        // With "session", the session bus given has a keychain that can be started but keeps no
        // key (no unlocked keyring): the same outcome.
        QLocalServer silent;
        if (qEnvironmentVariable("KELVORAN_KEYCHAIN_SILENT") != QLatin1String("session")) {
            QVERIFY(silent.listen(m_tmp.filePath(QStringLiteral("bus"))));
            qputenv("DBUS_SESSION_BUS_ADDRESS",
                    "unix:path=" + QFile::encodeName(silent.fullServerName()));
        }
        EncryptedStore store(options(500));
        const QByteArray before = readAll(store.dataFilePath());
        QElapsedTimer clock;
        clock.start();
        QTest::ignoreMessage(
            QtWarningMsg,
            QRegularExpression("cannot be used: The keychain (did not answer|does not keep)"));
        QString why;
        QVERIFY(!store.open(&why));
        qInfo() << "gave up after" << clock.elapsed() << "ms:" << why;
        QVERIFY(clock.elapsed() < 3 * 500 + 1000);
        clock.restart();
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("cannot be used"));
        QVERIFY_THROWS_EXCEPTION(Error, store.setItem(QStringLiteral("password"), "\"x\""));
        QVERIFY(clock.elapsed() < 200); // not asked again
        QVERIFY(!QFileInfo::exists(store.keyFilePath()));
        QCOMPARE(readAll(store.dataFilePath()), before);
    }

    // In the real keychain's run: data sealed with the keychain's key survives a start whose
    // keychain does not answer, and is read again once the keychain is back.
    void keychainComesBack()
    {
        if (!qEnvironmentVariableIsSet("KELVORAN_EXPECT_KEYCHAIN"))
            QSKIP("only with a real keychain");
        {
            EncryptedStore store(options());
            store.setItem(QStringLiteral("remembered"), "\"jan\"");
            QCOMPARE(store.keySource(), MasterKey::Source::Keychain);
        }
        const QString data = options().dataDir + QStringLiteral("/store.dat");
        const QByteArray sealed = readAll(data);
        QCOMPARE(sealed.mid(4, 1), QByteArray("K")); // the file says the keychain sealed it

        QProcess silentStart;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("KELVORAN_KEYCHAIN_SILENT"), QStringLiteral("1"));
        env.insert(QStringLiteral("KELVORAN_PROBE_ROOT"), m_root);
        env.insert(QStringLiteral("KELVORAN_PROBE_KEY"), m_key);
        silentStart.setProcessEnvironment(env);
        silentStart.start(QCoreApplication::applicationFilePath(),
                          {QStringLiteral("silentKeychainDoesNotHang")});
        QVERIFY(silentStart.waitForFinished(20000));
        QVERIFY2(silentStart.exitCode() == 0, silentStart.readAllStandardOutput().constData());
        QCOMPARE(readAll(data), sealed);
        QVERIFY(!QFileInfo::exists(options().keyDir + QStringLiteral("/store.key")));

        EncryptedStore back(options());
        QCOMPARE(back.item(QStringLiteral("remembered")), QByteArray("\"jan\""));
        QFile::remove(data);
        QVERIFY(MasterKey::deleteKeychain(
            MasterKey::Options{QString(), options().keychainService, m_key, true, 3000}));
    }

    void keychainOrKeyFile()
    {
        QElapsedTimer clock;
        clock.start();
        MasterKey::Source source;
        {
            EncryptedStore store(options());
            QVERIFY(store.open());
            source = store.keySource();
            store.setItem(QStringLiteral("password"), "\"geheim\"");
        }
        qInfo().noquote() << "master key from the" << MasterKey::sourceName(source) << "after"
                          << clock.elapsed() << "ms";
        // Never hangs: one read, one write and one check at most, each with its time limit.
        QVERIFY(clock.elapsed() < 3 * 3000 + 2000);

        EncryptedStore again(options());
        QCOMPARE(again.item(QStringLiteral("password")), QByteArray("\"geheim\""));
        QCOMPARE(again.keySource(), source);
        const bool keyFile = QFileInfo::exists(again.keyFilePath());
        if (source == MasterKey::Source::Keychain) {
            QVERIFY(!keyFile); // the key lives only in the keychain
            QVERIFY(MasterKey::deleteKeychain(
                MasterKey::Options{QString(), options().keychainService, m_key, true, 3000}));
        } else {
            QCOMPARE(source, MasterKey::Source::KeyFile);
            QVERIFY(keyFile);
            QVERIFY(QFileInfo(again.dataFilePath()).exists());
            if (qEnvironmentVariableIsSet("KELVORAN_EXPECT_KEYCHAIN"))
                qWarning("a keychain was expected here but did not answer; the key file was used");
        }
    }

    void existingKeyFileWins()
    {
        // Data sealed under a key file stays readable when a keychain turns up later.
        QTemporaryDir root;
        EncryptedStore::Options o = options();
        o.dataDir = root.filePath(QStringLiteral("data"));
        o.keyDir = root.filePath(QStringLiteral("keys"));
        o.useKeychain = false;
        EncryptedStore(o).setItem(QStringLiteral("k"), "v");
        o.useKeychain = true;
        EncryptedStore later(o);
        QCOMPARE(later.item(QStringLiteral("k")), QByteArray("v"));
        QCOMPARE(later.keySource(), MasterKey::Source::KeyFile);
    }
};

QTEST_GUILESS_MAIN(TestKeychain)
#include "tst_keychain.moc"
