// The save through the home view: the road from a profile in the running application, offscreen,
// to the assessment step; values entered on the panel's rows; the finish button; a tab tap and a
// tap on the choose list while the back-end is slow to store the assessment records, both held
// off; the stored moment read back; and the home view back at the assignments.

#include "beoordelen.h"
#include "beoordelenrows.h"
#include "currentlicense.h"
#include "kelvoran.h"
#include "kelvoranbackend.h"
#include "korvaneservices.h"
#include "loginview.h"
#include "opdrachten.h"
#include "profielen.h"
#include "searchmomentusers.h"
#include "views/kelvoran.h"

#include "../e2e/homewalk.h"

#include <QQuickItem>
#include <QQuickWindow>
#include <QStandardPaths>
#include <QtTest>

#include "quickitems.h"

class TestSaveChainWalk : public QObject
{
    Q_OBJECT
    HomeSession m_session;

    void shoot(Kelvoran &app, const QString &name)
    {
        homewalk::shootBothSizes(app, "savewalk-" + name);
    }

private slots:
    void initTestCase()
    {
        QString problem;
        QVERIFY2(homewalk::startBackend(m_session, &problem), qPrintable(problem));
    }
    void finishThroughTheHomeView();
};

void TestSaveChainWalk::finishThroughTheHomeView()
{
    Kelvoran app;
    app.start();
    QString problem;
    views::Kelvoran *home = homewalk::homeAfterLogin(app, m_session, &problem);
    QVERIFY2(home, qPrintable(problem));

    // The road from a profile to three trainees.
    QVERIFY(homewalk::toFirstMomentsAssignments(app, home));
    home->grpOpdrachten()->selectRow(0);
    auto *picker = qobject_cast<SearchMomentUsers *>(home->searchMomentUser());
    QVERIFY(picker);
    QTRY_COMPARE_WITH_TIMEOUT(picker->currentState(), QString("results"), 3000);
    picker->toggleRow(0);
    picker->toggleRow(1);
    picker->toggleRow(4);
    home->tapTab(4);
    QCOMPARE(home->currentState(), QString("beoordelen"));
    auto *panel = qobject_cast<Beoordelen *>(home->grpBeoordelen());
    QVERIFY(panel);
    QTRY_VERIFY_WITH_TIMEOUT(panel->state() != Beoordelen::STATE_SAVING && !panel->commitPending(),
                             3000);
    QVERIFY(!home->buttonsEnabled());
    const List trainees = panel->users();
    QCOMPARE(trainees.length(), 3);

    // Values through the panel's rows as drawn.
    QQuickItem *row0 = nullptr;
    QTRY_VERIFY_WITH_TIMEOUT((row0 = findItem(home->item(), "userRow0")), 2000);
    auto *renderer = qobject_cast<ListUserBeoordelItemRenderer *>(row0);
    QVERIFY(renderer);
    renderer->setBehandeld(true);
    renderer->tapEvaluatie(0);
    // The media answer's reset step has run and the panel's own parameters are in.
    QTRY_VERIFY_WITH_TIMEOUT(panel->locaties().length() == 3 && !panel->commitPending(), 2000);
    panel->selectLocatie(0);
    QTRY_VERIFY_WITH_TIMEOUT(home->buttonsEnabled(), 2000);

    // The finish button; while block 1 is slow, the tabs and the choose list are held.
    m_session.backend->setDelay("OefenmomentenService", "createOefenkaartBeoordeling", 800);
    QQuickItem *afronden = findItem(home->item(), "afronden");
    QVERIFY(afronden);
    QMetaObject::invokeMethod(afronden, "clicked");
    QTRY_VERIFY_WITH_TIMEOUT(m_session.callsOf("createOefenkaartBeoordeling").size() == 3, 3000);
    QVERIFY(panel->saveRunning());
    shoot(app, "saving");
    home->tapTab(2);
    QCOMPARE(home->currentState(), QString("beoordelen"));
    home->tapTab(0);
    home->chooseRow(0);
    QCOMPARE(home->currentState(), QString("beoordelen"));
    QTRY_VERIFY_WITH_TIMEOUT(!panel->saveRunning(), 5000);
    m_session.backend->clearScript();

    // Stored once, with the values entered; the home view back at the assignments.
    QTRY_COMPARE_WITH_TIMEOUT(home->currentState(), QString("opdrachten"), 3000);
    const QList<Record> moments =
        m_session.backend->query("SELECT id, status, lokatie FROM momenten");
    QCOMPARE(moments.size(), 1);
    QCOMPARE(moments[0].value("status").toInt(), 4);
    QCOMPARE(moments[0].value("lokatie").toString(), QString("Kazerne Noord"));
    const int momentId = moments[0].value("id").toInt();
    QCOMPARE(m_session.backend
                 ->query("SELECT id FROM moment_beoordelingen WHERE oefenmoment_id = ?", {momentId})
                 .size(),
             3);
    const QList<Record> present = m_session.backend->query(
        "SELECT user_id FROM moment_statussen WHERE oefenmoment_id = ? AND status = 1", {momentId});
    QCOMPARE(present.size(), 1);
    QCOMPARE(present[0].value("user_id").toInt(), trainees.at(0)["user_id"].toInt());
    QCOMPARE(m_session.callsOf("updateOefenkaartBeoordelingen").size(), 1);
    shoot(app, "saved");
}

QTEST_MAIN(TestSaveChainWalk)
#include "tst_savechain_walk.moc"
