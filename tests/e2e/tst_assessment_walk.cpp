#include "beoordelen.h"
#include "kelvoran.h"
#include "loginwalk.h"
#include "kelvoranbackend.h"
#include "korvaneservices.h"
#include "loginview.h"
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

#include "quickitems.h"

// Both roads of the home view through the running application offscreen, from the login to the
// assessment step, against the local back-end; a screenshot per state and tab at both sizes.
class TestAssessmentWalk : public QObject
{
    Q_OBJECT

    HomeSession m_session;

    void shoot(Kelvoran &app, const QString &name) { homewalk::shootBothSizes(app, "home-" + name); }

    // The login road as the user walks it: the login choice, the credentials, the home view
    // with its choose list.
    views::Kelvoran *logIn(LoginWalk &w)
    {
        if (!w.start() || !w.waitFor(LoginEvents::LOGIN_KEUZE) || !w.click(QStringLiteral("inloggen"))
            || !w.waitFor(LoginEvents::LOGIN_STANDAARD)
            || !w.type(QStringLiteral("user_name"), KelvoranBackend::sampleUserName())
            || !w.type(QStringLiteral("password"), KelvoranBackend::samplePassword())
            || !w.click(QStringLiteral("inloggen")))
            return nullptr;
        if (!QTest::qWaitFor([&] { return w.home() != nullptr; }, 5000) || !homewalk::shownWithChooseList(w.home()))
            return nullptr;
        m_session.backend->clearCalls();
        return w.home();
    }

    static QQuickItem *item(views::Kelvoran *v, const char *name) { return findItem(v->item(), QString::fromLatin1(name)); }
    // A tap at the centre of a drawn control, as the user makes it.
    static void tapAt(Kelvoran &app, QQuickItem *target)
    {
        QVERIFY(target);
        const QPointF centre = target->mapToScene(QPointF(target->width() / 2, target->height() / 2));
        QTest::mouseClick(app.window(), Qt::LeftButton, Qt::NoModifier, centre.toPoint());
    }
    int callsOf(const QString &operation) const { return int(calls().count(operation)); }

    QStringList calls() const
    {
        QStringList out;
        for (const KelvoranBackend::Call &c : m_session.backend->calls())
            out << c.operation;
        return out;
    }

private slots:
    void initTestCase()
    {
        QString problem;
        QVERIFY2(homewalk::startBackend(m_session, &problem), qPrintable(problem));
    }
    void profileRoad();
    void personRoad();
};

void TestAssessmentWalk::profileRoad()
{
    LoginWalk w(*m_session.backend);
    views::Kelvoran *home = logIn(w);
    QVERIFY(home);
    Kelvoran &app = *w.app;
    QCOMPARE(home->currentState(), QString("choose"));
    shoot(app, "choose");

    // "Profiel": the moments of which the assessor is evaluator.
    home->chooseRow(1);
    QTRY_COMPARE_WITH_TIMEOUT(home->grpProfielMomenten()->state(), QString("results"), 3000);
    QTest::qWait(50);
    shoot(app, "profielmomenten");
    home->grpProfielMomenten()->selectRow(0);   // "Oefenavond Ploeg 2 – maart"
    QTRY_COMPARE_WITH_TIMEOUT(home->grpOpdrachten()->state(), QString("results"), 3000);
    shoot(app, "moment-opdrachten");
    home->grpOpdrachten()->showCallOut(0);
    shoot(app, "moment-opdrachten-callout");
    home->grpOpdrachten()->handleClose();
    home->grpOpdrachten()->selectRow(0);        // "AP-03 Ademluchtinzet"
    QCOMPARE(home->currentState(), QString("moment_personen"));
    auto *picker = qobject_cast<SearchMomentUsers *>(home->searchMomentUser());
    QVERIFY(picker);
    QTRY_COMPARE_WITH_TIMEOUT(picker->currentState(), QString("results"), 3000);
    QTRY_VERIFY_WITH_TIMEOUT(!picker->isBusy(), 3000);
    QTest::qWait(100);   // photos drawn
    shoot(app, "moment-personen");
    picker->rowClicked(0);
    picker->rowClicked(1);
    picker->rowClicked(4);
    QTRY_COMPARE_WITH_TIMEOUT(home->tabs().last().toMap().value("label").toString(), QString("Beoordelen (3)"), 1000);
    shoot(app, "moment-personen-gekozen");
    home->tapTab(4);
    QCOMPARE(home->currentState(), QString("beoordelen"));
    shoot(app, "moment-beoordelen");
    const QStringList roadCalls = calls();

    // Everyone present through the drawn switch; a tap on the "Beoordelen" tab already shown
    // keeps that entry.
    auto *panel = qobject_cast<Beoordelen *>(home->grpBeoordelen());
    QVERIFY(panel);
    QTRY_VERIFY_WITH_TIMEOUT(panel->state() == Beoordelen::STATE_RESULTS || panel->state() == Beoordelen::STATE_BEOORDELING, 3000);
    QTest::qWait(50);
    QQuickItem *everyone = findItem(item(home, "grp_beoordelen"), "toggleStatus");
    tapAt(app, everyone);
    QTRY_VERIFY_WITH_TIMEOUT(panel->attendance(), 1000);
    QVERIFY(home->userData().toList().at(0)["behandeld"].toBool());
    QTRY_VERIFY_WITH_TIMEOUT(home->buttonsEnabled(), 1000);
    tapAt(app, item(home, "tab_4"));
    QTest::qWait(50);
    QCOMPARE(home->currentState(), QString("beoordelen"));
    QVERIFY(home->userData().toList().at(2)["behandeld"].toBool());
    QVERIFY(everyone->property("checked").toBool());
    QVERIFY(home->buttonsEnabled());

    // The calls in order, with their arguments.
    QCOMPARE(roadCalls.mid(0, 5), QStringList({"getCompetentieProfielMomenten", "getEntityObjectRoles", "getCompetentieProfielOpdrachten",
                                             "getCompetentieProfielDeelnemers", "getUsersInfo"}));
    // Then the assessment panel's own: the tenant parameters and the assignment's media.
    QStringList panelCalls = roadCalls.mid(5);
    panelCalls.sort();
    QCOMPARE(panelCalls, QStringList({"getElementFolders", "getLicenseParameters"}));
    const QList<KelvoranBackend::Call> c = m_session.backend->calls();
    QCOMPARE(c[0].arguments.at(0)["parameters"]["filters"]["role_id"].toInt(), 54);
    QCOMPARE(Value(c[1].arguments).toJsonText(),
             Value(List{KorvaneServices::TICKET, CurrentUser::userId, 5101, 54, 0}).toJsonText());
    QCOMPARE(c[2].arguments.at(0)["parameters"]["filters"]["object_id"].toInt(), 5101);
    QCOMPARE(c[2].arguments.at(0)["parameters"]["filters"]["user_ids"].toJsonText(), QByteArray("[]"));
    QCOMPARE(c[3].arguments.at(0)["parameters"]["filters"].toJsonText(), QByteArray(R"({"object_id":5101,"opdracht_id":6101})"));
    QCOMPARE(c[4].arguments.at(1).toJsonText(), QByteArray(R"({"users":[1001,1003,1005,1006,1007]})"));

    // Back by a tab; the moments without the evaluator role, and with every assignment achieved.
    home->tapTab(2);
    QCOMPARE(home->currentState(), QString("opdrachten"));
    QTRY_COMPARE_WITH_TIMEOUT(home->tabs().at(3).toMap().value("enabled").toBool(), false, 1000);
    // A second tap on an assignment row asks the participants once.
    m_session.backend->clearCalls();
    QTest::qWait(50);
    tapAt(app, findItem(item(home, "listOpdrachten"), "title"));
    QTRY_COMPARE_WITH_TIMEOUT(home->currentState(), QString("moment_personen"), 1000);
    QTRY_COMPARE_WITH_TIMEOUT(picker->currentState(), QString("results"), 3000);
    QTRY_VERIFY_WITH_TIMEOUT(!picker->isBusy(), 3000);
    QCOMPARE(callsOf("getCompetentieProfielDeelnemers"), 1);
    home->tapTab(1);
    home->grpProfielMomenten()->selectRow(1);   // "Praktijkdag bevelvoering"
    QTRY_COMPARE_WITH_TIMEOUT(home->grpOpdrachten()->state(), QString("no_access"), 3000);
    shoot(app, "moment-geen-toegang");
    home->tapTab(1);
    home->grpProfielMomenten()->selectRow(2);   // "Examenavond Manschap A", trainees now known
    QTRY_COMPARE_WITH_TIMEOUT(home->grpOpdrachten()->state(), QString("alle_opdrachten"), 3000);
    shoot(app, "moment-alle-opdrachten");
    QMetaObject::invokeMethod(item(home, "logoutButton"), "clicked");
    QTRY_COMPARE_WITH_TIMEOUT(app.navigator()->length(), 1, 2000);
    QVERIFY(qobject_cast<LoginView *>(app.navigator()->activeView()));
    w.stop();
}

void TestAssessmentWalk::personRoad()
{
    LoginWalk w(*m_session.backend);
    views::Kelvoran *home = logIn(w);
    QVERIFY(home);
    Kelvoran &app = *w.app;

    // A tap on a choose row's picture ends there; a tap on its title chooses the road.
    QQuickItem *list = item(home, "list_choose");
    auto tapAt = [&](QQuickItem *target) { TestAssessmentWalk::tapAt(app, target); };
    QQuickItem *picture = findItem(list, "image");
    QVERIFY(picture);
    tapAt(picture);
    QTest::qWait(50);
    QCOMPARE(home->currentState(), QString("choose"));
    QCOMPARE(home->chooseIndex(), -1);
    tapAt(findItem(list, "title"));   // "Persoon"
    QTRY_COMPARE_WITH_TIMEOUT(home->currentState(), QString("personen"), 1000);
    auto *search = qobject_cast<SearchUsers *>(home->searchUser());
    QVERIFY(search);
    QCOMPARE(search->placeHolder(), QString("Zoek op voornaam, achternaam of medewerker nummer"));
    QTest::qWait(50);
    shoot(app, "personen");
    search->setSearchText("Jansen");
    search->searchButton_clickHandler();
    QTRY_COMPARE_WITH_TIMEOUT(search->currentState(), QString("results"), 3000);
    QTRY_VERIFY_WITH_TIMEOUT(!search->isBusy(), 3000);
    QTest::qWait(100);
    shoot(app, "personen-gevonden");
    int row = -1;
    for (int i = 0; i < search->users().length(); ++i)
        if (search->users().at(i)["user_id"].toInt() == 1001)
            row = i;
    QVERIFY(row >= 0);
    search->rowClicked(row);
    QCOMPARE(home->currentState(), QString("profielen"));
    QTRY_COMPARE_WITH_TIMEOUT(home->grpProfielen()->state(), QString("results"), 3000);
    QTRY_COMPARE_WITH_TIMEOUT(home->tabs().last().toMap().value("label").toString(), QString("Beoordelen (1)"), 1000);
    shoot(app, "profielen");
    home->grpProfielen()->selectRow(0);   // "Manschap A 2025"
    QTRY_COMPARE_WITH_TIMEOUT(home->grpOpdrachten()->state(), QString("results"), 1000);
    shoot(app, "opdrachten");
    home->grpOpdrachten()->selectRow(0);
    QCOMPARE(home->currentState(), QString("beoordelen"));
    QTest::qWait(200);
    shoot(app, "beoordelen");

    // The calls in order: the search, its photos, the picked person's profiles.
    QCOMPARE(calls().mid(0, 3), QStringList({"getUsers", "getUsersInfo", "getCompetentieProfielDeelnemerTrevikInfo"}));
    const QList<KelvoranBackend::Call> c = m_session.backend->calls();
    QCOMPARE(c[0].arguments.at(1)["quick_search"].toString(), QString("Jansen"));
    QCOMPARE(c[0].arguments.at(1)["columns"].toJsonText(), QByteArray(R"(["nummer_medewerker","first_name","last_name","name"])"));
    QVERIFY(c[1].arguments.at(1)["users"].toList().length() > 0);
    QCOMPARE(c[2].arguments.at(0)["parameters"]["filters"]["user_id"].toInt(), 1001);
    QStringList panelCalls = calls().mid(3);
    panelCalls.sort();
    QCOMPARE(panelCalls, QStringList({"getElementFolders", "getLicenseParameters"}));

    QMetaObject::invokeMethod(item(home, "logoutButton"), "clicked");
    QTRY_COMPARE_WITH_TIMEOUT(app.navigator()->length(), 1, 2000);
    w.stop();
}

QTEST_MAIN(TestAssessmentWalk)
#include "tst_assessment_walk.moc"
