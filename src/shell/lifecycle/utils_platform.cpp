// Platform, stage and layout functions.

#include "utils.h"

#include "runtime/appruntime.h"
#include "runtime/guard.h"
#include "runtime/navigator.h"
#include "shelllog.h"

#include <QGuiApplication>
#include <QMetaProperty>
#include <QQuickItem>
#include <QQuickWindow>
#include <QScreen>
#include <QSysInfo>

namespace {

// While these two hold a value, runtimeInfo and stageMetrics return it instead of asking the
// system or the window.
std::optional<Utils::RuntimeInfo> s_runtimeInfo;
std::optional<Utils::StageMetrics> s_stageMetrics;
// Becomes null by itself when the window is destroyed, after which getStage searches again.
QPointer<QQuickWindow> s_stage;
std::function<void()> s_functionOnActivate;
bool s_autoOrients = true;
QString s_orientation = QStringLiteral("default");

QString platformCodeOfThisSystem()
{
    const QString type = QSysInfo::productType();
    if (type == QLatin1String("ios"))
        return QStringLiteral("IOS");
    if (type == QLatin1String("android"))
        return QStringLiteral("AND");
    if (type == QLatin1String("windows"))
        return QStringLiteral("WIN");
    if (type == QLatin1String("macos") || type == QLatin1String("osx"))
        return QStringLiteral("MAC");
    // Tested by kernel and after the product types: distributions report their own product names,
    // and Android runs on a Linux kernel too.
    if (QSysInfo::kernelType() == QLatin1String("linux"))
        return QStringLiteral("LNX");
    return QStringLiteral("UNKNOWN");
}

// Looks at declared and dynamic properties. Callers ask first because setProperty with an unknown
// name would add a dynamic property to the object.
bool hasProperty(const QObject *object, const char *name)
{
    return object->metaObject()->indexOfProperty(name) >= 0
        || object->dynamicPropertyNames().contains(QByteArray(name));
}

// An unknown name also returns PrimaryOrientation, so the caller has to look at known to tell it
// from "default".
Qt::ScreenOrientation qtOrientation(const QString &name, bool *known)
{
    *known = true;
    if (name == QLatin1String("default"))
        return Qt::PrimaryOrientation;
    if (name == QLatin1String("rotatedLeft"))
        return Qt::LandscapeOrientation;
    if (name == QLatin1String("rotatedRight"))
        return Qt::InvertedLandscapeOrientation;
    if (name == QLatin1String("upsideDown"))
        return Qt::InvertedPortraitOrientation;
    *known = false;
    return Qt::PrimaryOrientation;
}

void setStageOrientation(const QString &name)
{
    bool known = false;
    const Qt::ScreenOrientation orientation = qtOrientation(name, &known);
    if (!known) {
        qCDebug(lcUtilsPlatform).noquote() << "unknown orientation" << name;
        return;
    }
    // The name is kept even when there is no window to report it to; an unknown name leaves the
    // earlier one in place.
    s_orientation = name;
    if (QQuickWindow *stage = Utils::getStage())
        stage->reportContentOrientationChange(orientation);
}

} // namespace

Utils::RuntimeInfo Utils::runtimeInfo()
{
    if (s_runtimeInfo)
        return *s_runtimeInfo;
    RuntimeInfo info;
    info.os = QSysInfo::prettyProductName();
    // getRuntimePlatform relies on this form, a code followed by a blank and the version.
    info.version = platformCodeOfThisSystem() + QLatin1Char(' ') + QSysInfo::productVersion();
    info.manufacturer = QSysInfo::productType();
    info.cpuArchitecture = QSysInfo::currentCpuArchitecture();
    return info;
}

void Utils::setRuntimeInfo(const std::optional<RuntimeInfo> &info)
{
    // An empty optional brings back the values of the real system.
    s_runtimeInfo = info;
}

Utils::StageMetrics Utils::stageMetrics()
{
    if (s_stageMetrics)
        return *s_stageMetrics;
    StageMetrics metrics;
    // Without a window present is not set here, and callers test it before using the sizes. A
    // window without a screen lends its own size as the screen size.
    if (QQuickWindow *stage = getStage()) {
        metrics.present = true;
        metrics.size = stage->size();
        metrics.screenSize = stage->screen() ? stage->screen()->size() : stage->size();
    }
    return metrics;
}

void Utils::setStageMetrics(const std::optional<StageMetrics> &metrics)
{
    s_stageMetrics = metrics;
}

// Takes the code before the first blank of the version: in "AND 7" the blank is at index 3, which
// leaves "AND". A version without a blank gives "UNKNOWN", and two operating system names turn the
// result into "BB10".
QString Utils::getRuntimePlatform()
{
    const RuntimeInfo info = runtimeInfo();
    const QString os = info.os.toUpper();
    const QString version = info.version.toUpper();
    const int blank = int(version.indexOf(QLatin1Char(' ')));
    if (blank < 0)
        return QStringLiteral("UNKNOWN");
    if (os.contains(QLatin1String("BLACKBERRY 10")))
        return QStringLiteral("BB10");
    const QString code = version.left(blank);
    // An Android code on a QNX system counts as BB10, so isAndroid is false there.
    if (code == QLatin1String("AND") && os.contains(QLatin1String("QNX")))
        return QStringLiteral("BB10");
    return code;
}

int Utils::getOs()
{
    static const QHash<QString, int> codes{
        {QStringLiteral("IOS"), OS_IOS},        {QStringLiteral("AND"), OS_ANDROID},
        {QStringLiteral("QNX"), OS_BLACKBERRY}, {QStringLiteral("WIN"), OS_WINDOWS},
        {QStringLiteral("MAC"), OS_MAC},        {QStringLiteral("LNX"), OS_LINUX},
        {QStringLiteral("BB10"), OS_BB10},
    };
    // A code that is not in the table, "UNKNOWN" included, gives OS_UNKNOWN.
    return codes.value(getRuntimePlatform(), OS_UNKNOWN);
}

bool Utils::isIos()
{
    return getOs() == OS_IOS;
}
bool Utils::isAndroid()
{
    return getOs() == OS_ANDROID;
}
bool Utils::isBlackBerry()
{
    return getOs() == OS_BLACKBERRY;
}
bool Utils::isBB10()
{
    return getOs() == OS_BB10;
}

bool Utils::isDesktop()
{
    const int os = getOs();
    // Linux does not count as a desktop here.
    return os == OS_WINDOWS || os == OS_MAC;
}

QString Utils::getDeviceInfoString()
{
    const RuntimeInfo info = runtimeInfo();
    return QStringList{info.manufacturer, info.os, info.cpuArchitecture, info.version}.join(
        QLatin1Char('/'));
}

bool Utils::isTablet()
{
    const StageMetrics stage = stageMetrics();
    // With no window to measure, everything but iOS is taken for a tablet.
    if (!stage.present)
        return !isIos();
    // One side over 960 is enough, and the limit itself does not count: 960 by 600 is no tablet,
    // 961 by 600 is.
    return stage.size.height() > 960 || stage.size.width() > 960;
}

bool Utils::isLandscape(const QObject *object)
{
    // A given object is judged by its own size; missing properties read as 0. An equal width and
    // height is not landscape.
    if (object) {
        const double width = object->property("width").toDouble();
        const double height = object->property("height").toDouble();
        return width > height;
    }
    const StageMetrics stage = stageMetrics();
    if (!stage.present)
        return !isIos();
    // Uses the screen and not the window, so a narrow window on a wide screen is still landscape.
    return stage.screenSize.width() > stage.screenSize.height();
}

// Unlike the two functions below, this needs no window: the lock is set regardless, and an empty
// name keeps the current orientation.
void Utils::lockScreenRotation(const QString &orientation)
{
    s_autoOrients = false;
    if (!orientation.isEmpty())
        setStageOrientation(orientation);
}

void Utils::unlockScreenRotation(const QString &orientation)
{
    // Without a window the function returns early, so an earlier lock stays in force.
    if (!stageMetrics().present) {
        qCDebug(lcUtilsPlatform, "unlockScreenRotation(): Stage not available");
        return;
    }
    s_autoOrients = true;
    if (!orientation.isEmpty())
        setStageOrientation(orientation);
}

void Utils::lockScreenLandscape()
{
    if (!stageMetrics().present) {
        qCDebug(lcUtilsPlatform, "lockScreenLandscape(): Stage not available");
        return;
    }
    s_autoOrients = false;
    // A screen that is already landscape keeps the stored orientation. Otherwise iOS and BB10 get
    // "rotatedRight" and other platforms "default".
    QString orientation = s_orientation;
    if (!isLandscape())
        orientation =
            (isIos() || isBB10()) ? QStringLiteral("rotatedRight") : QStringLiteral("default");
    lockScreenRotation(orientation);
}

bool Utils::stageAutoOrients()
{
    return s_autoOrients;
}
QString Utils::stageOrientation()
{
    return s_orientation;
}

QQuickWindow *Utils::getStage()
{
    if (s_stage)
        return s_stage;
    // The window list belongs to the GUI application, so without one there is nothing to search.
    // Otherwise the first Qt Quick window found is used, and it is not stored.
    if (!AppRuntime::guiApplication())
        return nullptr;
    const auto windows = QGuiApplication::topLevelWindows();
    for (QWindow *window : windows)
        if (auto *quick = qobject_cast<QQuickWindow *>(window))
            return quick;
    return nullptr;
}

void Utils::setStage(QQuickWindow *window)
{
    // Held as a weak pointer: the caller keeps ownership of the window, and null brings back the
    // search in getStage.
    s_stage = window;
}

View *Utils::getActiveView()
{
    Navigator *navigator = Navigator::current();
    return navigator ? navigator->activeView() : nullptr;
}

QString Utils::getActiveViewName()
{
    View *view = getActiveView();
    return view ? QString::fromLatin1(view->metaObject()->className()) : QString();
}

// Returns the first child item of the window's content item, or null when there is no window or it
// is still empty.
QQuickItem *Utils::getTopContainer()
{
    QQuickWindow *stage = getStage();
    if (!stage || !stage->contentItem())
        return nullptr;
    const auto children = stage->contentItem()->childItems();
    return children.isEmpty() ? nullptr : children.constFirst();
}

void Utils::addFunctionOnActivate(const std::function<void()> &function)
{
    // The first function registered stays for good; later ones are logged and ignored.
    if (s_functionOnActivate) {
        qCDebug(lcUtilsPlatform, "_function_on_activate is al gekoppeld!");
        return;
    }
    QGuiApplication *app = AppRuntime::guiApplication();
    // Returns before anything is stored, so a call with an empty function or without a GUI
    // application leaves the place free for a later one.
    if (!function || !app)
        return;
    s_functionOnActivate = function;
    QObject::connect(app, &QGuiApplication::applicationStateChanged, app,
                     [](Qt::ApplicationState state) {
                         if (state == Qt::ApplicationActive && s_functionOnActivate)
                             Guard::run(s_functionOnActivate);
                     });
}

void Utils::exitApp()
{
    // Asks the event loop to end and returns, so code after a call to exitApp can still run.
    QCoreApplication::quit();
}

void Utils::setLayout(QObject *component, bool on)
{
    if (!component)
        return;
    // includeInLayout is optional and is set only where it exists; visible is set in either case,
    // so a hidden component with both properties also leaves the layout.
    if (hasProperty(component, "includeInLayout"))
        component->setProperty("includeInLayout", on);
    component->setProperty("visible", on);
}

void Utils::setVisible(QObject *component, bool on)
{
    if (component && hasProperty(component, "visible"))
        component->setProperty("visible", on);
}

void Utils::toggleInLayout(QObject *component)
{
    if (!component)
        return;
    // includeInLayout decides where it exists: if it is false, both flags become true, whatever
    // visible was.
    const char *flag = hasProperty(component, "includeInLayout") ? "includeInLayout" : "visible";
    setLayout(component, !component->property(flag).toBool());
}

void Utils::ensureIndexIsVisible(QObject *list, int index)
{
    if (!list)
        return;
    // -1 stands for the list's current item; other negative values are refused below.
    if (index == -1)
        index = list->property("currentIndex").toInt();
    // With a count of 5 the last valid index is 4. An object without a count reads as 0, so
    // nothing is scrolled.
    if (index < 0 || list->property("count").toInt() <= index)
        return;
    constexpr int contain = 1; // ListView.Contain
    // Called by name, as the list is known here only as a QObject. Contain scrolls no further than
    // needed to show the item.
    QMetaObject::invokeMethod(list, "positionViewAtIndex", Q_ARG(int, index), Q_ARG(int, contain));
}

bool Utils::supportsPDF()
{
    // Zero means PDF can be shown; any other value is logged as the error code.
    const int status = runtimeInfo().pdfStatus;
    if (status == 0)
        return true;
    qCDebug(lcUtilsPlatform).noquote() << "PDF cannot be displayed. Error code:" << status;
    return false;
}
