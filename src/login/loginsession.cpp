// The end of a session: the logout of a ticket still held when a procedure starts, the ticket
// check on every activation of the application, the reaction to an expired ticket, and the
// reset of the device's PIN login.

#include "loginview.h"

#include "currentuser.h"
#include "korvaneservices.h"
#include "localstorage.h"
#include "notifier.h"
#include "utils.h"

#include "runtime/translator.h"

void LoginView::logoutUser()
{
    const Value ticket = CurrentUser::ticket;
    if (ticket.isNullish() || ticket.toString().isEmpty())
        return;
    // The session ends as the logout is sent: no call leaves with the ended session's ticket or
    // ids, and a late answer cannot empty the ticket of a newer session.
    KorvaneServices::resetSession();
    KorvaneServices::callAuthenticatie(QStringLiteral("logoutUser"), List{ticket});
}

void LoginView::onActivate()
{
    const Value ticket = CurrentUser::ticket;
    if (!Utils::networkAvailable || ticket.isNullish() || ticket.toString().isEmpty())
        return;
    QPointer<LoginView> self(this);
    KorvaneServices::callAuthenticatie(
        QStringLiteral("ticketExists"), List{ticket},
        [self](const ResultEvent &e) {
            // false, 0 and "" say the ticket has gone; a missing answer says nothing.
            if (self && !e.result.isNullish() && e.result.looseEquals(Value(false)))
                self->handleTicketExpired();
        },
        [](const FaultEvent &e) {
            if (LocalStorage::offlineObjectId == -1)
                Utils::notify(Record{{"type", Notifier::NOTIFY_ERROR},
                                     {"title", "Fout bij controleren van ticket"},
                                     {"message", e.fault.faultString}});
        });
}

void LoginView::handleTicketExpired()
{
    KorvaneServices::TICKET = QString();
    CurrentUser::ticket = QString();
    Utils::deleteSession();
    startLoginProcedure(true);
    newAlert(::tr("Uw ticket is verlopen, meld u opnieuw aan."),
             QStringLiteral("Fout bij inloggen"));
}

void LoginView::unregisterUserDevice()
{
    if (!KorvaneServices::APP_WEBSERVICE.isEmpty())
        Utils::EncryptedStoreDelete(pinKey());
    if (!deviceRegistered())
        return;
    loadingState(true);
    QPointer<LoginView> self(this);
    KorvaneServices::callAuthenticatie(
        QStringLiteral("unregisterUserDevice"),
        List{Record{{"device", Record{{"identifier", deviceIdentifier()}}}}},
        [self](const ResultEvent &) {
            if (!self)
                return;
            self->loadingState(false);
            self->setDeviceRegistered(false);
        },
        whileAliveFault(&LoginView::handleFailure));
}

void LoginView::handlePinReset()
{
    unregisterUserDevice();
    singleSignOnAvailable();
}
