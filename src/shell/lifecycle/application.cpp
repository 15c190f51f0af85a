/*
 * Connects runtime, screen and network events to static handlers, and turns launch arguments into
 * the state that picks the first view. Initialise builds the network monitor and hooks the replay
 * of queued calls to it; application complete installs the error handler and connects the rest. A
 * launch is parsed by URLParser, copied into Controller's INVOKE fields and then passed on, to the
 * registered callback when a session ticket is held or to the login view when not. An uncaught
 * error ends in a notification followed by a reset.
 */
#include "application.h"

#include "controller.h"
#include "currentuser.h"
#include "korvaneservices.h"
#include "loginentry.h"
#include "notifier.h"
#include "shelllog.h"
#include "urlparser.h"
#include "utils.h"

#include "net/urlmonitor.h"
#include "runtime/appruntime.h"
#include "runtime/guard.h"
#include "runtime/navigator.h"

#include <QGuiApplication>
#include <QScreen>

namespace {

// The function-local static is built on first use, so a handler can be registered at any point of
// start-up. It is returned by reference so that the setter can replace it.
std::function<void()> &invokeHandler()
{
    static std::function<void()> handler;
    return handler;
}

// The connections made at application complete, so a second complete (tests) makes no second set.
QList<QMetaObject::Connection> &connections()
{
    static QList<QMetaObject::Connection> list;
    return list;
}

// Kept apart from connections() because it is made at initialise and has to survive the clearing
// at application complete.
QMetaObject::Connection &networkConnection()
{
    static QMetaObject::Connection c;
    return c;
}

// The login view when it is the given view; it sits above the shell.
LoginEntry *loginOf(View *view)
{
    return dynamic_cast<LoginEntry *>(view);
}

// A value of the launch that counts as set: present, and not "", 0 or false.
bool isSet(const Value &value)
{
    if (value.isNullish())
        return false;
    if (value.isBool())
        return value.toBool();
    if (value.isNumber())
        return value.toNumber() != 0;
    if (value.isString())
        return !value.toString().isEmpty();
    // Other kinds of value, such as a list or a record, count as set even when they are empty.
    return true;
}

} // namespace

void Application::onInitializeHandler(const Value &)
{
    // Has to come before the connect below, because it replaces Utils::networkMonitor with a new
    // object.
    Utils::initNetworkMonitor(true);
    // On the first run the stored connection is still empty, and disconnecting it does nothing.
    QObject::disconnect(networkConnection());
    networkConnection() = QObject::connect(Utils::networkMonitor, &URLMonitor::networkEvent,
                                           Utils::networkMonitor, [](const QString &type) {
                                               // Other event types are dropped here, so losing the
                                               // network starts no replay.
                                               if (type == Utils::NETWORK_AVAILABLE)
                                                   Guard::run([type] { onNetworkAvailable(type); });
                                           });
    KorvaneServices::initServerStatusMonitor();
    // Touch input arrives as Qt Quick's pointer handlers deliver it (taps, drags, flicks); there
    // is no separate gesture mode to switch on.
    if (Navigator::current())
        Controller::setDefaultTransition(true);
}

void Application::onApplicationComplete()
{
    // Installed before the signals are connected, so it is in place when the first event arrives.
    Guard::setUncaughtErrorHandler(&Application::onUncaughtError);
    for (const auto &c : std::as_const(connections()))
        QObject::disconnect(c);
    connections().clear();

    AppRuntime *runtime = AppRuntime::instance();
    // The auto-orient flag is read once, here; unlocking the rotation later adds no connection by
    // itself.
    if (Utils::stageAutoOrients() && AppRuntime::guiApplication()
        && QGuiApplication::primaryScreen()) {
        QScreen *screen = QGuiApplication::primaryScreen();
        // The signal carries just the new orientation, so the lambda remembers the previous one
        // and updates it after each change.
        connections() << QObject::connect(
            screen, &QScreen::orientationChanged, runtime,
            guarded([before = screen->orientation()](Qt::ScreenOrientation o) mutable {
                onOrientationChange(QString::number(int(before)), QString::number(int(o)));
                before = o;
            }));
    }
    Utils::EncryptedStoreSetSupported();
    runtime->setKeepAwake(true);

    // With runtime as the context object these connections end with it; the stored handles let a
    // second complete remove them earlier.
    connections() << QObject::connect(runtime, &AppRuntime::displayStateChanging, runtime,
                                      guarded([](int state) { onDisplayStateChange(state); }))
                  << QObject::connect(runtime, &AppRuntime::activate, runtime,
                                      guarded([] { onActivate(); }))
                  << QObject::connect(runtime, &AppRuntime::deactivate, runtime,
                                      guarded([] { onDeactivate(); }))
                  << QObject::connect(
                         runtime, &AppRuntime::invoke, runtime,
                         guarded([](const QStringList &arguments) { onInvoke(arguments); }))
                  << QObject::connect(runtime, &AppRuntime::exiting, runtime,
                                      guarded([] { onAppExiting(); }));
}

void Application::onNetworkAvailable(const Value &event)
{
    qCDebug(lcApplication) << "network available: replaying the network-safe calls";
    Controller::handleSoapServiceTicketOperationNetworkSafeQueue(event);
}

void Application::onActivate(const Value &)
{
    AppRuntime::instance()->setFrameRate(FRAME_RATE_ACTIVE);
}

void Application::onDeactivate(const Value &)
{
    AppRuntime::instance()->freeMemory();
    AppRuntime::instance()->setFrameRate(FRAME_RATE_BACKGROUND);
}

int Application::frameRate()
{
    return AppRuntime::instance()->frameRate();
}

void Application::onInvoke(const QStringList &arguments)
{
    if (arguments.isEmpty()) {
        Controller::resetInvoke();
        return;
    }
    const QString uri = arguments.join(u',');
    QString problem;
    if (!URLParser::parse(uri, &problem)) {
        // A bad link steers nothing, and nothing of an earlier launch is left to steer.
        qCWarning(lcApplication) << "launch address ignored:" << problem;
        Controller::resetInvoke();
        return;
    }
    Controller::INVOKE_URI = uri;
    Controller::INVOKE_PAGE = URLParser::host;
    Controller::INVOKE_PATH = URLParser::path;
    Controller::INVOKE_PARAMETERS = URLParser::parameters;
    // Both login fields are emptied before the branches below, so the later test of
    // INVOKE_LOGIN_VIEW does not see the choice of an earlier launch.
    Controller::INVOKE_LOGIN_SSO_URL = Value::null();
    Controller::INVOKE_LOGIN_VIEW = Value::null();
    if (URLParser::host.isEmpty())
        return;

    View *active = Utils::getActiveView();
    const bool noTicket = CurrentUser::ticket.isNull();
    const Value auth = URLParser::parameters["auth"];
    // With a ticket held, auth is ignored. The parser has already typed the value, so "auth=0" and
    // "auth=false" count as not set.
    if (isSet(auth) && noTicket) {
        const QString organisation = QStringLiteral("LOGIN_KEUZE_ORGANISATIE");
        // The choice is recorded whatever view is active; the screen switches at once just when
        // the login view is the active one.
        Controller::setLoginView(Record{{"view", organisation}, {"url", auth.toString()}});
        if (LoginEntry *login = loginOf(active))
            login->showView(organisation);
    }
    // Set before the callback or the login procedure runs, so that both start with the requested
    // view known.
    Controller::setFirstView(Controller::INVOKE_PAGE);
    // Without a ticket, login starts here only if its view is active and no login screen was
    // chosen above. Passing false leaves a procedure that already ran alone.
    if (!noTicket) {
        if (invokeHandler())
            invokeHandler()();
    } else if (LoginEntry *login = loginOf(active);
               login && Controller::INVOKE_LOGIN_VIEW.isNullish()) {
        login->startLoginProcedure(false);
    }
}

void Application::onUncaughtError(const QString &message)
{
    Utils::notify(
        Record{{"type", Notifier::NOTIFY_ERROR},
               {"title", "Onvoorziene fout"},
               {"message", QStringLiteral("Er is een onvoorziene fout opgetreden. ") + message}});
    resetApplication();
}

void Application::resetApplication()
{
    KorvaneServices::dropPersistedState();
    KorvaneServices::APP_WEBSERVICE = QString();
    Utils::deleteSession();
}

void Application::onPersisting(const Value &)
{
    Utils::saveAutoRestorePersistent();
}

void Application::onRestoring(const Value &)
{
    // The load comes first, so that setServer runs with the restored state in place.
    Utils::loadAutoRestorePersistent();
    KorvaneServices::setServer();
}

// The strings hold Qt::ScreenOrientation numbers: going from portrait to landscape logs "1" ->
// "2".
void Application::onOrientationChange(const QString &before, const QString &after)
{
    qCDebug(lcApplication) << "orientation" << before << "->" << after;
}

void Application::onDisplayStateChange(int windowState)
{
    qCDebug(lcApplication) << "display state changing" << windowState;
}

void Application::onAppExiting(const Value &)
{
    qCDebug(lcApplication) << "application exiting";
}

// Replaces any earlier handler. An empty function switches the callback off, since onInvoke tests
// it before the call.
void Application::setOnInvokeHandler(const std::function<void()> &handler)
{
    invokeHandler() = handler;
}
