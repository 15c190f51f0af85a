// The credentials road from pressing "Inloggen" to the view after login: how many HTTP requests
// it makes (one per dependent call, plus one ping for the channel first used on the way) and how
// long it takes beside the same number of bare AMF pings, one after another, to the same back-end.
// Both sides wait in an event loop that wakes for each event (the back-end shares the process, so
// a wait that sleeps would hold up every answer), both are warmed by one unmeasured round, and
// the rounds alternate which side goes first. Prints the medians and the median of the per-round
// ratios; fails only when a figure cannot be measured.

#include "benchfigures.h"
#include "loginfixture.h"

#include "amf/amf0.h"
#include "amf/amfmessages.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTimer>

#include <algorithm>
#include <vector>

class TestLoginViewBench : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QVERIFY(f.start()); }
    void credentialsRoadBesidePings();

private:
    qint64 road(int *posts);
    qint64 pings(int count);
    LoginFixture f;
    // Kept between rounds like the application's own connections, so both sides are warm.
    QNetworkAccessManager m_network;
};

namespace {

// Runs the event loop until the signal has come and done() holds, or the time is up.
template<typename Sender, typename Signal>
bool waitUntil(Sender *sender, Signal signal, const std::function<bool()> &done, int timeoutMs)
{
    if (done())
        return true;
    QEventLoop loop;
    QObject::connect(sender, signal, &loop, [&] {
        if (done())
            loop.quit();
    });
    QTimer::singleShot(timeoutMs, &loop, &QEventLoop::quit);
    loop.exec();
    return done();
}

} // namespace

// Nanoseconds from the login event to the view after login on top, or -1.
qint64 TestLoginViewBench::road(int *posts)
{
    f.reset();
    f.setOrganisations("none");
    LoginView *view = f.open();
    if (!LoginFixture::waitFor(view, LoginEvents::LOGIN_STANDAARD))
        return -1;
    const int before = f.backend.postCount();
    const auto arrived = [this] {
        return qobject_cast<AfterLoginView *>(f.nav.activeView()) != nullptr;
    };
    QElapsedTimer clock;
    clock.start();
    LoginFixture::login(view, "beoordelaar", QStringLiteral("Oefenen!2024"));
    if (!waitUntil(&f.nav, &Navigator::activeViewChanged, arrived, 5000))
        return -1;
    const qint64 ns = clock.nsecsElapsed();
    *posts = f.backend.postCount() - before;
    return ns;
}

// Nanoseconds for `count` pings, each sent when the one before has answered, or -1.
qint64 TestLoginViewBench::pings(int count)
{
    const QUrl endpoint(f.backend.serviceBase().toString() + "authenticatie/amf.php");
    AmfPacket packet;
    packet.bodies.append({QStringLiteral("null"), QStringLiteral("/1"), List{AmfMessages::ping()}});
    const QByteArray body = packet.encode();
    QElapsedTimer clock;
    clock.start();
    for (int i = 0; i < count; ++i) {
        QNetworkRequest request(endpoint);
        request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArray("application/x-amf"));
        std::unique_ptr<QNetworkReply> reply(m_network.post(request, body));
        if (!waitUntil(
                reply.get(), &QNetworkReply::finished, [&] { return reply->isFinished(); }, 5000)
            || reply->error() != QNetworkReply::NoError)
            return -1;
    }
    return clock.nsecsElapsed();
}

void TestLoginViewBench::credentialsRoadBesidePings()
{
    int posts = 0;
    QVERIFY2(road(&posts) > 0,
             "the credentials road did not reach the view after login"); // warm-up
    QVERIFY2(posts > 0, "no requests counted");
    QVERIFY2(pings(posts) > 0, "the bare pings did not all answer");

    constexpr int Rounds = 15;
    std::vector<double> roads, bare, ratios;
    for (int i = 0; i < Rounds; ++i) {
        int made = 0;
        qint64 r = -1, p = -1;
        if (i % 2 == 0) {
            r = road(&made);
            p = pings(posts);
        } else {
            p = pings(posts);
            r = road(&made);
        }
        QVERIFY2(r > 0, "the credentials road did not reach the view after login");
        QVERIFY2(p > 0, "the bare pings did not all answer");
        QVERIFY2(made == posts,
                 qPrintable(
                     QStringLiteral("the road made %1 requests, before %2").arg(made).arg(posts)));
        roads.push_back(r / 1e6);
        bare.push_back(p / 1e6);
        ratios.push_back(double(r) / double(p));
    }
    qInfo("credentials road: %d HTTP requests (loginAsUser, setActiveUser, ping of Galdrun, "
          "getLicenses), median %.2f ms",
          posts, median(roads));
    qInfo("bare pings: %d one after another, median %.2f ms; median of %d per-round ratios %.2f "
          "(asked: under 1.5)",
          posts, median(bare), Rounds, median(ratios));
    // Three dependent calls and one ping for the channel first used on the way.
    QCOMPARE(posts, 4);
}

QTEST_MAIN(TestLoginViewBench)
#include "tst_loginview_bench.moc"
