/*
 * Runs the start-up of the application as a chain of callbacks: initApp fixes identity and
 * addresses, loadConfig fetches the configuration and the server list side by side, and setServer
 * turns the chosen entry into addresses before calling setupServices. The results live in static
 * fields shared by the steps, so initApp has to come before loadConfig. A chain number ties each
 * answer to the loadConfig call that asked for it. Failed loads and malformed files end in
 * loadConfigError, while a missing required element is thrown as an Error. Session reset, version
 * comparison and the timer of the server status check are kept here too.
 */
#include "korvaneservices.h"

#include "constants.h"
#include "controller.h"
#include "currentuser.h"
#include "errorviews.h"
#include "notifier.h"
#include "shelllog.h"
#include "utils.h"
#include "xml2json.h"

#include "runtime/appevents.h"
#include "runtime/guard.h"
#include "runtime/navigator.h"
#include "runtime/settings.h"

#include <QCoreApplication>
#include <QFile>
#include <QPointer>
#include <QTimer>

#include <utility>

// Session
Value KorvaneServices::TICKET = Value::null();
int KorvaneServices::LICENSE_ID = 0;
int KorvaneServices::USER_ID = 0;
int KorvaneServices::META_VERSION = 0;
int KorvaneServices::USER_PERSONAL_FOLDER_ID = 0;
QString KorvaneServices::USER_FOLDER = QStringLiteral("$PERSOONLIJK");
List KorvaneServices::USER_LICENSES;
List KorvaneServices::LICENSE_ACTIONS;
QString KorvaneServices::GOOGLE_PROJECT_ID;

// Identity and configuration
int KorvaneServices::APP_ID = 0;
QString KorvaneServices::APP_TYPE = QStringLiteral("development");
QString KorvaneServices::APP_NAME = QStringLiteral("KorvaneApp");
// Stands until initApp reads a version from the descriptor. Left at 0.0.0 it ranks below a
// required version such as 1.0, so the start-up ends in the Expired view.
QString KorvaneServices::APP_VERSION = QStringLiteral("0.0.0");
QString KorvaneServices::APP_CONFIG_SERVER_URL;
QString KorvaneServices::APP_CONFIG_NAME;
QString KorvaneServices::APP_CONFIG_URL;
Value KorvaneServices::APP_CONFIG;
Value KorvaneServices::APP_SERVERS_CONFIG;
QString KorvaneServices::APP_SERVERS_CONFIG_URL;

// Server choice
QString KorvaneServices::APP_WEBSERVICE;
// The servers the application's own configuration offers, used to check a remembered choice. The
// addresses come from WEBSERVICES, which servers.xml fills.
List KorvaneServices::APP_WEBSERVICES;
List KorvaneServices::WEBSERVICES;
QString KorvaneServices::SERVER_URL;
QString KorvaneServices::GALDRUN_SERVER;
QString KorvaneServices::SERVER_STATUS_URL;

const QString KorvaneServices::APP_CONFIG_LOADED = QStringLiteral("APP_CONFIG_LOADED");
const QString KorvaneServices::APP_SERVERS_LOADED = QStringLiteral("APP_SERVERS_LOADED");
const QString KorvaneServices::APP_SERVICES_INITIALIZED =
    QStringLiteral("APP_SERVICES_INITIALIZED");
const QString KorvaneServices::APP_INITIALIZED = QStringLiteral("APP_INITIALIZED");
// setServer saves the chosen name under this key and loadConfigResult reads it back. Another key
// would make existing installations forget their choice.
const QString KorvaneServices::STORE_KEY_WEBSERVICE =
    QStringLiteral("KorvaneServices.APP_WEBSERVICE");

qint64 KorvaneServices::serverStatusLastNotify = 0;
// Number of the newest chain, raised by each loadConfig. The first chain is 1, which leaves 0 free
// to mean that no prefetch is held.
int KorvaneServices::s_chain = 0;

namespace {

// The descriptor of the installed application, made at build time.
constexpr auto kDescriptor = ":/kelvoran/application.xml";

// A fetch answer counts only for the chain that asked for it: a retry starts a new chain, and
// the answers of an older one are dropped, so two chains never run side by side.
template<typename F>
auto forChain(int chain, int &current, F fn)
{
    // The current number is captured by reference so that it is compared when the answer comes,
    // not when the fetch starts. The variable must therefore outlive the fetch, as the static
    // s_chain does. Example: chain 1 asks, a retry raises s_chain to 2, and the late answer sees 1
    // != 2 and is dropped.
    return [chain, &current, fn](const QString &text) {
        if (chain != current) {
            qCDebug(lcServices) << "answer of an earlier start-up dropped";
            return;
        }
        fn(text);
    };
}

// The server list is asked for together with the application's configuration: both come from
// the configuration server and neither address depends on the other answer, so the list's round
// trip does not wait for the configuration's. Its answer is held for the chain that asked and
// read only when the chain gets there (after the version check), as if fetched then.
struct ServersPrefetch
{
    int chain = 0; // 0: none
    // The answer and the chain's need for it can come in either order. Whichever of arrived and
    // wanted is set second triggers the delivery.
    bool arrived = false;
    bool wanted = false;
    bool failed = false;
    QString text; // the file, or the failure's text
};
ServersPrefetch s_servers;

// A required element: its absence stops the chain with an error for the uncaught handler.
Value required(const Value &record, const QString &field, const QString &file)
{
    // Only absence is tested here; the type and content of the element are left to the caller.
    if (!record.has(field))
        throw Error(QStringLiteral("%1: element %2 is missing").arg(file, field));
    return record[field];
}

} // namespace

void KorvaneServices::applySettings()
{
    // Has to be set first, because the default addresses of the server list and the status file
    // are joined to it.
    APP_CONFIG_SERVER_URL = Settings::value(QStringLiteral("config_server_url"),
                                            QStringLiteral("https://config.korvane.invalid/apps/"));
    APP_SERVERS_CONFIG_URL =
        Settings::value(QStringLiteral("servers_url"),
                        joinUrl(APP_CONFIG_SERVER_URL, QStringLiteral("servers.xml")));
    SERVER_STATUS_URL = Settings::value(
        QStringLiteral("status_url"), joinUrl(APP_CONFIG_SERVER_URL, QStringLiteral("status.xml")));
    GOOGLE_PROJECT_ID = Settings::value(QStringLiteral("push_sender_number"));
    WEBSERVICES = builtInServers();
}

// Joins with exactly one slash and keeps the base's query at the end. Example: "base/dir//?v=2"
// with "/a.xml" splits off "?v=2", loses both closing slashes and the leading one, and gives
// "base/dir/a.xml?v=2". An empty file name gives the base with one closing slash.
QString KorvaneServices::joinUrl(const QString &base, const QString &file)
{
    QString head = base;
    QString query;
    // The query is cut off before the slashes are trimmed; otherwise the file name would land
    // behind the query and slashes in front of it would stay.
    const qsizetype q = head.indexOf(u'?');
    if (q >= 0) {
        query = head.mid(q);
        head.truncate(q);
    }
    qsizetype start = 0;
    while (start < file.size() && file.at(start) == u'/')
        ++start;
    while (head.endsWith(u'/'))
        head.chop(1);
    return head + u'/' + file.mid(start) + query;
}

List KorvaneServices::builtInServers()
{
    // The service path is appended by plain concatenation, so a server address taken from the
    // settings needs its own closing slash.
    const auto row = [](int id, const QString &url, const char *service) {
        return Record{{"id", id}, {"url", url}, {"galdrun", url + QLatin1String(service)}};
    };
    return List{row(SERVER_ID_DEV, Constants::SERVER_URL_DEV(), "galdrun/"),
                row(SERVER_ID_BELGIE, Constants::SERVER_URL_BELGIE(), "galdrun/"),
                row(SERVER_ID_LIVE, Constants::SERVER_URL_LIVE(), "soap/"),
                row(SERVER_ID_MERVO,
                    Settings::value(QStringLiteral("server_url_mervo"),
                                    QStringLiteral("https://mervo.korvane.invalid/")),
                    "galdrun/"),
                row(SERVER_ID_OSTREL,
                    Settings::value(QStringLiteral("server_url_ostrel"),
                                    QStringLiteral("https://ostrel.korvane.invalid/")),
                    "soap/")};
}

void KorvaneServices::initApp(int id, const QString &name, const QString &type,
                              const QString &configName)
{
    // Comes first because APP_CONFIG_URL below is joined from the server address it sets.
    applySettings();
    QFile descriptor(QString::fromLatin1(kDescriptor));
    if (descriptor.open(QIODevice::ReadOnly)) {
        const Value d = XML2JSON::parse(descriptor.readAll());
        // Without a readable version text APP_VERSION keeps the value it had.
        if (d["versionNumber"].isString())
            APP_VERSION = d["versionNumber"].toString();
    }
    APP_ID = id;
    APP_TYPE = type;
    APP_NAME = name;
    APP_CONFIG_NAME = configName;
    APP_CONFIG_URL = joinUrl(APP_CONFIG_SERVER_URL, configName);
    qCDebug(lcServices) << "initApp" << id << name << type << APP_VERSION << APP_CONFIG_URL;
}

// Starts a new chain, for the first start as well as for a retry. An empty name keeps the
// configuration chosen earlier.
void KorvaneServices::loadConfig(const QString &name)
{
    if (!name.isEmpty()) {
        APP_CONFIG_NAME = name;
        APP_CONFIG_URL = joinUrl(APP_CONFIG_SERVER_URL, name);
    }
    // Raised before the fetches, so that answers still under way for an older chain no longer
    // match.
    const int chain = ++s_chain;
    Utils::loadUrl(APP_CONFIG_URL, forChain(chain, s_chain, &KorvaneServices::loadConfigResult),
                   forChain(chain, s_chain, &KorvaneServices::loadConfigError));
    // Set before the list is fetched, since the callback accepts an answer only when this chain
    // number matches its own. It also discards an answer still held for an earlier chain.
    s_servers = ServersPrefetch{chain};
    const auto arrived = [chain](const QString &text, bool failed) {
        if (s_servers.chain != chain)
            return; // a later chain asked again
        s_servers.arrived = true;
        s_servers.failed = failed;
        s_servers.text = text;
        if (s_servers.wanted)
            deliverServersConfig();
    };
    Utils::loadUrl(
        APP_SERVERS_CONFIG_URL, [arrived](const QString &text) { arrived(text, false); },
        [arrived](const QString &error) { arrived(error, true); });
}

// Settles which server to use, then goes on to the server list only if the version is high enough.
// A version that is too low stops the chain at the Expired view, and the prefetched list stays
// unread.
void KorvaneServices::loadConfigResult(const QString &text)
{
    QString error;
    const Value config = XML2JSON::parse(text.toUtf8(), true, {}, &error);
    if (config.isUndefined()) {
        // A malformed file is a failed load with a way out, not an uncaught error.
        loadConfigError(QStringLiteral("%1: %2").arg(APP_CONFIG_NAME, error));
        return;
    }
    APP_CONFIG = config;
    if (config.has(QStringLiteral("webservice")))
        APP_WEBSERVICE = config["webservice"].toString();
    // One server offered is a list of one, as two are a list of two.
    const Value offered = config["webservices"]["webservice"];
    if (!offered.isNullish())
        APP_WEBSERVICES = List(XML2JSON::asList(offered).items());

    // A remembered choice overrides the one in the file, but only while it is still offered. With
    // A in the file and B in the store, B wins if APP_WEBSERVICES lists it; otherwise A stands.
    const Value remembered = Utils::EncryptedStoreLoad(STORE_KEY_WEBSERVICE);
    if (remembered.isString() && !remembered.toString().isEmpty()
        && !Utils::findValue(APP_WEBSERVICES, QStringLiteral("name"), remembered).isNull())
        APP_WEBSERVICE = remembered.toString();

    ApplicationEvents::raise(APP_CONFIG_LOADED);
    if (isRequiredVersion())
        loadServersConfig();
    else
        checkVersion();
}

void KorvaneServices::loadServersConfig()
{
    // A prefetch held for this chain is delivered now or as soon as it arrives. Once it has been
    // used, s_servers.chain is 0 and the call falls through to a fetch of its own.
    const int chain = s_chain;
    if (s_servers.chain == chain) {
        s_servers.wanted = true;
        if (s_servers.arrived)
            deliverServersConfig();
        return;
    }
    Utils::loadUrl(APP_SERVERS_CONFIG_URL,
                   forChain(chain, s_chain, &KorvaneServices::loadServersConfigResult),
                   forChain(chain, s_chain, &KorvaneServices::loadConfigError));
}

// The held answer goes to its chain once (a later chain has replaced it, so it is this one's): a
// later call fetches afresh.
void KorvaneServices::deliverServersConfig()
{
    // Emptied before the handler runs, so a handler that starts another load does not meet the old
    // answer or have its new prefetch wiped afterwards.
    const ServersPrefetch answer = std::exchange(s_servers, ServersPrefetch{});
    if (answer.failed)
        loadConfigError(answer.text);
    else
        loadServersConfigResult(answer.text);
}

void KorvaneServices::loadServersConfigResult(const QString &text)
{
    QString error;
    const Value servers = XML2JSON::parse(text.toUtf8(), true, {}, &error);
    if (servers.isUndefined()) {
        loadConfigError(QStringLiteral("servers.xml: %1").arg(error));
        return;
    }
    APP_SERVERS_CONFIG = servers;
    const QString file = QStringLiteral("servers.xml");
    const Value webservices = required(servers, QStringLiteral("webservices"), file);
    const Value services = required(servers, QStringLiteral("korvane_services"), file);
    // Both lists are built in locals first. If an element is missing, the Error leaves WEBSERVICES
    // and KORVANE_SERVICES as they were.
    const List serverList =
        XML2JSON::asList(required(webservices, QStringLiteral("webservice"), file));
    const List serviceList = XML2JSON::asList(required(services, QStringLiteral("service"), file));
    WEBSERVICES = List(serverList.items());
    KORVANE_SERVICES = List(serviceList.items());
    ApplicationEvents::raise(APP_SERVERS_LOADED);
    // Called without a name, it uses the APP_WEBSERVICE that loadConfigResult settled and does not
    // write to the store.
    setServer();
}

// Points the application at one entry of WEBSERVICES. A given name is also remembered for the next
// start.
void KorvaneServices::setServer(const QString &name)
{
    if (!name.isEmpty()) {
        APP_WEBSERVICE = name;
        Utils::EncryptedStoreSave(STORE_KEY_WEBSERVICE, name);
    }
    const Value entry = Utils::findValue(WEBSERVICES, QStringLiteral("name"), APP_WEBSERVICE);
    // With no server chosen, or a name the list lacks, the start-up ends here: APP_INITIALIZED is
    // raised and no services are set up.
    if (entry.isNull() || APP_WEBSERVICE.isEmpty()) {
        ApplicationEvents::raise(APP_INITIALIZED);
        return;
    }
    const QString file = QStringLiteral("servers.xml");
    const QString base = entry["base"].toString();
    // The required elements are read before SERVER_URL changes, so a missing one leaves the
    // previous server's addresses in place.
    const Value services = required(entry, QStringLiteral("korvane_services"), file);
    const QString status = required(entry, QStringLiteral("status"), file).toString();
    SERVER_URL = base;
    const QString serviceBase =
        services["base_url"].isString() ? services["base_url"].toString() : QString();
    GALDRUN_SERVER = serviceBase.isEmpty() ? base : serviceBase;
    // A status value containing "://" is taken whole; another is appended to the base as it
    // stands, so "base/" and "status.xml" give "base/status.xml".
    SERVER_STATUS_URL = status.contains(QLatin1String("://")) ? status : base + status;
    serverStatusLastNotify = 0;
    Utils::updateNetworkMonitorUrl(SERVER_STATUS_URL);
    // The timer is null until initServerStatusMonitor has run. One already running is left alone,
    // because starting it again would begin its interval anew.
    if (QTimer *timer = serverStatusTimer(); timer && !timer->isActive())
        timer->start();
    setupServices();
}

// Compares piece by piece and returns -1, 0 or 1. Missing pieces count as 0, so "1.2" equals
// "1.2.0", and numbers compare by value, so "1.10" is above "1.9".
int KorvaneServices::compareVersions(const QString &a, const QString &b)
{
    const QStringList x = a.trimmed().split(u'.');
    const QStringList y = b.trimmed().split(u'.');
    for (qsizetype i = 0; i < qMax(x.size(), y.size()); ++i) {
        const QString p = x.value(i, QStringLiteral("0"));
        const QString q = y.value(i, QStringLiteral("0"));
        bool okP = false, okQ = false;
        const qulonglong n = p.toULongLong(&okP);
        const qulonglong m = q.toULongLong(&okQ);
        // If either piece is not a plain number, both are compared as text: "2b" ranks above "2",
        // but "10" ranks below "9b". An empty version ranks below any numeric one.
        if (okP && okQ) {
            if (n != m)
                return n < m ? -1 : 1;
        } else if (const int c = QString::compare(p, q); c != 0) {
            return c < 0 ? -1 : 1;
        }
    }
    return 0;
}

bool KorvaneServices::isRequiredVersion()
{
    // Without a configuration there is nothing to compare, so the version passes. A configuration
    // that lacks the element throws instead.
    if (APP_CONFIG.isUndefined())
        return true;
    const QString requiredVersion =
        required(APP_CONFIG, QStringLiteral("requireVersionNumber"), APP_CONFIG_NAME).toString();
    return compareVersions(APP_VERSION, requiredVersion) >= 0;
}

void KorvaneServices::checkVersion()
{
    if (APP_CONFIG.isUndefined())
        return;
    const QString r =
        required(APP_CONFIG, QStringLiteral("requireVersionNumber"), APP_CONFIG_NAME).toString();
    if (compareVersions(APP_VERSION, r) < 0) {
        Controller::pushView(
            &Expired::staticMetaObject,
            Record{{"type", Notifier::NOTIFY_ERROR},
                   {"title", "Versie verouderd"},
                   {"message",
                    "De nieuwe versie " + r + " is beschikbaar. Versies voor " + r + " zoals "
                        + APP_VERSION + " zijn helaas niet meer bruikbaar."}});
        return;
    }
    const QString c =
        required(APP_CONFIG, QStringLiteral("currentVersionNumber"), APP_CONFIG_NAME).toString();
    if (compareVersions(APP_VERSION, c) < 0)
        Utils::notify(Record{{"type", Notifier::NOTIFY_INFORMATION},
                             {"title", "Nieuwe versie"},
                             {"message",
                              "Er is een nieuwe versie beschikbaar! De nieuwe vesie " + c
                                  + " vervangt versie " + APP_VERSION + "."}});
}

// The common end of a failed start-up: monitor, persisted navigation and session are cleared away
// before the error view is shown.
void KorvaneServices::loadConfigError(const QString &error)
{
    stopServerStatusMonitor();
    dropPersistedState();
    Utils::deleteSession();
    Controller::pushView(&ConfigError::staticMetaObject,
                         Record{{"type", Notifier::NOTIFY_ERROR},
                                {"title", "Fout bij laden van configuratie"},
                                {"message", error}});
}

void KorvaneServices::dropPersistedState()
{
    if (Navigator *nav = Navigator::current()) {
        // Switched off before the clearing, so that the state is not saved again after it has been
        // wiped. Nothing here switches it back on.
        nav->setPersistenceEnabled(false);
        nav->clearPersistedState();
    }
}

// Only tells the user; unlike loadConfigError it leaves the session and the start-up chain alone.
void KorvaneServices::loadUrlError(const QString &error)
{
    Utils::notify(Record{{"type", Notifier::NOTIFY_ERROR},
                         {"title", "Fout bij laden van netwerkbron"},
                         {"message", error}});
}

void KorvaneServices::resetSession()
{
    // Null, as before any login: an empty text would pass for a ticket where the start-up asks
    // whether one is held (a null ticket), and the logout has always left null behind.
    TICKET = Value::null();
    // The ticket is held in two places, and both must be cleared together or one would still show
    // a login.
    CurrentUser::ticket = Value::null();
    LICENSE_ID = 0;
    USER_ID = 0;
    // The folder belongs to the user who logged out; the next user's media must not go there.
    USER_PERSONAL_FOLDER_ID = 0;
    LICENSE_ACTIONS = List();
}

// Creates the timer once and leaves it stopped; setServer starts it when a server's status address
// is known.
void KorvaneServices::initServerStatusMonitor()
{
    if (serverStatusTimer())
        return;
    // The application object owns the timer and deletes it, so it must exist before this call.
    auto *timer = new QTimer(QCoreApplication::instance());
    timer->setObjectName(QStringLiteral("serverStatusTimer"));
    timer->setInterval(serverStatusTimerInterval);
    QObject::connect(timer, &QTimer::timeout, timer,
                     [] { Guard::run([] { checkServerStatus(); }); });
    s_statusTimer() = timer;
}

// Returned by reference so that initServerStatusMonitor can fill it. The QPointer turns null when
// the timer is deleted, so callers get null rather than a dangling pointer.
QPointer<QTimer> &KorvaneServices::s_statusTimer()
{
    static QPointer<QTimer> timer;
    return timer;
}

QTimer *KorvaneServices::serverStatusTimer()
{
    return s_statusTimer();
}
