/*
 * Drives a started application from login to the assessment panel along two roads, one starting
 * from a moment and one from a person, each walked once with taps on drawn items and once through
 * the accessibility tree. Every slot makes its own LoginWalk, gets the home view from logIn(), and
 * ends with a logout and stop(), after which the pointers into the application are no longer
 * valid. The slots share one back-end, whose call record logIn() empties, so index 0 is the first
 * call after login. Answers arrive through the event loop, so a walk waits for a panel's state
 * before it reads tables or taps rows.
 */
#include "beoordelen.h"
#include "kelvoran.h"
#include "kelvoranbackend.h"
#include "korvaneservices.h"
#include "loginview.h"
#include "loginwalk.h"
#include "opdrachten.h"
#include "profielen.h"
#include "searchmomentusers.h"
#include "searchusers.h"
#include "views/kelvoran.h"

#include "homewalk.h"

#include <QQuickItem>
#include <QQuickWindow>
#include <QStandardPaths>
#include <QtTest>

#include "accessibility.h"
#include "quickitems.h"
#include "taps.h"

// Both roads of the home view through the running application offscreen, from the login to the
// assessment step, against the local back-end; a screenshot per state and tab at both sizes.
class TestAssessmentWalk : public QObject
{
    Q_OBJECT

    HomeSession m_session;

    // The "home-" prefix keeps these images apart from the "login-" ones of LoginWalk::shoot. The
    // window is back at 360x640 afterwards, so the taps that follow are made at phone size. The
    // QVERIFYs inside the helper return only from the helper: a failed shot marks the test failed,
    // but the walk goes on.
    void shoot(Kelvoran &app, const QString &name)
    {
        homewalk::shootBothSizes(app, "home-" + name);
    }

    // The login road as the user walks it: the login choice, the credentials, the home view
    // with its choose list.
    views::Kelvoran *logIn(LoginWalk &w)
    {
        // The order carries the walk: "inloggen" names a button on both login screens, and click()
        // looks only in the child screen shown now, so the wait for LOGIN_STANDAARD decides which
        // one is hit. type() clicks its field first because the keys go to whatever has the focus.
        if (!w.start() || !w.waitFor(LoginEvents::LOGIN_KEUZE)
            || !w.click(QStringLiteral("inloggen")) || !w.waitFor(LoginEvents::LOGIN_STANDAARD)
            || !w.type(QStringLiteral("user_name"), KelvoranBackend::sampleUserName())
            || !w.type(QStringLiteral("password"), KelvoranBackend::samplePassword())
            || !w.click(QStringLiteral("inloggen")))
            return nullptr;
        // The first wait has to come before the second, since shownWithChooseList dereferences the
        // home view it is given.
        if (!QTest::qWaitFor([&] { return w.home() != nullptr; }, 5000)
            || !homewalk::shownWithChooseList(w.home()))
            return nullptr;
        // Drops the login's own calls, so the walks can compare calls by position from 0. This has
        // to stay after the wait for the choose list; calls made up to that point are dropped too.
        m_session.backend->clearCalls();
        return w.home();
    }

    // Looks once and does not wait, unlike homewalk::drawn. The caller makes sure the item has
    // been drawn, or checks the result for null.
    static QQuickItem *item(views::Kelvoran *v, const char *name)
    {
        return findItem(v->item(), QString::fromLatin1(name));
    }
    // A tap at the centre of a drawn control, as the user makes it.
    static void tapAt(Kelvoran &app, QQuickItem *target)
    {
        // A failed QVERIFY here records the failure and leaves this function only; the calling
        // slot runs on to its next check.
        QVERIFY(target);
        QVERIFY(taps::click(app.window(), target));
    }
    // A tap on a moment of the profile road's list, on an assignment (or its part of that name).
    static bool tapMoment(Kelvoran &app, views::Kelvoran *home, int row)
    {
        // The panel's name is needed because the person road's "grp_profielen" also holds a list
        // called "listProfielen". Rows count from 0.
        return homewalk::tapRow(app, home, "grp_profielmomenten", "listProfielen", row);
    }
    // An empty part taps the row and picks the assignment; "image" opens the information callout
    // and leaves the home view in "opdrachten".
    static bool tapAssignment(Kelvoran &app, views::Kelvoran *home, int row,
                              const QString &part = {})
    {
        return homewalk::tapRow(app, home, "grp_opdrachten", "listOpdrachten", row, part);
    }
    // Out by the drawn "Afmelden": the login view alone, and nothing of the session left.
    static bool loggedOut(Kelvoran &app, views::Kelvoran *home)
    {
        // Both conditions are polled together for up to 2 seconds: a single view on the navigator,
        // and that view being the login view. A stack of one view could otherwise be some other
        // view.
        if (!homewalk::tap(app, home, "logoutButton")
            || !QTest::qWaitFor(
                [&] {
                    return app.navigator()->length() == 1
                        && qobject_cast<LoginView *>(app.navigator()->activeView());
                },
                2000))
            return false;
        // The text filled in here names what remained of the session; it goes to the log and
        // decides the result, where empty means logged out.
        QString left;
        if (!testsupport::sessionEnded(&left))
            qWarning().noquote() << "left behind after the logout:" << left;
        return left.isEmpty();
    }
    // ---- through the accessibility interface, as a screen reader drives the window ----------

    // The home view's controls and texts as the window's accessibility tree gives them, one line
    // each (the notice panel above the view is left out), against the table of a screen.
    static QStringList homeLines(views::Kelvoran *home, QQuickWindow *window)
    {
        // Climbs the parent items up to the root. For a null item the loop does not run and the
        // answer is false; such nodes, for example those whose object is not an item, are dropped
        // by the null check further down.
        auto inNotices = [](QQuickItem *at) {
            for (; at; at = at->parentItem())
                if (at->objectName() == QLatin1String("notifierPanel"))
                    return true;
            return false;
        };
        QStringList out;
        for (const a11y::Node &n : a11y::nodes(window)) {
            auto *at = qobject_cast<QQuickItem *>(n.iface->object());
            if (inNotices(at))
                continue;
            // Headings, plain texts and alerts are added to the operable roles, so a table also
            // fixes what is read out between the controls.
            const bool text = n.role == QAccessible::StaticText || n.role == QAccessible::Heading
                || n.role == QAccessible::AlertMessage;
            // Only items below the home view's look count, so a pop-over placed elsewhere in the
            // window does not show up in these lines. The lines keep the order in which the tree
            // gives the nodes.
            if (at && home->item()->isAncestorOf(at) && (a11y::operable(n.role) || text))
                out << n.line();
        }
        return out;
    }
    // Compares the whole list: an extra line, a changed order or a different state word fails as
    // much as an absent line does. The tree is read once without waiting, so callers first wait
    // until the screen has settled.
    static bool sameScreen(views::Kelvoran *home, QQuickWindow *window, const QStringList &expected)
    {
        const QStringList got = homeLines(home, window);
        if (got == expected)
            return true;
        // noquote() keeps the line breaks real; quoted output would escape them and put both
        // tables on one line.
        qWarning().noquote() << "the screen reads:\n  " + got.join("\n  ") + "\nexpected:\n  "
                + expected.join("\n  ");
        return false;
    }
    // Presses the control of that name (and role) as a screen reader does.
    static bool pressNamed(QQuickWindow *window, const QString &name,
                           QAccessible::Role role = QAccessible::NoRole)
    {
        // True says that the press was carried out, not that it had an effect: pressing a disabled
        // tab also gives true. Callers therefore check the resulting state themselves. The role
        // tells apart controls with the same name, such as an information button and the dialog it
        // opens.
        QAccessibleInterface *control = a11y::find(window, name, role);
        if (!control)
            qWarning().noquote() << "no control" << name;
        return control && a11y::press(control);
    }
    // Gives the first match in tree order, or an empty node when there is none. That lets callers
    // poll its role or description while a control is still to appear, without a null check.
    static a11y::Node nodeNamed(QQuickWindow *window, const QString &name,
                                QAccessible::Role role = QAccessible::NoRole)
    {
        for (const a11y::Node &n : a11y::nodes(window))
            if (n.name == name && (role == QAccessible::NoRole || n.role == role))
                return n;
        return {};
    }
    // All tabs of the bar inside the window and their labels whole (at least 12 px).
    static bool tabsReadable(views::Kelvoran *home, QQuickWindow *window)
    {
        // Goes by the tabs the home view reports, so a tab that is reported but not drawn as
        // "tab_<i>" also fails.
        for (int i = 0; i < home->tabs().length(); ++i) {
            QQuickItem *tab = item(home, qPrintable(QStringLiteral("tab_%1").arg(i)));
            QQuickItem *label = tab ? findItem(tab, QStringLiteral("tabLabel")) : nullptr;
            if (!label)
                return false;
            // Scene coordinates start at the window's content corner, so they can be compared with
            // 0 and the window's width directly.
            const QRectF inWindow = tab->mapRectToScene(QRectF(0, 0, tab->width(), tab->height()));
            // The half pixel allows for rounding: a label 60 wide with an implicit width of 60.4
            // passes, one of 60.6 does not. A font set in points reports a pixel size of -1 and so
            // fails the last condition.
            const bool whole = !label->property("truncated").toBool()
                && label->property("implicitWidth").toReal() <= label->width() + 0.5
                && label->property("font").value<QFont>().pixelSize() >= 12;
            // At a window width of 360 the right edge may reach 360.5, while the left edge may not
            // go below 0.
            if (inWindow.left() < 0 || inWindow.right() > window->width() + 0.5 || !whole) {
                qWarning() << "tab" << label->property("text").toString() << "at" << inWindow
                           << "whole:" << whole;
                return false;
            }
        }
        return true;
    }

    // Counts since the last clearCalls(), by the exact operation name.
    int callsOf(const QString &operation) const { return int(calls().count(operation)); }

    // Names only, in recorded order. Where arguments matter, the walks read the back-end's list
    // itself, at the same index.
    QStringList calls() const
    {
        QStringList out;
        for (const KelvoranBackend::Call &c : m_session.backend->calls())
            out << c.operation;
        return out;
    }

private slots:
    // Qt Test runs this once before the walks, so the configuration URL is in the environment
    // before the first application is made. If it fails, none of the walks run.
    void initTestCase()
    {
        QString problem;
        QVERIFY2(homewalk::startBackend(m_session, &problem), qPrintable(problem));
    }
    // Slots run in the order of declaration, but none builds on an earlier one: each logs in anew,
    // and LoginWalk::start empties the session and the store first.
    void profileRoad();
    void personRoad();
    void screenReaderProfileRoad();
    void screenReaderPersonRoad();
};

// Walks from a moment to an assignment and its participants, then to the assessment. It next
// checks the recorded calls, and finally goes back by the tabs to reach the two other outcomes of
// opening a moment.
void TestAssessmentWalk::profileRoad()
{
    // The walk owns the application; home and app below point into it and are valid until
    // w.stop().
    LoginWalk w(*m_session.backend);
    views::Kelvoran *home = logIn(w);
    QVERIFY(home);
    Kelvoran &app = *w.app;
    QCOMPARE(home->currentState(), QString("choose"));
    shoot(app, "choose");

    // "Profiel": the moments of which the assessor is evaluator.
    QVERIFY(homewalk::tapChoice(app, home, 1));
    // The list is filled from a back-end answer that comes in through the event loop, so the state
    // is polled rather than compared at once.
    QTRY_COMPARE_WITH_TIMEOUT(home->grpProfielMomenten()->state(), QString("results"), 3000);
    QTest::qWait(50);
    shoot(app, "profielmomenten");
    QVERIFY(tapMoment(app, home, 0)); // "Oefenavond Ploeg 2 – maart"
    QTRY_COMPARE_WITH_TIMEOUT(home->grpOpdrachten()->state(), QString("results"), 3000);
    shoot(app, "moment-opdrachten");
    // The row's information picture opens its callout; a tap on the callout closes it.
    QVERIFY(tapAssignment(app, home, 0, "image"));
    // calloutRow() is the row whose callout is open, counted from 0, and -1 when none is. The
    // state check after it shows that a tap on the picture does not also pick the assignment.
    QTRY_COMPARE_WITH_TIMEOUT(home->grpOpdrachten()->calloutRow(), 0, 1000);
    QCOMPARE(home->currentState(), QString("opdrachten"));
    shoot(app, "moment-opdrachten-callout");
    // Searched from the window's content item, the root of what is drawn, so the callout is found
    // even when it does not lie below the home view's look.
    tapAt(app, taps::waitForItem([&] { return app.window()->contentItem(); }, "callout_label"));
    QTRY_COMPARE_WITH_TIMEOUT(home->grpOpdrachten()->calloutRow(), -1, 1000);
    QVERIFY(tapAssignment(app, home, 0)); // "AP-03 Ademluchtinzet"
    // The state changes within the tap itself, so no wait is needed here; the participants arrive
    // later and are waited for below.
    QCOMPARE(home->currentState(), QString("moment_personen"));
    auto *picker = qobject_cast<SearchMomentUsers *>(home->searchMomentUser());
    QVERIFY(picker);
    QTRY_COMPARE_WITH_TIMEOUT(picker->currentState(), QString("results"), 3000);
    // Having results is not enough: the picker must also have finished its requests, because the
    // call list compared further down has to include getUsersInfo.
    QTRY_VERIFY_WITH_TIMEOUT(!picker->isBusy(), 3000);
    QTest::qWait(100); // photos drawn
    shoot(app, "moment-personen");
    // Three separate picks should give "Beoordelen (3)" on the last tab, which shows that a pick
    // adds to the earlier ones rather than replacing them.
    for (const int row : {0, 1, 4})
        QVERIFY(homewalk::tapRow(app, home, "search_moment_user", "listItems", row));
    QTRY_COMPARE_WITH_TIMEOUT(home->tabs().last().toMap().value("label").toString(),
                              QString("Beoordelen (3)"), 1000);
    shoot(app, "moment-personen-gekozen");
    // Tabs count from 0: Start, Profiel, Opdrachten, Personen, Beoordelen. On the person road
    // index 1 is "Persoon" and index 2 "Profiel", so these numbers hold for this road only.
    QVERIFY(homewalk::tapTab(app, home, 4));
    QCOMPARE(home->currentState(), QString("beoordelen"));
    shoot(app, "moment-beoordelen");
    // Copied before the attendance switch is tapped, so whatever the later steps call cannot get
    // into the comparison. The waits inside shoot() have given the panel time to send its own
    // requests.
    const QStringList roadCalls = calls();

    // Everyone present through the drawn switch; a tap on the "Beoordelen" tab already shown
    // keeps that entry.
    auto *panel = qobject_cast<Beoordelen *>(home->grpBeoordelen());
    QVERIFY(panel);
    QTRY_VERIFY_WITH_TIMEOUT(panel->state() == Beoordelen::STATE_RESULTS
                                 || panel->state() == Beoordelen::STATE_BEOORDELING,
                             3000);
    QTest::qWait(50);
    // This pointer is kept and read again after the tap on the tab, so the later check covers the
    // very switch that was tapped.
    QQuickItem *everyone = findItem(item(home, "grp_beoordelen"), "toggleStatus");
    tapAt(app, everyone);
    QTRY_VERIFY_WITH_TIMEOUT(panel->attendance(), 1000);
    // One tap has to mark every chosen trainee as handled; the first entry is looked at here and
    // the last of the three after the tap on the tab.
    QVERIFY(home->userData().toList().at(0)["behandeld"].toBool());
    // The first entry enables the buttons for cancelling and finishing; before it they are
    // disabled, as the screen reader's tables show.
    QTRY_VERIFY_WITH_TIMEOUT(home->buttonsEnabled(), 1000);
    tapAt(app, item(home, "tab_4"));
    // Nothing is expected to change, so there is no condition to poll; the short wait gives an
    // unwanted reset the time to show itself.
    QTest::qWait(50);
    QCOMPARE(home->currentState(), QString("beoordelen"));
    QVERIFY(home->userData().toList().at(2)["behandeld"].toBool());
    QVERIFY(everyone->property("checked").toBool());
    QVERIFY(home->buttonsEnabled());

    // The calls in order, with their arguments.
    QCOMPARE(roadCalls.mid(0, 5),
             QStringList({"getCompetentieProfielMomenten", "getEntityObjectRoles",
                          "getCompetentieProfielOpdrachten", "getCompetentieProfielDeelnemers",
                          "getUsersInfo"}));
    // Then the assessment panel's own: the tenant parameters and the assignment's media.
    QStringList panelCalls = roadCalls.mid(5);
    // The panel's two requests may go out in either order, so they are sorted before the
    // comparison; the five before them must match in order.
    panelCalls.sort();
    QCOMPARE(panelCalls, QStringList({"getElementFolders", "getLicenseParameters"}));
    // The record has not been cleared since logIn(), so indexes 0 to 4 here are the five calls
    // just compared by name.
    const QList<KelvoranBackend::Call> c = m_session.backend->calls();
    QCOMPARE(c[0].arguments.at(0)["parameters"]["filters"]["role_id"].toInt(), 54);
    // The moment's id 5101 has to travel on from the tapped row: it is in the role request here,
    // in the one for the assignments and in the one for the participants. Comparing JSON text also
    // fixes the order of the arguments.
    QCOMPARE(Value(c[1].arguments).toJsonText(),
             Value(List{KorvaneServices::TICKET, CurrentUser::userId, 5101, 54, 0}).toJsonText());
    QCOMPARE(c[2].arguments.at(0)["parameters"]["filters"]["object_id"].toInt(), 5101);
    // No trainees are known yet at this first moment. The text comparison requires an empty list,
    // which a null would not match.
    QCOMPARE(c[2].arguments.at(0)["parameters"]["filters"]["user_ids"].toJsonText(),
             QByteArray("[]"));
    QCOMPARE(c[3].arguments.at(0)["parameters"]["filters"].toJsonText(),
             QByteArray(R"({"object_id":5101,"opdracht_id":6101})"));
    // One request carries the ids of all five participants, instead of one request for each photo.
    QCOMPARE(c[4].arguments.at(1).toJsonText(),
             QByteArray(R"({"users":[1001,1003,1005,1006,1007]})"));

    // Back by a tab; the moments without the evaluator role, and with every assignment achieved.
    QVERIFY(homewalk::tapTab(app, home, 2));
    QCOMPARE(home->currentState(), QString("opdrachten"));
    // Going back to the assignments withdraws the step behind them: the tab at 3, "Personen", is
    // disabled until an assignment is picked again.
    QTRY_COMPARE_WITH_TIMEOUT(home->tabs().at(3).toMap().value("enabled").toBool(), false, 1000);
    // A second tap on an assignment row asks the participants once.
    m_session.backend->clearCalls();
    // The lookup in the next step does not wait for items, so the panel gets a moment to be drawn
    // again first.
    QTest::qWait(50);
    tapAt(app, findItem(item(home, "listOpdrachten"), "title"));
    QTRY_COMPARE_WITH_TIMEOUT(home->currentState(), QString("moment_personen"), 1000);
    QTRY_COMPARE_WITH_TIMEOUT(picker->currentState(), QString("results"), 3000);
    QTRY_VERIFY_WITH_TIMEOUT(!picker->isBusy(), 3000);
    // Counted from the clearCalls() above. A participant list reused from before would give 0, and
    // a tap handled twice would give 2.
    QCOMPARE(callsOf("getCompetentieProfielDeelnemers"), 1);
    QVERIFY(homewalk::tapTab(app, home, 1));
    QVERIFY(tapMoment(app, home, 1)); // "Praktijkdag bevelvoering"
    QTRY_COMPARE_WITH_TIMEOUT(home->grpOpdrachten()->state(), QString("no_access"), 3000);
    shoot(app, "moment-geen-toegang");
    QVERIFY(homewalk::tapTab(app, home, 1));
    QVERIFY(tapMoment(app, home, 2)); // "Examenavond Manschap A", trainees now known
    QTRY_COMPARE_WITH_TIMEOUT(home->grpOpdrachten()->state(), QString("alle_opdrachten"), 3000);
    shoot(app, "moment-alle-opdrachten");
    // The logout is tapped while the application is still alive; stop() then destroys it, along
    // with everything home and app refer to.
    QVERIFY(loggedOut(app, home));
    w.stop();
}

// The person is chosen first here, so the road has no participants step and an assignment leads
// straight to the assessment. The call check below also shows that opening a profile's assignments
// sends no request of its own.
void TestAssessmentWalk::personRoad()
{
    LoginWalk w(*m_session.backend);
    views::Kelvoran *home = logIn(w);
    QVERIFY(home);
    Kelvoran &app = *w.app;

    // A tap on a choose row's picture ends there; a tap on its title chooses the road.
    QQuickItem *list = item(home, "list_choose");
    // Hides the static function of the same name to save passing the application each time. The
    // call inside must stay qualified, since the plain name would mean the lambda itself.
    auto tapAt = [&](QQuickItem *target) { TestAssessmentWalk::tapAt(app, target); };
    QQuickItem *picture = findItem(list, "image");
    QVERIFY(picture);
    tapAt(picture);
    // A wait before checking that nothing happened: a tap wrongly passed on to the row would have
    // changed the state by now.
    QTest::qWait(50);
    QCOMPARE(home->currentState(), QString("choose"));
    // -1 stands for no row chosen.
    QCOMPARE(home->chooseIndex(), -1);
    tapAt(findItem(list, "title")); // "Persoon"
    QTRY_COMPARE_WITH_TIMEOUT(home->currentState(), QString("personen"), 1000);
    auto *search = qobject_cast<SearchUsers *>(home->searchUser());
    QVERIFY(search);
    QCOMPARE(search->placeHolder(), QString("Zoek op voornaam, achternaam of medewerker nummer"));
    QTest::qWait(50);
    shoot(app, "personen");
    // The tap gives the field the focus; the keys that follow go to the window and reach whichever
    // item has it.
    tapAt(homewalk::drawn(home, "searchText", "search_user"));
    w.keys("Jansen");
    QCOMPARE(search->searchText(), QString("Jansen"));
    tapAt(homewalk::drawn(home, "searchButton", "search_user"));
    QTRY_COMPARE_WITH_TIMEOUT(search->currentState(), QString("results"), 3000);
    // The photos are asked for after the search result, so the picker can already show results
    // while it is still busy.
    QTRY_VERIFY_WITH_TIMEOUT(!search->isBusy(), 3000);
    QTest::qWait(100);
    shoot(app, "personen-gevonden");
    // The row is looked up by user id, so the test does not depend on the order of the search
    // results. It stays -1 when the person is not among them, and the check below then ends the
    // walk before a wrong tap.
    int row = -1;
    for (int i = 0; i < search->users().length(); ++i)
        if (search->users().at(i)["user_id"].toInt() == 1001)
            row = i;
    QVERIFY(row >= 0);
    // The panel is named because "listItems" also exists in the participants picker,
    // "search_moment_user".
    QVERIFY(homewalk::tapRow(app, home, "search_user", "listItems", row));
    QCOMPARE(home->currentState(), QString("profielen"));
    QTRY_COMPARE_WITH_TIMEOUT(home->grpProfielen()->state(), QString("results"), 3000);
    // The count follows the picked person at once, although the tab itself stays disabled until an
    // assignment is chosen.
    QTRY_COMPARE_WITH_TIMEOUT(home->tabs().last().toMap().value("label").toString(),
                              QString("Beoordelen (1)"), 1000);
    shoot(app, "profielen");
    QVERIFY(homewalk::tapRow(app, home, "grp_profielen", "listProfielen", 0)); // "Manschap A 2025"
    QTRY_COMPARE_WITH_TIMEOUT(home->grpOpdrachten()->state(), QString("results"), 1000);
    shoot(app, "opdrachten");
    QVERIFY(tapAssignment(app, home, 0));
    QCOMPARE(home->currentState(), QString("beoordelen"));
    // A fixed wait, so that the panel's two requests are on record before the call list is
    // compared.
    QTest::qWait(200);
    shoot(app, "beoordelen");

    // The calls in order: the search, its photos, the picked person's profiles.
    QCOMPARE(calls().mid(0, 3),
             QStringList({"getUsers", "getUsersInfo", "getCompetentieProfielDeelnemerTrevikInfo"}));
    const QList<KelvoranBackend::Call> c = m_session.backend->calls();
    QCOMPARE(c[0].arguments.at(1)["quick_search"].toString(), QString("Jansen"));
    // Compared as text, so the order of the columns counts as well as their names.
    QCOMPARE(c[0].arguments.at(1)["columns"].toJsonText(),
             QByteArray(R"(["nummer_medewerker","first_name","last_name","name"])"));
    QVERIFY(c[1].arguments.at(1)["users"].toList().length() > 0);
    QCOMPARE(c[2].arguments.at(0)["parameters"]["filters"]["user_id"].toInt(), 1001);
    // The first three calls belong to the search and the profiles. Exactly two may follow, in
    // either order, so a request made on opening the assignments would show up here.
    QStringList panelCalls = calls().mid(3);
    panelCalls.sort();
    QCOMPARE(panelCalls, QStringList({"getElementFolders", "getLicenseParameters"}));

    QVERIFY(loggedOut(app, home));
    w.stop();
}

// The road from a profile as a screen reader walks it: every screen's controls and texts as the
// accessibility interface reports them (name, role, disabled, checked, press action), and every
// step taken by a control's press action.
void TestAssessmentWalk::screenReaderProfileRoad()
{
    LoginWalk w(*m_session.backend);
    views::Kelvoran *home = logIn(w);
    QVERIFY(home);
    Kelvoran &app = *w.app;
    QQuickWindow *window = w.window();
    // The header's part of each table up to the assessment, where the buttons for cancelling and
    // finishing join it.
    const QStringList bar{"button 'Afmelden' press"};

    QVERIFY(sameScreen(home, window,
                       bar
                           + QStringList{"tab 'Start' checked press",
                                         "heading 'Waarmee wilt u beginnen?'",
                                         "listitem 'Persoon' press", "listitem 'Profiel' press"}));
    // Descriptions are not part of the lines in a table, so those that matter are checked
    // separately.
    QCOMPARE(nodeNamed(window, "Profiel").description,
             QString("Kies deze optie wanneer u weet wat u wilt gaan doen."));

    QVERIFY(pressNamed(window, "Profiel", QAccessible::ListItem));
    QTRY_COMPARE_WITH_TIMEOUT(home->grpProfielMomenten()->state(), QString("results"), 3000);
    // Choosing a road brings up its full set of tabs at once; the steps not reached yet are listed
    // as disabled instead of left out.
    QVERIFY(sameScreen(
        home, window,
        bar
            + QStringList{"tab 'Start' unchecked press", "tab 'Profiel' checked press",
                          "tab 'Opdrachten' disabled unchecked press",
                          "tab 'Personen' disabled unchecked press",
                          "tab 'Beoordelen' disabled unchecked press", "heading '3 profielen'",
                          "listitem 'Oefenavond Ploeg 2 – maart' press",
                          "listitem 'Praktijkdag bevelvoering' press",
                          "listitem 'Examenavond Manschap A' press"}));
    // A disabled tab presses to no effect.
    QVERIFY(pressNamed(window, "Opdrachten", QAccessible::PageTab));
    // The press is reported as done even on a disabled tab, so the unchanged state is what proves
    // it had no effect.
    QCOMPARE(home->currentState(), QString("profielmomenten"));

    // The name holds an en dash. Qt reads such a literal as UTF-8, so this source has to stay
    // saved in that encoding.
    QVERIFY(pressNamed(window, "Oefenavond Ploeg 2 – maart", QAccessible::ListItem));
    QTRY_COMPARE_WITH_TIMEOUT(home->grpOpdrachten()->state(), QString("results"), 3000);
    QVERIFY(
        sameScreen(home, window,
                   bar
                       + QStringList{"tab 'Start' unchecked press", "tab 'Profiel' unchecked press",
                                     "tab 'Opdrachten' checked press",
                                     "tab 'Personen' disabled unchecked press",
                                     "tab 'Beoordelen' disabled unchecked press",
                                     "heading 'Oefenavond Ploeg 2 – maart - 3 opdrachten'",
                                     "listitem 'AP-03 Ademluchtinzet' press",
                                     "button 'Informatie over AP-03 Ademluchtinzet' press",
                                     "listitem 'BV-01 Binnenaanval woning' press",
                                     "button 'Informatie over BV-01 Binnenaanval woning' press",
                                     "listitem 'PO-07 Pompbediening' press",
                                     "button 'Informatie over PO-07 Pompbediening' press"}));
    QCOMPARE(nodeNamed(window, "BV-01 Binnenaanval woning").description, QString("1 van 3"));

    // The information callout: named after its assignment, its text read out; Escape closes it.
    QVERIFY(pressNamed(window, "Informatie over BV-01 Binnenaanval woning", QAccessible::Button));
    // The dialog has the same name as the button that opens it, so the role must be given; by name
    // alone the button could be found. Until the dialog is open, the empty node's role does not
    // match and the poll goes on.
    QTRY_COMPARE_WITH_TIMEOUT(
        nodeNamed(window, "Informatie over BV-01 Binnenaanval woning", QAccessible::Dialog).role,
        QAccessible::Dialog, 1000);
    // Read from the whole window, because homeLines() keeps only what lies below the home view's
    // look.
    QVERIFY(a11y::controls(window, true).contains("label 'Aantal keer: 1 van 3'"));
    QTest::keyClick(window, Qt::Key_Escape);
    QTRY_VERIFY_WITH_TIMEOUT(!a11y::controls(window, true).contains("label 'Aantal keer: 1 van 3'"),
                             1000);

    QVERIFY(pressNamed(window, "BV-01 Binnenaanval woning", QAccessible::ListItem));
    QCOMPARE(home->currentState(), QString("moment_personen"));
    auto *picker = qobject_cast<SearchMomentUsers *>(home->searchMomentUser());
    // Both conditions sit in one expression so that they must hold at the same moment.
    QTRY_VERIFY_WITH_TIMEOUT(picker->currentState() == "results" && !picker->isBusy(), 3000);
    // Shared by the tables before and after the picks. The last tab is left out because it changes
    // from a disabled "Beoordelen" to an enabled "Beoordelen (2)".
    const QStringList pickerTabs{"tab 'Start' unchecked press", "tab 'Profiel' unchecked press",
                                 "tab 'Opdrachten' unchecked press",
                                 "tab 'Personen' checked press"};
    // Each participant gives two lines, the row and its check box, and both report the same
    // checked state. That is why one pick below can go through a box and the other through a row.
    QVERIFY(sameScreen(home, window,
                       bar + pickerTabs
                           + QStringList{"tab 'Beoordelen' disabled unchecked press",
                                         "text 'Zoektekst'", "button 'Zoeken' press",
                                         "listitem 'A. Anouk Jansen (27007)' unchecked press",
                                         "checkbox 'Kies A. Anouk Jansen (27007)' unchecked press",
                                         "listitem 'I. Ids de Boer' unchecked press",
                                         "checkbox 'Kies I. Ids de Boer' unchecked press"}));
    // One picked by its check box, one by its row.
    QVERIFY(pressNamed(window, "Kies A. Anouk Jansen (27007)", QAccessible::CheckBox));
    QVERIFY(pressNamed(window, "I. Ids de Boer", QAccessible::ListItem));
    QTRY_COMPARE_WITH_TIMEOUT(home->tabs().last().toMap().value("label").toString(),
                              QString("Beoordelen (2)"), 1000);
    QTest::qWait(20);
    QVERIFY(sameScreen(home, window,
                       bar + pickerTabs
                           + QStringList{"tab 'Beoordelen (2)' unchecked press", "text 'Zoektekst'",
                                         "button 'Zoeken' press",
                                         "listitem 'A. Anouk Jansen (27007)' checked press",
                                         "checkbox 'Kies A. Anouk Jansen (27007)' checked press",
                                         "listitem 'I. Ids de Boer' checked press",
                                         "checkbox 'Kies I. Ids de Boer' checked press"}));
    // Checked at this point because the count makes the last label longer while five tabs share a
    // window 360 wide.
    QVERIFY(tabsReadable(home, window));

    QVERIFY(pressNamed(window, "Beoordelen (2)", QAccessible::PageTab));
    QCOMPARE(home->currentState(), QString("beoordelen"));
    auto *panel = qobject_cast<Beoordelen *>(home->grpBeoordelen());
    // The table that follows is read only once, so the panel must be in its entry state with
    // nothing left pending.
    QTRY_VERIFY_WITH_TIMEOUT(
        panel->state() == Beoordelen::STATE_BEOORDELING && !panel->commitPending(), 3000);
    // Used in three tables: the empty entry, the filled entry and the fault, which all stand under
    // the same tabs and heading.
    const QStringList assessTabs{"tab 'Start' unchecked press",
                                 "tab 'Profiel' unchecked press",
                                 "tab 'Opdrachten' unchecked press",
                                 "tab 'Personen' unchecked press",
                                 "tab 'Beoordelen (2)' checked press",
                                 "heading 'Oefenavond Ploeg 2 – maart - BV-01 beoordelen'"};
    // Builds the entry part of the table. v1 and x1 describe both the bar for everyone and the
    // first trainee, v2 and x2 the second trainee, and present sets all three attendance boxes.
    // Ids de Boer comes first here, although Anouk Jansen was picked first, so she has index 1 in
    // the home view's user data.
    auto entries = [](const QString &v1, const QString &x1, const QString &v2, const QString &x2,
                      bool present) {
        const QString on = present ? "checked" : "unchecked";
        return QStringList{"button 'Type: Selecteer..' press",
                           "button 'Locatie: Selecteer..' press",
                           "heading 'Alle deelnemers'",
                           "checkbox 'Iedereen aanwezig' " + on + " press",
                           "checkbox 'V' " + v1 + " press",
                           "checkbox 'X' " + x1 + " press",
                           "button 'Opmerking voor allen: Toevoegen' press",
                           "heading 'Deelnemers'",
                           "listitem 'I. Ids de Boer'",
                           "button 'Opmerking van I. Ids de Boer: Nee' press",
                           "checkbox 'I. Ids de Boer aanwezig' " + on + " press",
                           "checkbox 'V' " + v1 + " press",
                           "checkbox 'X' " + x1 + " press",
                           "listitem 'A. Anouk Jansen (27007)'",
                           "button 'Opmerking van A. Anouk Jansen (27007): Nee' press",
                           "checkbox 'A. Anouk Jansen (27007) aanwezig' " + on + " press",
                           "checkbox 'V' " + v2 + " press",
                           "checkbox 'X' " + x2 + " press"};
    };
    QVERIFY(sameScreen(home, window,
                       QStringList{"button 'Afmelden' press",
                                   "button 'Oefenmoment annuleren' disabled press",
                                   "button 'Oefenmoment afronden' disabled press"}
                           + assessTabs + QStringList{"heading 'Informatie'"}
                           + entries("unchecked", "unchecked", "unchecked", "unchecked", false)));
    // The V/X bars are named groups of check boxes.
    QCOMPARE(nodeNamed(window, "Beoordeling van A. Anouk Jansen (27007)").role,
             QAccessible::Grouping);

    // "X" for the second trainee in its row; "V" for all rebuilds every row, which keeps it
    // checked; a screen reader that starts now finds the same.
    QAccessibleInterface *anouk = a11y::find(window, "Beoordeling van A. Anouk Jansen (27007)");
    // The group holds two boxes: child 0 is "V" and child 1 is "X".
    QVERIFY(anouk && anouk->childCount() == 2);
    QVERIFY(a11y::press(anouk->child(1)));
    // An "X" is stored as 2 and a "V" as 3, so the later "V" for everyone must turn this trainee's
    // 2 into a 3.
    QCOMPARE(home->userData().toList().at(1)["beoordeling"].toInt(), 2);
    QTRY_VERIFY_WITH_TIMEOUT(home->buttonsEnabled(), 1000);
    QVERIFY(pressNamed(window, "Iedereen aanwezig", QAccessible::CheckBox));
    QAccessibleInterface *all = a11y::find(window, "Beoordeling van alle deelnemers");
    // Do not use the earlier interface of the trainee's bar beyond this press: the rows are
    // rebuilt, so a control in them has to be looked up again.
    QVERIFY(all && a11y::press(all->child(0)));
    QTRY_COMPARE_WITH_TIMEOUT(home->userData().toList().at(1)["beoordeling"].toInt(), 3, 1000);
    // Lets the rebuilt rows enter the tree before it is read.
    QTest::qWait(50);
    // The second trainee's "X" is expected to be unchecked again, since "V" for everyone replaces
    // a trainee's own choice.
    const QStringList entered =
        QStringList{"button 'Afmelden' press", "button 'Oefenmoment annuleren' press",
                    "button 'Oefenmoment afronden' press"}
        + assessTabs + QStringList{"heading 'Informatie'"}
        + entries("checked", "unchecked", "checked", "unchecked", true);
    QVERIFY(sameScreen(home, window, entered));
    QAccessible::setActive(true);
    QVERIFY(sameScreen(home, window, entered));
    // This setting holds for the whole process, so it is switched off before the walk goes on.
    QAccessible::setActive(false);

    // Scrolled down, what went under the panel's header is cut off and a point on a tab finds
    // the tab.
    QQuickItem *content = findItem(item(home, "grp_beoordelen"), "content");
    QVERIFY(content);
    // The furthest scroll position is the content's height less the visible height: 900 of content
    // in a view of 400 gives 500.
    content->setProperty("contentY",
                         content->property("contentHeight").toReal() - content->height());
    QTest::qWait(50);
    const a11y::Node heading = nodeNamed(window, "Informatie");
    // Takes the area from the accessibility interface when the item has one, and otherwise works
    // it out from the item's geometry. Both are in screen coordinates, as the heading's rectangle
    // is.
    const QRect contentRect = QAccessible::queryAccessibleInterface(content)
        ? QAccessible::queryAccessibleInterface(content)->rect()
        : QRect(window->mapToGlobal(content->mapToScene(QPointF()).toPoint()),
                content->size().toSize());
    QVERIFY(heading.iface);
    // A heading scrolled away entirely may report an empty rectangle, which is tested first
    // because contains() is false for a null one. A partly visible heading has to be cut to the
    // content area.
    QVERIFY(heading.rect.isEmpty() || contentRect.contains(heading.rect));
    QVERIFY(heading.iface->state().offscreen);
    QQuickItem *tab = item(home, "tab_2");
    // childAt() takes screen coordinates, so the tab's centre is mapped first to the window and
    // then to the screen.
    const QPoint onTab = window->mapToGlobal(
        tab->mapToScene(QPointF(tab->width() / 2, tab->height() / 2)).toPoint());
    QAccessibleInterface *hit = QAccessible::queryAccessibleInterface(window);
    // Descends from the window to the child under the point until there is none deeper, keeping
    // the last one found. Content scrolled beneath the header must not be what turns up there.
    for (QAccessibleInterface *deeper = hit; deeper; deeper = deeper->childAt(onTab.x(), onTab.y()))
        hit = deeper;
    QCOMPARE(hit->text(QAccessible::Name), QString("Opdrachten"));
    // Back to the top, so the steps below start from the unscrolled panel.
    content->setProperty("contentY", 0);

    // A fault while storing: the entered values as text; the way forward pressed.
    m_session.backend->setFault("OefenmomentenService", "setOefenkaartDeelnemersEvaluaties",
                                "Server.Processing", "Opslaan mislukt",
                                "De database is tijdelijk niet bereikbaar", 1);
    // Stretches the saving so that the busy text stays up long enough to be seen; without the
    // delay it could come and go between two polls.
    m_session.backend->setDelay("OefenmomentenService", "createOefenkaartBeoordeling", 300);
    QVERIFY(pressNamed(window, "Oefenmoment afronden", QAccessible::Button));
    // Meanwhile the busy text is read out.
    QTRY_VERIFY_WITH_TIMEOUT(
        homeLines(home, window).contains("label 'De beoordeling wordt opgeslagen...'"), 2000);
    QTRY_COMPARE_WITH_TIMEOUT(panel->state(), Beoordelen::STATE_FAULT, 5000);
    QTest::qWait(50);
    // The pickers and check boxes have given way to labels and plain rows. What was entered for a
    // trainee is in the row's description, which is checked next for one of them.
    QVERIFY(sameScreen(
        home, window,
        QStringList{"button 'Afmelden' press", "button 'Oefenmoment annuleren' press",
                    "button 'Oefenmoment afronden' press"}
            + assessTabs
            + QStringList{"alert 'De beoordeling kon niet weggeschreven worden, de volgende "
                          "foutmelding werd gegenereerd: "
                          "De database is tijdelijk niet bereikbaar'",
                          "label 'Uw invoer is bewaard gebleven.'",
                          "button 'Opnieuw opslaan' press", "button 'Terug naar invoer' press",
                          "heading 'Informatie'", "label 'Type: Praktijktoets'",
                          "label 'Locatie: Geen'", "heading 'Ingevoerde waarden'",
                          "listitem 'I. Ids de Boer'", "listitem 'A. Anouk Jansen (27007)'"}));
    QCOMPARE(nodeNamed(window, "A. Anouk Jansen (27007)").description,
             QString("Geen opmerking, Aanwezig, Beoordeling: V"));
    shoot(app, "fault");
    // The back-end serves the next slot as well, so the scripted fault and delay must not stay
    // behind.
    m_session.backend->clearScript();
    QVERIFY(pressNamed(window, "Terug naar invoer", QAccessible::Button));
    // Going back returns to the entry form within the press itself, without another request to
    // wait for.
    QCOMPARE(panel->state(), Beoordelen::STATE_BEOORDELING);

    QVERIFY(pressNamed(window, "Afmelden", QAccessible::Button));
    QTRY_COMPARE_WITH_TIMEOUT(app.navigator()->length(), 1, 2000);
    w.stop();
}

// The road from a person as a screen reader walks it, up to the assessment and its pickers.
void TestAssessmentWalk::screenReaderPersonRoad()
{
    LoginWalk w(*m_session.backend);
    views::Kelvoran *home = logIn(w);
    QVERIFY(home);
    QQuickWindow *window = w.window();
    const QStringList bar{"button 'Afmelden' press"};

    QVERIFY(pressNamed(window, "Persoon", QAccessible::ListItem));
    QCOMPARE(home->currentState(), QString("personen"));
    auto *search = qobject_cast<SearchUsers *>(home->searchUser());
    QVERIFY(search);
    QTest::qWait(50);
    QVERIFY(
        sameScreen(home, window,
                   bar
                       + QStringList{"tab 'Start' unchecked press", "tab 'Persoon' checked press",
                                     "tab 'Profiel' disabled unchecked press",
                                     "tab 'Opdrachten' disabled unchecked press",
                                     "tab 'Beoordelen' disabled unchecked press",
                                     "text 'Zoeken naar personen'", "button 'Zoeken' press"}));
    // The text is set on the search view directly and only the button is pressed; typing into the
    // field is covered by personRoad().
    search->setSearchText("Jansen");
    QVERIFY(pressNamed(window, "Zoeken", QAccessible::Button));
    QTRY_VERIFY_WITH_TIMEOUT(search->currentState() == "results" && !search->isBusy(), 3000);
    // This search names the person with "- Vrijwilliger", where the participants picker of the
    // other road adds a number in brackets. The later presses and tables on this road need this
    // form.
    QVERIFY(
        sameScreen(home, window,
                   bar
                       + QStringList{"tab 'Start' unchecked press", "tab 'Persoon' checked press",
                                     "tab 'Profiel' disabled unchecked press",
                                     "tab 'Opdrachten' disabled unchecked press",
                                     "tab 'Beoordelen' disabled unchecked press",
                                     "text 'Zoeken naar personen'", "button 'Zoeken' press",
                                     "listitem 'A. Anouk Jansen - Vrijwilliger' press"}));
    QCOMPARE(nodeNamed(window, "A. Anouk Jansen - Vrijwilliger").description,
             QString("Kazerne Noordhaven, Ploegchef"));
    QVERIFY(pressNamed(window, "A. Anouk Jansen - Vrijwilliger", QAccessible::ListItem));
    QCOMPARE(home->currentState(), QString("profielen"));
    QTRY_COMPARE_WITH_TIMEOUT(home->grpProfielen()->state(), QString("results"), 3000);
    // "Beoordelen (1)" counts the person already picked but stays disabled, because an assignment
    // is still to be chosen.
    QVERIFY(sameScreen(
        home, window,
        bar
            + QStringList{"tab 'Start' unchecked press", "tab 'Persoon' unchecked press",
                          "tab 'Profiel' checked press",
                          "tab 'Opdrachten' disabled unchecked press",
                          "tab 'Beoordelen (1)' disabled unchecked press",
                          "heading 'A. Anouk Jansen - 2 profielen'",
                          "listitem 'Manschap A 2025' press", "listitem 'Chauffeur 2025' press"}));
    QCOMPARE(nodeNamed(window, "Manschap A 2025").description,
             QString("3 opdrachten te voldoen, 01-01-2020 t/m 31-12-2099, 33%"));
    QVERIFY(tabsReadable(home, window));

    // The two assignments of one card: their information buttons apart by the assignment.
    QVERIFY(pressNamed(window, "Manschap A 2025", QAccessible::ListItem));
    QTRY_COMPARE_WITH_TIMEOUT(home->grpOpdrachten()->state(), QString("results"), 1000);
    QVERIFY(sameScreen(
        home, window,
        bar
            + QStringList{"tab 'Start' unchecked press", "tab 'Persoon' unchecked press",
                          "tab 'Profiel' unchecked press", "tab 'Opdrachten' checked press",
                          "tab 'Beoordelen (1)' disabled unchecked press",
                          "heading 'A. Anouk Jansen - Manschap A 2025 - 3 opdrachten'",
                          "listitem 'BV-01 Binnenaanval woning' press",
                          "button 'Informatie over BV-01 Binnenaanval woning' press",
                          "listitem 'BV-01 Zoeken en redden BV-01' press",
                          "button 'Informatie over BV-01 Zoeken en redden BV-01' press",
                          "listitem 'AP-03 Ademluchtinzet' press",
                          "button 'Informatie over AP-03 Ademluchtinzet' press"}));

    QVERIFY(pressNamed(window, "BV-01 Binnenaanval woning", QAccessible::ListItem));
    QCOMPARE(home->currentState(), QString("beoordelen"));
    auto *panel = qobject_cast<Beoordelen *>(home->grpBeoordelen());
    // The locations are waited for too, since their first entry is read further down and an empty
    // list would have none.
    QTRY_VERIFY_WITH_TIMEOUT(panel->state() == Beoordelen::STATE_BEOORDELING
                                 && !panel->commitPending() && panel->locaties().length() > 0,
                             3000);
    QTest::qWait(50);
    // "V" and "X" appear twice even with one trainee: once for everyone and once in the trainee's
    // own row. The heading names the person and profile where the other road names the moment.
    QVERIFY(
        sameScreen(home, window,
                   QStringList{"button 'Afmelden' press",
                               "button 'Oefenmoment annuleren' disabled press",
                               "button 'Oefenmoment afronden' disabled press",
                               "tab 'Start' unchecked press",
                               "tab 'Persoon' unchecked press",
                               "tab 'Profiel' unchecked press",
                               "tab 'Opdrachten' unchecked press",
                               "tab 'Beoordelen (1)' checked press",
                               "heading 'A. Anouk Jansen - Manschap A 2025 - BV-01 beoordelen'",
                               "heading 'Informatie'",
                               "button 'Type: Selecteer..' press",
                               "button 'Locatie: Selecteer..' press",
                               "heading 'Alle deelnemers'",
                               "checkbox 'Iedereen aanwezig' unchecked press",
                               "checkbox 'V' unchecked press",
                               "checkbox 'X' unchecked press",
                               "button 'Opmerking voor allen: Toevoegen' press",
                               "heading 'Deelnemers'",
                               "listitem 'A. Anouk Jansen - Vrijwilliger'",
                               "button 'Opmerking van A. Anouk Jansen - Vrijwilliger: Nee' press",
                               "checkbox 'A. Anouk Jansen - Vrijwilliger aanwezig' unchecked press",
                               "checkbox 'V' unchecked press",
                               "checkbox 'X' unchecked press"}));

    // The pickers' pop-overs: named and focused; a row pressed, or picked by the arrows and
    // Enter; Escape closes without a choice. The choice is read back on the button.
    auto shown = [&](const char *dialog) {
        // A closed pop-over gives an empty node, whose role does not match, so the same test
        // serves to wait for opening and, negated, for closing.
        return nodeNamed(window, QString::fromLatin1(dialog)).role == QAccessible::Dialog;
    };
    QVERIFY(pressNamed(window, "Type: Selecteer..", QAccessible::Button));
    QTRY_VERIFY_WITH_TIMEOUT(shown("Type kiezen"), 1000);
    QVERIFY(pressNamed(window, "Toetsen", QAccessible::ListItem));
    // The button's name includes the current choice, so finding it under the new name proves that
    // the choice was taken over. Every later press has to use that new name.
    QTRY_VERIFY_WITH_TIMEOUT(a11y::find(window, "Type: Toetsen", QAccessible::Button), 1000);
    // The pop-over must be gone before the button is pressed again; otherwise the next wait could
    // be met by the one still closing.
    QTRY_VERIFY_WITH_TIMEOUT(!shown("Type kiezen"), 1000);
    // The label just below the current choice, which is where a single Down should land: with the
    // choice at index 0 this is entry 1. It is read before the pop-over opens again, while
    // typeIndex() still points at "Toetsen".
    const QString second = panel->momentTypen().at(panel->typeIndex() + 1)["label"].toString();
    QVERIFY(pressNamed(window, "Type: Toetsen", QAccessible::Button));
    QTRY_VERIFY_WITH_TIMEOUT(shown("Type kiezen"), 1000);
    QTest::keyClick(window, Qt::Key_Down);
    // Taken with the pop-over open, so the window is resized twice before Enter is sent. The
    // highlighted row has to survive that for the next check to hold.
    shoot(*w.app, "type-kiezen");
    QTest::keyClick(window, Qt::Key_Return);
    QTRY_VERIFY_WITH_TIMEOUT(a11y::find(window, "Type: " + second, QAccessible::Button), 1000);
    QVERIFY(pressNamed(window, "Locatie: Selecteer..", QAccessible::Button));
    QTRY_VERIFY_WITH_TIMEOUT(shown("Locatie kiezen"), 1000);
    QTest::keyClick(window, Qt::Key_Escape);
    QTRY_VERIFY_WITH_TIMEOUT(!shown("Locatie kiezen"), 1000);
    // The unchanged name shows that Escape closed the pop-over without choosing a location.
    QVERIFY(a11y::find(window, "Locatie: Selecteer..", QAccessible::Button));
    QVERIFY(pressNamed(window, "Locatie: Selecteer..", QAccessible::Button));
    QTRY_VERIFY_WITH_TIMEOUT(shown("Locatie kiezen"), 1000);
    // Taken from the panel's own list, so the test does not depend on which location comes first.
    const QString first = panel->locaties().at(0)["label"].toString();
    QVERIFY(pressNamed(window, first, QAccessible::ListItem));
    QTRY_VERIFY_WITH_TIMEOUT(a11y::find(window, "Locatie: " + first, QAccessible::Button), 1000);

    QVERIFY(pressNamed(window, "Afmelden", QAccessible::Button));
    QTRY_COMPARE_WITH_TIMEOUT(w.app->navigator()->length(), 1, 2000);
    w.stop();
}

// Supplies main() with the application object and the run of the slots. The .moc include after it
// is needed because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(TestAssessmentWalk)
#include "tst_assessment_walk.moc"
