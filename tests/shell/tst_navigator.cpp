#include "runtime/component.h"
#include "runtime/guard.h"
#include "runtime/navigator.h"

#include <QQmlEngine>
#include <QQuickItem>
#include <QSignalSpy>
#include <QTimer>
#include <QtTest>

// A view with a look.
class Looked : public View
{
    Q_OBJECT
    KELVORAN_VIEW_UI("qrc:/navtest/NavigatorLook.qml")

public:
    Q_INVOKABLE explicit Looked(QObject *parent = nullptr) : View(parent) {}
};

// Views that record what happened to them.
class Recorder : public View
{
    Q_OBJECT
public:
    Q_INVOKABLE explicit Recorder(QObject *parent = nullptr) : View(parent) {}
    QStringList log;
    static QStringList removed;

protected:
    void initialize() override { log << "init:" + data()["n"].toString(); }
    void onActivate() override { log << "activate"; }
    void onDeactivate() override { log << "deactivate"; }
    void onRemoving() override { removed << data()["n"].toString(); }
};
QStringList Recorder::removed;

class Returner : public View
{
    Q_OBJECT
public:
    Q_INVOKABLE explicit Returner(QObject *parent = nullptr) : View(parent) {}
    Value createReturnObject() override { return Record{{"chosen", 42}}; }
};

// Pops itself while it initialises, as a view that finds nothing to show might.
class SelfPopper : public View
{
    Q_OBJECT
public:
    Q_INVOKABLE explicit SelfPopper(QObject *parent = nullptr) : View(parent) {}

protected:
    void initialize() override { navigator()->pop(); }
};

class Throwing : public View
{
    Q_OBJECT
public:
    Q_INVOKABLE explicit Throwing(QObject *parent = nullptr) : View(parent) {}

protected:
    void onActivate() override { throw Error("kapot"); }
};

// A component with two setters and one commit pass.
class Panel : public Component
{
    Q_OBJECT
public:
    using Component::Component;
    int commits = 0;
    QString a, b, seen;
    void setA(const QString &v)
    {
        a = v;
        invalidateProperties();
    }
    void setB(const QString &v)
    {
        b = v;
        invalidateProperties();
    }

protected:
    void commitProperties() override
    {
        ++commits;
        seen = a + b;
    }
};

class Parent : public Component
{
    Q_OBJECT
public:
    using Component::Component;
    QStringList got;
    bool stop = false;

protected:
    bool handleChildEvent(const QString &type, const Value &, const QString &, Component *) override
    {
        got << type;
        return stop;
    }
};

class TestNavigator : public QObject
{
    Q_OBJECT

private slots:
    void init() { Recorder::removed.clear(); }
    void pushAndPopTellTheViews();
    void popAllRemovesEveryView();
    void firstViewAndReturnValue();
    void viewMayPopItselfWhileInitialising();
    void errorsInViewsReachTheHandler();
    void commitPassRunsOnceForManySetters();
    void bubblingClimbsTheParentChain();
    void looksAreMadeForTheViewOnTop();
};

void TestNavigator::pushAndPopTellTheViews()
{
    Navigator nav;
    QSignalSpy activated(&nav, &Navigator::viewActivated);
    QSignalSpy removed(&nav, &Navigator::viewRemoved);

    auto *a = nav.push<Recorder>(Record{{"n", "a"}});
    QCOMPARE(nav.activeView(), a);
    QCOMPARE(a->log, QStringList({"init:a", "activate"}));

    QPointer<Recorder> b = nav.push<Recorder>(Record{{"n", "b"}});
    QCOMPARE(nav.length(), 2);
    QCOMPARE(a->log.last(), QString("deactivate"));
    QVERIFY(!a->isActive());
    QVERIFY(b->isActive());

    nav.pop();
    QCOMPARE(nav.activeView(), a);
    QCOMPARE(a->log.last(), QString("activate"));
    QCOMPARE(Recorder::removed, QStringList{"b"});
    QCOMPARE(activated.count(), 3);
    QCOMPARE(removed.count(), 1);
    // The popped view goes on the event loop, not under its own feet.
    QVERIFY(b);
    QTRY_VERIFY_WITH_TIMEOUT(!b, 1000);

    nav.pop();
    nav.pop(); // popping an empty stack is harmless
    QCOMPARE(nav.length(), 0);
    QVERIFY(!nav.activeView());
}

void TestNavigator::popAllRemovesEveryView()
{
    Navigator nav;
    nav.push<Recorder>(Record{{"n", "1"}});
    nav.push<Recorder>(Record{{"n", "2"}});
    nav.push<Recorder>(Record{{"n", "3"}});
    QSignalSpy changed(&nav, &Navigator::activeViewChanged);
    nav.popAll();
    QCOMPARE(nav.length(), 0);
    QCOMPARE(Recorder::removed, QStringList({"3", "2", "1"}));
    QCOMPARE(changed.count(), 1);
    auto *fresh = nav.push<Recorder>(Record{{"n", "4"}});
    QCOMPARE(nav.views(), QList<View *>{fresh});
}

void TestNavigator::firstViewAndReturnValue()
{
    Navigator nav;
    nav.setFirstView(&Recorder::staticMetaObject, Record{{"n", "eerste"}});
    nav.start();
    nav.start(); // only when empty
    QCOMPARE(nav.length(), 1);
    auto *first = qobject_cast<Recorder *>(nav.activeView());
    QVERIFY(first);
    QCOMPARE(first->log.first(), QString("init:eerste"));

    nav.push<Returner>();
    nav.pop();
    QCOMPARE(first->returnedObject()["chosen"].toInt(), 42);
}

void TestNavigator::viewMayPopItselfWhileInitialising()
{
    Navigator nav;
    auto *base = nav.push<Recorder>(Record{{"n", "base"}});
    nav.push<SelfPopper>();
    QCOMPARE(nav.activeView(), base);
    QVERIFY(base->isActive());
    QCOMPARE(nav.length(), 1);
}

void TestNavigator::errorsInViewsReachTheHandler()
{
    QStringList caught;
    Guard::setUncaughtErrorHandler([&](const QString &m) { caught << m; });
    Navigator nav;
    nav.push<Throwing>();
    QCOMPARE(caught, QStringList{"kapot"});
    QCOMPARE(nav.length(), 1);

    // The same for deferred calls.
    QObject context;
    callLater(&context, [] { throw std::runtime_error("later"); });
    QTRY_COMPARE_WITH_TIMEOUT(caught.size(), 2, 1000);
    QCOMPARE(caught.last(), QString("later"));

    // A timer's callback that throws: one call of the handler, and the loop runs on.
    QTimer::singleShot(0, &context, guarded([] { throw Error("in een timer"); }));
    bool later = false;
    QTimer::singleShot(20, &context, [&] { later = true; });
    QTRY_VERIFY_WITH_TIMEOUT(later, 1000);
    QCOMPARE(caught.size(), 3);
    QCOMPARE(caught.last(), QString("in een timer"));

    // A deferred call whose context died does not run.
    bool ran = false;
    auto *gone = new QObject;
    callLater(gone, [&] { ran = true; });
    delete gone;
    QCoreApplication::processEvents();
    QVERIFY(!ran);
    Guard::setUncaughtErrorHandler({});
}

void TestNavigator::commitPassRunsOnceForManySetters()
{
    Panel panel;
    panel.setA("x");
    panel.setB("y");
    panel.setA("z");
    QCOMPARE(panel.commits, 0);
    QTRY_COMPARE_WITH_TIMEOUT(panel.commits, 1, 1000);
    QCOMPARE(panel.seen, QString("zy"));
    QCoreApplication::processEvents();
    QCOMPARE(panel.commits, 1);

    panel.setB("w");
    panel.validateNow();
    QCOMPARE(panel.commits, 2);
    QCoreApplication::processEvents();
    QCOMPARE(panel.commits, 2);
}

void TestNavigator::bubblingClimbsTheParentChain()
{
    Parent top;
    Parent middle(&top);
    Panel child(&middle);
    QSignalSpy own(&child, &Component::namedEvent);

    child.dispatchEvent("kept", Record{});
    QCOMPARE(own.count(), 1);
    QVERIFY(middle.got.isEmpty());

    child.dispatchEvent("up", Record{{"id", 1}}, true);
    QCOMPARE(middle.got, QStringList{"up"});
    QCOMPARE(top.got, QStringList{"up"});

    middle.stop = true;
    child.dispatchEvent("stopped", Record{}, true);
    QCOMPARE(middle.got.last(), QString("stopped"));
    QCOMPARE(top.got.size(), 1);
}

// Pushed after the host is attached, a view gets its look at once. Of the views pushed before,
// the one on top gets its look on the event loop; one covered by then (a start-up view that the
// login view covered before the first frame) gets none until it comes on top again, and then
// goes on top of the host's stack.
void TestNavigator::looksAreMadeForTheViewOnTop()
{
    Navigator nav;
    QQmlEngine engine;
    QObject host;
    QList<QQuickItem *> pushed;
    connect(&nav, &Navigator::itemPushed, this, [&](QQuickItem *item) { pushed << item; });

    View *waiting = nav.push<Looked>();
    nav.attach(&engine, &host);
    QVERIFY(!waiting->item());
    QCoreApplication::processEvents();
    QVERIFY(waiting->item());
    QCOMPARE(pushed, QList<QQuickItem *>{waiting->item()});
    nav.popAll();
    pushed.clear();

    View *first = nav.push<Looked>();
    QQuickItem *secondItem = nav.push<Looked>()->item();
    QVERIFY(secondItem);
    QVERIFY(first->item()); // pushed while attached: made at once
    nav.popAll();
    pushed.clear();

    // Pushed before the host, the first is covered by the second before the loop runs.
    Navigator early;
    connect(&early, &Navigator::itemPushed, this, [&](QQuickItem *item) { pushed << item; });
    View *covered = early.push<Looked>();
    early.attach(&engine, &host);
    QQuickItem *onTop = early.push<Looked>()->item();
    QVERIFY(onTop);
    QCoreApplication::processEvents();
    QVERIFY(!covered->item()); // covered: never drawn, so never made
    early.pop();
    QVERIFY(covered->item());
    QCOMPARE(pushed, (QList<QQuickItem *>{onTop, covered->item()}));
}

QTEST_MAIN(TestNavigator)
#include "tst_navigator.moc"
