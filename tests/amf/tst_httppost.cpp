// The remoting clients' HTTP POST: answers in each framing, kept connections, cookies, and the
// failures as the AMF client reads them, against a scripted server on 127.0.0.1.

#include "net/httppost.h"

#include <QNetworkCookieJar>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <QtTest>

#include <functional>

namespace {

// Reads whole requests (headers and Content-Length body) and answers each with the raw bytes the
// test gives; after answering it may close the connection.
class RawServer : public QObject
{
public:
    // With none set, a request gets a 200 with the body "ok". A function that returns an empty
    // array writes nothing, so the client is left waiting on an open connection.
    std::function<QByteArray(const QByteArray &request)> answer;
    bool closeAfterAnswer = false;
    QByteArray afterAnswer; // written on the connection 50 ms after each answer
    QList<QByteArray> requests;
    int connections = 0;

    RawServer()
    {
        // Port 0 lets the system pick a free port, so runs side by side don't collide; url() reads
        // the chosen port back.
        server.listen(QHostAddress::LocalHost, 0);
        connect(&server, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket *s = server.nextPendingConnection()) {
                ++connections;
                connect(s, &QTcpSocket::readyRead, this, [this, s] { read(s); });
                connect(s, &QTcpSocket::disconnected, s, &QObject::deleteLater);
            }
        });
    }
    QUrl url(const QString &path = "/amf.php") const
    {
        return QUrl(QStringLiteral("http://127.0.0.1:%1%2").arg(server.serverPort()).arg(path));
    }

private:
    // A request can arrive in pieces or together with the next one. Unfinished bytes wait in the
    // socket's own "buf" property, so connections don't mix, and the loop answers whatever is
    // complete.
    void read(QTcpSocket *s)
    {
        QByteArray buf = s->property("buf").toByteArray() + s->readAll();
        while (true) {
            const qsizetype end = buf.indexOf("\r\n\r\n");
            if (end < 0)
                break;
            qsizetype length = 0;
            for (const QByteArray &line : buf.left(end).split('\n'))
                if (line.toLower().startsWith("content-length:"))
                    length = line.mid(15).trimmed().toLongLong();
            // The 4 is the blank line's "\r\n\r\n". With headers ending at 100 and a length of 5,
            // the request is complete at 109 bytes.
            if (buf.size() < end + 4 + length)
                break;
            const QByteArray request = buf.left(end + 4 + length);
            buf.remove(0, end + 4 + length);
            requests.append(request);
            s->write(answer ? answer(request)
                            : QByteArray("HTTP/1.1 200 OK\r\nContent-Length: 2\r\n\r\nok"));
            // disconnectFromHost() first sends what was written, so the answer still goes out in
            // full before the close.
            if (closeAfterAnswer)
                s->disconnectFromHost();
            // The socket is the timer's context: if it is deleted within the 50 ms, the write is
            // dropped instead of reaching a dead object.
            if (!afterAnswer.isEmpty())
                QTimer::singleShot(50, s, [s, bytes = afterAnswer] { s->write(bytes); });
        }
        s->setProperty("buf", buf);
    }
    QTcpServer server;
};

// Runs the event loop for at most 3 s and hands the same reply back, finished or not, so a caller
// that needs a finished one checks isFinished() itself.
HttpPostReply *waitFor(HttpPostReply *reply)
{
    QSignalSpy done(reply, &HttpPostReply::finished);
    if (!reply->isFinished() || done.isEmpty())
        done.wait(3000);
    return reply;
}

} // namespace

class TestHttpPost : public QObject
{
    Q_OBJECT

private slots:
    void framings_data();
    void framings();
    void bodyAfterTheHeaders_data();
    void bodyAfterTheHeaders();
    void keptConnectionCarriesLaterRequests();
    void closedKeptConnectionIsReplacedOnce();
    void unaskedBytesEndAKeptConnection();
    void cookiesGoBack();
    void failures_data();
    void failures();
};

void TestHttpPost::framings_data()
{
    QTest::addColumn<QByteArray>("raw");
    QTest::addColumn<QByteArray>("body");
    QTest::newRow("content-length")
        << QByteArray("HTTP/1.1 200 OK\r\nContent-Length: 5\r\n\r\nhallo") << QByteArray("hallo");
    // The chunk sizes are 3 and 2, for "hal" and "lo"; the extension ";x=1" and the trailer after
    // the 0 chunk must not end up in the body.
    QTest::newRow("chunked with trailer")
        << QByteArray("HTTP/1.1 200 OK\r\nTransfer-Encoding: "
                      "chunked\r\n\r\n3;x=1\r\nhal\r\n2\r\nlo\r\n0\r\nX-T: 1\r\n\r\n")
        << QByteArray("hallo");
    QTest::newRow("until the close")
        << QByteArray("HTTP/1.1 200 OK\r\nConnection: close\r\n\r\nhallo") << QByteArray("hallo");
    // The 100 is not the answer: status and body must come from the 200 behind it.
    QTest::newRow("interim answer first")
        << QByteArray("HTTP/1.1 100 Continue\r\n\r\nHTTP/1.1 200 OK\r\nContent-Length: 2\r\n\r\nok")
        << QByteArray("ok");
    QTest::newRow("HTTP/1.0") << QByteArray("HTTP/1.0 200 OK\r\nContent-Length: 2\r\n\r\nok")
                              << QByteArray("ok");
    // An HTTP error status is still an answer: framings() expects NoError, the status 500 and the
    // body with it.
    QTest::newRow("error status") << QByteArray(
        "HTTP/1.1 500 Fout\r\nContent-Length: 4\r\n\r\nfout")
                                  << QByteArray("fout");
}

void TestHttpPost::framings()
{
    QFETCH(QByteArray, raw);
    QFETCH(QByteArray, body);
    RawServer server;
    server.answer = [&](const QByteArray &) { return raw; };
    // Of the rows only "until the close" has neither framing, so only there does the server end
    // the body by closing.
    server.closeAfterAnswer = !raw.contains("Content-Length") && !raw.contains("chunked");
    HttpPostClient client;
    HttpPostReply *reply =
        waitFor(client.post(server.url(), "application/x-amf", QByteArray(40000, 'a')));
    QVERIFY(reply->isFinished());
    QCOMPARE(reply->error(), QNetworkReply::NoError);
    QCOMPARE(reply->body(), body);
    QCOMPARE(reply->status(), raw.contains(" 500 ") ? 500 : 200);
    // The whole request arrived: its headers and its 40,000 bytes.
    QCOMPARE(server.requests.size(), 1);
    QVERIFY(server.requests.at(0).startsWith("POST /amf.php HTTP/1.1\r\n"));
    QVERIFY(server.requests.at(0).endsWith(QByteArray(40000, 'a')));
}

// A body of a known length that comes after its headers, in a write of its own; bytes past it
// end the connection (the next request opens a new one).
void TestHttpPost::bodyAfterTheHeaders_data()
{
    QTest::addColumn<QByteArray>("later");
    QTest::addColumn<int>("connections");
    // Here 70,000 + 5 bytes; with the "be" sent along with the headers that makes the 70,007
    // announced below.
    const QByteArray rest = QByteArray(70000, 'b') + "einde";
    QTest::newRow("the rest of the body") << rest << 1;
    QTest::newRow("bytes past the answer") << rest + "HTTP/1.1 200 OK" << 2;
}

void TestHttpPost::bodyAfterTheHeaders()
{
    QFETCH(QByteArray, later);
    QFETCH(int, connections);
    RawServer server;
    server.answer = [](const QByteArray &) {
        return QByteArray("HTTP/1.1 200 OK\r\nContent-Length: 70007\r\n\r\nbe");
    };
    server.afterAnswer = later;
    HttpPostClient client;
    // One post can't show whether its connection was kept. The second one does: it reuses the
    // first connection, or raises the count to 2.
    for (int i = 0; i < 2; ++i) {
        HttpPostReply *reply = waitFor(client.post(server.url(), "application/x-amf", "x"));
        QVERIFY(reply->isFinished());
        QCOMPARE(reply->error(), QNetworkReply::NoError);
        QCOMPARE(reply->body(), "be" + QByteArray(70000, 'b') + "einde");
        QTest::qWait(20); // what comes past the answer arrives before the next request
    }
    QCOMPARE(server.connections, connections);
}

void TestHttpPost::keptConnectionCarriesLaterRequests()
{
    RawServer server;
    HttpPostClient client;
    for (int i = 0; i < 3; ++i)
        QCOMPARE(waitFor(client.post(server.url(), "text/plain", "x"))->body(), QByteArray("ok"));
    QCOMPARE(server.connections, 1);
    QCOMPARE(client.connectionsMade(), 1);
    // Two at once take two connections.
    HttpPostReply *a = client.post(server.url(), "text/plain", "a");
    // The event loop has not run since the first post, so that one is still under way and can't
    // lend its connection. The kept connection plus a new one make 2.
    HttpPostReply *b = client.post(server.url(), "text/plain", "b");
    waitFor(a);
    waitFor(b);
    QCOMPARE(a->body(), QByteArray("ok"));
    QCOMPARE(b->body(), QByteArray("ok"));
    QCOMPARE(server.connections, 2);
}

// A server that closes a kept connection without saying so: the next request goes once more on
// a new connection, and the server sees it once.
void TestHttpPost::closedKeptConnectionIsReplacedOnce()
{
    RawServer server;
    server.closeAfterAnswer = true;
    HttpPostClient client;
    QCOMPARE(waitFor(client.post(server.url(), "text/plain", "een"))->error(),
             QNetworkReply::NoError);
    QTest::qWait(50); // the close arrives while the connection is idle
    HttpPostReply *second = waitFor(client.post(server.url(), "text/plain", "twee"));
    QCOMPARE(second->error(), QNetworkReply::NoError);
    // "een" and "twee", once each: a second post that reached the server twice would make 3.
    QCOMPARE(server.requests.size(), 2);
    QCOMPARE(server.connections, 2);
}

// A server that speaks on an idle connection (a time-out notice, say): that connection is given
// up, and the next request goes on a new one.
void TestHttpPost::unaskedBytesEndAKeptConnection()
{
    RawServer server;
    server.afterAnswer = "HTTP/1.1 408 Request Timeout\r\nContent-Length: 0\r\n\r\n";
    HttpPostClient client;
    QCOMPARE(waitFor(client.post(server.url(), "text/plain", "een"))->body(), QByteArray("ok"));
    // Longer than the 50 ms after which the server sends its notice, so the notice reaches an idle
    // connection.
    QTest::qWait(150);
    for (int i = 0; i < 3; ++i) {
        HttpPostReply *next = waitFor(client.post(server.url(), "text/plain", "twee"));
        QCOMPARE(next->error(), QNetworkReply::NoError);
        // Had the client read the notice as the next answer, the body would be empty here.
        QCOMPARE(next->body(), QByteArray("ok"));
        QTest::qWait(100);
    }
    QCOMPARE(server.requests.size(), 4);
    QCOMPARE(server.connections, 4);
}

void TestHttpPost::cookiesGoBack()
{
    RawServer server;
    server.answer = [](const QByteArray &) {
        return QByteArray(
            "HTTP/1.1 200 OK\r\nSet-Cookie: SESSIE=abc123; Path=/\r\nContent-Length: 0\r\n\r\n");
    };
    // Declared before the client, so that it outlives it.
    QNetworkCookieJar jar;
    HttpPostClient client;
    client.setCookieJar(&jar);
    waitFor(client.post(server.url(), "text/plain", "1"));
    waitFor(client.post(server.url(), "text/plain", "2"));
    QVERIFY(!server.requests.at(0).contains("Cookie:"));
    QVERIFY2(server.requests.at(1).contains("\r\nCookie: SESSIE=abc123\r\n"),
             server.requests.at(1).constData());
    QCOMPARE(jar.cookiesForUrl(server.url()).size(), 1); // the application's jar holds it
}

void TestHttpPost::failures_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("error");
    QTest::addColumn<bool>("sent");
    QTest::newRow("refused") << "refused" << int(QNetworkReply::ConnectionRefusedError) << false;
    QTest::newRow("reserved host") << "invalid" << int(QNetworkReply::HostNotFoundError) << false;
    QTest::newRow("timeout") << "timeout" << int(QNetworkReply::OperationCanceledError) << true;
    QTest::newRow("announced too large")
        << "large" << int(QNetworkReply::OperationCanceledError) << true;
    QTest::newRow("closed before answering")
        << "closed" << int(QNetworkReply::RemoteHostClosedError) << true;
    QTest::newRow("no HTTP") << "garbage" << int(QNetworkReply::ProtocolFailure) << true;
}

void TestHttpPost::failures()
{
    QFETCH(QString, kind);
    QFETCH(int, error);
    QFETCH(bool, sent);
    // Held by pointer so that "refused" can destroy the server. Its address is read first, while
    // the port is still known; after the reset this server no longer listens there.
    auto server = std::make_unique<RawServer>();
    QUrl url = server->url();
    if (kind == "refused")
        server.reset();
    else if (kind == "invalid")
        url = QUrl("http://config.korvane.invalid/apps/amf.php");
    else if (kind == "timeout")
        server->answer = [](const QByteArray &) { return QByteArray(); };
    else if (kind == "large")
        server->answer = [](const QByteArray &) {
            // 99,999,999 bytes announced against a limit of 1,048,576: the reply must fail on the
            // header, since no more than "ab" ever comes.
            return QByteArray("HTTP/1.1 200 OK\r\nContent-Length: 99999999\r\n\r\nab");
        };
    else if (kind == "closed")
        server->answer = [](const QByteArray &) { return QByteArray(); },
        server->closeAfterAnswer = true;
    else if (kind == "garbage")
        server->answer = [](const QByteArray &) {
            // The blank line ends what could be a header block, so the client needn't wait for
            // more to see that this is no HTTP.
            return QByteArray("<html>geen http</html>\r\n\r\n");
        };
    HttpPostClient client;
    // Well under the 3 s of waitFor(), so the client's own timeout ends the reply before the test
    // gives up.
    client.setTimeout(300);
    client.setMaxAnswerSize(1024 * 1024);
    HttpPostReply *reply = waitFor(client.post(url, "text/plain", "x"));
    QVERIFY(reply->isFinished());
    QCOMPARE(int(reply->error()), error);
    QCOMPARE(reply->requestSent(), sent);
    // "timeout" and "large" share OperationCanceledError; these two flags tell them apart.
    QCOMPARE(reply->timedOut(), kind == "timeout");
    QCOMPARE(reply->tooLarge(), kind == "large");
}

QTEST_GUILESS_MAIN(TestHttpPost)
#include "tst_httppost.moc"
