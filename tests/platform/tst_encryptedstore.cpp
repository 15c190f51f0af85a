// The encrypted store on the key-file path: round trip, sealing, tampering, atomic writes.

#include "runtime/guard.h"
#include "store/encryptedstore.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {
const QByteArray kPassword = "Brandweer-Geheim-7731";
// The store's warning word for word: ignoreMessage() compares the whole text here, and the test
// fails if the warning does not come.
const QString kCheckFailed =
    QStringLiteral("the encrypted store's data file failed its check and reads as empty");

// Gives an empty array both for an empty file and for one that cannot be opened, so a test that
// proves something absent must first check that bytes were read.
QByteArray readAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void writeAll(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}
} // namespace

// Stores made from options() within one test share the same key file and data file, so a second
// store stands for the next start of the application. The damage and crash tests change the data
// file between the two.
class TestEncryptedStore : public QObject
{
    Q_OBJECT

    QTemporaryDir m_root;
    // With the keychain off, the key comes from a file under the test's own folder, and the
    // outcome does not depend on a keyring of the machine.
    EncryptedStore::Options options() const
    {
        EncryptedStore::Options o;
        o.dataDir = m_root.filePath(QStringLiteral("data"));
        o.keyDir = m_root.filePath(QStringLiteral("keys"));
        o.useKeychain = false;
        return o;
    }

private slots:
    // Qt Test runs this before each test function and each data row. A key or data file left by
    // the row before would otherwise be opened by the next store.
    void init()
    {
        QDir(m_root.path()).removeRecursively();
        QDir().mkpath(m_root.path());
    }

    void roundTripAcrossInstances()
    {
        {
            // This store is gone at the end of the block, so what the next one reads comes from
            // the files and not from memory.
            EncryptedStore store(options());
            QCOMPARE(store.item(QStringLiteral("absent")), QByteArray());
            store.setItem(QStringLiteral("user_name"), "\"jansen\"");
            store.setItem(QStringLiteral("empty"), QByteArray());
            // The length is given because the first byte is NUL: without it the array would end
            // there and hold nothing.
            store.setItem(QStringLiteral("binary"), QByteArray("\x00\xff\x01", 3));
            store.setItem(QStringLiteral("gone"), "1");
            store.removeItem(QStringLiteral("gone"));
            QCOMPARE(store.keySource(), MasterKey::Source::KeyFile);
        }
        EncryptedStore again(options());
        QCOMPARE(again.item(QStringLiteral("user_name")), QByteArray("\"jansen\""));
        // item() gives an empty array for an absent key as well, so only contains() can show that
        // the empty value was kept.
        QVERIFY(again.contains(QStringLiteral("empty")));
        QCOMPARE(again.item(QStringLiteral("binary")), QByteArray("\x00\xff\x01", 3));
        QVERIFY(!again.contains(QStringLiteral("gone")));
        again.reset();
        QVERIFY(again.keys().isEmpty());
        // A new instance shows that reset() emptied the stored state too, not just the memory of
        // the store it was called on.
        QVERIFY(EncryptedStore(options()).keys().isEmpty());
    }

    void keyFileIsPrivateAndApart()
    {
        EncryptedStore store(options());
        store.setItem(QStringLiteral("k"), "v");
        const QFileInfo key(store.keyFilePath());
        const QFileInfo data(store.dataFilePath());
        QVERIFY(key.exists());
        QVERIFY(data.exists());
        QVERIFY(key.absolutePath() != data.absolutePath());
        struct stat st
        {};
        QCOMPARE(stat(QFile::encodeName(key.filePath()).constData(), &st), 0);
        // The mask leaves the nine permission bits without the file type: 0600 is read and write
        // for the owner, nothing for group and others.
        QCOMPARE(st.st_mode & 0777, mode_t(0600));
        QCOMPARE(key.size(), qint64(32));
        // The data file is no copy of the key, and its own rights are the user's only.
        QVERIFY(!readAll(data.filePath()).contains(readAll(key.filePath())));
        QVERIFY(!(data.permissions() & (QFile::ReadOther | QFile::ReadGroup)));
    }

    void secretNeverInTheClear()
    {
        EncryptedStore store(options());
        store.setItem(QStringLiteral("password"), "\"" + kPassword + "\"");
        const QByteArray onDisk = readAll(store.dataFilePath());
        // A failed read would give an empty array, in which no search finds anything, and the
        // checks below would then prove nothing.
        QVERIFY(!onDisk.isEmpty());
        QVERIFY(!onDisk.contains(kPassword));
        QVERIFY(!onDisk.contains(QString::fromLatin1(kPassword).toUtf8()));
        const QString utf16 = QString::fromLatin1(kPassword);
        // UTF-16 takes two bytes for each of the password's 21 characters, 42 in all, with a zero
        // byte in every pair. The plain search above would miss the password in that form.
        QVERIFY(!onDisk.contains(
            QByteArray(reinterpret_cast<const char *>(utf16.utf16()), utf16.size() * 2)));
        QVERIFY(!onDisk.contains("password")); // not even the key names
    }

    void freshNonceAtEveryWrite()
    {
        EncryptedStore store(options());
        store.setItem(QStringLiteral("k"), "same");
        const QByteArray first = readAll(store.dataFilePath());
        // The same value goes in again, so key, value and length stay equal and only a new nonce
        // can make the two files differ.
        store.setItem(QStringLiteral("k"), "same");
        const QByteArray second = readAll(store.dataFilePath());
        QCOMPARE(first.size(), second.size());
        QVERIFY(first != second);
        // Bytes 4 to 27 lie in front of the sealed text. A difference here shows that the header
        // changed, not just what follows it.
        QVERIFY(first.mid(4, 24) != second.mid(4, 24));
    }

    // Each row does one kind of damage: a bit flipped at an offset, a cut to a length, or a lost
    // key. The value -1 switches a column off, as 0 is a real offset and a real length.
    void damagedFileReadsEmpty_data()
    {
        QTest::addColumn<int>("flipAt");     // -1: no flip
        QTest::addColumn<int>("truncateTo"); // -1: keep length
        QTest::addColumn<bool>("otherKey");
        QTest::newRow("magic") << 0 << -1 << false;
        QTest::newRow("nonce") << 10 << -1 << false;
        QTest::newRow("cipher") << 30 << -1 << false;
        // The offset lies far beyond the end and is brought back to the last byte in the test, so
        // the row needs no knowledge of the file's length.
        QTest::newRow("tag (last byte)") << 1000000 << -1 << false;
        QTest::newRow("truncated") << -1 << 40 << false;
        QTest::newRow("shorter than a header") << -1 << 3 << false;
        QTest::newRow("empty file") << -1 << 0 << false;
        // The bytes stay as they were. The key file is removed instead, so the next store meets
        // data that its own key did not seal.
        QTest::newRow("sealed under another key") << -1 << -1 << true;
    }

    void damagedFileReadsEmpty()
    {
        QFETCH(int, flipAt);
        QFETCH(int, truncateTo);
        QFETCH(bool, otherKey);
        QString dataPath;
        {
            EncryptedStore store(options());
            store.setItem(QStringLiteral("password"), "\"" + kPassword + "\"");
            store.setItem(QStringLiteral("remember_login_on"), "true");
            dataPath = store.dataFilePath();
            if (otherKey)
                QVERIFY(QFile::remove(store.keyFilePath()));
        }
        QByteArray bytes = readAll(dataPath);
        if (flipAt >= 0) {
            const int at = qMin(flipAt, int(bytes.size()) - 1);
            // The exclusive or turns the lowest bit over, so the byte differs from what it was
            // whatever its value: 0x41 becomes 0x40.
            bytes[at] = char(bytes[at] ^ 0x01);
        }
        if (truncateTo >= 0)
            bytes.truncate(truncateTo);
        writeAll(dataPath, bytes);

        QTest::ignoreMessage(QtWarningMsg, qPrintable(kCheckFailed));
        EncryptedStore damaged(options());
        // Damage is no failure to open: open() gives true and the store starts empty. Only a store
        // that cannot be used at all gives false, as in unusableStoreThrows().
        QVERIFY(damaged.open());
        QVERIFY(damaged.keys().isEmpty());
        QCOMPARE(damaged.item(QStringLiteral("password")), QByteArray());
        // The store stays usable: the next write replaces the damaged file.
        damaged.setItem(QStringLiteral("k"), "v");
        QCOMPARE(EncryptedStore(options()).item(QStringLiteral("k")), QByteArray("v"));
    }

    void crashBeforeRenameKeepsOldState()
    {
        QString dataPath;
        {
            EncryptedStore store(options());
            store.setItem(QStringLiteral("server"), "\"old\"");
            dataPath = store.dataFilePath();
        }
        const QByteArray before = readAll(dataPath);
        // A real process is killed in the middle of its write. The hook is set in the child's copy
        // of the memory, so the stores of the parent run without it.
        const pid_t child = fork();
        QVERIFY(child >= 0);
        if (child == 0) {
            // The child dies after writing the new contents and before they replace the file.
            EncryptedStore::setBeforeCommitHook([] { _exit(7); });
            EncryptedStore store(options());
            store.setItem(QStringLiteral("server"), "\"new\"");
            // Reached only if the hook did not run. Its status 0 then fails the check for 7 below,
            // so a write that skipped the hook cannot pass for a crash. _exit() also skips
            // destructors, which would delete the test folder the parent still needs.
            _exit(0);
        }
        int status = 0;
        QCOMPARE(waitpid(child, &status, 0), child);
        QVERIFY(WIFEXITED(status));
        QCOMPARE(WEXITSTATUS(status), 7);
        QCOMPARE(readAll(dataPath), before);
        // The killed write may leave its temporary file (where the file system cannot make an
        // unnamed one); beside it, one planted as such a write names it, and files that are no
        // such leftover.
        const QDir data(options().dataDir);
        const QStringList left = data.entryList({"store.dat.*"}, QDir::Files | QDir::Hidden);
        qInfo("the killed write left %lld temporary file(s)", qint64(left.size()));
        // Near misses of the name store.dat. plus six letters or digits: a three-letter ending,
        // seven characters, a hyphen among the six, and another file's name in front. A looser
        // pattern in the clean-up would delete one of them.
        const QStringList kept{"store.dat.bak", "store.dat.Ab12Cde", "store.dat.Ab-2Cd",
                               "notes.dat.Ab12Cd"};
        for (const QString &name : QStringList{"store.dat.Ab12Cd"} + kept)
            writeAll(data.filePath(name), "x");
        EncryptedStore after(options());
        QCOMPARE(after.item(QStringLiteral("server")), QByteArray("\"old\""));
        // Opened at the next start, the store has removed what unfinished writes left, and only
        // that.
        QStringList now = data.entryList(QDir::Files | QDir::Hidden);
        now.sort();
        QStringList expected = kept + QStringList{"store.dat"};
        expected.sort();
        QCOMPARE(now, expected);
        after.setItem(QStringLiteral("server"), "\"new\"");
        QCOMPARE(EncryptedStore(options()).item(QStringLiteral("server")), QByteArray("\"new\""));
    }

    void failedWriteThrowsAndKeepsState()
    {
        EncryptedStore store(options());
        store.setItem(QStringLiteral("k"), "old");
        // Without write permission on the folder no new file can be made in it, so the write fails
        // before store.dat is touched.
        QFile::setPermissions(options().dataDir, QFile::ReadOwner | QFile::ExeOwner);
        // Root may write in spite of the permission bits, so the failure cannot be brought about
        // and the test is skipped, after the rights are put back.
        if (QFileInfo(options().dataDir).isWritable()) {
            QFile::setPermissions(options().dataDir,
                                  QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
            QSKIP("running with rights that ignore folder permissions");
        }
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("cannot be written"));
        QVERIFY_THROWS_EXCEPTION(Error, store.setItem(QStringLiteral("k"), "new"));
        // init() must be able to delete the folder's contents before the next test, which needs
        // the write permission again.
        QFile::setPermissions(options().dataDir,
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        // The same store is asked, not a new one: the failed value must not stay behind in its
        // memory either.
        QCOMPARE(store.item(QStringLiteral("k")), QByteArray("old"));
    }

    void unusableStoreThrows()
    {
        EncryptedStore::Options o = options();
        writeAll(m_root.filePath(QStringLiteral("afile")), "x");
        // A plain file stands where the folder should be, so the folder can be neither made nor
        // opened, even by root.
        o.dataDir = m_root.filePath(QStringLiteral("afile")); // a file, not a folder
        EncryptedStore store(o);
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("cannot be used"));
        QString why;
        QVERIFY(!store.open(&why));
        QVERIFY(!why.isEmpty());
        // Each ignoreMessage() covers one warning. The failed open() gave the first, and item()
        // has to report the failure again.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("cannot be used"));
        QVERIFY_THROWS_EXCEPTION(Error, store.item(QStringLiteral("k")));
    }
};

// A QCoreApplication is enough here, so the test runs without a display.
QTEST_GUILESS_MAIN(TestEncryptedStore)
#include "tst_encryptedstore.moc"
