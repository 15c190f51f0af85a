#include "kelvoranbackend.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

// Process start to login view, beside process start to a bare window's first frame. The
// application counts as at its login view when the back-end sees the login view's first call
// ("getAuthorities"), which it makes as it opens.
class TestStartupBench : public QObject
{
    Q_OBJECT

private slots:
    void startUpTime();

private:
    qint64 timeBare();
    qint64 timeApplication(KelvoranBackend &backend);
    QProcessEnvironment environment(const QString &configUrl);
    QTemporaryDir home;
};

QProcessEnvironment TestStartupBench::environment(const QString &configUrl)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "offscreen");
    env.insert("HOME", home.path());
    env.insert("XDG_DATA_HOME", home.path() + "/data");
    env.insert("XDG_CONFIG_HOME", home.path() + "/config");
    env.remove("DBUS_SESSION_BUS_ADDRESS");
    if (!configUrl.isEmpty())
        env.insert("KELVORAN_CONFIG_SERVER_URL", configUrl);
    return env;
}

qint64 TestStartupBench::timeBare()
{
    QProcess bare;
    bare.setProcessEnvironment(environment(QString()));
    QElapsedTimer clock;
    clock.start();
    bare.start(KELVORAN_BARE_PATH, QStringList());
    if (!bare.waitForStarted(5000))
        return -1;
    while (!bare.readAllStandardOutput().contains("shown") && clock.elapsed() < 20000)
        bare.waitForReadyRead(20);
    const qint64 ms = clock.elapsed();
    bare.waitForFinished(5000);
    return ms;
}

qint64 TestStartupBench::timeApplication(KelvoranBackend &backend)
{
    backend.clearCalls();
    QProcess app;
    app.setProcessEnvironment(environment(backend.configUrl().toString()));
    QElapsedTimer clock;
    clock.start();
    app.start(KELVORAN_APP_PATH, QStringList());
    if (!app.waitForStarted(5000))
        return -1;
    qint64 ms = -1;
    while (clock.elapsed() < 20000) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        const auto calls = backend.calls();
        if (std::any_of(calls.begin(), calls.end(),
                        [](const KelvoranBackend::Call &c) { return c.operation == "getAuthorities"; })) {
            ms = clock.elapsed();
            break;
        }
    }
    app.kill();
    app.waitForFinished(5000);
    return ms;
}

void TestStartupBench::startUpTime()
{
    QVERIFY(home.isValid());
    KelvoranBackend backend;
    QString error;
    QVERIFY2(backend.start(0, QString(), QString(), &error), qPrintable(error));

    // The better of three runs each, so a busy machine disturbs neither figure much.
    qint64 bare = std::numeric_limits<qint64>::max(), app = std::numeric_limits<qint64>::max();
    for (int i = 0; i < 3; ++i) {
        const qint64 b = timeBare();
        const qint64 a = timeApplication(backend);
        QVERIFY2(b > 0, "the bare window never showed");
        QVERIFY2(a > 0, "the application never reached its login view");
        bare = qMin(bare, b);
        app = qMin(app, a);
    }
    const double ratio = double(app) / double(bare);
    qInfo("start-up: bare window %lld ms, application to login view %lld ms, ratio %.2f (goal < 1.5)",
          bare, app, ratio);
    if (ratio >= 1.5)
        qWarning("start-up ratio %.2f is above the goal of 1.5", ratio);
}

QTEST_MAIN(TestStartupBench)
#include "tst_startup_bench.moc"
