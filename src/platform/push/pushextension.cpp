/*
 * Chooses the provider that instance() hands out and scripts the test provider's answers. The
 * choice is a weak pointer, so a deleted provider reads as null and the desktop one takes over
 * again.
 */
#include "pushextension.h"

#include <QPointer>
#include <QTimer>

namespace {
QPointer<PushExtension> &chosen()
{
    static QPointer<PushExtension> provider;
    return provider;
}
} // namespace

PushExtension *PushExtension::instance()
{
    if (!chosen()) {
        static DesktopPushExtension desktop;
        return &desktop;
    }
    return chosen();
}

void PushExtension::setInstance(PushExtension *provider)
{
    chosen() = provider;
}

void TestPushExtension::registerForNotifications()
{
    ++m_registrations;
    switch (answer) {
    case Answer::Token:
        // The token is copied now; the failure texts below are read when the timer fires.
        QTimer::singleShot(0, this, [this, t = token] { emit tokenRegistered(t); });
        break;
    case Answer::Failure:
        QTimer::singleShot(0, this,
                           [this] { emit tokenRegistrationFailed(errorId, errorMessage); });
        break;
    case Answer::Silence:
        break;
    }
}
