#pragma once

// The logging categories of the platform layers, declared in one place: every log line of the
// library names one of them. main() turns the debug lines of kelvoran.* off; the README lists the
// categories.

#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(lcGuard)
Q_DECLARE_LOGGING_CATEGORY(lcNavigator)
Q_DECLARE_LOGGING_CATEGORY(lcPersistence)
Q_DECLARE_LOGGING_CATEGORY(lcRuntime)
Q_DECLARE_LOGGING_CATEGORY(lcUrlMonitor)
Q_DECLARE_LOGGING_CATEGORY(lcStore)
Q_DECLARE_LOGGING_CATEGORY(lcMasterKey)
Q_DECLARE_LOGGING_CATEGORY(lcWebView)
Q_DECLARE_LOGGING_CATEGORY(lcCamera)
