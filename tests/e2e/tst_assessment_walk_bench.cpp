#include "kelvoran.h"
#include "kelvoranbackend.h"
#include "loginview.h"
#include "opdrachten.h"
#include "profielen.h"
#include "searchmomentusers.h"
#include "searchusers.h"
#include "views/kelvoran.h"

#include "homewalk.h"

#include "amf/amf0.h"
#include "amf/amfmessages.h"
#include "net/httppost.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QStandardPaths>
#include <QTimer>
#include <QtTest>

#include "quickitems.h"

// What the home view costs: the "Personen" tab with 200 participants to its first complete
// frame, beside a warm bare list of the same rows; and the memory after walking the road ten
// times. The tab is timed in a home view of its own each round (logged in again), the bare list
// in a new window of its already compiled component. Both make the same two round trips first
// (the participants, then their photo addresses, the bare side sending them bare on a kept
// connection and reading nothing of the answers) and fetch photos no round has fetched before
// (their addresses carry the round), after one unmeasured round of each. The rounds
// alternate which side goes first; the medians and the median of the per-round ratios are
// printed, and it fails only when a figure cannot be measured.
class TestAssessmentWalkBench : public QObject
{
    Q_OBJECT

    HomeSession m_session;
    static constexpr int Rows = 200;
    static constexpr int Rounds = 15;

    static QList<QQuickItem *> visibleImages(QQuickItem *root, const QString &name, QQuickWindow *w)
    {
        QList<QQuickItem *> out;
        std::function<void(QQuickItem *)> walk = [&](QQuickItem *item) {
            for (QQuickItem *c : item->childItems()) {
                if (c->objectName() == name && c->isVisible()) {
                    const QRectF r = c->mapRectToScene(QRectF(0, 0, c->width(), c->height()));
                    if (r.intersects(QRectF(0, 0, w->width(), w->height())))
                        out << c;
                }
                walk(c);
            }
        };
        walk(root);
        return out;
    }
    // Waits until every visible image of that name is loaded, then for the next frame; the
    // milliseconds since the clock started, or -1.
    // Waits in an event loop that wakes for every event, checking after each: QTest::qWaitFor
    // sleeps 10 ms between rounds, and each of those sleeps would hold up the back-end of this
    // process and the application in turn, several times per call.
    static bool waitFor(const std::function<bool()> &done, int timeoutMs)
    {
        if (done())
            return true;
        QEventLoop loop;
        QTimer check;
        check.setInterval(1);
        QObject::connect(&check, &QTimer::timeout, &loop, [&] {
            if (done())
                loop.quit();
        });
        QTimer::singleShot(timeoutMs, &loop, &QEventLoop::quit);
        check.start();
        loop.exec();
        return done();
    }
    static qint64 untilCompleteFrame(QQuickWindow *w, QQuickItem *root, const QString &name,
                                     const QElapsedTimer &clock, const std::function<bool()> &ready)
    {
        const bool loaded = waitFor(
            [&] {
                if (!ready())
                    return false;
                const QList<QQuickItem *> images = visibleImages(root, name, w);
                if (images.isEmpty())
                    return false;
                for (QQuickItem *i : images)
                    if (i->property("status").toInt() != 1) // Image.Ready
                        return false;
                return true;
            },
            15000);
        if (!loaded)
            return -1;
        bool swapped = false;
        const auto c = QObject::connect(w, &QQuickWindow::frameSwapped, w, [&] { swapped = true; });
        w->update();
        waitFor([&] { return swapped; }, 2000);
        QObject::disconnect(c);
        return swapped ? clock.elapsed() : -1;
    }
    static long rssKb()
    {
        QFile f(QStringLiteral("/proc/self/status"));
        if (!f.open(QIODevice::ReadOnly))
            return -1;
        for (const QByteArray &line : f.readAll().split('\n'))
            if (line.startsWith("VmRSS:"))
                return line.mid(6).trimmed().split(' ').value(0).toLong();
        return -1;
    }
    List participants(KelvoranBackend &backend) const
    {
        List out;
        const QList<Record> people = backend.query(QStringLiteral(
            "SELECT id, first_name, last_name_prefix, last_name, initials, nummer_medewerker, "
            "license_id, license_name FROM personen ORDER BY id"));
        for (int i = 0; i < Rows; ++i) {
            const Record p = people[i % people.size()];
            const QString name =
                QStringList{p.value("last_name").toString(), p.value("last_name_prefix").toString(),
                            p.value("first_name").toString(), p.value("initials").toString()}
                    .join(", ");
            out.append(Record{{"user_id", p.value("id")},
                              {"entity_id", p.value("id")},
                              {"user_name", name},
                              {"full_name", name},
                              {"nummer_medewerker", p.value("nummer_medewerker")},
                              {"license_id", p.value("license_id")},
                              {"license_name", p.value("license_name")}});
        }
        return out;
    }

    // One walk of the road from a person to the assessment step, then the road from a profile,
    // and out by the logout.
    bool walkBothRoads(Kelvoran &app)
    {
        QString problem;
        views::Kelvoran *home = homewalk::homeAfterLogin(app, m_session, &problem);
        if (!home)
            return false;
        home->chooseRow(0);
        auto *search = qobject_cast<SearchUsers *>(home->searchUser());
        search->setSearchText("Jansen");
        search->searchButton_clickHandler();
        if (!QTest::qWaitFor(
                [&] { return search->currentState() == "results" && !search->isBusy(); }, 3000))
            return false;
        search->rowClicked(0);
        if (!QTest::qWaitFor([&] { return home->grpProfielen()->state() == "results"; }, 3000))
            return false;
        home->grpProfielen()->selectRow(0);
        if (!QTest::qWaitFor([&] { return home->grpOpdrachten()->state() == "results"; }, 3000))
            return false;
        home->grpOpdrachten()->selectRow(0);
        QTest::qWait(100);
        home->tapTab(0);
        home->chooseRow(1);
        if (!QTest::qWaitFor([&] { return home->grpProfielMomenten()->state() == "results"; },
                             3000))
            return false;
        home->grpProfielMomenten()->selectRow(0);
        if (!QTest::qWaitFor(
                [&] {
                    return home->grpOpdrachten()->state() == "results"
                        && home->grpOpdrachten()->opdrachten().at(0)["id"].toInt() == 6101;
                },
                3000))
            return false;
        home->grpOpdrachten()->selectRow(0);
        auto *picker = qobject_cast<SearchMomentUsers *>(home->searchMomentUser());
        if (!QTest::qWaitFor(
                [&] { return picker->currentState() == "results" && !picker->isBusy(); }, 3000))
            return false;
        picker->rowClicked(0);
        QTest::qWait(20);
        home->tapTab(4);
        QTest::qWait(150);
        QPointer<views::Kelvoran> gone(home);
        home->logout();
        return QTest::qWaitFor(
            [&] { return !gone && qobject_cast<LoginView *>(app.navigator()->activeView()); },
            3000);
    }

private slots:
    void initTestCase()
    {
        QString problem;
        QVERIFY2(homewalk::startBackend(m_session, &problem), qPrintable(problem));
    }
    void personenTab();
    void memoryAfterTenWalks();
};

void TestAssessmentWalkBench::personenTab()
{
    // A second back-end with the same data serves the bare list's photos, so neither list
    // finds the other's pictures cached.
    KelvoranBackend bareBackend;
    QVERIFY(bareBackend.start());
    const List rows = participants(bareBackend);
    const auto photo = [](KelvoranBackend &backend, const Value &row, int round) {
        return backend.baseUrl().toString()
            + QStringLiteral("photos/%1.svg?r=%2").arg(row["user_id"].toInt()).arg(round);
    };

    // The bare list: 200 rows of one Text and one Image from the same addresses.
    QQmlEngine engine;
    QQmlComponent component(&engine);
    component.setData("import QtQuick\n"
                      "Window { width: 360; height: 640; visible: true; property var rows: []\n"
                      "  ListView { anchors.fill: parent; model: rows\n"
                      "    delegate: Item { width: ListView.view.width; height: 64\n"
                      "      Image { objectName: 'photo'; x: 12; y: 12; width: 40; height: 40; "
                      "asynchronous: true; sourceSize: Qt.size(80, 80); source: modelData.url }\n"
                      "      Text { x: 64; y: 20; text: modelData.title } } } }\n",
                      QUrl());
    QVERIFY2(component.isReady(), qPrintable(component.errorString()));
    // The two requests the application makes, sent bare: the same operations, arguments of the
    // same shape, answers of the same size (scripted alike on the bare back-end).
    const List participating = participants(*m_session.backend);
    bareBackend.setAnswer("CompetentiesService", "getCompetentieProfielDeelnemers",
                          Record{{"records", participating}});
    const QUrl endpoint =
        bareBackend.baseUrl().resolved(QUrl(QStringLiteral("services/oefen/competenties/amf.php")));
    const auto request = [](const QString &operation, const Value &argument) {
        AmfPacket packet;
        packet.bodies.append({QStringLiteral("null"), QStringLiteral("/1"),
                              List{AmfMessages::remoting("CompetentiesService", operation,
                                                         List{QStringLiteral("ticket"), argument},
                                                         QString(), QString(), QString())}});
        return packet.encode();
    };
    List ids;
    for (const Value &r : participating.items())
        ids.append(r["entity_id"]);
    const QByteArray participantsRequest =
        request("getCompetentieProfielDeelnemers",
                Record{{"parameters",
                        Record{{"filters", Record{{"object_id", 1}, {"opdracht_id", 1}}},
                               {"columns", List()}}}});
    const QByteArray photosRequest = request("getUsersInfo", Record{{"users", ids}});
    HttpPostClient http;
    const auto post = [&](const QByteArray &body) {
        HttpPostReply *reply = http.post(endpoint, "application/x-amf", body);
        const bool answered = waitFor([reply] { return reply->isFinished(); }, 5000);
        const bool ok = answered && reply->error() == QNetworkReply::NoError
            && reply->status() == 200 && !reply->body().isEmpty();
        reply->deleteLater();
        return ok;
    };
    const auto bareRound = [&](int round) -> qint64 {
        List photos;
        for (const Value &r : participating.items())
            photos.append(
                Record{{"entity_id", r["entity_id"]}, {"photo_url", photo(bareBackend, r, round)}});
        bareBackend.setAnswer("*", "getUsersInfo", Record{{"users", photos}});
        std::unique_ptr<QObject> bare(component.create());
        auto *window = qobject_cast<QQuickWindow *>(bare.get());
        if (!window || !QTest::qWaitForWindowExposed(window))
            return -1;
        QVariantList bareRows;
        for (const Value &r : rows.items())
            bareRows << QVariantMap{{"url", photo(bareBackend, r, round)},
                                    {"title", r["user_name"].toString()}};
        QElapsedTimer clock;
        clock.start();
        if (!post(participantsRequest) || !post(photosRequest))
            return -1;
        bare->setProperty("rows", bareRows);
        return untilCompleteFrame(window, window->contentItem(), "photo", clock,
                                  [] { return true; });
    };

    // The application: the moment's assignment picked, its 200 participants with their photos.
    m_session.backend->setAnswer("CompetentiesService", "getCompetentieProfielDeelnemers",
                                 Record{{"records", participating}});
    Kelvoran app;
    app.start();
    qint64 resultsMs = -1, photosMs = -1;
    const auto appRound = [&](int round) -> qint64 {
        List photos;
        for (const Value &r : participating.items())
            photos.append(Record{{"entity_id", r["entity_id"]},
                                 {"photo_url", photo(*m_session.backend, r, round)}});
        m_session.backend->setAnswer("*", "getUsersInfo", Record{{"users", photos}});
        QString problem;
        views::Kelvoran *home = homewalk::homeAfterLogin(app, m_session, &problem);
        if (!home) {
            qWarning("%s", qPrintable(problem));
            return -1;
        }
        if (!homewalk::toFirstMomentsAssignments(app, home))
            return -1;
        QTest::qWait(100);
        QElapsedTimer clock;
        clock.start();
        home->grpOpdrachten()->selectRow(0);
        auto *picker = qobject_cast<SearchMomentUsers *>(home->searchMomentUser());
        if (!picker)
            return -1;
        connect(picker, &SearchUsers::currentStateChanged, this, [&] {
            if (picker->currentState() == "results")
                resultsMs = clock.elapsed();
        });
        connect(picker, &SearchUsers::busyChanged, this, [&] {
            if (!picker->isBusy())
                photosMs = clock.elapsed();
        });
        const qint64 ms = untilCompleteFrame(app.window(), home->item(), "icon", clock, [&] {
            return picker->currentState() == "results" && !picker->isBusy()
                && picker->users().length() == Rows;
        });
        disconnect(picker, nullptr, this, nullptr);
        QPointer<views::Kelvoran> gone(home);
        home->logout();
        if (!QTest::qWaitFor(
                [&] { return !gone && qobject_cast<LoginView *>(app.navigator()->activeView()); },
                3000))
            return -1;
        return ms;
    };

    QVERIFY2(bareRound(0) >= 0, "the bare list never showed its photos");
    QVERIFY2(appRound(0) >= 0, "the Personen tab never showed its photos");
    std::vector<double> appMs, bareMs, ratios, results, photoAddresses;
    for (int i = 1; i <= Rounds; ++i) {
        qint64 a = -1, b = -1;
        if (i % 2) {
            a = appRound(i);
            b = bareRound(i);
        } else {
            b = bareRound(i);
            a = appRound(i);
        }
        QVERIFY2(a >= 0, "the Personen tab never showed its photos");
        QVERIFY2(b >= 0, "the bare list never showed its photos");
        appMs.push_back(a);
        bareMs.push_back(b);
        ratios.push_back(double(a) / double(qMax<qint64>(1, b)));
        results.push_back(resultsMs);
        photoAddresses.push_back(photosMs);
    }
    const auto median = [](std::vector<double> v) {
        std::sort(v.begin(), v.end());
        return v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
    };
    qInfo("participants answered at %.0f ms, photo addresses at %.0f ms (medians)", median(results),
          median(photoAddresses));
    qInfo("Personen tab, %d participants with photos, to the first complete frame (medians of %d "
          "rounds): %.0f ms; "
          "warm bare ListView after the same requests sent bare: %.0f ms; median of the per-round "
          "ratios %.2fx (goal at most 1.5x)",
          Rows, Rounds, median(appMs), median(bareMs), median(ratios));
    m_session.backend->clearScript();
}

void TestAssessmentWalkBench::memoryAfterTenWalks()
{
    Kelvoran app;
    app.start();
    QTRY_VERIFY_WITH_TIMEOUT(qobject_cast<LoginView *>(app.navigator()->activeView()), 5000);
    QVERIFY(walkBothRoads(app));
    QTest::qWait(100);
    const long first = rssKb();
    for (int i = 1; i < 10; ++i)
        QVERIFY(walkBothRoads(app));
    QTest::qWait(100);
    const long tenth = rssKb();
    QVERIFY2(first > 0 && tenth > 0, "RSS could not be read");
    qInfo("RSS after walking both roads once: %ld kB; after ten times: %ld kB; difference %.1f %% "
          "(goal under 10 %%)",
          first, tenth, 100.0 * double(tenth - first) / double(first));
}

QTEST_MAIN(TestAssessmentWalkBench)
#include "tst_assessment_walk_bench.moc"
