// The remoting client against a small local HTTP server: batching, ids, hooks and faults.

#include "amf/amf0.h"
#include "amf/amfclient.h"
#include "amf/amfmessages.h"
#include "dump.h"
#include "fakeserver.h"
#include "timebudget.h"

#include <QElapsedTimer>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QtTest>

namespace {

// The request's remoting messages, one per body.
QList<Record> messagesOf(const QByteArray &request)
{
    // Each body's value is a list with the message record as its first item. A packet that doesn't
    // decode only logs a warning, and the list is then built from whatever p holds.
    AmfPacket p;
    QString error;
    if (!AmfPacket::decode(request, &p, &error))
        qWarning("bad request: %s", qPrintable(error));
    QList<Record> out;
    for (const AmfBody &b : p.bodies)
        out.append(b.value.at(0).toRecord());
    return out;
}

// Answers a ping with the given ids and every call with an acknowledgement whose body is
// {op, args}; bodies are written in reverse order so matching goes by body name.
FakeServer::Answer echo(const QByteArray &request, const QString &clientId = "C-1",
                        const QString &dsId = "DS-1")
{
    AmfPacket in, out;
    QString error;
    AmfPacket::decode(request, &in, &error);
    for (const AmfBody &b : in.bodies) {
        const Record m = b.value.at(0).toRecord();
        // A ping leaves this as a default value; a remoting call gets back its own operation and
        // arguments, so a test can tell from a result which call it belongs to.
        Value body;
        if (m.className() == AmfMessages::RemotingMessageClass)
            body = Record{{"op", m.value("operation")}, {"args", m.value("body")}};
        out.bodies.prepend(
            {b.response + "/onResult", "null", AmfMessages::acknowledge(m, body, clientId, dsId)});
    }
    return {200, out.encode()};
}

} // namespace

// The tests start their own server and client, and both run in this one thread. The QTRY macros
// keep the event loop turning while they wait, and that is what lets requests and answers move at
// all. A row-driven test takes its rows from the slot of the same name with _data.
class TestAmfClient : public QObject
{
    Q_OBJECT
private slots:
    void callsOfOneTurnShareOnePost();
    void fiftyCallsOnePost();
    void answersFoundByTheirBody_data();
    void answersFoundByTheirBody();
    void manyCallsOnePost();
    void idsKeptFromTheServer();
    void hooksAndTokenValues();
    void errorMessage();
    void transportFaults_data();
    void transportFaults();
    void reconnectsAfterFailure();
    void oversizedAnswerRefusedOnItsLength();
};

void TestAmfClient::callsOfOneTurnShareOnePost()
{
    FakeServer server;
    server.handler = [](const QByteArray &r) { return echo(r); };
    AmfClient client(QUrl(QStringLiteral("http://127.0.0.1:%1/amf.php").arg(server.port())));
    QSignalSpy results(&client, &AmfClient::result);
    auto a = client.call("eerste", List{1});
    auto b = client.call("tweede", List{"x", true});
    auto c = client.call("derde", Value(Record{{"ticket", "T"}}));
    // Nothing is sent inside call(): the calls wait for the event loop, which is how three of them
    // can end up in one POST.
    QVERIFY(!a->isFinished());
    QTRY_COMPARE_WITH_TIMEOUT(results.size(), 3, 2000);
    QCOMPARE(server.requests.size(), 2); // the ping, then one POST with the three calls
    QCOMPARE(messagesOf(server.requests[0])[0].className(), AmfMessages::CommandMessageClass);
    QCOMPARE(messagesOf(server.requests[1]).size(), 3);
    QCOMPARE(dump(a->result()), QStringLiteral("{op:\"eerste\",args:[i:1]}"));
    QCOMPARE(dump(b->result()), QStringLiteral("{op:\"tweede\",args:[\"x\",true]}"));
    // The third call passed a bare record, not a list. It arrives as a list of one item, so the
    // client wraps a single argument.
    QCOMPARE(dump(c->result()), QStringLiteral("{op:\"derde\",args:[{ticket:\"T\"}]}"));
    // echo() writes the bodies in reverse, so the first body in the answer is for "derde". The
    // result signal still comes for "eerste" first.
    QVERIFY(results[0][0].value<AmfCallTokenPtr>() == a); // answered in the order of the calls

    // A call of a later turn goes in a POST of its own; the channel stays connected (no ping).
    auto d = client.call("vierde");
    // Attaching the spy after the call loses nothing, because no answer can come before the event
    // loop turns again.
    QSignalSpy dDone(d.data(), &AmfCallToken::resultReceived);
    QTRY_COMPARE_WITH_TIMEOUT(dDone.size(), 1, 2000);
    QCOMPARE(server.requests.size(), 3);
}

void TestAmfClient::fiftyCallsOnePost()
{
    FakeServer server;
    server.handler = [](const QByteArray &r) { return echo(r); };
    AmfClient client(QUrl(QStringLiteral("http://127.0.0.1:%1/amf.php").arg(server.port())));
    QSignalSpy results(&client, &AmfClient::result);
    QList<AmfCallTokenPtr> tokens;
    for (int i = 0; i < 50; ++i)
        tokens.append(client.call("nummer", List{i}));
    QTRY_COMPARE_WITH_TIMEOUT(results.size(), 50, 3000);
    QCOMPARE(server.requests.size(), 2);
    QCOMPARE(messagesOf(server.requests[1]).size(), 50);
    // With the answer reversed, matching by position would give token i the argument 49 - i.
    // Finding i in each token shows that the body's name was used.
    for (int i = 0; i < 50; ++i)
        QCOMPARE(tokens[i]->result()["args"].at(0).toInt(), i);
}

void TestAmfClient::answersFoundByTheirBody_data()
{
    // The bodies of the answer to three calls, in the order the server writes them; body k of
    // the answer carries "b<k>" as result or "F<k>" as fault code. Per call: what it gets.
    QTest::addColumn<QStringList>("targets");
    QTest::addColumn<QStringList>("expected");
    // Body 0 answers call 3, so "b0" comes last in the expected list. Call numbers in a target
    // start at 1, while k and the positions in expected start at 0.
    QTest::newRow("in reverse") << QStringList{"/3/onResult", "/2/onResult", "/1/onResult"}
                                << QStringList{"b2", "b1", "b0"};
    // Bodies 1 and 3 are second answers, for calls 1 and 2, and are ignored whether they are a
    // fault or a result. Call 2 therefore keeps F2 although a result follows, and call 3 gets body
    // 4.
    QTest::newRow("the first body for a call counts")
        << QStringList{"/1/onResult", "/1/onStatus", "/2/onStatus", "/2/onResult", "/3/onResult"}
        << QStringList{"b0", "F2", "b4"};
    // Near misses that a lenient number parser or a comparison without regard to case would
    // accept: a leading zero, a plus sign, a small r, a missing slash.
    QTest::newRow("ids written otherwise answer nothing")
        << QStringList{"/01/onResult", "/+2/onResult", "/3/onresult", "3/onResult"}
        << QStringList{"none", "none", "none"};
    // Numbers just below and just above the valid range 1 to 3, and an empty one. They must
    // neither reach a call nor disturb the one good body, at index 2, which gives F2.
    QTest::newRow("answers for calls not made")
        << QStringList{"/0/onResult", "/4/onResult", "/2/onStatus", "//onResult"}
        << QStringList{"none", "F2", "none"};
}

void TestAmfClient::answersFoundByTheirBody()
{
    QFETCH(QStringList, targets);
    QFETCH(QStringList, expected);
    FakeServer server;
    server.handler = [&](const QByteArray &request) {
        const QList<Record> in = messagesOf(request);
        // The ping is answered properly, so that the rows apply to the POST with the calls and not
        // to connecting.
        if (in[0].className() == AmfMessages::CommandMessageClass)
            return echo(request);
        AmfPacket out;
        for (int k = 0; k < targets.size(); ++k) {
            const bool fault = targets[k].endsWith("onStatus");
            // Every body is built from the first call's message, in[0], whichever call it is aimed
            // at. The target is then the one thing that tells the answers apart.
            out.bodies.append(
                {targets[k], "null",
                 fault ? AmfMessages::error(in[0], QStringLiteral("F%1").arg(k), "nee", QString())
                       : AmfMessages::acknowledge(in[0], QStringLiteral("b%1").arg(k), "C", "D")});
        }
        return FakeServer::Answer{200, out.encode()};
    };
    AmfClient client(QUrl(QStringLiteral("http://127.0.0.1:%1/amf.php").arg(server.port())));
    // The entries start as null strings, and the wait below ends once none is left. An answer with
    // an empty text would look like one still missing, so rows need texts that aren't empty.
    QStringList got(expected.size());
    for (int i = 0; i < expected.size(); ++i) {
        AmfCallTokenPtr t = client.call("op", List{i});
        connect(t.data(), &AmfCallToken::resultReceived, this,
                [&got, i](const Value &v) { got[i] = v.toString(); });
        connect(t.data(), &AmfCallToken::faultReceived, this, [&got, i](const AmfFault &f) {
            // A call without an answer also ends in a fault, one the client makes itself. Its
            // detail text separates it from the faults the server wrote, which are noted by their
            // code.
            got[i] = f.faultDetail.startsWith("No answer for call") ? QStringLiteral("none")
                                                                    : f.faultCode;
        });
    }
    QTRY_VERIFY_WITH_TIMEOUT(!got.contains(QString()), 2000);
    QCOMPARE(got, expected);
}

void TestAmfClient::manyCallsOnePost()
{
    // A block of many calls: each answer is found at once, not by a walk over all the others
    // (which would take seconds here). Answered in reverse order.
    FakeServer server;
    server.handler = [](const QByteArray &r) { return echo(r); };
    AmfClient client(QUrl(QStringLiteral("http://127.0.0.1:%1/amf.php").arg(server.port())));
    // This call opens the channel first, so the ping is over before the clock starts. It also
    // accounts for the one extra result in the count below.
    client.call("open");
    QSignalSpy results(&client, &AmfClient::result);
    QTRY_COMPARE_WITH_TIMEOUT(results.size(), 1, 2000);
    constexpr int Calls = 20000;
    QList<AmfCallTokenPtr> tokens;
    for (int i = 0; i < Calls; ++i)
        tokens.append(client.call("nummer", List{i}));
    QElapsedTimer clock;
    clock.start();
    // The wait is longer than the limit checked at the end, so a run that is merely slow still
    // gets to report its time instead of ending in a timeout here.
    QTRY_COMPARE_WITH_TIMEOUT(results.size(), Calls + 1, TimeBudget::ms(20000));
    qInfo("%d calls in one POST answered in %lld ms", Calls, clock.elapsed());
    // A sample is enough: steps of 997 check 21 tokens, from 0 to 19940.
    for (int i = 0; i < Calls; i += 997)
        QCOMPARE(tokens[i]->result()["args"].at(0).toInt(), i);
    QVERIFY2(clock.elapsed() < TimeBudget::ms(8000), qPrintable(QString::number(clock.elapsed())));
}

void TestAmfClient::idsKeptFromTheServer()
{
    FakeServer server;
    // The ping gets these ids too, and the call sent after it must already carry them.
    server.handler = [](const QByteArray &r) { return echo(r, "KLANT-7", "DS-42"); };
    AmfClient client(QUrl(QStringLiteral("http://127.0.0.1:%1/amf.php").arg(server.port())));
    QSignalSpy results(&client, &AmfClient::result);
    client.call("op");
    QTRY_COMPARE_WITH_TIMEOUT(results.size(), 1, 2000);
    QVERIFY(client.isConnected());
    QCOMPARE(client.clientId(), QStringLiteral("KLANT-7"));
    QCOMPARE(client.dsId(), QStringLiteral("DS-42"));

    const Record ping = messagesOf(server.requests[0])[0];
    QCOMPARE(ping.value("operation").toInt(), AmfMessages::ClientPingOperation);
    // No id has been handed out when the ping leaves, so it carries the text "nil" in its place.
    // The call below has DS-42, taken from the ping's answer.
    QCOMPARE(ping.value("headers")["DSId"].toString(), QStringLiteral("nil"));

    const Record call = messagesOf(server.requests[1])[0];
    QCOMPARE(call.className(), AmfMessages::RemotingMessageClass);
    QCOMPARE(call.value("destination").toString(), QStringLiteral("amf"));
    QCOMPARE(call.value("operation").toString(), QStringLiteral("op"));
    QCOMPARE(call.value("clientId").toString(), QStringLiteral("KLANT-7"));
    QCOMPARE(call.value("headers")["DSId"].toString(), QStringLiteral("DS-42"));
    QCOMPARE(call.value("headers")["DSEndpoint"].toString(), QStringLiteral("amf"));
    // The pattern accepts capital hex digits only, so a messageId in small letters fails.
    static const QRegularExpression uuid(
        "^[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}$");
    QVERIFY(uuid.match(call.value("messageId").toString()).hasMatch());
    QVERIFY(call.value("messageId") != ping.value("messageId"));
}

void TestAmfClient::hooksAndTokenValues()
{
    FakeServer server;
    server.handler = [](const QByteArray &r) { return echo(r); };
    AmfClient client(QUrl(QStringLiteral("http://127.0.0.1:%1/amf.php").arg(server.port())));
    // Gets the whole argument list and returns the one to send. Items that aren't text pass
    // unchanged.
    client.setArgumentConverter([](const Value &args) {
        List out;
        for (const Value &v : args.toList().items())
            out.append(v.isString() ? Value(v.toString().toUpper()) : v);
        return Value(out);
    });
    client.setResultConverter([](const Value &r) {
        // The flag is set on a copy, so the hook hands back a new record instead of changing the
        // one it was given.
        Record o = r.toRecord().shallowCopy();
        o.setObservable(true);
        return Value(o);
    });
    auto t = client.call("op", List{"klein"});
    // A value may be hung on the token after the call is made; it is still there once the answer
    // has arrived.
    t->setValue("item", "mijn waarde");
    QSignalSpy done(t.data(), &AmfCallToken::resultReceived);
    QTRY_COMPARE_WITH_TIMEOUT(done.size(), 1, 2000);
    // The token holds the converted arguments, not those passed to call(). The echoed "KLEIN" in
    // the result shows that the server received them as well.
    QCOMPARE(dump(t->arguments()), QStringLiteral("[\"KLEIN\"]"));
    QCOMPARE(dump(t->result()), QStringLiteral("OP{op:\"op\",args:[\"KLEIN\"]}"));
    QCOMPARE(t->value("item").toString(), QStringLiteral("mijn waarde"));
    QCOMPARE(t->message().className(), AmfMessages::AcknowledgeMessageClass);
}

void TestAmfClient::errorMessage()
{
    FakeServer server;
    server.handler = [](const QByteArray &request) {
        AmfPacket in, out;
        QString error;
        AmfPacket::decode(request, &in, &error);
        const Record m = in.bodies[0].value.at(0).toRecord();
        if (m.className() == AmfMessages::CommandMessageClass)
            return echo(request);
        // The fixed number fits because the POST holds a single call and numbering starts at 1 in
        // each POST; the ping before it doesn't shift it.
        out.bodies.append({"/1/onStatus", "null",
                           AmfMessages::error(m, "Server.Error.Request", "{\"faultcode\":\"x\"}",
                                              "detail", Record{{"why", "omdat"}})});
        return FakeServer::Answer{200, out.encode()};
    };
    AmfClient client(QUrl(QStringLiteral("http://127.0.0.1:%1/amf.php").arg(server.port())));
    QSignalSpy faults(&client, &AmfClient::fault);
    auto t = client.call("op");
    QTRY_COMPARE_WITH_TIMEOUT(faults.size(), 1, 2000);
    // The fault signal carries the token first and the fault second.
    const AmfFault f = faults[0][1].value<AmfFault>();
    QCOMPARE(f.faultCode, QStringLiteral("Server.Error.Request"));
    // The text happens to be JSON, but it has to arrive as it was sent, not parsed.
    QCOMPARE(f.faultString, QStringLiteral("{\"faultcode\":\"x\"}"));
    QCOMPARE(f.faultDetail, QStringLiteral("detail"));
    QCOMPARE(f.rootCause["why"].toString(), QStringLiteral("omdat"));
    QVERIFY(faults[0][0].value<AmfCallTokenPtr>() == t);
}

void TestAmfClient::transportFaults_data()
{
    // Two values of status aren't HTTP codes: with -1 the server is gone before the client
    // connects, and with -2 its answer comes too late.
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<bool>("pingOk"); // the failure hits the call, not the ping
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("detail");
    QTest::addColumn<bool>("reached"); // the call itself went out to the server

    QTest::newRow("HTTP 500 at connect")
        << 500 << QByteArray("oops") << false << "Channel.Connect.Failed"
        << "HTTP: Status 500" << false;
    QTest::newRow("HTTP 500 on a call")
        << 500 << QByteArray("oops") << true << "Channel.Connect.Failed"
        << "HTTP: Status 500" << true;
    QTest::newRow("HTTP 404") << 404 << QByteArray() << true << "Channel.Connect.Failed"
                              << "HTTP: Status 404" << true;
    QTest::newRow("garbage") << 200 << QByteArray("<html>nee</html>") << true
                             << "Channel.Call.Failed"
                             << "Bad AMF packet" << true;
    QTest::newRow("garbage at connect")
        << 200 << QByteArray("\x00\x03\x00") << false << "Channel.Connect.Failed"
        << "Bad AMF packet" << false;
    // This packet decodes, unlike the garbage rows, but leaves the call unanswered. The fault
    // therefore names the call and doesn't speak of a bad packet.
    QTest::newRow("no body for the call")
        << 200 << QByteArray::fromHex("000300000000") << true << "Channel.Call.Failed"
        << "No answer for call /1" << true;
    QTest::newRow("connection refused") << -1 << QByteArray() << false << "Channel.Connect.Failed"
                                        << "HTTP: Failed" << false;
    QTest::newRow("timeout") << -2 << QByteArray() << true << "Client.Error.RequestTimeout"
                             << "within 200 ms" << true;
}

void TestAmfClient::transportFaults()
{
    QFETCH(int, status);
    QFETCH(QByteArray, body);
    QFETCH(bool, pingOk);
    QFETCH(QString, code);
    QFETCH(QString, detail);
    QFETCH(bool, reached);

    // On the heap so that the -1 row can destroy it early. The port is read before that, because
    // the client still needs an address to try.
    auto server = std::make_unique<FakeServer>();
    server->handler = [&](const QByteArray &request) {
        if (pingOk && messagesOf(request)[0].className() == AmfMessages::CommandMessageClass)
            return echo(request);
        if (status == -2)
            return FakeServer::Answer{200, QByteArray(), 1000};
        return FakeServer::Answer{status, body};
    };
    quint16 port = server->port();
    if (status == -1)
        server.reset(); // nothing listens there any more
    AmfClient client(QUrl(QStringLiteral("http://127.0.0.1:%1/amf.php").arg(port)));
    client.setRequestTimeout(200);
    QSignalSpy faults(&client, &AmfClient::fault);
    QSignalSpy results(&client, &AmfClient::result);
    client.call("een");
    client.call("twee");
    // Both calls depend on the same ping or the same POST, so one failure has to give each of them
    // a fault.
    QTRY_COMPARE_WITH_TIMEOUT(faults.size(), 2, 3000);
    QCOMPARE(results.size(), 0);
    const AmfFault f = faults[0][1].value<AmfFault>();
    QCOMPARE(f.faultCode, code);
    QVERIFY2(f.faultDetail.contains(detail), qPrintable(f.faultDetail));
    // The root cause says whether the server may have seen the call.
    const QString connectFailed = QStringLiteral("Channel.Connect.Failed");
    // Three cases. A refused connection never reached the server, so the root cause is
    // Channel.Connect.Failed. HTTP 500 on a call has that same code on top, but its root cause is
    // Channel.Call.Failed. A timeout on a call keeps its own code in both places. A caller
    // deciding whether to repeat a call has to look at the root cause, as the top code alone can't
    // tell the first two apart.
    QCOMPARE(f.rootCause["faultCode"].toString(),
             !reached                    ? connectFailed
                 : code == connectFailed ? QStringLiteral("Channel.Call.Failed")
                                         : code);
    if (!pingOk)
        QVERIFY(!client.isConnected());
}

void TestAmfClient::reconnectsAfterFailure()
{
    FakeServer server;
    bool failing = false;
    // The handler holds failing by reference, so setting the variable between calls switches the
    // running server over.
    server.handler = [&](const QByteArray &r) {
        return failing ? FakeServer::Answer{503, {}} : echo(r);
    };
    AmfClient client(QUrl(QStringLiteral("http://127.0.0.1:%1/amf.php").arg(server.port())));
    QSignalSpy results(&client, &AmfClient::result);
    QSignalSpy faults(&client, &AmfClient::fault);
    client.call("een");
    QTRY_COMPARE_WITH_TIMEOUT(results.size(), 1, 2000);
    failing = true;
    client.call("twee");
    QTRY_COMPARE_WITH_TIMEOUT(faults.size(), 1, 2000);
    QVERIFY(!client.isConnected());
    failing = false;
    client.call("drie");
    QTRY_COMPARE_WITH_TIMEOUT(results.size(), 2, 2000);
    // The failed POST counts too, because the server records a body before it asks the handler.
    // "twee" appears once: reconnecting doesn't send a failed call again.
    QCOMPARE(server.requests.size(), 5); // ping, een, twee, ping again, drie
    QCOMPARE(messagesOf(server.requests[3])[0].className(), AmfMessages::CommandMessageClass);
}

// An answer that announces more than the limit is refused on its headers, not read whole: the
// server here sends the headers and a first kilobyte, then holds the connection open.
void TestAmfClient::oversizedAnswerRefusedOnItsLength()
{
    // A plain socket server, because FakeServer announces the true size of its body and this test
    // needs a length that is never fulfilled.
    QTcpServer big;
    QVERIFY(big.listen(QHostAddress::LocalHost, 0));
    QList<QTcpSocket *> open;
    connect(&big, &QTcpServer::newConnection, this, [&] {
        while (QTcpSocket *s = big.nextPendingConnection()) {
            open << s;
            connect(s, &QTcpSocket::readyRead, s, [s] {
                s->readAll();
                // 104857600 bytes is 100 MB, against the 1024 that follow. The answer never
                // completes, so a client that waited for the whole of it would run into its
                // timeout.
                s->write("HTTP/1.1 200 OK\r\nContent-Type: application/x-amf\r\nContent-Length: "
                         "104857600\r\n\r\n");
                s->write(QByteArray(1024, '\0'));
            });
        }
    });
    // With the 1 MB limit, the kilobyte that arrives stays under it, so the announced length alone
    // can cause the refusal. What gets refused is the answer to the ping, the first thing a new
    // client sends, and the fault comes out on the waiting call.
    for (const bool byLength : {true, false}) {
        AmfClient client(QUrl(QStringLiteral("http://127.0.0.1:%1/amf.php").arg(big.serverPort())));
        client.setMaxAnswerSize(byLength ? 1024 * 1024 : 512); // 512: passed by the first kilobyte
        // Longer than the 3 seconds waited below, so a fault caused by the timeout can't be taken
        // for the refusal.
        client.setRequestTimeout(5000);
        QSignalSpy faults(&client, &AmfClient::fault);
        QElapsedTimer clock;
        clock.start();
        client.call("groot");
        QTRY_COMPARE_WITH_TIMEOUT(faults.size(), 1, 3000);
        QVERIFY2(clock.elapsed() < 3000, "refused only at the timeout");
        const AmfFault f = faults[0][1].value<AmfFault>();
        QCOMPARE(f.faultString, QStringLiteral("Answer too large"));
    }
}

// Runs the tests under a core application: the sockets and timers get their event loop and no
// display is needed.
QTEST_GUILESS_MAIN(TestAmfClient)
#include "tst_amfclient.moc"
