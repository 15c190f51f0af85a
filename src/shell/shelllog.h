#pragma once

// The logging categories of the shell, declared in one place: every log line of the library names
// one of them. main() turns the debug lines of kelvoran.* off; the README lists the categories.

#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(lcServices)
Q_DECLARE_LOGGING_CATEGORY(lcStatus)
Q_DECLARE_LOGGING_CATEGORY(lcDispatcher)
Q_DECLARE_LOGGING_CATEGORY(lcControllerUsers)
Q_DECLARE_LOGGING_CATEGORY(lcLocalStorage)
Q_DECLARE_LOGGING_CATEGORY(lcUpdate)
Q_DECLARE_LOGGING_CATEGORY(lcApplication)
Q_DECLARE_LOGGING_CATEGORY(lcNetwork)
Q_DECLARE_LOGGING_CATEGORY(lcUtilsPlatform)
Q_DECLARE_LOGGING_CATEGORY(lcUtilsFiles)
Q_DECLARE_LOGGING_CATEGORY(lcUtilsAmfFiles)
Q_DECLARE_LOGGING_CATEGORY(lcUtilsStore)
Q_DECLARE_LOGGING_CATEGORY(lcNotifier)
Q_DECLARE_LOGGING_CATEGORY(lcAlert)
Q_DECLARE_LOGGING_CATEGORY(lcImageUtil)
