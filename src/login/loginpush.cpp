// The login view's use of the push service: whether push is usable, the device's registration
// state and identifier, the registration pass and the device registration with a PIN.

#include "loginview.h"

bool LoginView::pushUsable() const { return false; }

bool LoginView::deviceRegistered() const { return false; }

void LoginView::setDeviceRegistered(bool) {}

QString LoginView::deviceIdentifier() const { return QString(); }

void LoginView::setUpPushService() {}

void LoginView::registerForNotifications() {}

void LoginView::onUserDeviceRegistrationFailed() {}

void LoginView::registerUserDevice(const QString &) {}
