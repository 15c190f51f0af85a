/*
 * Drives the Update view on a real Navigator and watches when its wait ends. A test hands a status
 * XML to KorvaneServices first and pushes the view after that, because the view's first check
 * builds its text from that status or ends the wait at once. Ticks are called by hand and fetch
 * from a local HoldServer, which can keep answers back until told to send them. A closed window
 * leads to Init, a failed fetch to ConfigError. Clock, addresses and URL opener are static, so
 * init and cleanup set them again around each test.
 */
#include "controller.h"
#include "errorviews.h"
#include "init.h"
#include "korvaneservices.h"
#include "update.h"
#include "utils.h"

#include "holdserver.h"
#include "runtime/clock.h"
#include "runtime/navigator.h"

#include <QStandardPaths>
#include <QtTest>

// The maintenance view: its text, the end of the wait, its own polling and its failures.
class TestUpdate : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void closedWindowEndsAtOnce_data();
    void closedWindowEndsAtOnce();
    void text_data();
    void text();
    void tickWithoutAddressFetchesNothing();
    void failedFetchShowsConfigError();
    void everyTickFetchesAndNoAnswerAfterTheEnd();
    void answersComeInTurnUntilTheEnd();
    void fetchesUnderWayStayBounded();
    void contactMail();

private:
    Navigator nav;
    // The cast is unchecked and relies on push returning the view of the type it was given. Call
    // this after handleServerStatusResult, as the first check has already run when it returns.
    Update *pushUpdate()
    {
        auto *view = static_cast<Update *>(nav.push(&Update::staticMetaObject));
        QTest::qWait(0); // the first check runs just after the activation
        QCoreApplication::processEvents();
        return view;
    }
    // The default text is markup escaped for XML: once parsed it is a p element with a b element
    // inside, and the view shows it as plain Wij updaten.
    static QString status(const QString &begin, const QString &end,
                          const QString &nl = "&lt;p&gt;Wij &lt;b&gt;updaten&lt;/b&gt;&lt;/p&gt;")
    {
        return "<status><update><begin_date>" + begin + "</begin_date><end_date>" + end
            + "</end_date></update><important><nl>" + nl + "</nl></important></status>";
    }
    // Counts over the whole stack, not just the active view, so a ConfigError covered by another
    // view is found too. A null entry adds nothing, as qobject_cast gives null for it.
    int configErrors() const
    {
        int n = 0;
        for (View *v : nav.views())
            n += qobject_cast<ConfigError *>(v) != nullptr;
        return n;
    }
    // Compares the exact type: a view of a derived class does not count.
    bool hasView(const QMetaObject *type) const
    {
        for (View *v : nav.views())
            if (v && v->metaObject() == type)
                return true;
        return false;
    }
};

void TestUpdate::initTestCase()
{
    // Sends the standard locations to separate test directories, away from the user's own files.
    QStandardPaths::setTestModeEnabled(true);
    Navigator::setCurrent(&nav);
    // Init's chain, once pushed, fails at once on an empty address.
    KorvaneServices::APP_CONFIG_URL.clear();
}

// Runs before each test and each data row. Views of the last test are dropped, and a plain View is
// put at the bottom of the stack for the others to lie on.
void TestUpdate::init()
{
    nav.popAll();
    nav.push(&View::staticMetaObject);
    // The clock stands at 10:00 today: a window from 09:00 to 12:30 is then open, and one that
    // ended at 09:00 is closed.
    Clock::setFixed(QDateTime(QDate::currentDate(), QTime(10, 0)));
    KorvaneServices::SERVER_STATUS_URL.clear();
    KorvaneServices::APP_CONFIG_URL.clear();
}

// Runs after a failed test as well. The opener set in contactMail holds a reference to a local
// variable of that test, so it must not outlive it.
void TestUpdate::cleanup()
{
    Clock::reset();
    Utils::setUrlOpener({});
}

void TestUpdate::closedWindowEndsAtOnce_data()
{
    QTest::addColumn<QString>("xml");
    QTest::newRow("window closed")
        << status(QDate::currentDate().toString("yyyy-MM-dd") + " 08:00:00",
                  QDate::currentDate().toString("yyyy-MM-dd") + " 09:00:00");
    // Without an update element there is no window to wait for, which counts as closed.
    QTest::newRow("no update element")
        << QString("<status><important><nl>x</nl></important></status>");
}

void TestUpdate::closedWindowEndsAtOnce()
{
    QFETCH(QString, xml);
    QVERIFY(KorvaneServices::handleServerStatusResult(xml));
    HoldServer server;
    QVERIFY(server.open());
    // With a working address set, a fetch would show up as a connection. Zero connections means
    // that the view decided on the status it already had.
    KorvaneServices::SERVER_STATUS_URL = server.url();
    Update *view = pushUpdate();
    QVERIFY(hasView(&Init::staticMetaObject));
    QVERIFY(!view->waiting());
    QCOMPARE(server.connections, 0); // no fetch of its own
}

void TestUpdate::text_data()
{
    const QString today = QDate::currentDate().toString("yyyy-MM-dd");
    const QString tomorrow = QDate::currentDate().addDays(1).toString("yyyy-MM-dd");
    QTest::addColumn<QString>("xml");
    QTest::addColumn<QString>("message");
    const QString tail = "\n\nAls de update klaar is zal deze pagina automatisch verdwijnen.";
    QTest::newRow("ends later today")
        << status(today + " 09:00:00", today + " 12:30:00")
        << "Wij updaten\n\nDe update zal naar verwachting 12:30 gereed zijn." + tail;
    // An empty text leaves the two line breaks that follow it, so the message starts with them.
    QTest::newRow("empty nl") << status(today + " 09:00:00", today + " 12:30:00", "")
                              << "\n\nDe update zal naar verwachting 12:30 gereed zijn." + tail;
    // An end on another day is shown with day and month before the time. On 31 December tomorrow
    // falls in another year, for which this expected text is not meant, so the row is left out.
    if (QDate::currentDate().addDays(1).year() == QDate::currentDate().year())
        QTest::newRow("ends tomorrow") << status(today + " 09:00:00", tomorrow + " 01:15:00")
                                       << "Wij updaten\n\nDe update zal naar verwachting "
                + QDate::currentDate().addDays(1).toString("dd/MM") + " 01:15 gereed zijn." + tail;
}

void TestUpdate::text()
{
    QFETCH(QString, xml);
    QVERIFY(KorvaneServices::handleServerStatusResult(xml));
    Update *view = pushUpdate();
    QCOMPARE(view->title(), QString("Server update"));
    // QTEST compares with the message column of the current row.
    QTEST(view->message(), "message");
    QVERIFY(view->waiting());
    // In milliseconds, so the view polls every ten seconds; the tests call tick themselves rather
    // than wait for that.
    QCOMPARE(view->statusTimer()->interval(), 10000);
    QCOMPARE(nav.activeView(), view);
}

void TestUpdate::tickWithoutAddressFetchesNothing()
{
    const QString today = QDate::currentDate().toString("yyyy-MM-dd");
    QVERIFY(KorvaneServices::handleServerStatusResult(
        status(today + " 09:00:00", today + " 12:30:00")));
    Update *view = pushUpdate();
    // init has cleared the address. The tick then starts no fetch, and this is no failure either:
    // the wait goes on.
    view->tick();
    QVERIFY(!view->busy());
    QVERIFY(view->waiting());
}

void TestUpdate::failedFetchShowsConfigError()
{
    const QString today = QDate::currentDate().toString("yyyy-MM-dd");
    QVERIFY(KorvaneServices::handleServerStatusResult(
        status(today + " 09:00:00", today + " 12:30:00")));
    HoldServer server;
    server.status = 503;
    QVERIFY(server.open());
    KorvaneServices::SERVER_STATUS_URL = server.url();
    Utils::networkAvailable = false; // the view does not look at the flag
    Update *view = pushUpdate();
    view->tick();
    // True at once, as the answer can't come in before the event loop runs again in the QTRY line
    // below.
    QVERIFY(view->busy());
    QTRY_VERIFY_WITH_TIMEOUT(qobject_cast<ConfigError *>(nav.activeView()), 2000);
    QCOMPARE(nav.activeView()->data()["title"].toString(),
             QString("Fout bij laden van configuratie"));
    QVERIFY(!view->busy());
    QVERIFY(!view->waiting());
    Utils::networkAvailable = true;
}

void TestUpdate::everyTickFetchesAndNoAnswerAfterTheEnd()
{
    const QString today = QDate::currentDate().toString("yyyy-MM-dd");
    QVERIFY(KorvaneServices::handleServerStatusResult(
        status(today + " 09:00:00", today + " 12:30:00")));
    HoldServer server;
    // The server accepts connections but keeps its answers, so both fetches stay open until
    // server.answer().
    server.hold = true;
    QVERIFY(server.open());
    KorvaneServices::SERVER_STATUS_URL = server.url();
    Update *view = pushUpdate();
    view->tick();
    view->tick(); // while the first is under way
    QTRY_COMPARE_WITH_TIMEOUT(server.connections, 2, 2000);
    QCOMPARE(view->fetchesUnderWay(), 2);

    // The window passes; the check ends the wait and pushes Init.
    Clock::setFixed(QDateTime(QDate::currentDate(), QTime(13, 0)));
    view->statusCheck();
    QVERIFY(hasView(&Init::staticMetaObject));
    // Ending the wait gives up the open fetches at once, although the server still holds both.
    QCOMPARE(view->fetchesUnderWay(), 0);
    QTest::qWait(200); // Init's own chain runs and fails on its empty address
    // Counted after the pause, so that the ConfigError of Init's own chain is already included and
    // any further one must come from the Update view.
    const int before = configErrors();
    const int views = nav.length();
    // The answers still on their way fail, and count no more: no ConfigError from the view.
    server.status = 500;
    server.answer();
    QTest::qWait(200);
    QCOMPARE(configErrors(), before);
    QCOMPARE(nav.length(), views);
    QVERIFY(!view->busy());
}

void TestUpdate::answersComeInTurnUntilTheEnd()
{
    const QString today = QDate::currentDate().toString("yyyy-MM-dd");
    QVERIFY(KorvaneServices::handleServerStatusResult(
        status(today + " 09:00:00", today + " 12:30:00")));
    HoldServer server;
    server.hold = true;
    QVERIFY(server.open());
    KorvaneServices::SERVER_STATUS_URL = server.url();
    Update *view = pushUpdate();
    view->tick();
    // Waiting for the first connection before the second tick fixes the order in which the server
    // gets the fetches, and so which one answerOne serves first.
    QTRY_COMPARE_WITH_TIMEOUT(server.connections, 1, 2000);
    view->tick();
    QTRY_COMPARE_WITH_TIMEOUT(server.connections, 2, 2000);

    // The first answer still reports the update, with a later end: its own check rebuilds the text.
    server.body = status(today + " 09:00:00", today + " 12:45:00", "").toUtf8();
    server.answerOne();
    QTRY_VERIFY_WITH_TIMEOUT(view->message().contains("12:45"), 2000);
    // One answer settles one fetch; the other stays under way and the wait goes on.
    QCOMPARE(view->fetchesUnderWay(), 1);
    QVERIFY(view->waiting());
    QVERIFY(!hasView(&Init::staticMetaObject));

    // The second finds the window closed and ends the wait: one new Init.
    server.body = QByteArray("<status><important><nl>x</nl></important></status>");
    server.answerOne();
    QTRY_VERIFY_WITH_TIMEOUT(hasView(&Init::staticMetaObject), 2000);
    QVERIFY(!view->waiting());
    QCOMPARE(view->fetchesUnderWay(), 0);
}

void TestUpdate::fetchesUnderWayStayBounded()
{
    const QString today = QDate::currentDate().toString("yyyy-MM-dd");
    QVERIFY(KorvaneServices::handleServerStatusResult(
        status(today + " 09:00:00", today + " 12:30:00")));
    HoldServer server;
    server.hold = true;
    QVERIFY(server.open());
    KorvaneServices::SERVER_STATUS_URL = server.url();
    Update *view = pushUpdate();
    const int most = view->maxFetchesUnderWay();
    // The division gives the whole intervals that fit in the load timeout; two more fetches are
    // allowed on top.
    QCOMPARE(most, Utils::LoadTimeoutMs / Update::StatusInterval + 2);
    // A server that never answers: every tick still fetches, the oldest fetch making room.
    for (int i = 1; i <= most + 3; ++i) {
        view->tick();
        // Each fetch has to reach the server before the next tick, or it might be dropped without
        // having been counted. In the last three rounds the connections still rise while the
        // number under way stays at most.
        QTRY_COMPARE_WITH_TIMEOUT(server.connections, i, 2000);
        QCOMPARE(view->fetchesUnderWay(), qMin(i, most));
    }
    QTest::qWait(100);
    // The dropped fetches end nothing: no ConfigError, and the wait goes on.
    QCOMPARE(configErrors(), 0);
    QVERIFY(view->waiting());
    QVERIFY(view->busy());

    server.body = status(today + " 09:00:00", today + " 12:30:00").toUtf8();
    // Releases the answers still held. They report an open window, so the fetches end but the wait
    // does not.
    server.answer();
    QTRY_COMPARE_WITH_TIMEOUT(view->fetchesUnderWay(), 0, 2000);
    QVERIFY(!view->busy());
    QVERIFY(view->waiting());
    QCOMPARE(configErrors(), 0);
}

void TestUpdate::contactMail()
{
    KorvaneServices::APP_NAME = "Kelvoran";
    KorvaneServices::APP_WEBSERVICE = "Oefen";
    QUrl opened;
    // Takes the place of the real opener: it keeps the address for the checks below and reports
    // success, so no mail program starts.
    Utils::setUrlOpener([&opened](const QUrl &u) {
        opened = u;
        return true;
    });
    // Pushed without pushUpdate: the mail does not depend on the status, so the first check need
    // not have run.
    auto *view = static_cast<Update *>(nav.push(&Update::staticMetaObject));
    view->contactPressed();
    QCOMPARE(opened.scheme(), QString("mailto"));
    // The subject is built from APP_NAME and APP_WEBSERVICE. FullyEncoded keeps the blanks as %20,
    // where the default form of toString would show them decoded.
    QCOMPARE(opened.toString(QUrl::FullyEncoded),
             QString("mailto:helpdesk@korvane.invalid?subject=Update%20Kelvoran%20op%20Oefen"));
}

QTEST_MAIN(TestUpdate)
#include "tst_update.moc"
