/*
 * Drives SearchMomentUsers against a scripted local back-end and checks the rows it builds, the
 * calls it sends and its state, then renders ListIconOpdrachtUserRenderer in a real window and
 * checks texts, states and pixels. The static helpers are tested from data tables without a
 * picker. The picker tests set a moment first and then an assignment, which sends the query, and
 * wait on the event loop for the answers. HomeFixture is set up once, reset before each test and
 * asked afterwards for uncaught errors, so a test scripts its delays and faults itself.
 */
#include "searchmomentusers.h"

#include "assessmentqml.h"
#include "homefixture.h"
#include "kitqml.h"
#include "listmodel.h"
#include "shellqml.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QtTest>

#include "quickitems.h"

// The trainee picker: the participant rows, the photo request, the local filter, several
// picks, the mended faults (answers tied to their query, busy and the shown rows after a failed
// or refused query), and the check-box row with assignments and progress in a list of the
// test's own.
class TestSearchMomentUsers : public QObject
{
    Q_OBJECT

    HomeFixture m_session;

    // The id ends up as object_id in the query's filters, and the id of opdracht() as opdracht_id.
    // noMomentNoCall() builds its own record because it needs a moment without an id.
    static Record moment(int id) { return Record{{"id", id}, {"name", "Oefenavond"}}; }
    static Record opdracht(int id) { return Record{{"id", id}}; }
    static QStringList titles(const List &users)
    {
        // Titles are gathered in the order shown, so a comparison checks the filter's result and
        // the row order together.
        QStringList out;
        for (const Value &u : users.items())
            out << u["title"].toString();
        return out;
    }

private slots:
    void initTestCase()
    {
        // A failed check here makes Qt Test skip the test functions, and the message then carries
        // the fixture's own reason. The QML types must be registered before opdrachtUserRow()
        // compiles its component, which imports them.
        QString problem;
        QVERIFY2(m_session.setUp(&problem), qPrintable(problem));
        registerShellQmlTypes();
        registerKitQmlTypes();
        registerAssessmentQmlTypes();
    }
    // Qt Test runs this before each data row as well, so one row's scripts and calls do not reach
    // the next.
    void init() { m_session.reset(); }
    void cleanup()
    {
        // Runs after each test or data row: an error gathered in the meantime fails that test even
        // when its own checks passed.
        QVERIFY2(m_session.uncaught.isEmpty(), qPrintable(m_session.uncaught.join('\n')));
    }

    void participantRow_data();
    void participantRow();
    void photoId_data();
    void photoId();
    void localFilter_data();
    void localFilter();
    void participantsWithPhotos();
    void noMomentNoCall();
    void newerAssignmentWins();
    void failedQueryShowsTheFailure();
    void searchAndPick();
    void opdrachtUserRow_data();
    void opdrachtUserRow();
};

// The stored name is a comma list of surname, prefix, given name and initials, and the title turns
// it round: "Vries, de, Bram, B." with number 27014 becomes "B. Bram de Vries (27014)". The name
// itself stays as it was stored.
void TestSearchMomentUsers::participantRow_data()
{
    QTest::addColumn<Record>("record");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("subTitle");
    QTest::newRow("comma name and number") << Record{{"user_name", "Vries, de, Bram, B."},
                                                     {"nummer_medewerker", "27014"},
                                                     {"license_name", "Kazerne Noordhaven"}}
                                           << "Vries, de, Bram, B."
                                           << "B. Bram de Vries (27014)"
                                           << "Kazerne Noordhaven";
    QTest::newRow("no user_name: full_name")
        << Record{{"full_name", "Visser, , Femke, F."}, {"nummer_medewerker", "27035"}}
        << "Visser, , Femke, F."
        << "F. Femke Visser (27035)"
        << "";
    // An empty user_name counts as a missing one. The input has no blanks after its commas and an
    // empty prefix, and the title must still have single blanks between its parts.
    QTest::newRow("empty user_name: full_name")
        << Record{{"user_name", ""}, {"full_name", "Bos,,Lars,L."}, {"license_name", "K"}}
        << "Bos,,Lars,L."
        << "L. Lars Bos"
        << "K";
    QTest::newRow("no number: no brackets")
        << Record{{"user_name", "Smit,,Gijs,G."}, {"nummer_medewerker", ""}} << "Smit,,Gijs,G."
        << "G. Gijs Smit"
        << "";
}

void TestSearchMomentUsers::participantRow()
{
    QFETCH(Record, record);
    QFETCH(QString, name);
    QFETCH(QString, title);
    QFETCH(QString, subTitle);
    // completeRow() writes name, title and sub_title into the record it is given, so the checks
    // read that same variable afterwards.
    SearchMomentUsers::completeRow(record);
    QCOMPARE(record.value("name").toString(), name);
    QCOMPARE(record.value("title").toString(), title);
    QCOMPARE(record.value("sub_title").toString(), subTitle);
}

// entity_id goes first when it holds a usable id; 0, an empty text or a missing field falls back
// to user_id. The first row has two different ids (1003 and 9003), so taking the wrong one shows.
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

// The text is trimmed and then sought, in any letter case, inside user_name, nummer_medewerker and
// license_name: "701" matches because it lies within "27014".
void TestSearchMomentUsers::localFilter_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<Record>("record");
    QTest::addColumn<bool>("shown");
    const Record p{{"user_name", "Vries, de, Bram, B."},
                   {"nummer_medewerker", "27014"},
                   {"license_name", "Kazerne Noordhaven"}};
    QTest::newRow("name, any case, inside") << "VRIES" << p << true;
    QTest::newRow("blanks around the text") << "  bram " << p << true;
    QTest::newRow("employee number") << "701" << p << true;
    QTest::newRow("licence") << "noordhaven" << p << true;
    QTest::newRow("no field matches") << "lindeveld" << p << false;
    QTest::newRow("blank text shows a row with a field") << "" << p << true;
    // Even a blank text needs one of the three searched fields to be present, so a record with
    // just a full_name stays hidden.
    QTest::newRow("blank text hides a row without the fields")
        << "" << Record{{"full_name", "Bos,,Lars,L."}} << false;
    QTest::newRow("full_name is not searched")
        << "lars" << Record{{"full_name", "Bos,,Lars,L."}, {"license_name", "K"}} << false;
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
    // Checked before the event loop has turned: the setter itself must switch to busy and
    // "loading", or the view would briefly show its old state.
    QVERIFY(picker.isBusy());
    QCOMPARE(picker.currentState(), QString("loading"));
    // "results" comes with the participants, while the photo request may still be running. That is
    // why the end of busy is awaited separately further on.
    QTRY_COMPARE_WITH_TIMEOUT(picker.currentState(), QString("results"), 3000);
    QCOMPARE(events.count.value("usersFound"), 1);
    QCOMPARE(titles(picker.users()),
             QStringList({"A. Anouk Jansen (27007)", "D. Daan van Dijk (27021)",
                          "F. Femke Visser (27035)", "G. Gijs Smit", "H. Hanna Meijer (27049)"}));
    QVERIFY(!picker.users().at(2).has("user_name")); // its name came from full_name
    QTRY_VERIFY_WITH_TIMEOUT(!picker.isBusy(), 3000);

    const auto query = m_session.callsOf("getCompetentieProfielDeelnemers");
    QCOMPARE(query.size(), 1);
    const Value p = query[0].arguments.at(0)["parameters"];
    // The JSON is compared as text, so the order of the two keys counts as well as their values.
    QCOMPARE(p["filters"].toJsonText(), QByteArray(R"({"object_id":5101,"opdracht_id":6101})"));
    QCOMPARE(p["columns"].toList().length(), 11);
    QCOMPARE(p["columns"].at(10).toString(), QString(""));
    // Photos by entity_id, and by user_id for the participant whose entity_id is 0.
    const auto photos = m_session.callsOf("getUsersInfo");
    // One request carries the ids of the whole list, not one request per row. The last id, 1007,
    // is the one taken from user_id.
    QCOMPARE(photos.size(), 1);
    QCOMPARE(photos[0].arguments.at(1).toJsonText(),
             QByteArray(R"({"users":[1001,1003,1005,1006,1007]})"));
    // Each icon is compared with its own row's user_id, so photos joined to the wrong rows fail
    // the test although no row lacks an icon.
    for (const Value &u : picker.users().items())
        QVERIFY2(u["icon"].toString().endsWith(u["user_id"].toString() + ".svg"),
                 qPrintable(u["icon"].toString()));
}

void TestSearchMomentUsers::noMomentNoCall()
{
    SearchMomentUsers picker;
    picker.setProfiel(Record{{"name", "zonder id"}});
    picker.setOpdracht(opdracht(6101));
    // The assignment is valid here and the moment has no id, so this shows that both are needed
    // before a query goes out.
    QVERIFY(!picker.isBusy());
    QCOMPARE(picker.currentState(), QString("idle"));
    picker.searchButton_clickHandler(); // before any list: nothing
    // A call that should not happen cannot be awaited, so a call sent late gets 100 ms to reach
    // the log.
    QTest::qWait(100);
    QCOMPARE(m_session.callsOf("getCompetentieProfielDeelnemers").size(), 0);
}

void TestSearchMomentUsers::newerAssignmentWins()
{
    // The first assignment's participants are held back until after the second one's.
    SearchMomentUsers picker;
    picker.setProfiel(moment(5101));
    // The back-end reads a delay while it handles the request. The delay must therefore be set
    // before the first query and lowered once that call is in the log; lowered sooner, it would no
    // longer hold the first answer back.
    m_session.backend->setDelay("CompetentiesService", "getCompetentieProfielDeelnemers", 600);
    picker.setOpdracht(opdracht(6101));
    QTRY_COMPARE_WITH_TIMEOUT(m_session.callsOf("getCompetentieProfielDeelnemers").size(), 1, 3000);
    m_session.backend->setDelay("CompetentiesService", "getCompetentieProfielDeelnemers", 0);
    picker.setOpdracht(opdracht(6103));
    QTRY_COMPARE_WITH_TIMEOUT(picker.currentState(), QString("results"), 3000);
    // 900 ms outlasts the 600 ms delay, so the late answer has arrived by now and must have left
    // the newer list alone.
    QTest::qWait(900);
    QCOMPARE(titles(picker.users()),
             QStringList({"J. Jesse Mulder (27063)", "K. Kim de Groot (27070)"}));
    QTRY_VERIFY_WITH_TIMEOUT(!picker.isBusy(), 2000); // busy counts every call in flight
    // The outdated list may not ask for photos either: one photo request, for the second
    // assignment.
    QCOMPARE(m_session.callsOf("getUsersInfo").size(), 1);
}

void TestSearchMomentUsers::failedQueryShowsTheFailure()
{
    SearchMomentUsers picker;
    picker.setProfiel(moment(5101));
    // The closing 1 lets the fault answer one call and then vanish, so the next query gets its
    // normal answer without clearing the script.
    m_session.backend->setFault("CompetentiesService", "getCompetentieProfielDeelnemers",
                                "Server.Processing", "Geen verbinding", "", 1);
    picker.setOpdracht(opdracht(6101));
    QTRY_VERIFY_WITH_TIMEOUT(!picker.isBusy(), 3000);
    QCOMPARE(picker.currentState(), QString("noresults")); // not the idle "choose an assignment"
    QVERIFY(picker.searchFailed());

    // With a list shown and a pick made, a failed query for another assignment shows neither
    // that list nor the pick.
    picker.setOpdracht(opdracht(6102));
    // The failure mark goes as soon as a new query starts, not when its answer comes.
    QVERIFY(!picker.searchFailed());
    QTRY_COMPARE_WITH_TIMEOUT(picker.currentState(), QString("results"), 3000);
    QTRY_VERIFY_WITH_TIMEOUT(!picker.isBusy(), 3000);
    // This pick gives the failed query below something to clear; without it the check on
    // selectedIndices() would pass on an untouched picker.
    picker.rowClicked(0);
    m_session.backend->setFault("CompetentiesService", "getCompetentieProfielDeelnemers",
                                "Server.Processing", "Geen verbinding", "", 1);
    picker.setOpdracht(opdracht(6103));
    QCOMPARE(picker.currentState(), QString("loading"));
    QTRY_VERIFY_WITH_TIMEOUT(!picker.isBusy(), 3000);
    QCOMPARE(picker.currentState(), QString("noresults"));
    QVERIFY(picker.searchFailed());
    QCOMPARE(picker.users().length(), 0);
    QVERIFY(picker.selectedIndices().isEmpty());

    // Refused at once (no ticket) while a photo request is out: busy holds until the photo answer.
    m_session.backend->setDelay("Galdrun", "getUsersInfo", 400);
    picker.setOpdracht(opdracht(6102));
    QTRY_COMPARE_WITH_TIMEOUT(picker.currentState(), QString("results"), 3000);
    // The participants have arrived and their call is counted off; the one left is the delayed
    // photo request.
    QCOMPARE(picker.callsInFlight(), 1);
    // TICKET is static and shared by the whole process, so it is put back directly after the call
    // under test. The checks follow later because a failing QCOMPARE returns at once and would
    // leave later tests without a ticket.
    const Value ticket = KorvaneServices::TICKET;
    KorvaneServices::TICKET = Value();
    picker.setOpdracht(opdracht(6103));
    KorvaneServices::TICKET = ticket;
    QCOMPARE(picker.currentState(), QString("noresults"));
    QVERIFY(picker.searchFailed());
    // The refused query must count itself off again: still 1 here, the photo request. A count of 0
    // would end busy too early and a count of 2 would never let it end.
    QCOMPARE(picker.callsInFlight(), 1);
    QVERIFY(picker.isBusy());
    QTRY_VERIFY_WITH_TIMEOUT(!picker.isBusy(), 3000);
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
    // isSame() asks for the identical record, not an equal one, and index 0 holds the latest pick.
    // returnObject() follows it: row 3 is user 1006.
    QVERIFY(picker.selectedItems().at(0).toRecord().isSame(picker.users().at(3).toRecord()));
    QCOMPARE(picker.returnObject()["user_id"].toInt(), 1006);
    picker.rowClicked(3);
    QCOMPARE(picker.selectedItems().length(), 1);
    QVERIFY(picker.isSelected(0));

    // An owner's empty selection clears the picks and raises nothing.
    picker.setSelectedItems(List());
    picker.validateNow();
    QVERIFY(!picker.isSelected(0));
    // Still the 3 of the clicks, so setting the selection from outside added no event.
    QCOMPARE(events.count.value("userSelected"), 3);

    // A new assignment shows its list unfiltered, the text stays.
    picker.setSearchText("jansen");
    picker.searchButton_clickHandler();
    QCOMPARE(picker.users().length(), 1);
    picker.setOpdracht(opdracht(6102));
    // Two rows although the text "jansen" still stands: the text filters when the search button is
    // used, not when a new list arrives.
    QTRY_COMPARE_WITH_TIMEOUT(picker.users().length(), 2, 3000);
    QCOMPARE(picker.searchText(), QString("jansen"));
}

// Three participants in a list whose owner allows several picks (the second one picked), and one
// row outside any list.
static const char OPDRACHT_USER_ROWS[] = R"QML(
import QtQuick
import Kelvoran.Assessment
Rectangle {
    color: "white"
    property var rows
    property alias picker: picker
    QtObject {
        id: picker
        property bool allowMultipleSelection: true
        property var selectedIndices: [1]
        property var clicks: []
        function rowClicked(i) { clicks = clicks.concat([i]) }
    }
    Column {
        anchors.fill: parent
        ListView {
            objectName: "list"
            width: parent.width
            height: contentHeight
            interactive: false
            model: rows
            delegate: ListIconOpdrachtUserRenderer { objectName: "row" + index; panel: picker }
        }
        Item { width: 1; height: 16 }
        ListIconOpdrachtUserRenderer {
            objectName: "loose"
            width: parent.width
            index: 0
            model: ({ title: "Buiten een lijst", sub_title: "Geen eigenaar", opdrachten: "2 opdrachten", procenten: 100 })
            panel: picker
        }
    }
}
)QML";

// A narrow upright and a wide size; each also gives its own pair of pictures, since the size goes
// into the file name.
void TestSearchMomentUsers::opdrachtUserRow_data()
{
    QTest::addColumn<QSize>("size");
    QTest::newRow("360x640") << QSize(360, 640);
    QTest::newRow("1024x768") << QSize(1024, 768);
}

void TestSearchMomentUsers::opdrachtUserRow()
{
    QFETCH(QSize, size);
    QQmlEngine engine;
    // Lets the engine find the QML modules in the application's resources.
    engine.addImportPath(QStringLiteral("qrc:/"));
    QQmlComponent component(&engine);
    // The URL names no real file: it is the base for relative names and the name shown in error
    // messages.
    component.setData(OPDRACHT_USER_ROWS, QUrl(QStringLiteral("file:///opdrachtuserrows.qml")));
    // This pointer owns the root item, as setParentItem() further on sets just the visual parent.
    // The engine is declared earlier and so outlives the items made with it.
    std::unique_ptr<QObject> made(component.create());
    auto *root = qobject_cast<QQuickItem *>(made.get());
    QVERIFY2(root, qPrintable(component.errorString()));
    QQuickWindow window;
    window.resize(size);
    root->setParentItem(window.contentItem());
    root->setSize(size);
    window.show();
    // Mouse events and grabWindow() need a window that is really on screen.
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    ValueListModel rows;
    // The third record has no opdrachten and no procenten. The role names are therefore listed
    // apart, and that row shows what the renderer does with missing values.
    rows.setList(List{Record{{"title", "B. Bram de Vries (27014)"},
                             {"sub_title", "Kazerne Noordhaven"},
                             {"opdrachten", "3 van 5 opdrachten behaald"},
                             {"procenten", 60}},
                      Record{{"title", "F. Femke Visser (27035)"},
                             {"sub_title", "Kazerne Noordhaven"},
                             {"opdrachten", "5 van 5 opdrachten behaald"},
                             {"procenten", 100}},
                      Record{{"title", "L. Lars Bos"}, {"sub_title", "Post Zuidwijk"}}},
                 {"title", "sub_title", "opdrachten", "procenten"});
    root->setProperty("rows", QVariant::fromValue<QObject *>(&rows));
    QObject *owner = root->property("picker").value<QObject *>();
    auto row = [&](const char *name) { return findItem(root, QString::fromLatin1(name)); };
    auto in = [&](const char *rowName, const char *part) {
        return findItem(row(rowName), QString::fromLatin1(part));
    };
    // The list makes its rows when it is laid out, not when the model is set; once the last row
    // exists the others can be looked up.
    QTRY_VERIFY(row("row2"));

    // The texts, the percentage and the tick at 100 %; no percentage, no tick.
    QCOMPARE(in("row0", "title")->property("text").toString(), QString("B. Bram de Vries (27014)"));
    QCOMPARE(in("row0", "labelSubTitle")->property("text").toString(),
             QString("Kazerne Noordhaven"));
    QCOMPARE(in("row0", "opdrachten")->property("text").toString(),
             QString("3 van 5 opdrachten behaald"));
    QCOMPARE(in("row0", "procenten")->property("text").toString(), QString("60%"));
    QVERIFY(!in("row0", "vink")->isVisible());
    QCOMPARE(in("row1", "procenten")->property("text").toString(), QString("100%"));
    QVERIFY(in("row1", "vink")->isVisible());
    QCOMPARE(in("row2", "procenten")->property("text").toString(), QString());
    QVERIFY(!in("row2", "vink")->isVisible());

    // The check box in every row of the list, none on the row outside it.
    for (const char *name : {"row0", "row1", "row2"})
        QVERIFY2(in(name, "checkbox")->isVisible(), name);
    QVERIFY(!in("loose", "checkbox")->isVisible());
    // The owner's selectedIndices is [1], so the second row starts checked and the first does not.
    QVERIFY(in("row1", "checkbox")->property("checked").toBool());
    QVERIFY(!in("row0", "checkbox")->property("checked").toBool());

    // The three states on the gradient: hovered under the pointer, selected when picked.
    auto centreOf = [](QQuickItem *it) {
        return it->mapToScene(QPointF(it->width() / 2, it->height() / 2)).toPoint();
    };
    // The pointer rests on row 0 alone, so the three rows show three different states at once.
    QTest::mouseMove(&window, centreOf(row("row0")));
    QTRY_COMPARE(row("row0")->state(), QString("hovered"));
    QCOMPARE(row("row1")->state(), QString("selected"));
    QCOMPARE(row("row2")->state(), QString("normal"));
    // Leaves the window time to paint the new states before the picture is taken.
    QTest::qWait(60);
    const QImage shot = window.grabWindow();
    QVERIFY(shot.save(
        QCoreApplication::applicationDirPath()
        + QStringLiteral("/deelnemer-opdrachten-%1x%2.png").arg(size.width()).arg(size.height())));
    // Blue at the foot of the hovered and the selected row, blue-grey at the normal one's.
    auto footRed = [&](const char *name) {
        QQuickItem *it = row(name);
        const QPoint p =
            it->mapToScene(QPointF(3, it->height() - 5)).toPoint() * shot.devicePixelRatio();
        return qRed(shot.pixel(p));
    };
    QVERIFY2(footRed("row0") < 190, "hovered");
    QVERIFY2(footRed("row1") < 190, "selected");
    QVERIFY2(footRed("row2") > 200, "normal");

    // A tap on the row or its check box goes to the list's owner.
    QTest::mouseClick(&window, Qt::LeftButton, Qt::NoModifier, centreOf(in("row2", "title")));
    QTest::mouseClick(&window, Qt::LeftButton, Qt::NoModifier, centreOf(in("row0", "checkbox")));
    QCOMPARE(owner->property("clicks").toList(), QVariantList({2, 0}));
    // The test's rowClicked() records clicks without changing selectedIndices, so a box that
    // ticked itself would show here.
    QVERIFY(!in("row0", "checkbox")->property("checked").toBool()); // follows the owner's picks

    // Without several picks the check box leaves and gives its room to the texts.
    const qreal withBox = in("row0", "title")->mapToScene(QPointF()).x();
    owner->setProperty("allowMultipleSelection", false);
    QTRY_VERIFY(!in("row0", "checkbox")->isVisible());
    QTRY_VERIFY(in("row0", "title")->mapToScene(QPointF()).x() < withBox);
    QTest::qWait(60);
    QVERIFY(window.grabWindow().save(QCoreApplication::applicationDirPath()
                                     + QStringLiteral("/deelnemer-opdrachten-enkel-%1x%2.png")
                                           .arg(size.width())
                                           .arg(size.height())));
}

// Supplies main(): the application object is made first, then the test object with its fixture.
QTEST_MAIN(TestSearchMomentUsers)
#include "tst_searchmomentusers.moc"
