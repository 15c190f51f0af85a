/*
 * Registers the device for push messages step by step and reports the outcome as events. A token
 * from the push extension is reduced to an identifier and sent to the back-end, whose answer is
 * kept as the device token; if the automatic check is on, a second call asks whether the device is
 * a registered user device. Linking the device to a user with a PIN is a separate call that needs
 * the identifier and a ticket. Identifier, device token and registration flag are static, so they
 * are shared by the whole application. Faults in these calls end in FAULT_EVENT.
 */
#include "notivoservice.h"

#include "currentuser.h"
#include "korvaneservices.h"
#include "loginlog.h"
#include "utils.h"

#include "push/pushextension.h"
#include "runtime/guard.h"
#include "runtime/settings.h"

#include <QGuiApplication>
#include <QLocale>
#include <QScreen>
#include <QSysInfo>
#include <QUrlQuery>

const QString NotivoService::FAULT_EVENT = QStringLiteral("FAULT_EVENT");
const QString NotivoService::USER_DEVICE_REGISTERED = QStringLiteral("USER_DEVICE_REGISTERED");
const QString NotivoService::USER_DEVICE_UNREGISTERED = QStringLiteral("USER_DEVICE_UNREGISTERED");
const QString NotivoService::USER_DEVICE_REGISTRATION_COMPLETE =
    QStringLiteral("USER_DEVICE_REGISTRATION_COMPLETE");
const QString NotivoService::USER_DEVICE_REGISTRATION_FAILED =
    QStringLiteral("USER_DEVICE_REGISTRATION_FAILED");
const bool NotivoService::USE_MANUAL = true;

QString NotivoService::GCM_PROJECT_NUMBER;
QString NotivoService::DEVICE_TOKEN;
// Set as soon as a usable token arrives, before the back-end has answered, so a filled identifier
// does not prove that the push device is registered.
QString NotivoService::IDENTIFIER;
// Follows the last answer to the check or to the registration with a PIN. A fault leaves it as it
// was.
bool NotivoService::USER_DEVICE_IS_REGISTERED = false;

namespace {
// Returns a reference to the pointer itself, so that getInstance can fill it and resetForTests can
// empty it.
NotivoService *&theInstance()
{
    static NotivoService *instance = nullptr;
    return instance;
}
} // namespace

NotivoService *NotivoService::getInstance()
{
    if (!theInstance())
        theInstance() = new NotivoService();
    return theInstance();
}

// Answers still under way are dropped after this, because their callbacks hold a QPointer to the
// deleted service. GCM_PROJECT_NUMBER is kept for the next instance.
void NotivoService::resetForTests()
{
    delete theInstance();
    theInstance() = nullptr;
    DEVICE_TOKEN.clear();
    IDENTIFIER.clear();
    USER_DEVICE_IS_REGISTERED = false;
}

// Asks the extension again on each call and does not create the service, so it can be used before
// getInstance.
bool NotivoService::isEnabled()
{
    PushExtension *extension = PushExtension::instance();
    return extension->isSupported() && extension->areNotificationsAvailable()
        && !KorvaneServices::APP_WEBSERVICE.isEmpty();
}

// Strips the angle brackets and blanks that may surround or split a token: "<12ab 34cd>" becomes
// "12ab34cd", and "< >" becomes an empty string. Upper and lower case stay as they are.
QString NotivoService::identifierFromToken(const QString &token)
{
    QString identifier;
    for (QChar c : token)
        if (c != u'<' && c != u'>' && !c.isSpace())
            identifier += c;
    return identifier;
}

// Builds the report as an encoded query string, so the space in the version text goes out as %20.
// The three screen fields are left out when there is no primary screen.
QString NotivoService::capabilities()
{
    QUrlQuery report;
    report.addQueryItem(QStringLiteral("version"),
                        QStringLiteral("Qt ") + QString::fromLatin1(qVersion()));
    report.addQueryItem(QStringLiteral("os"), QSysInfo::prettyProductName());
    if (QScreen *screen = QGuiApplication::primaryScreen()) {
        // Qt gives this size in device-independent pixels: a screen 1080 pixels wide with a scale
        // factor of 2 is reported as 540.
        report.addQueryItem(QStringLiteral("screenResolutionX"),
                            QString::number(screen->size().width()));
        report.addQueryItem(QStringLiteral("screenResolutionY"),
                            QString::number(screen->size().height()));
        report.addQueryItem(QStringLiteral("screenDPI"),
                            QString::number(qRound(screen->logicalDotsPerInch())));
    }
    // Keeps the language part of the locale name, so "nl_NL" gives "nl".
    report.addQueryItem(QStringLiteral("language"), QLocale::system().name().left(2));
    return report.toString(QUrl::FullyEncoded);
}

NotivoService::NotivoService() : Component(nullptr)
{
    // A project number that was set before the first instance is made takes precedence over the
    // configured one.
    if (GCM_PROJECT_NUMBER.isEmpty())
        GCM_PROJECT_NUMBER = KorvaneServices::GOOGLE_PROJECT_ID;
    m_extension = PushExtension::instance();
    // Both early returns skip setupManual, so nothing is connected to the extension and
    // registerForNotifications does nothing for this instance.
    if (!m_extension->isSupported()) {
        log(QStringLiteral("Push berichten worden op dit platform niet ondersteund"));
        return;
    }
    if (!m_extension->areNotificationsAvailable()) {
        log(QStringLiteral("Push berichten zijn op dit apparaat niet beschikbaar"));
        return;
    }
    // The manual mode always passes validation.
    setupManual(false);
}

// Meant to run once per instance: a second run would connect the signals again, and each token
// would then be registered twice. With this as the context object, Qt ends the connections when
// the service is deleted.
void NotivoService::setupManual(bool flag)
{
    m_extension->setupManual(GCM_PROJECT_NUMBER, true, flag);
    m_manualInitialised = true;
    connect(m_extension, &PushExtension::alertDismissed, this,
            guarded([this](const Value &alert) { log(alert); })); // as the extension gives it
    // One handler serves both a message that arrives and a return to the application through a
    // message. Either is only logged here; no event goes to the listeners.
    auto received = [this](const QString &type, const QString &payload, int badge,
                           const QString &title) {
        const Record notification{
            {"type", type}, {"payload", payload}, {"badge", badge}, {"title", title}};
        log(Record{{"title", "Push bericht"},
                   {"message", QString::fromUtf8(Value(notification).toJsonText())}});
    };
    connect(m_extension, &PushExtension::notificationReceived, this, guarded(received));
    connect(m_extension, &PushExtension::resumedFromNotification, this, guarded(received));
    connect(m_extension, &PushExtension::tokenRegistered, this,
            guarded([this](const QString &token) { handleToken(token); }));
    connect(m_extension, &PushExtension::tokenRegistrationFailed, this,
            guarded([this](const QString &id, const QString &message) {
                registrationFailed(id, message);
            }));
}

// The answer comes later, through tokenRegistered or tokenRegistrationFailed. On the early return
// no event follows at all, so a caller that waits for one needs a time limit of its own.
void NotivoService::registerForNotifications()
{
    log(QStringLiteral("registerForNotifications"));
    if (!m_extension->isSupported() || !m_manualInitialised)
        return;
    m_extension->registerForNotifications();
}

// Reads the static IDENTIFIER, which is empty until handleToken has accepted a token.
Record NotivoService::pushDeviceRecord() const
{
    return Record{{"korvane_app_id", KorvaneServices::APP_ID},
                  {"app_type", KorvaneServices::APP_TYPE},
                  {"identifier", IDENTIFIER},
                  {"air_capabilities", capabilities()}};
}

void NotivoService::handleToken(const QString &token)
{
    const QString identifier = identifierFromToken(token);
    // A token without any character of its own (none, or only blanks and angle brackets) gives no
    // identifier to register: that is a failure, so the login goes on without push.
    if (identifier.isEmpty()) {
        failure(QStringLiteral("Geen identifier"),
                QStringLiteral("Geen geldige identifier ontvangen voor push berichten"));
        return;
    }
    // Must be stored before the call below, because pushDeviceRecord takes the identifier from
    // this field.
    IDENTIFIER = identifier;
    QPointer<NotivoService> self(this);
    KorvaneServices::callAuthenticatie(
        QStringLiteral("registerPushDevice"), List{Record{{"device", pushDeviceRecord()}}},
        [self](const ResultEvent &e) {
            if (self)
                self->registerPushDeviceResult(e);
        },
        [self](const FaultEvent &e) {
            if (self)
                self->failure(e.fault.faultString, e.fault.faultDetail);
        });
}

void NotivoService::registerPushDeviceResult(const ResultEvent &event)
{
    const Value answer = event.result;
    // Only a string with content counts as a device token. With null, a number or an empty string,
    // the token from an earlier answer stays in place and the chain ends in FAULT_EVENT.
    if (!answer.isString() || answer.toString().isEmpty()) {
        failure(QStringLiteral("Geen token"),
                QStringLiteral("Geen geldig token ontvangen va push service"));
        return;
    }
    DEVICE_TOKEN = answer.toString();
    // With the check off the chain ends here: the device token is stored, but no event tells the
    // listeners.
    if (!autoCheckUserDeviceRegistration)
        return;
    QPointer<NotivoService> self(this);
    KorvaneServices::callAuthenticatie(
        QStringLiteral("isRegisteredUserDevice"), List{Record{{"identifier", IDENTIFIER}}},
        [self](const ResultEvent &e) {
            if (self)
                self->handleRegisteredResult(e);
        },
        [self](const FaultEvent &e) {
            if (self)
                self->failure(e.fault.faultString, e.fault.faultDetail);
        });
}

void NotivoService::handleRegisteredResult(const ResultEvent &event)
{
    // Only a real boolean true counts as registered; a 1 or the text "true" gives false. The flag
    // is set before the event goes out, so listeners can read the new value.
    USER_DEVICE_IS_REGISTERED = event.result.isBool() && event.result.toBool();
    dispatchEvent(USER_DEVICE_IS_REGISTERED ? USER_DEVICE_REGISTERED : USER_DEVICE_UNREGISTERED);
    log(Record{{"title", "USER_DEVICE_IS_REGISTERED"},
               {"message", USER_DEVICE_IS_REGISTERED ? "true" : "false"}});
}

// Links this device to the user of the current ticket, with the PIN. It needs a ticket and an
// accepted token beforehand, since both the ticket and the identifier are read at the moment of
// the call.
void NotivoService::registerUserDevice(const QString &pin)
{
    Record device = pushDeviceRecord();
    device.set(QStringLiteral("pin"), pin);
    // Field order as the back-end knows it: the PIN before the capabilities.
    const Value capabilitiesText = device.value("air_capabilities");
    // Taking the field out and setting it again moves it to the end, which gives the order
    // korvane_app_id, app_type, identifier, pin, air_capabilities.
    device.remove(QStringLiteral("air_capabilities"));
    device.set(QStringLiteral("air_capabilities"), capabilitiesText);
    QPointer<NotivoService> self(this);
    KorvaneServices::callAuthenticatie(
        QStringLiteral("registerUserDevice"), List{CurrentUser::ticket, device},
        [self](const ResultEvent &e) {
            if (!self)
                return;
            // The answer is converted with toBool here, unlike the strict test in
            // handleRegisteredResult. A refusal gives USER_DEVICE_REGISTRATION_FAILED but a failed
            // call gives FAULT_EVENT, so a listener has to handle both.
            USER_DEVICE_IS_REGISTERED = e.result.toBool();
            self->dispatchEvent(USER_DEVICE_IS_REGISTERED ? USER_DEVICE_REGISTRATION_COMPLETE
                                                          : USER_DEVICE_REGISTRATION_FAILED);
            self->log(Record{{"title", "registerUserDevice"},
                             {"message", USER_DEVICE_IS_REGISTERED ? "true" : "false"}});
        },
        [self](const FaultEvent &e) {
            if (self)
                self->failure(e.fault.faultString, e.fault.faultDetail);
        });
}

// The common end of failed back-end calls and unusable answers. A null string as detail is shown
// as "fault: null", while other details appear as their JSON text, so a plain text stands in
// quotes.
void NotivoService::failure(const QString &faultString, const Value &detail)
{
    // The fault text itself is not shown; the detail goes as JSON text.
    const Value shown = detail.isString() && detail.toString().isNull() ? Value::null() : detail;
    const QString json =
        shown.isNullish() ? QStringLiteral("null") : QString::fromUtf8(shown.toJsonText());
    log(Record{{"title", "fault"}, {"message", faultString}});
    Utils::notify(Record{{"title", "handleFault"}, {"message", QStringLiteral("fault: ") + json}});
    dispatchEvent(FAULT_EVENT, Record(), true);
}

// Handles a refusal by the push extension itself, before any back-end call. It sends the same
// FAULT_EVENT as failure, so listeners cannot tell the two apart by type; the error id appears
// only in the log entry.
void NotivoService::registrationFailed(const QString &errorId, const QString &message)
{
    log(Record{{"title", "Push registratie mislukt (" + errorId + ")"}, {"message", message}});
    Utils::notify(Record{
        {"title", "Push device registration mislukt"},
        {"message", QStringLiteral("Fout tijdens registreren bij push service: ") + message}});
    dispatchEvent(FAULT_EVENT, Record(), true);
}

void NotivoService::log(const Value &entry)
{
    // With debug off the entry goes as JSON text to the lcPush logging category, and the user sees
    // no notice.
    if (!debug) {
        qCDebug(lcPush).noquote() << QString::fromUtf8(entry.toJsonText());
        return;
    }
    // With debug on every entry is posted as a notice: a text under the title "Log", a record
    // (title and message) as it stands. An entry that cannot be posted (neither of the two, or
    // one the notices refuse) is told instead.
    bool posted = false;
    // The flag is set only after notify has returned, so an entry that makes it throw still counts
    // as not posted. A list or a number matches neither branch and ends in the replacement notice
    // too.
    try {
        if (entry.isString()) {
            Utils::notify(Record{{"title", "Log"}, {"message", entry.toString()}});
            posted = true;
        } else if (entry.isRecord()) {
            Utils::notify(entry);
            posted = true;
        }
    } catch (const std::exception &) {
        posted = false;
    }
    // This notice stands outside the try block, so an exception from it goes on to the caller of
    // log.
    if (!posted)
        Utils::notify(Record{
            {"title", "Fout in log!"},
            {"message",
             QStringLiteral("Fout in log functie (") + QString::fromUtf8(entry.toJsonText())}});
}
