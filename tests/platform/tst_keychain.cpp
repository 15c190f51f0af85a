// The master key in a real keychain, where one answers, and the key file where none does.
// CTest runs this twice: bare (usually no keychain: the key file), and inside a private D-Bus
// session with an unlocked gnome-keyring (the keychain).

#include "store/encryptedstore.h"

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLocalServer>
#include <QTemporaryDir>
#include <QTest>
#include <QUuid>

class TestKeychain : public QObject
{
    Q_OBJECT

    QTemporaryDir m_root;
    EncryptedStore::Options options(int timeoutMs = 3000) const
    {
        EncryptedStore::Options o;
        o.dataDir = m_root.filePath(QStringLiteral("data"));
        o.keyDir = m_root.filePath(QStringLiteral("keys"));
        o.keychainService = QStringLiteral("KelvoranTest");
        o.keychainKey = m_key;
        o.keychainTimeoutMs = timeoutMs;
        return o;
    }
    QString m_key = QStringLiteral("store-") + QUuid::createUuid().toString(QUuid::WithoutBraces);

private slots:
    // Run alone (CTest's tst_keychain_silent): a session bus that accepts connections and never
    // answers stands in for a keychain that hangs; the store must fall back within its limit.
    void silentKeychainDoesNotHang()
    {
        if (!qEnvironmentVariableIsSet("KELVORAN_KEYCHAIN_SILENT"))
            QSKIP("only in the silent-bus run");
        QLocalServer silent;
        QVERIFY(silent.listen(m_root.filePath(QStringLiteral("bus"))));
        qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=" + QFile::encodeName(silent.fullServerName()));
        QElapsedTimer clock;
        clock.start();
        EncryptedStore store(options(500));
        QVERIFY(store.open());
        QCOMPARE(store.keySource(), MasterKey::Source::KeyFile);
        qInfo() << "fell back after" << clock.elapsed() << "ms";
        QVERIFY(clock.elapsed() < 3 * 500 + 1000);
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
            QVERIFY(!keyFile);       // the key lives only in the keychain
            QVERIFY(MasterKey::deleteKeychain(MasterKey::Options{
                QString(), options().keychainService, m_key, true, 3000}));
        } else {
            QCOMPARE(source, MasterKey::Source::KeyFile);
            QVERIFY(keyFile);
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
