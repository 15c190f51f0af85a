// Platform codes from the runtime's texts, screen tests on a fed stage, layout switches.

#include "runtime/navigator.h"
#include "utils.h"

#include <QGuiApplication>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

// The smallest possible view. Its class name is what getActiveViewName is expected to return.
class Screen : public View
{
    Q_OBJECT
public:
    Q_INVOKABLE explicit Screen(QObject *parent = nullptr) : View(parent) {}
};

// The fed platform texts and stage sizes are static state in Utils. The helpers feed and stage set
// them, the tests read the answers, and cleanup takes them away again.
class TestUtilsPlatform : public QObject
{
    Q_OBJECT

    static void feed(const QString &os, const QString &version)
    {
        // Only the system text and version vary between tests; the maker and processor are fixed
        // and show up in getDeviceInfoString.
        Utils::RuntimeInfo info;
        info.os = os;
        info.version = version;
        info.manufacturer = QStringLiteral("Maker");
        info.cpuArchitecture = QStringLiteral("ARM");
        Utils::setRuntimeInfo(info);
    }
    // The first pair is the size of the stage, the second that of the whole screen; true marks the
    // stage as present.
    static void stage(int width, int height, int screenWidth, int screenHeight)
    {
        Utils::setStageMetrics(
            Utils::StageMetrics{true, QSize(width, height), QSize(screenWidth, screenHeight)});
    }

private slots:
    // Runs after each test function and each data row, also after a failed one. An empty optional
    // removes the fed values, so Utils reads the real system again.
    void cleanup()
    {
        Utils::setRuntimeInfo(std::nullopt);
        Utils::setStageMetrics(std::nullopt);
    }

    void platformCode_data()
    {
        QTest::addColumn<QString>("os");
        QTest::addColumn<QString>("version");
        QTest::addColumn<QString>("code");
        QTest::addColumn<int>("osCode");
        // The code is the part of the version text before the first blank: "IOS 13,1,0,1" gives
        // IOS.
        QTest::newRow("iOS") << "iPhone OS 7.1"
                             << "IOS 13,1,0,1"
                             << "IOS" << Utils::OS_IOS;
        QTest::newRow("Android") << "Linux 3.4"
                                 << "AND 13,1,0,1"
                                 << "AND" << Utils::OS_ANDROID;
        // The version text alone would say Android; QNX in the system text turns that into BB10.
        QTest::newRow("Android on QNX is BB10") << "QNX 8.0"
                                                << "AND 13,1,0,1"
                                                << "BB10" << Utils::OS_BB10;
        QTest::newRow("lower case is read in upper case") << "qnx 8.0"
                                                          << "and 13"
                                                          << "BB10" << Utils::OS_BB10;
        // This system name decides by itself, so the WIN in the version text is not used.
        QTest::newRow("BlackBerry 10 whatever the code") << "BlackBerry 10 OS"
                                                         << "WIN 1,2"
                                                         << "BB10" << Utils::OS_BB10;
        // QNX in both texts is the older BlackBerry code; only together with AND does it mean
        // BB10.
        QTest::newRow("QNX code is BlackBerry") << "QNX 6.5"
                                                << "QNX 11,1"
                                                << "QNX" << Utils::OS_BLACKBERRY;
        QTest::newRow("Windows") << "Windows 10"
                                 << "WIN 13,1"
                                 << "WIN" << Utils::OS_WINDOWS;
        QTest::newRow("Mac") << "Mac OS 10.9"
                             << "MAC 13,1"
                             << "MAC" << Utils::OS_MAC;
        QTest::newRow("Linux") << "Debian"
                               << "LNX 13,1"
                               << "LNX" << Utils::OS_LINUX;
        // Without a blank no code can be cut off, so the result is UNKNOWN and not AND.
        QTest::newRow("no blank") << "Linux"
                                  << "AND13"
                                  << "UNKNOWN" << Utils::OS_UNKNOWN;
        // The missing blank goes before the BlackBerry 10 rule: this system text would otherwise
        // give BB10.
        QTest::newRow("no blank on BlackBerry 10") << "BlackBerry 10"
                                                   << "BB10"
                                                   << "UNKNOWN" << Utils::OS_UNKNOWN;
        // The text code is passed on as found, while the number falls back to OS_UNKNOWN.
        QTest::newRow("unknown code") << "Plan 9"
                                      << "P9 1"
                                      << "P9" << Utils::OS_UNKNOWN;
        QTest::newRow("empty") << ""
                               << ""
                               << "UNKNOWN" << Utils::OS_UNKNOWN;
    }

    void platformCode()
    {
        QFETCH(QString, os);
        QFETCH(QString, version);
        QFETCH(QString, code);
        QFETCH(int, osCode);
        feed(os, version);
        QCOMPARE(Utils::getRuntimePlatform(), code);
        QCOMPARE(Utils::getOs(), osCode);
        QCOMPARE(Utils::isIos(), osCode == Utils::OS_IOS);
        QCOMPARE(Utils::isAndroid(), osCode == Utils::OS_ANDROID);
        QCOMPARE(Utils::isBlackBerry(), osCode == Utils::OS_BLACKBERRY);
        QCOMPARE(Utils::isBB10(), osCode == Utils::OS_BB10);
        // Linux does not count as a desktop here, although it has a code of its own.
        QCOMPARE(Utils::isDesktop(), osCode == Utils::OS_WINDOWS || osCode == Utils::OS_MAC);
    }

    void thisSystem()
    {
        // Without a fed text the real one is read; on this Linux build machine that is LNX.
        QVERIFY(Utils::runtimeInfo().version.contains(QLatin1Char(' ')));
#ifdef Q_OS_LINUX
        // Depends on cleanup() having removed the texts of the last platformCode row.
        QCOMPARE(Utils::getOs(), Utils::OS_LINUX);
#endif
        feed(QStringLiteral("Linux 3.4"), QStringLiteral("AND 13,1"));
        // The order is maker, system, processor, version, joined by slashes.
        QCOMPARE(Utils::getDeviceInfoString(), QStringLiteral("Maker/Linux 3.4/ARM/AND 13,1"));
    }

    void screenTests_data()
    {
        QTest::addColumn<bool>("present");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QSize>("screen");
        QTest::addColumn<QString>("version");
        QTest::addColumn<bool>("tablet");
        QTest::addColumn<bool>("landscape");
        // The limit is above 960, not from 960: this row and the next lie on either side of it.
        QTest::newRow("960 x 600 is no tablet")
            << true << QSize(960, 600) << QSize(960, 600) << "AND 1" << false << true;
        QTest::newRow("961 wide is")
            << true << QSize(961, 600) << QSize(961, 600) << "AND 1" << true << true;
        // The height counts as much as the width, so a tablet held upright is still a tablet.
        QTest::newRow("961 high is")
            << true << QSize(600, 961) << QSize(600, 961) << "AND 1" << true << false;
        QTest::newRow("square screen is no landscape")
            << true << QSize(500, 500) << QSize(800, 800) << "AND 1" << false << false;
        // The stage is upright, 300 by 500, but the screen of 1024 by 768 decides on landscape.
        // The tablet test uses the stage instead, or 1024 would make it true.
        QTest::newRow("landscape by the full screen")
            << true << QSize(300, 500) << QSize(1024, 768) << "AND 1" << false << true;
        // Without a stage there are no sizes to compare, and the platform gives the answer: yes to
        // both on Android, no to both on iOS.
        QTest::newRow("no stage, Android")
            << false << QSize() << QSize() << "AND 1" << true << true;
        QTest::newRow("no stage, iOS") << false << QSize() << QSize() << "IOS 1" << false << false;
    }

    void screenTests()
    {
        QFETCH(bool, present);
        QFETCH(QSize, size);
        QFETCH(QSize, screen);
        QFETCH(QString, version);
        QFETCH(bool, tablet);
        QFETCH(bool, landscape);
        // The system text "os" matches no special rule, so the version text alone sets the
        // platform.
        feed(QStringLiteral("os"), version);
        Utils::setStageMetrics(Utils::StageMetrics{present, size, screen});
        QCOMPARE(Utils::isTablet(), tablet);
        QCOMPARE(Utils::isLandscape(), landscape);
    }

    void landscapeOfAnObject()
    {
        QQuickItem item;
        // This form compares the width and height of the item itself and needs no stage. As with
        // the screen, equal sides are no landscape.
        item.setSize(QSizeF(200, 100));
        QVERIFY(Utils::isLandscape(&item));
        item.setSize(QSizeF(100, 100));
        QVERIFY(!Utils::isLandscape(&item));
    }

    void rotation()
    {
        // Default metrics mean that no stage is present; locking then only writes a debug message
        // and leaves turning on.
        Utils::setStageMetrics(Utils::StageMetrics{});
        QVERIFY(Utils::stageAutoOrients());
        QTest::ignoreMessage(QtDebugMsg, "lockScreenLandscape(): Stage not available");
        Utils::lockScreenLandscape();
        QVERIFY(Utils::stageAutoOrients());

        feed(QStringLiteral("iPhone"), QStringLiteral("IOS 1"));
        stage(320, 480, 320, 480);
        // On iOS an upright stage of 320 by 480 is turned to rotatedRight, and the lock switches
        // automatic turning off.
        Utils::lockScreenLandscape();
        QVERIFY(!Utils::stageAutoOrients());
        QCOMPARE(Utils::stageOrientation(), QStringLiteral("rotatedRight"));
        Utils::unlockScreenRotation(QStringLiteral("default"));
        QVERIFY(Utils::stageAutoOrients());
        QCOMPARE(Utils::stageOrientation(), QStringLiteral("default"));

        feed(QStringLiteral("Linux"), QStringLiteral("AND 1"));
        // Sets another orientation first, so the "default" checked below must come from one of the
        // calls after it. The stage is still the upright one from above.
        Utils::lockScreenRotation(QStringLiteral("upsideDown"));
        Utils::unlockScreenRotation();
        Utils::lockScreenLandscape(); // portrait on Android: the default orientation
        QCOMPARE(Utils::stageOrientation(), QStringLiteral("default"));
        // cleanup() resets only the texts and sizes, so the test undoes the lock itself.
        Utils::unlockScreenRotation();

        Utils::setStageMetrics(Utils::StageMetrics{});
        QTest::ignoreMessage(QtDebugMsg, "unlockScreenRotation(): Stage not available");
        Utils::unlockScreenRotation();
    }

    void stageAndActiveView()
    {
        // No navigator is current yet, so there is no active view.
        QVERIFY(!Utils::getActiveView());
        Navigator navigator;
        Navigator::setCurrent(&navigator);
        navigator.push<Screen>();
        QCOMPARE(Utils::getActiveView(), navigator.activeView());
        QCOMPARE(Utils::getActiveViewName(), QStringLiteral("Screen"));
        // The navigator is a local object, so the shared pointer to it is cleared before it goes
        // away.
        Navigator::setCurrent(nullptr);

        QVERIFY(!Utils::getStage());
        QVERIFY(!Utils::getTopContainer());
        QQuickWindow window;
        window.resize(1000, 700);
        // The window is never passed to Utils, which finds it by itself. Without fed metrics the
        // sizes come from the window, and 1000 is above the tablet limit of 960.
        QCOMPARE(Utils::getStage(), &window);
        QVERIFY(Utils::stageMetrics().present);
        QCOMPARE(Utils::stageMetrics().size, QSize(1000, 700));
        QVERIFY(Utils::isTablet());
        // Made a child of the window's content item, which is where getTopContainer looks.
        // Declared after the window, it is also destroyed before it.
        QQuickItem top(window.contentItem());
        QCOMPARE(Utils::getTopContainer(), &top);
    }

    void functionOnActivate()
    {
        int first = 0;
        int second = 0;
        Utils::addFunctionOnActivate([&first] { ++first; });
        // There is room for one function: a second is refused with this message and the first
        // stays connected.
        QTest::ignoreMessage(QtDebugMsg, "_function_on_activate is al gekoppeld!");
        Utils::addFunctionOnActivate([&second] { ++second; });
        // Emits the application's signal by name, as no real change of state happens in a test. Of
        // the three states sent, two are active, so first ends at 2.
        QMetaObject::invokeMethod(qGuiApp, "applicationStateChanged",
                                  Q_ARG(Qt::ApplicationState, Qt::ApplicationActive));
        QMetaObject::invokeMethod(qGuiApp, "applicationStateChanged",
                                  Q_ARG(Qt::ApplicationState, Qt::ApplicationInactive));
        QMetaObject::invokeMethod(qGuiApp, "applicationStateChanged",
                                  Q_ARG(Qt::ApplicationState, Qt::ApplicationActive));
        QCOMPARE(first, 2);
        QCOMPARE(second, 0);
    }

    void layoutSwitches()
    {
        // A null object is accepted and ignored by both functions.
        Utils::setLayout(nullptr, false); // nothing
        Utils::setVisible(nullptr, false);
        QQuickItem item;
        // QQuickItem has no property of this name, so it is added here before the switch is tried.
        item.setProperty("includeInLayout", true);
        // setLayout switches two things together: whether the item is visible and whether it takes
        // part in the layout.
        Utils::setLayout(&item, false);
        QVERIFY(!item.isVisible());
        QCOMPARE(item.property("includeInLayout").toBool(), false);
        // Both were off, so the toggle turns both on again.
        Utils::toggleInLayout(&item);
        QVERIFY(item.isVisible());
        QCOMPARE(item.property("includeInLayout").toBool(), true);
        Utils::setVisible(&item, false);
        QVERIFY(!item.isVisible());
        QCOMPARE(item.property("includeInLayout").toBool(), true); // its part in the layout stays

        QObject plain; // no visibility of its own: setVisible leaves it alone
        Utils::setVisible(&plain, false);
        // setProperty on a plain object would add a new property called visible, so this checks
        // that none appeared.
        QVERIFY(!plain.property("visible").isValid());
    }

    void pdf()
    {
        // Starts from the current values and changes only the PDF status, so the other texts stay
        // real.
        Utils::RuntimeInfo info = Utils::runtimeInfo();
        info.pdfStatus = 0;
        Utils::setRuntimeInfo(info);
        // Status 0 means that PDF can be shown; another value means no and is named in the debug
        // message.
        QVERIFY(Utils::supportsPDF());
        info.pdfStatus = 3201;
        Utils::setRuntimeInfo(info);
        QTest::ignoreMessage(QtDebugMsg, "PDF cannot be displayed. Error code: 3201");
        QVERIFY(!Utils::supportsPDF());
    }
};

int main(int argc, char **argv)
{
    // Has to exist before the tests run: they create a window and items, and functionOnActivate
    // sends its signal through it.
    QGuiApplication app(argc, argv);
    TestUtilsPlatform test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_utils_platform.moc"
