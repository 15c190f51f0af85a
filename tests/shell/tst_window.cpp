#include "errorviews.h"
#include "init.h"
#include "kelvoran.h"

#include "runtime/appruntime.h"

#include <QFile>
#include <QPointer>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTcpServer>
#include <QTcpSocket>
#include <QtTest>

// The real window, offscreen: the navigator's first view drawn inside the window's view stack.
// The window and the start-up view draw with Qt Quick alone; a later view that uses Qt Quick
// Controls loads them when it is shown.
namespace {
bool controlsLoaded()
{
    QFile maps(QStringLiteral("/proc/self/maps"));
    return maps.open(QIODevice::ReadOnly) && maps.readAll().contains("libQt6QuickTemplates2");
}
} // namespace

class TestWindow : public QObject
{
    Q_OBJECT

private slots:
    void showsTheFirstView();
};

void TestWindow::showsTheFirstView()
{
    // The configuration's address takes the request and holds it, so the start-up view stays.
    QTcpServer holding;
    QVERIFY(holding.listen(QHostAddress::LocalHost));
    qputenv("KELVORAN_CONFIG_SERVER_URL",
            QStringLiteral("http://127.0.0.1:%1/apps/").arg(holding.serverPort()).toUtf8());
    Kelvoran app;
    app.start();
    QQuickWindow *window = app.window();
    QVERIFY(window);
    auto *init = qobject_cast<Init *>(app.navigator()->activeView());
    QVERIFY(init);
    // Its look is made on the event loop, once nothing has covered it yet.
    QTRY_VERIFY_WITH_TIMEOUT(init->item(), 1000);
    QVERIFY2(!controlsLoaded(), "the window or the start-up view loaded Qt Quick Controls");
    // The screen stays on, for the reason the application gives (the platform names none).
    QVERIFY(AppRuntime::instance()->keepAwake());
    QCOMPARE(AppRuntime::instance()->keepAwakeReason(), QString("Beoordelen"));

    auto *status = init->item()->findChild<QObject *>("statusLabel");
    QVERIFY(status);
    QCOMPARE(status->property("text").toString(), QString("Configuratie laden..."));
    auto *title = window->findChild<QObject *>("viewTitle");
    QVERIFY(title);
    QCOMPARE(title->property("text").toString(), QString("Initialiseren"));

    // The stack holds the view's item, fills itself with it and shows it.
    auto *stack = window->findChild<QQuickItem *>("stack");
    QVERIFY(stack);
    QCOMPARE(stack->property("depth").toInt(), 1);
    QTRY_VERIFY_WITH_TIMEOUT(init->item()->isVisible(), 2000);
    // The splash stands only until the first view is shown.
    auto *splash = window->findChild<QQuickItem *>("SplashScreenImage");
    QVERIFY(splash);
    QVERIFY(!splash->isVisible());

    // The address drops the request and then refuses: start-up covers Init with its error view;
    // a second view pushed by hand goes on top, drawn in the same stack.
    QTRY_VERIFY_WITH_TIMEOUT(holding.hasPendingConnections(), 2000);
    holding.close();
    while (QTcpSocket *held = holding.nextPendingConnection())
        held->abort();
    QTRY_VERIFY_WITH_TIMEOUT(qobject_cast<ConfigError *>(app.navigator()->activeView()), 5000);
    QCOMPARE(stack->property("depth").toInt(), 2);
    QTRY_VERIFY_WITH_TIMEOUT(app.navigator()->activeView()->item()->isVisible(), 2000);
    QVERIFY(!init->item()->isVisible()); // covered
    QVERIFY2(controlsLoaded(),
             "the error view's button comes from Qt Quick Controls, loaded when shown");
    QPointer<ErrorView> second =
        qobject_cast<ErrorView *>(app.navigator()->push(&ErrorView::staticMetaObject));
    QVERIFY(second && second->item());
    QCOMPARE(stack->property("depth").toInt(), 3);
    QCOMPARE(title->property("text").toString(), QString("Fout opgetreden"));
    QTRY_VERIFY_WITH_TIMEOUT(second->item()->isVisible(), 2000);
    QVERIFY(QTest::qWaitForWindowExposed(window));
    QTRY_VERIFY_WITH_TIMEOUT(stack->width() > 0 && stack->height() > 0, 2000);
    QCOMPARE(second->item()->size(), stack->size());
    const QImage shot = window->grabWindow();
    QVERIFY(!shot.isNull());
    QVERIFY(shot.save(QCoreApplication::applicationDirPath() + "/window-second-view.png"));

    app.navigator()->pop();
    QCOMPARE(stack->property("depth").toInt(), 2);
    // The popped item is out of the stack and hidden (its view deletes it); the one below shows.
    QVERIFY(!second->item() || (!second->item()->isVisible() && !second->item()->parentItem()));
    QQuickItem *below = app.navigator()->activeView()->item();
    QVERIFY(below->isVisible());

    // With transitions on, a push slides the new item in over the covered one, which is hidden
    // once the slide ends; a pop slides it out again.
    app.navigator()->setTransitionsEnabled(true);
    QPointer<ErrorView> slid =
        qobject_cast<ErrorView *>(app.navigator()->push(&ErrorView::staticMetaObject));
    QVERIFY(slid && slid->item());
    QVERIFY(stack->property("busy").toBool());
    QVERIFY(below->isVisible());
    QTRY_VERIFY_WITH_TIMEOUT(!stack->property("busy").toBool(), 2000);
    QVERIFY(!below->isVisible());
    QCOMPARE(slid->item()->x(), 0.0);
    QCOMPARE(slid->item()->size(), stack->size());
    app.navigator()->pop();
    QVERIFY(below->isVisible());
    QTRY_VERIFY_WITH_TIMEOUT(!stack->property("busy").toBool(), 2000);
    QVERIFY(!slid || !slid->item() || !slid->item()->isVisible());
    QCOMPARE(below->x(), 0.0);
    QCOMPARE(stack->property("depth").toInt(), 2);

    // Popping all views empties the stack.
    app.navigator()->popAll();
    QCOMPARE(stack->property("depth").toInt(), 0);
    QVERIFY(stack->childItems().isEmpty());
    QVERIFY(splash->isVisible());
}

QTEST_MAIN(TestWindow)
#include "tst_window.moc"
