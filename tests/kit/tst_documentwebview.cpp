// FileStageWebView with the real web view (Qt WebEngine) under a virtual X display: the
// back-end's PDF shown below the title bar, placed again when the window turns, gone with the
// screen.

#include "components.h"
#include "documentscreens.h"
#include "kelvoranbackend.h"
#include "kitqml.h"
#include "runtime/navigator.h"
#include "shellqml.h"
#include "utils.h"

#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickView>
#include <QSignalSpy>
#include <QtTest>
#include <QtWebEngineQuick/qtwebenginequickglobal.h>

#include <memory>

class TestDocumentWebView : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs this before the test functions, and a failure or a skip in it keeps them from
    // running.
    void initTestCase()
    {
        KELVORAN_REQUIRE(missingDisplay());
        KELVORAN_REQUIRE(missingWebEngine());
    }
    void pdfInTheWebView()
    {
        KelvoranBackend backend;
        QString error;
        QVERIFY2(backend.start(0, QString(), QString(), &error), qPrintable(error));
        registerShellQmlTypes();
        registerKitQmlTypes();
        // Declared before the window and so destroyed after it: the scene's Connections object has
        // this navigator as its target.
        Navigator navigator;
        Navigator::setCurrent(&navigator);
        QQuickView window;
        window.engine()->addImportPath(QStringLiteral("qrc:/"));
        window.setResizeMode(QQuickView::SizeRootObjectToView);
        QQmlComponent host(window.engine());
        // Pushes and pops are Immediate, so a screen stands in its final place with no transition
        // to wait for. StackView.pop() does not remove the last item, hence clear() when the depth
        // is 1.
        host.setData(R"(
import QtQuick
import QtQuick.Controls
Item {
    required property QtObject navigator
    Connections {
        target: navigator
        function onItemPushed(item, animated) { stack.push(item, {}, StackView.Immediate) }
        function onItemPopped(animated) { if (stack.depth > 1) stack.pop(StackView.Immediate); else stack.clear(StackView.Immediate) }
        function onItemsCleared() { stack.clear(StackView.Immediate) }
    }
    StackView { id: stack; anchors.fill: parent }
})",
                     QUrl("qrc:/kittest/Host.qml"));
        // The navigator is a required property, so creation fails unless it is passed here;
        // setting it afterwards would be too late.
        QObject *root = host.createWithInitialProperties(
            {{"navigator", QVariant::fromValue<QObject *>(&navigator)}});
        QVERIFY2(root, qPrintable(host.errorString()));
        window.setContent(QUrl("qrc:/kittest/Host.qml"), &host, root);
        window.resize(360, 640);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        Utils::setStage(&window);
        navigator.attach(window.engine(), root);

        const QString url =
            backend.baseUrl().toString() + QStringLiteral("documents/handleiding.pdf");
        auto *screen =
            navigator.push<FileStageWebView>(Record{{"url", url}, {"name", "handleiding.pdf"}});
        NativeWebView *web = screen->webView();
        QVERIFY(web && web->isAttached());
        QSignalSpy complete(web, &NativeWebView::complete);
        QSignalSpy failed(web, &NativeWebView::error);
        // Waits for either signal, so a load that fails ends the wait at once and the next check
        // prints its error instead of a bare timeout.
        QTRY_VERIFY_WITH_TIMEOUT(complete.count() + failed.count() > 0, 20000);
        QVERIFY2(failed.isEmpty(), qPrintable(failed.value(0).value(0).toString()));
        // The web view starts 46 pixels down: 640 - 46 leaves it 594 in height, and 768 - 46
        // leaves 722 after the resize.
        QCOMPARE(web->viewPort(), QRect(0, 46, 360, 640 - 46));
        QTest::qWait(2500); // the PDF viewer draws its page
        const QString dir = QCoreApplication::applicationDirPath() + u'/';
        QVERIFY(window.grabWindow().save(dir + "kit_filestagewebview_360x640_xcb.png"));
        window.resize(1024, 768);
        QTRY_COMPARE_WITH_TIMEOUT(web->viewPort(), QRect(0, 46, 1024, 768 - 46), 2000);
        QTest::qWait(1500);
        QVERIFY(window.grabWindow().save(dir + "kit_filestagewebview_1024x768_xcb.png"));
        // This pointer turns null if back() deletes the web view, so the check holds both when the
        // view is deleted and when it is only detached.
        QPointer<NativeWebView> gone(web);
        screen->back();
        QVERIFY(!gone || !gone->isAttached());
    }
};

// Written out instead of using QTEST_MAIN because the shared OpenGL contexts attribute and
// QtWebEngineQuick::initialize() both have to come before the application object is constructed.
int main(int argc, char **argv)
{
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QtWebEngineQuick::initialize();
    QGuiApplication app(argc, argv);
    TestDocumentWebView test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_documentwebview.moc"
