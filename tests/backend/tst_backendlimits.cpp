// The local back-end's guards: who may script it through /_control, its limits on bodies,
// headers and idle connections, answers held back without holding anything else back, hostile AMF
// that leaves it responsive (one request of many bodies included), AMF only as application/x-amf,
// a call log and a device registry bounded in bytes, PIN guesses limited, answers of any size sent
// at once, and a database file that can be used again.

#include "amf/amf0.h"
#include "amf/amfclient.h"
#include "amf/amfmessages.h"
#include "kelvoranbackend.h"

#include "../amf/hostile.h"

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QProcess>
#include <QSignalSpy>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QtTest>

// Qt Test calls the slots by name: a slot ending in _data fills the rows for the slot it is named
// after, and init() and cleanup() run around each row, so a fault, delay, lock-out or log entry
// left by one row can't reach the next. Tests about framing or headers go through raw(), tests
// about calls through AmfClient.
class TestBackendLimits : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void control_data();
    void control();
    void oversizedAndChunkedBodies_data();
    void oversizedAndChunkedBodies();
    void idleAndHalfSentConnectionsAreDropped();
    void delayedCallsDoNotDelayOthers();
    void clientsHangingUpDuringADelay();
    void hostileAmfKeepsTheBackendResponsive_data();
    void hostileAmfKeepsTheBackendResponsive();
    void callLogIsBounded();
    void callLogIsBoundedInBytes();
    void answersOfAnySizeLeaveAtOnce();
    void amfOnlyAsItsOwnType_data();
    void amfOnlyAsItsOwnType();
    void oneRequestOfManySharedBodies_data();
    void oneRequestOfManySharedBodies();
    void pushDeviceRecords_data();
    void pushDeviceRecords();
    void deviceRegistryIsBoundedInBytes();
    void pinGuessesAreLimited();
    void databaseFileIsPrivateAndReusable();
    void executablePrintsItsToken();

private:
    // Sends bytes as they stand and returns what came back by the time the server closed or the
    // answer was complete (status line, headers and Content-Length bytes).
    QByteArray raw(const QByteArray &request, int timeoutMs = 3000);
    // Each line in `extraHeaders` must bring its own CRLF, as it is pasted into the header block
    // unchanged.
    QByteArray controlRequest(const QByteArray &json, const QByteArray &extraHeaders,
                              bool token = true) const;
    // Gives 0 when no HTTP status came within five seconds, so a comparison with 200 fails on a
    // silent server too. `ms`, when given, receives the time waited.
    int getStatus(const QString &path, qint64 *ms = nullptr);
    // A raw POST of an AMF packet to an endpoint of the oefen server.
    QByteArray amfRequest(const QString &endpoint, const QByteArray &packet,
                          const QByteArray &contentType = "application/x-amf") const;
    // One packet of remoting bodies, each made by `message` from its index.
    static QByteArray packetOf(int bodies, const std::function<Record(int)> &message);
    // The answer's bodies (after the HTTP header), or none when it is no AMF packet.
    static QList<Record> answerMessages(const QByteArray &httpAnswer);

    // Replaced by init() for each row and null between rows, so the _data slots can't ask it for
    // its port or URLs. A test may reset it early, as clientsHangingUpDuringADelay() does;
    // cleanup() then resets a null pointer, which does nothing.
    std::unique_ptr<KelvoranBackend> m_backend;
};

void TestBackendLimits::init()
{
    // Port 0 lets the system pick a free port, so test runs side by side don't collide; the tests
    // read the real one back through port(), baseUrl() or serviceBase(). If this slot fails, Qt
    // Test skips the test function for that row.
    m_backend = std::make_unique<KelvoranBackend>();
    QString error;
    QVERIFY2(m_backend->start(0, QString(), QString(), &error), qPrintable(error));
}

void TestBackendLimits::cleanup()
{
    m_backend.reset();
}

// Works on a bare socket so that a test decides each byte, including requests no HTTP client would
// send. On a timeout it returns whatever has arrived, possibly nothing, and leaves it to the
// caller's check of the status line to fail.
QByteArray TestBackendLimits::raw(const QByteArray &request, int timeoutMs)
{
    QTcpSocket socket;
    socket.connectToHost(QHostAddress::LocalHost, m_backend->port());
    QByteArray answer;
    connect(&socket, &QTcpSocket::readyRead, this, [&] { answer += socket.readAll(); });
    connect(&socket, &QTcpSocket::connected, this, [&] { socket.write(request); });
    // The answer is whole once the header's end is found and the bytes behind it reach
    // Content-Length. Without that header the length counts as 0, so the blank line alone
    // completes it.
    const auto complete = [&] {
        const qsizetype end = answer.indexOf("\r\n\r\n");
        if (end < 0)
            return false;
        const QByteArray head = answer.left(end).toLower();
        // Searched in the lowercased header, since header names may come in any case. The name
        // with its colon is 15 characters, so the number starts at `at + 15`. When it is the last
        // header no '\r' follows, indexOf() gives -1, and the negative length makes mid() take the
        // rest.
        const qsizetype at = head.indexOf("content-length:");
        const qint64 length =
            at < 0 ? 0 : head.mid(at + 15, head.indexOf('\r', at) - at - 15).trimmed().toLongLong();
        return answer.size() - end - 4 >= length;
    };
    // The loop waits with qWait() because the lambdas above run from the event loop; a blocking
    // wait here would leave the request unsent. It ends on a whole answer, a closed connection or
    // the deadline, whichever comes first.
    QDeadlineTimer deadline(timeoutMs);
    while (!deadline.hasExpired() && !complete()
           && socket.state() != QAbstractSocket::UnconnectedState)
        QTest::qWait(5);
    // Picks up bytes that arrived with the close and were not yet handed over by readyRead.
    answer += socket.readAll();
    return answer;
}

QByteArray TestBackendLimits::controlRequest(const QByteArray &json, const QByteArray &extraHeaders,
                                             bool token) const
{
    QByteArray head = "POST /_control HTTP/1.1\r\n";
    // A test that brings its own Host header replaces the default one, so the server never sees
    // two of them.
    if (!extraHeaders.contains("Host:"))
        head += "Host: 127.0.0.1:" + QByteArray::number(m_backend->port()) + "\r\n";
    head += extraHeaders;
    // With `token` false the header is left out altogether, which lets a row put a wrong token in
    // `extraHeaders` without the right one beside it.
    if (token)
        head += "X-Kelvoran-Control: " + m_backend->controlToken() + "\r\n";
    // The length is taken from the finished JSON, so the body always matches its header; tests of
    // a mismatch build their request by hand.
    return head + "Content-Type: text/plain\r\nContent-Length: " + QByteArray::number(json.size())
        + "\r\n\r\n" + json;
}

int TestBackendLimits::getStatus(const QString &path, qint64 *ms)
{
    QNetworkAccessManager nam;
    QElapsedTimer timer;
    timer.start();
    // `path` is resolved against the base URL, so it is given without a leading slash.
    QNetworkReply *reply = nam.get(QNetworkRequest(m_backend->baseUrl().resolved(QUrl(path))));
    QSignalSpy finished(reply, &QNetworkReply::finished);
    finished.wait(5000);
    if (ms)
        *ms = timer.elapsed();
    // Without an answer the attribute is an invalid QVariant, and toInt() turns that into 0.
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    reply->deleteLater();
    return status;
}

QByteArray TestBackendLimits::amfRequest(const QString &endpoint, const QByteArray &packet,
                                         const QByteArray &contentType) const
{
    QByteArray head =
        "POST /services/oefen/" + endpoint.toUtf8() + "/amf.php HTTP/1.1\r\nHost: 127.0.0.1\r\n";
    // An empty type leaves the header out rather than sending it empty, which is what the row
    // "none" of amfOnlyAsItsOwnType_data() needs.
    if (!contentType.isEmpty())
        head += "Content-Type: " + contentType + "\r\n";
    return head + "Content-Length: " + QByteArray::number(packet.size()) + "\r\n\r\n" + packet;
}

// The bodies get the response URIs /1, /2 and so on, one above the index passed to `message`, so
// each call in the packet can be told apart. Each message is wrapped in a list of one, the form a
// remoting request takes.
QByteArray TestBackendLimits::packetOf(int bodies, const std::function<Record(int)> &message)
{
    AmfPacket p;
    for (int i = 0; i < bodies; ++i)
        p.bodies.append(
            {QStringLiteral("null"), QStringLiteral("/%1").arg(i + 1), List{message(i)}});
    return p.encode();
}

// An answer body holds its message directly, not in a list as in packetOf(). A packet that doesn't
// decode gives an empty list, so callers should check the size before they look at the first
// message.
QList<Record> TestBackendLimits::answerMessages(const QByteArray &httpAnswer)
{
    AmfPacket p;
    QString error;
    QList<Record> out;
    if (AmfPacket::decode(httpAnswer.mid(httpAnswer.indexOf("\r\n\r\n") + 4), &p, &error))
        for (const AmfBody &b : p.bodies)
            out.append(b.value.toRecord());
    return out;
}

// The process's resident memory, in KB.
static qint64 residentKb()
{
    // Exists on Linux. Elsewhere, or when it can't be read, the result is -1; a caller that
    // subtracts two readings then gets a growth of 0.
    QFile status("/proc/self/status");
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    // Files under /proc report a size of 0, so the text is read in one go instead of line by line
    // until atEnd(). A line such as "VmRSS:   51200 kB" loses its six-character name, is trimmed,
    // and its first word gives 51200.
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').first().toLongLong();
    return -1;
}

void TestBackendLimits::control_data()
{
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<QByteArray>("headers");
    QTest::addColumn<bool>("token");
    QTest::addColumn<int>("status");
    // This fault on the login is shared by the access rows on purpose: control() recognises it by
    // "loginAsUser" and then logs in to see whether a refused script took hold.
    const QByteArray fault =
        R"({"action":"fault","service":"AuthenticatieService","operation":"loginAsUser","code":"X","string":"nee"})";
    QTest::newRow("with the token") << fault << QByteArray() << true << 200;
    QTest::newRow("without the token") << fault << QByteArray() << false << 403;
    // `token` is false here so that controlRequest() doesn't add the right token next to the wrong
    // one.
    QTest::newRow("with a wrong token")
        << fault << QByteArray("X-Kelvoran-Control: 00\r\n") << false << 403;
    // The right token doesn't outweigh a foreign Origin: both have to fit.
    QTest::newRow("from a web page")
        << fault << QByteArray("Origin: http://evil.example\r\n") << true << 403;
    // PORT is a placeholder. Qt Test runs this slot before init(), when there is no back-end and
    // so no port yet; control() fills it in for each row.
    QTest::newRow("from our own page")
        << fault << QByteArray("Origin: http://127.0.0.1:PORT\r\n") << true << 200;
    // The connection itself still goes to the local host; only the name in the header is foreign,
    // and that alone is enough for a refusal.
    QTest::newRow("a foreign host")
        << fault << QByteArray("Host: evil.example:PORT\r\n") << true << 403;
    // From here on the token is right and the values are wrong, so the expected answer is 400, not
    // 403. 99999 and 42 lie on either side of the three-digit HTTP codes, and 503 shows that a
    // proper code still passes.
    QTest::newRow("status 99999") << QByteArray(
        R"({"action":"http","service":"Galdrun","status":99999})")
                                  << QByteArray() << true << 400;
    QTest::newRow("status 42") << QByteArray(R"({"action":"http","service":"Galdrun","status":42})")
                               << QByteArray() << true << 400;
    QTest::newRow("status 503") << QByteArray(
        R"({"action":"http","service":"Galdrun","status":503})")
                                << QByteArray() << true << 200;
    QTest::newRow("negative delay")
        << QByteArray(R"({"action":"delay","operation":"echo","ms":-5})") << QByteArray() << true
        << 400;
    // 1e12 ms is nearly 32 years and doesn't fit in 32 bits, so it has to be refused as a number
    // before it is narrowed to an int.
    QTest::newRow("endless delay")
        << QByteArray(R"({"action":"delay","operation":"echo","ms":1e12})") << QByteArray() << true
        << 400;
    QTest::newRow("delay without ms")
        << QByteArray(R"({"action":"delay","operation":"echo"})") << QByteArray() << true << 400;
    // 2.5 must be refused, not quietly rounded to two or three faults.
    QTest::newRow("fractional times")
        << QByteArray(R"({"action":"fault","operation":"echo","times":2.5})") << QByteArray()
        << true << 400;
    QTest::newRow("maintenance without dates")
        << QByteArray(R"({"action":"maintenance","begin":"morgen"})") << QByteArray() << true
        << 400;
    QTest::newRow("unknown action")
        << QByteArray(R"({"action":"shutdown"})") << QByteArray() << true << 400;
}

void TestBackendLimits::control()
{
    QFETCH(QByteArray, json);
    QFETCH(QByteArray, headers);
    QFETCH(bool, token);
    QFETCH(int, status);
    headers.replace("PORT", QByteArray::number(m_backend->port()));
    // Makes the warning a requirement as well: the test fails if a message announced here does not
    // appear. The rows with 400 expect no such warning.
    if (status == 403)
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("/_control refused"));
    const QByteArray answer = raw(controlRequest(json, headers, token));
    QVERIFY2(answer.startsWith("HTTP/1.1 " + QByteArray::number(status)), answer.constData());
    // A refused script changes nothing: the next login is not answered with the fault.
    if (status != 200 && json.contains("loginAsUser")) {
        // The login uses the sample account, so it succeeds unless the refused fault was stored
        // after all. Waiting for resultReceived is enough, as a fault would let the wait run out.
        AmfClient client(m_backend->serviceBase().resolved(QUrl("authenticatie/amf.php")));
        AmfCallTokenPtr call = client.call("loginAsUser",
                                           List{KelvoranBackend::sampleUserName(),
                                                KelvoranBackend::samplePassword(), Value::null()});
        QSignalSpy result(call.data(), &AmfCallToken::resultReceived);
        QVERIFY(result.wait(3000));
    }
}

void TestBackendLimits::oversizedAndChunkedBodies_data()
{
    QTest::addColumn<QByteArray>("request");
    QTest::addColumn<QByteArray>("status");
    const QByteArray post = "POST /services/oefen/galdrun/amf.php HTTP/1.1\r\nHost: 127.0.0.1\r\n";
    // Announces one byte more than the cap but sends two, so the refusal has to come from the
    // header alone; a server waiting for the whole body would never answer.
    QTest::newRow("body over the cap") << post
            + "Content-Length: " + QByteArray::number(KelvoranBackend::MaxBodyBytes + 1)
            + "\r\n\r\nxx" << QByteArray("413");
    // A chunk of 16 bytes (10 in hex) is announced and none of it sent, so this too has to be
    // refused on the header.
    QTest::newRow("chunked body") << post + "Transfer-Encoding: chunked\r\n\r\n10\r\n"
                                  << QByteArray("501");
    // The header block is never ended. The cap has to be checked while bytes come in, since a
    // check made at the blank line would not be reached.
    QTest::newRow("headers over the cap")
        << post + "X-Vul: " + QByteArray(KelvoranBackend::MaxHeaderBytes + 10, 'a')
        << QByteArray("431");
    // The same size with the blank line present: a server that first looks for the end of the
    // header would find it and could forget the cap.
    QTest::newRow("headers over the cap, ended at once") << post
            + "X-Vul: " + QByteArray(KelvoranBackend::MaxHeaderBytes + 10, 'a')
            + "\r\nContent-Length: 0\r\n\r\n" << QByteArray("431");
    QTest::newRow("bad length") << post + "Content-Length: -1\r\n\r\n" << QByteArray("400");
}

void TestBackendLimits::oversizedAndChunkedBodies()
{
    QFETCH(QByteArray, request);
    QFETCH(QByteArray, status);
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("request refused: " + status));
    const QByteArray answer = raw(request);
    QVERIFY2(answer.startsWith("HTTP/1.1 " + status), answer.left(200).constData());
    // The refusal must cost no more than its own connection: an ordinary GET still gets its
    // answer.
    QCOMPARE(getStatus("apps/kelvoran.xml"), 200);
}

void TestBackendLimits::idleAndHalfSentConnectionsAreDropped()
{
    // Set before the sockets connect, so both connections live under the short timeout.
    m_backend->setIdleTimeout(300);
    QTcpSocket idle, halfSent;
    idle.connectToHost(QHostAddress::LocalHost, m_backend->port());
    halfSent.connectToHost(QHostAddress::LocalHost, m_backend->port());
    QTRY_VERIFY_WITH_TIMEOUT(halfSent.state() == QAbstractSocket::ConnectedState, 2000);
    // Announces 100 body bytes and sends five, which leaves the server waiting for a request that
    // has begun but won't end. The socket that sends nothing covers the other case.
    halfSent.write(
        "POST /_control HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Length: 100\r\n\r\n{\"act");
    QTRY_COMPARE_WITH_TIMEOUT(idle.state(), QAbstractSocket::UnconnectedState, 3000);
    QTRY_COMPARE_WITH_TIMEOUT(halfSent.state(), QAbstractSocket::UnconnectedState, 3000);

    // A connection waiting for a delayed answer is not idle.
    m_backend->setDelay("Galdrun", "echo", 600);
    // The delay of 600 ms is twice the idle timeout of 300 ms, so a timeout that kept running
    // while the answer is held back would close this connection before the result arrives.
    AmfClient client(m_backend->serviceBase().resolved(QUrl("galdrun/amf.php")));
    AmfCallTokenPtr call = client.call("echo", List{1});
    QSignalSpy result(call.data(), &AmfCallToken::resultReceived);
    QVERIFY(result.wait(5000));
}

void TestBackendLimits::delayedCallsDoNotDelayOthers()
{
    // Long enough to outlast the wait of 300 ms and the limit of one second on the GET below, so
    // that none of the calls can be answered in the meantime.
    m_backend->setDelay("Galdrun", "echo", 3000);
    std::vector<std::unique_ptr<AmfClient>> clients;
    QList<AmfCallTokenPtr> calls;
    int answered = 0;
    for (int i = 0; i < 16; ++i) {
        // Each call gets a client of its own, because calls made together on one client travel in
        // one request, and sixteen separate requests are wanted here.
        clients.push_back(std::make_unique<AmfClient>(
            m_backend->serviceBase().resolved(QUrl("galdrun/amf.php"))));
        calls.append(clients.back()->call("echo", List{i}));
        connect(calls.back().data(), &AmfCallToken::resultReceived, this,
                [&answered] { ++answered; });
    }
    QTest::qWait(300); // the sixteen are on their way and held back
    qint64 ms = 0;
    QCOMPARE(getStatus("apps/kelvoran.xml", &ms), 200);
    qInfo("a plain GET beside 16 delayed calls: %lld ms", ms);
    QVERIFY2(ms < 1000, qPrintable(QString::number(ms)));
    // Shows that the calls really were held back while the GET went through; without it a delay
    // that did nothing would pass the test.
    QCOMPARE(answered, 0);
    // The delays run side by side. One after another they would take 16 times 3 seconds, 48 in
    // all, far beyond the 8 allowed.
    QTRY_COMPARE_WITH_TIMEOUT(answered, 16, 8000);
}

void TestBackendLimits::clientsHangingUpDuringADelay()
{
    // A client that hangs up while its answer is held back leaves nothing for the delayed answer
    // to write to. Time after time, by an abort and by an orderly close, and with the answer due
    // while the hang-up is still on its way: the back-end goes on answering.
    m_backend->setDelay("Galdrun", "echo", 40);
    // The request is built by hand and sent on a plain socket, as the test has to choose the
    // moment and the manner of the hang-up, which AmfClient keeps to itself.
    AmfPacket p;
    p.bodies.append({QStringLiteral("null"), QStringLiteral("/1"),
                     List{AmfMessages::remoting(QStringLiteral("Galdrun"), QStringLiteral("echo"),
                                                List{1}, QString(), QString(), QString())}});
    const QByteArray packet = p.encode();
    const QByteArray request =
        "POST /services/oefen/galdrun/amf.php HTTP/1.1\r\nHost: 127.0.0.1\r\n"
        "Content-Type: application/x-amf\r\nContent-Length: "
        + QByteArray::number(packet.size()) + "\r\n\r\n" + packet;
    // Counted before the loop so that the checks below can expect exact totals.
    const int callsBefore = m_backend->calls().size();
    for (int i = 0; i < 12; ++i) {
        QTcpSocket socket;
        socket.connectToHost(QHostAddress::LocalHost, m_backend->port());
        QVERIFY(socket.waitForConnected(2000));
        socket.write(request);
        QVERIFY(socket.waitForBytesWritten(2000));
        // The call appearing in the log proves that the server has read the request. Hanging up
        // earlier might drop it unread, and no answer would be pending.
        QTRY_COMPARE_WITH_TIMEOUT(m_backend->calls().size(), callsBefore + i + 1, 2000);
        // With a delay of 40 ms these waits hang up right away, halfway, just before the answer is
        // due and just after. Even rounds (0 and 38 ms) abort, odd rounds (20 and 45 ms) close in
        // order.
        QTest::qWait(QList<int>{0, 20, 38, 45}.at(i % 4));
        if (i % 2)
            socket.disconnectFromHost();
        else
            socket.abort();
        // 60 ms lets the held answer fall due before the next client comes; 5 ms lets it fall due
        // while the next one is connecting or waiting. As the waits repeat every four rounds and
        // these pauses every three, twelve rounds meet each pairing once.
        QTest::qWait(i % 3 == 0 ? 60 : 5);
    }
    QTest::qWait(100); // every delayed answer has fallen due

    // The next calls, delayed and not, are answered.
    AmfClient client(m_backend->serviceBase().resolved(QUrl("galdrun/amf.php")));
    AmfCallTokenPtr call = client.call("echo", List{2});
    QSignalSpy result(call.data(), &AmfCallToken::resultReceived);
    QVERIFY(result.wait(5000));
    QCOMPARE(getStatus("apps/kelvoran.xml"), 200);

    // A back-end stopped while an answer is held back ends cleanly, its client still connected.
    m_backend->setDelay("Galdrun", "echo", 5000);
    AmfCallTokenPtr held = client.call("echo", List{3});
    // Twelve calls from the loop, the echo of 2 and this held one make 14. Waiting for the count
    // makes sure the answer is pending when the back-end goes.
    QTRY_COMPARE_WITH_TIMEOUT(m_backend->calls().size(), callsBefore + 14, 2000);
    m_backend.reset();
    // Gives events still queued for the destroyed back-end a chance to run, so that a late write
    // would show up here and not in another test.
    QTest::qWait(20);
}

void TestBackendLimits::hostileAmfKeepsTheBackendResponsive_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("error");
    // An empty error marks a case whose bytes decode; any other text marks one that the decoder
    // turns down. The test below chooses its packet and its expected status by that.
    for (const Hostile::Case &c : Hostile::cases())
        QTest::newRow(c.name) << c.bytes << c.error;
}

void TestBackendLimits::hostileAmfKeepsTheBackendResponsive()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, error);
    // What decodes travels as the arguments of a login, before any ticket; what does not, as the
    // packet's body as it stands.
    QByteArray packet;
    if (error.isEmpty()) {
        // Decoded first so that the value can be written again by encode() inside a proper call.
        // It stands for both the user name and the password, so both are put to the login.
        const Value hostile = Amf::decodeAmf3(bytes);
        AmfPacket p;
        p.bodies.append({QStringLiteral("null"), QStringLiteral("/1"),
                         List{AmfMessages::remoting(QStringLiteral("AuthenticatieService"),
                                                    QStringLiteral("loginAsUser"),
                                                    List{hostile, hostile, Value::null()},
                                                    QString(), QString(), QString())}});
        packet = p.encode();
    } else {
        // Assembled by hand, since bytes that don't decode give no Value for encode() to write.
        // The target and the response URI are the same as in the other branch.
        packet = QByteArray::fromHex("0003000000010004") + "null" + QByteArray::fromHex("0002")
            + "/1" + QByteArray::fromHex("FFFFFFFF0A0000000111") + bytes;
    }
    QNetworkAccessManager nam;
    QNetworkRequest request(m_backend->serviceBase().resolved(QUrl("authenticatie/amf.php")));
    request.setHeader(QNetworkRequest::ContentTypeHeader, "application/x-amf");
    QElapsedTimer timer;
    timer.start();
    QNetworkReply *reply = nam.post(request, packet);
    // Sent right behind the AMF request and timed from the same start, so its time includes any
    // wait behind the decoding of that request.
    QNetworkReply *ping =
        nam.get(QNetworkRequest(m_backend->baseUrl().resolved(QUrl("apps/kelvoran.xml"))));
    // -1 means not finished yet, so the wait below ends when both times have been filled in.
    qint64 pingMs = -1, answerMs = -1;
    connect(ping, &QNetworkReply::finished, this, [&] { pingMs = timer.elapsed(); });
    connect(reply, &QNetworkReply::finished, this, [&] { answerMs = timer.elapsed(); });
    QTRY_VERIFY_WITH_TIMEOUT(pingMs >= 0 && answerMs >= 0, 10000);
    qInfo("%lld bytes sent: answered in %lld ms, ping in %lld ms", qint64(packet.size()), answerMs,
          pingMs);
    QCOMPARE(ping->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), 200);
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    // A packet that decodes gets HTTP 200 even if the login in it fails, as a fault travels inside
    // the AMF answer; one that doesn't decode gets 400.
    QVERIFY2(status == (error.isEmpty() ? 200 : 400), qPrintable(QString::number(status)));
    QVERIFY2(pingMs < 2000 && answerMs < 5000,
             qPrintable(QStringLiteral("%1 %2").arg(pingMs).arg(answerMs)));
    delete reply;
    delete ping;
}

void TestBackendLimits::callLogIsBounded()
{
    AmfClient client(m_backend->serviceBase().resolved(QUrl("galdrun/amf.php")));
    AmfCallTokenPtr last;
    // Fifty calls more than the log holds, numbered by their argument, so that the entries left
    // over show which end was trimmed.
    for (int i = 0; i < int(KelvoranBackend::MaxCalls) + 50; ++i)
        last = client.call("echo", List{i});
    // Attached after the loop without missing anything, because answers are delivered by the event
    // loop and it first runs in wait().
    QSignalSpy result(last.data(), &AmfCallToken::resultReceived);
    QVERIFY(result.wait(5000));
    const QList<KelvoranBackend::Call> calls = m_backend->calls();
    QCOMPARE(calls.size(), KelvoranBackend::MaxCalls);
    QCOMPARE(calls.last().arguments.at(0).toInt(),
             int(KelvoranBackend::MaxCalls) + 49); // the newest kept
}

void TestBackendLimits::callLogIsBoundedInBytes()
{
    // Calls whose arguments are large: the log keeps what a test reads (service, operation, the
    // small arguments), not the decoded request, and holds no more than its size in all. A list
    // of two million numbers is 4 MB on the wire and far more decoded; six of them were kept.
    AmfClient client(m_backend->serviceBase().resolved(QUrl("galdrun/amf.php")));
    List numbers;
    // The values stay below 128 because AMF3 writes such an integer in two bytes, a marker and the
    // number: two million of them make the 4 MB.
    for (int i = 0; i < 2000000; ++i)
        numbers.append(i % 60);
    // Read after the list has been built, so the test's own numbers don't count as growth.
    const qint64 before = residentKb();
    for (int round = 0; round < 6; ++round) {
        // The service knows no such operation and answers with a fault, but the call is logged all
        // the same, as the checks below rely on.
        AmfCallTokenPtr call = client.call("bewaarGroot", List{"klein", numbers});
        QSignalSpy fault(call.data(), &AmfCallToken::faultReceived);
        QVERIFY(fault.wait(20000));
    }
    const qint64 grown = (residentKb() - before) / 1024;
    qInfo("six calls of 4 MB each: resident memory grew %lld MB", grown);
    // A ceiling that leaves room for buffers and allocator slack, but not for six decoded requests
    // being kept.
    QVERIFY2(grown < 200, qPrintable(QString::number(grown)));
    const KelvoranBackend::Call last = m_backend->calls().last();
    QCOMPARE(last.operation, QStringLiteral("bewaarGroot"));
    QCOMPARE(last.arguments.at(0).toString(), QStringLiteral("klein"));
    // The large argument leaves a null in its place, so the positions of the other arguments hold,
    // and `cut` tells a reader that this null was not sent by the client.
    QVERIFY(last.arguments.at(1).isNull());
    QVERIFY(last.cut);

    // Many calls each under the limit: the oldest go once the log holds its size.
    m_backend->clearCalls();
    const QString text(250 * 1024, QLatin1Char('t')); // 500 KB as kept
    // The tokens are dropped at once; the calls are sent anyway, and the answer to the last one
    // below marks the end of the series.
    for (int i = 0; i < 60; ++i)
        client.call("bewaar", List{i, text});
    AmfCallTokenPtr call = client.call("bewaar", List{60, text});
    QSignalSpy fault(call.data(), &AmfCallToken::faultReceived);
    QVERIFY(fault.wait(10000));
    const QList<KelvoranBackend::Call> calls = m_backend->calls();
    // A QString takes two bytes a character: 250 * 1024 characters are 512,000 bytes a call, and
    // the 61 calls together about 31 MB. The texts alone must stay within the limit.
    QVERIFY2(calls.size() * text.size() * 2 <= KelvoranBackend::MaxCallLogBytes,
             qPrintable(QString::number(calls.size())));
    // The bound must be met by dropping the oldest calls, not by emptying the log; a good number
    // have to remain, and the newest has to be whole.
    QVERIFY(calls.size() >= 10);
    QCOMPARE(calls.last().arguments.at(0).toInt(), 60);
    QCOMPARE(calls.last().arguments.at(1).toString(), text);
}

void TestBackendLimits::answersOfAnySizeLeaveAtOnce()
{
    // An answer's header and body leave without waiting for the client's delayed acknowledgement
    // of the header (some 40 ms on Linux): a 48 KB answer takes about as long as a 4 KB one.
    // Interleaved, through the application's own client on one kept-open connection.
    AmfClient client(m_backend->serviceBase().resolved(QUrl("galdrun/amf.php")));
    // Times one echo whose answer has the given length. -1.0 stands for a failure: no result in
    // three seconds, or a text of another length, so that an answer cut short can't count as a
    // fast one.
    const auto once = [&](int bytes) {
        m_backend->setAnswer("Galdrun", "echo", QString(bytes, QLatin1Char('x')));
        QElapsedTimer timer;
        timer.start();
        AmfCallTokenPtr call = client.call("echo", List{1});
        QSignalSpy result(call.data(), &AmfCallToken::resultReceived);
        if (!result.wait(3000))
            return -1.0;
        // Read before the text is unpacked, so that the checking is not part of the time.
        const double ms = timer.nsecsElapsed() / 1e6;
        return result.first().first().value<Value>().toString().size() == bytes ? ms : -1.0;
    };
    QVERIFY(once(4096) > 0); // the channel is open, the connection warm
    QList<double> small, large;
    // Small and large take turns so that a busy moment on the machine weighs on both series alike.
    for (int round = 0; round < 30; ++round) {
        small << once(4096);
        large << once(48 * 1024);
    }
    QVERIFY2(!small.contains(-1.0) && !large.contains(-1.0), "an answer did not come whole");
    std::sort(small.begin(), small.end());
    std::sort(large.begin(), large.end());
    // The median (element 15 of 30 sorted times) is not moved by a few slow calls, while a stall
    // in every large answer would shift it in full. The ratio below is printed for information and
    // not checked.
    const double s = small.at(small.size() / 2), l = large.at(large.size() / 2);
    qInfo("median per call: 4 KB %.2f ms, 48 KB %.2f ms, ratio %.2f", s, l, l / s);
    // No stall: the delayed acknowledgement alone would add 40 ms to every large answer.
    QVERIFY2(l < 25.0, qPrintable(QString::number(l)));
}

void TestBackendLimits::amfOnlyAsItsOwnType_data()
{
    QTest::addColumn<QByteArray>("contentType");
    QTest::addColumn<int>("status");
    QTest::newRow("application/x-amf") << QByteArray("application/x-amf") << 200;
    // Media types are compared without regard to case, and a parameter after the semicolon doesn't
    // change the type.
    QTest::newRow("with a parameter, in capitals")
        << QByteArray("Application/X-AMF; charset=binary") << 200;
    // What a web page may post to another site without asking first.
    QTest::newRow("text/plain") << QByteArray("text/plain") << 415;
    QTest::newRow("a form") << QByteArray("application/x-www-form-urlencoded") << 415;
    QTest::newRow("a multipart form") << QByteArray("multipart/form-data; boundary=x") << 415;
    QTest::newRow("none") << QByteArray() << 415;
}

void TestBackendLimits::amfOnlyAsItsOwnType()
{
    QFETCH(QByteArray, contentType);
    QFETCH(int, status);
    // The refusal must be logged as well, or the test fails on the missing message.
    if (status == 415)
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("AMF request refused: content type"));
    const QByteArray packet = packetOf(1, [](int) {
        return AmfMessages::remoting("amf", "echo", List{"hallo"}, QString(), QString(), QString());
    });
    const QByteArray answer = raw(amfRequest("galdrun", packet, contentType));
    QVERIFY2(answer.startsWith("HTTP/1.1 " + QByteArray::number(status)),
             answer.left(100).constData());
    // A refused request must stop before anything is recorded: it appears neither in the call log
    // nor in the count of posts. An accepted one counts once in both.
    QCOMPARE(m_backend->calls().size(), status == 200 ? 1 : 0);
    QCOMPARE(m_backend->postCount(), status == 200 ? 1 : 0);
}

void TestBackendLimits::oneRequestOfManySharedBodies_data()
{
    // 200 bodies, each with a graph of shared lists (26 levels: 2^27 lists written out) in one
    // place of its message, before any login.
    QTest::addColumn<QString>("where");
    QTest::newRow("as the arguments") << "arguments";
    QTest::newRow("as the message id") << "messageId";
    QTest::newRow("as the operation") << "operation";
    // This value covers two places at once, the client id and the DSId header. "messageId" is used
    // as the field name itself by the test below.
    QTest::newRow("as the client's ids") << "ids";
}

void TestBackendLimits::oneRequestOfManySharedBodies()
{
    QFETCH(QString, where);
    // Once decoded, the lists are still shared in memory, so the value is cheap to hold and to
    // pass on. It only grows when something walks it or writes it out without regard to the
    // sharing.
    const Value shared = Amf::decodeAmf3(Hostile::sharedSubLists(26));
    const QByteArray packet = packetOf(200, [&](int) {
        // A complete login message with a wrong password; one of its fields is then replaced, so
        // the rest can't be the reason for a different outcome.
        Record m = AmfMessages::remoting("amf", "loginAsUser",
                                         List{"beoordelaar", "geraden", Value::null()}, "C-1",
                                         "DS-1", "amf");
        if (where == "arguments")
            m.set("body", List{shared, shared, Value::null()});
        else if (where == "operation")
            m.set("operation", shared);
        else if (where == "ids")
            m.set("clientId", shared), m.set("headers", Record{{"DSId", shared}});
        else
            m.set(where, shared);
        return m;
    });
    qInfo("request of %lld bytes", qint64(packet.size()));

    // Sent as a web page could send it: refused at once.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("AMF request refused: content type"));
    // Must be settled on the header: the packet is the same one that is accepted for handling
    // below.
    QVERIFY(raw(amfRequest("authenticatie", packet, "text/plain")).startsWith("HTTP/1.1 415"));

    // As AMF: answered soon and small, while a GET beside it is answered at once.
    QElapsedTimer timer;
    timer.start();
    qint64 pingMs = -1;
    QNetworkAccessManager nam;
    // raw() below keeps the event loop turning while it waits, so this timer fires there and the
    // GET goes out while the large request is being dealt with. The local variables it refers to
    // outlive both.
    QTimer::singleShot(20, this, [&] {
        QNetworkReply *ping =
            nam.get(QNetworkRequest(m_backend->baseUrl().resolved(QUrl("apps/kelvoran.xml"))));
        // `ping` is captured by value because it is local to the outer lambda, which has returned
        // by the time the reply finishes.
        connect(ping, &QNetworkReply::finished, this, [&, ping] {
            pingMs = timer.elapsed();
            ping->deleteLater();
        });
    });
    // Waits longer than the five seconds allowed below, so that a slow answer is reported with its
    // time and not as one that never came.
    const QByteArray answer = raw(amfRequest("authenticatie", packet), 20000);
    const qint64 answerMs = timer.elapsed();
    QTRY_VERIFY_WITH_TIMEOUT(pingMs >= 0, 5000);
    qInfo("answered in %lld ms with %lld bytes; a GET beside it in %lld ms", answerMs,
          qint64(answer.size()), pingMs);
    QVERIFY2(answer.startsWith("HTTP/1.1 200"), answer.left(100).constData());
    const QList<Record> messages = answerMessages(answer);
    // Each body gets its own error, even when the request as a whole is turned down, since the
    // client matches answers to calls by their bodies.
    QCOMPARE(messages.size(), 200);
    QCOMPARE(messages.first().className(), AmfMessages::ErrorMessageClass);
    QVERIFY2(answerMs < 5000 && pingMs < 3000,
             qPrintable(QStringLiteral("%1 %2").arg(answerMs).arg(pingMs)));
    // 200 KB for 200 answers leaves about 1 KB for each, too little for any shared list written
    // out.
    QVERIFY2(answer.size() < 200 * 1024, qPrintable(QString::number(answer.size())));
    // Nothing of the request came back but the answers' frames: no expanded text.
    for (const Record &m : messages)
        QVERIFY(m.value("correlationId").toString().size() <= 256
                && m.value("faultString").toString().size() < 200);
}

void TestBackendLimits::pushDeviceRecords_data()
{
    QTest::addColumn<Value>("arguments");
    QTest::addColumn<QString>("refused"); // the fault detail's start, or "" for a token
    // The one valid record; the rows below change a single thing in it, so a refusal can be put
    // down to that change.
    const Record device{{"korvane_app_id", 4},
                        {"app_type", "production"},
                        {"identifier", "0a1b2c3d"},
                        {"air_capabilities", "version=Qt%206.4&os=Debian"}};
    // Works on a copy, so `device` stays valid for the later rows. An undefined value removes the
    // field, which is how "no identifier" is made.
    const auto with = [&device](const QString &field, const Value &value) {
        Record d = device.shallowCopy();
        if (value.isUndefined())
            d.remove(field);
        else
            d.set(field, value);
        return Value(List{Record{{"device", d}}});
    };
    // Shared lists: of 10 levels (2,047 lists written out) refused by what they are, of 22
    // levels (8 million) by their size before anything looks at them.
    const Value shared = Amf::decodeAmf3(Hostile::sharedSubLists(10));
    const Value vast = Amf::decodeAmf3(Hostile::sharedSubLists(22));
    QTest::newRow("the application's record") << Value(List{Record{{"device", device}}}) << "";
    // AMF clients may send a whole number as a double, so 4.0 has to pass where 4.5 and the text
    // "4" are refused.
    QTest::newRow("app id as a whole double") << with("korvane_app_id", 4.0) << "";
    QTest::newRow("no argument") << Value(List()) << "INVALID_DEVICE";
    QTest::newRow("two arguments")
        << Value(List{Record{{"device", device}}, 1}) << "INVALID_DEVICE";
    QTest::newRow("the device record bare") << Value(List{device}) << "INVALID_DEVICE";
    QTest::newRow("more beside the device")
        << Value(List{Record{{"device", device}, {"extra", 1}}}) << "INVALID_DEVICE";
    // The detail names the field, which also shows that the record was refused for it and not for
    // something else.
    QTest::newRow("a field of its own")
        << with("extra", "x") << "INVALID_DEVICE::unknown field extra";
    QTest::newRow("no identifier") << with("identifier", Value()) << "INVALID_DEVICE::identifier";
    QTest::newRow("empty identifier")
        << with("identifier", "") << "INVALID_DEVICE::identifier is empty";
    QTest::newRow("identifier a number") << with("identifier", 12) << "INVALID_DEVICE::identifier";
    QTest::newRow("app id a text")
        << with("korvane_app_id", "4") << "INVALID_DEVICE::korvane_app_id";
    QTest::newRow("app id a fraction")
        << with("korvane_app_id", 4.5) << "INVALID_DEVICE::korvane_app_id";
    QTest::newRow("identifier too long")
        << with("identifier", QString(513, 'a')) << "INVALID_DEVICE::identifier";
    QTest::newRow("capabilities of 22 KB")
        << with("air_capabilities", QString(22 * 1024, 'c')) << "INVALID_DEVICE::air_capabilities";
    QTest::newRow("capabilities of shared lists")
        << with("air_capabilities", shared) << "INVALID_DEVICE::air_capabilities";
    QTest::newRow("device of shared lists")
        << Value(List{Record{{"device", shared}}}) << "INVALID_DEVICE::not a record";
    // A different code from the smaller graph above: this one must be stopped before the field
    // checks, which would have to walk it.
    QTest::newRow("capabilities of vast shared lists")
        << with("air_capabilities", vast) << "REQUEST_TOO_LARGE";
}

void TestBackendLimits::pushDeviceRecords()
{
    QFETCH(Value, arguments);
    QFETCH(QString, refused);
    AmfClient client(m_backend->serviceBase().resolved(QUrl("authenticatie/amf.php")));
    AmfCallTokenPtr call = client.call("registerPushDevice", arguments.toList());
    QSignalSpy result(call.data(), &AmfCallToken::resultReceived);
    QSignalSpy fault(call.data(), &AmfCallToken::faultReceived);
    // Exactly one of the two has to come, so the checks below may take the first entry of the
    // expected one.
    QTRY_VERIFY_WITH_TIMEOUT(result.size() + fault.size() == 1, 3000);
    const QList<Record> stored = m_backend->stored("devices");
    if (refused.isEmpty()) {
        QVERIFY(result.first().first().value<Value>().toString().startsWith("DEV-"));
        QCOMPARE(stored.size(), 1);
        // What is stored keeps the call's own nesting, with the record under "device", and the app
        // id is a number whether it came as 4 or as 4.0.
        QCOMPARE(stored.first().value("data")["device"]["korvane_app_id"].toInt(), 4);
        // keys() is sorted first, as the order of the fields doesn't matter here, only that the
        // four are there and nothing else.
        QStringList keys = stored.first().value("data")["device"].toRecord().keys();
        keys.sort();
        QCOMPARE(keys,
                 (QStringList{"air_capabilities", "app_type", "identifier", "korvane_app_id"}));
    } else {
        QCOMPARE(fault.size(), 1);
        const AmfFault f = fault.first().first().value<AmfFault>();
        QVERIFY2(f.faultDetail.startsWith(refused), qPrintable(f.faultDetail));
        // Not a code the application's dispatcher sends again.
        QVERIFY(f.faultCode != "Server.Error.Request" && f.faultCode != "DecodingError");
        QVERIFY(stored.isEmpty());
        // The table may not exist when no device was ever accepted. Asking sqlite_master first
        // keeps the second query from failing on a missing table, and either state counts as
        // nothing stored.
        const bool registry =
            !m_backend->query("SELECT 1 FROM sqlite_master WHERE name = 'device_registry'")
                 .isEmpty();
        QVERIFY(!registry || m_backend->query("SELECT 1 FROM device_registry").isEmpty());
    }
}

void TestBackendLimits::deviceRegistryIsBoundedInBytes()
{
    // Without a ticket, to a database file: device records holding shared lists, a few hundred
    // bytes on the wire, were stored written out, tens of MB each.
    QTemporaryDir dir;
    const QString db = dir.filePath("kelvoran.db");
    {
        // A back-end of its own, because the one from init() was given no file to measure. The
        // inner scope closes it before the directory is removed.
        KelvoranBackend backend;
        QString error;
        QVERIFY2(backend.start(0, QString(), db, &error), qPrintable(error));
        // Taken after the start, so the tables and sample data don't count as growth.
        const qint64 before = QFileInfo(db).size();
        AmfClient client(backend.serviceBase().resolved(QUrl("authenticatie/amf.php")));
        for (const int levels : {22, 24}) {
            const Value shared = Amf::decodeAmf3(Hostile::sharedSubLists(levels));
            // Each of the three text fields takes the graph in turn, at both depths: six calls. 24
            // levels written out would be 2^25 - 1, over 33 million lists.
            for (const char *field : {"identifier", "air_capabilities", "app_type"}) {
                Record device{{"korvane_app_id", 4},
                              {"app_type", "production"},
                              {"identifier", "x"},
                              {"air_capabilities", ""}};
                device.set(QLatin1String(field), shared);
                // The graph is also sent beside the device, so a copy of the whole argument would
                // be caught as well as a copy of the field.
                AmfCallTokenPtr call = client.call(
                    "registerPushDevice", List{Record{{"device", device}, {"ballast", shared}}});
                QSignalSpy fault(call.data(), &AmfCallToken::faultReceived);
                QVERIFY(fault.wait(5000));
            }
        }
        const qint64 grown = QFileInfo(db).size() - before;
        qInfo("the database file grew %lld KB", grown / 1024);
        // 1 << 20 is 1 MB; the shift binds tighter than the comparison.
        QVERIFY2(grown < 1 << 20, qPrintable(QString::number(grown)));
        QVERIFY(backend.stored("devices").isEmpty());
    }

    // More devices than the registry keeps, each with the largest fields it takes: the newest stay.
    AmfClient client(m_backend->serviceBase().resolved(QUrl("authenticatie/amf.php")));
    AmfCallTokenPtr last;
    // A hundred more than the 1000 that are kept: numbers 0 to 99 have to go and 100 to 1099 stay,
    // so 99 and 1099, checked below, are the newest one dropped and the newest one of all.
    for (int i = 0; i < 1100; ++i)
        last = client.call("registerPushDevice",
                           List{Record{{"device",
                                        Record{{"korvane_app_id", 4},
                                               {"app_type", "production"},
                                               {"identifier", QStringLiteral("apparaat-%1").arg(i)},
                                               {"air_capabilities", QString(4000, 'c')}}}}});
    QSignalSpy result(last.data(), &AmfCallToken::resultReceived);
    QVERIFY(result.wait(20000));
    QCOMPARE(m_backend->query("SELECT count(*) AS n FROM device_registry WHERE kind = 'push'")
                 .value(0)
                 .value("n")
                 .toInt(),
             1000);
    // The record store has to shrink along with the table; a bound on one of them would leave the
    // other growing.
    QCOMPARE(m_backend->stored("devices").size(), 1000);
    QVERIFY(!m_backend->query("SELECT 1 FROM device_registry WHERE identifier = 'apparaat-1099'")
                 .isEmpty());
    QVERIFY(m_backend->query("SELECT 1 FROM device_registry WHERE identifier = 'apparaat-99'")
                .isEmpty());
}

void TestBackendLimits::pinGuessesAreLimited()
{
    // Two devices registered with a PIN; the lock-out made short for the test.
    m_backend->setPinLockout(400);
    AmfClient client(m_backend->serviceBase().resolved(QUrl("authenticatie/amf.php")));
    // Both devices get the same PIN, so the later check on the second one differs in the
    // identifier alone. Registering takes a ticket, unlike the push devices above.
    for (const char *identifier : {"0a1b2c3d4e5f", "ander-apparaat"}) {
        AmfCallTokenPtr reg = client.call("registerUserDevice",
                                          List{m_backend->newTicket(1, 101),
                                               Record{{"korvane_app_id", 4},
                                                      {"app_type", "production"},
                                                      {"identifier", identifier},
                                                      {"pin", "4711"},
                                                      {"air_capabilities", "os=Linux"}}});
        QSignalSpy registered(reg.data(), &AmfCallToken::resultReceived);
        QVERIFY(registered.wait(3000));
    }
    // Each PIN of a list as one call of one request; what each got: "ticket" or the fault detail.
    const auto guess = [&](const QStringList &pins, const QString &identifier = "0a1b2c3d4e5f") {
        // The strings start out null, which marks a guess as unanswered; the wait ends when none
        // is left. Results are filed by index, so the order in which answers arrive doesn't
        // matter.
        QStringList got(pins.size());
        for (int i = 0; i < pins.size(); ++i) {
            AmfCallTokenPtr t = client.call("loginWithUserDevice", List{identifier, pins[i]});
            connect(t.data(), &AmfCallToken::resultReceived, this, [&got, i](const Value &v) {
                got[i] = v["ticket"].isString() ? "ticket" : "no ticket";
            });
            connect(t.data(), &AmfCallToken::faultReceived, this,
                    [&got, i](const AmfFault &f) { got[i] = f.faultDetail; });
        }
        if (!QTest::qWaitFor([&] { return !got.contains(QString()); }, 5000))
            qWarning("not every guess was answered");
        return got;
    };

    // Thirty guesses in one request, the right one among them: only the first few are tried.
    QStringList thirty;
    // Gives 4700 to 4729. The right PIN sits at index 11, so the expectation below holds as long
    // as fewer than twelve guesses are tried per request.
    for (int i = 0; i < 30; ++i)
        thirty << QStringLiteral("%1").arg(4700 + i, 4, 10,
                                           QLatin1Char('0')); // 4711 is the twelfth
    QStringList expected;
    for (int i = 0; i < 30; ++i)
        expected << (i < KelvoranBackend::MaxLoginAttemptsPerRequest ? "INVALID_PIN"
                                                                     : "TOO_MANY_LOGIN_ATTEMPTS");
    // The right PIN gets the same refusal as the wrong ones around it, so the answer doesn't give
    // it away.
    QCOMPARE(guess(thirty), expected);

    // Wrong PINs in a row up to the limit; then the device is locked, also for the right PIN.
    for (int i = KelvoranBackend::MaxLoginAttemptsPerRequest; i < KelvoranBackend::MaxPinFailures;
         ++i)
        QCOMPARE(guess({"0000"}), QStringList{"INVALID_PIN"});
    QCOMPARE(guess({"4711"}), QStringList{"PIN_LOCKED"});
    QCOMPARE(guess({"4711"}, "ander-apparaat"),
             QStringList{"ticket"}); // another device is not locked by it
    // Once the lock-out has passed the right PIN logs in, and a wrong one counts from one again.
    QTest::qWait(450);
    QCOMPARE(guess({"4711"}), QStringList{"ticket"});
    // If the old failures still counted, this one wrong PIN would lock the device again and the
    // right PIN behind it would be refused.
    QCOMPARE(guess({"1234", "4711"}), (QStringList{"INVALID_PIN", "ticket"}));
}

void TestBackendLimits::databaseFileIsPrivateAndReusable()
{
    QTemporaryDir dir;
    const QString db = dir.filePath("kelvoran.db");
    QString ticket;
    {
        // The scope ends the first back-end before the second opens the file, as a real restart
        // would.
        KelvoranBackend first;
        QString error;
        QVERIFY2(first.start(0, QString(), db, &error), qPrintable(error));
        ticket = first.newTicket(1, 1);
        first.store("notities", "createNotitie", 1, Record{{"tekst", "bewaard"}});
    }
    // Masks out the owner's bits, so the comparison asks that neither the group nor others can
    // read or write the file.
    QCOMPARE(QFileInfo(db).permissions()
                 & (QFile::ReadGroup | QFile::ReadOther | QFile::WriteGroup | QFile::WriteOther),
             QFile::Permissions());
    // Started again on the same file: no "table already exists", the data of the first run kept.
    KelvoranBackend again;
    QString error;
    QVERIFY2(again.start(0, QString(), db, &error), qPrintable(error));
    QCOMPARE(again.stored("notities").size(), 1);
    // A ticket from the first run is still accepted and leads to the same user, so tickets live in
    // the file and not in the process.
    QCOMPARE(again.requireTicket(List{ticket}).userId, 1);
    QVERIFY(
        !again
             .query("SELECT id FROM users WHERE user_name = ?", {KelvoranBackend::sampleUserName()})
             .isEmpty());
    // The back-end from init() is a fresh one and serves as the measure: if a restart added the
    // sample users again, the file would hold more of them.
    QCOMPARE(again.query("SELECT count(*) AS n FROM users").value(0).value("n").toInt(),
             m_backend->query("SELECT count(*) AS n FROM users").value(0).value("n").toInt());
}

void TestBackendLimits::executablePrintsItsToken()
{
    QProcess p;
    // Looks for the program next to the test binary, so both have to be built into the same
    // directory.
    p.start(QCoreApplication::applicationDirPath() + "/kelvoran-backend", {"--port", "0"});
    QVERIFY(p.waitForStarted(3000));
    QByteArray out;
    // Output may arrive in pieces, and the macro evaluates its expression again and again, so each
    // pass adds what is new to `out` and searches the whole.
    QTRY_VERIFY_WITH_TIMEOUT((out += p.readAll()).contains("control token: "), 5000);
    // "control token: " is 15 characters long, so the token starts right behind it; left(32) cuts
    // off whatever is printed after it.
    const QByteArray token = out.mid(out.indexOf("control token: ") + 15).trimmed().left(32);
    QCOMPARE(token.size(), 32);
    // The server runs until it is stopped. Waiting for its end keeps QProcess from being destroyed
    // with a running child.
    p.kill();
    p.waitForFinished(3000);
}

// The guiless main sets up a QCoreApplication, which gives the event loop the sockets and timers
// need without asking for a display. The include below is needed because a Q_OBJECT class is
// defined in a .cpp file.
QTEST_GUILESS_MAIN(TestBackendLimits)
#include "tst_backendlimits.moc"
