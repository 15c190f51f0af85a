// A list of 1,000 search results in SearchUsers beside a bare ListView of two Text items per
// row, offscreen: the time from the model's reset to the first frame, and the frame times while
// flicking through the whole list. Both clocks start as their model begins its reset and stop at
// the next frame drawn, each list already made once (a warm-up search and a warm-up reset), in
// rounds that alternate which side goes first. Prints the medians and the median of the
// per-round ratios; fails only when a figure cannot be measured.

#include "benchfigures.h"
#include "searchusers.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTimer>
#include <QtTest>

#include "kitfixture.h"
#include "searchfixture.h"

namespace {

struct Figures
{
    double meanFrameMs = -1;
    double maxFrameMs = -1;
    int frames = 0;
    int slowFrames = 0; // over 16 ms
};

// Milliseconds from the start of the model's reset, which start() brings about, to the next
// frame the window draws after it; -1 when none comes. Waits in an event loop that wakes for
// each event (the back-end shares the process).
double resetToFrame(QAbstractItemModel *model, QQuickWindow *window,
                    const std::function<void()> &start)
{
    QElapsedTimer clock;
    double ms = -1;
    QEventLoop loop;
    const auto reset =
        QObject::connect(model, &QAbstractItemModel::modelAboutToBeReset, &loop, [&] {
            if (!clock.isValid())
                clock.start();
        });
    const auto frame = QObject::connect(window, &QQuickWindow::frameSwapped, &loop, [&] {
        if (clock.isValid() && ms < 0) {
            ms = clock.nsecsElapsed() / 1e6;
            loop.quit();
        }
    });
    QTimer::singleShot(5000, &loop, &QEventLoop::quit);
    start();
    window->update();
    if (ms < 0)
        loop.exec();
    QObject::disconnect(reset);
    QObject::disconnect(frame);
    return ms;
}

// Waits for the next frame after an update of the window; its time in ms, or -1.
double nextFrame(QQuickWindow *window)
{
    QSignalSpy swapped(window, &QQuickWindow::frameSwapped);
    QElapsedTimer timer;
    timer.start();
    window->update();
    if (!swapped.wait(2000))
        return -1;
    return timer.nsecsElapsed() / 1e6;
}

// Flicks through the whole list, one screenful per third of a frame's scroll.
bool flick(KitWindow &w, QQuickItem *list, Figures &f)
{
    const double step = 90;
    double total = 0;
    f.maxFrameMs = 0;
    for (double y = 0;; y += step) {
        const double end = list->property("contentHeight").toDouble() - list->height();
        list->setProperty("contentY", std::min(y, end));
        const double ms = nextFrame(w.view.get());
        if (ms < 0)
            return false;
        total += ms;
        f.maxFrameMs = std::max(f.maxFrameMs, ms);
        f.slowFrames += ms > 16 ? 1 : 0;
        ++f.frames;
        if (y >= end)
            break;
    }
    f.meanFrameMs = total / f.frames;
    return f.frames > 10;
}

} // namespace

class BenchRows : public QObject
{
    Q_OBJECT

    SearchSession session;

private slots:
    void initTestCase()
    {
        QVERIFY(session.start());
        session.reset();
    }

    void rows()
    {
        List people;
        for (int i = 0; i < 1000; ++i)
            people.append(Record{{"entity_id", 5000 + i},
                                 {"user_id", 5000 + i},
                                 {"name", QStringLiteral("Persoon%1, van, Anne, A.").arg(i)},
                                 {"full_name", QStringLiteral("Persoon%1, van, Anne, A.").arg(i)},
                                 {"entiteit_type_name", "Vrijwilliger"},
                                 {"huidige_functies", "Manschap A, Chauffeur"},
                                 {"license_name", "Kazerne Noordhaven"}});
        session.backend->setAnswer("Galdrun", "getUsersFromGroups", Record{{"users", people}});
        session.backend->setAnswer("Galdrun", "getUsersInfo", Record{{"users", List()}});

        // The search panel, its list made by a first search.
        SearchUsers search;
        KitWindow panel;
        QVERIFY(
            panel.load("import QtQuick\nimport Kelvoran.Kit\nSearchUsersUi { view: searchUsers }",
                       360, 640, {{"searchUsers", QVariant::fromValue(&search)}}));
        search.setSearchText("Persoon");
        const auto searched = [&] {
            search.searchButton_clickHandler();
            QTRY_VERIFY_WITH_TIMEOUT(
                search.currentState() == QLatin1String("results") && !search.isBusy(), 5000);
        };
        searched();
        QQuickItem *list = panel.find("listItems");
        QVERIFY(list);
        QCOMPARE(list->property("count").toInt(), 1000);

        // The bare list: the same rows, two Text items per row, made by a first reset.
        ValueListModel model;
        KitWindow bare;
        QVERIFY(bare.load("import QtQuick\nListView { objectName: \"bare\"; model: bareModel;"
                          " delegate: Column { width: ListView.view.width; height: 64;"
                          " Text { text: model.title; font.pixelSize: 16; font.bold: true }"
                          " Text { text: model.sub_title; font.pixelSize: 13 } } }",
                          360, 640, {{"bareModel", QVariant::fromValue(&model)}}));
        const List rows = search.users();
        QVERIFY(resetToFrame(&model, bare.view.get(),
                             [&] {
                                 model.setList(rows, {"title", "sub_title"});
                             })
                >= 0);

        // From the start of each model's reset to its next frame: the search's reset comes with
        // its answer, the bare list's when it is handed the rows.
        const auto kitRound = [&] {
            return resetToFrame(search.usersModel(), panel.view.get(),
                                [&] { search.searchButton_clickHandler(); });
        };
        const auto bareRound = [&] {
            return resetToFrame(&model, bare.view.get(), [&] {
                model.setList(rows, {"title", "sub_title"});
            });
        };
        constexpr int Rounds = 15;
        std::vector<double> kitMs, bareMs, ratios;
        for (int i = 0; i < Rounds; ++i) {
            double k, b;
            if (i % 2 == 0) {
                k = kitRound();
                QTRY_VERIFY_WITH_TIMEOUT(!search.isBusy(), 5000);
                b = bareRound();
            } else {
                b = bareRound();
                k = kitRound();
                QTRY_VERIFY_WITH_TIMEOUT(!search.isBusy(), 5000);
            }
            QVERIFY2(k >= 0, "the search's list drew no frame after its reset");
            QVERIFY2(b >= 0, "the bare list drew no frame after its reset");
            kitMs.push_back(k);
            bareMs.push_back(b);
            ratios.push_back(k / std::max(0.001, b));
        }
        QCOMPARE(list->property("count").toInt(), 1000);
        QCOMPARE(bare.find("bare")->property("count").toInt(), 1000);

        Figures kit, plain;
        QVERIFY(flick(panel, list, kit));
        QVERIFY(flick(bare, bare.find("bare"), plain));

        qInfo("bench_rows: first frame after the model reset (medians of %d rounds): SearchUsers "
              "%.2f ms, bare list "
              "%.2f ms, median of the per-round ratios %.2f",
              Rounds, median(kitMs), median(bareMs), median(ratios));
        qInfo("bench_rows: flicking 1000 rows: SearchUsers mean %.2f ms, max %.1f ms, %d of %d "
              "frames over 16 ms;"
              " bare list mean %.2f ms, max %.1f ms, %d of %d over 16 ms; mean ratio %.2f",
              kit.meanFrameMs, kit.maxFrameMs, kit.slowFrames, kit.frames, plain.meanFrameMs,
              plain.maxFrameMs, plain.slowFrames, plain.frames,
              kit.meanFrameMs / std::max(0.01, plain.meanFrameMs));
    }
};

QTEST_MAIN(BenchRows)
#include "bench_rows.moc"
