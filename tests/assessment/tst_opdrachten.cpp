/*
 * Drives an Opdrachten panel down two roads and checks the rows, state and title it ends with. A
 * profile carrying "te_voldoen" cards is built locally, without a call; one without them asks
 * getEntityObjectRoles first and, if access is granted, getCompetentieProfielOpdrachten. The
 * table-driven tests for names, filter, title and tooltip call functions of the class directly and
 * need no panel. The panel tests share one session and its log of calls, so they depend on the
 * reset before them and on clearCalls where they count from a later point. Results arrive through
 * the event loop, hence the polling; proof that nothing more happens needs a fixed wait.
 */
#include "homefixture.h"
#include "opdrachten.h"
#include "runtime/clock.h"

#include <QtTest>

// The assignment panel: the local build from a trainee's cards, the role check and assignment
// query of a moment against the local back-end, the frequency filter, the title rule, and
// answers that belong to an earlier profile.
class TestOpdrachten : public QObject
{
    Q_OBJECT

    HomeFixture m_session;

    // Leaves out "te_voldoen", which is what sends the panel to the back-end instead of the local
    // build.
    static Record moment(int id, const char *name)
    {
        return Record{{"id", id}, {"name", name}, {"profiel_id", 201}};
    }
    // The id is 1 in all of these records, yet the filter rows below expect three of them to be
    // kept side by side, so the filter must not merge records by id.
    static Record assignment(int required, int achieved)
    {
        return Record{
            {"id", 1}, {"totaal_frequentie", required}, {"totaal_frequentie_behaald", achieved}};
    }
    // Flattens the records to "code|name", so a single comparison checks the order, the code and
    // the name after the code was stripped from it.
    static QStringList names(const List &list)
    {
        QStringList out;
        for (const Value &v : list.items())
            out << v["code"].toString() + '|' + v["name"].toString();
        return out;
    }

private slots:
    // A failure here makes Qt Test skip the test functions, so they can take a working session for
    // granted.
    void initTestCase()
    {
        QString problem;
        QVERIFY2(m_session.setUp(&problem), qPrintable(problem));
    }
    // Runs before each data row too. momentRoad counts exactly one role call per row without
    // clearing the log itself, so it relies on this reset.
    void init() { m_session.reset(); }
    // Also runs after each data row, so an error the fixture collected fails the row that caused
    // it, even when that row's own checks passed.
    void cleanup()
    {
        QVERIFY2(m_session.uncaught.isEmpty(), qPrintable(m_session.uncaught.join('\n')));
    }

    void stripCode_data();
    void stripCode();
    void frequencyFilter_data();
    void frequencyFilter();
    void titleRule_data();
    void titleRule();
    void tooltip_data();
    void tooltip();
    void localBuildFromCards();
    void momentRoad_data();
    void momentRoad();
    void refreshAppliesTheFilter();
    void answersOfAnEarlierMoment();
    void faultKeepsTheState();
};

// The first occurrence of the code goes and the rest is trimmed: "BV-01 Binnenaanval woning"
// leaves " Binnenaanval woning", whose leading blank must go as well.
void TestOpdrachten::stripCode_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("stripped");
    QTest::newRow("code and blank in front") << "BV-01 Binnenaanval woning"
                                             << "BV-01"
                                             << "Binnenaanval woning";
    QTest::newRow("code twice: the first goes") << "BV-01 Zoeken BV-01"
                                                << "BV-01"
                                                << "Zoeken BV-01";
    QTest::newRow("no code: trimmed") << "  Pompbediening "
                                      << ""
                                      << "Pompbediening";
    QTest::newRow("code not in the name") << "Ademluchtinzet"
                                          << "AP-03"
                                          << "Ademluchtinzet";
}

void TestOpdrachten::stripCode()
{
    QFETCH(QString, name);
    QFETCH(QString, code);
    QFETCH(QString, stripped);
    QCOMPARE(Opdrachten::stripCode(name, code), stripped);
}

// Records that reached their required count are dropped only when a trainee list is given. The
// state tells two empty outcomes apart: "no_results" when nothing came in, "alle_opdrachten" when
// the filter removed everything.
void TestOpdrachten::frequencyFilter_data()
{
    QTest::addColumn<List>("records");
    QTest::addColumn<bool>("traineeList");
    QTest::addColumn<int>("kept");
    QTest::addColumn<QString>("state");
    // The third record has 4 achieved of 1 required, so a filter testing for equality instead of
    // "at least" would wrongly keep it.
    const List allDone{assignment(3, 3), assignment(2, 2), assignment(1, 4)};
    QTest::newRow("all achieved, trainees set") << allDone << true << 0 << "alle_opdrachten";
    QTest::newRow("all achieved, no trainee list") << allDone << false << 3 << "results";
    QTest::newRow("mixed, trainees set")
        << List{assignment(3, 1), assignment(2, 2)} << true << 1 << "results";
    // Compared as text, "9" sorts after "10" and the record would pass for achieved; compared as
    // numbers, 9 is below 10 and it stays.
    QTest::newRow("counts as text")
        << List{Record{{"totaal_frequentie", "10"}, {"totaal_frequentie_behaald", "9"}}} << true
        << 1 << "results";
    QTest::newRow("empty answer, trainees set") << List() << true << 0 << "no_results";
    QTest::newRow("empty answer, no trainee list") << List() << false << 0 << "no_results";
}

void TestOpdrachten::frequencyFilter()
{
    QFETCH(List, records);
    QFETCH(bool, traineeList);
    QFETCH(int, kept);
    QFETCH(QString, state);
    QString got;
    // This call fills the state through its last argument, so it has to come before the comparison
    // of the state.
    QCOMPARE(Opdrachten::filterByFrequency(records, traineeList, &got).length(), kept);
    QCOMPARE(got, state);
}

void TestOpdrachten::titleRule_data()
{
    QTest::addColumn<Value>("userData");
    QTest::addColumn<QString>("title");
    // The name field holds its parts separated by commas, and the title puts them in another
    // order: "Vries,de,Jan,J." becomes "J. Jan de Vries".
    QTest::newRow("one trainee") << Value(List{Record{{"name", "Vries,de,Jan,J."}}})
                                 << "J. Jan de Vries - Manschap A 2025 - 2 opdrachten";
    // The trainee's name leads the title only when there is exactly one; with two, as with an
    // empty list or none, the title starts at the profile's name.
    QTest::newRow("two trainees") << Value(
        List{Record{{"name", "A,,B,C."}}, Record{{"name", "D,,E,F."}}})
                                  << "Manschap A 2025 - 2 opdrachten";
    QTest::newRow("empty list") << Value(List()) << "Manschap A 2025 - 2 opdrachten";
    QTest::newRow("no list") << Value::null() << "Manschap A 2025 - 2 opdrachten";
}

void TestOpdrachten::titleRule()
{
    QFETCH(Value, userData);
    QFETCH(QString, title);
    QCOMPARE(Opdrachten::titleFor(userData, Record{{"name", "Manschap A 2025"}}, 2), title);
}

void TestOpdrachten::tooltip_data()
{
    QTest::addColumn<Value>("record");
    QTest::addColumn<bool>("moment");
    QTest::addColumn<QString>("text");
    // A trainee row counts with "frequentie" and "frequentie_behaald", and its date is written day
    // first, without the time.
    QTest::newRow("trainee row with a date")
        << Value(Record{{"frequentie", 3},
                        {"frequentie_behaald", 1},
                        {"datum", QDateTime(QDate(2025, 2, 4), QTime(20, 15))}})
        << false << "Aantal keer: 1 van 3\nLaatste beoordeling: 04/02/2025\n";
    // An empty string for the date drops the whole second line rather than leaving a label with
    // nothing after it.
    QTest::newRow("trainee row without a date")
        << Value(Record{{"frequentie", 2}, {"frequentie_behaald", 0}, {"datum", ""}}) << false
        << "Aantal keer: 0 van 2\n";
    // A moment row reads the "totaal_" fields instead; this record has no others, so reading the
    // trainee's fields would not give 2 van 4.
    QTest::newRow("moment row") << Value(
        Record{{"totaal_frequentie", 4}, {"totaal_frequentie_behaald", 2}})
                                << true << "Aantal keer: 2 van 4\n";
}

void TestOpdrachten::tooltip()
{
    QFETCH(Value, record);
    QFETCH(bool, moment);
    QFETCH(QString, text);
    QCOMPARE(Opdrachten::tooltipOf(record, moment), text);
}

void TestOpdrachten::localBuildFromCards()
{
    Opdrachten panel;
    int selected = 0;
    connect(&panel, &Component::namedEvent, this,
            [&](const QString &t, const Value &, const QString &, Component *) {
                // The comparison adds 1 or 0, so other named events do not disturb the count.
                selected += t == "opdrachtSelected";
            });
    const Record first{{"id", 4101},
                       {"name", "BV-01 Binnenaanval woning"},
                       {"functie_id", 11},
                       {"frequentie", 3},
                       {"frequentie_behaald", 1},
                       {"laatste_beoordeling", QDateTime(QDate(2025, 2, 14), QTime(20, 15))}};
    const Record second{
        {"id", 4103},      {"name", "AP-03 Ademluchtinzet"}, {"functie_id", 12},
        {"frequentie", 4}, {"frequentie_behaald", 2},        {"laatste_beoordeling", ""}};
    // The card, not the assignment under it, holds "code" and "beoordeling_op". The build has to
    // copy these down, together with the card's id as "kaart_id": record 4101 gets 3101 and 2.
    const Record profiel{{"id", 2101},
                         {"name", "Manschap A 2025"},
                         {"profiel_id", 201},
                         {"te_voldoen",
                          List{Record{{"id", 3101},
                                      {"code", "BV-01"},
                                      {"beoordeling_op", 2},
                                      {"opdrachten", List{first}}},
                               Record{{"id", 3102},
                                      {"code", "AP-03"},
                                      {"beoordeling_op", 1},
                                      {"opdrachten", List{second}}}}}};
    // The second name part is empty here, and the title expected below, "J. Jan Jansen", must not
    // show a double blank for it.
    panel.setUserData(List{Record{{"name", "Jansen,,Jan,J."}, {"user_id", 1001}}});
    panel.setProfiel(profiel);
    QCOMPARE(panel.rowUrl(), Opdrachten::ROW_OPDRACHT);
    // Has to follow setProfiel directly: any wait in between would run the event loop, and the
    // state could already be "results".
    QCOMPARE(panel.state(), QString("loading")); // the build waits for the commit pass
    QTRY_COMPARE_WITH_TIMEOUT(panel.state(), QString("results"), 1000);
    QCOMPARE(names(panel.opdrachten()),
             QStringList({"BV-01|Binnenaanval woning", "AP-03|Ademluchtinzet"}));
    const Value a = panel.opdrachten().at(0);
    QVERIFY(a.toRecord().isSame(first)); // the records of the cards themselves, completed
    QCOMPARE(a["kaart_id"].toInt(), 3101);
    QCOMPARE(a["beoordeling_op"].toInt(), 2);
    QCOMPARE(panel.opdrachten().at(1)["beoordeling_op"].toInt(), 1);
    QCOMPARE(a["profiel_id"].toInt(), 201);
    QCOMPARE(a["profiel_name"].toString(), QString("Manschap A 2025"));
    // The build writes the card's "laatste_beoordeling" into "datum", the field the tooltip reads.
    QCOMPARE(a["datum"].toDate(), first.value("laatste_beoordeling").toDate());
    QTRY_COMPARE_WITH_TIMEOUT(panel.title(),
                              QString("J. Jan Jansen - Manschap A 2025 - 2 opdrachten"), 1000);
    QVERIFY(m_session.backend->calls().isEmpty());

    // The information picture opens the callout and chooses nothing; a row tap chooses.
    panel.showCallOut(0);
    // Same text as tooltipOf gives for a trainee row, but without the line break at its end.
    QCOMPARE(panel.calloutText(), QString("Aantal keer: 1 van 3\nLaatste beoordeling: 14/02/2025"));
    QCOMPARE(selected, 0);
    panel.handleClose();
    QCOMPARE(panel.calloutRow(), -1);
    panel.selectRow(1);
    QCOMPARE(selected, 1);
    QCOMPARE(panel.opdracht()["id"].toInt(), 4103);

    // Cards all fulfilled: no rows, a title with 0, still no call; no profile is ignored.
    panel.setProfiel(Record{{"id", 2104}, {"name", "Bevelvoerder 2025"}, {"te_voldoen", List()}});
    // An empty card list still counts as a local build: it ends in "no_results" and does not fall
    // back to asking the back-end.
    QTRY_COMPARE_WITH_TIMEOUT(panel.state(), QString("no_results"), 1000);
    QTRY_COMPARE_WITH_TIMEOUT(panel.title(),
                              QString("J. Jan Jansen - Bevelvoerder 2025 - 0 opdrachten"), 1000);
    panel.setProfiel(Value::null());
    // Gives a wrongly queued build time to run before the old profile is checked.
    QTest::qWait(20);
    QCOMPARE(panel.profiel()["id"].toInt(), 2104);
    QVERIFY(m_session.backend->calls().isEmpty());
}

void TestOpdrachten::momentRoad_data()
{
    QTest::addColumn<int>("momentId");
    QTest::addColumn<QString>("state");
    QTest::addColumn<QStringList>("rows");
    QTest::newRow("evaluator, first visit")
        << 5101 << "results"
        << QStringList{"AP-03|Ademluchtinzet", "BV-01|Binnenaanval woning", "PO-07|Pompbediening"};
    // No user data is set on this road, so the three achieved assignments stay.
    // refreshAppliesTheFilter loads the same moment and loses them once a trainee list is set.
    QTest::newRow("all achieved, first visit: no filter")
        << 5103 << "results"
        << QStringList{"BV-01|Binnenaanval woning", "AP-03|Ademluchtinzet",
                       "TH-04|Hulpverlening bij beknelling"};
    QTest::newRow("role withdrawn") << 5102 << "no_access" << QStringList{};
}

void TestOpdrachten::momentRoad()
{
    QFETCH(int, momentId);
    QFETCH(QString, state);
    QFETCH(QStringList, rows);
    Opdrachten panel;
    panel.setProfiel(moment(momentId, "Oefenavond"));
    // Not polled: the row type must be settled as soon as setProfiel returns, before any answer.
    QCOMPARE(panel.rowUrl(), Opdrachten::ROW_MOMENT_OPDRACHT);
    QTRY_COMPARE_WITH_TIMEOUT(panel.state(), state, 3000);
    QCOMPARE(names(panel.opdrachten()), rows);

    const auto roles = m_session.callsOf("getEntityObjectRoles");
    QCOMPARE(roles.size(), 1);
    QCOMPARE(roles[0].service, QString("Galdrun"));
    const List expected{KorvaneServices::TICKET, CurrentUser::userId, momentId, 54, 0};
    // Comparing as JSON text checks the order and number of the arguments as well as their values.
    QCOMPARE(Value(roles[0].arguments).toJsonText(), Value(expected).toJsonText());
    const auto info = m_session.callsOf("getCompetentieProfielOpdrachten");
    // A refused role must stop the road here, so the assignment query is never sent for the
    // withdrawn moment.
    QCOMPARE(info.size(), state == "no_access" ? 0 : 1);
    if (!info.isEmpty()) {
        const Value p = info[0].arguments.at(0)["parameters"];
        // The order and the repeated "name" are part of the expected text, so tidying the column
        // list in the panel would fail here.
        QCOMPARE(
            p["columns"].toJsonText(),
            QByteArray(
                R"(["id","name","profiel_id","name","start_date","end_date","voortgang_kaarten"])"));
        QCOMPARE(p["filters"]["object_id"].toInt(), momentId);
        // Without trainees the filter is sent as an empty list, not left out.
        QCOMPARE(p["filters"]["user_ids"].toJsonText(), QByteArray("[]"));
        QVERIFY(p["filters"]["start_date"].isDate());
        QCOMPARE(panel.opdrachten().at(0)["profiel_name"].toString(), QString("Oefenavond"));
        // The title follows in the commit pass after the list.
        QTRY_COMPARE_WITH_TIMEOUT(panel.title(),
                                  QString("Oefenavond - %1 opdrachten").arg(rows.size()), 2000);
    } else {
        QCOMPARE(panel.title(), QString()); // no list yet: no title
        QCOMPARE(panel.header(), QString("Oefenavond"));
    }
}

void TestOpdrachten::refreshAppliesTheFilter()
{
    // After a save the trainee list is empty, and the filter is on: every assignment of this
    // moment is achieved.
    Opdrachten panel;
    panel.setProfiel(moment(5103, "Examenavond Manschap A"));
    QTRY_COMPARE_WITH_TIMEOUT(panel.state(), QString("results"), 3000);
    // From here the log holds only what the refreshes cause, which the counts of 1 and 2 below
    // rely on.
    m_session.backend->clearCalls();
    // An empty list differs from no list at all: the first load had none and kept its rows, while
    // this one switches the filter on.
    panel.setUserData(List());
    panel.refresh();
    QTRY_COMPARE_WITH_TIMEOUT(panel.state(), QString("alle_opdrachten"), 3000);
    QCOMPARE(panel.opdrachten().length(), 0);
    QTRY_COMPARE_WITH_TIMEOUT(panel.title(), QString("Examenavond Manschap A - 0 opdrachten"),
                              1000);
    QCOMPARE(m_session.callsOf("getEntityObjectRoles").size(), 1); // the role is asked again

    // With trainees, the back-end lists the assignments they take part in.
    panel.setUserData(List{Record{{"user_id", 1003}, {"name", "Kok,,Kees,K."}}});
    panel.refresh();
    // One query came from the refresh above and one from this refresh; setting the user data must
    // not send another.
    QTRY_COMPARE_WITH_TIMEOUT(m_session.callsOf("getCompetentieProfielOpdrachten").size(), 2, 3000);
    QCOMPARE(m_session.callsOf("getCompetentieProfielOpdrachten")
                 .last()
                 .arguments.at(0)["parameters"]["filters"]["user_ids"]
                 .toJsonText(),
             QByteArray("[1003]"));
}

void TestOpdrachten::answersOfAnEarlierMoment()
{
    // The role answer for the first moment is held back until after the second moment's list.
    Opdrachten panel;
    m_session.backend->setDelay("Galdrun", "getEntityObjectRoles", 600);
    panel.setProfiel(moment(5103, "Examenavond Manschap A"));
    // The first role call must have reached the back-end before the delay is taken away, or it
    // would not be held back.
    QTRY_COMPARE_WITH_TIMEOUT(m_session.callsOf("getEntityObjectRoles").size(), 1, 3000);
    m_session.backend->setDelay("Galdrun", "getEntityObjectRoles", 0);
    panel.setProfiel(moment(5101, "Oefenavond Ploeg 2"));
    QTRY_COMPARE_WITH_TIMEOUT(panel.state(), QString("results"), 3000);
    // Outlasts the 600 ms delay, so the late role answer for moment 5103 has come in before the
    // checks below.
    QTest::qWait(900);
    // Only the second moment's query may be there; a second one would mean the late role answer
    // was still acted upon.
    QCOMPARE(m_session.callsOf("getCompetentieProfielOpdrachten").size(), 1);
    QCOMPARE(panel.opdrachten().at(0)["id"].toInt(), 6101);
    QTRY_COMPARE_WITH_TIMEOUT(panel.title(), QString("Oefenavond Ploeg 2 - 3 opdrachten"), 1000);

    // The same for an assignment answer that a local build overtakes.
    m_session.backend->setDelay("CompetentiesService", "getCompetentieProfielOpdrachten", 600);
    panel.refresh();
    // Makes sure the slow query is under way before the local build replaces its profile;
    // otherwise nothing would be overtaken.
    QTRY_COMPARE_WITH_TIMEOUT(m_session.callsOf("getCompetentieProfielOpdrachten").size(), 2, 3000);
    panel.setProfiel(Record{{"id", 2104}, {"name", "Bevelvoerder 2025"}, {"te_voldoen", List()}});
    QTRY_COMPARE_WITH_TIMEOUT(panel.state(), QString("no_results"), 1000);
    QTest::qWait(900);
    QCOMPARE(panel.state(), QString("no_results"));
    QTRY_COMPARE_WITH_TIMEOUT(panel.title(), QString("Bevelvoerder 2025 - 0 opdrachten"), 1000);
}

void TestOpdrachten::faultKeepsTheState()
{
    Opdrachten panel;
    panel.setProfiel(moment(5101, "Oefenavond Ploeg 2"));
    QTRY_COMPARE_WITH_TIMEOUT(panel.state(), QString("results"), 3000);
    m_session.backend->setFault("Galdrun", "getEntityObjectRoles", "Server.Processing",
                                "Niet beschikbaar", "", 1);
    m_session.backend->clearCalls();
    panel.refresh();
    QTRY_COMPARE_WITH_TIMEOUT(m_session.callsOf("getEntityObjectRoles").size(), 1, 3000);
    // The call is logged on arrival at the back-end, so the panel still needs time to receive the
    // fault.
    QTest::qWait(200);
    QCOMPARE(panel.state(), QString("results"));
    QCOMPARE(panel.opdrachten().length(), 3);
    // A fault on the role call is neither a refusal nor a grant: the three loaded rows stay,
    // "no_access" does not appear, and no query follows.
    QCOMPARE(m_session.callsOf("getCompetentieProfielOpdrachten").size(), 0);
}

QTEST_MAIN(TestOpdrachten)
#include "tst_opdrachten.moc"
