#pragma once

// The one service through which the device takes part in push notifications and in the
// back-end's device registry: it asks the push extension for a token, hands the identifier made
// from it to the back-end ("registerPushDevice"), asks whether this device is registered for PIN
// login ("isRegisteredUserDevice") and registers it for the logged-in user with a PIN
// ("registerUserDevice"). Every registration pass that reaches the back-end ends in exactly one
// of USER_DEVICE_REGISTERED, USER_DEVICE_UNREGISTERED or FAULT_EVENT.

#include "dispatcher.h"
#include "runtime/component.h"

class PushExtension;

class NotivoService : public Component
{
    Q_OBJECT
public:
    static const QString FAULT_EVENT;
    static const QString USER_DEVICE_REGISTERED;
    static const QString USER_DEVICE_UNREGISTERED;
    static const QString USER_DEVICE_REGISTRATION_COMPLETE;
    static const QString USER_DEVICE_REGISTRATION_FAILED;
    static const bool USE_MANUAL;

    // The sender project number at the cloud-messaging service (a setting).
    static QString GCM_PROJECT_NUMBER;
    static QString DEVICE_TOKEN;
    static QString IDENTIFIER;
    static bool USER_DEVICE_IS_REGISTERED;

    // The one instance; the first call makes it, and making it does the set-up.
    static NotivoService *getInstance();
    // Push supported, notifications available on the device, and a server chosen.
    static bool isEnabled();
    // The identifier of a token: every "<", ">" and white-space character removed.
    static QString identifierFromToken(const QString &token);
    // The runtime's capabilities report, URL-encoded key=value pairs.
    static QString capabilities();
    // Forgets the instance and the class members (tests).
    static void resetForTests();

    bool autoCheckUserDeviceRegistration = true;
    bool debug = false;

    void setupManual(bool flag = false);
    void registerForNotifications();
    void registerPushDeviceResult(const ResultEvent &event);
    void registerUserDevice(const QString &pin);

private:
    NotivoService();
    void handleToken(const QString &token);
    void handleRegisteredResult(const ResultEvent &event);
    void failure(const QString &faultString, const Value &detail);
    void registrationFailed(const QString &errorId, const QString &message);
    void log(const Value &entry);
    Record pushDeviceRecord() const;

    PushExtension *m_extension = nullptr;
    bool m_manualInitialised = false;
};
