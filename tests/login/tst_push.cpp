// Push registration with the test provider against the local back-end: token, identifier,
// "registerPushDevice", "isRegisteredUserDevice" and the registration state; the provider's
// failure and silence; the empty identifier; the user-device registration with its PIN kept
// only hashed at the back-end.

#include "currentuser.h"
#include "kelvoranbackend.h"
#include "korvaneservices.h"
#include "notifier.h"
#include "notivoservice.h"
#include "push/pushextension.h"
#include "runtime/guard.h"
#include "runtime/navigator.h"
#include "utils.h"

#include <QSignalSpy>
#include <QSqlQuery>
#include <QtTest>

#include <memory>

// Runs NotivoService through whole registration passes, with a scripted push provider on one side
// and a local back-end on the other. The outcome is read from the names of the service's events,
// the calls the back-end recorded and the newest notice. init() gives each row a view, an empty
// call log and a new provider; cleanup() removes the provider and fails the row if an error
// reached the uncaught handler. The service keeps its results in static fields, so it is reset
// before and after each row. Most passes end in one event, which the tests wait for in the event
// loop before they check anything.
class TestPush : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    // Qt Test calls a _data slot first and then runs the slot of the same name once per row, with
    // init() and cleanup() around each row.
    void identifierFromToken_data();
    void identifierFromToken();
    void isEnabled_data();
    void isEnabled();
    void registrationPass_data();
    void registrationPass();
    void providerFailureAndSilence();
    void emptyIdentifierIsAFailure();
    void backEndFaults_data();
    void backEndFaults();
    void autoCheckOff();
    void registerUserDeviceKeepsPinHashed();
    void debugPostsTheLog_data();
    void debugPostsTheLog();

private:
    QStringList events(QSignalSpy &spy) const;
    QString lastNotice() const;
    QStringList operations() const;

    Navigator m_nav;
    std::unique_ptr<KelvoranBackend> m_backend;
    // Made by init() and deleted by cleanup(). PushExtension only points at it, so it must be
    // unset there before it is deleted.
    TestPushExtension *m_device = nullptr;
    // Messages of errors that reached Guard's handler during the current row; cleanup() requires
    // it to be empty.
    QStringList m_uncaught;
};

void TestPush::initTestCase()
{
    // Comes before the back-end starts, so that standard paths asked for from then on lead to Qt's
    // test locations and not to the user's own data.
    QStandardPaths::setTestModeEnabled(true);
    Navigator::setCurrent(&m_nav);
    m_backend = std::make_unique<KelvoranBackend>();
    QString error;
    QVERIFY2(m_backend->start(0, QString(), QString(), &error), qPrintable(error));
    // Set once, because no test changes them; registrationPass() expects both values back in the
    // device record sent to the back-end.
    KorvaneServices::APP_ID = 4;
    KorvaneServices::APP_TYPE = "production";
}

void TestPush::init()
{
    m_nav.popAll();
    m_nav.push(&View::staticMetaObject); // notices need a view to show on
    m_uncaught.clear();
    Guard::setUncaughtErrorHandler([this](const QString &e) { m_uncaught << e; });
    // Scripted answers and faults belong to one row. The call log is emptied too, because tests
    // compare it whole and read calls by position.
    m_backend->clearScript();
    m_backend->clearCalls();
    // Set again for each row, because isEnabled() overwrites it, and an empty name switches push
    // off.
    KorvaneServices::APP_WEBSERVICE = "Oefen";
    const QString base = m_backend->serviceBase().toString();
    KorvaneServices::GALDRUN_SERVER = base;
    // Both services lead to the local back-end. The paths are appended as they stand, so the base
    // has to end in a slash.
    KorvaneServices::initServices(List{
        Record{{"name", "Galdrun"}, {"endpoint", base + "galdrun/amf.php"}},
        Record{{"name", "AuthenticatieService"}, {"endpoint", base + "authenticatie/amf.php"}}});
    // The provider must be in place before a test calls NotivoService::getInstance(), because that
    // call initialises the manual mode on it.
    m_device = new TestPushExtension(this);
    PushExtension::setInstance(m_device);
    NotivoService::resetForTests();
}

void TestPush::cleanup()
{
    // The service lets go first, then the extension pointer, and only then is the provider
    // deleted, so nothing is left pointing at it.
    NotivoService::resetForTests();
    PushExtension::setInstance(nullptr);
    delete m_device;
    Guard::setUncaughtErrorHandler({});
    // Comes last because QVERIFY2 returns on failure; by then everything above has been undone.
    QVERIFY2(m_uncaught.isEmpty(), qPrintable(m_uncaught.join(u'\n')));
}

// The event name is the first argument of each namedEvent emission; the order of arrival is kept.
QStringList TestPush::events(QSignalSpy &spy) const
{
    QStringList types;
    for (const QList<QVariant> &e : spy)
        types << e.at(0).toString();
    return types;
}

// Title and message of the newest notice, which is at the end of the list, joined by " | "; a null
// string when there are none.
QString TestPush::lastNotice() const
{
    const List n = Utils::notifier()->notifications();
    if (!n.length())
        return QString();
    const Value last = n.at(n.length() - 1);
    return last["title"].toString() + " | " + last["message"].toString();
}

// Names of the recorded calls in order of arrival. Comparing the whole list also proves that no
// other call was made.
QStringList TestPush::operations() const
{
    QStringList ops;
    for (const auto &c : m_backend->calls())
        ops << c.operation;
    return ops;
}

// Angle brackets and white space go wherever they stand, not just at the ends, and the case of
// letters stays: "a<b>c" gives "abc".
void TestPush::identifierFromToken_data()
{
    QTest::addColumn<QString>("token");
    QTest::addColumn<QString>("identifier");
    QTest::newRow("hex groups in angle brackets") << "<a1b2c3d4 e5f60718 293a4b5c>"
                                                  << "a1b2c3d4e5f60718293a4b5c";
    QTest::newRow("plain") << "APA91bHun4MxP5egoKMwt2KZFBaFUH"
                           << "APA91bHun4MxP5egoKMwt2KZFBaFUH";
    QTest::newRow("tabs and line breaks") << "\tab\ncd\r\n ef "
                                          << "abcdef";
    QTest::newRow("brackets inside") << "a<b>c"
                                     << "abc";
    // A token can be non-empty and still leave no identifier; emptyIdentifierIsAFailure() shows
    // what a registration does with that.
    QTest::newRow("only blanks and brackets") << " < > <> "
                                              << "";
    QTest::newRow("empty") << ""
                           << "";
}

void TestPush::identifierFromToken()
{
    QFETCH(QString, token);
    QFETCH(QString, identifier);
    QCOMPARE(NotivoService::identifierFromToken(token), identifier);
}

void TestPush::isEnabled_data()
{
    QTest::addColumn<bool>("supported");
    QTest::addColumn<bool>("available");
    QTest::addColumn<QString>("server");
    QTest::addColumn<bool>("enabled");
    // Push needs all three conditions. Each of the other rows takes away just one, so a check that
    // was dropped would fail exactly one row.
    QTest::newRow("all there") << true << true << "Oefen" << true;
    QTest::newRow("no server chosen") << true << true << "" << false;
    QTest::newRow("notifications unavailable") << true << false << "Oefen" << false;
    QTest::newRow("not supported") << false << true << "Oefen" << false;
}

void TestPush::isEnabled()
{
    QFETCH(bool, supported);
    QFETCH(bool, available);
    QFETCH(QString, server);
    QFETCH(bool, enabled);
    m_device->supported = supported;
    m_device->available = available;
    KorvaneServices::APP_WEBSERVICE = server;
    QCOMPARE(NotivoService::isEnabled(), enabled);

    // The desktop provider never supports push.
    PushExtension::setInstance(nullptr);
    QVERIFY(!PushExtension::instance()->isSupported());
    QVERIFY(!NotivoService::isEnabled());
    // Put back before getInstance(), so that the set-up below works on the test provider.
    PushExtension::setInstance(m_device);

    // Set-up initialises the manual mode only when supported and available.
    NotivoService::getInstance();
    // The chosen server plays no part here: in the row "no server chosen" isEnabled() is false,
    // yet the manual mode is initialised.
    QCOMPARE(m_device->manualInitialised(), supported && available);
}

// The answers of "isRegisteredUserDevice": only the Boolean true counts.
void TestPush::registrationPass_data()
{
    QTest::addColumn<QString>("answer"); // JSON, or "" for the back-end's own answer
    QTest::addColumn<QString>("event");
    QTest::addColumn<bool>("registered");
    QTest::newRow("true") << "true"
                          << "USER_DEVICE_REGISTERED" << true;
    // This text and the 1 in the next row would pass a loose conversion to Boolean; they are here
    // to show that the type is checked as well.
    QTest::newRow("text true") << "\"true\""
                               << "USER_DEVICE_UNREGISTERED" << false;
    QTest::newRow("one") << "1"
                         << "USER_DEVICE_UNREGISTERED" << false;
    QTest::newRow("false") << "false"
                           << "USER_DEVICE_UNREGISTERED" << false;
    QTest::newRow("none") << "null"
                          << "USER_DEVICE_UNREGISTERED" << false;
    // Nothing is scripted, so the back-end answers for itself. The registerPushDevice call earlier
    // in the same pass does not make the device a registered user device.
    QTest::newRow("unknown device at the back-end") << ""
                                                    << "USER_DEVICE_UNREGISTERED" << false;
}

void TestPush::registrationPass()
{
    QFETCH(QString, answer);
    QFETCH(QString, event);
    QFETCH(bool, registered);
    if (!answer.isEmpty())
        m_backend->setAnswer("AuthenticatieService", "isRegisteredUserDevice",
                             Value::fromJsonText(answer.toUtf8()));
    // Starts at the opposite of the expected value, so the comparison below proves that the pass
    // wrote the flag: the row "true" begins with false.
    NotivoService::USER_DEVICE_IS_REGISTERED = !registered;
    m_device->token = "<0a1b2c3d 4e5f6a7b>";
    NotivoService *service = NotivoService::getInstance();
    QSignalSpy spy(service, &Component::namedEvent);
    service->registerForNotifications();
    QTRY_COMPARE_WITH_TIMEOUT(spy.size(), 1, 3000);
    QCOMPARE(events(spy), QStringList{event});
    QCOMPARE(NotivoService::USER_DEVICE_IS_REGISTERED, registered);
    QCOMPARE(NotivoService::IDENTIFIER, QStringLiteral("0a1b2c3d4e5f6a7b"));
    // This is the token answered by registerPushDevice, not the one from the provider, which ends
    // up in IDENTIFIER without brackets and blanks.
    QVERIFY(NotivoService::DEVICE_TOKEN.startsWith("DEV-"));
    // The device is registered first and asked about second; backEndFaults() covers a failure at
    // either step.
    QCOMPARE(operations(), (QStringList{"registerPushDevice", "isRegisteredUserDevice"}));

    const auto calls = m_backend->calls();
    const Value device = calls.at(0).arguments.at(0)["device"];
    QCOMPARE(device["korvane_app_id"].toInt(), 4);
    QCOMPARE(device["app_type"].toString(), QStringLiteral("production"));
    QCOMPARE(device["identifier"].toString(), QStringLiteral("0a1b2c3d4e5f6a7b"));
    QVERIFY(device["air_capabilities"].toString().contains("os="));
    QCOMPARE(calls.at(1).arguments.at(0)["identifier"].toString(),
             QStringLiteral("0a1b2c3d4e5f6a7b"));
}

void TestPush::providerFailureAndSilence()
{
    m_device->answer = TestPushExtension::Answer::Failure;
    NotivoService *service = NotivoService::getInstance();
    QSignalSpy spy(service, &Component::namedEvent);
    service->registerForNotifications();
    QTRY_COMPARE_WITH_TIMEOUT(spy.size(), 1, 2000);
    QCOMPARE(events(spy), QStringList{"FAULT_EVENT"});
    QCOMPARE(lastNotice(),
             QStringLiteral("Push device registration mislukt | Fout tijdens registreren bij push "
                            "service: Geen verbinding met de push service"));
    // Without a token from the provider there is no identifier to send, so the pass stops before
    // the back-end is called.
    QVERIFY(m_backend->calls().isEmpty());

    // Silence: no event, nothing sent; the flag stays as it was.
    spy.clear();
    NotivoService::USER_DEVICE_IS_REGISTERED = true;
    m_device->answer = TestPushExtension::Answer::Silence;
    service->registerForNotifications();
    // Silence gives no signal to wait for, so a fixed time passes in the event loop, in which a
    // wrongly sent event or call would show up.
    QTest::qWait(200);
    QCOMPARE(spy.size(), 0);
    QVERIFY(m_backend->calls().isEmpty());
    QVERIFY(NotivoService::USER_DEVICE_IS_REGISTERED);
    // Both passes asked the provider, so the quiet second one was really a provider that did not
    // answer, not a call that was skipped.
    QCOMPARE(m_device->registrations(), 2);
}

void TestPush::emptyIdentifierIsAFailure()
{
    // Every character of this token is dropped, so the provider succeeds but the identifier comes
    // out empty.
    m_device->token = " <  > ";
    NotivoService *service = NotivoService::getInstance();
    QSignalSpy spy(service, &Component::namedEvent);
    service->registerForNotifications();
    QTRY_COMPARE_WITH_TIMEOUT(spy.size(), 1, 2000);
    QCOMPARE(events(spy), QStringList{"FAULT_EVENT"});
    QCOMPARE(lastNotice(),
             QStringLiteral(
                 "handleFault | fault: \"Geen geldige identifier ontvangen voor push berichten\""));
    QVERIFY(m_backend->calls().isEmpty()); // nothing registered
    QCOMPARE(NotivoService::IDENTIFIER, QString());
}

void TestPush::backEndFaults_data()
{
    QTest::addColumn<QString>("operation");
    QTest::addColumn<QString>("answer"); // JSON answer instead of a fault, or ""
    QTest::addColumn<QString>("notice");
    // Of the scripted fault's code, message and detail, only the detail reaches the notice.
    QTest::newRow("registerPushDevice fault") << "registerPushDevice"
                                              << ""
                                              << "handleFault | fault: \"De details\"";
    // A device token must be a non-empty text: 12 has the wrong type, the "" of the next row has
    // the right type but no content, and both end in the same notice.
    QTest::newRow("registerPushDevice answers a number")
        << "registerPushDevice"
        << "12"
        << "handleFault | fault: \"Geen geldig token ontvangen va push service\"";
    // The answer is the two-character JSON text for an empty string, so answer.isEmpty() is false
    // and it is scripted as an answer, not as a fault.
    QTest::newRow("registerPushDevice answers empty")
        << "registerPushDevice"
        << "\"\""
        << "handleFault | fault: \"Geen geldig token ontvangen va push service\"";
    QTest::newRow("isRegisteredUserDevice fault") << "isRegisteredUserDevice"
                                                  << ""
                                                  << "handleFault | fault: \"De details\"";
}

void TestPush::backEndFaults()
{
    QFETCH(QString, operation);
    QFETCH(QString, answer);
    QFETCH(QString, notice);
    if (answer.isEmpty())
        m_backend->setFault("AuthenticatieService", operation, "Server.Error.Device", "Niet gelukt",
                            "De details");
    else
        m_backend->setAnswer("AuthenticatieService", operation,
                             Value::fromJsonText(answer.toUtf8()));
    // Set to true so that a failing pass that cleared the flag would be noticed; only a real
    // answer may change it, as in registrationPass().
    NotivoService::USER_DEVICE_IS_REGISTERED = true;
    NotivoService *service = NotivoService::getInstance();
    QSignalSpy spy(service, &Component::namedEvent);
    service->registerForNotifications();
    QTRY_COMPARE_WITH_TIMEOUT(spy.size(), 1, 3000);
    QCOMPARE(events(spy), QStringList{"FAULT_EVENT"});
    QCOMPARE(lastNotice(), notice);
    QVERIFY(NotivoService::USER_DEVICE_IS_REGISTERED); // a failure leaves the flag
}

void TestPush::autoCheckOff()
{
    NotivoService *service = NotivoService::getInstance();
    service->autoCheckUserDeviceRegistration = false;
    QSignalSpy spy(service, &Component::namedEvent);
    service->registerForNotifications();
    // With the automatic check off no event closes the pass, so the test waits for the token that
    // registerPushDevice answers.
    QTRY_VERIFY_WITH_TIMEOUT(!NotivoService::DEVICE_TOKEN.isEmpty(), 3000);
    // Leaves time for a follow-up call or event, so that their absence below means something.
    QTest::qWait(100);
    QCOMPARE(spy.size(), 0);
    QCOMPARE(operations(), QStringList{"registerPushDevice"});
}

void TestPush::registerUserDeviceKeepsPinHashed()
{
    // Log in for a ticket, then register the device with a PIN.
    Value ticket;
    KorvaneServices::callAuthenticatie(
        "loginAsUser", List{KelvoranBackend::sampleUserName(), KelvoranBackend::samplePassword()},
        [&](const ResultEvent &e) { ticket = e.result["ticket"]; });
    QTRY_VERIFY_WITH_TIMEOUT(ticket.isString(), 3000);
    // registerUserDevice() sends this ticket as its first argument, which is checked below.
    CurrentUser::ticket = ticket;

    NotivoService *service = NotivoService::getInstance();
    QSignalSpy spy(service, &Component::namedEvent);
    // This pass fills NotivoService::IDENTIFIER, which the PIN logins and the unregistering below
    // use.
    service->registerForNotifications();
    QTRY_COMPARE_WITH_TIMEOUT(spy.size(), 1, 3000);
    QCOMPARE(events(spy), QStringList{"USER_DEVICE_UNREGISTERED"});
    // Without this the spy would still hold one event, and the next wait for a size of 1 would end
    // at once.
    spy.clear();
    service->registerUserDevice("4711");
    QTRY_COMPARE_WITH_TIMEOUT(spy.size(), 1, 3000);
    QCOMPARE(events(spy), QStringList{"USER_DEVICE_REGISTRATION_COMPLETE"});
    QVERIFY(NotivoService::USER_DEVICE_IS_REGISTERED);
    // The PIN does travel in the call itself; what counts is what the back-end stores, which the
    // queries below look at.
    const Value args = m_backend->calls().last().arguments;
    QCOMPARE(args.at(0).toString(), ticket.toString());
    QCOMPARE(args.at(1)["pin"].toString(), QStringLiteral("4711"));
    QVERIFY(args.at(1)["air_capabilities"].isString());

    // The back-end keeps no PIN in the clear, and now knows the device.
    QSqlQuery q(m_backend->database());
    QVERIFY(q.exec("SELECT pin_hash FROM device_registry WHERE kind = 'user'"));
    QVERIFY(q.next());
    QVERIFY(q.value(0).toString() != "4711" && q.value(0).toString().size() == 64);
    for (const Record &r : m_backend->stored("devices"))
        QVERIFY(!r.value("data").has("pin"));
    spy.clear();
    // No answer is scripted, so this result comes from the back-end's own record of the device
    // made by registerUserDevice().
    service->registerForNotifications();
    QTRY_COMPARE_WITH_TIMEOUT(spy.size(), 1, 3000);
    QCOMPARE(events(spy), QStringList{"USER_DEVICE_REGISTERED"});

    // The PIN logs in; a wrong one does not; after unregistering it no longer does.
    auto pinLogin = [&](const QString &pin) {
        QString outcome;
        KorvaneServices::callAuthenticatie(
            "loginWithUserDevice", List{NotivoService::IDENTIFIER, pin},
            [&](const ResultEvent &e) {
                outcome = e.result["ticket"].isString() ? "ticket" : "no ticket";
            },
            [&](const FaultEvent &e) { outcome = e.fault.faultDetail; });
        QTest::qWaitFor([&] { return !outcome.isEmpty(); }, 3000);
        return outcome;
    };
    QCOMPARE(pinLogin("4711"), QStringLiteral("ticket"));
    QCOMPARE(pinLogin("4712"), QStringLiteral("INVALID_PIN"));
    bool done = false;
    KorvaneServices::callAuthenticatie(
        "unregisterUserDevice",
        List{Record{{"device", Record{{"identifier", NotivoService::IDENTIFIER}}}}},
        [&](const ResultEvent &) { done = true; });
    QTRY_VERIFY_WITH_TIMEOUT(done, 3000);
    // The right PIN now gets the same answer as a wrong one, so the detail does not tell an
    // unregistered device from a mistyped PIN.
    QCOMPARE(pinLogin("4711"), QStringLiteral("INVALID_PIN"));
    // Static, and not reset by init() or cleanup(), so the test takes its login away itself.
    CurrentUser::ticket = Value::null();
}

// With debug on the service's log goes to the notices; what cannot be posted is told instead.
void TestPush::debugPostsTheLog_data()
{
    QTest::addColumn<bool>("debug");
    QTest::addColumn<QString>("alert");  // what the extension reports as dismissed, as JSON
    QTest::addColumn<QString>("notice"); // "" for none
    // A plain text gets the fixed title "Log", while a record brings its own title and message.
    QTest::newRow("text") << true << R"("Oefening gesloten")"
                          << "Log | Oefening gesloten";
    QTest::newRow("record") << true << R"({"title":"Oefening","message":"Morgen om 19:00"})"
                            << "Oefening | Morgen om 19:00";
    // Neither a text nor a record, so it cannot become a notice; the value is shown as JSON in an
    // error notice instead. The number below takes the same way.
    QTest::newRow("list") << true << "[1,2]"
                          << "Fout in log! | Fout in log functie ([1,2]";
    QTest::newRow("number") << true << "7"
                            << "Fout in log! | Fout in log functie (7";
    QTest::newRow("debug off") << false << R"("Oefening gesloten")"
                               << "";
}

void TestPush::debugPostsTheLog()
{
    QFETCH(bool, debug);
    QFETCH(QString, alert);
    QFETCH(QString, notice);
    // The service must exist before the alert is emitted, because it is the one listening to the
    // provider.
    NotivoService *service = NotivoService::getInstance();
    service->debug = debug;
    // Counting from here keeps notices from earlier rows out of the comparison.
    const int before = Utils::notifier()->notifications().length();
    // There is no wait after this, so the notice has to be posted while the signal is being
    // handled.
    emit m_device->alertDismissed(Value::fromJsonText(alert.toUtf8()));
    QCOMPARE(Utils::notifier()->notifications().length(), before + (notice.isEmpty() ? 0 : 1));
    if (!notice.isEmpty())
        QCOMPARE(lastNotice(), notice);

    // A registration pass posts its steps too: the call, then the registration state.
    if (!debug)
        return;
    QSignalSpy spy(service, &Component::namedEvent);
    service->registerForNotifications();
    QTRY_COMPARE_WITH_TIMEOUT(spy.size(), 1, 3000);
    QCOMPARE(lastNotice(), QStringLiteral("USER_DEVICE_IS_REGISTERED | false"));
    const List all = Utils::notifier()->notifications();
    // The two steps must be neighbours at the end of the list; a notice posted between them would
    // push the call out of this place.
    QCOMPARE(all.at(all.length() - 2)["message"].toString(),
             QStringLiteral("registerForNotifications"));
}

// Supplies main() with an application object, which the timers and network calls in these tests
// need.
QTEST_MAIN(TestPush)
#include "tst_push.moc"
