#pragma once

// The logging categories of the login, declared in one place: every log line of the library names
// one of them. main() turns the debug lines of kelvoran.* off; the README lists the categories.

#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(lcLogin)
Q_DECLARE_LOGGING_CATEGORY(lcPush)
