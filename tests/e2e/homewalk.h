#pragma once

// What the walks through the home view share: the local back-end as the application's
// configuration server, the home view reached behind the login view of a started application
// (the sample assessor logged in through the session's own calls), and a screenshot of the
// window at phone and tablet size; taps on the drawn tabs, rows and buttons.

#include "controller.h"
#include "currentlicense.h"
#include "kelvoran.h"
#include "kelvoranbackend.h"
#include "korvaneservices.h"
#include "loginview.h"
#include "opdrachten.h"
#include "profielen.h"
#include "views/kelvoran.h"

#include "../assessment/tst_home_session.h"

#include <QCoreApplication>
#include <QQuickWindow>
#include <QStandardPaths>
#include <QtTest>

#include "quickitems.h"
#include "taps.h"

namespace homewalk {

// For initTestCase: test mode, the back-end on a free port, the configuration server there.
inline bool startBackend(HomeSession &session, QString *problem)
{
    QStandardPaths::setTestModeEnabled(true);
    if (!session.backend->start(0, QString(), QString(), problem))
        return false;
    qputenv("KELVORAN_CONFIG_SERVER_URL", session.backend->configUrl().toEncoded());
    return true;
}

// Waits until the home view's look shows the list of the two roads.
inline bool shownWithChooseList(views::Kelvoran *home)
{
    return QTest::qWaitFor(
        [&] { return home->item() && findItem(home->item(), QStringLiteral("list_choose")); },
        3000);
}

// The view after login of a started application: waits for its login view, logs the sample
// assessor in, pushes the view after login and waits for its choose list. Null with a reason
// on failure.
inline views::Kelvoran *homeAfterLogin(Kelvoran &app, HomeSession &session, QString *problem)
{
    if (!QTest::qWaitFor(
            [&] { return qobject_cast<LoginView *>(app.navigator()->activeView()) != nullptr; },
            5000)) {
        *problem = QStringLiteral("the login view did not come up");
        return nullptr;
    }
    if (!session.login(problem))
        return nullptr;
    CurrentLicense::id = KorvaneServices::LICENSE_ID; // the login result's licence
    auto *home =
        qobject_cast<views::Kelvoran *>(Controller::pushView(Controller::openViewAfterLogin));
    if (!home) {
        *problem = QStringLiteral("the view after login is not the home view");
        return nullptr;
    }
    if (!shownWithChooseList(home)) {
        *problem = QStringLiteral("the home view did not show its choose list");
        return nullptr;
    }
    return home;
}

// ---- taps on what the home view draws, as the user makes them ----------------------------------

// The item of that name in the home view's look once it is drawn; under `within` (a panel's
// loader, say "grp_opdrachten") when given. Panels and their rows may be made on first use.
inline QQuickItem *drawn(views::Kelvoran *home, const QString &name, const QString &within = {})
{
    return taps::waitForItem(
        [home, within] {
            QQuickItem *root = home->item();
            return within.isEmpty() ? root : findItem(root, within);
        },
        name);
}

// A tap on a drawn control of the home view.
inline bool tap(Kelvoran &app, views::Kelvoran *home, const QString &name,
                const QString &within = {})
{
    QQuickItem *target = drawn(home, name, within);
    if (!target)
        qWarning().noquote() << "not drawn:" << name << within;
    return taps::click(app.window(), target);
}

// A tap on the bar's tab at that position.
inline bool tapTab(Kelvoran &app, views::Kelvoran *home, int tab)
{
    return tap(app, home, QStringLiteral("tab_%1").arg(tab));
}

// A tap on a row of a list in a panel's look ("listOpdrachten" in "grp_opdrachten"), on its
// child of that name when given.
inline bool tapRow(Kelvoran &app, views::Kelvoran *home, const QString &within, const QString &list,
                   int row, const QString &part = {})
{
    return taps::tapListRow(app.window(), drawn(home, list, within), row, part);
}

// A tap on the title of the choose list's row: 0 "Persoon", 1 "Profiel".
inline bool tapChoice(Kelvoran &app, views::Kelvoran *home, int row)
{
    return tapRow(app, home, {}, QStringLiteral("list_choose"), row, QStringLiteral("title"));
}

// The profile road of a home view showing its choose list, tapped up to the first moment's
// assignments in "results". False when a step does not get there.
inline bool toFirstMomentsAssignments(Kelvoran &app, views::Kelvoran *home)
{
    if (!tapChoice(app, home, 1)
        || !QTest::qWaitFor(
            [&] {
                return home->grpProfielMomenten()
                    && home->grpProfielMomenten()->state() == QLatin1String("results");
            },
            3000))
        return false;
    if (!tapRow(app, home, QStringLiteral("grp_profielmomenten"), QStringLiteral("listProfielen"),
                0))
        return false;
    return QTest::qWaitFor(
        [&] { return home->grpOpdrachten()->state() == QLatin1String("results"); }, 3000);
}

// Saves the window at 360x640 and 1024x768 as <stem>-<w>x<h>.png beside the test, then
// leaves it at 360x640.
inline void shootBothSizes(Kelvoran &app, const QString &stem)
{
    QQuickWindow *window = app.window();
    QVERIFY(window);
    for (const QSize size : {QSize(360, 640), QSize(1024, 768)}) {
        window->resize(size);
        QTest::qWait(80);
        const QImage shot = window->grabWindow();
        QVERIFY(!shot.isNull());
        QVERIFY(shot.save(
            QCoreApplication::applicationDirPath()
            + QStringLiteral("/%1-%2x%3.png").arg(stem).arg(size.width()).arg(size.height())));
    }
    window->resize(360, 640);
    // Laid out again at phone size before the walk taps on.
    QVERIFY(QTest::qWaitFor([&] { return window->contentItem()->width() == 360; }, 1000));
    QTest::qWait(20);
}

} // namespace homewalk
