#include "benchfigures.h"
#include "dispatcher.h"

#include "amf/amf0.h"
#include "amf/amfmessages.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLoggingCategory>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QProcess>
#include <QTimer>
#include <QtTest>

#include <algorithm>
#include <map>
#include <random>
#include <vector>

// Against the local back-end in a process of its own (so that its socket is a peer's, as a real
// back-end's is): the time per call in call blocks of N = 1 to 500 beside a block of 20, whose
// answers grow from a few hundred bytes to about 60 KB; and single calls whose answers are 4 KB
// to 64 KB beside a 4 KB one. Every answer is checked against what was asked. Rounds visit the
// sizes in a different order each time (shuffled); per size the median, and the median of the
// per-round ratios to the block of 20 or to the 4 KB answer. Prints its figures; fails only when a
// figure cannot be measured (a call that fails or answers something else).
class TestBlockBench : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void blocksOfOneToFiveHundred();
    void answersOfFourToSixtyFourKilobytes();

private:
    static Record echoRecord(int i);
    qint64 blockUs(int calls);
    qint64 sizedUs(int kilobytes);
    qint64 answerBytes(const QList<QPair<QString, List>> &calls);
    bool control(const QJsonObject &script);
    static QString payload(int kilobytes);
    static QString payloadOperation(int kilobytes)
    {
        return QStringLiteral("payload%1k").arg(kilobytes);
    }

    QProcess m_backend;
    QNetworkAccessManager m_network;
    QUrl m_base;
    QByteArray m_token;
    std::unique_ptr<MultiServiceDispatcher> m_dispatcher;
};

namespace {

constexpr int Rounds = 9;
const QList<int> BlockSizes{1, 2, 5, 10, 20, 50, 100, 120, 150, 175, 200, 300, 400, 500};
const QList<int> AnswerSizes{4, 8, 16, 24, 32, 40, 48, 56, 64};

// The sizes in the order of this round: shuffled, the same way in every run, so that no size
// always follows the same other (a small call right after a large answer is slower).
QList<int> orderOf(QList<int> sizes, int round)
{
    std::mt19937 shuffle(round + 1);
    std::shuffle(sizes.begin(), sizes.end(), shuffle);
    return sizes;
}

// Waits in the event loop, asleep until an event comes, until finish() or the time is up.
class Wait
{
public:
    void finish()
    {
        m_done = true;
        m_loop.quit();
    }
    bool done() const { return m_done; }
    bool exec(int timeoutMs)
    {
        if (!m_done) {
            QTimer::singleShot(timeoutMs, &m_loop, &QEventLoop::quit);
            m_loop.exec();
        }
        return m_done;
    }

private:
    QEventLoop m_loop;
    bool m_done = false;
};

bool finished(QNetworkReply *reply)
{
    Wait wait;
    QObject::connect(reply, &QNetworkReply::finished, [&wait] { wait.finish(); });
    if (reply->isFinished())
        wait.finish();
    return wait.exec(5000) && reply->error() == QNetworkReply::NoError;
}

} // namespace

void TestBlockBench::initTestCase()
{
    QLoggingCategory::setFilterRules(QStringLiteral("kelvoran.*.debug=false"));
    m_backend.start(KELVORAN_BACKEND_PATH, {"--port", "0"});
    QVERIFY(m_backend.waitForStarted(5000));
    QByteArray out;
    QElapsedTimer t;
    t.start();
    while (!out.contains("control token: ") && t.elapsed() < 5000) {
        m_backend.waitForReadyRead(50);
        out += m_backend.readAllStandardOutput();
    }
    while (!out.endsWith('\n') && t.elapsed() < 5000) {
        m_backend.waitForReadyRead(50);
        out += m_backend.readAllStandardOutput();
    }
    const QList<QByteArray> lines = out.split('\n');
    const int port = lines.first().trimmed().toInt();
    for (const QByteArray &line : lines)
        if (line.startsWith("control token: "))
            m_token = line.mid(15).trimmed();
    QVERIFY2(port > 0 && !m_token.isEmpty(), out.constData());
    m_base = QUrl(QStringLiteral("http://127.0.0.1:%1/").arg(port));
    m_dispatcher = std::make_unique<MultiServiceDispatcher>();
    m_dispatcher->initServices(List{Record{
        {"name", "Galdrun"}, {"endpoint", m_base.toString() + "services/oefen/galdrun/amf.php"}}});
    // The answers of the sized calls, scripted once.
    for (int kb : AnswerSizes)
        QVERIFY(control(QJsonObject{{"action", "answer"},
                                    {"service", "Galdrun"},
                                    {"operation", payloadOperation(kb)},
                                    {"result", payload(kb)}}));
}

void TestBlockBench::cleanupTestCase()
{
    m_dispatcher.reset();
    m_backend.kill();
    m_backend.waitForFinished(5000);
}

bool TestBlockBench::control(const QJsonObject &script)
{
    QNetworkRequest request(m_base.resolved(QUrl("_control")));
    request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArray("application/json"));
    request.setRawHeader("X-Kelvoran-Control", m_token);
    std::unique_ptr<QNetworkReply> reply(
        m_network.post(request, QJsonDocument(script).toJson(QJsonDocument::Compact)));
    return finished(reply.get());
}

// A text that makes the whole HTTP answer of one call about that many kilobytes.
QString TestBlockBench::payload(int kilobytes)
{
    QString text;
    const int length = kilobytes * 1024 - 300; // the answer's envelope and headers
    text.reserve(length);
    for (int i = 0; i < length; ++i)
        text.append(QChar(u'a' + i % 26));
    return text;
}

// The record of the i-th echo call in a block, about 120 bytes.
Record TestBlockBench::echoRecord(int i)
{
    return Record{
        {"persoon_id", 1000 + i},
        {"beoordeling", "V"},
        {"aanwezig", true},
        {"opmerking", QStringLiteral("Ademlucht en verbindingen in orde, oefening %1").arg(i)}};
}

// The body size of the back-end's answer to these calls in one request, sent bare, untimed.
qint64 TestBlockBench::answerBytes(const QList<QPair<QString, List>> &calls)
{
    AmfPacket packet;
    for (qsizetype i = 0; i < calls.size(); ++i)
        packet.bodies.append({QStringLiteral("null"), QStringLiteral("/%1").arg(i + 1),
                              List{AmfMessages::remoting("Galdrun", calls[i].first, calls[i].second,
                                                         QString(), QString(), QString())}});
    QNetworkRequest request(m_base.resolved(QUrl("services/oefen/galdrun/amf.php")));
    request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArray("application/x-amf"));
    std::unique_ptr<QNetworkReply> reply(m_network.post(request, packet.encode()));
    if (!finished(reply.get()))
        return -1;
    return reply->readAll().size();
}

// One block of `calls` echo calls; microseconds, or -1 when it failed or an answer differs
// from its call's arguments.
qint64 TestBlockBench::blockUs(int calls)
{
    bool failed = false;
    QList<CallHandle> handles;
    Wait wait;
    QElapsedTimer t;
    t.start();
    m_dispatcher->startBlock();
    for (int i = 0; i < calls; ++i)
        m_dispatcher->callServiceOperation("Galdrun", "echo", List{echoRecord(i)});
    m_dispatcher->endBlock(
        [&](const QList<CallHandle> &answered) {
            handles = answered;
            wait.finish();
        },
        [&](const FaultEvent &) {
            failed = true;
            wait.finish();
        });
    if (!wait.exec(10000) || failed)
        return -1;
    const qint64 us = t.nsecsElapsed() / 1000;
    if (handles.size() != calls)
        return -1;
    for (int i = 0; i < calls; ++i)
        if (handles[i]->result().toJsonText() != Value(List{echoRecord(i)}).toJsonText())
            return -1;
    return us;
}

// One call whose answer is about that many kilobytes; microseconds, or -1 when it failed or
// answered another text.
qint64 TestBlockBench::sizedUs(int kilobytes)
{
    Value result;
    bool failed = false;
    Wait wait;
    QElapsedTimer t;
    t.start();
    m_dispatcher->callServiceOperation(
        "Galdrun", payloadOperation(kilobytes), List(),
        [&](const ResultEvent &e) {
            result = e.result;
            wait.finish();
        },
        [&](const FaultEvent &) {
            failed = true;
            wait.finish();
        });
    if (!wait.exec(10000) || failed)
        return -1;
    const qint64 us = t.nsecsElapsed() / 1000;
    return result.toString() == payload(kilobytes) ? us : -1;
}

void TestBlockBench::blocksOfOneToFiveHundred()
{
    for (int n : BlockSizes) // warm-up; the first also opens the channel
        QVERIFY2(blockUs(n) > 0,
                 qPrintable(QStringLiteral("the warm-up block of %1 failed").arg(n)));
    std::map<int, std::vector<double>> perCall, ratio;
    for (int round = 0; round < Rounds; ++round) {
        std::map<int, double> us;
        for (int n : orderOf(BlockSizes, round)) {
            const qint64 block = blockUs(n);
            QVERIFY2(block > 0,
                     qPrintable(QStringLiteral("a block of %1 failed or answered wrongly").arg(n)));
            us[n] = double(block) / n;
        }
        for (int n : BlockSizes) {
            perCall[n].push_back(us[n]);
            ratio[n].push_back(us[n] / us[20]);
        }
    }
    double worst = 0;
    int worstN = 0;
    for (int n : BlockSizes) {
        QList<QPair<QString, List>> calls;
        for (int i = 0; i < n; ++i)
            calls.append({QStringLiteral("echo"), List{echoRecord(i)}});
        const qint64 bytes = answerBytes(calls);
        QVERIFY2(bytes > 0, "the answer's size cannot be read");
        const double r = median(ratio[n]);
        if (r > worst) {
            worst = r;
            worstN = n;
        }
        qInfo("block of %3d: %6.0f us per call (median of %d rounds), answer %5.1f KB, per call "
              "%.2fx a block of 20",
              n, median(perCall[n]), Rounds, bytes / 1024.0, r);
    }
    qInfo("call blocks: a block of 500 per call %.2fx a block of 20 (goal at most 1.1x); the "
          "slowest per call %.2fx, "
          "at N = %d (goal: N = 1 to 500 within 1.2x)",
          median(ratio[500]), worst, worstN);
}

void TestBlockBench::answersOfFourToSixtyFourKilobytes()
{
    constexpr int Calls = 3; // per size and round, one after another
    QVERIFY2(blockUs(1) > 0, "the channel did not open");
    for (int kb : AnswerSizes) // warm-up
        QVERIFY2(sizedUs(kb) > 0,
                 qPrintable(QStringLiteral("the warm-up call of %1 KB failed").arg(kb)));
    std::map<int, std::vector<double>> perCall, ratio;
    for (int round = 0; round < Rounds; ++round) {
        std::map<int, double> us;
        for (int kb : orderOf(AnswerSizes, round)) {
            qint64 sum = 0;
            for (int i = 0; i < Calls; ++i) {
                const qint64 one = sizedUs(kb);
                QVERIFY2(
                    one > 0,
                    qPrintable(QStringLiteral("a call answering %1 KB failed or answered wrongly")
                                   .arg(kb)));
                sum += one;
            }
            us[kb] = double(sum) / Calls;
        }
        for (int kb : AnswerSizes) {
            perCall[kb].push_back(us[kb]);
            ratio[kb].push_back(us[kb] / us[4]);
        }
    }
    double worst = 0;
    int worstKb = 0;
    for (int kb : AnswerSizes) {
        const qint64 bytes = answerBytes({{payloadOperation(kb), List()}});
        QVERIFY2(bytes > 0, "the answer's size cannot be read");
        const double r = median(ratio[kb]);
        if (r > worst) {
            worst = r;
            worstKb = kb;
        }
        qInfo("answer of %5.1f KB: %6.0f us per call (median of %d rounds), %.2fx a 4 KB answer",
              bytes / 1024.0, median(perCall[kb]), Rounds, r);
    }
    qInfo("single calls: a 48 KB answer %.2fx a 4 KB one (goal at most 1.2x); the slowest %.2fx, "
          "at %d KB",
          median(ratio[48]), worst, worstKb);
}

QTEST_GUILESS_MAIN(TestBlockBench)
#include "tst_block_bench.moc"
