#pragma once

// The life-cycle handlers of the application, static only: the set-up at initialise and at
// application complete, activation and deactivation, the launch by address, the handler of
// uncaught errors with the reset that follows it, and the navigator's state saving.

#include "value.h"

#include <QString>
#include <QStringList>

#include <functional>

class Application
{
public:
    Application() = delete;

    static constexpr int FRAME_RATE_ACTIVE = 24;
    static constexpr int FRAME_RATE_BACKGROUND = 2;

    // Reachability monitor on the configuration file's address, the status timer, the default
    // cross-fade transition.
    static void onInitializeHandler(const Value &event = Value());
    // The uncaught-error handler, the store probe, keep-awake, and the runtime's events.
    static void onApplicationComplete();

    static void onNetworkAvailable(const Value &event = Value());
    static void onActivate(const Value &event = Value());
    static void onDeactivate(const Value &event = Value());
    // The launch arguments; one address, or several joined with ",".
    static void onInvoke(const QStringList &arguments);
    static void onUncaughtError(const QString &message);
    // Persistence off and cleared, the server choice in memory forgotten, the session file
    // deleted. The view stack, the session fields and the registry stay.
    static void resetApplication();
    static void onPersisting(const Value &event = Value());
    static void onRestoring(const Value &event = Value());
    static void onOrientationChange(const QString &before, const QString &after);
    static void onDisplayStateChange(int windowState);
    static void onAppExiting(const Value &event = Value());

    // Write-only: the callback run by a launch while a session ticket is held.
    static void setOnInvokeHandler(const std::function<void()> &handler);

    // The frame rate asked of the runtime (24 in the foreground, 2 in the background).
    static int frameRate();
};
