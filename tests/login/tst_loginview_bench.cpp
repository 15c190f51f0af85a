// The credentials road from pressing "Inloggen" to the view after login: how many HTTP requests
// it makes (one per dependent call, plus one ping for the channel first used on the way) and how
// long it takes beside the same number of bare AMF pings, one after another, to the same back-end.
// Prints both figures and their ratio; fails only when a figure cannot be measured.

#include "loginfixture.h"

#include "amf/amf0.h"
#include "amf/amfmessages.h"

#include <QElapsedTimer>
#include <QNetworkAccessManager>
#include <QNetworkReply>

#include <algorithm>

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
};

qint64 TestLoginViewBench::road(int *posts)
{
    f.reset();
    f.setOrganisations("none");
    LoginView *view = f.open();
    if (!LoginFixture::waitFor(view, LoginEvents::LOGIN_STANDAARD))
        return -1;
    const int before = f.backend.postCount();
    QElapsedTimer clock;
    clock.start();
    LoginFixture::login(view, "beoordelaar", QStringLiteral("Oefenen!2024"));
    if (!QTest::qWaitFor([this] { return qobject_cast<AfterLoginView *>(f.nav.activeView()); }, 5000))
        return -1;
    const qint64 ns = clock.nsecsElapsed();
    *posts = f.backend.postCount() - before;
    return ns;
}

qint64 TestLoginViewBench::pings(int count)
{
    QNetworkAccessManager network;
    const QUrl endpoint(f.backend.serviceBase().toString() + "authenticatie/amf.php");
    QElapsedTimer clock;
    clock.start();
    for (int i = 0; i < count; ++i) {
        AmfPacket packet;
        packet.bodies.append({QStringLiteral("null"), QStringLiteral("/1"), List{AmfMessages::ping()}});
        QNetworkRequest request(endpoint);
        request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArray("application/x-amf"));
        QNetworkReply *reply = network.post(request, packet.encode());
        if (!QTest::qWaitFor([reply] { return reply->isFinished(); }, 5000) || reply->error() != QNetworkReply::NoError) {
            reply->deleteLater();
            return -1;
        }
        reply->deleteLater();
    }
    return clock.nsecsElapsed();
}

void TestLoginViewBench::credentialsRoadBesidePings()
{
    constexpr int Rounds = 15;
    QList<qint64> roads, bare;
    int posts = 0;
    for (int i = 0; i < Rounds; ++i) {
        int made = 0;
        const qint64 r = road(&made);
        QVERIFY2(r > 0, "the credentials road did not reach the view after login");
        QVERIFY2(made > 0, "no requests counted");
        posts = made;
        const qint64 p = pings(made);
        QVERIFY2(p > 0, "the bare pings did not all answer");
        roads << r;
        bare << p;
    }
    std::sort(roads.begin(), roads.end());
    std::sort(bare.begin(), bare.end());
    const double roadMs = roads.at(Rounds / 2) / 1e6;
    const double pingMs = bare.at(Rounds / 2) / 1e6;
    qInfo("credentials road: %d HTTP requests (loginAsUser, setActiveUser, ping of Galdrun, getLicenses), median %.2f ms",
          posts, roadMs);
    qInfo("bare pings: %d one after another, median %.2f ms; ratio %.2f (asked: under 1.5)", posts, pingMs, roadMs / pingMs);
    // Three dependent calls and one ping for the channel first used on the way.
    QCOMPARE(posts, 4);
}

QTEST_MAIN(TestLoginViewBench)
#include "tst_loginview_bench.moc"
