// The assessment panel, its trainee and media rows and the remark and cancel callouts: the rules
// with tables of their own, the update pass and the controls on the shared trainee records, and
// the look in every state, with screenshots beside the test executable.

#include "alert.h"
#include "assessmentqml.h"
#include "assets.h"
#include "beoordelenrows.h"
#include "kitqml.h"
#include "shellqml.h"
#include "tst_beoordelen_fixture.h"
#include "utils.h"

#include <QAccessible>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickView>

#include "accessibility.h"
#include "quickitems.h"

// Panel tests usually get their panel from open(), change the trainee records, which panel and
// rows share with the test, and read back the records, the panel's values and `events`. Back-end,
// tenant parameters and alert are shared between the tests, so what one test changes there has to
// be put back for the next.
class TestBeoordelen : public QObject
{
    Q_OBJECT

    AssessFixture f;
    // Types of the named events of the panel made by open(), in order. open() empties the list at
    // its end, so tests count from there.
    QStringList events;

    // Brings a panel into the assessment step and waits until its fetch of the tenant parameters
    // is over: the answer replaces the shared list, a failure opens the alert, and after 3 s the
    // wait ends either way. The events up to then are dropped, so that a test sees those of its
    // own actions.
    std::unique_ptr<Beoordelen> open(const List &trainees, const Record &opdracht)
    {
        // Taken before the panel exists. Taken later, it could already be the fetch's answer, and
        // the loop below would wait its full 3 s.
        const List before = LicenseParameters::parameters.toList();
        auto panel = std::make_unique<Beoordelen>();
        connect(panel.get(), &Component::namedEvent, this,
                [this](const QString &type) { events << type; });
        // Just a warning, as the panel is handed back all the same; the checks in the calling test
        // judge it.
        if (!AssessFixture::enter(*panel, trainees, opdracht))
            qWarning("the panel did not leave \"saving\"");
        // The panel's own fetch of the tenant parameters has answered (or failed).
        QElapsedTimer t;
        t.start();
        while (LicenseParameters::parameters.toList().isSame(before) && !Alert::shared()->isOpen()
               && t.elapsed() < 3000)
            QTest::qWait(5);
        QTest::qWait(20);
        events.clear();
        return panel;
    }

private slots:
    void initTestCase();
    void init();
    void cleanup();

    // Rules with a table each
    void mediaIcon_data();
    void mediaIcon();
    void pickerLists_data();
    void pickerLists();
    void cycleParameter_data();
    void cycleParameter();
    void evaluationMapping_data();
    void evaluationMapping();
    void userIdChoice_data();
    void userIdChoice();
    void stateByAssignment_data();
    void stateByAssignment();

    // The panel and its rows on the shared records
    void titleByTraineeCount();
    void resetsWithoutValuesChanged();
    void panelControlsWriteEveryTrainee();
    void rowEditsAndFollowsTheRecord();
    void calloutDismissKeepsRemarks();
    void mediaFaultHidesSectionAndTapOpens();
    void parametersFaultAlerts();

    // The look
    void screens_data();
    void screens();
    void lookDrivesThePanel();
    void panelControlsFollowTheRecords();
};

void TestBeoordelen::initTestCase()
{
    // Before f.start(), so that files written under the standard paths go to Qt's test locations
    // and not to the user's own.
    QStandardPaths::setTestModeEnabled(true);
    QVERIFY(f.start());
    registerShellQmlTypes();
    registerKitQmlTypes();
    registerAssessmentQmlTypes();
}

void TestBeoordelen::init()
{
    f.backend->clearScript();
    events.clear();
}

void TestBeoordelen::cleanup()
{
    // The alert is shared, and open() takes an open alert for a failed fetch, so one left open
    // would end the next test's wait too early.
    if (Alert::shared()->isOpen())
        Alert::shared()->close();
    QVERIFY2(f.uncaught.isEmpty(), qPrintable(f.uncaught.join('\n')));
}

// The rows set the order of the rules: a known type decides, otherwise the ending of the address,
// otherwise the question mark. An undefined Value() stands for a field that the record lacks.
void TestBeoordelen::mediaIcon_data()
{
    QTest::addColumn<Value>("mime");
    QTest::addColumn<Value>("url");
    QTest::addColumn<QString>("icon");
    QTest::newRow("pdf type wins over a docx address")
        << Value("application/pdf") << Value("http://x/a.docx") << "ImgPdf48";
    QTest::newRow("msword") << Value("application/msword") << Value() << "ImgDoc48";
    QTest::newRow("powerpoint") << Value("application/powerpoint") << Value("http://x/p.ppt")
                                << "ImgPpt48";
    QTest::newRow("jpeg") << Value("image/jpeg") << Value() << "ImgPhotoPortrait";
    QTest::newRow("png") << Value("image/png") << Value() << "ImgPhotoPortrait";
    QTest::newRow("gif") << Value("image/gif") << Value() << "ImgPhotoPortrait";
    // The type must match in its exact case, and this address has no ending to fall back on.
    QTest::newRow("type is case-sensitive")
        << Value("Application/PDF") << Value("http://x/a") << "ICON_QUESTION";
    QTest::newRow("other type, DOCX ending")
        << Value("application/octet-stream") << Value("http://x/Draaiboek.DOCX") << "ImgDoc48";
    QTest::newRow("pptx ending") << Value("application/vnd.ms-powerpoint")
                                 << Value("http://x/p.pptx") << "ImgPpt48";
    QTest::newRow("jpg ending") << Value() << Value("http://x/f.jpg") << "ImgPhotoPortrait";
    QTest::newRow("png ending") << Value() << Value("http://x/f.PNG") << "ImgPhotoPortrait";
    QTest::newRow("gif ending") << Value() << Value("http://x/f.gif") << "ImgPhotoPortrait";
    // As a type "image/jpeg" is known; as an ending "jpg" is, and "jpeg" is not.
    QTest::newRow("jpeg ending") << Value() << Value("http://x/f.jpeg") << "ICON_QUESTION";
    // The query counts as part of the ending, which is then "docx?v=2" and matches nothing.
    QTest::newRow("ending with a query")
        << Value() << Value("http://x/f.docx?v=2") << "ICON_QUESTION";
    QTest::newRow("no point") << Value("text/plain") << Value("http://localhost/bestand")
                              << "ICON_QUESTION";
    QTest::newRow("neither") << Value() << Value() << "ICON_QUESTION";
}

void TestBeoordelen::mediaIcon()
{
    QFETCH(Value, mime);
    QFETCH(Value, url);
    QFETCH(QString, icon);
    // The rule is checked by itself first, then once more through a row that gets the same values
    // in its data record.
    QCOMPARE(ListMediaRenderer::getMimeTypeIcon(mime, url), icon);
    ListMediaRenderer row;
    Record item{{"name", "Item"}};
    // Left out rather than set to undefined, so that the row meets a record without the field.
    if (!mime.isUndefined())
        item.set("mime_type", mime);
    if (!url.isUndefined())
        item.set("url", url);
    row.setProperty("data", QVariant::fromValue(Value(item)));
    QCOMPARE(row.icon(), Assets::picture(icon));
}

// An empty text means opposite things in the two parameters: every type, but no location.
void TestBeoordelen::pickerLists_data()
{
    QTest::addColumn<QString>("typen");
    QTest::addColumn<QString>("lokaties");
    QTest::addColumn<QList<int>>("typeIds");
    QTest::addColumn<QStringList>("locations");
    QList<int> all;
    for (int i = 1; i <= 21; ++i)
        all << i;
    QTest::newRow("empty: all types, no location") << ""
                                                   << "" << all << QStringList();
    QTest::newRow("sample tenant")
        << "1,4,6,13"
        << "Kazerne Noord,Oefencentrum De Vlamtoren,Buitenterrein" << QList<int>{1, 4, 6, 13}
        << QStringList{"Kazerne Noord", "Oefencentrum De Vlamtoren", "Buitenterrein"};
    // "13,12" comes out as 12, 13, since the types keep the table's order. Of the locations the
    // empty parts drop out, while the blanks around " Buitenterrein " stay.
    QTest::newRow("table order, empty parts, no trimming")
        << "13,12"
        << ",Kazerne Noord,, Buitenterrein ," << QList<int>{12, 13}
        << QStringList{"Kazerne Noord", " Buitenterrein "};
    // " 13" is not empty, so it doesn't mean all types, and with its blank it equals no id: no
    // type is left. A lone "," splits into empty parts, so there is no location either.
    QTest::newRow("a leading blank matches no type") << " 13"
                                                     << "," << QList<int>() << QStringList();
}

void TestBeoordelen::pickerLists()
{
    QFETCH(QString, typen);
    QFETCH(QString, lokaties);
    QFETCH(QList<int>, typeIds);
    QFETCH(QStringList, locations);
    auto panel = open(AssessFixture::trainees(1), AssessFixture::opdracht(301, 1));
    // Set after open(), since the panel's own fetch replaces the parameters and would undo an
    // earlier change.
    LicenseParameters::set(1603, typen);
    LicenseParameters::set(1604, lokaties);
    // The pickers are filled by the media answer of the next assignment.
    QVERIFY(AssessFixture::enter(*panel, panel->userData(), AssessFixture::opdracht(302, 1)));
    QList<int> ids;
    for (const Value &t : panel->momentTypen().items())
        ids << t["id"].toInt();
    QCOMPARE(ids, typeIds);
    QStringList shown;
    for (const Value &l : panel->locaties().items()) {
        QCOMPARE(l["id"].toString(), l["label"].toString());
        shown << l["label"].toString();
    }
    QCOMPARE(shown, locations);
    // The parameters are shared, and later tests count on the sample tenant's 4 types and 3
    // locations.
    LicenseParameters::set(1603, "1,4,6,13");
    LicenseParameters::set(1604, "Kazerne Noord,Oefencentrum De Vlamtoren,Buitenterrein");
}

// A parameter that is missing or holds no number counts as 0, and a fraction is cut, not rounded:
// "12.7" gives 12.
void TestBeoordelen::cycleParameter_data()
{
    QTest::addColumn<Value>("parameter");
    QTest::addColumn<int>("cycle");
    QTest::newRow("missing") << Value() << 0;
    QTest::newRow("empty") << Value("") << 0;
    QTest::newRow("zero") << Value("0") << 0;
    QTest::newRow("no number") << Value("x") << 0;
    QTest::newRow("twelve") << Value("12") << 12;
    QTest::newRow("a fraction is cut") << Value("12.7") << 12;
}

void TestBeoordelen::cycleParameter()
{
    QFETCH(Value, parameter);
    QFETCH(int, cycle);
    QCOMPARE(SaveChain::cycleId(parameter), cycle);
}

// The record's values are 3 for V, 2 for X and 1 for no choice. A bar that is cleared leaves null,
// and that is sent as 1, like 0.
void TestBeoordelen::evaluationMapping_data()
{
    QTest::addColumn<Value>("beoordeling");
    QTest::addColumn<int>("sent");
    QTest::newRow("V") << Value(3) << 3;
    QTest::newRow("X") << Value(2) << 2;
    QTest::newRow("none") << Value(1) << 1;
    QTest::newRow("cleared bar") << Value::null() << 1;
    QTest::newRow("zero") << Value(0) << 1;
}

void TestBeoordelen::evaluationMapping()
{
    QFETCH(Value, beoordeling);
    QFETCH(int, sent);
    QCOMPARE(SaveChain::evaluatieOf(beoordeling), sent);
}

// An id that is 0, empty, null or absent counts as none, and the trainee's entity_id goes in its
// place: 5001 here.
void TestBeoordelen::userIdChoice_data()
{
    QTest::addColumn<Value>("userId");
    QTest::addColumn<int>("sent");
    QTest::newRow("user id") << Value(1001) << 1001;
    QTest::newRow("zero: entity") << Value(0) << 5001;
    QTest::newRow("empty: entity") << Value("") << 5001;
    QTest::newRow("null: entity") << Value::null() << 5001;
    QTest::newRow("absent: entity") << Value() << 5001;
}

void TestBeoordelen::userIdChoice()
{
    QFETCH(Value, userId);
    QFETCH(int, sent);
    Record trainee{{"entity_id", 5001}};
    if (!userId.isUndefined())
        trainee.set("user_id", userId);
    QCOMPARE(SaveChain::userIdOf(trainee).toInt(), sent);
}

// 2, as number or text, gives the state with the evaluation bar; other values and a missing one
// fall to "results".
void TestBeoordelen::stateByAssignment_data()
{
    QTest::addColumn<Value>("op");
    QTest::addColumn<QString>("state");
    QTest::newRow("achieved") << Value(2) << "beoordeling";
    QTest::newRow("achieved as text") << Value("2") << "beoordeling";
    QTest::newRow("practised") << Value(1) << "results";
    QTest::newRow("other") << Value(7) << "results";
    QTest::newRow("missing") << Value() << "results";
}

void TestBeoordelen::stateByAssignment()
{
    QFETCH(Value, op);
    QFETCH(QString, state);
    Record opdracht = AssessFixture::opdracht(301, 1);
    if (op.isUndefined())
        opdracht.remove("beoordeling_op");
    else
        opdracht.set("beoordeling_op", op);
    auto panel = open(AssessFixture::trainees(2), opdracht);
    QCOMPARE(panel->state(), state);
    QCOMPARE(panel->rowState(), state);
}

void TestBeoordelen::titleByTraineeCount()
{
    auto panel = open(AssessFixture::trainees(1), AssessFixture::opdracht(301, 2));
    // With a single trainee the title starts with the name; with more there is no one name to
    // give.
    QCOMPARE(panel->title(), QString("J. Jan Jansen - Manschap A - OK-301 beoordelen"));
    panel->setUserData(AssessFixture::trainees(3));
    // The new list is worked in by a later update pass, so the title is waited for.
    QTRY_COMPARE_WITH_TIMEOUT(panel->title(), QString("Manschap A - OK-301 beoordelen"), 1000);
}

void TestBeoordelen::resetsWithoutValuesChanged()
{
    const List trainees = AssessFixture::trainees(3);
    auto panel = open(trainees, AssessFixture::opdracht(301, 2));
    // open() has entered the step, which wrote the start values into the test's own records: the
    // panel works on the records themselves, not on copies.
    for (const Value &t : trainees.items()) {
        QCOMPARE(t["beoordeling"].toInt(), 1);
        QCOMPARE(t["behandeld"].toBool(), false);
        QCOMPARE(t["opmerking"].toString(), QString());
    }
    // Four changes in one go are gathered into one event by the update pass. Announced one by one,
    // they would leave several "valuesChanged" in the list and the comparison would fail.
    panel->setAttendance(true);
    panel->selectEvaluatie(1);
    panel->selectType(0);
    panel->selectLocatie(0);
    QTRY_COMPARE_WITH_TIMEOUT(events, QStringList{"valuesChanged"}, 1000);
    QCOMPARE(panel->typeStyle(), QString("selected"));

    // A new trainee list resets its trainees and says nothing; pickers and the moment stay.
    const List others = AssessFixture::trainees(2);
    others.at(0).toRecord().set("behandeld", true);
    events.clear();
    panel->setUserData(others);
    QTest::qWait(30);
    QCOMPARE(others.at(0)["behandeld"].toBool(), false);
    QVERIFY(events.isEmpty());
    QCOMPARE(panel->typeCaption(), QString("Oefenen"));

    // Entering the step again: every trainee and every picker back to the start.
    panel->setUserData(trainees);
    QVERIFY(AssessFixture::enter(*panel, trainees, AssessFixture::opdracht(301, 2)));
    QCOMPARE(trainees.at(0)["behandeld"].toBool(), false);
    QCOMPARE(trainees.at(0)["beoordeling"].toInt(), 1);
    QCOMPARE(panel->typeCaption(), QString("Selecteer.."));
    QCOMPARE(panel->locatieCaption(), QString("Selecteer.."));
    QCOMPARE(panel->typeStyle(), QString());
    QCOMPARE(panel->evaluatieIndex(), -1);
    QVERIFY(!panel->attendance());
    QVERIFY(!events.contains("valuesChanged"));
    // Two new lists and a new assignment since the clearing, yet one "loading".
    QCOMPARE(events.filter("loading").size(), 1);
}

void TestBeoordelen::panelControlsWriteEveryTrainee()
{
    const List trainees = AssessFixture::trainees(3);
    auto panel = open(trainees, AssessFixture::opdracht(301, 2));
    ListUserBeoordelItemRenderer row;
    row.setPanel(panel.get());
    row.setData(trainees.at(1));
    QSignalSpy rebuilt(panel.get(), &Beoordelen::rowsRebuilt);
    // Index 0 is V, stored as 3; index 1 would be X, stored as 2.
    panel->selectEvaluatie(0);
    for (const Value &t : trainees.items())
        QCOMPARE(t["beoordeling"].toInt(), 3);
    QCOMPARE(row.evaluatieIndex(), 0);
    // One rebuild for the whole list, not one for each of the three trainees.
    QCOMPARE(rebuilt.count(), 1);
    // -1 takes the choice away and leaves null in the records, not the start value 1.
    panel->selectEvaluatie(-1);
    for (const Value &t : trainees.items())
        QVERIFY(t["beoordeling"].isNull());
    QCOMPARE(row.evaluatieIndex(), -1);
    panel->setAttendance(true);
    QVERIFY(row.behandeld());
    QTRY_COMPARE_WITH_TIMEOUT(events, QStringList{"valuesChanged"}, 1000);
}

void TestBeoordelen::rowEditsAndFollowsTheRecord()
{
    const List trainees = AssessFixture::trainees(2);
    auto panel = open(trainees, AssessFixture::opdracht(301, 2));
    ListUserBeoordelItemRenderer row;
    row.setPanel(panel.get());
    row.setData(trainees.at(0));
    QVERIFY(row.record().isSame(trainees.at(0).toRecord())); // the record itself, not a copy
    QCOMPARE(row.name(), QString("J. Jan Jansen"));

    row.tapEvaluatie(1);
    QCOMPARE(trainees.at(0)["beoordeling"].toInt(), 2);
    QTRY_COMPARE_WITH_TIMEOUT(events, QStringList{"valuesChanged"}, 1000);
    // Tapping the chosen button again takes the choice back: the record goes from 2 to null.
    row.tapEvaluatie(1);
    QVERIFY(trainees.at(0)["beoordeling"].isNull());
    row.setBehandeld(true);
    QVERIFY(trainees.at(0)["behandeld"].toBool());
    // One event for the first tap, one more for the second tap and the switch together.
    QTRY_COMPARE_WITH_TIMEOUT(events.size(), 2, 1000);

    // Changes made elsewhere show in the row.
    trainees.at(0).toRecord().set("beoordeling", 3);
    // Read without waiting: the row hears of the change from the record itself. The 1 set below is
    // no choice, so the index goes back to -1.
    QCOMPARE(row.evaluatieIndex(), 0);
    trainees.at(0).toRecord().set("beoordeling", 1);
    QCOMPARE(row.evaluatieIndex(), -1);
}

// The callouts report through closed(), with a bool and a value. done() sends the choice as a
// record; dismiss() sends null, and then nothing is written. The steps build on each other: each
// starts from the remarks that the one before left.
void TestBeoordelen::calloutDismissKeepsRemarks()
{
    const List trainees = AssessFixture::trainees(3);
    auto panel = open(trainees, AssessFixture::opdracht(301, 1));

    // The panel's callout opens empty; done gives every trainee the text.
    panel->openOpmerking();
    OpmerkingCallout *all = panel->opmerkingCallout();
    QVERIFY(all->isOpen());
    QCOMPARE(all->text(), QString());
    all->setText("Goed samengewerkt");
    QSignalSpy closed(all, &TextCallout::closed);
    all->done();
    QCOMPARE(closed.count(), 1);
    QCOMPARE(closed.at(0).at(0).toBool(), true);
    QCOMPARE(closed.at(0).at(1).value<Value>().toJsonText(),
             QByteArray(R"({"text":"Goed samengewerkt"})"));
    QCOMPARE(all->text(), QString()); // emptied after the close
    for (const Value &t : trainees.items())
        QCOMPARE(t["opmerking"].toString(), QString("Goed samengewerkt"));
    QCOMPARE(panel->opmerkingCaption(), QString("Ja"));

    // Closing it otherwise is no choice: remarks and caption stay.
    panel->openOpmerking();
    all->setText("iets anders");
    all->dismiss();
    QCOMPARE(closed.count(), 2);
    // Null, and not a record with an empty text: the empty text is a choice of its own, which
    // clears the remarks.
    QVERIFY(closed.at(1).at(1).value<Value>().isNull());
    QCOMPARE(trainees.at(2)["opmerking"].toString(), QString("Goed samengewerkt"));
    QCOMPARE(panel->opmerkingCaption(), QString("Ja"));

    // A row's callout shows the trainee's remark; dismissing keeps it, done with "" clears it.
    ListUserBeoordelItemRenderer row;
    row.setPanel(panel.get());
    row.setData(trainees.at(1));
    row.handleOpmerking();
    OpmerkingCallout *own = row.opmerkingCallout();
    // The trainee's remark is filled in after the opening, so it is waited for before the text is
    // changed; a late fill could otherwise overwrite the test's text.
    QTRY_COMPARE_WITH_TIMEOUT(own->text(), QString("Goed samengewerkt"), 1000);
    own->setText("Alleen voor Anna");
    own->dismiss();
    QCOMPARE(trainees.at(1)["opmerking"].toString(), QString("Goed samengewerkt"));
    row.handleOpmerking();
    QTRY_COMPARE_WITH_TIMEOUT(own->text(), QString("Goed samengewerkt"), 1000);
    own->setText("Alleen voor Anna");
    own->done();
    QCOMPARE(trainees.at(1)["opmerking"].toString(), QString("Alleen voor Anna"));
    QCOMPARE(trainees.at(0)["opmerking"].toString(), QString("Goed samengewerkt"));
    QCOMPARE(row.opmerkingCaption(), QString("Ja"));
    row.handleOpmerking();
    QTRY_COMPARE_WITH_TIMEOUT(own->text(), QString("Alleen voor Anna"), 1000);
    own->setText("");
    own->done();
    QCOMPARE(trainees.at(1)["opmerking"].toString(), QString());
    QCOMPARE(row.opmerkingCaption(), QString("Nee"));

    // The panel's done with an empty text empties every remark: "Nee".
    panel->openOpmerking();
    all->done();
    QCOMPARE(trainees.at(0)["opmerking"].toString(), QString());
    QCOMPARE(panel->opmerkingCaption(), QString("Nee"));

    // The cancel callout returns its choice only through done.
    AnnuleerCallout annuleer;
    QSignalSpy cancelled(&annuleer, &TextCallout::closed);
    annuleer.open();
    annuleer.setText("Geen oefenmateriaal");
    annuleer.dismiss();
    annuleer.open();
    // The text of the dismissed round is gone, so it can't slip into the next choice.
    QCOMPARE(annuleer.text(), QString());
    annuleer.done();
    QCOMPARE(cancelled.count(), 2);
    QVERIFY(cancelled.at(0).at(1).value<Value>().isNull());
    QCOMPARE(cancelled.at(1).at(1).value<Value>().toJsonText(),
             QByteArray(R"({"cancel":true,"cancel_text":""})"));
}

void TestBeoordelen::mediaFaultHidesSectionAndTapOpens()
{
    auto panel = open(AssessFixture::trainees(1), AssessFixture::opdracht(301, 1));
    QCOMPARE(panel->mediaElements().length(), 4);
    QVERIFY(panel->mediaVisible());
    QList<QUrl> opened;
    Utils::setUrlOpener([&opened](const QUrl &u) {
        opened << u;
        return true;
    });
    panel->openMedia(1);
    panel->openMedia(9); // no such row: nothing
    // Taken off before the checks below: a failing check leaves the function at once, and a later
    // opening would then write to a local list that is gone.
    Utils::setUrlOpener({});
    QCOMPARE(opened.size(), 1);
    QVERIFY(opened[0].toString().endsWith("/media/foto-opstelling.jpg"));

    // An assignment without media, then a failed query: the section hides, pickers still fill.
    QVERIFY(AssessFixture::enter(*panel, panel->userData(), AssessFixture::opdracht(302, 1)));
    QVERIFY(!panel->mediaVisible());
    f.backend->setFault("MediaService", "getElementFolders", "Server.Processing", "Mislukt", "", 1);
    QVERIFY(AssessFixture::enter(*panel, panel->userData(), AssessFixture::opdracht(301, 1)));
    QVERIFY(!panel->mediaVisible());
    // The pickers are filled when the media query ends, so a failed one must fill them too: 3
    // locations and the types 1, 4, 6 and 13.
    QCOMPARE(panel->locaties().length(), 3);
    QCOMPARE(panel->momentTypen().length(), 4);
}

void TestBeoordelen::parametersFaultAlerts()
{
    // Scripted before the panel exists, since the panel fetches the parameters by itself while
    // open() runs.
    f.backend->setFault("Galdrun", "getLicenseParameters", "Server.Processing", "Mislukt", "", 1);
    auto panel = open(AssessFixture::trainees(1), AssessFixture::opdracht(301, 1));
    QTRY_VERIFY_WITH_TIMEOUT(Alert::shared()->isOpen(), 2000);
    QCOMPARE(Alert::shared()->title(), QString("Instelling fout"));
    QCOMPARE(
        Alert::shared()->message(),
        QString(
            "Licentie instellingen konden niet worden opgehaald, u kunt geen beoordeling doen."));
    // The login's parameters stay in use.
    QCOMPARE(LicenseParameters::get(1601), QString("12"));
}

// ---- the look -----------------------------------------------------------------------------------

struct PanelWindow
{
    // The view holds a bare pointer to the panel. The tests declare the window after the panel, so
    // that it is destroyed first.
    std::unique_ptr<QQuickView> view;
    // Loads the panel's own QML and waits until the window is on screen. When the QML can't load,
    // its errors go out as warnings and the result is false.
    bool show(Beoordelen *panel, int w, int h)
    {
        view = std::make_unique<QQuickView>();
        view->engine()->addImportPath(QStringLiteral("qrc:/"));
        view->setResizeMode(QQuickView::SizeRootObjectToView);
        // Must come before setSource(), which creates the root object with these properties; set
        // later, the screen would start without a panel.
        view->setInitialProperties({{"panel", QVariant::fromValue(panel)}});
        view->setSource(QUrl(QString::fromLatin1(Beoordelen::uiUrl())));
        if (!view->rootObject()) {
            for (const auto &e : view->errors())
                qWarning().noquote() << e.toString();
            return false;
        }
        view->resize(w, h);
        view->show();
        return QTest::qWaitForWindowExposed(view.get());
    }
    QQuickItem *find(const QString &name) const { return findItem(view->contentItem(), name); }
    // Gives the drawing 120 ms to settle, then writes a picture such as
    // beoordelen-saving-360x640.png next to the executable. False when there is no picture or it
    // can't be saved.
    bool shoot(const QString &name)
    {
        QTest::qWait(120);
        const QImage shot = view->grabWindow();
        return !shot.isNull()
            && shot.save(QCoreApplication::applicationDirPath() + "/beoordelen-" + name + ".png");
    }
};

void TestBeoordelen::screens_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::newRow("360x640") << 360 << 640;
    QTest::newRow("1024x768") << 1024 << 768;
}

// One run through the states, each part going on from what the part before left: saving, results,
// the evaluation with both callouts, the fault, back to the entries, and the retry that succeeds.
// Moving a part changes what the later ones find.
void TestBeoordelen::screens()
{
    QFETCH(int, width);
    QFETCH(int, height);
    const QString size = QStringLiteral("%1x%2").arg(width).arg(height);
    const List trainees = AssessFixture::trainees(3);
    // Holds the media answer back for 400 ms, so that the panel stays in "saving" long enough for
    // a picture. open() is no use here, as it waits until "saving" is over.
    f.backend->setDelay("MediaService", "getElementFolders", 400);
    auto panel = std::make_unique<Beoordelen>();
    panel->setUserData(trainees);
    panel->setOpdrachtData(AssessFixture::opdracht(301, 1));
    PanelWindow w;
    QVERIFY(w.show(panel.get(), width, height));
    QVERIFY(w.find("busy_indicator")->isVisible());
    QVERIFY(w.shoot("saving-" + size));
    QTRY_COMPARE_WITH_TIMEOUT(panel->state(), Beoordelen::STATE_RESULTS, 3000);
    f.backend->clearScript();
    QTRY_VERIFY_WITH_TIMEOUT(w.find("grp_media")->isVisible(), 1000);
    QVERIFY(!w.find("bbBeoordeling")->isVisible());
    QVERIFY(w.shoot("results-" + size));

    // Assessed on achievement, with values entered.
    QVERIFY(AssessFixture::enter(*panel, trainees, AssessFixture::opdracht(301, 2)));
    // Written after enter(), which puts the trainees back to the start. The three cover present
    // with V, absent with X, and present without a choice, which the fault screen shows as text
    // further down.
    trainees.at(0).toRecord().set("behandeld", true);
    trainees.at(0).toRecord().set("beoordeling", 3);
    trainees.at(1).toRecord().set("beoordeling", 2);
    trainees.at(2).toRecord().set("behandeld", true);
    trainees.at(0).toRecord().set("opmerking", "Goede inzet");
    // Index 2 is the third of the types 1, 4, 6 and 13, shown as "Toetsen"; index 1 is the second
    // location.
    panel->selectType(2);
    panel->selectLocatie(1);
    QTest::qWait(50);
    QVERIFY(w.find("bbBeoordeling")->isVisible());
    QVERIFY(w.shoot("beoordeling-" + size));
    // Scrolled down to the trainees' rows.
    QQuickItem *content = w.find("content");
    // The end of the content, but not below 0: content 1000 high in a view of 640 scrolls to 360,
    // and content that fits stays at 0.
    content->setProperty(
        "contentY", qMax(0.0, content->property("contentHeight").toDouble() - content->height()));
    QVERIFY(w.shoot("beoordeling-rijen-" + size));
    content->setProperty("contentY", 0);

    // The panel's remark callout at its button, and a row's callout with the trainee's remark.
    panel->openOpmerking(w.find("call_opmerkingen"));
    // The item may not exist yet right after the opening, so it is tested for null before it is
    // asked for its visibility.
    QTRY_VERIFY(panel->opmerkingCallout()->item()
                && panel->opmerkingCallout()->item()->isVisible());
    panel->opmerkingCallout()->setText("Let op de opstelling bij de ingang");
    QVERIFY(w.shoot("opmerking-" + size));
    // Dismissed, so the text typed for the picture reaches no record: row 1 must still read "Geen
    // opmerking" below.
    panel->opmerkingCallout()->dismiss();

    // The cancel callout, as the home view opens it at its cancel button.
    AnnuleerCallout annuleer;
    annuleer.open(w.find("title"));
    QTRY_VERIFY(annuleer.item() && annuleer.item()->isVisible());
    annuleer.setText("Oefening afgebroken wegens een uitruk");
    QVERIFY(w.shoot("annuleer-" + size));
    annuleer.dismiss();

    // A fault: its text with every entered value below it, and the way forward.
    f.backend->setFault("OefenmomentenService", "setOefenkaartDeelnemersEvaluaties",
                        "Server.Processing", "Opslaan mislukt",
                        "De database is tijdelijk niet bereikbaar", 1);
    panel->save();
    QTRY_COMPARE_WITH_TIMEOUT(panel->state(), Beoordelen::STATE_FAULT, 5000);
    QVERIFY(w.find("lbl_fault")->isVisible());
    QVERIFY(w.find("retryButton")->isVisible());
    QVERIFY(w.find("userRow2")->isVisible());
    // What will be sent again: the type and location as text, each trainee's remark itself.
    QCOMPARE(w.find("typeStored")->property("text").toString(), QString("Toetsen"));
    QCOMPARE(w.find("locatieStored")->property("text").toString(),
             QString("Oefencentrum De Vlamtoren"));
    QVERIFY(!w.find("inpType")->isVisible());
    // Rows use the same object names for their parts, so the search starts in the row; from the
    // window it could hit another one.
    QCOMPARE(findItem(w.find("userRow0"), "opmerkingText")->property("text").toString(),
             QString("Opmerking: Goede inzet"));
    QCOMPARE(findItem(w.find("userRow1"), "opmerkingText")->property("text").toString(),
             QString("Geen opmerking"));
    QVERIFY(!findItem(w.find("userRow0"), "call_opmerkingen")->isVisible());
    // Present or not and the evaluation as text too, in place of the switches and V/X bars.
    QCOMPARE(findItem(w.find("userRow0"), "valuesText")->property("text").toString(),
             QString("Aanwezig  ·  Beoordeling: V"));
    QCOMPARE(findItem(w.find("userRow1"), "valuesText")->property("text").toString(),
             QString("Niet aanwezig  ·  Beoordeling: X"));
    QCOMPARE(findItem(w.find("userRow2"), "valuesText")->property("text").toString(),
             QString("Aanwezig  ·  Geen beoordeling"));
    QVERIFY(!findItem(w.find("userRow0"), "toggleStatus")->isVisible());
    QVERIFY(!findItem(w.find("userRow0"), "bbBeoordeling")->isVisible());
    QVERIFY(w.shoot("fault-" + size));

    // Back to the entries: the moment holds its type and location, so they show as text.
    QMetaObject::invokeMethod(w.find("backButton"), "clicked");
    QCOMPARE(panel->state(), Beoordelen::STATE_BEOORDELING);
    QVERIFY(w.find("typeStored")->isVisible());
    QVERIFY(!w.find("inpType")->isVisible());
    QVERIFY(!w.find("inpLocatie")->isVisible());
    QVERIFY(findItem(w.find("userRow0"), "call_opmerkingen")->isVisible());
    QVERIFY(w.shoot("terug-naar-invoer-" + size));
    // The first fault is used up by the first save. It is scripted again for this one, and the
    // retry after it, which meets no fault, succeeds.
    f.backend->setFault("OefenmomentenService", "setOefenkaartDeelnemersEvaluaties",
                        "Server.Processing", "Opslaan mislukt",
                        "De database is tijdelijk niet bereikbaar", 1);
    panel->save();
    QTRY_COMPARE_WITH_TIMEOUT(panel->state(), Beoordelen::STATE_FAULT, 5000);
    QMetaObject::invokeMethod(w.find("retryButton"), "clicked");
    QTRY_COMPARE_WITH_TIMEOUT(panel->state(), Beoordelen::STATE_RESULTS, 5000);
    QCOMPARE(trainees.at(0)["beoordeling"].toInt(), 3);
}

void TestBeoordelen::lookDrivesThePanel()
{
    const List trainees = AssessFixture::trainees(3);
    auto panel = open(trainees, AssessFixture::opdracht(301, 2));
    PanelWindow w;
    QVERIFY(w.show(panel.get(), 360, 640));

    // Every control carries a name and role for assistive technology, and presses through it.
    QList<QQuickItem *> stack{w.view->contentItem()};
    int buttons = 0;
    // Walks the item tree from the top. The children go on the stack before the item itself is
    // judged, so controls inside plain items are found.
    while (!stack.isEmpty()) {
        QQuickItem *it = stack.takeLast();
        stack << it->childItems();
        if (!it->isVisible())
            continue;
        // A Controls button, or one of the kit's own that presses or toggles (by its role).
        QAccessibleInterface *a = QAccessible::queryAccessibleInterface(it);
        // The kit's own controls are not Controls buttons, so they are known by their accessible
        // role.
        const bool kitControl = a && !it->inherits("QQuickAbstractButton")
            && (a->role() == QAccessible::Button || a->role() == QAccessible::CheckBox);
        if (!it->inherits("QQuickAbstractButton") && !kitControl)
            continue;
        QVERIFY(a);
        QVERIFY2(!a->text(QAccessible::Name).isEmpty(), qPrintable(it->objectName()));
        QVERIFY2(a->actionInterface()
                     && a->actionInterface()->actionNames().contains(
                         QAccessibleActionInterface::pressAction()),
                 qPrintable(it->objectName()));
        ++buttons;
    }
    // Guards against a walk that finds too little and passes without having checked much.
    QVERIFY(buttons >= 12);
    QQuickItem *remark = w.find("call_opmerkingen");
    QVERIFY(remark);
    // Pressed through the accessible action, as a screen reader does, not by calling clicked.
    QAccessible::queryAccessibleInterface(remark)->actionInterface()->doAction(
        QAccessibleActionInterface::pressAction());
    QTRY_VERIFY(panel->opmerkingCallout() && panel->opmerkingCallout()->item());
    QQuickItem *callout = panel->opmerkingCallout()->item();
    QQuickItem *area = findItem(callout, "txt_opmerkingen");
    QVERIFY(area);
    // Goes in through the QML text field, so this also checks that the field hands its text to the
    // callout.
    area->setProperty("text", "Via het scherm");
    QMetaObject::invokeMethod(findItem(callout, "done"), "clicked");
    QCOMPARE(trainees.at(2)["opmerking"].toString(), QString("Via het scherm"));
    QCOMPARE(area->property("text").toString(), QString());
    // After use the button reads "Ja", or "Nee" for an empty remark.
    QCOMPARE(remark->property("text").toString(), QString("Ja"));
    QCOMPARE(QAccessible::queryAccessibleInterface(remark)->text(QAccessible::Name),
             QString("Opmerking voor allen: Ja"));
    QMetaObject::invokeMethod(remark, "clicked");
    QMetaObject::invokeMethod(findItem(callout, "done"), "clicked");
    QCOMPARE(remark->property("text").toString(), QString("Nee"));

    // A row's attendance switch and its V/X bar write the record.
    QQuickItem *row = w.find("userRow1");
    QVERIFY(row);
    QQuickItem *toggle = findItem(row, "toggleStatus");
    QMetaObject::invokeMethod(toggle, "toggle");
    QMetaObject::invokeMethod(toggle, "toggled");
    QVERIFY(trainees.at(1)["behandeld"].toBool());
    QQuickItem *x = findItem(row, "barButton1");
    QVERIFY(x);
    QMetaObject::invokeMethod(x, "clicked");
    QCOMPARE(trainees.at(1)["beoordeling"].toInt(), 2);
    QTRY_VERIFY_WITH_TIMEOUT(x->property("selectedButton").toBool(), 1000);

    // The type pop-over.
    QMetaObject::invokeMethod(w.find("inpType"), "clicked");
    QTRY_VERIFY(w.find("bar_typen"));
    panel->selectType(3);
    QCOMPARE(w.find("inpType")->property("text").toString(), QString("Praktijktoets"));
    QTRY_VERIFY_WITH_TIMEOUT(events.contains("valuesChanged"), 1000);

    // A tenant without locations: the location pop-over, named, says so.
    LicenseParameters::set(1604, "");
    // The pickers are filled when the step is entered, so the parameter is emptied first and
    // assignment 302 then brings the panel in anew.
    QVERIFY(AssessFixture::enter(*panel, trainees, AssessFixture::opdracht(302, 2)));
    QVERIFY(a11y::press(QAccessible::queryAccessibleInterface(w.find("inpLocatie"))));
    QStringList popover;
    QTRY_VERIFY_WITH_TIMEOUT(
        [&] {
            // The function runs again on each try, so texts found in an earlier try must go.
            popover.clear();
            bool open = false;
            for (const a11y::Node &n : a11y::nodes(w.view.get())) {
                open = open
                    || (n.role == QAccessible::Dialog && n.name == QLatin1String("Locatie kiezen"));
                if (n.role == QAccessible::StaticText)
                    popover << n.name;
            }
            return open;
        }(),
        1000);
    QVERIFY(popover.contains("Geen locaties ingesteld"));
    LicenseParameters::set(1604, "Kazerne Noord,Oefencentrum De Vlamtoren,Buitenterrein");
}

void TestBeoordelen::panelControlsFollowTheRecords()
{
    const List trainees = AssessFixture::trainees(2);
    auto panel = open(trainees, AssessFixture::opdracht(301, 2));
    PanelWindow w;
    QVERIFY(w.show(panel.get(), 360, 640));
    // The switch and the V/X bar for all trainees sit before the trainees' rows.
    QQuickItem *all = findItem(w.find("grp_beoordelen"), "toggleStatus");
    // Looks the part up on each call, since rows can be rebuilt and a kept pointer could then
    // point to a deleted item.
    auto rowPart = [&](int row, const char *name) {
        return findItem(w.find(QStringLiteral("userRow%1").arg(row)), name);
    };
    auto on = [](QQuickItem *toggle) { return toggle->property("checked").toBool(); };

    // A flip of the drawn switch: every trainee present.
    QMetaObject::invokeMethod(all, "toggle");
    // The records are written at once; the row's switch below follows later and is waited for.
    QVERIFY(trainees.at(0)["behandeld"].toBool() && trainees.at(1)["behandeld"].toBool());
    QVERIFY(on(all) && panel->attendance());
    QTRY_VERIFY(on(rowPart(1, "toggleStatus")));
    // One trainee off in its row: not everyone is present any more; on again: everyone is.
    QMetaObject::invokeMethod(rowPart(1, "toggleStatus"), "toggle");
    QVERIFY(!trainees.at(1)["behandeld"].toBool());
    // The panel's switch stands for "everyone present", worked out from the records: one absent
    // trainee turns it off.
    QVERIFY(!on(all));
    QMetaObject::invokeMethod(rowPart(1, "toggleStatus"), "toggle");
    QVERIFY(on(all));
    // The row's switch, flipped by hand, still follows the panel's.
    QMetaObject::invokeMethod(all, "toggle");
    // A flip by hand could cut the row's switch loose from its record; it would then stay on here.
    QVERIFY(!on(rowPart(1, "toggleStatus")));
    QMetaObject::invokeMethod(all, "toggle");
    QVERIFY(on(rowPart(1, "toggleStatus")));

    // "V" for all, then "X" for one in its row: the bar for all shows no choice.
    panel->selectEvaluatie(0);
    QCOMPARE(panel->evaluatieIndex(), 0);
    QTRY_VERIFY(rowPart(1, "barButton1"));
    QMetaObject::invokeMethod(rowPart(1, "barButton1"), "clicked");
    QCOMPARE(trainees.at(1)["beoordeling"].toInt(), 2);
    // The records now hold 3 and 2, which have no choice in common, so -1. Back at 3 and 3, the
    // index is 0 again.
    QCOMPARE(panel->evaluatieIndex(), -1);
    QMetaObject::invokeMethod(rowPart(1, "barButton0"), "clicked");
    QCOMPARE(panel->evaluatieIndex(), 0);

    // Entering the step for another assignment: nobody present, and the switch says so.
    QVERIFY(AssessFixture::enter(*panel, trainees, AssessFixture::opdracht(302, 2)));
    QVERIFY(!trainees.at(0)["behandeld"].toBool());
    QVERIFY(!panel->attendance());
    QTRY_VERIFY(!on(all));
    QCOMPARE(panel->evaluatieIndex(), -1);

    // Without trainees nobody can be present.
    panel->setUserData(List());
    panel->validateNow();
    QMetaObject::invokeMethod(all, "toggle");
    QVERIFY(!panel->attendance());
    // The flip is taken back: "everyone present" does not hold for an empty list, and the drawn
    // switch must show that.
    QVERIFY(!on(all));
}

// Unlike a guiless main, this one makes the GUI application that QQuickView needs.
QTEST_MAIN(TestBeoordelen)
#include "tst_beoordelen.moc"
