#pragma once

// The process-wide service context: the session fields the login fills, the application's
// identity, the chosen server and its addresses, the start-up chain (configuration file, version
// check, server list, server choice) and the service registry with its call functions.
// Static only.

#include "dispatcher.h"
#include "value.h"

#include <QList>
#include <QPointer>
#include <QString>
#include <QTimer>

#include <functional>


class KorvaneServices
{
public:
    KorvaneServices() = delete;

    // -- Session (filled by the login)
    static Value TICKET; // null until a login
    static int LICENSE_ID;
    static int USER_ID;
    static int META_VERSION;
    static int USER_PERSONAL_FOLDER_ID;
    static QString USER_FOLDER;
    static List USER_LICENSES;
    static List LICENSE_ACTIONS;
    static QString GOOGLE_PROJECT_ID;

    // -- Identity and configuration
    static int APP_ID;
    static QString APP_TYPE;
    static QString APP_NAME;
    static QString APP_VERSION;
    static QString APP_CONFIG_SERVER_URL;
    static QString APP_CONFIG_NAME;
    static QString APP_CONFIG_URL;
    static Value APP_CONFIG; // undefined until loaded
    static Value APP_SERVERS_CONFIG;
    static QString APP_SERVERS_CONFIG_URL;

    // -- Server choice and addresses
    static QString APP_WEBSERVICE;
    static List APP_WEBSERVICES;
    static List WEBSERVICES;
    static QString SERVER_URL;
    static QString GALDRUN_SERVER;
    static QString SERVER_STATUS_URL;

    // -- The four application-wide events
    static const QString APP_CONFIG_LOADED;
    static const QString APP_SERVERS_LOADED;
    static const QString APP_SERVICES_INITIALIZED;
    static const QString APP_INITIALIZED;

    // The key under which the chosen server's name is remembered.
    static const QString STORE_KEY_WEBSERVICE;

    // -- Start-up chain
    static void initApp(int id, const QString &name, const QString &type,
                        const QString &configName);
    static void loadConfig(const QString &name = QString());
    static void loadConfigResult(const QString &text);
    static void loadServersConfig();
    static void loadServersConfigResult(const QString &text);
    static void setServer(const QString &name = QString());
    static bool isRequiredVersion();
    static void checkVersion();
    static void loadConfigError(const QString &error);
    static void loadUrlError(const QString &error);
    // The end of a session: both tickets null, the session's ids 0, its licence actions and
    // personal folder forgotten. The logout and the tests' reset between cases share it.
    static void resetSession();
    // Navigator-state persistence off and the saved state cleared (after a failed load).
    static void dropPersistedState();

    // Dotted version numbers compared part by part as numbers: <0, 0 or >0.
    static int compareVersions(const QString &a, const QString &b);

    // -- Server status timer (created at initialise, started by setServer)
    static void initServerStatusMonitor();
    static QTimer *serverStatusTimer();
    static qint64 serverStatusLastNotify;

    // -- Server status monitor (korvaneservices_status.cpp). Each tick fetches the chosen
    // server's status file; one fetch is in flight at a time, and an answer that comes after the
    // monitor stopped, or for another address than the current one, is dropped.
    static Value SERVER_STATUS;
    static int serverStatusTimerInterval;
    static QList<int> serverStatusNotifyMinutes;
    static int serverStatusErrors;
    static int serverStatusMaxErrors;
    static void checkServerStatus();
    static void checkServerStatusResult(const QString &text);
    static void checkServerStatusError(const QString &error);
    // Stores the status text converted; false with the reason when it is no well-formed XML
    // (SERVER_STATUS is then left as it was).
    static bool handleServerStatusResult(const QString &text, QString *error = nullptr);
    // The summary {update, important, now, begin, end, start, starting, updating} at this moment
    // (Clock), or an empty record without a status or an update element.
    static Record getServerStatus();
    // A status file's date text ("yyyy-MM-dd HH:mm:ss" local, or ISO 8601); null when unreadable.
    static Value parseStatusDate(const Value &text);
    // Stops the timer and drops the fetch under way.
    static void stopServerStatusMonitor();
    static bool serverStatusFetching();

    // -- Service registry and per-service calls
    static const QString GALDRUN_SERVICE;
    static const QString AUTHENTICATIE_SERVICE;
    static const QString PERSONEEL_SERVICE;
    static const QString INTERVENTIE_SERVICE;
    static const QString EXPORT_SERVICE;
    static const QString MEDIA_SERVICE;
    static const QString INCIDENTEN_SERVICE;
    static const QString PROCESMANAGEMENT_SERVICE;
    static const QString OEFENMOMENTEN_SERVICE;
    static const QString FINANCIEN_SERVICE;
    static const QString COMPETENTIES_SERVICE;
    static const QString NIEUWS_SERVICE;
    static const QString ROOSTER_SERVICE;
    static const QString GMS_SERVICE;
    static const QString DUIKEN_SERVICE;
    static const QString OBJECT_SERVICE;
    static const QString GEO_SERVICE;
    static const QString BRANDWEER_SERVICE; // a sibling application's service

    static const bool SERVICE_AMF;
    static List KORVANE_SERVICES;
    static List SERVICES;
    static List DEFAULT_SERVICES();
    static const int SERVER_ID;
    static constexpr int SERVER_ID_DEV = 1;
    static constexpr int SERVER_ID_BELGIE = 2;
    static constexpr int SERVER_ID_LIVE = 3;
    static constexpr int SERVER_ID_MERVO = 4;
    static constexpr int SERVER_ID_OSTREL = 5;
    // The built-in server table {id, url, galdrun}; the addresses are settings.
    static List builtInServers();

    static void setupServices();
    static void initServices(const List &services);


    // One call function per service: the arguments pass unchanged, no ticket is added and no
    // default fault callback is put in.
    static CallHandle callGaldrun(const QString &operation, const Value &arguments,
                                  const ResultCallback &onResult = {},
                                  const FaultCallback &onFault = {}, bool showDefaultError = true);
    static CallHandle callAuthenticatie(const QString &operation, const Value &arguments,
                                        const ResultCallback &onResult = {},
                                        const FaultCallback &onFault = {},
                                        bool showDefaultError = true);
    static CallHandle callCompetenties(const QString &operation, const Value &arguments,
                                       const ResultCallback &onResult = {},
                                       const FaultCallback &onFault = {},
                                       bool showDefaultError = true);
    static CallHandle callPersoneel(const QString &operation, const Value &arguments,
                                    const ResultCallback &onResult = {},
                                    const FaultCallback &onFault = {},
                                    bool showDefaultError = true);
    static CallHandle callInterventie(const QString &operation, const Value &arguments,
                                      const ResultCallback &onResult = {},
                                      const FaultCallback &onFault = {},
                                      bool showDefaultError = true);
    static CallHandle callExport(const QString &operation, const Value &arguments,
                                 const ResultCallback &onResult = {},
                                 const FaultCallback &onFault = {}, bool showDefaultError = true);
    static CallHandle callMedia(const QString &operation, const Value &arguments,
                                const ResultCallback &onResult = {},
                                const FaultCallback &onFault = {}, bool showDefaultError = true);
    static CallHandle callIncidenten(const QString &operation, const Value &arguments,
                                     const ResultCallback &onResult = {},
                                     const FaultCallback &onFault = {},
                                     bool showDefaultError = true);
    static CallHandle callProcesmanagement(const QString &operation, const Value &arguments,
                                           const ResultCallback &onResult = {},
                                           const FaultCallback &onFault = {},
                                           bool showDefaultError = true);
    static CallHandle callOefenmomenten(const QString &operation, const Value &arguments,
                                        const ResultCallback &onResult = {},
                                        const FaultCallback &onFault = {},
                                        bool showDefaultError = true);
    static CallHandle callNieuws(const QString &operation, const Value &arguments,
                                 const ResultCallback &onResult = {},
                                 const FaultCallback &onFault = {}, bool showDefaultError = true);
    static CallHandle callRooster(const QString &operation, const Value &arguments,
                                  const ResultCallback &onResult = {},
                                  const FaultCallback &onFault = {}, bool showDefaultError = true);
    static CallHandle callGms(const QString &operation, const Value &arguments,
                              const ResultCallback &onResult = {},
                              const FaultCallback &onFault = {}, bool showDefaultError = true);
    static CallHandle callDuiken(const QString &operation, const Value &arguments,
                                 const ResultCallback &onResult = {},
                                 const FaultCallback &onFault = {}, bool showDefaultError = true);
    static CallHandle callObject(const QString &operation, const Value &arguments,
                                 const ResultCallback &onResult = {},
                                 const FaultCallback &onFault = {}, bool showDefaultError = true);
    static CallHandle callGeo(const QString &operation, const Value &arguments,
                              const ResultCallback &onResult = {},
                              const FaultCallback &onFault = {}, bool showDefaultError = true);
    static CallHandle callBrandweer(const QString &operation, const Value &arguments,
                                    const ResultCallback &onResult = {},
                                    const FaultCallback &onFault = {},
                                    bool showDefaultError = true);

    // Handed to the dispatcher unchanged.
    static void startBlock(bool showDefaultError = true);
    static void endBlock(const BlockResultCallback &onResults, const FaultCallback &onFault = {});
    static void cancel(const CallHandle &handle);
    static void cancelAll();
    static bool hasOpenCalls();
    static ServiceClient *getWebService(const QString &name);

    // Reading the dispatcher while no server is chosen shows ErrorView first, then goes on.
    static KorvaneServiceDispatcher *soapDispatcher();

    // Reads the addresses that are settings (configuration folder, server list, status file,
    // push sender); initApp does it once, tests may call it again.
    static void applySettings();
    // A folder address and a file name joined with exactly one "/"; a query of the folder
    // address stays at the end ("http://h/apps?v=2" + "a.xml" is "http://h/apps/a.xml?v=2").
    static QString joinUrl(const QString &base, const QString &file);

private:
    static void deliverServersConfig(); // the server list asked for with the configuration
    static int s_chain;                 // the start-up chain whose answers count
    static QPointer<QTimer> &s_statusTimer();
};
