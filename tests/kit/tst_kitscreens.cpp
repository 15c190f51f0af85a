/*
 * Plays the user of the people, picture and document screens: the tests push a screen, call its
 * handlers or click in the window, then check the record, the view on top or what a fake was asked
 * to do. One search session supplies the navigator and the back-end, and one window mirrors the
 * navigator in a StackView; both last for the whole run. They are wired together once before the
 * first test, while the session, the number of cameras and the window size are reset before each
 * one. Cameras, web view, URL opener and clock are replaced through process-wide hooks, so a test
 * that swaps one has to put it back.
 */
#include "camera/camera.h"
#include "documentscreens.h"
#include "peoplescreens.h"
#include "picturescreens.h"
#include "runtime/clock.h"
#include "webview/webengineview.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include "kitfixture.h"
#include "searchfixture.h"

namespace {

// A scripted camera: frames of a given colour on request, a failure on request.
class TestCamera : public CameraSource
{
public:
    using CameraSource::CameraSource;
    // Notes what the screen asked for and delivers a first frame at once, so a test has a picture
    // without waiting. The size asked does not shape the frame, which stays 320 by 240.
    void start(const QSize &size, int fps, int quality) override
    {
        asked = size;
        askedFps = fps;
        askedQuality = quality;
        active = true;
        deliver(Qt::darkCyan);
    }
    void stop() override { active = false; }
    bool isActive() const override { return active; }
    QSize size() const override { return QSize(320, 240); }
    QImage frame() const override { return current; }
    // The image is stored before the signal goes out, so a listener that calls frame() from its
    // slot gets the new picture and not the previous one.
    void deliver(const QColor &colour)
    {
        current = QImage(320, 240, QImage::Format_RGB32);
        current.fill(colour);
        emit frameChanged();
    }
    // Only sends the signal: active and current keep their values. If the screen then reports its
    // camera off and its frame null, that is the screen's own doing.
    void fail(const QString &reason) { emit failed(reason); }
    // What the last start() was given; the tests compare these with the view's size and the
    // expected rate and quality.
    QSize asked;
    int askedFps = 0, askedQuality = 0;
    bool active = false;
    QImage current;
};

} // namespace

// The people, picture and document screens pushed through the navigator, drawn offscreen.
class TestKitScreens : public QObject
{
    Q_OBJECT

    SearchSession session;
    // Declared after session and therefore destroyed before it, as its QML works with the
    // session's navigator.
    std::unique_ptr<KitWindow> window;
    QObject *host = nullptr;
    // The camera opened last by the provider. Its parent may delete it at any time, which turns
    // this pointer null, so checks made after a screen has gone test for null first.
    QPointer<TestCamera> camera;
    // How many cameras the provider reports. Set it before pushing ImageEdit or UserEdit's picture
    // screen; init() puts it back to 0.
    int cameraCount = 0;
    // Takes the downloaded documents, and is removed with its contents when the test object goes.
    QTemporaryDir docs;

    Navigator &nav() { return session.navigator; }
    View *top() { return nav().activeView(); }
    // In the view on top (covered views keep their items) or, for pop-ups, in the window.
    QQuickItem *find(const QString &name)
    {
        // The top view is searched first because several screens use the same object names,
        // "image" for one, and a covered view's item could otherwise be found instead.
        if (top() && top()->item())
            if (QQuickItem *found = findItem(top()->item(), name))
                return found;
        // The result can be null, for instance while a pop-up has not been created yet, so callers
        // that wait for an item test the pointer inside the wait.
        return findItem(window->view->contentItem(), name);
    }
    void shoot(const QString &name)
    {
        // The window size becomes part of the name: "kit_userview" at 360 by 640 gives
        // "kit_userview_360x640", so the two forms do not overwrite each other. A failing QVERIFY
        // here leaves only this helper; the test is marked as failed, but its remaining lines
        // still run.
        QVERIFY(window->shoot(
            name
            + QStringLiteral("_%1x%2").arg(window->view->width()).arg(window->view->height())));
    }
    // Builds a new record on each call, so changes made by one test do not reach the next. Copies
    // of a Record share their content: a test that pushes its record can read the screen's changes
    // from its own variable. There is no birthday or source in it; tests that need one add it.
    Record person()
    {
        return Record{{"user_id", 1004},
                      {"entity_id", 1004},
                      {"full_name", "Bakker, , Eva, E."},
                      {"first_name", "Eva"},
                      {"last_name", "Bakker"},
                      {"initials", "E."},
                      {"email", "e.bakker@example.nl"},
                      {"photo_url", session.backend->baseUrl().toString() + "photos/1004.svg"},
                      {"icon", ""},
                      {"license_name", "Kazerne Noordhaven"},
                      {"notities", "<p>Oefent <b>graag</b></p>"}};
    }

    // Kept as a member so that desktopCamerasLoadOnDemand can install it again after working with
    // the built-in provider.
    Cameras::Provider testCameras;

private slots:
    // The order matters: the session starts first, the window is then loaded with the session's
    // navigator, and only after that is there an engine and a root item to attach the navigator
    // to.
    void initTestCase()
    {
        QVERIFY(session.start());
        window = std::make_unique<KitWindow>();
        // The QML follows the navigator's signals on its StackView. Immediate transitions keep
        // animations out of searches and pictures. StackView.pop() leaves the last item in place,
        // so at depth 1 the stack is cleared instead.
        QVERIFY(window->load(R"(
import QtQuick
import QtQuick.Controls
Item {
    Connections {
        target: navigator
        function onItemPushed(item, animated) { stack.push(item, {}, StackView.Immediate) }
        function onItemPopped(animated) { if (stack.depth > 1) stack.pop(StackView.Immediate); else stack.clear(StackView.Immediate) }
        function onItemsCleared() { stack.clear(StackView.Immediate) }
    }
    StackView { id: stack; objectName: "stack"; anchors.fill: parent }
})",
                             360, 640, {{"navigator", QVariant::fromValue<QObject *>(&nav())}}));
        Utils::setStage(window->view.get());
        nav().attach(window->view->engine(), window->root());
        // Sends downloads to the temporary folder, so a run leaves the user's own documents alone.
        Utils::setTypeDirOverride(Utils::DIR_DOCUMENTS, docs.path());
        // The lambdas read cameraCount when they are called, not when they are installed, so a
        // test can change the number without setting a new provider.
        testCameras = {[] { return true; },
                       [this] {
                           // The names are indices as text: a count of 2 gives "0" and "1", a
                           // count of 0 an empty list.
                           QStringList n;
                           for (int i = 0; i < cameraCount; ++i)
                               n << QString::number(i);
                           return n;
                       },
                       [this](const QString &name, QObject *parent) -> CameraSource * {
                           // With two cameras "0" and "1" open and "2" gives null; with none, even
                           // "0" is refused.
                           if (name.toInt() >= cameraCount)
                               return nullptr;
                           // The camera belongs to the parent the screen passes; the member only
                           // watches it. Opening a second camera moves the member to that one, so
                           // keep a copy of the pointer to go on watching the first.
                           camera = new TestCamera(parent);
                           return camera.data();
                       }};
        Cameras::setProvider(testCameras);
    }
    void init()
    {
        session.reset();
        cameraCount = 0;
        window->resize(360, 640);
    }
    void cleanup()
    {
        // The views are removed before the list of errors is checked, so an error raised while
        // they close still fails the test that caused it.
        nav().popAll();
        Guard::setUncaughtErrorHandler({});
        QVERIFY2(session.uncaught.isEmpty(), qPrintable(session.uncaught.join(u'\n')));
    }
    void cleanupTestCase()
    {
        // These hooks belong to the process and not to this object. The provider's lambdas hold a
        // pointer to this object, so they must not outlive it.
        Cameras::setProvider({});
        Utils::setTypeDirOverride(Utils::DIR_DOCUMENTS, QString());
        Clock::reset();
    }

    // The rows fix the order of choice: an image key of the record's own, then a filled photo_url,
    // then icon, then the empty text. In the third row the image key is present with null, and
    // that alone keeps "p.svg" from being used.
    void userViewPicture_data()
    {
        QTest::addColumn<QVariantMap>("record");
        QTest::addColumn<QString>("image");
        QTest::newRow("photo_url first")
            << QVariantMap{{"photo_url", "p.svg"}, {"icon", "i.svg"}} << "p.svg";
        QTest::newRow("icon when no photo")
            << QVariantMap{{"photo_url", ""}, {"icon", "i.svg"}} << "i.svg";
        QTest::newRow("an image of its own stays, even null")
            << QVariantMap{{"image", QVariant::fromValue(nullptr)}, {"photo_url", "p.svg"}} << "";
        QTest::newRow("nothing") << QVariantMap{} << "";
    }
    void userViewPicture()
    {
        QFETCH(QVariantMap, record);
        QFETCH(QString, image);
        auto *view = nav().push<UserView>(Value::fromVariant(record));
        QCOMPARE(view->image(), image);
    }

    // loadUser → getUserInfo → the profile; edit and save store nothing; the picture opens
    // ImageView with the display name.
    void userViewAndEdit()
    {
        // A plain view lies underneath, so the profile is not the only view in the navigator.
        nav().push(&View::staticMetaObject);
        // The controller opens whichever class is set here, so it has to be set before loadUser()
        // is called.
        Controller::userView = &UserView::staticMetaObject;
        Controller::loadUser(1004);
        // The profile is pushed only after the back-end has answered, hence the wait. The call
        // list is read afterwards, so its last entry is the request that filled this profile.
        QTRY_VERIFY_WITH_TIMEOUT(qobject_cast<UserView *>(top()), 3000);
        auto *profile = qobject_cast<UserView *>(top());
        QCOMPARE(profile->displayName(), QStringLiteral("E. Eva Bakker"));
        QVERIFY(profile->image().endsWith("photos/1004.svg"));
        const auto calls = session.backend->calls();
        QCOMPARE(calls.last().operation, QStringLiteral("getUserInfo"));
        QCOMPARE(calls.last().arguments.at(1)["license_id"].toInt(), 101);
        // The picture loads on its own after the screen appears; without this wait the screenshots
        // could be taken with an empty frame.
        QTRY_COMPARE_WITH_TIMEOUT(find("image")->property("status").toInt(), 1,
                                  3000); // Image.Ready
        for (QSize size : {QSize(360, 640), QSize(1024, 768)}) {
            window->resize(size.width(), size.height());
            shoot("kit_userview");
        }
        window->resize(360, 640);
        QString opened;
        // Catches the mail address in a variable and answers true for handled, so no mail program
        // is started. The lambda refers to a local variable, so the opener is cleared again below.
        Utils::setUrlOpener([&](const QUrl &url) {
            opened = url.toString();
            return true;
        });
        profile->email_clickHandler();
        QCOMPARE(opened,
                 QStringLiteral("mailto:e.bakker@example.bakker")
                     .replace("example.bakker", "example.nl"));
        Utils::setUrlOpener({});

        // Emitting the button's clicked signal runs its QML handler without depending on where the
        // button is drawn.
        QMetaObject::invokeMethod(find("btnEdit"), "clicked");
        auto *edit = qobject_cast<UserEdit *>(top());
        QVERIFY(edit);
        QCOMPARE(edit->record().value("notities").toString(),
                 QStringLiteral("Oefent op dinsdagavond."));
        // The edit form fills source from the profile's photo; this is the field the picture
        // screen later overwrites with a snapshot.
        QVERIFY(edit->record().value("source").toString().endsWith("photos/1004.svg"));
        // Setting a name field rebuilds full_name from the first and last name: "Evelien" and
        // "Bakker" give "Evelien Bakker".
        edit->setField("first_name", "Evelien");
        QCOMPARE(edit->record().value("full_name").toString(), QStringLiteral("Evelien Bakker"));
        edit->btnSave_clickHandler();
        // The very same profile must be back on top, not a new one, and its first name is still
        // "Eva" although the form held "Evelien".
        QCOMPARE(top(), profile);
        QCOMPARE(profile->record().value("first_name").toString(), QStringLiteral("Eva"));

        profile->image_clickHandler();
        auto *picture = qobject_cast<ImageView *>(top());
        QVERIFY(picture);
        QCOMPARE(picture->name(), QStringLiteral("E. Eva Bakker"));
        QVERIFY(picture->source().endsWith("photos/1004.svg"));
        shoot("kit_imageview");
    }

    // The stored date is the earlier of the wheels and the moment of opening. 3 June 1981 is kept,
    // but 1 December 2026 lies after 15 March 2026 10:30 and becomes that moment, time of day
    // included. The now in these rows must equal the one in the test.
    void birthdaySpinner_data()
    {
        QTest::addColumn<QDateTime>("birthday");
        QTest::addColumn<QDateTime>("wheels"); // what the user turns the wheels to
        QTest::addColumn<QDateTime>("stored");
        const QDateTime now(QDate(2026, 3, 15), QTime(10, 30));
        QTest::newRow("a date in the past") << QDateTime(QDate(1980, 5, 2), QTime(0, 0))
                                            << QDateTime(QDate(1981, 6, 3), QTime(0, 0))
                                            << QDateTime(QDate(1981, 6, 3), QTime(0, 0));
        QTest::newRow("never after the moment of opening")
            << QDateTime(QDate(1980, 5, 2), QTime(0, 0))
            << QDateTime(QDate(2026, 12, 1), QTime(0, 0)) << now;
        QTest::newRow("no birthday yet: the spinner starts now")
            << QDateTime() << QDateTime() << QDateTime();
    }
    void birthdaySpinner()
    {
        QFETCH(QDateTime, birthday);
        QFETCH(QDateTime, wheels);
        QFETCH(QDateTime, stored);
        const QDateTime now(QDate(2026, 3, 15), QTime(10, 30));
        // The clock is fixed before the callout opens, because the spinner takes its maximum from
        // it and the comparison is exact to the millisecond.
        Clock::setFixed(now);
        Record record = person();
        // The last row leaves the key out altogether, so the spinner has to fall back to now, and
        // its invalid wheels skip the turning below.
        if (birthday.isValid())
            record.set("birthday", birthday);
        auto *edit = nav().push<UserEdit>(record);
        edit->dateclickHandler();
        QVERIFY(edit->calloutOpen());
        QCOMPARE(edit->dateId(), QStringLiteral("birthday"));
        QCOMPARE(edit->spinnerMaximum(), now);
        QCOMPARE(edit->spinnerDate(), birthday.isValid() ? birthday : now);
        if (wheels.isValid()) {
            edit->setSpinnerParts(wheels.date().day(), wheels.date().month(), wheels.date().year());
            QCOMPARE(edit->record().value("birthday").toDate(), stored);
        }
        // The now area moves the open spinner to the present; a second tap closes the callout.
        Clock::setFixed(now.addSecs(5));
        edit->setNow();
        QCOMPARE(edit->record().value("birthday").toDate(), now.addSecs(5));
        QCOMPARE(edit->spinnerDate(), now.addSecs(5));
        edit->dateclickHandler();
        QVERIFY(!edit->calloutOpen());
        Clock::reset();
    }

    void editWithTheCalloutOpen()
    {
        Record record = person();
        record.set("birthday", QDateTime(QDate(1985, 7, 21), QTime(0, 0)));
        // With no first name, full_name must come out as "Bakker" alone, without a leading space.
        // Setting last_name to the value it already has is enough to rebuild it.
        record.remove("first_name");
        auto *edit = nav().push<UserEdit>(record);
        edit->setField("last_name", "Bakker");
        QCOMPARE(edit->record().value("full_name").toString(), QStringLiteral("Bakker"));
        edit->dateclickHandler();
        for (QSize size : {QSize(360, 640), QSize(1024, 768)}) {
            window->resize(size.width(), size.height());
            // The item is looked up again on each try, as the callout may be created only after it
            // is opened, and again after the window has changed form.
            QTRY_VERIFY_WITH_TIMEOUT(find("ds") && find("ds")->isVisible(), 2000);
            shoot("kit_useredit_callout");
        }
        // Losing the focus closes it.
        edit->callout_focusOut();
        QVERIFY(!edit->calloutOpen());
        // Either outcome counts as closed: the item is gone, or it is still there but hidden.
        QTRY_VERIFY_WITH_TIMEOUT(!find("ds") || !find("ds")->isVisible(), 2000);
    }

    // Real taps: on the birthday the callout opens; on "Nu" while it is open the spinner moves
    // to now and the callout stays; on the birthday again it closes.
    void nowTapWithTheCalloutOpen()
    {
        const QDateTime now(QDate(2026, 3, 15), QTime(10, 30));
        Clock::setFixed(now);
        Record record = person();
        record.set("birthday", QDateTime(QDate(1985, 7, 21), QTime(0, 0)));
        auto *edit = nav().push<UserEdit>(record);
        // A real click also passes through the window's focus and pop-up handling. Calling the
        // handler directly would not show whether a tap outside the callout closes it too early.
        window->click(find("birthday"));
        QVERIFY(edit->calloutOpen());
        QTRY_VERIFY_WITH_TIMEOUT(find("ds") && find("ds")->isVisible(), 2000);
        QCOMPARE(find("dsYear")->property("value").toInt(), 1985);
        window->click(find("now"));
        QVERIFY(edit->calloutOpen());
        QVERIFY(find("ds")->isVisible());
        QCOMPARE(edit->spinnerDate(), now);
        // Read from the test's own variable: the form works on the record it was given, so the new
        // birthday shows up here as well.
        QCOMPARE(record.value("birthday").toDate(), now);
        QCOMPARE(find("dsDay")->property("value").toInt(), 15);
        QCOMPARE(find("dsMonth")->property("value").toInt(), 3);
        QCOMPARE(find("dsYear")->property("value").toInt(), 2026);
        window->click(find("birthday"));
        QVERIFY(!edit->calloutOpen());
        QTRY_VERIFY_WITH_TIMEOUT(!find("ds") || !find("ds")->isVisible(), 2000);
        Clock::reset();
    }

    // The picked person goes back to the view below, by a selection or the back button.
    void usersSearchReturnsThePick()
    {
        // The view that receives the result. Its returnedObject is what a closing search screen
        // leaves behind: nullish after back() without a pick, the chosen record after a selection.
        View *below = nav().push(&View::staticMetaObject);
        Controller::usersSearchView = &UsersSearch::staticMetaObject;
        Controller::loadUsersInfo(List{1004}); // its default answer opens the search screen
        QTRY_VERIFY_WITH_TIMEOUT(qobject_cast<UsersSearch *>(top()), 3000);
        auto *screen = qobject_cast<UsersSearch *>(top());
        QCOMPARE(screen->title(), QStringLiteral("Gebruikers zoeken"));
        screen->back();
        QCOMPARE(top(), below);
        QVERIFY(below->returnedObject().isNullish());

        screen = nav().push<UsersSearch>();
        screen->search()->setSearchText("ma");
        screen->search()->searchButton_clickHandler();
        QTRY_VERIFY_WITH_TIMEOUT(
            !screen->search()->isBusy() && screen->search()->currentState() == "results", 3000);
        // Gives the result rows time to be drawn before the pictures are taken; the checks that
        // follow do not depend on it.
        QTest::qWait(200);
        for (QSize size : {QSize(360, 640), QSize(1024, 768)}) {
            window->resize(size.width(), size.height());
            shoot("kit_userssearch");
        }
        // Taken before the click, because the click closes the screen that holds the list.
        const Record picked = screen->search()->users().at(2).toRecord();
        screen->search()->rowClicked(2);
        QCOMPARE(top(), below);
        QVERIFY(below->returnedObject().toRecord().isSame(picked));

        // Covered, it lives on with its results; the back button hands back the last pick.
        screen = nav().push<UsersSearch>();
        screen->search()->setSearchText("Bakker");
        screen->search()->searchButton_clickHandler();
        QTRY_VERIFY_WITH_TIMEOUT(screen->search()->currentState() == "results", 3000);
        screen->search()->rowClicked(0);
        QVERIFY(below->returnedObject()["title"].toString().contains("Bakker"));
    }

    // The desktop's cameras come from a module that is loaded at the first question, so Qt
    // Multimedia stays out of the start-up; the module loads and answers.
    void desktopCamerasLoadOnDemand()
    {
        // Looks for the library among the files mapped into this process. It reads the list that
        // Linux keeps under /proc, so the test can pass only there.
        const auto multimediaMapped = [] {
            QFile maps(QStringLiteral("/proc/self/maps"));
            return maps.open(QIODevice::ReadOnly) && maps.readAll().contains("libQt6Multimedia");
        };
        // This holds only as long as nothing earlier in the process has asked for the built-in
        // cameras; initTestCase installs the test cameras before any screen can do so.
        QVERIFY(!multimediaMapped());
        Cameras::setProvider({});
        // From here on any warning that starts with "cameras:" fails the test, so a module that
        // does not load cannot pass as a machine without cameras.
        QTest::failOnWarning(QRegularExpression(QStringLiteral("^cameras:")));
        const QStringList names = Cameras::names();
        QVERIFY(multimediaMapped());
        // On a machine without a camera the list is empty and this loop does nothing; the two
        // refusals below still count.
        for (const QString &name : names) {
            std::unique_ptr<CameraSource> source(Cameras::open(name));
            QVERIFY2(source, qPrintable(name));
        }
        // Valid names run from 0 to the size less one, so the size itself is the first that must
        // be refused: "2" with two cameras, "0" with none.
        QVERIFY(!Cameras::open(QString::number(names.size())));
        QVERIFY(!Cameras::open(QStringLiteral("front")));
        Cameras::setProvider(testCameras);
    }

    // Relies on init() having set cameraCount to 0. Saving without a snapshot must leave the
    // source as it was.
    void imageEditWithoutCamera()
    {
        Record record = person();
        record.set("source", "qrc:/Kelvoran/Shell/assets/photo_portrait.svg");
        auto *edit = nav().push<ImageEdit>(record);
        QCOMPARE(edit->currentState(), QStringLiteral("unsupported"));
        QVERIFY(!edit->cameraIsOn());
        QVERIFY(find("unsupportedText")->isVisible());
        for (QSize size : {QSize(360, 640), QSize(1024, 768)}) {
            window->resize(size.width(), size.height());
            shoot("kit_imageedit_nocamera");
        }
        edit->btnSave_clickHandler();
        QCOMPARE(record.value("source").toString(),
                 QStringLiteral("qrc:/Kelvoran/Shell/assets/photo_portrait.svg"));
    }

    // The snapshot goes into the very record, and UserEdit shows it on return.
    void imageEditWithATestCamera()
    {
        cameraCount = 2;
        auto *userEdit = nav().push<UserEdit>(person());
        userEdit->image_clickHandler();
        auto *edit = qobject_cast<ImageEdit *>(top());
        QVERIFY(edit);
        // The state follows the number of cameras: "two" shows the toggle, "one" hides it, and
        // none gives "unsupported".
        QCOMPARE(edit->currentState(), QStringLiteral("two"));
        QVERIFY(camera && camera->active);
        QCOMPARE(camera->askedFps, 30);
        QCOMPARE(camera->askedQuality, 100);
        QVERIFY(find("toggleCamera")->isVisible());
        // Turning the stage to landscape turns the live picture again: from 90 by -90.
        QSignalSpy turns(edit, &ImageEdit::uicRotated);
        window->resize(1024, 768);
        QTRY_VERIFY_WITH_TIMEOUT(!turns.isEmpty(), 1000);
        QCOMPARE(turns.last().at(0).toInt(), 90);
        QCOMPARE(turns.last().at(1).toInt(), -90);
        window->resize(360, 640);
        // A tap on the live picture takes the snapshot.
        window->click(find("uic"));
        QCOMPARE(edit->preview().pixelColor(5, 5), QColor(Qt::darkCyan));
        // The toggle switched off takes camera 1, and the old one is off.
        QPointer<TestCamera> first = camera;
        edit->toggleCamera_changeHandler(false);
        QCOMPARE(edit->currentCamera(), 1);
        QVERIFY(!first || !first->active);
        // The new camera starts with the same dark cyan as the first. Another colour proves that
        // the second snapshot comes from the live camera and not from the earlier preview.
        camera->deliver(Qt::darkRed);
        edit->setSnapShot();
        QCOMPARE(edit->preview().pixelColor(5, 5), QColor(Qt::darkRed));
        QMetaObject::invokeMethod(find("btnSave"), "clicked");
        QCOMPARE(top(), userEdit);
        const QString source = userEdit->record().value("source").toString();
        QVERIFY(source.startsWith("data:image/png;base64,"));
        QImage saved;
        // The text after the first comma is the base64 picture. PNG loses nothing, so the pixel
        // must have exactly the colour that was delivered.
        QVERIFY(saved.loadFromData(QByteArray::fromBase64(source.section(u',', 1).toLatin1())));
        QCOMPARE(saved.pixelColor(5, 5), QColor(Qt::darkRed));
        QTRY_VERIFY_WITH_TIMEOUT(
            find("image")
                && find("image")->property("source").toString().startsWith("data:image/png"),
            2000);
    }

    // The camera is asked for the view's own size, in both forms, and a camera switched on
    // after the window turned asks for the new one.
    void cameraAskedForTheViewsSize_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::newRow("phone") << QSize(360, 640);
        QTest::newRow("tablet") << QSize(1024, 768);
    }
    void cameraAskedForTheViewsSize()
    {
        QFETCH(QSize, size);
        cameraCount = 2;
        // The size is set before the push, as the camera is started while the screen opens.
        window->resize(size.width(), size.height());
        auto *edit = nav().push<ImageEdit>(person());
        QVERIFY(camera && edit->item());
        QCOMPARE(edit->item()->size().toSize(), size);
        QCOMPARE(camera->asked, size);
        // Width and height change places, 360 by 640 becoming 640 by 360. The running camera is
        // not checked; the toggle opens camera 1, and that one must have been asked for the turned
        // size.
        window->resize(size.height(), size.width());
        edit->toggleCamera_changeHandler(false);
        QCOMPARE(camera->asked, size.transposed());
    }

    // A camera that fails while it shows: the reason, no frozen picture, the record unchanged.
    void cameraFailure()
    {
        cameraCount = 1;
        Record record = person();
        auto *edit = nav().push<ImageEdit>(record);
        QCOMPARE(edit->currentState(), QStringLiteral("one"));
        QVERIFY(!find("toggleCamera")->isVisible());
        // Since the test camera goes on calling itself active and keeps its last frame, the checks
        // below show that the screen itself lets go of both.
        camera->fail(QStringLiteral("De camera is niet meer beschikbaar."));
        QCOMPARE(edit->currentState(), QStringLiteral("unsupported"));
        QVERIFY(edit->unsupportedReason().contains("niet meer beschikbaar"));
        QVERIFY(!edit->cameraIsOn());
        QVERIFY(edit->frame().isNull());
        edit->btnSave_clickHandler();
        // The person starts without a source, so it may be unset or filled from the photo's
        // address. What must not be there is a snapshot, which would begin with "data:".
        QVERIFY(record.value("source").toString().endsWith("photos/1004.svg")
                || record.value("source").isNullish());
        // Removing the screen switches the camera off.
        cameraCount = 1;
        auto *again = nav().push<ImageEdit>(record);
        QVERIFY(again->cameraIsOn());
        QPointer<TestCamera> live = camera;
        // Popping the view must either delete the camera or stop it; a camera that lives on and is
        // still active fails the test.
        nav().pop();
        QVERIFY(!live || !live->active);
    }

    // The first angle depends on the form alone: 90 in landscape, 0 in portrait. The second also
    // depends on the blackBerry flag: in portrait, "rotatedRight" gives 90 without it and -90 with
    // it.
    void rotation_data()
    {
        QTest::addColumn<bool>("landscape");
        QTest::addColumn<bool>("blackBerry");
        QTest::addColumn<QString>("orientation");
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("by");
        QTest::newRow("landscape") << true << false << "default" << 90 << -90;
        QTest::newRow("portrait") << false << false << "rotatedRight" << 0 << 90;
        QTest::newRow("BlackBerry, landscape, upside down")
            << true << true << "upsideDown" << 90 << -270;
        QTest::newRow("BlackBerry, portrait, rotated right")
            << false << true << "rotatedRight" << 0 << -90;
        QTest::newRow("BlackBerry, rotated left") << false << true << "rotatedLeft" << 0 << 90;
    }
    // Calls the calculation as a static function, so no screen, camera or window turn is involved.
    void rotation()
    {
        QFETCH(bool, landscape);
        QFETCH(bool, blackBerry);
        QFETCH(QString, orientation);
        QFETCH(int, from);
        QFETCH(int, by);
        const ImageEdit::Angles a = ImageEdit::rotationAngles(landscape, blackBerry, orientation);
        QCOMPARE(a.from, from);
        QCOMPARE(a.to, by);
    }

    void documentWebView()
    {
        // A web view that draws nothing: it keeps the address, the area and whether it is
        // attached, so the test can read back what the screen asked of it.
        struct FakeWebView : NativeWebView
        {
            using NativeWebView::NativeWebView;
            void setViewPort(const QRect &r) override { port = r; }
            QRect viewPort() const override { return port; }
            void attach(QQuickWindow *) override { attached = true; }
            void detach() override { attached = false; }
            bool isAttached() const override { return attached; }
            void loadUrl(const QString &url) override { loaded = url; }
            void loadString(const QString &) override {}
            QString location() const override { return loaded; }
            QRect port;
            bool attached = false;
            QString loaded;
        };
        QPointer<FakeWebView> web;
        // Set before the push, because the screen creates its web view through this factory. The
        // pointer turns null when the view is deleted, which the check after back() allows for.
        NativeWebView::setFactory([&](QObject *parent) {
            web = new FakeWebView(parent);
            return web.data();
        });
        // Releases a rotation lock that an earlier screen may have left, so it cannot affect the
        // resize below.
        Utils::unlockScreenRotation();
        const QString url = session.backend->baseUrl().toString() + "documents/handleiding.pdf";
        auto *screen =
            nav().push<FileStageWebView>(Record{{"url", url}, {"name", "handleiding.pdf"}});
        QVERIFY(web && web->attached);
        QCOMPARE(web->loaded, url);
        // The document starts 46 pixels from the top and fills the rest: 594 pixels high in a
        // window of 640, and 722 after the resize to 768.
        QCOMPARE(web->port, QRect(0, 46, 360, 640 - 46));
        window->resize(1024, 768);
        QCOMPARE(web->port, QRect(0, 46, 1024, 768 - 46));
        screen->back();
        QVERIFY(!web || !web->attached);
        NativeWebView::setFactory({});
    }

    // No browser engine here: the screen says so where the document would stand, and its back
    // button still leads away.
    void documentWebViewUnavailable()
    {
        // Uses the real web view class with the name of a module that does not exist, so its
        // creation fails in the same way on machines that do have the engine.
        NativeWebView::setFactory([](QObject *parent) {
            return new WebEngineWebView(parent, "QtWebEngineNotInstalled");
        });
        // Announced before the push that causes it. The warning is also required: if it does not
        // come, the test fails.
        QTest::ignoreMessage(
            QtWarningMsg,
            QRegularExpression(
                "no web view: the QML module QtWebEngineNotInstalled .*qml6-module-qtwebengine"));
        nav().push(&View::staticMetaObject);
        auto *screen = nav().push<FileStageWebView>(
            Record{{"url", "http://127.0.0.1:9/handleiding.pdf"}, {"name", "handleiding.pdf"}});
        QCOMPARE(screen->message(), QStringLiteral("Het document kan niet worden getoond."));
        for (QSize size : {QSize(360, 640), QSize(1024, 768)}) {
            window->resize(size.width(), size.height());
            shoot(QStringLiteral("document_unavailable"));
        }
        window->resize(360, 640);
        screen->back();
        QCOMPARE(top(), nav().activeView());
        QVERIFY(!qobject_cast<FileStageWebView *>(top()));
        NativeWebView::setFactory({});
    }

    // The first two rows end with a file that is opened, the other three with a notice and no
    // file: a host that does not answer, a scheme that is refused, and an answer with status 404.
    void saveAndOpen_data()
    {
        QTest::addColumn<QString>("path"); // on the back-end, or a whole address
        QTest::addColumn<bool>("tick");
        QTest::addColumn<QString>("file");   // the file expected, "" none
        QTest::addColumn<QString>("notice"); // part of the notice expected, "" none
        QTest::newRow("http, a PDF") << "documents/handleiding.pdf" << false << "handleiding.pdf"
                                     << "";
        QTest::newRow("ticked: from now on without asking")
            << "documents/rooster.doc" << true << "rooster.doc"
            << "";
        QTest::newRow("https that cannot be reached") << "https://127.0.0.1:9/x.pdf" << false << ""
                                                      << "kon niet worden opgehaald";
        QTest::newRow("a refused scheme") << "ftp://127.0.0.1/x.pdf" << false << ""
                                          << "alleen via http of https";
        QTest::newRow("a failed download") << "documents/weg.pdf" << false << ""
                                           << "(HTTP 404)";
    }
    void saveAndOpen()
    {
        QFETCH(QString, path);
        QFETCH(bool, tick);
        QFETCH(QString, file);
        QFETCH(QString, notice);
        nav().push(&View::staticMetaObject);
        QList<QUrl> opened;
        Utils::setUrlOpener([&](const QUrl &url) {
            opened << url;
            return true;
        });
        // A path with "://" is used as it stands; anything else is put behind the back-end's
        // address. The name is the part after the last slash, "rooster.doc" for
        // "documents/rooster.doc".
        const QString url =
            path.contains("://") ? path : session.backend->baseUrl().toString() + path;
        const QString name = url.section(u'/', -1);
        // Set to true on purpose: the screen must put it back to false on opening, which could not
        // be seen if it were false already.
        Utils::session.set("openLocalFilesDirect", true);
        auto *screen = nav().push<FileSaveAndOpen>(Record{{"url", url}, {"name", name}});
        // The key takes the box's starting state at once.
        QCOMPARE(Utils::session.value("openLocalFilesDirect").toBool(), false);
        if (window->view->width() != 360)
            window->resize(360, 640);
        // One row is enough for the pictures; the others would draw the same form again.
        if (!tick && file == "handleiding.pdf")
            for (QSize size : {QSize(360, 640), QSize(1024, 768)}) {
                window->resize(size.width(), size.height());
                shoot("kit_filesaveandopen");
            }
        if (tick)
            window->click(find("open_local_direct"));
        QCOMPARE(Utils::session.value("openLocalFilesDirect").toBool(), tick);
        // Notices are counted over the session, so the number before the click is kept and exactly
        // one more is expected after a failure.
        const int notices = session.notices();
        QMetaObject::invokeMethod(find("ok"), "clicked");
        // The screen closes at once; the download and its result follow later, which is why the
        // checks below wait.
        QVERIFY(top() != screen);
        if (!file.isEmpty()) {
            QTRY_COMPARE_WITH_TIMEOUT(opened.size(), 1, 3000);
            // What is opened is the copy in the documents folder, not the remote address, and the
            // size check rules out an empty file.
            QCOMPARE(opened.first(), QUrl::fromLocalFile(docs.filePath(file)));
            QVERIFY(QFileInfo(docs.filePath(file)).size() > 20);
        } else {
            QTRY_COMPARE_WITH_TIMEOUT(session.notices(), notices + 1, 3000);
            QVERIFY2(session.lastNotice().contains(notice), qPrintable(session.lastNotice()));
            QVERIFY(session.lastNotice().startsWith("Document niet geopend"));
            QVERIFY(opened.isEmpty());
            // A failed download must not leave a file behind under the document's name.
            QVERIFY(!QFile::exists(docs.filePath(name)));
        }
        Utils::setUrlOpener({});
    }

    // The tick is stored the moment the box is clicked, so cancel keeps it, while no document is
    // fetched.
    void cancelKeepsTheTick()
    {
        nav().push(&View::staticMetaObject);
        nav().push<FileSaveAndOpen>(Record{{"url", "http://127.0.0.1:9/a.pdf"}, {"name", "a.pdf"}});
        window->click(find("open_local_direct"));
        QMetaObject::invokeMethod(find("cancel"), "clicked");
        QVERIFY(Utils::session.value("openLocalFilesDirect").toBool());
        QVERIFY(!QFile::exists(docs.filePath("a.pdf")));
    }
};

// The test class is declared in a source file, so the moc output included below is needed for its
// slots and meta-object.
QTEST_MAIN(TestKitScreens)
#include "tst_kitscreens.moc"
