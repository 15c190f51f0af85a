/*
 * Turns the events that bubble up from the child screens into work for the login view, and changes
 * the screen on show. An event enters through the listener that the constructor connects, goes
 * through handleEvent to its handler, and where another screen is needed showView makes a new one,
 * gives it the record from screenData and puts it on the stack. The back button flag ties three
 * steps together: choosing an authority raises it, going back or cancelling lowers it. Back-end
 * answers reach the view through the whileAlive wrappers, which drop them once the view is gone.
 */
#include "loginview.h"

#include "alert.h"
#include "choicescreens.h"
#include "controller.h"
#include "korvaneservices.h"
#include "loginkeuzeorganisatie.h"
#include "loginstandaard.h"
#include "notivoservice.h"
#include "pinscreens.h"
#include "stackview.h"
#include "stagewebviewuicomponent.h"
#include "utils.h"

#include "runtime/guard.h"

#include <QUrlQuery>

namespace {
const QString kBackButton = QStringLiteral("backButton");
// A screen whose title is still this text counts as untitled, and showView then puts "Aanmelden"
// in the action bar.
const QString kBaseTitle = QStringLiteral("LoginBaseView");
} // namespace

LoginView::LoginView(QObject *parent) : View(parent), sv(new StackView(this))
{
    setTitle(QStringLiteral("Aanmelden"));
    sv->setObjectName(QStringLiteral("sv"));
    // The login view never selects a tab; the screens' titles stand in the action bar.
    sv->setShowButtonBar(false);
    handleCreationComplete();
}

LoginView::~LoginView() = default;

// Runs inside the constructor, before outside code can connect to the new view. The signals sent
// here therefore reach no outside receiver, and a later binding gets the values by reading the
// properties.
void LoginView::handleCreationComplete()
{
    if (Utils::isIos()) {
        m_exitButtonShown = false; // taken out of the layout and hidden
        emit navigationChanged();
    }
    m_versionText = KorvaneServices::APP_NAME + QStringLiteral(" v") + KorvaneServices::APP_VERSION;
    emit versionTextChanged();
    // The view listens on itself: the child screens' events bubble up to it.
    connect(this, &Component::namedEvent, this,
            [this](const QString &type, const Value &data, const QString &, Component *origin) {
                // Events the view dispatches itself arrive through the same signal. Without the
                // origin test they would be handled as if a child screen had asked for something.
                if (origin != this && subscribedTypes().contains(type))
                    Guard::run([&] { handleEvent(type, data, origin); });
            });
}

// A type without a branch here is dropped silently. LOGIN_RESET only unregisters the device, while
// PIN_RESET also goes on to the single sign-on check without waiting for the answer to that call.
void LoginView::handleEvent(const QString &type, const Value &data, Component *origin)
{
    if (type == BUTTON_CLICKED)
        handleButtonClicked(data);
    else if (type == LOGIN_CLICKED)
        doLogin(data);
    else if (type == LOGIN_PROCEED_CLICKED)
        handleProceed();
    else if (type == LOGIN_SSO_CLICKED)
        handleLoginSSO(data);
    else if (type == LICENSE_SELECTED)
        handleLicenseSelected();
    else if (type == ENTITEIT_SELECTED)
        handleEntiteitSelected(data);
    else if (type == REQUEST_PASSWORD)
        handleRequestPassword(data);
    else if (type == SERVER_CHANGED)
        initUserDevice(true);
    else if (type == PIN_RESET)
        handlePinReset();
    else if (type == LOGIN_RESET)
        unregisterUserDevice();
    else if (type == LOGIN_WITH_PIN)
        handleLoginWithPin(data);
    else if (type == LOGIN_WITHOUT_PIN)
        handleLoginWithoutPin();
    else if (type == REGISTER_PIN)
        handleRegisterPIN(data);
    else if (type == AUTHORITY_SELECTED)
        handleAuthoritySelected(origin, data);
    else if (type == AUTHORITY_CANCELLED)
        handleCancelAuthority();
}

void LoginView::initialize()
{
    handleInitialize();
}

// The flags let a screen tell "not fetched yet" from "fetched but empty": with m_licensesFilled
// set and no licences it gets an empty list, before that null. An empty user name is handed over
// as null too, so screens have one case to test.
Record LoginView::screenData() const
{
    const Value own = data();
    const Value userName = own.isRecord() ? own["user_name"] : Value();
    const bool hasName = !userName.isNullish() && !userName.toString().isEmpty();
    return Record{{"servers", m_serversFilled ? Value(SERVERS) : Value::null()},
                  {"licenses", m_licensesFilled ? Value(LICENSES) : Value::null()},
                  {"entiteiten", m_entitiesFilled ? Value(ENTITITEITEN) : Value::null()},
                  {"authorities", m_authoritiesFilled ? Value(AUTHORITIES) : Value::null()},
                  {"user_name", hasName ? userName : Value::null()}};
}

View *LoginView::createScreen(const QString &id) const
{
    using Make = View *(*)();
    static const QHash<QString, Make> classes = {
        {LOGIN_KEUZE, []() -> View * { return new LoginKeuze; }},
        {LOGIN_KEUZE_ORGANISATIE, []() -> View * { return new LoginKeuzeOrganisatie; }},
        {LOGIN_STANDAARD, []() -> View * { return new LoginStandaard; }},
        {LOGIN_KEUZE_SERVER, []() -> View * { return new LoginKeuzeServer; }},
        {LOGIN_KEUZE_PIN, []() -> View * { return new LoginKeuzePin; }},
        {LOGIN_PIN, []() -> View * { return new LoginPin; }},
        {LOGIN_INSTELLEN_PIN, []() -> View * { return new LoginInstellenPin; }},
        {LOGIN_WACHTWOORD_AANVRAAG, []() -> View * { return new LoginWachtwoordAanvraag; }},
        {LOGIN_KEUZE_LICENTIE, []() -> View * { return new LoginKeuzeLicentie; }},
        {LOGIN_KEUZE_ENTITEIT, []() -> View * { return new LoginKeuzeEntiteit; }},
        {LOGIN_PIN_RESET, []() -> View * { return new LoginPinVergeten; }},
    };
    // An id that is not in the table gives a null pointer here, which showView passes on as null
    // before it has changed anything.
    const Make make = classes.value(id);
    return make ? make() : nullptr;
}

// Gives the full address of the first authority that matches, or an empty string. The parameter is
// decoded before the comparison, so a query "auth=a%20b" matches the sought text "a b"; upper and
// lower case must agree.
QString LoginView::findAuth() const
{
    // The whole value of an `auth` parameter must match: "ab" does not open "abc".
    const QString sought = Controller::INVOKE_LOGIN_SSO_URL.toString();
    for (const Value &authority : AUTHORITIES.items()) {
        const QString url = authority["url"].isNullish() ? QString() : authority["url"].toString();
        if (url.isEmpty())
            continue;
        const QUrlQuery query(QUrl(url).query());
        if (query.allQueryItemValues(QStringLiteral("auth"), QUrl::FullyDecoded).contains(sought))
            return url;
    }
    return QString();
}

QObject *LoginView::showView(const QString &requested)
{
    if (!sv)
        return nullptr;
    QString id = requested;
    QString authUrl;
    // A start from a sign-on link replaces the first choice screen by the screen named in
    // INVOKE_LOGIN_VIEW, but only if AUTHORITIES already holds a match. Otherwise the requested
    // screen stays.
    if (id == LOGIN_KEUZE && !Controller::INVOKE_LOGIN_SSO_URL.isNullish()
        && !Controller::INVOKE_LOGIN_SSO_URL.toString().isEmpty()
        && !Controller::INVOKE_LOGIN_VIEW.isNullish()) {
        authUrl = findAuth();
        if (!authUrl.isEmpty())
            id = Controller::INVOKE_LOGIN_VIEW.toString();
    }
    // Tested after the replacement above, so that an id taken from the Controller is checked as
    // well.
    if (!isScreenId(id))
        return nullptr;
    View *screen = createScreen(id);
    if (!screen)
        return nullptr;
    screen->setObjectName(id);
    // The record comes before the showing: the screens build their content from it.
    screen->setData(screenData());
    sv->addView(screen);
    const QString screenTitleText = screen->title();
    setTitle(screenTitleText.isEmpty() || screenTitleText == kBaseTitle
                 ? QStringLiteral("Aanmelden")
                 : screenTitleText);
    // Both fields are set before the stack shows the screen, so code that runs during the showing
    // already finds the new screen and id.
    m_current = screen;
    m_screen = id;
    sv->showView(sv->findViewIndex(screen));
    emit screenChanged();
    // authUrl is filled only after the replacement above. The organisation screen then opens that
    // authority's login at once, without a choice by the user.
    if (auto *organisations = qobject_cast<LoginKeuzeOrganisatie *>(screen);
        organisations && !authUrl.isEmpty())
        organisations->showAuthoritieLogin(authUrl);
    return screen;
}

void LoginView::handleButtonClicked(const Value &data)
{
    const Value given = data["data"];
    // The data must be set before showView, because screenData takes the user name from it. A
    // click without data leaves the earlier record in place.
    if (!given.isNullish())
        setData(given);
    showView(data["id"].toString());
}

void LoginView::handleAuthoritySelected(Component *origin, const Value &data)
{
    // Replaced even when the back button is already up, so backClicked hides the web view chosen
    // last.
    m_webView = StageWebViewUIComponent::fromEvent(origin, data);
    if (m_backButton)
        return;
    m_backButton = true;
    emit navigationChanged();
}

void LoginView::backClicked()
{
    Guard::run([this] {
        if (!m_backButton)
            return;
        // Lowered before the rest, so a second click while this one is being handled stops at the
        // test above.
        m_backButton = false;
        emit navigationChanged();
        // The organisation screen's web view is hidden, and a fresh organisation list shown.
        if (m_webView)
            m_webView->hide();
        m_webView = nullptr;
        showView(LOGIN_KEUZE_ORGANISATIE);
    });
}

void LoginView::removeBackButton()
{
    if (!m_backButton)
        return;
    m_backButton = false;
    emit navigationChanged();
}

void LoginView::handleCancelAuthority()
{
    removeBackButton();
    showView(LOGIN_KEUZE);
}

void LoginView::exitClicked()
{
    Guard::run([] { Utils::exitApp(); });
}

// Passes the switch on only to a push service that is already set up; the cast gives null when
// there is none.
void LoginView::setDebug(bool on)
{
    debug = on;
    if (auto *service = qobject_cast<NotivoService *>(_notivo_service.data()))
        service->debug = on;
}

void LoginView::diagnose(const QString &message) const
{
    if (debug)
        Utils::notify(Record{{"title", "Aanmelden"}, {"message", message}});
}

// The state is a flag and not a counter: after two calls with true, a single call with false ends
// the busy state.
void LoginView::loadingState(bool on)
{
    if (on == m_busy)
        return;
    m_busy = on;
    emit busyChanged();
}

// The lambda holds a QPointer and not a bare this, because an answer can come after the view is
// deleted. The pointer is then null and the handler is not called.
ResultCallback LoginView::whileAlive(void (LoginView::*handler)(const ResultEvent &))
{
    QPointer<LoginView> self(this);
    return [self, handler](const ResultEvent &e) {
        if (self)
            (self->*handler)(e);
    };
}

FaultCallback LoginView::whileAliveFault(void (LoginView::*handler)(const FaultEvent &))
{
    QPointer<LoginView> self(this);
    return [self, handler](const FaultEvent &e) {
        if (self)
            (self->*handler)(e);
    };
}
