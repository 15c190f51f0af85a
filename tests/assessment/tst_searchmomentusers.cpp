#include "searchmomentusers.h"

#include "homefixture.h"

#include <QtTest>

// The trainee picker: the participant rows, the photo request, the local filter, several
// picks, and the mended faults (answers tied to their query, busy after a failed query).
class TestSearchMomentUsers : public QObject
{
    Q_OBJECT

    HomeFixture m_session;

    static Record moment(int id) { return Record{{"id", id}, {"name", "Oefenavond"}}; }
    static Record opdracht(int id) { return Record{{"id", id}}; }
    static QStringList titles(const List &users)
    {
        QStringList out;
        for (const Value &u : users.items())
            out << u["title"].toString();
        return out;
    }

private slots:
    void initTestCase()
    {
        QString problem;
        QVERIFY2(m_session.setUp(&problem), qPrintable(problem));
    }
    void init() { m_session.reset(); }
    void cleanup() { QVERIFY2(m_session.uncaught.isEmpty(), qPrintable(m_session.uncaught.join('\n'))); }

    void participantRow_data();
    void participantRow();
    void photoId_data();
    void photoId();
    void localFilter_data();
    void localFilter();
    void participantsWithPhotos();
    void noMomentNoCall();
    void newerAssignmentWins();
    void failedQueryClearsBusy();
    void searchAndPick();
};

void TestSearchMomentUsers::participantRow_data()
{
    QTest::addColumn<Record>("record");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("subTitle");
    QTest::newRow("comma name and number")
        << Record{{"user_name", "Vries, de, Bram, B."}, {"nummer_medewerker", "27014"}, {"license_name", "Kazerne Noordhaven"}}
        << "Vries, de, Bram, B." << "B. Bram de Vries (27014)" << "Kazerne Noordhaven";
    QTest::newRow("no user_name: full_name") << Record{{"full_name", "Visser, , Femke, F."}, {"nummer_medewerker", "27035"}}
                                             << "Visser, , Femke, F." << "F. Femke Visser (27035)" << "";
    QTest::newRow("empty user_name: full_name") << Record{{"user_name", ""}, {"full_name", "Bos,,Lars,L."}, {"license_name", "K"}}
                                                << "Bos,,Lars,L." << "L. Lars Bos" << "K";
    QTest::newRow("no number: no brackets") << Record{{"user_name", "Smit,,Gijs,G."}, {"nummer_medewerker", ""}}
                                            << "Smit,,Gijs,G." << "G. Gijs Smit" << "";
}

void TestSearchMomentUsers::participantRow()
{
    QFETCH(Record, record);
    QFETCH(QString, name);
    QFETCH(QString, title);
    QFETCH(QString, subTitle);
    SearchMomentUsers::completeRow(record);
    QCOMPARE(record.value("name").toString(), name);
    QCOMPARE(record.value("title").toString(), title);
    QCOMPARE(record.value("sub_title").toString(), subTitle);
}

void TestSearchMomentUsers::photoId_data()
{
    QTest::addColumn<Record>("record");
    QTest::addColumn<int>("id");
    QTest::newRow("entity id") << Record{{"entity_id", 1003}, {"user_id", 9003}} << 1003;
    QTest::newRow("entity id 0") << Record{{"entity_id", 0}, {"user_id", 1007}} << 1007;
    QTest::newRow("entity id empty") << Record{{"entity_id", ""}, {"user_id", 1008}} << 1008;
    QTest::newRow("no entity id") << Record{{"user_id", 1009}} << 1009;
}

void TestSearchMomentUsers::photoId()
{
    QFETCH(Record, record);
    QFETCH(int, id);
    QCOMPARE(SearchMomentUsers::photoId(record).toInt(), id);
}

void TestSearchMomentUsers::localFilter_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<Record>("record");
    QTest::addColumn<bool>("shown");
    const Record p{{"user_name", "Vries, de, Bram, B."}, {"nummer_medewerker", "27014"}, {"license_name", "Kazerne Noordhaven"}};
    QTest::newRow("name, any case, inside") << "VRIES" << p << true;
    QTest::newRow("blanks around the text") << "  bram " << p << true;
    QTest::newRow("employee number") << "701" << p << true;
    QTest::newRow("licence") << "noordhaven" << p << true;
    QTest::newRow("no field matches") << "lindeveld" << p << false;
    QTest::newRow("blank text shows a row with a field") << "" << p << true;
    QTest::newRow("blank text hides a row without the fields") << "" << Record{{"full_name", "Bos,,Lars,L."}} << false;
    QTest::newRow("full_name is not searched") << "lars" << Record{{"full_name", "Bos,,Lars,L."}, {"license_name", "K"}} << false;
}

void TestSearchMomentUsers::localFilter()
{
    QFETCH(QString, text);
    QFETCH(Record, record);
    QFETCH(bool, shown);
    QCOMPARE(SearchMomentUsers::filterUsers(record, text), shown);
}

void TestSearchMomentUsers::participantsWithPhotos()
{
    SearchMomentUsers picker;
    Events events(&picker);
    picker.setProfiel(moment(5101));
    picker.setOpdracht(opdracht(6101));
    QVERIFY(picker.isBusy());
    QCOMPARE(picker.currentState(), QString("loading"));
    QTRY_COMPARE_WITH_TIMEOUT(picker.currentState(), QString("results"), 3000);
    QCOMPARE(events.count.value("usersFound"), 1);
    QCOMPARE(titles(picker.users()), QStringList({"A. Anouk Jansen (27007)", "D. Daan van Dijk (27021)", "F. Femke Visser (27035)",
                                                  "G. Gijs Smit", "H. Hanna Meijer (27049)"}));
    QVERIFY(!picker.users().at(2).has("user_name"));   // its name came from full_name
    QTRY_VERIFY_WITH_TIMEOUT(!picker.isBusy(), 3000);

    const auto query = m_session.callsOf("getCompetentieProfielDeelnemers");
    QCOMPARE(query.size(), 1);
    const Value p = query[0].arguments.at(0)["parameters"];
    QCOMPARE(p["filters"].toJsonText(), QByteArray(R"({"object_id":5101,"opdracht_id":6101})"));
    QCOMPARE(p["columns"].toList().length(), 11);
    QCOMPARE(p["columns"].at(10).toString(), QString(""));
    // Photos by entity_id, and by user_id for the participant whose entity_id is 0.
    const auto photos = m_session.callsOf("getUsersInfo");
    QCOMPARE(photos.size(), 1);
    QCOMPARE(photos[0].arguments.at(1).toJsonText(), QByteArray(R"({"users":[1001,1003,1005,1006,1007]})"));
    for (const Value &u : picker.users().items())
        QVERIFY2(u["icon"].toString().endsWith(u["user_id"].toString() + ".svg"), qPrintable(u["icon"].toString()));
}

void TestSearchMomentUsers::noMomentNoCall()
{
    SearchMomentUsers picker;
    picker.setProfiel(Record{{"name", "zonder id"}});
    picker.setOpdracht(opdracht(6101));
    QVERIFY(!picker.isBusy());
    QCOMPARE(picker.currentState(), QString("idle"));
    picker.searchButton_clickHandler();   // before any list: nothing
    QTest::qWait(100);
    QCOMPARE(m_session.callsOf("getCompetentieProfielDeelnemers").size(), 0);
}

void TestSearchMomentUsers::newerAssignmentWins()
{
    // The first assignment's participants are held back until after the second one's.
    SearchMomentUsers picker;
    picker.setProfiel(moment(5101));
    m_session.backend->setDelay("CompetentiesService", "getCompetentieProfielDeelnemers", 600);
    picker.setOpdracht(opdracht(6101));
    QTRY_COMPARE_WITH_TIMEOUT(m_session.callsOf("getCompetentieProfielDeelnemers").size(), 1, 3000);
    m_session.backend->setDelay("CompetentiesService", "getCompetentieProfielDeelnemers", 0);
    picker.setOpdracht(opdracht(6103));
    QTRY_COMPARE_WITH_TIMEOUT(picker.currentState(), QString("results"), 3000);
    QTest::qWait(900);
    QCOMPARE(titles(picker.users()), QStringList({"J. Jesse Mulder (27063)", "K. Kim de Groot (27070)"}));
    QTRY_VERIFY_WITH_TIMEOUT(!picker.isBusy(), 2000);   // busy counts every call in flight
    QCOMPARE(m_session.callsOf("getUsersInfo").size(), 1);
}

void TestSearchMomentUsers::failedQueryClearsBusy()
{
    SearchMomentUsers picker;
    picker.setProfiel(moment(5101));
    m_session.backend->setFault("CompetentiesService", "getCompetentieProfielDeelnemers", "Server.Processing", "Geen verbinding", "", 1);
    picker.setOpdracht(opdracht(6101));
    QTRY_VERIFY_WITH_TIMEOUT(!picker.isBusy(), 3000);
    QCOMPARE(picker.currentState(), QString("idle"));

    // With a list shown, a failed query goes back to it.
    picker.setOpdracht(opdracht(6102));
    QTRY_COMPARE_WITH_TIMEOUT(picker.currentState(), QString("results"), 3000);
    QTRY_VERIFY_WITH_TIMEOUT(!picker.isBusy(), 3000);
    m_session.backend->setFault("CompetentiesService", "getCompetentieProfielDeelnemers", "Server.Processing", "Geen verbinding", "", 1);
    picker.setOpdracht(opdracht(6103));
    QCOMPARE(picker.currentState(), QString("loading"));
    QTRY_VERIFY_WITH_TIMEOUT(!picker.isBusy(), 3000);
    QCOMPARE(picker.currentState(), QString("results"));
    QCOMPARE(picker.users().length(), 2);
}

void TestSearchMomentUsers::searchAndPick()
{
    SearchMomentUsers picker;
    Events events(&picker);
    picker.setAllowMultipleSelection(true);
    picker.setProfiel(moment(5101));
    picker.setOpdracht(opdracht(6101));
    QTRY_COMPARE_WITH_TIMEOUT(picker.currentState(), QString("results"), 3000);

    // The filter narrows locally, without a call; the empty text shows every row with a field.
    m_session.backend->clearCalls();
    picker.setSearchText("  DIJK ");
    picker.searchButton_clickHandler();
    QCOMPARE(titles(picker.users()), QStringList{"D. Daan van Dijk (27021)"});
    picker.setSearchText("");
    picker.searchButton_clickHandler();
    QCOMPARE(picker.users().length(), 5);
    QVERIFY(m_session.backend->calls().isEmpty());

    // Several picks: the records themselves, the one picked last first.
    picker.rowClicked(0);
    picker.rowClicked(3);
    QCOMPARE(events.count.value("userSelected"), 2);
    QCOMPARE(picker.selectedItems().length(), 2);
    QVERIFY(picker.selectedItems().at(0).toRecord().isSame(picker.users().at(3).toRecord()));
    QCOMPARE(picker.returnObject()["user_id"].toInt(), 1006);
    picker.rowClicked(3);
    QCOMPARE(picker.selectedItems().length(), 1);
    QVERIFY(picker.isSelected(0));

    // An owner's empty selection clears the picks and raises nothing.
    picker.setSelectedItems(List());
    picker.validateNow();
    QVERIFY(!picker.isSelected(0));
    QCOMPARE(events.count.value("userSelected"), 3);

    // A new assignment shows its list unfiltered, the text stays.
    picker.setSearchText("jansen");
    picker.searchButton_clickHandler();
    QCOMPARE(picker.users().length(), 1);
    picker.setOpdracht(opdracht(6102));
    QTRY_COMPARE_WITH_TIMEOUT(picker.users().length(), 2, 3000);
    QCOMPARE(picker.searchText(), QString("jansen"));
}

QTEST_MAIN(TestSearchMomentUsers)
#include "tst_searchmomentusers.moc"
