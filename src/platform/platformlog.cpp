/*
 * Defines the categories once for the whole program; lcMasterKey's name extends lcStore's, so a
 * filter rule of kelvoran.store* catches both.
 */
#include "platformlog.h"

Q_LOGGING_CATEGORY(lcGuard, "kelvoran.guard")
Q_LOGGING_CATEGORY(lcNavigator, "kelvoran.navigator")
Q_LOGGING_CATEGORY(lcPersistence, "kelvoran.persistence")
Q_LOGGING_CATEGORY(lcRuntime, "kelvoran.runtime")
Q_LOGGING_CATEGORY(lcUrlMonitor, "kelvoran.urlmonitor")
Q_LOGGING_CATEGORY(lcStore, "kelvoran.store")
Q_LOGGING_CATEGORY(lcMasterKey, "kelvoran.store.key")
Q_LOGGING_CATEGORY(lcWebView, "kelvoran.webview")
Q_LOGGING_CATEGORY(lcCamera, "kelvoran.camera")
