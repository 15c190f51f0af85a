#include "benchfigures.h"
#include "kelvoranbackend.h"

#include <QDataStream>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QProcess>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <algorithm>
#include <chrono>
#include <map>
#include <vector>

// Process start to the first complete frame of the home view after a credentials login against
// the local back-end, beside process start to a window with one Text item that sends the same
// requests bare and draws one frame more once they are answered. Each in a process of its own,
// measured from outside on the same clock (the moment its line arrives); paired runs, the order
// swapped every pair, after one unmeasured run of each; the medians and the median of the
// per-pair ratios, the resident memory of both at that moment, and the application's road as
// a time line. Prints its figures; fails only when a figure cannot be measured.
//
// The application itself is unchanged: a small library loaded into it (bench_login_driver.cpp)
// presses and types on the login view's screens the moment each can be used, and writes when it
// gets where. The requests are the application's own: one run goes through a relay that writes
// down every request (and times it, for the time line), and the yardstick sends those again.
class TestHomeStartBench : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void startToHomeView();

private:
    struct Run
    {
        qint64 ms = -1;      // from the start to the line asked for
        qint64 shownMs = -1; // to the one-Text window's first frame
        qint64 rssKb = -1;
        qint64 startNs = 0;                 // on the monotonic clock
        std::map<QByteArray, qint64> marks; // the driver's, in ns on the monotonic clock
        QByteArray output;
    };
    Run run(const QString &program, const QStringList &arguments, const QString &configUrl,
            const QByteArray &line);
    QTemporaryDir home;
    KelvoranBackend backend;
};

namespace {

qint64 monotonicNs()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// One request as the relay saw it, and when it came and when its answer had gone back whole.
struct Request
{
    QByteArray method, target, contentType, body;
    qint64 sentNs = 0, answeredNs = 0;
    int status = 0;
};

// The length of the head ("...\r\n\r\n") at the start of buffer, 0 when it is not all there;
// the Content-Length and the content type read from it.
qsizetype headOf(const QByteArray &buffer, qint64 *length, QByteArray *contentType = nullptr)
{
    const qsizetype end = buffer.indexOf("\r\n\r\n");
    if (end < 0)
        return 0;
    *length = 0;
    for (const QByteArray &line : buffer.left(end).split('\n')) {
        const qsizetype colon = line.indexOf(':');
        if (colon < 0)
            continue;
        const QByteArray name = line.left(colon).trimmed().toLower();
        if (name == "content-length")
            *length = line.mid(colon + 1).trimmed().toLongLong();
        else if (name == "content-type" && contentType)
            *contentType = line.mid(colon + 1).trimmed();
    }
    return end + 4;
}

// Passes every connection on to the back-end and writes down each request (a GET, HEAD or POST
// with a Content-Length; the application sends no other kind).
class Relay : public QObject
{
public:
    explicit Relay(quint16 target) : m_target(target)
    {
        connect(&m_server, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket *client = m_server.nextPendingConnection())
                pass(client);
        });
        m_server.listen(QHostAddress::LocalHost);
    }
    quint16 port() const { return m_server.serverPort(); }
    QList<Request> requests() const
    {
        QList<Request> out = m_requests;
        std::stable_sort(out.begin(), out.end(),
                         [](const Request &a, const Request &b) { return a.sentNs < b.sentNs; });
        return out;
    }

private:
    struct Connection
    {
        QByteArray fromClient, fromServer;
        QList<qsizetype> waiting; // requests sent on it whose answers have not come back
    };

    void pass(QTcpSocket *client)
    {
        client->setParent(this);
        auto *server = new QTcpSocket(this);
        auto state = std::make_shared<Connection>();
        server->connectToHost(QHostAddress::LocalHost, m_target);
        connect(client, &QTcpSocket::readyRead, this, [this, client, server, state] {
            const QByteArray bytes = client->readAll();
            state->fromClient += bytes;
            server->write(bytes);
            for (;;) {
                qint64 length = 0;
                Request r;
                const qsizetype head = headOf(state->fromClient, &length, &r.contentType);
                if (!head || state->fromClient.size() < head + length)
                    break;
                const QByteArray line = state->fromClient.left(state->fromClient.indexOf("\r\n"));
                r.method = line.split(' ').value(0);
                r.target = line.split(' ').value(1);
                r.body = state->fromClient.mid(head, length);
                r.sentNs = monotonicNs();
                state->fromClient.remove(0, head + length);
                state->waiting.append(m_requests.size());
                m_requests.append(r);
            }
        });
        connect(server, &QTcpSocket::readyRead, this, [this, client, server, state] {
            const QByteArray bytes = server->readAll();
            state->fromServer += bytes;
            client->write(bytes);
            while (!state->waiting.isEmpty()) {
                qint64 length = 0;
                const qsizetype head = headOf(state->fromServer, &length);
                Request &r = m_requests[state->waiting.first()];
                if (r.method == "HEAD")
                    length = 0;
                if (!head || state->fromServer.size() < head + length)
                    break;
                r.status = state->fromServer.mid(9, 3).toInt();
                r.answeredNs = monotonicNs();
                state->fromServer.remove(0, head + length);
                state->waiting.removeFirst();
            }
        });
        connect(client, &QTcpSocket::disconnected, server, &QTcpSocket::disconnectFromHost);
        connect(server, &QTcpSocket::disconnected, client, &QTcpSocket::disconnectFromHost);
    }

    QTcpServer m_server;
    quint16 m_target;
    QList<Request> m_requests;
};

// What the requests were, one a line: method, address, body size, time and answer.
QString describe(const Request &r, qint64 startNs)
{
    QString what = QString::fromLatin1(r.method + ' ' + r.target);
    if (r.contentType.contains("amf")) {
        // The operations named in an AMF request, as far as they can be read from its bytes.
        QStringList operations;
        for (const char *name : {"getAuthorities", "loginAsUser", "setActiveUser", "getLicenses",
                                 "getLicenseParameters", "isRegisteredUserDevice",
                                 "registerPushDevice", "ticketExists"})
            if (r.body.contains(name))
                operations << QLatin1String(name);
        if (operations.isEmpty() && r.body.contains("flex.messaging.messages.CommandMessage"))
            operations << QStringLiteral("ping");
        what += QStringLiteral(" (%1)").arg(operations.isEmpty() ? QStringLiteral("?")
                                                                 : operations.join(", "));
    }
    return QStringLiteral("%1 ms - %2 ms: %3, %4 bytes sent, answer %5")
        .arg((r.sentNs - startNs) / 1e6, 6, 'f', 1)
        .arg((r.answeredNs - startNs) / 1e6, 6, 'f', 1)
        .arg(what)
        .arg(r.body.size())
        .arg(r.status);
}

const QByteArray HomeLine = "bench-driver: ";
const QList<QByteArray> Marks{"first frame",   "choice screen",  "credentials screen",
                              "login pressed", "home view made", "home view"};

} // namespace

void TestHomeStartBench::initTestCase()
{
    QVERIFY(home.isValid());
    QVERIFY2(QFile::exists(KELVORAN_DRIVER_PATH), KELVORAN_DRIVER_PATH);
    QString error;
    QVERIFY2(backend.start(0, QString(), QString(), &error), qPrintable(error));
}

// Starts the program, waits for the line on stdout, reads its memory, ends it. The wait is an
// event loop, so the back-end (and relay) in this process answer the moment they are asked.
TestHomeStartBench::Run TestHomeStartBench::run(const QString &program,
                                                const QStringList &arguments,
                                                const QString &configUrl, const QByteArray &line)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "offscreen");
    env.insert("HOME", home.path());
    env.insert("XDG_DATA_HOME", home.path() + "/data");
    env.insert("XDG_CONFIG_HOME", home.path() + "/config");
    env.remove("DBUS_SESSION_BUS_ADDRESS");
    if (!configUrl.isEmpty()) {
        env.insert("KELVORAN_CONFIG_SERVER_URL", configUrl);
        env.insert("LD_PRELOAD", KELVORAN_DRIVER_PATH);
        env.insert("KELVORAN_BENCH_USER", KelvoranBackend::sampleUserName());
        env.insert("KELVORAN_BENCH_PASSWORD", KelvoranBackend::samplePassword());
    }
    QProcess process;
    process.setProcessEnvironment(env);
    Run out;
    QElapsedTimer clock;
    QEventLoop loop;
    connect(&process, &QProcess::readyReadStandardOutput, &loop, [&] {
        out.output += process.readAllStandardOutput();
        if (out.shownMs < 0 && out.output.contains("shown\n"))
            out.shownMs = clock.elapsed();
        if (out.ms < 0 && out.output.contains(line)) {
            out.ms = clock.elapsed();
            out.rssKb = residentKb(process.processId());
            loop.quit();
        }
        if (out.output.contains("failed: "))
            loop.quit();
    });
    connect(&process, &QProcess::finished, &loop, &QEventLoop::quit);
    connect(&process, &QProcess::errorOccurred, &loop, &QEventLoop::quit);
    QTimer::singleShot(15000, &loop, &QEventLoop::quit);
    out.startNs = monotonicNs();
    clock.start();
    process.start(program, arguments);
    loop.exec();
    process.kill();
    process.waitForFinished(5000);
    for (const QByteArray &l : out.output.split('\n'))
        if (l.startsWith(HomeLine)) {
            const QByteArray rest = l.mid(HomeLine.size());
            const qsizetype space = rest.indexOf(' ');
            bool ok = false;
            const qint64 ns = rest.left(space).toLongLong(&ok);
            if (ok)
                out.marks[rest.mid(space + 1)] = ns;
        }
    return out;
}

void TestHomeStartBench::startToHomeView()
{
    const QString configUrl = backend.configUrl().toString();
    const QByteArray homeFrame = "home view\n";
    // One unmeasured run first: the files it loads are then in the page cache, its keys made.
    Run warm = run(KELVORAN_APP_PATH, {}, configUrl, homeFrame);
    QVERIFY2(warm.ms > 0, warm.output.constData());

    // The road through the relay: its requests, and a time line of it.
    QList<Request> requests;
    {
        Relay relay(backend.port());
        QVERIFY(relay.port() > 0);
        const QByteArray servers = backend.file("apps/servers.xml");
        backend.setFile(
            "apps/servers.xml",
            QByteArray(servers).replace(
                "{{BASE}}", QStringLiteral("http://127.0.0.1:%1/").arg(relay.port()).toUtf8()));
        const Run recorded =
            run(KELVORAN_APP_PATH, {},
                QStringLiteral("http://127.0.0.1:%1/apps/").arg(relay.port()), homeFrame);
        backend.resetFiles();
        QVERIFY2(recorded.ms > 0, recorded.output.constData());
        requests = relay.requests();
        qInfo("the road through the relay (%lld ms to the home view's frame here), from the "
              "process start:",
              recorded.ms);
        QList<QPair<qint64, QString>> timeLine;
        for (const Request &r : requests)
            timeLine.append({r.sentNs, describe(r, recorded.startNs)});
        for (const QByteArray &m : Marks)
            if (recorded.marks.count(m))
                timeLine.append(
                    {recorded.marks.at(m),
                     QStringLiteral("%1 ms: %2")
                         .arg((recorded.marks.at(m) - recorded.startNs) / 1e6, 6, 'f', 1)
                         .arg(QLatin1String(m))});
        std::stable_sort(timeLine.begin(), timeLine.end(),
                         [](const auto &a, const auto &b) { return a.first < b.first; });
        for (const auto &entry : timeLine)
            qInfo("  %s", qPrintable(entry.second));
    }
    const bool loggedIn = std::any_of(requests.begin(), requests.end(), [](const Request &r) {
        return r.body.contains("loginAsUser");
    });
    QVERIFY2(loggedIn, "the road's requests hold no credentials login");
    const QString requestsFile = home.filePath("requests.bin");
    {
        QFile file(requestsFile);
        QVERIFY(file.open(QIODevice::WriteOnly));
        QDataStream outStream(&file);
        outStream << qint32(requests.size());
        for (const Request &r : requests)
            outStream << r.method
                      << (QStringLiteral("http://127.0.0.1:%1").arg(backend.port()).toUtf8()
                          + r.target)
                      << r.contentType << r.body;
    }
    const QStringList bareArguments{requestsFile};
    Run bareWarm = run(KELVORAN_BARE_PATH, bareArguments, QString(), "answered\n");
    QVERIFY2(bareWarm.ms > 0, bareWarm.output.constData());

    const int pairs = 15;
    std::vector<double> bareMs, bareShownMs, appMs, ratio, bareRss, appRss;
    std::map<QByteArray, std::vector<double>> marks;
    std::vector<double> looking;
    for (int i = 0; i < pairs; ++i) {
        Run bare, app;
        if (i % 2 == 0) {
            bare = run(KELVORAN_BARE_PATH, bareArguments, QString(), "answered\n");
            app = run(KELVORAN_APP_PATH, {}, configUrl, homeFrame);
        } else {
            app = run(KELVORAN_APP_PATH, {}, configUrl, homeFrame);
            bare = run(KELVORAN_BARE_PATH, bareArguments, QString(), "answered\n");
        }
        QVERIFY2(bare.ms > 0 && bare.rssKb > 0, bare.output.constData());
        QVERIFY2(app.ms > 0 && app.rssKb > 0, app.output.constData());
        bareMs.push_back(bare.ms);
        bareShownMs.push_back(bare.shownMs);
        appMs.push_back(app.ms);
        ratio.push_back(double(app.ms) / double(bare.ms));
        bareRss.push_back(bare.rssKb);
        appRss.push_back(app.rssKb);
        for (const auto &[name, ns] : app.marks)
            marks[name].push_back((ns - app.startNs) / 1e6);
        const qsizetype at = app.output.indexOf("looking took ");
        if (at >= 0)
            looking.push_back(app.output.mid(at + 13).split(' ').value(0).toDouble());
    }
    qInfo("start to the home view after a credentials login (median of %d pairs): one-Text window "
          "with the same %lld "
          "requests %.0f ms, application %.0f ms, median of the per-pair ratios %.2f (goal at most "
          "1.5)",
          pairs, qlonglong(requests.size()), median(bareMs), median(appMs), median(ratio));
    qInfo("memory at that moment (median): one-Text window %.0f kB, application %.0f kB",
          median(bareRss), median(appRss));
    QStringList road;
    for (const QByteArray &m : Marks)
        if (marks.count(m))
            road << QStringLiteral("%1 %2 ms")
                        .arg(QLatin1String(m))
                        .arg(median(marks[m]), 0, 'f', 1);
    qInfo("the application's road (medians from the process start): %s; the driver's own looking "
          "%.1f ms",
          qPrintable(road.join(", ")), looking.empty() ? 0.0 : median(looking));
    qInfo("the one-Text window's (medians): shown %.0f ms, its requests answered and drawn %.0f ms",
          median(bareShownMs), median(bareMs));
}

QTEST_MAIN(TestHomeStartBench)
#include "tst_homestart_bench.moc"
