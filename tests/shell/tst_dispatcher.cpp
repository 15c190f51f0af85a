// The remote-call dispatcher: call records, retries, call blocks, fault decoding, conversions and
// the registry, through a scripted client and against the local back-end over loopback.

#include "dispatcher.h"
#include "kelvoranbackend.h"
#include "localstorage.h"
#include "serviceclients.h"

#include "runtime/clock.h"
#include "runtime/guard.h"

#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTimer>
#include <QtTest>

namespace {

// A client that answers on the event loop as scripted: per operation a list of faults to give
// first, then the answer (by default the arguments). With manual on, nothing is answered until
// the test says so.
class FakeClient : public ServiceClient
{
public:
    using ServiceClient::ServiceClient;
    // One entry per send, in order of sending, so a retry adds a new entry. The handle is the one
    // an answer has to be given on.
    struct Sent
    {
        CallHandle handle;
        QString operation;
        Value arguments;
        qint64 at;
    };
    // Reported through isAmf(); with false, a fault text holding JSON is expected to stay
    // undecoded.
    bool amf = true;
    bool manual = false;
    QList<Sent> sent;
    // Used from the front, one fault per send. Once the list is empty, the operation succeeds.
    QHash<QString, QList<Fault>> faults;
    QHash<QString, Record> messages; // the ErrorMessage a fault of that operation comes with
    QElapsedTimer clock;

    bool isAmf() const override { return amf; }
    void send(const CallHandle &handle, const QString &operation, const Value &arguments) override
    {
        // Starts with the first send, so the times in sent count from there.
        if (!clock.isValid())
            clock.start();
        sent.append({handle, operation, arguments, clock.elapsed()});
        // Answering from the event loop lets the caller finish first: it can still set values on
        // the handle, script faults or close the block. With this as the context, a client that is
        // destroyed no longer answers.
        if (!manual)
            QTimer::singleShot(0, this, [this, handle, operation, arguments] {
                answer(handle, operation, arguments);
            });
    }
    void answer(const CallHandle &handle, const QString &operation, const Value &arguments)
    {
        // Looking the operation up creates an empty list for one without a script, which then
        // simply succeeds.
        QList<Fault> &pending = faults[operation];
        if (!pending.isEmpty())
            emit failed(handle, pending.takeFirst(), messages.value(operation));
        else
            emit answered(handle, arguments, Record());
    }
    // For use with manual on. The index counts sends, and the signal goes out before the method
    // returns, so a test can check the effects on the next line.
    void reply(int index, const Value &result = Value("ok"))
    {
        emit answered(sent.at(index).handle, result, Record());
    }
    void fail(int index, const Fault &fault)
    {
        emit failed(sent.at(index).handle, fault, Record());
    }
};

Fault fault(const QString &code, const QString &string = QStringLiteral("tekst"),
            const QString &detail = QStringLiteral("detail"))
{
    return Fault{code, string, detail, Value::null()};
}

QString jsonFault(const QString &code, const QString &actor, const QString &string,
                  const QString &detail)
{
    // A JSON record as text, the form in which a fault's own data can be packed into its fault
    // string.
    const Value json = Record{
        {"faultcode", code}, {"faultactor", actor}, {"faultstring", string}, {"detail", detail}};
    return QString::fromUtf8(json.toJsonText());
}

// Moves the clock to the moment the pending retries are due and lets the dispatcher re-send them.
int retryAfterTheDelay(SoapDispatcher *d, qint64 ms = SoapDispatcher::RetryDelayMs)
{
    // Needs the fixed clock set in init(). The result is the number of retries that had come due,
    // including those that find their call cancelled.
    Clock::advance(ms);
    return d->retryDueCalls();
}

} // namespace

class TestDispatcher : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    // retries
    void persistentTransientFaultIsSentFourTimes();
    void transientFaultsThenSuccessAgainstBackend();
    void jsonDecodingErrorIsRetriedAgainstBackend();
    void cancelAllWhileRetryPendingSendsNothing();
    void retryLeavesNoBlockBeingOpened();
    // faults
    void faultDecoding_data();
    void faultDecoding();
    void failedCallLoggedOnceWithoutArguments();
    // blocks
    void blockWithFailingMember();
    void retriedBlockMemberEndsTheList();
    void cancelledMemberKeepsBlockOpen();
    void emptyBlockCompletesAtOnce();
    void blockOfHundredIsOneRequest();
    // conversions, registry, offline hook
    void resultsArriveObservable();
    void backEndAnswerArrivesObservable();
    void cyclicResultConverts();
    void argumentsLeavePlain();
    void registryErrors();
    void offlineSubstituteAnswersInstead();

private:
    // Gives the dispatcher scripted clients. A service's client comes into being on first use, so
    // a test that wants to script it beforehand calls getWebService() first.
    MultiServiceDispatcher *newDispatcher(const QStringList &services = {QStringLiteral("Svc")});
    MultiServiceDispatcher *backendDispatcher();

    // In order of creation. The clients are created with a parent that owns them, so the pointers
    // hold only while the dispatcher lives.
    QList<FakeClient *> m_clients;
    std::unique_ptr<MultiServiceDispatcher> m_dispatcher;
    std::unique_ptr<KelvoranBackend> m_backend;
    // Errors that reached the uncaught-error handler during the test; cleanup() demands that there
    // are none.
    QStringList m_uncaught;
};

void TestDispatcher::init()
{
    // Retries are moved on by the clock; only the real-time test waits the real second.
    Clock::setFixed(QDateTime::currentDateTime());
    m_clients.clear();
    m_uncaught.clear();
    Guard::setUncaughtErrorHandler([this](const QString &e) { m_uncaught << e; });
    // The factory is static and captures this test object, so cleanup() has to take it away again,
    // like the error handler above.
    MultiServiceDispatcher::setClientFactory([this](const Record &, QObject *parent) {
        auto *c = new FakeClient(parent);
        m_clients << c;
        return c;
    });
}

void TestDispatcher::cleanup()
{
    Clock::reset();
    // The dispatcher goes before the back-end, so its clients are gone by the time the server they
    // talk to stops.
    m_dispatcher.reset();
    m_backend.reset();
    MultiServiceDispatcher::setClientFactory({});
    Guard::setUncaughtErrorHandler({});
    // Comes last because a failed check returns at once; the shared state has been put back by
    // then.
    QVERIFY2(m_uncaught.isEmpty(), qPrintable(m_uncaught.join(u'\n')));
}

MultiServiceDispatcher *TestDispatcher::newDispatcher(const QStringList &services)
{
    m_dispatcher = std::make_unique<MultiServiceDispatcher>();
    List entries;
    // Nothing is sent to this address: the fake client only notes the call. Just the name matters
    // to the tests.
    for (const QString &s : services)
        entries.append(Record{{"name", s}, {"endpoint", "http://127.0.0.1:9/" + s}});
    m_dispatcher->initServices(entries);
    return m_dispatcher.get();
}

MultiServiceDispatcher *TestDispatcher::backendDispatcher()
{
    // Removes the fake factory that init() set, so the dispatcher makes its real clients. This has
    // to happen before the first use of a service.
    MultiServiceDispatcher::setClientFactory({});
    m_backend = std::make_unique<KelvoranBackend>();
    QString error;
    // The check macros of QtTest return without a value and cannot be used in a function that
    // returns a pointer, so a failed start ends the run.
    if (!m_backend->start(0, QString(), QString(), &error))
        qFatal("backend: %s", qPrintable(error));
    m_dispatcher = std::make_unique<MultiServiceDispatcher>();
    const QString base = m_backend->serviceBase().toString();
    m_dispatcher->initServices(
        List{Record{{"name", "Galdrun"}, {"endpoint", base + "galdrun/amf.php"}}});
    return m_dispatcher.get();
}

void TestDispatcher::persistentTransientFaultIsSentFourTimes()
{
    auto *d = newDispatcher();
    int faults = 0, results = 0;
    QString lastCode;
    d->callServiceOperation(
        "Svc", "op", List{1}, [&](const ResultEvent &) { ++results; },
        [&](const FaultEvent &e) {
            ++faults;
            lastCode = e.fault.faultCode;
        });
    // The call above created the client. Its answer waits for the event loop, so the faults can
    // still be scripted here.
    FakeClient *c = m_clients.at(0);
    // One fault for the first send and one for each of the three retries. With fewer, the last
    // send would succeed.
    c->faults["op"] = QList<Fault>(4, fault("Server.Error.Request"));
    for (int retry = 1; retry <= 3; ++retry) {
        QTRY_COMPARE(d->pendingRetries(), 1); // the fault came; its retry waits
        // Not a moment before the delay has passed.
        QCOMPARE(retryAfterTheDelay(d, SoapDispatcher::RetryDelayMs - 1), 0);
        QCOMPARE(c->sent.size(), retry);
        // The clock already stands one millisecond short of the delay, so one more makes the retry
        // due.
        QCOMPARE(retryAfterTheDelay(d, 1), 1);
        QCOMPARE(c->sent.size(), retry + 1);
        // The count on the re-sent handle is of retries, not of sends: after the second send it is
        // 1, after the fourth 3.
        QCOMPARE(d->getTokenObject(c->sent.last().handle)->value("attempts").toInt(), retry);
    }
    // The caller hears of the failure only now; the first three faults were kept from it.
    QTRY_COMPARE(faults, 1);
    QCOMPARE(c->sent.size(), 4);
    QCOMPARE(lastCode, QStringLiteral("Server.Error.Request"));
    QCOMPARE(results, 0);
    QVERIFY(!d->hasOpenCalls());
    // No fifth send is waiting, even after another full delay.
    QCOMPARE(retryAfterTheDelay(d), 0);
    QTest::qWait(20);
    QCOMPARE(faults, 1);
}

void TestDispatcher::transientFaultsThenSuccessAgainstBackend()
{
    auto *d = backendDispatcher();
    // The back-end fails the first three calls and answers the fourth, the last one the dispatcher
    // is willing to send.
    m_backend->setFault("Galdrun", "echo", "Server.Error.Request", "Even geduld", "", 3);
    QList<CallHandle> answeredOn;
    int faults = 0;
    QElapsedTimer t;
    t.start();
    CallHandle first = d->callServiceOperation(
        "Galdrun", "echo", List{"a", 2}, [&](const ResultEvent &e) { answeredOn << e.token; },
        [&](const FaultEvent &) { ++faults; });
    // Set after the call was made but before the event loop runs, so before the first fault can
    // arrive.
    first->setValue("item", "mijn waarde");
    first->resultFunction = [](const ResultEvent &) {};
    for (int sends = 1; sends <= 3; ++sends) {
        QTRY_COMPARE_WITH_TIMEOUT(d->pendingRetries(), 1, 3000);
        // Counted at the back-end, so this shows that each retry really went over the connection.
        QCOMPARE(m_backend->calls().size(), sends);
        QCOMPARE(retryAfterTheDelay(d), 1);
    }
    QTRY_COMPARE_WITH_TIMEOUT(answeredOn.size(), 1, 3000);
    QCOMPARE(faults, 0);
    QCOMPARE(m_backend->calls().size(), 4);
    // Three real delays would take about three seconds; moving the clock must be enough to make
    // the retries due.
    QVERIFY2(t.elapsed() < 1000, "the retries waited in real time");
    const CallHandle last = answeredOn.first();
    // A retry goes out on a new handle, so the one returned by callServiceOperation is not the one
    // the answer carries.
    QVERIFY(last != first);
    // The caller's own values travel to the handle the answer comes on.
    QCOMPARE(last->value("item").toString(), QStringLiteral("mijn waarde"));
    QVERIFY(bool(last->resultFunction));
    QCOMPARE(last->result().toList().length(), 2);
    QCOMPARE(last->result().at(0).toString(), QStringLiteral("a"));
}

// The one test that waits the real second: the event loop's own timer re-sends the call.
void TestDispatcher::jsonDecodingErrorIsRetriedAgainstBackend()
{
    auto *d = backendDispatcher();
    // Fails once, with the error packed as JSON. The retry therefore depends on the code found
    // inside the text.
    m_backend->setJsonFault("Galdrun", "echo", "DecodingError", "actor", "kapot", "", 1);
    int results = 0, faults = 0;
    QElapsedTimer t;
    t.start();
    d->callServiceOperation(
        "Galdrun", "echo", List{1}, [&](const ResultEvent &) { ++results; },
        [&](const FaultEvent &) { ++faults; });
    QTRY_COMPARE_WITH_TIMEOUT(results, 1, 3000);
    // The 10 ms leave room for a timer that fires slightly early.
    QVERIFY2(t.elapsed() >= SoapDispatcher::RetryDelayMs - 10,
             qPrintable(QString::number(t.elapsed())));
    QCOMPARE(faults, 0);
    QCOMPARE(m_backend->calls().size(), 2);
}

void TestDispatcher::cancelAllWhileRetryPendingSendsNothing()
{
    auto *d = newDispatcher();
    // Both callbacks count here, as a cancelled call must report neither a result nor a fault.
    int callbacks = 0;
    d->callServiceOperation(
        "Svc", "op", List(), [&](const ResultEvent &) { ++callbacks; },
        [&](const FaultEvent &) { ++callbacks; });
    FakeClient *c = m_clients.at(0);
    c->faults["op"] = {fault("DecodingError")};
    QTRY_VERIFY(c->faults["op"].isEmpty()); // the fault came; its retry waits
    // Nothing is under way at this moment, but a waiting retry still counts as an open call.
    QVERIFY(d->hasOpenCalls());
    QSignalSpy cancelled(d, &SoapDispatcher::cancelled);
    d->cancelAll();
    QCOMPARE(cancelled.size(), 1);
    QVERIFY(!d->hasOpenCalls());
    QCOMPARE(retryAfterTheDelay(d), 1); // due, and finds nothing to send
    QTest::qWait(20);
    // Only the first send; the pending retry was dropped together with its call.
    QCOMPARE(c->sent.size(), 1);
    QCOMPARE(callbacks, 0);
}

// A block left open over a retry: the retry joins it for the re-send, and afterwards no block is
// being opened, so a late endBlock has nothing to close and the block never calls back.
void TestDispatcher::retryLeavesNoBlockBeingOpened()
{
    auto *d = newDispatcher();
    // Creates the client without making a call, so that its faults can be scripted first.
    d->getWebService("Svc");
    FakeClient *c = m_clients.at(0);
    c->faults["op"] = {fault("Server.Error.Request")};
    int results = 0;
    d->callServiceOperation("Svc", "op", List{1}, [&](const ResultEvent &) { ++results; });
    QTRY_COMPARE(d->pendingRetries(), 1); // the fault came; its retry waits
    // Opened after the first send has failed, so the retry is the only call made while the block
    // is open.
    d->startBlock();
    QCOMPARE(retryAfterTheDelay(d), 1);
    QCOMPARE(c->sent.size(), 2);
    bool blockDone = false;
    d->endBlock([&](const QList<CallHandle> &) { blockDone = true; });
    QTRY_COMPARE(results, 1);
    // Gives a block callback that comes late the chance to show itself before the check.
    QTest::qWait(20);
    QVERIFY(!blockDone);
    // A later call is no member of that block either.
    d->callServiceOperation("Svc", "op", List{2}, [&](const ResultEvent &) { ++results; });
    QTRY_COMPARE(results, 2);
    QVERIFY(!blockDone);
}

namespace {
// Qt takes a plain function as message handler, which cannot capture anything, so the target list
// is reached through this pointer. It is null outside the test that uses it.
QStringList *s_dispatcherLines = nullptr;
void keepDispatcherLines(QtMsgType, const QMessageLogContext &context, const QString &message)
{
    // Messages of other categories are not passed on, so they do not show while this handler is
    // installed.
    if (s_dispatcherLines && QByteArray(context.category) == "kelvoran.dispatcher")
        s_dispatcherLines->append(message);
}
} // namespace

void TestDispatcher::failedCallLoggedOnceWithoutArguments()
{
    auto *d = newDispatcher();
    d->getWebService("Svc");
    FakeClient *c = m_clients.at(0);
    // This code is not one that is retried, so the first fault is final and one log line is
    // expected.
    c->faults["login"] = {fault("Server.Error.Auth", "Onjuiste gegevens", "geen toegang")};
    QStringList lines;
    s_dispatcherLines = &lines;
    const QtMessageHandler before = qInstallMessageHandler(keepDispatcherLines);
    int faults = 0;
    d->callServiceOperation("Svc", "login",
                            List{"beoordelaar", "Wachtwoord-4711", Record{{"pin", "8642"}}}, {},
                            [&](const FaultEvent &) { ++faults; });
    QTRY_COMPARE(faults, 1);
    // The old handler comes back before the pointer is cleared and before the checks, so their own
    // output is shown as usual.
    qInstallMessageHandler(before);
    s_dispatcherLines = nullptr;
    QCOMPARE(lines.size(), 1);
    const QString line = lines.first();
    QVERIFY2(line.contains("Svc.login") && line.contains("Server.Error.Auth")
                 && line.contains("Onjuiste gegevens"),
             qPrintable(line));
    // Covers the plain arguments as well as the value nested in a record.
    for (const char *secret : {"beoordelaar", "Wachtwoord-4711", "8642"})
        QVERIFY2(!line.contains(QLatin1String(secret)), qPrintable(line));
}

void TestDispatcher::faultDecoding_data()
{
    QTest::addColumn<bool>("amf");
    QTest::addColumn<QString>("faultString");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("string");
    QTest::addColumn<QString>("detail");
    QTest::addColumn<QString>("raw"); // the answer's own fault text, when it came whole
    // The JSON members move up one place: faultactor becomes the fault string and faultstring the
    // detail. The fault's own code is replaced by faultcode.
    QTest::newRow("json with faultstring")
        << true << jsonFault("Server.Error.Ticket", "Galdrun", "Ticket verlopen", "meer")
        << "Server.Error.Ticket"
        << "Galdrun"
        << "Ticket verlopen" << QString();
    // The JSON's detail is used only when faultstring is empty; in the row above "meer" is
    // dropped.
    QTest::newRow("json with empty faultstring gives detail")
        << true << jsonFault("X", "actor", "", "de details") << "X"
        << "actor"
        << "de details" << QString();
    // Valid JSON replaces the fault completely, so missing members give empty texts and the
    // original Server.Error is lost.
    QTest::newRow("json without members") << true << "{}"
                                          << ""
                                          << ""
                                          << "" << QString();
    // An opening brace alone is not enough: when the text cannot be read as JSON, the fault stays
    // as it came.
    QTest::newRow("brace but no json: raw text") << true << "{kapot"
                                                 << "Server.Error"
                                                 << "{kapot"
                                                 << "detail" << QString();
    QTest::newRow("plain text") << true << "gewoon"
                                << "Server.Error"
                                << "gewoon"
                                << "detail" << QString();
    // The same kind of JSON as above, but over a client that is not AMF, so it stays plain text.
    QTest::newRow("soap faults are not decoded")
        << false << jsonFault("X", "a", "b", "c") << "Server.Error" << jsonFault("X", "a", "b", "c")
        << "detail" << QString();
    // The client cuts a fault's text at 4,096 characters; a longer JSON record is read from the
    // answer as received, and what it gives is cut again.
    const QString e(QChar(0x2026));
    const QString longJson = jsonFault("Server.Error.Long", "Galdrun", "", QString(10000, u'd'));
    // The clipped text is cut off halfway and no longer valid JSON, so the code and actor can only
    // come from the raw record. The 10,000 characters of detail end up as 4,096 and an ellipsis.
    QTest::newRow("long json read whole from the answer")
        << true << Value::clipped(longJson) << "Server.Error.Long"
        << "Galdrun" << QString(4096, u'd') + e << longJson;
    QTest::newRow("long text of any transport is cut")
        << false << QString(10000, u'p') << "Server.Error" << QString(4096, u'p') + e << "detail"
        << QString();
    // The text holds 2,097,152 characters, which is over what is read as JSON. The clipped fault
    // string is then used as it stands, with the original code and detail.
    QTest::newRow("json too long to read: raw text, cut")
        << true << Value::clipped(jsonFault("X", "a", QString(2 << 20, u'j'), "")) << "Server.Error"
        << Value::clipped(jsonFault("X", "a", QString(2 << 20, u'j'), "")) << "detail"
        << jsonFault("X", "a", QString(2 << 20, u'j'), "");
}

void TestDispatcher::faultDecoding()
{
    QFETCH(bool, amf);
    QFETCH(QString, faultString);
    QFETCH(QString, raw);
    auto *d = newDispatcher({"Svc", "Other"});
    d->getWebService("Svc");
    // Must be set before the call, as the transport decides whether the fault is decoded.
    m_clients.at(0)->amf = amf;
    m_clients.at(0)->faults["op"] = {fault("Server.Error", faultString)};
    // Without this the fault comes with an empty message, and the fault string is all there is to
    // decode.
    if (!raw.isEmpty())
        m_clients.at(0)->messages["op"] = Record{{"faultString", raw}};
    std::optional<FaultEvent> got;
    // Counts the dispatcher's own signal, which must come once although the call and its block
    // both report the fault.
    QSignalSpy dispatched(d, &SoapDispatcher::faulted);
    // A second call in a block: the failing call's block must not be left hanging.
    d->startBlock();
    CallHandle h =
        d->callServiceOperation("Svc", "op", List(), {}, [&](const FaultEvent &e) { got = e; });
    d->callServiceOperation("Other", "op", List());
    int blockFaults = 0;
    // The block must never report success once a member has failed, even though the other member
    // is answered.
    d->endBlock([](const QList<CallHandle> &) { QFAIL("block finished"); },
                [&](const FaultEvent &) { ++blockFaults; });
    QTRY_VERIFY(got.has_value());
    QTRY_COMPARE(dispatched.size(), 1);
    QTEST(got->fault.faultCode, "code");
    QTEST(got->fault.faultString, "string");
    QTEST(got->fault.faultDetail, "detail");
    // Faults that are not retried keep the handle the caller was given.
    QCOMPARE(got->token, h);
    QCOMPARE(blockFaults, 1);
    // The other member is answered after the block has failed, and must still be closed properly.
    QTRY_VERIFY(!d->hasOpenCalls());
}

void TestDispatcher::blockWithFailingMember()
{
    auto *d = newDispatcher();
    d->getWebService("Svc");
    FakeClient *c = m_clients.at(0);
    c->manual = true;
    QStringList order;
    // The argument ends up on the members as show_default_error, which is checked below on the
    // first handle.
    d->startBlock(false);
    QList<CallHandle> handles;
    for (int i = 1; i <= 3; ++i)
        handles << d->callServiceOperation(
            "Svc", "op", List{i},
            [&order, i](const ResultEvent &) { order << QStringLiteral("result %1").arg(i); },
            [&order, i](const FaultEvent &) { order << QStringLiteral("fault %1").arg(i); });
    d->endBlock([&](const QList<CallHandle> &) { order << "block result"; },
                [&](const FaultEvent &e) { order << "block fault " + e.fault.faultString; });
    QCOMPARE(handles.at(0)->value("show_default_error").toBool(), false);
    // Index 1 is the second call. The signal runs straight through, so the order can be checked at
    // once: first the member's own callback, then the block's.
    c->fail(1, fault("Server.Error", "mis"));
    QCOMPARE(order, (QStringList{"fault 2", "block fault mis"}));
    c->reply(0);
    c->fail(2, fault("Server.Error"));
    // After the block has failed, later answers reach neither the members' callbacks nor the
    // block's.
    QCOMPARE(order.size(), 2);
    // The late answers were not reported, but they did close their calls.
    QVERIFY(!d->hasOpenCalls());
}

void TestDispatcher::retriedBlockMemberEndsTheList()
{
    auto *d = newDispatcher();
    d->getWebService("Svc");
    // Only the first member fails, and only once; the other two are answered on their first send.
    m_clients.at(0)->faults["first"] = {fault("Server.Error.Request")};
    std::optional<QList<CallHandle>> finished;
    d->startBlock();
    CallHandle first = d->callServiceOperation("Svc", "first", List{1});
    first->setValue("item", 11);
    CallHandle second = d->callServiceOperation("Svc", "second", List{2});
    CallHandle third = d->callServiceOperation("Svc", "third", List{3});
    d->endBlock([&](const QList<CallHandle> &list) { finished = list; });
    // By now the block has been closed with endBlock, so the retry has to find its way back into a
    // block that is already waiting.
    QTRY_COMPARE(d->pendingRetries(), 1);
    QCOMPARE(retryAfterTheDelay(d), 1);
    QTRY_VERIFY(finished.has_value());
    QCOMPARE(finished->size(), 3);
    // The list is in order of completion, not of calling: the two direct answers come first and
    // the retried call last.
    QCOMPARE(finished->at(0), second);
    QCOMPARE(finished->at(1), third);
    // The block hands out the handle of the re-send. The caller's values moved along with it, so a
    // caller should recognise members by those and not by the handle it kept.
    QVERIFY(finished->at(2) != first);
    QCOMPARE(finished->at(2)->value("item").toInt(), 11);
    QCOMPARE(finished->at(2)->result().at(0).toInt(), 1);
    // The dispatcher has let go of the replaced handle, so looking it up gives nothing.
    QVERIFY(!d->getTokenObject(first).has_value());
}

void TestDispatcher::cancelledMemberKeepsBlockOpen()
{
    auto *d = newDispatcher();
    int blockResults = 0, memberResults = 0;
    d->startBlock();
    CallHandle a = d->callServiceOperation("Svc", "op", List{1},
                                           [&](const ResultEvent &) { ++memberResults; });
    d->callServiceOperation("Svc", "op", List{2}, [&](const ResultEvent &) { ++memberResults; });
    d->endBlock([&](const QList<CallHandle> &) { ++blockResults; });
    // Cancelling takes the call away but does not count as an answer, so the block keeps waiting
    // for a member that will not come.
    d->cancel(a);
    // Only the second member reports; the cancelled one has no result.
    QTRY_COMPARE(memberResults, 1);
    QTest::qWait(20);
    QCOMPARE(blockResults, 0);
    QVERIFY(!a->returnedResult());
}

void TestDispatcher::emptyBlockCompletesAtOnce()
{
    auto *d = newDispatcher();
    std::optional<QList<CallHandle>> got;
    d->startBlock();
    d->endBlock([&](const QList<CallHandle> &list) { got = list; });
    // Checked without running the event loop: the callback must have come from within endBlock
    // itself.
    QVERIFY(got.has_value());
    QVERIFY(got->isEmpty());
    // The next call joins no block.
    int results = 0;
    d->callServiceOperation("Svc", "op", List(), [&](const ResultEvent &) { ++results; });
    QTRY_COMPARE(results, 1);
    // Had the call joined the finished block, the list could have been handed out again with a
    // member in it.
    QCOMPARE(got->size(), 0);
}

void TestDispatcher::blockOfHundredIsOneRequest()
{
    auto *d = backendDispatcher();
    // The channel's first request is its ping: warm it up with one call.
    bool warm = false;
    d->callServiceOperation("Galdrun", "echo", List{0}, [&](const ResultEvent &) { warm = true; });
    QTRY_VERIFY(warm);

    // Clears the counts of the warm-up, so the numbers below belong to the single call alone.
    m_backend->clearCalls();
    QElapsedTimer t;
    t.start();
    // Times are taken in the callbacks, as the polling of QTRY is coarse.
    bool single = false;
    qint64 singleUs = 0, blockUs = 0;
    d->callServiceOperation("Galdrun", "echo", List{1}, [&](const ResultEvent &) {
        single = true;
        // Nanoseconds to microseconds, the unit of the report at the end.
        singleUs = t.nsecsElapsed() / 1000;
    });
    QTRY_VERIFY(single);
    QCOMPARE(m_backend->postCount(), 1);

    m_backend->clearCalls();
    std::optional<QList<CallHandle>> done;
    t.restart();
    d->startBlock();
    for (int i = 0; i < 100; ++i)
        d->callServiceOperation("Galdrun", "echo", List{i});
    d->endBlock([&](const QList<CallHandle> &list) {
        done = list;
        blockUs = t.nsecsElapsed() / 1000;
    });
    QTRY_VERIFY_WITH_TIMEOUT(done.has_value(), 10000);
    // No member may be missing, although they all travel in one request.
    QCOMPARE(done->size(), 100);
    // The echo returns the arguments, so position 57 holding 57 shows that answers are matched to
    // their own calls.
    QCOMPARE(done->at(57)->result().at(0).toInt(), 57);
    // One request carries the whole block, while the back-end still counts a hundred separate
    // calls in it.
    QCOMPARE(m_backend->postCount(), 1);
    QCOMPARE(m_backend->calls().size(), 100);
    qInfo("block of 100: %d HTTP request(s), %lld us in all, %lld us per call; one call alone: "
          "%lld us",
          m_backend->postCount(), blockUs, blockUs / 100, singleUs);
}

void TestDispatcher::resultsArriveObservable()
{
    auto *d = newDispatcher();
    d->getWebService("Svc");
    FakeClient *c = m_clients.at(0);
    // The answer is given by hand, because the scripted one would only return the arguments.
    c->manual = true;
    Value got;
    d->callServiceOperation("Svc", "op", List(), [&](const ResultEvent &e) { got = e.result; });
    const Value result = Record{{"rows", List{Record{{"id", 1}}, Record{{"id", 2}}}}, {"n", 2}};
    // The fake client passes on what it gets, so the conversion is done here before the answer is
    // given.
    c->reply(0, MultiServiceDispatcher::convertResult(result));
    QVERIFY(got.isRecord() && got.toRecord().isObservable());
    QVERIFY(got["rows"].toList().isObservable());
    // The conversion must go all the way down: a list that is observable but holds plain records
    // would miss changes within a row.
    QVERIFY(got["rows"].at(1).toRecord().isObservable());
    QCOMPARE(got["rows"].at(1)["id"].toInt(), 2);
}

// A real AMF answer of the local back-end: a record holding a list of records arrives with every
// record and list observable, and a change to one of them is signalled.
void TestDispatcher::backEndAnswerArrivesObservable()
{
    auto *d = backendDispatcher();
    const QString base = m_backend->serviceBase().toString();
    // The service must be registered on this dispatcher before it can be called by name.
    d->initServices(List{
        Record{{"name", "AuthenticatieService"}, {"endpoint", base + "authenticatie/amf.php"}}});
    Value got;
    d->callServiceOperation("AuthenticatieService", "getAuthorities", List(),
                            [&](const ResultEvent &e) { got = e.result; });
    QTRY_VERIFY_WITH_TIMEOUT(got.isRecord(), 3000);
    QVERIFY(got.toRecord().isObservable());
    const List records = got["records"].toList();
    QVERIFY(records.isObservable());
    QCOMPARE(records.length(), 3);
    const Record first = records.at(0).toRecord();
    QVERIFY(first.isObservable());
    QCOMPARE(first.value("name").toString(), QStringLiteral("Veiligheidsregio Waterland-Oost"));
    QVERIFY(records.at(2).toRecord().isObservable());

    QSignalSpy recordChanged(first.notifier(), &RecordNotifier::changed);
    // Copies of a record share their contents, so a change made through this temporary copy is
    // signalled by the notifier of the original. The copy is needed because first is const.
    Record(first).set("name", "Andere naam");
    QCOMPARE(recordChanged.size(), 1);
    QSignalSpy listChanged(records.notifier(), &ListNotifier::inserted);
    // The same holds for lists: the append goes through a copy and is seen by the notifier of
    // records.
    List(records).append(Record{{"name", "Nieuw"}});
    QCOMPARE(listChanged.size(), 1);
}

void TestDispatcher::cyclicResultConverts()
{
    Record parent{{"name", "ouder"}};
    // The child refers back to its parent, and the parent gets the list and itself as members
    // below. A conversion that does not remember what it has visited would never end.
    List children{Record{{"name", "kind"}, {"parent", parent}}};
    parent.set("children", children);
    parent.set("self", parent);
    const Value converted = MultiServiceDispatcher::convertResult(parent);
    QVERIFY(converted.toRecord().isObservable());
    QVERIFY(converted["children"].toList().isObservable());
    // Follows the loop round: child, back to the parent, then the parent's link to itself. The
    // converted copies must point to each other and not to the plain originals.
    QVERIFY(converted["children"].at(0)["parent"]["self"].toRecord().isObservable());
    QCOMPARE(converted["children"].at(0)["parent"]["name"].toString(), QStringLiteral("ouder"));

    Record loop{{"a", 1}};
    // The same kind of loop in the other direction, through a list, for arguments on their way
    // out.
    loop.set("me", List{loop});
    loop.setObservable(true);
    const Value plain = MultiServiceDispatcher::convertArguments(List{loop});
    const Record out = plain.at(0).toRecord();
    // The observable record must come out plain, with its loop intact.
    QVERIFY(!out.isObservable());
    QCOMPARE(out["me"].at(0)["a"].toInt(), 1);
}

void TestDispatcher::argumentsLeavePlain()
{
    auto *d = newDispatcher();
    Record inner{{"x", 1}};
    inner.setObservable(true);
    List items{inner};
    items.setObservable(true);
    // The outer record is plain while its members are observable, a mix that the conversion must
    // handle at both levels.
    Record args{{"inner", inner}, {"items", items}, {"n", 3}};
    d->callServiceOperation("Svc", "op", List{args});
    // What the client was given, after the dispatcher's conversion.
    const Value sent = m_clients.at(0)->sent.at(0).arguments;
    const Record r = sent.at(0).toRecord();
    QVERIFY(!r["inner"].toRecord().isObservable());
    QVERIFY(!r["items"].toList().isObservable());
    QVERIFY(!r["items"].at(0).toRecord().isObservable());
    // Plain records are converted in place: the caller's record now holds plain members.
    QVERIFY(!args["inner"].toRecord().isObservable());
    // An observable record is not changed itself; a plain one takes its place in the arguments.
    // The caller can go on watching its own.
    QVERIFY(inner.isObservable());
    QCOMPARE(d->getTokenObject(m_clients.at(0)->sent.at(0).handle)->value("service").toString(),
             QStringLiteral("Svc"));
}

void TestDispatcher::registryErrors()
{
    // Never given any services, which is a different error from asking for an unknown name.
    MultiServiceDispatcher bare;
    try {
        bare.callServiceOperation("Galdrun", "op", List());
        // Reached only if the call did not throw; without it, a missing error would let the test
        // pass.
        QFAIL("no error");
    } catch (const Error &e) {
        QCOMPARE(e.message(), QStringLiteral("Webservices not initialized."));
    }
    auto *d = newDispatcher();
    try {
        d->callServiceOperation("X", "op", List());
        QFAIL("no error");
    } catch (const Error &e) {
        QCOMPARE(e.message(), QStringLiteral("Webservice (X) could not be found."));
    }
    try {
        d->initServices(List{Record{{"name", "A"}, {"endpoint", "a"}},
                             Record{{"name", "A"}, {"endpoint", "b"}}});
        QFAIL("no error");
    } catch (const Error &e) {
        QCOMPARE(e.message(),
                 QStringLiteral("Duplicate webservice (A) defined, name must be unique"));
    }
    // The first entry with the name stays registered when the second is refused, so the failed
    // call is not undone as a whole.
    QCOMPARE(d->getServiceData("A")["endpoint"].toString(), QStringLiteral("a"));
    // Neither registering a service nor the failed calls created a client, since that waits for
    // first use.
    QVERIFY(m_clients.isEmpty());
}

void TestDispatcher::offlineSubstituteAnswersInstead()
{
    auto *d = newDispatcher();
    // A handle the dispatcher did not make, so its return proves that the substitute answered.
    CallHandle mine = CallHandle::create();
    LocalStorage::addOfflineSoapCall(
        "Svc", "op",
        [mine](const Value &, const ResultCallback &, const FaultCallback &) { return mine; });
    // No object held for offline work: the substitute is not asked.
    QVERIFY(d->callServiceOperation("Svc", "op", List()) != mine);
    // Any id other than -1 would seem to do for the hook, but these tests pin only these two
    // values: 12 turns it on and -1 is the state it is put back to.
    LocalStorage::offlineObjectId = 12;
    QCOMPARE(d->callServiceOperation("Svc", "op", List()), mine);
    // The id and the substitutes are static and outlive the dispatcher, so they are put back here
    // for the tests that follow.
    LocalStorage::offlineObjectId = -1;
    LocalStorage::clearOfflineSoapCalls();
    // The one send is the call made before the id was set; the substituted call did not reach the
    // client.
    QCOMPARE(m_clients.at(0)->sent.size(), 1);
}

QTEST_MAIN(TestDispatcher)
#include "tst_dispatcher.moc"
