#include "benchfigures.h"
#include "kelvoranbackend.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <algorithm>
#include <vector>

// Process start to the first frame of the login view, beside process start to the first frame of
// a window with one Text item, each in a process of its own and measured from outside; and the
// resident memory of each at that frame. Paired runs (the order swapped every pair), the median
// of the per-pair ratios. Prints its figures; fails only when a figure cannot be measured.
// Beside it, two checks of what that frame does without: the Qt Quick Controls libraries (the
// window and the login road draw without them) and the desktop session's bus.
class TestStartupBench : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void loginFrameLoadsNoControls();
    void loginFrameLeavesTheSessionBusAlone();
    void startUpTimeAndMemory();

private:
    struct Run
    {
        qint64 ms = -1;
        qint64 rssKb = -1;
        QByteArray maps; // the shared libraries mapped at that moment, one a line
    };
    Run run(const QString &program, const QString &configUrl, const QByteArray &line);
    QProcessEnvironment environment(const QString &configUrl);
    QTemporaryDir home;
    KelvoranBackend backend;
    QString configUrl;
};

namespace {

QByteArray mappedLibraries(qint64 pid)
{
    QFile maps(QStringLiteral("/proc/%1/maps").arg(pid));
    if (!maps.open(QIODevice::ReadOnly))
        return QByteArray();
    QList<QByteArray> names;
    for (const QByteArray &line : maps.readAll().split('\n')) {
        const int slash = line.lastIndexOf('/');
        if (slash >= 0 && line.contains(".so")) {
            const QByteArray name = line.mid(slash + 1);
            if (!names.contains(name))
                names.append(name);
        }
    }
    return names.join('\n');
}

} // namespace

QProcessEnvironment TestStartupBench::environment(const QString &configUrl)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "offscreen");
    env.insert("HOME", home.path());
    env.insert("XDG_DATA_HOME", home.path() + "/data");
    env.insert("XDG_CONFIG_HOME", home.path() + "/config");
    env.remove("DBUS_SESSION_BUS_ADDRESS");
    if (!configUrl.isEmpty()) {
        env.insert("KELVORAN_CONFIG_SERVER_URL", configUrl);
        env.insert("KELVORAN_STARTUP_PROBE", "1");
    }
    return env;
}

// Starts the program, waits for its line on stdout, reads its memory, ends it. The wait is an
// event loop, so the back-end in this process answers the program the moment it asks (a polling
// wait would add its own delay to every request the program makes before its first frame).
TestStartupBench::Run TestStartupBench::run(const QString &program, const QString &configUrl,
                                            const QByteArray &line)
{
    QProcess process;
    process.setProcessEnvironment(environment(configUrl));
    Run out;
    QByteArray seen;
    QElapsedTimer clock;
    QEventLoop loop;
    connect(&process, &QProcess::readyReadStandardOutput, &loop, [&] {
        seen += process.readAllStandardOutput();
        if (out.ms < 0 && seen.contains(line)) {
            out.ms = clock.elapsed();
            out.rssKb = residentKb(process.processId());
            out.maps = mappedLibraries(process.processId());
            loop.quit();
        }
    });
    connect(&process, &QProcess::finished, &loop, &QEventLoop::quit);
    connect(&process, &QProcess::errorOccurred, &loop, &QEventLoop::quit);
    QTimer::singleShot(15000, &loop, &QEventLoop::quit);
    clock.start();
    process.start(program, QStringList());
    loop.exec();
    process.kill();
    process.waitForFinished(5000);
    return out;
}

void TestStartupBench::initTestCase()
{
    QVERIFY(home.isValid());
    QString error;
    QVERIFY2(backend.start(0, QString(), QString(), &error), qPrintable(error));
    configUrl = backend.configUrl().toString();
}

// The window, the start-up view and the login view with its first child screen are drawn with
// Qt Quick and the kit's own controls alone: the Controls libraries are not even mapped then.
void TestStartupBench::loginFrameLoadsNoControls()
{
    const Run app = run(KELVORAN_APP_PATH, configUrl, "first frame of the login view");
    QVERIFY2(app.ms > 0, "the application never drew its login view");
    QVERIFY2(app.maps.contains("libQt6Quick.so"), app.maps.constData()); // the list is read
    for (const char *library : {"libQt6QuickTemplates2", "libQt6QuickControls2",
                                "libqtquicktemplates2plugin", "libqtquickcontrols2"})
        QVERIFY2(!app.maps.contains(library),
                 qPrintable(QStringLiteral("%1 is loaded at the login view's first frame:\n%2")
                                .arg(QLatin1String(library), QString::fromLatin1(app.maps))));
}

// The keep-awake request to the session's screen saver goes out only after the login view's first
// frame: its trace comes after the frame's line in the one output stream.
void TestStartupBench::loginFrameLeavesTheSessionBusAlone()
{
    QProcess process;
    QProcessEnvironment env = environment(configUrl);
    env.insert("QT_LOGGING_RULES", "kelvoran.runtime.debug=true");
    process.setProcessEnvironment(env);
    process.setProcessChannelMode(QProcess::MergedChannels);
    QByteArray seen;
    QEventLoop loop;
    connect(&process, &QProcess::readyRead, &loop, [&] {
        seen += process.readAll();
        if (seen.contains("keep awake"))
            loop.quit();
    });
    connect(&process, &QProcess::finished, &loop, &QEventLoop::quit);
    QTimer::singleShot(15000, &loop, &QEventLoop::quit);
    process.start(KELVORAN_APP_PATH, QStringList());
    loop.exec();
    process.kill();
    process.waitForFinished(5000);
    const qsizetype frame = seen.indexOf("first frame of the login view");
    const qsizetype session = seen.indexOf("keep awake");
    QVERIFY2(frame >= 0 && session >= 0, seen.constData());
    QVERIFY2(frame < session, seen.constData());
}

void TestStartupBench::startUpTimeAndMemory()
{
    // One unmeasured run of each first: the files they load are then in the page cache for both.
    run(KELVORAN_BARE_PATH, QString(), "shown");
    run(KELVORAN_APP_PATH, configUrl, "first frame of the login view");

    const int pairs = 15; // enough for a steady median on a shared machine
    std::vector<double> bareMs, appMs, timeRatio, bareRss, appRss, rssRatio;
    for (int i = 0; i < pairs; ++i) {
        Run bare, app;
        if (i % 2 == 0) {
            bare = run(KELVORAN_BARE_PATH, QString(), "shown");
            app = run(KELVORAN_APP_PATH, configUrl, "first frame of the login view");
        } else {
            app = run(KELVORAN_APP_PATH, configUrl, "first frame of the login view");
            bare = run(KELVORAN_BARE_PATH, QString(), "shown");
        }
        QVERIFY2(bare.ms > 0 && bare.rssKb > 0, "the one-Text window never showed");
        QVERIFY2(app.ms > 0 && app.rssKb > 0, "the application never drew its login view");
        bareMs.push_back(bare.ms);
        appMs.push_back(app.ms);
        timeRatio.push_back(double(app.ms) / double(bare.ms));
        bareRss.push_back(bare.rssKb);
        appRss.push_back(app.rssKb);
        rssRatio.push_back(double(app.rssKb) / double(bare.rssKb));
    }
    qInfo("start-up (median of %d pairs): one-Text window %.0f ms, application to the login view's "
          "first "
          "frame %.0f ms, ratio %.2f",
          pairs, median(bareMs), median(appMs), median(timeRatio));
    qInfo("memory at that frame (median): one-Text window %.0f kB, application %.0f kB, ratio %.2f",
          median(bareRss), median(appRss), median(rssRatio));
}

QTEST_MAIN(TestStartupBench)
#include "tst_startup_bench.moc"
