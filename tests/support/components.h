#pragma once

// What a test needs of the machine beyond the build: a browser engine, an X display. Each check
// answers at once, so a missing piece fails the test in its first second with the Debian package
// that brings it, instead of a time-out later on. scripts/setup installs all of them.

#include "webview/webengineview.h"

#include <QGuiApplication>
#include <QScreen>
#include <QString>

// "" when Qt WebEngine's QML module is installed, else what to install.
inline QString missingWebEngine()
{
    const QString reason = WebEngineWebView::unavailableReason(WebEngineWebView::DefaultModule);
    return reason.isEmpty()
        ? QString()
        : QStringLiteral("no browser engine: %1; run scripts/setup").arg(reason);
}

// "" when the test draws on an X display (xvfb-run gives it one), else what to install.
inline QString missingDisplay()
{
    if (QGuiApplication::platformName() == QLatin1String("xcb") && QGuiApplication::primaryScreen())
        return QString();
    return QStringLiteral(
               "no X display (platform \"%1\"): run the test under xvfb-run (Debian packages "
               "xvfb and xauth); run scripts/setup")
        .arg(QGuiApplication::platformName());
}

// Fails the running test at once when `missing` names something.
#define KELVORAN_REQUIRE(missing)                  \
    do {                                           \
        const QString kelvoranMissing = (missing); \
        if (!kelvoranMissing.isEmpty())            \
            QFAIL(qPrintable(kelvoranMissing));    \
    } while (false)
