// The assessment codes, roles and object types that the screens read.

#include "beoordelingevaluatie.h"
#include "beoordelingstatus.h"
#include "beoordelingtype.h"
#include "collections.h"
#include "constants.h"
#include "namestyle.h"
#include "objecttypes.h"
#include "oefenmomentstatus.h"
#include "oefenmomenttype.h"
#include "roles.h"
#include "runtime/translator.h"

#include <QSet>
#include <QTest>

#include "intranges.h"

namespace {

// Keeps the rows' order and any repeated id, so comparing the result with a range also catches
// rows that are reordered, doubled or left out.
QList<int> idsOf(const List &list)
{
    QList<int> ids;
    for (const Value &row : list.items())
        ids.append(row["id"].toInt());
    return ids;
}

} // namespace

// Qt Test runs these slots in the order declared and calls a slot ending in _data first, to fill
// the rows that its partner fetches one by one. The tests share the process-wide Translator and
// the tables behind the static functions. A test that changes either must undo it or work on its
// own copy.
class TestCodeTables : public QObject
{
    Q_OBJECT

private slots:
    void evaluationChoices();
    void evaluationChoicesAreIndependent();
    void practiceMomentTypes_data();
    void practiceMomentTypes();
    void practiceMomentTypeList();
    void practiceMomentStatuses();
    void assessmentCodes();
    void roles();
    void objectTypeIds();
    void objectTypeNames();
    void getName_data();
    void getName();
    void labelsAreTranslatedOnceWhenBuilt();
};

void TestCodeTables::evaluationChoices()
{
    // The order matters as well as the content: code 3 with V comes before code 2 with X.
    const List list = BeoordelingEvaluatie::list();
    QVERIFY(list.isObservable());
    QCOMPARE(list.length(), 2);
    QCOMPARE(list.at(0)["id"], Value(3));
    QCOMPARE(list.at(0)["label"], Value("V"));
    QCOMPARE(list.at(1)["id"], Value(2));
    QCOMPARE(list.at(1)["label"], Value("X"));
    // The exact key list fails on an added field as well as on a missing one.
    QCOMPARE(list.at(0).toRecord().keys(), QStringList({"id", "label"}));

    // GEEN is never offered: nothing is chosen for a trainee without an evaluation.
    QVERIFY(CollectionUtils::findValue(list, "id", BeoordelingEvaluatie::GEEN).isNull());
}

// Changes one returned list in three ways, in a row, by a filter and by an added row, and checks
// that neither an earlier nor a later list shows any of them.
void TestCodeTables::evaluationChoicesAreIndependent()
{
    List first = BeoordelingEvaluatie::list();
    const List second = BeoordelingEvaluatie::list();
    QVERIFY(!first.isSame(second));
    // A new list around shared records would not be enough, since a change to a label would then
    // show up in the other lists. The rows must be separate objects too.
    QVERIFY(!first.at(0).toRecord().isSame(second.at(0).toRecord()));

    first.at(0).toRecord().set("label", "changed");
    // The filter lets through id 2. Of the rows 3, 2 and the appended 1 just one stays visible, so
    // the length below is 1 and not 3.
    first.setFilter([](const Value &row) { return row["id"].toInt() == 2; });
    first.append(Record{{"id", 1}, {"label", "-"}});
    QCOMPARE(first.length(), 1);

    // One list was made before the changes and the other is made after them, so both a shared
    // object and a spoiled source would be found.
    for (const List &other : {second, BeoordelingEvaluatie::list()}) {
        QCOMPARE(other.length(), 2);
        QVERIFY(!other.hasFilter());
        QCOMPARE(other.at(0)["label"], Value("V"));
        QCOMPARE(other.at(1)["label"], Value("X"));
    }
}

void TestCodeTables::practiceMomentTypes_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<QString>("label");
    QTest::addColumn<int>("group");

    // The rows take samples from both groups, including the ends of each, and labels whose
    // capitals can't be derived from the constant's name by one rule, such as "Realistisch
    // oefenen" beside "Theorie en Praktijk".
    QTest::newRow("first") << OefenMomentType::OEFENEN << "Oefenen"
                           << OefenMomentType::TYPE_DEFAULT;
    QTest::newRow("own capitals") << OefenMomentType::REALISTISCH_OEFENEN << "Realistisch oefenen"
                                  << OefenMomentType::TYPE_DEFAULT;
    QTest::newRow("transport has a row")
        << OefenMomentType::VERVOER << "Vervoer" << OefenMomentType::TYPE_DEFAULT;
    QTest::newRow("last default") << OefenMomentType::TRAINEN << "Trainen"
                                  << OefenMomentType::TYPE_DEFAULT;
    QTest::newRow("first of the other group")
        << OefenMomentType::OTO_CURSUSDAG << "Cursusdag" << OefenMomentType::TYPE_OTO;
    QTest::newRow("default of a new moment")
        << OefenMomentType::OTO_PRAKTIJKTOEST << "Praktijktoets" << OefenMomentType::TYPE_OTO;
    QTest::newRow("one word") << OefenMomentType::OTO_PRAKTIJKSITUATIE << "Praktijksituatie"
                              << OefenMomentType::TYPE_OTO;
    QTest::newRow("capital P") << OefenMomentType::OTO_THEORIEPRAKTIJK << "Theorie en Praktijk"
                               << OefenMomentType::TYPE_OTO;
    QTest::newRow("last") << OefenMomentType::OTO_VIRTUEELEXAMEN << "Virtueel examen"
                          << OefenMomentType::TYPE_OTO;
}

void TestCodeTables::practiceMomentTypes()
{
    QFETCH(int, id);
    QFETCH(QString, label);
    QFETCH(int, group);
    // The row is found by its id and not by its place. The check for a record must come before the
    // field checks, because findValue gives null when nothing matches.
    const Value row = CollectionUtils::findValue(OefenMomentType::LIST(), "id", id);
    QVERIFY(row.isRecord());
    QCOMPARE(row["label"].toString(), label);
    QCOMPARE(row["type"].toInt(), group);
}

void TestCodeTables::practiceMomentTypeList()
{
    List list = OefenMomentType::LIST();
    QVERIFY(list.isObservable());
    // Both ends of the range count: ids 1 to 21 in ascending order, 21 rows.
    QCOMPARE(idsOf(list), range(1, 21));
    QCOMPARE(OefenMomentType::OTO_PRAKTIJKTOEST, 13);
    for (const Value &row : list.items()) {
        // The groups meet between 11 and 12: ids 1 to 11 belong to the default group and 12 to 21
        // to the other. A type added in the middle would shift this border.
        const int expected =
            row["id"].toInt() <= 11 ? OefenMomentType::TYPE_DEFAULT : OefenMomentType::TYPE_OTO;
        QCOMPARE(row["type"].toInt(), expected);
    }
    QSet<QString> labels;
    for (const Value &row : list.items())
        labels.insert(row["label"].toString());
    // As many different labels as rows means that no label occurs twice.
    QCOMPARE(labels.size(), 21);

    // A picker reduces its own copy; the table stays whole.
    list.removeAt(0);
    // After the removal, index 0 holds the former second row, "Opleiden". That is why the fresh
    // list is checked at index 1 for the label and by its length for the removed row.
    list.at(0).toRecord().set("label", "changed");
    const List again = OefenMomentType::LIST();
    QCOMPARE(again.length(), 21);
    QCOMPARE(again.at(1)["label"], Value("Opleiden"));
}

void TestCodeTables::practiceMomentStatuses()
{
    const List list = OefenMomentStatus::OEFENMOMENT_STATUSSEN();
    // This is the order in which the rows are listed, not numeric order: 6 stands third, and 3
    // comes after 4.
    QCOMPARE(idsOf(list), QList<int>({1, 2, 6, 4, 3, 5}));
    QCOMPARE(CollectionUtils::findValue(list, "id", OefenMomentStatus::REGISTRATION)["label"],
             Value("Geëvalueerd"));
    QCOMPARE(OefenMomentStatus::COMPLETE, 4);
    QCOMPARE(OefenMomentStatus::CANCELLED, 5);

    // The table of the same name in Constants has the same codes, texts and order.
    QVERIFY(ArrayUtil::deepEquals(list, Constants::OEFENMOMENT_STATUSSEN()));
}

// These codes are defined in more than one class. Comparing them with Constants, or with a plain
// number, makes a change on one side fail here.
void TestCodeTables::assessmentCodes()
{
    QCOMPARE(BeoordelingStatus::AANWEZIG, Constants::BEOORDELING_STATUS_AANWEZIG);
    QCOMPARE(BeoordelingStatus::AFWEZIG_GEOORLOOFD, 2);
    QCOMPARE(BeoordelingStatus::GEANNULEERD, 6);
    QCOMPARE(BeoordelingEvaluatie::VOLDOENDE, Constants::OEFENKAART_EVALUATIE_V);
    QCOMPARE(BeoordelingEvaluatie::AANDACHTSPUNT, Constants::OEFENKAART_EVALUATIE_A);
    QCOMPARE(BeoordelingEvaluatie::GEEN, Constants::OEFENKAART_EVALUATIE_P);
    QCOMPARE(BeoordelingType::BEOEFEND, 1);
    QCOMPARE(BeoordelingType::BEHAALD, 2);
    QCOMPARE(NameStyle::NAAMGEVING_WEERGAVE_VOORNAAM, 1);
    QCOMPARE(NameStyle::NAAMGEVING_WEERGAVE_INITIALEN, 2);
    QCOMPARE(NameStyle::NAAMGEVING_WEERGAVE_INITIALEN_VOORNAAM, 3);
}

// Checks the numbering as a whole: 113 possible ids less the 7 absent ones leaves 106 roles. A new
// role changes the counts and either the range or the list of gaps.
void TestCodeTables::roles()
{
    QList<int> ids;
    QSet<QString> names;
    for (const NamedInt &role : Roles::ids()) {
        ids.append(role.value);
        names.insert(QString::fromLatin1(role.name));
    }
    QCOMPARE(ids.size(), 106);
    QCOMPARE(names.size(), 106);
    QList<int> expected = range(1, 113);
    // removeOne takes out one occurrence, which is enough because the range holds each number
    // once.
    for (int absent : {50, 51, 66, 87, 94, 96, 104})
        expected.removeOne(absent);
    QCOMPARE(ids, expected); // ascending, each once

    QCOMPARE(Roles::COMPETENTIE_PROFIEL_EVALUATOR, 54);
    QCOMPARE(Roles::USER, 4);
    QCOMPARE(Roles::ROLE_VERGOEDINGEN_INDIENEN, 95);
    QCOMPARE(Roles::PREVENTIE_REDACTEUR, 112);
}

void TestCodeTables::objectTypeIds()
{
    QList<int> ids;
    QSet<QString> names;
    for (const NamedInt &type : ObjectTypes::ids()) {
        ids.append(type.value);
        names.insert(QString::fromLatin1(type.name));
    }
    QCOMPARE(ids.size(), 159);
    QCOMPARE(names.size(), 159);
    // Ids from 0 up come first, then the negative ones counting down from -1 to -26. That makes
    // 143 + 26 = 169 numbers, and without the 10 gaps 159 remain.
    QList<int> expected = range(0, 142) + range(-1, -26);
    for (int absent : {68, 69, 70, 71, 72, 73, 74, 77, 78, 102})
        expected.removeOne(absent);
    QCOMPARE(ids, expected);

    QCOMPARE(ObjectTypes::OEFENKAART_OEFENMOMENT, 49);
    QCOMPARE(ObjectTypes::BEKWAAMHEID_PRESET, 64);
    QCOMPARE(ObjectTypes::ACTIVITEIT_TYPE, -23);
    QCOMPARE(ObjectTypes::EVALUATIEMOMENT_LOCAITE, 137);

    // Every id of the older set in Constants is an id here as well.
    const QSet<int> here(ids.begin(), ids.end());
    // The prefixes pick the object types out of the integer constants of every kind. The
    // constant's name is the failure message, so a missing id can be traced at once.
    for (const NamedInt &c : Constants::integerConstants()) {
        const QString name = QString::fromLatin1(c.name);
        if (name.startsWith("OBJECT_") || name.startsWith("OBSOLETE_"))
            QVERIFY2(here.contains(c.value), c.name);
    }
}

void TestCodeTables::objectTypeNames()
{
    const List names = ObjectTypes::NAMES();
    QVERIFY(names.isObservable());
    // The rows follow their own order, not that of the ids: -23 stands between 63 and 65, -24 and
    // -25 follow 125, and -1 to -22 come before 128. A row added to the table has to be added at
    // the same place here.
    const QList<int> expected = range(0, 63) + QList<int>{-23, 65, 66, 67, 75, 76} + range(79, 101)
        + range(103, 125) + QList<int>{-24, -25} + range(-1, -22) + range(128, 138)
        + QList<int>{141, 142};
    QCOMPARE(idsOf(names), expected);
    QCOMPARE(names.length(), 153);

    // Without a row: 64, 126, 127, 139, 140 and -26.
    const QSet<int> withRow(expected.begin(), expected.end());
    QList<int> without;
    // Walks the types in their declared order, so -26 comes last. The count agrees: 159 types less
    // 6 without a row gives the 153 rows above.
    for (const NamedInt &type : ObjectTypes::ids())
        if (!withRow.contains(type.value))
            without.append(type.value);
    QCOMPARE(without, QList<int>({64, 126, 127, 139, 140, -26}));

    // Each caller gets its own copy.
    List mine = ObjectTypes::NAMES();
    // The label is changed before the list is cleared, as there is no row to change afterwards.
    // getName(0) below then shows that the lookup by id was not touched either.
    mine.at(0).toRecord().set("label", "changed");
    mine.clear();
    QCOMPARE(ObjectTypes::NAMES().length(), 153);
    QCOMPARE(ObjectTypes::getName(0), QStringLiteral("Algemeen"));
}

void TestCodeTables::getName_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<QString>("label");

    QTest::newRow("0") << 0 << "Algemeen";
    QTest::newRow("49") << 49 << "Oefenmoment";
    QTest::newRow("51") << 51 << "Evaluatiecyclus";
    QTest::newRow("-8") << -8 << "(H)OvD Report";
    QTest::newRow("-23") << -23 << "Activiteit Type";
    QTest::newRow("141") << 141 << "Middelen Type";
    QTest::newRow("142") << 142 << "Middelen";
    QTest::newRow("137") << 137 << "Evaluatiemomenten locatie";
    QTest::newRow("-24") << -24 << "Preventie Opdracht historie";
    QTest::newRow("from the name 19") << 19 << "Qv Brandweer Rang";
    QTest::newRow("from the name 21") << 21 << "La Aktie Punt Log Item";
    QTest::newRow("from the name -1") << -1 << "Pelgrav";
    QTest::newRow("from the name 35") << 35 << "Obsolete Oefenonderwerp";
    // These ids are valid types without a row in the names table. addRow formats the id into the
    // tag, so each case can be told apart in the test output.
    for (int id : {64, 126, 127, 139, 140, -26})
        QTest::addRow("no row %d", id) << id << "Onbekend";
    // These are no types at all: numbers from the gaps, the first ones past both ends (143 and
    // -27) and one far outside. They give the same fallback text as a type without a row.
    for (int id : {68, 74, 77, 78, 102, 143, -27, 1000000})
        QTest::addRow("unknown %d", id) << id << "Onbekend";
}

void TestCodeTables::getName()
{
    QFETCH(int, id);
    QFETCH(QString, label);
    QCOMPARE(ObjectTypes::getName(id), label);
}

void TestCodeTables::labelsAreTranslatedOnceWhenBuilt()
{
    // This call has to come before the load. It makes sure the labels are built from the
    // untranslated texts even when this test is run by itself.
    QCOMPARE(ObjectTypes::getName(49), QStringLiteral("Oefenmoment")); // the table is built
    QVERIFY(Translator::load("<translations>"
                             "<translation><tr>Oefenmoment</tr>"
                             "<translated language=\"NL\">Moment</translated></translation>"
                             "<translation><tr>Onbekend</tr>"
                             "<translated language=\"NL\">Niet bekend</translated></translation>"
                             "</translations>"));
    QCOMPARE(ObjectTypes::getName(49), QStringLiteral("Oefenmoment"));
    // The fallback text is no table row: it is translated when asked for, so it follows the loaded
    // translations while the label of 49 stays as built.
    QCOMPARE(ObjectTypes::getName(999), QStringLiteral("Niet bekend")); // at each call
    // The assessment labels never pass through translation.
    Translator::load("<translations><translation><tr>V</tr>"
                     "<translated language=\"NL\">OK</translated></translation></translations>");
    QCOMPARE(BeoordelingEvaluatie::list().at(0)["label"], Value("V"));
    // The translations are shared by the whole process, so they are cleared here. The fallback
    // returning to "Onbekend" confirms it.
    Translator::clear();
    QCOMPARE(ObjectTypes::getName(999), QStringLiteral("Onbekend"));
}

// Runs the tests under a core application, so no display is needed. The moc file is included below
// because a class with Q_OBJECT is defined in this source file itself.
QTEST_GUILESS_MAIN(TestCodeTables)
#include "tst_codetables.moc"
