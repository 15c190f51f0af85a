#include "application.h"
#include "assets.h"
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
    void flagFollowsTheAddress();
    void serverChoiceMovesTheMonitor();
    void oneCheckInFlight();

private:
    Navigator nav;
    static bool checkOnce()
    {
        QSignalSpy done(Utils::networkMonitor, &URLMonitor::status);
        Utils::networkMonitor->check();
        return done.wait(3000);
    }
};

void TestNetworkMonitor::initTestCase()
{
    Navigator::setCurrent(&nav);
    nav.push(&View::staticMetaObject);
}

void TestNetworkMonitor::flagFollowsTheAddress()
{
    HoldServer server;
    QVERIFY(server.open());
    const quint16 port = server.serverPort();
    KorvaneServices::APP_CONFIG_URL = server.url("/apps/kelvoran.xml");
    Application::onInitializeHandler();   // makes and starts the monitor, and listens to it
    QCOMPARE(Utils::pollUrl, KorvaneServices::APP_CONFIG_URL);
    QCOMPARE(Utils::networkMonitor->pollInterval(), 30000);
    QVERIFY(Utils::networkMonitor->running());
    QSignalSpy events(Utils::networkMonitor, &URLMonitor::networkEvent);
    const int shown = Utils::notifier()->notifications().length();

    // Any HTTP answer counts, an error status too.
    server.status = 404;
    QTRY_VERIFY_WITH_TIMEOUT(!Utils::networkMonitor->checking(), 3000);
    QVERIFY(checkOnce());
    QVERIFY(Utils::networkAvailable);
    QCOMPARE(events.size(), 0);
    QCOMPARE(Utils::networkStatusIcon, QUrl(Assets::ImgGreenBullet));

    server.close();
    QVERIFY(checkOnce());
    QVERIFY(!Utils::networkAvailable);
    QCOMPARE(Utils::networkStatusIcon, QUrl(Assets::ImgRedBullet));
    QCOMPARE(events.size(), 1);
    QCOMPARE(events.at(0).at(0).toString(), Utils::NETWORK_UNAVAILABLE);
    QVERIFY(checkOnce());
    QCOMPARE(events.size(), 1);   // no second event for the same verdict

    QVERIFY(server.open(port));
    QVERIFY(checkOnce());
    QVERIFY(Utils::networkAvailable);
    QCOMPARE(Utils::networkStatusIcon, QUrl(Assets::ImgGreenBullet));
    QCOMPARE(events.size(), 2);
    QCOMPARE(events.at(1).at(0).toString(), Utils::NETWORK_AVAILABLE);
    // Both notices are raised without being shown.
    QCOMPARE(Utils::notifier()->notifications().length(), shown);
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
        QTcpServer probe;
        QVERIFY(probe.listen(QHostAddress::LocalHost, 0));
        dead = probe.serverPort();
    }
    const QString status = QStringLiteral("http://127.0.0.1:%1/status/oefen.xml").arg(dead);
    KorvaneServices::WEBSERVICES = List{Record{{"name", "Oefen"}, {"base", config.url("/")},
                                               {"status", status},
                                               {"korvane_services", Record{{"base_url", config.url("/s/")}}}}};
    KorvaneServices::KORVANE_SERVICES = List();
    KorvaneServices::setServer("Oefen");
    QCOMPARE(Utils::networkMonitor->url(), status);
    QCOMPARE(Utils::pollUrl, KorvaneServices::APP_CONFIG_URL);   // the first address is kept
    QVERIFY(checkOnce());
    QVERIFY(!Utils::networkAvailable);
    KorvaneServices::stopServerStatusMonitor();
}

void TestNetworkMonitor::oneCheckInFlight()
{
    HoldServer server;
    server.hold = true;
    QVERIFY(server.open());
    URLMonitor monitor(server.url());
    QSignalSpy status(&monitor, &URLMonitor::status);
    monitor.check();
    monitor.check();
    QTRY_COMPARE_WITH_TIMEOUT(server.connections, 1, 2000);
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
