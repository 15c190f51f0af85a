// One media item opened in the running application: the root application hands the kit's
// picture and document screens to the controller, and each kind of item lands on its screen.

#include "controller.h"
#include "kelvoran.h"
#include "utils.h"

#include "runtime/guard.h"
#include "runtime/navigator.h"
#include "runtime/view.h"
#include "webview/nativewebview.h"

#include <QQuickItem>
#include <QQuickWindow>
#include <QtTest>

namespace {

// A web view without a browser.
class QuietWebView : public NativeWebView
{
public:
    using NativeWebView::NativeWebView;
    // Only remembers the area, so that viewPort() can give it back; nothing is drawn.
    void setViewPort(const QRect &area) override { m_area = area; }
    QRect viewPort() const override { return m_area; }
    void attach(QQuickWindow *) override { m_attached = true; }
    void detach() override { m_attached = false; }
    bool isAttached() const override { return m_attached; }
    void loadUrl(const QString &url) override { m_location = url; }
    void loadString(const QString &) override {}
    QString location() const override { return m_location; }

private:
    QRect m_area;
    QString m_location;
    bool m_attached = false;
};

} // namespace

// The application is built once and shared by the rows, so the runtime info and session value set
// by one row are still there when the next begins.
class TestMediaScreens : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void itemsOpenTheKitScreens_data();
    void itemsOpenTheKitScreens();

private:
    std::unique_ptr<Kelvoran> m_app;
    QStringList m_uncaught;
};

void TestMediaScreens::initTestCase()
{
    // Set before the application is built, so that a web view asked for through the factory from
    // its start on needs no browser.
    NativeWebView::setFactory([](QObject *parent) { return new QuietWebView(parent); });
    m_app = std::make_unique<Kelvoran>();
    m_app->start();
    QVERIFY(m_app->window());
    // The handler holds a pointer to this object, which is why cleanupTestCase() takes it away
    // again. Errors reported before this line do not reach m_uncaught.
    Guard::setUncaughtErrorHandler([this](const QString &e) { m_uncaught << e; });
}

void TestMediaScreens::cleanupTestCase()
{
    Guard::setUncaughtErrorHandler({});
    Utils::setRuntimeInfo(std::nullopt);
    m_app.reset();
    // Cleared last, so that the factory stays in place while the application is torn down.
    NativeWebView::setFactory({});
}

void TestMediaScreens::itemsOpenTheKitScreens_data()
{
    QTest::addColumn<QString>("mime");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("os");
    QTest::addColumn<QString>("screen");
    QTest::newRow("picture") << "image/jpeg"
                             << "kazerne.jpg"
                             << "AND"
                             << "ImageView";
    // The same PDF as in the next row: only the os differs, so the two rows show that the platform
    // alone decides the screen.
    QTest::newRow("document on iOS") << "application/pdf"
                                     << "plan.pdf"
                                     << "IOS"
                                     << "FileStageWebView";
    QTest::newRow("document on Android") << "application/pdf"
                                         << "plan.pdf"
                                         << "AND"
                                         << "FileSaveAndOpen";
}

void TestMediaScreens::itemsOpenTheKitScreens()
{
    QFETCH(QString, mime);
    QFETCH(QString, name);
    QFETCH(QString, os);
    QFETCH(QString, screen);
    Utils::RuntimeInfo info;
    info.os = os;
    info.version = os + " 1.0";
    Utils::setRuntimeInfo(info);
    Utils::session.set("openLocalFilesDirect", false);
    const QString url = "http://127.0.0.1:9/media/" + name;
    Controller::viewMediaItem(Record{{"name", name}, {"url", url}, {"mime_type", mime}});
    View *view = m_app->navigator()->activeView();
    QVERIFY(view);
    // Compared by the class name in the meta-object, so the screens' headers are not needed here.
    // A renamed screen class must be renamed in the rows too.
    QCOMPARE(QString::fromLatin1(view->metaObject()->className()), screen);
    QVERIFY(view->item()); // its look is loaded from the kit
    QCOMPARE(view->data()["name"].toString(), name);
    if (screen == "ImageView")
        QCOMPARE(view->property("source").toString(), url);
    // The list is not emptied between rows, so an error caught in one row also fails those after
    // it.
    QVERIFY2(m_uncaught.isEmpty(), qPrintable(m_uncaught.join('\n')));
    // Takes the screen off the stack before the next row. A failed check above returns before this
    // line is reached.
    m_app->navigator()->pop();
}

QTEST_MAIN(TestMediaScreens)
#include "tst_media_screens.moc"
