// The controller's media, user and action functions against the local back-end: media elements
// for lists, the view chosen for one media item, the personal folder, the upload chain, the
// folder upload as a call sequence, the action check, and the photo addresses of persons.

#include "assets.h"
#include "controller.h"
#include "filetype.h"
#include "kelvoranbackend.h"
#include "korvaneservices.h"
#include "notifier.h"
#include "utils.h"

#include "runtime/clock.h"
#include "runtime/guard.h"
#include "runtime/navigator.h"
#include "runtime/view.h"

#include <QBuffer>
#include <QImage>
#include <QQuickItem>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

// Stand-ins for the picture and document screens of the kit.
class PictureScreen : public View
{
    Q_OBJECT
public:
    // Q_INVOKABLE puts the constructor into the meta-object, so a screen can be created from its
    // staticMetaObject pointer alone. That pointer is what initTestCase hands to the controller.
    Q_INVOKABLE explicit PictureScreen(QObject *parent = nullptr) : View(parent) {}
};
// The three screens add nothing to View. They are separate classes because viewMediaItem tells the
// chosen screen by its meta-object, and a shared class would make a wrong choice look right.
class DocumentScreen : public View
{
    Q_OBJECT
public:
    Q_INVOKABLE explicit DocumentScreen(QObject *parent = nullptr) : View(parent) {}
};
class DownloadScreen : public View
{
    Q_OBJECT
public:
    Q_INVOKABLE explicit DownloadScreen(QObject *parent = nullptr) : View(parent) {}
};

namespace {

// Besides signing in, this id is the object whose folders are asked for when getElementFolders
// gets no object, so the sample data must hold a personal folder for it.
constexpr int UserId = 1; // "beoordelaar" of the sample data
constexpr int LicenseId = 101;

// Encodes a real picture in memory instead of using dummy bytes, because uploadToFolder expects an
// upload without a name or extension to be stored as ".png", which only the content can tell.
QByteArray pngBytes()
{
    QImage image(4, 3, QImage::Format_ARGB32);
    // A new QImage has uninitialised pixels, so the fill makes the encoded bytes the same on each
    // call.
    image.fill(Qt::red);
    QByteArray out;
    QBuffer buffer(&out);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return out;
}

// Builds the runtime info that the controller's choice of viewer depends on. "IOS", for example,
// gives os "IOS" and version "IOS 1.0".
Utils::RuntimeInfo platform(const QString &code)
{
    Utils::RuntimeInfo info;
    info.os = code;
    info.version = code + QStringLiteral(" 1.0");
    return info;
}

} // namespace

// One back-end serves the whole run, while init resets the session, the service settings and the
// recorded calls before each test function and each data row. Stored uploads are not removed, so a
// test that counts rows in the database depends on running before the others that store elements;
// QtTest runs the slots in the order declared here.
class TestMedia : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void processMediaElement_data();
    void processMediaElement();
    void viewMediaItem_data();
    void viewMediaItem();
    void backEndNamesAndAddressesStaySafe();

    void personalFolderIsNotedBeforeTheCaller();
    void folderQueriesTakeTheirShapes();
    void uploadChainLandsInThePersonalFolder();
    void uploadIdThatIsNoWholeNumberBecomesZero();
    void refusedUploadGivesNoHandle();

    void uploadToFolder_data();
    void uploadToFolder();
    void uploadToFolderStopsAtFault();
    void componentIsSavedAsJpeg();

    void userHasObjectAction_data();
    void userHasObjectAction();

    void loadUsersInfo_data();
    void loadUsersInfo();
    void photosByEntity();

private:
    // An empty service name selects the calls of both services.
    QStringList operations(const QString &service = QString()) const;
    // Both lookups go through the controller. They therefore add a call to the back-end's record
    // and note the personal folder in KorvaneServices, so tests run them first and then clear or
    // overwrite that state.
    int personalFolderId();
    int folderId(const QString &name);

    Navigator m_nav;
    std::unique_ptr<KelvoranBackend> m_backend;
    // Filled by the handler that init installs. It lets an error thrown inside a callback, which
    // would not reach the test function, still fail the test in cleanup.
    QStringList m_uncaught;
    // Addresses passed to the URL opener, which init replaces so that nothing is really opened on
    // the desktop.
    QList<QUrl> m_opened;
    // Stands in for the user's documents folder and is deleted with the test object.
    QTemporaryDir m_documents;
};

void TestMedia::initTestCase()
{
    // Redirects Qt's standard locations to test folders, so a run leaves the user's own settings
    // and files alone.
    QStandardPaths::setTestModeEnabled(true);
    Navigator::setCurrent(&m_nav);
    m_backend = std::make_unique<KelvoranBackend>();
    QString error;
    QVERIFY2(m_backend->start(0, QString(), QString(), &error), qPrintable(error));
    QVERIFY(m_documents.isValid());
    // The "saved" rows of viewMediaItem look for their downloads in this folder.
    Utils::setTypeDirOverride(Utils::DIR_DOCUMENTS, m_documents.path());
    // The controller knows its screens only through these three pointers. They are set once here
    // and not in init, so a test that changes one has to put it back.
    Controller::imageView = &PictureScreen::staticMetaObject;
    Controller::fileStageWebView = &DocumentScreen::staticMetaObject;
    Controller::fileSaveAndOpenView = &DownloadScreen::staticMetaObject;
}

void TestMedia::init()
{
    // Leaves exactly one plain view on the stack, so a screen pushed by an earlier row can't be
    // taken for the one under test.
    m_nav.popAll();
    m_nav.push(&View::staticMetaObject);
    m_uncaught.clear();
    m_opened.clear();
    Guard::setUncaughtErrorHandler([this](const QString &e) { m_uncaught << e; });
    // Returning true reports the address as opened. The tests then judge the outcome by what was
    // recorded in m_opened.
    Utils::setUrlOpener([this](const QUrl &url) {
        m_opened << url;
        return true;
    });
    // The default platform and a switched-off direct opening; rows and tests that need something
    // else override them after init.
    Utils::setRuntimeInfo(platform("AND"));
    Utils::session.set("openLocalFilesDirect", false);
    // Answers and faults set with setAnswer or setFault must not carry over into the next test.
    // Clearing the calls as well lets tests address them by position, such as calls().at(1).
    m_backend->clearScript();
    m_backend->clearCalls();
    const QString base = m_backend->serviceBase().toString();
    KorvaneServices::APP_WEBSERVICE = "Oefen";
    KorvaneServices::GALDRUN_SERVER = base;
    // A new ticket for each test, since one test overwrites it and several compare it with the
    // argument the back-end received.
    KorvaneServices::TICKET = m_backend->newTicket(UserId, LicenseId);
    KorvaneServices::USER_ID = UserId;
    KorvaneServices::LICENSE_ID = LicenseId;
    // Zero stands for "not yet known", the state in which a folder upload first has to ask for the
    // user's folder.
    KorvaneServices::USER_PERSONAL_FOLDER_ID = 0;
    // The two names are also those the back-end records in Call::service, which operations()
    // filters by.
    KorvaneServices::initServices(
        List{Record{{"name", "Galdrun"}, {"endpoint", base + "galdrun/amf.php"}},
             Record{{"name", "MediaService"}, {"endpoint", base + "media/amf.php"}}});
}

void TestMedia::cleanup()
{
    // Both handlers capture this object, so they are taken out again before it can go away.
    Guard::setUncaughtErrorHandler({});
    Utils::setUrlOpener({});
    Utils::setRuntimeInfo(std::nullopt);
    // Undoes the fixed time that uploadToFolder sets.
    Clock::reset();
    // Stands last because a failing QVERIFY2 returns from the function at once, which would skip
    // the resets above.
    QVERIFY2(m_uncaught.isEmpty(), qPrintable(m_uncaught.join(u'\n')));
}

void TestMedia::cleanupTestCase()
{
    // The temporary folder disappears with this object, so the override must not outlast it.
    Utils::setTypeDirOverride(Utils::DIR_DOCUMENTS, QString());
}

// Returns the operation names in the order the back-end recorded them. That order is meaningful
// within a chain, where a step waits for the previous answer, but not between independent calls to
// different services.
QStringList TestMedia::operations(const QString &service) const
{
    QStringList out;
    for (const KelvoranBackend::Call &c : m_backend->calls())
        if (service.isEmpty() || c.service == service)
            out << c.operation;
    return out;
}

// Asks for the folders of the signed-in user, waits for the answer and picks the id by folder
// name. As a side effect the controller notes the personal folder, even when another folder was
// wanted.
int TestMedia::folderId(const QString &name)
{
    std::optional<Value> answer;
    Controller::getElementFolders(Value(), [&](const ResultEvent &e) { answer = e.result; });
    // On failure QTRY_VERIFY executes a plain "return;", which doesn't compile in a function that
    // returns an int. The lambda gives it a void function to leave; the failure is still recorded,
    // and the check below then ends the lookup with 0.
    [&] { QTRY_VERIFY(answer.has_value()); }();
    if (!answer)
        return 0;
    return Utils::findValue((*answer)["folders"], "name", name)["id"].toInt();
}

int TestMedia::personalFolderId()
{
    return folderId(Controller::PersonalFolderName);
}

// ---- media elements and media items
// ---------------------------------------------------------------

void TestMedia::processMediaElement_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("previewUrl");
    QTest::addColumn<QString>("icon"); // an Assets name, or the address itself

    // The extension decides and its case does not: "DOCX" selects the document icon, and the given
    // preview address is dropped.
    QTest::newRow("DOCX in capitals") << "Verslag.DOCX"
                                      << "http://x/v.png"
                                      << "ImgDoc";
    QTest::newRow("pdf") << "Plan.pdf"
                         << "http://x/p.png"
                         << "ImgPdf";
    QTest::newRow("xlsx") << "lijst.xlsx"
                          << ""
                          << "ImgXls";
    QTest::newRow("ppt") << "les.ppt"
                         << ""
                         << "ImgPpt";
    // An extension without a document icon leaves the preview address in place, and the icon field
    // gets the same address.
    QTest::newRow("jpg keeps its preview") << "foto.jpg"
                                           << "http://x/foto-klein.jpg"
                                           << "http://x/foto-klein.jpg";
    // "Handleiding" has no dot, so the extension comes from the preview address: "handleiding.pdf"
    // gives "pdf" and with it the PDF icon.
    QTest::newRow("no extension: the preview's") << "Handleiding"
                                                 << "http://x/handleiding.pdf"
                                                 << "ImgPdf";
    QTest::newRow("no extension, picture preview") << "Kazerne"
                                                   << "http://x/kazerne.png"
                                                   << "http://x/kazerne.png";
    // Only the part after the last dot counts. "notities.docx.txt" is a txt, so it keeps its
    // preview instead of getting the document icon.
    QTest::newRow("last extension counts") << "notities.docx.txt"
                                           << "http://x/n.png"
                                           << "http://x/n.png";
}

void TestMedia::processMediaElement()
{
    QFETCH(QString, name);
    QFETCH(QString, previewUrl);
    QFETCH(QString, icon);
    // Not const, because processMediaElement writes title, sub_title, preview_url and icon into
    // the record it is given.
    Record e{{"name", name}, {"preview_url", previewUrl}, {"media_category_name", "Oefening"}};
    Controller::processMediaElement(e);
    const QString expected = Assets::contains(icon) ? Assets::picture(icon).toString() : icon;
    QCOMPARE(e.value("title").toString(), name);
    QCOMPARE(e.value("sub_title").toString(), QString("Oefening"));
    QCOMPARE(e.value("preview_url").toString(), expected);
    QCOMPARE(e.value("icon").toString(), expected);
}

void TestMedia::viewMediaItem_data()
{
    // shown: "picture", "document", "download" (the screens), "system" (the handler opened
    // `address`), "saved" (downloaded into the documents folder and opened), "none"; address: the
    // picture's source, or what the handler opened. "$MEDIA/" is the back-end's media folder.
    QTest::addColumn<QString>("mime");
    QTest::addColumn<QString>("previewMime");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("url");
    QTest::addColumn<QString>("os");
    QTest::addColumn<bool>("direct"); // openLocalFilesDirect of the session
    QTest::addColumn<bool>("push");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("address");

    const QString pv = "http://x/preview.png"; // the preview address of every row
    // A picture without an address of its own is still shown, with the preview address as its
    // source.
    QTest::newRow("png, empty url: preview as source") << "image/png"
                                                       << ""
                                                       << "foto.png"
                                                       << ""
                                                       << "AND" << false << true << "picture" << pv;
    // The media type is matched without regard to case. Direct opening is on in this row, yet the
    // picture still gets the picture screen.
    QTest::newRow("picture type in capitals") << "IMAGE/JPEG"
                                              << ""
                                              << "f.jpg"
                                              << "http://x/f.jpg"
                                              << "LNX" << true << false << "picture"
                                              << "http://x/f.jpg";
    // With the item's own type empty, the preview's type makes it a picture; the source is the
    // item's address and not the preview.
    QTest::newRow("preview media type") << ""
                                        << "image/gif"
                                        << "anim"
                                        << "http://x/a"
                                        << "AND" << false << false << "picture"
                                        << "http://x/a";
    // On iOS a PDF goes to the document screen. The next row repeats this with direct opening
    // switched on, which makes no difference there.
    QTest::newRow("pdf on iOS") << "application/pdf"
                                << ""
                                << "r.pdf"
                                << "http://x/r.pdf"
                                << "IOS" << false << true << "document"
                                << "";
    QTest::newRow("pdf on iOS, push off, direct") << "application/pdf"
                                                  << ""
                                                  << "r.pdf"
                                                  << "http://x/r.pdf"
                                                  << "IOS" << true << false << "document"
                                                  << "";
    // On Windows and Mac an office document's address goes straight to the system handler, whether
    // direct opening is off, as here, or on, as in the next row.
    QTest::newRow("doc on Windows") << "application/msword"
                                    << ""
                                    << "b.doc"
                                    << "http://x/b.doc"
                                    << "WIN" << false << true << "system"
                                    << "http://x/b.doc";
    QTest::newRow("pptx on Mac, direct") << ""
                                         << ""
                                         << "s.pptx"
                                         << "http://x/s.pptx"
                                         << "MAC" << true << false << "system"
                                         << "http://x/s.pptx";
    // On Android and Linux the session's setting decides: off gives the download screen, on
    // downloads the file into the documents folder and opens it from there.
    QTest::newRow("pdf on Android, push off") << "application/pdf"
                                              << ""
                                              << "r.pdf"
                                              << "http://x/r.pdf"
                                              << "AND" << false << false << "download"
                                              << "";
    // Needs an address that the local back-end really serves, since the file is fetched. It is
    // saved under the item's name, "Oefenplan.pdf", and not under "o.pdf" from the address.
    QTest::newRow("pdf on Android, direct") << "application/pdf"
                                            << ""
                                            << "Oefenplan.pdf"
                                            << "$MEDIA/o.pdf"
                                            << "AND" << true << false << "saved"
                                            << "Oefenplan.pdf";
    QTest::newRow("xls on Linux") << ""
                                  << ""
                                  << "l.xls"
                                  << "http://x/l.xls"
                                  << "LNX" << false << true << "download"
                                  << "";
    QTest::newRow("xlsx on Linux, direct") << ""
                                           << ""
                                           << "lijst.xlsx"
                                           << "$MEDIA/l.xlsx"
                                           << "LNX" << true << true << "saved"
                                           << "lijst.xlsx";
    // "Rapport" has no extension, so the "docx" of the address makes it a document.
    QTest::newRow("extension of the address") << ""
                                              << ""
                                              << "Rapport"
                                              << "http://x/r.docx"
                                              << "AND" << false << false << "download"
                                              << "";
    // Without a name the file takes the last part of the address, here "r.docx".
    QTest::newRow("no name, direct: the address's name") << ""
                                                         << ""
                                                         << ""
                                                         << "$MEDIA/r.docx"
                                                         << "AND" << true << true << "saved"
                                                         << "r.docx";
    // For the type "test" the url field holds a video id, not an address, and the id is put into
    // the watch address.
    QTest::newRow("test: the video site") << "test"
                                          << ""
                                          << "film"
                                          << "dQw4w9"
                                          << "AND" << false << true << "system"
                                          << "https://www.youtube.com/watch?v=dQw4w9";
    // The id must be percent-encoded before it is inserted: "&" becomes %26, "=" becomes %3D and
    // "#" becomes %23. Left raw, "&list=b" would be read as a second parameter and "#c" as a
    // fragment.
    QTest::newRow("test: the id stays one value")
        << "test"
        << ""
        << "film"
        << "a&list=b#c"
        << "AND" << true << true << "system"
        << "https://www.youtube.com/watch?v=a%26list%3Db%23c";
    QTest::newRow("other: the system handler") << "video/mp4"
                                               << ""
                                               << "v.mp4"
                                               << "https://x/v.mp4"
                                               << "IOS" << false << true << "system"
                                               << "https://x/v.mp4";
    QTest::newRow("other: a script address is refused") << "text/html"
                                                        << ""
                                                        << "x"
                                                        << "javascript:alert(1)"
                                                        << "AND" << false << true << "none"
                                                        << "";
}

void TestMedia::viewMediaItem()
{
    QFETCH(QString, mime);
    QFETCH(QString, previewMime);
    QFETCH(QString, name);
    QFETCH(QString, url);
    QFETCH(QString, os);
    QFETCH(bool, direct);
    QFETCH(bool, push);
    QFETCH(QString, shown);
    QFETCH(QString, address);
    Utils::setRuntimeInfo(platform(os));
    Utils::session.set("openLocalFilesDirect", direct);
    // The back-end's address is known only once it runs, so the data rows carry a placeholder for
    // it.
    url.replace("$MEDIA/", m_backend->baseUrl().toString() + "media/");
    const Record item{{"name", name},
                      {"url", url},
                      {"preview_url", "http://x/preview.png"},
                      {"mime_type", mime},
                      {"preview_mime_type", previewMime}};
    // Must be announced before the call. It also makes the warning compulsory, since QtTest fails
    // a test whose announced message never arrives.
    if (shown == "none")
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("not opened"));
    const int before = m_nav.length();

    const auto got = Controller::viewMediaItem(item, push);

    // Names missing from this table, "system", "saved" and "none", are outcomes without a screen
    // and are checked further down.
    const QHash<QString, ViewClass> screens{{"picture", Controller::imageView},
                                            {"document", Controller::fileStageWebView},
                                            {"download", Controller::fileSaveAndOpenView}};
    if (screens.contains(shown)) {
        QVERIFY(m_opened.isEmpty());
        Value data;
        // With push the controller shows the screen itself and returns nothing. Without it the
        // navigator stays untouched and the caller gets the view class and its data to show later.
        // Both ways must yield the same data, so the checks on it are shared.
        if (push) {
            QVERIFY(!got);
            QCOMPARE(m_nav.length(), before + 1);
            QCOMPARE(m_nav.activeView()->metaObject(), screens.value(shown));
            data = m_nav.activeView()->data();
        } else {
            QVERIFY(got);
            QCOMPARE(got->view, screens.value(shown));
            QCOMPARE(m_nav.length(), before);
            data = got->data;
        }
        QCOMPARE(data["name"].toString(), name);
        if (shown == "picture")
            QCOMPARE(data["source"].toString(), address);
        return;
    }
    QVERIFY(!got);
    QCOMPARE(m_nav.length(), before);
    if (shown == "system") {
        QCOMPARE(m_opened, QList<QUrl>{QUrl(address)});
        // The encoded form is compared as well, so an escape such as %26 has to be present in
        // exactly that form.
        QCOMPARE(m_opened.first().toEncoded(), QUrl(address).toEncoded());
    } else if (shown == "saved") {
        // The download runs asynchronously, so the opener is called some time after viewMediaItem
        // has returned.
        QTRY_COMPARE_WITH_TIMEOUT(m_opened.size(), 1, 5000);
        const QString saved = QDir(m_documents.path()).filePath(address);
        QVERIFY(m_opened.first().isLocalFile());
        // Comparing absolute paths keeps differences in how the two paths are written from failing
        // the test.
        QCOMPARE(QFileInfo(m_opened.first().toLocalFile()).absoluteFilePath(),
                 QFileInfo(saved).absoluteFilePath());
        QVERIFY(QFile::exists(saved));
    } else {
        QVERIFY(m_opened.isEmpty());
    }
    // A value that is no record gives no view. The rows that end on a screen have returned earlier
    // and don't get here.
    QVERIFY(!Controller::viewMediaItem(Value()).has_value());
}

void TestMedia::backEndNamesAndAddressesStaySafe()
{
    // A name from the back-end never leaves the documents folder.
    Utils::session.set("openLocalFilesDirect", true);
    const QString url = m_backend->baseUrl().toString() + "media/x.pdf";
    // The three ways a name can point elsewhere: up through the parent folder, as an absolute
    // path, and into a subfolder. Such a name is refused, not shortened to its last part, so no
    // "buiten.pdf" may appear in the documents folder either.
    for (const QString name : {"../../buiten.pdf", "/tmp/buiten.pdf", "map/buiten.pdf"}) {
        Controller::viewMediaItem(Record{{"name", name}, {"url", url}}); // refused with a notice
    }
    // Only http(s) is downloaded.
    Controller::viewMediaItem(Record{{"name", "a.pdf"}, {"url", "file:///etc/passwd"}});
    // Nothing signals that an opening did not happen. The wait gives the event loop time to
    // deliver one that should not come before the list is checked.
    QTest::qWait(100);
    QVERIFY(m_opened.isEmpty());
    QVERIFY(QDir(m_documents.path()).entryList(QDir::Files).filter("buiten").isEmpty());

    // A local file the application did not write is not opened.
    Utils::session.set("openLocalFilesDirect", false);
    // Windows is chosen because documents go to the system handler there, so the address really
    // reaches the check in front of the opener.
    Utils::setRuntimeInfo(platform("WIN"));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("not opened"));
    Controller::viewMediaItem(Record{{"name", "a.pdf"}, {"url", "file:///etc/passwd"}});
    QVERIFY(m_opened.isEmpty());

    // Without a screen to show it on, a picture is a clear error, not a silent nothing.
    Controller::imageView = nullptr;
    QVERIFY_THROWS_EXCEPTION(
        Error,
        Controller::viewMediaItem(Record{{"mime_type", "image/png"}, {"url", "http://x/p.png"}}));
    // Later tests rely on this screen, and init does not set it again.
    Controller::imageView = &PictureScreen::staticMetaObject;
}

// ---- personal folder
// ---------------------------------------------------------------------------------

void TestMedia::personalFolderIsNotedBeforeTheCaller()
{
    // Starts at -1 so that a callback that never ran can't be confused with one that saw the unset
    // folder id, 0.
    int seen = -1;
    std::optional<Value> answer;
    Controller::getElementFolders(Value(), [&](const ResultEvent &e) {
        // The id is read inside the callback, because a caller may use it there. Reading it only
        // afterwards would not show that the controller had noted it first.
        seen = KorvaneServices::USER_PERSONAL_FOLDER_ID;
        answer = e.result;
    });
    QTRY_VERIFY(answer.has_value());
    const int personal =
        Utils::findValue((*answer)["folders"], "name", "$PERSOONLIJK")["id"].toInt();
    QVERIFY(personal > 0);
    QCOMPARE(seen, personal);
    QCOMPARE(KorvaneServices::USER_PERSONAL_FOLDER_ID, personal);

    // Another object's folders leave the personal folder alone.
    KorvaneServices::USER_PERSONAL_FOLDER_ID = 0;
    answer.reset();
    // 777 is not the signed-in user. Its answer does contain folders, as checked below, so the id
    // stays 0 because of whose folders they are and not because the answer was empty.
    Controller::getElementFolders(777, [&](const ResultEvent &e) { answer = e.result; });
    QTRY_VERIFY(answer.has_value());
    QVERIFY((*answer)["folders"].toList().length() > 0);
    QCOMPARE(KorvaneServices::USER_PERSONAL_FOLDER_ID, 0);

    // The default result handler of the lookup, and the result helpers.
    Controller::getPersoonlijkeFolder();
    QTRY_COMPARE(KorvaneServices::USER_PERSONAL_FOLDER_ID, personal);
    // An answer without a "folders" entry must give an undefined value instead of an error; the
    // next one has folders, but no personal one among them.
    const ResultEvent none{Record{{"elements", List()}}, {}, {}};
    QVERIFY(Controller::getPersoonlijkeFolderResult(none).isUndefined());
    const ResultEvent other{
        Record{{"folders", List{Record{{"id", 3}, {"name", "Gedeeld"}}}}}, {}, {}};
    QVERIFY(Controller::getPersoonlijkeFolderResult(other).isUndefined());
    // With no personal folder in the answer, the id noted earlier is kept and returned. This
    // depends on the lookup above having completed.
    QCOMPARE(Controller::setAndGetPersoonlijkeFolderIdResult(other), personal);
}

void TestMedia::folderQueriesTakeTheirShapes()
{
    const QString t = KorvaneServices::TICKET.toString();
    int answers = 0;
    const ResultCallback count = [&](const ResultEvent &) { ++answers; };
    Controller::getElementFolders(Value(), count);
    Controller::getElementFolders(42, count);
    Controller::loadMedia(1, count);
    Controller::loadMedia(Record{{"options", Record{{"object_id", 2}}}}, count);
    // Gets no result callback and counts through its fault callback instead, so the total of six
    // is reached only if this call ends in a fault.
    Controller::getMediaElement(5, {}, [&](const FaultEvent &) { ++answers; });
    Controller::template_(9, count);
    QTRY_COMPARE(answers, 6);
    const QList<KelvoranBackend::Call> calls = m_backend->calls();
    QCOMPARE(calls.size(), 6);
    // Shows where each function puts its data. A missing object becomes the user's own id, 1. The
    // Galdrun calls take the ticket as first argument, while loadMedia sends one record with the
    // ticket inside, and does so for a bare number and for a ready-made options record alike.
    const QStringList expected{
        QString(R"(Galdrun getElementFolders ["%1",{"object_id":1}])").arg(t),
        QString(R"(Galdrun getElementFolders ["%1",{"object_id":42}])").arg(t),
        QString(R"(MediaService getElementFolders [{"options":{"object_id":1},"ticket":"%1"}])")
            .arg(t),
        QString(R"(MediaService getElementFolders [{"options":{"object_id":2},"ticket":"%1"}])")
            .arg(t),
        QString(R"(MediaService getMediaElement ["%1",5])").arg(t),
        QString(R"(Galdrun template ["%1",{"object_id":9}])").arg(t),
    };
    QStringList sent;
    for (const auto &c : calls)
        sent << c.service + " " + c.operation + " "
                + QString::fromUtf8(Value(c.arguments).toJsonText());
    sent.sort(); // two services: two connections, answered in any order
    QStringList sorted = expected;
    sorted.sort();
    QCOMPARE(sent, sorted);
}

void TestMedia::uploadChainLandsInThePersonalFolder()
{
    // Comes first because it also notes the personal folder that the chain stores into. Its own
    // call is then cleared, so the three counted below are the chain's.
    const int personal = personalFolderId();
    QVERIFY(personal > 0);
    m_backend->clearCalls();
    const QByteArray data = pngBytes();
    const CallHandle h =
        Controller::uploadFile(Record{{"name", "foto.png"}, {"data", Value::bytes(data)}});
    QVERIFY(h);
    // The handle carries the record the upload was started with, so a caller can tell which upload
    // it belongs to.
    QCOMPARE(h->value("params")["name"].toString(), QString("foto.png"));
    QTRY_COMPARE(operations().size(), 3);
    QCOMPARE(operations("MediaService"),
             (QStringList{"uploadFile", "createMediaElement", "addElementFolderElement"}));
    // The back-end has recorded the third call, but its row may not be stored yet, so the test
    // waits for the row as well.
    QTRY_COMPARE(m_backend->query("SELECT id FROM mf_folder_elements").size(), 1);
    // Joins the folder entry to its element and the element to its upload, which proves that the
    // three steps passed the right ids on to each other.
    const QList<Record> rows = m_backend->query(
        "SELECT fe.folder_id, e.name, e.user_id, hex(u.data) AS data FROM mf_folder_elements fe "
        "JOIN mf_elements e ON e.id = fe.element_id JOIN mf_uploads u ON u.id = e.upload_id");
    QCOMPARE(rows.size(), 1);
    QCOMPARE(rows[0].value("folder_id").toInt(), personal);
    QCOMPARE(rows[0].value("name").toString(), QString("foto.png"));
    QCOMPARE(rows[0].value("user_id").toInt(), UserId);
    // The query's hex() gives upper-case digits and toHex() lower-case ones.
    QCOMPARE(rows[0].value("data").toString().toLatin1(), data.toHex().toUpper());
}

void TestMedia::uploadIdThatIsNoWholeNumberBecomesZero()
{
    // 2.5 is a number but no usable id. The chain goes on with 0 instead of a rounded 2 or 3,
    // which could be the id of another upload.
    m_backend->setAnswer("MediaService", "uploadFile", 2.5);
    // Only the increase is checked, because notices from earlier tests may still be present.
    const int notices = int(Utils::notifier()->notifications().length());
    Controller::uploadFile(Record{{"name", "a.png"}, {"data", Value::bytes(pngBytes())}});
    QTRY_COMPARE(operations().size(), 2);
    const List args = m_backend->calls().at(1).arguments;
    QCOMPARE(args.at(0)["upload_id"].toNumber(), 0.0);
    QCOMPARE(args.at(0)["user_id"].toInt(), UserId);
    // The back-end refuses upload 0; the default fault callback tells the user.
    QTRY_COMPARE(int(Utils::notifier()->notifications().length()), notices + 1);
    // Leaves time for a third call; the chain has to end at the refused second step.
    QTest::qWait(50);
    QCOMPARE(operations().size(), 2);
}

void TestMedia::refusedUploadGivesNoHandle()
{
    KorvaneServices::TICKET = "";
    int faults = 0;
    const CallHandle h =
        Controller::uploadFile(Record{{"name", "a.png"}, {"data", Value::bytes("x")}}, {},
                               [&](const FaultEvent &) { ++faults; });
    // The upload is turned down before anything is sent. The fault callback has already run when
    // uploadFile returns, since no event loop turns between the call and the count.
    QVERIFY(!h);
    QCOMPARE(faults, 1);
    QTest::qWait(50);
    QCOMPARE(m_backend->postCount(), 0);
}

// ---- folder upload
// ---------------------------------------------------------------------------------

void TestMedia::uploadToFolder_data()
{
    QTest::addColumn<bool>("personalKnown");
    QTest::addColumn<QString>("folder"); // the bag's folder: "" none, else a folder name
    QTest::addColumn<int>("userId");
    QTest::addColumn<QString>("name"); // "" lets the upload name itself
    QTest::addColumn<QString>("ext");
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QString>("storedName");

    const QStringList four{"getUserFolder", "uploadFile", "createMediaElement",
                           "addElementFolderElement"};
    // The same sequence without the folder lookup, which is skipped only when the bag names the
    // known personal folder and the user is the one signed in.
    const QStringList three = four.mid(1);
    QTest::newRow("personal folder not yet known") << false << "" << UserId << ""
                                                   << "" << four << "Media 2026-03-14 09:05.png";
    QTest::newRow("known personal folder") << true << "$PERSOONLIJK" << UserId << ""
                                           << "" << three << "Media 2026-03-14 09:05.png";
    // The given folder does not survive. The lookup runs, and its answer replaces "Gedeeld", so
    // the upload lands in the user's personal folder.
    QTest::newRow("another folder") << true << "Gedeeld" << UserId << ""
                                    << "" << four << "Media 2026-03-14 09:05.png";
    // The bag names the personal folder of user 1 but uploads for user 2, so the folder is looked
    // up and the element ends in that of user 2.
    QTest::newRow("another user") << true << "$PERSOONLIJK" << 2 << ""
                                  << "" << four << "Media 2026-03-14 09:05.png";
    // A given extension is used unchanged, even though the data is a PNG.
    QTest::newRow("own extension") << true << "$PERSOONLIJK" << UserId << ""
                                   << "jpeg" << three << "Media 2026-03-14 09:05.jpeg";
    QTest::newRow("own name") << true << "$PERSOONLIJK" << UserId << "Kazerne.png"
                              << "" << three << "Kazerne.png";
}

void TestMedia::uploadToFolder()
{
    QFETCH(bool, personalKnown);
    QFETCH(QString, folder);
    QFETCH(int, userId);
    QFETCH(QString, name);
    QFETCH(QString, ext);
    QFETCH(QStringList, steps);
    QFETCH(QString, storedName);
    // Upload names contain the current time to the minute, so the 41 seconds must not show up in
    // "Media 2026-03-14 09:05.png".
    Clock::setFixed(QDateTime(QDate(2026, 3, 14), QTime(9, 5, 41)));
    // Both folder lookups overwrite USER_PERSONAL_FOLDER_ID and are recorded as calls. The row's
    // own setting and clearCalls therefore have to follow them.
    const int personal = personalFolderId();
    const int folderOfBag = folder.isEmpty() ? 0 : folderId(folder);
    KorvaneServices::USER_PERSONAL_FOLDER_ID = personalKnown ? personal : 0;
    m_backend->clearCalls();

    Record bag{{"data", Value::bytes(pngBytes())},
               {"user_id", userId},
               {"ref_id", 31},
               {"ref_object_type", 7}};
    // Entries are added only when the row has a value, so the controller meets a bag in which they
    // are absent, not one in which they are empty.
    if (!folder.isEmpty())
        bag.set("element_folder_id", folderOfBag);
    if (!name.isEmpty())
        bag.set("name", name);
    if (!ext.isEmpty())
        bag.set("ext", ext);
    std::optional<ResultEvent> end;
    Controller::uploadMediaFileToFolder(bag, [&](const ResultEvent &e) { end = e; });
    QTRY_VERIFY(end.has_value());
    // Unlike uploadFile, which runs its chain on MediaService, this sequence stays with Galdrun
    // from start to end.
    QCOMPARE(operations("Galdrun"), steps);
    QVERIFY(operations("MediaService").isEmpty());
    QCOMPARE(end->result.toBool(), true); // the last step's answer

    // The element lands in the folder that the sequence's bag holds at the end: the user's
    // folder as the back-end names it whenever the first step ran.
    const int userFolder =
        m_backend
            ->query("SELECT id FROM mf_folders WHERE object_id = ? AND name = '$PERSOONLIJK'",
                    {userId})
            .value(0)
            .value("id")
            .toInt();
    // Elements from earlier rows are still stored, so only the newest entry belongs to this
    // upload.
    const QList<Record> rows =
        m_backend->query("SELECT fe.folder_id, fe.ref_id, fe.ref_object_type, e.name, e.user_id "
                         "FROM mf_folder_elements fe "
                         "JOIN mf_elements e ON e.id = fe.element_id ORDER BY fe.id DESC LIMIT 1");
    QCOMPARE(rows.size(), 1);
    QCOMPARE(rows[0].value("folder_id").toInt(), steps.size() == 4 ? userFolder : personal);
    QCOMPARE(rows[0].value("name").toString(), storedName);
    QCOMPARE(rows[0].value("user_id").toInt(), userId);
    QCOMPARE(rows[0].value("ref_id").toInt(), 31);
    QCOMPARE(rows[0].value("ref_object_type").toInt(), 7);
    // The third step sends one record of the three bag entries, after the ticket.
    const List third = m_backend->calls().at(steps.size() - 2).arguments;
    QCOMPARE(third.length(), 2);
    QCOMPARE(third.at(1).toRecord().keys().size(), 3);
}

void TestMedia::uploadToFolderStopsAtFault()
{
    // The second step is made to fail, so there is one completed step before the fault and two
    // after it that must not run.
    m_backend->setFault("Galdrun", "uploadFile", "Server.Error.Quota", "Geen ruimte", "Map vol");
    int faults = 0, ends = 0;
    Controller::uploadMediaFileToFolder(
        Record{{"data", Value::bytes("plain text")}}, [&](const ResultEvent &) { ++ends; },
        [&](const FaultEvent &e) {
            ++faults;
            QCOMPARE(e.fault.faultString, QString("Geen ruimte"));
        });
    QTRY_COMPARE(faults, 1);
    // Allows time for a step that would wrongly follow the fault; the end callback must not run
    // either.
    QTest::qWait(100);
    QCOMPARE(ends, 0);
    QCOMPARE(operations(), (QStringList{"getUserFolder", "uploadFile"}));
    // Data of no known kind is named with "unknown".
    QVERIFY(m_backend->calls().at(1).arguments.at(1).toString().endsWith(".unknown"));
}

void TestMedia::componentIsSavedAsJpeg()
{
    // With the personal folder known beforehand the lookup is skipped, so the upload is the first
    // recorded call.
    KorvaneServices::USER_PERSONAL_FOLDER_ID = personalFolderId();
    m_backend->clearCalls();
    QQuickItem item;
    // The saved picture takes its dimensions from the item: 20 by 10 here, which is what the
    // decoded JPEG must measure below.
    item.setSize(QSizeF(20, 10));
    std::optional<ResultEvent> end;
    Controller::saveObjectMedia(55, &item, [&](const ResultEvent &e) { end = e; });
    QTRY_VERIFY(end.has_value());
    QCOMPARE(operations(),
             (QStringList{"uploadFile", "createMediaElement", "addElementFolderElement"}));
    const List upload = m_backend->calls().at(0).arguments;
    QVERIFY(upload.at(1).toString().endsWith(".jpg"));
    const QByteArray jpeg = upload.at(2).toBytes();
    // Looks at the content as well, since a ".jpg" name alone would not show that the bytes really
    // are a JPEG.
    QCOMPARE(FileType::checkBytesExt(jpeg), QString("jpg"));
    QCOMPARE(QImage::fromData(jpeg).size(), QSize(20, 10));
    QCOMPARE(m_backend->calls().at(2).arguments.at(5).toInt(), 55); // ref_id
}

// ---- action check
// -------------------------------------------------------------------------------------

void TestMedia::userHasObjectAction_data()
{
    QTest::addColumn<int>("objectId");
    // A QVariant lets one column hold both a number and a text: the action "2" must match just as
    // a number does.
    QTest::addColumn<QVariant>("actionId");
    QTest::addColumn<bool>("expected");
    QTest::newRow("listed action") << 12 << QVariant(4) << true;
    QTest::newRow("action as text") << 12 << QVariant("2") << true;
    QTest::newRow("absent action") << 12 << QVariant(16) << false;
    // An object with no actions has to answer false; it must not end in an error or leave the
    // caller without an answer.
    QTest::newRow("object without actions") << 0 << QVariant(2) << false;
}

void TestMedia::userHasObjectAction()
{
    QFETCH(int, objectId);
    QFETCH(QVariant, actionId);
    QFETCH(bool, expected);
    // Keeps "not answered yet" apart from the answer false, which two of the rows expect.
    std::optional<bool> answer;
    const Record query{{"object_id", objectId}, {"action_id", Value::fromVariant(actionId)}};
    const CallHandle h = Controller::userHasObjectAction(query, [&](bool has) { answer = has; });
    QVERIFY(h);
    QVERIFY(h->value("params").toRecord().isSame(query));
    QTRY_VERIFY(answer.has_value());
    QCOMPARE(*answer, expected);
    QCOMPARE(m_backend->calls().first().operation, QString("getObjectAccessibleActions"));
    // The question to the back-end is about the object, whose id follows the ticket.
    QCOMPARE(m_backend->calls().first().arguments.at(1).toInt(), objectId);
}

// ---- persons
// ---------------------------------------------------------------------------------------

void TestMedia::loadUsersInfo_data()
{
    QTest::addColumn<Value>("users");
    QTest::addColumn<QString>("sent"); // the argument behind the ticket, as JSON text
    // A list of whole-number ids is wrapped in a record under "users"; the lists of other kinds
    // below are sent as they are.
    QTest::newRow("ids") << Value(List{3, 8}) << R"({"users":[3,8]})";
    // 3.0 counts as a whole number and is written as 3, so the request equals that of the row
    // above.
    QTest::newRow("ids as whole numbers") << Value(List{3.0, 8}) << R"({"users":[3,8]})";
    QTest::newRow("empty list") << Value(List()) << "[]";
    QTest::newRow("records") << Value(List{Record{{"id", 5}}, Record{{"id", 9}}})
                             << R"([{"id":5},{"id":9}])";
    QTest::newRow("ids as text") << Value(List{"3", "8"}) << R"(["3","8"])";
    // 2.5 is no id, so the list is sent unwrapped although the 8 after it would qualify.
    QTest::newRow("a fraction first") << Value(List{2.5, 8}) << "[2.5,8]";
}

void TestMedia::loadUsersInfo()
{
    QFETCH(Value, users);
    QFETCH(QString, sent);
    // Taken as text before the call, because a Value held alongside might share its list with the
    // original and change together with it.
    const QByteArray before = users.toJsonText();
    std::optional<Value> answer;
    const CallHandle h =
        Controller::loadUsersInfo(users, [&](const ResultEvent &e) { answer = e.result; });
    QVERIFY(h);
    // The caller's list takes no ticket in and stays as it was.
    QCOMPARE(users.toJsonText(), before);
    QTRY_VERIFY(answer.has_value());
    QVERIFY((*answer)["users"].isList());
    QCOMPARE(m_backend->calls().size(), 1);
    const List args = m_backend->calls().at(0).arguments;
    // The ticket and the users are two separate arguments.
    QCOMPARE(args.length(), 2);
    QCOMPARE(args.at(0), KorvaneServices::TICKET);
    QCOMPARE(QString::fromUtf8(args.at(1).toJsonText()), sent);
}

void TestMedia::photosByEntity()
{
    const Record result{{"users",
                         List{Record{{"entity_id", 5}, {"photo_url", "A"}},
                              Record{{"entity_id", 9}, {"photo_url", "B"}},
                              Record{{"entity_id", 9}, {"photo_url", "C"}}}}};
    const Record photos = Controller::processUsersInfoResult(ResultEvent{result, {}, {}});
    // The keys are the entity ids as text. The three records give two entries because id 9 occurs
    // twice.
    QCOMPARE(photos.keys(), (QStringList{"5", "9"}));
    QCOMPARE(photos["5"], Value("A"));
    QCOMPARE(photos["9"], Value("C")); // a later record of the same id wins
    // The same photos are also stored in the result record, so code that holds only the result can
    // find them there.
    QVERIFY(result["photos"].toRecord().isSame(photos));
    // A result without users gives an empty record instead of an error.
    QVERIFY(Controller::processUsersInfoResult(ResultEvent{Record(), {}, {}}).isEmpty());
}

// Supplies the application object that the Qt Quick item needs, along with the event loop in which
// the QTRY checks wait for the back-end's answers.
QTEST_MAIN(TestMedia)
#include "tst_media.moc"
