/*
 * Checks the static Assets table from C++ and through QML bindings, and decodes the pictures that
 * used() lists to see that they really draw something. The entries are shared by the whole
 * process, so a test that assigns to ICON_LOCK or ICON_REFRESH keeps the old address and puts it
 * back; otherwise the tests after it would see the changed picture. The QML tests each build an
 * engine of their own and need registerShellQmlTypes() before their component is compiled.
 */
#include "assets.h"
#include "constants.h"
#include "shellqml.h"

#include <QImage>
#include <QImageReader>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QSignalSpy>
#include <QtTest>

// The picture catalogue: its names, lookups and change notices, and the pictures themselves.
class TestAssets : public QObject
{
    Q_OBJECT

    static QStringList used()
    {
        // A name in this list must have a picture of its own: usedPicturesLoad() refuses the
        // placeholder for it, which catalogue() lets pass.
        return {"ImgSuccess",
                "ImgWarning",
                "ImgError",
                "ImgInformation",
                "ImgIdea",
                "ImgInformationMessage",
                "ImgGreenBullet",
                "ImgRedBullet",
                "ImgPdf",
                "ImgDoc",
                "ImgXls",
                "ImgPpt",
                "ICON_CHECK_SMALL",
                "ICON_INFORMATION",
                "ICON_INFORMATION_SMALL",
                "ICON_FORBIDDEN",
                "ImgKorvaneLogoFaded",
                "ImgPhotoPortrait",
                "ImgGreyBullet",
                "ICON_512_USER",
                "ICON_512_PROFIEL",
                "ImgInformationGrey",
                "ImgPdf48",
                "ImgDoc48",
                "ImgPpt48",
                "ICON_QUESTION"};
    }
    // QImage and QImageReader take file paths, not URLs, so "qrc:/a/b.svg" has to become
    // ":/a/b.svg".
    static QString resourcePath(const QUrl &url) { return u':' + url.path(); }

private slots:
    void catalogue()
    {
        const QStringList names = Assets::names();
        QCOMPARE(names.size(), 164);
        // The set is as large as the list only when no name occurs twice.
        QCOMPARE(QSet<QString>(names.begin(), names.end()).size(), 164);
        int observable = 0, img = 0;
        for (const QString &name : names) {
            QVERIFY2(!Assets::picture(name).isEmpty(), qPrintable(name));
            // The 91 observable and 71 "Img" names make 162 of the 164. The two left over are
            // neither; ICON_INFORMATION_DARK_GREY, the last name, is one of them.
            if (Assets::isObservable(name)) {
                ++observable;
                QVERIFY2(name.startsWith("ICON_"), qPrintable(name));
            } else if (name.startsWith("Img")) {
                ++img;
            }
        }
        QCOMPARE(observable, 91);
        QCOMPARE(img, 71);
        QVERIFY(!Assets::isObservable("ICON_CHECK_DARK_GREY"));
        QVERIFY(!Assets::isObservable("ICON_INFORMATION_DARK_GREY"));
        QCOMPARE(names.first(), QStringLiteral("ICON_JPG"));
        QCOMPARE(names.last(), QStringLiteral("ICON_INFORMATION_DARK_GREY"));

        // Lookup by name as text, as the media functions turn an extension into a picture.
        QCOMPARE(Assets::picture("ImgPdf"), Assets::ImgPdf);
        QCOMPARE(Assets::picture("ICON_QUESTION"), Assets::ICON_QUESTION.url());
        // An unknown name gives an empty address and not the placeholder, and the case of the
        // letters counts.
        QVERIFY(Assets::picture("ImgExe").isEmpty());
        QVERIFY(Assets::picture("imgpdf").isEmpty());
        QVERIFY(!Assets::contains(QString()));
        // An entry may share the placeholder's address, so a filled address alone does not show
        // that an entry has its own picture.
        QCOMPARE(Assets::ImgFireTruck, Assets::placeholder());
    }

    void usedPicturesLoad_data()
    {
        QTest::addColumn<QString>("name");
        // One row for each name, so a failure tells which picture is broken and the others are
        // still tried.
        for (const QString &name : used())
            QTest::newRow(qPrintable(name)) << name;
    }
    void usedPicturesLoad()
    {
        QFETCH(QString, name);
        const QUrl url = Assets::picture(name);
        QVERIFY(url != Assets::placeholder());
        QImageReader reader(resourcePath(url));
        QImage image = reader.read();
        QVERIFY2(!image.isNull(), qPrintable(reader.errorString()));
        QVERIFY(image.width() >= 16 && image.height() >= 16);
        // Brings every picture to one format with an alpha channel, whatever the file used, so
        // that the count below reads the same thing each time.
        image = image.convertToFormat(QImage::Format_ARGB32);
        int drawn = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                drawn += qAlpha(image.pixel(x, y)) > 0;
        // Catches pictures that decode but come out blank. More than a twentieth of the pixels
        // must be visible: at 16 by 16 that is 256 / 20 = 12 in whole numbers, so 13 or more.
        QVERIFY2(drawn > image.width() * image.height() / 20, qPrintable(QString::number(drawn)));
    }

    // The status tables of the code tables carry the catalogue's pictures, which load.
    void codeTablesShowPictures()
    {
        const Value ok = Constants::TIJDBLOK_STATUSSEN().at(0)["icon"];
        QCOMPARE(ok.toString(), Assets::ICON_CHECK_SMALL.url().toString());
        QCOMPARE(Constants::ACTIVITEIT_STATUSSEN().at(1)["icon"].toString(),
                 Assets::ICON_FORBIDDEN.url().toString());
        QVERIFY(!QImage(resourcePath(QUrl(ok.toString()))).isNull());
        // This table holds a plain text where the two above hold the address of a picture.
        QCOMPARE(Constants::OEFENKAART_EVALUATIE_TYPES().at(0)["icon"], Value("iconGrayBullet"));
    }

    void placeholderLoads() { QVERIFY(!QImage(resourcePath(Assets::placeholder())).isNull()); }

    void observableChange()
    {
        // Taken as a QUrl, a copy that keeps the old address while the entry changes.
        const QUrl before = Assets::ICON_LOCK;
        QSignalSpy spy(Assets::staticEventDispatcher(), &AssetNotifier::changed);
        Assets::ICON_LOCK = Assets::ImgError;
        // The notice is sent during the assignment, so no event loop is needed before counting.
        QCOMPARE(spy.size(), 1);
        QCOMPARE(spy.at(0).at(0).toString(), QStringLiteral("ICON_LOCK"));
        QCOMPARE(Assets::picture("ICON_LOCK"), Assets::ImgError);
        Assets::ICON_LOCK = Assets::ImgError; // the same picture: no notice
        QCOMPARE(spy.size(), 1);
        // Putting the old picture back is a change as well, which makes the second notice.
        Assets::ICON_LOCK = before;
        QCOMPARE(spy.size(), 2);
    }

    // An SVG entry shows in a QML Image offscreen, and a binding follows a change of the entry.
    void qmlImage()
    {
        registerShellQmlTypes();
        QQmlEngine engine;
        // Lets the engine look for QML modules inside the program's resources.
        engine.addImportPath(QStringLiteral("qrc:/"));
        QQmlComponent component(&engine);
        component.setData(
            "import QtQuick\nimport Kelvoran.Shell\n"
            "Image { sourceSize: Qt.size(48, 48); source: Assets.pictures.ICON_REFRESH }",
            QUrl());
        // create() leaves ownership with the caller. Declared after the engine, the object is also
        // destroyed before it, as QML objects need.
        std::unique_ptr<QObject> image(component.create());
        QVERIFY2(image, qPrintable(component.errorString()));
        QTRY_COMPARE_WITH_TIMEOUT(image->property("status").toInt(), 1 /* Image.Ready */, 2000);
        QCOMPARE(image->property("source").toUrl(), Assets::placeholder());
        const QUrl before = Assets::ICON_REFRESH;
        Assets::ICON_REFRESH = Assets::ImgSuccess;
        // The binding has already followed when the assignment returns; only the loading of the
        // new picture is waited for.
        QCOMPARE(image->property("source").toUrl(), Assets::ImgSuccess);
        QTRY_COMPARE_WITH_TIMEOUT(image->property("status").toInt(), 1, 2000);
        QCOMPARE(image->property("paintedWidth").toReal(), 48.0);
        Assets::ICON_REFRESH = before;
    }

    // Each entry is a property of its own: a binding to one entry wakes for that entry's change
    // only, and an entry is also found by a name in brackets.
    void qmlEntriesWakeAlone()
    {
        registerShellQmlTypes();
        QQmlEngine engine;
        engine.addImportPath(QStringLiteral("qrc:/"));
        QQmlComponent component(&engine);
        // The reads property counts the runs of the refresh binding: 1 after creation, still 1
        // when ICON_LOCK changes, and 2 once ICON_REFRESH changes. The byName binding shows that a
        // lookup in brackets follows its entry too.
        component.setData(
            "import QtQuick\nimport Kelvoran.Shell\n"
            "QtObject { property int reads: 0\n"
            "  property url refresh: { reads++; return Assets.pictures.ICON_REFRESH }\n"
            "  property string name: \"ICON_LOCK\"\n"
            "  property url byName: Assets.pictures[name] }",
            QUrl());
        std::unique_ptr<QObject> object(component.create());
        QVERIFY2(object, qPrintable(component.errorString()));
        QCOMPARE(object->property("reads").toInt(), 1);
        QCOMPARE(object->property("byName").toUrl(), QUrl(Assets::ICON_LOCK));
        const QUrl lock = Assets::ICON_LOCK, refresh = Assets::ICON_REFRESH;
        Assets::ICON_LOCK = Assets::ImgError;
        QCOMPARE(object->property("reads").toInt(), 1);
        QCOMPARE(object->property("byName").toUrl(), Assets::ImgError);
        Assets::ICON_REFRESH = Assets::ImgSuccess;
        QCOMPARE(object->property("reads").toInt(), 2);
        QCOMPARE(object->property("refresh").toUrl(), Assets::ImgSuccess);
        // Both entries go back to their old pictures for the tests that follow.
        Assets::ICON_LOCK = lock;
        Assets::ICON_REFRESH = refresh;
    }
};

QTEST_MAIN(TestAssets)
#include "tst_assets.moc"
