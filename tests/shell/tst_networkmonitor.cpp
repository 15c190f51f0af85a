/*
 * Takes a local HTTP server away and brings it back, and checks what follows in the program's
 * static state: the availability flag, the status icon, the events, the notices and the queue of
 * parked calls. The slots run in declaration order and share that state through Utils, Controller
 * and KorvaneServices. The first one needs a process without a monitor; the second makes one
 * through the application's initialize handler, the third takes it down and the fourth makes its
 * own. An address has to be in place before the handler or setServer reads it.
 */
#include "application.h"
#include "assets.h"
#include "controller.h"
#include "dispatcher.h"
#include "kelvoranbackend.h"
#include "korvaneservices.h"
#include "notifier.h"
#include "utils.h"

#include "holdserver.h"
#include "net/urlmonitor.h"
#include "runtime/navigator.h"

#include <QSignalSpy>
#include <QtTest>

// The reachability monitor against a loopback server that the test opens and closes; checks are
// run by calling the monitor's tick directly.
class TestNetworkMonitor : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void greenBeforeTheMonitorRuns();
    void flagFollowsTheAddress();
    void networkReturnReplaysTheQueue();
    void serverChoiceMovesTheMonitor();
    void oneCheckInFlight();

private:
    Navigator nav;
    // Tells that a verdict came, not which one; callers read the flag afterwards. The wait sees
    // just signals that arrive after check() returns. With a check already running no second one
    // starts, so the verdict would be that of the older check.
    static bool checkOnce()
    {
        QSignalSpy done(Utils::networkMonitor, &URLMonitor::status);
        Utils::networkMonitor->check();
        return done.wait(3000);
    }
    // Takes the record from the signal's first argument and the shown flag from its second. Type 0
    // with a false flag gives "0 title: message (hidden)". The three texts go in with one arg()
    // call, so a "%1" inside a message is left alone.
    static QStringList noticeTexts(const QSignalSpy &spy)
    {
        QStringList out;
        for (const QList<QVariant> &args : spy) {
            const Value n = args.at(0).value<Value>();
            out << QStringLiteral("%1 %2: %3%4")
                       .arg(n["type"].toInt())
                       .arg(n["title"].toString(), n["message"].toString(),
                            args.at(1).toBool() ? QString() : QStringLiteral(" (hidden)"));
        }
        return out;
    }
};

void TestNetworkMonitor::initTestCase()
{
    Navigator::setCurrent(&nav);
    nav.push(&View::staticMetaObject);
}

void TestNetworkMonitor::greenBeforeTheMonitorRuns()
{
    // Holds just because this slot runs before the one that makes the monitor.
    QVERIFY(!Utils::networkMonitor);
    QCOMPARE(Utils::networkStatusIcon, QUrl(Assets::ImgGreenBullet));
}

void TestNetworkMonitor::flagFollowsTheAddress()
{
    HoldServer server;
    QVERIFY(server.open());
    // Kept so that the server can return at the address the monitor already polls.
    const quint16 port = server.serverPort();
    KorvaneServices::APP_CONFIG_URL = server.url("/apps/kelvoran.xml");
    Application::onInitializeHandler(); // makes and starts the monitor, and listens to it
    QCOMPARE(Utils::pollUrl, KorvaneServices::APP_CONFIG_URL);
    QCOMPARE(Utils::networkMonitor->pollInterval(), 30000);
    QVERIFY(Utils::networkMonitor->running());
    QSignalSpy events(Utils::networkMonitor, &URLMonitor::networkEvent);
    QSignalSpy notices(Utils::notifier(), &Notifier::raised);
    // Counted before the network changes, to show later that the list did not grow.
    const int shown = Utils::notifier()->notifications().length();

    // Any HTTP answer counts, an error status too.
    server.status = 404;
    // Lets a check begun at start-up end first; otherwise checkOnce could get an answer from
    // before the 404 was set.
    QTRY_VERIFY_WITH_TIMEOUT(!Utils::networkMonitor->checking(), 3000);
    QVERIFY(checkOnce());
    QVERIFY(Utils::networkAvailable);
    // The flag was already true, and an event is sent just when the verdict changes.
    QCOMPARE(events.size(), 0);
    QCOMPARE(Utils::networkStatusIcon, QUrl(Assets::ImgGreenBullet));

    server.close();
    QVERIFY(checkOnce());
    QVERIFY(!Utils::networkAvailable);
    QCOMPARE(Utils::networkStatusIcon, QUrl(Assets::ImgRedBullet));
    QCOMPARE(events.size(), 1);
    QCOMPARE(events.at(0).at(0).toString(), Utils::NETWORK_UNAVAILABLE);
    QVERIFY(checkOnce());
    QCOMPARE(events.size(), 1); // no second event for the same verdict

    QVERIFY(server.open(port));
    QVERIFY(checkOnce());
    QVERIFY(Utils::networkAvailable);
    QCOMPARE(Utils::networkStatusIcon, QUrl(Assets::ImgGreenBullet));
    QCOMPARE(events.size(), 2);
    QCOMPARE(events.at(1).at(0).toString(), Utils::NETWORK_AVAILABLE);
    // Both notices are raised without being shown.
    QCOMPARE(Utils::notifier()->notifications().length(), shown);
    // Two events give three notices: one for the loss, then two for the return.
    QCOMPARE(noticeTexts(notices),
             (QStringList{"2 Internet niet beschikbaar: Er is geen Internet toegang meer (hidden)",
                          "0 Internet beschikbaar: Er is weer Internet toegang (hidden)",
                          "3 Communicatie met server hersteld: Alle gegevens worden opnieuw "
                          "verstuurd naar de server. (hidden)"}));
}

// The network's return reaches the network-safe queue through the application's listener: a
// call parked while the back-end could not be reached is sent again and answers its caller.
void TestNetworkMonitor::networkReturnReplaysTheQueue()
{
    KelvoranBackend backend;
    QString problem;
    QVERIFY2(backend.start(0, QString(), QString(), &problem), qPrintable(problem));
    KorvaneServices::APP_WEBSERVICE = "Oefen";
    KorvaneServices::TICKET = "TKT-1";
    KorvaneServices::GALDRUN_SERVER = backend.serviceBase().toString();
    KorvaneServices::initServices(
        List{Record{{"name", "AuthenticatieService"},
                    {"endpoint", backend.serviceBase().toString() + "authenticatie/amf.php"}}});
    // Static state that an earlier slot may have filled; cleared so that the sizes and notices
    // below start from nothing.
    Controller::networkSafeQueue.clear();
    Controller::networkSafeNotified = false;

    // Separate from the back-end, so that the polled address and the service can fail and recover
    // independently.
    HoldServer config;
    QVERIFY(config.open());
    const quint16 port = config.serverPort();
    KorvaneServices::APP_CONFIG_URL = config.url("/apps/kelvoran.xml");
    Utils::networkAvailable = true;
    Application::onInitializeHandler();
    QTRY_VERIFY_WITH_TIMEOUT(!Utils::networkMonitor->checking(), 3000);
    config.close();
    QVERIFY(checkOnce());
    QVERIFY(!Utils::networkAvailable);

    // The back-end cannot be reached: its channel does not open, so the call is parked.
    backend.setHttpStatus("AuthenticatieService", 503);
    // Made after the loss was reported, so the expected list starts with the parking notice and
    // not with "Internet niet beschikbaar".
    QSignalSpy notices(Utils::notifier(), &Notifier::raised);
    QStringList heard;
    // Returns true although the call ends up parked. Both handlers write to heard by reference, so
    // it has to live until the call is answered.
    QVERIFY(Controller::callSoapServiceTicketOperationNetworkSafe(
        "AuthenticatieService", "echo", List{"opslaan"},
        [&](const ResultEvent &e) { heard << e.result.at(1).toString(); },
        [&](const FaultEvent &e) { heard << "fault " + e.fault.faultCode; }));
    // The call is parked once its attempt has failed, so the queue is looked at after the
    // dispatcher is idle. The caller hears neither a result nor a fault.
    QTRY_VERIFY(!KorvaneServices::soapDispatcher()->hasOpenCalls());
    QCOMPARE(Controller::networkSafeQueue.size(), 1);
    QVERIFY(heard.isEmpty());

    backend.setHttpStatus("AuthenticatieService", 0);
    // Forgets the failed attempt, so the count of one below is the replayed call alone.
    backend.clearCalls();
    QVERIFY(config.open(port));
    QVERIFY(checkOnce());
    // The replay is a new network call that the verdict sets off, so its answer comes some time
    // after checkOnce returns.
    QTRY_COMPARE(heard, QStringList{"opslaan"});
    QCOMPARE(backend.calls().size(), 1);
    QVERIFY(Controller::networkSafeQueue.isEmpty());
    QCOMPARE(noticeTexts(notices),
             (QStringList{"3 Fout tijdens communicatie met server: Geen communicatie met server "
                          "mogelijk. De gegevens worden "
                          "opnieuw verstuurd als server weer bereikbaar is. (hidden)",
                          "0 Internet beschikbaar: Er is weer Internet toegang (hidden)",
                          "3 Communicatie met server hersteld: Alle gegevens worden opnieuw "
                          "verstuurd naar de server. (hidden)"}));
    // Lets the next slot make a monitor with its own address.
    Utils::deinitNetworkMonitor();
}

void TestNetworkMonitor::serverChoiceMovesTheMonitor()
{
    HoldServer config;
    QVERIFY(config.open());
    KorvaneServices::APP_CONFIG_URL = config.url("/apps/kelvoran.xml");
    Utils::initNetworkMonitor(false);
    Utils::networkAvailable = true;
    QVERIFY(checkOnce());
    QVERIFY(Utils::networkAvailable);

    // The chosen server's status address answers nothing, though the configuration server does.
    quint16 dead = 0;
    {
        // Borrows a free port and gives it up at the end of the block, so that connections to it
        // are refused.
        QTcpServer probe;
        QVERIFY(probe.listen(QHostAddress::LocalHost, 0));
        dead = probe.serverPort();
    }
    const QString status = QStringLiteral("http://127.0.0.1:%1/status/oefen.xml").arg(dead);
    // Just the status address is dead; base and services point to the live server. A monitor that
    // had stayed on the configuration address would therefore still report the network as
    // available.
    KorvaneServices::WEBSERVICES =
        List{Record{{"name", "Oefen"},
                    {"base", config.url("/")},
                    {"status", status},
                    {"korvane_services", Record{{"base_url", config.url("/s/")}}}}};
    KorvaneServices::KORVANE_SERVICES = List();
    KorvaneServices::setServer("Oefen");
    QCOMPARE(Utils::networkMonitor->url(), status);
    QCOMPARE(Utils::pollUrl, KorvaneServices::APP_CONFIG_URL); // the first address is kept
    QVERIFY(checkOnce());
    QVERIFY(!Utils::networkAvailable);
    KorvaneServices::stopServerStatusMonitor();
}

void TestNetworkMonitor::oneCheckInFlight()
{
    HoldServer server;
    // Keeps the first request unanswered, so the second check() falls while it is still open.
    server.hold = true;
    QVERIFY(server.open());
    URLMonitor monitor(server.url());
    QSignalSpy status(&monitor, &URLMonitor::status);
    monitor.check();
    monitor.check();
    QTRY_COMPARE_WITH_TIMEOUT(server.connections, 1, 2000);
    // Gives a second connection time to show up before the count is taken again.
    QTest::qWait(100);
    QCOMPARE(server.connections, 1);
    server.answer();
    QVERIFY(status.wait(2000));
    QCOMPARE(status.size(), 1);

    // A check that takes longer than the timeout counts as no answer.
    monitor.setTimeout(200);
    monitor.check();
    QVERIFY(status.wait(2000));
    QCOMPARE(status.last().at(0).toBool(), false);
}

QTEST_MAIN(TestNetworkMonitor)
#include "tst_networkmonitor.moc"
