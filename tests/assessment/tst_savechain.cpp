// The save chain against the local back-end: what finishing and cancelling store, read back from
// the back-end's tables; faults at every point of the chain with the entered values kept and a
// retry that completes; the transient fault; a save abandoned by a new assignment; a late media
// answer; a type and location picked before the tenant parameters came; and the save's cost in
// requests, time and memory.

#include "../amf/hostileserver.h"
#include "alert.h"
#include "amf/amfclient.h"
#include "beoordelenrows.h"
#include "notifier.h"
#include "runtime/clock.h"
#include "runtime/navigator.h"
#include "runtime/view.h"
#include "serviceclients.h"
#include "timebudget.h"
#include "tst_beoordelen_fixture.h"
#include "utils.h"

#include <QFile>
#include <QScopeGuard>

namespace {

// A service's client that sends the operations named to a hostile back-end and every other to
// the service's own endpoint.
class RoutedClient : public ServiceClient
{
public:
    // Both inner clients are children of this one and are deleted with it. Their answers and
    // faults are passed on as this client's own signals, so whoever listens cannot tell which of
    // the two back-ends replied.
    RoutedClient(const QString &endpoint, const QString &hostile, const QStringList &operations,
                 QObject *parent)
        : ServiceClient(parent),
          m_own(new AmfServiceClient(endpoint, this)),
          m_hostile(new AmfServiceClient(hostile, this)),
          m_operations(operations)
    {
        for (ServiceClient *c : {m_own, m_hostile}) {
            connect(c, &ServiceClient::answered, this, &ServiceClient::answered);
            connect(c, &ServiceClient::failed, this, &ServiceClient::failed);
        }
    }
    bool isAmf() const override { return true; }
    // The handle goes on unchanged to the client that sends, so an answer from either side still
    // belongs to the call the dispatcher made.
    void send(const CallHandle &handle, const QString &operation, const Value &arguments) override
    {
        (m_operations.contains(operation) ? m_hostile : m_own)->send(handle, operation, arguments);
    }

private:
    // Plain pointers without a delete: Qt's parent relation owns both objects.
    ServiceClient *m_own;
    ServiceClient *m_hostile;
    QStringList m_operations;
};

} // namespace

// One back-end, one navigator and one set of static tenant parameters serve all tests, while the
// panel is made anew by each. A usual test calls open(), enters values through the rows, starts
// save() or cancel(), waits for "saved" or the fault state and then reads the tables. Tables are
// not emptied by init(), so a test that expects a single moment relies on a DELETE before or after
// it.
class TestSaveChain : public QObject
{
    Q_OBJECT

    AssessFixture f;
    Navigator nav; // notices need a view to show on
    // Made in open() or by the test itself and dropped in cleanup().
    std::unique_ptr<Beoordelen> panel;
    // The names in order of arrival. Tests look at the last one, count some and compare the order
    // of others, so it is cleared whenever earlier events would blur the answer.
    QStringList events;

    // A fresh panel on the assignment, its media and parameters answered.
    void open(const List &trainees, const Record &opdracht)
    {
        // Taken before the panel exists, because the panel's own fetch puts another list in its
        // place. A different list identity is how the wait below knows that the answer has come,
        // even when the contents are equal.
        const List before = LicenseParameters::parameters.toList();
        panel = std::make_unique<Beoordelen>();
        events.clear();
        connect(panel.get(), &Component::namedEvent, this,
                [this](const QString &type) { events << type; });
        QVERIFY(AssessFixture::enter(*panel, trainees, opdracht));
        // The panel's own fetch of the tenant parameters has answered.
        QTRY_VERIFY_WITH_TIMEOUT(!LicenseParameters::parameters.toList().isSame(before), 3000);
        // The new parameters reach the panel's lists in a later commit; picking before that would
        // work on lists about to be refilled.
        QTRY_VERIFY_WITH_TIMEOUT(!panel->commitPending(), 1000);
        // Saving needs this parameter: with "0" in its place the panel shows an alert and sends
        // nothing, as missingCycleReturnsToEditing() checks.
        QCOMPARE(LicenseParameters::get(1601), QString("12"));
        // Cleared again, so that a test sees just the events it causes itself and not those of the
        // opening.
        events.clear();
    }

    // Attendance mixed, "V", "X" and a cleared bar, one row remark, through the trainees' rows.
    void enterMixedValues(const List &trainees)
    {
        // Needs at least three trainees. The rows are local and gone when this returns: what is
        // entered lives on in the trainees' records, which is where checkValuesKept() and the save
        // find it.
        ListUserBeoordelItemRenderer rows[3];
        for (int i = 0; i < 3; ++i) {
            rows[i].setPanel(panel.get());
            rows[i].setData(trainees.at(i));
        }
        // Rows 0 and 2 are marked and row 1 is left alone, so both kinds of attendance go through
        // the chain.
        rows[0].setBehandeld(true);
        rows[2].setBehandeld(true);
        // Bar 0 puts 3 in the trainee's beoordeling and bar 1 puts 2.
        rows[0].tapEvaluatie(0); // V
        rows[1].tapEvaluatie(1); // X
        rows[2].tapEvaluatie(0);
        rows[2].tapEvaluatie(0); // tapped again: cleared
        rows[0].handleOpmerking();
        rows[0].opmerkingCallout()->setText("Goede inzet, let op de communicatie");
        rows[0].opmerkingCallout()->done();
        // The save must not start before the panel has taken the entries in, and this event
        // reports that it has.
        QTRY_VERIFY_WITH_TIMEOUT(events.contains(Beoordelen::EVENT_VALUES_CHANGED), 2000);
    }

    // The counterpart of enterMixedValues(), for after a fault or a retry: the numbers 3 and 2,
    // the cleared bar as null, attendance and the remark must stand as they were entered.
    void checkValuesKept(const List &trainees)
    {
        QCOMPARE(trainees.at(0)["behandeld"].toBool(), true);
        QCOMPARE(trainees.at(1)["behandeld"].toBool(), false);
        QCOMPARE(trainees.at(2)["behandeld"].toBool(), true);
        QCOMPARE(trainees.at(0)["beoordeling"].toInt(), 3);
        QCOMPARE(trainees.at(1)["beoordeling"].toInt(), 2);
        QVERIFY(trainees.at(2)["beoordeling"].isNull());
        QCOMPARE(trainees.at(0)["opmerking"].toString(),
                 QString("Goede inzet, let op de communicatie"));
    }

    bool saved() { return events.contains(Beoordelen::EVENT_SAVED); }

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void finishOnAchievement();
    void cancelWithText();
    void finishOnPractice();
    void nothingChosenAndSearchRows();
    void faultKeepsValuesAndRetryCompletes_data();
    void faultKeepsValuesAndRetryCompletes();
    void transientFaultRetriedSilently();
    void missingCycleReturnsToEditing();
    void saveHeldAndAbandonedChainIgnored();
    void silentBackEndEndsTheHold();
    void lateMediaAnswerChangesNothing();
    void picksBeforeTheParametersSurvive_data();
    void picksBeforeTheParametersSurvive();
    void picksAfterAFault_data();
    void picksAfterAFault();
    void hostileAnswers_data();
    void hostileAnswers();
    void saveBenchmark();
};

void TestSaveChain::initTestCase()
{
    // Sends the standard paths to Qt's test locations, so a run does not touch the user's own
    // settings and files.
    QStandardPaths::setTestModeEnabled(true);
    Navigator::setCurrent(&nav);
    nav.push(&View::staticMetaObject);
    QVERIFY(f.start());
}

void TestSaveChain::init()
{
    // Removes the delays, faults and fixed answers a previous test or data row set, and starts the
    // call counts at zero, so f.calls() counts within one row.
    f.backend->clearScript();
    f.backend->clearCalls();
}

void TestSaveChain::cleanup()
{
    // The panel goes first, so that an error raised while it is taken down is still seen by the
    // check on uncaught errors below.
    panel.reset();
    // The alert is shared by the whole process; one left open would still be open in the next
    // test.
    if (Alert::shared()->isOpen())
        Alert::shared()->close();
    QVERIFY2(f.uncaught.isEmpty(), qPrintable(f.uncaught.join('\n')));
}

void TestSaveChain::finishOnAchievement()
{
    const List trainees = AssessFixture::trainees(3);
    open(trainees, AssessFixture::opdracht(301, 2));
    // The 2 given to opdracht() leads to this state, with bars to evaluate; an assignment made
    // with 1 opens in STATE_RESULTS instead.
    QCOMPARE(panel->state(), Beoordelen::STATE_BEOORDELING);
    enterMixedValues(trainees);
    panel->selectType(2); // "Toetsen" (6) of 1, 4, 6, 13
    panel->selectLocatie(1);
    QCOMPARE(panel->typeCaption(), QString("Toetsen"));
    panel->save();
    // True as soon as save() returns, before any answer is in, so the hold starts without a gap.
    QVERIFY(panel->saveRunning());
    QTRY_VERIFY_WITH_TIMEOUT(saved(), 5000);
    QVERIFY(!panel->saveRunning());
    // filter() matches a part of the name, so this counts each event with "saveCalled" somewhere
    // in it.
    QCOMPARE(events.filter("saveCalled").size(), 2);
    QVERIFY(!events.contains(Beoordelen::EVENT_CANCELLED));

    const QList<Record> moments = f.backend->query("SELECT * FROM momenten");
    // Holds because the table was empty before: the tests that store a moment and do not clear the
    // table at the start do so at the end.
    QCOMPARE(moments.size(), 1);
    const Record m = moments.first();
    // A finished moment gets 4; cancelWithText() expects 5.
    QCOMPARE(m.value("status").toInt(), 4);
    QCOMPARE(m.value("type").toInt(), 6);
    QCOMPARE(m.value("lokatie").toString(), QString("Oefencentrum De Vlamtoren"));
    QCOMPARE(m.value("license_id").toInt(), 101);
    // The same 12 that parameter 1601 holds, which open() checked.
    QCOMPARE(m.value("som_id").toInt(), 12);
    QCOMPARE(m.value("name").toString(), QString("Trevik moment OK-301"));
    QCOMPARE(m.value("beschrijving").toString(), QString("Trevik moment"));
    // Read from the stored text and written out again, so that spacing in the stored JSON does not
    // matter, while the ids do.
    QCOMPARE(Value::fromJsonText(m.value("opdrachten").toString().toUtf8()).toJsonText(),
             QByteArray(R"([{"id":301,"oefening_id":9301}])"));
    const int momentId = m.value("id").toInt();

    // Ordered by id, the order of storing, which has to match the order of the trainees: 1001,
    // 1002, 1003.
    const QList<Record> records = f.backend->query(
        "SELECT * FROM moment_beoordelingen WHERE oefenmoment_id = ? ORDER BY id", {momentId});
    QCOMPARE(records.size(), 3);
    for (int i = 0; i < 3; ++i) {
        QCOMPARE(records[i].value("user_id").toInt(), 1001 + i);
        QCOMPARE(records[i].value("user_role").toInt(), 4);
        // The id the back-end gave each record has been written into the right trainee's record.
        // The second block and a retry depend on that link.
        QCOMPARE(trainees.at(i)["beoordeling_id"].toInt(), records[i].value("id").toInt());
    }
    QCOMPARE(Value::fromJsonText(records[0].value("opdrachten").toString().toUtf8()).toJsonText(),
             QByteArray(R"([{"oefening_id":9301,"opdracht_id":301,"repressieve_functie_id":7}])"));

    // One call carries the statuses of all three trainees, unlike the first block, which makes one
    // call for each.
    QCOMPARE(f.calls("updateOefenkaartBeoordelingen"), 1);
    const QList<Record> statuses = f.backend->query(
        "SELECT status, opmerking FROM moment_statussen WHERE oefenmoment_id = ? ORDER BY user_id",
        {momentId});
    QCOMPARE(statuses.size(), 3);
    // Attendance becomes a number: a trainee marked as present is stored as 1 and one who is not
    // as 2.
    QCOMPARE(statuses[0].value("status").toInt(), 1);
    QCOMPARE(statuses[1].value("status").toInt(), 2);
    QCOMPARE(statuses[2].value("status").toInt(), 1);
    // With this kind of assignment the remark goes to the evaluations; finishOnPractice() shows
    // the other kind, where it goes to the status.
    for (const Record &s : statuses)
        QCOMPARE(s.value("opmerking").toString(), QString());

    // An evaluation refers to its assessment record and not to a trainee, so the join is needed to
    // sort by trainee.
    const QList<Record> evaluations =
        f.backend->query("SELECT e.* FROM moment_evaluaties e JOIN moment_beoordelingen b ON b.id "
                         "= e.beoordeling_id ORDER BY b.user_id");
    QCOMPARE(evaluations.size(), 3);
    QCOMPARE(evaluations[0].value("evaluatie").toInt(), 3);
    QCOMPARE(evaluations[1].value("evaluatie").toInt(), 2);
    // The bar that was tapped twice is null in the trainee's record but is stored as 1.
    QCOMPARE(evaluations[2].value("evaluatie").toInt(), 1);
    QCOMPARE(evaluations[0].value("opmerkingen").toString(),
             QString("Goede inzet, let op de communicatie"));
    QCOMPARE(evaluations[0].value("opdracht_id").toInt(), 301);
    QCOMPARE(evaluations[0].value("oefening_id").toInt(), 9301);
    // Finishing writes no note; that belongs to cancelling with a text.
    QCOMPARE(f.count("SELECT id FROM moment_notities"), 0);
    f.backend->exec("DELETE FROM momenten");
}

void TestSaveChain::cancelWithText()
{
    // The notes are counted without a filter on the moment, so rows from before must be gone.
    f.backend->exec("DELETE FROM moment_notities");
    const List trainees = AssessFixture::trainees(3);
    open(trainees, AssessFixture::opdracht(301, 2));
    enterMixedValues(trainees);
    panel->cancel("Te weinig deelnemers aanwezig");
    QTRY_VERIFY_WITH_TIMEOUT(saved(), 5000);
    // Cancelling runs through the same chain, so "saved" comes first and "cancelled" after it,
    // with nothing following. indexOf() matches the whole name, so the "saveCalled" events are
    // skipped.
    QCOMPARE(events.mid(events.indexOf("saved")), QStringList({"saved", "cancelled"}));

    const QList<Record> moments = f.backend->query("SELECT id, status FROM momenten");
    QCOMPARE(moments.size(), 1);
    QCOMPARE(moments[0].value("status").toInt(), 5);
    const int momentId = moments[0].value("id").toInt();
    // The attendance is stored for a cancelled moment as well.
    QCOMPARE(f.calls("updateOefenkaartBeoordelingen"), 1);
    const QList<Record> statuses = f.backend->query(
        "SELECT status, opmerking FROM moment_statussen WHERE oefenmoment_id = ? ORDER BY user_id",
        {momentId});
    QCOMPARE(statuses.size(), 3);
    QCOMPARE(statuses[1].value("status").toInt(), 2);
    // The remark typed for the first trainee is not stored with the status here: what is stored as
    // text is the reason for cancelling, in the note below.
    QCOMPARE(statuses[0].value("opmerking").toString(), QString());
    const QList<Record> notes = f.backend->query("SELECT * FROM moment_notities");
    QCOMPARE(notes.size(), 1);
    // The note hangs on the moment as a whole, not on a trainee.
    QCOMPARE(notes[0].value("object_id").toInt(), momentId);
    QCOMPARE(notes[0].value("notitie").toString(), QString("Te weinig deelnemers aanwezig"));
    QCOMPARE(notes[0].value("type").toInt(), 4);
    QCOMPARE(notes[0].value("license_id").toInt(), CurrentUser::licenseId);
    QVERIFY(notes[0].value("ref_id").isNull());
    // A cancelled moment stores no evaluations, though bars had been tapped. The count of calls
    // shows that none were sent and the query that none arose in another way.
    QCOMPARE(f.calls("setOefenkaartDeelnemersEvaluaties"), 0);
    QCOMPARE(f.count("SELECT e.beoordeling_id FROM moment_evaluaties e JOIN moment_beoordelingen b "
                     "ON b.id = e.beoordeling_id WHERE b.oefenmoment_id = ?",
                     {momentId}),
             0);
    f.backend->exec("DELETE FROM momenten");
}

void TestSaveChain::finishOnPractice()
{
    const List trainees = AssessFixture::trainees(3);
    open(trainees, AssessFixture::opdracht(302, 1));
    QCOMPARE(panel->state(), Beoordelen::STATE_RESULTS);
    enterMixedValues(trainees);
    panel->save();
    QTRY_VERIFY_WITH_TIMEOUT(saved(), 5000);
    // value(0) gives an empty record when no moment was stored, so the id becomes 0 and the
    // comparisons below fail without a crash.
    const int momentId = f.backend->query("SELECT id FROM momenten").value(0).value("id").toInt();
    const QList<Record> statuses = f.backend->query(
        "SELECT opmerking FROM moment_statussen WHERE oefenmoment_id = ? ORDER BY user_id",
        {momentId});
    QCOMPARE(statuses.size(), 3);
    // Without evaluations to carry it, the trainee's remark is stored with the status.
    QCOMPARE(statuses[0].value("opmerking").toString(),
             QString("Goede inzet, let op de communicatie"));
    QCOMPARE(f.calls("setOefenkaartDeelnemersEvaluaties"), 0);
    QCOMPARE(f.calls("createNotitie"), 0);
    f.backend->exec("DELETE FROM momenten");
}

void TestSaveChain::nothingChosenAndSearchRows()
{
    // Rows of the person search: no license_id, and one trainee known only by its entity.
    const List trainees = AssessFixture::trainees(2);
    // The removal works on the records inside the list itself, so the panel gets to see the
    // trainees without the field.
    trainees.at(0).toRecord().remove("license_id");
    trainees.at(1).toRecord().remove("license_id");
    // With a user_id of 0 the save has to fall back on the entity; the rows below are expected
    // under 5002.
    trainees.at(1).toRecord().set("user_id", 0);
    // Differs from the usual 101 on purpose: the 102 in the stored moment can then come only from
    // this setting, as the trainees no longer bring a licence.
    KorvaneServices::LICENSE_ID = 102;
    open(trainees, AssessFixture::opdracht(303, 1));
    panel->setAttendance(true);
    panel->save();
    QTRY_VERIFY_WITH_TIMEOUT(saved(), 5000);
    KorvaneServices::LICENSE_ID = 101;
    const Record m = f.backend->query("SELECT * FROM momenten").value(0);
    // What is stored when no type was picked; the location stays empty.
    QCOMPARE(m.value("type").toInt(), 13);
    QCOMPARE(m.value("lokatie").toString(), QString());
    QCOMPARE(m.value("license_id").toInt(), 102);
    const QList<Record> records = f.backend->query(
        "SELECT user_id FROM moment_beoordelingen WHERE oefenmoment_id = ? ORDER BY id",
        {m.value("id").toInt()});
    QCOMPARE(records.size(), 2);
    QCOMPARE(records[1].value("user_id").toInt(), 5002);
    // The fallback id has to be used in the second block as well as in the first.
    QCOMPARE(
        f.count("SELECT beoordeling_id FROM moment_statussen WHERE user_id = 5002 AND status = 1"),
        1);
    f.backend->exec("DELETE FROM momenten");
}

void TestSaveChain::faultKeepsValuesAndRetryCompletes_data()
{
    QTest::addColumn<QString>("service");
    QTest::addColumn<QString>("operation");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("shown"); // a part of the fault text
    // A fault in the first block leaves an unfinished moment behind and the retry makes a new one,
    // hence 2. After a fault in the moment call nothing was stored, and after one in the second
    // block the same moment is completed, hence 1 in both.
    QTest::addColumn<int>("moments");   // moments stored after the retry

    const QString moment =
        "Het moment kon niet weggeschreven worden, de volgende foutmelding werd gegenereerd: ";
    const QString block =
        "De beoordeling kon niet weggeschreven worden, de volgende foutmelding werd gegenereerd: ";
    const QString rights = "U heeft niet genoeg rechten om de beoordeling weg te schrijven.";
    // Three points in the chain times three kinds of fault makes nine rows.
    for (const auto &[name, service, operation, moments] :
         QList<std::tuple<QString, QString, QString, int>>{
             {"moment", "Galdrun", "createOefenkaartOefenmoment", 1},
             {"first block", "OefenmomentenService", "createOefenkaartBeoordeling", 2},
             {"second block", "OefenmomentenService", "setOefenkaartDeelnemersEvaluaties", 1}}) {
        // The moment call builds its text from code, text and detail, as in "Server.Processing -
        // Opslaan mislukt - tabel bezet", where a block shows just the detail, "tabel bezet".
        const bool isMoment = operation == "createOefenkaartOefenmoment";
        QTest::addRow("%s, plain", qPrintable(name))
            << service << operation << "plain"
            << (isMoment ? moment + "Server.Processing - Opslaan mislukt - tabel bezet"
                         : block + "tabel bezet")
            << moments;
        QTest::addRow("%s, json", qPrintable(name))
            << service << operation << "json"
            << (isMoment ? moment + "Server.Fault - Galdrun - schending van een sleutel"
                         : block + "schending van een sleutel")
            << moments;
        // A security fault on the moment call gives the fixed sentence about rights, without the
        // code or the detail; a block shows the detail as with other faults.
        QTest::addRow("%s, security", qPrintable(name))
            << service << operation << "security" << (isMoment ? rights : block + "licentie 101")
            << moments;
    }
}

void TestSaveChain::faultKeepsValuesAndRetryCompletes()
{
    QFETCH(QString, service);
    QFETCH(QString, operation);
    QFETCH(QString, kind);
    QFETCH(QString, shown);
    QFETCH(int, moments);
    // Needed per row, since the row for the first block leaves two moments behind and the counts
    // below cover the whole table.
    f.backend->exec("DELETE FROM momenten");
    // The last argument of 1 lets the fault occur once, so that the retry goes through.
    if (kind == "plain")
        f.backend->setFault(service, operation, "Server.Processing", "Opslaan mislukt",
                            "tabel bezet", 1);
    else if (kind == "json")
        f.backend->setJsonFault(service, operation, "Server.Fault", "Galdrun",
                                "schending van een sleutel", "", 1);
    else
        f.backend->setFault(service, operation, "Galdrun.Security.SecurityException",
                            "Geen rechten", "licentie 101", 1);

    const List trainees = AssessFixture::trainees(3);
    open(trainees, AssessFixture::opdracht(301, 2));
    enterMixedValues(trainees);
    panel->save();
    // Counted before the wait below, during which the answers are handled, so a notice caused by
    // the fault comes on top of this number.
    const int noticesBefore = Utils::notifier()->notifications().length();
    QTRY_COMPARE_WITH_TIMEOUT(panel->state(), Beoordelen::STATE_FAULT, 5000);
    QVERIFY2(panel->faultText().contains(shown), qPrintable(panel->faultText()));
    // A block member has no fault function of its own: the default notice comes first. The
    // moment call has its own, so no notice.
    const List notices = Utils::notifier()->notifications();
    if (operation == "createOefenkaartOefenmoment") {
        QCOMPARE(notices.length(), noticesBefore);
    } else {
        QCOMPARE(notices.length(), noticesBefore + 1);
        QCOMPARE(notices.at(notices.length() - 1)["title"].toString(),
                 QString("Fout tijdens communicatie met server"));
    }
    QVERIFY(!panel->saveRunning());
    QVERIFY(!saved());
    // Checked once in the fault state and once after the retry: neither may alter what the
    // assessor entered.
    checkValuesKept(trainees);
    // The home view's finish and cancel come back.
    QTRY_COMPARE_WITH_TIMEOUT(events.last(), Beoordelen::EVENT_VALUES_CHANGED, 2000);
    const QList<Record> before = f.backend->query("SELECT id FROM momenten ORDER BY id");
    if (operation == "createOefenkaartBeoordeling") {
        // The moment left behind is named, so it can be found at the back-end.
        QCOMPARE(before.size(), 1);
        // The id in the text is the one in the table, so the message leads to the right moment.
        QCOMPARE(panel->abandonedMoment(), before[0].value("id").toString());
        QVERIFY(panel->faultText().contains("Het onvolledige moment " + panel->abandonedMoment()));
    } else {
        QVERIFY(panel->abandonedMoment().isEmpty());
    }

    // Cleared before the retry, so that "saved" and later events stem from it.
    events.clear();
    const int updatesBefore = f.calls("updateOefenkaartBeoordelingen");
    panel->retry();
    QTRY_VERIFY_WITH_TIMEOUT(saved(), 5000);
    checkValuesKept(trainees);
    const QList<Record> after = f.backend->query("SELECT id, status FROM momenten ORDER BY id");
    // Compares the whole table, an abandoned moment included.
    QCOMPARE(after.size(), moments);
    // The newest id is the moment the retry completed; for the first block the older one is the
    // abandoned one.
    const int momentId = after.last().value("id").toInt();
    if (operation == "setOefenkaartDeelnemersEvaluaties") {
        // Only the second block again, on the same moment, replacing what it stored before.
        QCOMPARE(f.calls("createOefenkaartOefenmoment"), 1);
        QCOMPARE(f.calls("updateOefenkaartBeoordelingen"), updatesBefore + 1);
    }
    // Exactly three of each: the retry neither leaves trainees out nor stores them twice on the
    // completed moment.
    QCOMPARE(f.count("SELECT id FROM moment_beoordelingen WHERE oefenmoment_id = ?", {momentId}),
             3);
    QCOMPARE(
        f.count("SELECT beoordeling_id FROM moment_statussen WHERE oefenmoment_id = ?", {momentId}),
        3);
    QCOMPARE(f.count("SELECT e.beoordeling_id FROM moment_evaluaties e JOIN moment_beoordelingen b "
                     "ON b.id = e.beoordeling_id WHERE b.oefenmoment_id = ?",
                     {momentId}),
             3);
    // After a failed first block the trainees may still carry ids of records on the abandoned
    // moment. The query joins id, moment and trainee to show that the retry has replaced them.
    for (int i = 0; i < 3; ++i)
        QCOMPARE(f.count("SELECT id FROM moment_beoordelingen WHERE id = ? AND oefenmoment_id = ? "
                         "AND user_id = ?",
                         {trainees.at(i)["beoordeling_id"].toInt(), momentId, 1001 + i}),
                 1);
}

// A hostile back-end at one point of the chain: an id that is a graph of shared lists (written
// out whole, 2^40 texts), or a fault whose code, text and detail are graphs of shared empty lists
// (2^26 commas). The save stops at once in its fault state with a clear text of a size a screen
// can show, nothing goes on with the graph, the process stays small and no log line is longer
// than a few KB.
void TestSaveChain::hostileAnswers_data()
{
    QTest::addColumn<QString>("operation");
    QTest::addColumn<bool>("fault");    // a fault of shared empty lists, else a graph as result
    QTest::addColumn<QString>("shown"); // how the fault text starts
    QTest::addColumn<bool>("notice");   // the default notice comes first (a block's call)

    const QString moment =
        "Het moment kon niet weggeschreven worden, de volgende foutmelding werd gegenereerd: ";
    const QString block =
        "De beoordeling kon niet weggeschreven worden, de volgende foutmelding werd gegenereerd: ";
    QTest::newRow("moment: the id is a graph")
        << "createOefenkaartOefenmoment" << false
        << moment + "De server gaf geen geldig id voor het moment terug." << false;
    // The expected start ends just before the id of the unfinished moment, which differs from run
    // to run.
    QTest::newRow("first block: an id is a graph") << "createOefenkaartBeoordeling" << false
                                                   << block
            + "De server gaf geen geldig id voor een beoordeling terug.\nHet onvolledige moment "
                                                   << false;
    QTest::newRow("moment: fault of shared empty lists")
        << "createOefenkaartOefenmoment" << true << moment + ",,,,,,,," << false;
    QTest::newRow("first block: fault of shared empty lists")
        << "createOefenkaartBeoordeling" << true << block + ",,,,,,,," << true;
    // The other call of the second block than the one faultKeepsValuesAndRetryCompletes() uses, so
    // both its operations are seen to end in the fault state.
    QTest::newRow("second block: fault of shared empty lists")
        << "updateOefenkaartBeoordelingen" << true << block + ",,,,,,,," << true;
}

void TestSaveChain::hostileAnswers()
{
    QFETCH(QString, operation);
    QFETCH(bool, fault);
    QFETCH(QString, shown);
    QFETCH(bool, notice);
    Hostile::Server hostile;
    // The fault flag decides for every call sent to this server; the operation's name does not
    // matter, because RoutedClient sends it nothing but the one under test.
    hostile.answer = [fault](const QString &, const List &) {
        return fault ? Hostile::Reply::error(Hostile::emptyListGraph(), Hostile::emptyListGraph(),
                                             Hostile::emptyListGraph())
                     : Hostile::Reply::ok(Hostile::textGraph());
    };
    MultiServiceDispatcher::setClientFactory([&](const Record &entry, QObject *parent) {
        return new RoutedClient(entry["endpoint"].toString(), hostile.endpoint(), {operation},
                                parent);
    });
    // The services are set up again after the factory is in place, so that their clients are made
    // through it.
    KorvaneServices::initServices(f.services);
    // Declared after the hostile server and thus run before it is destroyed: by then the services
    // have their usual clients again, also when a check ends the test early.
    const auto restore = qScopeGuard([this] {
        MultiServiceDispatcher::setClientFactory({});
        KorvaneServices::initServices(f.services);
    });

    const List trainees = AssessFixture::trainees(3);
    open(trainees, AssessFixture::opdracht(301, 2));
    enterMixedValues(trainees);
    // The notice of the row before is more than a second old: this one is no repeat.
    Clock::advance(2000);
    const int noticesBefore = Utils::notifier()->notifications().length();
    // Started right before the save, so that opening the panel and entering values count neither
    // for the log nor for the memory.
    const Hostile::LogWatch log;
    const Hostile::MemoryWatch memory;
    QElapsedTimer timer;
    timer.start();
    panel->save();
    QTRY_COMPARE_WITH_TIMEOUT(panel->state(), Beoordelen::STATE_FAULT, TimeBudget::ms(5000));
    // Read at once when the state is seen, before the checks below add time of their own.
    const qint64 ms = timer.elapsed();
    const double grown = memory.grown();
    qInfo("fault state after %lld ms, resident memory +%.0f MB at its peak, longest log line %lld "
          "characters",
          ms, grown, qint64(log.longest()));

    // The message for a failing check is cut to 300 characters, so the test's own output stays
    // short too.
    QVERIFY2(panel->faultText().startsWith(shown), qPrintable(panel->faultText().left(300)));
    QVERIFY(panel->faultText().size() <= Value::MaxShownText + 1);
    const List notices = Utils::notifier()->notifications();
    QCOMPARE(notices.length(), noticesBefore + (notice ? 1 : 0));
    // A notice shows the fault text as well, so it is held to the same limit as the panel's.
    if (notice) {
        const Value last = notices.at(notices.length() - 1);
        QCOMPARE(last["title"].toString(), QString("Fout tijdens communicatie met server"));
        QVERIFY(last["message"].toString().startsWith(",,,,"));
        QVERIFY(last["message"].toString().size() <= Value::MaxShownText + 1);
    }
    QVERIFY(!panel->saveRunning());
    checkValuesKept(trainees);
    // A graph where an id belongs is neither kept nor sent on.
    if (!fault) {
        // The moment is asked for once. The first block sends a call for each of the three
        // trainees, and all three are out before an answer can be refused.
        QCOMPARE(hostile.operations.count(operation),
                 operation == "createOefenkaartOefenmoment" ? 1 : 3);
        // The second block must not start on ids that were refused.
        QCOMPARE(f.calls("updateOefenkaartBeoordelingen"), 0);
        for (int i = 0; i < 3; ++i)
            QVERIFY(!trainees.at(i)["beoordeling_id"].isList());
        if (operation == "createOefenkaartOefenmoment")
            QCOMPARE(f.calls("createOefenkaartBeoordeling"), 0);
    }
    // The issue wants the fault state within a second; the bound leaves room for a loaded machine.
    QVERIFY2(ms < TimeBudget::ms(3000), qPrintable(QString::number(ms)));
    QVERIFY2(grown < 150, qPrintable(QString::number(grown)));
    QVERIFY2(log.longest() <= 4096, qPrintable(QString::number(log.longest())));
}

void TestSaveChain::transientFaultRetriedSilently()
{
    f.backend->exec("DELETE FROM momenten");
    // This fault code is one the chain sends again by itself; the 1 makes the second attempt
    // succeed.
    f.backend->setFault("OefenmomentenService", "createOefenkaartBeoordeling",
                        "Server.Error.Request", "Bezet", "even later", 1);
    const List trainees = AssessFixture::trainees(3);
    open(trainees, AssessFixture::opdracht(301, 2));
    enterMixedValues(trainees);
    panel->save();
    QTRY_VERIFY_WITH_TIMEOUT(saved(), 6000);
    // The assessor is shown nothing of the fault.
    QVERIFY(panel->faultText().isEmpty());
    // Three trainees and one repeated call. A 6 would mean that the whole block had been sent
    // again.
    QCOMPARE(f.calls("createOefenkaartBeoordeling"), 4);
    const QList<Record> moments = f.backend->query("SELECT id FROM momenten");
    // The repeat stays within the first block, so no second moment is made.
    QCOMPARE(moments.size(), 1);
    // The retried member (the first trainee's) answered last; its id is on the right trainee.
    for (int i = 0; i < 3; ++i)
        QCOMPARE(f.count("SELECT id FROM moment_beoordelingen WHERE id = ? AND user_id = ?",
                         {trainees.at(i)["beoordeling_id"].toInt(), 1001 + i}),
                 1);
    QCOMPARE(f.count("SELECT beoordeling_id FROM moment_statussen WHERE oefenmoment_id = ?",
                     {moments[0].value("id").toInt()}),
             3);
}

void TestSaveChain::missingCycleReturnsToEditing()
{
    const List trainees = AssessFixture::trainees(3);
    open(trainees, AssessFixture::opdracht(301, 2));
    enterMixedValues(trainees);
    panel->selectType(1);
    // Set after open(), which demands the value "12" and whose fetch would overwrite this one. "0"
    // counts as not filled in.
    LicenseParameters::set(1601, "0");
    // Picking a type may have raised events; without this the wait below could be met by one from
    // before the save.
    events.clear();
    panel->save();
    QTRY_VERIFY_WITH_TIMEOUT(Alert::shared()->isOpen(), 2000);
    QCOMPARE(Alert::shared()->title(), QString("Licentie instelling mist"));
    QCOMPARE(Alert::shared()->message(),
             QString("De licentie instelling voor de standaard cyclus is niet gevuld, u kunt geen "
                     "beoordeling invullen"));
    // Back in the editing state, nothing reset, finish and cancel enabled again.
    QTRY_COMPARE_WITH_TIMEOUT(events.last(), Beoordelen::EVENT_VALUES_CHANGED, 2000);
    QCOMPARE(panel->state(), Beoordelen::STATE_BEOORDELING);
    QVERIFY(!panel->saveRunning());
    QCOMPARE(panel->typeCaption(), QString("Realistisch oefenen"));
    checkValuesKept(trainees);
    // The setting is checked before anything is sent, so no half-made moment remains.
    QCOMPARE(f.calls("createOefenkaartOefenmoment"), 0);
    // The parameters are static and outlive the test, so the usual value is put back.
    LicenseParameters::set(1601, "12");
}

void TestSaveChain::saveHeldAndAbandonedChainIgnored()
{
    f.backend->exec("DELETE FROM momenten");
    // Long enough to change the assignment while the three calls of the first block wait at the
    // back-end.
    f.backend->setDelay("OefenmomentenService", "createOefenkaartBeoordeling", 700);
    const List trainees = AssessFixture::trainees(3);
    open(trainees, AssessFixture::opdracht(301, 2));
    enterMixedValues(trainees);
    // Counts the changes of the hold: on with the first save() and off when the assignment
    // changes, so 2 at the end. A save() during the hold adds none.
    QSignalSpy hold(panel.get(), &Beoordelen::saveRunningChanged);
    panel->save();
    QVERIFY(panel->saveRunning());
    panel->save(); // a second tap while saving: ignored
    // All three calls must have reached the back-end first, or the new assignment might stop the
    // chain before there were answers to ignore.
    QTRY_VERIFY_WITH_TIMEOUT(f.calls("createOefenkaartBeoordeling") == 3, 3000);
    QVERIFY(panel->saveRunning());

    // A new assignment while block 1 is under way abandons that chain: its answers, which still
    // arrive, write nothing into the new trainees' records.
    const List others = AssessFixture::trainees(2);
    panel->setUserData(others);
    panel->setOpdrachtData(AssessFixture::opdracht(303, 1));
    // The hold ends together with the change, without waiting for the old answers.
    QVERIFY(!panel->saveRunning());
    // The newest moment is the abandoned one. Its three records show that the back-end carried out
    // the delayed calls.
    QTRY_COMPARE_WITH_TIMEOUT(f.count("SELECT id FROM moment_beoordelingen WHERE oefenmoment_id = "
                                      "(SELECT max(id) FROM momenten)"),
                              3, 3000);
    // Gives the answers time to travel back to the panel, since the table fills before they are
    // delivered.
    QTest::qWait(100);
    QVERIFY(!saved());
    QVERIFY(!others.at(0).toRecord().has("beoordeling_id"));
    // No second block followed, so the abandoned chain really stopped after the first.
    QCOMPARE(f.calls("updateOefenkaartBeoordelingen"), 0);
    QCOMPARE(panel->state(), Beoordelen::STATE_RESULTS);
    QCOMPARE(hold.count(), 2);
}

void TestSaveChain::silentBackEndEndsTheHold()
{
    // A member that never answers in time: the request time-out ends the chain in "fault", so
    // the hold on the home view's tabs ends too and the values stay.
    auto *client = qobject_cast<AmfServiceClient *>(
        KorvaneServices::soapDispatcher()->getWebService(KorvaneServices::OEFENMOMENTEN_SERVICE));
    // The cast gives null when the service has another kind of client, and there would be no
    // time-out to shorten.
    QVERIFY(client);
    // With a limit of 300 ms and an answer after 1500 ms, the call has timed out well before the
    // back-end replies.
    client->client()->setRequestTimeout(300);
    // The client is shared with the other tests, so the limit goes back to 60000 ms however this
    // test ends.
    const auto restore = qScopeGuard([client] { client->client()->setRequestTimeout(60000); });
    f.backend->setDelay("OefenmomentenService", "createOefenkaartBeoordeling", 1500);
    const List trainees = AssessFixture::trainees(3);
    open(trainees, AssessFixture::opdracht(301, 2));
    enterMixedValues(trainees);
    panel->save();
    QVERIFY(panel->saveRunning());
    QTRY_COMPARE_WITH_TIMEOUT(panel->state(), Beoordelen::STATE_FAULT, 4000);
    QVERIFY(!panel->saveRunning());
    QVERIFY2(panel->faultText().startsWith("De beoordeling kon niet weggeschreven worden"),
             qPrintable(panel->faultText()));
    checkValuesKept(trainees);
    QTest::qWait(1500); // the late answers change nothing
    QCOMPARE(panel->state(), Beoordelen::STATE_FAULT);
    // Takes the delay away; the retry runs under the 300 ms limit as well and would otherwise time
    // out again.
    f.backend->clearScript();
    panel->retry();
    QTRY_VERIFY_WITH_TIMEOUT(saved(), 5000);
}

void TestSaveChain::lateMediaAnswerChangesNothing()
{
    // Not opened through open(), which waits for the media: here the assignment must change while
    // they are still on their way.
    panel = std::make_unique<Beoordelen>();
    const List trainees = AssessFixture::trainees(3);
    f.backend->setDelay("MediaService", "getElementFolders", 600);
    panel->setUserData(trainees);
    panel->setOpdrachtData(AssessFixture::opdracht(301, 2));
    // The first assignment's request has to be at the back-end before the delay is cleared,
    // otherwise it would be answered without one.
    QTRY_VERIFY_WITH_TIMEOUT(f.calls("getElementFolders") == 1, 2000);
    f.backend->clearScript();
    panel->setOpdrachtData(AssessFixture::opdracht(303, 1));
    QTRY_COMPARE_WITH_TIMEOUT(panel->state(), Beoordelen::STATE_RESULTS, 3000);
    // Two elements are what the second assignment has; the same number is expected after the late
    // answer.
    QCOMPARE(panel->mediaElements().length(), 2);
    // The panel's own tenant parameters are in before a location is picked.
    QTRY_VERIFY_WITH_TIMEOUT(panel->locaties().length() == 3 && !panel->commitPending(), 2000);
    panel->setAttendance(true);
    // Location and attendance are set before the late answer is due, so that it would show if the
    // answer reset them.
    panel->selectLocatie(2);
    QTest::qWait(800); // the first assignment's answer arrives meanwhile
    QCOMPARE(panel->mediaElements().length(), 2);
    QCOMPARE(panel->mediaElements().at(0)["name"].toString(),
             QString("Werkinstructie waterongeval.pdf"));
    QCOMPARE(panel->state(), Beoordelen::STATE_RESULTS);
    QCOMPARE(panel->locatieCaption(), QString("Buitenterrein"));
    QVERIFY(trainees.at(0)["behandeld"].toBool());
}

void TestSaveChain::picksBeforeTheParametersSurvive_data()
{
    QTest::addColumn<QString>("typenBefore"); // the parameters the panel starts with
    QTest::addColumn<QString>("lokatiesBefore");
    QTest::addColumn<QString>("typenAfter"); // those its own fetch brings, late
    QTest::addColumn<QString>("lokatiesAfter");
    // The place in the refilled list, or -1 when the pick is no longer in it.
    QTest::addColumn<int>("typeIndexAfter"); // where the bars show the picks then
    QTest::addColumn<int>("locatieIndexAfter");

    const QString typen = "1,4,6,13",
                  lokaties = "Kazerne Noord,Oefencentrum De Vlamtoren,Buitenterrein";
    // Equal contents still come as a new list, so the bars are refilled and the picks could get
    // lost here too.
    QTest::newRow("the same parameters") << typen << lokaties << typen << lokaties << 2 << 2;
    // Without a setting all types are offered and the locations stand in another order, so the
    // picks have to be found again by what they are and not by their position.
    QTest::newRow("none yet: every type offered")
        << ""
        << "Buitenterrein,Kazerne Noord" << typen << lokaties << 2 << 2;
    // In "4,6,13" type 6 has moved from index 2 to index 1, and "Buitenterrein" likewise once the
    // first location is gone.
    QTest::newRow("the picks move up") << typen << lokaties << "4,6,13"
                                       << "Oefencentrum De Vlamtoren,Buitenterrein" << 1 << 1;
    // The bars can show no selection, yet the captions and the stored moment must still hold what
    // was picked.
    QTest::newRow("no longer offered") << typen << lokaties << "1,4"
                                       << "Kazerne Noord" << -1 << -1;
}

void TestSaveChain::picksBeforeTheParametersSurvive()
{
    // The assessor picks "Toetsen" (6), "Buitenterrein" and attendance while the panel's own fetch
    // of the tenant parameters is still on its way; the refill it brings keeps all three, and
    // finishing stores them.
    QFETCH(QString, typenBefore);
    QFETCH(QString, lokatiesBefore);
    QFETCH(QString, typenAfter);
    QFETCH(QString, lokatiesAfter);
    QFETCH(int, typeIndexAfter);
    QFETCH(int, locatieIndexAfter);
    // Parameters 1603 and 1604 are static and differ per row; the usual ones return also when a
    // check fails halfway.
    const auto restore = qScopeGuard([] {
        LicenseParameters::set(1603, "1,4,6,13");
        LicenseParameters::set(1604, "Kazerne Noord,Oefencentrum De Vlamtoren,Buitenterrein");
    });
    LicenseParameters::set(1601, "12");
    LicenseParameters::set(1603, typenBefore);
    LicenseParameters::set(1604, lokatiesBefore);
    // Taken after the settings above and before the panel is made, so that a change of identity
    // can come only from the panel's fetch.
    const List before = LicenseParameters::parameters.toList();
    List fetched;
    for (const auto &[id, value] : QList<std::pair<int, QString>>{
             {1501, "3"}, {1601, "12"}, {1603, typenAfter}, {1604, lokatiesAfter}})
        fetched.append(Record{{"parameter", id}, {"value", value}});
    // Replaces the back-end's own answer, so that each row decides what the fetch brings.
    f.backend->setAnswer("Galdrun", "getLicenseParameters", Record{{"parameters", fetched}});
    // Leaves a second in which to pick, as long as the media come sooner; the check on the list's
    // identity below makes sure of that.
    f.backend->setDelay("Galdrun", "getLicenseParameters", 1000);

    panel = std::make_unique<Beoordelen>();
    events.clear();
    connect(panel.get(), &Component::namedEvent, this,
            [this](const QString &type) { events << type; });
    const List trainees = AssessFixture::trainees(2);
    QVERIFY(AssessFixture::enter(*panel, trainees, AssessFixture::opdracht(303, 1)));
    QTRY_VERIFY_WITH_TIMEOUT(!panel->commitPending(), 1000);
    // The fetch is on its way and not yet answered, which is the situation this test is about.
    QCOMPARE(f.calls("getLicenseParameters"), 1);
    QVERIFY2(LicenseParameters::parameters.toList().isSame(before),
             "the parameters came before the media");

    // Picks by content, because the position differs per row: "Buitenterrein" is at index 2 in one
    // starting list and at index 0 in another. Gives -1 when nothing matches.
    const auto indexOf = [](const List &list, const QString &field, const Value &key) {
        for (int i = 0; i < list.length(); ++i)
            if (list.at(i)[field] == key)
                return i;
        return -1;
    };
    panel->selectType(indexOf(panel->momentTypen(), "id", 6));
    panel->selectLocatie(indexOf(panel->locaties(), "label", "Buitenterrein"));
    panel->setAttendance(true);
    QCOMPARE(panel->typeCaption(), QString("Toetsen"));
    QCOMPARE(panel->locatieCaption(), QString("Buitenterrein"));

    // From here on the fetched parameters are in force, and the commit that follows refills the
    // lists.
    QTRY_VERIFY_WITH_TIMEOUT(!LicenseParameters::parameters.toList().isSame(before), 3000);
    QCOMPARE(LicenseParameters::get(1603), typenAfter);
    QTRY_VERIFY_WITH_TIMEOUT(!panel->commitPending(), 1000);
    QCOMPARE(indexOf(panel->momentTypen(), "id", 4) >= 0,
             typenAfter.contains('4')); // the lists are refilled
    QCOMPARE(panel->typeIndex(), typeIndexAfter);
    QCOMPARE(panel->locatieIndex(), locatieIndexAfter);
    // In each row both picks are still offered or both are gone, so testing one index is enough
    // for the two checks.
    if (typeIndexAfter >= 0) {
        QCOMPARE(panel->momentTypen().at(typeIndexAfter)["id"].toInt(), 6);
        QCOMPARE(panel->locaties().at(locatieIndexAfter)["label"].toString(),
                 QString("Buitenterrein"));
    }
    // Holds for all rows, with index -1 as well: the caption follows the pick and not the list.
    QCOMPARE(panel->typeCaption(), QString("Toetsen"));
    QCOMPARE(panel->typeStyle(), QString("selected"));
    QCOMPARE(panel->locatieCaption(), QString("Buitenterrein"));
    QCOMPARE(panel->locatieStyle(), QString("selected"));
    QVERIFY(panel->attendance());
    QVERIFY(trainees.at(1)["behandeld"].toBool());

    // Leaves the moment of this save as the one row that value(0) can return.
    f.backend->exec("DELETE FROM momenten");
    panel->save();
    QTRY_VERIFY_WITH_TIMEOUT(saved(), 5000);
    const Record m = f.backend->query("SELECT * FROM momenten").value(0);
    QCOMPARE(m.value("type").toInt(), 6);
    QCOMPARE(m.value("lokatie").toString(), QString("Buitenterrein"));
    // Attendance was set before the refill for both trainees, so two rows with status 1 show that
    // it was not lost.
    QCOMPARE(f.count("SELECT status FROM moment_statussen WHERE oefenmoment_id = ? AND status = 1",
                     {m.value("id").toInt()}),
             2);
    f.backend->exec("DELETE FROM momenten");
}

// The process's resident memory in kB, or -1 where /proc does not exist or has no such line.
static qint64 rssKb()
{
    QFile status("/proc/self/status");
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    // For "VmRSS:  123456 kB" mid(6) drops the label of six characters, trimming leaves "123456
    // kB", and the part before the space is the number.
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toLongLong();
    return -1;
}

void TestSaveChain::picksAfterAFault_data()
{
    QTest::addColumn<QString>("service");
    QTest::addColumn<QString>("operation");
    // Once the assessment records are stored, a retry goes on with the same moment, whose type and
    // location are already saved, so later picks may no longer change them.
    QTest::addColumn<bool>("stored"); // the moment holds its assessment records
    QTest::newRow("second block: the moment keeps its picks")
        << "OefenmomentenService"
        << "setOefenkaartDeelnemersEvaluaties" << true;
    QTest::newRow("first block: a new moment takes new picks")
        << "OefenmomentenService"
        << "createOefenkaartBeoordeling" << false;
    QTest::newRow("moment: nothing stored, new picks") << "Galdrun"
                                                       << "createOefenkaartOefenmoment" << false;
}

void TestSaveChain::picksAfterAFault()
{
    QFETCH(QString, service);
    QFETCH(QString, operation);
    QFETCH(bool, stored);
    f.backend->exec("DELETE FROM momenten");
    // Occurs once, so the second save() below succeeds.
    f.backend->setFault(service, operation, "Server.Processing", "Opslaan mislukt", "tabel bezet",
                        1);
    const List trainees = AssessFixture::trainees(2);
    open(trainees, AssessFixture::opdracht(301, 2));
    panel->selectType(0);    // "Oefenen" (1)
    panel->selectLocatie(1); // "Oefencentrum De Vlamtoren"
    panel->setAttendance(true);
    panel->save();
    QTRY_COMPARE_WITH_TIMEOUT(panel->state(), Beoordelen::STATE_FAULT, 5000);
    // Decides what the pickers do next: with true the two picks further down are ignored, with
    // false they are taken over.
    QCOMPARE(panel->picksStored(), stored);
    QCOMPARE(panel->typeSummary(), QString("Oefenen"));
    QCOMPARE(panel->locatieSummary(), QString("Oefencentrum De Vlamtoren"));

    // Back to the entries, the assessor picks another type and location.
    panel->dismissFault();
    panel->selectType(1);    // "Realistisch oefenen" (4)
    panel->selectLocatie(2); // "Buitenterrein"
    // What both the screen and the table have to show: the first picks when the moment was kept,
    // the later ones when a new moment is made.
    const QString type = stored ? "Oefenen" : "Realistisch oefenen";
    const QString lokatie = stored ? "Oefencentrum De Vlamtoren" : "Buitenterrein";
    QCOMPARE(panel->typeSummary(), type);
    QCOMPARE(panel->typeCaption(), type);
    QCOMPARE(panel->locatieSummary(), lokatie);
    QCOMPARE(panel->locatieCaption(), lokatie);

    // What the screen said is what the stored moment holds.
    panel->save();
    QTRY_VERIFY_WITH_TIMEOUT(saved(), 5000);
    const QList<Record> momenten =
        f.backend->query("SELECT type, lokatie FROM momenten ORDER BY id");
    // After a failed first block the table also has the abandoned moment with the first picks; the
    // last by id is the completed one.
    QCOMPARE(momenten.last().value("type").toInt(), stored ? 1 : 4);
    QCOMPARE(momenten.last().value("lokatie").toString(), lokatie);

    // A new entry of the step opens the pickers again.
    QVERIFY(AssessFixture::enter(*panel, trainees, AssessFixture::opdracht(301, 2)));
    QVERIFY(!panel->picksStored());
    // The picker is empty again while the summary already names the type that applies when none is
    // picked.
    QCOMPARE(panel->typeCaption(), QString("Selecteer.."));
    QCOMPARE(panel->typeSummary(), QString("Praktijktoets"));
    QCOMPARE(panel->locatieSummary(), QString());
    f.backend->exec("DELETE FROM momenten");
}

void TestSaveChain::saveBenchmark()
{
    // Without the chain's debug and information lines: over a hundred a save would time the
    // test's output and run past its limit of messages.
    QLoggingCategory::setFilterRules(
        QStringLiteral("kelvoran.*.debug=false\nkelvoran.assessment.info=false"));
    // Lifts the filter however the test ends, so later output is complete again.
    const auto rules = qScopeGuard([] { QLoggingCategory::setFilterRules(QString()); });
    // Both sides wait in an event loop that wakes for each event and ends on their own signal:
    // the back-end shares the process, so a wait that sleeps between checks would time its own
    // steps, not the save.
    const auto waitFor = [](auto *sender, auto signal, const std::function<bool()> &done) {
        QEventLoop loop;
        // The loop is the context object, so the connection ends with it and a later signal cannot
        // reach a loop that is gone.
        QObject::connect(sender, signal, &loop, [&] {
            if (done())
                loop.quit();
        });
        // Gives up after ten seconds; the timer is bound to the loop in the same way.
        QTimer::singleShot(10000, &loop, &QEventLoop::quit);
        // If the condition is already met, no further signal may come, and the loop would then run
        // until the time limit.
        if (!done())
            loop.exec();
        return done();
    };
    // Takes a copy to sort, so the caller's list keeps its order. For 1, 2, 10 it gives 2; for 1,
    // 2, 4, 10 the mean of the middle two, 3.
    const auto median = [](QList<double> v) {
        std::sort(v.begin(), v.end());
        const qsizetype n = v.size();
        return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
    };
    const List trainees = AssessFixture::trainees(30);
    open(trainees, AssessFixture::opdracht(301, 2));
    // One save of the 30 trainees: microseconds from save() to the panel's "saved", or -1.
    // atSave, when given, runs right before the save starts.
    const auto saveUs = [&](int *requests, const std::function<void()> &atSave = {}) -> qint64 {
        // The step is entered anew for each save, so that each one runs the full chain with a
        // moment of its own and not a retry.
        if (!AssessFixture::enter(*panel, trainees, AssessFixture::opdracht(301, 2)))
            return -1;
        panel->setAttendance(true);
        panel->selectEvaluatie(0);
        QTest::qWait(5);
        events.clear();
        // Read after the entry of the step has settled, so its own requests do not count as part
        // of the save.
        const int posts = f.backend->postCount();
        // Runs after the count is read but before the timer starts, so preparing a recording is
        // not timed.
        if (atSave)
            atSave();
        QElapsedTimer t;
        t.start();
        panel->save();
        // Ends on the panel's own signal. Events with another name wake the loop, find saved()
        // still false and let it go on.
        if (!waitFor(panel.get(), &Component::namedEvent, [&] { return saved(); }))
            return -1;
        const qint64 us = t.nsecsElapsed() / 1000;
        *requests = f.backend->postCount() - posts;
        // The back-end shares the process: it keeps nothing of the save, so what grows is ours.
        f.backend->clearCalls();
        // Emptied outside the timed part, so that each save meets tables of the same size.
        for (const char *table :
             {"momenten", "moment_beoordelingen", "moment_statussen", "moment_evaluaties",
              "oefenmomenten", "beoordelingen", "statussen", "evaluaties"})
            f.backend->exec(QStringLiteral("DELETE FROM %1").arg(table));
        return us;
    };
    // The save's requests sent bare: each request of the save again as one block of echo calls
    // with the same arguments, through the same dispatcher to the same back-end, one after
    // another. What the save costs beyond them is the chain's own work and the back-end's
    // handling of the real operations.
    using Requests = QList<QList<List>>; // per request, the arguments of each call in it
    const auto record = [&](Requests *requests) {
        // Each request's calls reach the back-end together, and the next request waits for the
        // answer, so a check on every turn of the event loop sees them one by one.
        int posts = 0;
        qsizetype calls = 0;
        // With an interval of 0 it fires on each turn of the event loop, which is often enough to
        // catch requests that wait for each other.
        QTimer turn;
        turn.setInterval(0);
        connect(&turn, &QTimer::timeout, this, [&] {
            if (f.backend->postCount() == posts)
                return;
            posts = f.backend->postCount();
            const QList<KelvoranBackend::Call> all = f.backend->calls();
            QList<List> request;
            // Takes the calls added since the last look. If 1 was known and a block of 30 came in,
            // indexes 1 to 30 make up this request and the next starts at 31.
            for (qsizetype i = calls; i < all.size(); ++i)
                request << all[i].arguments;
            calls = all.size();
            *requests << request;
        });
        int count = 0;
        // The starting points are read inside atSave, after the step's entry, so that its requests
        // stay out of the recording.
        const qint64 us = saveUs(&count, [&] {
            posts = f.backend->postCount();
            calls = f.backend->calls().size();
            turn.start();
        });
        // If two requests had fallen within one turn they would have been recorded as one, and the
        // sizes would differ: such a recording is refused.
        return us > 0 && requests->size() == count;
    };
    const auto bareUs = [&](const Requests &requests) -> qint64 {
        KorvaneServiceDispatcher *dispatcher = KorvaneServiceDispatcher::getInstance();
        QElapsedTimer t;
        t.start();
        for (const QList<List> &request : requests) {
            QEventLoop loop;
            // The block's callback can outlive this round when the time limit ends it first. The
            // flag is therefore shared and the loop held by a guarded pointer, so a late answer
            // touches nothing that is gone.
            auto done = std::make_shared<bool>(false);
            const auto wake = [done, loop = QPointer<QEventLoop>(&loop)] {
                *done = true;
                if (loop)
                    loop->quit();
            };
            // The calls up to endBlock() travel as one request, which repeats the way the save
            // grouped them.
            dispatcher->startBlock();
            for (const List &arguments : request)
                dispatcher->callServiceOperation(QStringLiteral("Galdrun"), QStringLiteral("echo"),
                                                 arguments);
            dispatcher->endBlock([wake](const QList<CallHandle> &) { wake(); },
                                 [](const FaultEvent &) {});
            QTimer::singleShot(10000, &loop, &QEventLoop::quit);
            // Starts the loop only when the answer is not in yet; quitting a loop before it runs
            // would have no effect.
            if (!*done)
                loop.exec();
            if (!*done)
                return -1;
        }
        return t.nsecsElapsed() / 1000;
    };

    int requests = 0;
    QVERIFY2(saveUs(&requests) > 0, "the first save did not end"); // opens the chain's channel
    // Kept apart for the report, since the first use of a channel adds a request of its own.
    const int firstRequests = requests;
    Requests sent;
    QVERIFY2(record(&sent), "the second save did not end, or its requests could not be told apart");
    QVERIFY2(bareUs(sent) > 0, "the bare requests did not all answer"); // warms the bare side
    // Adds up the calls over all requests of one save, for the report.
    qsizetype calls = 0;
    for (const QList<List> &request : sent)
        calls += request.size();
    // Read after the warm-up, so that memory taken once at first use does not pass for growth.
    const qint64 rssFirst = rssKb();
    QList<double> saves, bare, ratios;
    QList<int> counts;
    // Runs 19 times, an odd number, so each median is a value that was really measured.
    for (int i = 1; i < 20; ++i) {
        qint64 s = -1, b = -1;
        // The side that goes first alternates, so that a machine growing slower or faster during
        // the run does not favour one of them.
        if (i % 2) {
            s = saveUs(&requests);
            b = bareUs(sent);
        } else {
            b = bareUs(sent);
            s = saveUs(&requests);
        }
        QVERIFY2(s > 0, "a save did not end");
        QVERIFY2(b > 0, "the bare requests did not all answer");
        counts << requests;
        saves << s / 1000.0;
        bare << b / 1000.0;
        // Divides two times from the same round, which cancels most of what the machine's load
        // adds to both.
        ratios << double(s) / double(b);
    }
    const qint64 rssLast = rssKb();
    // rssKb() gives -1 when it cannot read the number, and a growth figure from that would mean
    // nothing.
    QVERIFY2(rssFirst > 0 && rssLast > 0, "RSS cannot be read");
    // The report says "every save" when all 19 rounds took 3 requests, otherwise "varies".
    qInfo("save of 30 trainees: %d requests of %lld calls in all (%s), median %.2f ms; the same "
          "requests sent "
          "bare median %.2f ms; median of %lld per-round ratios %.2f",
          counts.value(0), qlonglong(calls), counts == QList<int>(19, 3) ? "every save" : "varies",
          median(saves), median(bare), qlonglong(ratios.size()), median(ratios));
    qInfo("the first save: %d requests (a channel's first use adds its ping)", firstRequests);
    qInfo(
        "RSS after the first save %lld kB, after 20 saves and their bare rounds %lld kB: %+.2f %%",
        rssFirst, rssLast, 100.0 * (rssLast - rssFirst) / rssFirst);
    // The moment call, the first block and the second block make three requests, however many
    // trainees there are. Times and memory are reported without a bound; the number of requests is
    // what this test holds fixed.
    QCOMPARE(counts.value(0), 3);
}

QTEST_MAIN(TestSaveChain)
#include "tst_savechain.moc"
