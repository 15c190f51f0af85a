#include "dispatcher.h"

#include <QElapsedTimer>
#include <QLoggingCategory>
#include <QProcess>
#include <QtTest>

#include <algorithm>
#include <optional>
#include <vector>

// Time per call in a call block of 200 beside a block of 20, against the local back-end in a
// process of its own (so that its socket is a peer's, as a real back-end's is). The blocks of
// 200 travel in one request of well over 16 KB. Paired runs, the median of the per-pair ratios.
// Prints its figures; fails only when a figure cannot be measured.
class TestBlockBench : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void perCallTimeDoesNotGrowWithTheBlock();

private:
    qint64 blockUs(int calls);

    QProcess m_backend;
    std::unique_ptr<MultiServiceDispatcher> m_dispatcher;
};

void TestBlockBench::initTestCase()
{
    QLoggingCategory::setFilterRules(QStringLiteral("kelvoran.*.debug=false"));
    m_backend.start(KELVORAN_BACKEND_PATH, {"--port", "0"});
    QVERIFY(m_backend.waitForStarted(5000));
    QByteArray line;
    QElapsedTimer t;
    t.start();
    while (!line.contains('\n') && t.elapsed() < 5000) {
        m_backend.waitForReadyRead(50);
        line += m_backend.readAllStandardOutput();
    }
    const int port = line.split('\n').first().trimmed().toInt();
    QVERIFY2(port > 0, line.constData());
    m_dispatcher = std::make_unique<MultiServiceDispatcher>();
    m_dispatcher->initServices(List{Record{
        {"name", "Galdrun"}, {"endpoint", QStringLiteral("http://127.0.0.1:%1/services/oefen/galdrun/amf.php").arg(port)}}});
}

void TestBlockBench::cleanupTestCase()
{
    m_dispatcher.reset();
    m_backend.kill();
    m_backend.waitForFinished(5000);
}

// One block of `calls` echo calls, each with a record of about 120 bytes; -1 when it failed.
qint64 TestBlockBench::blockUs(int calls)
{
    std::optional<bool> done;
    QElapsedTimer t;
    t.start();
    m_dispatcher->startBlock();
    for (int i = 0; i < calls; ++i)
        m_dispatcher->callServiceOperation(
            "Galdrun", "echo",
            List{Record{{"persoon_id", 1000 + i}, {"beoordeling", "V"}, {"aanwezig", true},
                        {"opmerking", QStringLiteral("Ademlucht en verbindingen in orde, oefening %1").arg(i)}}});
    m_dispatcher->endBlock([&](const QList<CallHandle> &) { done = true; },
                           [&](const FaultEvent &) { done = false; });
    QDeadlineTimer deadline(10000);
    while (!done && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 5);
    return done.value_or(false) ? t.nsecsElapsed() / 1000 : -1;
}

void TestBlockBench::perCallTimeDoesNotGrowWithTheBlock()
{
    QVERIFY2(blockUs(20) > 0 && blockUs(200) > 0, "the warm-up blocks failed");   // also opens the channel
    std::vector<double> small, large, ratio;
    for (int i = 0; i < 9; ++i) {
        qint64 s, l;
        if (i % 2 == 0) {
            s = blockUs(20);
            l = blockUs(200);
        } else {
            l = blockUs(200);
            s = blockUs(20);
        }
        QVERIFY2(s > 0 && l > 0, "a block failed");
        small.push_back(double(s) / 20);
        large.push_back(double(l) / 200);
        ratio.push_back(large.back() / small.back());
    }
    const auto median = [](std::vector<double> v) {
        std::sort(v.begin(), v.end());
        return v[v.size() / 2];
    };
    const auto worst = [](const std::vector<double> &v) { return *std::max_element(v.begin(), v.end()); };
    qInfo("call blocks (median of 9 pairs): %.0f us per call in a block of 20, %.0f us per call in a block "
          "of 200 (slowest block of 200: %.1f ms), ratio %.2f",
          median(small), median(large), worst(large) * 200 / 1000, median(ratio));
}

QTEST_GUILESS_MAIN(TestBlockBench)
#include "tst_block_bench.moc"
