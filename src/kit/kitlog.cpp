/*
 * Defines the category whose name filter rules such as kelvoran.* match.
 */
#include "kitlog.h"

Q_LOGGING_CATEGORY(lcKit, "kelvoran.kit")
