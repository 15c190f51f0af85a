// The three logins (user name and password, device PIN, organisation sign-on ticket), the PIN
// offer, the session fill from the login result, the entity and tenant choices, the end of the
// login and the password request.

#include "loginview.h"

#include "controller.h"
#include "currentaccount.h"
#include "currentlicense.h"
#include "currentuser.h"
#include "korvaneservices.h"
#include "licenseparameters.h"
#include "loginlog.h"
#include "namestyle.h"
#include "utils.h"

#include "runtime/appruntime.h"
#include "runtime/guard.h"
#include "runtime/navigator.h"

namespace {
// Can stand in the store in place of a PIN: handleLoginAsUser() then makes no PIN offer and
// redirectAfterLogin() registers no device.
const QString kSkipPin = QStringLiteral("SKIP_UDP");

QString textOf(const Value &v)
{
    return v.isNullish() ? QString() : v.toString();
}
} // namespace

QString LoginView::pinKey() const
{
    // Each service has its own entry: for a service named "abc" the key is "udp_on_abc". Callers
    // leave the store alone while no service is chosen, as the key would then be the bare prefix.
    return QStringLiteral("udp_on_") + KorvaneServices::APP_WEBSERVICE;
}

void LoginView::doLogin(const Value &data)
{
    // Event data with a user name field goes first, even if that name is empty; otherwise the
    // view's own record is used. With neither there is nothing to log in with and the call ends
    // silently.
    Value credentials;
    if (data.isRecord() && data.toRecord().has(USER_NAME))
        credentials = data;
    else if (this->data().isRecord())
        credentials = this->data();
    if (!credentials.isRecord())
        return;
    // Spaces around both names are dropped, so " jan " logs in as "jan". The password is left
    // exactly as typed, since a space can be part of it.
    const QString userName = textOf(credentials[USER_NAME]).trimmed();
    const QString loginAs = textOf(credentials[LOGIN_AS]).trimmed();
    const QString password = textOf(credentials[PASSWORD]);
    if (userName.isEmpty() || password.isEmpty())
        return;
    // Kept until the back-end has accepted them; stored only when the login carries a ticket.
    m_credentials = Record{{USER_NAME, userName}, {LOGIN_AS, loginAs}, {PASSWORD, password}};
    // The road is the screen this login came from; handleLogin() shows it again when the answer
    // holds no ticket.
    m_road = LOGIN_STANDAARD;
    // Kept for loginAsName(), which names the refused account in the messages.
    m_loginAs = loginAs;
    loadingState(true);
    // An empty login-as name is sent as null, not as an empty text.
    KorvaneServices::callAuthenticatie(
        QStringLiteral("loginAsUser"),
        List{userName, password, loginAs.isEmpty() ? Value::null() : Value(loginAs)},
        whileAlive(&LoginView::handleLoginAsUser), whileAliveFault(&LoginView::handleLoginFailed),
        false);
}

void LoginView::handleLoginAsUser(const ResultEvent &event)
{
    loadingState(false);
    // Kept in a member because the PIN screens may come in between: handleLoginWithoutPin() and
    // handleRegisterPIN() later go on with handleLogin(), which reads it from there.
    _LOGIN_AS_RESULT = event.result;
    const QString stored = KorvaneServices::APP_WEBSERVICE.isEmpty()
        ? QString()
        : textOf(Utils::EncryptedStoreLoad(pinKey()));
    // A ticket is the mark of an accepted login, and handleLogin() applies the same test. An
    // earlier stored PIN does not stop the offer; only the skip value does.
    const bool hasTicket = !textOf(event.result["ticket"]).isEmpty();
    // The PIN offer waits for a login the back-end accepted; a refusal is told at once.
    if (hasTicket && pushUsable() && !deviceRegistered() && stored != kSkipPin)
        showView(LOGIN_KEUZE_PIN);
    else
        handleLogin();
}

void LoginView::handleLoginWithPin(const Value &data)
{
    const QString pin = textOf(data[PIN]);
    if (pin.isEmpty())
        return;
    // Drops what an earlier password attempt left behind; otherwise handleLogin() could store
    // those credentials after a PIN login that never used them.
    m_credentials = Record();
    m_road = LOGIN_PIN;
    loadingState(true);
    diagnose(QStringLiteral("Inloggen met apparaat"));
    QPointer<LoginView> self(this);
    KorvaneServices::callAuthenticatie(
        QStringLiteral("loginWithUserDevice"), List{deviceIdentifier(), pin},
        whileAlive(&LoginView::handleDeviceOrTicketLogin), [self](const FaultEvent &event) {
            // The answer can arrive after the view is gone; the guarded pointer is null then and
            // the fault is dropped.
            if (!self)
                return;
            self->diagnose(QStringLiteral("Inloggen met apparaat geweigerd"));
            self->handleLoginWithUserDeviceFailure(event);
        });
}

void LoginView::handleLoginSSO(const Value &data)
{
    const QString ticket = textOf(data[SSO_RESULT]);
    if (ticket.isEmpty())
        return;
    m_credentials = Record();
    // On this road handleLogin() also removes the back button when the login is refused.
    m_road = LOGIN_KEUZE_ORGANISATIE;
    loadingState(true);
    KorvaneServices::callAuthenticatie(QStringLiteral("loginWithTicket"), List{ticket.trimmed()},
                                       whileAlive(&LoginView::handleDeviceOrTicketLogin),
                                       whileAliveFault(&LoginView::handleLoginWithTicketFailed));
}

// The answer of a PIN or sign-on login: its result goes through the common login handling.
void LoginView::handleDeviceOrTicketLogin(const ResultEvent &event)
{
    // Unlike handleLoginAsUser(), no PIN is offered here; the result goes straight on to
    // handleLogin().
    loadingState(false);
    if (m_road == LOGIN_PIN)
        diagnose(QStringLiteral("Inloggen met apparaat: antwoord ontvangen"));
    _LOGIN_AS_RESULT = event.result;
    handleLogin();
}

void LoginView::handleLoginWithoutPin()
{
    // Picks up the login result that was set aside when the PIN was offered.
    handleLogin();
}

void LoginView::handleRegisterPIN(const Value &data)
{
    // The PIN is only stored here; redirectAfterLogin() reads it back and registers the device
    // once the login is complete. Without a PIN or a chosen service nothing is stored, but the
    // login still goes on.
    const QString pin = textOf(data[PIN]);
    if (!KorvaneServices::APP_WEBSERVICE.isEmpty() && !pin.isEmpty())
        Utils::EncryptedStoreSave(pinKey(), pin);
    handleLogin();
}

void LoginView::storeRememberedCredentials()
{
    // The credentials are empty after a PIN or ticket login, so those leave the stored ones as
    // they are.
    if (m_credentials.isEmpty()
        || !Utils::EncryptedStoreLoad(QStringLiteral("remember_login_on")).toBool())
        return;
    for (const QString &key : {USER_NAME, LOGIN_AS, PASSWORD})
        Utils::EncryptedStoreSave(key, m_credentials.value(key));
}

// The point where all roads meet, working on the result kept in _LOGIN_AS_RESULT. Without a ticket
// it tells the refusal and stops. Otherwise it fills the session and goes on by the number of
// entities: a choice screen, the single one at once, or an error.
void LoginView::handleLogin()
{
    const Value result = _LOGIN_AS_RESULT;
    if (!result.isRecord() || textOf(result["ticket"]).isEmpty()) {
        // A refusal in the form of an answer: told, then a fresh screen of the road used.
        loadingState(false);
        handleErrors(Record{{"code", CODE_INVALID_CREDENTIALS}});
        if (m_road == LOGIN_KEUZE_ORGANISATIE)
            removeBackButton();
        showView(m_road.isEmpty() ? LOGIN_STANDAARD : m_road);
        return;
    }
    // Must come before the next line, which empties the record it reads; after that the view no
    // longer holds the password in it.
    storeRememberedCredentials();
    m_credentials = Record();

    // The screen state is saved only for a user who asked to be remembered.
    if (Navigator *navigator = Navigator::current()) {
        const bool remember =
            Utils::EncryptedStoreLoad(QStringLiteral("remember_login_on")).toBool();
        // Switching saving off does not stand in for removing what was saved before, so that is
        // cleared separately.
        navigator->setPersistenceEnabled(remember);
        if (!remember)
            navigator->clearPersistedState();
    }
    // handleLogin() runs again for a later login in the same view; without the flag each run would
    // add a connection and onActivate() would be called several times per activation.
    if (!m_activationSubscribed) {
        m_activationSubscribed = true;
        connect(AppRuntime::instance(), &AppRuntime::activate, this,
                guarded([this] { onActivate(); }));
    }

    // The ticket must be in place before sendActiveUser() and the calls after it, which send
    // CurrentUser::ticket along.
    KorvaneServices::TICKET = result["ticket"];
    KorvaneServices::USER_ID = result["user_id"].toInt();
    KorvaneServices::LICENSE_ID = result["license_id"].toInt();
    KorvaneServices::META_VERSION = result["meta_version"].toInt();
    CurrentUser::ticket = result["ticket"];
    CurrentUser::userId = result["user_id"].toInt();
    CurrentLicense::id = result["license_id"].toInt();
    // Anything but a list becomes null and so counts as no entities further down.
    CurrentAccount::entiteitTypen =
        result["entiteit_type"].isList() ? result["entiteit_type"] : Value::null();
    CurrentUser::setData(result["active_user"]);
    // The voornaam style is the default handed to the lookup; it goes in as text and the result is
    // turned back into a number.
    CurrentUser::nameStyle =
        LicenseParameters::get(LicenseParameters::OTO_NAAMWEERGAVE_GEBRUIKERS,
                               QString::number(NameStyle::NAAMGEVING_WEERGAVE_VOORNAAM))
            .toInt();

    const List entities =
        CurrentAccount::entiteitTypen.isList() ? CurrentAccount::entiteitTypen.toList() : List();
    if (entities.length() > 1) {
        // Runs before the list is handed to the choice screen; entries that are not records are
        // skipped.
        for (const Value &entity : entities.items())
            if (entity.isRecord())
                entity.toRecord().set(QStringLiteral("description"),
                                      Utils::stripHtmlTags(entity["description"]));
        ENTITITEITEN = entities;
        m_entitiesFilled = true;
        showView(LOGIN_KEUZE_ENTITEIT);
        loadingState(false);
    } else if (entities.length() == 1) {
        // The only entity has index 0. This call must come first, as the next line reads the
        // active_user it sets. Loading is switched on again because the answer handler has already
        // ended it.
        CurrentAccount::setActiveUser(0);
        sendActiveUser(CurrentAccount::active_user, true);
    } else {
        loadingState(false);
        handleErrors(Record{{"code", CODE_NO_ENTITEITEN}});
    }
}

void LoginView::handleEntiteitSelected(const Value &data)
{
    // A missing index, or one that setActiveUser() refuses, leaves the choice screen standing so
    // the user can pick again.
    const Value index = data[SELECTED_INDEX];
    if (index.isNullish() || !CurrentAccount::setActiveUser(index.toInt())) {
        qCWarning(lcLogin) << "entity pick outside the list ignored";
        return;
    }
    sendActiveUser(CurrentAccount::active_user, false);
}

void LoginView::sendActiveUser(const Value &entity, bool busy)
{
    if (busy)
        loadingState(true);
    // Reached from the choice screen and from a login with one entity. A fault puts the user back
    // at the login form through handleFailure().
    KorvaneServices::callAuthenticatie(
        QStringLiteral("setActiveUser"), List{CurrentUser::ticket, entity["id"]},
        whileAlive(&LoginView::handleActiveUser), whileAliveFault(&LoginView::handleFailure));
}

void LoginView::handleActiveUser(const ResultEvent &event)
{
    // Replaces the user data taken from the login result with that of the entity now active.
    CurrentUser::setData(event.result);
    // The licences are always asked next.
    KorvaneServices::callGaldrun(QStringLiteral("getLicenses"), List{CurrentUser::ticket, Record()},
                                 whileAlive(&LoginView::handleLicenses),
                                 whileAliveFault(&LoginView::handleFailure));
}

void LoginView::handleLicenses(const ResultEvent &event)
{
    // An answer without a list counts as no licences: the tenant screen offers the default.
    const List licenses =
        event.result["licenses"].isList() ? event.result["licenses"].toList() : List::observable();
    KorvaneServices::USER_LICENSES = licenses;
    LICENSES = licenses;
    m_licensesFilled = true;
    // A single licence is taken without asking, and its id replaces the one from the login result.
    // None or several both lead to the tenant screen.
    if (licenses.length() == 1) {
        KorvaneServices::LICENSE_ID = licenses.at(0)["id"].toInt();
        redirectAfterLogin();
        return;
    }
    showView(LOGIN_KEUZE_LICENTIE);
    loadingState(false);
}

void LoginView::handleLicenseSelected()
{
    // The event carries no data, so there is no choice to read here.
    redirectAfterLogin();
}

void LoginView::redirectAfterLogin(const Value &)
{
    // The PIN may have been stored during this login or an earlier one; it is looked up only when
    // a service is chosen.
    const QString stored = KorvaneServices::APP_WEBSERVICE.isEmpty()
        ? QString()
        : textOf(Utils::EncryptedStoreLoad(pinKey()));
    // All five conditions must hold: push usable, device not yet registered, a push service set
    // up, a PIN stored, and that PIN not being the skip value.
    if (pushUsable() && !deviceRegistered() && _notivo_service && !stored.isEmpty()
        && stored != kSkipPin)
        registerUserDevice(stored); // not waited for
    loadingState(false);
    // When no view is set, nothing is pushed and only the loading state ends.
    if (Controller::openViewAfterLogin)
        Controller::pushView(Controller::openViewAfterLogin);
}

void LoginView::handleRequestPassword(const Value &data)
{
    // A name of spaces alone counts as empty, and no request is sent.
    const QString userName = textOf(data[USER_NAME]).trimmed();
    if (userName.isEmpty())
        return;
    // No loading state is set and no screen is changed: either answer only brings up an alert, and
    // neither does once the view is gone.
    QPointer<LoginView> self(this);
    KorvaneServices::callGaldrun(
        QStringLiteral("requestNewPassword"), List{userName},
        [self](const ResultEvent &) {
            if (self)
                self->handleErrors(Record{{"code", CODE_REQUEST_NEW_PASSWORD_OK}});
        },
        [self](const FaultEvent &e) {
            // The fault string is preferred and its detail used only when that is empty;
            // handleErrors() puts the result after "Aanvraag mislukt."
            if (self)
                self->handleErrors(Record{
                    {"code", CODE_REQUEST_NEW_PASSWORD_FAILED},
                    {"message",
                     e.fault.faultString.isEmpty() ? e.fault.faultDetail : e.fault.faultString}});
        },
        false);
}
