// The value and privilege functions of Utils, XML files of the installation folder and the web
// view on the stage.

#include "utils.h"

#include "runtime/guard.h"
#include "webview/nativewebview.h"

#include <QDomDocument>
#include <QPointer>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QtTest>

// A web view without a browser: it records what it is asked to do.
class FakeWebView : public NativeWebView
{
    Q_OBJECT
public:
    using NativeWebView::NativeWebView;
    void setViewPort(const QRect &area) override { m_area = area; }
    QRect viewPort() const override { return m_area; }
    // With canAttach false the pointer stays null, so isAttached() answers false and the caller
    // can tell that the view did not get onto the stage.
    void attach(QQuickWindow *stage) override { attached = canAttach ? stage : nullptr; }
    void detach() override { attached = nullptr; }
    bool isAttached() const override { return attached != nullptr; }
    void loadUrl(const QString &url) override { loaded << url; }
    void loadString(const QString &) override {}
    // Before the first load the index is -1, for which QList::value() gives an empty string
    // instead of failing.
    QString location() const override { return loaded.value(loaded.size() - 1); }

    // Static because the view is made inside the call under test, where the test cannot reach the
    // object before attach() runs. It outlives each view, so whoever sets it to false must set it
    // back.
    static inline bool canAttach = true;
    QQuickWindow *attached = nullptr;
    QStringList loaded;

private:
    QRect m_area;
};

class TestMediaUtils : public QObject
{
    Q_OBJECT

private slots:
    void hasPrivilege_data();
    void hasPrivilege();
    void getNotNullAndValueOf();
    void loadXML();
    void webViewOnTheStage();
};

void TestMediaUtils::hasPrivilege_data()
{
    QTest::addColumn<QString>("rights"); // JSON; "-" for no list
    QTest::addColumn<int>("page");
    QTest::addColumn<int>("bits");
    QTest::addColumn<bool>("expected");

    // Page 12 is listed twice with different rights, page 30 has both numbers as text, and page 40
    // has a crud that is no number. The rows below draw on these cases.
    const QString list =
        R"([{"page":12,"crud":6},{"page":"30","crud":"1"},{"page":12,"crud":31},{"page":40,"crud":"x"}])";
    QTest::newRow("bits 0, listed page") << list << 12 << 0 << true;
    QTest::newRow("bits 0, page as text") << list << 30 << 0 << true;
    QTest::newRow("bits 0, absent page") << list << 99 << 0 << false;
    QTest::newRow("read of 6") << list << 12 << 2 << true;
    // All the bits asked for must be present: 6 is 4 + 2, so 6 & 3 leaves 2, which is not 3.
    QTest::newRow("read and create of 6") << list << 12 << 3 << false;
    // Bit 16 is in the 31 of the second record for page 12 but not in the 6 of the first, and the
    // later record is not consulted.
    QTest::newRow("first record decides") << list << 12 << 16 << false;
    QTest::newRow("crud as text") << list << 30 << 1 << true;
    QTest::newRow("crud no number") << list << 40 << 2 << false;
    QTest::newRow("crud text 6") << R"([{"page":5,"crud":"6"}])" << 5 << 2 << true;
    QTest::newRow("crud text 6, 3") << R"([{"page":5,"crud":"6"}])" << 5 << 3 << false;
    QTest::newRow("empty list") << "[]" << 12 << 0 << false;
    QTest::newRow("no list") << "-" << 12 << 0 << false;
}

void TestMediaUtils::hasPrivilege()
{
    QFETCH(QString, rights);
    QFETCH(int, page);
    QFETCH(int, bits);
    QFETCH(bool, expected);
    // The "-" row gives a null value, not an empty list; both must refuse, even for bits 0.
    Value list = rights == "-" ? Value::null() : Value::fromJsonText(rights.toUtf8());
    if (list.isList())
        list.toList().setObservable(true);
    QCOMPARE(Utils::hasPrivilege(list, page, bits), expected);
}

void TestMediaUtils::getNotNullAndValueOf()
{
    // Only null and undefined are passed over. 0 is a value and is returned, so the 5 after it is
    // not reached; false below is treated alike.
    QVERIFY(Utils::getNotNull({Value::null(), 0, 5}).strictEquals(Value(0)));
    QVERIFY(Utils::getNotNull({Value::null(), Value(), "a"}).strictEquals(Value("a")));
    // With nothing to return the result is undefined, even when the candidates were null.
    QVERIFY(Utils::getNotNull({Value::null(), Value::null()}).isUndefined());
    QVERIFY(Utils::getNotNull({}).isUndefined());
    QVERIFY(Utils::getNotNull({false}).strictEquals(Value(false)));

    const QDateTime moment(QDate(2026, 3, 14), QTime(9, 5), Qt::UTC);
    // A date becomes milliseconds since 1970 in UTC. The moment is built in UTC, so the number
    // does not depend on the time zone of the machine.
    QCOMPARE(Utils::valueOf(moment).toNumber(), 1773479100000.0);
    QVERIFY(Utils::valueOf(7.5).strictEquals(Value(7.5)));
    QVERIFY(Utils::valueOf("tekst").strictEquals(Value("tekst")));
    QVERIFY(Utils::valueOf(true).strictEquals(Value(true)));
    QVERIFY(Utils::valueOf(Value::null()).isNull());
}

void TestMediaUtils::loadXML()
{
    QTemporaryDir app;
    QVERIFY(app.isValid());
    Utils::setTypeDirOverride(Utils::DIR_APP, app.path());
    // Opening a file for writing does not create its folder, so the folder has to exist first.
    QDir(app.path()).mkpath("config");
    QFile good(app.filePath("config/menu.xml"));
    QVERIFY(good.open(QIODevice::WriteOnly));
    good.write("<?xml version=\"1.0\" encoding=\"UTF-8\"?><menu><item "
               "naam=\"Oefening\">Brandweerkazerne</item></menu>");
    // Closing flushes the text to disk before loadXML() reads the file by its path.
    good.close();
    QFile bad(app.filePath("kapot.xml"));
    QVERIFY(bad.open(QIODevice::WriteOnly));
    // The item is still open when the menu closes, so this is not well-formed XML.
    bad.write("<menu><item></menu>");
    bad.close();

    const QDomDocument doc = Utils::loadXML("config/menu.xml");
    QVERIFY(!doc.isNull());
    QCOMPARE(doc.documentElement().tagName(), QString("menu"));
    QCOMPARE(doc.documentElement().firstChildElement("item").attribute("naam"),
             QString("Oefening"));
    // The menu element has no text of its own; text() gathers that of the elements inside it.
    QCOMPARE(doc.documentElement().text(), QString("Brandweerkazerne"));
    QVERIFY(Utils::loadXML("bestaat-niet.xml").isNull());
    QVERIFY(Utils::loadXML("config").isNull()); // a folder is no file
    // A missing file gives a null document, but a malformed one throws. So do a path that climbs
    // out of the folder and an absolute path.
    QVERIFY_THROWS_EXCEPTION(Error, Utils::loadXML("kapot.xml"));
    QVERIFY_THROWS_EXCEPTION(Error, Utils::loadXML("../buiten.xml"));
    QVERIFY_THROWS_EXCEPTION(Error, Utils::loadXML("/etc/hosts"));
    // The temporary folder is deleted at the end of this function, so the override must not
    // outlast it.
    Utils::setTypeDirOverride(Utils::DIR_APP, QString());
}

void TestMediaUtils::webViewOnTheStage()
{
    int made = 0;
    // A QPointer turns null when its object is deleted, which is how the last part sees that the
    // view is gone.
    QPointer<FakeWebView> last;
    // The lambda refers to locals of this function, so the factory is cleared before the function
    // returns.
    NativeWebView::setFactory([&](QObject *parent) {
        ++made;
        last = new FakeWebView(parent);
        return last.data();
    });
    QStringList locations;
    const auto onChange = [&](const QString &l) { locations << l; };

    // No stage: no web view, nothing made or loaded.
    Utils::setStage(nullptr);
    QVERIFY(!Utils::loadUrlInStageWebView("https://example.org/", 0, 46, 360, 594, onChange));
    QCOMPARE(made, 0);

    QQuickWindow stage;
    stage.resize(360, 640);
    Utils::setStage(&stage);
    QObject *view =
        Utils::loadUrlInStageWebView("https://example.org/start", 0, 46, 360, 594, onChange);
    QVERIFY(view);
    auto *web = qobject_cast<FakeWebView *>(view);
    QVERIFY(web);
    // The four numbers are x, y, width and height: 46 + 594 = 640, so the view fills the stage
    // below a strip of 46.
    QCOMPARE(web->viewPort(), QRect(0, 46, 360, 594));
    QCOMPARE(web->attached, &stage);
    QCOMPARE(web->loaded, QStringList{"https://example.org/start"});
    QVERIFY(!web->parent()); // the caller's to dispose of
    // The fake never reports a change of location itself, so the signal is sent by hand to see
    // that it arrives at onChange.
    emit web->locationChanged("https://example.org/volgende");
    QCOMPARE(locations, QStringList{"https://example.org/volgende"});
    delete view;

    // A platform whose view cannot be shown: none, and nothing loaded.
    FakeWebView::canAttach = false;
    QVERIFY(!Utils::loadUrlInStageWebView("https://example.org/", 0, 0, 10, 10));
    QVERIFY(!last); // made and thrown away
    FakeWebView::canAttach = true;
    NativeWebView::setFactory({});
    // The stage is a local window, so Utils is told to let go of it before it is destroyed.
    Utils::setStage(nullptr);
}

QTEST_MAIN(TestMediaUtils)
#include "tst_media_utils.moc"
