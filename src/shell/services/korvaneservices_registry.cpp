// The service registry of KorvaneServices: built from the server list once a server is chosen.

#include "korvaneservices.h"

#include "controller.h"
#include "dispatcher.h"
#include "errorviews.h"
#include "notifier.h"
#include "utils.h"

#include "runtime/appevents.h"
#include "runtime/translator.h"

// Turns the relative service addresses of the server list into full ones, hands them to the
// dispatcher and raises the two events that end the start-up. setupServices does that build and
// reads GALDRUN_SERVER, so the server has to be known before it runs. KORVANE_SERVICES is its
// input and SERVICES the built copy. Calls, blocks, cancels and lookups then reach the dispatcher
// through soapDispatcher, which checks that a server has been chosen.
const QString KorvaneServices::GALDRUN_SERVICE = QStringLiteral("Galdrun");
const QString KorvaneServices::AUTHENTICATIE_SERVICE = QStringLiteral("AuthenticatieService");
const QString KorvaneServices::PERSONEEL_SERVICE = QStringLiteral("PersoneelService");
const QString KorvaneServices::INTERVENTIE_SERVICE = QStringLiteral("InterventieService");
const QString KorvaneServices::EXPORT_SERVICE = QStringLiteral("ExportService");
const QString KorvaneServices::MEDIA_SERVICE = QStringLiteral("MediaService");
const QString KorvaneServices::INCIDENTEN_SERVICE = QStringLiteral("IncidentenService");
const QString KorvaneServices::PROCESMANAGEMENT_SERVICE = QStringLiteral("ProcesmanagementService");
const QString KorvaneServices::OEFENMOMENTEN_SERVICE = QStringLiteral("OefenmomentenService");
const QString KorvaneServices::FINANCIEN_SERVICE = QStringLiteral("FinancienService");
const QString KorvaneServices::COMPETENTIES_SERVICE = QStringLiteral("CompetentiesService");
const QString KorvaneServices::NIEUWS_SERVICE = QStringLiteral("NieuwsService");
const QString KorvaneServices::ROOSTER_SERVICE = QStringLiteral("RoosterService");
const QString KorvaneServices::GMS_SERVICE = QStringLiteral("GMSService");
const QString KorvaneServices::DUIKEN_SERVICE = QStringLiteral("DuikenService");
const QString KorvaneServices::OBJECT_SERVICE = QStringLiteral("ObjectService");
const QString KorvaneServices::GEO_SERVICE = QStringLiteral("GeoService");
const QString KorvaneServices::BRANDWEER_SERVICE = QStringLiteral("BrandweerService");

const bool KorvaneServices::SERVICE_AMF = true;
const int KorvaneServices::SERVER_ID = 0;
List KorvaneServices::KORVANE_SERVICES;
List KorvaneServices::SERVICES;

// The fallback for an empty KORVANE_SERVICES. Its rows hold a name and a path but no endpoint,
// rest or wsdl, so the prefix loop in setupServices finds nothing to extend in them. Personeel,
// Interventie and Export have a call function but no row here; they are registered only when
// KORVANE_SERVICES names them.
List KorvaneServices::DEFAULT_SERVICES()
{
    const std::pair<const QString *, const char *> rows[] = {
        {&GALDRUN_SERVICE, "galdrun"},
        {&AUTHENTICATIE_SERVICE, "authenticatie"},
        {&MEDIA_SERVICE, "media"},
        {&INCIDENTEN_SERVICE, "incidenten"},
        {&PROCESMANAGEMENT_SERVICE, "procesmanagement"},
        {&OEFENMOMENTEN_SERVICE, "oefenmomenten"},
        {&FINANCIEN_SERVICE, "financien"},
        {&COMPETENTIES_SERVICE, "competenties"},
        {&BRANDWEER_SERVICE, "brandweer"},
        {&NIEUWS_SERVICE, "nieuws"},
        {&ROOSTER_SERVICE, "rooster"},
        {&GMS_SERVICE, "gms"},
        {&DUIKEN_SERVICE, "duiken"},
        {&OBJECT_SERVICE, "object"},
        {&GEO_SERVICE, "geo"},
    };
    List out;
    for (const auto &[name, path] : rows)
        out.append(Record{{"name", *name}, {"path", path}});
    return out;
}

void KorvaneServices::setupServices()
{
    if (SERVER_ID != 0 && (SERVER_URL.isEmpty() || GALDRUN_SERVER.isEmpty())) {
        const Value row = Utils::findValue(WEBSERVICES, QStringLiteral("id"), SERVER_ID);
        SERVER_URL = row["url"].toString();
        GALDRUN_SERVER = row["galdrun"].toString();
    }
    // Every build starts again from the relative addresses of the server list.
    const List source = KORVANE_SERVICES.length() > 0 ? KORVANE_SERVICES : DEFAULT_SERVICES();
    // The copy is deep because the loop below rewrites fields inside the records. If these were
    // shared with KORVANE_SERVICES, a second build would put the server address in front twice.
    SERVICES = Value(source).deepCopy(true).toList();
    for (const Value &entry : SERVICES.items()) {
        Record service = entry.toRecord();
        for (const char *field : {"endpoint", "rest", "wsdl"}) {
            const QString key = QString::fromLatin1(field);
            if (service.has(key))
                service.set(key, GALDRUN_SERVER + service[key].toString());
        }
        if (SERVICE_AMF) {
            service.set(QStringLiteral("endpoint"),
                        service["endpoint"].toString() + QStringLiteral("amf.php"));
            service.remove(QStringLiteral("wsdl"));
        }
    }
    initServices(SERVICES);
    // Raised only after the dispatcher has been given the new list, since a listener may want to
    // call a service at once.
    ApplicationEvents::raise(APP_SERVICES_INITIALIZED);
    ApplicationEvents::raise(APP_INITIALIZED);
}

void KorvaneServices::initServices(const List &services)
{
    // Asks for the dispatcher directly instead of through soapDispatcher, so that building the
    // registry does not push the ErrorView while APP_WEBSERVICE is still empty.
    KorvaneServiceDispatcher::getInstance(true)->initServices(services);
}

// Nothing remembers that the view was already shown: without a server, a startBlock, two calls and
// an endBlock push it four times. The request itself is still passed to the dispatcher each time.
KorvaneServiceDispatcher *KorvaneServices::soapDispatcher()
{
    if (APP_WEBSERVICE.isEmpty())
        Controller::pushView(
            &ErrorView::staticMetaObject,
            Record{{"type", Notifier::NOTIFY_ERROR},
                   {"title", "Fout bij aanroepen services"},
                   {"message",
                    tr(QStringLiteral("Er kunnen geen services worden aangeroepen \n"
                                      "als er nog geen service is geselecteerd."))}});
    return KorvaneServiceDispatcher::getInstance();
}

// Defines one call function; the default arguments stand in the class declaration. A new service
// needs a name constant, a declaration and a line below, plus a row in DEFAULT_SERVICES if the
// fallback should know it.
#define KORVANE_CALL(function, service)                                                        \
    CallHandle KorvaneServices::function(const QString &operation, const Value &arguments,     \
                                         const ResultCallback &onResult,                       \
                                         const FaultCallback &onFault, bool showDefaultError)  \
    {                                                                                          \
        return soapDispatcher()->callServiceOperation(service, operation, arguments, onResult, \
                                                      onFault, showDefaultError);              \
    }

KORVANE_CALL(callGaldrun, GALDRUN_SERVICE)
KORVANE_CALL(callAuthenticatie, AUTHENTICATIE_SERVICE)
KORVANE_CALL(callCompetenties, COMPETENTIES_SERVICE)
KORVANE_CALL(callPersoneel, PERSONEEL_SERVICE)
KORVANE_CALL(callInterventie, INTERVENTIE_SERVICE)
KORVANE_CALL(callExport, EXPORT_SERVICE)
KORVANE_CALL(callMedia, MEDIA_SERVICE)
KORVANE_CALL(callIncidenten, INCIDENTEN_SERVICE)
KORVANE_CALL(callProcesmanagement, PROCESMANAGEMENT_SERVICE)
KORVANE_CALL(callOefenmomenten, OEFENMOMENTEN_SERVICE)
KORVANE_CALL(callNieuws, NIEUWS_SERVICE)
KORVANE_CALL(callRooster, ROOSTER_SERVICE)
KORVANE_CALL(callGms, GMS_SERVICE)
KORVANE_CALL(callDuiken, DUIKEN_SERVICE)
KORVANE_CALL(callObject, OBJECT_SERVICE)
KORVANE_CALL(callGeo, GEO_SERVICE)
KORVANE_CALL(callBrandweer, BRANDWEER_SERVICE)

void KorvaneServices::startBlock(bool showDefaultError)
{
    soapDispatcher()->startBlock(showDefaultError);
}

void KorvaneServices::endBlock(const BlockResultCallback &onResults, const FaultCallback &onFault)
{
    soapDispatcher()->endBlock(onResults, onFault);
}

void KorvaneServices::cancel(const CallHandle &handle)
{
    soapDispatcher()->cancel(handle);
}
void KorvaneServices::cancelAll()
{
    soapDispatcher()->cancelAll();
}
bool KorvaneServices::hasOpenCalls()
{
    // Only a question, yet without a chosen server it pushes the ErrorView too, so code that polls
    // this should look at APP_WEBSERVICE first.
    return soapDispatcher()->hasOpenCalls();
}
ServiceClient *KorvaneServices::getWebService(const QString &name)
{
    return soapDispatcher()->getWebService(name);
}
