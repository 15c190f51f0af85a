/*
 * Drives the SearchUsers panel as a user would, by setting the text and calling its handlers,
 * against a back-end held by the shared SearchSession. A search sends a user query and, when that
 * finds people, a request for their photos, so a successful search makes two calls. The tests wait
 * until the panel has settled, then compare its state, rows and signals with the calls the
 * back-end recorded. The session is reset before each test, and cleanup fails a test that left
 * uncaught errors behind. Delays and faults set on the back-end create overlaps and failures on
 * purpose.
 */
#include "searchusers.h"

#include <QSignalSpy>
#include <QtTest>

#include "kitfixture.h"
#include "searchfixture.h"

namespace {

// A picker that searches its own way, on the panel's numbering, answer tie and in-flight count;
// `byService` sends through the call that refuses at once without a ticket.
class OwnSearch : public SearchUsers
{
public:
    using SearchUsers::loadUsersImages;
    using SearchUsers::SearchUsers;
    // The name of the first user of each answer that was let through; an outdated answer must
    // leave no entry here.
    QStringList shown;
    bool byService = false;

protected:
    void search() override
    {
        // Has to come before the call goes out: a refused call runs its fault inside searchUsers,
        // and the "noresults" it sets would otherwise be overwritten by "loading".
        setCurrentState(QStringLiteral("loading"));
        searchUsers(searchText());
    }
    void searchUsers(const QString &text) override
    {
        // The number must be taken before the handlers are made, because both are tied to it. Once
        // a later search has taken a new number, an answer to this one is dropped.
        const int query = startQuery();
        const Record arguments{
            {"quick_search", text}, {"license_id", 101}, {"columns", m_searchColumns}};
        // Takes the first user of the answer, so it is meant for searches that find somebody.
        auto shownOf = [this](const ResultEvent &e) {
            shown << e.result["users"].at(0)["name"].toString();
            setCurrentState(QStringLiteral("results"));
        };
        // The send happens inside the count, so a call that fails before it returns is still
        // counted in and out. Both branches have to return the same handle type for the lambda to
        // compile.
        sendCounted([&] {
            if (byService)
                return Controller::callSoapServiceTicketOperation(
                    QStringLiteral("Galdrun"), QStringLiteral("getUsers"), arguments,
                    answerOf(query, shownOf), faultOf(query));
            return Controller::callSoapTicketOperation(QStringLiteral("getUsers"), List{arguments},
                                                       answerOf(query, shownOf), faultOf(query));
        });
    }
};

} // namespace

// The user search against the local back-end: its states and queries, the user rows, the
// photos, the selection, faults and overlapping searches; screenshots of its states.
class TestSearchUsers : public QObject
{
    Q_OBJECT

    SearchSession session;

    // The prompt's text lies wholly inside its place: not elided, not taller or wider than it.
    static bool promptShownWhole(QQuickItem *prompt)
    {
        // The half pixel allows for rounding between the measured text and the size of the item.
        const bool whole = !prompt->property("truncated").toBool()
            && prompt->property("contentWidth").toReal() <= prompt->width() + 0.5
            && prompt->property("contentHeight").toReal() <= prompt->height() + 0.5;
        // QVERIFY reports just that the result was false, so the sizes are written to the log for
        // whoever has to find the cause.
        if (!whole)
            qWarning() << "prompt" << prompt->property("contentWidth").toReal() << "x"
                       << prompt->property("contentHeight").toReal() << "in" << prompt->size();
        return whole;
    }
    // Both conditions are needed: the state is already "results" while the photo request is still
    // out. It also holds for a panel that has not searched yet, so it is to be asked after a
    // handler has started a search.
    static bool settled(SearchUsers &s)
    {
        return !s.isBusy() && s.currentState() != QLatin1String("loading");
    }
    static QStringList titles(const SearchUsers &s)
    {
        QStringList out;
        for (const Value &u : s.users().items())
            out << u["title"].toString();
        return out;
    }

private slots:
    void initTestCase() { QVERIFY(session.start()); }
    void init() { session.reset(); }
    // Runs after a failed test too. The handler is taken away first; errors collected up to then
    // fail the test even if its own checks passed.
    void cleanup()
    {
        Guard::setUncaughtErrorHandler({});
        QVERIFY2(session.uncaught.isEmpty(), qPrintable(session.uncaught.join(u'\n')));
    }

    // calls lists the operations expected at the back-end in order, and found is how often
    // usersFound is raised. Blanks alone count as no text, yet blanks around a text are sent as
    // typed.
    void searchStates_data()
    {
        QTest::addColumn<QString>("function");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("state");
        QTest::addColumn<QStringList>("calls");
        QTest::addColumn<int>("found");
        const QString groups = SearchUsers::SEARCH_USERS_FROM_GROUPS;
        QTest::newRow("blank text: no call") << groups << "   "
                                             << "idle" << QStringList{} << 0;
        QTest::newRow("text sent untrimmed")
            << groups << "  Jansen "
            << "results" << QStringList{"getUsersFromGroups", "getUsersInfo"} << 1;
        QTest::newRow("no records: no photo request")
            << groups << "Zwxq"
            << "noresults" << QStringList{"getUsersFromGroups"} << 0;
        QTest::newRow("the getUsers query")
            << SearchUsers::SEARCH_USERS << "Bakker"
            << "results" << QStringList{"getUsers", "getUsersInfo"} << 1;
        // The panel goes to "loading" but has no query to send for this name, so it stays there
        // without being busy.
        QTest::newRow("an unknown search function") << "zoekAnders"
                                                    << "Bakker"
                                                    << "loading" << QStringList{} << 0;
    }
    void searchStates()
    {
        QFETCH(QString, function);
        QFETCH(QString, text);
        QFETCH(QString, state);
        QFETCH(QStringList, calls);
        QFETCH(int, found);
        SearchUsers search;
        QSignalSpy usersFound(&search, &SearchUsers::usersFound);
        search.setSearchFunction(function);
        search.setSearchText(text);
        search.searchText_keyDownHandler(13);
        // With no call expected there is no end to wait for, and the unknown function never leaves
        // "loading". The fixed pause gives an unwanted call time to reach the back-end.
        if (calls.isEmpty())
            QTest::qWait(100);
        else
            QTRY_VERIFY_WITH_TIMEOUT(settled(search), 3000);
        QCOMPARE(search.currentState(), state);
        QCOMPARE(session.operations(), calls);
        QCOMPARE(usersFound.count(), found);
        QVERIFY(!search.isBusy());
        // Argument 0 is the ticket and argument 1 the query record. The text has to arrive exactly
        // as set, with its blanks.
        if (!calls.isEmpty())
            QCOMPARE(session.backend->calls().first().arguments.at(1)["quick_search"].toString(),
                     text);
    }

    // Two searches, one for each query function, give four recorded calls: the user queries at 0
    // and 2, each followed by its photo request at 1 and 3.
    void queryArguments()
    {
        SearchUsers search;
        search.setSearchText("Vries");
        search.setSearchFunction(SearchUsers::SEARCH_USERS);
        search.searchButton_clickHandler();
        // The second search has to wait for the first one's photo request as well, or the
        // positions of the calls would not be fixed.
        QTRY_VERIFY_WITH_TIMEOUT(settled(search), 3000);
        search.setSearchFunction(SearchUsers::SEARCH_USERS_FROM_GROUPS);
        search.searchButton_clickHandler();
        QTRY_VERIFY_WITH_TIMEOUT(settled(search), 3000);
        const auto calls = session.backend->calls();
        QCOMPARE(calls.size(), 4);
        const List users = calls.at(0).arguments;
        QCOMPARE(users.at(0).toString(), KorvaneServices::TICKET.toString());
        const Record u = users.at(1).toRecord();
        // Comparing the key lists also fixes the order of the fields, since a record keeps its
        // keys in the order they were added.
        QCOMPARE(
            u.keys(),
            (QStringList{"quick_search", "show_active", "show_inactive", "license_id", "columns"}));
        // The types count as well as the values: this query sends real booleans, the other one the
        // number 0 for the same field.
        QVERIFY(u.value("show_active").isBool() && u.value("show_active").toBool());
        QVERIFY(u.value("show_inactive").isBool() && !u.value("show_inactive").toBool());
        QCOMPARE(u.value("license_id").toInt(), 101);
        QCOMPARE(u.value("columns").toList().length(), 11);
        QCOMPARE(u.value("columns").toList().at(10).toString(), QString());
        const Record g = calls.at(2).arguments.at(1).toRecord();
        QCOMPARE(g.keys(),
                 (QStringList{"license_id", "quick_search", "columns", "show_inactive", "sort_key",
                              "sort_order"}));
        QVERIFY(g.value("show_inactive").isInt() && g.value("show_inactive").toInt() == 0);
        QCOMPARE(g.value("sort_key").toString(), QStringLiteral("name"));
        QCOMPARE(g.value("sort_order").toString(), QStringLiteral("asc"));
        // The photos are asked for the rows' person ids.
        QCOMPARE(calls.at(1).operation, QStringLiteral("getUsersInfo"));
        QCOMPARE(calls.at(1).arguments.at(1)["users"].toList().at(0).toInt(), 1002);
    }

    // Titles and sub-titles from the answer, photos matched by entity_id.
    void rowsAndPhotosFromTheBackEnd()
    {
        SearchUsers search;
        search.setSearchText("ma"); // Maud, Mats, Manschap A and more
        search.searchButton_clickHandler();
        QTRY_VERIFY_WITH_TIMEOUT(settled(search), 3000);
        // Makes sure the loop below has rows to check; with an empty list it would pass without
        // testing anything.
        QVERIFY(search.users().length() > 3);
        for (const Value &u : search.users().items()) {
            QVERIFY(!u["title"].toString().isEmpty());
            QVERIFY(u["sub_title"].toString().startsWith("Kazerne Noordhaven"));
            // The address ends in the row's own id, so a photo given to the wrong row is noticed.
            QCOMPARE(u["icon"].toString(),
                     session.backend->baseUrl().toString()
                         + QStringLiteral("photos/%1.svg").arg(u["entity_id"].toInt()));
            QVERIFY(!u["show_checkbox"].toBool());
        }
        // The search matches several people, so the row is picked by id and not by its place in
        // the list.
        const Value row = Utils::findValue(search.users(), "entity_id", 1013); // Mats Peters
        QCOMPARE(row["title"].toString(),
                 QStringLiteral("M. Mats Peters - ") + row["entiteit_type_name"].toString());
        QCOMPARE(row["sub_title"].toString(),
                 QStringLiteral("Kazerne Noordhaven, Manschap A, Chauffeur"));
    }

    // Each record is what a back-end might send, and the other columns are the fields the panel
    // makes from it. The parts of the name are turned round: "Smit, van, Jan, J." becomes "J. Jan
    // van Smit".
    void userRow_data()
    {
        QTest::addColumn<QVariantMap>("record");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("subTitle");
        using M = QVariantMap;
        QTest::newRow("empty name takes full_name")
            << M{{"name", ""}, {"full_name", "Smit, van, Jan, J."}, {"license_name", "L"}}
            << "Smit, van, Jan, J."
            << "J. Jan van Smit"
            << "L";
        // The empty prefix and initials leave no extra blanks in the title, and the entity type is
        // added after a dash only because it is present.
        QTest::newRow("entity type after the name") << M{{"name", "Smit, , Jan, "},
                                                         {"entiteit_type_name", "Vrijwilliger"},
                                                         {"license_name", "L"}}
                                                    << "Smit, , Jan, "
                                                    << "Jan Smit - Vrijwilliger"
                                                    << "L";
        QTest::newRow("functions trimmed and joined")
            << M{{"name", "Smit"}, {"license_name", "L"}, {"huidige_functies", " A ,  B "}}
            << "Smit"
            << "Smit"
            << "L, A, B";
        // The functions are split at the commas, trimmed and joined again with a comma and a
        // blank. The empty middle part is kept, so "a,,b" becomes "a, , b".
        QTest::newRow("two commas keep the empty part")
            << M{{"name", "Smit"}, {"license_name", "L"}, {"huidige_functies", "a,,b"}} << "Smit"
            << "Smit"
            << "L, a, , b";
        QTest::newRow("no functions") << M{{"name", "Smit"}, {"license_name", "L"}} << "Smit"
                                      << "Smit"
                                      << "L";
        // With the licence name missing, the functions must not start with a separator.
        QTest::newRow("no licence name") << M{{"name", "Smit"}, {"huidige_functies", "A"}} << "Smit"
                                         << "Smit"
                                         << "A";
    }
    // completeUserRow changes the record it is given and needs no panel, so the rows can be tested
    // without a back-end.
    void userRow()
    {
        QFETCH(QVariantMap, record);
        QFETCH(QString, name);
        QFETCH(QString, title);
        QFETCH(QString, subTitle);
        Record row = Value::fromVariant(record).toRecord();
        SearchUsers::completeUserRow(row);
        QCOMPARE(row.value("name").toString(), name);
        QCOMPARE(row.value("title").toString(), title);
        QCOMPARE(row.value("sub_title").toString(), subTitle);
        // Holds for the records without this field too: they get it as a string, so later code
        // needs no check for a missing value.
        QVERIFY(row.value("huidige_functies").isString());
        QCOMPARE(row.value("show_checkbox").toBool(), false);
    }

    // Empty strings and null in the settings mean "not given": the prompt falls back to its
    // default, and the function and the columns stay as they were.
    void settingsRecord()
    {
        SearchUsers search;
        QCOMPARE(search.placeHolder(), QStringLiteral("Voornaam, achternaam, functie of rang"));
        // Kept to show by identity, not by content, that a null leaves the very same list in
        // place.
        const List columns = search.searchColumns();
        search.setData(
            Record{{"placeHolder", ""}, {"searchFunction", ""}, {"searchColumns", Value::null()}});
        QCOMPARE(search.searchFunction(), SearchUsers::SEARCH_USERS_FROM_GROUPS);
        QVERIFY(search.searchColumns().isSame(columns));
        QCOMPARE(search.placeHolder(), SearchUsers::DEFAULT_PLACE_HOLDER);
        const List own{"entity_id", "name"};
        search.setData(Record{{"placeHolder", "Zoek een deelnemer"},
                              {"searchColumns", own},
                              {"searchFunction", SearchUsers::SEARCH_USERS}});
        QCOMPARE(search.placeHolder(), QStringLiteral("Zoek een deelnemer"));
        QVERIFY(search.searchColumns().isSame(own));
        QCOMPARE(search.searchFunction(), SearchUsers::SEARCH_USERS);
        QSignalSpy columnChanges(&search, &SearchUsers::searchColumnsChanged);
        search.setSearchColumns(own); // the same list: nothing
        QCOMPARE(columnChanges.count(), 0);
        // An empty list is a value and not a missing one, so unlike null it replaces the columns.
        search.setData(Record{{"searchColumns", List()}});
        QCOMPARE(search.searchColumns().length(), 0);
    }

    void selection()
    {
        SearchUsers search;
        search.setSearchText("ma");
        search.searchButton_clickHandler();
        QTRY_VERIFY_WITH_TIMEOUT(settled(search), 3000);
        QSignalSpy selected(&search, &SearchUsers::userSelected);
        // These records refer to the panel's own rows and are no copies. That is why a name
        // blanked here is blank in the list too, and why the name filled in by the click can be
        // read back from first.
        Record first = search.users().at(0).toRecord(), second = search.users().at(1).toRecord();
        first.set("name", "");
        search.rowClicked(0);
        QCOMPARE(selected.count(), 1);
        QVERIFY(search.returnObject().toRecord().isSame(first));
        QCOMPARE(first.value("name").toString(), first.value("full_name").toString());
        // Held to prove that the second click makes a new list: this one has to keep its single
        // item.
        const List afterFirst = search.selectedItems();
        QCOMPARE(afterFirst.length(), 1);
        // Several at once: the last selected first, a new list at each change.
        search.setAllowMultipleSelection(true);
        search.rowClicked(1);
        QCOMPARE(afterFirst.length(), 1);
        QCOMPARE(search.selectedItems().length(), 2);
        QVERIFY(search.selectedItems().at(0).toRecord().isSame(second));
        QVERIFY(search.returnObject().toRecord().isSame(second));
        // The indices do not follow the newest-first order of selectedItems, which has row 1 at
        // the front here.
        QCOMPARE(search.selectedIndices(), (QVariantList{0, 1}));
        // A click on a selected row takes it out again and still raises userSelected, so the four
        // clicks so far give four events.
        search.rowClicked(1);
        search.rowClicked(0); // nothing selected now
        QCOMPARE(selected.count(), 4);
        QCOMPARE(search.selectedItems().length(), 0);
        // The return object is the row clicked last, even when that click removed it from the
        // selection.
        QVERIFY(search.returnObject().toRecord().isSame(first));
        // Written selections: applied in the next pass, no event.
        search.setSelectedItems(List{second});
        // Runs the pending pass at once, so the indices can be compared without waiting for the
        // event loop.
        search.validateNow();
        QCOMPARE(search.selectedIndices(), QVariantList{1});
        search.setSelectedItems(List());
        search.validateNow();
        QCOMPARE(search.selectedIndices(), QVariantList{});
        QCOMPARE(selected.count(), 4);
        // A new answer shows its rows with nothing selected; the last choice stays.
        search.searchButton_clickHandler();
        QTRY_VERIFY_WITH_TIMEOUT(settled(search), 3000);
        QCOMPARE(search.selectedIndices(), QVariantList{});
        QVERIFY(search.returnObject().toRecord().isSame(first));
    }

    void selectionWrittenBeforeTheListExists()
    {
        SearchUsers search;
        // A record made here can't be the same object as a row found later, so the selection has
        // to be matched by entity_id.
        search.setSelectedItems(List{Record{{"entity_id", 1004}}});
        search.validateNow();
        QCOMPARE(search.selectedIndices(), QVariantList{});
        search.setSearchText("Bakker");
        search.searchButton_clickHandler();
        QTRY_VERIFY_WITH_TIMEOUT(settled(search), 3000);
        // The selection is applied to the new rows in a later pass, which may still be due when
        // the search has settled.
        QTRY_COMPARE_WITH_TIMEOUT(search.selectedIndices(), QVariantList{0}, 1000);
    }

    // An equal state is not skipped: each write of "results" announces the users again. Compare
    // the search columns, where writing the same list raises no change.
    void resultsTwiceRaisesUsersFoundTwice()
    {
        SearchUsers search;
        QSignalSpy found(&search, &SearchUsers::usersFound);
        search.setCurrentState("results");
        search.setCurrentState("results");
        QCOMPARE(found.count(), 2);
    }

    // A failed query clears busy and takes the rows of the query before it away, selection and
    // all: the no-results panel says the search failed, with the notice; the next search works.
    void failedQueryShowsTheFailureNotTheOldRows()
    {
        SearchUsers search;
        QSignalSpy found(&search, &SearchUsers::usersFound);
        QSignalSpy selected(&search, &SearchUsers::userSelected);
        search.setSearchText("Jansen");
        search.searchButton_clickHandler();
        QTRY_VERIFY_WITH_TIMEOUT(settled(search), 3000);
        search.rowClicked(0);
        QCOMPARE(search.selectedIndices(), QVariantList{0});
        // Notices are counted from here, so the check below does not depend on earlier ones.
        const int notices = session.notices();
        // The final 1 limits the fault to one call, so the repeated search further down gets a
        // normal answer.
        session.backend->setFault("Galdrun", "getUsersFromGroups", "Server.Error.Custom",
                                  "Zoeken mislukt", "geen verbinding", 1);
        search.setSearchText("Bakker");
        search.searchButton_clickHandler();
        QCOMPARE(search.currentState(), QStringLiteral("loading"));
        QTRY_VERIFY_WITH_TIMEOUT(!search.isBusy(), 3000);
        QCOMPARE(search.currentState(), QStringLiteral("noresults"));
        QVERIFY(search.searchFailed());
        QCOMPARE(search.users().length(), 0);
        QCOMPARE(search.selectedIndices(), QVariantList{});
        // The model behind the view is checked apart from users(), since the list on screen is
        // filled from the model.
        QCOMPARE(search.usersModel()->rowCount(), 0);
        // The single event belongs to the first search; a failure must not raise usersFound.
        QCOMPARE(found.count(), 1);
        QCOMPARE(selected.count(), 1); // the failure picks nothing
        QCOMPARE(session.notices(), notices + 1);
        QCOMPARE(session.lastNotice(),
                 QStringLiteral(
                     "Fout tijdens communicatie met server | Zoeken mislukt: geen verbinding"));
        // The mark of the failure goes as soon as a new search starts, before there is an answer.
        search.searchButton_clickHandler();
        QVERIFY(!search.searchFailed());
        QTRY_VERIFY_WITH_TIMEOUT(settled(search), 3000);
        QCOMPARE(search.currentState(), QStringLiteral("results"));
        QCOMPARE(titles(search).first().contains("Bakker"), true);
        // From the idle state too: the failure, not the idle screen.
        SearchUsers fresh;
        session.backend->setFault("Galdrun", "getUsersFromGroups", "Server.Error.Custom",
                                  "Zoeken mislukt", "", 1);
        fresh.setSearchText("Bakker");
        fresh.searchButton_clickHandler();
        QTRY_VERIFY_WITH_TIMEOUT(!fresh.isBusy(), 3000);
        QCOMPARE(fresh.currentState(), QStringLiteral("noresults"));
        QVERIFY(fresh.searchFailed());
    }

    // A call refused at once (no ticket) runs its fault and returns no handle: it still ends
    // once, so a photo request out keeps busy until its answer.
    void refusedCallEndsOnce()
    {
        OwnSearch search;
        search.byService = true;
        // The delay keeps the photo request open during all the checks that follow the refused
        // call.
        session.backend->setDelay("Galdrun", "getUsersInfo", 400);
        search.loadUsersImages(List{1004});
        QCOMPARE(search.callsInFlight(), 1);
        const int notices = session.notices();
        const Value ticket = KorvaneServices::TICKET;
        // The ticket is shared by all tests, so it is missing just for this one click and put back
        // before the first check, because a failing check leaves the method at once.
        KorvaneServices::TICKET = Value();
        search.setSearchText("Bakker");
        search.searchButton_clickHandler();
        KorvaneServices::TICKET = ticket;
        // The photo request alone is left. A refused call that was never ended would give 2 here,
        // and one that ended twice would give 0 and clear busy too early.
        QCOMPARE(search.callsInFlight(), 1);
        QVERIFY(search.isBusy());
        // Compared without a wait, because the fault has already run inside the click handler.
        QCOMPARE(search.currentState(), QStringLiteral("noresults"));
        QVERIFY(search.searchFailed());
        QCOMPARE(session.notices(), notices + 1);
        QVERIFY(session.lastNotice().contains("without TICKET"));
        QTRY_VERIFY_WITH_TIMEOUT(!search.isBusy(), 3000);
        QCOMPARE(search.callsInFlight(), 0);
    }

    // The answer to an older, slower search never replaces the newer one's.
    void overlappingSearchesShowTheNewest()
    {
        SearchUsers search;
        session.backend->setDelay("Galdrun", "getUsersFromGroups", 600);
        search.setSearchText("Jansen");
        search.searchButton_clickHandler();
        // The first query must have reached the back-end before the delay is taken away, or it
        // would be answered as fast as the second and nothing would overlap.
        QTRY_COMPARE_WITH_TIMEOUT(session.backend->calls().size(), qsizetype(1), 2000);
        session.backend->setDelay("Galdrun", "getUsersFromGroups", 0);
        search.setSearchText("Bakker");
        search.searchButton_clickHandler();
        QTRY_COMPARE_WITH_TIMEOUT(search.currentState(), QStringLiteral("results"), 2000);
        QVERIFY(titles(search).first().contains("Bakker"));
        QVERIFY(search.isBusy()); // the older query is still out
        QTRY_VERIFY_WITH_TIMEOUT(!search.isBusy(), 3000);
        // By now the late answer for Jansen has come in, and the rows must still be those of the
        // second search.
        QCOMPARE(titles(search).size(), 1);
        QVERIFY(titles(search).first().contains("Bakker"));
        // The dropped answer must not start a photo request for rows that are not shown.
        QCOMPARE(session.operations().count("getUsersInfo"), 1);
    }

    // busy holds while any call is out; a late photo answer goes to its own rows only.
    void busyCountsEveryCallAndPhotosStayWithTheirRows()
    {
        SearchUsers search;
        session.backend->setDelay("Galdrun", "getUsersInfo", 500);
        // The scripted photo address differs from the one the back-end gives by itself, so a late
        // answer that lands in the wrong rows shows up in the icon.
        session.backend->setAnswer(
            "Galdrun", "getUsersInfo",
            Record{
                {"users",
                 List{Record{{"entity_id", 1004}, {"photo_url", "http://127.0.0.1:9/oud.svg"}}}}});
        search.setSearchText("Bakker");
        search.searchButton_clickHandler();
        // The delayed request has to be at the back-end with its scripted answer before delay and
        // script are removed for the second search.
        QTRY_COMPARE_WITH_TIMEOUT(session.operations().count("getUsersInfo"), 1, 2000);
        QVERIFY(search.isBusy());
        session.backend->setDelay("Galdrun", "getUsersInfo", 0);
        session.backend->clearScript();
        search.searchButton_clickHandler(); // the same person again, in a new list of rows
        QTRY_COMPARE_WITH_TIMEOUT(session.operations().count("getUsersInfo"), 2, 2000);
        QTRY_VERIFY_WITH_TIMEOUT(search.users().at(0)["icon"].toString().endsWith("1004.svg"),
                                 2000);
        QVERIFY(search.isBusy()); // the first photo answer is still out
        QTRY_VERIFY_WITH_TIMEOUT(!search.isBusy(), 3000);
        // Checked once more after the late answer: the person has the same id in both lists, so
        // matching by id in the current rows would have put the old photo here.
        QVERIFY(search.users().at(0)["icon"].toString().endsWith("1004.svg"));
    }

    // A subclass's own queries are numbered and counted the same way.
    void subclassUsesTheNumberingAndTheCount()
    {
        OwnSearch search;
        session.backend->setDelay("Galdrun", "getUsers", 500);
        search.setSearchText("Jansen");
        search.searchButton_clickHandler();
        QTRY_COMPARE_WITH_TIMEOUT(session.backend->calls().size(), qsizetype(1), 2000);
        session.backend->setDelay("Galdrun", "getUsers", 0);
        search.setSearchText("Bakker");
        search.searchButton_clickHandler();
        // Both calls are counted as soon as their handlers return, with no event loop in between.
        QCOMPARE(search.callsInFlight(), 2);
        QTRY_VERIFY_WITH_TIMEOUT(!search.isBusy(), 3000);
        // Jansen's answer comes last, but its number is outdated, so it ends the count without
        // reaching the handler that fills shown.
        QCOMPARE(search.shown, QStringList{"Bakker, , Eva, E."});
    }

    // The four states and a failed query at phone and tablet size.
    void screenshots_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::newRow("phone") << QSize(360, 640);
        QTest::newRow("tablet") << QSize(1024, 768);
    }
    // Takes one panel through its states in a row and shoots each, so every step starts from what
    // the previous one left on screen.
    void screenshots()
    {
        QFETCH(QSize, size);
        // Declared before the window and therefore destroyed after it, because the QML in the
        // window refers to this panel.
        SearchUsers search;
        KitWindow w;
        QVERIFY(w.load(R"(
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kelvoran.Kit
Rectangle {
    color: Theme.window
    ColumnLayout {
        anchors.fill: parent
        spacing: 0
        Rectangle {
            Layout.fillWidth: true
            Layout.preferredHeight: 48
            gradient: Gradient { GradientStop { position: 0; color: Theme.headerTop } GradientStop { position: 1; color: Theme.headerBottom } }
            Label { anchors.centerIn: parent; text: "Personen zoeken"; color: "white"; font.pixelSize: Theme.fontTitle; font.bold: true }
        }
        SearchUsersUi { view: searchUsers; Layout.fillWidth: true; Layout.fillHeight: true }
    }
})",
                       size.width(), size.height(),
                       {{"searchUsers", QVariant::fromValue(&search)}}));
        const QString suffix = QStringLiteral("_%1x%2").arg(size.width()).arg(size.height());
        QVERIFY(w.shoot("kit_search_idle" + suffix));
        // The whole prompt shows, as given, wrapped inside the field where it is too long for
        // one line; the idle area has its mark and nothing of the other states.
        QQuickItem *prompt = w.find("searchPrompt");
        QVERIFY(prompt && prompt->isVisible());
        QCOMPARE(prompt->property("text").toString(), SearchUsers::DEFAULT_PLACE_HOLDER);
        QVERIFY(promptShownWhole(prompt));
        QVERIFY(w.find("idleMark")->isVisible());
        QVERIFY(!w.find("loadingGroup")->isVisible() && !w.find("noResults")->isVisible());
        // This prompt is given as a longer text, to see that it is still shown whole at phone
        // width.
        search.setPlaceHolder(QStringLiteral("Zoek op voornaam, achternaam of medewerker nummer"));
        KitWindow::settle();
        QCOMPARE(prompt->property("text").toString(),
                 QStringLiteral("Zoek op voornaam, achternaam of medewerker nummer"));
        QVERIFY(promptShownWhole(prompt));
        QCOMPARE(w.find("searchButton")->height(), w.find("searchText")->height());

        // The state is written by hand and no query is sent, so no answer can end it before the
        // picture has been taken.
        search.setCurrentState("loading");
        search.setSearchText("Jansen");
        QVERIFY(w.shoot("kit_search_loading" + suffix));
        QVERIFY(!prompt->isVisible()); // typed text hides the prompt
        QVERIFY(!w.find("idleMark")->isVisible());

        search.setSearchText("ma");
        search.searchButton_clickHandler();
        QTRY_VERIFY_WITH_TIMEOUT(settled(search), 3000);
        // The rows are drawn some time after the state has changed, so the list and its first icon
        // have to exist before they are used.
        QTRY_VERIFY_WITH_TIMEOUT(w.find("listItems") && w.find("icon"), 2000);
        QQuickItem *list = w.find("listItems");
        // A tap on the second drawn row reaches the panel, and the row shows it selected.
        QQuickItem *second = nullptr;
        // The view is asked for the item it has made for row 1. It gives null for a row that is
        // not drawn, which the check below catches.
        QMetaObject::invokeMethod(list, "itemAtIndex", Q_RETURN_ARG(QQuickItem *, second),
                                  Q_ARG(int, 1));
        QVERIFY(second);
        w.click(second);
        QCOMPARE(search.selectedIndices(), QVariantList{1});
        QCOMPARE(second->state(), QStringLiteral("selected"));
        QTest::qWait(300); // the photos come over HTTP
        QVERIFY(w.shoot("kit_search_results" + suffix));
        QVERIFY(list->isVisible());
        QVERIFY(list->property("count").toInt() > 3);

        search.setSearchText("Zwxq");
        search.searchButton_clickHandler();
        QTRY_VERIFY_WITH_TIMEOUT(settled(search), 3000);
        QVERIFY(w.shoot("kit_search_noresults" + suffix));
        QVERIFY(w.find("noResultsText")->isVisible());
        // The list is hidden and not removed, so the pointer taken earlier is still good here.
        QVERIFY(!list->isVisible());
        QVERIFY(w.find("noResultsText")
                    ->property("text")
                    .toString()
                    .startsWith("Geen personen gevonden"));
        // A failed query says so where the rows stand.
        session.backend->setFault("Galdrun", "getUsersFromGroups", "Server.Error.Custom",
                                  "Zoeken mislukt", "", 1);
        search.setSearchText("Jansen");
        search.searchButton_clickHandler();
        QTRY_VERIFY_WITH_TIMEOUT(settled(search), 3000);
        QVERIFY(w.shoot("kit_search_failed" + suffix));
        QVERIFY(w.find("noResultsText")->isVisible());
        QVERIFY(w.find("noResultsText")
                    ->property("text")
                    .toString()
                    .startsWith("Het zoeken is mislukt"));
        // The search button is pressed as assistive technology would.
        session.backend->clearCalls();
        search.setSearchText("Bakker");
        // Raises the button's signal directly, without a pointer event, so the search has to hang
        // on clicked and not on a mouse area.
        QMetaObject::invokeMethod(w.find("searchButton"), "clicked");
        QTRY_VERIFY_WITH_TIMEOUT(settled(search), 3000);
        QCOMPARE(search.currentState(), QStringLiteral("results"));
    }
};

QTEST_MAIN(TestSearchUsers)
#include "tst_searchusers.moc"
