/*
 * Defines both logging categories under the "kelvoran." prefix that main() filters on.
 */
#include "loginlog.h"

Q_LOGGING_CATEGORY(lcLogin, "kelvoran.login")
Q_LOGGING_CATEGORY(lcPush, "kelvoran.push")
