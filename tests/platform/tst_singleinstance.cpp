// The single-instance hand-over: where its socket lives, who may talk to it, and what it refuses.

#include "runtime/appruntime.h"

#include <QLocalServer>
#include <QLocalSocket>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

// This process plays both parts: initTestCase() makes it the running instance under m_name, and
// later tests connect to that socket as a second start would. The tests therefore depend on that
// first claim and on the shared AppRuntime, and each one that changes the runtime folder, the
// launch arguments or the expected uid puts it back. Both ends run on one event loop, so a test
// must let it turn before it looks at what arrived.
class TestSingleInstance : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void socketInThePrivateRuntimeFolder();
    void sharedRuntimeFolderIsNotUsed();
    void handOverReachesTheRunningInstance();
    void refusedHandOvers_data();
    void refusedHandOvers();
    void secondStart_data();
    void secondStart();
    void peerOfAnotherUserReceivesNothing();
    void socketHeldByAnotherUser();
    // Last: it moves this process's hand-over to a socket of its own.
    void socketInAnOpenFolderIsTheUsersOnly();

private:
    QTemporaryDir m_runtime;
    QString m_name;
};

void TestSingleInstance::initTestCase()
{
    QVERIFY(m_runtime.isValid());
    // Only the owner may enter the folder; sharedRuntimeFolderIsNotUsed() shows that one open to
    // others is passed over.
    QVERIFY(QFile::setPermissions(m_runtime.path(),
                                  QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(m_runtime.path()));
    // The process id keeps two runs of this test at the same time from claiming each other's name.
    m_name = QStringLiteral("kelvoran-single-%1").arg(QCoreApplication::applicationPid());
    QCOMPARE(AppRuntime::instance()->claimSingleInstance(m_name), AppRuntime::Claim::Ours);
}

void TestSingleInstance::socketInThePrivateRuntimeFolder()
{
    QCOMPARE(AppRuntime::instanceFolder(), m_runtime.path());
    QVERIFY(QFileInfo::exists(m_runtime.path() + u'/' + m_name));
    QVERIFY(!AppRuntime::instanceName().contains(u'/'));
}

void TestSingleInstance::sharedRuntimeFolderIsNotUsed()
{
    // A runtime folder others may enter is passed over for the application's own 0700 folder.
    QTemporaryDir open;
    // Mode 0707: the folder belongs to the right user, but everybody else may write in it.
    QVERIFY(QFile::setPermissions(open.path(),
                                  QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner
                                      | QFile::ReadOther | QFile::WriteOther | QFile::ExeOther));
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(open.path()));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("not the user's own"));
    const QString folder = AppRuntime::instanceFolder();
    // Put back before the checks, because a failing QVERIFY leaves the function at once and the
    // later tests need the private folder.
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(m_runtime.path()));
    QVERIFY(!folder.isEmpty());
    QVERIFY(folder != open.path());
    // Of the bits for group and others, those for reading and writing must all be off, so the
    // intersection is the empty set.
    QCOMPARE(QFileInfo(folder).permissions()
                 & (QFile::ReadOther | QFile::WriteOther | QFile::ReadGroup | QFile::WriteGroup),
             QFile::Permissions());
    QVERIFY(QFileInfo(open.path()).permissions() & QFile::WriteOther); // left as it was
}

void TestSingleInstance::socketInAnOpenFolderIsTheUsersOnly()
{
    // A socket named by a path in a folder others may enter gets user-only access itself.
    QTemporaryDir open;
    QVERIFY(QFile::setPermissions(open.path(),
                                  QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner
                                      | QFile::ReadOther | QFile::ExeOther));
    const QString path = open.filePath(QStringLiteral("kelvoran-open"));
    // A name that is a full path is used as it stands, which puts the socket in the open folder
    // and not in instanceFolder().
    QCOMPARE(AppRuntime::instance()->claimSingleInstance(path), AppRuntime::Claim::Ours);
    struct stat st
    {};
    QCOMPARE(::stat(QFile::encodeName(path).constData(), &st), 0);
    QVERIFY(S_ISSOCK(st.st_mode));
    // 077 picks out the bits of group and others: a socket with 0700 or 0600 gives 0, one with
    // 0755 gives 055 and fails.
    QCOMPARE(st.st_mode & 077, 0u);
}

void TestSingleInstance::handOverReachesTheRunningInstance()
{
    QSignalSpy invoked(AppRuntime::instance(), &AppRuntime::invoke);
    QVERIFY(AppRuntime::sendToRunning(m_name, {"kelvoran://profiel/3?x=1"}));
    // The receiver reads in this same thread, so the signal can come only while the event loop
    // turns, which QTRY does for up to two seconds.
    QTRY_COMPARE_WITH_TIMEOUT(invoked.count(), 1, 2000);
    QCOMPARE(invoked.at(0).at(0).toStringList(), QStringList{"kelvoran://profiel/3?x=1"});

    // Too large to hand over: the sender says so and sends nothing.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("over the hand-over's 64 KB"));
    // 70000 characters are more than the 65536 bytes of 64 KB before any list marks are added.
    QVERIFY(!AppRuntime::sendToRunning(m_name, {QString(70000, u'a')}));
    QTest::qWait(100);
    // Still 1, the hand-over from before: the wait gave a second one the time to come through.
    QCOMPARE(invoked.count(), 1);
}

// These bytes go straight into the socket, past the checks in sendToRunning(), so that the
// receiver's own checks are the ones tested. The trace is a piece of the warning it must give.
void TestSingleInstance::refusedHandOvers_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("trace");
    // The list marks and quotes add four bytes, 70004 in all, so the limit is passed although the
    // text is well-formed JSON.
    QTest::newRow("over 64 KB") << "[\"" + QByteArray(70000, 'a') + "\"]"
                                << QStringLiteral("over 64 KB was refused");
    QTest::newRow("escaped NUL") << QByteArray(R"(["kelvoran://login?ticket=ab%00cd"])")
                                 << QStringLiteral("NUL");
    // The raw string keeps the backslash and the digits as they are; the NUL appears only when the
    // receiver decodes the JSON.
    QTest::newRow("raw NUL") << QByteArray(R"(["kelvoran://login\u0000x"])")
                             << QStringLiteral("NUL");
    QTest::newRow("no list") << QByteArray(R"({"niet": "een lijst"})")
                             << QStringLiteral("no list of texts");
}

void TestSingleInstance::refusedHandOvers()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, trace);
    QSignalSpy invoked(AppRuntime::instance(), &AppRuntime::invoke);
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QRegularExpression::escape(trace)));
    QLocalSocket raw;
    raw.connectToServer(m_runtime.path() + u'/' + m_name);
    QVERIFY(raw.waitForConnected(500));
    raw.write(bytes);
    // Sends the bytes before the connection is closed, so that the receiver gets the whole message
    // to judge.
    raw.waitForBytesWritten(1000);
    raw.disconnectFromServer();
    // The receiver reads and refuses during this wait. The expected warning has to come within it,
    // or the test fails.
    QTest::qWait(200);
    QCOMPARE(invoked.count(), 0);
}

// A second start while one runs: what it tells its caller, and what the running one receives.
void TestSingleInstance::secondStart_data()
{
    QTest::addColumn<QString>("argument");
    QTest::addColumn<AppRuntime::Claim>("claim");
    QTest::addColumn<QString>("trace"); // the sender's warning, "" none
    // An accepted link gives HandedOver and no warning. The rows below give Refused, which is
    // neither that nor Ours, the answer for a caller that goes on as the running instance.
    QTest::newRow("a launch link") << "kelvoran://home" << AppRuntime::Claim::HandedOver << "";
    QTest::newRow("over 64 KB") << QString(70000, u'a') << AppRuntime::Claim::Refused
                                << "over the hand-over's 64 KB";
    QTest::newRow("escaped NUL") << "kelvoran://login?ticket=ab%00cd" << AppRuntime::Claim::Refused
                                 << "NUL";
    QTest::newRow("raw NUL") << QStringLiteral("kelvoran://login") + QChar(0)
                             << AppRuntime::Claim::Refused << "NUL";
}

void TestSingleInstance::secondStart()
{
    QFETCH(QString, argument);
    QFETCH(AppRuntime::Claim, claim);
    QFETCH(QString, trace);
    QSignalSpy invoked(AppRuntime::instance(), &AppRuntime::invoke);
    // This process runs under m_name already; asking again is what a second start does.
    AppRuntime *runtime = AppRuntime::instance();
    // The runtime object is shared by the whole run, so its arguments are kept here and put back
    // after the claim.
    const QStringList before = runtime->launchArguments();
    runtime->setLaunchArguments({argument});
    if (!trace.isEmpty())
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QRegularExpression::escape(trace)));
    // The name is taken by this process, so the claim finds a running instance and tries to hand
    // over the arguments set above.
    QCOMPARE(runtime->claimSingleInstance(m_name), claim);
    runtime->setLaunchArguments(before);
    if (claim == AppRuntime::Claim::HandedOver) {
        QTRY_COMPARE_WITH_TIMEOUT(invoked.count(), 1, 2000);
    } else {
        QTest::qWait(100);
        QCOMPARE(invoked.count(), 0);
    }
}

void TestSingleInstance::peerOfAnotherUserReceivesNothing()
{
    // Both ends see a peer of another user (the uid they expect is not the one they meet).
    QLocalServer squatter;
    // A second server, which collects whatever it is sent; the real instance keeps its own socket
    // in the same folder.
    const QString path = m_runtime.path() + QStringLiteral("/squatted");
    QVERIFY(squatter.listen(path));
    QByteArray received;
    connect(&squatter, &QLocalServer::newConnection, this, [&] {
        QLocalSocket *s = squatter.nextPendingConnection();
        connect(s, &QLocalSocket::readyRead, this, [&received, s] { received += s->readAll(); });
    });
    // Both ends now expect a uid one higher than the real one, so every peer in this process
    // counts as foreign, without the need for a second user.
    AppRuntime::setPeerUidForTests(qint64(::geteuid()) + 1);
    QSignalSpy invoked(AppRuntime::instance(), &AppRuntime::invoke);
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("held by another user"));
    // The answer is kept and checked further down, after the expected uid has been put back.
    const bool sent = AppRuntime::sendToRunning(path, {"kelvoran://login?ticket=geheim"});
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("from another user .* refused"));
    QLocalSocket foreign;
    foreign.connectToServer(m_runtime.path() + u'/' + m_name);
    QVERIFY(foreign.waitForConnected(500));
    foreign.write(R"(["kelvoran://login?ticket=vals"])");
    foreign.waitForBytesWritten(500);
    // One wait serves both ends: the collecting server could receive bytes now, and the running
    // instance has to read and refuse the foreign message.
    QTest::qWait(200);
    AppRuntime::setPeerUidForTests(qint64(::geteuid()));
    QVERIFY(!sent);
    QVERIFY(received.isEmpty());
    QCOMPARE(invoked.count(), 0);
}

void TestSingleInstance::socketHeldByAnotherUser()
{
    // A real squatter: another user listens at the name first. The launch hands it nothing and
    // starts on its own.
    if (::geteuid() != 0)
        QSKIP("needs root to run a listener as another user");
    QTemporaryDir shared;
    QVERIFY(QFile::setPermissions(shared.path(), QFileDevice::Permissions(0x7777)));
    const QByteArray path = QFile::encodeName(shared.path() + QStringLiteral("/kelvoran-squat"));
    const QByteArray got = QFile::encodeName(shared.path() + QStringLiteral("/got"));
    // The child writes one byte here once it listens. Without that signal the parent could claim
    // the name before the child holds it.
    int ready[2];
    QVERIFY(::pipe(ready) == 0);
    const pid_t child = ::fork();
    if (child == 0) {
        // The group goes first: once the user id is given up, the process may no longer change its
        // group.
        if (::setgid(65534) != 0 || ::setuid(65534) != 0)
            ::_exit(2);
        const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un addr{};
        addr.sun_family = AF_UNIX;
        qstrncpy(addr.sun_path, path.constData(), sizeof addr.sun_path);
        if (::bind(fd, reinterpret_cast<sockaddr *>(&addr), sizeof addr) != 0
            || ::listen(fd, 4) != 0)
            ::_exit(3);
        (void)!::write(ready[1], "r", 1);
        // Waits for the launch to connect. The read then gives the bytes handed over, or 0 when
        // the peer closes without sending any.
        const int peer = ::accept(fd, nullptr, nullptr);
        char buf[4096];
        const ssize_t n = peer >= 0 ? ::read(peer, buf, sizeof buf) : -1;
        // Opened even when nothing was read, so the parent finds an empty file for "connected but
        // given nothing" and no file at all if the child never came this far.
        FILE *out = ::fopen(got.constData(), "w");
        if (out && n > 0)
            ::fwrite(buf, 1, size_t(n), out);
        if (out)
            ::fclose(out);
        ::_exit(0);
    }
    char c;
    // Blocks until the child's byte arrives; from then on the name is held by uid 65534.
    QCOMPARE(::read(ready[0], &c, 1), ssize_t(1));
    AppRuntime *runtime = AppRuntime::instance();
    runtime->setLaunchArguments({"kelvoran://login?ticket=geheim"});
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("held by another user \\(uid 65534"));
    QCOMPARE(runtime->claimSingleInstance(QString::fromLocal8Bit(path)),
             AppRuntime::Claim::Ours); // starts on its own
    // The child writes its file before it ends, so the parent waits for the end before it reads
    // the result.
    int status = 0;
    ::waitpid(child, &status, 0);
    ::close(ready[0]);
    ::close(ready[1]);
    QFile file(QString::fromLocal8Bit(got));
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), QByteArray());
}

// No window is needed; the QCoreApplication made here supplies the event loop that the sockets and
// waits use.
QTEST_GUILESS_MAIN(TestSingleInstance)
#include "tst_singleinstance.moc"
