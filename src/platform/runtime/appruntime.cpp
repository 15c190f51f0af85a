/*
 * Turns desktop happenings into the runtime's signals and lets a second launch pass its arguments
 * to the first. Window and application state meet in update(), which leaves it to setActive() to
 * signal a change. Launch arguments reach invoke by three routes, each tested by
 * acceptableLaunch(): the queued start-up delivery, handleUrl() and the local socket opened by
 * claimSingleInstance(). They must be set before claimSingleInstance(), which sends them to a
 * running instance. Keep-awake requests wait for m_sessionReady, and the screen saver's cookie is
 * kept for the later release.
 */
#include "appruntime.h"

#include "guard.h"
#include "platformlog.h"
#include "settings.h"

#include <QCryptographicHash>
#include <QDBusConnection>
#include <QDBusInterface>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDesktopServices>
#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLocalServer>
#include <QLocalSocket>
#include <QQmlEngine>
#include <QQuickWindow>
#include <QStandardPaths>
#include <QWindow>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTimer>

#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

AppRuntime *AppRuntime::instance()
{
    // The weak pointer turns null when the application object deletes its child, so a later call
    // under a new application makes a fresh runtime instead of returning a dangling one.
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

AppRuntime::AppRuntime(QObject *parent) : QObject(parent), m_sessionReady(!guiApplication())
{
    if (QGuiApplication *app = guiApplication()) {
        // The starting state is read without a signal: an application that starts in the
        // background raises no deactivate, and its first activation counts as a change.
        m_active = QGuiApplication::applicationState() == Qt::ApplicationActive;
        connect(app, &QGuiApplication::applicationStateChanged, this,
                guarded([this](Qt::ApplicationState) { update(); }));
    }
    if (QCoreApplication *app = QCoreApplication::instance())
        connect(app, &QCoreApplication::aboutToQuit, this,
                [this] { Guard::run([this] { emit exiting(); }); });
    // Where the platform hands addresses of our scheme to the running application (macOS, iOS,
    // Android) they arrive here; elsewhere they come as command line arguments.
    QDesktopServices::setUrlHandler(scheme(), this, "handleUrl");
}

AppRuntime::~AppRuntime()
{
    QDesktopServices::unsetUrlHandler(scheme());
}

void AppRuntime::deliverLaunchArguments()
{
    // Raised even when refused (then without arguments): the start-up waits for this one invoke.
    const QStringList launch = acceptableLaunch(m_launch) ? m_launch : QStringList();
    QMetaObject::invokeMethod(
        this, [this, launch] { Guard::run([this, launch] { emit invoke(launch); }); },
        Qt::QueuedConnection);
}

void AppRuntime::handleUrl(const QUrl &url)
{
    Guard::run([this, url] {
        if (url.scheme().compare(scheme(), Qt::CaseInsensitive) != 0)
            return;
        // Fully encoded, a NUL inside the address shows up as %00, which is a text
        // acceptableLaunch() looks for.
        const QStringList arguments{url.toString(QUrl::FullyEncoded)};
        if (acceptableLaunch(arguments))
            emit invoke(arguments);
    });
}

bool AppRuntime::acceptableLaunch(const QStringList &arguments)
{
    for (const QString &a : arguments) {
        // The text is searched as it stands, without decoding: a%00b is refused, while a%2500b
        // passes. One bad argument refuses the whole list.
        if (a.contains(QChar(0)) || a.contains(QLatin1String("%00"))) {
            qCWarning(lcRuntime) << "launch: arguments with a NUL (%00) were refused";
            return false;
        }
    }
    return true;
}

void AppRuntime::watchWindow(QWindow *window)
{
    // Drops the previous window's connection first, so only the latest window is followed; on the
    // first call the connection is empty and this does nothing. A null window ends the watching
    // without raising activate or deactivate.
    disconnect(m_windowConnection);
    m_window = window;
    if (!window)
        return;
    m_windowConnection =
        connect(window, &QWindow::windowStateChanged, this, guarded([this](Qt::WindowState state) {
                    emit displayStateChanging(int(state));
                    update();
                }));
}

void AppRuntime::update()
{
    const bool appActive =
        !guiApplication() || QGuiApplication::applicationState() == Qt::ApplicationActive;
    // windowStates() is a set of flags, so a window both minimised and maximised (1 | 2 = 3) still
    // counts as minimised. A deleted window leaves m_window null and counts as not minimised.
    const bool minimised = m_window && (m_window->windowStates() & Qt::WindowMinimized);
    setActive(appActive && !minimised);
}

void AppRuntime::setActive(bool active)
{
    if (active == m_active)
        return;
    // Stored before the signal, so a handler that asks isActive() gets the new state.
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

void AppRuntime::allowSessionRequests()
{
    // A second call must not get past here: it would send another Inhibit, and the new cookie
    // would overwrite the one needed to release the first.
    if (m_sessionReady)
        return;
    m_sessionReady = true;
    if (m_keepAwake)
        inhibitSleep(true);
}

// On the desktop the session's screen saver is asked not to blank the screen or let the machine
// sleep while the application runs. Without a session bus (or a screen saver that answers) the
// request is dropped with a trace; the call never blocks.
void AppRuntime::inhibitSleep(bool on)
{
    if (!m_sessionReady)
        return; // sent when the session becomes ready, if still wanted then
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) {
        qCDebug(lcRuntime) << "keep awake: no session bus";
        return;
    }
    QDBusInterface saver(QStringLiteral("org.freedesktop.ScreenSaver"),
                         QStringLiteral("/org/freedesktop/ScreenSaver"),
                         QStringLiteral("org.freedesktop.ScreenSaver"), bus);
    if (on) {
        QDBusPendingCall call = saver.asyncCall(
            QStringLiteral("Inhibit"), QCoreApplication::applicationName(), m_keepAwakeReason);
        auto *watch = new QDBusPendingCallWatcher(call, this);
        connect(watch, &QDBusPendingCallWatcher::finished, this,
                [this](QDBusPendingCallWatcher *w) {
                    w->deleteLater();
                    const QDBusPendingReply<uint> reply = *w;
                    if (reply.isError()) {
                        qCDebug(lcRuntime)
                            << "keep awake: screen saver did not answer:" << reply.error().name();
                        return;
                    }
                    // Stored before the check below, because the release needs it: on, off, then a
                    // reply of 7 sends UnInhibit with 7 and sets the cookie back to 0.
                    m_inhibitCookie = reply.value();
                    if (!m_keepAwake)
                        inhibitSleep(false); // switched off while the request was on its way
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
        // qmlEngine() gives null for a window that QML did not create; such a window can still be
        // a QQuickWindow, so the two tests are independent.
        if (QQmlEngine *engine = qmlEngine(w))
            engine->collectGarbage();
        if (auto *quick = qobject_cast<QQuickWindow *>(w))
            quick->releaseResources();
    }
}

QString AppRuntime::instanceName()
{
    // The hash gives different data folders different names in practice. Its first 16 hex digits
    // are kept, 25 characters with the prefix, which helps the path stay under the length limit of
    // Unix sockets, around a hundred bytes.
    const QByteArray home =
        QStandardPaths::writableLocation(QStandardPaths::AppDataLocation).toUtf8();
    return QStringLiteral("kelvoran-")
        + QString::fromLatin1(
               QCryptographicHash::hash(home, QCryptographicHash::Sha256).toHex().left(16));
}

namespace {

qint64 &peerUid()
{
    static qint64 uid = qint64(::geteuid());
    return uid;
}

// Whether the process at the other end of a connected local socket runs as the expected user.
bool peerIsUs(const QLocalSocket &socket, qint64 *seen)
{
    *seen = -1;
#if defined(SO_PEERCRED)
    ucred cred{};
    socklen_t length = sizeof cred;
    // The id comes from the kernel, not from anything the peer sends. If it cannot be read, the
    // peer counts as foreign and *seen stays -1.
    if (::getsockopt(int(socket.socketDescriptor()), SOL_SOCKET, SO_PEERCRED, &cred, &length) != 0)
        return false;
    *seen = qint64(cred.uid);
#else
    uid_t uid;
    gid_t gid;
    if (::getpeereid(int(socket.socketDescriptor()), &uid, &gid) != 0)
        return false;
    *seen = qint64(uid);
#endif
    return *seen == peerUid();
}

// A folder of the user's own that no one else may enter. With closeUp, a folder of ours that
// others may enter is closed first (only for the application's own folder).
bool privateFolder(const QString &path, bool closeUp)
{
    struct stat st
    {};
    const QByteArray native = QFile::encodeName(path);
    // lstat() does not follow links, so a symbolic link at the path fails the folder test even
    // when it points to a folder of the user's.
    if (::lstat(native.constData(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != ::geteuid())
        return false;
    // 077 covers the group and other bits: 0700 gives 0 and passes, while 0750 gives 050 and is
    // accepted only if closeUp narrows it to 0700.
    if ((st.st_mode & 077) == 0)
        return true;
    return closeUp && ::chmod(native.constData(), 0700) == 0;
}

QString socketPath(const QString &name)
{
    // A name with a slash is used as the path itself and skips the folder checks; an empty result
    // means that no folder could be had.
    if (name.contains(u'/'))
        return name;
    const QString folder = AppRuntime::instanceFolder();
    return folder.isEmpty() ? QString() : folder + u'/' + name;
}

// Only NobodyListens lets claimSingleInstance() take over the name; the others mean that someone
// holds the socket.
enum class HandOver {
    Delivered,
    NobodyListens,
    Foreign,
    Refused
};

HandOver handOver(const QString &path, const QStringList &arguments)
{
    // The limit is measured on this UTF-8 JSON, brackets and quotes included: ["ab"] counts as 6
    // bytes. Exactly 65536 bytes still pass.
    const QByteArray text =
        QJsonDocument(QJsonArray::fromStringList(arguments)).toJson(QJsonDocument::Compact);
    QLocalSocket socket;
    socket.connectToServer(path);
    if (!socket.waitForConnected(500))
        return HandOver::NobodyListens;
    qint64 uid;
    if (!peerIsUs(socket, &uid)) {
        qCWarning(lcRuntime) << "single instance: the hand-over socket is held by another user (uid"
                             << uid << "); nothing handed over";
        return HandOver::Foreign;
    }
    // The running one would refuse these; they are not sent, and the sender says so.
    if (text.size() > AppRuntime::MaxHandOverBytes) {
        qCWarning(lcRuntime) << "single instance: launch arguments of" << text.size()
                             << "bytes are over the hand-over's 64 KB and were not handed over";
        return HandOver::Refused;
    }
    if (!AppRuntime::acceptableLaunch(arguments))
        return HandOver::Refused;
    // The message has no length or end mark; disconnecting ends it, and the receiver parses when
    // its read channel finishes. No reply is read, so Delivered means sent, not that the other
    // side accepted the arguments.
    socket.write(text);
    socket.flush();
    socket.waitForBytesWritten(1000);
    socket.disconnectFromServer();
    return HandOver::Delivered;
}

} // namespace

void AppRuntime::setPeerUidForTests(qint64 uid)
{
    peerUid() = uid;
}

QString AppRuntime::instanceFolder()
{
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (!runtime.isEmpty()) {
        // With false the permissions are only tested: a runtime folder open to others is passed
        // over, not changed.
        if (privateFolder(runtime, false))
            return runtime;
        qCWarning(lcRuntime)
            << "single instance: the runtime folder is not the user's own; using the application's";
    }
    const QString own = QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation)
        + QStringLiteral("/run");
    // Only the parents are made here; the last folder comes from mkdir() with 0700, so it is
    // closed to others from the start. mkdir() fails when the folder exists, and privateFolder()
    // then judges what is there.
    QDir().mkpath(QFileInfo(own).path());
    ::mkdir(QFile::encodeName(own).constData(), 0700);
    if (privateFolder(own, true))
        return own;
    qCWarning(lcRuntime) << "single instance: no folder of the user's own for the hand-over";
    return QString();
}

bool AppRuntime::sendToRunning(const QString &name, const QStringList &arguments)
{
    const QString path = socketPath(name);
    return !path.isEmpty() && handOver(path, arguments) == HandOver::Delivered;
}

// Tries to hand over first and listens only when nobody answers, because removeServer() deletes
// the socket file and would cut off a running instance. Ours therefore covers both a process that
// listens and one that runs without a socket.
AppRuntime::Claim AppRuntime::claimSingleInstance(const QString &given)
{
    const QString path = socketPath(given.isEmpty() ? instanceName() : given);
    if (path.isEmpty())
        return Claim::Ours; // no safe place for the socket: run without a hand-over
    switch (handOver(path, m_launch)) {
    case HandOver::Delivered:
        return Claim::HandedOver;
    case HandOver::Refused:
        return Claim::Refused;
    case HandOver::Foreign:
        return Claim::Ours; // started on our own; the name stays with whoever holds it
    case HandOver::NobodyListens:
        break;
    }
    // Nobody answered: a name left by a process that died is taken over.
    QLocalServer::removeServer(path);
    m_instanceServer = new QLocalServer(this);
    // In a folder only the user can enter the socket is the user's already; elsewhere its access
    // is narrowed to the user (which makes and clears a temporary folder beside it).
    if (!privateFolder(QFileInfo(path).path(), false))
        m_instanceServer->setSocketOptions(QLocalServer::UserAccessOption);
    if (!m_instanceServer->listen(path)) {
        qCWarning(lcRuntime) << "single instance: cannot listen:"
                             << m_instanceServer->errorString();
        return Claim::Ours;
    }
    connect(m_instanceServer, &QLocalServer::newConnection, this, [this] {
        // One signal may stand for several waiting connections, so the queue is emptied each time.
        while (QLocalSocket *socket = m_instanceServer->nextPendingConnection()) {
            connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
            qint64 uid;
            if (!peerIsUs(*socket, &uid)) {
                qCWarning(lcRuntime) << "single instance: a hand-over from another user (uid" << uid
                                     << ") was refused";
                socket->abort();
                socket->deleteLater();
                continue;
            }
            // A peer that never finishes is dropped.
            QTimer::singleShot(5000, socket, [socket] { socket->abort(); });
            // The two handlers below share this buffer, one per connection, since a message may
            // arrive in pieces. It is freed with the socket, after which neither handler can run.
            auto *buffer = new QByteArray;
            connect(socket, &QObject::destroyed, this, [buffer] { delete buffer; });
            connect(socket, &QLocalSocket::readyRead, this, guarded([socket, buffer] {
                        if (!socket->isOpen())
                            return;
                        buffer->append(socket->readAll());
                        // Measured after each piece, so a long message is cut off soon after the
                        // limit instead of being gathered whole. abort() closes the socket, which
                        // makes the handler below return at once.
                        if (buffer->size() > MaxHandOverBytes) {
                            qCWarning(lcRuntime)
                                << "single instance: a launch hand-over over 64 KB was refused";
                            buffer->clear();
                            socket->abort();
                        }
                    }));
            connect(socket, &QLocalSocket::readChannelFinished, this,
                    guarded([this, socket, buffer] {
                        if (!socket->isOpen())
                            return; // refused already
                        // Picks up what readyRead has not yet taken, so the text is complete
                        // before it is parsed; the total is then measured again.
                        buffer->append(socket->readAll());
                        if (buffer->size() > MaxHandOverBytes) {
                            qCWarning(lcRuntime)
                                << "single instance: a launch hand-over over 64 KB was refused";
                            return;
                        }
                        // A connection closed without data is dropped without a trace. A launch
                        // without arguments sends [] and so gets past this test.
                        if (buffer->isEmpty())
                            return;
                        const QJsonDocument doc = QJsonDocument::fromJson(*buffer);
                        buffer->clear();
                        QStringList arguments;
                        // An empty list is valid and raises an invoke without arguments. One entry
                        // that is not a text spoils the whole: ["a", 1] is ignored, not cut down
                        // to ["a"].
                        bool valid = doc.isArray();
                        for (const QJsonValue &v : doc.array()) {
                            valid = valid && v.isString();
                            arguments.append(v.toString());
                        }
                        if (!valid) {
                            qCWarning(lcRuntime) << "single instance: a launch hand-over that is "
                                                    "no list of texts was ignored";
                            return;
                        }
                        // The sender's own check is not relied on; a refused list neither brings
                        // the window forward nor raises invoke.
                        if (!acceptableLaunch(arguments))
                            return;
                        if (m_window)
                            m_window->requestActivate();
                        emit invoke(arguments);
                    }));
        }
    });
    return Claim::Ours;
}
