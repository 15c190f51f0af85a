#include "init.h"

#include "controller.h"
#include "korvaneservices.h"

#include "runtime/appevents.h"
#include "runtime/guard.h"

Init::Init(QObject *parent) : View(parent), m_status(QStringLiteral("Een ogenblik geduld a.u.b..."))
{
    setTitle(QStringLiteral("Initialiseren"));
}

void Init::setStatus(const QString &status)
{
    if (status == m_status)
        return;
    m_status = status;
    emit statusChanged();
}

void Init::initialize()
{
    listen(true);
    KorvaneServices::loadConfig();
    setStatus(QStringLiteral("Configuratie laden..."));
}

// Init follows the chain only while it is the view on top: once the login view covers it, the
// events of a server chosen in the login reach it no more, and a retry that brings it back on
// top lets it follow the new chain.
void Init::onActivate()
{
    // Back on top after an error view's retry, which has loaded the configuration again.
    if (!m_listening)
        setStatus(QStringLiteral("Configuratie laden..."));
    listen(true);
}
void Init::onDeactivate()
{
    listen(false);
}

void Init::listen(bool on)
{
    if (on == bool(m_listening))
        return;
    if (on)
        m_listening = connect(ApplicationEvents::instance(), &ApplicationEvents::raised, this,
                              guarded([this](const QString &type) { onApplicationEvent(type); }));
    else
        disconnect(m_listening), m_listening = {};
}

void Init::onApplicationEvent(const QString &type)
{
    if (type == KorvaneServices::APP_CONFIG_LOADED) {
        setStatus(QStringLiteral("Configuratie geladen..."));
    } else if (type == KorvaneServices::APP_SERVERS_LOADED) {
        setStatus(QStringLiteral("Servers geladen..."));
    } else if (type == KorvaneServices::APP_SERVICES_INITIALIZED) {
        setStatus(QStringLiteral("Services geinitialiseerd..."));
    } else if (type == KorvaneServices::APP_INITIALIZED) {
        setStatus(QStringLiteral("Applicatie geinitialiseerd..."));
        listen(false);
        if (Controller::loginView)
            Controller::pushView(Controller::loginView);
    }
}
