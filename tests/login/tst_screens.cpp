// The login child screens, each on its own with a data record: which control raises which event
// with which data, which controls are disabled after use, the placeholder rule, the remember
// switch, and screenshots at 360x640 and 1024x768.

#include "choicescreens.h"
#include "kelvoranbackend.h"
#include "korvaneservices.h"
#include "loginkeuzeorganisatie.h"
#include "loginstandaard.h"
#include "pinscreens.h"
#include "runtime/guard.h"
#include "runtime/navigator.h"
#include "runtime/resourcebundles.h"
#include "store/encryptedstore.h"
#include "utils.h"

#include <QAccessible>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include "accessibility.h"
#include "quickitems.h"
#include "screenwindow.h"

namespace {

// The screen comes without a parent, so the caller owns it: checkEvents() hands it to an Owner,
// while checkTexts() puts it in a unique_ptr. An id that is not in the table gives null. A screen
// class needs an invokable constructor that works without arguments, because newInstance() finds
// constructors through the meta-object. A new screen has to be entered here before the tests can
// make it.
LoginBaseView *makeScreen(const QString &id)
{
    // Built at the first call and kept for later ones. The keys are the LoginEvents ids, the same
    // strings that eventRows and textRows spell out as literals, so a renamed id has to change in
    // both places.
    static const QHash<QString, const QMetaObject *> classes = {
        {LoginEvents::LOGIN_KEUZE, &LoginKeuze::staticMetaObject},
        {LoginEvents::LOGIN_KEUZE_ORGANISATIE, &LoginKeuzeOrganisatie::staticMetaObject},
        {LoginEvents::LOGIN_STANDAARD, &LoginStandaard::staticMetaObject},
        {LoginEvents::LOGIN_KEUZE_SERVER, &LoginKeuzeServer::staticMetaObject},
        {LoginEvents::LOGIN_KEUZE_PIN, &LoginKeuzePin::staticMetaObject},
        {LoginEvents::LOGIN_PIN, &LoginPin::staticMetaObject},
        {LoginEvents::LOGIN_INSTELLEN_PIN, &LoginInstellenPin::staticMetaObject},
        {LoginEvents::LOGIN_WACHTWOORD_AANVRAAG, &LoginWachtwoordAanvraag::staticMetaObject},
        {LoginEvents::LOGIN_KEUZE_LICENTIE, &LoginKeuzeLicentie::staticMetaObject},
        {LoginEvents::LOGIN_KEUZE_ENTITEIT, &LoginKeuzeEntiteit::staticMetaObject},
        {LoginEvents::LOGIN_PIN_RESET, &LoginPinVergeten::staticMetaObject},
    };
    // For a missing key value() returns a default-constructed pointer, which is null, and the next
    // line passes that on as a null screen.
    const QMetaObject *type = classes.value(id);
    return type ? qobject_cast<LoginBaseView *>(type->newInstance()) : nullptr;
}

// Records every event that reaches an owner above the screen, as "TYPE {json}".
class Owner : public Component
{
public:
    // In order of arrival. checkEvents() relies on the layout of an entry: the first blank ends
    // the type and what follows is JSON, as in REGISTER_PIN {"pin":"1234"}. Tests that run several
    // phases clear the list between them.
    QStringList seen;
    Owner()
    {
        // The event passes through the Owner's own namedEvent signal, so the screen has to be a
        // child of the Owner before a step raises anything. Events whose origin is the Owner
        // itself are left out, which keeps the list to what came from below.
        connect(this, &Component::namedEvent, this,
                [this](const QString &type, const Value &data, const QString &, Component *origin) {
                    if (origin != this)
                        seen << type + u' ' + QString::fromUtf8(data.toJsonText());
                });
    }
};

} // namespace

// QtTest runs the private slots in order of declaration. A slot X_data() fills the table for X(),
// and X() then runs once per row with init() before and cleanup() after it. The data slot itself
// runs before init(), so a row can hold ids and texts but can't rely on the store or the server
// list that init() sets up.
class TestScreens : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void placeholderRule_data();
    void placeholderRule();
    // One pair of slots per screen, so that a run can be limited to one screen by its function
    // name. The data slot picks the screen's rows out of eventRows, and the shared checkEvents()
    // plays whichever row is current.
    void keuzeEvents_data() { eventColumns("LOGIN_KEUZE"); }
    void keuzeEvents() { checkEvents(); }
    void serverEvents_data() { eventColumns("LOGIN_KEUZE_SERVER"); }
    void serverEvents() { checkEvents(); }
    void entiteitEvents_data() { eventColumns("LOGIN_KEUZE_ENTITEIT"); }
    void entiteitEvents() { checkEvents(); }
    void licentieEvents_data() { eventColumns("LOGIN_KEUZE_LICENTIE"); }
    void licentieEvents() { checkEvents(); }
    void keuzePinEvents_data() { eventColumns("LOGIN_KEUZE_PIN"); }
    void keuzePinEvents() { checkEvents(); }
    void instellenPinEvents_data() { eventColumns("LOGIN_INSTELLEN_PIN"); }
    void instellenPinEvents() { checkEvents(); }
    void pinEvents_data() { eventColumns("LOGIN_PIN"); }
    void pinEvents() { checkEvents(); }
    void pinVergetenEvents_data() { eventColumns("LOGIN_PIN_RESET"); }
    void pinVergetenEvents() { checkEvents(); }
    void wachtwoordEvents_data() { eventColumns("LOGIN_WACHTWOORD_AANVRAAG"); }
    void wachtwoordEvents() { checkEvents(); }
    void standaardEvents_data() { eventColumns("LOGIN_STANDAARD"); }
    void standaardEvents() { checkEvents(); }
    void organisatieEvents_data() { eventColumns("LOGIN_KEUZE_ORGANISATIE"); }
    void organisatieEvents() { checkEvents(); }
    void titlesAndInfo();
    // The same arrangement for the texts: textColumns() takes the screen's rows from textRows and
    // checkTexts() looks up one text per row, on a new screen each time.
    void standaardTexts_data() { textColumns("LOGIN_STANDAARD"); }
    void standaardTexts() { checkTexts(); }
    void serverTexts_data() { textColumns("LOGIN_KEUZE_SERVER"); }
    void serverTexts() { checkTexts(); }
    void keuzeTexts_data() { textColumns("LOGIN_KEUZE"); }
    void keuzeTexts() { checkTexts(); }
    void entiteitTexts_data() { textColumns("LOGIN_KEUZE_ENTITEIT"); }
    void entiteitTexts() { checkTexts(); }
    void licentieTexts_data() { textColumns("LOGIN_KEUZE_LICENTIE"); }
    void licentieTexts() { checkTexts(); }
    void keuzePinTexts_data() { textColumns("LOGIN_KEUZE_PIN"); }
    void keuzePinTexts() { checkTexts(); }
    void instellenPinTexts_data() { textColumns("LOGIN_INSTELLEN_PIN"); }
    void instellenPinTexts() { checkTexts(); }
    void pinTexts_data() { textColumns("LOGIN_PIN"); }
    void pinTexts() { checkTexts(); }
    void pinVergetenTexts_data() { textColumns("LOGIN_PIN_RESET"); }
    void pinVergetenTexts() { checkTexts(); }
    void wachtwoordTexts_data() { textColumns("LOGIN_WACHTWOORD_AANVRAAG"); }
    void wachtwoordTexts() { checkTexts(); }
    void organisatieTexts_data() { textColumns("LOGIN_KEUZE_ORGANISATIE"); }
    void organisatieTexts() { checkTexts(); }
    void licenceScreen_data();
    void licenceScreen();
    void serverScreenChoosesServer();
    void credentialsRememberAndReset();
    void credentialsLoginAsField();
    void pinResetKeepsRememberSwitch();
    void credentialsTypedInTheWindow();
    void passwordNeverInTheClear_data();
    void passwordNeverInTheClear();
    void credentialsPinchByItsVerticalScale_data();
    void credentialsPinchByItsVerticalScale();
    void screenshots_data();
    void screenshots();
    void serverWithoutLogo_data();
    void serverWithoutLogo();
    void rowsWrapAndDescribe();
    void disabledAfterUse_data();
    void disabledAfterUse();

private:
    // These helpers stand outside the slots section, since QtTest would otherwise run them as
    // tests of their own.
    void eventColumns(const QString &id);
    void checkEvents();
    void textColumns(const QString &id);
    void checkTexts();
    Record dataRecord() const;
    void run(LoginBaseView *screen, const QString &script);

    // Started once in initTestCase() and shared by the tests. Its base URL is known at run time
    // only, so init() and dataRecord() read it when they build their addresses.
    std::unique_ptr<KelvoranBackend> m_backend;
    // Parent of the store's data and key directories. init() empties it before each test, so
    // nothing that one test stores is seen by the next.
    QTemporaryDir m_storeDir;
    Navigator m_nav;
    // Errors that reached Guard's handler during the current test. init() clears the list, and a
    // test that leaves something in it fails in cleanup(), even when its own checks passed.
    QStringList m_uncaught;
};

// Runs once, before the other slots. A failing check here makes QtTest skip the tests, which is
// wanted, since the server addresses they use come from the back-end.
void TestScreens::initTestCase()
{
    // Comes first, so that whatever asks for a standard path afterwards gets Qt's test location
    // and the user's own files stay untouched.
    QStandardPaths::setTestModeEnabled(true);
    Navigator::setCurrent(&m_nav);
    // Dutch has to lead the chain: textRows and literals such as "Gebruikersnaam" in the tests are
    // the Dutch texts, and with another first locale they would not match.
    ResourceBundles::setLocaleChain({"nl_NL", "en_US"});
    m_backend = std::make_unique<KelvoranBackend>();
    QString error;
    QVERIFY2(m_backend->start(0, QString(), QString(), &error), qPrintable(error));
}

// Runs before each test function and each data row. The store, the server list, the chosen server
// and the licence are process-wide, so they are put back here rather than at the end of a test: a
// failed check returns early and would skip such a restore.
void TestScreens::init()
{
    // Removes the directory itself along with its contents. The new store below therefore starts
    // with neither a data nor a key directory.
    QDir(m_storeDir.path()).removeRecursively();
    EncryptedStore::Options o;
    o.dataDir = m_storeDir.filePath("data");
    o.keyDir = m_storeDir.filePath("keys");
    // Keeps the tests independent of the desktop's keychain; the options name a key directory
    // under the temporary one instead.
    o.useKeychain = false;
    EncryptedStore::setShared(std::make_unique<EncryptedStore>(o));
    // credentialsRememberAndReset() switches this off for a while. Setting it here covers the case
    // where that test stops before it switches it on again.
    Utils::encryptedLocalStoreSupported = true;
    const QString base = m_backend->baseUrl().toString();
    // The order matters, because steps and checks address servers by index: 0 is "Kelvoran Oefen",
    // the chosen one, and 1 is "Kelvoran Acceptatie". serverWithoutLogo() replaces the whole list,
    // and this assignment undoes that for the next row.
    KorvaneServices::WEBSERVICES =
        List{Record{{"name", "Kelvoran Oefen"},
                    {"base", base},
                    {"status", "status/oefen.xml"},
                    {"image", base + "images/oefen.png"},
                    {"korvane_services", Record{{"base_url", base + "services/oefen/"}}}},
             Record{{"name", "Kelvoran Acceptatie"},
                    {"base", base},
                    {"status", "status/acceptatie.xml"},
                    {"image", base + "images/acceptatie.png"},
                    {"korvane_services", Record{{"base_url", base + "services/acceptatie/"}}}}};
    // Equals the name of entry 0, which is why serverScreenChoosesServer() expects index 0 to be
    // preselected and screenshots() expects images/oefen.png as the logo.
    KorvaneServices::APP_WEBSERVICE = "Kelvoran Oefen";
    // Matches the first licence of dataRecord(). By default that licence is the caption of the
    // standard button, and the other two fill the list.
    KorvaneServices::LICENSE_ID = 101;
    m_uncaught.clear();
    // The handler captures this test object, so cleanup() has to take it out again.
    Guard::setUncaughtErrorHandler([this](const QString &e) { m_uncaught << e; });
}

// Runs after each test and data row, also after a failed one. The check stands last because a
// failing QVERIFY2 returns from the function, and the monitor would then keep running and the
// handler stay installed.
void TestScreens::cleanup()
{
    KorvaneServices::stopServerStatusMonitor();
    Guard::setUncaughtErrorHandler({});
    QVERIFY2(m_uncaught.isEmpty(), qPrintable(m_uncaught.join(u'\n')));
}

// One record serves all the screens, each test passing it to setData() before createChildren().
// The server list is read from WEBSERVICES at the moment of the call, so a test that changes the
// servers has to do so first, as serverWithoutLogo() does. The URLs point to the local back-end.
Record TestScreens::dataRecord() const
{
    List servers;
    for (const Value &s : KorvaneServices::WEBSERVICES.items())
        servers.append(s);
    const QString base = m_backend->baseUrl().toString();
    // The licence ids are mixed on purpose: 101 and 103 are numbers, "102" is text.
    // licenceScreen() sets the number 102 and expects the text id to match it. The null user_name
    // stands for a login in which no name was entered yet.
    return Record{{"servers", servers},
                  {"licenses",
                   List{Record{{"id", 101},
                               {"group_name", "Kazerne Noordhaven"},
                               {"description", "Vakbekwaamheid Noordhaven"}},
                        Record{{"id", "102"},
                               {"group_name", "Kazerne Lindeveld"},
                               {"description", "Vakbekwaamheid Lindeveld"}},
                        Record{{"id", 103},
                               {"group_name", "Oefencentrum Zuid"},
                               {"description", "Regionale oefeningen"}}}},
                  {"entiteiten",
                   List{Record{{"name", "Beoordelaar Noordhaven"},
                               {"icon", ""},
                               {"description", "Kazerne Noordhaven"}},
                        Record{{"name", "Beoordelaar Lindeveld"},
                               {"icon", ""},
                               {"description", "Kazerne Lindeveld"}}}},
                  {"authorities",
                   List{Record{{"name", "Veiligheidsregio Waterland-Oost"},
                               {"icon", ""},
                               {"description", "Brandweer Waterland-Oost"},
                               {"url", base + "sso/login?auth=waterland"}},
                        Record{{"name", "Brandweer Heuvelrug Zuid"},
                               {"icon", ""},
                               {"description", "Brandweer Heuvelrug Zuid"},
                               {"url", base + "sso/login?auth=heuvelrug"}}}},
                  {"user_name", Value::null()}};
}

// Steps: "click:NAME", "type:FIELD:TEXT" (focus in, type, focus out), "pin:ROW:DIGITS" (each field
// in turn), "select:LIST:INDEX" / "tap:LIST:INDEX", "toggle:NAME", "logo", "enter:FIELD".
void TestScreens::run(LoginBaseView *screen, const QString &script)
{
    // Splitting an empty string would still give one empty step, which would end in the "unknown
    // step" failure below. Rows that only look at the fresh screen pass an empty script.
    if (script.isEmpty())
        return;
    // Blanks separate steps and colons separate their parts, so neither can stand in a text as it
    // is. A blank is written %20 and decoded after both splits: type:user_name:%20jansen%20
    // becomes the text " jansen " with its outer blanks kept. There is no such spelling for a
    // colon.
    for (const QString &step : script.split(' ')) {
        QStringList p = step.split(':');
        for (QString &part : p)
            part.replace("%20", " ");
        // value() gives an empty string for a part that is absent, so short steps such as "logo"
        // or "click:inloggen" need no special case.
        const QString verb = p.value(0), name = p.value(1), arg = p.value(2);
        // Calls the screen's handler directly, whether or not the logo is armed. The screen itself
        // has to ignore the tap when it is not, and the "logo disarmed" rows check that no event
        // comes.
        if (verb == "logo") {
            screen->logoTapped();
        } else if (verb == "click") {
            // Controls are found by object name and type at any depth below the screen. When one
            // is missing, QVERIFY2 marks the test as failed but returns from run() alone; the
            // caller goes on with its checks.
            auto *button = screen->findChild<LoginButton *>(name);
            QVERIFY2(button, qPrintable(step));
            // Also called on disabled buttons. Rows such as "pin: three digits" count on such a
            // click raising nothing.
            button->click();
        } else if (verb == "type" || verb == "enter") {
            auto *field = screen->findChild<LoginTextField *>(name);
            QVERIFY2(field, qPrintable(step));
            // Focus has to come before the typing, since it is what empties a field that shows its
            // placeholder. A field with a real value keeps it and the text is added behind:
            // "geheim" followed by type:password:anders gives "geheimanders".
            field->focusIn();
            // One character at a time, as keys would arrive, so that the screen reacts to each
            // intermediate text too.
            for (QChar c : arg)
                field->typeText(QString(c));
            // Enter is sent while the field still has the focus, as on a real keyboard. Leaving
            // the field first would test another order of events.
            if (verb == "enter")
                field->enter();
            field->focusOut();
        } else if (verb == "pin") {
            auto *row = screen->findChild<LoginPinRow *>(name);
            QVERIFY2(row, qPrintable(step));
            // A PIN row has four fields with one digit in each. pin:pin:081 fills fields 0 to 2
            // and leaves field 3 empty, which is how the incomplete PIN is made; digits after the
            // fourth are dropped. The fields get no focusOut.
            for (int i = 0; i < arg.size() && i < 4; ++i) {
                row->field(i)->focusIn();
                row->field(i)->typeText(QString(arg[i]));
            }
        } else if (verb == "select" || verb == "tap") {
            // Both verbs do the same; the rows use "tap" for the servers and "select" for the
            // other lists. An index that is absent or not a number reads as 0.
            auto *list = screen->findChild<LoginList *>(name);
            QVERIFY2(list, qPrintable(step));
            list->tap(arg.toInt());
        } else if (verb == "toggle") {
            auto *toggle = screen->findChild<LoginToggleSwitch *>(name);
            QVERIFY2(toggle, qPrintable(step));
            toggle->toggle();
        } else {
            // A misspelt verb fails the test. Without this branch the step would be skipped, and a
            // row that expects no events would pass for the wrong reason.
            QFAIL(qPrintable("unknown step " + step));
        }
    }
}

// The last two rows mark the borders of the rule: the comparison with the placeholder is exact, so
// "Gebruikersnaam" counts as not entered while "Gebruikersnaam " with one blank more counts as
// entered. A user really called like the placeholder would be taken as no input.
void TestScreens::placeholderRule_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("entered");
    QTest::newRow("empty") << "" << false;
    QTest::newRow("placeholder text") << "Gebruikersnaam" << false;
    QTest::newRow("real text") << "jansen" << true;
    QTest::newRow("placeholder with a blank more") << "Gebruikersnaam " << true;
}

// Looks at the rule from two sides: what entered() says about a text that was set, and how the
// text changes when the focus comes and goes.
void TestScreens::placeholderRule()
{
    QFETCH(QString, text);
    QFETCH(bool, entered);
    LoginStandaard screen;
    screen.createChildren();
    LoginTextField *user = screen.userNameField();
    // Compared with the resource bundle as well as with the literal. The first shows that the
    // field takes its placeholder from there, the second that the bundle really delivers the Dutch
    // text.
    QCOMPARE(user->placeholder(), ResourceBundles::getString("LocalizedStrings", "USER_NAME"));
    QCOMPARE(user->placeholder(), QStringLiteral("Gebruikersnaam"));
    QCOMPARE(user->text(), user->placeholder()); // a fresh form shows the placeholder
    // setText() bypasses the focus handling, so the placeholder text can be put in as if it were
    // input.
    user->setText(text);
    QCOMPARE(user->entered(), entered);
    // Focus empties a field that shows its placeholder; leaving it empty shows it again.
    user->setText(user->placeholder());
    user->focusIn();
    QCOMPARE(user->text(), QString());
    user->focusOut();
    QCOMPARE(user->text(), user->placeholder());
}

namespace {
// Which control raises which event with which data, and which controls are disabled after use.
// Steps as run() reads them; events "TYPE {json-subset}" joined by " ; "; disabled: object names.
struct EventRow
{
    // Becomes the data tag, the name under which QtTest reports the row and by which it can be run
    // alone.
    const char *name;
    const char *id;
    const char *script;
    // An empty string demands that no event comes at all. Otherwise number and order have to match
    // exactly, while the JSON may leave out fields that the row doesn't care about.
    const char *events;
    // Separated by blanks. Controls that are not named here are not checked, so an empty string
    // doesn't claim that everything is still enabled.
    const char *disabled;
};
// Repeated steps show which controls work once: two clicks on inloggen in LOGIN_KEUZE give two
// events, two on resetten in LOGIN_PIN_RESET give one. In "standaard: inloggen" the user name "
// jansen " arrives trimmed as "jansen", while the password " geheim " keeps its blanks.
// "instellen: row 2 before row 1" types the same PIN twice and still expects nothing, because the
// first row was empty when the second was typed.
const EventRow eventRows[] = {
    {"keuze: Inloggen", "LOGIN_KEUZE", "click:inloggen", "LOGIN_PROCEED_CLICKED {}", ""},
    {"keuze: organisatie", "LOGIN_KEUZE", "click:organisatie",
     R"(BUTTON_CLICKED {"id":"LOGIN_KEUZE_ORGANISATIE","data":null})", ""},
    {"keuze: logo armed", "LOGIN_KEUZE", "logo",
     R"(BUTTON_CLICKED {"id":"LOGIN_KEUZE_SERVER","data":null})", ""},
    {"keuze: buttons answer every tap", "LOGIN_KEUZE", "click:inloggen click:inloggen",
     "LOGIN_PROCEED_CLICKED {} ; LOGIN_PROCEED_CLICKED {}", ""},
    {"server: tap on the chosen server", "LOGIN_KEUZE_SERVER", "tap:servers:0 tap:servers:1",
     "SERVER_CHANGED {}", "servers"},
    {"server: logo disarmed", "LOGIN_KEUZE_SERVER", "logo", "", ""},
    {"entiteit: pick", "LOGIN_KEUZE_ENTITEIT", "select:entiteiten:1 select:entiteiten:0",
     R"(ENTITEIT_SELECTED {"selected_index":1})", "entiteiten"},
    {"entiteit: logo disarmed", "LOGIN_KEUZE_ENTITEIT", "logo", "", ""},
    {"licentie: default", "LOGIN_KEUZE_LICENTIE", "click:standaard click:standaard",
     "LICENSE_SELECTED {} ; LICENSE_SELECTED {}", ""},
    {"licentie: pick", "LOGIN_KEUZE_LICENTIE", "select:licenties:0", "LICENSE_SELECTED {}",
     "licenties"},
    {"keuze pin: instellen", "LOGIN_KEUZE_PIN", "click:instellen",
     R"(BUTTON_CLICKED {"id":"LOGIN_INSTELLEN_PIN","data":null})", ""},
    {"keuze pin: zonder", "LOGIN_KEUZE_PIN", "click:zonderPin", "LOGIN_WITHOUT_PIN {}", ""},
    {"instellen: equal PINs", "LOGIN_INSTELLEN_PIN", "pin:pin1:1234 pin:pin2:1234 click:doorgaan",
     R"(REGISTER_PIN {"pin":"1234"})", "doorgaan pin1 pin2"},
    {"instellen: different PINs", "LOGIN_INSTELLEN_PIN",
     "pin:pin1:1234 pin:pin2:1235 click:doorgaan", "", "doorgaan"},
    {"instellen: row 2 before row 1", "LOGIN_INSTELLEN_PIN",
     "pin:pin2:1234 pin:pin1:1234 click:doorgaan", "", "doorgaan"},
    {"pin: four digits", "LOGIN_PIN", "pin:pin:0815 click:inloggen",
     R"(LOGIN_WITH_PIN {"pin":"0815"})", "inloggen vergeten pin"},
    {"pin: three digits", "LOGIN_PIN", "pin:pin:081 click:inloggen", "", "inloggen"},
    {"pin: vergeten", "LOGIN_PIN", "click:vergeten",
     R"(BUTTON_CLICKED {"id":"LOGIN_PIN_RESET","data":null})", "inloggen"},
    {"pin: logo armed", "LOGIN_PIN", "logo",
     R"(BUTTON_CLICKED {"id":"LOGIN_KEUZE_SERVER","data":null})", "inloggen"},
    {"pin vergeten: resetten", "LOGIN_PIN_RESET", "click:resetten click:resetten", "PIN_RESET {}",
     "resetten"},
    {"pin vergeten: annuleren", "LOGIN_PIN_RESET", "click:annuleren",
     R"(BUTTON_CLICKED {"id":"LOGIN_PIN","data":null})", ""},
    {"wachtwoord: aanvragen", "LOGIN_WACHTWOORD_AANVRAAG", "type:user_name:jansen click:aanvragen",
     R"(REQUEST_PASSWORD {"user_name":"jansen"} ; BUTTON_CLICKED {"id":"LOGIN_STANDAARD","data":null})",
     ""},
    {"wachtwoord: placeholder text keeps it disabled", "LOGIN_WACHTWOORD_AANVRAAG",
     "type:user_name:Gebruikersnaam click:aanvragen", "", "aanvragen"},
    {"wachtwoord: annuleren", "LOGIN_WACHTWOORD_AANVRAAG", "click:annuleren",
     R"(BUTTON_CLICKED {"id":"LOGIN_STANDAARD","data":null})", "aanvragen"},
    {"standaard: inloggen", "LOGIN_STANDAARD",
     "type:user_name:%20jansen%20 type:password:%20geheim%20 click:inloggen",
     R"(LOGIN_CLICKED {"user_name":"jansen","login_as":"","password":" geheim "})",
     "inloggen vergeten"},
    {"standaard: Enter on a complete form", "LOGIN_STANDAARD",
     "type:user_name:jansen enter:password:geheim",
     R"(LOGIN_CLICKED {"user_name":"jansen","login_as":"","password":"geheim"})",
     "inloggen vergeten"},
    {"standaard: Enter on an incomplete form", "LOGIN_STANDAARD", "enter:user_name:jansen", "",
     "inloggen"},
    {"standaard: user name only", "LOGIN_STANDAARD", "type:user_name:jansen click:inloggen", "",
     "inloggen"},
    {"standaard: wachtwoord vergeten", "LOGIN_STANDAARD", "type:user_name:jansen click:vergeten",
     R"(BUTTON_CLICKED {"id":"LOGIN_WACHTWOORD_AANVRAAG","data":{"user_name":"jansen"}})",
     "inloggen"},
    {"standaard: logo armed", "LOGIN_STANDAARD", "logo",
     R"(BUTTON_CLICKED {"id":"LOGIN_KEUZE_SERVER","data":null})", "inloggen"},
    {"organisatie: annuleren", "LOGIN_KEUZE_ORGANISATIE", "click:annuleren",
     "AUTHORITY_CANCELLED {}", ""},
    {"organisatie: pick", "LOGIN_KEUZE_ORGANISATIE", "select:authorities:1 select:authorities:0",
     R"(AUTHORITY_SELECTED {"html":"html"})", "authorities"},
};
} // namespace

// The column names have to be the ones checkEvents() fetches, with the same types, since QFETCH
// looks them up by name at run time. The id goes into the table too, so that checkEvents() knows
// which screen to make.
void TestScreens::eventColumns(const QString &id)
{
    QTest::addColumn<QString>("id");
    QTest::addColumn<QString>("script");
    QTest::addColumn<QString>("events");
    QTest::addColumn<QString>("disabled");
    for (const EventRow &row : eventRows)
        if (id == QLatin1String(row.id))
            QTest::newRow(row.name)
                << QString::fromLatin1(row.id) << QString::fromUtf8(row.script)
                << QString::fromUtf8(row.events) << QString::fromLatin1(row.disabled);
}

// Whether every field of `expected` (a JSON object) is in `actual` with the same value.
static bool containsFields(const Value &actual, const Value &expected)
{
    // At a leaf the values have to be strictly equal, with one relaxation: an expected null also
    // accepts a field that is absent or undefined. So "data":null in a row fits an event with a
    // null as well as one without that field.
    if (!expected.isRecord())
        return actual.strictEquals(expected) || (expected.isNull() && actual.isNullish());
    // Even an expected {} demands a record, so an event that carries null as its data doesn't
    // match it.
    if (!actual.isRecord())
        return false;
    // Walks the expected keys and ignores extra ones in the actual record. With
    // {"selected_index":1} expected, an event that also carries other fields still passes, and
    // nested records such as {"data":{"user_name":"jansen"}} are compared by the same rule.
    for (const QString &key : expected.toRecord().keys())
        if (!containsFields(actual[key], expected[key]))
            return false;
    return true;
}

// Builds the screen as the login view would hold it, below an owner, plays the script and compares
// what reached the owner. The order is fixed: the parent first, so that no event is missed, then
// the data, then the children made from that data, then the steps.
void TestScreens::checkEvents()
{
    QFETCH(QString, id);
    QFETCH(QString, script);
    QFETCH(QString, events);
    QFETCH(QString, disabled);

    // Lives on the stack and deletes the screen with it, as the screen becomes its child below. A
    // failed check that returns early therefore leaks nothing once the parent is set.
    Owner owner;
    LoginBaseView *screen = makeScreen(id);
    QVERIFY(screen);
    screen->setParent(&owner);
    screen->setData(dataRecord());
    screen->createChildren();
    run(screen, script);
    // split() on an empty string returns one empty entry rather than none, and the size comparison
    // would then ask for one event.
    const QStringList expected = events.isEmpty() ? QStringList() : events.split(" ; ");
    // Compared before the loop, which indexes both lists by the same i. QCOMPARE returns on a
    // difference, so the loop can't run past the end of seen.
    QCOMPARE(owner.seen.size(), expected.size());
    for (int i = 0; i < expected.size(); ++i) {
        // Cuts at the first blank only. The rest stays whole, so blanks inside the JSON survive,
        // as in "password":" geheim ".
        const QString type = expected[i].section(' ', 0, 0);
        const QString json = expected[i].section(' ', 1);
        QCOMPARE(owner.seen[i].section(' ', 0, 0), type);
        const Value actual = Value::fromJsonText(owner.seen[i].section(' ', 1).toUtf8());
        QVERIFY2(containsFields(actual, Value::fromJsonText(json.toUtf8())),
                 qPrintable(owner.seen[i]));
    }
    // SkipEmptyParts turns an empty column into no names at all; without it the loop would look
    // for a control with an empty name.
    for (const QString &name : disabled.split(' ', Qt::SkipEmptyParts)) {
        auto *control = screen->findChild<LoginControl *>(name);
        QVERIFY2(control, qPrintable(name));
        QVERIFY2(!control->isEnabled(), qPrintable(name + " still enabled"));
        // A PIN row is one control made of several fields, and input goes to the fields. A
        // disabled row whose fields still took digits would pass the check above, so they are
        // checked one by one.
        if (auto *row = qobject_cast<LoginPinRow *>(control))
            for (LoginTextField *f : row->fields())
                QVERIFY(!f->isEnabled());
    }
    // The screen stores no login data itself.
    QCOMPARE(Utils::EncryptedStoreLoad("password").toString(), QString());
}

namespace {
// The screens' own texts, word for word as the user reads them: which text stands where.
// Where: "title", "info", "button:NAME", "switch:NAME" (the switch's label), "label:N" (the N-th
// label of the content), "label:empty" (the line of an empty organisation list) and "fault" (that
// line after a failed organisation query).
struct TextRow
{
    const char *id;
    const char *where;
    // Compared exactly, including punctuation and blanks. An empty text is a claim too: the info
    // line of that screen has to be empty.
    const char *text;
};
// The rows repeat the texts as literals instead of reading them from where the screens get them,
// so a changed text shows up as a failure and has to be changed here on purpose. Within one screen
// a position may occur once, since it serves as the row's name.
const TextRow textRows[] = {
    {"LOGIN_STANDAARD", "title", "Aanmelden met logingegevens"},
    {"LOGIN_STANDAARD", "info", "Geef uw gebruikersnaam en wachtwoord op"},
    {"LOGIN_STANDAARD", "switch:remember", "Loginggevens onthouden"},
    {"LOGIN_STANDAARD", "button:inloggen", "Inloggen"},
    {"LOGIN_STANDAARD", "button:vergeten", "Wachtwoord vergeten?"},
    {"LOGIN_KEUZE_SERVER", "title", "Selecteer dienst"},
    {"LOGIN_KEUZE_SERVER", "info",
     "Selecteer de eerste keer hieronder de te gebruiken dienst. De dienst kan later "
     "aangepast worden door het logo aan te raken."},
    {"LOGIN_KEUZE", "title", "Aanmeldmogelijkheden"},
    {"LOGIN_KEUZE", "info",
     "Selecteer hoe u wilt inloggen, via onze server of via uw organisatie?"},
    {"LOGIN_KEUZE", "button:inloggen", "Inloggen"},
    {"LOGIN_KEUZE", "button:organisatie", "Inloggen via organisatie"},
    {"LOGIN_KEUZE_ENTITEIT", "title", "Entiteit"},
    {"LOGIN_KEUZE_ENTITEIT", "info", ""},
    {"LOGIN_KEUZE_ENTITEIT", "label:0", "Aanmelden als"},
    {"LOGIN_KEUZE_LICENTIE", "title", "Licentie"},
    {"LOGIN_KEUZE_LICENTIE", "info", ""},
    {"LOGIN_KEUZE_LICENTIE", "label:0", "Open de standaard werkomgeving"},
    {"LOGIN_KEUZE_LICENTIE", "label:1", "Of selecteer een andere werkomgeving"},
    {"LOGIN_KEUZE_PIN", "title", "PIN code"},
    {"LOGIN_KEUZE_PIN", "info",
     "Wilt u een PIN code instellen? Uw device wordt dan geregistreerd in ons systeem "
     "waardoor verificatie met een PIN code mogelijk is. Zo kunt u snel en gemakkelijk "
     "inloggen met de app."},
    {"LOGIN_KEUZE_PIN", "button:instellen", "PIN code instellen"},
    {"LOGIN_KEUZE_PIN", "button:zonderPin", "Inloggen zonder PIN code"},
    {"LOGIN_INSTELLEN_PIN", "title", "PIN code instellen"},
    {"LOGIN_INSTELLEN_PIN", "info",
     "Geef een PIN code op als u een volgende keer met alleen deze PIN code wilt "
     "inloggen."},
    {"LOGIN_INSTELLEN_PIN", "label:0", "Herhaal PIN code"},
    {"LOGIN_INSTELLEN_PIN", "button:doorgaan", "Doorgaan"},
    {"LOGIN_PIN", "title", "Aanmelden met PIN"},
    {"LOGIN_PIN", "info", "Geef uw persoonlijke PIN code op"},
    {"LOGIN_PIN", "button:inloggen", "Inloggen"},
    {"LOGIN_PIN", "button:vergeten", "PIN code vergeten?"},
    {"LOGIN_PIN_RESET", "title", "PIN vergeten"},
    {"LOGIN_PIN_RESET", "info",
     "Indien u uw PIN code niet meer weet, klik dan op PIN code resetten. Hierna dient u "
     "zich opnieuw aan te melden om een nieuwe PIN code in te kunnen stellen."},
    {"LOGIN_PIN_RESET", "button:resetten", "PIN code resetten"},
    {"LOGIN_PIN_RESET", "button:annuleren", "Annuleren"},
    {"LOGIN_WACHTWOORD_AANVRAAG", "title", "Wachtwoord vergeten"},
    {"LOGIN_WACHTWOORD_AANVRAAG", "info",
     "Om het wachtwoord opnieuw in te stellen, geef uw gebruikersnaam op en tik "
     "op aanvragen. Hierna ontvangt u een email met nadere instructies."},
    {"LOGIN_WACHTWOORD_AANVRAAG", "button:aanvragen", "Aanvragen"},
    {"LOGIN_WACHTWOORD_AANVRAAG", "button:annuleren", "Annuleren"},
    {"LOGIN_KEUZE_ORGANISATIE", "title", "Aanmelden via uw organisatie"},
    {"LOGIN_KEUZE_ORGANISATIE", "info",
     "Selecteer hieronder de organisatie waarvoor u wilt inloggen"},
    {"LOGIN_KEUZE_ORGANISATIE", "button:annuleren", "Annuleren"},
    {"LOGIN_KEUZE_ORGANISATIE", "label:empty", "Er zijn geen beschikbare organisatie gevonden."},
    {"LOGIN_KEUZE_ORGANISATIE", "fault", "Er konden geen organisaties worden opgehaald"},
};
} // namespace

// The position doubles as the data tag. "button:inloggen" occurs for several screens without a
// clash, because each call builds a table for one screen.
void TestScreens::textColumns(const QString &id)
{
    QTest::addColumn<QString>("id");
    QTest::addColumn<QString>("where");
    QTest::addColumn<QString>("text");
    for (const TextRow &row : textRows)
        if (id == QLatin1String(row.id))
            QTest::newRow(row.where)
                << id << QString::fromLatin1(row.where) << QString::fromUtf8(row.text);
}

// Finds the text that stands at the row's position, using a different way for each kind, and
// compares it once at the end. The screen has no owner here, so its events go nowhere.
void TestScreens::checkTexts()
{
    QFETCH(QString, id);
    QFETCH(QString, where);
    QFETCH(QString, text);
    std::unique_ptr<LoginBaseView> screen(makeScreen(id));
    QVERIFY(screen);
    Record data = dataRecord();
    // The "empty" line needs an organisation list without entries. The other rows keep the two
    // organisations of dataRecord().
    if (where == "label:empty" || where == "fault")
        data.set("authorities", List());
    screen->setData(data);
    screen->createChildren();
    // "button:inloggen" gives the kind "button" and the name "inloggen"; "title" has no colon, so
    // its name is empty.
    const QString kind = where.section(':', 0, 0), name = where.section(':', 1);
    QString shown;
    if (kind == "title") {
        shown = screen->title();
    } else if (kind == "info") {
        shown = screen->lblInfo()->text();
    } else if (kind == "button") {
        auto *button = screen->findChild<LoginButton *>(name);
        QVERIFY2(button, qPrintable(where));
        shown = button->text();
    } else if (kind == "switch") {
        auto *toggle = screen->findChild<LoginToggleSwitch *>(name);
        QVERIFY2(toggle, qPrintable(where));
        shown = toggle->label();
    } else if (kind == "fault" || name == "empty") {
        // This branch has to come before the numbered labels: "empty" is no number, toInt() would
        // make it 0, and "label:empty" would then read the first label. Both positions read the
        // same line; for "fault" the screen is first told that the query failed, which has to
        // replace the text for an empty list.
        if (kind == "fault")
            qobject_cast<LoginKeuzeOrganisatie *>(screen.get())->authoritiesFault();
        auto *line = screen->findChild<LoginLabel *>("empty");
        QVERIFY2(line, qPrintable(where));
        shown = line->text();
    } else {
        // Counts labels only, from 0, in the order of content(). Other controls between them don't
        // shift the numbers, so label:1 of LOGIN_KEUZE_LICENTIE is its second label whatever
        // stands around it.
        QList<LoginLabel *> labels;
        for (LoginControl *control : screen->content())
            if (auto *label = qobject_cast<LoginLabel *>(control))
                labels << label;
        // toInt() gives an index, and at() must not be called outside the list. A screen with too
        // few labels fails here with its position in the message.
        QVERIFY2(name.toInt() < labels.size(), qPrintable(where));
        shown = labels.at(name.toInt())->text();
    }
    QCOMPARE(shown, text);
}

// Goes through the ids that LoginEvents lists, so each of them needs an entry in the table of
// makeScreen(). No data is set: titles and info lines have to be there without it.
void TestScreens::titlesAndInfo()
{
    for (const QString &id : LoginEvents::screenIds()) {
        std::unique_ptr<LoginBaseView> screen(makeScreen(id));
        // Read before createChildren(), so the title has to be known from construction on.
        QCOMPARE(screen->title(), LoginEvents::screenTitle(id));
        screen->createChildren();
        const bool noInfo =
            id == LoginEvents::LOGIN_KEUZE_ENTITEIT || id == LoginEvents::LOGIN_KEUZE_LICENTIE;
        // Compares the two booleans, which fails both ways: for a missing info line and for one
        // that appears on the entity or licence screen, where there should be none.
        QCOMPARE(screen->lblInfo()->text().isEmpty(), noInfo);
    }
    // The server choice is the target of the logo tap, so it shows no logo itself. Both flags are
    // checked, since an invisible container that still took part in the layout would leave a gap.
    LoginKeuzeServer server;
    server.createChildren();
    QVERIFY(!server.logoContainer()->isVisible());
    QVERIFY(!server.logoContainer()->includeInLayout());
}

// The licence whose id equals LICENSE_ID moves to the standard button and drops out of the list.
// For 101 that leaves two rows; for 999 no licence matches, so the button shows "?" and the list
// has all three.
void TestScreens::licenceScreen_data()
{
    QTest::addColumn<int>("licenseId");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QStringList>("listed");
    QTest::newRow("the login's licence")
        << 101 << "Kazerne Noordhaven" << QStringList{"Kazerne Lindeveld", "Oefencentrum Zuid"};
    QTest::newRow("licence id given as text")
        << 102 << "Kazerne Lindeveld" << QStringList{"Kazerne Noordhaven", "Oefencentrum Zuid"};
    QTest::newRow("no match") << 999 << "?"
                              << QStringList{"Kazerne Noordhaven", "Kazerne Lindeveld",
                                             "Oefencentrum Zuid"};
}

// Follows a licence choice through both controls and checks the effect on LICENSE_ID, then repeats
// the screen with no licences at all.
void TestScreens::licenceScreen()
{
    QFETCH(int, licenseId);
    QFETCH(QString, caption);
    QFETCH(QStringList, listed);
    // Set before the screen exists, since the split between button and list is made when the
    // children are created.
    KorvaneServices::LICENSE_ID = licenseId;
    const Record data = dataRecord();
    LoginKeuzeLicentie screen;
    screen.setData(data);
    screen.createChildren();
    QCOMPARE(screen.defaultButton()->text(), caption);
    QStringList shown;
    for (int i = 0; i < screen.list()->rowCount(); ++i)
        shown << screen.list()->labelOf(i);
    QCOMPARE(shown, listed);
    QVERIFY(!data["licenses"].at(0).has("icon")); // the grey bullets go on the copies only
    QVERIFY(!screen.list()->pictureOf(0).isEmpty());
    // The standard button keeps the current licence, so the id has to be unchanged afterwards,
    // even for 999, which matches nothing.
    screen.defaultButton()->click();
    QCOMPARE(KorvaneServices::LICENSE_ID, licenseId);
    // In each of the three data rows the last list entry is "Oefencentrum Zuid": index 1 of two
    // entries or index 2 of three. That is why the expected id is 103 whatever the row was.
    screen.list()->tap(listed.size() - 1);
    QCOMPARE(KorvaneServices::LICENSE_ID, 103);
    KorvaneServices::LICENSE_ID = 101;

    // With an empty list there is nothing to match, so the button falls back to the same "?" as
    // for an unknown id and the list has no rows.
    LoginKeuzeLicentie empty;
    empty.setData(Record{{"licenses", List()}});
    empty.createChildren();
    QCOMPARE(empty.defaultButton()->text(), QStringLiteral("?"));
    QCOMPARE(empty.list()->rowCount(), 0);
}

// Picking a server has three effects that have to agree: the current server changes, its name goes
// into the store, and the owner gets one SERVER_CHANGED. The list is disabled afterwards, so a
// second tap can't change the server again.
void TestScreens::serverScreenChoosesServer()
{
    Owner owner;
    auto *screen = new LoginKeuzeServer(&owner);
    screen->setData(dataRecord());
    screen->createChildren();
    QCOMPARE(screen->list()->selectedIndex(), 0); // the current server preselected
    screen->list()->tap(1);
    QCOMPARE(KorvaneServices::APP_WEBSERVICE, QStringLiteral("Kelvoran Acceptatie"));
    QCOMPARE(Utils::EncryptedStoreLoad(KorvaneServices::STORE_KEY_WEBSERVICE).toString(),
             QStringLiteral("Kelvoran Acceptatie"));
    QCOMPARE(owner.seen, QStringList{"SERVER_CHANGED {}"});
    QVERIFY(!screen->list()->isEnabled());

    // No server chosen: nothing preselected.
    KorvaneServices::APP_WEBSERVICE.clear();
    // Made without an owner, as only its initial state is looked at. The current server was
    // cleared just before, and the screen has to read that when it creates its children.
    LoginKeuzeServer fresh;
    fresh.setData(dataRecord());
    fresh.createChildren();
    QCOMPARE(fresh.list()->selectedIndex(), -1);
    QCOMPARE(fresh.list()->labelOf(0), QString()); // logos only
}

// Walks one store through the life of the remember switch: remembered values, a login, switching
// off, switching on, and a store that can't be used. The phases build on one another, so their
// order can't be changed freely.
void TestScreens::credentialsRememberAndReset()
{
    // A fresh form shows the remembered values.
    Utils::EncryptedStoreSave("remember_login_on", true);
    // Besides the credentials the store gets the chosen server, a configuration and a per-server
    // PIN entry, so that the reset further down can be seen to clear more than the form's own
    // fields.
    Utils::EncryptedStoreSave("user_name", "jansen");
    Utils::EncryptedStoreSave("password", "geheim");
    Utils::EncryptedStoreSave(KorvaneServices::STORE_KEY_WEBSERVICE, "Kelvoran Oefen");
    Utils::EncryptedStoreSave("kelvoranConfig", Record{{"a", 1}});
    Utils::EncryptedStoreSave("udp_on_Kelvoran Oefen", "1234");
    Owner owner;
    auto *screen = new LoginStandaard(&owner);
    screen->createChildren();
    QVERIFY(screen->rememberSwitch()->isSelected());
    QCOMPARE(screen->userNameField()->text(), QStringLiteral("jansen"));
    QCOMPARE(screen->passwordField()->text(), QStringLiteral("geheim"));
    // No login_as was stored, so that field shows its placeholder and its group stays closed. The
    // login button is enabled all the same, because a hidden login-as field isn't required.
    QVERIFY(screen->loginAsField()->showsPlaceholder());
    QVERIFY(screen->loginButton()->isEnabled());
    QVERIFY(screen->loginAsGroup()->collapsed());

    // A login with the switch on changes nothing in the store: the login view keeps the values
    // once the back-end has accepted them.
    run(screen, "type:password:anders click:inloggen");
    // The form held "geheim" and typing added "anders". The event carries "geheimanders" while the
    // store still has the old password.
    QCOMPARE(Utils::EncryptedStoreLoad("password").toString(), QStringLiteral("geheim"));
    QCOMPARE(owner.seen.size(), 1);
    QVERIFY(owner.seen[0].contains(R"("password":"geheimanders")"));

    // Switching remembering off resets the whole store and raises LOGIN_RESET.
    owner.seen.clear();
    // Goes through the label rather than the switch itself, which shows that a tap on the text
    // toggles it as well.
    screen->rememberSwitch()->tapLabel();
    QVERIFY(!screen->rememberSwitch()->isSelected());
    QCOMPARE(owner.seen, QStringList{"LOGIN_RESET {}"});
    // A missing key loads as a value whose text is empty, so the comparison with an empty string
    // shows that the entry is gone. The PIN entry has the server's name in its key, and the reset
    // has to reach that one too.
    for (const char *key :
         {"user_name", "password", "login_as", "kelvoranConfig", "udp_on_Kelvoran Oefen"})
        QCOMPARE(Utils::EncryptedStoreLoad(key).toString(), QString());
    QCOMPARE(Utils::EncryptedStoreLoad(KorvaneServices::STORE_KEY_WEBSERVICE).toString(),
             QString());
    // The form follows the store: both fields fall back to their placeholders, which don't count
    // as input, and the login button is disabled as a result.
    QVERIFY(screen->userNameField()->showsPlaceholder());
    QVERIFY(screen->passwordField()->showsPlaceholder());
    QVERIFY(!screen->loginButton()->isEnabled());

    // Switching it on stores only the switch.
    screen->rememberSwitch()->toggle();
    // The flag is what makes a later form look for remembered values. The user name stays absent,
    // since an accepted login has to supply it.
    QCOMPARE(Utils::EncryptedStoreLoad("remember_login_on").toBool(), true);
    QCOMPARE(Utils::EncryptedStoreLoad("user_name").toString(), QString());

    // Without a usable store the form starts with the placeholders and the switch off.
    Utils::encryptedLocalStoreSupported = false;
    // The store still has the switch set to true from the step above, so a form that read it in
    // spite of the flag would start with the switch on.
    LoginStandaard bare;
    bare.createChildren();
    QVERIFY(!bare.rememberSwitch()->isSelected());
    QVERIFY(bare.userNameField()->showsPlaceholder());
    Utils::encryptedLocalStoreSupported = true;
}

// Covers the ways to open and close the login-as field, by holding the user-name field, by
// pinching and by a stored name, and what its state does to the login button and to the event.
void TestScreens::credentialsLoginAsField()
{
    Owner owner;
    auto *screen = new LoginStandaard(&owner);
    screen->createChildren();
    run(screen, "type:user_name:jansen type:password:geheim");
    QVERIFY(screen->loginButton()->isEnabled());
    // A closed group isn't merely out of sight: its field is disabled too, so it can't take the
    // focus while hidden.
    QVERIFY(!screen->loginAsField()->isEnabled());

    // A short press changes nothing; a press held for 1000 ms reveals the field.
    screen->userNameField()->press();
    // Released after 300 ms, well short of the 1000 ms hold. The 800 ms wait after it brings the
    // total to 1100 ms since the press, so a timer that the release failed to stop would have
    // fired by the time of the check.
    QTest::qWait(300);
    screen->userNameField()->release();
    QTest::qWait(800);
    QVERIFY(screen->loginAsGroup()->collapsed());
    screen->userNameField()->press();
    // The hold takes 1000 ms, so the limit of 1500 ms leaves some room on a slow machine. Either
    // condition will do, because the poll may see the animation while it plays or only its result.
    QTRY_VERIFY_WITH_TIMEOUT(screen->animating() || !screen->loginAsGroup()->collapsed(), 1500);
    screen->userNameField()->release();
    QTRY_VERIFY_WITH_TIMEOUT(!screen->animating(), 1000);
    // Read once the animation has ended; before that the value may lie anywhere on the way to 1.0.
    QCOMPARE(screen->loginAsGroup()->reveal(), 1.0);
    QVERIFY(screen->loginAsField()->isEnabled());
    QVERIFY(!screen->loginButton()->isEnabled()); // the login-as name is missing now
    run(screen, "type:login_as:%20pietersen%20");
    QVERIFY(screen->loginButton()->isEnabled());

    // A pinch closes it again; a hidden field's name is not sent.
    screen->pinch(1.4); // already open: nothing
    // A scale below 1 closes the group and one above 1 opens it. The 1.4 that follows at once has
    // to be ignored, otherwise the group would be open again when the animation ends.
    screen->pinch(0.6);
    screen->pinch(1.4); // ignored while the animation plays
    QTRY_VERIFY_WITH_TIMEOUT(!screen->animating(), 1000);
    QVERIFY(screen->loginAsGroup()->collapsed());
    QVERIFY(!screen->loginAsField()->isEnabled());
    run(screen, "click:inloggen");
    QCOMPARE(owner.seen.size(), 1);
    // The field still holds the name typed before, but its group is closed. The event has to carry
    // an empty login_as, so that a hidden name can't take part in a login unnoticed.
    QVERIFY2(owner.seen[0].contains(R"("login_as":"")"), qPrintable(owner.seen[0]));

    // A stored login-as name shows the field as soon as the screen is complete.
    Utils::EncryptedStoreSave("login_as", "pietersen");
    LoginStandaard stored;
    stored.createChildren();
    // Both conditions are needed: before the opening starts nothing is animating either, and the
    // group is still closed. Testing the animation alone could succeed too early.
    QTRY_VERIFY_WITH_TIMEOUT(!stored.animating() && !stored.loginAsGroup()->collapsed(), 1000);
    QCOMPARE(stored.loginAsField()->text(), QStringLiteral("pietersen"));
}

// Two ways out of the PIN screens and what they leave in the store: the reset, which clears the
// PIN entry and the user name but spares the remember switch, and the choice to go on without a
// PIN.
void TestScreens::pinResetKeepsRememberSwitch()
{
    Utils::EncryptedStoreSave("remember_login_on", true);
    Utils::EncryptedStoreSave("user_name", "jansen");
    Utils::EncryptedStoreSave("udp_on_Kelvoran Oefen", "SKIP_UDP");
    LoginPinVergeten reset;
    reset.createChildren();
    reset.resetButton()->click();
    QCOMPARE(Utils::EncryptedStoreLoad("user_name").toString(), QString());
    QCOMPARE(Utils::EncryptedStoreLoad("udp_on_Kelvoran Oefen").toString(), QString());
    QCOMPARE(Utils::EncryptedStoreLoad("remember_login_on").toBool(), true);
    // The reset button is disabled after its one use. resetView() has to enable it again, so that
    // the same screen can be shown a second time.
    reset.resetView();
    QVERIFY(reset.resetButton()->isEnabled());

    // "Inloggen zonder PIN code" marks the server, and without a server stores nothing.
    LoginKeuzePin skip;
    skip.createChildren();
    // The key is "udp_on_" followed by the name of the current server, here "udp_on_Kelvoran
    // Oefen", so the choice holds for that server and not for the other.
    skip.findChild<LoginButton *>("zonderPin")->click();
    QCOMPARE(Utils::EncryptedStoreLoad("udp_on_Kelvoran Oefen").toString(),
             QStringLiteral("SKIP_UDP"));
    // With the name cleared, the key built from it would be the bare "udp_on_". The last check
    // looks there, since that is where a mark would land if the missing server weren't noticed.
    KorvaneServices::APP_WEBSERVICE.clear();
    Utils::EncryptedStoreDelete("udp_on_Kelvoran Oefen");
    skip.findChild<LoginButton *>("zonderPin")->click();
    QCOMPARE(Utils::EncryptedStoreLoad("udp_on_").toString(), QString());
}

// The credentials form through its drawn fields: the placeholder goes at focus and comes back
// when a field is left empty, and Enter on a complete form logs in.
void TestScreens::credentialsTypedInTheWindow()
{
    // The window is declared after the owner and so goes first, also when a check returns early;
    // the drawn items are then gone before the screen they show.
    Owner owner;
    auto *screen = new LoginStandaard(&owner);
    screen->createChildren();
    ScreenWindow window;
    QVERIFY(window.show(screen));
    // The drawn field is the item its control's loader made.
    auto drawn = [&](const char *name) {
        // The item found by name is the loader that carries the control's name, not the text
        // field. The field is in its item property, and null comes back when the loader isn't
        // there.
        QQuickItem *loader = window.find(QString::fromLatin1(name));
        return loader ? loader->property("item").value<QQuickItem *>() : nullptr;
    };
    QQuickItem *user = drawn("user_name");
    QQuickItem *password = drawn("password");
    QVERIFY(user && password);
    QCOMPARE(user->property("text").toString(), QStringLiteral("Gebruikersnaam"));
    QTest::mouseClick(window.view.get(), Qt::LeftButton, {}, ScreenWindow::centreOf(user));
    // The focus changes while events are processed, not within the click, so the checks wait for
    // it. Keys sent before the focus arrives would go to another item or be lost.
    QTRY_VERIFY_WITH_TIMEOUT(user->hasActiveFocus(), 1000);
    QCOMPARE(user->property("text").toString(), QString());
    for (char c : QByteArray("jansen"))
        QTest::keyClick(window.view.get(), c);
    QTest::mouseClick(window.view.get(), Qt::LeftButton, {}, ScreenWindow::centreOf(password));
    QTRY_VERIFY_WITH_TIMEOUT(password->hasActiveFocus(), 1000);
    QTest::keyClick(window.view.get(), Qt::Key_Return); // incomplete: nothing
    // At this point the user name is filled and the password field is empty, its placeholder
    // removed by the focus, so the form counts as incomplete.
    QCOMPARE(owner.seen, QStringList());
    for (char c : QByteArray("geheim"))
        QTest::keyClick(window.view.get(), c);
    QVERIFY(screen->loginButton()->isEnabled());
    QTest::keyClick(window.view.get(), Qt::Key_Return);
    // One event in total, so the first Return on the incomplete form left nothing behind that
    // would send a second one.
    QCOMPARE(owner.seen.size(), 1);
    QVERIFY2(owner.seen[0].startsWith("LOGIN_CLICKED")
                 && owner.seen[0].contains(R"("user_name":"jansen")")
                 && owner.seen[0].contains(R"("password":"geheim")"),
             qPrintable(owner.seen[0]));
    // Leaving the emptied user-name field shows its placeholder again.
    QTest::mouseClick(window.view.get(), Qt::LeftButton, {}, ScreenWindow::centreOf(user));
    QTRY_VERIFY_WITH_TIMEOUT(user->hasActiveFocus(), 1000);
    // Six times Backspace for the six letters of "jansen", which empties the field while it still
    // has the focus. The placeholder may come back only when the focus leaves.
    for (int i = 0; i < 6; ++i)
        QTest::keyClick(window.view.get(), Qt::Key_Backspace);
    QTest::mouseClick(window.view.get(), Qt::LeftButton, {}, ScreenWindow::centreOf(password));
    QTRY_COMPARE_WITH_TIMEOUT(user->property("text").toString(), QStringLiteral("Gebruikersnaam"),
                              1000);
    QVERIFY(screen->userNameField()->showsPlaceholder());
    // Takes the drawn view down while the screen still exists.
    window.view.reset();
}

// A two-finger pinch on the drawn form, read by its vertical scale: fingers that move apart
// vertically reveal the login-as field, together vertically hide it; apart sideways only, the
// vertical scale stays 1 and nothing changes.
void TestScreens::credentialsPinchByItsVerticalScale_data()
{
    QTest::addColumn<bool>("open");    // the login-as field at the start
    QTest::addColumn<QPoint>("first"); // the first finger, which stays put
    QTest::addColumn<QPoint>("from");  // the second finger from the first, at the start
    QTest::addColumn<QPoint>("to");    // and at the end
    QTest::addColumn<bool>("revealed");
    // Below the form, where no control takes the fingers, and on the fields, which do.
    const QPoint below(100, 430), onFields(100, 210);
    // The vertical distance of the fingers grows from 40 to 160, a scale of 4, which opens the
    // field. In "together vertically" it shrinks from 160 to 40, a scale of 0.25, which closes it.
    QTest::newRow("apart vertically") << false << below << QPoint(0, 40) << QPoint(0, 160) << true;
    QTest::newRow("apart vertically, on the fields")
        << false << onFields << QPoint(0, 40) << QPoint(0, 160) << true;
    QTest::newRow("apart sideways") << false << below << QPoint(40, 0) << QPoint(200, 0) << false;
    QTest::newRow("together vertically")
        << true << below << QPoint(0, 160) << QPoint(0, 40) << false;
    // Tells the vertical scale from the overall one. The distance between the fingers falls from
    // about 204 to about 72, which would close the field, but the vertical part grows from 40 to
    // 60, a scale of 1.5, so the field has to stay open.
    QTest::newRow("together sideways, apart a little vertically")
        << true << below << QPoint(200, 40) << QPoint(40, 60) << true;
}

// Plays the row's gesture as touch events on the drawn window and checks the state of the field
// once the animation is over.
void TestScreens::credentialsPinchByItsVerticalScale()
{
    QFETCH(bool, open);
    QFETCH(QPoint, first);
    QFETCH(QPoint, from);
    QFETCH(QPoint, to);
    QFETCH(bool, revealed);
    // A stored login-as name opens the field when the screen is created, which gives the open
    // starting state without a gesture.
    if (open)
        Utils::EncryptedStoreSave("login_as", "pietersen");
    LoginStandaard screen;
    screen.createChildren();
    // collapsed() has to differ from open: an open start needs a group that isn't collapsed, a
    // closed start one that is. Waiting here keeps the opening animation out of the gesture, since
    // a pinch during an animation is ignored.
    QTRY_VERIFY_WITH_TIMEOUT(!screen.animating() && screen.loginAsGroup()->collapsed() != open,
                             1000);
    ScreenWindow window;
    QVERIFY(window.show(&screen));
    // Static, so that the data rows share one touch device instead of registering a new one each
    // time.
    static QPointingDevice *touch = QTest::createTouchDevice();
    // The temporary object sends its event at the end of the statement, so both presses arrive
    // together. The same holds for the moves and releases below.
    QTest::touchEvent(window.view.get(), touch).press(0, first).press(1, first + from);
    const int steps = 8;
    // The second finger moves in eight equal steps. From (0, 40) to (0, 160) that is 15 pixels a
    // step: 55, 70 and so on up to 160, and with i equal to steps it lands exactly on the end
    // point. One big jump would give the gesture handling no path to follow.
    for (int i = 1; i <= steps; ++i) {
        const QPoint at = from + (to - from) * i / steps;
        QTest::touchEvent(window.view.get(), touch).stationary(0).move(1, first + at);
        QTest::qWait(10);
    }
    QTest::touchEvent(window.view.get(), touch).release(0, first).release(1, first + to);
    // Gives the animation time to begin. Without the pause the next line could find nothing
    // animating yet and accept the state from before the gesture.
    QTest::qWait(20);
    QTRY_VERIFY_WITH_TIMEOUT(!screen.animating(), 1000);
    QCOMPARE(!screen.loginAsGroup()->collapsed(), revealed);
    QCOMPARE(screen.loginAsField()->isEnabled(), revealed);
    window.view.reset();
}

namespace {
// Every interface below root, as assistive technology walks the tree.
void collect(QAccessibleInterface *root, QList<QAccessibleInterface *> &out)
{
    // A parent can return null for a child, and an interface may be reachable by more than one
    // way. Stopping at both keeps the walk finite and the list free of duplicates.
    if (!root || out.contains(root))
        return;
    out << root;
    for (int i = 0; i < root->childCount(); ++i)
        collect(root->child(i), out);
}

// The texts an item and its visible children show, joined.
QString shownText(QQuickItem *item)
{
    // A hidden or fully transparent item ends the search for its whole branch, as its children
    // aren't seen either.
    if (!item || !item->isVisible() || item->opacity() == 0)
        return QString();
    // displayText comes first because a text input offers both properties: with a password echo
    // mode displayText has the dots while text has the clear password. For plain text items text
    // is what is drawn. Other items add nothing themselves, but their children are still visited.
    QString shown = item->property("displayText").isValid()
        ? item->property("displayText").toString()
        : item->inherits("QQuickText") ? item->property("text").toString()
                                       : QString();
    for (QQuickItem *child : item->childItems())
        shown += shownText(child);
    return shown;
}

// What an interface tells of its content (its value and text) and, with names, of itself too.
QString toldBy(QAccessibleInterface *a, bool names)
{
    QString told = a->text(QAccessible::Value);
    // A text interface can give out the content even when the Value text is empty, so both are
    // asked. The bar keeps two parts from running together into a word that neither of them
    // contains.
    if (QAccessibleTextInterface *text = a->textInterface())
        told += u'|' + text->text(0, text->characterCount());
    if (names)
        told += u'|' + a->text(QAccessible::Name) + u'|' + a->text(QAccessible::Description);
    return told;
}
} // namespace

// The password field shows dots for all it holds, also for a password equal to its placeholder
// and for the placeholder itself, and gives assistive technology a password text with its name and
// no value: neither the drawn input nor any accessible object holds the clear text.
void TestScreens::passwordNeverInTheClear_data()
{
    QTest::addColumn<QString>("stored"); // a remembered password, or ""
    QTest::addColumn<QString>("typed");  // keys typed into the focused field, or ""
    QTest::addColumn<QString>("held");   // what the field's control then holds
    QTest::newRow("typed") << ""
                           << "Geheim!7"
                           << "Geheim!7";
    QTest::newRow("typed equal to the placeholder") << ""
                                                    << "Wachtwoord"
                                                    << "Wachtwoord";
    QTest::newRow("remembered") << "Brand#2025"
                                << ""
                                << "Brand#2025";
    // The placeholder is drawn with dots too, ten of them for "Wachtwoord". Otherwise clear text
    // and dots would tell an onlooker whether a password had been entered, and the equal password
    // in the second row would look different.
    QTest::newRow("placeholder, untouched") << ""
                                            << ""
                                            << "Wachtwoord";
}

void TestScreens::passwordNeverInTheClear()
{
    QFETCH(QString, stored);
    QFETCH(QString, typed);
    QFETCH(QString, held);
    // Switched on before the window is shown, so that the accessible objects exist as they would
    // with a screen reader running.
    QAccessible::setActive(true);
    // The password is read back only when the remember switch is stored as on, hence both entries.
    // The form picks them up in createChildren(), so they have to be in the store before it.
    if (!stored.isEmpty()) {
        Utils::EncryptedStoreSave("remember_login_on", true);
        Utils::EncryptedStoreSave("password", stored);
    }
    LoginStandaard screen;
    screen.createChildren();
    ScreenWindow window;
    QVERIFY(window.show(&screen));
    QQuickItem *field = window.find("password")->property("item").value<QQuickItem *>();
    QVERIFY(field);
    if (!typed.isEmpty()) {
        QTest::mouseClick(window.view.get(), Qt::LeftButton, {}, ScreenWindow::centreOf(field));
        QTRY_VERIFY_WITH_TIMEOUT(field->hasActiveFocus(), 1000);
        for (const QChar c : typed)
            QTest::keyClick(window.view.get(), c.toLatin1());
        // A mistyped last key, taken back.
        QTest::keyClick(window.view.get(), 'x');
        // The mistyped key is there because taking back a character changes the text by a
        // different route than typing does. The held text has to be right after it, and no clear
        // character may stay visible.
        QTest::keyClick(window.view.get(), Qt::Key_Backspace);
    }
    // The control does hold the clear password, since the login needs it. The checks after this
    // one show that it stays there and reaches neither the drawing nor the accessible tree.
    QCOMPARE(screen.passwordField()->text(), held);

    // On screen: a dot per character and nothing else.
    QCOMPARE(shownText(field), QString(held.size(), QChar(0x25cf)));
    QQuickItem *input = findItem(field, "input");
    QVERIFY(input);

    // To assistive technology: the field is a password text named "Wachtwoord", without value.
    QList<QAccessibleInterface *> all;
    collect(QAccessible::queryAccessibleInterface(window.view.get()), all);
    QAccessibleInterface *password = QAccessible::queryAccessibleInterface(input);
    // Besides being present, the input has to be part of the collected tree. Otherwise the search
    // through all interfaces at the end would pass without having looked at the password field.
    QVERIFY(password && all.contains(password));
    QCOMPARE(password->role(), QAccessible::EditableText);
    QVERIFY(password->state().passwordEdit);
    QCOMPARE(password->text(QAccessible::Name), QStringLiteral("Wachtwoord"));
    QCOMPARE(password->text(QAccessible::Value), QString());
    QVERIFY(!password->textInterface() || password->textInterface()->characterCount() == 0);
    // With text typed, the field has the focus, and assistive technology has to be led to this
    // same interface rather than to a wrapper around it.
    if (!typed.isEmpty())
        QCOMPARE(QAccessible::queryAccessibleInterface(window.view.get())->focusChild(), password);
    // Nothing tells the password (names aside when it is the field's own name, "Wachtwoord").
    const bool names = held != QStringLiteral("Wachtwoord");
    // Goes through the whole window and not the field alone, so a label or container that repeats
    // the password is found as well. The password "Wachtwoord" equals the field's own name, so for
    // that one the names are left out and values and texts are still searched.
    for (QAccessibleInterface *a : all)
        QVERIFY2(!toldBy(a, names).contains(held), qPrintable(toldBy(a, names)));
    // The tag becomes part of the file name: "placeholder, untouched" turns into
    // "placeholder_untouched", with blanks replaced and the comma removed.
    QVERIFY(window.shootBoth(
        QStringLiteral("screen_password_")
        + QString::fromLatin1(QTest::currentDataTag()).replace(' ', '_').remove(',')));
    window.view.reset();
    QAccessible::setActive(false);
}

// Takes its rows from the list of ids, so a screen added there gets its screenshots without a
// change here, provided that makeScreen() knows it.
void TestScreens::screenshots_data()
{
    QTest::addColumn<QString>("id");
    for (const QString &id : LoginEvents::screenIds())
        QTest::newRow(qPrintable(id)) << id;
}

void TestScreens::screenshots()
{
    QFETCH(QString, id);
    LoginBaseView *screen = makeScreen(id);
    screen->setData(dataRecord());
    screen->createChildren();
    // Two of the four digits, so that the picture shows filled and empty PIN fields side by side.
    // The password request below gets a user name for a similar reason: its button is enabled only
    // with one.
    if (id == LoginEvents::LOGIN_PIN)
        run(screen, "pin:pin:12");
    if (id == LoginEvents::LOGIN_WACHTWOORD_AANVRAAG)
        run(screen, "type:user_name:jansen");
    std::unique_ptr<LoginBaseView> owned(screen);
    ScreenWindow window; // goes before the screen it draws
    QVERIFY(window.show(screen));
    // The server choice hides its logo container, so there is no picture to wait for.
    if (id != LoginEvents::LOGIN_KEUZE_SERVER) {
        QQuickItem *logo = window.find("logo");
        QVERIFY(logo);
        // Status 1 is Image.Ready. The logo comes over the network from the local back-end, and a
        // screenshot taken earlier could miss it.
        QTRY_COMPARE_WITH_TIMEOUT(logo->property("status").toInt(), 1,
                                  3000); // served by the back-end
        QVERIFY(logo->property("source").toString().endsWith("images/oefen.png"));
    }
    QVERIFY(window.shootBoth(QStringLiteral("screen_") + id.toLower()));
    // Runs after the pictures, so that they exist for inspection even when a control without an
    // accessible name fails the test.
    const QStringList unnamed = window.unnamedControls();
    QVERIFY2(unnamed.isEmpty(), qPrintable(unnamed.join(", ")));
}

// A server without a logo of its own, or whose logo cannot be had, is shown by its name: in the
// frame of every screen and in the rows of the server choice, where the two servers then differ.
// Assistive technology hears that name too.
void TestScreens::serverWithoutLogo_data()
{
    // An empty string stands for the server's own picture. "ontbreekt" gives the address
    // images/ontbreekt.png, which the back-end has no file for, so the loading itself fails.
    QTest::addColumn<QString>("image"); // the file of each server's image; "-" none at all
    QTest::addColumn<bool>("named");
    QTest::newRow("no image") << "-" << true;
    QTest::newRow("image not found") << "ontbreekt" << true;
    QTest::newRow("logos") << "" << false;
}

void TestScreens::serverWithoutLogo()
{
    QFETCH(QString, image);
    QFETCH(bool, named);
    const QString base = m_backend->baseUrl().toString();
    List servers;
    for (const char *name : {"oefen", "acceptatie"}) {
        // The number of entries already copied serves as the index of the next one, so the short
        // names have to be in the order of the server list: "oefen" for entry 0, "acceptatie" for
        // entry 1. The shallow copy lets the image be changed without touching the record in the
        // list.
        Record entry = KorvaneServices::WEBSERVICES.at(servers.length()).toRecord().shallowCopy();
        if (image == "-")
            entry.remove("image");
        else
            entry.set("image",
                      base + "images/" + (image.isEmpty() ? QString::fromLatin1(name) : image)
                          + ".png");
        servers.append(entry);
    }
    // Has to happen before dataRecord() is called, as that reads this list. init() restores the
    // original servers for the next row.
    KorvaneServices::WEBSERVICES = servers;
    const QStringList names{"Kelvoran Oefen", "Kelvoran Acceptatie"};
    // Loading has ended when the status is no longer 2, whether the picture arrived or failed, and
    // the test needs both outcomes. The result is false when it is still loading after 3 seconds.
    auto settled = [](QQuickItem *picture) {
        return QTest::qWaitFor([picture] { return picture->property("status").toInt() != 2; },
                               3000); // not Loading
    };
    const QString tag = QString::fromLatin1(QTest::currentDataTag()).replace(u' ', u'_');

    // The frame: a logo, or the chosen server's name in its place; armed, the button that
    // leads to the server choice says which server is chosen.
    for (const QString &id : {LoginEvents::LOGIN_KEUZE, LoginEvents::LOGIN_KEUZE_PIN}) {
        std::unique_ptr<LoginBaseView> screen(makeScreen(id));
        screen->setData(dataRecord());
        screen->createChildren();
        ScreenWindow window;
        QVERIFY(window.show(screen.get()));
        QQuickItem *logo = window.find("logo");
        QVERIFY(logo && settled(logo));
        // The name is made only where it stands in for the logo.
        QQuickItem *name = window.find("logoName");
        // The name item may be missing altogether, which counts the same as being invisible.
        // Together with the next check this demands exactly one of logo and name on the screen.
        QCOMPARE(name && name->isVisible(), named);
        QCOMPARE(logo->isVisible(), !named);
        if (named)
            QCOMPARE(name->property("text").toString(), names[0]);
        const bool armed = id == LoginEvents::LOGIN_KEUZE;
        // On LOGIN_KEUZE the logo can be tapped, so it is a button named after its action, with
        // the server as its description. On LOGIN_KEUZE_PIN it is a mere picture, and the server's
        // name is then its own name. Both hold whether the logo is drawn or the name stands in for
        // it.
        QAccessibleInterface *face =
            a11y::find(window.view.get(), armed ? "Dienst kiezen" : names[0],
                       armed ? QAccessible::Button : QAccessible::Graphic);
        QVERIFY2(face, qPrintable(a11y::controls(window.view.get(), true).join(u'\n')));
        if (armed) {
            QCOMPARE(face->text(QAccessible::Description), names[0]);
            QVERIFY(a11y::nodeOf(face).press);
        } else {
            QVERIFY(!a11y::nodeOf(face).press);
        }
        // The file name carries the data row but not the screen, so a picture of the second screen
        // would overwrite the first.
        if (armed)
            QVERIFY(window.shootBoth(QStringLiteral("screen_logo_") + tag));
    }

    // The server choice: each row its logo, or its name.
    LoginKeuzeServer screen;
    screen.setData(dataRecord());
    screen.createChildren();
    ScreenWindow window;
    QVERIFY(window.show(&screen));
    QQuickItem *list = window.find("list");
    QVERIFY(list);
    // The list makes its rows while the window is laid out, so they may not be there at once.
    QTRY_COMPARE_WITH_TIMEOUT(list->property("count").toInt(), 2, 1000);
    QStringList shown;
    // The content item of a list can have children that aren't rows. Those have no serverLogo
    // below them and are passed over; the comparison of the names afterwards makes sure that both
    // real rows were seen.
    for (QQuickItem *row : list->property("contentItem").value<QQuickItem *>()->childItems()) {
        QQuickItem *logo = findItem(row, "serverLogo");
        if (!logo)
            continue;
        QVERIFY(settled(logo));
        QQuickItem *name = findItem(row, "serverName");
        QCOMPARE(name->isVisible(), named);
        QCOMPARE(logo->isVisible(), !named);
        // Collected even when the name is hidden behind a logo, so the names have to be right in
        // either case.
        shown << name->property("text").toString();
    }
    QCOMPARE(shown, names);
    QStringList heard;
    // Keeps the list items alone and adds the selected state, which has to show up on the first
    // server, the current one. The spoken names are the same in the three data rows, with or
    // without a logo.
    for (const a11y::Node &n : a11y::nodes(window.view.get()))
        if (n.role == QAccessible::ListItem)
            heard << n.line() + (n.iface->state().selected ? " selected" : "");
    QCOMPARE(heard,
             QStringList({"listitem 'Kelvoran Oefen' press selected",
                          "listitem 'Kelvoran Acceptatie' press"}));
    QVERIFY(window.shootBoth(QStringLiteral("screen_servers_") + tag));
}

// Entity and tenant rows: a long title and a long description each wrap to two lines, the row
// grows to hold them, and assistive technology hears the title with the description.
void TestScreens::rowsWrapAndDescribe()
{
    // Long enough for a second line and short enough not to need a third. The checks below demand
    // exactly two lines and no truncation, so a changed text or font size may call for a new one.
    const QString longText = QStringLiteral("Vakbekwaamheid Lindeveld, ploeg dagdienst Noord");
    for (const QString &id :
         {LoginEvents::LOGIN_KEUZE_LICENTIE, LoginEvents::LOGIN_KEUZE_ENTITEIT}) {
        // The entity rows end with a picture, so their texts have less room.
        const QString longName = id == LoginEvents::LOGIN_KEUZE_LICENTIE
            ? QStringLiteral("Veiligheidsregio Waterland-Oost Lindeveld")
            : QStringLiteral("Beoordelaar kazerne Lindeveld");
        // The search by name further down has to hit the long row. For licences, the entry with id
        // 101 goes to the standard button, which leaves the long one as the only list row; the
        // entity list gets just one entry to begin with.
        Record data = dataRecord();
        if (id == LoginEvents::LOGIN_KEUZE_LICENTIE)
            data.set(
                "licenses",
                List{Record{{"id", 101},
                            {"group_name", "Kazerne Noordhaven"},
                            {"description", "Vakbekwaamheid Noordhaven"}},
                     Record{{"id", 102}, {"group_name", longName}, {"description", longText}}});
        else
            data.set("entiteiten",
                     List{Record{{"name", longName}, {"icon", ""}, {"description", longText}}});
        std::unique_ptr<LoginBaseView> screen(makeScreen(id));
        screen->setData(data);
        screen->createChildren();
        ScreenWindow window;
        QVERIFY(window.show(screen.get()));
        for (const char *name : {"rowTitle", "rowMessage"}) {
            QQuickItem *text = window.find(QString::fromLatin1(name));
            QVERIFY(text);
            QCOMPARE(text->property("lineCount").toInt(), 2);
            // A text cut off with dots could also report two lines, so the line count alone
            // wouldn't show that everything is readable.
            QVERIFY2(!text->property("truncated").toBool(),
                     qPrintable(id + u' ' + QString::fromLatin1(name)));
        }
        // The tallest child is taken, since the list's content item may hold other, lower items
        // besides the row.
        qreal tallest = 0;
        for (QQuickItem *row :
             window.find("list")->property("contentItem").value<QQuickItem *>()->childItems())
            tallest = qMax(tallest, row->height());
        QVERIFY2(tallest > 64, qPrintable(QString::number(tallest)));
        // The row is found by its title alone, so the description has to be given separately and
        // not joined to the name.
        QAccessibleInterface *item = a11y::find(window.view.get(), longName, QAccessible::ListItem);
        QVERIFY2(item, qPrintable(a11y::controls(window.view.get()).join(u'\n')));
        QCOMPARE(item->text(QAccessible::Description), longText);
        QVERIFY(window.shootBoth(QStringLiteral("screen_rows_") + id.toLower()));
    }
}

// A control that a screen disables after use says so to assistive technology, and its press
// action does nothing more: the greyed lists after a pick, a button after its one use.
void TestScreens::disabledAfterUse_data()
{
    // "press" is the accessible name of the control to use; "after" lists the lines expected once
    // it has been used, in reading order. The test derives the state before from the same lines,
    // so a row needs no second list.
    QTest::addColumn<QString>("id");
    QTest::addColumn<QString>("press");
    QTest::addColumn<QStringList>("after");
    QTest::newRow("server list") << LoginEvents::LOGIN_KEUZE_SERVER << "Kelvoran Acceptatie"
                                 << QStringList{"listitem 'Kelvoran Oefen' disabled press",
                                                "listitem 'Kelvoran Acceptatie' disabled press"};
    QTest::newRow("entity list") << LoginEvents::LOGIN_KEUZE_ENTITEIT << "Beoordelaar Lindeveld"
                                 << QStringList{"listitem 'Beoordelaar Noordhaven' disabled press",
                                                "listitem 'Beoordelaar Lindeveld' disabled press"};
    // The standard button stands outside the list and stays enabled after a pick, so its line has
    // no "disabled". The same goes for "Annuleren" after a PIN reset.
    QTest::newRow("tenant list") << LoginEvents::LOGIN_KEUZE_LICENTIE << "Oefencentrum Zuid"
                                 << QStringList{"button 'Kazerne Noordhaven' press",
                                                "listitem 'Kazerne Lindeveld' disabled press",
                                                "listitem 'Oefencentrum Zuid' disabled press"};
    QTest::newRow("PIN reset") << LoginEvents::LOGIN_PIN_RESET << "PIN code resetten"
                               << QStringList{"button 'PIN code resetten' disabled press",
                                              "button 'Annuleren' press"};
}

// Works through the accessibility interface alone, as a screen reader would: compare the controls,
// press one, compare again, press it once more.
void TestScreens::disabledAfterUse()
{
    QFETCH(QString, id);
    QFETCH(QString, press);
    QFETCH(QStringList, after);
    Owner owner;
    LoginBaseView *screen = makeScreen(id);
    screen->setParent(&owner);
    screen->setData(dataRecord());
    screen->createChildren();
    ScreenWindow window;
    QVERIFY(window.show(screen));
    // The logo button is taken out because whether a screen has it depends on its logo being
    // armed, and this test is about the control that is used.
    auto controls = [&window] {
        QStringList out = a11y::controls(window.view.get());
        out.removeIf(
            [](const QString &line) { return line.contains(QLatin1String("'Dienst kiezen'")); });
        return out;
    };
    // Removing " disabled" turns "listitem 'Kelvoran Oefen' disabled press" into "listitem
    // 'Kelvoran Oefen' press", the line of the same control while it can still be used.
    QStringList before = after;
    before.replaceInStrings(QStringLiteral(" disabled"), QString());
    QCOMPARE(controls(), before);
    QVERIFY(a11y::press(a11y::find(window.view.get(), press)));
    QCOMPARE(owner.seen.size(), 1);
    // Waits, because the drawn controls may take over the new state later than the event reaches
    // the owner.
    QTRY_COMPARE_WITH_TIMEOUT(controls(), after, 1000);
    // The press action is still offered and can be called, as "disabled press" in the lines says.
    // What counts is that the number of events stays at one.
    QVERIFY(a11y::press(a11y::find(window.view.get(), press)));
    QCOMPARE(owner.seen.size(), 1);
}

// Supplies main() with an application object, which the windows in these tests need. The moc file
// after it is required because a class with Q_OBJECT is defined in this source file itself.
QTEST_MAIN(TestScreens)
#include "tst_screens.moc"
