#include "loginview.h"

#include "controller.h"
#include "currentuser.h"
#include "korvaneservices.h"
#include "utils.h"

#include "runtime/guard.h"

#define LOGIN_ID(name) const QString LoginView::name = QStringLiteral(#name);
LOGIN_ID(LOGIN_KEUZE)
LOGIN_ID(LOGIN_KEUZE_ORGANISATIE)
LOGIN_ID(LOGIN_STANDAARD)
LOGIN_ID(LOGIN_KEUZE_SERVER)
LOGIN_ID(LOGIN_KEUZE_PIN)
LOGIN_ID(LOGIN_PIN)
LOGIN_ID(LOGIN_INSTELLEN_PIN)
LOGIN_ID(LOGIN_WACHTWOORD_AANVRAAG)
LOGIN_ID(LOGIN_KEUZE_LICENTIE)
LOGIN_ID(LOGIN_KEUZE_ENTITEIT)
LOGIN_ID(LOGIN_PIN_RESET)
#undef LOGIN_ID

QStringList LoginView::screenIds()
{
    return {LOGIN_KEUZE, LOGIN_KEUZE_ORGANISATIE, LOGIN_STANDAARD, LOGIN_KEUZE_SERVER,
            LOGIN_KEUZE_PIN, LOGIN_PIN, LOGIN_INSTELLEN_PIN, LOGIN_WACHTWOORD_AANVRAAG,
            LOGIN_KEUZE_LICENTIE, LOGIN_KEUZE_ENTITEIT, LOGIN_PIN_RESET};
}

LoginView::LoginView(QObject *parent) : View(parent)
{
    setTitle(QStringLiteral("Aanmelden"));
}

QString LoginView::versionText() const
{
    return KorvaneServices::APP_NAME + QStringLiteral(" v") + KorvaneServices::APP_VERSION;
}

void LoginView::initialize()
{
    KorvaneServices::checkVersion();
    initUseServer();
    startLoginProcedure();
}

void LoginView::initUseServer()
{
    // The servers of the shared list that the configuration offers, in the list's order.
    List names;
    for (const Value &offered : KorvaneServices::APP_WEBSERVICES.items())
        names.append(offered["name"]);
    SERVERS = List::observable();
    for (const Value &server : KorvaneServices::WEBSERVICES.items())
        if (!Utils::findValue(KorvaneServices::APP_WEBSERVICES, QStringLiteral("name"), server["name"]).isNull())
            SERVERS.append(server);
}

void LoginView::setBusy(bool on)
{
    if (on == m_busy)
        return;
    m_busy = on;
    emit busyChanged();
}

QString LoginView::findAuth() const
{
    const QString sought = QStringLiteral("auth=") + Controller::INVOKE_LOGIN_SSO_URL.toString();
    for (const Value &authority : AUTHORITIES.items()) {
        const QString url = authority["url"].isNullish() ? QString() : authority["url"].toString();
        if (!url.isEmpty() && url.contains(sought))
            return url;
    }
    return QString();
}

QString LoginView::showView(const QString &requested)
{
    QString id = requested;
    if (id == LOGIN_KEUZE && !Controller::INVOKE_LOGIN_SSO_URL.isNullish()
        && !Controller::INVOKE_LOGIN_VIEW.isNullish() && !findAuth().isEmpty())
        id = Controller::INVOKE_LOGIN_VIEW.toString();
    if (!screenIds().contains(id))
        return QString();
    m_screen = id;
    emit screenChanged();
    return id;
}

void LoginView::startLoginProcedure(bool force)
{
    Guard::run([this, force] {
        if (m_procedureStarted && !force) {
            setBusy(false);
            return;
        }
        m_procedureStarted = true;
        logoutUser();
        if (!KorvaneServices::APP_WEBSERVICE.isEmpty()) {
            singleSignOnAvailable();
        } else {
            setBusy(false);
            showView(LOGIN_KEUZE_SERVER);
        }
    });
}

void LoginView::logoutUser()
{
    // An expired session leaves an empty ticket: nothing is held, so nothing is ended.
    if (CurrentUser::ticket.isNullish() || CurrentUser::ticket.toString().isEmpty())
        return;
    KorvaneServices::callAuthenticatie(QStringLiteral("logoutUser"), List{CurrentUser::ticket},
                                       [](const ResultEvent &) { CurrentUser::ticket = Value::null(); });
}

void LoginView::singleSignOnAvailable()
{
    setBusy(true);
    QPointer<LoginView> self(this);
    KorvaneServices::callAuthenticatie(
        QStringLiteral("getAuthorities"), List{QString(), Record()},
        [self](const ResultEvent &e) {
            if (self)
                self->handleAuthorities(e);
        },
        [self](const FaultEvent &) {
            if (self)
                self->handleNoAuthorities();
        });
}

void LoginView::handleAuthorities(const ResultEvent &event)
{
    setBusy(false);
    const Value records = event.result["records"];
    if (!records.isList()) {
        handleNoAuthorities();
        return;
    }
    AUTHORITIES = records.toList();
    showView(LOGIN_KEUZE);
}

void LoginView::handleNoAuthorities()
{
    setBusy(false);
    showView(LOGIN_STANDAARD);
}
