#include "appruntime.h"

#include "guard.h"
#include "settings.h"

#include <QCryptographicHash>
#include <QDBusConnection>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLocalServer>
#include <QLocalSocket>
#include <QStandardPaths>
#include <QDBusInterface>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDesktopServices>
#include <QGuiApplication>
#include <QLoggingCategory>
#include <QQmlEngine>
#include <QQuickWindow>
#include <QWindow>

Q_LOGGING_CATEGORY(lcRuntime, "kelvoran.runtime")

AppRuntime *AppRuntime::instance()
{
    static QPointer<AppRuntime> runtime;
    if (!runtime)
        runtime = new AppRuntime(QCoreApplication::instance());
    return runtime;
}

QString AppRuntime::scheme()
{
    return Settings::value(QStringLiteral("launch_scheme"), QStringLiteral("kelvoran"));
}

QGuiApplication *AppRuntime::guiApplication()
{
    return qobject_cast<QGuiApplication *>(QCoreApplication::instance());
}

AppRuntime::AppRuntime(QObject *parent) : QObject(parent)
{
    if (QGuiApplication *app = guiApplication()) {
        m_active = QGuiApplication::applicationState() == Qt::ApplicationActive;
        connect(app, &QGuiApplication::applicationStateChanged, this,
                guarded([this](Qt::ApplicationState) { update(); }));
    }
    if (QCoreApplication *app = QCoreApplication::instance())
        connect(app, &QCoreApplication::aboutToQuit, this, [this] { Guard::run([this] { emit exiting(); }); });
    // Where the platform hands addresses of our scheme to the running application (macOS, iOS,
    // Android) they arrive here; elsewhere they come as command line arguments.
    QDesktopServices::setUrlHandler(scheme(), this, "handleUrl");
}

AppRuntime::~AppRuntime() { QDesktopServices::unsetUrlHandler(scheme()); }

void AppRuntime::deliverLaunchArguments()
{
    QMetaObject::invokeMethod(
        this, [this] { Guard::run([this] { emit invoke(m_launch); }); }, Qt::QueuedConnection);
}

void AppRuntime::handleUrl(const QUrl &url)
{
    Guard::run([this, url] {
        if (url.scheme().compare(scheme(), Qt::CaseInsensitive) != 0)
            return;
        emit invoke({url.toString(QUrl::FullyEncoded)});
    });
}

void AppRuntime::watchWindow(QWindow *window)
{
    disconnect(m_windowConnection);
    m_window = window;
    if (!window)
        return;
    m_windowConnection = connect(window, &QWindow::windowStateChanged, this,
                                 guarded([this](Qt::WindowState state) {
                                     emit displayStateChanging(int(state));
                                     update();
                                 }));
}

void AppRuntime::update()
{
    const bool appActive = !guiApplication() || QGuiApplication::applicationState() == Qt::ApplicationActive;
    const bool minimised = m_window && (m_window->windowStates() & Qt::WindowMinimized);
    setActive(appActive && !minimised);
}

void AppRuntime::setActive(bool active)
{
    if (active == m_active)
        return;
    m_active = active;
    if (active)
        emit activate();
    else
        emit deactivate();
}

void AppRuntime::setFrameRate(int rate)
{
    if (rate == m_frameRate)
        return;
    m_frameRate = rate;
    qCDebug(lcRuntime) << "frame rate" << rate;
    emit frameRateChanged();
}

void AppRuntime::setKeepAwake(bool on)
{
    if (on == m_keepAwake)
        return;
    m_keepAwake = on;
    inhibitSleep(on);
    emit keepAwakeChanged();
}

// On the desktop the session's screen saver is asked not to blank the screen or let the machine
// sleep while the application runs. Without a session bus (or a screen saver that answers) the
// request is dropped with a trace; the call never blocks.
void AppRuntime::inhibitSleep(bool on)
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) {
        qCDebug(lcRuntime) << "keep awake: no session bus";
        return;
    }
    QDBusInterface saver(QStringLiteral("org.freedesktop.ScreenSaver"),
                         QStringLiteral("/org/freedesktop/ScreenSaver"),
                         QStringLiteral("org.freedesktop.ScreenSaver"), bus);
    if (on) {
        QDBusPendingCall call = saver.asyncCall(QStringLiteral("Inhibit"), QCoreApplication::applicationName(),
                                                QStringLiteral("Beoordelen"));
        auto *watch = new QDBusPendingCallWatcher(call, this);
        connect(watch, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher *w) {
            w->deleteLater();
            const QDBusPendingReply<uint> reply = *w;
            if (reply.isError()) {
                qCDebug(lcRuntime) << "keep awake: screen saver did not answer:" << reply.error().name();
                return;
            }
            m_inhibitCookie = reply.value();
            if (!m_keepAwake)
                inhibitSleep(false);   // switched off while the request was on its way
        });
    } else if (m_inhibitCookie) {
        saver.asyncCall(QStringLiteral("UnInhibit"), m_inhibitCookie);
        m_inhibitCookie = 0;
    }
}

void AppRuntime::freeMemory()
{
    if (!guiApplication())
        return;
    for (QWindow *w : QGuiApplication::topLevelWindows()) {
        if (QQmlEngine *engine = qmlEngine(w))
            engine->collectGarbage();
        if (auto *quick = qobject_cast<QQuickWindow *>(w))
            quick->releaseResources();
    }
}

QString AppRuntime::instanceName()
{
    const QByteArray home = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation).toUtf8();
    return QStringLiteral("kelvoran-")
           + QString::fromLatin1(QCryptographicHash::hash(home, QCryptographicHash::Sha256).toHex().left(16));
}

bool AppRuntime::sendToRunning(const QString &name, const QStringList &arguments)
{
    QLocalSocket socket;
    socket.connectToServer(name);
    if (!socket.waitForConnected(500))
        return false;
    socket.write(QJsonDocument(QJsonArray::fromStringList(arguments)).toJson(QJsonDocument::Compact));
    socket.flush();
    socket.waitForBytesWritten(1000);
    socket.disconnectFromServer();
    return true;
}

bool AppRuntime::claimSingleInstance(const QString &given)
{
    const QString name = given.isEmpty() ? instanceName() : given;
    if (sendToRunning(name, m_launch))
        return false;
    // Nobody answered: a name left by a process that died is taken over.
    QLocalServer::removeServer(name);
    m_instanceServer = new QLocalServer(this);
    m_instanceServer->setSocketOptions(QLocalServer::UserAccessOption);
    if (!m_instanceServer->listen(name)) {
        qCWarning(lcRuntime) << "single instance: cannot listen:" << m_instanceServer->errorString();
        return true;
    }
    connect(m_instanceServer, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket *socket = m_instanceServer->nextPendingConnection()) {
            connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
            connect(socket, &QLocalSocket::readChannelFinished, this, guarded([this, socket] {
                constexpr qint64 MaxBytes = 64 * 1024;
                const QByteArray text = socket->read(MaxBytes);
                const QJsonDocument doc = QJsonDocument::fromJson(text);
                QStringList arguments;
                bool valid = doc.isArray();
                for (const QJsonValue &v : doc.array()) {
                    valid = valid && v.isString();
                    arguments.append(v.toString());
                }
                if (!valid) {
                    qCWarning(lcRuntime) << "single instance: a launch hand-over that is no list of texts was ignored";
                    return;
                }
                if (m_window)
                    m_window->requestActivate();
                emit invoke(arguments);
            }));
        }
    });
    return true;
}
