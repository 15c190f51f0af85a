// The SOAP transport of the dispatcher against the local back-end's SOAP echo service: WSDL
// fetch, operations and address read from it, the envelope, answers and faults.

#include "dispatcher.h"
#include "kelvoranbackend.h"
#include "serviceclients.h"

#include "runtime/clock.h"
#include "runtime/guard.h"
#include "soap/soapclient.h"

#include <QtTest>

// One back-end serves the whole run, while each test that calls the service gets a new dispatcher
// and so a new WSDL fetch. What the back-end recorded is cleared between tests.
class TestSoap : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void callThroughTheDispatcher();
    void recordNamesItsParts();
    void soapFaultIsMapped();
    void undefinedOperationHasNoRecord();
    void failedWsdlFailsWaitingCalls();
    void answersWithDtdAreRefused();

private:
    MultiServiceDispatcher *dispatcher();

    std::unique_ptr<KelvoranBackend> m_backend;
    std::unique_ptr<MultiServiceDispatcher> m_dispatcher;
    // Errors that no handler caught. They are collected during a test and make it fail in cleanup.
    QStringList m_uncaught;
};

void TestSoap::initTestCase()
{
    m_backend = std::make_unique<KelvoranBackend>();
    QString error;
    QVERIFY2(m_backend->start(0, QString(), QString(), &error), qPrintable(error));
}

void TestSoap::init()
{
    m_backend->clearCalls();
    // Lifts the 404 that failedWsdlFailsWaitingCalls sets, which would otherwise remain in the
    // shared back-end.
    m_backend->setFileError("soap/echo.wsdl", 0);
    m_uncaught.clear();
    Guard::setUncaughtErrorHandler([this](const QString &e) { m_uncaught << e; });
}

void TestSoap::cleanup()
{
    // The dispatcher goes first, while the handler is still in place, so errors raised during its
    // destruction are collected too.
    m_dispatcher.reset();
    Guard::setUncaughtErrorHandler({});
    QVERIFY2(m_uncaught.isEmpty(), qPrintable(m_uncaught.join(u'\n')));
}

MultiServiceDispatcher *TestSoap::dispatcher()
{
    // Replaces the dispatcher of an earlier call. The returned pointer is not owned by the caller
    // and ends with the next call or with cleanup.
    m_dispatcher = std::make_unique<MultiServiceDispatcher>();
    const QString base = m_backend->baseUrl().toString();
    m_dispatcher->initServices(List{Record{
        {"name", "Echo"}, {"endpoint", base + "soap/echo"}, {"wsdl", base + "soap/echo.wsdl"}}});
    return m_dispatcher.get();
}

void TestSoap::callThroughTheDispatcher()
{
    auto *d = dispatcher();
    QList<Value> results;
    // Both calls are made before the event loop can deliver the WSDL, so they wait for it together
    // and share one fetch.
    for (const char *text : {"hallo", "wereld"})
        d->callServiceOperation(
            "Echo", "echo", List{QString::fromUtf8(text), 3},
            [&](const ResultEvent &e) { results << e.result; },
            [](const FaultEvent &e) { QFAIL(qPrintable(e.fault.faultString)); });
    QVERIFY(!qobject_cast<SoapServiceClient *>(d->getWebService("Echo"))->isAmf());
    QTRY_COMPARE(results.size(), 2);
    // One WSDL fetch per client, at wsdl + "?" + today's date.
    QCOMPARE(m_backend->wsdlFetches(), QStringList{Clock::now().toString("dd-MM-yyyy")});
    // The two answers may arrive in either order, so the one to check is picked by its text.
    const Value first =
        results.first()["text"].toString() == "hallo" ? results.at(0) : results.at(1);
    QVERIFY(first.toRecord().isObservable());
    // The number 3 went out, but the answer holds text, as no type is restored from the XML.
    QCOMPARE(first["count"].toString(), QStringLiteral("3"));
    const QList<Record> requests = m_backend->soapRequests();
    QCOMPARE(requests.size(), 2);
    // The quotes are part of the expected value: SOAP 1.1 sends the action as a quoted string.
    QCOMPARE(requests.at(0)["soapAction"].toString(), QStringLiteral("\"urn:kelvoran:echo#echo\""));
    QCOMPARE(requests.at(0)["operation"].toString(), QStringLiteral("echo"));
}

void TestSoap::recordNamesItsParts()
{
    auto *d = dispatcher();
    Value got;
    // The keys stand in a different order from the positional calls, which shows that parts are
    // matched by name. The text holds characters that XML must escape, and they have to come back
    // unchanged.
    d->callServiceOperation("Echo", "echo", Record{{"count", 2}, {"text", "a < b & c"}},
                            [&](const ResultEvent &e) { got = e.result; });
    QTRY_VERIFY(got.isRecord());
    QCOMPARE(got["text"].toString(), QStringLiteral("a < b & c"));
    QCOMPARE(got["count"].toString(), QStringLiteral("2"));
}

void TestSoap::soapFaultIsMapped()
{
    auto *d = dispatcher();
    std::optional<FaultEvent> got;
    // The text "fout" makes the echo service answer with a fault. No result handler is given,
    // which is allowed.
    d->callServiceOperation("Echo", "echo", List{"fout", 1}, {},
                            [&](const FaultEvent &e) { got = e; });
    QTRY_VERIFY(got.has_value());
    QCOMPARE(got->fault.faultCode, QStringLiteral("soap:Server"));
    QCOMPARE(got->fault.faultString, QStringLiteral("Ongeldige tekst"));
    QVERIFY2(got->fault.faultDetail.contains("fout"), qPrintable(got->fault.faultDetail));
    // A fault closes the call just as a result does.
    QVERIFY(!d->hasOpenCalls());
}

void TestSoap::undefinedOperationHasNoRecord()
{
    auto *d = dispatcher();
    bool first = false;
    // This first call gets the WSDL loaded, so the operation list is known when the undefined name
    // is tried.
    d->callServiceOperation("Echo", "echo", List{"x", 1},
                            [&](const ResultEvent &) { first = true; });
    QTRY_VERIFY(first);
    auto *client = qobject_cast<SoapServiceClient *>(d->getWebService("Echo"));
    QCOMPARE(client->client()->operations(), QStringList{"echo"});
    QCOMPARE(client->client()->endpoint().toString(),
             m_backend->baseUrl().toString() + "soap/echo");
    int callbacks = 0;
    const CallHandle h = d->callServiceOperation(
        "Echo", "bestaatNiet", List(), [&](const ResultEvent &) { ++callbacks; },
        [&](const FaultEvent &) { ++callbacks; });
    // The caller still gets a valid handle, but no token stands behind it and neither callback
    // runs.
    QVERIFY(h);
    QVERIFY(!d->getTokenObject(h).has_value());
    // Gives a late callback time to arrive before the count is read.
    QTest::qWait(50);
    QCOMPARE(callbacks, 0);
}

void TestSoap::failedWsdlFailsWaitingCalls()
{
    // Set before the dispatcher exists, so that no fetch can succeed first.
    m_backend->setFileError("soap/echo.wsdl", 404);
    auto *d = dispatcher();
    std::optional<FaultEvent> got;
    d->callServiceOperation("Echo", "echo", List{"x", 1}, {},
                            [&](const FaultEvent &e) { got = e; });
    QTRY_VERIFY(got.has_value());
    QCOMPARE(got->fault.faultCode, QStringLiteral("Client.WSDL.Failed"));
    // The waiting call fails without an envelope being sent.
    QCOMPARE(m_backend->soapRequests().size(), 0);
}

void TestSoap::answersWithDtdAreRefused()
{
    SoapFault fault;
    bool isFault = false;
    // The entity would expand to "boom" inside an otherwise well-formed envelope. The answer has
    // to become a parse fault instead of a result; no server is involved.
    const QByteArray xml =
        "<?xml version=\"1.0\"?><!DOCTYPE x [<!ENTITY e \"boom\">]>"
        "<soap:Envelope xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\">"
        "<soap:Body><r><v>&e;</v></r></soap:Body></soap:Envelope>";
    SoapClient::readAnswer(xml, &fault, &isFault);
    QVERIFY(isFault);
    QCOMPARE(fault.code, QStringLiteral("Client.Parse.Failed"));
}

QTEST_MAIN(TestSoap)
#include "tst_soap.moc"
