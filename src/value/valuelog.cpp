/*
 * Defines a logging category that filter rules address by name.
 */
#include "valuelog.h"

// Without a severity argument, debug messages start enabled.
Q_LOGGING_CATEGORY(lcValue, "kelvoran.value")
