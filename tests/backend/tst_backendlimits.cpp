// The local back-end's guards: who may script it through /_control, its limits on bodies,
// headers and idle connections, answers held back without holding anything else back, hostile AMF
// that leaves it responsive, and a database file that can be used again.

#include "amf/amf0.h"
#include "amf/amfclient.h"
#include "amf/amfmessages.h"
#include "kelvoranbackend.h"

#include "../amf/hostile.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QProcess>
#include <QSignalSpy>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QtTest>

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
    void answersOfAnySizeLeaveAtOnce();
    void databaseFileIsPrivateAndReusable();
    void executablePrintsItsToken();

private:
    // Sends bytes as they stand and returns what came back by the time the server closed or the
    // answer was complete (status line, headers and Content-Length bytes).
    QByteArray raw(const QByteArray &request, int timeoutMs = 3000);
    QByteArray controlRequest(const QByteArray &json, const QByteArray &extraHeaders, bool token = true) const;
    int getStatus(const QString &path, qint64 *ms = nullptr);

    std::unique_ptr<KelvoranBackend> m_backend;
};

void TestBackendLimits::init()
{
    m_backend = std::make_unique<KelvoranBackend>();
    QString error;
    QVERIFY2(m_backend->start(0, QString(), QString(), &error), qPrintable(error));
}

void TestBackendLimits::cleanup() { m_backend.reset(); }

QByteArray TestBackendLimits::raw(const QByteArray &request, int timeoutMs)
{
    QTcpSocket socket;
    socket.connectToHost(QHostAddress::LocalHost, m_backend->port());
    QByteArray answer;
    connect(&socket, &QTcpSocket::readyRead, this, [&] { answer += socket.readAll(); });
    connect(&socket, &QTcpSocket::connected, this, [&] { socket.write(request); });
    const auto complete = [&] {
        const qsizetype end = answer.indexOf("\r\n\r\n");
        if (end < 0)
            return false;
        const QByteArray head = answer.left(end).toLower();
        const qsizetype at = head.indexOf("content-length:");
        const qint64 length = at < 0 ? 0 : head.mid(at + 15, head.indexOf('\r', at) - at - 15).trimmed().toLongLong();
        return answer.size() - end - 4 >= length;
    };
    QDeadlineTimer deadline(timeoutMs);
    while (!deadline.hasExpired() && !complete() && socket.state() != QAbstractSocket::UnconnectedState)
        QTest::qWait(5);
    answer += socket.readAll();
    return answer;
}

QByteArray TestBackendLimits::controlRequest(const QByteArray &json, const QByteArray &extraHeaders, bool token) const
{
    QByteArray head = "POST /_control HTTP/1.1\r\n";
    if (!extraHeaders.contains("Host:"))
        head += "Host: 127.0.0.1:" + QByteArray::number(m_backend->port()) + "\r\n";
    head += extraHeaders;
    if (token)
        head += "X-Kelvoran-Control: " + m_backend->controlToken() + "\r\n";
    return head + "Content-Type: text/plain\r\nContent-Length: " + QByteArray::number(json.size()) + "\r\n\r\n" + json;
}

int TestBackendLimits::getStatus(const QString &path, qint64 *ms)
{
    QNetworkAccessManager nam;
    QElapsedTimer timer;
    timer.start();
    QNetworkReply *reply = nam.get(QNetworkRequest(m_backend->baseUrl().resolved(QUrl(path))));
    QSignalSpy finished(reply, &QNetworkReply::finished);
    finished.wait(5000);
    if (ms)
        *ms = timer.elapsed();
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    reply->deleteLater();
    return status;
}

void TestBackendLimits::control_data()
{
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<QByteArray>("headers");
    QTest::addColumn<bool>("token");
    QTest::addColumn<int>("status");
    const QByteArray fault = R"({"action":"fault","service":"AuthenticatieService","operation":"loginAsUser","code":"X","string":"nee"})";
    QTest::newRow("with the token") << fault << QByteArray() << true << 200;
    QTest::newRow("without the token") << fault << QByteArray() << false << 403;
    QTest::newRow("with a wrong token") << fault << QByteArray("X-Kelvoran-Control: 00\r\n") << false << 403;
    QTest::newRow("from a web page") << fault << QByteArray("Origin: http://evil.example\r\n") << true << 403;
    QTest::newRow("from our own page") << fault << QByteArray("Origin: http://127.0.0.1:PORT\r\n") << true << 200;
    QTest::newRow("a foreign host") << fault << QByteArray("Host: evil.example:PORT\r\n") << true << 403;
    QTest::newRow("status 99999") << QByteArray(R"({"action":"http","service":"Galdrun","status":99999})") << QByteArray() << true << 400;
    QTest::newRow("status 42") << QByteArray(R"({"action":"http","service":"Galdrun","status":42})") << QByteArray() << true << 400;
    QTest::newRow("status 503") << QByteArray(R"({"action":"http","service":"Galdrun","status":503})") << QByteArray() << true << 200;
    QTest::newRow("negative delay") << QByteArray(R"({"action":"delay","operation":"echo","ms":-5})") << QByteArray() << true << 400;
    QTest::newRow("endless delay") << QByteArray(R"({"action":"delay","operation":"echo","ms":1e12})") << QByteArray() << true << 400;
    QTest::newRow("delay without ms") << QByteArray(R"({"action":"delay","operation":"echo"})") << QByteArray() << true << 400;
    QTest::newRow("fractional times") << QByteArray(R"({"action":"fault","operation":"echo","times":2.5})") << QByteArray() << true << 400;
    QTest::newRow("maintenance without dates") << QByteArray(R"({"action":"maintenance","begin":"morgen"})") << QByteArray() << true << 400;
    QTest::newRow("unknown action") << QByteArray(R"({"action":"shutdown"})") << QByteArray() << true << 400;
}

void TestBackendLimits::control()
{
    QFETCH(QByteArray, json);
    QFETCH(QByteArray, headers);
    QFETCH(bool, token);
    QFETCH(int, status);
    headers.replace("PORT", QByteArray::number(m_backend->port()));
    if (status == 403)
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("/_control refused"));
    const QByteArray answer = raw(controlRequest(json, headers, token));
    QVERIFY2(answer.startsWith("HTTP/1.1 " + QByteArray::number(status)), answer.constData());
    // A refused script changes nothing: the next login is not answered with the fault.
    if (status != 200 && json.contains("loginAsUser")) {
        AmfClient client(m_backend->serviceBase().resolved(QUrl("authenticatie/amf.php")));
        AmfCallTokenPtr call = client.call("loginAsUser", List{KelvoranBackend::sampleUserName(), KelvoranBackend::samplePassword(), Value::null()});
        QSignalSpy result(call.data(), &AmfCallToken::resultReceived);
        QVERIFY(result.wait(3000));
    }
}

void TestBackendLimits::oversizedAndChunkedBodies_data()
{
    QTest::addColumn<QByteArray>("request");
    QTest::addColumn<QByteArray>("status");
    const QByteArray post = "POST /services/oefen/galdrun/amf.php HTTP/1.1\r\nHost: 127.0.0.1\r\n";
    QTest::newRow("body over the cap") << post + "Content-Length: " + QByteArray::number(KelvoranBackend::MaxBodyBytes + 1) + "\r\n\r\nxx"
                                       << QByteArray("413");
    QTest::newRow("chunked body") << post + "Transfer-Encoding: chunked\r\n\r\n10\r\n" << QByteArray("501");
    QTest::newRow("headers over the cap") << post + "X-Vul: " + QByteArray(KelvoranBackend::MaxHeaderBytes + 10, 'a') << QByteArray("431");
    QTest::newRow("bad length") << post + "Content-Length: -1\r\n\r\n" << QByteArray("400");
}

void TestBackendLimits::oversizedAndChunkedBodies()
{
    QFETCH(QByteArray, request);
    QFETCH(QByteArray, status);
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("request refused: " + status));
    const QByteArray answer = raw(request);
    QVERIFY2(answer.startsWith("HTTP/1.1 " + status), answer.left(200).constData());
    QCOMPARE(getStatus("apps/kelvoran.xml"), 200);
}

void TestBackendLimits::idleAndHalfSentConnectionsAreDropped()
{
    m_backend->setIdleTimeout(300);
    QTcpSocket idle, halfSent;
    idle.connectToHost(QHostAddress::LocalHost, m_backend->port());
    halfSent.connectToHost(QHostAddress::LocalHost, m_backend->port());
    QTRY_VERIFY_WITH_TIMEOUT(halfSent.state() == QAbstractSocket::ConnectedState, 2000);
    halfSent.write("POST /_control HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Length: 100\r\n\r\n{\"act");
    QTRY_COMPARE_WITH_TIMEOUT(idle.state(), QAbstractSocket::UnconnectedState, 3000);
    QTRY_COMPARE_WITH_TIMEOUT(halfSent.state(), QAbstractSocket::UnconnectedState, 3000);

    // A connection waiting for a delayed answer is not idle.
    m_backend->setDelay("Galdrun", "echo", 600);
    AmfClient client(m_backend->serviceBase().resolved(QUrl("galdrun/amf.php")));
    AmfCallTokenPtr call = client.call("echo", List{1});
    QSignalSpy result(call.data(), &AmfCallToken::resultReceived);
    QVERIFY(result.wait(5000));
}

void TestBackendLimits::delayedCallsDoNotDelayOthers()
{
    m_backend->setDelay("Galdrun", "echo", 3000);
    std::vector<std::unique_ptr<AmfClient>> clients;
    QList<AmfCallTokenPtr> calls;
    int answered = 0;
    for (int i = 0; i < 16; ++i) {
        clients.push_back(std::make_unique<AmfClient>(m_backend->serviceBase().resolved(QUrl("galdrun/amf.php"))));
        calls.append(clients.back()->call("echo", List{i}));
        connect(calls.back().data(), &AmfCallToken::resultReceived, this, [&answered] { ++answered; });
    }
    QTest::qWait(300);   // the sixteen are on their way and held back
    qint64 ms = 0;
    QCOMPARE(getStatus("apps/kelvoran.xml", &ms), 200);
    qInfo("a plain GET beside 16 delayed calls: %lld ms", ms);
    QVERIFY2(ms < 1000, qPrintable(QString::number(ms)));
    QCOMPARE(answered, 0);
    QTRY_COMPARE_WITH_TIMEOUT(answered, 16, 8000);
}

void TestBackendLimits::clientsHangingUpDuringADelay()
{
    // A client that hangs up while its answer is held back leaves nothing for the delayed answer
    // to write to. Time after time, by an abort and by an orderly close, and with the answer due
    // while the hang-up is still on its way: the back-end goes on answering.
    m_backend->setDelay("Galdrun", "echo", 40);
    AmfPacket p;
    p.bodies.append({QStringLiteral("null"), QStringLiteral("/1"),
                     List{AmfMessages::remoting(QStringLiteral("Galdrun"), QStringLiteral("echo"), List{1},
                                                QString(), QString(), QString())}});
    const QByteArray packet = p.encode();
    const QByteArray request = "POST /services/oefen/galdrun/amf.php HTTP/1.1\r\nHost: 127.0.0.1\r\n"
                               "Content-Type: application/x-amf\r\nContent-Length: "
                               + QByteArray::number(packet.size()) + "\r\n\r\n" + packet;
    const int callsBefore = m_backend->calls().size();
    for (int i = 0; i < 12; ++i) {
        QTcpSocket socket;
        socket.connectToHost(QHostAddress::LocalHost, m_backend->port());
        QVERIFY(socket.waitForConnected(2000));
        socket.write(request);
        QVERIFY(socket.waitForBytesWritten(2000));
        QTRY_COMPARE_WITH_TIMEOUT(m_backend->calls().size(), callsBefore + i + 1, 2000);
        QTest::qWait(QList<int>{0, 20, 38, 45}.at(i % 4));
        if (i % 2)
            socket.disconnectFromHost();
        else
            socket.abort();
        QTest::qWait(i % 3 == 0 ? 60 : 5);
    }
    QTest::qWait(100);   // every delayed answer has fallen due

    // The next calls, delayed and not, are answered.
    AmfClient client(m_backend->serviceBase().resolved(QUrl("galdrun/amf.php")));
    AmfCallTokenPtr call = client.call("echo", List{2});
    QSignalSpy result(call.data(), &AmfCallToken::resultReceived);
    QVERIFY(result.wait(5000));
    QCOMPARE(getStatus("apps/kelvoran.xml"), 200);

    // A back-end stopped while an answer is held back ends cleanly, its client still connected.
    m_backend->setDelay("Galdrun", "echo", 5000);
    AmfCallTokenPtr held = client.call("echo", List{3});
    QTRY_COMPARE_WITH_TIMEOUT(m_backend->calls().size(), callsBefore + 14, 2000);
    m_backend.reset();
    QTest::qWait(20);
}

void TestBackendLimits::hostileAmfKeepsTheBackendResponsive_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("error");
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
        const Value hostile = Amf::decodeAmf3(bytes);
        AmfPacket p;
        p.bodies.append({QStringLiteral("null"), QStringLiteral("/1"),
                         List{AmfMessages::remoting(QStringLiteral("AuthenticatieService"), QStringLiteral("loginAsUser"),
                                                    List{hostile, hostile, Value::null()}, QString(), QString(), QString())}});
        packet = p.encode();
    } else {
        packet = QByteArray::fromHex("0003000000010004") + "null" + QByteArray::fromHex("0002") + "/1"
                 + QByteArray::fromHex("FFFFFFFF0A0000000111") + bytes;
    }
    QNetworkAccessManager nam;
    QNetworkRequest request(m_backend->serviceBase().resolved(QUrl("authenticatie/amf.php")));
    request.setHeader(QNetworkRequest::ContentTypeHeader, "application/x-amf");
    QElapsedTimer timer;
    timer.start();
    QNetworkReply *reply = nam.post(request, packet);
    QNetworkReply *ping = nam.get(QNetworkRequest(m_backend->baseUrl().resolved(QUrl("apps/kelvoran.xml"))));
    qint64 pingMs = -1, answerMs = -1;
    connect(ping, &QNetworkReply::finished, this, [&] { pingMs = timer.elapsed(); });
    connect(reply, &QNetworkReply::finished, this, [&] { answerMs = timer.elapsed(); });
    QTRY_VERIFY_WITH_TIMEOUT(pingMs >= 0 && answerMs >= 0, 10000);
    qInfo("%lld bytes sent: answered in %lld ms, ping in %lld ms", qint64(packet.size()), answerMs, pingMs);
    QCOMPARE(ping->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), 200);
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    QVERIFY2(status == (error.isEmpty() ? 200 : 400), qPrintable(QString::number(status)));
    QVERIFY2(pingMs < 2000 && answerMs < 5000, qPrintable(QStringLiteral("%1 %2").arg(pingMs).arg(answerMs)));
    delete reply;
    delete ping;
}

void TestBackendLimits::callLogIsBounded()
{
    AmfClient client(m_backend->serviceBase().resolved(QUrl("galdrun/amf.php")));
    AmfCallTokenPtr last;
    for (int i = 0; i < int(KelvoranBackend::MaxCalls) + 50; ++i)
        last = client.call("echo", List{i});
    QSignalSpy result(last.data(), &AmfCallToken::resultReceived);
    QVERIFY(result.wait(5000));
    const QList<KelvoranBackend::Call> calls = m_backend->calls();
    QCOMPARE(calls.size(), KelvoranBackend::MaxCalls);
    QCOMPARE(calls.last().arguments.at(0).toInt(), int(KelvoranBackend::MaxCalls) + 49);   // the newest kept
}

void TestBackendLimits::answersOfAnySizeLeaveAtOnce()
{
    // An answer's header and body leave without waiting for the client's delayed acknowledgement
    // of the header (some 40 ms on Linux): a 48 KB answer takes about as long as a 4 KB one.
    // Interleaved, through the application's own client on one kept-open connection.
    AmfClient client(m_backend->serviceBase().resolved(QUrl("galdrun/amf.php")));
    const auto once = [&](int bytes) {
        m_backend->setAnswer("Galdrun", "echo", QString(bytes, QLatin1Char('x')));
        QElapsedTimer timer;
        timer.start();
        AmfCallTokenPtr call = client.call("echo", List{1});
        QSignalSpy result(call.data(), &AmfCallToken::resultReceived);
        if (!result.wait(3000))
            return -1.0;
        const double ms = timer.nsecsElapsed() / 1e6;
        return result.first().first().value<Value>().toString().size() == bytes ? ms : -1.0;
    };
    QVERIFY(once(4096) > 0);   // the channel is open, the connection warm
    QList<double> small, large;
    for (int round = 0; round < 30; ++round) {
        small << once(4096);
        large << once(48 * 1024);
    }
    QVERIFY2(!small.contains(-1.0) && !large.contains(-1.0), "an answer did not come whole");
    std::sort(small.begin(), small.end());
    std::sort(large.begin(), large.end());
    const double s = small.at(small.size() / 2), l = large.at(large.size() / 2);
    qInfo("median per call: 4 KB %.2f ms, 48 KB %.2f ms, ratio %.2f", s, l, l / s);
    // No stall: the delayed acknowledgement alone would add 40 ms to every large answer.
    QVERIFY2(l < 25.0, qPrintable(QString::number(l)));
}

void TestBackendLimits::databaseFileIsPrivateAndReusable()
{
    QTemporaryDir dir;
    const QString db = dir.filePath("kelvoran.db");
    QString ticket;
    {
        KelvoranBackend first;
        QString error;
        QVERIFY2(first.start(0, QString(), db, &error), qPrintable(error));
        ticket = first.newTicket(1, 1);
        first.store("notities", "createNotitie", 1, Record{{"tekst", "bewaard"}});
    }
    QCOMPARE(QFileInfo(db).permissions() & (QFile::ReadGroup | QFile::ReadOther | QFile::WriteGroup | QFile::WriteOther),
             QFile::Permissions());
    // Started again on the same file: no "table already exists", the data of the first run kept.
    KelvoranBackend again;
    QString error;
    QVERIFY2(again.start(0, QString(), db, &error), qPrintable(error));
    QCOMPARE(again.stored("notities").size(), 1);
    QCOMPARE(again.requireTicket(List{ticket}).userId, 1);
    QVERIFY(!again.query("SELECT id FROM users WHERE user_name = ?", {KelvoranBackend::sampleUserName()}).isEmpty());
    QCOMPARE(again.query("SELECT count(*) AS n FROM users").value(0).value("n").toInt(),
             m_backend->query("SELECT count(*) AS n FROM users").value(0).value("n").toInt());
}

void TestBackendLimits::executablePrintsItsToken()
{
    QProcess p;
    p.start(QCoreApplication::applicationDirPath() + "/kelvoran-backend", {"--port", "0"});
    QVERIFY(p.waitForStarted(3000));
    QByteArray out;
    QTRY_VERIFY_WITH_TIMEOUT((out += p.readAll()).contains("control token: "), 5000);
    const QByteArray token = out.mid(out.indexOf("control token: ") + 15).trimmed().left(32);
    QCOMPARE(token.size(), 32);
    p.kill();
    p.waitForFinished(3000);
}

QTEST_GUILESS_MAIN(TestBackendLimits)
#include "tst_backendlimits.moc"
