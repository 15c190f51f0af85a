// The login view from its initialisation until the first child screen: the version check, the
// servers offered, the push set-up with the wait for the device's registration state, and the
// procedure that picks the first screen.

#include "loginview.h"

#include "application.h"
#include "korvaneservices.h"
#include "notifier.h"
#include "utils.h"

#include "runtime/guard.h"

void LoginView::handleInitialize()
{
    KorvaneServices::checkVersion();
    initUseServer();
    _push_timer = new QTimer(this);
    _push_timer->setInterval(PushWaitMs);
    _push_timer->setSingleShot(true);
    connect(_push_timer, &QTimer::timeout, this,
            [this] { Guard::run([this] { handlePushTimeout(); }); });
    initUserDevice();
}

void LoginView::initUseServer()
{
    // The servers of the shared list that the configuration offers, in the list's order.
    SERVERS = List::observable();
    for (const Value &server : KorvaneServices::WEBSERVICES.items())
        if (!Utils::findValue(KorvaneServices::APP_WEBSERVICES, QStringLiteral("name"),
                              server["name"])
                 .isNullish())
            SERVERS.append(server);
    m_serversFilled = true;
}

void LoginView::initUserDevice(bool resetProcedure)
{
    if (resetProcedure)
        _procedure_started = false;
    try {
        loadingState(true);
        if (pushUsable() && !_notivo_service) {
            setUpPushService();
            diagnose(QStringLiteral("Push service ingesteld"));
        }
        if (_notivo_service) {
            // The answer comes as a push event; the wait ends on its own after PushWaitMs.
            _push_timer->stop();
            _push_timer->start();
            diagnose(QStringLiteral("Push registratie gevraagd, wachten op het antwoord"));
            registerForNotifications();
        } else {
            diagnose(QStringLiteral("Push niet bruikbaar"));
            startLoginProcedure();
        }
    } catch (const std::exception &error) {
        Utils::notify(Record{{"type", Notifier::NOTIFY_ERROR},
                             {"title", "Fout tijdens het registreren voor notificaties"},
                             {"message", QString::fromUtf8(error.what())}});
        Application::resetApplication();
        _procedure_started = false;
        startLoginProcedure();
    }
}

void LoginView::onPushAnswer(const QString &type)
{
    diagnose(QStringLiteral("Push antwoord ") + type + QStringLiteral(", geregistreerd: ")
             + (deviceRegistered() ? QStringLiteral("ja") : QStringLiteral("nee")));
    if (_push_timer)
        _push_timer->stop();
    loadingState(false);
    startLoginProcedure();
}

void LoginView::handlePushTimeout()
{
    // No answer in time: the device counts as not registered; a later answer still sets it.
    diagnose(QStringLiteral("Push: geen antwoord binnen %1 ms, apparaat niet geregistreerd")
                 .arg(PushWaitMs));
    setDeviceRegistered(false);
    _push_timer->stop();
    loadingState(false);
    startLoginProcedure();
}

void LoginView::startLoginProcedure(bool force)
{
    if (_procedure_started && !force) {
        diagnose(QStringLiteral("Procedure al gestart"));
        loadingState(false);
        return;
    }
    diagnose(QStringLiteral("Procedure gestart, dienst: ")
             + (KorvaneServices::APP_WEBSERVICE.isEmpty() ? QStringLiteral("geen")
                                                          : KorvaneServices::APP_WEBSERVICE));
    _procedure_started = true;
    logoutUser();
    if (!KorvaneServices::APP_WEBSERVICE.isEmpty()) {
        singleSignOnAvailable();
    } else {
        loadingState(false);
        showView(LOGIN_KEUZE_SERVER);
    }
}

void LoginView::singleSignOnAvailable()
{
    loadingState(true);
    KorvaneServices::callAuthenticatie(QStringLiteral("getAuthorities"), List{QString(), Record()},
                                       whileAlive(&LoginView::handleAuthorities),
                                       [self = QPointer<LoginView>(this)](const FaultEvent &) {
                                           if (self)
                                               self->handleNoAuthorities();
                                       });
}

void LoginView::handleAuthorities(const ResultEvent &event)
{
    loadingState(false);
    // An answer without a list empties the list too: the organisations of a server chosen before
    // must not be offered (nor opened by a launch link) for this one.
    const Value records = event.result["records"];
    AUTHORITIES = records.isList() ? records.toList() : List::observable();
    m_authoritiesFilled = true;
    diagnose(records.isList() ? QStringLiteral("Organisaties: %1").arg(AUTHORITIES.length())
                              : QStringLiteral("Antwoord zonder organisaties"));
    if (!records.isList()) {
        handleNoAuthorities();
        return;
    }
    showView(LOGIN_KEUZE);
}

void LoginView::handleNoAuthorities()
{
    loadingState(false);
    const QString id = pushUsable() && deviceRegistered() ? LOGIN_PIN : LOGIN_STANDAARD;
    diagnose(QStringLiteral("Geen organisaties: ") + id);
    showView(id);
}

void LoginView::handleProceed()
{
    showView(deviceRegistered() ? LOGIN_PIN : LOGIN_STANDAARD);
}
