/*
 * Drives launches of the application in four ways: direct calls, an opened address, the command
 * line and a message from a second launch. Each launch is judged by the INVOKE_ fields of the
 * Controller, which are static and keep their values from one test to the next. Before each test
 * and row, init() gives a fresh view and drops the ticket and the handler, but leaves those fields
 * alone, so invoke() fills them itself before the launch under test. The other tests cover an
 * error thrown in a timer and the signals and frame rates around a minimised window.
 */
#include "application.h"
#include "controller.h"
#include "currentuser.h"
#include "korvaneservices.h"
#include "loginentry.h"
#include "loginview.h"
#include "notifier.h"
#include "utils.h"

#include "runtime/appruntime.h"
#include "runtime/guard.h"
#include "runtime/navigator.h"

#include <QLocalSocket>
#include <QRegularExpression>

#include <QDesktopServices>
#include <QQuickWindow>
#include <QStandardPaths>
#include <QtTest>

// A login view that records what the launch asks of it instead of running the login.
class SpyLogin : public View, public LoginEntry
{
    Q_OBJECT
public:
    // Q_INVOKABLE puts the constructor in the meta-object, so the view can be built from
    // staticMetaObject alone, which is all that invoke() hands to the navigator.
    Q_INVOKABLE explicit SpyLogin(QObject *parent = nullptr) : View(parent) {}
    QObject *showView(const QString &id) override
    {
        shown << id;
        return nullptr;
    }
    // Keeps the flag of each start rather than a count, so that invoke() can check both the number
    // of starts and that none was forced.
    void startLoginProcedure(bool force = false) override { starts << force; }
    QStringList shown;
    QList<bool> starts;
};

class TestApplication : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void invoke_data();
    void invoke();
    void invokeFromTheSchemeHandlerAndTheCommandLine();
    void uncaughtErrorInATimer();
    void backgroundAndForeground();
    void laterLaunchGoesToTheRunningApplication();

private:
    Navigator nav;
    QString lastTitle() const
    {
        // Gives an empty text while there are no notices, so uncaughtErrorInATimer() can poll it
        // before the first notice exists.
        const List n = Utils::notifier()->notifications();
        return n.length() ? n.at(n.length() - 1)["title"].toString() : QString();
    }
};

void TestApplication::initTestCase()
{
    // Comes first, so that paths looked up later through QStandardPaths point to the test
    // locations and saved state stays apart from the user's own.
    QStandardPaths::setTestModeEnabled(true);
    Navigator::setCurrent(&nav);
    Controller::loginView = &LoginView::staticMetaObject;
    Application::onApplicationComplete();
}

void TestApplication::init()
{
    // Removes what the previous row pushed, such as its SpyLogin, which would otherwise still
    // count as an active login in a row that wants none.
    nav.popAll();
    nav.push(&View::staticMetaObject); // notices need a view to show on
    CurrentUser::ticket = Value::null();
    // The handler set by invoke() holds a reference to a local counter, so it must not stay behind
    // once that function has returned.
    Application::setOnInvokeHandler({});
}

void TestApplication::invoke_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("ticket"); // "<null>" for none
    QTest::addColumn<bool>("loginActive");
    QTest::addColumn<QString>("uri"); // "<null>" when reset
    QTest::addColumn<QString>("page");
    QTest::addColumn<QString>("loginView"); // "<null>" when not set
    QTest::addColumn<QString>("ssoUrl");
    QTest::addColumn<QStringList>("shown");
    QTest::addColumn<int>("starts");
    QTest::addColumn<int>("handlerCalls");

    // A marker is needed because the empty text is a value of its own here: the row with an empty
    // host expects page "", and an expired ticket is "".
    const QString null = "<null>";
    const QString org = "LOGIN_KEUZE_ORGANISATIE";
    QTest::newRow("no arguments") << QStringList() << null << true << null << null << null << null
                                  << QStringList() << 0 << 0;
    QTest::newRow("two arguments joined")
        << QStringList{"kelvoran://home?a=1", "b"} << null << false << "kelvoran://home?a=1,b"
        << "home" << null << null << QStringList() << 0 << 0;
    // Three slashes leave the host empty. The address is still stored and the page becomes "", but
    // the auth parameter is not acted on and the login is not started.
    QTest::newRow("empty host does nothing more")
        << QStringList{"kelvoran:///p?auth=abc"} << null << true << "kelvoran:///p?auth=abc"
        << "" << null << null << QStringList() << 0 << 0;
    QTest::newRow("auth without ticket")
        << QStringList{"kelvoran://login?auth=abc"} << null << true << "kelvoran://login?auth=abc"
        << "login" << org << "abc" << QStringList{org} << 0 << 0;
    // The fields are filled even when no login view is up to be switched.
    QTest::newRow("auth without ticket, login not shown")
        << QStringList{"kelvoran://login?auth=abc"} << null << false << "kelvoran://login?auth=abc"
        << "login" << org << "abc" << QStringList() << 0 << 0;
    QTest::newRow("numeric auth as text")
        << QStringList{"kelvoran://login?auth=12"} << null << true << "kelvoran://login?auth=12"
        << "login" << org << "12" << QStringList{org} << 0 << 0;
    // With a ticket the same address goes to the handler, and the login fields stay null although
    // a login view is active.
    QTest::newRow("auth with ticket")
        << QStringList{"kelvoran://login?auth=abc"} << "T-1" << true << "kelvoran://login?auth=abc"
        << "login" << null << null << QStringList() << 0 << 1;
    // The choice hangs on null, not on empty: a ticket of "" still leads to the handler.
    QTest::newRow("auth with expired ticket")
        << QStringList{"kelvoran://login?auth=abc"} << "" << true << "kelvoran://login?auth=abc"
        << "login" << null << null << QStringList() << 0 << 1;
    // The values 0, false and the empty text count as no auth at all, so these three rows end like
    // the one without auth: one start of the login and no login fields.
    QTest::newRow("auth 0 is unset")
        << QStringList{"kelvoran://login?auth=0"} << null << true << "kelvoran://login?auth=0"
        << "login" << null << null << QStringList() << 1 << 0;
    QTest::newRow("auth false is unset") << QStringList{"kelvoran://login?auth=false"} << null
                                         << true << "kelvoran://login?auth=false"
                                         << "login" << null << null << QStringList() << 1 << 0;
    QTest::newRow("auth empty is unset")
        << QStringList{"kelvoran://login?auth="} << null << true << "kelvoran://login?auth="
        << "login" << null << null << QStringList() << 1 << 0;
    QTest::newRow("no auth restarts the login")
        << QStringList{"kelvoran://home"} << null << true << "kelvoran://home"
        << "home" << null << null << QStringList() << 1 << 0;
    // The escape %zz cannot be decoded. The launch is dropped, yet the fields of the earlier
    // launch are cleared rather than kept.
    QTest::newRow("malformed escape is ignored")
        << QStringList{"kelvoran://login?auth=%zz"} << null << true << null << null << null << null
        << QStringList() << 0 << 0;
    QTest::newRow("no :// is ignored") << QStringList{"kelvoran:login?auth=abc"} << null << true
                                       << null << null << null << null << QStringList() << 0 << 0;
}

void TestApplication::invoke()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, ticket);
    QFETCH(bool, loginActive);
    QFETCH(int, starts);
    QFETCH(int, handlerCalls);
    const auto orNull = [](const QString &s) { return s == "<null>" ? Value::null() : Value(s); };

    // An earlier launch left its fields behind.
    Application::onInvoke({"kelvoran://earlier/x?auth=old"});
    // Proves that the earlier launch did fill the fields. Without this, a row that expects null
    // would also pass on fields that were never set.
    QCOMPARE(Controller::INVOKE_PAGE.toString(), QString("earlier"));

    SpyLogin *login = nullptr;
    // The view, the ticket and the handler are put in place only after the earlier launch, so that
    // launch cannot add to shown, starts or calls.
    if (loginActive)
        login = static_cast<SpyLogin *>(nav.push(&SpyLogin::staticMetaObject));
    CurrentUser::ticket = orNull(ticket);
    int calls = 0;
    Application::setOnInvokeHandler([&calls] { ++calls; });

    Application::onInvoke(arguments);

    QFETCH(QString, uri);
    QFETCH(QString, page);
    QFETCH(QString, loginView);
    QFETCH(QString, ssoUrl);
    QVERIFY(Controller::INVOKE_URI.strictEquals(orNull(uri)));
    QVERIFY(Controller::INVOKE_PAGE.strictEquals(orNull(page)));
    QVERIFY(Controller::INVOKE_LOGIN_VIEW.strictEquals(orNull(loginView)));
    QVERIFY(Controller::INVOKE_LOGIN_SSO_URL.strictEquals(orNull(ssoUrl)));
    // Path and parameters have no column of their own; they are checked only where the launch must
    // reset everything.
    if (uri == "<null>") {
        QVERIFY(Controller::INVOKE_PATH.isNull());
        QVERIFY(Controller::INVOKE_PARAMETERS.isNull());
    }
    // Rows without a login view skip this block, so their "shown" and "starts" values are not
    // compared.
    if (login) {
        QTEST(login->shown, "shown");
        QCOMPARE(login->starts.size(), starts);
        for (bool force : login->starts)
            QVERIFY(!force);
    }
    QCOMPARE(calls, handlerCalls);
}

void TestApplication::invokeFromTheSchemeHandlerAndTheCommandLine()
{
    QSignalSpy invoked(AppRuntime::instance(), &AppRuntime::invoke);
    // An address of our scheme opened in this process reaches the launch handling.
    QVERIFY(QDesktopServices::openUrl(QUrl("kelvoran://home/p?x=1")));
    // Compared without waiting: the launch has been handled by the time openUrl() returns.
    QCOMPARE(invoked.size(), 1);
    QCOMPARE(Controller::INVOKE_PAGE.toString(), QString("home"));
    QCOMPARE(Controller::INVOKE_PATH.toString(), QString("/p"));
    QCOMPARE(Controller::INVOKE_PARAMETERS["x"].toInt(), 1);

    // The command line arrives as one invoke on the event loop.
    AppRuntime::instance()->setLaunchArguments({"kelvoran://start"});
    // Only queues the invoke. The page is still "home" on the next line and turns into "start"
    // once the event loop runs.
    AppRuntime::instance()->deliverLaunchArguments();
    QCOMPARE(Controller::INVOKE_PAGE.toString(), QString("home"));
    QTRY_COMPARE_WITH_TIMEOUT(Controller::INVOKE_PAGE.toString(), QString("start"), 1000);
}

void TestApplication::uncaughtErrorInATimer()
{
    KorvaneServices::APP_WEBSERVICE = "Oefen";
    // Gives the reset something to undo: persistence is on and a saved state exists before the
    // error is thrown.
    nav.setPersistenceEnabled(true);
    QVERIFY(nav.saveState());
    View *current = nav.activeView();

    // Exceptions must not travel through Qt's event loop, so the callback throws inside
    // Guard::run(), which turns the error into a notice.
    QTimer::singleShot(0, this, [] { Guard::run([] { throw Error("kapot"); }); });
    QTRY_COMPARE_WITH_TIMEOUT(lastTitle(), QString("Onvoorziene fout"), 1000);
    const List n = Utils::notifier()->notifications();
    const Value notice = n.at(n.length() - 1);
    QCOMPARE(notice["message"].toString(), QString("Er is een onvoorziene fout opgetreden. kapot"));
    QCOMPARE(notice["type"].toInt(), Notifier::NOTIFY_ERROR);

    // The reset: persistence off and forgotten, no server in memory; the screen stays.
    QCOMPARE(KorvaneServices::APP_WEBSERVICE, QString());
    QVERIFY(!nav.persistenceEnabled());
    QVERIFY(!nav.persistenceManager()->hasProperty("navigatorState"));
    QCOMPARE(nav.activeView(), current);

    // And the application runs on: the next timer still fires.
    bool fired = false;
    QTimer::singleShot(0, this, [&fired] { fired = true; });
    QTRY_VERIFY_WITH_TIMEOUT(fired, 1000);
}

void TestApplication::backgroundAndForeground()
{
    QQuickWindow window;
    window.resize(200, 200);
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    AppRuntime *runtime = AppRuntime::instance();
    runtime->watchWindow(&window);
    QTRY_VERIFY_WITH_TIMEOUT(runtime->isActive(), 1000);
    // The spies are made after the runtime has become active, so the first activation is not
    // counted and both totals start at zero.
    QSignalSpy deactivated(runtime, &AppRuntime::deactivate);
    QSignalSpy activated(runtime, &AppRuntime::activate);

    // The desktop's way to the background: the window minimised, or the application inactive.
    window.showMinimized();
    QTRY_COMPARE_WITH_TIMEOUT(deactivated.size(), 1, 1000);
    QCOMPARE(Application::frameRate(), Application::FRAME_RATE_BACKGROUND);
    window.showNormal();
    QTRY_COMPARE_WITH_TIMEOUT(activated.size(), 1, 1000);
    QCOMPARE(Application::frameRate(), Application::FRAME_RATE_ACTIVE);
    // Counted again at the end: minimising and restoring once must give exactly one signal each
    // way, with no extra one from the restore.
    QCOMPARE(deactivated.size(), 1);
    QCOMPARE(activated.size(), 1);
    // The window is a local while the runtime lives on, so the runtime has to let go of it before
    // it is destroyed.
    runtime->watchWindow(nullptr);
}

void TestApplication::laterLaunchGoesToTheRunningApplication()
{
    // The process id keeps test runs that go on side by side from claiming the same name.
    const QString name = QStringLiteral("kelvoran-test-%1").arg(QCoreApplication::applicationPid());
    AppRuntime *runtime = AppRuntime::instance();
    QVERIFY(!AppRuntime::sendToRunning(name, {"kelvoran://home"})); // nobody runs yet
    QCOMPARE(runtime->claimSingleInstance(name), AppRuntime::Claim::Ours);

    // A second launch with a link hands it over; the running one raises it as an invoke, which
    // fills the launch fields.
    QSignalSpy invoked(runtime, &AppRuntime::invoke);
    QVERIFY(AppRuntime::sendToRunning(name, {"kelvoran://profiel/3?x=1"}));
    QTRY_COMPARE_WITH_TIMEOUT(invoked.count(), 1, 2000);
    QCOMPARE(invoked.at(0).at(0).toStringList(), QStringList{"kelvoran://profiel/3?x=1"});
    QTRY_COMPARE_WITH_TIMEOUT(Controller::INVOKE_PAGE.toString(), QString("profiel"), 1000);

    // Anything but a list of texts is ignored.
    QLocalSocket junk;
    // A raw socket goes round sendToRunning(), which takes a list of texts and so cannot send
    // anything else.
    junk.connectToServer(AppRuntime::instanceFolder() + u'/' + name);
    QVERIFY(junk.waitForConnected(500));
    // Works as a check too: Qt Test fails the test when an announced message does not appear.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("no list of texts"));
    junk.write("{\"niet\": \"een lijst\"}");
    junk.flush();
    junk.disconnectFromServer();
    // That nothing happens cannot be polled for, so the loop gets a fixed time in which a wrong
    // invoke would show up.
    QTest::qWait(100);
    QCOMPARE(invoked.count(), 1);
}

QTEST_MAIN(TestApplication)
#include "tst_application.moc"
