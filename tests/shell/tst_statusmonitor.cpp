/*
 * Feeds status files and failures to the monitor's handlers under a fixed clock, then checks the
 * warnings, the status summary, the view on top and whether the timer still runs. The handlers
 * remember their last warning, the failure count and the last status in static fields, so init()
 * resets these and starts the timer before each data row. The last test makes real fetches to a
 * server that holds its answer, to check overlapping and late ones.
 */
#include "controller.h"
#include "errorviews.h"
#include "korvaneservices.h"
#include "notifier.h"
#include "update.h"
#include "utils.h"

#include "holdserver.h"
#include "runtime/clock.h"
#include "runtime/navigator.h"

#include <QStandardPaths>
#include <QtTest>

// The server status monitor: warnings before a maintenance window, the maintenance view inside
// it, and the failure count. Ticks are run by calling the handlers directly, with a set clock.
class TestStatusMonitor : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    // Runs after each data row, so a fixed time does not carry over into the next one.
    void cleanup() { Clock::reset(); }
    void warnings_data();
    void warnings();
    void summary_data();
    void summary();
    void insideTheWindowPushesUpdate();
    void failures_data();
    void failures();
    void oneFetchInFlightAndLateAnswersDropped();

private:
    Navigator nav;
    QStringList warningMessages() const;
    // Builds a status file with one maintenance window. The markup in the nl element is escaped,
    // so it is read as text and not as child elements.
    static QByteArray statusXml(const QDateTime &begin, const QDateTime &end)
    {
        const QString f = "yyyy-MM-dd HH:mm:ss";
        return "<status><update><begin_date>" + begin.toString(f).toUtf8()
            + "</begin_date><end_date>" + end.toString(f).toUtf8()
            + "</end_date></update><important><nl>&lt;p&gt;Onderhoud&lt;/p&gt;</nl>"
              "</important></status>";
    }
};

void TestStatusMonitor::initTestCase()
{
    QStandardPaths::setTestModeEnabled(true);
    Navigator::setCurrent(&nav);
    KorvaneServices::initServerStatusMonitor();
    // The interval is in milliseconds: one tick every ten seconds.
    QCOMPARE(KorvaneServices::serverStatusTimer()->interval(), 10000);
}

void TestStatusMonitor::init()
{
    nav.popAll();
    nav.push(&View::staticMetaObject);
    // Forgets the last warning; otherwise a row that starts at the same minute as the previous one
    // ended would stay silent.
    KorvaneServices::serverStatusLastNotify = 0;
    KorvaneServices::serverStatusErrors = 0;
    KorvaneServices::SERVER_STATUS = Value();
    Utils::networkAvailable = true;
    // The timer must be running, as several tests check that it was stopped and answers to a
    // stopped monitor are dropped.
    KorvaneServices::serverStatusTimer()->start();
}

// Picks out the maintenance warnings by their title. Notices from earlier rows are still among
// them, so the caller skips those it counted beforehand.
QStringList TestStatusMonitor::warningMessages() const
{
    QStringList out;
    for (const Value &n : Utils::notifier()->notifications().items())
        if (n["title"].toString() == "Update informatie")
            out << n["message"].toString();
    return out;
}

void TestStatusMonitor::warnings_data()
{
    QTest::addColumn<QList<double>>("minutesAhead"); // the begin seen from each fetch
    QTest::addColumn<QList<int>>("warned");          // the minutes of the warnings given
    // The first sighting warns at whatever minute it is, here 45. After that only 30, 15, 5, 2 and
    // 1 warn, each once: the second 30, 2 and 1 are silent, and so are 44, 29, 10 and 4.
    QTest::newRow("45 ahead, then every listed value once")
        << QList<double>{45, 44, 30, 30, 29, 15, 10, 5, 4, 2, 2, 1, 1}
        << QList<int>{45, 30, 15, 5, 2, 1};
    // 59.6 rounds to 60 and so is still too early; 59 is the first value inside the hour and warns
    // as the first sighting.
    QTest::newRow("60 away is not yet starting; 59 warns")
        << QList<double>{60, 59.6, 59} << QList<int>{59};
    // A third of a minute rounds to 0, and no warning is given for zero minutes.
    QTest::newRow("20 seconds away rounds to 0") << QList<double>{20.0 / 60} << QList<int>{};
    // 29.5 rounds up to 30 and warns; 30.4 rounds down to the same 30, which has already been
    // warned about.
    QTest::newRow("halves round upward") << QList<double>{29.5, 30.4} << QList<int>{30};
    QTest::newRow("first sighting at 1 minute") << QList<double>{1.2} << QList<int>{1};
}

void TestStatusMonitor::warnings()
{
    QFETCH(QList<double>, minutesAhead);
    QFETCH(QList<int>, warned);
    const QDateTime begin(QDate(2031, 3, 4), QTime(14, 30));
    const QByteArray xml = statusXml(begin, begin.addSecs(3600));
    const int before = warningMessages().size();
    for (double m : minutesAhead) {
        // Minutes become milliseconds: 29.5 gives 1770000, so the clock stands at 14:00:30 for a
        // begin at 14:30. The file stays the same and only the clock moves.
        Clock::setFixed(begin.addMSecs(-qint64(m * 60000)));
        KorvaneServices::checkServerStatusResult(QString::fromUtf8(xml));
    }
    const QStringList got = warningMessages().mid(before);
    // Checked before the loop, which would otherwise index past the end of a shorter list.
    QCOMPARE(got.size(), warned.size());
    for (int i = 0; i < warned.size(); ++i) {
        const int m = warned.at(i);
        QCOMPARE(
            got.at(i),
            QString("Er zal om 14:30 een update plaatsvinden. Over %1 %2 wordt de sessie "
                    "automatisch beëindigd. Er wordt geadviseerd wijzigingen op te slaan en de "
                    "werkzaamheden na de update te hervatten.")
                .arg(m)
                .arg(m == 1 ? "minuut" : "minuten"));
    }
    QCOMPARE(nav.length(), 1); // no maintenance view before the begin
}

void TestStatusMonitor::summary_data()
{
    QTest::addColumn<QByteArray>("xml");
    QTest::addColumn<bool>("empty");
    QTest::addColumn<bool>("starting");
    QTest::addColumn<bool>("updating");
    const QByteArray now = "2031-03-04 12:00:00";
    // Without an update element the summary has no keys at all, which differs from a summary whose
    // flags are both false.
    QTest::newRow("no update element")
        << QByteArray("<status><important/></status>") << true << false << false;
    QTest::newRow("inside") << QByteArray(
        "<status><update><begin_date>2031-03-04 11:00:00</begin_date>"
        "<end_date>2031-03-04 13:00:00</end_date></update></status>")
                            << false << false << true;
    // Dates with a T between day and time are read as well as those with a space.
    QTest::newRow("ISO dates") << QByteArray(
        "<status><update><begin_date>2031-03-04T11:50:00</begin_date>"
        "<end_date>2031-03-04T12:10:00</end_date></update></status>")
                               << false << false << true;
    QTest::newRow("end passed") << QByteArray(
        "<status><update><begin_date>2031-03-04 10:00:00</begin_date>"
        "<end_date>2031-03-04 11:00:00</end_date></update></status>")
                                << false << false << false;
    // The begin has passed, but without a readable end the window cannot count as open.
    QTest::newRow("unreadable end")
        << QByteArray("<status><update><begin_date>2031-03-04 11:00:00</begin_date>"
                      "<end_date>morgen</end_date></update></status>")
        << false << false << false;
    QTest::newRow("update as text")
        << QByteArray("<status><update>gepland</update></status>") << false << false << false;
    // A repeated element no longer gives a single record with dates, so both flags stay false
    // although the first window contains the set time.
    QTest::newRow("two update elements")
        << QByteArray("<status><update><begin_date>2031-03-04 11:00:00</begin_date>"
                      "<end_date>2031-03-04 13:00:00</end_date></update><update/>"
                      "</status>")
        << false << false << false;
    // The begin is 20 minutes after the set time of 12:00, so the update is starting but not yet
    // going on.
    QTest::newRow("within the hour")
        << QByteArray("<status><update><begin_date>2031-03-04 12:20:00</begin_date>"
                      "<end_date>2031-03-04 13:00:00</end_date></update></status>")
        << false << true << false;
}

void TestStatusMonitor::summary()
{
    QFETCH(QByteArray, xml);
    Clock::setFixed(QDateTime(QDate(2031, 3, 4), QTime(12, 0)));
    // True means the file could be read; that holds for the rows without a usable window too.
    QVERIFY(KorvaneServices::handleServerStatusResult(QString::fromUtf8(xml)));
    const Record s = KorvaneServices::getServerStatus();
    QTEST(s.keys().isEmpty(), "empty");
    QTEST(s["starting"].toBool(), "starting");
    QTEST(s["updating"].toBool(), "updating");
}

void TestStatusMonitor::insideTheWindowPushesUpdate()
{
    const QDateTime begin(QDate(2031, 3, 4), QTime(14, 30));
    // One minute past the begin lies inside the window, so the maintenance view comes up and the
    // timer stops.
    Clock::setFixed(begin.addSecs(60));
    KorvaneServices::checkServerStatusResult(
        QString::fromUtf8(statusXml(begin, begin.addSecs(3600))));
    QVERIFY(qobject_cast<Update *>(nav.activeView()));
    QVERIFY(!KorvaneServices::serverStatusTimer()->isActive());
}

void TestStatusMonitor::failures_data()
{
    QTest::addColumn<QString>(
        "sequence"); // F failed, S succeeded, O failed while offline, M malformed
    QTest::addColumn<bool>("statusError");
    QTest::addColumn<int>("errors");
    // The success sets the count back to zero, so the two failures after it give 2 and not 4.
    QTest::newRow("F F S F F") << "FFSFF" << false << 2;
    QTest::newRow("F F F") << "FFF" << true << 3;
    // Only the first and last count. The three failures in between happen without a network and
    // say nothing about the server.
    QTest::newRow("failures while unreachable not counted") << "FOOOF" << false << 2;
    QTest::newRow("offline leaves the count") << "FFOF" << true << 3;
    // One failed fetch and two unreadable files make 3, the number at which the error view comes
    // and the timer stops.
    QTest::newRow("malformed file counts as a failure") << "FMM" << true << 3;
}

void TestStatusMonitor::failures()
{
    QFETCH(QString, sequence);
    // Switched on first, so that the check at the end shows the error switched it off.
    nav.setPersistenceEnabled(true);
    const QByteArray ok = "<status><important><nl>geen</nl></important></status>";
    for (QChar c : sequence) {
        Utils::networkAvailable = c != u'O';
        if (c == u'S')
            KorvaneServices::checkServerStatusResult(QString::fromUtf8(ok));
        else if (c == u'M')
            KorvaneServices::checkServerStatusResult("<status><update>");
        else
            KorvaneServices::checkServerStatusError("Error #1: Connection refused URL: x");
    }
    QFETCH(bool, statusError);
    QTEST(KorvaneServices::serverStatusErrors, "errors");
    auto *view = qobject_cast<StatusError *>(nav.activeView());
    QCOMPARE(view != nullptr, statusError);
    QCOMPARE(KorvaneServices::serverStatusTimer()->isActive(), !statusError);
    if (view) {
        QCOMPARE(view->data()["title"].toString(), QString("Fout bij laden van status"));
        QCOMPARE(view->data()["type"].toInt(), Notifier::NOTIFY_ERROR);
        QVERIFY(!view->data()["message"].toString().isEmpty());
        QVERIFY(!nav.persistenceEnabled());
    }
}

void TestStatusMonitor::oneFetchInFlightAndLateAnswersDropped()
{
    HoldServer server;
    server.hold = true;
    QVERIFY(server.open());
    KorvaneServices::SERVER_STATUS_URL = server.url();
    KorvaneServices::checkServerStatus();
    KorvaneServices::checkServerStatus(); // the next tick while the first is unanswered
    QTRY_COMPARE_WITH_TIMEOUT(server.connections, 1, 2000);
    // Gives a second connection the time to appear; the wait above ends as soon as the first is
    // there.
    QTest::qWait(100);
    QCOMPARE(server.connections, 1);
    QVERIFY(KorvaneServices::serverStatusFetching());

    // The monitor stops (a failed configuration load); the answer that comes after counts no more.
    const QDateTime begin(QDate(2031, 3, 4), QTime(14, 30));
    Clock::setFixed(begin.addSecs(60));
    // The answer describes a window that is open at the set time, so it would push the maintenance
    // view if it were evaluated.
    server.body = statusXml(begin, begin.addSecs(3600));
    // Must come before the answer is released, as the test is about an answer that arrives after
    // the stop.
    KorvaneServices::stopServerStatusMonitor();
    server.answer();
    QTest::qWait(200);
    QCOMPARE(nav.length(), 1);
    QVERIFY(!KorvaneServices::SERVER_STATUS.isRecord());

    // Running again, a fetch that answers is evaluated.
    KorvaneServices::serverStatusTimer()->start();
    KorvaneServices::checkServerStatus();
    // A second connection shows that the dropped answer did not leave the monitor believing a
    // fetch is still under way.
    QTRY_COMPARE_WITH_TIMEOUT(server.connections, 2, 2000);
    server.answer();
    QTRY_VERIFY_WITH_TIMEOUT(qobject_cast<Update *>(nav.activeView()), 2000);
    // init() does not reset this address, so it is cleared here.
    KorvaneServices::SERVER_STATUS_URL.clear();
}

QTEST_MAIN(TestStatusMonitor)
#include "tst_statusmonitor.moc"
