#include "assessmentqml.h"
#include "assets.h"
#include "kitqml.h"
#include "opdrachten.h"
#include "profielen.h"
#include "searchusers.h"
#include "shellqml.h"

#include <QAccessible>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QtTest>

#include <memory>

#include "accessibility.h"
#include "quickitems.h"

// The list rows of the home view's panels at phone width, each in a list over the model of a
// panel of its own type: a name too long for one line takes a second and is read whole, the row
// grows to hold it, and assistive technology hears the row's title as its name and its other
// texts as its description, without the drawn texts a second time.

// The trainee picker's list with rows set straight, several picks allowed and the first picked.
class Participants : public SearchUsers
{
public:
    explicit Participants(const List &users)
    {
        setAllowMultipleSelection(true);
        setUsers(users);
        rowClicked(0);
    }
};

// An assignment list with its records set straight, as a loaded profile gives them.
class Assignments : public Opdrachten
{
public:
    explicit Assignments(const List &records) { setOpdrachten(records); }
};

// A profile panel of either kind with one row whose texts are given.
template<class Panel>
class ProfileRows : public Panel
{
public:
    explicit ProfileRows(const QVariantMap &texts) : m_texts(texts)
    {
        Panel::setProfielen(List{Record{{"id", 1}}});
    }
    QVariantMap rowTexts(int) const override { return m_texts; }

private:
    QVariantMap m_texts;
};

// Puts the list into the window at phone width and shows it; false when it is not drawn.
static bool showAtPhoneWidth(QQuickWindow &window, QQuickItem *root)
{
    window.resize(360, 640);
    root->setParentItem(window.contentItem());
    window.show();
    return QTest::qWaitForWindowExposed(&window);
}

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
    void chooseRowFollowsItsPicture();
};

void TestHomeRows::longNameOnTwoLines_data()
{
    QTest::addColumn<QByteArray>("row");
    QTest::addColumn<std::shared_ptr<QObject>>("panel");
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("description");
    QTest::addColumn<QStringList>(
        "inside"); // the controls inside the row, as a screen reader finds them

    QTest::newRow("participant")
        << QByteArray("ListIconItemRenderer")
        << std::shared_ptr<QObject>(
               new Participants(List{Record{{"title", "F. Fatima El Amrani-Bouzerda (104327)"},
                                            {"sub_title", "Kazerne Noordhaven"}}}))
        << "title"
        << "F. Fatima El Amrani-Bouzerda (104327)"
        << "Kazerne Noordhaven"
        << QStringList{"checkbox 'Kies F. Fatima El Amrani-Bouzerda (104327)' checked press"};
    const List assignment{Record{{"code", "BV-01"},
                                 {"name", "Binnenaanval met slangopstelling"},
                                 {"frequentie_behaald", 1},
                                 {"frequentie", 3},
                                 {"totaal_frequentie_behaald", 1},
                                 {"totaal_frequentie", 3},
                                 {"beoordeling_op", 2}}};
    for (const char *kind : {"ListOpdrachtenRenderer", "ListMomentOpdrachtRenderer"})
        QTest::newRow(kind)
            << QByteArray(kind) << std::shared_ptr<QObject>(new Assignments(assignment)) << "title"
            << "BV-01 Binnenaanval met slangopstelling"
            << "1 van 3"
            << QStringList{"button 'Informatie over BV-01 Binnenaanval met slangopstelling' press"};
    const QVariantMap profile{{"naam", "Manschap A brandbestrijding en hulpverlening 2025"},
                              {"opdrachten", "3 opdrachten te voldoen"},
                              {"periode", "01-01-2025 t/m 31-12-2025"},
                              {"procenten", "33%"}};
    QTest::newRow("profile") << QByteArray("ListProfielRenderer")
                             << std::shared_ptr<QObject>(new ProfileRows<Profielen>(profile))
                             << "naam"
                             << "Manschap A brandbestrijding en hulpverlening 2025"
                             << "3 opdrachten te voldoen, 01-01-2025 t/m 31-12-2025, 33%"
                             << QStringList{};
    QTest::newRow("profile moment")
        << QByteArray("ListProfielMomentRenderer")
        << std::shared_ptr<QObject>(new ProfileRows<ProfielMomenten>(profile)) << "naam"
        << "Manschap A brandbestrijding en hulpverlening 2025"
        << "3 opdrachten te voldoen, 01-01-2025 t/m 31-12-2025" << QStringList{};
}

void TestHomeRows::longNameOnTwoLines()
{
    QFETCH(QByteArray, row);
    QFETCH(std::shared_ptr<QObject>, panel);
    QFETCH(QString, label);
    QFETCH(QString, name);
    QFETCH(QString, description);
    QFETCH(QStringList, inside);

    // The row in a list over its panel's model, 360 wide, as the panel's look shows it.
    const QByteArray model = qobject_cast<SearchUsers *>(panel.get()) ? "usersModel" : "model";
    QQmlEngine engine;
    engine.addImportPath(QStringLiteral("qrc:/"));
    QQmlComponent component(&engine);
    component.setData("import QtQuick\nimport Kelvoran.Assessment\nListView { id: list\n"
                      "required property QtObject panel; width: 360; height: 640\n"
                      "model: panel."
                          + model + "\ndelegate: " + row
                          + " { objectName: 'row'; panel: list.panel }\n}",
                      QUrl(QStringLiteral("file:///homerow.qml")));
    std::unique_ptr<QObject> made(component.createWithInitialProperties(
        {{QStringLiteral("panel"), QVariant::fromValue(panel.get())}}));
    auto *root = qobject_cast<QQuickItem *>(made.get());
    QVERIFY2(root, qPrintable(component.errorString()));
    QQuickWindow window;
    QVERIFY(showAtPhoneWidth(window, root));

    QTRY_VERIFY(findItem(root, QStringLiteral("row")));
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

// A choose row shows its option's picture from the catalogue, and the new one when that entry of
// the catalogue changes; a row without a picture of its own shows the grey information sign.
void TestHomeRows::chooseRowFollowsItsPicture()
{
    QQmlEngine engine;
    engine.addImportPath(QStringLiteral("qrc:/"));
    QQmlComponent component(&engine);
    component.setData("import QtQuick\nimport Kelvoran.Assessment\nListView { width: 360; "
                      "height: 640\nmodel: [{ name: 'Persoon', text: 'Met een persoon', source: "
                      "'ICON_512_USER' }, { name: 'Zonder', text: 'Geen plaatje' }]\n"
                      "delegate: ListChooseItemRenderer { required property var modelData\n"
                      "required property int index; objectName: 'row' + index; "
                      "record: modelData }\n}",
                      QUrl(QStringLiteral("file:///chooserow.qml")));
    std::unique_ptr<QObject> made(component.create());
    auto *root = qobject_cast<QQuickItem *>(made.get());
    QVERIFY2(root, qPrintable(component.errorString()));
    QQuickWindow window;
    QVERIFY(showAtPhoneWidth(window, root));
    QTRY_VERIFY(findItem(root, QStringLiteral("row1")));
    auto pictureOf = [root](const char *row) {
        QQuickItem *image = findItem(findItem(root, QString::fromLatin1(row)), "image");
        return image ? image->property("source").toUrl() : QUrl();
    };
    QCOMPARE(pictureOf("row0"), Assets::ICON_512_USER.url());
    QCOMPARE(pictureOf("row1"), Assets::ImgInformationGrey);

    const QUrl before = Assets::ICON_512_USER.url();
    Assets::ICON_512_USER = Assets::ImgError;
    QCOMPARE(pictureOf("row0"), Assets::ImgError);
    Assets::ICON_512_USER = before;
    QCOMPARE(pictureOf("row0"), before);
}

QTEST_MAIN(TestHomeRows)
#include "tst_homerows.moc"
