#pragma once

// The application object's events as the mobile runtime raises them, fed on the desktop by
// QGuiApplication and the main window:
//   activate / deactivate  the application's state (active or not) and the window's minimised
//                          state, raised only on a change;
//   invoke                 the launch arguments (the command line, once, after start-up), and every
//                          address of the application's own scheme handed to it later;
//   exiting                the application quits;
//   displayStateChanging   the window's state is about to change.
// It also keeps what the runtime would set: the frame rate and the keep-awake mode.

#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QUrl>

class QLocalServer;
class QWindow;

class QGuiApplication;

class AppRuntime : public QObject
{
    Q_OBJECT
    Q_PROPERTY(int frameRate READ frameRate NOTIFY frameRateChanged FINAL)
    Q_PROPERTY(bool keepAwake READ keepAwake NOTIFY keepAwakeChanged FINAL)

public:
    // The running QGuiApplication, or null under a plain QCoreApplication (as in tests).
    static QGuiApplication *guiApplication();

    static AppRuntime *instance();

    // The scheme of launch addresses ("kelvoran" unless the setting launch_scheme says other).
    static QString scheme();

    // The command line arguments after the program name; raised as one invoke by
    // deliverLaunchArguments(), queued, so that the handlers installed at application complete
    // receive it.
    void setLaunchArguments(const QStringList &arguments) { m_launch = arguments; }
    QStringList launchArguments() const { return m_launch; }
    void deliverLaunchArguments();

    // One application per user: a later launch hands its arguments to the running one, which
    // raises them as an invoke, and ends. Ours: this process is the one that runs; HandedOver:
    // another runs and took the arguments; Refused: another runs, and the arguments could not be
    // handed to it (over MaxHandOverBytes, or a NUL). The name defaults to one derived from the
    // user's data folder; a name without a folder is placed in instanceFolder(). Both ends check
    // that the other runs as the same user: a socket held by anyone else receives nothing, and
    // this process then starts on its own.
    enum class Claim {
        Ours,
        HandedOver,
        Refused
    };
    Claim claimSingleInstance(const QString &name = QString());
    static QString instanceName();
    // The user's runtime folder (XDG_RUNTIME_DIR) when it is the user's own and closed to others,
    // else a 0700 folder of the application's own; empty when neither can be had.
    static QString instanceFolder();
    // Hands arguments to the running instance; false when none answers, or one that is not of
    // this user, or the arguments cannot be handed over (over MaxHandOverBytes, or a NUL).
    static bool sendToRunning(const QString &name, const QStringList &arguments);
    static constexpr qint64 MaxHandOverBytes = 64 * 1024;
    // Launch arguments that carry a NUL, raw or as "%00", are refused with a trace.
    static bool acceptableLaunch(const QStringList &arguments);
    // The user id a peer of the hand-over must have (this process's own; tests set another).
    static void setPeerUidForTests(qint64 uid);

    // Follows this window's minimised state and its state changes.
    void watchWindow(QWindow *window);

    // The rate at which the look is redrawn, as the application asks for it. Qt draws when
    // something changed and stops drawing a hidden window by itself, so the value is kept for
    // the record and for anything that wants to pace itself by it.
    int frameRate() const { return m_frameRate; }
    void setFrameRate(int rate);

    // Keep the screen on while the application runs: on the desktop the session's screen saver
    // is asked not to blank the screen or sleep. In a window application the request waits for
    // allowSessionRequests(): the session bus costs a thread and most of a megabyte that the
    // application's first screen does not need.
    bool keepAwake() const { return m_keepAwake; }
    void setKeepAwake(bool on);
    // The reason the session is told for keeping the screen on; the application names it (empty
    // unless set). A request already sent keeps the reason it went with.
    QString keepAwakeReason() const { return m_keepAwakeReason; }
    void setKeepAwakeReason(const QString &reason) { m_keepAwakeReason = reason; }
    // The application's first screen is drawn: requests to the desktop session may go out, and
    // the one that waited goes now. Without a window application they go at once.
    void allowSessionRequests();

    // Frees what can be freed: the QML engines' garbage and the windows' cached graphics.
    void freeMemory();

    bool isActive() const { return m_active; }

signals:
    void activate();
    void deactivate();
    void invoke(const QStringList &arguments);
    void exiting();
    void displayStateChanging(int windowState);
    void frameRateChanged();
    void keepAwakeChanged();

public slots:
    // The URL handler of the application's scheme (QDesktopServices).
    void handleUrl(const QUrl &url);

private:
    explicit AppRuntime(QObject *parent);
    ~AppRuntime() override;
    void setActive(bool active);
    void update();

    QStringList m_launch;
    QPointer<QWindow> m_window;
    QMetaObject::Connection m_windowConnection;
    bool m_active = true;
    int m_frameRate = 24;
    bool m_keepAwake = false;
    QString m_keepAwakeReason;
    uint m_inhibitCookie = 0;
    bool m_sessionReady = false; // requests to the desktop session may go out
    QLocalServer *m_instanceServer = nullptr;

    void inhibitSleep(bool on);
};
