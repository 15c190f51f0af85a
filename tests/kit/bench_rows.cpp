// A list of 1,000 search results in SearchUsers beside a bare ListView of two Text items per
// row, offscreen: the time from the model's reset to the first frame, and the frame times while
// flicking through the whole list. Prints both and the ratio; fails only when a figure cannot
// be measured.

#include "searchusers.h"

#include <QElapsedTimer>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QtTest>

#include "kitfixture.h"
#include "searchfixture.h"

namespace {

struct Figures
{
    double firstFrameMs = -1;
    double meanFrameMs = -1;
    double maxFrameMs = -1;
    int frames = 0;
    int slowFrames = 0;   // over 16 ms
};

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
            people.append(Record{{"entity_id", 5000 + i}, {"user_id", 5000 + i},
                                 {"name", QStringLiteral("Persoon%1, van, Anne, A.").arg(i)},
                                 {"full_name", QStringLiteral("Persoon%1, van, Anne, A.").arg(i)},
                                 {"entiteit_type_name", "Vrijwilliger"},
                                 {"huidige_functies", "Manschap A, Chauffeur"},
                                 {"license_name", "Kazerne Noordhaven"}});
        session.backend->setAnswer("Galdrun", "getUsersFromGroups", Record{{"users", people}});
        session.backend->setAnswer("Galdrun", "getUsersInfo", Record{{"users", List()}});

        // The search panel.
        SearchUsers search;
        KitWindow panel;
        QVERIFY(panel.load("import QtQuick\nimport Kelvoran.Kit\nSearchUsersUi { view: searchUsers }", 360, 640,
                           {{"searchUsers", QVariant::fromValue(&search)}}));
        search.setSearchText("Persoon");
        // From the moment the answer resets the model to the next frame drawn.
        QElapsedTimer timer;
        Figures kit;
        bool reset = false;
        connect(&search, &SearchUsers::currentStateChanged, this, [&] {
            if (search.currentState() == QLatin1String("results") && !reset) {
                reset = true;
                timer.start();
            }
        });
        QMetaObject::Connection frame = connect(panel.view.get(), &QQuickWindow::frameSwapped, this, [&] {
            if (reset && kit.firstFrameMs < 0)
                kit.firstFrameMs = timer.nsecsElapsed() / 1e6;
        });
        search.searchButton_clickHandler();
        QTRY_VERIFY_WITH_TIMEOUT(kit.firstFrameMs >= 0, 5000);
        disconnect(frame);
        QTRY_VERIFY_WITH_TIMEOUT(!search.isBusy(), 5000);
        QQuickItem *list = panel.find("listItems");
        QVERIFY(list);
        QCOMPARE(list->property("count").toInt(), 1000);
        QVERIFY(flick(panel, list, kit));

        // The bare list: the same model reset, two Text items per row.
        ValueListModel model;
        KitWindow bare;
        QVERIFY(bare.load("import QtQuick\nListView { objectName: \"bare\"; model: bareModel;"
                          " delegate: Column { width: ListView.view.width; height: 64;"
                          " Text { text: model.title; font.pixelSize: 16; font.bold: true }"
                          " Text { text: model.sub_title; font.pixelSize: 13 } } }",
                          360, 640, {{"bareModel", QVariant::fromValue(&model)}}));
        Figures plain;
        QSignalSpy bareSwapped(bare.view.get(), &QQuickWindow::frameSwapped);
        timer.start();
        model.setList(search.users(), {"title", "sub_title"});
        bare.view->update();
        QVERIFY(bareSwapped.wait(5000));
        plain.firstFrameMs = timer.nsecsElapsed() / 1e6;
        QVERIFY(flick(bare, bare.find("bare"), plain));

        qInfo("bench_rows: first frame after the model reset: SearchUsers %.1f ms, bare list %.1f ms, ratio %.2f",
              kit.firstFrameMs, plain.firstFrameMs, kit.firstFrameMs / std::max(0.01, plain.firstFrameMs));
        qInfo("bench_rows: flicking 1000 rows: SearchUsers mean %.2f ms, max %.1f ms, %d of %d frames over 16 ms;"
              " bare list mean %.2f ms, max %.1f ms, %d of %d over 16 ms; mean ratio %.2f",
              kit.meanFrameMs, kit.maxFrameMs, kit.slowFrames, kit.frames, plain.meanFrameMs, plain.maxFrameMs,
              plain.slowFrames, plain.frames, kit.meanFrameMs / std::max(0.01, plain.meanFrameMs));
    }
};

QTEST_MAIN(BenchRows)
#include "bench_rows.moc"
