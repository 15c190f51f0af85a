#include "assessmentqml.h"
#include "kitqml.h"
#include "shellqml.h"

#include <QAccessible>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QtTest>

#include "accessibility.h"
#include "quickitems.h"

// The list rows of the home view's panels at phone width, each with a panel of the few members
// it reads: a name too long for one line takes a second and is read whole, the row grows to
// hold it, and assistive technology hears the row's title as its name and its other texts as
// its description, without the drawn texts a second time.
class TestHomeRows : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        registerShellQmlTypes();
        registerKitQmlTypes();
        registerAssessmentQmlTypes();
    }
    void longNameOnTwoLines_data();
    void longNameOnTwoLines();
};

void TestHomeRows::longNameOnTwoLines_data()
{
    QTest::addColumn<QByteArray>("row");
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("description");
    QTest::addColumn<QStringList>(
        "inside"); // the controls inside the row, as a screen reader finds them

    // A row of that type, 360 wide, with the members given.
    auto rowOf = [](const QByteArray &type, const QByteArray &members) {
        return type + " { objectName: 'row'; width: 360; index: 0\n" + members + " }";
    };
    const QByteArray participants = "panel: QtObject { property bool allowMultipleSelection: true; "
                                    "property var selectedIndices: [0];"
                                    " function rowClicked(i) {} }\n";
    QTest::newRow("participant")
        << rowOf("ListIconItemRenderer",
                 participants
                     + " model: ({ title: 'F. Fatima El Amrani-Bouzerda (104327)', sub_title: "
                       "'Kazerne Noordhaven' })")
        << "title"
        << "F. Fatima El Amrani-Bouzerda (104327)"
        << "Kazerne Noordhaven"
        << QStringList{"checkbox 'Kies F. Fatima El Amrani-Bouzerda (104327)' checked press"};
    const QByteArray assignment = "panel: QtObject { property int selectedIndex: -1; function "
                                  "selectRow(i) {} function showCallOut(i) {}"
                                  " function rowTexts(i) { return { protocol: 'BV-01', title: "
                                  "'Binnenaanval met slangopstelling',"
                                  " voortgang: '1 van 3', behaald: true } } }\n";
    for (const char *kind : {"ListOpdrachtenRenderer", "ListMomentOpdrachtRenderer"})
        QTest::newRow(kind)
            << rowOf(kind, assignment) << "title"
            << "BV-01 Binnenaanval met slangopstelling"
            << "1 van 3"
            << QStringList{"button 'Informatie over BV-01 Binnenaanval met slangopstelling' press"};
    const QByteArray profile =
        "panel: QtObject { property int selectedIndex: -1; function selectRow(i) {}"
        " function rowTexts(i) { return { naam: 'Manschap A brandbestrijding en hulpverlening "
        "2025',"
        " opdrachten: '3 opdrachten te voldoen', periode: '01-01-2025 t/m 31-12-2025', procenten: "
        "'33%' } } }\n";
    QTest::newRow("profile") << rowOf("ListProfielRenderer", profile) << "naam"
                             << "Manschap A brandbestrijding en hulpverlening 2025"
                             << "3 opdrachten te voldoen, 01-01-2025 t/m 31-12-2025, 33%"
                             << QStringList{};
    QTest::newRow("profile moment")
        << rowOf("ListProfielMomentRenderer", profile) << "naam"
        << "Manschap A brandbestrijding en hulpverlening 2025"
        << "3 opdrachten te voldoen, 01-01-2025 t/m 31-12-2025" << QStringList{};
}

void TestHomeRows::longNameOnTwoLines()
{
    QFETCH(QByteArray, row);
    QFETCH(QString, label);
    QFETCH(QString, name);
    QFETCH(QString, description);
    QFETCH(QStringList, inside);

    QQmlEngine engine;
    engine.addImportPath(QStringLiteral("qrc:/"));
    QQmlComponent component(&engine);
    component.setData("import QtQuick\nimport Kelvoran.Assessment\nItem { width: 360; height: 640\n"
                          + row + "\n}",
                      QUrl(QStringLiteral("file:///homerow.qml")));
    std::unique_ptr<QObject> made(component.create());
    auto *root = qobject_cast<QQuickItem *>(made.get());
    QVERIFY2(root, qPrintable(component.errorString()));
    QQuickWindow window;
    window.resize(360, 640);
    root->setParentItem(window.contentItem());
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    QQuickItem *rowItem = findItem(root, QStringLiteral("row"));
    QQuickItem *text = findItem(rowItem, label);
    QVERIFY(rowItem && text);
    QTRY_COMPARE(text->property("lineCount").toInt(), 2);
    QVERIFY(!text->property("truncated").toBool());
    const QRectF inRow = text->mapRectToItem(rowItem, QRectF(0, 0, text->width(), text->height()));
    QVERIFY2(inRow.bottom() <= rowItem->height(),
             qPrintable(QStringLiteral("%1 > %2").arg(inRow.bottom()).arg(rowItem->height())));

    QAccessibleInterface *a = QAccessible::queryAccessibleInterface(rowItem);
    QVERIFY(a);
    QCOMPARE(a->role(), QAccessible::ListItem);
    QCOMPARE(a->text(QAccessible::Name), name);
    QCOMPARE(a->text(QAccessible::Description), description);
    QStringList children;
    for (int i = 0; i < a->childCount(); ++i)
        children << a11y::nodeOf(a->child(i)).line();
    QCOMPARE(children, inside);
}

QTEST_MAIN(TestHomeRows)
#include "tst_homerows.moc"
