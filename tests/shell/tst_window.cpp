#include "errorviews.h"
#include "init.h"
#include "kelvoran.h"

#include <QQuickItem>
#include <QQuickWindow>
#include <QtTest>

// The real window, offscreen: the navigator's first view drawn inside the StackView.
class TestWindow : public QObject
{
    Q_OBJECT

private slots:
    void showsTheFirstView();
};

void TestWindow::showsTheFirstView()
{
    Kelvoran app;
    app.start();
    QQuickWindow *window = app.window();
    QVERIFY(window);
    auto *init = qobject_cast<Init *>(app.navigator()->activeView());
    QVERIFY(init);
    QVERIFY(init->item());

    auto *status = init->item()->findChild<QObject *>("statusLabel");
    QVERIFY(status);
    QCOMPARE(status->property("text").toString(), QString("Configuratie laden..."));
    auto *title = window->findChild<QObject *>("viewTitle");
    QVERIFY(title);
    QCOMPARE(title->property("text").toString(), QString("Initialiseren"));

    // The StackView holds the view's item and shows it.
    auto *stack = window->findChild<QQuickItem *>("stack");
    QVERIFY(stack);
    QCOMPARE(stack->property("depth").toInt(), 1);
    QTRY_VERIFY_WITH_TIMEOUT(init->item()->isVisible(), 2000);
    // The splash stands only until the first view is shown.
    auto *splash = window->findChild<QQuickItem *>("SplashScreenImage");
    QVERIFY(splash);
    QVERIFY(!splash->isVisible());

    // Start-up meets an address that refuses and covers Init with its error view; a second view
    // pushed by hand goes on top, drawn in the same stack.
    QTRY_VERIFY_WITH_TIMEOUT(qobject_cast<ConfigError *>(app.navigator()->activeView()), 5000);
    QCOMPARE(stack->property("depth").toInt(), 2);
    auto *second = qobject_cast<ErrorView *>(app.navigator()->push(&ErrorView::staticMetaObject));
    QVERIFY(second && second->item());
    QCOMPARE(stack->property("depth").toInt(), 3);
    QCOMPARE(title->property("text").toString(), QString("Fout opgetreden"));
    QTRY_VERIFY_WITH_TIMEOUT(second->item()->isVisible(), 2000);
    QVERIFY(QTest::qWaitForWindowExposed(window));
    const QImage shot = window->grabWindow();
    QVERIFY(!shot.isNull());
    QVERIFY(shot.save(QCoreApplication::applicationDirPath() + "/window-second-view.png"));

    app.navigator()->pop();
    QCOMPARE(stack->property("depth").toInt(), 2);

    // Popping all views empties the stack.
    app.navigator()->popAll();
    QCOMPARE(stack->property("depth").toInt(), 0);
}

QTEST_MAIN(TestWindow)
#include "tst_window.moc"
