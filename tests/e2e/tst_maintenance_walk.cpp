#include "init.h"
#include "kelvoran.h"
#include "kelvoranbackend.h"
#include "korvaneservices.h"
#include "loginview.h"
#include "notifier.h"
#include "update.h"
#include "utils.h"

#include "runtime/clock.h"

#include <QQuickItem>
#include <QStandardPaths>
#include <QtTest>

#include "quickitems.h"

// A maintenance window on the local back-end, walked with a set clock: the warning ahead of it,
// the maintenance view inside it, and a new start-up to the login once it has passed.
class TestMaintenanceWalk : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }
    void cleanupTestCase() { Clock::reset(); }
    void warningThenUpdateThenNewStart();

private:
    static QString lastMessage(const QString &title)
    {
        QString out;
        for (const Value &n : Utils::notifier()->notifications().items())
            if (n["title"].toString() == title)
                out = n["message"].toString();
        return out;
    }
};

void TestMaintenanceWalk::warningThenUpdateThenNewStart()
{
    KelvoranBackend backend;
    QString problem;
    QVERIFY2(backend.start(0, QString(), QString(), &problem), qPrintable(problem));
    qputenv("KELVORAN_CONFIG_SERVER_URL", backend.configUrl().toString().toUtf8());
    backend.setFile("status/oefen.xml",
                    "<?xml version=\"1.0\"?><status>{{UPDATE}}<important><nl>&lt;p&gt;Wij voeren "
                    "&lt;b&gt;onderhoud&lt;/b&gt; uit.&lt;/p&gt;</nl></important></status>");

    // Whole seconds, as the status file writes them; the clock stands still unless moved.
    const QDateTime t0 = QDateTime::fromSecsSinceEpoch(QDateTime::currentSecsSinceEpoch());
    Clock::setFixed(t0);
    const QDateTime begin = t0.addSecs(45 * 60);
    const QDateTime end = t0.addSecs(75 * 60);
    backend.setMaintenance(begin, end);

    Kelvoran app;
    app.start();
    QTRY_VERIFY_WITH_TIMEOUT(qobject_cast<LoginView *>(app.navigator()->activeView()), 5000);
    auto *firstLogin = app.navigator()->activeView();
    QVERIFY(KorvaneServices::serverStatusTimer()->isActive());

    // A tick 45 minutes ahead of the window: the warning.
    KorvaneServices::checkServerStatus();
    QTRY_VERIFY_WITH_TIMEOUT(!lastMessage("Update informatie").isEmpty(), 3000);
    const QString at =
        begin.date() == t0.date() ? begin.toString("HH:mm") : begin.toString("dd/MM HH:mm");
    QCOMPARE(lastMessage("Update informatie"),
             "Er zal om " + at
                 + " een update plaatsvinden. Over 45 minuten wordt de sessie automatisch "
                   "beëindigd. Er wordt geadviseerd wijzigingen op te slaan en de werkzaamheden na "
                   "de update te hervatten.");
    QCOMPARE(app.navigator()->activeView(), firstLogin);

    // Inside the window: the maintenance view with the file's text and the expected end.
    Clock::setFixed(t0.addSecs(50 * 60));
    KorvaneServices::checkServerStatus();
    QTRY_VERIFY_WITH_TIMEOUT(qobject_cast<Update *>(app.navigator()->activeView()), 3000);
    auto *update = qobject_cast<Update *>(app.navigator()->activeView());
    QVERIFY(!KorvaneServices::serverStatusTimer()->isActive());
    const QDateTime now = Clock::now();
    const QString until = end.date() == now.date() ? end.toString("HH:mm")
        : end.date().year() == now.date().year()   ? end.toString("dd/MM HH:mm")
                                                   : end.toString("dd/MM/yyyy HH:mm");
    const QString expected = "Wij voeren onderhoud uit.\n\nDe update zal naar verwachting " + until
        + " gereed zijn.\n\nAls de update klaar is zal deze pagina automatisch verdwijnen.";
    QTRY_COMPARE_WITH_TIMEOUT(update->message(), expected, 2000);
    QVERIFY(update->waiting());
    QQuickItem *label = findItem(update->item(), "statusLabel");
    QVERIFY(label);
    QCOMPARE(label->property("text").toString(), expected);

    // Still inside: the view's own tick fetches and stays.
    update->tick();
    QVERIFY(update->busy());
    QTRY_VERIFY_WITH_TIMEOUT(!update->busy(), 3000);
    QCOMPARE(app.navigator()->activeView(), update);

    // One malformed answer in the middle of the window (a proxy's error page): the wait goes on.
    const QByteArray statusFile = backend.file("status/oefen.xml");
    backend.setFile("status/oefen.xml", "<html><body>502 Bad Gateway</body>");
    update->tick();
    QVERIFY(update->busy());
    QTRY_VERIFY_WITH_TIMEOUT(!update->busy(), 3000);
    QCOMPARE(app.navigator()->activeView(), update);
    QVERIFY(update->waiting());
    QCOMPARE(update->message(), expected);
    backend.setFile("status/oefen.xml", statusFile);

    // After the window: a new Init, start-up again, and a new login.
    Clock::setFixed(t0.addSecs(80 * 60));
    update->tick();
    QTRY_VERIFY_WITH_TIMEOUT(qobject_cast<LoginView *>(app.navigator()->activeView())
                                 && app.navigator()->activeView() != firstLogin,
                             5000);
    QVERIFY(!update->waiting());
    const QList<View *> views = app.navigator()->views();
    const int at_update = views.indexOf(update);
    QVERIFY(at_update > 0);
    QVERIFY(qobject_cast<Init *>(views.value(at_update + 1)));
    QVERIFY(KorvaneServices::serverStatusTimer()->isActive());
    QCOMPARE(KorvaneServices::serverStatusLastNotify, 0);
}

QTEST_MAIN(TestMaintenanceWalk)
#include "tst_maintenance_walk.moc"
