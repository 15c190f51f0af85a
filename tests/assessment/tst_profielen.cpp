/*
 * Puts the two profile panels, Profielen and ProfielMomenten, through real queries to a back-end
 * and checks the list, title, state and events that result. A test sets a panel going, lets the
 * event loop run until the loaded event or the state shows that the answer is in, and then also
 * reads the recorded calls to see what was asked. The session is shared by the whole class, so
 * init() resets it and pins the clock before each test. The tests on order hold an answer back
 * with a delay that is lifted between two queries, which makes the older answer arrive last.
 */
#include "homefixture.h"
#include "profielen.h"
#include "runtime/clock.h"

#include <QtTest>

// The profile panels against the local back-end: what they ask, what they list, and that an
// answer only counts for the query that asked for it.
class TestProfielen : public QObject
{
    Q_OBJECT

    HomeFixture m_session;
    // The date filters of the queries are compared with exactly this moment, so the expected
    // profiles and arguments do not depend on the day the test runs.
    const QDateTime m_now = QDateTime(QDate(2026, 3, 12), QTime(19, 30));

    static Value trainee(int id, const char *name)
    {
        // The name is one text with commas: "Vries,de,Jan,J." holds surname, prefix, first name
        // and initials, and the title shows it as "J. Jan de Vries".
        return List{Record{{"user_id", id}, {"entity_id", id}, {"name", name}}};
    }

private slots:
    void initTestCase()
    {
        QString problem;
        QVERIFY2(m_session.setUp(&problem), qPrintable(problem));
    }
    void init()
    {
        // Pinned again for each test and each data row, so a test cannot inherit another time from
        // the one before.
        Clock::setFixed(m_now);
        m_session.reset();
    }
    void cleanup()
    {
        // An error that no test looked at still fails the test during which it came up, with all
        // the collected texts in the message.
        QVERIFY2(m_session.uncaught.isEmpty(), qPrintable(m_session.uncaught.join('\n')));
    }
    void cleanupTestCase() { Clock::reset(); }

    void titleRule_data();
    void titleRule();
    void traineeProfiles_data();
    void traineeProfiles();
    void moments();
    void newerQueryWins();
    void reloadRepicksById();
    void failedReloadMovesNothingOn();
    void overtakenReloadIsDropped();
};

void TestProfielen::titleRule_data()
{
    QTest::addColumn<Value>("userData");
    // Tells a list that came back empty from no list yet: a count of 0 gives "0 profielen" in the
    // first case and no count at all in the second.
    QTest::addColumn<bool>("hasList");
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("title");
    QTest::newRow("one trainee, two profiles")
        << trainee(1, "Vries,de,Jan,J.") << true << 2 << "J. Jan de Vries - 2 profielen";
    QTest::newRow("one trainee, one profile")
        << trainee(1, "Vries,de,Jan,J.") << true << 1 << "J. Jan de Vries - 1 profielen";
    QTest::newRow("one trainee, none")
        << trainee(1, "Vries,de,Jan,J.") << true << 0 << "J. Jan de Vries - 0 profielen";
    QTest::newRow("one trainee, before the first list")
        << trainee(1, "Vries,de,Jan,J.") << false << 0 << "J. Jan de Vries";
    QTest::newRow("moments without trainee") << Value(List()) << true << 4 << "4 profielen";
    // With more than one trainee no name is shown, just the count, the same as with no trainee.
    QTest::newRow("two trainees") << Value(
        List{Record{{"name", "A,,B,C."}}, Record{{"name", "D,,E,F."}}})
                                  << true << 3 << "3 profielen";
    QTest::newRow("nothing yet") << Value() << false << 0 << "";
}

void TestProfielen::titleRule()
{
    QFETCH(Value, userData);
    QFETCH(bool, hasList);
    QFETCH(int, count);
    QFETCH(QString, title);
    // The rule is called on the class itself, so these rows need neither a panel nor an answer
    // from the back-end.
    QCOMPARE(Profielen::titleFor(userData.toList(), hasList, count), title);
}

void TestProfielen::traineeProfiles_data()
{
    QTest::addColumn<int>("userId");
    QTest::addColumn<QString>("state");
    QTest::addColumn<QStringList>("names");
    // Runs parallel to names: the number at an index is how many te_voldoen entries the profile at
    // that index has.
    QTest::addColumn<QList<int>>("cards");
    QTest::newRow("two running, one ended")
        << 1001 << "results" << QStringList{"Manschap A 2025", "Chauffeur 2025"}
        << QList<int>{2, 1};
    // A profile with nothing left to fulfil is still listed, with an empty te_voldoen, so the
    // state is "results" and not "no_results".
    QTest::newRow("every card fulfilled")
        << 1002 << "results" << QStringList{"Bevelvoerder 2025"} << QList<int>{0};
    QTest::newRow("no running profile") << 1004 << "no_results" << QStringList{} << QList<int>{};
}

void TestProfielen::traineeProfiles()
{
    QFETCH(int, userId);
    Profielen panel;
    // Attached before the trainee is set, so that the loaded event of the first query is counted.
    Events events(&panel);
    QCOMPARE(panel.state(), QString("loading"));
    panel.setUserData(trainee(userId, "Jansen,,Jan,J."));
    // Holds for the row without profiles too: an empty answer also counts as loaded, once.
    QTRY_COMPARE_WITH_TIMEOUT(events.count.value("profielenLoaded"), 1, 3000);
    QFETCH(QString, state);
    QCOMPARE(panel.state(), state);
    QStringList gotNames;
    QList<int> gotCards;
    for (const Value &p : panel.profielen().items()) {
        gotNames << p["name"].toString();
        gotCards << p["te_voldoen"].toList().length();
    }
    QFETCH(QStringList, names);
    QFETCH(QList<int>, cards);
    QCOMPARE(gotNames, names);
    QCOMPARE(gotCards, cards);
    // Polled, because the title may settle later than the loaded event.
    QTRY_COMPARE_WITH_TIMEOUT(panel.title(),
                              QString("J. Jan Jansen - %1 profielen").arg(names.size()), 1000);

    // One query, filtered by the trainee, for the profiles running at the moment of the call.
    const auto calls = m_session.callsOf("getCompetentieProfielDeelnemerTrevikInfo");
    QCOMPARE(calls.size(), 1);
    const Value parameters = calls[0].arguments.at(0)["parameters"];
    QCOMPARE(calls[0].arguments.at(0)["ticket"].toString(), KorvaneServices::TICKET.toString());
    QCOMPARE(parameters["columns"].toJsonText(),
             QByteArray(R"(["id","name","profiel_id","profiel_name","start_date","end_date"])"));
    QCOMPARE(parameters["filters"]["user_id"].toInt(), userId);
    QCOMPARE(parameters["filters"]["start_date"].toDate(), m_now);
    QCOMPARE(parameters["filters"]["end_date"].toDate(), m_now);
}

void TestProfielen::moments()
{
    ProfielMomenten panel;
    Events events(&panel);
    // No user data is set here: this panel sends its query without being given a trainee.
    QTRY_COMPARE_WITH_TIMEOUT(events.count.value("profielenLoaded"), 1, 3000);
    QCOMPARE(panel.state(), QString("results"));
    QStringList names;
    for (const Value &p : panel.profielen().items()) {
        names << p["name"].toString();
        QVERIFY(!p.has("te_voldoen"));
    }
    // Running moments of which the sample assessor holds the evaluator role.
    QCOMPARE(names,
             QStringList({"Oefenavond Ploeg 2 – maart", "Praktijkdag bevelvoering",
                          "Examenavond Manschap A"}));
    QTRY_COMPARE_WITH_TIMEOUT(panel.title(), QString("3 profielen"), 1000);
    QCOMPARE(panel.profielen().at(0)["aantal_deelnemers"].toInt(), 8);
    const auto calls = m_session.callsOf("getCompetentieProfielMomenten");
    QCOMPARE(calls.size(), 1);
    const Value parameters = calls[0].arguments.at(0)["parameters"];
    // Compared as text, so the order of the columns counts and so does "name" standing in it
    // twice.
    QCOMPARE(
        parameters["columns"].toJsonText(),
        QByteArray(
            R"(["id","name","profiel_id","name","start_date","end_date","aantal_deelnemers"])"));
    QCOMPARE(parameters["filters"]["role_id"].toInt(), 54);
    QCOMPARE(parameters["filters"]["start_date"].toDate(), m_now);

    // A tap selects the row and reports it; a tap below the rows reports nothing.
    panel.selectRow(-1);
    QCOMPARE(events.count.value("profielSelected"), 0);
    panel.selectRow(1);
    QCOMPARE(events.count.value("profielSelected"), 1);
    // Row 1 is the second moment of the list, "Praktijkdag bevelvoering".
    QCOMPARE(panel.profiel()["id"].toInt(), 5102);
    QCOMPARE(panel.selectedIndex(), 1);
}

void TestProfielen::newerQueryWins()
{
    // The first trainee's answer is held back and arrives after the second trainee's.
    Profielen panel;
    Events events(&panel);
    m_session.backend->setDelay("CompetentiesService", "getCompetentieProfielDeelnemerTrevikInfo",
                                600);
    panel.setUserData(trainee(1001, "Jansen,,Jan,J."));
    // The delay may be lifted only once the first query has reached the back-end; lifted earlier,
    // that query would be answered at once and nothing would overtake it.
    QTRY_COMPARE_WITH_TIMEOUT(m_session.callsOf("getCompetentieProfielDeelnemerTrevikInfo").size(),
                              1, 3000);
    m_session.backend->setDelay("CompetentiesService", "getCompetentieProfielDeelnemerTrevikInfo",
                                0);
    panel.setUserData(trainee(1003, "Kok,,Kees,K."));
    QTRY_COMPARE_WITH_TIMEOUT(events.count.value("profielenLoaded"), 1, 3000);
    QTest::qWait(900); // the held-back answer has come and gone
    QCOMPARE(m_session.callsOf("getCompetentieProfielDeelnemerTrevikInfo").size(), 2);
    // Still 1 after both answers: the older one raised no event and, as the next lines show, did
    // not replace the list.
    QCOMPARE(events.count.value("profielenLoaded"), 1);
    QCOMPARE(panel.profielen().length(), 1);
    QCOMPARE(panel.profielen().at(0)["id"].toInt(), 2105);
    QTRY_COMPARE_WITH_TIMEOUT(panel.title(), QString("K. Kees Kok - 1 profielen"), 1000);
}

void TestProfielen::reloadRepicksById()
{
    Profielen panel;
    Events events(&panel);
    panel.setUserData(trainee(1001, "Jansen,,Jan,J."));
    QTRY_COMPARE_WITH_TIMEOUT(panel.state(), QString("results"), 3000);
    panel.selectRow(1);
    const Record old = panel.profiel().toRecord();

    // Still listed: the new record with the same id, then the continuation with the event.
    QStringList continued;
    // The continuation reads the panel's profile at the moment it runs, so the id in the text
    // proves that the re-pick came before it.
    panel.reload(
        [&](const QString &type) { continued << type + ':' + panel.profiel()["id"].toString(); });
    QCOMPARE(panel.state(), QString("loading"));
    QTRY_COMPARE_WITH_TIMEOUT(continued, QStringList{"profielenLoaded:2102"}, 3000);
    // Having the same id is not enough: the panel must hold the record from the new list, not the
    // one picked before the reload.
    QVERIFY(!panel.profiel().toRecord().isSame(old));
    QCOMPARE(panel.selectedIndex(), 1);

    // Gone from the list: no profile, and the continuation still runs.
    panel.setProfiel(Record{{"id", 9999}});
    // Id 9999 is not in this trainee's list, which plays the profile that has disappeared since it
    // was picked.
    panel.reload(
        [&](const QString &type) { continued << type + ':' + panel.profiel().toString(); });
    QTRY_COMPARE_WITH_TIMEOUT(continued.size(), 2, 3000);
    QVERIFY(panel.profiel().isNull());
    QVERIFY(!panel.reloadPending());
}

void TestProfielen::failedReloadMovesNothingOn()
{
    Profielen panel;
    Events events(&panel);
    panel.setUserData(trainee(1001, "Jansen,,Jan,J."));
    QTRY_COMPARE_WITH_TIMEOUT(panel.state(), QString("results"), 3000);
    panel.selectRow(0);
    // Kept to compare identity later: the failed reload must leave this very list in place, not an
    // equal one.
    const List before = panel.profielen();

    // The last argument limits the fault to one answer, so the query for the next trainee
    // succeeds.
    m_session.backend->setFault("CompetentiesService", "getCompetentieProfielDeelnemerTrevikInfo",
                                "Server.Processing", "Database niet bereikbaar", "", 1);
    int continued = 0;
    panel.reload([&](const QString &) { ++continued; });
    // A failed reload raises no event to wait for, so its end is seen from the pending flag.
    QTRY_VERIFY_WITH_TIMEOUT(!panel.reloadPending(), 3000);
    // The fault keeps the panel in "loading" with its previous list and raises nothing.
    QCOMPARE(panel.state(), QString("loading"));
    QVERIFY(panel.profielen().isSame(before));
    QCOMPARE(events.count.value("profielenLoaded"), 1);

    // A later answer for another trainee neither re-picks for the dropped reload nor continues it.
    panel.setUserData(trainee(1003, "Kok,,Kees,K."));
    QTRY_COMPARE_WITH_TIMEOUT(events.count.value("profielenLoaded"), 2, 3000);
    QCOMPARE(continued, 0);
    QCOMPARE(panel.profiel()["id"].toInt(), 2101); // kept as it was: no re-pick ran
}

void TestProfielen::overtakenReloadIsDropped()
{
    Profielen panel;
    panel.setUserData(trainee(1001, "Jansen,,Jan,J."));
    QTRY_COMPARE_WITH_TIMEOUT(panel.state(), QString("results"), 3000);
    // From here the count starts at zero, so the wait below sees the reload's own query and not
    // the first load.
    m_session.backend->clearCalls();
    m_session.backend->setDelay("CompetentiesService", "getCompetentieProfielDeelnemerTrevikInfo",
                                600);
    int continued = 0;
    panel.reload([&](const QString &) { ++continued; });
    QTRY_COMPARE_WITH_TIMEOUT(m_session.callsOf("getCompetentieProfielDeelnemerTrevikInfo").size(),
                              1, 3000);
    m_session.backend->setDelay("CompetentiesService", "getCompetentieProfielDeelnemerTrevikInfo",
                                0);
    panel.setUserData(trainee(1004, "Smit,,Henk,H."));
    // The new trainee has no running profile, so "no_results" can only come from the new answer;
    // the overtaken one would give "results".
    QTRY_COMPARE_WITH_TIMEOUT(panel.state(), QString("no_results"), 3000);
    // Longer than the 600 ms the reload's answer is held back, so it has arrived before the
    // checks.
    QTest::qWait(900);
    QCOMPARE(continued, 0);
    QCOMPARE(panel.state(), QString("no_results"));
    QVERIFY(!panel.reloadPending());
}

// The class with Q_OBJECT stands in a source file, so the moc output has to be included below it.
QTEST_MAIN(TestProfielen)
#include "tst_profielen.moc"
