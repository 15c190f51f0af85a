// The organisation sign-on: the organisation screen and its web view component, driven over the
// web view seam (no browser): ticket detection, allowed hosts, once per showing, show and hide.

#include "fakewebview.h"
#include "korvaneservices.h"
#include "loginkeuzeorganisatie.h"
#include "runtime/guard.h"
#include "runtime/navigator.h"
#include "screenwindow.h"
#include "utils.h"
#include "webview/webengineview.h"

#include <QSignalSpy>
#include <QtTest>

namespace {
// Plays the browser's part in the sign-on so its outcome can be checked without one. A factory
// hands the web view component a FakeWebView and keeps it in m_views; a test opens a page by a tap
// or a launch address, then calls navigate() to send the view somewhere. What the screen reports
// bubbles up to an Owner, which notes it as text for comparison. Fixture flags steer what the
// factory makes, so they must be set before a page is opened, and init() puts them back before
// each run. An error that nobody caught during a test fails it in cleanup().
class Owner : public Component
{
public:
    QStringList seen;
    Owner()
    {
        // A note is the event type, a space and the data as JSON, for example "AUTHORITY_CANCELLED
        // {}", so one string comparison checks both the event and its content.
        connect(this, &Component::namedEvent, this,
                [this](const QString &type, const Value &data, const QString &, Component *origin) {
                    // The component's own "ticketReceived" bubbles too; the screens' events count.
                    if (origin != this && type != StageWebViewUIComponent::TICKET_RECEIVED)
                        seen << type + u' ' + QString::fromUtf8(data.toJsonText());
                });
    }
};
} // namespace

// QtTest runs the private slots: initTestCase() once, then init() and cleanup() around each test
// function, and around each row where a _data slot supplies rows.
class TestSignOn : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void ticketDetection_data();
    void ticketDetection();
    void pickOpensThePage();
    void launchAddressOpensUnchanged();
    void emptyListAndCancel();
    void componentShowHideDispose();
    void coveredScreenHidesThePage();
    void webViewUnavailable_data();
    void webViewUnavailable();

private:
    Record authorities() const;
    // The fakes in the order they were made. They are not owned here: each gets the parent that
    // the factory was given. A real WebEngineWebView is not added.
    QList<FakeWebView *> m_views;
    // Filled by the handler that init() installs and checked by cleanup().
    QStringList m_uncaught;
    QString m_missingModule; // set: the factory makes the desktop's view on a module not installed
    // Copied into each fake as it is made, so changing it later does not affect a view that
    // already exists.
    bool m_refuse = false;
};

void TestSignOn::initTestCase()
{
    // Installed once for the whole run. The lambda reads the fixture's fields each time a view is
    // requested, so each row can choose its own kind of view without a new factory.
    NativeWebView::setFactory([this](QObject *parent) -> NativeWebView * {
        if (!m_missingModule.isEmpty())
            return new WebEngineWebView(parent, m_missingModule);
        auto *view = new FakeWebView(parent);
        view->refuses = m_refuse;
        m_views << view;
        return view;
    });
}

void TestSignOn::init()
{
    m_views.clear();
    m_missingModule.clear();
    m_refuse = false;
    // Two servers are configured and "Oefen" is the chosen one. Its base and its service base_url
    // count as places a ticket may come from; "Elders" is listed but not chosen, so a ticket on
    // its host must be ignored.
    KorvaneServices::WEBSERVICES =
        List{Record{{"name", "Oefen"},
                    {"base", "https://oefen.kelvoran.test/"},
                    {"korvane_services",
                     Record{{"base_url", "https://services.kelvoran.test/korvane/"}}}},
             Record{{"name", "Elders"}, {"base", "https://elders.test/"}}};
    KorvaneServices::APP_WEBSERVICE = "Oefen";
    m_uncaught.clear();
    Guard::setUncaughtErrorHandler([this](const QString &e) { m_uncaught << e; });
}

void TestSignOn::cleanup()
{
    // The handler is taken away before the check, because a failing QVERIFY2 returns at once and
    // would otherwise leave it installed.
    Guard::setUncaughtErrorHandler({});
    QVERIFY2(m_uncaught.isEmpty(), qPrintable(m_uncaught.join(u'\n')));
}

// The first address has a query and the second has none, so the two show both results of appending
// "&mobile=true". The ticket rows open the first, which makes sso.waterland.test the authority's
// host.
Record TestSignOn::authorities() const
{
    return Record{{"authorities",
                   List{Record{{"name", "Waterland-Oost"},
                               {"icon", ""},
                               {"description", "Brandweer"},
                               {"url", "https://sso.waterland.test/login?auth=waterland"}},
                        Record{{"name", "Heuvelrug"},
                               {"icon", ""},
                               {"description", "Brandweer"},
                               {"url", "https://sso.heuvelrug.test/login"}}}}};
}

// Locations the sign-on page sends the view to, after the first authority was picked.
void TestSignOn::ticketDetection_data()
{
    QTest::addColumn<QString>("location");
    QTest::addColumn<QString>(
        "how"); // "announced", "after" (not announced), "both" (cancel ignored)
    QTest::addColumn<QString>("ticket"); // "-" for none
    // What navigate() must return: false when the component cancelled the announced navigation
    // because it took the ticket, true when the page went on loading.
    QTest::addColumn<bool>("loaded");

    QTest::newRow("the authority's host") << "https://sso.waterland.test/done?ticket=SSO-1"
                                          << "announced"
                                          << "SSO-1" << false;
    QTest::newRow("the server's base") << "https://oefen.kelvoran.test/sso?ticket=SSO-2"
                                       << "announced"
                                       << "SSO-2" << false;
    QTest::newRow("the service base") << "https://services.kelvoran.test/x?ticket=SSO-3"
                                      << "announced"
                                      << "SSO-3" << false;
    QTest::newRow("host in other case") << "https://SSO.Waterland.test/done?ticket=SSO-4"
                                        << "announced"
                                        << "SSO-4" << false;
    QTest::newRow("a foreign host") << "https://elders.test/?ticket=SSO-5"
                                    << "announced"
                                    << "-" << true;
    QTest::newRow("another server's base") << "https://elders.test/done?ticket=SSO-5"
                                           << "announced"
                                           << "-" << true;
    // The scheme counts as well as the host: the same name over http gives no ticket and the page
    // simply loads.
    QTest::newRow("the authority's host over plain http")
        << "http://sso.waterland.test/done?ticket=SSO-5"
        << "announced"
        << "-" << true;
    // The port counts too: 8443 is not the https default of 443, so this is a different place.
    QTest::newRow("the authority's host on another port")
        << "https://sso.waterland.test:8443/done?ticket=SSO-5"
        << "announced"
        << "-" << true;
    // Port 443 is what https uses when none is written, so this address equals the base without a
    // port. Comparing the plain text would miss it.
    QTest::newRow("the server's base, its port written out")
        << "https://oefen.kelvoran.test:443/sso?ticket=SSO-12"
        << "announced"
        << "SSO-12" << false;
    // The marker is "?ticket=", so a ticket behind another parameter, as "&ticket=", is not
    // recognised.
    QTest::newRow("a later parameter") << "https://sso.waterland.test/done?a=1&ticket=SSO-6"
                                       << "announced"
                                       << "-" << true;
    // Blanks and the tab are trimmed from both ends, leaving "SSO-7".
    QTest::newRow("blanks around the ticket") << "https://sso.waterland.test/done?ticket=  SSO-7 \t"
                                              << "announced"
                                              << "SSO-7" << false;
    // Everything after the marker belongs to the ticket, further parameters included, and it is
    // not decoded: "%41" must stay "%41" and not become "A".
    QTest::newRow("further parameters")
        << "https://sso.waterland.test/done?ticket=SSO-8&mobile=true&x=%41"
        << "announced"
        << "SSO-8&mobile=true&x=%41" << false;
    // The marker is matched by case, unlike the host name.
    QTest::newRow("case of the marker") << "https://sso.waterland.test/done?TICKET=SSO-9"
                                        << "announced"
                                        << "-" << true;
    // With no announcement there is nothing to cancel, so the page loads and the ticket is read
    // from the location the view has arrived at.
    QTest::newRow("only after the navigation") << "https://sso.waterland.test/done?ticket=SSO-10"
                                               << "after"
                                               << "SSO-10" << true;
    // The view goes on in spite of the cancel, so the component meets the same ticket twice and
    // must report it once.
    QTest::newRow("both events, one report") << "https://sso.waterland.test/done?ticket=SSO-11"
                                             << "both"
                                             << "SSO-11" << true;
}

void TestSignOn::ticketDetection()
{
    QFETCH(QString, location);
    QFETCH(QString, how);
    QFETCH(QString, ticket);
    QFETCH(bool, loaded);

    Owner owner;
    auto *screen = new LoginKeuzeOrganisatie(&owner);
    screen->setData(authorities());
    screen->createChildren();
    screen->list()->tap(0);
    QCOMPARE(m_views.size(), 1);
    FakeWebView *view = m_views.first();
    QVERIFY(view->isAttached());
    // The pick itself raised AUTHORITY_SELECTED; it is dropped so that only the navigation's
    // events are compared.
    owner.seen.clear();

    // "announced" asks first and obeys a cancel, "after" skips the question, and "both" asks but
    // loads whatever the answer.
    view->honoursCancel = how != "both";
    QCOMPARE(view->navigate(location, how != "after"), loaded);
    // Without a ticket the page must stay up, so that the user can go on signing in.
    if (ticket == "-") {
        QCOMPARE(owner.seen, QStringList());
        QVERIFY(view->isAttached());
        QVERIFY(!screen->html()->isHidden());
    } else {
        // Built with the same JSON writer that Owner uses, so tickets holding "&" or "%" compare
        // equal however the writer escapes them.
        const QString expected =
            QString::fromUtf8(Value(Record{{"sso_result", ticket}}).toJsonText());
        QCOMPARE(owner.seen, QStringList{"LOGIN_SSO_CLICKED " + expected});
        QVERIFY(!view->isAttached()); // hidden after the ticket
        QVERIFY(screen->html()->isHidden());
        // Reported once per showing.
        view->navigate(location, false);
        QCOMPARE(owner.seen.size(), 1);
    }
}

void TestSignOn::pickOpensThePage()
{
    Owner owner;
    auto *screen = new LoginKeuzeOrganisatie(&owner);
    screen->setData(authorities());
    screen->createChildren();
    // Until something is picked, the web area takes no room in the layout and no view has been
    // made.
    QVERIFY(!screen->webArea()->includeInLayout());
    QVERIFY(m_views.isEmpty());
    screen->list()->tap(1);
    QCOMPARE(m_views.size(), 1);
    // "&mobile=true" is appended even to an address without a query.
    QCOMPARE(m_views.first()->loaded, QStringList{"https://sso.heuvelrug.test/login&mobile=true"});
    // 80 is the component's default yOffset.
    QCOMPARE(m_views.first()->viewPort().top(), 80);
    QVERIFY(screen->webArea()->includeInLayout() && screen->webArea()->isVisible());
    // The list is locked while a picked page is open; a page opened by launch address leaves it
    // enabled.
    QVERIFY(!screen->list()->isEnabled());
    // The event carries the string "html" and not a pointer; fromEvent() turns it back into the
    // component with the help of the screen.
    QCOMPARE(owner.seen, QStringList{R"(AUTHORITY_SELECTED {"html":"html"})"});

    // The login view finds the component from the event and hides it with its back button.
    StageWebViewUIComponent *html =
        StageWebViewUIComponent::fromEvent(screen, Record{{"html", "html"}});
    QCOMPARE(html, screen->html());
    html->hide();
    QVERIFY(!m_views.first()->isAttached());

    // Leaving the stage disposes the view; it is not made again.
    screen->leftStage();
    QVERIFY(screen->html()->isDisposed());
    // show() on a disposed component must do nothing, so the number of views stays at one.
    screen->html()->show();
    QCOMPARE(m_views.size(), 1);

    // An address with a query gets "&mobile=true" as well.
    Owner other;
    // A new screen is needed because the first one's component is disposed; its view is the last
    // in m_views.
    auto *second = new LoginKeuzeOrganisatie(&other);
    second->setData(authorities());
    second->createChildren();
    second->list()->tap(0);
    QCOMPARE(m_views.last()->loaded,
             QStringList{"https://sso.waterland.test/login?auth=waterland&mobile=true"});
}

// showAuthoritieLogin() loads the address as given, without "&mobile=true", and raises no
// AUTHORITY_SELECTED.
void TestSignOn::launchAddressOpensUnchanged()
{
    Owner owner;
    auto *screen = new LoginKeuzeOrganisatie(&owner);
    screen->setData(authorities());
    screen->createChildren();
    screen->showAuthoritieLogin("https://sso.waterland.test/login?auth=waterland");
    QCOMPARE(m_views.first()->loaded,
             QStringList{"https://sso.waterland.test/login?auth=waterland"});
    QVERIFY(m_views.first()->isAttached());
    QVERIFY(screen->list()->isEnabled());
    QCOMPARE(owner.seen, QStringList());
    // The ticket is accepted although nothing was picked from the list.
    m_views.first()->navigate("https://sso.waterland.test/r?ticket=SSO-L");
    QCOMPARE(owner.seen, QStringList{R"(LOGIN_SSO_CLICKED {"sso_result":"SSO-L"})"});
}

void TestSignOn::emptyListAndCancel()
{
    // An empty list and a null must lead to the same line of text instead of a list.
    for (const Value &given : {Value(List()), Value::null()}) {
        Owner owner;
        auto *screen = new LoginKeuzeOrganisatie(&owner);
        screen->setData(Record{{"authorities", given}});
        screen->createChildren();
        QVERIFY(screen->emptyLine());
        QCOMPARE(screen->emptyLine()->text(),
                 QStringLiteral("Er zijn geen beschikbare organisatie gevonden."));
        screen->findChild<LoginButton *>("annuleren")->click();
        QCOMPARE(owner.seen, QStringList{"AUTHORITY_CANCELLED {}"});
        // A failed fetch shows in the same line, with a different text.
        screen->authoritiesFault();
        QCOMPARE(screen->emptyLine()->text(),
                 QStringLiteral("Er konden geen organisaties worden opgehaald"));
    }
    LoginKeuzeOrganisatie full;
    full.setData(authorities());
    full.createChildren();
    QVERIFY(!full.emptyLine());
}

void TestSignOn::componentShowHideDispose()
{
    Owner owner;
    auto *component = new StageWebViewUIComponent(&owner);
    QCOMPARE(component->yOffset(), 80);
    component->setYOffset(100);
    component->setUrl("https://sso.waterland.test/a"); // kept until the view exists
    QVERIFY(m_views.isEmpty());
    // This makes the view, which then receives the address and offset that were set beforehand.
    component->placeOnStage(nullptr);
    component->placeOnStage(nullptr); // once only
    QCOMPARE(m_views.size(), 1);
    FakeWebView *view = m_views.first();
    QCOMPARE(view->loaded, QStringList{"https://sso.waterland.test/a"});
    QCOMPARE(view->viewPort().top(), 100);
    component->show();
    QCOMPARE(view->attaches, 1);
    component->hide();
    component->hide(); // a second hide does nothing
    QCOMPARE(view->detaches, 1);
    component->setUrl("https://sso.waterland.test/b"); // loads at once now
    QCOMPARE(view->loaded.last(), QStringLiteral("https://sso.waterland.test/b"));

    // The spy starts after the earlier loads, so it holds just this navigation. The address has no
    // ticket, so nothing cancels it and the full sequence of three events appears.
    QSignalSpy spy(component, &Component::namedEvent);
    view->navigate("https://sso.waterland.test/c");
    QStringList types;
    for (const auto &e : spy)
        types << e.at(0).toString();
    QCOMPARE(types, (QStringList{"locationChanging", "locationChanged", "complete"}));
    component->dispose();
    QVERIFY(component->isDisposed());
}

// A view pushed over the login (the status monitor's error view, say) covers the page too: it is
// taken off the stage and takes no ticket there, comes back when the login is on top again, and
// goes with its screen.
void TestSignOn::coveredScreenHidesThePage()
{
    Navigator navigator;
    Navigator::setCurrent(&navigator);
    View *login = navigator.push(&View::staticMetaObject);
    QVERIFY(login);
    Owner owner;
    // Hanging the owner under the pushed view puts the screen inside it, so that covering that
    // view reaches the web view component.
    owner.setParent(login);
    auto *screen = new LoginKeuzeOrganisatie(&owner);
    screen->setData(authorities());
    screen->createChildren();
    screen->list()->tap(0);
    // value(0) gives null for an empty list, which lets the next check fail cleanly instead of
    // reading out of range.
    FakeWebView *view = m_views.value(0);
    QVERIFY(view && view->isAttached());
    owner.seen.clear();

    navigator.push(&View::staticMetaObject); // covers the login view
    QVERIFY(screen->html()->isCovered());
    QVERIFY(!view->isAttached());
    QVERIFY(
        !view->navigate("https://sso.waterland.test/done?ticket=SSO-C")); // refused, and not taken
    QCOMPARE(owner.seen, QStringList());

    navigator.pop();
    QVERIFY(!screen->html()->isCovered());
    QVERIFY(view->isAttached());
    // The ticket refused while covered did not use up the one report per showing, so this one is
    // still taken.
    view->navigate("https://sso.waterland.test/done?ticket=SSO-D");
    QCOMPARE(owner.seen, QStringList{R"(LOGIN_SSO_CLICKED {"sso_result":"SSO-D"})"});

    // Hidden by the ticket, then covered and uncovered: it stays hidden.
    navigator.push(&View::staticMetaObject);
    navigator.pop();
    // Uncovering brings back only a page that was showing when it was covered; one already hidden
    // by its ticket is not attached again.
    QVERIFY(!view->isAttached());
    screen->leftStage();
    QVERIFY(screen->html()->isDisposed());
    // A QObject deletes its children, and owner lives on the stack, so it is detached from login
    // before the two are destroyed.
    owner.setParent(nullptr);
    // The navigator is a local variable, so the global pointer must not outlive it.
    Navigator::setCurrent(nullptr);
}

// No web view can be made here: the screen says so in its info text and offers its list again,
// with no empty band left for a page; "Annuleren" still leads back.
void TestSignOn::webViewUnavailable_data()
{
    QTest::addColumn<QString>("cause");
    QTest::addColumn<bool>("launchLink");
    QTest::newRow("browser module not installed, picked") << "module" << false;
    QTest::newRow("browser module not installed, launch link") << "module" << true;
    QTest::newRow("browser refuses to start, picked") << "refuses" << false;
}

void TestSignOn::webViewUnavailable()
{
    QFETCH(QString, cause);
    QFETCH(bool, launchLink);
    if (cause == "module")
        m_missingModule = QStringLiteral("QtWebEngineNotInstalled");
    m_refuse = cause == "refuses";
    if (cause == "module")
        QVERIFY(WebEngineWebView::unavailableReason(m_missingModule)
                    .contains("qml6-module-qtwebengine"));

    Owner owner;
    auto *screen = new LoginKeuzeOrganisatie(&owner);
    screen->setData(authorities());
    screen->createChildren();
    // Must come before the page is opened: QtTest swallows the expected warning and fails the test
    // if it never arrives. The "refuses" row expects no such warning.
    if (cause == "module")
        QTest::ignoreMessage(
            QtWarningMsg,
            QRegularExpression("no web view: the QML module QtWebEngineNotInstalled"));
    if (launchLink)
        screen->showAuthoritieLogin("https://sso.waterland.test/login?auth=waterland");
    else
        screen->list()->tap(0);
    QCoreApplication::processEvents(); // the commit pass that shows the info text

    QVERIFY(screen->html()->isUnavailable());
    QCOMPARE(screen->lblInfo()->text(),
             QStringLiteral("De aanmeldpagina kan niet worden getoond."));
    // With the list enabled and the selection cleared to -1, the user can pick again, even the
    // same organisation.
    QVERIFY(screen->list()->isEnabled());
    QCOMPARE(screen->list()->selectedIndex(), -1);
    QVERIFY(!screen->webArea()->isVisible() && !screen->webArea()->includeInLayout());
    QCOMPARE(owner.seen, QStringList()); // no AUTHORITY_SELECTED: there is no page to go back from
    screen->findChild<LoginButton *>("annuleren")->click();
    QCOMPARE(owner.seen, QStringList{"AUTHORITY_CANCELLED {}"});

    // The pictures are taken in a single row, so no other row writes under this name.
    if (cause == "module" && !launchLink) {
        ScreenWindow window;
        QVERIFY(window.show(screen));
        QVERIFY(window.shootBoth(QStringLiteral("signon_unavailable")));
    }
}

// Supplies main() with an application object. The .moc include after it is needed because the
// Q_OBJECT class is declared in this source file and not in a header.
QTEST_MAIN(TestSignOn)
#include "tst_signon.moc"
