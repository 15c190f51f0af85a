// The login road through the running application offscreen, each walk from a cold start against
// the local back-end: the password login to the view after login, the entity and tenant choices,
// the refusals, the ticket check and logout, and the PIN roads with the test push provider. Each
// child screen reached is photographed; the back-end's calls are checked in order.

#include "loginwalk.h"
#include "notifier.h"

namespace {
const QString Password = QStringLiteral("Oefenen!2024"); // the sample users' (test equipment)
// Goes with the logins written as an initial and a surname; beoordelaar and meervoudig use
// Password.
const QString Other = QStringLiteral("Brand#2025");
// Handed to tapRow together with a row number, so it has to agree with the height at which the
// entity list draws its rows.
const int RowHeight = 64;
} // namespace

// Qt Test runs each private slot as a test of its own: initTestCase once at the start, init and
// cleanup around every test function and around every data row of refusals. The back-end lives for
// the whole run while the walk is made anew each time, so a test may leave the back-end changed
// only in ways that init puts back.
class TestLoginWalk : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void passwordRoad();
    void entityAndTenant();
    void threeLicences();
    void refusals_data();
    void refusals();
    void expiredTicketAndLogout();
    void pinOfferThenPinLogin();
    void pinReset();
    void silentPushProvider();
    void accessibleLoginRoad();
    void accessiblePinRoad();
    void accessibleBusyAndRefusal();
    void newVersionNotice();

private:
    bool typeCredentials(const QString &user, const QString &password);
    // Shared by all tests. Scripted faults, replaced files and the organisations switch outlast
    // the test that set them, until the next init.
    KelvoranBackend m_backend;
    // Stopped in cleanup but kept until the next init replaces it. The PIN tests also stop and
    // start the same walk halfway to get a second cold start.
    std::unique_ptr<LoginWalk> w;
    // Owned here, while PushExtension is handed only the bare pointer. It stays null in tests that
    // need no push provider.
    std::unique_ptr<TestPushExtension> m_push;
    QStringList m_uncaught;
};

void TestLoginWalk::initTestCase()
{
    // Comes before anything is stored, so that QStandardPaths points to its test locations and not
    // to the real settings of whoever runs the tests.
    QStandardPaths::setTestModeEnabled(true);
    QString problem;
    // When this fails, Qt Test runs none of the test functions, and the text in problem is what
    // gets reported.
    QVERIFY2(m_backend.start(0, QString(), QString(), &problem), qPrintable(problem));
    // Possible only after the start, as the address is asked from the started back-end, and needed
    // before the first walk starts the application.
    qputenv("KELVORAN_CONFIG_SERVER_URL", m_backend.configUrl().toEncoded());
}

void TestLoginWalk::init()
{
    // Together these three lines undo what an earlier test left: the fault scripted by refusals,
    // the configuration file changed by newVersionNotice and the switch set to 'none' by the push
    // tests.
    m_backend.clearScript();
    m_backend.resetFiles();
    // With 'records' the road begins at the choice screen with its organisations; with 'none' it
    // begins straight at the credentials or PIN form. A test that wants 'none' sets it after this
    // and before start().
    m_backend.exec("UPDATE backend_switches SET value = 'records' WHERE key = 'organisations'");
    m_uncaught.clear();
    w = std::make_unique<LoginWalk>(m_backend);
}

void TestLoginWalk::cleanup()
{
    // Qt Test calls cleanup after a failed test as well, so this also ends a walk that broke off
    // halfway. The application stops first, while its push provider still exists.
    w->stop();
    // The instance is cleared before the object is destroyed; the other way round PushExtension
    // would hold a dangling pointer for a moment.
    PushExtension::setInstance(nullptr);
    m_push.reset();
    // NotivoService holds its device identifier and registration flag in statics, which would
    // otherwise carry over from one test into the next.
    NotivoService::resetForTests();
}

// Fills the form but leaves sending it to the caller. The && chain stops at the first step that
// fails, and the false result makes the caller's QVERIFY report the line of the walk where it went
// wrong.
bool TestLoginWalk::typeCredentials(const QString &user, const QString &password)
{
    return w->waitFor(LoginEvents::LOGIN_STANDAARD) && w->type("user_name", user)
        && w->type("password", password);
}

void TestLoginWalk::passwordRoad()
{
    QVERIFY(w->start());
    QVERIFY(w->waitFor(LoginEvents::LOGIN_KEUZE));
    QCOMPARE(w->login()->AUTHORITIES.length(), 3);
    w->shoot("keuze");
    QVERIFY(w->click("inloggen"));
    QVERIFY(typeCredentials("beoordelaar", Password));
    QVERIFY(w->click("remember"));
    // The tick itself is stored at once, before any login, unlike the credentials that it is
    // about.
    QTRY_COMPARE_WITH_TIMEOUT(Utils::EncryptedStoreLoad("remember_login_on"), Value(true), 2000);
    w->shoot("standaard");
    // Nothing of the credentials is stored before the back-end has accepted them.
    QCOMPARE(Utils::EncryptedStoreLoad("user_name"), Value(QString()));
    QVERIFY(w->click("inloggen"));
    QTRY_VERIFY_WITH_TIMEOUT(w->home(), 5000);

    // The back-end hands out the ticket during the login, so the expected calls can only be put
    // together around it afterwards.
    const QString t = KorvaneServices::TICKET.toString();
    // The whole list is compared, so an extra, missing or swapped call fails too. This user has
    // nothing to choose: setActiveUser and getLicenses follow the login without a choice screen in
    // between.
    QCOMPARE(w->calls(),
             (QStringList{R"(getAuthorities["",{}])",
                          R"(loginAsUser["beoordelaar","Oefenen!2024",null])",
                          "setActiveUser[\"" + t + "\",11]", "getLicenses[\"" + t + "\",{}]"}));
    QCOMPARE(CurrentUser::ticket.toString(), t);
    QCOMPARE(CurrentLicense::id, 101);
    QCOMPARE(CurrentLicense::name.toString(), QStringLiteral("Kazerne Noordhaven"));
    QCOMPARE(KorvaneServices::LICENSE_ID, 101);
    QCOMPARE(CurrentUser::nameStyle, 3);
    // The user name was still empty in the store before the login was sent; the accepted login is
    // what wrote it.
    QCOMPARE(Utils::EncryptedStoreLoad("user_name").toString(), QStringLiteral("beoordelaar"));
    QCOMPARE(Utils::EncryptedStoreLoad("password").toString(), Password);
    // The view after login right above the login view.
    const QList<View *> views = w->app->navigator()->views();
    // The last view in the list is the one on top, so size - 2 is the one directly below it: with
    // two views, index 0. The login view has to stay there because logging out and popping both
    // lead back to it.
    QVERIFY(qobject_cast<LoginView *>(views.at(views.size() - 2)));
}

void TestLoginWalk::entityAndTenant()
{
    QVERIFY(w->start());
    QVERIFY(w->waitFor(LoginEvents::LOGIN_KEUZE));
    QVERIFY(w->click("inloggen"));
    QVERIFY(typeCredentials("meervoudig", Password));
    QVERIFY(w->click("inloggen"));
    QVERIFY(w->waitFor(LoginEvents::LOGIN_KEUZE_ENTITEIT));
    w->shoot("entiteit");
    // The tap has to pick the entity that setActiveUser names with 22 below; passwordRoad, which
    // has no choice to make, sends 11.
    QVERIFY(w->tapRow("entiteiten", 1, RowHeight));
    QVERIFY(w->waitFor(LoginEvents::LOGIN_KEUZE_LICENTIE));
    w->shoot("licentie");
    const QString t = CurrentUser::ticket.toString();
    // Skips the first two calls, getAuthorities and loginAsUser, which passwordRoad already
    // checks, and looks at what the choice of the entity sets off.
    QCOMPARE(w->calls().mid(2),
             (QStringList{"setActiveUser[\"" + t + "\",22]", "getLicenses[\"" + t + "\",{}]"}));
    QVERIFY(w->click("standaard"));
    QTRY_VERIFY_WITH_TIMEOUT(w->home(), 5000);
    // The licence in use and the one held for the current user differ here, 101 against 102, so
    // mixing up the two would show.
    QCOMPARE(KorvaneServices::LICENSE_ID, 101);
    QCOMPARE(CurrentUser::licenseId, 102);
}

void TestLoginWalk::threeLicences()
{
    QVERIFY(w->start());
    QVERIFY(w->waitFor(LoginEvents::LOGIN_KEUZE));
    QVERIFY(w->click("inloggen"));
    QVERIFY(typeCredentials("j.devries", Other));
    QVERIFY(w->click("inloggen"));
    QVERIFY(w->waitFor(LoginEvents::LOGIN_KEUZE_LICENTIE));
    QCOMPARE(w->login()->LICENSES.length(), 3);
    // The default button names the login's own licence.
    QQuickItem *standard = w->control("standaard");
    // Shows that the button is really drawn. Its text is then read from the LoginButton object
    // behind it, which the screen holds under the same object name.
    QVERIFY(standard);
    QVERIFY(w->login()
                ->currentScreen()
                ->findChild<LoginButton *>("standaard")
                ->text()
                .contains("Kazerne Noordhaven"));
    w->shoot("licenties-drie");
    QVERIFY(w->click("standaard"));
    QTRY_VERIFY_WITH_TIMEOUT(w->home(), 5000);
}

void TestLoginWalk::refusals_data()
{
    // Each row is a login that has to end in one alert. An empty loginAs leaves the login-as field
    // hidden, and an empty shot takes no photograph.
    QTest::addColumn<QString>("user");
    QTest::addColumn<QString>("password");
    QTest::addColumn<QString>("loginAs");
    QTest::addColumn<bool>("jsonFault");
    QTest::addColumn<QString>("alert");
    QTest::addColumn<QString>("shot");
    // Alerts are compared as "title | message"; this is the title with its separator, shared by
    // the rows where the back-end refuses the login.
    const QString title = QStringLiteral("Er is een fout opgetreden | ");
    QTest::newRow("wrong password")
        << "beoordelaar"
        << "verkeerd"
        << "" << false << title + "De gebruikersnaam en wachtwoord lijken niet te kloppen."
        << "fout-wachtwoord";
    // Same password as the row above, but the message speaks of the user name alone, so the two
    // refusals must stay distinguishable.
    QTest::newRow("unknown user") << "onbekend"
                                  << "verkeerd"
                                  << "" << false
                                  << title + "De gebruikersnaam lijkt niet te kloppen."
                                  << "";
    // The credentials are right here; what is refused is the user to log in as, and that is the
    // name the message has to carry.
    QTest::newRow("refused login-as") << "j.devries" << Other << "beoordelaar" << false
                                      << title + "Er kan niet als beoordelaar worden ingelogd."
                                      << "fout-inloggen-als";
    // Also right credentials: the refusal comes purely from the fault scripted in refusals(). The
    // alert must be the one for a wrong password, without the explanation that follows the code in
    // the fault.
    QTest::newRow("JSON fault") << "beoordelaar" << Password << "" << true
                                << title + "De gebruikersnaam en wachtwoord lijken niet te kloppen."
                                << "";
    // This alert has no title, which is why the expected text begins with the bare separator.
    QTest::newRow("answer without ticket")
        << "s.visser" << Other << "" << false
        << " | Het door u ingevulde gebruikersnaam en / of wachtwoord is niet "
           "juist, probeer het opnieuw of vraag een nieuw wachtwoord aan."
        << "zonder-ticket";
    // The login itself succeeds and only the entities are lacking, so refusals() ends this row
    // earlier than the others.
    QTest::newRow("no entities")
        << "m.bakker" << Other << "" << false
        << "Geen actieve entiteiten | U heeft geen actieve entiteiten, neem contact op met uw "
           "applicatiebeheerder."
        << "geen-entiteiten";
}

void TestLoginWalk::refusals()
{
    QFETCH(QString, user);
    QFETCH(QString, password);
    QFETCH(QString, loginAs);
    QFETCH(bool, jsonFault);
    QFETCH(QString, alert);
    QFETCH(QString, shot);
    // Scripted before the start and after init has cleared the script. It stays in force until the
    // clearScript further down.
    if (jsonFault)
        m_backend.setJsonFault("AuthenticatieService", "loginAsUser", "Server.Error.Login",
                               "Authenticatie", "", "INVALID_CREDENTIALS::uitleg");
    QVERIFY(w->start());
    QVERIFY(w->waitFor(LoginEvents::LOGIN_KEUZE));
    QVERIFY(w->click("inloggen"));
    QVERIFY(typeCredentials(user, password));
    if (!loginAs.isEmpty()) {
        // A long press on the user name reveals the login-as field.
        QQuickItem *name = w->control("user_name");
        QTest::mousePress(w->window(), Qt::LeftButton, {}, w->centre(name));
        // A plain mouseClick would release too soon to count as a long press. qWait keeps the
        // event loop running, so the application can notice the hold while the button is down.
        QTest::qWait(1150);
        QTest::mouseRelease(w->window(), Qt::LeftButton, {}, w->centre(name));
        // Gives the revealed field time to appear before text is typed into it.
        QTest::qWait(350);
        QVERIFY(w->type("login_as", loginAs));
    }
    // Kept only to compare addresses later, to see that the refusal put a new form in place; it is
    // not used to reach the old form.
    View *form = w->login()->currentScreen();
    QVERIFY(w->click("inloggen"));
    // Comparing the whole list also proves that the refusal raises a single alert, not a second
    // one on top.
    QTRY_COMPARE_WITH_TIMEOUT(w->alerts(), QStringList{alert}, 5000);
    if (!shot.isEmpty())
        w->shoot(shot);
    w->closeAlerts();
    QVERIFY(!w->home());
    QVERIFY(!w->login()->busy());
    if (user == "m.bakker")
        return; // the session is filled, the screen stays
    // A fresh credentials form that can be used again.
    QVERIFY(w->waitFor(LoginEvents::LOGIN_STANDAARD));
    QVERIFY(w->login()->currentScreen() != form);
    QVERIFY(typeCredentials("beoordelaar", Password));
    // Without this the scripted fault would refuse the second login as well. It comes after typing
    // and before sending, as only the sending calls loginAsUser.
    m_backend.clearScript();
    QVERIFY(w->click("inloggen"));
    QTRY_VERIFY_WITH_TIMEOUT(w->home(), 5000);
}

void TestLoginWalk::expiredTicketAndLogout()
{
    QVERIFY(w->start());
    QVERIFY(w->waitFor(LoginEvents::LOGIN_KEUZE));
    QVERIFY(w->click("inloggen"));
    QVERIFY(typeCredentials("beoordelaar", Password));
    QVERIFY(w->click("inloggen"));
    QTRY_VERIFY_WITH_TIMEOUT(w->home(), 5000);
    // Lets calls that are still under way when the view appears come in now, so that they do not
    // land in the list after clearCalls.
    QTest::qWait(300);
    const QString t = KorvaneServices::TICKET.toString();

    // Only the back-end knows that the ticket has expired. The application goes on holding it
    // until the activation makes it ask with ticketExists.
    m_backend.expireTicket(t);
    m_backend.clearCalls();
    // Emitted by hand, so the check runs without a real switch between windows.
    emit AppRuntime::instance()->activate();
    QTRY_COMPARE_WITH_TIMEOUT(
        w->alerts(), QStringList{"Fout bij inloggen | Uw ticket is verlopen, meld u opnieuw aan."},
        5000);
    w->shoot("ticket-verlopen");
    // Once, over the view after login, which stays; the procedure runs again below it.
    QCOMPARE(w->operations().count("ticketExists"), 1);
    QVERIFY(w->home());
    // Polled, because the login procedure starts again by itself below the alert and its first
    // call may come a little later.
    QTRY_VERIFY_WITH_TIMEOUT(w->operations().contains("getAuthorities"), 3000);
    // The ticket is held in two places, for the services and for the current user; both have to be
    // emptied.
    QCOMPARE(KorvaneServices::TICKET, Value(QString()));
    QCOMPARE(CurrentUser::ticket, Value(QString()));
    w->closeAlerts();

    // A new login below, then a logout from the view after login: both tickets go at once.
    views::Kelvoran *home = w->home();
    // The view after login stays on top when a ticket expires, so the test takes it away itself to
    // reach the choice screen waiting below.
    w->app->navigator()->pop();
    QVERIFY(w->waitFor(LoginEvents::LOGIN_KEUZE));
    Q_UNUSED(home);
    QVERIFY(w->click("inloggen"));
    QVERIFY(typeCredentials("beoordelaar", Password));
    QVERIFY(w->click("inloggen"));
    QTRY_VERIFY_WITH_TIMEOUT(w->home(), 5000);
    // Read before the logout, which empties it; the expected logoutUser call still has to carry
    // it.
    const QString second = KorvaneServices::TICKET.toString();
    m_backend.clearCalls();
    w->home()->logout();
    QString left;
    // Checked right after logout() returns, with no waiting in between, so the session must be
    // gone before the back-end has answered. On failure, left tells what remained.
    QVERIFY2(testsupport::sessionEnded(&left), qPrintable("left behind: " + left));
    QVERIFY(w->waitFor(LoginEvents::LOGIN_KEUZE));
    // The order matters: logoutUser goes out with the old ticket although the session is already
    // emptied, and the new procedure then asks for the organisations with an empty one.
    QCOMPARE(w->calls().mid(0, 2),
             (QStringList{"logoutUser[\"" + second + "\"]", R"(getAuthorities["",{}])"}));
    // Logging out removes the view after login, so no pop is needed here, unlike after the expired
    // ticket.
    QCOMPARE(w->app->navigator()->views().size(), 1);
    w->shoot("na-afmelden");
}

void TestLoginWalk::pinOfferThenPinLogin()
{
    // In place before the start, since registering with the push provider is the first thing the
    // application does in the list of calls below.
    m_push = std::make_unique<TestPushExtension>();
    PushExtension::setInstance(m_push.get());
    m_backend.exec("UPDATE backend_switches SET value = 'none' WHERE key = 'organisations'");

    // An unregistered device: the password login offers a PIN; the PIN set registers the device.
    QVERIFY(w->start());
    QVERIFY(typeCredentials("beoordelaar", Password));
    QVERIFY(w->click("inloggen"));
    QVERIFY(w->waitFor(LoginEvents::LOGIN_KEUZE_PIN));
    w->shoot("keuze-pin");
    QVERIFY(w->click("instellen"));
    QVERIFY(w->waitFor(LoginEvents::LOGIN_INSTELLEN_PIN));
    // One click is enough for the whole PIN: the keys go to the field that has the focus, and the
    // row passes it on after each digit.
    QVERIFY(w->click("pin_1"));
    w->keys("2468");
    QVERIFY(w->login()->currentScreen()->findChildren<LoginPinRow *>().size() == 2);
    // Both rows have a field called pin_1 and a search over the whole screen gives the one in the
    // first row, so the second is looked up inside pin2.
    QQuickItem *second = findItem(w->control("pin2"), "pin_1");
    QVERIFY(second);
    QTest::mouseClick(w->window(), Qt::LeftButton, {}, w->centre(second));
    w->keys("2468");
    w->shoot("instellen-pin");
    QVERIFY(w->click("doorgaan"));
    QTRY_VERIFY_WITH_TIMEOUT(w->home(), 5000);
    // The registration may still be under way when the view after login is already there, so it is
    // awaited before the full list is compared.
    QTRY_VERIFY_WITH_TIMEOUT(w->operations().contains("registerUserDevice"), 3000);
    // The device is looked up before the login, while registerUserDevice comes last, once the
    // login has succeeded.
    QCOMPARE(w->operations(),
             (QStringList{"registerPushDevice", "isRegisteredUserDevice", "getAuthorities",
                          "loginAsUser", "setActiveUser", "getLicenses", "registerUserDevice"}));
    QVERIFY(w->calls().last().contains(R"("pin":"2468")"));
    // The PIN is stored under a key that ends in the server's name, so each server has its own.
    QCOMPARE(Utils::EncryptedStoreLoad("udp_on_" + LoginWalk::Server).toString(),
             QStringLiteral("2468"));
    // The back-end and the push provider live on through this stop. The same token gives the same
    // identifier, by which the next start recognises the device and shows the PIN form.
    w->stop();

    // The registered device, from a cold start: the PIN form; a wrong PIN, then the right one.
    QVERIFY(w->start());
    QVERIFY(w->waitFor(LoginEvents::LOGIN_PIN));
    w->shoot("pin");
    View *form = w->login()->currentScreen();
    QVERIFY(w->click("pin_1"));
    w->keys("1111");
    QVERIFY(w->click("inloggen"));
    QTRY_COMPARE_WITH_TIMEOUT(
        w->alerts(), QStringList{"Er is een fout opgetreden | De PIN code lijkt niet te kloppen."},
        5000);
    w->shoot("pin-fout");
    w->closeAlerts();
    QVERIFY(w->waitFor(LoginEvents::LOGIN_PIN));
    QVERIFY(w->login()->currentScreen() != form);
    // Drops the start-up calls and the refused attempt, so that first() below is the login with
    // the right PIN.
    m_backend.clearCalls();
    QVERIFY(w->click("pin_1"));
    w->keys("2468");
    QVERIFY(w->click("inloggen"));
    QTRY_VERIFY_WITH_TIMEOUT(w->home(), 5000);
    QCOMPARE(w->calls().first(),
             "loginWithUserDevice[\"" + NotivoService::IDENTIFIER + "\",\"2468\"]");
    // The PIN replaces both getAuthorities and loginAsUser; choosing the entity and fetching the
    // licences go as after a password.
    QCOMPARE(w->operations(), (QStringList{"loginWithUserDevice", "setActiveUser", "getLicenses"}));
}

void TestLoginWalk::pinReset()
{
    // A device registered for the sample assessor, then the reset from the PIN form.
    m_push = std::make_unique<TestPushExtension>();
    PushExtension::setInstance(m_push.get());
    m_backend.exec("UPDATE backend_switches SET value = 'none' WHERE key = 'organisations'");
    // Made directly in the back-end, so the device can be registered without first walking through
    // a password login.
    const QString ticket = m_backend.newTicket(1, 101);
    bool registered = false;
    QVERIFY(w->start());
    // Goes through the application's own services, hence the start just before. The identifier is
    // derived from the push token as the application does it; with another one the next start
    // would not find the device and no PIN form would come.
    KorvaneServices::callAuthenticatie(
        "registerUserDevice",
        List{ticket,
             Record{{"korvane_app_id", 4},
                    {"app_type", "production"},
                    {"identifier", NotivoService::identifierFromToken(m_push->token)},
                    {"pin", "1234"},
                    {"air_capabilities", "os=Linux"}}},
        [&registered](const ResultEvent &) { registered = true; });
    // Waiting here runs the event loop that brings in the answer, and keeps registered alive for
    // the handler that refers to it.
    QTRY_VERIFY_WITH_TIMEOUT(registered, 3000);
    w->stop();
    QVERIFY(w->start());
    QVERIFY(w->waitFor(LoginEvents::LOGIN_PIN));
    QVERIFY(w->click("vergeten"));
    QVERIFY(w->waitFor(LoginEvents::LOGIN_PIN_RESET));
    w->shoot("pin-vergeten");
    // Cleared on the reset screen, so that the list holds nothing but what the press on "resetten"
    // sets off.
    m_backend.clearCalls();
    QVERIFY(w->click("resetten"));
    QVERIFY(w->waitFor(LoginEvents::LOGIN_STANDAARD));
    // The form may appear before the flag has dropped, so the two are awaited separately.
    QTRY_VERIFY_WITH_TIMEOUT(!NotivoService::USER_DEVICE_IS_REGISTERED, 3000);
    QCOMPARE(w->operations(), (QStringList{"unregisterUserDevice", "getAuthorities"}));
    QCOMPARE(w->calls().first(),
             "unregisterUserDevice[{\"device\":{\"identifier\":\"" + NotivoService::IDENTIFIER
                 + "\"}}]");
}

void TestLoginWalk::silentPushProvider()
{
    m_push = std::make_unique<TestPushExtension>();
    // The provider never answers, so the login can go on only when its own waiting time runs out.
    m_push->answer = TestPushExtension::Answer::Silence;
    PushExtension::setInstance(m_push.get());
    m_backend.exec("UPDATE backend_switches SET value = 'none' WHERE key = 'organisations'");
    QVERIFY(w->start());
    QElapsedTimer clock;
    clock.start();
    QTRY_VERIFY_WITH_TIMEOUT(w->login()->busy(), 3000);
    w->shoot("wachten");
    // While it waits, the hidden stack of child screens is not made yet; it is once the wait ends.
    QQuickItem *stackLook = findItem(w->login()->item(), QStringLiteral("sv"));
    QVERIFY(stackLook);
    QCOMPARE(stackLook->property("status").toInt(), 0); // Loader.Null
    // The longer limit leaves room for the full push wait before the form can appear. stackLook is
    // the same item as before, so its status shows the change from empty to loaded.
    QVERIFY(w->waitFor(LoginEvents::LOGIN_STANDAARD, 6000));
    QCOMPARE(stackLook->property("status").toInt(), 1); // Loader.Ready
    // The clock starts after start() has returned, when the wait may already be running, so the
    // measured time can fall short of PushWaitMs; 600 ms of that is accepted.
    QVERIFY2(clock.elapsed() >= LoginView::PushWaitMs - 600,
             qPrintable(QString::number(clock.elapsed())));
    // Without an answer from the provider there is no device to register or look up, so neither
    // call may appear.
    QCOMPARE(w->operations(), QStringList{"getAuthorities"});
}

// The notice that the drawn panel shows now, "title | message", read from its selected row,
// when the panel stands in the login view's look and has slid down into sight.
static QString noticeOnScreen(LoginWalk &w)
{
    LoginView *view = w.login();
    QQuickItem *panel = view ? findItem(view->item(), QStringLiteral("notifierPanel")) : nullptr;
    // Measured at the bottom edge in scene coordinates: a panel 80 high at y -80 ends at 0 and
    // counts as out of sight, at y -30 it ends at 50 and counts as shown.
    if (!panel || !panel->isVisible() || panel->mapToScene(QPointF(0, panel->height())).y() <= 0)
        return QString();
    // The rows are named after their index, so row 2 is looked up as "notice2".
    const int row = Utils::notifier()->currentIndex();
    QQuickItem *shown = findItem(panel, QStringLiteral("notice%1").arg(row));
    QQuickItem *label = findItem(shown, QStringLiteral("label"));
    QQuickItem *message = findItem(shown, QStringLiteral("message"));
    if (!label || !message || !label->isVisible())
        return QString();
    // Cuts the title at the first " (", so "Nieuwe versie (2)" reads as "Nieuwe versie" and a
    // count behind the title does not matter.
    return label->property("text").toString().section(QStringLiteral(" ("), 0, 0)
        + QStringLiteral(" | ") + message->property("text").toString();
}

void TestLoginWalk::newVersionNotice()
{
    // The configuration offers 1.5.0 to an application at 1.0.0, which it still allows.
    QByteArray config = m_backend.file("apps/kelvoran.xml");
    // QByteArray::replace changes nothing when the text is not found; the file would then still
    // offer 1.0.0 and the notice would fail to come.
    config.replace("<currentVersionNumber>1.0.0</currentVersionNumber>",
                   "<currentVersionNumber>1.5.0</currentVersionNumber>");
    m_backend.setFile("apps/kelvoran.xml", config);
    // Compared letter for letter with what the application shows, spelling included.
    const QString notice =
        QStringLiteral("Nieuwe versie | Er is een nieuwe versie beschikbaar! De nieuwe vesie "
                       "1.5.0 vervangt versie 1.0.0.");
    QVERIFY(w->start());
    QVERIFY(w->waitFor(LoginEvents::LOGIN_KEUZE));
    QTRY_COMPARE_WITH_TIMEOUT(noticeOnScreen(*w), notice, 2000);
    const Value last = Utils::notifier()->getLastItem();
    QCOMPARE(last["type"].toInt(), int(Notifier::NOTIFY_INFORMATION));
    w->shoot("nieuwe-versie");

    // Every new login view checks again: after a login and a logout the notice is back on screen.
    QVERIFY(w->click("inloggen"));
    QVERIFY(typeCredentials("beoordelaar", Password));
    QVERIFY(w->click("inloggen"));
    QTRY_VERIFY_WITH_TIMEOUT(w->home(), 5000);
    // Taken before the logout. The list keeps the earlier notices, so exactly one more shows that
    // the new login view checked once.
    const int before = Utils::notifier()->notifications().length();
    w->home()->logout();
    QVERIFY(w->waitFor(LoginEvents::LOGIN_KEUZE));
    QTRY_COMPARE_WITH_TIMEOUT(noticeOnScreen(*w), notice, 2000);
    QCOMPARE(Utils::notifier()->notifications().length(), before + 1);
    w->shoot("nieuwe-versie-na-afmelden");
}

// The login road as a screen reader walks it: on each screen the controls it finds (role, name,
// enabled and checked state, press action; a row with its description) and the press that
// takes the road on. On the view after login a notice leaves the action bar and the tabs within
// reach.
void TestLoginWalk::accessibleLoginRoad()
{
    // Present on every screen of this road, and first in each expected list.
    const QString exit = QStringLiteral("button 'Applicatie afsluiten' press");
    QVERIFY(w->start());
    QVERIFY(w->waitFor(LoginEvents::LOGIN_KEUZE));
    QCOMPARE(w->heard(),
             (QStringList{exit, "button 'Dienst kiezen' press", "button 'Inloggen' press",
                          "button 'Inloggen via organisatie' press"}));
    QCOMPARE(a11y::find(w->window(), "Dienst kiezen")->text(QAccessible::Description),
             LoginWalk::Server);

    // The server choice names the servers; the chosen one is selected. Its press goes back.
    QVERIFY(w->press("Dienst kiezen"));
    QVERIFY(w->waitFor(LoginEvents::LOGIN_KEUZE_SERVER));
    QCOMPARE(w->heard(),
             (QStringList{exit, "listitem 'Kelvoran Oefen' press",
                          "listitem 'Kelvoran Acceptatie' press"}));
    // The selected state is not part of the texts that heard() gives, so it is asked from the item
    // itself.
    QVERIFY(a11y::find(w->window(), LoginWalk::Server, QAccessible::ListItem)->state().selected);
    QVERIFY(w->press(LoginWalk::Server, QAccessible::ListItem));
    QVERIFY(w->waitFor(LoginEvents::LOGIN_KEUZE));

    // The organisations with their descriptions, markup left out; Annuleren goes back.
    QVERIFY(w->press("Inloggen via organisatie"));
    QVERIFY(w->waitFor(LoginEvents::LOGIN_KEUZE_ORGANISATIE));
    QCOMPARE(
        w->heard(),
        (QStringList{exit,
                     "listitem 'Veiligheidsregio Waterland-Oost' press | Brandweer Waterland-Oost",
                     "listitem 'Brandweer Heuvelrug Zuid' press | Brandweer Heuvelrug Zuid",
                     "listitem 'Oefencentrum De Vlam' press | Regionaal oefencentrum",
                     "button 'Annuleren' press"}));
    QVERIFY(w->press("Annuleren"));
    QVERIFY(w->waitFor(LoginEvents::LOGIN_KEUZE));

    // The credentials: "Inloggen" disabled until both fields are filled.
    QVERIFY(w->press("Inloggen"));
    QVERIFY(w->waitFor(LoginEvents::LOGIN_STANDAARD));
    // The entries 0 to 3 of the form, the same before and after typing. The checkbox follows as 4
    // and "Inloggen" as 5, the position that at(5) reads below.
    const QStringList fields{exit, "button 'Dienst kiezen' press", "text 'Gebruikersnaam'",
                             "text 'Wachtwoord'"};
    QCOMPARE(w->heard(),
             fields
                 + QStringList({"checkbox 'Loginggevens onthouden' unchecked press",
                                "button 'Inloggen' disabled press",
                                "button 'Wachtwoord vergeten?' press"}));
    QVERIFY(w->type("user_name", "meervoudig"));
    QCOMPARE(w->heard().at(5), QStringLiteral("button 'Inloggen' disabled press"));
    QVERIFY(w->type("password", Password));
    QVERIFY(w->press("Loginggevens onthouden"));
    QCOMPARE(w->heard(),
             fields
                 + QStringList({"checkbox 'Loginggevens onthouden' checked press",
                                "button 'Inloggen' press", "button 'Wachtwoord vergeten?' press"}));
    QVERIFY(w->press("Inloggen", QAccessible::Button));

    // The entities, then the tenants, each with its description.
    QVERIFY(w->waitFor(LoginEvents::LOGIN_KEUZE_ENTITEIT));
    QCOMPARE(w->heard(),
             (QStringList{exit, "listitem 'Beoordelaar Noordhaven' press | Post Noordhaven",
                          "listitem 'Instructeur Lindeveld' press | Instructeur Lindeveld"}));
    QVERIFY(w->press("Instructeur Lindeveld"));
    QVERIFY(w->waitFor(LoginEvents::LOGIN_KEUZE_LICENTIE));
    // The login's own tenant is a button, the other one a row in the list, so the two differ in
    // role and only the row has a description.
    QCOMPARE(w->heard(),
             (QStringList{exit, "button 'Kazerne Noordhaven' press",
                          "listitem 'Kazerne Lindeveld' press | Vakbekwaamheid Lindeveld"}));
    QVERIFY(w->press("Kazerne Lindeveld", QAccessible::ListItem));
    QTRY_VERIFY_WITH_TIMEOUT(w->home(), 5000);

    // A notice on the view after login slides down under its bars: "Afmelden" still logs out.
    QQuickItem *look = w->home()->item();
    QQuickItem *tabs = findItem(look, "bbTabs");
    QVERIFY(tabs);
    Utils::notify(Record{{"title", "Opgeslagen"}, {"message", "De beoordeling is opgeslagen."}});
    // Both conditions are needed: before the slide begins nothing is playing either, and only y 0
    // tells that the panel has arrived.
    QTRY_VERIFY_WITH_TIMEOUT(!Utils::notifier()->isPlaying() && Utils::notifier()->y() == 0, 2000);
    QQuickItem *panel = findItem(Utils::notifier()->item(), "notifierPanel");
    QVERIFY(panel && panel->isVisible());
    // Panel and tabs sit in different parents, so their edges can only be compared in scene
    // coordinates.
    QCOMPARE(panel->mapToScene(QPointF(0, 0)).y(),
             tabs->mapToScene(QPointF(0, tabs->height())).y());
    w->shoot("melding-onder-tabs");
    QQuickItem *logout = findItem(look, "logoutButton");
    QVERIFY(logout);
    // A real click at the button's place and not its press action: a notice lying over the button
    // would catch the click, and the logout would not follow.
    QTest::mouseClick(w->window(), Qt::LeftButton, {}, w->centre(logout));
    QVERIFY(w->waitFor(LoginEvents::LOGIN_KEUZE));
}

// The PIN screens as a screen reader finds them: the second row and "Doorgaan" disabled until
// the first row is complete and the second equals it; "Inloggen" disabled until four digits.
void TestLoginWalk::accessiblePinRoad()
{
    m_push = std::make_unique<TestPushExtension>();
    PushExtension::setInstance(m_push.get());
    m_backend.exec("UPDATE backend_switches SET value = 'none' WHERE key = 'organisations'");
    const QString exit = QStringLiteral("button 'Applicatie afsluiten' press");
    // The four fields of one PIN row as heard. The state is appended as given, so it needs its own
    // leading space: digits(" disabled") begins with "text 'PIN cijfer 1' disabled".
    auto digits = [](const QString &state) {
        QStringList out;
        for (int i = 1; i <= 4; ++i)
            out << QStringLiteral("text 'PIN cijfer %1'%2").arg(i).arg(state);
        return out;
    };

    QVERIFY(w->start());
    QVERIFY(typeCredentials("beoordelaar", Password));
    QVERIFY(w->press("Inloggen", QAccessible::Button));
    QVERIFY(w->waitFor(LoginEvents::LOGIN_KEUZE_PIN));
    QCOMPARE(w->heard(),
             (QStringList{exit, "button 'PIN code instellen' press",
                          "button 'Inloggen zonder PIN code' press"}));
    QVERIFY(w->press("PIN code instellen"));
    QVERIFY(w->waitFor(LoginEvents::LOGIN_INSTELLEN_PIN));
    const QString go = QStringLiteral("button 'Doorgaan'");
    QCOMPARE(w->heard(),
             QStringList{exit} + digits("") + digits(" disabled")
                 + QStringList{go + " disabled press"});
    // Into the first PIN row, once it is laid out (its fields side by side).
    auto typePin = [this](const QString &pin) {
        // Until the row is laid out its fields lie on top of each other, and a click on the first
        // could land on another. The comma expression drops what keys() returns and lets the chain
        // end in true.
        return QTest::qWaitFor(
                   [this] { return w->control("pin_4")->x() > w->control("pin_1")->x(); }, 1000)
            && w->click("pin_1") && (w->keys(pin), true);
    };
    QVERIFY(typePin("2468"));
    // A complete first row unlocks the second, but "Doorgaan" stays disabled until the second
    // holds the same digits.
    QTRY_COMPARE_WITH_TIMEOUT(
        w->heard(),
        QStringList{exit} + digits("") + digits("") + QStringList{go + " disabled press"}, 2000);
    QTest::mouseClick(w->window(), Qt::LeftButton, {},
                      w->centre(findItem(w->control("pin2"), "pin_1")));
    w->keys("2468");
    QCOMPARE(w->heard().last(), go + " press");
    QVERIFY(w->press("Doorgaan"));
    QTRY_VERIFY_WITH_TIMEOUT(w->home(), 5000);
    w->stop();

    // The registered device: the PIN form, and the way to forget the PIN and back.
    QVERIFY(w->start());
    QVERIFY(w->waitFor(LoginEvents::LOGIN_PIN));
    // Two buttons and four digits make entries 0 to 5, so "Inloggen" is at 6 in the checks below.
    const QStringList pinForm = QStringList{exit, "button 'Dienst kiezen' press"} + digits("");
    QCOMPARE(w->heard(),
             pinForm
                 + QStringList(
                     {"button 'Inloggen' disabled press", "button 'PIN code vergeten?' press"}));
    QVERIFY(typePin("246"));
    QCOMPARE(w->heard().at(6), QStringLiteral("button 'Inloggen' disabled press"));
    // No new click: the focus is already on the fourth field after three digits, and this last one
    // enables the button.
    w->keys("8");
    QCOMPARE(w->heard().at(6), QStringLiteral("button 'Inloggen' press"));
    QVERIFY(w->press("PIN code vergeten?"));
    QVERIFY(w->waitFor(LoginEvents::LOGIN_PIN_RESET));
    QCOMPARE(w->heard(),
             (QStringList{exit, "button 'PIN code resetten' press", "button 'Annuleren' press"}));
    QVERIFY(w->press("Annuleren"));
    QVERIFY(w->waitFor(LoginEvents::LOGIN_PIN));
    QVERIFY(typePin("2468"));
    QVERIFY(w->press("Inloggen", QAccessible::Button));
    QTRY_VERIFY_WITH_TIMEOUT(w->home(), 5000);
}

// While the login waits, a screen reader hears why; a refusal's alert takes the focus on OK,
// Tab stays inside it, and Enter closes it, back to a fresh form.
void TestLoginWalk::accessibleBusyAndRefusal()
{
    m_push = std::make_unique<TestPushExtension>();
    // Silence holds the login in its waiting state long enough to hear the label before the form
    // comes.
    m_push->answer = TestPushExtension::Answer::Silence;
    PushExtension::setInstance(m_push.get());
    m_backend.exec("UPDATE backend_switches SET value = 'none' WHERE key = 'organisations'");
    QVERIFY(w->start());
    QTRY_VERIFY_WITH_TIMEOUT(w->login()->busy(), 3000);
    QTRY_VERIFY_WITH_TIMEOUT(
        a11y::controls(w->window(), true).contains("label 'Een ogenblik geduld a.u.b...'"), 2000);
    QVERIFY(a11y::find(w->window(), "Bezig met aanmelden"));

    QVERIFY(w->waitFor(LoginEvents::LOGIN_STANDAARD, 6000));
    QVERIFY(typeCredentials("beoordelaar", "verkeerd"));
    QVERIFY(w->press("Inloggen", QAccessible::Button));
    QTRY_COMPARE_WITH_TIMEOUT(w->alerts().size(), 1, 5000);
    QAccessibleInterface *alert =
        a11y::find(w->window(), "Er is een fout opgetreden", QAccessible::AlertMessage);
    QVERIFY(alert);
    QCOMPARE(alert->text(QAccessible::Description),
             QStringLiteral("De gebruikersnaam en wachtwoord lijken niet te kloppen."));
    QTRY_COMPARE_WITH_TIMEOUT(w->window()->activeFocusItem()->objectName(),
                              QStringLiteral("btn_ok"), 1000);
    // An alert can be the shared one or belong to a view, so the shared one is tried first and
    // then the views are searched for one that is open.
    QObject *popup = Alert::shared()->isOpen() ? Alert::shared()->popup() : nullptr;
    for (View *v : w->app->navigator()->views())
        for (Alert *a : v->findChildren<Alert *>())
            if (a->isOpen())
                popup = a->popup();
    QVERIFY(popup);
    // The popup is held as a plain QObject, so whether the focus lies inside it is judged by its
    // content item.
    auto *content = qvariant_cast<QQuickItem *>(popup->property("contentItem"));
    // Tabs several times, as the focus has to come round within the alert and must not slip to the
    // form below on a later step.
    for (int i = 0; i < 4; ++i) {
        QTest::keyClick(w->window(), Qt::Key_Tab);
        QVERIFY2(content->isAncestorOf(w->window()->activeFocusItem()),
                 qPrintable(w->window()->activeFocusItem()->objectName()));
    }
    QTest::keyClick(w->window(), Qt::Key_Return);
    QTRY_VERIFY_WITH_TIMEOUT(w->alerts().isEmpty(), 1000);
    QVERIFY(w->waitFor(LoginEvents::LOGIN_STANDAARD));
}

// Makes the application object and runs the slots. The moc file is included below because the
// Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(TestLoginWalk)
#include "tst_login_walk.moc"
