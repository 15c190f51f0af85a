/*
 * Builds small QML scenes as text, loads them into a KitWindow and checks the items found there by
 * objectName: their properties, or the pixels of a screenshot. Rows from a _data slot feed the
 * test slot of the same name, and the row's values are pasted into the QML before loading. The
 * pixel checks read lastShot, so a successful shoot has to come first. The picture tests share one
 * temporary directory, where a generated picture is reused by later rows that ask for the same
 * size.
 */
#include "buttonbarmulticolor.h"

#include <QImage>
#include <QTemporaryDir>
#include <QtTest>

#include "kitfixture.h"

// The skins: picture fitting of the rounded shadow image, the next button's metrics per
// density and its tint, the button bar's buttons by position, the toggle labels; screenshots
// of the controls and skins at phone and tablet size.
class TestKitSkins : public QObject
{
    Q_OBJECT

    QTemporaryDir dir;

    // Returns the address of a generated colour gradient of the given size. The picture is painted
    // at the first request; later requests find the file by its name, so the name has to hold
    // everything that decides the content.
    QString picture(int width, int height)
    {
        const QString path = dir.filePath(QStringLiteral("p%1x%2.png").arg(width).arg(height));
        if (!QFile::exists(path)) {
            QImage image(width, height, QImage::Format_RGB32);
            // Hue runs from left to right and brightness from top to bottom, so a shifted or
            // cropped picture can be seen in a screenshot. In a picture of 240 by 180 the pixel at
            // 120, 90 gets hue 150 and value 80 + 13500 / 180 = 155.
            for (int y = 0; y < height; ++y)
                for (int x = 0; x < width; ++x)
                    image.setPixelColor(
                        x, y, QColor::fromHsv((x * 300 / width) % 360, 150, 80 + 150 * y / height));
            image.save(path);
        }
        // The result is pasted into QML as an image source, which is a URL and not a file path.
        return QUrl::fromLocalFile(path).toString();
    }

private slots:
    // The expected size is the picture times the smaller of the two box ratios, with 1 as the
    // upper limit. For 100 by 300 in a box of 300 by 150 the ratios are 3 and 0.5, so it becomes
    // 50 by 150; for 200 by 100 in 400 by 400 they are 2 and 4, so it keeps its size.
    void imageFitsWithoutEnlarging_data()
    {
        QTest::addColumn<QSize>("picture");
        QTest::addColumn<QSize>("box");
        QTest::addColumn<QSizeF>("expected");
        QTest::newRow("smaller than the box")
            << QSize(200, 100) << QSize(400, 400) << QSizeF(200, 100);
        QTest::newRow("scaled down to fit")
            << QSize(200, 100) << QSize(100, 100) << QSizeF(100, 50);
        QTest::newRow("height decides") << QSize(100, 300) << QSize(300, 150) << QSizeF(50, 150);
    }
    void imageFitsWithoutEnlarging()
    {
        // This local hides the method of the same name, which is why the source below is made with
        // this->picture.
        QFETCH(QSize, picture);
        QFETCH(QSize, box);
        QFETCH(QSizeF, expected);
        KitWindow w;
        QVERIFY(w.load("import QtQuick\nimport Kelvoran.Kit\nItem { ImageRoundedShadow { "
                       "objectName: \"image\"; width: "
                           + QByteArray::number(box.width())
                           + "; height: " + QByteArray::number(box.height()) + "; source: \""
                           + this->picture(picture.width(), picture.height()).toUtf8() + "\" } }",
                       420, 420));
        QQuickItem *image = w.find(QStringLiteral("image"));
        // The picture may still be loading when load returns, so the sizes are read after the item
        // itself reports that it is ready.
        QTRY_COMPARE_WITH_TIMEOUT(image->state(), QStringLiteral("ready"), 2000);
        QQuickItem *imageBox = w.find(QStringLiteral("imageBox"));
        QCOMPARE(QSizeF(imageBox->width(), imageBox->height()), expected);
        // A picture smaller than its box stays at the top left of its parent; it is not centred in
        // the space left over.
        QCOMPARE(imageBox->position(), QPointF(0, 0));
        QVERIFY(w.find(QStringLiteral("background"))->isVisible());
        QVERIFY(w.find(QStringLiteral("imageOverlay"))->isVisible());
    }

    void imageWithoutPictureAndDisabled()
    {
        KitWindow w;
        QVERIFY(w.load("import QtQuick\nimport Kelvoran.Kit\nItem { ImageRoundedShadow { "
                       "objectName: \"image\";"
                       " width: 100; height: 100 } }"));
        QQuickItem *image = w.find(QStringLiteral("image"));
        // Without a source there is nothing to frame, so the two layers that are visible around a
        // loaded picture have to stay hidden.
        QVERIFY(!w.find(QStringLiteral("background"))->isVisible());
        QVERIFY(!w.find(QStringLiteral("imageOverlay"))->isVisible());
        QCOMPARE(image->opacity(), 1.0);
        // Disabling takes effect at once: state and opacity are compared without a wait, so an
        // animated fade to 0.5 would fail here.
        image->setEnabled(false);
        QCOMPARE(image->state(), QStringLiteral("disabled"));
        QCOMPARE(image->opacity(), 0.5);
    }

    // The figures are set for each density and can't be computed from the first row. From 160 to
    // 320 dpi the width doubles from 58 to 116, but the height goes from 28 to 54 and not 56, and
    // the left padding from 10 to 32 and not 20.
    void nextButtonMetrics_data()
    {
        QTest::addColumn<int>("density");
        QTest::addColumn<QSizeF>("size");
        QTest::addColumn<int>("leftPadding");
        QTest::newRow("160 dpi") << 160 << QSizeF(58, 28) << 10;
        QTest::newRow("240 dpi") << 240 << QSizeF(87, 42) << 23;
        QTest::newRow("320 dpi") << 320 << QSizeF(116, 54) << 32;
    }
    // The QML gives no width or height, so the size compared is the one the skin takes by itself
    // for its density class.
    void nextButtonMetrics()
    {
        QFETCH(int, density);
        QFETCH(QSizeF, size);
        QFETCH(int, leftPadding);
        KitWindow w;
        QVERIFY(w.load("import QtQuick\nimport Kelvoran.Kit\nItem { BeveledNextButtonSkin { "
                       "objectName: \"next\";"
                       " densityClass: "
                       + QByteArray::number(density) + " } }"));
        QQuickItem *next = w.find(QStringLiteral("next"));
        QCOMPARE(QSizeF(next->width(), next->height()), size);
        QCOMPARE(next->property("leftPadding").toInt(), leftPadding);
        // Never lower than the default height.
        QCOMPARE(next->property("minimumHeight").toInt(), int(size.height()));
    }

    // The tint is derived from chromeColor: the blue turns it on, and the grey turns it off again
    // even though that colour was also set explicitly. The fill has to follow the colour in both
    // cases.
    void nextButtonTint()
    {
        KitWindow w;
        QVERIFY(w.load("import QtQuick\nimport Kelvoran.Kit\nItem { BeveledNextButtonSkin { "
                       "objectName: \"next\"; text: \"Volgende\" } }"));
        QQuickItem *next = w.find(QStringLiteral("next"));
        QVERIFY(!next->property("tinted").toBool());
        // A QColor made from a plain number ignores the alpha part, so these colours are opaque
        // and compare equal to the opaque base of the fill.
        next->setProperty("chromeColor", QColor(0x1B95D9));
        QVERIFY(next->property("tinted").toBool());
        QCOMPARE(findItem(next, QStringLiteral("fill"))->property("base").value<QColor>(),
                 QColor(0x1B95D9));
        next->setProperty("chromeColor", QColor(0x484848));
        QVERIFY(!next->property("tinted").toBool());
        QCOMPARE(findItem(next, QStringLiteral("fill"))->property("base").value<QColor>(),
                 QColor(0x484848));
    }

    // The bar makes its buttons from the three factories by position (one button is a first
    // one), and each button draws its position: the outer side of the first and the last keeps
    // the corner radius of its style (none for "noCornerButtonBar"), inner sides stay square and
    // neighbours share one rule. `factories` replaces the three with buttons of another style.
    void barButtonsByPosition_data()
    {
        QTest::addColumn<int>("buttons");
        QTest::addColumn<bool>("rounded"); // the factories make buttons with a corner radius
        QTest::addColumn<QStringList>("positions");
        QTest::newRow("one") << 1 << false << QStringList{"first"};
        QTest::newRow("two") << 2 << false << QStringList{"first", "last"};
        QTest::newRow("four") << 4 << false << QStringList{"first", "middle", "middle", "last"};
        QTest::newRow("three, factories of a rounded style")
            << 3 << true << QStringList{"first", "middle", "last"};
    }
    // Works in three steps: it builds the QML for the wanted number of buttons and style, compares
    // position, style and sampled pixels of each button, and then replaces the labels to see the
    // bar rebuild itself with the same factories.
    void barButtonsByPosition()
    {
        QFETCH(int, buttons);
        QFETCH(bool, rounded);
        QFETCH(QStringList, positions);
        // Makes the inside of a QML list, one letter for each button: for three buttons the text
        // is "A", "B", "C" with the quotes included.
        QByteArray labels;
        for (int i = 0; i < buttons; ++i)
            labels += (i ? ", \"" : "\"") + QByteArray(1, char('A' + i)) + "\"";
        // The empty style name selects the look with a corner radius. In the other rows this text
        // is empty, so the bar keeps the factories it has by itself.
        const QByteArray factories = rounded
            ? "skin.firstButton: Component { ButtonBarButton { position: \"first\"; styleName: "
              "\"\"; Layout.fillWidth: true; Layout.fillHeight: true } }\n"
              "skin.middleButton: Component { ButtonBarButton { position: \"middle\"; styleName: "
              "\"\"; Layout.fillWidth: true; Layout.fillHeight: true } }\n"
              "skin.lastButton: Component { ButtonBarButton { position: \"last\"; styleName: \"\"; "
              "Layout.fillWidth: true; Layout.fillHeight: true } }\n"
            : "";
        KitWindow w;
        // The bar stands 20 pixels from the window's edges, so window colour shows where a corner
        // is rounded away. Its width of 300 divides without remainder by one, two, three and four
        // buttons. The inner bar gets an objectName of its own because the test looks it up later
        // to change its labels.
        QVERIFY(w.load("import QtQuick\nimport QtQuick.Layouts\nimport Kelvoran.Kit\n"
                       "Rectangle { color: Theme.window\n"
                       "  ButtonBarMultiColorUi { objectName: \"barUi\"; x: 20; y: 20; width: 300; "
                       "height: 44\n"
                       + factories + "    bar.objectName: \"bar\"; bar.dataProvider: [" + labels
                       + "] } }"));
        QVERIFY(
            w.shoot(QStringLiteral("kit_bar_%1%2").arg(buttons).arg(rounded ? "_rounded" : "")));
        const QImage shot = w.lastShot;
        // Window shows outside a rounded corner, rule on the edges and body inside a button. They
        // are written out here so that a changed theme colour is noticed.
        const QColor window(0xEE, 0xF1, 0xF4), rule(0xB8, 0xC2, 0xCC), body(0xCC, 0xCC, 0xCC);
        // Adds up the differences of the three channels and allows for slight blending. The limit
        // must stay below the distance between the expected colours: rule and body are the closest
        // pair with 20 + 10 + 0 = 30, while window and rule differ by 54 + 47 + 40 = 141.
        auto near = [](const QColor &a, const QColor &b) {
            return qAbs(a.red() - b.red()) + qAbs(a.green() - b.green()) + qAbs(a.blue() - b.blue())
                < 24;
        };
        // The pixel at whole coordinates x, y of the button (each button is a whole number wide).
        auto pixel = [&](QQuickItem *button, qreal x, qreal y) {
            // The screenshot is measured in device pixels and the scene in logical ones. With a
            // ratio of 2 the scene point 20, 20 is the image pixel 40, 40.
            const QPointF at = button->mapToScene(QPointF(x, y)) * shot.devicePixelRatio();
            return shot.pixelColor(int(at.x()), int(at.y()));
        };
        for (int i = 0; i < buttons; ++i) {
            QQuickItem *button = w.find(QStringLiteral("barButton%1").arg(i));
            QVERIFY(button);
            QCOMPARE(button->property("position").toString(), positions.at(i));
            QCOMPARE(button->property("styleName").toString(),
                     rounded ? QString() : QStringLiteral("noCornerButtonBar"));
            // The last pixel column is width - 1, since width itself already belongs to the
            // neighbour. Edges are sampled at three quarters of the height, row 33 for a height of
            // 44, to stay off the corners that are checked apart.
            const qreal right = button->width() - 1, low = int(button->height() * 3 / 4);
            // A single button is both first and last here, so both its sides count as outer sides
            // although its position property says "first".
            const bool first = i == 0, last = i == buttons - 1;
            // Outer corners: rounded away only in a style with a radius; inner corners square.
            QVERIFY2(near(pixel(button, 0, 0), first && rounded ? window : rule),
                     qPrintable(QString::number(i)));
            // The right corner mirrors the left one. A middle button, and the inner side of the
            // others, must show the rule up to the very corner in either style.
            QVERIFY2(near(pixel(button, right, 0), last && rounded ? window : rule),
                     qPrintable(QString::number(i)));
            // One rule between neighbours: a rule at the right edge of each (the last one's is
            // its outer edge), none at the left edge of any but the first.
            QVERIFY(near(pixel(button, right, low), rule));
            QVERIFY(near(pixel(button, 0, low), first ? rule : body));
            QVERIFY(near(pixel(button, button->width() / 2, low), body));
        }
        // New labels: the buttons made anew, by the same factories.
        auto *bar = w.findObject<ButtonBarMultiColor>(QStringLiteral("bar"));
        QVERIFY(bar);
        // Two labels make the bar grow, stay or shrink, depending on the row. The buttons are
        // looked up again by name after settling, because pointers to the earlier ones may no
        // longer be valid.
        bar->setDataProvider({QStringLiteral("P"), QStringLiteral("Q")});
        KitWindow::settle();
        QCOMPARE(w.find(QStringLiteral("barButton0"))->property("position").toString(),
                 QStringLiteral("first"));
        QCOMPARE(w.find(QStringLiteral("barButton1"))->property("position").toString(),
                 QStringLiteral("last"));
        QCOMPARE(w.find(QStringLiteral("barButton1"))->property("text").toString(),
                 QStringLiteral("Q"));
        QCOMPARE(w.find(QStringLiteral("barButton1"))->property("styleName").toString(),
                 rounded ? QString() : QStringLiteral("noCornerButtonBar"));
        // In the rows with three and four buttons this would find a leftover if the old buttons
        // had not been removed.
        QVERIFY(!w.find(QStringLiteral("barButton2")));
    }

    void toggleLabels_data()
    {
        QTest::addColumn<QByteArray>("skin");
        QTest::addColumn<QString>("on");
        QTest::addColumn<QString>("off");
        QTest::newRow("I/0") << QByteArray("ToggleIOSkin") << "I"
                             << "0";
        QTest::newRow("1/2") << QByteArray("Toggle12Skin") << "1"
                             << "2";
    }
    // The toggle starts unchecked, so the off label comes first. A click and then a direct call
    // switch it there and back, and the label has to follow both ways.
    void toggleLabels()
    {
        QFETCH(QByteArray, skin);
        QFETCH(QString, on);
        QFETCH(QString, off);
        KitWindow w;
        QVERIFY(w.load("import QtQuick\nimport Kelvoran.Kit\nItem { " + skin
                       + " { objectName: \"toggle\"; text: \"Aanwezig\" } }"));
        QQuickItem *toggle = w.find(QStringLiteral("toggle"));
        QQuickItem *label = findItem(toggle, QStringLiteral("stateLabel"));
        QCOMPARE(label->property("text").toString(), off);
        // A real pointer click has to reach the control, so this also covers its click area and
        // not just its checked property.
        w.click(toggle);
        QVERIFY(toggle->property("checked").toBool());
        QCOMPARE(label->property("text").toString(), on);
        // The press action of assistive technology toggles it back.
        QMetaObject::invokeMethod(toggle, "toggle");
        QCOMPARE(label->property("text").toString(), off);
    }

    // One sheet of the controls and skins, at phone and at tablet size.
    void screenshots_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::newRow("phone") << QSize(360, 640);
        QTest::newRow("tablet") << QSize(1024, 768);
    }
    void screenshots()
    {
        QFETCH(QSize, size);
        // At 240 by 180 the photo has the proportions of its place of 160 by 120 on the sheet, so
        // it is scaled by two thirds in both directions and fills it.
        const QByteArray photo = this->picture(240, 180).toUtf8();
        KitWindow w;
        // The raw string is closed inside the quotes of the photo's source and opened again behind
        // it, so that the address of the generated file can be joined in.
        QVERIFY(w.load(R"(
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kelvoran.Kit
Rectangle {
    color: Theme.window
    Flickable {
        anchors.fill: parent
        contentHeight: sheet.implicitHeight + 2 * Theme.margin
        ColumnLayout {
            id: sheet
            x: Theme.margin; y: Theme.margin
            width: parent.width - 2 * Theme.margin
            spacing: Theme.margin
            Label { text: "Beoordeling"; font.pixelSize: Theme.fontTitle; font.bold: true; color: Theme.text }
            ButtonBarMultiColorUi {
                objectName: "vx"
                Layout.preferredWidth: 160
                accessibleName: "Beoordeling"
                bar.dataProvider: ["V", "X"]
                bar.defaultColors: [Theme.voldoende, Theme.waarschuwing]
                bar.selectedIndex: 0
            }
            ButtonBarMultiColorUi {
                Layout.fillWidth: true
                accessibleName: "Keuze"
                bar.colorSelectedOnly: false
                bar.dataProvider: ["Profielen", "Opdrachten", "Deelnemers"]
                bar.defaultColors: [Theme.accent, Theme.buttonDefault, Theme.buttonDefault]
                bar.selectedIndex: 0
            }
            RowLayout {
                spacing: Theme.margin * 2
                ToggleIOSkin { text: "Aanwezig"; checked: true }
                Toggle12Skin { text: "Ronde" }
            }
            RowLayout {
                Layout.fillWidth: true
                spacing: Theme.margin
                ContainerRoundedSkin {
                    Layout.fillWidth: true
                    Layout.preferredHeight: 64
                    backgroundColor: Theme.surface
                    Label { anchors.centerIn: parent; text: "Afgerond"; color: Theme.text }
                }
                ContainerRoundedBorderSkin {
                    Layout.fillWidth: true
                    Layout.preferredHeight: 64
                    Label { anchors.centerIn: parent; text: "Met rand"; color: Theme.text }
                }
            }
            SkinnablePaddingContainer {
                Layout.fillWidth: true
                padding: 10
                skin: ContainerRoundedBorderSkin { backgroundColor: Theme.surface }
                Label { text: "Binnenmarge van 10 pixels"; color: Theme.textSecondary }
                TextField { Layout.fillWidth: true; placeholderText: "Zoeken"; Accessible.name: "Zoeken" }
            }
            RowLayout {
                spacing: Theme.margin * 2
                ImageRoundedShadow { objectName: "photo"; Layout.preferredWidth: 160; Layout.preferredHeight: 120; source: ")"
                           + photo + R"(" }
                BeveledNextButtonSkin { text: "Volgende"; densityClass: 240; chromeColor: Theme.accent }
            }
        }
    }
})",
                       size.width(), size.height()));
        // Without this wait the sheet could be shot before the photo has been loaded.
        QTRY_COMPARE_WITH_TIMEOUT(w.find(QStringLiteral("photo"))->state(), QStringLiteral("ready"),
                                  2000);
        QVERIFY(w.shoot(QStringLiteral("kit_controls_%1x%2").arg(size.width()).arg(size.height())));
        // The "V" button shows its green, the "X" button the default grey.
        QCOMPARE(w.find(QStringLiteral("vx"))->childItems().isEmpty(), false);
        const QImage shot = w.lastShot;
        QQuickItem *v = findItem(w.find(QStringLiteral("vx")), QStringLiteral("barButton0"));
        // The point lies near the lower left corner of the button, away from the middle where the
        // letter stands.
        const QPoint inV =
            v->mapToScene(QPointF(4, v->height() - 6)).toPoint() * shot.devicePixelRatio();
        // Two loose limits stand in for an exact colour. A grey has equal channels, so it can't
        // have green above 120 and red below 60 at once, and a button without its own colour
        // fails.
        QCOMPARE(shot.pixelColor(inV).green() > 120 && shot.pixelColor(inV).red() < 60, true);
    }
};

// The moc output is included after this because the class with Q_OBJECT is declared in a source
// file and not in a header.
QTEST_MAIN(TestKitSkins)
#include "tst_kitskins.moc"
