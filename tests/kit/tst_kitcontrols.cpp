/*
 * Checks the controls mostly by loading a short QML scene into a KitWindow, finding the item or
 * C++ object by its objectName, changing it, and reading back colours, positions, style names or
 * accessible nodes. Some changes take effect only in a later pass, so tests settle or poll before
 * they read. The hand-built skin and the painted ring do without a window. The rotation lock and
 * the accessibility flag belong to the whole process rather than to one window, so the tests that
 * set them also set them back.
 */
#include "busyring.h"
#include "buttonbarmulticolor.h"
#include "orientationgroup.h"
#include "utils.h"

#include <QAccessible>
#include <QPainter>
#include <QSignalSpy>
#include <QtTest>

#include "accessibility.h"
#include "kitfixture.h"

// The multi-colour button bar, the orientation group, the padding container, the check-icon row
// and the busy indicator, drawn offscreen through their QML.
class TestKitControls : public QObject
{
    Q_OBJECT

    static QByteArray barScene(int buttons)
    {
        // Builds the QML array by hand, with a comma before every label but the first: 3 buttons
        // give "A", "B", "C".
        QByteArray labels;
        for (int i = 0; i < buttons; ++i)
            labels += (i ? ", \"" : "\"") + QByteArray(1, char('A' + i)) + "\"";
        return "import QtQuick\nimport Kelvoran.Kit\n"
               "Rectangle { color: Theme.window\n"
               "  ButtonBarMultiColorUi { objectName: \"barUi\"; x: 20; y: 20; width: 320; height: "
               "44\n"
               "    bar.objectName: \"bar\"; bar.dataProvider: ["
            + labels + "] } }";
    }
    static QStringList chromeColors(KitWindow &w, int count)
    {
        QStringList colours;
        for (int i = 0; i < count; ++i) {
            // A button that is not found adds an empty string, so the comparison fails at that
            // index instead of a null item being read. QColor::name() returns lower case, such as
            // #cc3333, and is raised to match the expected #CC3333.
            QQuickItem *button = w.find(QStringLiteral("barButton%1").arg(i));
            colours << (button ? button->property("chromeColor").value<QColor>().name().toUpper()
                               : QString());
        }
        return colours;
    }

private slots:
    void barTint_data()
    {
        QTest::addColumn<int>("buttons");
        QTest::addColumn<bool>("selectedOnly");
        QTest::addColumn<QVariantList>("colors");
        QTest::addColumn<int>("selected");
        QTest::addColumn<QStringList>("expected");
        // Colours go to buttons by index. With selectedOnly, only the selected button takes its
        // entry, so index 1 gives the second button #CC3333 and index -1 leaves both at the
        // default #CCCCCC.
        const QVariantList vx{QStringLiteral("#00AA00"), QStringLiteral("#CC3333")};
        QTest::newRow("selected only, nothing selected")
            << 2 << true << vx << -1 << QStringList{"#CCCCCC", "#CCCCCC"};
        QTest::newRow("selected only, second selected")
            << 2 << true << vx << 1 << QStringList{"#CCCCCC", "#CC3333"};
        QTest::newRow("every colour, whatever is selected")
            << 2 << false << vx << 0 << QStringList{"#00AA00", "#CC3333"};
        QTest::newRow("a short list leaves the rest default")
            << 3 << false << QVariantList{QStringLiteral("#00AA00")} << -1
            << QStringList{"#00AA00", "#CCCCCC", "#CCCCCC"};
        // A number is read as an RGB value, so 0x1B95D9 becomes #1B95D9, while an empty string
        // leaves its button at the default colour.
        QTest::newRow("numbers and an empty entry")
            << 2 << false << QVariantList{0x1B95D9, QString()} << -1
            << QStringList{"#1B95D9", "#CCCCCC"};
    }
    void barTint()
    {
        QFETCH(int, buttons);
        QFETCH(bool, selectedOnly);
        QFETCH(QVariantList, colors);
        QFETCH(int, selected);
        QFETCH(QStringList, expected);
        KitWindow w;
        QVERIFY(w.load(barScene(buttons)));
        auto *bar = w.findObject<ButtonBarMultiColor>(QStringLiteral("bar"));
        QVERIFY(bar);
        bar->setColorSelectedOnly(selectedOnly);
        bar->setButtonColors(colors);
        bar->setSelectedIndex(selected);
        // The validation pass after the selection recolours while selectedOnly holds.
        KitWindow::settle();
        QCOMPARE(chromeColors(w, buttons), expected);
        // The bar's own record of each colour has to agree with what the QML buttons were given.
        for (int i = 0; i < buttons; ++i)
            QCOMPARE(bar->appliedColor(i), expected.at(i));
    }

    // No setter is called after loading, so the colours can come only from the properties set in
    // the scene. With colorSelectedOnly false they show although no button was selected.
    void defaultColorsAtCreation()
    {
        KitWindow w;
        QVERIFY(w.load("import QtQuick\nimport Kelvoran.Kit\n"
                       "ButtonBarMultiColorUi { width: 200; height: 44; bar.objectName: \"bar\";"
                       " bar.colorSelectedOnly: false; bar.dataProvider: [\"V\", \"X\"];"
                       " bar.defaultColors: [\"#00AA00\", \"#CC3333\"] }"));
        KitWindow::settle();
        QCOMPARE(chromeColors(w, 2), (QStringList{"#00AA00", "#CC3333"}));
    }

    // A tap selects for the change event and one frame; then nothing is selected and every
    // button is back at the default colour, with no second change event.
    void momentaryBar()
    {
        KitWindow w;
        QVERIFY(w.load(barScene(2)));
        auto *bar = w.findObject<ButtonBarMultiColor>(QStringLiteral("bar"));
        bar->setClearSelection(true);
        bar->setButtonColors(QVariantList{QStringLiteral("#00AA00"), QStringLiteral("#CC3333")});
        // The index is read inside the handler because the bar clears it soon afterwards; a plain
        // signal count would not show which button was selected during the event.
        QList<int> seenSelected;
        connect(bar, &ButtonBarMultiColor::change, this,
                [&] { seenSelected << bar->selectedIndex(); });
        w.click(w.find(QStringLiteral("barButton1")));
        QCOMPARE(seenSelected, QList<int>{1});
        QTRY_COMPARE_WITH_TIMEOUT(bar->selectedIndex(), -1, 1000);
        // Gives a late second change event the time to arrive, so that the repeated check on the
        // list means something.
        KitWindow::settle();
        QCOMPARE(seenSelected, QList<int>{1});
        QCOMPARE(chromeColors(w, 2), (QStringList{"#CCCCCC", "#CCCCCC"}));
    }

    // Invoking clicked bypasses the mouse, so this proves that the selection and the change event
    // depend on that signal and not on pointer handling.
    void accessiblePress()
    {
        KitWindow w;
        QVERIFY(w.load(barScene(2)));
        auto *bar = w.findObject<ButtonBarMultiColor>(QStringLiteral("bar"));
        QQuickItem *button = w.find(QStringLiteral("barButton0"));
        QSignalSpy changes(bar, &ButtonBarMultiColor::change);
        // What assistive technology calls: the press action of the button.
        QMetaObject::invokeMethod(button, "clicked");
        QCOMPARE(changes.count(), 1);
        QCOMPARE(bar->selectedIndex(), 0);
        QCOMPARE(button->property("text").toString(), QStringLiteral("A"));
    }

    // To assistive technology the bar is a named group of check boxes, the selected one
    // checked: after a press, after its buttons are made anew, after a screen reader starts,
    // and disabled with the bar.
    void barForAssistiveTechnology()
    {
        KitWindow w;
        QVERIFY(w.load("import QtQuick\nimport Kelvoran.Kit\n"
                       "Item { ButtonBarMultiColorUi { objectName: \"barUi\"; width: 200; height: "
                       "44; accessibleName: \"Beoordeling\"\n"
                       "    bar.objectName: \"bar\"; bar.dataProvider: [\"V\", \"X\"] } }"));
        auto *bar = w.findObject<ButtonBarMultiColor>(QStringLiteral("bar"));
        QAccessibleInterface *group =
            QAccessible::queryAccessibleInterface(w.find(QStringLiteral("barUi")));
        QVERIFY(bar && group);
        QCOMPARE(group->role(), QAccessible::Grouping);
        QCOMPARE(group->text(QAccessible::Name), QStringLiteral("Beoordeling"));
        // Asks the group for its children on every call, since a new data provider replaces the
        // buttons and any child interface kept from before could be stale.
        auto lines = [&] {
            QStringList out;
            for (int i = 0; i < group->childCount(); ++i)
                out << a11y::nodeOf(group->child(i)).line();
            return out;
        };
        QCOMPARE(lines(),
                 (QStringList{"checkbox 'V' unchecked press", "checkbox 'X' unchecked press"}));
        bar->setSelectedIndex(1);
        QCOMPARE(lines(),
                 (QStringList{"checkbox 'V' unchecked press", "checkbox 'X' checked press"}));
        QSignalSpy changes(bar, &ButtonBarMultiColor::change);
        QVERIFY(a11y::press(group->child(0)));
        QCOMPARE(changes.count(), 1);
        QCOMPARE(bar->selectedIndex(), 0);
        QCOMPARE(lines(),
                 (QStringList{"checkbox 'V' checked press", "checkbox 'X' unchecked press"}));
        // The labels are the same but the buttons are made again, and the selection at index 0 has
        // to carry over to the new ones.
        bar->setDataProvider({QStringLiteral("V"), QStringLiteral("X")});
        KitWindow::settle();
        QCOMPARE(lines(),
                 (QStringList{"checkbox 'V' checked press", "checkbox 'X' unchecked press"}));
        QAccessible::setActive(true);
        QCOMPARE(lines(),
                 (QStringList{"checkbox 'V' checked press", "checkbox 'X' unchecked press"}));
        // The flag applies to the whole process, so it is switched off again before later tests
        // run.
        QAccessible::setActive(false);
        bar->setEnabled(false);
        QCOMPARE(lines(),
                 (QStringList{"checkbox 'V' disabled checked press",
                              "checkbox 'X' disabled unchecked press"}));
        // The press itself still reports true on a disabled check box; what counts is that the
        // selection stays at 0.
        QVERIFY(a11y::press(group->child(1)));
        QCOMPARE(bar->selectedIndex(), 0);
    }

    // What the kit adds to every item: disabled where it or an ancestor is; the part a clipping
    // ancestor hides cut from its extents (offscreen when nothing shows), so a point on what is
    // drawn finds that, not what was scrolled beneath it; a pop-over named.
    void accessibleStateAndExtents()
    {
        KitWindow w;
        QVERIFY(w.load(R"(
import QtQuick
import QtQuick.Controls
import Kelvoran.Kit
Item {
    KitButton { objectName: "kop"; text: "Kop"; width: 200; height: 44 }
    Item { enabled: false; y: 44; width: 200; height: 44; KitButton { text: "Uit"; anchors.fill: parent } }
    Flickable {
        objectName: "flick"
        y: 100; width: 200; height: 100; clip: true
        contentHeight: 400; contentY: 130
        Column {
            KitButton { objectName: "boven"; text: "Boven"; width: 200; height: 100 }
            KitButton { objectName: "half"; text: "Half"; width: 200; height: 100 }
        }
    }
    Popup { id: pop; objectName: "pop"; width: 100; height: 50; contentItem: Text { text: "Inhoud" } }
    PopupAccessible { popup: pop; name: "Keuze" }
}
)",
                       360, 640));
        // "Uit" is disabled only through its parent item, and "Boven" is listed although it is
        // scrolled out of view. The pop-over is still closed and adds no node.
        QStringList lines;
        for (const a11y::Node &n : a11y::nodes(w.view.get()))
            lines << n.line();
        QCOMPARE(lines,
                 (QStringList{"button 'Kop' press", "button 'Uit' disabled press",
                              "button 'Boven' press", "button 'Half' press"}));

        auto iface = [&](const char *name) {
            return QAccessible::queryAccessibleInterface(w.find(QString::fromLatin1(name)));
        };
        // Falls back on the scene's own numbers when the Flickable has no accessible interface: it
        // sits at (0, 100) in the window and measures 200 x 100.
        const QRect flick = iface("flick")
            ? iface("flick")->rect()
            : QRect(w.view->mapToGlobal(QPoint(0, 100)), QSize(200, 100));
        // Scrolled out of view counts as offscreen, not as invisible: with contentY at 130,
        // "Boven", which takes 0 to 100 of the content, lies wholly above the visible part.
        QVERIFY(iface("boven")->state().offscreen);
        QVERIFY(!iface("boven")->state().invisible);
        QVERIFY(iface("boven")->rect().isEmpty());
        QVERIFY(!iface("half")->state().offscreen);
        // "Half" takes 100 to 200 of the content and the view begins at 130, so its top 30 pixels
        // are cut off and 70 remain, starting at the list's top edge.
        QCOMPARE(iface("half")->rect(), QRect(flick.topLeft(), QSize(200, 70)));
        // Scrolled so far that the hidden part lies over the button above the list.
        w.find("flick")->setProperty("contentY", 160);
        // With contentY at 160, "Boven" would reach from -60 to 40 in the window if it were not
        // clipped, so the point at y = 30 lies within both it and "Kop", which takes 0 to 44.
        const QPoint onKop = w.view->mapToGlobal(QPoint(100, 30));
        QAccessibleInterface *hit = QAccessible::queryAccessibleInterface(w.view.get());
        // childAt() descends one level at a time, so the loop goes on until there is no deeper
        // child, and hit keeps the last interface found.
        for (QAccessibleInterface *deeper = hit; deeper;
             deeper = deeper->childAt(onKop.x(), onKop.y()))
            hit = deeper;
        QCOMPARE(hit->text(QAccessible::Name), QStringLiteral("Kop"));

        // A Popup is a QObject but not a QQuickItem, so it is looked up in the object tree and not
        // with find().
        QMetaObject::invokeMethod(w.root()->findChild<QObject *>(QStringLiteral("pop")), "open");
        QTRY_VERIFY(
            w.root()->findChild<QObject *>(QStringLiteral("pop"))->property("opened").toBool());
        bool named = false;
        for (const a11y::Node &n : a11y::nodes(w.view.get()))
            named = named || (n.role == QAccessible::Dialog && n.name == QLatin1String("Keuze"));
        QVERIFY(named);
    }

    // The button carries the isBarButton mark but sits under a plain item, so the mark alone must
    // not be enough to get it coloured. The order of the locals matters: other is a QObject child
    // of skin and has to be destroyed first, or skin would delete an object on the stack.
    void skinWithoutButtonGroupIsNeverColoured()
    {
        ButtonBarMultiColor bar;
        bar.setDataProvider({QStringLiteral("V")});
        QQuickItem skin;
        QQuickItem other(&skin);
        other.setParentItem(&skin);
        QQuickItem button;
        button.setProperty("isBarButton", true);
        button.setParentItem(&other);
        bar.setSkin(&skin);
        bar.setColorSelectedOnly(false);
        bar.setButtonColors(QVariantList{QStringLiteral("#00AA00")});
        // On a plain QQuickItem chromeColor could exist only as a dynamic property, so an invalid
        // value shows that nobody ever set it.
        QVERIFY(!button.property("chromeColor").isValid());
        QCOMPARE(bar.appliedColor(0), QString());
    }

    // Side by side in landscape, stacked in portrait, one frame after every resize of the
    // window while the stage turns with the device; a locked stage keeps its layout.
    void orientationFollowsTheStage()
    {
        // The lock outlasts a single test, so this one starts by releasing it, whatever state it
        // was left in.
        Utils::unlockScreenRotation();
        KitWindow w;
        QVERIFY(w.load(
            "import QtQuick\nimport Kelvoran.Kit\n"
            "Item { OrientationGroupUi { objectName: \"groupUi\"; anchors.fill: parent;"
            " group.objectName: \"group\"; group.gap: 6\n"
            " Rectangle { objectName: \"first\"; implicitWidth: 100; implicitHeight: 50 }\n"
            " Rectangle { objectName: \"second\"; implicitWidth: 100; implicitHeight: 50 } } }",
            360, 640));
        auto *group = w.findObject<OrientationGroup>(QStringLiteral("group"));
        QVERIFY(group);
        QTRY_COMPARE_WITH_TIMEOUT(group->layoutKind(), QStringLiteral("vertical"), 1000);
        QQuickItem *first = w.find(QStringLiteral("first")),
                   *second = w.find(QStringLiteral("second"));
        KitWindow::settle();
        QCOMPARE(second->x(), first->x());
        // The second rectangle starts below the first one's height plus the gap of 6; half a pixel
        // is allowed for rounding. The landscape check does the same with x and width.
        QVERIFY(second->y() >= first->y() + first->height() + 6 - 0.5);

        w.resize(1024, 768);
        QTRY_COMPARE_WITH_TIMEOUT(group->layoutKind(), QStringLiteral("horizontal"), 1000);
        KitWindow::settle();
        QCOMPARE(second->y(), first->y());
        QVERIFY(second->x() >= first->x() + first->width() + 6 - 0.5);
        QCOMPARE(group->layoutGap(), 6);

        // The same value again: no new layout, but a redraw.
        const int made = group->layoutsMade();
        // Both the layout count and the spy are taken before the same value is set, so the redraw
        // is counted and any extra layout would show.
        QSignalSpy redraws(group, &OrientationGroup::redrawRequested);
        group->setIsLandscape(true);
        QTRY_COMPARE_WITH_TIMEOUT(redraws.count(), 1, 1000);
        QCOMPARE(group->layoutsMade(), made);

        // A locked stage: a new group takes its layout once and never switches by itself.
        Utils::lockScreenRotation();
        KitWindow locked;
        QVERIFY(locked.load("import QtQuick\nimport Kelvoran.Kit\n"
                            "OrientationGroupUi { group.objectName: \"group\" }",
                            1024, 768));
        auto *lockedGroup = locked.findObject<OrientationGroup>(QStringLiteral("group"));
        QTRY_COMPARE_WITH_TIMEOUT(lockedGroup->layoutKind(), QStringLiteral("horizontal"), 1000);
        locked.resize(360, 640);
        // A fixed wait, because there is no event to wait for when the expected result is that
        // nothing changes.
        QTest::qWait(50);
        QCOMPARE(lockedGroup->layoutKind(), QStringLiteral("horizontal"));
        // A screen may still set it.
        lockedGroup->setIsLandscape(false);
        QTRY_COMPARE_WITH_TIMEOUT(lockedGroup->layoutKind(), QStringLiteral("vertical"), 1000);
        Utils::unlockScreenRotation();
    }

    void paddingContainerInsetsItsContent()
    {
        KitWindow w;
        QVERIFY(w.load(
            "import QtQuick\nimport QtQuick.Layouts\nimport Kelvoran.Kit\n"
            "Item { SkinnablePaddingContainer { objectName: \"box\"; width: 200; height: 100;"
            " padding: 10; skin: ContainerRoundedBorderSkin {}\n"
            " Rectangle { objectName: \"child\"; Layout.fillWidth: true; implicitHeight: 20 } } "
            "}"));
        QQuickItem *box = w.find(QStringLiteral("box")), *child = w.find(QStringLiteral("child"));
        KitWindow::settle();
        // Mapped to the box, so the result does not depend on how many items the skin puts between
        // the two. A padding of 10 on both sides leaves 200 - 20 = 180 for the child's width.
        QCOMPARE(child->mapToItem(box, QPointF(0, 0)), QPointF(10, 10));
        QCOMPARE(child->width(), 180.0);
        box->setProperty("padding", 4);
        KitWindow::settle();
        QCOMPARE(child->mapToItem(box, QPointF(0, 0)), QPointF(4, 4));
        box->setProperty("enabled", false);
        QCOMPARE(box->state(), QStringLiteral("disabled"));
    }

    // The check box only with show_checkbox; the "selected" style names while selected.
    void checkIconRow()
    {
        KitWindow w;
        QVERIFY(w.load(
            "import QtQuick\nimport Kelvoran.Kit\n"
            "ListView { id: list; objectName: \"list\"; width: 360; height: 300\n"
            " property var selection: []\n"
            " model: [ { title: \"Jansen\", sub_title: \"Regio\", show_checkbox: false },"
            "          { title: \"Bakker\", sub_title: \"Regio, Brandwacht\", show_checkbox: true "
            "} ]\n"
            " delegate: ListCheckIconItemRenderer { objectName: \"row\" + index\n"
            "  selected: list.selection.indexOf(index) >= 0 } }"));
        QQuickItem *list = w.find(QStringLiteral("list"));
        QQuickItem *row0 = w.find(QStringLiteral("row0")), *row1 = w.find(QStringLiteral("row1"));
        QVERIFY(row0 && row1);
        // Searched within the row and not the window, because both rows hold items with the same
        // object names.
        QVERIFY(!findItem(row0, QStringLiteral("checkbox"))->isVisible());
        QVERIFY(findItem(row1, QStringLiteral("checkbox"))->isVisible());
        QCOMPARE(findItem(row1, QStringLiteral("title"))->property("text").toString(),
                 QStringLiteral("Bakker"));
        QCOMPARE(row1->state(), QStringLiteral("normal"));
        // The whole array is replaced because QML re-evaluates the binding on assignment, not when
        // an array is changed in place. Index 1 is now in it, so only the second row becomes
        // selected.
        list->setProperty("selection", QVariantList{1});
        QCOMPARE(row1->state(), QStringLiteral("selected"));
        QCOMPARE(row1->property("containerStyle").toString(),
                 QStringLiteral("item-renderer selected"));
        QCOMPARE(row1->property("titleStyle").toString(), QStringLiteral("list-title selected"));
        QCOMPARE(row1->property("subTitleStyle").toString(),
                 QStringLiteral("list-sub-title selected"));
        QCOMPARE(row0->property("titleStyle").toString(), QStringLiteral("list-title"));
        // The style table gives the selected title its own colour.
        QVERIFY(findItem(row1, QStringLiteral("title"))->property("color")
                != findItem(row0, QStringLiteral("title"))->property("color"));
    }
    // The ring drawn on white: before it steps, the first dot (at twelve o'clock) is the faintest
    // and the last the darkest; nothing is drawn in the middle or beside the ring in a wider item.
    void busyRingDots_data()
    {
        QTest::addColumn<int>("dots");
        QTest::addColumn<QPointF>("darkest");
        // Dots lie 16.4 from the centre (20, 20), with the first at (20, 3.6). The last of eight
        // is 45 degrees short of it, at about (8.4, 8.4); the last of four is 90 degrees short, at
        // (3.6, 20).
        QTest::newRow("eight") << 8 << QPointF(20 - 16.4 * M_SQRT1_2, 20 - 16.4 * M_SQRT1_2);
        QTest::newRow("four") << 4 << QPointF(3.6, 20);
    }
    void busyRingDots()
    {
        QFETCH(int, dots);
        QFETCH(QPointF, darkest);
        BusyRing ring;
        // Stopped before painting, so the shades stay at their starting position and the first dot
        // is still the faintest.
        ring.setRunning(false);
        ring.setSize(QSizeF(60, 40)); // the ring takes the centred 40 x 40 square
        ring.setColor(Qt::black);
        ring.setDots(dots);
        QImage image(60, 40, QImage::Format_ARGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        ring.paint(&painter);
        painter.end();
        // Points are given within the 40 x 40 square, which is centred in a width of 60 and
        // therefore starts at x = 10.
        const auto grey = [&](QPointF p) {
            return qGray(image.pixel((p + QPointF(10, 0)).toPoint()));
        };
        // The range proves that the dot is drawn yet faint: white paper would give 255, and a dark
        // dot falls below 40.
        QVERIFY2(grey({20, 3.6}) > 150 && grey({20, 3.6}) < 230,
                 qPrintable(QString::number(grey({20, 3.6}))));
        QVERIFY2(grey(darkest) < 40, qPrintable(QString::number(grey(darkest))));
        QCOMPARE(grey({20, 20}), 255);
        // Columns 2 and 57 lie in the 10-pixel margins on either side of the square, where the
        // ring must leave the white untouched.
        QCOMPARE(qGray(image.pixel(2, 20)), 255);
        QCOMPARE(qGray(image.pixel(57, 20)), 255);
    }

    // Its shades step round while it runs and shows; once it stops they stand still and it fades
    // out, and a ring that cannot be seen does not step either.
    void busyIndicatorTurns()
    {
        KitWindow w;
        QVERIFY(
            w.load("import QtQuick\nimport Kelvoran.Kit\n"
                   "Item { KitBusyIndicator { objectName: \"busy\"; width: 28; height: 28 } }"));
        QQuickItem *busy = w.find(QStringLiteral("busy"));
        QVERIFY(busy);
        auto *ring = busy->findChild<BusyRing *>();
        QVERIFY(ring);
        QCOMPARE(busy->property("dots").toInt(), 8);
        // Compares the phase 300 ms apart. A ring whose full round fitted exactly into that time
        // would seem to stand still, so a change of step time or dot count has to keep clear of
        // that.
        const auto turns = [ring] {
            const int before = ring->phase();
            QTest::qWait(300);
            return ring->phase() != before;
        };
        QVERIFY(turns());
        busy->setProperty("running", false);
        // Checked before waiting for the fade to end, as the shades must stop at once and not only
        // when the ring has disappeared.
        QVERIFY(!turns());
        QTRY_VERIFY_WITH_TIMEOUT(!busy->isVisible(), 1000);
        busy->setProperty("running", true);
        QTRY_VERIFY_WITH_TIMEOUT(busy->isVisible(), 1000);
        QVERIFY(turns());
        // Here running stays true and only the parent is hidden, so the ring has to stop because
        // of its effective visibility.
        busy->parentItem()->setVisible(false);
        QVERIFY(!turns());
    }
};

QTEST_MAIN(TestKitControls)
#include "tst_kitcontrols.moc"
