#pragma once

// The push-notification extension of the platform, in its manual mode: the application asks for
// a push token and passes it on itself. It answers whether it is supported on this platform,
// whether notifications are available on the device and whether the user has enabled them.
//
// No push service exists on the desktop: the desktop provider is "not supported". The test
// provider plays a device: it answers with a token, a failure, or not at all.

#include "value.h"

#include <QObject>
#include <QString>

class PushExtension : public QObject
{
    Q_OBJECT
public:
    explicit PushExtension(QObject *parent = nullptr) : QObject(parent) {}

    // The provider in use: the desktop one unless a test has set another.
    static PushExtension *instance();
    static void setInstance(PushExtension *provider); // null restores the desktop provider

    virtual bool isSupported() const = 0;
    virtual bool areNotificationsAvailable() const = 0;
    virtual bool notificationsEnabled() const = 0;
    // Initialises the manual mode with the sender project number, `on` and the set-up flag.
    virtual void setupManual(const QString &senderNumber, bool on, bool setupFlag) = 0;
    virtual bool manualInitialised() const = 0;
    // Asks for a push token; the answer comes later as tokenRegistered or tokenRegistrationFailed.
    virtual void registerForNotifications() = 0;

signals:
    void tokenRegistered(const QString &token);
    void tokenRegistrationFailed(const QString &errorId, const QString &message);
    void alertDismissed(const Value &alert);
    void notificationReceived(const QString &type, const QString &payload, int badge,
                              const QString &title);
    void resumedFromNotification(const QString &type, const QString &payload, int badge,
                                 const QString &title);
};

// The desktop: push is not supported.
class DesktopPushExtension : public PushExtension
{
    Q_OBJECT
public:
    using PushExtension::PushExtension;
    bool isSupported() const override { return false; }
    bool areNotificationsAvailable() const override { return false; }
    bool notificationsEnabled() const override { return false; }
    void setupManual(const QString &, bool, bool) override {}
    bool manualInitialised() const override { return false; }
    void registerForNotifications() override {}
};

// A scripted device for tests. Each registerForNotifications answers on the event loop with the
// token, with the failure, or (silence) not at all.
class TestPushExtension : public PushExtension
{
    Q_OBJECT
public:
    enum class Answer {
        Token,
        Failure,
        Silence
    };

    using PushExtension::PushExtension;
    bool isSupported() const override { return supported; }
    bool areNotificationsAvailable() const override { return available; }
    bool notificationsEnabled() const override { return enabled; }
    void setupManual(const QString &senderNumber, bool, bool) override
    {
        m_initialised = true;
        m_sender = senderNumber;
    }
    bool manualInitialised() const override { return m_initialised; }
    void registerForNotifications() override;
    int registrations() const { return m_registrations; }
    QString senderNumber() const { return m_sender; }

    bool supported = true;
    bool available = true;
    bool enabled = true;
    Answer answer = Answer::Token;
    QString token = QStringLiteral("<0a1b2c3d 4e5f6a7b>");
    QString errorId = QStringLiteral("3010");
    QString errorMessage = QStringLiteral("Geen verbinding met de push service");

private:
    bool m_initialised = false;
    int m_registrations = 0;
    QString m_sender;
};
