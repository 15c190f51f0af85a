#pragma once

// The logging category of the UI kit, declared in one place: every log line of the library names
// it. main() turns the debug lines of kelvoran.* off; the README lists the categories.

#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(lcKit)
