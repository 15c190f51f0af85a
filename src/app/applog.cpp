/*
 * Defines the application's log category, which main's "kelvoran.*" debug rule covers.
 */
#include "applog.h"

Q_LOGGING_CATEGORY(lcApp, "kelvoran.app")
