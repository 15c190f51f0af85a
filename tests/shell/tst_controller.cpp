// The controller's call functions against the local back-end: the ticket rule, refusals, the
// default fault notice, the network-safe call queue and a call sequence.

#include "../amf/fakeserver.h"
#include "amf/amf0.h"
#include "amf/amfmessages.h"
#include "controller.h"
#include "dispatcher.h"
#include "kelvoranbackend.h"
#include "korvaneservices.h"
#include "notifier.h"
#include "serviceclients.h"
#include "soapsequence.h"
#include "utils.h"

#include "runtime/guard.h"
#include "runtime/navigator.h"
#include "runtime/view.h"

#include <QJsonDocument>
#include <QStandardPaths>
#include <QTcpServer>
#include <QtTest>

namespace {

// One value for both sides: init() makes it the current ticket and json() puts it where the
// expected texts say $T.
const QString Ticket = QStringLiteral("TKT-1");

// Reads an expected value from JSON after filling in the ticket, so ["$T",7] becomes the list
// "TKT-1", 7.
Value json(const QString &text)
{
    QString t = text;
    t.replace(QLatin1String("$T"), Ticket);
    return Value::fromJsonText(t.toUtf8());
}

// Values are compared through their JSON form, thus by content. A QJsonObject takes no account of
// the order of its fields, so a ticket added at the end of a record matches one written anywhere
// in the expected text.
QJsonValue comparable(const Value &v)
{
    return v.toJson();
}

} // namespace

// Runs against one back-end that is started once and serves all tests. Tests script its faults,
// delays and HTTP statuses and then read back the calls it logged. The service addresses, the
// ticket, the call queue and the network flag are static state, so init() sets each of them again
// before every test and data row.
class TestController : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void ticketRule_data();
    void ticketRule();
    void refusals_data();
    void refusals();
    void ticketOperationNeverRefuses();
    void backEndFaultGivesDefaultNotice();

    void replayOfEmptyQueue();
    void callsWaitForTheNetwork();
    void networkSafeFaults_data();
    void networkSafeFaults();
    void awaitedCallIsNotSentAgain();
    void retriedCallLeavesTheQueue();
    void refusedNetworkSafeCallReachesCaller();

    void sequenceStopsAtFault();

private:
    // Counts what arrived at the back-end since the last clearCalls(), not what a test asked the
    // Controller to send.
    int sent() const { return int(m_backend->calls().size()); }
    QString lastNotice() const;

    Navigator m_nav;
    std::unique_ptr<KelvoranBackend> m_backend;
    // Errors that reached the Guard's handler. They do not stop a test where they occur; cleanup()
    // fails it afterwards when the list is not empty.
    QStringList m_uncaught;
};

void TestController::initTestCase()
{
    QStandardPaths::setTestModeEnabled(true);
    Navigator::setCurrent(&m_nav);
    m_backend = std::make_unique<KelvoranBackend>();
    QString error;
    // Port 0 leaves the choice to the system, so init() asks serviceBase() for the actual address
    // instead of using a fixed one.
    QVERIFY2(m_backend->start(0, QString(), QString(), &error), qPrintable(error));
}

void TestController::init()
{
    m_nav.popAll();
    m_nav.push(&View::staticMetaObject); // notices need a view to show on
    m_uncaught.clear();
    Guard::setUncaughtErrorHandler([this](const QString &e) { m_uncaught << e; });
    // Drops the faults, delays and statuses that an earlier test scripted, and empties the log so
    // that sent() starts at 0.
    m_backend->clearScript();
    m_backend->clearCalls();
    KorvaneServices::APP_WEBSERVICE = "Oefen";
    // Set again each time because refusals() clears the server or the ticket and other tests set
    // the ticket to null.
    KorvaneServices::GALDRUN_SERVER = m_backend->serviceBase().toString();
    KorvaneServices::TICKET = Ticket;
    const QString base = KorvaneServices::GALDRUN_SERVER;
    // Registers both services anew, since networkSafeFaults() points AuthenticatieService to
    // addresses that do not work.
    KorvaneServices::initServices(List{
        Record{{"name", "Galdrun"}, {"endpoint", base + "galdrun/amf.php"}},
        Record{{"name", "AuthenticatieService"}, {"endpoint", base + "authenticatie/amf.php"}}});
    // A call parked by one test would otherwise be replayed in the next and upset its counts.
    Controller::networkSafeQueue.clear();
    Controller::networkSafeNotified = false;
    Utils::networkAvailable = true;
}

void TestController::cleanup()
{
    // The handler refers to this object, so it is removed before the check, which can leave the
    // function early.
    Guard::setUncaughtErrorHandler({});
    QVERIFY2(m_uncaught.isEmpty(), qPrintable(m_uncaught.join(u'\n')));
}

// Gives title and message of the newest notice as "title | message", or an empty text when there
// is none, so it can be polled.
QString TestController::lastNotice() const
{
    const List n = Utils::notifier()->notifications();
    if (!n.length())
        return QString();
    const Value last = n.at(n.length() - 1);
    return last["title"].toString() + " | " + last["message"].toString();
}

void TestController::ticketRule_data()
{
    // function: "service" (callSoapServiceTicketOperation) or "ticket" (callSoapTicketOperation).
    // Texts are JSON, $T the ticket; "-" for no arguments; callerAfter "" skips that check.
    QTest::addColumn<QString>("function");
    QTest::addColumn<QString>("arguments");
    QTest::addColumn<bool>("observable");
    QTest::addColumn<QString>("sent");
    QTest::addColumn<QString>("callerAfter");

    // The ticket is written into the caller's own record, as callerAfter shows, while the back-end
    // receives that record wrapped in a list.
    QTest::newRow("service: record of parameters")
        << "service"
        << R"({"parameters":5})" << false << R"([{"parameters":5,"ticket":"$T"}])"
        << R"({"parameters":5,"ticket":"$T"})";
    // A record that brings its own ticket keeps it; the current one does not replace it.
    QTest::newRow("service: one record keeps its ticket")
        << "service"
        << R"([{"ticket":"eigen","a":1}])" << false << R"([{"ticket":"eigen","a":1}])"
        << R"([{"ticket":"eigen","a":1}])";
    // What counts is that the field exists. A ticket field holding null is left at null and not
    // filled in.
    QTest::newRow("service: null ticket field kept")
        << "service"
        << R"([{"ticket":null}])" << false << R"([{"ticket":null}])"
        << "";
    // A list with a single record is a special case: the ticket becomes a field of that record and
    // not an entry of the list.
    QTest::newRow("service: one record gets the ticket")
        << "service"
        << R"([{"a":1}])" << false << R"([{"a":1,"ticket":"$T"}])"
        << R"([{"a":1,"ticket":"$T"}])";
    QTest::newRow("service: one observable record")
        << "service"
        << R"([{"a":1}])" << true << R"([{"a":1,"ticket":"$T"}])"
        << R"([{"a":1,"ticket":"$T"}])";
    // Other lists get the ticket as a new first entry, in the caller's own list: [1,2] becomes
    // ["TKT-1",1,2].
    QTest::newRow("service: two numbers") << "service"
                                          << "[1,2]" << false << R"(["$T",1,2])"
                                          << R"(["$T",1,2])";
    // The service function looks for the ticket beyond the first place: a list that has it second
    // is sent as it stands.
    QTest::newRow("service: ticket second") << "service"
                                            << R"([1,"$T"])" << false << R"([1,"$T"])"
                                            << R"([1,"$T"])";
    QTest::newRow("service: one number") << "service"
                                         << "[7]" << false << R"(["$T",7])"
                                         << R"(["$T",7])";
    // An empty list is still a list and gets the ticket as its only entry, unlike the next row,
    // where leaving the arguments out gives a record with a ticket field.
    QTest::newRow("service: empty list") << "service"
                                         << "[]" << false << R"(["$T"])"
                                         << R"(["$T"])";
    QTest::newRow("service: none") << "service"
                                   << "-" << false << R"([{"ticket":"$T"}])"
                                   << "";
    QTest::newRow("ticket: single value") << "ticket"
                                          << "7" << false << R"(["$T",7])"
                                          << "";
    QTest::newRow("ticket: ticket first") << "ticket"
                                          << R"(["$T",1])" << false << R"(["$T",1])"
                                          << R"(["$T",1])";
    // The ticket function looks at the first place only. The ticket in second place does not
    // count, so another one goes in front and it is sent twice.
    QTest::newRow("ticket: ticket second") << "ticket"
                                           << R"([1,"$T"])" << false << R"(["$T",1,"$T"])"
                                           << R"(["$T",1,"$T"])";
    // Here a record is not given a ticket field. It becomes the second entry of a new list and the
    // caller's record stays as it was.
    QTest::newRow("ticket: record") << "ticket"
                                    << R"({"a":1})" << false << R"(["$T",{"a":1}])"
                                    << R"({"a":1})";
    QTest::newRow("ticket: none") << "ticket"
                                  << "-" << false << R"(["$T"])"
                                  << "";
}

void TestController::ticketRule()
{
    QFETCH(QString, function);
    QFETCH(QString, arguments);
    QFETCH(bool, observable);
    QFETCH(QString, sent);
    QFETCH(QString, callerAfter);
    // A default Value stands for arguments that were left out, which is not the same as passing an
    // empty list.
    Value args = arguments == "-" ? Value() : json(arguments);
    if (observable)
        args.at(0).toRecord().setObservable(true);
    std::optional<Value> answer;
    const ResultCallback onResult = [&](const ResultEvent &e) { answer = e.result; };
    const CallHandle h = function == "service"
        ? Controller::callSoapServiceTicketOperation("AuthenticatieService", "echo", args, onResult)
        : Controller::callSoapTicketOperation("echo", args, onResult);
    QVERIFY(h);
    // Checked before any answer is awaited: the caller's arguments have changed by the time the
    // function returns. An empty callerAfter skips it.
    if (!callerAfter.isEmpty())
        QCOMPARE(comparable(args), comparable(json(callerAfter)));
    QTRY_VERIFY(answer.has_value());
    QCOMPARE(m_backend->calls().size(), 1);
    QCOMPARE(m_backend->calls().first().service,
             function == "service" ? "AuthenticatieService" : "Galdrun");
    QCOMPARE(comparable(m_backend->calls().first().arguments), comparable(json(sent)));
    // The echo operation returns the arguments it was given, so the answer has to equal the list
    // that was sent, ticket included.
    QCOMPARE(comparable(*answer), comparable(json(sent)));
}

// Each row takes away either the server or the ticket, and does so once with a fault callback and
// once without, since a refusal goes to the callback if there is one and otherwise becomes a
// notice.
void TestController::refusals_data()
{
    QTest::addColumn<bool>("noServer");
    QTest::addColumn<bool>("withCallback");
    QTest::addColumn<QString>("string");
    QTest::addColumn<QString>("detail");
    const QString server = "Controller.callSoapServiceTicketOperation without GALDRUN_SERVER";
    const QString serverDetail =
        "Trying to call SOAP service without setting GALDRUN server first.";
    const QString ticket = "Controller.callSoapServiceTicketOperation without TICKET";
    const QString ticketDetail = "Please logout and login to get a ticket.";
    QTest::newRow("no server") << true << true << server << serverDetail;
    QTest::newRow("no ticket") << false << true << ticket << ticketDetail;
    QTest::newRow("no server, default notice") << true << false << server << serverDetail;
    QTest::newRow("no ticket, default notice") << false << false << ticket << ticketDetail;
}

void TestController::refusals()
{
    QFETCH(bool, noServer);
    QFETCH(bool, withCallback);
    QFETCH(QString, string);
    QFETCH(QString, detail);
    // Only one of the two is missing in a row, so the fault text shows which check refused. The
    // ticket is made empty here; refusedNetworkSafeCallReachesCaller() covers null.
    if (noServer)
        KorvaneServices::GALDRUN_SERVER.clear();
    else
        KorvaneServices::TICKET = "";
    std::optional<FaultEvent> got;
    // The old number of notices is also the index of the next one, which is how its type is read
    // further down.
    const int notices = int(Utils::notifier()->notifications().length());
    const CallHandle h = Controller::callSoapServiceTicketOperation(
        "AuthenticatieService", "echo", Record{{"a", 1}}, {},
        withCallback ? FaultCallback([&](const FaultEvent &e) { got = e; }) : FaultCallback());
    QVERIFY(!h);
    if (withCallback) {
        // Called back before the function returned.
        QVERIFY(got.has_value());
        QCOMPARE(got->fault.faultCode, QStringLiteral("0"));
        QCOMPARE(got->fault.faultString, string);
        QCOMPARE(got->fault.faultDetail, detail);
        // No call was made, so there is none for the fault to refer to.
        QVERIFY(!got->token);
    } else {
        QCOMPARE(Utils::notifier()->notifications().length(), notices + 1);
        QCOMPARE(lastNotice(), "Fout tijdens communicatie met server | " + string + ": " + detail);
        QCOMPARE(Utils::notifier()->notifications().at(notices)["type"].toInt(),
                 int(Notifier::NOTIFY_ERROR));
    }
    // Gives a request that was queued by mistake the time to go out before the log is read.
    QTest::qWait(20);
    QCOMPARE(sent(), 0);
}

void TestController::ticketOperationNeverRefuses()
{
    // Unlike the service function, this one sends a missing ticket as null in the first place:
    // List{3} arrives as [null,3].
    KorvaneServices::TICKET = Value::null();
    bool answered = false;
    QVERIFY(Controller::callSoapTicketOperation("echo", List{3},
                                                [&](const ResultEvent &) { answered = true; }));
    QTRY_VERIFY(answered);
    QCOMPARE(comparable(m_backend->calls().first().arguments), comparable(json("[null,3]")));
}

void TestController::backEndFaultGivesDefaultNotice()
{
    // The last two texts come back in the notice as "Opslaan mislukt: regel 12". The call has no
    // callbacks, which is what brings up the default notice.
    m_backend->setFault("Galdrun", "echo", "Server.Processing", "Opslaan mislukt", "regel 12");
    Controller::callSoapOperation("echo", List{1});
    QTRY_COMPARE(
        lastNotice(),
        QStringLiteral("Fout tijdens communicatie met server | Opslaan mislukt: regel 12"));
}

void TestController::replayOfEmptyQueue()
{
    // Set by hand as if calls had been parked earlier. The replay has to clear the flag even
    // though there is nothing to send.
    Controller::networkSafeNotified = true;
    const int notices = int(Utils::notifier()->notifications().length());
    Controller::handleSoapServiceTicketOperationNetworkSafeQueue();
    QVERIFY(!Controller::networkSafeNotified);
    QTest::qWait(20);
    QCOMPARE(sent(), 0);
    // Posted with the show flag off: nothing reaches the panel.
    QCOMPARE(Utils::notifier()->notifications().length(), notices);
}

void TestController::callsWaitForTheNetwork()
{
    // The outage has two sides: the flag says that the network is gone, and the 503 makes the
    // requests themselves fail.
    Utils::networkAvailable = false;
    m_backend->setHttpStatus("AuthenticatieService", 503);
    QStringList heard;
    for (const QString name : {"een", "twee"})
        QVERIFY(Controller::callSoapServiceTicketOperationNetworkSafe(
            "AuthenticatieService", "echo", List{name},
            [&heard, name](const ResultEvent &e) {
                // Entry 0 of the echoed list is the ticket that was put in front, so the caller's
                // own name is at 1.
                heard << name + ":" + e.result.at(1).toString();
            },
            [&heard, name](const FaultEvent &) { heard << name + " fault"; }));
    // A network-safe call is in the queue from the moment it is made, not only after it has
    // failed.
    QCOMPARE(Controller::networkSafeQueue.size(), 2);
    // The mark is set when the failure of a call comes in, so it has to be waited for.
    QTRY_VERIFY(
        std::all_of(Controller::networkSafeQueue.cbegin(), Controller::networkSafeQueue.cend(),
                    [](const Controller::NetworkSafeCall &c) { return c.waitsForNetwork; }));
    QVERIFY(Controller::networkSafeNotified);
    // Parked calls are silent: neither the result nor the fault callback may have run.
    QVERIFY(heard.isEmpty());

    // Status 0 ends the forced 503. Emptying the log as well makes sent() count the replay alone.
    m_backend->setHttpStatus("AuthenticatieService", 0);
    m_backend->clearCalls();
    Utils::networkAvailable = true;
    Controller::handleSoapServiceTicketOperationNetworkSafeQueue();
    QVERIFY(!Controller::networkSafeNotified);
    QTRY_COMPARE(heard.size(), 2);
    // The two answers may come in either order, so they are sorted before comparing.
    heard.sort();
    QCOMPARE(heard, (QStringList{"een:een", "twee:twee"}));
    QCOMPARE(sent(), 2);
    QVERIFY(Controller::networkSafeQueue.isEmpty());
}

// Transport failures of a network-safe call: parked when the call never reached the back-end,
// passed to the caller when the back-end may have handled it (a replay could store it twice).
void TestController::networkSafeFaults_data()
{
    // The kind column picks how the call fails and network is the value of
    // Utils::networkAvailable. With passedOn the caller hears the fault and the queue is empty
    // afterwards; without it the call stays queued and the caller hears nothing.
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("network");
    QTest::addColumn<bool>("passedOn");
    QTest::newRow("connection refused") << "refused" << true << false;
    QTest::newRow("connection refused, network gone") << "refused" << false << false;
    QTest::newRow("host not found") << "unknown host" << true << false;
    // The channel cannot open, so the call itself is never sent and can wait without harm.
    QTest::newRow("HTTP 500 at the connect ping") << "ping 500" << true << false;
    QTest::newRow("timeout") << "timeout" << true << true;
    // The same status as in the ping row, but on a channel that is already open, so it hits the
    // call, which the back-end may have handled.
    QTest::newRow("HTTP 500 on the call") << "http 500" << true << true;
    QTest::newRow("answered fault") << "plain" << true << true;
    QTest::newRow("answered fault as JSON") << "json" << true << true;
    // An answer shows that the back-end was reached, so the fault goes to the caller even while
    // the flag says that the network is gone.
    QTest::newRow("answered fault while the network is gone") << "plain" << false << true;
}

void TestController::networkSafeFaults()
{
    QFETCH(QString, kind);
    QFETCH(bool, network);
    QFETCH(bool, passedOn);
    const QString base = KorvaneServices::GALDRUN_SERVER;
    QString endpoint = base + "authenticatie/amf.php";
    if (kind == "refused") {
        // Listening on port 0 finds a free port. The server goes out of scope at the end of this
        // block, so nothing listens there when the call is made and the connection is refused.
        QTcpServer closed;
        QVERIFY(closed.listen(QHostAddress::LocalHost, 0));
        endpoint = QStringLiteral("http://127.0.0.1:%1/amf.php").arg(closed.serverPort());
    } else if (kind == "unknown host") {
        endpoint = "http://unknown.invalid/amf.php"; // reserved: never found, never looked up
    }
    // A server that opens the channel at once and answers every call only after a second.
    FakeServer slow;
    // Acknowledges each message of a request. The delay applies only when one of them is a
    // remoting call, so the ping that opens the channel is answered at once.
    slow.handler = [](const QByteArray &request) {
        AmfPacket in, out;
        QString error;
        AmfPacket::decode(request, &in, &error);
        bool call = false;
        for (const AmfBody &b : in.bodies) {
            const Record m = b.value.at(0).toRecord();
            call = call || m.className() == AmfMessages::RemotingMessageClass;
            // The reply is addressed with the response name of the request body, by which the
            // client matches an answer to its request.
            out.bodies.append({b.response + "/onResult", "null",
                               AmfMessages::acknowledge(m, Value(1), "C-1", "DS-1")});
        }
        // The delay of 1000 ms is well above the 300 ms timeout set below, so the call times out
        // after it was delivered.
        return FakeServer::Answer{200, out.encode(), call ? 1000 : 0};
    };
    if (kind == "timeout")
        endpoint = QStringLiteral("http://127.0.0.1:%1/amf.php").arg(slow.port());
    // The timeout is static and applies to all clients, so the old value is kept to be put back.
    const int timeout = AmfServiceClient::RequestTimeoutMs;
    AmfServiceClient::RequestTimeoutMs = 300;
    KorvaneServices::initServices(
        List{Record{{"name", "AuthenticatieService"}, {"endpoint", endpoint}}});
    if (kind == "http 500" || kind == "plain" || kind == "json") {
        // The channel is open (its ping answered) before the call fails.
        bool warm = false;
        // This call has to succeed, so the fault or status is scripted only after its answer. For
        // "ping 500" it is left out, and the status then meets the ping.
        Controller::callSoapServiceTicketOperation("AuthenticatieService", "echo", List{0},
                                                   [&](const ResultEvent &) { warm = true; });
        QTRY_VERIFY(warm);
    }
    Utils::networkAvailable = network;
    if (kind == "plain")
        m_backend->setFault("AuthenticatieService", "echo", "Server.Processing", "Geweigerd", "");
    else if (kind == "json")
        m_backend->setJsonFault("AuthenticatieService", "echo", "Server.Error.Data", "actor",
                                "Ongeldig");
    else if (kind == "http 500" || kind == "ping 500")
        m_backend->setHttpStatus("AuthenticatieService", 500);
    int faults = 0;
    Controller::callSoapServiceTicketOperationNetworkSafe(
        "AuthenticatieService", "echo", List{1}, {}, [&](const FaultEvent &) { ++faults; });
    // Waits on the dispatcher and not on a callback, because a parked call does not call anyone
    // back.
    QTRY_VERIFY(!KorvaneServices::soapDispatcher()->hasOpenCalls());
    // Put back before the comparisons, since a failing QCOMPARE leaves the function at once.
    AmfServiceClient::RequestTimeoutMs = timeout;
    // The call ends up in exactly one place: with the caller or in the queue. In both places it
    // could be stored twice; in neither it would be lost.
    QCOMPARE(faults, passedOn ? 1 : 0);
    QCOMPARE(Controller::networkSafeQueue.size(), passedOn ? 0 : 1);
    QCOMPARE(Controller::networkSafeNotified, !passedOn);
}

void TestController::awaitedCallIsNotSentAgain()
{
    // The delay keeps the first request unanswered while the replay below runs.
    m_backend->setDelay("AuthenticatieService", "echo", 300);
    int results = 0;
    Controller::callSoapServiceTicketOperationNetworkSafe("AuthenticatieService", "echo", List{1},
                                                          [&](const ResultEvent &) { ++results; });
    // The call is in the queue but does not wait for the network: its answer is still due. The
    // replay has to pass it over.
    Controller::handleSoapServiceTicketOperationNetworkSafeQueue();
    QTRY_COMPARE(results, 1);
    // Leaves time for a second answer, which the first comparison alone would miss.
    QTest::qWait(100);
    QCOMPARE(results, 1);
    QCOMPARE(sent(), 1);
    QVERIFY(Controller::networkSafeQueue.isEmpty());
}

void TestController::retriedCallLeavesTheQueue()
{
    // The last argument limits the fault to one time. The first request is turned down, the same
    // call is then sent again by itself and succeeds, which makes two calls in the log and one
    // result.
    m_backend->setFault("AuthenticatieService", "echo", "Server.Error.Request", "Even geduld", "",
                        1);
    int results = 0;
    Controller::callSoapServiceTicketOperationNetworkSafe("AuthenticatieService", "echo", List{1},
                                                          [&](const ResultEvent &) { ++results; });
    QTRY_COMPARE_WITH_TIMEOUT(results, 1, 3000);
    QCOMPARE(sent(), 2);
    QVERIFY(Controller::networkSafeQueue.isEmpty());
    // The retried call has left the queue, so this replay must not send it a third time.
    Controller::handleSoapServiceTicketOperationNetworkSafeQueue();
    QTest::qWait(50);
    QCOMPARE(sent(), 2);
}

void TestController::refusedNetworkSafeCallReachesCaller()
{
    KorvaneServices::TICKET = Value::null();
    std::optional<FaultEvent> got;
    // The refusal comes before the return, as it does for the plain call. Such a call is not
    // parked either, because a return of the network would not bring a ticket.
    QVERIFY(!Controller::callSoapServiceTicketOperationNetworkSafe(
        "AuthenticatieService", "echo", List{1}, {}, [&](const FaultEvent &e) { got = e; }));
    QVERIFY(got.has_value());
    QCOMPARE(got->fault.faultCode, QStringLiteral("0"));
    QVERIFY(Controller::networkSafeQueue.isEmpty());
    QVERIFY(!Controller::networkSafeNotified);
}

void TestController::sequenceStopsAtFault()
{
    QStringList ran;
    QList<SoapSequence::Step> steps(4);
    steps[0].soap = "echo";
    // A text that names a key of the bag is replaced by its value. With user_id at 12 in the start
    // record, these parameters become 12 and 5, and ["TKT-1",12,5] is sent.
    steps[0].params = List{"user_id", 5};
    // Stores the answer in the bag under this key, where the next step finds it by the text
    // "first".
    steps[0].result = "first";
    steps[1].soap = "bestaatNiet"; // the back-end does not know it: a fault
    steps[1].params = List{"first"};
    // A step that runs a local function. It comes after the failing one, so ran has to stay empty,
    // and the echo step behind it must not be sent.
    steps[2].func = [&](const List &) {
        ran << "3";
        return Value(3);
    };
    steps[3].soap = "echo";
    SoapSequence sequence(steps);
    int faults = 0, ends = 0;
    QString faultCode;
    sequence.start(
        Record{{"user_id", 12}}, [&](const ResultEvent &) { ++ends; },
        [&](const FaultEvent &e) {
            ++faults;
            faultCode = e.fault.faultCode;
        });
    QTRY_COMPARE(faults, 1);
    // Allows a second fault or a late step to show up before the counts are compared for good.
    QTest::qWait(50);
    QCOMPARE(faults, 1);
    QCOMPARE(ends, 0);
    QVERIFY(ran.isEmpty());
    QCOMPARE(faultCode, QStringLiteral("Server.ResourceUnavailable"));
    const QList<KelvoranBackend::Call> calls = m_backend->calls();
    // The log also holds the unknown operation, so there are two calls: the first echo and the one
    // that failed.
    QCOMPARE(calls.size(), 2);
    QCOMPARE(comparable(calls.at(0).arguments), comparable(json(R"(["$T",12,5])")));
    // The first step's answer went into the bag and out again with the second step.
    QCOMPARE(comparable(calls.at(1).arguments), comparable(json(R"(["$T",["$T",12,5]])")));
}

QTEST_MAIN(TestController)
#include "tst_controller.moc"
