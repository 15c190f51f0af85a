/*
 * Drives the notice panel and its helpers on a clock that stands still at t0, so dates and the
 * repeat window move just when a test advances it. Each test starts with a fresh navigator holding
 * one view. Most panel tests build their own Notifier, feed it through raise, notify or the handle
 * calls, then read back the list, position, height and animation states. The slide and the growth
 * run in real time, so end positions are read after settle. The shared panel behind Utils lives on
 * between tests, and sharedPanel alone uses it.
 */
#include "animation.h"
#include "assets.h"
#include "notifier.h"
#include "runtime/clock.h"
#include "runtime/component.h"
#include "runtime/navigator.h"
#include "runtime/objectevent.h"
#include "utils.h"
#include "value.h"

#include <QPropertyAnimation>
#include <QtTest>

// The notice panel's behaviour without its look: defaults, the repeat test, the drag on the
// handle; and the small pieces it builds on (ObjectEvent, Animation).
class TestNotifier : public QObject
{
    Q_OBJECT

    const QDateTime t0 = QDateTime(QDate(2024, 3, 5), QTime(14, 5, 0));
    // Set afresh by init before each test function and each data row. cleanup deletes nav, so
    // neither pointer may be kept from one row to the next.
    Navigator *nav = nullptr;
    View *view = nullptr;

    // An undefined message leaves the key out of the record, while null or empty text is stored.
    // The repeat rows need that difference to tell absent from null and from "".
    static Record notice(const QString &title, const Value &message = Value())
    {
        Record r{{QStringLiteral("title"), title}};
        if (!message.isUndefined())
            r.set(QStringLiteral("message"), message);
        return r;
    }
    // Waits for both animations of the panel to end.
    static bool settle(Notifier &n)
    {
        // Two seconds is an upper bound, not a delay: the loop ends as soon as nothing plays.
        // qWait keeps the event loop running, without which the animations would not advance. A
        // false result means the time ran out.
        QDeadlineTimer deadline(2000);
        while (n.isPlaying() && !deadline.hasExpired())
            QTest::qWait(10);
        return !n.isPlaying();
    }

private slots:
    void init()
    {
        // The clock is fixed first, so whatever is built afterwards, here or in a test, reads t0
        // as the present time.
        Clock::setFixed(t0);
        nav = new Navigator(this);
        view = nav->push(&View::staticMetaObject);
    }
    void cleanup()
    {
        // As a child of the test object nav would otherwise live until the end of the run, one
        // more for each row.
        delete nav;
        Clock::reset();
    }

    void seededAndDefaults()
    {
        Notifier n;
        QCOMPARE(n.notifications().length(), 1);
        // A new panel already holds one record, dated at its construction. Row numbers and list
        // lengths in the other tests count it as row 0.
        const Value seeded = n.getLastItem();
        QCOMPARE(seeded["title"].toString(), QStringLiteral("Laatste melding"));
        QCOMPARE(seeded["message"].toString(), QStringLiteral("Er zijn geen verdere meldingen."));
        // The seeded type is a text and not one of the numeric types. iconOfType falls back to the
        // message icon for it.
        QCOMPARE(seeded["type"].toString(), QStringLiteral("notification"));
        QCOMPARE(seeded["icon"].toString(), Assets::ImgInformationMessage.toString());
        QCOMPARE(seeded["date"].toDate(), t0);
        // Away means above the top edge: at y -150 a panel 120 high ends at -30.
        QCOMPARE(n.y(), -150.0);
        QCOMPARE(n.height(), 120.0);
        QCOMPARE(n.width(), 500.0);
        QVERIFY(!n.isVisible());

        // The caller's own record is filled in and kept.
        Clock::advance(60000);
        Record mine = notice(QStringLiteral("Let op"), QStringLiteral("Tekst"));
        QVERIFY(n.raise(view, mine));
        // isSame asks for the identical record, not an equal one. The defaults are therefore
        // written into the caller's own record, which the next lines read through mine.
        QVERIFY(n.getLastItem().toRecord().isSame(mine));
        QCOMPARE(mine.value("type").toInt(), Notifier::NOTIFY_MESSAGE);
        QCOMPARE(mine.value("icon").toString(), Assets::ImgInformationMessage.toString());
        QCOMPARE(mine.value("date").toDate(), t0.addSecs(60));
        // The label takes its time from the record's date: t0 is 14:05 and the clock moved 60 s,
        // hence 14:06.
        QCOMPARE(Notifier::rowLabel(mine), QStringLiteral("Let op (14:06)"));
        // The seeded record has row 0, so the new notice is appended as row 1 and becomes the
        // current one.
        QCOMPARE(n.currentIndex(), 1);
        QVERIFY(n.isVisible());
        QCOMPARE(n.hostView(), view);

        // No title (or null) gives "Melding"; a given icon stays.
        Record untitled{{QStringLiteral("title"), Value::null()},
                        {QStringLiteral("icon"), "x.svg"},
                        {QStringLiteral("type"), Notifier::NOTIFY_ERROR}};
        // Adding to the list directly fills in defaults just as raise does. The type asks for the
        // error icon here, yet the icon already given wins.
        n.addNotification(untitled);
        QCOMPARE(untitled.value("title").toString(), QStringLiteral("Melding"));
        QCOMPARE(untitled.value("icon").toString(), QStringLiteral("x.svg"));
    }

    void iconOfType_data()
    {
        QTest::addColumn<Value>("type");
        QTest::addColumn<QUrl>("icon");
        QTest::newRow("0") << Value(0) << Assets::ImgSuccess;
        QTest::newRow("1") << Value(1) << Assets::ImgWarning;
        QTest::newRow("2") << Value(2) << Assets::ImgError;
        // A whole number held as a floating value still picks its icon. The text "2" below does
        // not, as text is not converted to a number.
        QTest::newRow("3.0") << Value(3.0) << Assets::ImgInformation;
        QTest::newRow("4") << Value(4) << Assets::ImgIdea;
        QTest::newRow("5") << Value(5) << Assets::ImgInformationMessage;
        // Numbers outside the known types fall back to the message icon instead of failing.
        QTest::newRow("9") << Value(9) << Assets::ImgInformationMessage;
        QTest::newRow("text 2") << Value("2") << Assets::ImgInformationMessage;
        QTest::newRow("text") << Value("notification") << Assets::ImgInformationMessage;
    }
    void iconOfType()
    {
        QFETCH(Value, type);
        QFETCH(QUrl, icon);
        QCOMPARE(Notifier::iconOfType(type), icon);
    }

    void repeat_data()
    {
        // The second notice, raised `after` ms after the first; `dated` ms relative to the first
        // notice's date, or none.
        QTest::addColumn<Value>("firstMessage");
        QTest::addColumn<Value>("secondMessage");
        QTest::addColumn<int>("after");
        QTest::addColumn<Value>("dated");
        QTest::addColumn<bool>("shown");

        const Value none;
        QTest::newRow("0.5 s") << Value("m") << Value("m") << 500 << none << false;
        // The window includes its end: a difference of 1000 ms is still a repeat, 1001 ms is not.
        QTest::newRow("exactly 1 s") << Value("m") << Value("m") << 1000 << none << false;
        QTest::newRow("1.001 s") << Value("m") << Value("m") << 1001 << none << true;
        QTest::newRow("2 s") << Value("m") << Value("m") << 2000 << none << true;
        QTest::newRow("other message") << Value("m") << Value("n") << 500 << none << true;
        // The dates of the notices are compared, not the moments of raising. This one comes 5 s
        // later but is dated 5 s before the first, and any earlier date counts as a repeat.
        QTest::newRow("earlier date") << Value("m") << Value("m") << 5000 << Value(-5000) << false;
        QTest::newRow("own date 2 s later") << Value("m") << Value("m") << 0 << Value(2000) << true;
        // A missing message and null count as the same message. Empty text differs from both, so
        // the next row is shown.
        QTest::newRow("absent vs null") << none << Value::null() << 500 << none << false;
        QTest::newRow("absent vs empty") << none << Value("") << 500 << none << true;
    }
    void repeat()
    {
        QFETCH(Value, firstMessage);
        QFETCH(Value, secondMessage);
        QFETCH(int, after);
        QFETCH(Value, dated);
        QFETCH(bool, shown);

        // Without this gap and the next one, the start of the test would lie close to the seeded
        // record's date.
        Clock::advance(10000); // well past the seeded record
        Notifier n;
        Clock::advance(10000);
        QVERIFY(n.raise(view, notice(QStringLiteral("T"), firstMessage)));
        Clock::advance(after);
        Record second = notice(QStringLiteral("T"), secondMessage);
        // The two advances put the first notice at t0 + 20000 ms, so dated counts from there:
        // -5000 gives t0 + 15 s and 2000 gives t0 + 22 s.
        if (!dated.isUndefined())
            second.set(QStringLiteral("date"), t0.addMSecs(20000 + dated.toInt()));
        QCOMPARE(n.raise(view, second), shown);
        // Seeded record and first notice make 2; a notice that is shown adds the third, a repeat
        // adds nothing.
        QCOMPARE(n.notifications().length(), shown ? 3 : 2);
    }

    void repeatOfSeededAndSameRecord()
    {
        Notifier n;
        // 800 ms lies inside the one second window, so the seeded record takes part in the repeat
        // test like a raised one.
        Clock::advance(800);
        QVERIFY(!n.raise(view,
                         notice(QStringLiteral("Laatste melding"),
                                QStringLiteral("Er zijn geen verdere meldingen."))));
        QCOMPARE(n.notifications().length(), 1);

        // A view passing its same record again keeps the first date: a repeat however late.
        Record again = notice(QStringLiteral("Versie verouderd"), QStringLiteral("Bijwerken"));
        QVERIFY(n.raise(view, again));
        Clock::advance(3600 * 1000);
        // The first raise wrote its date into this record and a date already present is kept. The
        // difference is then zero, even an hour later.
        QVERIFY(!n.raise(view, again));
        QVERIFY(n.raise(view, notice(QStringLiteral("Ander"))));
        // Only the last item is compared. With another notice in between, the same record is
        // accepted again and stands in the list twice: seeded, again, the other one, again.
        QVERIFY(n.raise(view, again));
        QCOMPARE(n.notifications().length(), 4);
    }

    // Whatever a caller passes, the panel keeps and shows a title and a message of a size it
    // can show; a text or list no longer than that stays as it is.
    void boundedTexts_data()
    {
        QTest::addColumn<Value>("message");
        QTest::addColumn<QString>("shownStart");
        QTest::addColumn<bool>("kept"); // the caller's value stays in the record

        // Each level holds the level below twice. That takes little memory, but written out it
        // reaches 2^26, or 67,108,864, empty lists with a comma between neighbours. Code that
        // builds the whole text before cutting it would stall here.
        List empty;
        for (int i = 0; i < 26; ++i)
            empty = List{empty, empty};
        QTest::newRow("30 MB text") << Value(QString(30 << 20, u'm')) << "mmmm" << false;
        QTest::newRow("shared lists, 26 levels") << Value(empty) << ",,,," << false;
        // A text of exactly the limit is not cut, so the record keeps the caller's value.
        QTest::newRow("text of the limit")
            << Value(QString(Value::MaxShownText, u'k')) << "kkkk" << true;
        QTest::newRow("number") << Value(42) << "42" << true;
    }
    void boundedTexts()
    {
        QFETCH(Value, message);
        QFETCH(QString, shownStart);
        QFETCH(bool, kept);
        Notifier n;
        // The time covers two raises with the same huge message. Both the cutting and the repeat
        // test must therefore stop at the limit instead of walking the full value.
        QElapsedTimer timer;
        timer.start();
        Record r = notice(QString(100000, u't'), message);
        QVERIFY(n.raise(view, r));
        // Raised again at once: still a repeat, compared on what is shown.
        QVERIFY(!n.raise(view, notice(QString(100000, u't'), message)));
        const int row = n.notifications().length() - 1;
        QVERIFY2(timer.elapsed() < 1000, qPrintable(QString::number(timer.elapsed())));
        QCOMPARE(n.notifications().length(), 2);
        QVERIFY(n.messageAt(row).startsWith(shownStart));
        // A cut text may be one character longer than the limit. The title of 100000 characters
        // below ends at exactly that size.
        QVERIFY(n.messageAt(row).size() <= Value::MaxShownText + 1);
        QCOMPARE(r.value("title").toString().size(), Value::MaxShownText + 1);
        // The 9 is that one extra character plus the 8 of a time suffix such as " (14:05)".
        QVERIFY(n.labelAt(row).size() <= Value::MaxShownText + 9);
        // An oversized message is replaced in the caller's record by its cut form, while one that
        // fits keeps its value and type: 42 stays a number.
        QCOMPARE(r.value("message").strictEquals(message), kept);
    }

    void withoutViewOrShow()
    {
        Notifier n;
        // Without a view the notice is dropped, not stored for later. The length of 1 below covers
        // this call and the next.
        QVERIFY(!n.raise(nullptr, notice(QStringLiteral("Weg"))));
        QVERIFY(!n.raise(view, notice(QStringLiteral("Stil")), false));
        QCOMPARE(n.notifications().length(), 1);
        QVERIFY(!n.isVisible());
        QCOMPARE(n.hostView(), view); // moved into the view all the same

        // No notice: only reopens the panel, replaying the slide.
        QVERIFY(!n.raise(view, Value::null()));
        QVERIFY(n.isVisible());
        QVERIFY(n.animNotificationsPop()->state() == QAbstractAnimation::Running);
        QCOMPARE(n.notifications().length(), 1);
    }

    void sharedPanel()
    {
        // Utils::notify finds its view through the current navigator. With none set, the notice is
        // lost and the list stays as seeded.
        Navigator::setCurrent(nullptr);
        Utils::notify(notice(QStringLiteral("Geen view"), QStringLiteral("verloren")));
        // These lengths are absolute, so they hold as long as no other test in this program raises
        // a notice on the shared panel.
        QCOMPARE(Utils::notifier()->notifications().length(), 1);
        Navigator::setCurrent(nav);
        Utils::notify(notice(QStringLiteral("Wel"), QStringLiteral("getoond")));
        QCOMPARE(Utils::notifier()->notifications().length(), 2);
        QCOMPARE(Utils::notifier()->hostView(), view);
        View *second = nav->push(&View::staticMetaObject);
        // Without a notice the panel moves to the view now on top and opens there, adding no row.
        Utils::notify();
        QCOMPARE(Utils::notifier()->hostView(), second);
        QCOMPARE(Utils::notifier()->notifications().length(), 2);
        // cleanup is about to delete nav, so it must not stay behind as the current navigator.
        Navigator::setCurrent(nullptr);
    }

    void drag_data()
    {
        QTest::addColumn<bool>("enlarged"); // starts at height 250
        QTest::addColumn<bool>("playing");  // the slide is still running
        QTest::addColumn<QPointF>("exit");  // where the pointer leaves a 100 x 26 handle
        QTest::addColumn<qreal>("height");
        QTest::addColumn<qreal>("y");

        // The y of the exit point decides in these rows: 27 and 5 enlarge the panel, also when it
        // leaves at the side, while -1 and 0 put it away.
        QTest::newRow("down, out below") << false << false << QPointF(50, 27) << 250. << 0.;
        QTest::newRow("down, out the side") << false << false << QPointF(101, 5) << 250. << 0.;
        QTest::newRow("down, out the top") << false << false << QPointF(50, -1) << 120. << -150.;
        QTest::newRow("down, out the top corner")
            << false << false << QPointF(-1, 0) << 120. << -150.;
        // Upwards goes one step at a time: from 250 the panel shrinks to 120 and stays down.
        // Leaving at the top once more would be needed to put it away.
        QTest::newRow("enlarged, out the top") << true << false << QPointF(50, -1) << 120. << 0.;
        QTest::newRow("enlarged, out below") << true << false << QPointF(50, 27) << 250. << 0.;
        // While the slide runs a drag has no effect in either direction, and the panel just
        // finishes at height 120 and y 0.
        QTest::newRow("playing, out below") << false << true << QPointF(50, 27) << 120. << 0.;
        QTest::newRow("playing, out the top") << false << true << QPointF(50, -1) << 120. << 0.;
    }
    void drag()
    {
        QFETCH(bool, enlarged);
        QFETCH(bool, playing);
        QFETCH(QPointF, exit);

        Notifier n;
        n.notify();
        if (!playing) {
            QVERIFY(settle(n));
            if (enlarged) {
                // Calls the drag's outcome directly to reach height 250, leaving the press state
                // untouched for the drag under test.
                n.pointerLeftHandle(1);
                QVERIFY(settle(n));
                QCOMPARE(n.height(), 250.);
            }
        }
        // The playing rows mean something only if the slide has not ended before the press.
        QCOMPARE(n.isPlaying(), playing);
        n.handlePressed();
        n.handleMoved(50, 10, 100, 26); // inside: nothing yet
        QVERIFY(n.isPlaying() == playing);
        n.handleMoved(exit.x(), exit.y(), 100, 26);
        // Checked at once, before any waiting, so that a growth started by mistake cannot have
        // ended unseen.
        if (playing)
            QVERIFY(n.animNotificationsFull()->state() != QAbstractAnimation::Running);
        // This point lies below the handle. If it counted, the row that leaves by the top would be
        // enlarged again.
        n.handleMoved(50, 60, 100, 26); // reported once per press
        n.handleReleased();
        // Taken as a tap, this would send the panel to y -150 and break every row that expects it
        // at 0.
        n.handleTapped(); // a drag is not a tap
        QVERIFY(settle(n));
        QTEST(n.height(), "height");
        QTEST(n.y(), "y");
    }

    void tapHidesAndShrinks()
    {
        Notifier n;
        n.notify(notice(QStringLiteral("A")));
        QVERIFY(settle(n));
        n.pointerLeftHandle(5);
        QVERIFY(settle(n));
        QCOMPARE(n.height(), 250.);
        n.handlePressed();
        n.handleReleased();
        n.handleTapped();
        // Shrinking from 250 to 120 and sliding away run side by side, which is why settle has to
        // wait for both.
        QVERIFY(n.animNotificationsFull()->state() == QAbstractAnimation::Running);
        QVERIFY(n.animNotificationsPop()->state() == QAbstractAnimation::Running);
        QVERIFY(settle(n));
        QCOMPARE(n.height(), 120.);
        QCOMPARE(n.y(), -150.);
        QVERIFY(n.isVisible()); // away, not hidden

        // Every pop replays the slide from above.
        n.notify();
        QVERIFY(settle(n));
        QCOMPARE(n.y(), 0.);
        n.notify();
        // Read without returning to the event loop: starting the slide must itself move the panel
        // from 0 to above the edge.
        QVERIFY(n.y() < 0);
    }

    // However the panel goes away, it ends wholly out of sight, its shadow too.
    void awayAtEveryHeight_data()
    {
        QTest::addColumn<QString>("how");
        // The texts in this column select the branches in the test body, so both must change
        // together.
        QTest::newRow("tap while down") << "down";
        QTest::newRow("drag out the top while down") << "drag up";
        QTest::newRow("tap while enlarged") << "enlarged";
        QTest::newRow("tap while it grows") << "growing";
        QTest::newRow("tap just as it starts to grow") << "grow start";
    }
    void awayAtEveryHeight()
    {
        QFETCH(QString, how);
        Notifier n;
        n.notify(notice(QStringLiteral("A")));
        QVERIFY(settle(n));
        if (how == "drag up") {
            n.pointerLeftHandle(-1);
        } else {
            if (how != "down") {
                n.pointerLeftHandle(5);
                // Growing taps once the height has passed kHeight + 40, partway to the full
                // height. Enlarged waits for the end. "grow start" matches neither branch, so its
                // tap follows directly on the start of the growth.
                if (how == "growing")
                    QTRY_VERIFY_WITH_TIMEOUT(n.height() > Notifier::kHeight + 40, 1000);
                else if (how == "enlarged")
                    QVERIFY(settle(n));
            }
            n.handlePressed();
            n.handleReleased();
            n.handleTapped();
        }
        QVERIFY(settle(n));
        QCOMPARE(n.height(), Notifier::kHeight);
        // The lowest visible edge is y plus height plus the shadow, and it has to be at or above
        // 0.
        QVERIFY2(n.y() + n.height() + Notifier::kShadowOffset <= 0,
                 qPrintable(QStringLiteral("y %1, height %2").arg(n.y()).arg(n.height())));
        // A taller panel while away stays above the edge too.
        n.setHeight(Notifier::kFullHeight);
        QVERIFY(n.y() + n.height() + Notifier::kShadowOffset <= 0);
    }

    void rowTap()
    {
        Notifier n;
        Record clicked = notice(QStringLiteral("Klik"));
        n.addNotification(clicked);
        n.addNotification(notice(QStringLiteral("Niet")));
        Value got;
        // The handler belongs to the record, not to a row. Row 2 has none, so tapping it only
        // makes it current.
        n.setClick(clicked, [&](const Value &event) { got = event; });
        n.rowTapped(2);
        QVERIFY(got.isUndefined());
        QCOMPARE(n.currentIndex(), 2);
        n.rowTapped(1);
        QCOMPARE(got["index"].toInt(), 1);
        n.rowTapped(7); // no such row: nothing
        QCOMPARE(n.currentIndex(), 1);
    }

    void objectEvent()
    {
        const ObjectEvent plain(QStringLiteral("saved"));
        // Data that was not given is an empty record and not undefined, so receivers can look up
        // keys without a test first.
        QVERIFY(plain.data().isRecord());
        QVERIFY(plain.data().toRecord().isEmpty());
        QVERIFY(plain.action().isNull());
        QVERIFY(!plain.bubbles());
        QVERIFY(!plain.cancelable());

        Component root;
        auto *child = new Component(&root);
        auto *leaf = new Component(child);
        QSignalSpy rootNamed(&root, &Component::namedEvent);
        QSignalSpy rootEvents(&root, &Component::objectEvent);
        // The third level down dispatches with bubbling on, so root two levels up receives it.
        // Both signals are watched there, and the named one carries leaf as the origin, not the
        // component that passed it on.
        leaf->dispatchEvent(ObjectEvent(QStringLiteral("selected"), true, false,
                                        Record{{QStringLiteral("id"), 7}}, QStringLiteral("open")));
        QCOMPARE(rootNamed.size(), 1);
        QCOMPARE(rootNamed.at(0).at(0).toString(), QStringLiteral("selected"));
        QCOMPARE(rootNamed.at(0).at(2).toString(), QStringLiteral("open"));
        QCOMPARE(rootNamed.at(0).at(3).value<Component *>(), leaf);
        const auto event = rootEvents.at(0).at(0).value<ObjectEvent>();
        QCOMPARE(event.data()["id"].toInt(), 7);
        QVERIFY(event.bubbles());

        // Without bubbling the event does not reach root, so the count stays at the one from
        // before.
        leaf->dispatchEvent(ObjectEvent(QStringLiteral("quiet")));
        QCOMPARE(rootNamed.size(), 1);
    }

    void animation()
    {
        QObject target;
        target.setProperty("level", 0.0);
        QPropertyAnimation *a = Animation::getPropertyAnimation(&target, "level", 0.0, 10.0, 100);
        QCOMPARE(a->state(), QAbstractAnimation::Stopped);
        QCOMPARE(a->duration(), 100);
        QCOMPARE(a->loopCount(), 1);
        // A stopped animation that starts backward jumps to its end first. The level is therefore
        // 10 right after start and then runs down to 0.
        a->setDirection(QAbstractAnimation::Backward);
        a->start();
        QCOMPARE(target.property("level").toDouble(), 10.0);
        QTRY_COMPARE_WITH_TIMEOUT(target.property("level").toDouble(), 0.0, 2000);

        QPropertyAnimation *pingPong =
            Animation::getPropertyAnimation(&target, "level", 0.0, 4.0, 50, true, true);
        QCOMPARE(pingPong->loopCount(), -1);
        QCOMPARE(pingPong->duration(), 50); // one run, not there and back
        // Started and then paused, the animation no longer follows the timer, and setCurrentTime
        // alone chooses the moment. The sampled values are then exact.
        pingPong->start();
        pingPong->pause();
        // Run 0 goes up, run 1 comes back down, run 2 goes up again.
        for (const auto &[at, level] : {std::pair{25, 2.0},
                                        {50, 4.0},
                                        {60, 3.2},
                                        {90, 0.8},
                                        {100, 0.0},
                                        {125, 2.0},
                                        {150, 4.0}}) {
            // At 60 ms the run back is 10 of 50 ms old, so the level is 4 x (1 - 10/50) = 3.2; at
            // 90 ms it is 4 x (1 - 40/50) = 0.8. Adding 1 to both sides is needed because
            // qFuzzyCompare does not work against 0.
            pingPong->setCurrentTime(at);
            QVERIFY2(qFuzzyCompare(1 + target.property("level").toDouble(), 1 + level),
                     qPrintable(QStringLiteral("at %1 ms: %2")
                                    .arg(at)
                                    .arg(target.property("level").toDouble())));
        }
        pingPong->stop();

        // This animation starts by itself and is deleted when it ends. The guarded pointer turns
        // null then, where a plain one would dangle.
        QPointer<QPropertyAnimation> once =
            Animation::animateProperty(&target, "level", 1.0, 2.0, 30);
        QCOMPARE(Animation::duration, 1000);
        QTRY_VERIFY_WITH_TIMEOUT(once.isNull(), 2000);
        QCOMPARE(target.property("level").toDouble(), 2.0);
    }
};

// Supplies main and the application object whose event loop the waits rely on. The class is
// declared in a source file, so its generated moc code has to be included below it.
QTEST_MAIN(TestNotifier)
#include "tst_notifier.moc"
