// The local back-end through the project's own AMF client: login and a stored assessment, scripted
// faults, swapped files, the status file's maintenance window and read-back from SQLite.

#include "amf/amfclient.h"
#include "kelvoranbackend.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QProcess>
#include <QSignalSpy>
#include <QtTest>

// The tests talk to a real server on this machine. `call` goes through the AMF client and `get`
// through plain HTTP, while the script and file setters act directly on `m_backend`. Both helpers
// run the event loop while they wait, so the server can answer from the same thread.
class TestBackend : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test runs this and `cleanup` around each test, and around each row of a data-driven one.
    // Scripts, swapped files and tickets therefore do not carry over from one test to the next.
    void init();
    void cleanup();
    void loginAndStoreAnAssessment();
    void refusedLogin();
    void scriptedFaults();
    void transportFailures();
    void delayedAnswer();
    void expiredTicket();
    void filesCanBeSwapped();
    // Qt Test finds the rows by the name: this slot fills the table for `headAnswersLikeGet`.
    void headAnswersLikeGet_data();
    void headAnswersLikeGet();
    void maintenanceWindow();
    void executablePrintsItsPort();

private:
    // Either `ok` is true and `result` is filled, or `fault` tells what went wrong. A call that
    // got no answer also counts as a fault.
    struct Answer
    {
        bool ok = false;
        Value result;
        AmfFault fault;
    };
    Answer call(const QString &endpoint, const QString &operation, const List &args);
    QByteArray get(const QString &path, int *status = nullptr);

    std::unique_ptr<KelvoranBackend> m_backend;
    // One client per endpoint, made at the first call and used again after that. The hash owns the
    // pointers; `cleanup` deletes them.
    QHash<QString, AmfClient *> m_clients;
};

void TestBackend::init()
{
    m_backend = std::make_unique<KelvoranBackend>();
    QString error;
    // Port 0 lets the system choose a free port, so the tests must ask the back-end for its
    // address. When this check fails, Qt Test skips the test itself.
    QVERIFY2(m_backend->start(0, QString(), QString(), &error), qPrintable(error));
}

void TestBackend::cleanup()
{
    // The clients go before the server they talk to. `qDeleteAll` leaves the pointers in the hash,
    // so without `clear` the next test would find deleted clients and use them.
    qDeleteAll(m_clients);
    m_clients.clear();
    m_backend.reset();
}

TestBackend::Answer TestBackend::call(const QString &endpoint, const QString &operation,
                                      const List &args)
{
    // A reference into the hash: looking up a new endpoint inserts a null pointer, and the
    // assignment below stores the client in that same place. The endpoint "galdrun" leads to
    // galdrun/amf.php under the service base.
    AmfClient *&client = m_clients[endpoint];
    if (!client)
        client = new AmfClient(m_backend->serviceBase().resolved(QUrl(endpoint + "/amf.php")));
    // The signals are connected after the call has started, so the answer has to come later
    // through the event loop and not from within `call`.
    AmfCallTokenPtr token = client->call(operation, args);
    Answer a;
    bool done = false;
    connect(token.data(), &AmfCallToken::resultReceived, this, [&](const Value &v) {
        a.ok = true;
        a.result = v;
        done = true;
    });
    connect(token.data(), &AmfCallToken::faultReceived, this, [&](const AmfFault &f) {
        a.fault = f;
        done = true;
    });
    // `qWait` keeps the event loop running; a plain sleep would stop both the client and the
    // server.
    QDeadlineTimer deadline(3000);
    while (!done && !deadline.hasExpired())
        QTest::qWait(5);
    // `ok` is still false here, and the text in the fault code shows in the test output that time
    // ran out, not that the back-end refused.
    if (!done)
        a.fault.faultCode = QStringLiteral("test: no answer within 3 s");
    return a;
}

QByteArray TestBackend::get(const QString &path, int *status)
{
    QNetworkAccessManager nam;
    // Paths are given without a leading slash and are resolved against the base address.
    QNetworkReply *reply = nam.get(QNetworkRequest(m_backend->baseUrl().resolved(QUrl(path))));
    QSignalSpy finished(reply, &QNetworkReply::finished);
    finished.wait(3000);
    // Callers that want only the body leave the pointer out. Without any HTTP answer the attribute
    // is empty and the status becomes 0.
    if (status)
        *status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    const QByteArray body = reply->readAll();
    reply->deleteLater();
    return body;
}

void TestBackend::headAnswersLikeGet_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<int>("status");
    // The path serves as the row name too, so a failure names the address at once.
    for (const char *served : {"apps/kelvoran.xml", "apps/servers.xml", "status/oefen.xml",
                               "status/acceptatie.xml", "media/handleiding.pdf", "photos/1001.svg",
                               "documents/handleiding.pdf", "documents/rooster.doc"})
        QTest::newRow(served) << served << 200;
    QTest::newRow("not served") << "apps/bestaatniet.xml" << 404;
    QTest::newRow("no such photo") << "photos/9.svg" << 404;
    QTest::newRow("no such document") << "documents/bestaatniet.pdf" << 404;
    // This path answers 200 in a row above. The test sets the error itself when it sees 503, and
    // each row has a back-end of its own.
    QTest::newRow("scripted error") << "apps/servers.xml" << 503;
}

void TestBackend::headAnswersLikeGet()
{
    QFETCH(QString, path);
    QFETCH(int, status);
    // The expected status doubles as the switch for the script, so 503 must not be used for a row
    // that should fail by itself.
    if (status == 503)
        m_backend->setFileError(path, 503);
    QNetworkAccessManager nam;
    const QNetworkRequest request(m_backend->baseUrl().resolved(QUrl(path)));
    // Both requests are under way at once. The replies are declared after the manager and so are
    // destroyed before it; as their parent it would otherwise delete them a first time.
    std::unique_ptr<QNetworkReply> get(nam.get(request)), head(nam.head(request));
    for (QNetworkReply *reply : {get.get(), head.get()}) {
        QSignalSpy finished(reply, &QNetworkReply::finished);
        // While the loop waits for the first reply the second may finish as well. Its signal has
        // then already gone by and waiting for it would fail, hence the look at `isFinished`
        // first.
        QVERIFY(reply->isFinished() || finished.wait(3000));
        QCOMPARE(reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), status);
    }
    // Holds for the error rows too: a 404 or 503 must come with a body on GET and without one on
    // HEAD.
    QVERIFY(!get->readAll().isEmpty());
    QVERIFY(head->readAll().isEmpty());
    QCOMPARE(head->header(QNetworkRequest::ContentTypeHeader),
             get->header(QNetworkRequest::ContentTypeHeader));
}

void TestBackend::loginAndStoreAnAssessment()
{
    Answer a = call("authenticatie", "getAuthorities", List{"", Record()});
    QVERIFY(a.ok);
    QCOMPARE(a.result["records"].toList().length(), 3);
    // The port is chosen at the start, so the address in the record must have been built from the
    // running server.
    QVERIFY(
        a.result["records"].at(0)["url"].toString().startsWith(m_backend->baseUrl().toString()));

    a = call(
        "authenticatie", "loginAsUser",
        List{KelvoranBackend::sampleUserName(), KelvoranBackend::samplePassword(), Value::null()});
    QVERIFY(a.ok);
    // The ticket from this login is used in the calls below, so their order matters.
    const QString ticket = a.result["ticket"].toString();
    QVERIFY(!ticket.isEmpty());
    QCOMPARE(a.result["entiteit_type"].toList().length(), 1);
    QCOMPARE(a.result["active_user"]["license"]["roles"].at(0)["id"].toInt(), 54);
    // Looks through the whole list, so the test does not depend on the place of the parameter.
    bool has1501 = false;
    for (const Value &p : a.result["active_user"]["license"]["parameters"].toList().items())
        has1501 = has1501 || p["parameter"].toInt() == 1501;
    QVERIFY(has1501);

    const Record filters{{"start_date", QDateTime::currentDateTime()},
                         {"end_date", QDateTime::currentDateTime()},
                         {"role_id", 54}};
    // The operations take their ticket in two ways: here it is a field of the one record, next to
    // `parameters`, while the galdrun call below has it as the first argument.
    a = call("competenties", "getCompetentieProfielMomenten",
             List{Record{{"ticket", ticket}, {"parameters", Record{{"filters", filters}}}}});
    QVERIFY(a.ok);
    QCOMPARE(a.result["records"].toList().length(), 3);

    a = call("galdrun", "createOefenkaartOefenmoment",
             List{ticket, Record{{"name", "Moment"}, {"status", 4}, {"som_id", 12}}});
    QVERIFY2(a.ok, qPrintable(a.fault.faultString));
    // The answer is the bare number of the new moment, which the assessment must refer to.
    const int momentId = a.result.toInt();
    QVERIFY(momentId > 0);
    Record assessment{
        {"ticket", ticket},
        {"parameters", Record{{"oefenmoment_id", momentId}, {"user_id", 1001}, {"user_role", 4}}}};
    a = call("oefenmomenten", "createOefenkaartBeoordeling", List{assessment});
    QVERIFY2(a.ok, qPrintable(a.fault.faultString));
    QVERIFY(a.result.toInt() > 0);

    // Reads the database directly, past the AMF layer. The user_id of the row is 1, while the 1001
    // from the request is kept inside `data`; the two must not be mixed up.
    const QList<Record> rows = m_backend->stored("beoordelingen");
    QCOMPARE(rows.size(), 1);
    QCOMPARE(rows[0].value("user_id").toInt(), 1);
    QCOMPARE(rows[0].value("data")["parameters"]["user_id"].toInt(), 1001);
    // The assessment must also be linked to its moment, exactly once.
    QCOMPARE(
        m_backend
            ->query("SELECT user_id FROM moment_beoordelingen WHERE oefenmoment_id = ?", {momentId})
            .size(),
        1);
    // Reading rows back adds nothing to the call log, so the last entry is still the assessment.
    QCOMPARE(m_backend->calls().last().operation, QStringLiteral("createOefenkaartBeoordeling"));
}

void TestBackend::refusedLogin()
{
    // A wrong password, and a name written as SQL: both refused with the fault of their code.
    const QStringList codes{"INVALID_CREDENTIALS", "USER_NOT_FOUND"};
    // The two lists belong together by index: the known name with a wrong password gives the first
    // code, the unknown name the second.
    const QStringList names{KelvoranBackend::sampleUserName(), QStringLiteral("' OR 1=1 --")};
    for (int i = 0; i < names.size(); ++i) {
        const Answer a =
            call("authenticatie", "loginAsUser", List{names[i], "fout", Value::null()});
        QVERIFY(!a.ok);
        // The specific code is in the detail of the fault, not in its fault code.
        QCOMPARE(a.fault.faultDetail, codes[i]);
    }
}

void TestBackend::scriptedFaults()
{
    // Scripts go by the name of the service, AuthenticatieService, while the call below uses its
    // endpoint, authenticatie.
    m_backend->setJsonFault("AuthenticatieService", "getAuthorities", "DecodingError", "Server",
                            "Kon het verzoek niet lezen");
    Answer a = call("authenticatie", "getAuthorities", List{"", Record()});
    QVERIFY(!a.ok);
    // This kind of fault carries a JSON text in its fault string, which the client passes on
    // unparsed.
    QVERIFY(a.fault.faultString.startsWith('{'));
    const Value json = Value::fromJsonText(a.fault.faultString.toUtf8());
    QCOMPARE(json["faultcode"].toString(), QStringLiteral("DecodingError"));
    QCOMPARE(json["faultactor"].toString(), QStringLiteral("Server"));

    // A fault for the next call only; then the operation answers again.
    m_backend->clearScript();
    // The star stands for any service and the closing 1 for the number of calls: the first echo
    // gets the fault, the second answers normally.
    m_backend->setFault("*", "echo", "Server.Error.Request", "Even niet", "probeer later", 1);
    a = call("galdrun", "echo", List{1});
    QCOMPARE(a.fault.faultCode, QStringLiteral("Server.Error.Request"));
    QCOMPARE(a.fault.faultDetail, QStringLiteral("probeer later"));
    a = call("galdrun", "echo", List{1, "twee"});
    QVERIFY(a.ok);
    // `echo` gives its arguments back as a list, so index 1 is the second one.
    QCOMPARE(a.result.at(1).toString(), QStringLiteral("twee"));

    // The call sends no arguments, so a field "vast" in the answer can only come from the script.
    m_backend->setAnswer("Galdrun", "echo", Record{{"vast", true}});
    a = call("galdrun", "echo", List{});
    QVERIFY(a.result["vast"].toBool());

    a = call("galdrun", "bestaatNiet", List{});
    QCOMPARE(a.fault.faultCode, QStringLiteral("Server.ResourceUnavailable"));
}

void TestBackend::transportFailures()
{
    // An HTTP error must show up as a failed connection, with the status in the detail. The 0
    // further down lifts the script again.
    m_backend->setHttpStatus("Galdrun", 500);
    Answer a = call("galdrun", "echo", List{});
    QCOMPARE(a.fault.faultCode, QStringLiteral("Channel.Connect.Failed"));
    QVERIFY(a.fault.faultDetail.contains("500"));
    m_backend->setHttpStatus("Galdrun", 0);
    a = call("galdrun", "echo", List{});
    QVERIFY(a.ok);
    // Now HTTP itself succeeds but the body cannot be read, which the client must report under a
    // different code.
    m_backend->setGarbage("Galdrun", true);
    a = call("galdrun", "echo", List{});
    QCOMPARE(a.fault.faultCode, QStringLiteral("Channel.Call.Failed"));
}

void TestBackend::delayedAnswer()
{
    m_backend->setDelay("Galdrun", "echo", 300);
    QElapsedTimer t;
    call("galdrun", "echo", List{}); // connects; the ping is not delayed
    // Started after the first call, so the time for connecting does not help the test to pass.
    t.start();
    const Answer a = call("galdrun", "echo", List{});
    QVERIFY(a.ok);
    // Leaves 50 ms of room below the 300 asked for, since timers may fire slightly early.
    QVERIFY(t.elapsed() >= 250);
}

void TestBackend::expiredTicket()
{
    Answer a = call(
        "authenticatie", "loginAsUser",
        List{KelvoranBackend::sampleUserName(), KelvoranBackend::samplePassword(), Value::null()});
    const QString ticket = a.result["ticket"].toString();
    // Shows that the ticket was valid first; otherwise the false below would prove nothing about
    // `expireTicket`.
    QVERIFY(call("authenticatie", "ticketExists", List{ticket}).result.toBool());
    m_backend->expireTicket(ticket);
    QVERIFY(!call("authenticatie", "ticketExists", List{ticket}).result.toBool());
    a = call("galdrun", "createNotitie", List{ticket, Record{{"tekst", "x"}}});
    QCOMPARE(a.fault.faultCode, QStringLiteral("Server.Error.Ticket"));
    // The refusal has to come before the write: a fault alone would not show that no note was
    // stored.
    QVERIFY(m_backend->stored("notities").isEmpty());
}

void TestBackend::filesCanBeSwapped()
{
    int status = 0;
    QByteArray servers = get("apps/servers.xml", &status);
    QCOMPARE(status, 200);
    // The file must name the address of this run, which is known only after the start.
    QVERIFY(servers.contains(m_backend->serviceBase().toString().toUtf8()));
    QVERIFY(
        get("apps/kelvoran.xml").contains("<requireVersionNumber>1.0.0</requireVersionNumber>"));

    m_backend->setFile("apps/kelvoran.xml",
                       "<config><requireVersionNumber>9.9.9</requireVersionNumber></config>");
    QVERIFY(get("apps/kelvoran.xml").contains("9.9.9"));
    // The scripted error wins over the swapped content that is still in place.
    m_backend->setFileError("apps/kelvoran.xml", 503);
    get("apps/kelvoran.xml", &status);
    QCOMPARE(status, 503);
    // One reset removes both the swapped content and the error, as the two checks after it show.
    m_backend->resetFiles();
    QVERIFY(get("apps/kelvoran.xml", &status).contains("1.0.0"));
    QCOMPARE(status, 200);
    get("apps/bestaatniet.xml", &status);
    QCOMPARE(status, 404);
}

void TestBackend::maintenanceWindow()
{
    QByteArray status = get("status/oefen.xml");
    // The notice is there at all times, the update block only while a maintenance window is set.
    QVERIFY(status.contains("<important><nl>"));
    QVERIFY(!status.contains("<update>"));
    // The window starts ten minutes from now and lasts an hour, so it must be announced before it
    // begins.
    const QDateTime begin = QDateTime::currentDateTime().addSecs(600);
    m_backend->setMaintenance(begin, begin.addSecs(3600));
    status = get("status/oefen.xml");
    // The date is compared as text, so the format here must be the one the status file uses, to
    // the second.
    QVERIFY2(status.contains("<begin_date>" + begin.toString("yyyy-MM-dd HH:mm:ss").toUtf8()
                             + "</begin_date>"),
             status.constData());
    m_backend->clearMaintenance();
    QVERIFY(!get("status/oefen.xml").contains("<update>"));
}

void TestBackend::executablePrintsItsPort()
{
    QProcess p;
    // The program is looked for beside the test executable, and port 0 again lets the system
    // choose.
    p.start(QCoreApplication::applicationDirPath() + "/kelvoran-backend", {"--port", "0"});
    QVERIFY(p.waitForStarted(3000));
    // Waits for a complete line, as half a line could give half a number. The first line printed
    // must be the port and nothing else.
    QTRY_VERIFY_WITH_TIMEOUT(p.canReadLine(), 5000);
    const int port = p.readLine().trimmed().toInt();
    QVERIFY(port > 0);
    QNetworkAccessManager nam;
    QNetworkReply *reply = nam.get(
        QNetworkRequest(QUrl(QStringLiteral("http://127.0.0.1:%1/apps/kelvoran.xml").arg(port))));
    QSignalSpy finished(reply, &QNetworkReply::finished);
    QVERIFY(finished.wait(3000));
    QVERIFY(reply->readAll().contains("requireVersionNumber"));
    // Deleted here, while its manager still exists.
    delete reply;
    // The program does not end by itself, so it is stopped and waited for before the QProcess goes
    // out of scope.
    p.kill();
    p.waitForFinished(3000);
}

// Runs without a GUI application, so no display is needed. Drawing text does need one, which is
// why a test for the logos under /images cannot simply be added here.
QTEST_GUILESS_MAIN(TestBackend)
#include "tst_backend.moc"
