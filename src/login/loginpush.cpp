// The login view's use of the push service: whether push is usable, the device's registration
// state and identifier, the registration pass and the device registration with a PIN.

#include "loginview.h"

#include "notifier.h"
#include "notivoservice.h"
#include "utils.h"

#include "runtime/guard.h"

bool LoginView::pushUsable() const
{
    return NotivoService::isEnabled();
}

bool LoginView::deviceRegistered() const
{
    return NotivoService::USER_DEVICE_IS_REGISTERED;
}

void LoginView::setDeviceRegistered(bool on)
{
    NotivoService::USER_DEVICE_IS_REGISTERED = on;
}

QString LoginView::deviceIdentifier() const
{
    return NotivoService::IDENTIFIER;
}

void LoginView::setUpPushService()
{
    NotivoService *service = NotivoService::getInstance();
    service->debug = debug;
    service->autoCheckUserDeviceRegistration = true;
    _notivo_service = service;
    // One subscription per login view, however often the set-up runs; it ends with the view.
    disconnect(m_pushSubscription);
    m_pushSubscription =
        connect(service, &Component::namedEvent, this,
                [this](const QString &type, const Value &, const QString &, Component *) {
                    Guard::run([&] {
                        if (type == NotivoService::FAULT_EVENT
                            || type == NotivoService::USER_DEVICE_REGISTERED
                            || type == NotivoService::USER_DEVICE_UNREGISTERED)
                            onPushAnswer(type);
                        else if (type == NotivoService::USER_DEVICE_REGISTRATION_FAILED)
                            onUserDeviceRegistrationFailed();
                    });
                });
}

void LoginView::registerForNotifications()
{
    if (auto *service = qobject_cast<NotivoService *>(_notivo_service.data()))
        service->registerForNotifications();
}

void LoginView::onUserDeviceRegistrationFailed()
{
    Utils::notify(Record{{"type", Notifier::NOTIFY_ERROR},
                         {"title", "Registratie"},
                         {"message", "Dit apparaat kon niet worden geregistreerd."}});
}

void LoginView::registerUserDevice(const QString &pin)
{
    if (auto *service = qobject_cast<NotivoService *>(_notivo_service.data())) {
        diagnose(QStringLiteral("Apparaat wordt met de PIN code geregistreerd"));
        service->registerUserDevice(pin);
    }
}
