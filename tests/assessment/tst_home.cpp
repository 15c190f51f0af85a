#include "views/kelvoran.h"

#include "homefixture.h"
#include "utils.h"

#include <QFile>
#include <QtTest>

// Stand-ins in the roles of the person search, the trainee picker and the assessment panel:
// typed setters in, named events out, and a log of what the view asked.
class FakeSearch : public UserSearchPanel, public TraineePicker
{
    Q_OBJECT

public:
    // One class plays both the person search and the trainee picker, so each instance keeps its
    // own log. UserSearchPanel stands first among the bases because moc expects the QObject base
    // there, and it alone receives the parent.
    explicit FakeSearch(QObject *parent = nullptr) : UserSearchPanel(parent) {}
    QStringList log;
    Value selected = List();
    bool multiple = false;

    void setData(const Value &settings) override
    {
        // Only the search function is logged. personSearchSettings reads it as entry 0, so this
        // has to be the first call the view makes on the panel.
        log << "data:" + settings["searchFunction"].toString();
    }
    List selectedItems() const override { return selected.toList(); }
    void setSelectedItems(const Value &items) override
    {
        selected = items;
        // Logging the length after storing lets a test recognise a cleared selection as
        // "selectedItems:0".
        log << "selectedItems:" + QString::number(selected.toList().length());
    }
    void setAllowMultipleSelection(bool on) override { multiple = on; }
    UserSearchPanel *searchPanel() override { return this; }
    void setProfiel(const Value &record) override { log << "profiel:" + record["id"].toString(); }
    void setOpdracht(const Value &record) override { log << "opdracht:" + record["id"].toString(); }

    // The user picks n trainees.
    void pick(int n)
    {
        // The ids go up in steps of two: pick(3) gives 1001, 1003 and 1005. pick(0) gives an empty
        // list but still sends the event, which is how the tests deselect everybody.
        List l;
        for (int i = 0; i < n; ++i)
            l.append(Record{{"user_id", 1001 + 2 * i},
                            {"entity_id", 1001 + 2 * i},
                            {"name", "Jansen,,Jan,J."}});
        // Set before the event goes out, so a listener that asks selectedItems() gets the new
        // choice and not the previous one.
        selected = l;
        dispatchEvent(EVENT_USER_SELECTED);
    }
};

class FakeAssessment : public AssessmentPanel
{
    Q_OBJECT

public:
    explicit FakeAssessment(QObject *parent = nullptr) : AssessmentPanel(parent) {}
    QStringList log;
    Value userData, opdrachtData, profiel;
    bool running = false;

    void setUserData(const Value &list) override { userData = list; }
    void setOpdrachtData(const Value &record) override
    {
        opdrachtData = record;
        // One entry per handover, so that a test can count how often the assignment was given to
        // the panel.
        log << "opdrachtData:" + opdrachtData["id"].toString();
    }
    void setProfiel(const Value &record) override { profiel = record; }
    bool saveRunning() const override { return running; }
    // The bool is formatted as a number: "save:0" is a save with cancel false, "save:1" one with
    // cancel true.
    void save(bool cancel) override { log << QString("save:%1").arg(cancel); }
    void cancel(const QString &text) override { log << "cancel:" + text; }
};

class LoginStandIn : public View
{
    Q_OBJECT
public:
    // Q_INVOKABLE lets the constructor be called through the meta-object, which is all that
    // Controller::loginView holds of this class.
    Q_INVOKABLE explicit LoginStandIn(QObject *parent = nullptr) : View(parent) {}
};

// A view of the test's own above the home view, handing back what the test gives it.
class ReturningView : public View
{
    Q_OBJECT
public:
    Q_INVOKABLE explicit ReturningView(QObject *parent = nullptr) : View(parent) {}
    // Static because the navigator creates the view itself, so the test has no instance to fill
    // before the push. It outlives the view and has to be emptied after use.
    static inline Value answer;
    Value createReturnObject() override { return answer; }
};

// QTest runs init() and cleanup() around each test function and around each row of a data-driven
// one, so rows do not build on each other.
class TestHome : public QObject
{
    Q_OBJECT

    HomeFixture m_session;

    // Clears the whole stack first, so that the view returned is the sole one and no earlier view
    // reacts to events. The navigator owns the view; callers keep a plain pointer.
    views::Kelvoran *open()
    {
        m_session.navigator.popAll();
        return m_session.navigator.push<views::Kelvoran>();
    }
    static FakeSearch *fake(UserSearchPanel *c) { return qobject_cast<FakeSearch *>(c); }
    static FakeAssessment *fake(AssessmentPanel *c) { return qobject_cast<FakeAssessment *>(c); }
    static QStringList labels(views::Kelvoran *v)
    {
        QStringList out;
        for (const QVariant &t : v->tabs())
            out << t.toMap().value("label").toString();
        return out;
    }
    // One character per tab, in tab order: "11000" means that of five tabs the first two can be
    // tapped.
    static QString enabled(views::Kelvoran *v)
    {
        QString out;
        for (const QVariant &t : v->tabs())
            out += t.toMap().value("enabled").toBool() ? '1' : '0';
        return out;
    }
    // One step of a road, as the user or a panel makes it.
    void step(views::Kelvoran *v, const QString &s)
    {
        // The first word names the action, the second its number: "picked 3" picks three trainees,
        // "choose -1" passes row -1. An unknown word does nothing but the validation at the end.
        const QStringList w = s.split(' ');
        if (w[0] == "choose")
            v->chooseRow(w[1].toInt());
        else if (w[0] == "tab")
            v->tapTab(w[1].toInt());
        else if (w[0] == "person")
            fake(v->searchUser())->pick(1);
        else if (w[0] == "picked")
            fake(v->searchMomentUser())->pick(w[1].toInt());
        else if (w[0] == "profiel") {
            // The two roads have separate profile panels. The state decides which is meant, so on
            // the person road this step must come after "person", when the view shows "profielen".
            Profielen *p =
                v->currentState() == "profielen" ? v->grpProfielen() : v->grpProfielMomenten();
            // Puts one known profile straight into the panel, so the road does not wait for the
            // back-end and the id is 2101 in the checks.
            p->setProfielen(
                List{Record{{"id", 2101}, {"name", "Manschap A 2025"}, {"te_voldoen", List()}}});
            p->selectRow(0);
        } else if (w[0] == "opdracht") {
            // The event carries no record, so the assignment must be in the panel before the event
            // is sent.
            v->grpOpdrachten()->setOpdracht(Record{{"id", 4101}, {"name", "Binnenaanval"}});
            v->grpOpdrachten()->dispatchEvent("opdrachtSelected");
        } else if (w[0] == "saved")
            v->grpBeoordelen()->dispatchEvent("saved");
        // Has the view apply pending updates at once, so that the next step and the checks need
        // not wait for the event loop.
        v->validateNow();
    }

private slots:
    void initTestCase()
    {
        using views::Kelvoran;
        // The view creates its panels from these class hooks, so they must be set before the first
        // open().
        Kelvoran::personSearchClass = Kelvoran::PanelClass<UserSearchPanel>::of<FakeSearch>({});
        Kelvoran::momentSearchClass = Kelvoran::PanelClass<TraineePicker>::of<FakeSearch>({});
        Kelvoran::assessmentPanelClass =
            Kelvoran::PanelClass<AssessmentPanel>::of<FakeAssessment>({});
        Controller::loginView = &LoginStandIn::staticMetaObject;
        QString problem;
        QVERIFY2(m_session.setUp(&problem, false),
                 qPrintable(problem)); // each test pushes its own view
    }
    void init()
    {
        m_session.reset();
        // config() switches this flag off, and a failing check there returns before it is switched
        // on again. Restoring it here keeps that from reaching the next test.
        Utils::encryptedLocalStoreSupported = true;
        // The view writes its configuration to the store on opening, so without this a row would
        // load what the previous one left behind.
        Utils::EncryptedStoreDelete(views::Kelvoran::CONFIG_KEY);
    }
    void cleanup()
    {
        // Errors thrown in callbacks end up in this list and not in the test function, so a test
        // could otherwise pass in spite of them.
        QVERIFY2(m_session.uncaught.isEmpty(), qPrintable(m_session.uncaught.join('\n')));
    }

    void tabs_data();
    void tabs();
    void personSearchSettings();
    void assessmentStep();
    void cancelCallout();
    void afterSavePersonRoad();
    void failedReloadStaysLoading();
    void afterSaveProfileRoad();
    void config_data();
    void config();
    void configFromAViewAbove_data();
    void configFromAViewAbove();
    void logoutLeavesTheLogin();
};

void TestHome::tabs_data()
{
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QStringList>("labels");
    QTest::addColumn<QString>("enabled");
    QTest::addColumn<int>("selected");
    QTest::addColumn<QString>("state");
    // The roads order the same steps differently: Profiel is tab 2 on the person road and tab 1 on
    // the profile road. The number after Beoordelen is the count of chosen trainees and is absent
    // at zero.
    const QStringList person{"Start", "Persoon", "Profiel", "Opdrachten", "Beoordelen"};
    const QStringList person1{"Start", "Persoon", "Profiel", "Opdrachten", "Beoordelen (1)"};
    const QStringList profile{"Start", "Profiel", "Opdrachten", "Personen", "Beoordelen"};
    QTest::newRow("created") << QStringList{} << QStringList{"Start"} << "1" << 0 << "choose";
    QTest::newRow("Persoon chosen")
        << QStringList{"choose 0"} << person << "11000" << 1 << "personen";
    QTest::newRow("Profiel chosen")
        << QStringList{"choose 1"} << profile << "11000" << 1 << "profielmomenten";
    QTest::newRow("a tap without a row")
        << QStringList{"choose -1"} << QStringList{"Start"} << "1" << 0 << "choose";
    // Picking a person moves on by itself: tab 2 opens and is selected at once.
    QTest::newRow("one person picked")
        << QStringList{"choose 0", "person"} << person1 << "11100" << 2 << "profielen";
    QTest::newRow("profile picked")
        << QStringList{"choose 0", "person", "profiel"} << person1 << "11110" << 3 << "opdrachten";
    QTest::newRow("assignment picked") << QStringList{"choose 0", "person", "profiel", "opdracht"}
                                       << person1 << "11111" << 4 << "beoordelen";
    // Going back closes the tabs after the one tapped: "11111" becomes "11110".
    QTest::newRow("back to Opdrachten")
        << QStringList{"choose 0", "person", "profiel", "opdracht", "tab 3"} << person1 << "11110"
        << 3 << "opdrachten";
    // With "11000" the tab at index 3 is disabled, so state and selection stay as "choose 0" left
    // them.
    QTest::newRow("a disabled tab does nothing")
        << QStringList{"choose 0", "tab 3"} << person << "11000" << 1 << "personen";
    // Start closes the other tabs but leaves their labels, the count included. The next row shows
    // that choosing a road is what clears the count.
    QTest::newRow("Start during a road")
        << QStringList{"choose 0", "person", "tab 0"} << person1 << "10000" << 0 << "choose";
    QTest::newRow("road chosen again") << QStringList{"choose 0", "person", "tab 0", "choose 0"}
                                       << person << "11000" << 1 << "personen";
    QTest::newRow("saved: loading")
        << QStringList{"choose 0", "person", "profiel", "opdracht", "saved"} << person1 << "11111"
        << 4 << "loading";
    QTest::newRow("moment: assignment picked") << QStringList{"choose 1", "profiel", "opdracht"}
                                               << profile << "11110" << 3 << "moment_personen";
    // Unlike on the person road, picking opens the last tab without moving to it, since more
    // trainees may still be picked.
    QTest::newRow("moment: three trainees")
        << QStringList{"choose 1", "profiel", "opdracht", "picked 3"}
        << QStringList{"Start", "Profiel", "Opdrachten", "Personen", "Beoordelen (3)"} << "11111"
        << 3 << "moment_personen";
    QTest::newRow("moment: all deselected")
        << QStringList{"choose 1", "profiel", "opdracht", "picked 3", "picked 0"} << profile
        << "11110" << 3 << "moment_personen";
    QTest::newRow("moment: assessing")
        << QStringList{"choose 1", "profiel", "opdracht", "picked 2", "tab 4"}
        << QStringList{"Start", "Profiel", "Opdrachten", "Personen", "Beoordelen (2)"} << "11111"
        << 4 << "beoordelen";
    // After a save on this road the trainees are dropped, so the count goes and Personen closes
    // again: from "11111" to "11100".
    QTest::newRow("moment: saved")
        << QStringList{"choose 1", "profiel", "opdracht", "picked 2", "tab 4", "saved"} << profile
        << "11100" << 2 << "opdrachten";
    // The result must equal the "one person picked" row, which shows that nothing of the abandoned
    // profile road is left.
    QTest::newRow("person road after the profile road")
        << QStringList{"choose 1", "profiel", "tab 0", "choose 0", "person"} << person1 << "11100"
        << 2 << "profielen";
}

void TestHome::tabs()
{
    QFETCH(QStringList, steps);
    QFETCH(QStringList, labels);
    QFETCH(QString, enabled);
    QFETCH(int, selected);
    QFETCH(QString, state);
    views::Kelvoran *v = open();
    // The "created" row has no steps, so no step() would validate the view for it.
    v->validateNow();
    for (const QString &s : steps)
        step(v, s);
    QCOMPARE(v->currentState(), state);
    // The fetched columns are local variables that hide the helpers of the same name, hence the
    // qualified calls.
    QCOMPARE(::TestHome::labels(v), labels);
    QCOMPARE(::TestHome::enabled(v), enabled);
    QCOMPARE(v->selectedTab(), selected);
}

void TestHome::personSearchSettings()
{
    views::Kelvoran *v = open();
    QCOMPARE(v->title(), QString("Kelvoran"));
    QVERIFY(v->data().isRecord() && v->data().toRecord().isEmpty());
    step(v, "choose 0");
    QCOMPARE(fake(v->searchUser())->log.value(0), QString("data:searchUsers"));
    QCOMPARE(v->searchData().value("placeHolder").toString(),
             QString("Zoek op voornaam, achternaam of medewerker nummer"));
    QCOMPARE(v->searchData().value("searchColumns").toJsonText(),
             QByteArray(R"(["nummer_medewerker","first_name","last_name","name"])"));
    // The picked person becomes the trainee list of the profile panel.
    step(v, "person");
    QCOMPARE(v->grpProfielen()->userData().length(), 1);
    QCOMPARE(v->grpProfielen()->userData().at(0)["user_id"].toInt(), 1001);
    // Choosing again empties the trainee list: both searches lose their selection.
    step(v, "tab 0");
    step(v, "choose 1");
    QCOMPARE(fake(v->searchUser())->log.last(), QString("selectedItems:0"));
    // Null, not an empty list: choosing a road forgets the trainees altogether.
    QVERIFY(v->userData().isNull());
    QVERIFY(v->profiel().isNull());
}

void TestHome::assessmentStep()
{
    views::Kelvoran *v = open();
    for (const QString &s : {"choose 1", "profiel", "opdracht"})
        step(v, s);
    FakeSearch *picker = fake(v->searchMomentUser());
    QVERIFY(picker->multiple);
    // The whole log is compared, so this also proves the order, profile before assignment, and
    // that the picker was asked nothing else.
    QCOMPARE(picker->log, QStringList({"profiel:2101", "opdracht:4101"}));
    step(v, "picked 2");
    step(v, "tab 4");
    FakeAssessment *panel = fake(v->grpBeoordelen());
    QCOMPARE(panel->log.count("opdrachtData:4101"), 1);
    QCOMPARE(panel->profiel["id"].toInt(), 2101);
    QCOMPARE(panel->userData.toList().length(), 2);
    QVERIFY(!v->buttonsEnabled());

    // The buttons follow the panel's events; finish saves only while enabled.
    v->finish();
    panel->dispatchEvent("valuesChanged");
    QVERIFY(v->buttonsEnabled());
    v->finish();
    QCOMPARE(panel->log.last(), QString("save:0"));
    panel->dispatchEvent("saveCalled");
    QVERIFY(!v->buttonsEnabled());
    // The buttons are switched on again first; otherwise they would already be off and "loading"
    // would prove nothing.
    panel->dispatchEvent("valuesChanged");
    panel->dispatchEvent("loading");
    QVERIFY(!v->buttonsEnabled());
    panel->dispatchEvent("valuesChanged");

    // A tap on the tab already shown is ignored: the entries stay, the buttons too.
    step(v, "tab 4");
    QCOMPARE(panel->log.count("opdrachtData:4101"), 1);
    QVERIFY(v->buttonsEnabled());
    QCOMPARE(v->tabs().at(4).toMap().value("enabled").toBool(), true);

    // Every entry hands the assignment again and disables the buttons; each assignment tap
    // hands the picker its assignment once.
    step(v, "tab 2");
    step(v, "opdracht");
    QCOMPARE(picker->log.count("opdracht:4101"), 2);
    step(v, "picked 2");
    step(v, "tab 4");
    // Two handovers for two entries: the tap on the open tab in between added none.
    QCOMPARE(panel->log.count("opdrachtData:4101"), 2);
    QVERIFY(!v->buttonsEnabled());
    // Still one save in total, which also shows that the first finish(), made while the buttons
    // were disabled, never reached the panel.
    QCOMPARE(panel->log.count("save:0"), 1);
}

void TestHome::cancelCallout()
{
    // Collects the close callbacks that the view passes to the hook, so the test decides when and
    // with what answer a callout closes.
    QList<std::function<void(const Value &)>> opened;
    views::Kelvoran::cancelCallout = [&](views::Kelvoran *,
                                         const std::function<void(const Value &)> &closed) {
        opened << closed;
    };
    views::Kelvoran *v = open();
    for (const QString &s : {"choose 1", "profiel", "opdracht", "picked 1", "tab 4"})
        step(v, s);
    FakeAssessment *panel = fake(v->grpBeoordelen());
    v->openCancel();
    QCOMPARE(opened.size(), 0); // disabled until the panel has values
    panel->dispatchEvent("valuesChanged");
    v->openCancel();
    v->openCancel(); // one callout at a time
    QCOMPARE(opened.size(), 1);
    // An empty answer means that the assessment goes on. Taking the callback out also brings the
    // list back to empty for the next opening.
    opened.takeFirst()(Value()); // closed with its other button
    QVERIFY(!panel->log.join(',').contains("cancel:"));
    v->openCancel();
    opened.takeFirst()(Record{{"cancel", true}, {"cancel_text", "Weersomstandigheden"}});
    QCOMPARE(panel->log.last(), QString("cancel:Weersomstandigheden"));
    // With the hook empty the view uses its own callout. The hook also refers to the local list,
    // so it must not outlive this function.
    views::Kelvoran::cancelCallout = {};

    // The view's own callout: made once, reused, each close heard once.
    v->openCancel();
    AnnuleerCallout *callout = v->annuleerCallout();
    QVERIFY(callout && callout->isOpen());
    callout->dismiss();
    QCOMPARE(panel->log.count("cancel:Weersomstandigheden"), 1);
    v->openCancel();
    QCOMPARE(v->annuleerCallout(), callout);
    callout->setText("Te weinig deelnemers");
    callout->done();
    QCOMPARE(panel->log.last(), QString("cancel:Te weinig deelnemers"));
    // One cancel came through the hook and one from the view's callout. Were the close connected
    // anew at each opening, the last one would be heard twice and give three.
    QCOMPARE(panel->log.filter("cancel:").size(), 2);
}

void TestHome::afterSavePersonRoad()
{
    views::Kelvoran *v = open();
    step(v, "choose 0");
    fake(v->searchUser())->pick(1); // person 1001
    QTRY_COMPARE_WITH_TIMEOUT(v->grpProfielen()->state(), QString("results"), 3000);
    v->grpProfielen()->selectRow(0);
    QCOMPARE(v->currentState(), QString("opdrachten"));
    QTRY_COMPARE_WITH_TIMEOUT(v->grpOpdrachten()->state(), QString("results"), 1000);
    // Keeps the record object itself, to tell a refetched profile with the same id from the one
    // shown before the save.
    const Record shown = v->profiel().toRecord();
    v->grpOpdrachten()->selectRow(0);
    QCOMPARE(v->currentState(), QString("beoordelen"));
    // From here on the log holds just the requests caused by the save, so the count of one further
    // down is exact.
    m_session.backend->clearCalls();

    step(v, "saved");
    QCOMPARE(v->currentState(), QString("loading"));
    QCOMPARE(enabled(v), QString("11111"));
    QTRY_COMPARE_WITH_TIMEOUT(v->currentState(), QString("opdrachten"), 3000);
    // The same profile, found again by id in the refetched list, and the list rebuilt from it.
    QCOMPARE(v->profiel()["id"].toInt(), 2101);
    // Same id but another object: the view has taken the profile from the new answer and not held
    // on to the old one.
    QVERIFY(!v->profiel().toRecord().isSame(shown));
    QVERIFY(v->grpOpdrachten()->profiel().toRecord().isSame(v->profiel().toRecord()));
    QTRY_COMPARE_WITH_TIMEOUT(v->grpOpdrachten()->opdrachten().length(), 3, 1000);
    QCOMPARE(m_session.callsOf("getCompetentieProfielDeelnemerTrevikInfo").size(), 1);
    QCOMPARE(m_session.callsOf("getCompetentieProfielDeelnemerTrevikInfo")[0]
                 .arguments.at(0)["parameters"]["filters"]["user_id"]
                 .toInt(),
             1001);
}

void TestHome::failedReloadStaysLoading()
{
    views::Kelvoran *v = open();
    step(v, "choose 0");
    fake(v->searchUser())->pick(1);
    QTRY_COMPARE_WITH_TIMEOUT(v->grpProfielen()->state(), QString("results"), 3000);
    v->grpProfielen()->selectRow(0);
    v->grpOpdrachten()->validateNow();
    v->grpOpdrachten()->selectRow(0);
    // Set after the first list has arrived, so that the reload following the save is what fails.
    // The later pick gets its results again.
    m_session.backend->setFault("CompetentiesService", "getCompetentieProfielDeelnemerTrevikInfo",
                                "Server.Processing", "Geen verbinding met de database", "", 1);
    step(v, "saved");
    QTRY_VERIFY_WITH_TIMEOUT(!v->grpProfielen()->reloadPending(), 3000);
    // The state should not change, and there is no signal to wait for. The pause gives an unwanted
    // move time to show itself.
    QTest::qWait(100);
    QCOMPARE(v->currentState(), QString("loading"));
    QCOMPARE(enabled(v), QString("11111"));

    // Another person's answer later moves nothing on; the user leaves by a tab.
    step(v, "tab 1");
    fake(v->searchUser())->pick(1);
    QTRY_COMPARE_WITH_TIMEOUT(v->grpProfielen()->state(), QString("results"), 3000);
    QTest::qWait(100);
    // On an ordinary pick the view waits here for the user's choice. A reload still remembered
    // from the failed save would have carried it on to "opdrachten".
    QCOMPARE(v->currentState(), QString("profielen"));
}

void TestHome::afterSaveProfileRoad()
{
    views::Kelvoran *v = open();
    step(v, "choose 1");
    QTRY_COMPARE_WITH_TIMEOUT(v->grpProfielMomenten()->state(), QString("results"), 3000);
    v->grpProfielMomenten()->selectRow(2); // 5103: every assignment achieved
    QTRY_COMPARE_WITH_TIMEOUT(v->grpOpdrachten()->state(), QString("results"), 3000);
    v->grpOpdrachten()->selectRow(0);
    QCOMPARE(v->currentState(), QString("moment_personen"));
    step(v, "picked 2");
    step(v, "tab 4");
    // Drops the requests made on the way here, so that the list request counted below is the one
    // after the save.
    m_session.backend->clearCalls();
    step(v, "saved");
    QCOMPARE(v->currentState(), QString("opdrachten"));
    QCOMPARE(labels(v).last(), QString("Beoordelen"));
    QCOMPARE(fake(v->searchMomentUser())->log.last(), QString("selectedItems:0"));
    QCOMPARE(v->profiel()["id"].toInt(), 5103);
    // The list stood at "results" before the save, so waiting for another state cannot be met by
    // the old content.
    QTRY_COMPARE_WITH_TIMEOUT(v->grpOpdrachten()->state(), QString("alle_opdrachten"), 3000);
    const auto info = m_session.callsOf("getCompetentieProfielOpdrachten");
    QCOMPARE(info.size(), 1);
    // The trainees were cleared before the request went out. The filter is sent as an empty list
    // and is not left out.
    QCOMPARE(info[0].arguments.at(0)["parameters"]["filters"]["user_ids"].toJsonText(),
             QByteArray("[]"));
}

void TestHome::config_data()
{
    QTest::addColumn<bool>("available");
    // An undefined value stands for a store with nothing in it; config() then skips the save.
    QTest::addColumn<Value>("stored");
    QTest::addColumn<QByteArray>("config");
    QTest::addColumn<bool>("isDemo");
    // JSON texts with their keys in order, as the value model writes them.
    const QByteArray defaults =
        R"({"isDemo":true,"lastSearch":"","switchSettingName":true,"textSettingName":"Text","unitSettingName":25})";
    QTest::newRow("empty store: the defaults, written back") << true << Value() << defaults << true;
    QTest::newRow("a stored record replaces the defaults whole")
        << true << Value(Record{{"isDemo", false}, {"lastSearch", "Jansen"}})
        << QByteArray(R"({"isDemo":false,"lastSearch":"Jansen"})") << false;
    // Nothing is merged in from the defaults: the missing isDemo counts as false although its
    // default is true.
    QTest::newRow("a stored record without isDemo")
        << true << Value(Record{{"unitSettingName", 30}}) << QByteArray(R"({"unitSettingName":30})")
        << false;
    // The stored record says false but the result is true, so a store that is unavailable is not
    // read.
    QTest::newRow("unavailable store: the defaults")
        << false << Value(Record{{"isDemo", false}}) << defaults << true;
}

void TestHome::config()
{
    QFETCH(bool, available);
    QFETCH(Value, stored);
    QFETCH(QByteArray, config);
    QFETCH(bool, isDemo);
    // Must come before the flag is set, as the last row needs a record in the store that the view
    // then cannot reach.
    if (!stored.isUndefined())
        Utils::EncryptedStoreSave(views::Kelvoran::CONFIG_KEY, stored);
    Utils::encryptedLocalStoreSupported = available;
    // Starts from the opposite value, so the check below passes only if opening the view really
    // sets the flag.
    views::Kelvoran::isDemo = !isDemo;
    views::Kelvoran *v = open();
    QCOMPARE(Value(v->config()).toJsonText(), config);
    QCOMPARE(views::Kelvoran::isDemo, isDemo);
    QCOMPARE(v->currentState(), QString("choose"));
    // The store is made available again to look inside it: with an available store it holds the
    // view's configuration, otherwise the record saved above, untouched.
    Utils::encryptedLocalStoreSupported = true;
    QCOMPARE(Utils::EncryptedStoreLoad(views::Kelvoran::CONFIG_KEY).toJsonText(),
             available ? config : stored.toJsonText());
    // The view logs its creation under its own category, into its own file.
    QVERIFY(Utils::setupLoggers.contains("TEMPLATE"));
    QVERIFY(Utils::setupLoggers.value("TEMPLATE").endsWith("template.log"));
}

void TestHome::configFromAViewAbove_data()
{
    QTest::addColumn<Value>("returned");
    QTest::addColumn<QByteArray>("config");
    const QByteArray defaults =
        R"({"isDemo":true,"lastSearch":"","switchSettingName":true,"textSettingName":"Text","unitSettingName":25})";
    const Record config{{"return_type", "config"}, {"isDemo", false}, {"lastSearch", "Bakker"}};
    // The marker return_type is not stripped and becomes part of the configuration. It comes last
    // in the text because the keys are written in order, not as they were given.
    QTest::newRow("a configuration record: taken whole")
        << Value(Record{{"object", config}})
        << QByteArray(R"({"isDemo":false,"lastSearch":"Bakker","return_type":"config"})");
    QTest::newRow("another return type")
        << Value(Record{{"object", Record{{"return_type", "user"}, {"isDemo", false}}}})
        << defaults;
    QTest::newRow("the record not under object") << Value(config) << defaults;
    QTest::newRow("object is no record") << Value(Record{{"object", "config"}}) << defaults;
    QTest::newRow("nothing returned") << Value() << defaults;
}

void TestHome::configFromAViewAbove()
{
    QFETCH(Value, returned);
    QFETCH(QByteArray, config);
    views::Kelvoran *v = open();
    // Set after opening, so that the final comparison shows what the return did. It equals the
    // default, which the rows with an ignored answer must keep.
    views::Kelvoran::isDemo = true;
    // Filled before the push and emptied after the pop, because the answer is static and would
    // otherwise stay for a later use.
    ReturningView::answer = returned;
    m_session.navigator.push<ReturningView>();
    m_session.navigator.pop();
    ReturningView::answer = Value();
    QCOMPARE(m_session.navigator.activeView(), v);
    QCOMPARE(Value(v->config()).toJsonText(), config);
    QCOMPARE(views::Kelvoran::isDemo, v->config().value("isDemo").toBool());
    // Through handleConfig: written back to the store.
    QCOMPARE(Utils::EncryptedStoreLoad(views::Kelvoran::CONFIG_KEY).toJsonText(), config);
    QCOMPARE(v->currentState(), QString("choose"));
}

void TestHome::logoutLeavesTheLogin()
{
    views::Kelvoran *v = open();
    const Record data = v->data().toRecord();
    for (const QString &s : {"choose 1", "profiel", "opdracht"})
        step(v, s);
    // Becomes null when the view is destroyed. After logout() the plain pointer must no longer be
    // used.
    QPointer<views::Kelvoran> gone(v);
    v->logout();
    // A length of one shows that the login took the place of the home view and was not put on top
    // of it.
    QCOMPARE(m_session.navigator.length(), 1);
    QVERIFY(qobject_cast<LoginStandIn *>(m_session.navigator.activeView()));
    // The login receives the very record the home view was given, not an equal copy.
    QVERIFY(m_session.navigator.activeView()->data().toRecord().isSame(data));
    // The view may be deleted a little later from the event loop, so its end is waited for.
    QTRY_VERIFY_WITH_TIMEOUT(!gone, 1000); // freed with its panels
}

// The classes with Q_OBJECT are declared in this source file, so their moc output has to be
// included here at the end.
QTEST_MAIN(TestHome)
#include "tst_home.moc"
