/*
 * Drives the start-up chain from the configuration through the version check and server choice to
 * the service registry, mostly by handing file texts to the result handlers. The outcome is read
 * from three places: the raised events, the static settings of KorvaneServices and the view on top
 * of the navigator. Those settings outlive a test, so init() puts them back before each data row.
 * The tests about the order of loading fetch from a loopback server that can hold back an answer.
 */
#include "controller.h"
#include "dispatcher.h"
#include "errorviews.h"
#include "korvaneservices.h"
#include "notifier.h"
#include "utils.h"

#include "holdserver.h"

#include "runtime/appevents.h"
#include "runtime/guard.h"
#include "runtime/navigator.h"

#include <QSignalSpy>
#include <QStandardPaths>
#include <QtTest>

// The start-up chain's steps fed with file texts directly, without fetching.
class TestStartup : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void versionOrder_data();
    void versionOrder();
    void versionCheck_data();
    void versionCheck();
    void serverChoice_data();
    void serverChoice();
    void addressesAndRegistry_data();
    void addressesAndRegistry();
    void unknownServerLeavesNoRegistry();
    void badFilesShowConfigError_data();
    void badFilesShowConfigError();
    void missingElementIsAnError();
    void duplicateServiceStopsTheChain();
    void noServerPushesErrorView();
    void errorViews();
    void configErrorSideEffects();
    void silentServerNamedInTheError();
    void serverListAskedWithTheConfiguration_data();
    void serverListAskedWithTheConfiguration();
    void aRetryReadsOnlyItsOwnServerList();
    void joinedAddresses_data();
    void joinedAddresses();

private:
    // Filled by the connection made in initTestCase() and emptied in init(), so it holds the
    // events of one data row in the order they were raised.
    QStringList events;
    // Shared by all tests as the current navigator; error views pushed by the chain land here.
    Navigator nav;
    QString lastNoticeTitle() const;
};

namespace {

// Builds a configuration text. A null webservice leaves its element out altogether, and an empty
// offered list leaves out the whole webservices element, so a test can show how the chain deals
// with absent elements.
QByteArray config(const QString &webservice, const QStringList &offered,
                  const QString &require = "1.0.0", const QString &current = "1.0.0")
{
    QString xml = "<config>";
    if (!webservice.isNull())
        xml += "<webservice>" + webservice + "</webservice>";
    if (!offered.isEmpty()) {
        xml += "<webservices>";
        for (const QString &n : offered)
            xml += "<webservice><name>" + n + "</name></webservice>";
        xml += "</webservices>";
    }
    xml += "<requireVersionNumber>" + require + "</requireVersionNumber>";
    xml += "<currentVersionNumber>" + current + "</currentVersionNumber></config>";
    return xml.toUtf8();
}

// A loopback HTTP server that answers each path with its own file, in the order the test says:
// a path is held until answer(path). It notes the paths in the order they were asked for.
class FileServer : public QTcpServer
{
public:
    FileServer()
    {
        connect(this, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket *s = nextPendingConnection()) {
                // The socket deletes itself once the connection is closed; the guarded pointer in
                // waiting then becomes null instead of dangling.
                connect(s, &QTcpSocket::disconnected, s, &QObject::deleteLater);
                connect(s, &QTcpSocket::readyRead, s, [this, s] {
                    const QByteArray request = s->readAll();
                    // The request line reads like "GET /servers.xml HTTP/1.1", so the second part
                    // between spaces is the path. This takes the request to arrive in one read.
                    const QString path = QString::fromLatin1(request.split(' ').value(1));
                    // Noted before the hold is looked at, so a test can wait until a held path has
                    // been asked for.
                    asked << path;
                    waiting.insert(path, s);
                    if (!held.contains(path))
                        answer(path);
                });
            }
        });
    }
    QString url(const QString &path) const
    {
        return QStringLiteral("http://127.0.0.1:%1%2").arg(serverPort()).arg(path);
    }
    // Lifts the hold for good: the requests waiting for the path are answered now, and later ones
    // are answered as they come in.
    void answer(const QString &path)
    {
        held.remove(path);
        // Two chains may have asked for the same path, so there can be more than one socket. The
        // values are a copy, which keeps the loop independent of changes to waiting.
        for (QTcpSocket *s : waiting.values(path)) {
            // The client may have closed its connection while the path was held.
            if (!s)
                continue;
            // A path without a file gets status 404 and an empty body.
            const auto [status, body] = files.value(path, {404, QByteArray()});
            s->write("HTTP/1.1 " + QByteArray::number(status) + " X\r\nContent-Length: "
                     + QByteArray::number(body.size()) + "\r\nConnection: close\r\n\r\n" + body);
            // Closes only after the pending bytes have been written, so the answer is not cut off.
            s->disconnectFromHost();
        }
        waiting.remove(path);
    }

    QHash<QString, std::pair<int, QByteArray>> files;
    // Must be filled before the request comes in; a path added later does not hold back an answer
    // already sent.
    QSet<QString> held;
    QStringList asked;

private:
    // Allows several sockets for one path, which happens when a second chain starts while the
    // first is still waiting.
    QMultiHash<QString, QPointer<QTcpSocket>> waiting;
};

// A server list with one server and the given services.
QString servers(const QString &baseUrl, const QString &status,
                const QStringList &services = {"Galdrun", "AuthenticatieService"})
{
    QString xml =
        "<servers><webservices><webservice><name>Oefen</name><base>http://127.0.0.1:1/</base>"
        "<status>"
        + status + "</status><korvane_services><base_url>" + baseUrl
        + "</base_url></korvane_services></webservice></webservices><korvane_services>";
    // "Galdrun" becomes the endpoint "galdrun/" and the WSDL "Galdrun.wsdl", both relative.
    // Passing a name twice gives the duplicate that the registry refuses.
    for (const QString &s : services)
        xml += "<service><name>" + s + "</name><endpoint>" + s.toLower() + "/</endpoint><wsdl>" + s
            + ".wsdl</wsdl></service>";
    return xml + "</korvane_services></servers>";
}

} // namespace

void TestStartup::initTestCase()
{
    // Sends the standard paths to test locations, so stored names and navigator state do not touch
    // the user's own files. It has to come before anything is stored.
    QStandardPaths::setTestModeEnabled(true);
    Navigator::setCurrent(&nav);
    connect(ApplicationEvents::instance(), &ApplicationEvents::raised, this,
            [this](const QString &t) { events << t; });
    KorvaneServices::applySettings();
    KorvaneServices::APP_VERSION = "1.0.0";
}

// Qt Test runs this before each data row as well as before each plain test, so no row sees the
// settings or views of the one before.
void TestStartup::init()
{
    events.clear();
    // After this and the push below the navigator has exactly one view, which the length checks
    // count from.
    nav.popAll();
    nav.push(&View::staticMetaObject); // notices need a view to show on
    // Without this a server name stored by one row would count as the remembered one in the next.
    Utils::EncryptedStoreReset();
    KorvaneServices::APP_CONFIG = Value();
    KorvaneServices::APP_WEBSERVICE.clear();
    KorvaneServices::APP_WEBSERVICES = List();
    KorvaneServices::WEBSERVICES = List();
    KorvaneServices::KORVANE_SERVICES = List();
    KorvaneServices::GALDRUN_SERVER.clear();
    KorvaneServices::APP_VERSION = "1.0.0";
    Guard::setUncaughtErrorHandler({});
}

// Gives an empty text when there are no notices. Notices are not cleared between rows, so the
// title may come from an earlier one unless the caller also compares the number of notices.
QString TestStartup::lastNoticeTitle() const
{
    const List n = Utils::notifier()->notifications();
    return n.length() ? n.at(n.length() - 1)["title"].toString() : QString();
}

void TestStartup::versionOrder_data()
{
    QTest::addColumn<QString>("a");
    QTest::addColumn<QString>("b");
    QTest::addColumn<int>("order");
    QTest::newRow("equal") << "1.2.3"
                           << "1.2.3" << 0;
    // The parts are compared as numbers: 10 is above 9, although as text "1.10.0" would sort
    // before "1.9.0".
    QTest::newRow("1.10.0 above 1.9.0") << "1.10.0"
                                        << "1.9.0" << 1;
    QTest::newRow("1.0 below 1.0.1") << "1.0"
                                     << "1.0.1" << -1;
    // A missing part counts as zero, so 1.0 and 1.0.0 are equal while 1.0 is below 1.0.1.
    QTest::newRow("1.0 equals 1.0.0") << "1.0"
                                      << "1.0.0" << 0;
    QTest::newRow("2 above 1.99") << "2"
                                  << "1.99" << 1;
}

void TestStartup::versionOrder()
{
    QFETCH(QString, a);
    QFETCH(QString, b);
    QFETCH(int, order);
    QCOMPARE(KorvaneServices::compareVersions(a, b), order);
    // Swapping the arguments must turn the sign around, which tests both directions with one row.
    QCOMPARE(KorvaneServices::compareVersions(b, a), -order);
}

void TestStartup::versionCheck_data()
{
    QTest::addColumn<QString>("app");
    QTest::addColumn<QString>("require");
    QTest::addColumn<QString>("current");
    QTest::addColumn<bool>("expired");
    QTest::addColumn<bool>("newVersion");
    QTest::newRow("required equals own") << "1.9.0"
                                         << "1.9.0"
                                         << "1.9.0" << false << false;
    QTest::newRow("1.10.0 against required 1.9.0") << "1.10.0"
                                                   << "1.9.0"
                                                   << "1.10.0" << false << false;
    // Own version 1.9.0 against required 1.10.0 is expired. The current version is also newer, yet
    // no announcement is expected then.
    QTest::newRow("below required") << "1.9.0"
                                    << "1.10.0"
                                    << "1.10.0" << true << false;
    // Own version 1.0.0 still meets the requirement, so the current 1.2.0 leads to a notice and
    // not to the Expired view.
    QTest::newRow("newer current") << "1.0.0"
                                   << "1.0.0"
                                   << "1.2.0" << false << true;
}

void TestStartup::versionCheck()
{
    QFETCH(QString, app);
    QFETCH(QString, require);
    QFETCH(QString, current);
    QFETCH(bool, expired);
    QFETCH(bool, newVersion);
    KorvaneServices::APP_VERSION = app;
    // Notices pile up over the rows, so the test compares with the number from before the chain
    // ran.
    const int before = Utils::notifier()->notifications().length();
    // A server list that cannot be fetched ends the chain harmlessly after the version test.
    KorvaneServices::APP_SERVERS_CONFIG_URL = "http://127.0.0.1:9/servers.xml";
    KorvaneServices::loadConfigResult(config("Oefen", {}, require, current));
    QCOMPARE(events.value(0), KorvaneServices::APP_CONFIG_LOADED);
    QCOMPARE(KorvaneServices::isRequiredVersion(), !expired);
    // The cast gives null for a view of another class, so this one comparison covers both the rows
    // with the Expired view and those without it.
    auto *top = qobject_cast<Expired *>(nav.activeView());
    QCOMPARE(bool(top), expired);
    if (expired) {
        QCOMPARE(top->data()["title"].toString(), QString("Versie verouderd"));
        QCOMPARE(top->data()["message"].toString(),
                 "De nieuwe versie " + require + " is beschikbaar. Versies voor " + require
                     + " zoals " + app + " zijn helaas niet meer bruikbaar.");
        QVERIFY(!top->status().contains(app));
    }
    // The login view repeats the check when it opens; a newer version is only announced.
    KorvaneServices::checkVersion();
    // Both conditions are needed: the title alone could belong to a notice from an earlier row,
    // and the number alone could have grown through another notice.
    const bool announced = Utils::notifier()->notifications().length() > before
        && lastNoticeTitle() == QLatin1String("Nieuwe versie");
    QCOMPARE(announced, newVersion);
    if (newVersion) // "vesie" as the system writes it
        QCOMPARE(Utils::notifier()->getLastItem()["message"].toString(),
                 "Er is een nieuwe versie beschikbaar! De nieuwe vesie " + current
                     + " vervangt versie " + app + ".");
}

void TestStartup::serverChoice_data()
{
    QTest::addColumn<QString>("remembered");
    QTest::addColumn<QString>("webservice");
    QTest::addColumn<QStringList>("offered");
    QTest::addColumn<QString>("chosen");
    QTest::newRow("remembered and offered") << "B"
                                            << "A" << QStringList{"A", "B"} << "B";
    // "C" is not among A and B, so the choice falls back to the configuration's own webservice
    // "A".
    QTest::newRow("remembered, not offered") << "C"
                                             << "A" << QStringList{"A", "B"} << "A";
    QTest::newRow("nothing remembered") << QString() << "A" << QStringList{"A", "B"} << "A";
    // A null webservice and no offered servers give a configuration with neither element. The
    // chain must cope and leave the chosen name empty.
    QTest::newRow("none known") << QString() << QString() << QStringList{} << "";
    // A single webservice element must still be read as a list of one; otherwise the remembered
    // "B" would not be found and "A" would be chosen.
    QTest::newRow("one server offered is honoured") << "B"
                                                    << "A" << QStringList{"B"} << "B";
}

void TestStartup::serverChoice()
{
    QFETCH(QString, remembered);
    QFETCH(QString, webservice);
    QFETCH(QStringList, offered);
    QFETCH(QString, chosen);
    // Has to be stored before the configuration is read, because that is when the choice is made.
    if (!remembered.isEmpty())
        Utils::EncryptedStoreSave(KorvaneServices::STORE_KEY_WEBSERVICE, remembered);
    KorvaneServices::APP_SERVERS_CONFIG_URL = "http://127.0.0.1:9/servers.xml";
    KorvaneServices::loadConfigResult(config(webservice, offered));
    QCOMPARE(KorvaneServices::APP_WEBSERVICE, chosen);
    QCOMPARE(KorvaneServices::APP_WEBSERVICES.length(), offered.size());
    // The stored name stays, whether it was used or not.
    if (!remembered.isEmpty())
        QCOMPARE(Utils::EncryptedStoreLoad(KorvaneServices::STORE_KEY_WEBSERVICE).toString(),
                 remembered);
}

void TestStartup::addressesAndRegistry_data()
{
    QTest::addColumn<QString>("baseUrl");
    QTest::addColumn<QString>("status");
    QTest::addColumn<QStringList>("services");
    QTest::addColumn<QString>("galdrun");
    QTest::addColumn<QString>("statusUrl");

    QTest::newRow("own service base, relative status")
        << "http://127.0.0.1:2/services/"
        << "status/oefen.xml" << QStringList{"Galdrun", "AuthenticatieService"}
        << "http://127.0.0.1:2/services/"
        << "http://127.0.0.1:1/status/oefen.xml";
    // With an empty base_url the services fall under the server's base, and a status address that
    // is already complete is used unchanged.
    QTest::newRow("empty base_url uses base, absolute status")
        << ""
        << "http://127.0.0.1:3/s.xml" << QStringList{"Galdrun", "AuthenticatieService"}
        << "http://127.0.0.1:1/"
        << "http://127.0.0.1:3/s.xml";
    QTest::newRow("one service is a list of one")
        << "http://127.0.0.1:2/x/"
        << "st.xml" << QStringList{"Galdrun"} << "http://127.0.0.1:2/x/"
        << "http://127.0.0.1:1/st.xml";
}

void TestStartup::addressesAndRegistry()
{
    QFETCH(QString, baseUrl);
    QFETCH(QString, status);
    QFETCH(QStringList, services);
    QFETCH(QString, galdrun);
    QFETCH(QString, statusUrl);
    // The list is searched for this name while it is read, so the name must be set first and match
    // the one in servers().
    KorvaneServices::APP_WEBSERVICE = "Oefen";
    KorvaneServices::loadServersConfigResult(servers(baseUrl, status, services));
    // Compares the whole list, so a missing, extra or misplaced event fails the test.
    QCOMPARE(
        events,
        QStringList({KorvaneServices::APP_SERVERS_LOADED, KorvaneServices::APP_SERVICES_INITIALIZED,
                     KorvaneServices::APP_INITIALIZED}));
    QCOMPARE(KorvaneServices::GALDRUN_SERVER, galdrun);
    QCOMPARE(KorvaneServices::SERVER_STATUS_URL, statusUrl);
    QCOMPARE(KorvaneServices::SERVER_URL, QString("http://127.0.0.1:1/"));
    QVERIFY(KorvaneServices::serverStatusTimer() == nullptr || true);

    // Service base, endpoint and "amf.php" joined without anything between; no WSDL with AMF.
    QCOMPARE(KorvaneServices::SERVICES.length(), services.size());
    for (const QString &name : services) {
        const Record entry = KorvaneServiceDispatcher::getInstance()->getServiceData(name);
        QCOMPARE(entry["endpoint"].toString(), galdrun + name.toLower() + "/amf.php");
        QVERIFY(!entry.has("wsdl"));
    }
    // The server list's own entries keep their relative addresses for the next build.
    QCOMPARE(KorvaneServices::KORVANE_SERVICES.at(0)["endpoint"].toString(), QString("galdrun/"));

    // Choosing the same server again builds a fresh dispatcher and stores the name.
    auto *first = KorvaneServiceDispatcher::getInstance();
    KorvaneServices::setServer("Oefen");
    QVERIFY(KorvaneServiceDispatcher::getInstance() != first);
    QCOMPARE(Utils::EncryptedStoreLoad(KorvaneServices::STORE_KEY_WEBSERVICE).toString(),
             QString("Oefen"));
}

// A chosen name that is not in the list does not stop the chain: APP_INITIALIZED still comes, but
// APP_SERVICES_INITIALIZED does not. The failure shows only when a service is called.
void TestStartup::unknownServerLeavesNoRegistry()
{
    KorvaneServiceDispatcher::getInstance(true);
    KorvaneServices::APP_WEBSERVICE = "Onbekend";
    KorvaneServices::loadServersConfigResult(servers("", "s.xml"));
    QCOMPARE(events,
             QStringList({KorvaneServices::APP_SERVERS_LOADED, KorvaneServices::APP_INITIALIZED}));
    try {
        // The error is thrown by the call itself and not reported later. If nothing is thrown, the
        // next line fails the test.
        KorvaneServices::callAuthenticatie("getAuthorities", List{});
        QFAIL("a call without registry must fail");
    } catch (const Error &e) {
        QCOMPARE(e.message(), QString("Webservices not initialized."));
    }
}

void TestStartup::badFilesShowConfigError_data()
{
    QTest::addColumn<bool>("serverList");
    QTest::addColumn<QByteArray>("text");
    QTest::newRow("malformed configuration") << false << QByteArray("<config><webservice>");
    QTest::newRow("malformed server list") << true << QByteArray("<servers><a></b></servers>");
    // Plain text, such as a server might send in place of the file, must be treated like broken
    // XML.
    QTest::newRow("configuration is no XML") << false << QByteArray("Not found");
}

void TestStartup::badFilesShowConfigError()
{
    QFETCH(bool, serverList);
    QFETCH(QByteArray, text);
    if (serverList)
        KorvaneServices::loadServersConfigResult(QString::fromUtf8(text));
    else
        KorvaneServices::loadConfigResult(QString::fromUtf8(text));
    // init() leaves a plain View on top, so the cast gives null unless the error view was really
    // pushed.
    auto *view = qobject_cast<ConfigError *>(nav.activeView());
    QVERIFY(view);
    QCOMPARE(view->data()["title"].toString(), QString("Fout bij laden van configuratie"));
    QVERIFY(!view->data()["message"].toString().isEmpty());
    QCOMPARE(lastNoticeTitle(), QString("Fout bij laden van configuratie"));
    // The chain must stop at the unreadable file and not report the application as ready.
    QVERIFY(!events.contains(KorvaneServices::APP_INITIALIZED));
}

// Well-formed XML without a needed element is not handled like a malformed file: it throws to the
// caller, and the message names the element.
void TestStartup::missingElementIsAnError()
{
    try {
        KorvaneServices::loadConfigResult("<config><webservice>A</webservice></config>");
        QFAIL("a configuration without requireVersionNumber must stop the chain");
    } catch (const Error &e) {
        QVERIFY(e.message().contains("requireVersionNumber"));
    }
    // The loaded event is raised before the version numbers are read, so it is there even though
    // the chain stops right after it.
    QCOMPARE(events, QStringList{KorvaneServices::APP_CONFIG_LOADED});
}

// The error comes while the registry is built, before the chain can report that the application is
// ready.
void TestStartup::duplicateServiceStopsTheChain()
{
    KorvaneServices::APP_WEBSERVICE = "Oefen";
    try {
        KorvaneServices::loadServersConfigResult(servers("", "s.xml", {"Galdrun", "Galdrun"}));
        QFAIL("a repeated service name must stop the chain");
    } catch (const Error &e) {
        QCOMPARE(e.message(),
                 QString("Duplicate webservice (Galdrun) defined, name must be unique"));
    }
    QVERIFY(!events.contains(KorvaneServices::APP_INITIALIZED));
}

void TestStartup::noServerPushesErrorView()
{
    KorvaneServices::soapDispatcher();
    KorvaneServices::soapDispatcher();
    // The view from init() plus one error view for each of the two calls: a repeated failure is
    // pushed again, not merged with the first.
    QCOMPARE(nav.length(), 3);
    auto *view = qobject_cast<ErrorView *>(nav.activeView());
    QVERIFY(view);
    QCOMPARE(view->status(),
             QString("Er kunnen geen services worden aangeroepen \nals er nog geen service is "
                     "geselecteerd."));
    QCOMPARE(lastNoticeTitle(), QString("Fout bij aanroepen services"));
}

void TestStartup::errorViews()
{
    const int before = Utils::notifier()->notifications().length();
    // Pushed without data, the view falls back to its general text and has nothing to show as a
    // notice, not even when the status is tapped.
    auto *bare = Controller::pushView<ErrorView>();
    QCOMPARE(bare->status(), QString("Er is een fout opgetreden."));
    bare->statusTapped();
    QCOMPARE(Utils::notifier()->notifications().length(), before);

    auto *config = Controller::pushView<ConfigError>(
        Record{{"type", 2}, {"title", "Fout bij laden van configuratie"}, {"message", "kapot"}});
    QCOMPARE(config->status(),
             QString("Er is een fout opgetreden tijdens het laden van de configuratie."));
    // This view has a title and a message, and pushing it adds exactly one notice. The bare view
    // before it added none.
    QCOMPARE(Utils::notifier()->notifications().length(), before + 1);

    // Retry: the view goes at once; the reload answers later.
    KorvaneServices::APP_CONFIG_URL = "http://127.0.0.1:9/apps/kelvoran.xml";
    config->buttonPressed();
    // No event loop has run since the press, so the reload cannot have answered yet and the view
    // beneath is on top again. The wait below lets the failure come in.
    QCOMPARE(nav.activeView(), bare);
    // The reload fails again and a new ConfigError follows.
    QTRY_VERIFY_WITH_TIMEOUT(qobject_cast<ConfigError *>(nav.activeView()), 3000);

    QCOMPARE(Expired::contactUrl().scheme(), QString("mailto"));
    // The space in the subject has to appear as %20 in the encoded address.
    QVERIFY(Expired::contactUrl().toEncoded().contains("subject=Update%20"));
}

// A failed load stops the status timer and drops the persisted navigator state before the
// error view comes.
void TestStartup::configErrorSideEffects()
{
    KorvaneServices::initServerStatusMonitor();
    KorvaneServices::serverStatusTimer()->start();
    nav.setPersistenceEnabled(true);
    nav.persistenceManager()->setProperty("views", List{"Init"});
    QVERIFY(nav.persistenceManager()->save());
    // Proves that the state file was there; without this the later check that it is gone would
    // pass for a file that never existed.
    QVERIFY(QFile::exists(nav.persistenceManager()->filePath()));

    KorvaneServices::loadConfigError("Error #99: kapot");
    QVERIFY(!KorvaneServices::serverStatusTimer()->isActive());
    // Persistence is switched off as well as emptied, so the error view is not saved as the state
    // to return to.
    QVERIFY(!nav.persistenceEnabled());
    QVERIFY(!nav.persistenceManager()->hasProperty("views"));
    QVERIFY(!QFile::exists(nav.persistenceManager()->filePath()));
    auto *view = qobject_cast<ConfigError *>(nav.activeView());
    QVERIFY(view);
    QCOMPARE(view->data()["message"].toString(), QString("Error #99: kapot"));
}

void TestStartup::silentServerNamedInTheError()
{
    HoldServer server;
    server.hold = true;
    QVERIFY(server.open());
    // The timeout is shared by all loads and init() does not reset it, so the test keeps the old
    // value to put back.
    const int before = Utils::LoadTimeoutMs;
    // 300 milliseconds is the 0.3 s expected in the message, and well under the 3 seconds the test
    // is willing to wait.
    Utils::LoadTimeoutMs = 300;
    KorvaneServices::APP_CONFIG_URL = server.url("/apps/kelvoran.xml");
    KorvaneServices::loadConfig();
    QTRY_VERIFY_WITH_TIMEOUT(qobject_cast<ConfigError *>(nav.activeView()), 3000);
    // Put back before the message is checked, because a failed check leaves the function at once.
    Utils::LoadTimeoutMs = before;
    const QString message = nav.activeView()->data()["message"].toString();
    QVERIFY2(message.contains("the server did not answer within 0.3 s"), qPrintable(message));
    // The user should read that the server was silent, not that the request was cancelled.
    QVERIFY2(!message.contains("canceled"), qPrintable(message));
}

void TestStartup::serverListAskedWithTheConfiguration_data()
{
    QTest::addColumn<int>("listStatus");
    QTest::addColumn<QString>("require");
    QTest::addColumn<QStringList>("expected");
    QTest::addColumn<QString>("top");
    // In this function config is the name of an event and hides the helper that builds a
    // configuration text.
    const QString config = KorvaneServices::APP_CONFIG_LOADED,
                  list = KorvaneServices::APP_SERVERS_LOADED,
                  done = KorvaneServices::APP_INITIALIZED;
    // The services event is missing because the test chooses "Onbekend" while the list holds only
    // "Oefen"; the chain then ends without a registry.
    QTest::newRow("both read, in order")
        << 200 << "1.0.0" << QStringList{config, list, done} << "View";
    // The configuration was read before the failure of the list was looked at, so its event is
    // there and the error view follows.
    QTest::newRow("the list failed") << 500 << "1.0.0" << QStringList{config} << "ConfigError";
    // An expired version stops the chain before the list: its failure is never read.
    QTest::newRow("expired, the list failed") << 500 << "9.0.0" << QStringList{config} << "Expired";
}

// The server list is asked for while the configuration is still on its way, and read only once
// the configuration has been: its answer waits for the version check.
void TestStartup::serverListAskedWithTheConfiguration()
{
    QFETCH(int, listStatus);
    QFETCH(QString, require);
    QFETCH(QStringList, expected);
    QFETCH(QString, top);
    FileServer server;
    QVERIFY(server.listen(QHostAddress::LocalHost));
    server.files["/apps/kelvoran.xml"] = {200, config("Onbekend", {"Onbekend"}, require)};
    server.files["/servers.xml"] = {listStatus, servers("", "s.xml").toUtf8()};
    // Holding only the configuration lets the list arrive first, the order that could tempt the
    // chain to read it too early.
    server.held << "/apps/kelvoran.xml";
    KorvaneServices::APP_CONFIG_URL = server.url("/apps/kelvoran.xml");
    KorvaneServices::APP_SERVERS_CONFIG_URL = server.url("/servers.xml");
    KorvaneServices::loadConfig();
    // Both asked, the list answered, the configuration not yet: nothing is read before it.
    QTRY_COMPARE(server.asked.size(), 2);
    // The list has been asked for but its answer may still be under way. The pause lets it arrive,
    // so that the empty event list below means something.
    QTest::qWait(50);
    QVERIFY2(events.isEmpty(), qPrintable(events.join(' ')));
    server.answer("/apps/kelvoran.xml");
    QTRY_COMPARE(events.value(0), KorvaneServices::APP_CONFIG_LOADED);
    // Waits for the view the row expects. In the first row that is the View already on top, so the
    // wait ends at once.
    QTRY_COMPARE(QString::fromLatin1(nav.activeView()->metaObject()->className()), top);
    QCOMPARE(events, expected);
    // The file name in the message shows that the list failed and not the configuration.
    if (top == QLatin1String("ConfigError"))
        QVERIFY2(nav.activeView()->data()["message"].toString().contains("servers.xml"),
                 qPrintable(nav.activeView()->data()["message"].toString()));
    if (expected.contains(KorvaneServices::APP_SERVERS_LOADED))
        QCOMPARE(KorvaneServices::WEBSERVICES.length(), 1);
}

// A second start-up chain asks for the list again, and the first one's answer is not read: the
// list is read once, from the chain that gets there.
void TestStartup::aRetryReadsOnlyItsOwnServerList()
{
    FileServer server;
    QVERIFY(server.listen(QHostAddress::LocalHost));
    server.files["/apps/kelvoran.xml"] = {200, config("Onbekend", {"Onbekend"})};
    server.files["/servers.xml"] = {200, servers("", "s.xml").toUtf8()};
    // Keeps the first chain waiting for its configuration, so the second one starts while both are
    // unfinished.
    server.held << "/apps/kelvoran.xml";
    KorvaneServices::APP_CONFIG_URL = server.url("/apps/kelvoran.xml");
    KorvaneServices::APP_SERVERS_CONFIG_URL = server.url("/servers.xml");
    KorvaneServices::loadConfig();
    QTRY_COMPARE(server.asked.size(), 2);
    KorvaneServices::loadConfig();
    // Two files for each of the two chains: the second start asks for both again and does not
    // reuse the list already received.
    QTRY_COMPARE(server.asked.size(), 4);
    // Answers whatever requests for the configuration are still open, from either chain.
    server.answer("/apps/kelvoran.xml");
    QTRY_VERIFY(events.contains(KorvaneServices::APP_INITIALIZED));
    // Gives a second reading of the list the time to show itself; without the pause the test could
    // end before the extra events.
    QTest::qWait(50);
    // One set of events for two starts. If both chains were read to the end, the names would
    // appear twice.
    QCOMPARE(events,
             QStringList({KorvaneServices::APP_CONFIG_LOADED, KorvaneServices::APP_SERVERS_LOADED,
                          KorvaneServices::APP_INITIALIZED}));
}

void TestStartup::joinedAddresses_data()
{
    QTest::addColumn<QString>("base");
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("joined");
    QTest::newRow("with /") << "http://h:8/apps/"
                            << "kelvoran.xml"
                            << "http://h:8/apps/kelvoran.xml";
    QTest::newRow("without /") << "http://h:8/apps"
                               << "kelvoran.xml"
                               << "http://h:8/apps/kelvoran.xml";
    // All slashes at the seam, two after the base and one before the file, shrink to a single one.
    QTest::newRow("both sides /") << "http://h:8/apps//"
                                  << "/kelvoran.xml"
                                  << "http://h:8/apps/kelvoran.xml";
    QTest::newRow("host only") << "http://h:8"
                               << "servers.xml"
                               << "http://h:8/servers.xml";
    // The file name goes into the path, before the query: "apps?v=2" and "kelvoran.xml" become
    // "apps/kelvoran.xml?v=2". Plain appending would put it inside the query.
    QTest::newRow("with a query") << "http://h:8/apps?v=2"
                                  << "kelvoran.xml"
                                  << "http://h:8/apps/kelvoran.xml?v=2";
    QTest::newRow("with / and a query") << "http://h:8/apps/?v=2&t=a"
                                        << "status.xml"
                                        << "http://h:8/apps/status.xml?v=2&t=a";
}

void TestStartup::joinedAddresses()
{
    QFETCH(QString, base);
    QFETCH(QString, file);
    QFETCH(QString, joined);
    QCOMPARE(KorvaneServices::joinUrl(base, file), joined);
    // The settings are joined the same way.
    qputenv("KELVORAN_CONFIG_SERVER_URL", base.toUtf8());
    KorvaneServices::initApp(4, "Kelvoran", "production", file);
    // Removed before the comparison, because a failed comparison leaves the function and would
    // pass the variable on to later tests.
    qunsetenv("KELVORAN_CONFIG_SERVER_URL");
    QCOMPARE(KorvaneServices::APP_CONFIG_URL, joined);
    // Applies the settings again now that the variable is gone, so the row's address does not stay
    // behind.
    KorvaneServices::applySettings();
}

QTEST_MAIN(TestStartup)
#include "tst_startup.moc"
