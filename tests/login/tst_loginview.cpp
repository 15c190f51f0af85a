// The login view against the local back-end, driven by the events its child screens send: the
// first screen, the three logins with the session fill, the entity and tenant choices, the
// refusals and their alerts, the launch jump, the navigation rules, the ticket check and logout,
// the PIN roads with the test push provider, and what the log files hold after a login.

#include "../amf/hostileserver.h"
#include "loginfixture.h"
#include "timebudget.h"

#include "choicescreens.h"
#include "localstorage.h"
#include "loginkeuzeorganisatie.h"
#include "notifier.h"

#include "runtime/appruntime.h"

#include <QDirIterator>
#include <QElapsedTimer>

using Answer = TestPushExtension::Answer;

namespace {
const QString Password = QStringLiteral("Oefenen!2024"); // the sample users' (test equipment)
// Shared by the other sample users that log in here.
const QString Other = QStringLiteral("Brand#2025");
// Title of the alerts for a login that ended in a fault. Refusals told by a result code have a
// title of their own or an empty one.
const QString FaultTitle = QStringLiteral("Er is een fout opgetreden");

// The notices posted since the list held `from` records, as "title | message".
QStringList noticesSince(int from)
{
    // Take the length of the list as `from` before the steps to be watched: with 4 notices then
    // and 6 now, the records at 4 and 5 are returned. No new notice gives an empty list.
    QStringList out;
    const List n = Utils::notifier()->notifications();
    for (int i = from; i < n.length(); ++i)
        out << n.at(i)["title"].toString() + " | " + n.at(i)["message"].toString();
    return out;
}

QString lastNotice()
{
    // Empty text when no notice was posted. Tests that wait for a notice poll this function, so it
    // has to work before the first one comes.
    const List n = Utils::notifier()->notifications();
    if (!n.length())
        return QString();
    const Value last = n.at(n.length() - 1);
    return last["title"].toString() + " | " + last["message"].toString();
}
} // namespace

// The tests send the events a child screen would send and then look at three things: the screen
// shown, the calls the back-end recorded, and the top of the navigator, where an AfterLoginView
// means that the login was completed. The fixture is reset before each test.
class TestLoginView : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QVERIFY(f.start()); }
    void init() { f.reset(); }
    void cleanup();

    void firstScreen_data();
    void firstScreen();
    void errorInTheSetUpShowsTheServerChoice();
    void passwordLoginFillsTheSession();
    void refusedLoginStoresNothing();
    void twoEntitiesThenTheTenant();
    void threeLicences();
    void loginAsAnotherUser();
    void refusals_data();
    void refusals();
    void hostileFaults_data();
    void hostileFaults();
    void failureAfterTheLogin_data();
    void failureAfterTheLogin();
    void resultCodeAlerts_data();
    void resultCodeAlerts();
    void launchJump_data();
    void launchJump();
    void answerWithoutOrganisationsEmptiesTheList();
    void navigation();
    void backButton();
    void ticketCheck();
    void ticketCheckAnswers_data();
    void ticketCheckAnswers();
    void logoutEndsTheSession();
    void passwordRequest_data();
    void passwordRequest();
    void signOnRoad();
    void pinLogin();
    void pinLoginOfALockedDevice();
    void pinOfferRegistersAfterLogin();
    void pinReset();
    void silentPushWaitsThenGoesOn();
    void debugPostsDiagnostics();
    void nothingSecretInTheLogs();

private:
    LoginView *loggedIn(const QString &user = QStringLiteral("beoordelaar"),
                        const QString &password = Password);
    LoginFixture f;
};

void TestLoginView::cleanup()
{
    // Taken off before the list is read. An error that nobody caught fails the test even when its
    // own checks passed.
    Guard::setUncaughtErrorHandler({});
    QVERIFY2(f.uncaught.isEmpty(), qPrintable(f.uncaught.join(u'\n')));
}

// Walks the password road from the login choice to the view after login. Returns null when either
// wait runs out, so callers check the pointer first. On success the returned login view is no
// longer the active one: it lies below the AfterLoginView.
LoginView *TestLoginView::loggedIn(const QString &user, const QString &password)
{
    LoginView *view = f.open();
    if (!LoginFixture::waitFor(view, LoginEvents::LOGIN_KEUZE))
        return nullptr;
    // Brings up the credentials form, which the login choice shows for this event.
    LoginFixture::send(view, LoginEvents::LOGIN_PROCEED_CLICKED);
    LoginFixture::login(view, user, password);
    if (!QTest::qWaitFor([this] { return qobject_cast<AfterLoginView *>(f.nav.activeView()); },
                         3000))
        return nullptr;
    return view;
}

void TestLoginView::firstScreen_data()
{
    QTest::addColumn<bool>("server");
    QTest::addColumn<QString>("organisations");
    QTest::addColumn<int>("push"); // 0 not supported, 1 registered device, 2 unregistered
    QTest::addColumn<QString>("screen");
    QTest::addColumn<QStringList>("sent");
    // With push supported the device is registered for notifications, its registration is asked,
    // and only then are the organisations queried. The PIN form depends on the second answer and
    // on the third.
    const QStringList pass{"registerPushDevice", "isRegisteredUserDevice", "getAuthorities"};
    QTest::newRow("no server") << false << "records" << 0 << "LOGIN_KEUZE_SERVER" << QStringList();
    QTest::newRow("organisations")
        << true << "records" << 0 << "LOGIN_KEUZE" << QStringList{"getAuthorities"};
    // An empty list still leads to the login choice. An answer with no list at all, in the next
    // row, goes straight to the credentials form.
    QTest::newRow("empty organisations")
        << true << "empty" << 0 << "LOGIN_KEUZE" << QStringList{"getAuthorities"};
    QTest::newRow("no records") << true << "none" << 0 << "LOGIN_STANDAARD"
                                << QStringList{"getAuthorities"};
    QTest::newRow("organisations fault")
        << true << "fault" << 0 << "LOGIN_STANDAARD" << QStringList{"getAuthorities"};
    // A registered device changes the outcome only where no organisations came: the PIN form
    // replaces the credentials form.
    QTest::newRow("registered, no records") << true << "none" << 1 << "LOGIN_PIN" << pass;
    QTest::newRow("registered, fault") << true << "fault" << 1 << "LOGIN_PIN" << pass;
    // With organisations the login choice wins, also for a registered device.
    QTest::newRow("registered, organisations") << true << "records" << 1 << "LOGIN_KEUZE" << pass;
    QTest::newRow("unregistered, no records") << true << "none" << 2 << "LOGIN_STANDAARD" << pass;
    // Without a chosen server push is not tried either, so the list of calls is empty.
    QTest::newRow("push without server")
        << false << "records" << 1 << "LOGIN_KEUZE_SERVER" << QStringList();
}

void TestLoginView::firstScreen()
{
    QFETCH(bool, server);
    QFETCH(QString, organisations);
    QFETCH(int, push);
    QFETCH(QString, screen);
    // Has to be done before the view opens, because the view asks the back-end about the device on
    // its way to the first screen.
    if (push == 1)
        QVERIFY(f.registerDevice("1234"));
    // Values 1 and 2 both switch push on; they differ in whether the back-end knows the device.
    if (push)
        f.usePush();
    f.chooseServer(server);
    f.setOrganisations(organisations);
    LoginView *view = f.open();
    QVERIFY(LoginFixture::waitFor(view, screen));
    // Gives a late screen change or a surplus call the time to show itself before the exact
    // checks.
    QTest::qWait(50);
    QCOMPARE(view->screen(), screen);
    QTEST(f.operations(), "sent");
    QVERIFY(LoginFixture::alerts(view).isEmpty());
    // Every screen gets the record of the view's lists; the servers are filled, the rest not yet.
    const Value given = view->currentScreen()->data();
    QVERIFY(given["servers"].isList());
    // Null until a login has fetched the licences.
    QVERIFY(given["licenses"].isNull());
    // Handed over once the query has answered, also as an empty list when the answer had none.
    QCOMPARE(given["authorities"].isList(), server && organisations != "fault");
    if (organisations == "records" && server)
        QCOMPARE(view->AUTHORITIES.length(), 3);
}

void TestLoginView::errorInTheSetUpShowsTheServerChoice()
{
    // A chosen server whose services were never set up: the organisations query raises an error.
    KorvaneServiceDispatcher::getInstance(true);
    LoginView *view = f.open();
    QVERIFY(LoginFixture::waitFor(view, LoginEvents::LOGIN_KEUZE_SERVER));
    // The error is caught inside the view and told in a notice. The uncaught list stays empty, or
    // cleanup() would fail.
    QCOMPARE(lastNotice(),
             QStringLiteral(
                 "Fout tijdens het registreren voor notificaties | Webservices not initialized."));
    // The chosen service is dropped together with the error, which fits the server choice now on
    // screen.
    QVERIFY(KorvaneServices::APP_WEBSERVICE.isEmpty());
    QVERIFY(f.operations().isEmpty());
}

void TestLoginView::passwordLoginFillsTheSession()
{
    // Set before the login, because the view decides by it whether the values checked at the end
    // are stored.
    Utils::EncryptedStoreSave("remember_login_on", true);
    LoginView *view = loggedIn();
    QVERIFY(view);
    const QString t = KorvaneServices::TICKET.toString();
    QVERIFY(!t.isEmpty());
    // The whole conversation in order. The query before the login carries an empty ticket; the
    // null in the login call means no login as another user. Entity 11 is activated without a
    // question since this user has one, and the licences are asked with the new ticket.
    QCOMPARE(f.calls(),
             (QStringList{R"(getAuthorities["",{}])",
                          R"(loginAsUser["beoordelaar","Oefenen!2024",null])",
                          "setActiveUser[\"" + t + "\",11]", "getLicenses[\"" + t + "\",{}]"}));
    // The session holders and the service context.
    QCOMPARE(CurrentUser::ticket.toString(), t);
    QCOMPARE(KorvaneServices::USER_ID, 1);
    QCOMPARE(KorvaneServices::LICENSE_ID, 101);
    QCOMPARE(KorvaneServices::META_VERSION, 105);
    QCOMPARE(CurrentUser::userId, 1);
    QCOMPARE(CurrentUser::licenseId, 101);
    QCOMPARE(CurrentLicense::id, 101);
    QCOMPARE(CurrentLicense::name.toString(), QStringLiteral("Kazerne Noordhaven"));
    QCOMPARE(CurrentUser::nameStyle, 3);
    QCOMPARE(CurrentAccount::active_user["id"].toInt(), 11);
    QCOMPARE(CurrentUser::licenseRoles.at(0)["id"].toInt(), 54);
    QCOMPARE(LicenseParameters::get(LicenseParameters::JQ_DEFAULT_CYCLUS), QStringLiteral("12"));
    // One licence, so the tenant choice was skipped.
    QCOMPARE(KorvaneServices::USER_LICENSES.length(), 1);
    // The view after login stands above the login view.
    QCOMPARE(f.nav.views().size(), 2);
    // The login view is kept below: it goes on checking the ticket on each activation of the
    // application, see ticketCheck.
    QCOMPARE(f.nav.views().at(0), view);
    // The remembered values are stored now that the login carried a ticket.
    QCOMPARE(Utils::EncryptedStoreLoad("user_name").toString(), QStringLiteral("beoordelaar"));
    QCOMPARE(Utils::EncryptedStoreLoad("password").toString(), Password);
    // No login as another user was asked, and that is remembered as empty text.
    QCOMPARE(Utils::EncryptedStoreLoad("login_as").toString(), QString());
}

void TestLoginView::refusedLoginStoresNothing()
{
    Utils::EncryptedStoreSave("remember_login_on", true);
    // An older value in the store shows whether the refused login overwrites it; an empty store
    // could not tell.
    Utils::EncryptedStoreSave("user_name", "vorige");
    LoginView *view = f.open();
    QVERIFY(LoginFixture::waitFor(view, LoginEvents::LOGIN_KEUZE));
    LoginFixture::login(view, "beoordelaar", "verkeerd");
    QTRY_COMPARE_WITH_TIMEOUT(LoginFixture::alerts(view).size(), 1, 3000);
    QCOMPARE(Utils::EncryptedStoreLoad("user_name").toString(), QStringLiteral("vorige"));
    // A key that was not stored reads as empty text.
    QCOMPARE(Utils::EncryptedStoreLoad("password"), Value(QString()));
    // Without the remember switch nothing is stored even after a good login.
    Utils::EncryptedStoreSave("remember_login_on", false);
    // The same view is used again after the refusal, so this also shows that a refused login
    // leaves it able to go on.
    LoginFixture::login(view, "beoordelaar", Password);
    QTRY_VERIFY_WITH_TIMEOUT(qobject_cast<AfterLoginView *>(f.nav.activeView()), 3000);
    QCOMPARE(Utils::EncryptedStoreLoad("user_name").toString(), QStringLiteral("vorige"));
    // Still nothing: the good login did not store the password while the switch was off.
    QCOMPARE(Utils::EncryptedStoreLoad("password"), Value(QString()));
}

void TestLoginView::twoEntitiesThenTheTenant()
{
    LoginView *view = f.open();
    QVERIFY(LoginFixture::waitFor(view, LoginEvents::LOGIN_KEUZE));
    LoginFixture::login(view, "meervoudig", Password);
    QVERIFY(LoginFixture::waitFor(view, LoginEvents::LOGIN_KEUZE_ENTITEIT));
    // The descriptions without their HTML, handed to the entity screen.
    QCOMPARE(view->ENTITITEITEN.at(0)["description"].toString(), QStringLiteral("Post Noordhaven"));
    QCOMPARE(view->ENTITITEITEN.at(1)["description"].toString(),
             QStringLiteral("Instructeur Lindeveld"));
    // The screen holds the very list of the view, not a copy, so the index it sends back fits the
    // view's list.
    QVERIFY(view->currentScreen()->data()["entiteiten"].toList().isSame(view->ENTITITEITEN));
    // With more than one entity the session is not filled further until the user has chosen.
    QVERIFY(!f.operations().contains("setActiveUser"));

    f.backend.clearCalls();
    // The event carries a position and not an id: index 1 is the second entity, whose id 22 goes
    // into the call checked below.
    LoginFixture::send(view, LoginEvents::ENTITEIT_SELECTED, Record{{"selected_index", 1}});
    QVERIFY(LoginFixture::waitFor(view, LoginEvents::LOGIN_KEUZE_LICENTIE));
    const QString t = CurrentUser::ticket.toString();
    QCOMPARE(f.calls(),
             (QStringList{"setActiveUser[\"" + t + "\",22]", "getLicenses[\"" + t + "\",{}]"}));
    QCOMPARE(CurrentAccount::active_user["id"].toInt(), 22);
    QCOMPARE(CurrentUser::licenseId, 102); // the active entity's licence
    QCOMPARE(CurrentLicense::id, 101);     // the login's licence stays
    // Two licences, so the tenant has to be chosen as well before the login is complete.
    QCOMPARE(view->LICENSES.length(), 2);
    auto *tenants = qobject_cast<LoginKeuzeLicentie *>(view->currentScreen());
    QVERIFY(tenants);
    // The button offered by default belongs to licence 101, the one of the login, not to the
    // entity's 102.
    QVERIFY(tenants->defaultButton()->text().contains("Kazerne Noordhaven"));
    // The event has no data. The choice is read from KorvaneServices::LICENSE_ID, which nobody
    // changed here, so it stays 101.
    LoginFixture::send(view, LoginEvents::LICENSE_SELECTED);
    QTRY_VERIFY_WITH_TIMEOUT(qobject_cast<AfterLoginView *>(f.nav.activeView()), 3000);
    QCOMPARE(KorvaneServices::LICENSE_ID, 101);
}

void TestLoginView::threeLicences()
{
    LoginView *view = f.open();
    QVERIFY(LoginFixture::waitFor(view, LoginEvents::LOGIN_KEUZE));
    LoginFixture::login(view, "j.devries", Other);
    QVERIFY(LoginFixture::waitFor(view, LoginEvents::LOGIN_KEUZE_LICENTIE));
    // No entity screen in between: setActiveUser follows the login directly, and the three
    // licences stop the road at the tenant choice.
    QCOMPARE(f.operations(),
             (QStringList{"getAuthorities", "loginAsUser", "setActiveUser", "getLicenses"}));
    QCOMPARE(view->LICENSES.length(), 3);
    // View and service context share one list object.
    QVERIFY(KorvaneServices::USER_LICENSES.isSame(view->LICENSES));
    auto *tenants = qobject_cast<LoginKeuzeLicentie *>(view->currentScreen());
    QVERIFY(tenants && tenants->defaultButton()->text().contains("Kazerne Noordhaven"));
    QCOMPARE(CurrentUser::nameStyle, 3);
    // Picking another tenant: the screen sets the id, the view completes the login.
    KorvaneServices::LICENSE_ID = 103;
    LoginFixture::send(view, LoginEvents::LICENSE_SELECTED);
    QTRY_VERIFY_WITH_TIMEOUT(qobject_cast<AfterLoginView *>(f.nav.activeView()), 3000);
    QCOMPARE(KorvaneServices::LICENSE_ID, 103);
    // The name in the view after login follows the picked id and not the tenant of the login.
    QCOMPARE(qobject_cast<AfterLoginView *>(f.nav.activeView())->licenseName(),
             QStringLiteral("Oefencentrum De Vlamtoren"));
}

void TestLoginView::loginAsAnotherUser()
{
    LoginView *view = f.open();
    QVERIFY(LoginFixture::waitFor(view, LoginEvents::LOGIN_KEUZE));
    LoginFixture::login(view, " a.jansen ", Other, " beoordelaar ");
    QTRY_VERIFY_WITH_TIMEOUT(qobject_cast<AfterLoginView *>(f.nav.activeView()), 3000);
    // User name and login-as name are sent without the blanks around them.
    QCOMPARE(f.calls().at(1),
             QStringLiteral(R"(loginAsUser["a.jansen","Brand#2025","beoordelaar"])"));
    QCOMPARE(CurrentUser::userId, 1); // the session of the user logged in as
}

void TestLoginView::refusals_data()
{
    QTest::addColumn<QString>("user");
    QTest::addColumn<QString>("password");
    QTest::addColumn<QString>("loginAs");
    QTest::addColumn<QString>("script"); // a fault put on loginAsUser first
    QTest::addColumn<QString>("alert");
    QTest::addColumn<bool>("fresh"); // a new credentials form follows
    // Expected by three rows that bring the same refusal in different shapes: a plain fault, a
    // JSON detail, and JSON in the raw fault text.
    const QString wrong = FaultTitle + " | De gebruikersnaam en wachtwoord lijken niet te kloppen.";
    QTest::newRow("wrong password") << "beoordelaar"
                                    << "verkeerd"
                                    << ""
                                    << "" << wrong << true;
    QTest::newRow("unknown user") << "onbekend"
                                  << "x"
                                  << ""
                                  << ""
                                  << FaultTitle + " | De gebruikersnaam lijkt niet te kloppen."
                                  << true;
    QTest::newRow("refused login-as")
        << "j.devries" << Other << "beoordelaar"
        << "" << FaultTitle + " | Er kan niet als beoordelaar worden ingelogd." << true;
    // The detail holds a code, then "::" and an explanation. Only the part before "::" picks the
    // alert.
    QTest::newRow("JSON detail with explanation") << "beoordelaar" << Password << ""
                                                  << "json-detail" << wrong << true;
    QTest::newRow("JSON in the raw fault text") << "beoordelaar" << Password << ""
                                                << "json-raw" << wrong << true;
    // A code without a text of its own gets the general alert, which shows the fault's text, code,
    // detail and full message.
    QTest::newRow("unknown code") << "beoordelaar" << Password << ""
                                  << "unknown"
                                  << FaultTitle
            + " | Er is een onbekende fout opgetreden (Storing)\nfaultCode:Server.Error.Down"
              "\nfaultDetail:SERVER_DOWN\nmessage:faultCode:Server.Error.Down "
              "faultString:'Storing' faultDetail:'SERVER_DOWN'"
                                  << true;
    // The back-end answers normally but without a ticket. That alert has an empty title, so the
    // expected text starts with " | ".
    QTest::newRow("answer without ticket")
        << "s.visser" << Other << ""
        << ""
        << " | Het door u ingevulde gebruikersnaam en / of wachtwoord is niet "
           "juist, probeer het opnieuw of vraag een nieuw wachtwoord aan."
        << true;
    // Here the credentials were good and the refusal comes from the missing entities. The form on
    // screen stays the same one, hence false.
    QTest::newRow("no entities")
        << "m.bakker" << Other << ""
        << ""
        << "Geen actieve entiteiten | U heeft geen actieve entiteiten, neem contact op met uw "
           "applicatiebeheerder."
        << false;
}

void TestLoginView::refusals()
{
    QFETCH(QString, user);
    QFETCH(QString, password);
    QFETCH(QString, loginAs);
    QFETCH(QString, script);
    QFETCH(QString, alert);
    QFETCH(bool, fresh);
    const QString service = QStringLiteral("AuthenticatieService");
    // The first script leaves the fault text empty and the second fills it. Both carry the same
    // code with an explanation behind it.
    if (script == "json-detail")
        f.backend.setJsonFault(service, "loginAsUser", "Server.Error.Login", "Authenticatie", "",
                               "INVALID_CREDENTIALS::uitleg");
    if (script == "json-raw")
        f.backend.setJsonFault(service, "loginAsUser", "Server.Error.Login", "Authenticatie",
                               "Aanmelden geweigerd", "INVALID_CREDENTIALS::uitleg");
    if (script == "unknown")
        f.backend.setFault(service, "loginAsUser", "Server.Error.Down", "Storing", "SERVER_DOWN");
    // Without organisations the credentials form is the first screen, so the screen before and
    // after the refusal has the same name and only the pointer tells them apart.
    f.setOrganisations("none");
    LoginView *view = f.open();
    QVERIFY(LoginFixture::waitFor(view, LoginEvents::LOGIN_STANDAARD));
    View *form = view->currentScreen();
    // A fresh form is put on top of the used one, so the stack grows by 1. Without a fresh form
    // the number stays.
    const int screens = view->stack()->numViews();
    LoginFixture::login(view, user, password, loginAs);
    QTRY_COMPARE_WITH_TIMEOUT(LoginFixture::alerts(view).size(), 1, 3000);
    QCOMPARE(LoginFixture::alerts(view).at(0), alert);
    // A view that stayed busy would keep the user from trying again.
    QVERIFY(!view->busy());
    QCOMPARE(view->screen(), LoginEvents::LOGIN_STANDAARD);
    QCOMPARE(view->currentScreen() != form, fresh);
    QCOMPARE(view->stack()->numViews(), screens + (fresh ? 1 : 0));
    QVERIFY(qobject_cast<LoginView *>(f.nav.activeView()));
    // Nothing of the explanation after "::" is shown.
    QVERIFY(!LoginFixture::alerts(view).at(0).contains("uitleg"));
}

// A refused login whose fault a hostile back-end made: fields that are graphs of shared lists
// (written out whole, 2^40 texts or 2^26 commas), or a text of many megabytes. The user gets the
// alert at once, with a text of a size a screen can show, and the form back; the process stays
// small and logs no line longer than a few KB.
void TestLoginView::hostileFaults_data()
{
    QTest::addColumn<Value>("code");
    QTest::addColumn<Value>("text");
    QTest::addColumn<Value>("detail");
    QTest::addColumn<QString>("shown"); // how the text of the fault starts in the alert
    QTest::addColumn<int>("megabytes"); // what the row may add to the process at its peak

    // The common start of the alert for an unknown code; the fault's own text follows it.
    const QString opening = QStringLiteral("Er is een onbekende fout opgetreden (");
    // Of the enormous text the alert shows the beginning: one leaf of 4,000 characters and the
    // comma that separates it from the next.
    QTest::newRow("code, text and detail: shared lists with 4,000-character leaves, 40 levels")
        << Hostile::textGraph(u'c') << Hostile::textGraph(u't') << Hostile::textGraph(u'd')
        << opening + QString(4000, u't') + u',' << 150;
    QTest::newRow("text: shared lists of empty lists, 26 levels")
        << Value("Server.Processing") << Hostile::emptyListGraph() << Value("ONBEKEND")
        << opening + ",,,,,,,," << 150;
    QTest::newRow("text: plain, 1 MB")
        << Value("Server.Processing") << Value(QString(1 << 20, u'm')) << Value("ONBEKEND")
        << opening + "mmmmmmmm" << 150;
    // 30 << 20 is 31,457,280 characters. A QString takes two bytes for each, so one copy in memory
    // is already 60 MB; that is why this row may add more than the others.
    QTest::newRow("text: plain, 30 MB")
        << Value("Server.Processing") << Value(QString(30 << 20, u'm')) << Value("ONBEKEND")
        << opening + "mmmmmmmm" << 400;
}

void TestLoginView::hostileFaults()
{
    QFETCH(Value, code);
    QFETCH(Value, text);
    QFETCH(Value, detail);
    QFETCH(QString, shown);
    QFETCH(int, megabytes);
    // Declared after the fetched values, so it is destroyed before them; its answer function
    // refers to them.
    Hostile::Server hostile;
    hostile.answer = [&](const QString &operation, const List &) {
        if (operation == QLatin1String("loginAsUser"))
            return Hostile::Reply::error(code, text, detail);
        // Any other operation gets a null answer.
        return Hostile::Reply::ok(Value::null()); // no organisations: the credentials form
    };
    const QString base = f.backend.serviceBase().toString();
    // Only the login service points to the hostile server. Galdrun stays at the ordinary back-end.
    KorvaneServices::initServices(
        List{Record{{"name", "Galdrun"}, {"endpoint", base + "galdrun/amf.php"}},
             Record{{"name", "AuthenticatieService"}, {"endpoint", hostile.endpoint()}}});
    LoginView *view = f.open();
    QVERIFY(LoginFixture::waitFor(view, LoginEvents::LOGIN_STANDAARD));

    // Both watches start after the form is up, so they measure the login and its fault and not the
    // opening of the view.
    const Hostile::LogWatch log;
    const Hostile::MemoryWatch memory;
    QElapsedTimer timer;
    timer.start();
    LoginFixture::login(view, QStringLiteral("beoordelaar"), Password);
    QTRY_COMPARE_WITH_TIMEOUT(LoginFixture::alerts(view).size(), 1, TimeBudget::ms(5000));
    const qint64 ms = timer.elapsed();
    // Read before the checks below make texts of their own.
    const double grown = memory.grown();
    qInfo("alert after %lld ms, resident memory +%.0f MB at its peak, longest log line %lld "
          "characters",
          ms, grown, qint64(log.longest()));

    const QString alert = LoginFixture::alerts(view).at(0);
    QVERIFY2(alert.startsWith(FaultTitle + " | " + shown), qPrintable(alert.left(200)));
    // The 3 is the length of " | "; the shown text may exceed MaxShownText by one character.
    QVERIFY(alert.size() <= FaultTitle.size() + 3 + Value::MaxShownText + 1);
    QVERIFY(LoginFixture::waitFor(view, LoginEvents::LOGIN_STANDAARD));
    // The refused login was sent once; a repeated call would bring the large fault again.
    QCOMPARE(hostile.operations.count(QStringLiteral("loginAsUser")), 1);
    // The issue wants the alert within a second; the bound leaves room for a loaded machine.
    QVERIFY2(ms < TimeBudget::ms(3000), qPrintable(QString::number(ms)));
    QVERIFY2(grown < megabytes, qPrintable(QString::number(grown)));
    QVERIFY2(log.longest() <= 4096, qPrintable(QString::number(log.longest())));
}

void TestLoginView::failureAfterTheLogin_data()
{
    // Both calls follow an accepted login, so the ticket is already in place when they fail.
    QTest::addColumn<QString>("service");
    QTest::addColumn<QString>("operation");
    QTest::newRow("setActiveUser") << "AuthenticatieService"
                                   << "setActiveUser";
    QTest::newRow("getLicenses") << "Galdrun"
                                 << "getLicenses";
}

void TestLoginView::failureAfterTheLogin()
{
    QFETCH(QString, service);
    QFETCH(QString, operation);
    f.backend.setFault(service, operation, "Server.Error.Down", "Storing", "BACKEND_DOWN", 1);
    LoginView *view = f.open();
    QVERIFY(LoginFixture::waitFor(view, LoginEvents::LOGIN_KEUZE));
    LoginFixture::login(view, "beoordelaar", Password);
    // The credentials form and the communication notice; the session filled before stays.
    QTRY_COMPARE_WITH_TIMEOUT(
        lastNotice(),
        QStringLiteral("Fout tijdens communicatie met server | Storing: BACKEND_DOWN"), 3000);
    QVERIFY(LoginFixture::waitFor(view, LoginEvents::LOGIN_STANDAARD));
    // The view after login must not have been pushed: without the active user or the licences the
    // session is incomplete.
    QVERIFY(qobject_cast<LoginView *>(f.nav.activeView()));
    QVERIFY(LoginFixture::alerts(view).isEmpty());
    QVERIFY(!KorvaneServices::TICKET.toString().isEmpty());
}

void TestLoginView::resultCodeAlerts_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("expected");
    // Expected for codes that have no alert of their own, the last three rows.
    const QString unknown =
        "Onbekende fout opgetreden | De server gaf een onbekende foutmelding terug, waarschijnlijk "
        "heeft "
        "u verkeerde logingegevens gebruikt. Ga terug om het opnieuw te proberen.";
    // These four have no title: the alert's title bar stays empty.
    QTest::newRow("ACCOUNT_INACTIVE") << "ACCOUNT_INACTIVE"
                                      << ""
                                      << " | Het account waarvoor u wilt inloggen is niet actief.";
    QTest::newRow("USER_NOT_FOUND") << "USER_NOT_FOUND"
                                    << ""
                                    << " | Gebruiker kees niet gevonden.";
    QTest::newRow("LOGIN_AS_FAILED") << "LOGIN_AS_FAILED"
                                     << ""
                                     << " | Kon niet inloggen als kees.";
    // The required version 106 is the META_VERSION the test sets; 105 is the application's own.
    QTest::newRow("INCOMPATIBLE_VERSION")
        << "INCOMPATIBLE_VERSION"
        << ""
        << "Versie conflict | De door u gebruikte applicatie is niet compatibel! U heeft versie "
           "105, terwijl versie 106 "
           "benodigd is.\n\nDit kan veroorzaakt worden door uw internet browser. Probeer uw "
           "tijdelijke internet bestanden "
           "te verwijderen en probeer het opnieuw. Mocht het probleem zich daarna nog steeds "
           "voordoen, neem dan contact op "
           "met uw systeembeheerder.";
    QTest::newRow("REQUEST_NEW_PASSWORD_OK")
        << "REQUEST_NEW_PASSWORD_OK"
        << ""
        << "Nieuw wachtwoord aanvragen | Aanvraag voltooid, er is een email verstuurd naar het "
           "bijbehorende email adres "
           "met de instructies om een nieuw wachtwoord in te stellen.";
    // The message given with the code is added after the fixed sentence.
    QTest::newRow("REQUEST_NEW_PASSWORD_FAILED")
        << "REQUEST_NEW_PASSWORD_FAILED"
        << "Onbekend adres"
        << "Fout bij het aanvragen | Aanvraag mislukt. Onbekend adres";
    // The address in the text is the SERVER_URL set by the test.
    QTest::newRow("CONNECTION_ERROR") << "CONNECTION_ERROR"
                                      << ""
                                      << "Verbindingsfout | Er kon geen verbinding worden gemaakt "
                                         "met Hestrava, de status kon niet worden opgehaald "
                                         "van http://oefen.example/";
    QTest::newRow("LANGUAGE_CHANGED")
        << "LANGUAGE_CHANGED"
        << ""
        << "Standaard taal aangepast | De standaard taal is veranderd naar Nederlands. Klik op "
           "`Ok` om de veranderingen "
           "zichtbaar te maken";
    QTest::newRow("SET_NEW_PASSWORD_OK") << "SET_NEW_PASSWORD_OK"
                                         << ""
                                         << "Nieuw wachtwoord ingesteld | Uw nieuwe wachtwoord is "
                                            "ingesteld, klik op `Ok` om in te loggen.";
    QTest::newRow("SET_NEW_PASSWORD_FAILED")
        << "SET_NEW_PASSWORD_FAILED"
        << ""
        << "Wachtwoord instellen mislukt | Uw nieuwe wachtwoord is niet ingesteld, klik op `Terug` "
           "om het opnieuw te proberen";
    QTest::newRow("TICKET_NOT_VALID") << "TICKET_NOT_VALID"
                                      << ""
                                      << "Automatisch inloggen mislukt | Het automatisch inloggen "
                                         "is mislukt, uw ticket is niet meer geldig. Ga terug "
                                         "om uw login gegevens in te vullen.";
    // Here the given message is the whole text below the title.
    QTest::newRow("AUTHORITY_LOGIN_FAILED") << "AUTHORITY_LOGIN_FAILED"
                                            << "Geen toegang"
                                            << "Authenticatie fout | Geen toegang";
    QTest::newRow("SET_PASSWORD_OK is no code") << "SET_PASSWORD_OK"
                                                << "" << unknown;
    QTest::newRow("SERVER_OFFLINE") << "SERVER_OFFLINE"
                                    << "" << unknown;
    // A successful result handed to handleErrors is treated like an unknown code.
    QTest::newRow("LOGIN_OK") << "LOGIN_OK"
                              << "" << unknown;
}

void TestLoginView::resultCodeAlerts()
{
    QFETCH(QString, code);
    QFETCH(QString, message);
    // These two values and the login_as below fill the gaps in the alert texts. They are set
    // before the alert is raised, as the text is made at that moment.
    KorvaneServices::META_VERSION = 106;
    KorvaneServices::SERVER_URL = QStringLiteral("http://oefen.example/");
    LoginView *view = f.open(Record{{"login_as", "kees"}});
    QVERIFY(LoginFixture::waitFor(view, LoginEvents::LOGIN_KEUZE));
    // Called directly, so the codes are checked without an answer from the back-end for each.
    view->handleErrors(Record{{"code", code}, {"message", message}});
    // Joined, so that a second alert would show up in the comparison instead of being overlooked.
    QTEST(LoginFixture::alerts(view).join("; "), "expected");
    // A second one shares the box; the screen and the busy state stay.
    view->handleErrors(Record{{"code", "LOGIN_OK"}});
    // The second call is shown in the box that is already open, so the count stays 1.
    QCOMPARE(LoginFixture::alerts(view).size(), 1);
    QCOMPARE(view->screen(), LoginEvents::LOGIN_KEUZE);
}

void TestLoginView::launchJump_data()
{
    QTest::addColumn<QString>("auth"); // "" for no launch fields
    QTest::addColumn<QString>("organisations");
    QTest::addColumn<QString>("screen");
    QTest::addColumn<QString>("opened"); // the page loaded at once, after the base address
    QTest::newRow("auth equal") << "heuvelrug"
                                << "records"
                                << "LOGIN_KEUZE_ORGANISATIE"
                                << "sso/login?auth=heuvelrug";
    // The launch value must equal an organisation's auth as a whole. Neither a beginning of it,
    // here, nor a longer text, in the next row, makes the view jump.
    QTest::newRow("auth a prefix of another") << "heuvel"
                                              << "records"
                                              << "LOGIN_KEUZE"
                                              << "";
    QTest::newRow("auth longer than one") << "heuvelrugzuid"
                                          << "records"
                                          << "LOGIN_KEUZE"
                                          << "";
    QTest::newRow("no launch fields") << ""
                                      << "records"
                                      << "LOGIN_KEUZE"
                                      << "";
    // An empty list offers nothing to match, so the launch value has no effect.
    QTest::newRow("no authorities") << "heuvelrug"
                                    << "empty"
                                    << "LOGIN_KEUZE"
                                    << "";
}

void TestLoginView::launchJump()
{
    QFETCH(QString, auth);
    QFETCH(QString, organisations);
    QFETCH(QString, screen);
    QFETCH(QString, opened);
    // Set before the view opens, because the jump happens when the login choice would be shown for
    // the first time. The row without launch fields leaves both as they are.
    if (!auth.isEmpty()) {
        Controller::INVOKE_LOGIN_SSO_URL = auth;
        Controller::INVOKE_LOGIN_VIEW = LoginEvents::LOGIN_KEUZE_ORGANISATIE;
    }
    f.setOrganisations(organisations);
    LoginView *view = f.open();
    QVERIFY(LoginFixture::waitFor(view, screen));
    // The jump loads one page: the base address followed by the path with the auth value. In the
    // rows without a jump nothing may have been loaded.
    QCOMPARE(FakeWebView::loaded,
             opened.isEmpty() ? QStringList()
                              : QStringList{f.backend.baseUrl().toString() + opened});
    // The launch fields stay, so the login choice asked for again jumps again.
    QCOMPARE(Controller::INVOKE_LOGIN_SSO_URL.isNullish(), auth.isEmpty());
    // Asked for directly, the organisation screen opens no page.
    FakeWebView::loaded.clear();
    // The page is opened by the jump and not by the screen, so showing the same screen by its id
    // loads nothing.
    view->showView(LoginEvents::LOGIN_KEUZE_ORGANISATIE);
    QVERIFY(FakeWebView::loaded.isEmpty());
}

void TestLoginView::answerWithoutOrganisationsEmptiesTheList()
{
    // A launch link names an organisation of the first server, whose page opens at once.
    Controller::INVOKE_LOGIN_SSO_URL = QStringLiteral("heuvelrug");
    Controller::INVOKE_LOGIN_VIEW = LoginEvents::LOGIN_KEUZE_ORGANISATIE;
    LoginView *view = f.open();
    QVERIFY(LoginFixture::waitFor(view, LoginEvents::LOGIN_KEUZE_ORGANISATIE));
    // The list of the first server is filled, otherwise the later check for 0 would prove nothing.
    QCOMPARE(view->AUTHORITIES.length(), 3);

    // The user changes to a server whose answer has no organisations.
    f.setOrganisations("none");
    // Makes the view ask for the organisations again, now with an answer that has none.
    LoginFixture::send(view, LoginEvents::SERVER_CHANGED);
    QVERIFY(LoginFixture::waitFor(view, LoginEvents::LOGIN_STANDAARD));
    // The old entries have to go, not merely stay hidden behind the credentials form: the jump and
    // the organisation screen both work from this list.
    QCOMPARE(view->AUTHORITIES.length(), 0);
    // The launch handling's organisation list offers none of the first server's, and the login
    // choice asked for again opens no page of it.
    FakeWebView::loaded.clear();
    auto *organisations =
        qobject_cast<LoginKeuzeOrganisatie *>(view->showView(LoginEvents::LOGIN_KEUZE_ORGANISATIE));
    QVERIFY(organisations);
    QCOMPARE(organisations->findChild<LoginList *>("authorities")->rowCount(), 0);
    // The launch fields still name the organisation of the first server. With the list emptied
    // nothing matches, and the login choice is shown instead of a jump.
    view->showView(LoginEvents::LOGIN_KEUZE);
    QCOMPARE(view->screen(), LoginEvents::LOGIN_KEUZE);
    QVERIFY(FakeWebView::loaded.isEmpty());
}

void TestLoginView::navigation()
{
    LoginView *view = f.open();
    QVERIFY(LoginFixture::waitFor(view, LoginEvents::LOGIN_KEUZE));
    QCOMPARE(view->title(), QStringLiteral("Aanmeldmogelijkheden"));
    QVERIFY(view->versionText().startsWith(KorvaneServices::APP_NAME + " v"));
    QVERIFY(view->exitButtonShown());

    // Two requests for the credentials form: two screens, the second a fresh one.
    LoginFixture::send(view, LoginEvents::LOGIN_PROCEED_CLICKED);
    QCOMPARE(view->screen(), LoginEvents::LOGIN_STANDAARD);
    View *first = view->currentScreen();
    // A null in data means no data: the screen is shown without changing the view's own record.
    LoginFixture::send(view, LoginEvents::BUTTON_CLICKED,
                       Record{{"id", "LOGIN_STANDAARD"}, {"data", Value::null()}});
    QVERIFY(view->currentScreen() != first);
    // The login choice and two credentials forms; asking for a screen that is already on top does
    // not reuse it.
    QCOMPARE(view->stack()->numViews(), 3);
    QCOMPARE(view->title(), QStringLiteral("Aanmelden met logingegevens"));

    // A request with data: the record becomes the view's own, and its user name the next screen's.
    LoginFixture::send(
        view, LoginEvents::BUTTON_CLICKED,
        Record{{"id", "LOGIN_WACHTWOORD_AANVRAAG"}, {"data", Record{{"user_name", "kees"}}}});
    QCOMPARE(view->screen(), LoginEvents::LOGIN_WACHTWOORD_AANVRAAG);
    QCOMPARE(view->data()["user_name"].toString(), QStringLiteral("kees"));
    QCOMPARE(view->currentScreen()->data()["user_name"].toString(), QStringLiteral("kees"));

    // An id outside the table: nothing shown, the current screen stays.
    View *shown = view->currentScreen();
    // showView returns null for an id it does not know.
    QVERIFY(!view->showView("LOGIN_ONBEKEND"));
    LoginFixture::send(view, LoginEvents::BUTTON_CLICKED, Record{{"id", "LOGIN_ONBEKEND"}});
    QCOMPARE(view->currentScreen(), shown);
    // The three screens from before and the password request. Neither attempt with the unknown id
    // added one.
    QCOMPARE(view->stack()->numViews(), 4);

    // An event that does not bubble, or that comes from outside the stack, is not heard.
    Component outside;
    LoginEvents::send(&outside, LoginEvents::LOGIN_PROCEED_CLICKED);
    // The last argument switches bubbling off, so the event stops at the screen that sent it.
    view->currentScreen()->dispatchEvent(LoginEvents::LOGIN_PROCEED_CLICKED, Record(), false);
    QCOMPARE(view->currentScreen(), shown);

    // A user name of blanks only sends nothing and leaves the screen usable.
    f.backend.clearCalls();
    view->showView(LoginEvents::LOGIN_STANDAARD);
    // Once the blanks are cut off the user name is empty, and the login is dropped before any
    // call.
    LoginFixture::login(view, "   ", "geheim");
    QTest::qWait(50);
    QVERIFY(f.operations().isEmpty());
    QVERIFY(!view->busy());
}

void TestLoginView::backButton()
{
    LoginView *view = f.open();
    QVERIFY(LoginFixture::waitFor(view, LoginEvents::LOGIN_KEUZE));
    // Cancelling the list without a pick: the exit button stays, the login choice follows.
    view->showView(LoginEvents::LOGIN_KEUZE_ORGANISATIE);
    // The list was left without a pick, so there is no organisation to go back from: the login
    // choice comes and no back button.
    LoginFixture::send(view, LoginEvents::AUTHORITY_CANCELLED);
    QCOMPARE(view->screen(), LoginEvents::LOGIN_KEUZE);
    QVERIFY(!view->backButtonShown());
    QVERIFY(view->exitButtonShown());

    // A pick adds one back button, however often it comes.
    view->showView(LoginEvents::LOGIN_KEUZE_ORGANISATIE);
    View *organisations = view->currentScreen();
    // Created after the organisation list is up, so it counts only the changes caused by the two
    // picks.
    QSignalSpy changes(view, &LoginView::navigationChanged);
    LoginFixture::send(view, LoginEvents::AUTHORITY_SELECTED, Record{{"html", "html"}});
    LoginFixture::send(view, LoginEvents::AUTHORITY_SELECTED, Record{{"html", "html"}});
    QVERIFY(view->backButtonShown());
    // The second pick finds the button in place and raises no second change.
    QCOMPARE(changes.size(), 1);
    // Back: the button goes, and a fresh organisation list is shown.
    view->backClicked();
    QVERIFY(!view->backButtonShown());
    QCOMPARE(view->screen(), LoginEvents::LOGIN_KEUZE_ORGANISATIE);
    // A new list replaces the one in which the organisation was picked.
    QVERIFY(view->currentScreen() != organisations);
    QVERIFY(view->exitButtonShown());
}

void TestLoginView::ticketCheck()
{
    LoginView *view = loggedIn();
    QVERIFY(view);
    const QString t = KorvaneServices::TICKET.toString();
    f.backend.clearCalls();
    // Stands for the application being brought back to the front. The login view listens to it
    // although another view lies on top.
    emit AppRuntime::instance()->activate();
    QTRY_COMPARE_WITH_TIMEOUT(f.calls(), QStringList{"ticketExists[\"" + t + "\"]"}, 3000);
    // The ticket is valid, so nothing should appear; the wait covers the time for the answer to be
    // handled.
    QTest::qWait(50);
    QVERIFY(LoginFixture::alerts(view).isEmpty());

    // Without network no check is sent.
    f.backend.clearCalls();
    // Without this guard an offline user would get a fault notice at each activation.
    Utils::networkAvailable = false;
    emit AppRuntime::instance()->activate();
    QTest::qWait(100);
    QVERIFY(f.calls().isEmpty());
    Utils::networkAvailable = true;

    // A fault is told in a notice.
    f.backend.setFault("AuthenticatieService", "ticketExists", "Server.Error.Down",
                       "Geen verbinding", "", 1);
    emit AppRuntime::instance()->activate();
    QTRY_COMPARE_WITH_TIMEOUT(
        lastNotice(), QStringLiteral("Fout bij controleren van ticket | Geen verbinding"), 3000);

    // Expired: both tickets emptied, the procedure forced below the view after login, one alert.
    f.backend.expireTicket(t);
    f.backend.clearCalls();
    emit AppRuntime::instance()->activate();
    QTRY_COMPARE_WITH_TIMEOUT(
        LoginFixture::alerts(view),
        QStringList{"Fout bij inloggen | Uw ticket is verlopen, meld u opnieuw aan."}, 3000);
    QCOMPARE(KorvaneServices::TICKET, Value(QString()));
    QCOMPARE(CurrentUser::ticket, Value(QString()));
    // After the refused check the login procedure has begun again, as the query for organisations
    // shows.
    QTRY_COMPARE_WITH_TIMEOUT(f.operations(), (QStringList{"ticketExists", "getAuthorities"}),
                              3000);
    // The user keeps the view he was working in. The login choice waits below it.
    QVERIFY(qobject_cast<AfterLoginView *>(f.nav.activeView()));
    QVERIFY(LoginFixture::waitFor(view, LoginEvents::LOGIN_KEUZE));

    // Logout and a new login: only the new login view checks, once per activation.
    qobject_cast<AfterLoginView *>(f.nav.activeView())->logout();
    // The logout put up a new login view; the first one must not react any more.
    auto *second = qobject_cast<LoginView *>(f.nav.activeView());
    QVERIFY(second && second != view);
    QVERIFY(LoginFixture::waitFor(second, LoginEvents::LOGIN_KEUZE));
    LoginFixture::login(second, "beoordelaar", Password);
    QTRY_VERIFY_WITH_TIMEOUT(qobject_cast<AfterLoginView *>(f.nav.activeView()), 3000);
    QTest::qWait(50);
    f.backend.clearCalls();
    emit AppRuntime::instance()->activate();
    QTRY_COMPARE_WITH_TIMEOUT(f.operations(), QStringList{"ticketExists"}, 3000);
    // A check from the old view as well would arrive in this time and make the list two entries
    // long.
    QTest::qWait(100);
    QCOMPARE(f.operations(), QStringList{"ticketExists"});
}

void TestLoginView::ticketCheckAnswers_data()
{
    QTest::addColumn<Value>("answer");
    QTest::addColumn<bool>("expired");
    // Three answers count as expired: false, 0 and empty text.
    QTest::newRow("false") << Value(false) << true;
    QTest::newRow("0") << Value(0) << true;
    QTest::newRow("empty text") << Value(QString()) << true;
    // An undefined answer is no statement about the ticket, so the session goes on, unlike with
    // the three rows above.
    QTest::newRow("nothing") << Value() << false;
    QTest::newRow("true") << Value(true) << false;
}

void TestLoginView::ticketCheckAnswers()
{
    QFETCH(Value, answer);
    QFETCH(bool, expired);
    LoginView *view = loggedIn();
    QVERIFY(view);
    // Kept to show that the ticket is unchanged when the answer does not mean expired.
    const Value ticket = CurrentUser::ticket;
    f.backend.setAnswer("AuthenticatieService", "ticketExists", answer);
    f.backend.clearCalls();
    emit AppRuntime::instance()->activate();
    // value(0) gives empty text while no call has come, where at(0) would fail on the empty list.
    QTRY_COMPARE_WITH_TIMEOUT(f.operations().value(0), QStringLiteral("ticketExists"), 3000);
    const QStringList alert{"Fout bij inloggen | Uw ticket is verlopen, meld u opnieuw aan."};
    if (expired) {
        QTRY_COMPARE_WITH_TIMEOUT(LoginFixture::alerts(view), alert, 3000);
        QCOMPARE(CurrentUser::ticket, Value(QString()));
        QTRY_COMPARE_WITH_TIMEOUT(f.operations(), (QStringList{"ticketExists", "getAuthorities"}),
                                  3000);
    } else {
        // Nothing is expected here, so there is nothing to wait for; the fixed pause gives a wrong
        // alert the time to appear.
        QTest::qWait(150);
        QVERIFY(LoginFixture::alerts(view).isEmpty());
        QCOMPARE(CurrentUser::ticket, ticket);
        QCOMPARE(f.operations(), QStringList{"ticketExists"});
    }
    // In both cases the view after login stays on top.
    QVERIFY(qobject_cast<AfterLoginView *>(f.nav.activeView()));
}

void TestLoginView::logoutEndsTheSession()
{
    QVERIFY(loggedIn());
    const QString t = KorvaneServices::TICKET.toString();
    // What the view after login may have learnt meanwhile: the user's media folder.
    KorvaneServices::USER_PERSONAL_FOLDER_ID = 7001;
    KorvaneServices::LICENSE_ACTIONS = List{Record{{"id", 12}}};
    f.backend.clearCalls();
    qobject_cast<AfterLoginView *>(f.nav.activeView())->logout();
    // Both tickets null, the ids 0, the folder and actions forgotten as the logout is sent,
    // before any answer.
    QString left;
    // Checked without running the event loop, so the clearing does not depend on the back-end
    // answering the logout. On failure `left` names what remained.
    QVERIFY2(testsupport::sessionEnded(&left), qPrintable("left behind: " + left));
    auto *view = qobject_cast<LoginView *>(f.nav.activeView());
    QVERIFY(view);
    // Both old views are gone and a new login view stands alone.
    QCOMPARE(f.nav.views().size(), 1);
    QVERIFY(LoginFixture::waitFor(view, LoginEvents::LOGIN_KEUZE));
    // The logout call still carries the old ticket although the holders are already empty. The
    // query of the new login view carries none.
    QCOMPARE(f.calls(), (QStringList{"logoutUser[\"" + t + "\"]", R"(getAuthorities["",{}])"}));
    // The session is over at the back-end too.
    bool exists = true;
    KorvaneServices::callAuthenticatie(
        "ticketExists", List{t}, [&exists](const ResultEvent &e) { exists = e.result.toBool(); });
    QTRY_VERIFY_WITH_TIMEOUT(!exists, 3000);
    // A ticket call after the logout is refused here instead of travelling with the old ticket.
    QString refused;
    Controller::callSoapServiceTicketOperation(
        "OefenmomentenService", "createOefenkaartBeoordeling", Record(), {},
        [&refused](const FaultEvent &e) { refused = e.fault.faultString; });
    // No wait is needed before this check: the fault is raised during the call itself, as nothing
    // is sent.
    QVERIFY(refused.endsWith("without TICKET"));
}

void TestLoginView::passwordRequest_data()
{
    QTest::addColumn<bool>("fails");
    QTest::addColumn<QString>("alert");
    QTest::newRow("completed") << false
                               << "Nieuw wachtwoord aanvragen | Aanvraag voltooid, er is een email "
                                  "verstuurd naar het bijbehorende email adres "
                                  "met de instructies om een nieuw wachtwoord in te stellen.";
    // The fault's text is added after the fixed sentence, as in the REQUEST_NEW_PASSWORD_FAILED
    // row of resultCodeAlerts_data.
    QTest::newRow("fault") << true
                           << "Fout bij het aanvragen | Aanvraag mislukt. Onbekend e-mailadres";
}

void TestLoginView::passwordRequest()
{
    QFETCH(bool, fails);
    QFETCH(QString, alert);
    if (fails)
        f.backend.setFault("Galdrun", "requestNewPassword", "Server.Error.Mail",
                           "Onbekend e-mailadres", "NO_MAIL");
    // Starts at the credentials form, the screen from which the password request is made.
    f.setOrganisations("none");
    LoginView *view = f.open();
    QVERIFY(LoginFixture::waitFor(view, LoginEvents::LOGIN_STANDAARD));
    LoginFixture::send(
        view, LoginEvents::BUTTON_CLICKED,
        Record{{"id", "LOGIN_WACHTWOORD_AANVRAAG"}, {"data", Record{{"user_name", "kees"}}}});
    // The password screen asks for the credentials form, then sends its request.
    LoginFixture::send(view, LoginEvents::BUTTON_CLICKED, Record{{"id", "LOGIN_STANDAARD"}});
    // Sent without the blanks around the name, as the recorded call shows.
    LoginFixture::send(view, LoginEvents::REQUEST_PASSWORD, Record{{"user_name", " beoordelaar "}});
    QTRY_COMPARE_WITH_TIMEOUT(LoginFixture::alerts(view), QStringList{alert}, 3000);
    QCOMPARE(f.calls().last(), QStringLiteral(R"(requestNewPassword["beoordelaar"])"));
    QCOMPARE(view->screen(), LoginEvents::LOGIN_STANDAARD);
}

void TestLoginView::signOnRoad()
{
    LoginView *view = f.open();
    QVERIFY(LoginFixture::waitFor(view, LoginEvents::LOGIN_KEUZE));
    view->showView(LoginEvents::LOGIN_KEUZE_ORGANISATIE);
    // The pick adds the back button, whose removal is checked after the refused tickets below.
    LoginFixture::send(view, LoginEvents::AUTHORITY_SELECTED, Record{{"html", "html"}});
    const QString token = f.backend.issueSsoTicket("beoordelaar");
    // Leaves the sign-on call as the first in the list.
    f.backend.clearCalls();
    // The result comes from a web page; the blanks behind it are cut off before the ticket is
    // sent.
    LoginFixture::send(view, LoginEvents::LOGIN_SSO_CLICKED, Record{{"sso_result", token + "  "}});
    QTRY_VERIFY_WITH_TIMEOUT(qobject_cast<AfterLoginView *>(f.nav.activeView()), 3000);
    QCOMPARE(f.calls().first(), "loginWithTicket[\"" + token + "\"]");
    QCOMPARE(CurrentUser::userId, 1);

    // A ticket the back-end refuses: the back button goes and a fresh organisation list follows.
    f.nav.pop();
    QTRY_COMPARE_WITH_TIMEOUT(f.nav.activeView(), view, 3000);
    view->showView(LoginEvents::LOGIN_KEUZE_ORGANISATIE);
    LoginFixture::send(view, LoginEvents::AUTHORITY_SELECTED, Record{{"html", "html"}});
    View *used = view->currentScreen();
    LoginFixture::send(view, LoginEvents::LOGIN_SSO_CLICKED,
                       Record{{"sso_result", token}}); // used once already
    QTRY_COMPARE_WITH_TIMEOUT(LoginFixture::alerts(view).size(), 1, 3000);
    QVERIFY(LoginFixture::alerts(view).at(0).startsWith(" | Het door u ingevulde gebruikersnaam"));
    QCOMPARE(view->screen(), LoginEvents::LOGIN_KEUZE_ORGANISATIE);
    QVERIFY(view->currentScreen() != used);
    QVERIFY(!view->backButtonShown());

    // The same as a fault: its alert, and again a fresh organisation list without back button.
    Alert::shared()->close();
    LoginFixture::send(view, LoginEvents::AUTHORITY_SELECTED, Record{{"html", "html"}});
    used = view->currentScreen();
    f.backend.setFault("AuthenticatieService", "loginWithTicket", "Server.Error.Login", "Geweigerd",
                       "INVALID_CREDENTIALS", 1);
    LoginFixture::send(view, LoginEvents::LOGIN_SSO_CLICKED,
                       Record{{"sso_result", "SSO-onbekend"}});
    QTRY_COMPARE_WITH_TIMEOUT(
        LoginFixture::alerts(view),
        QStringList{FaultTitle + " | De gebruikersnaam en wachtwoord lijken niet te kloppen."},
        3000);
    // A refused sign-on goes back to the organisations and not to the credentials form, where
    // refused passwords end.
    QCOMPARE(view->screen(), LoginEvents::LOGIN_KEUZE_ORGANISATIE);
    QVERIFY(view->currentScreen() != used);
    QVERIFY(!view->backButtonShown());
}

void TestLoginView::pinLogin()
{
    QVERIFY(f.registerDevice("1234"));
    f.usePush();
    // With organisations the login choice would be shown instead of the PIN form, also for this
    // registered device.
    f.setOrganisations("none");
    LoginView *view = f.open();
    QVERIFY(LoginFixture::waitFor(view, LoginEvents::LOGIN_PIN));

    // A wrong PIN: the alert and a fresh PIN form.
    View *used = view->currentScreen();
    LoginFixture::send(view, LoginEvents::LOGIN_WITH_PIN, Record{{"pin", "9999"}});
    QTRY_COMPARE_WITH_TIMEOUT(LoginFixture::alerts(view),
                              QStringList{FaultTitle + " | De PIN code lijkt niet te kloppen."},
                              3000);
    QCOMPARE(view->screen(), LoginEvents::LOGIN_PIN);
    QVERIFY(view->currentScreen() != used);
    // The form must be usable again, or the second attempt below could not be made.
    QVERIFY(!view->busy());

    f.backend.clearCalls();
    LoginFixture::send(view, LoginEvents::LOGIN_WITH_PIN, Record{{"pin", "1234"}});
    QTRY_VERIFY_WITH_TIMEOUT(qobject_cast<AfterLoginView *>(f.nav.activeView()), 3000);
    // The device logs in with its identifier and the PIN; no user name is sent.
    QCOMPARE(f.calls().first(),
             "loginWithUserDevice[\"" + LoginFixture::Identifier + "\",\"1234\"]");
    // From here the road is that of the password login: entity, then licences.
    QCOMPARE(f.operations(), (QStringList{"loginWithUserDevice", "setActiveUser", "getLicenses"}));
    QCOMPARE(CurrentUser::userId, 1);
}

void TestLoginView::pinLoginOfALockedDevice()
{
    // After too many wrong PINs the back-end refuses the device for a while, the right PIN too:
    // the user meets the refusal of a wrong PIN at once, and the call is not sent again (a fault
    // the dispatcher retries would reach the login only after three more sends).
    QVERIFY(f.registerDevice("1234"));
    // Made directly at the service, without a view, until the limit of the back-end is reached.
    // Each refusal is awaited before the next call, so the failures are counted one by one.
    for (int i = 0; i < KelvoranBackend::MaxPinFailures; ++i) {
        bool refused = false;
        KorvaneServices::callAuthenticatie(
            "loginWithUserDevice", List{LoginFixture::Identifier, "0000"},
            [](const ResultEvent &) {}, [&](const FaultEvent &) { refused = true; });
        QTRY_VERIFY_WITH_TIMEOUT(refused, 3000);
    }
    f.usePush();
    f.setOrganisations("none");
    LoginView *view = f.open();
    QVERIFY(LoginFixture::waitFor(view, LoginEvents::LOGIN_PIN));
    // Removes the failed attempts from the list, so the login below is the only call left to
    // count.
    f.backend.clearCalls();
    LoginFixture::send(view, LoginEvents::LOGIN_WITH_PIN, Record{{"pin", "1234"}});
    QTRY_COMPARE_WITH_TIMEOUT(LoginFixture::alerts(view),
                              QStringList{FaultTitle + " | De PIN code lijkt niet te kloppen."},
                              2000);
    QCOMPARE(view->screen(), LoginEvents::LOGIN_PIN);
    QVERIFY(!qobject_cast<AfterLoginView *>(f.nav.activeView()));
    // A single call: the refusal of a locked device is final for the dispatcher too.
    QCOMPARE(f.operations(), QStringList{"loginWithUserDevice"});
}

void TestLoginView::pinOfferRegistersAfterLogin()
{
    // Push is supported but the device was not registered at the back-end, the case in which a PIN
    // is offered.
    f.usePush();
    f.setOrganisations("none");
    LoginView *view = f.open();
    QVERIFY(LoginFixture::waitFor(view, LoginEvents::LOGIN_STANDAARD));
    QVERIFY(!NotivoService::USER_DEVICE_IS_REGISTERED);
    LoginFixture::login(view, "beoordelaar", Password);
    QVERIFY(LoginFixture::waitFor(view, LoginEvents::LOGIN_KEUZE_PIN));
    // The answer of the login is kept in the view while the user decides about the PIN. The
    // session is filled further only after that, so setActiveUser has not been sent.
    QVERIFY(view->heldLoginResult()["ticket"].isString());
    QVERIFY(!f.operations().contains("setActiveUser"));
    LoginFixture::send(view, LoginEvents::BUTTON_CLICKED, Record{{"id", "LOGIN_INSTELLEN_PIN"}});
    f.backend.clearCalls();
    LoginFixture::send(view, LoginEvents::REGISTER_PIN, Record{{"pin", "2468"}});
    // Stored in the event itself, before any answer, under a key that ends in the name of the
    // chosen service. Each service can thus have its own PIN or its own refusal of one.
    QCOMPARE(Utils::EncryptedStoreLoad("udp_on_Oefen").toString(), QStringLiteral("2468"));
    QTRY_VERIFY_WITH_TIMEOUT(qobject_cast<AfterLoginView *>(f.nav.activeView()), 3000);
    // The device is registered with the PIN once the tenant is known, not awaited.
    QTRY_COMPARE_WITH_TIMEOUT(
        f.operations(), (QStringList{"setActiveUser", "getLicenses", "registerUserDevice"}), 3000);
    const Value sent = f.backend.calls().last().arguments;
    // The call is made with the ticket of the session, another reason why it comes after the login
    // is completed.
    QCOMPARE(sent.at(0).toString(), CurrentUser::ticket.toString());
    QCOMPARE(sent.at(1)["identifier"].toString(), LoginFixture::Identifier);
    QCOMPARE(sent.at(1)["pin"].toString(), QStringLiteral("2468"));
    // The application's flag follows the answer to the registration, which may come after the new
    // view is up.
    QTRY_VERIFY_WITH_TIMEOUT(NotivoService::USER_DEVICE_IS_REGISTERED, 3000);

    // With "SKIP_UDP" stored no PIN is offered.
    f.backend.exec("DELETE FROM device_registry");
    qobject_cast<AfterLoginView *>(f.nav.activeView())->logout();
    NotivoService::USER_DEVICE_IS_REGISTERED = false;
    // Takes the place of a PIN under the same key and keeps the offer away.
    Utils::EncryptedStoreSave("udp_on_Oefen", "SKIP_UDP");
    // The logout made a new login view; the pointer of the old one is not used again.
    auto *again = qobject_cast<LoginView *>(f.nav.activeView());
    QVERIFY(LoginFixture::waitFor(again, LoginEvents::LOGIN_STANDAARD));
    f.backend.clearCalls();
    LoginFixture::login(again, "beoordelaar", Password);
    QTRY_VERIFY_WITH_TIMEOUT(qobject_cast<AfterLoginView *>(f.nav.activeView()), 3000);
    // setActiveUser follows the login directly: the answer was not held back for a PIN screen, and
    // no device was registered.
    QCOMPARE(f.operations(), (QStringList{"loginAsUser", "setActiveUser", "getLicenses"}));
}

void TestLoginView::pinReset()
{
    QVERIFY(f.registerDevice("1234"));
    f.usePush();
    f.setOrganisations("none");
    // The entry the reset has to remove; the registration above exists only at the back-end.
    Utils::EncryptedStoreSave("udp_on_Oefen", "1234");
    LoginView *view = f.open();
    QVERIFY(LoginFixture::waitFor(view, LoginEvents::LOGIN_PIN));
    LoginFixture::send(view, LoginEvents::BUTTON_CLICKED, Record{{"id", "LOGIN_PIN_RESET"}});
    f.backend.clearCalls();
    LoginFixture::send(view, LoginEvents::PIN_RESET);
    // Gone as soon as the event is handled, without waiting for the back-end.
    QCOMPARE(Utils::EncryptedStoreLoad("udp_on_Oefen"), Value(QString()));
    QTRY_VERIFY_WITH_TIMEOUT(!NotivoService::USER_DEVICE_IS_REGISTERED, 3000);
    QVERIFY(LoginFixture::waitFor(view, LoginEvents::LOGIN_STANDAARD));
    // No ticket is passed: the reset is done before a login, so the device is named by its
    // identifier alone.
    QCOMPARE(f.calls().first(),
             "unregisterUserDevice[{\"device\":{\"identifier\":\"" + LoginFixture::Identifier
                 + "\"}}]");
    // After the reset the first-screen procedure runs again, and now finds an unregistered device.
    QVERIFY(f.operations().contains("getAuthorities"));

    // A refused unregistration: the credentials form with the notice; the device stays registered.
    QVERIFY(f.registerDevice("1234"));
    // registerDevice works at the back-end, so the application's flag is set here as well. Without
    // it the reset would send nothing, as the last part shows.
    NotivoService::USER_DEVICE_IS_REGISTERED = true;
    f.backend.setFault("AuthenticatieService", "unregisterUserDevice", "Server.Error.Down",
                       "Storing", "REGISTRY_DOWN", 1);
    view->showView(LoginEvents::LOGIN_PIN_RESET);
    LoginFixture::send(view, LoginEvents::LOGIN_RESET);
    QTRY_COMPARE_WITH_TIMEOUT(
        lastNotice(),
        QStringLiteral("Fout tijdens communicatie met server | Storing: REGISTRY_DOWN"), 3000);
    QVERIFY(LoginFixture::waitFor(view, LoginEvents::LOGIN_STANDAARD));
    // The flag may change only after the back-end has agreed; it refused here.
    QVERIFY(NotivoService::USER_DEVICE_IS_REGISTERED);
    // Puts the view into the state of the last part, a device that is not registered.
    NotivoService::USER_DEVICE_IS_REGISTERED = false;

    // A reset on a device that is not registered only forgets the server's PIN entry.
    Utils::EncryptedStoreSave("udp_on_Oefen", "SKIP_UDP");
    f.backend.clearCalls();
    LoginFixture::send(view, LoginEvents::LOGIN_RESET);
    QCOMPARE(Utils::EncryptedStoreLoad("udp_on_Oefen"), Value(QString()));
    // No call was made, so no answer would ever end a busy state.
    QVERIFY(!view->busy());
    QTest::qWait(50);
    QVERIFY(f.calls().isEmpty());
}

void TestLoginView::silentPushWaitsThenGoesOn()
{
    // The provider accepts the request and gives no answer, so the view has to end the wait by
    // itself.
    f.usePush(Answer::Silence);
    f.setOrganisations("none");
    QElapsedTimer clock;
    // Started before the view opens, so the time measured includes the whole wait.
    clock.start();
    LoginView *view = f.open();
    QVERIFY(view->busy());
    // Given more time than the other waits, because the wait for push comes first.
    QVERIFY(LoginFixture::waitFor(view, LoginEvents::LOGIN_STANDAARD, 5000));
    // The lower bound shows that the view really waited. 50 ms are allowed for, as a timer may
    // fire slightly early.
    QVERIFY2(clock.elapsed() >= LoginView::PushWaitMs - 50,
             qPrintable(QString::number(clock.elapsed())));
    QVERIFY(!NotivoService::USER_DEVICE_IS_REGISTERED);
    // Without a push answer there is no device to register or look up; the procedure goes on with
    // the organisations.
    QCOMPARE(f.operations(), QStringList{"getAuthorities"});
}

void TestLoginView::debugPostsDiagnostics()
{
    QVERIFY(f.registerDevice("1234"));
    f.usePush();
    f.setOrganisations("none");
    // The list of notices is not empty by itself, so each part below starts counting from its
    // present length.
    int from = Utils::notifier()->notifications().length();
    LoginView *view = f.open();
    QVERIFY(LoginFixture::waitFor(view, LoginEvents::LOGIN_PIN));
    // The device pass and the procedure have run completely by now, so this covers the same steps
    // that are told below with debugging on.
    QCOMPARE(noticesSince(from), QStringList()); // off, as the application leaves it

    // On: a server change runs the push pass and the procedure again, each step told, the push
    // service's log included.
    view->setDebug(true);
    // Taken again after the first pass, so that the list below holds the second pass alone.
    from = Utils::notifier()->notifications().length();
    LoginFixture::send(view, LoginEvents::SERVER_CHANGED);
    QVERIFY(LoginFixture::waitFor(view, LoginEvents::LOGIN_PIN));
    // The service tells the registration state after raising it, and so after the view's steps.
    QCOMPARE(
        noticesSince(from),
        (QStringList{"Aanmelden | Push registratie gevraagd, wachten op het antwoord",
                     "Log | registerForNotifications",
                     "Aanmelden | Push antwoord USER_DEVICE_REGISTERED, geregistreerd: ja",
                     "Aanmelden | Procedure gestart, dienst: Oefen",
                     "USER_DEVICE_IS_REGISTERED | true", "Aanmelden | Antwoord zonder organisaties",
                     "Aanmelden | Geen organisaties: LOGIN_PIN"}));

    // The device login, refused and then accepted; no PIN in any notice.
    from = Utils::notifier()->notifications().length();
    LoginFixture::send(view, LoginEvents::LOGIN_WITH_PIN, Record{{"pin", "9999"}});
    QVERIFY(QTest::qWaitFor([&] { return !LoginFixture::alerts(view).isEmpty(); }, 3000));
    // The next attempt follows on the fresh PIN form; the alert of the first must not stay open
    // over it.
    Alert::shared()->close();
    LoginFixture::send(view, LoginEvents::LOGIN_WITH_PIN, Record{{"pin", "1234"}});
    QTRY_VERIFY_WITH_TIMEOUT(qobject_cast<AfterLoginView *>(f.nav.activeView()), 3000);
    const QStringList login = noticesSince(from);
    // Three notices: the first attempt, its refusal, and the start of the second attempt. The
    // notice of the accepted answer may have others before it and is looked for separately.
    QCOMPARE(login.mid(0, 3),
             (QStringList{"Aanmelden | Inloggen met apparaat",
                          "Aanmelden | Inloggen met apparaat geweigerd",
                          "Aanmelden | Inloggen met apparaat"}));
    QVERIFY2(login.contains("Aanmelden | Inloggen met apparaat: antwoord ontvangen"),
             qPrintable(login.join('\n')));
    // The whole list is searched, not just the first three, for both the refused and the accepted
    // PIN.
    for (const QString &notice : login)
        QVERIFY2(!notice.contains("9999") && !notice.contains("1234"), qPrintable(notice));
}

void TestLoginView::nothingSecretInTheLogs()
{
    // Every category of the application writes to a log file of its own, debug lines included.
    QLoggingCategory::setFilterRules(QStringLiteral("kelvoran.*=true"));
    const QStringList categories{
        "kelvoran.alert",     "kelvoran.dispatcher", "kelvoran.localstorage", "kelvoran.login",
        "kelvoran.navigator", "kelvoran.network",    "kelvoran.notifier",     "kelvoran.push",
        "kelvoran.services",  "kelvoran.store",      "kelvoran.utils.store",  "kelvoran.guard"};
    // Done before the logins, or their lines would be missing from the files.
    for (const QString &c : categories)
        Utils::setupLogger(c);
    QVERIFY(f.registerDevice("1357"));
    f.usePush();
    Utils::EncryptedStoreSave("remember_login_on", true);
    // The sample server has organisations, so this registered device still starts at the login
    // choice, which loggedIn() expects.
    LoginView *view = loggedIn();
    QVERIFY(view);
    // Kept before the second login replaces it, because both tickets are searched for at the end.
    const QString passwordTicket = KorvaneServices::TICKET.toString();
    f.nav.pop();
    QTRY_COMPARE_WITH_TIMEOUT(f.nav.activeView(), view, 3000);
    // Shown by its id, since the procedure offers the PIN form only when there are no
    // organisations.
    view->showView(LoginEvents::LOGIN_PIN);
    LoginFixture::send(view, LoginEvents::LOGIN_WITH_PIN, Record{{"pin", "1357"}});
    QTRY_VERIFY_WITH_TIMEOUT(qobject_cast<AfterLoginView *>(f.nav.activeView()), 3000);
    const QString pinTicket = KorvaneServices::TICKET.toString();
    // The files are read next; closing them first makes sure that the last lines are in.
    Utils::closeLoggers();
    // The filter rules hold for the whole process, so they are put back for whatever runs later.
    QLoggingCategory::setFilterRules(QString());

    QByteArray logs;
    for (const QString &path :
         QDir(Utils::getTypeDir(Utils::DIR_APP_STORAGE)).entryList({"*.log"}, QDir::Files)) {
        QFile file(QDir(Utils::getTypeDir(Utils::DIR_APP_STORAGE)).filePath(path));
        QVERIFY(file.open(QIODevice::ReadOnly));
        logs += file.readAll();
    }
    // Empty files would pass the search below without proving anything. This text shows that debug
    // lines of the logins were really written.
    QVERIFY2(logs.contains("offlineSoapCall"), "the log files were not written");
    // The remembered login is on, so the password also passed through the encrypted store, whose
    // categories are among those logged.
    for (const QString &secret : {Password, QStringLiteral("1357"), passwordTicket, pinTicket})
        QVERIFY2(!logs.contains(secret.toUtf8()),
                 qPrintable("found in a log: " + secret.left(3) + "..."));
}

// As the test class is declared in this source file, the moc output has to be included after it.
QTEST_MAIN(TestLoginView)
#include "tst_loginview.moc"
