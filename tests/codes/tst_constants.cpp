// The framework's vocabulary class: its members, families of ids, tables and functions.

#include "collections.h"
#include "constants.h"
#include "runtime/translator.h"

#include <QSet>
#include <QTest>

#include "intranges.h"

#include <bit>

namespace {

// Keeps the order in which integerConstants lists them, which flagFamilies relies on. The match is
// at the start of the name, so "OBJECT_" does not pick up
// OBSOLETE_OBJECT_OEFENONDERWERP_CRITERIUM.
QList<NamedInt> withPrefix(const QString &prefix)
{
    QList<NamedInt> out;
    for (const NamedInt &c : Constants::integerConstants())
        if (QString::fromLatin1(c.name).startsWith(prefix))
            out.append(c);
    return out;
}

// The codes of a table's rows in order, "-" for a row without a code.
QString codesOf(const List &table, const QString &field)
{
    // Asking whether the field exists keeps a missing code apart from code 0: JANEEOPTIONS gives
    // "-,1,0", where the last row has a real code.
    QStringList codes;
    for (const Value &row : table.items())
        codes.append(row.has(field) ? row[field].toString() : QStringLiteral("-"));
    return codes.join(u',');
}

} // namespace

// The tests go from wide to narrow: counts and id ranges of the constants, then the rows of the
// tables, then the functions. Several of them change process-wide state, namely the picture
// lookup, the translations, META_SERVER and the environment, and put it back at their end so that
// the next slot starts from the defaults.
class TestConstants : public QObject
{
    Q_OBJECT

private slots:
    void members();
    void family_data();
    void family();
    void actionIds();
    void objectIds();
    void tables_data();
    void tables();
    void flagFamilies();
    void lookups_data();
    void lookups();
    void rowFields();
    void tablesAreFreshCopies();
    void tablesAreBuiltOnce();
    void textsAreNeverTranslated();
    void isServerType_data();
    void isServerType();
    void serverAddresses();
};

void TestConstants::members()
{
    const auto ints = Constants::integerConstants();
    // The totals change with every constant added or removed. The set of names below has the same
    // size, which shows that no name is listed twice.
    QCOMPARE(ints.size(), 1169u);
    QSet<QString> names;
    for (const NamedInt &c : ints)
        names.insert(QString::fromLatin1(c.name));
    QCOMPARE(names.size(), 1169);

    const auto texts = Constants::textConstants();
    QCOMPARE(texts.size(), 20);
    const auto colours = Constants::colourConstants();
    QCOMPARE(colours.size(), 17);
    // A colour must fit in 24 bits, two hexadecimal digits each for red, green and blue, with
    // nothing in the byte above them.
    for (const auto &[name, colour] : colours)
        QVERIFY2(colour <= 0xFFFFFFu, qPrintable(name));
    QCOMPARE(Constants::COLOR_OVERIG, 0xCACA9Eu);

    const QStringList tables = Constants::tableNames();
    QCOMPARE(tables.size(), 40);
    // Forty different names. tables_data has one row for each of them, so a new table needs a row
    // there as well as a new count here.
    QCOMPARE(QSet<QString>(tables.begin(), tables.end()).size(), 40);

    // The two variables; nothing assigns either.
    QCOMPARE(Constants::META_SERVER, 0);
    // isServerType sets META_SERVER for a moment and puts 0 back, so the value checked above is
    // the default in whatever order the tests are run.
    QCOMPARE(Constants::META_VERSION, 105);
    QCOMPARE(Constants::SESSION_EXPIRED, QStringLiteral("Login Ticket Expired"));
}

void TestConstants::family_data()
{
    // Names and different ids are counted in separate columns, because a family may give one id
    // two names, as the actions do.
    QTest::addColumn<QString>("prefix");
    QTest::addColumn<int>("names");
    QTest::addColumn<int>("distinctIds");
    QTest::addColumn<int>("lowest");
    QTest::addColumn<int>("highest");

    QTest::newRow("applications") << "APP_" << 9 << 9 << 1 << 9;
    QTest::newRow("server types") << "META_SERVER_" << 3 << 3 << 1 << 3;
    QTest::newRow("rights") << "CRUD_" << 5 << 5 << 1 << 16;
    QTest::newRow("pages") << "PAGE_" << 15 << 15 << 1 << 646;
    // Together with the 6 obsolete ones this makes the 99 ids that objectIds lists one by one.
    QTest::newRow("object types") << "OBJECT_" << 93 << 93 << -16 << 91;
    QTest::newRow("obsolete object types") << "OBSOLETE_" << 6 << 6 << 3 << 37;
    // 792 numbers less the 43 unused ones leaves 749 ids, and one id with two names brings the
    // names to 750. actionIds checks which ones these are.
    QTest::newRow("actions") << "ACTION_" << 750 << 749 << 1 << 792;
    QTest::newRow("user statuses") << "USER_STATUS_" << 7 << 7 << 1 << 7;
    QTest::newRow("elements") << "ELEMENT_" << 6 << 6 << 1 << 6;
    QTest::newRow("public colours") << "COLOR_" << 7 << 7 << 0x00AA00 << 0xE5A201;
}

void TestConstants::family()
{
    QFETCH(QString, prefix);
    QFETCH(int, names);
    QFETCH(int, distinctIds);
    QFETCH(int, lowest);
    QFETCH(int, highest);

    const QList<NamedInt> members = withPrefix(prefix);
    QCOMPARE(members.size(), names);
    QSet<int> ids;
    // The limits start at the opposite extremes, so the first member sets both. An empty family
    // never gets as far as comparing them, because the size check above fails first.
    int low = INT_MAX, high = INT_MIN;
    for (const NamedInt &c : members) {
        ids.insert(c.value);
        low = qMin(low, c.value);
        high = qMax(high, c.value);
    }
    QCOMPARE(ids.size(), distinctIds);
    QCOMPARE(low, lowest);
    QCOMPARE(high, highest);
}

void TestConstants::actionIds()
{
    const QList<NamedInt> actions = withPrefix(QStringLiteral("ACTION_"));
    // A multi-hash keeps every name of an id. A plain hash would drop the first of two names and
    // hide a doubled id.
    QMultiHash<int, QString> byId;
    QHash<QString, int> verbs;
    for (const NamedInt &c : actions) {
        const QString name = QString::fromLatin1(c.name);
        byId.insert(c.value, name);
        // Section 1 is the part after the first underscore, so ACTION_GET_PELGRAV_REQUESTS counts
        // under GET. The operator creates a missing entry as 0 before adding to it.
        verbs[name.section(u'_', 1, 1)]++;
    }

    // One id carries two names; 43 ids in the range carry none.
    QStringList twice = byId.values(792);
    // The hash promises no alphabetical order for the names of one id, so they are sorted before
    // the comparison.
    twice.sort();
    QCOMPARE(twice,
             QStringList({"ACTION_GET_LICENSE_NBBE_CODES", "ACTION_SET_LICENSE_NBBE_CODES"}));
    for (auto it = byId.keyBegin(); it != byId.keyEnd(); ++it)
        if (*it != 792)
            QCOMPARE(byId.count(*it), 1);
    QList<int> missing;
    for (int id = 1; id <= 792; ++id)
        if (!byId.contains(id))
            missing.append(id);
    // The gaps add up to 1 + 3 + 5 + 7 + 26 + 1 = 43. An action that takes one of these numbers
    // must also be taken out of this list.
    const QList<int> expected = QList<int>{394} + range(576, 578) + range(603, 607)
        + range(703, 709) + range(712, 737) + QList<int>{760};
    QCOMPARE(missing, expected);

    // Counts of the listed verbs. They add up to 711 of the 750 names, so the other actions are
    // covered by the total alone. value gives 0 for a verb that does not occur, which then fails
    // the comparison.
    QCOMPARE(verbs.value("GET"), 263);
    QCOMPARE(verbs.value("CREATE"), 130);
    QCOMPARE(verbs.value("REMOVE"), 119);
    QCOMPARE(verbs.value("UPDATE"), 104);
    QCOMPARE(verbs.value("SET"), 68);
    QCOMPARE(verbs.value("LOOKUP"), 14);
    QCOMPARE(verbs.value("ADD"), 9);
    QCOMPARE(verbs.value("OEFENMOMENT"), 4);

    // Samples that tie a name to its number, since the counts above would still hold if two names
    // had swapped ids. Some are pairs that are easily confused: the last two names differ in one
    // letter but have the ids 682 and 649.
    QCOMPARE(Constants::ACTION_RENAME_ELEMENT_FOLDER, 1);
    QCOMPARE(Constants::ACTION_SEND_CBS_FORMULIER, 393);
    QCOMPARE(Constants::ACTION_SET_CBS_FORMULIER_ACCOORD, 395);
    QCOMPARE(Constants::ACTION_GET_INCIDENT_UITRUK_METHANE, 457);
    QCOMPARE(Constants::ACTION_SET_INCIDENT_UITRUK_METHANE, 458);
    QCOMPARE(Constants::ACTION_GET_PELGRAV_REQUESTS, 7);
    QCOMPARE(Constants::ACTION_GET_LICENSE_TEAMS_ROSTER, 345);
    QCOMPARE(Constants::ACTION_SET_PORTAAL_SETTINGS, 352);
    QCOMPARE(Constants::ACTION_CREATE_PORTAL_SETTINGS, 631);
    QCOMPARE(Constants::ACTION_REMOVE_INZETVERSLAG_OVDG, 682);
    QCOMPARE(Constants::ACTION_REMOVE_INZETVERSLAG_OVDB, 649);
}

void TestConstants::objectIds()
{
    QList<int> ids;
    for (const NamedInt &c : withPrefix("OBJECT_") + withPrefix("OBSOLETE_"))
        ids.append(c.value);
    // Sorting puts both families into one ascending row. Repeated ids would stay side by side, so
    // the comparison also shows that no obsolete id is used by a current type.
    std::sort(ids.begin(), ids.end());
    // The ids run from -16 to 67 (84 of them), then 75 and 76, then 79 to 91 (13): 99 in all. The
    // numbers in between are unused.
    const QList<int> expected = range(-16, 67) + QList<int>{75, 76} + range(79, 91);
    QCOMPARE(ids, expected);

    QCOMPARE(Constants::OBJECT_ANY, 0);
    QCOMPARE(Constants::OBJECT_ENTITY, 2);
    QCOMPARE(Constants::OBSOLETE_COURSE, 5);
    QCOMPARE(Constants::OBSOLETE_OBJECT_OEFENONDERWERP_CRITERIUM, 37);
    QCOMPARE(Constants::OBJECT_OEFENPROFIEL, 59);
    QCOMPARE(Constants::OBJECT_OEFENPROFIEL_MOMENT, 60);
    QCOMPARE(Constants::OBJECT_ACTIVITEIT_TYPE, 64);
    QCOMPARE(Constants::OBJECT_USER_TITEL, 91);
    QCOMPARE(Constants::OBJECT_OPLEIDING, -5);
    QCOMPARE(Constants::OBJECT_FUNCTIE, -10);
    QCOMPARE(Constants::OBJECT_USER_ERETEKEN_HISTORIE, -16);
}

void TestConstants::tables_data()
{
    // The first two columns name the fields that hold a row's code and its text, as these differ
    // between tables. The third is the expected result of codesOf, so it fixes the order of the
    // rows too.
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("codes");

    // The tag of the data row is the table's name, and tables() uses it to fetch the table. It
    // must therefore match a name known to Constants::table exactly.
    auto add = [](const char *name, const char *code, const char *text, const char *codes) {
        QTest::newRow(name) << QString::fromLatin1(code) << QString::fromLatin1(text)
                            << QString::fromLatin1(codes);
    };
    add("APPS", "id", "label", "1,2,3,4,5,6,7,8,9");
    add("META_SERVER_TYPEN", "id", "name", "1,2,3");
    add("ADDRESS_TYPES", "id", "label", "1,2,3,4,6,5,7");
    // The dash is a row without a code, the choice for no value. Where it occurs it stands first,
    // except in KEURING_TYPES, where it is last.
    add("GENDERS", "id", "label", "-,1,2");
    add("BURGERLIJKE_STAAT", "id", "name", "-,4,2,3,1,5");
    add("RIJBEWIJS_TYPES", "id", "label", "1,2,3,4,5,6,7,8,9,10,11,12,13");
    add("PERSONEELNUMMER_TYPES", "id", "label", "1,2,3,11,4,5,6,7,8,9,10,12,13,14");
    add("PASPOORT_TYPES", "id", "label", "-,1,2");
    add("BLOEDGROEPEN", "id", "label", "-,1,2,3,4,5,6,7,8");
    add("CONTACT_TYPEN", "id", "label", "1,2,3");
    // Here 0 is a real answer, so the row for no value has to go without an id instead of using 0.
    add("JANEEOPTIONS", "id", "name", "-,1,0");
    add("DIENSTBETREKKINGEN", "id", "label", "-,1,2");
    add("DIENSTVERBANDEN", "id", "label", "1,2,4,8,16,32");
    add("DIENSTVERBAND_STATUSSEN", "id", "label", "-,3,1,2,4");
    add("DIENSTVERBAND_TYPEN", "id", "label", "1,2,4,8");
    add("OPLEIDING_STATUSSEN", "id", "label", "1,2,3");
    add("OPLEIDING_DIPLOMA_TYPEN", "id", "label", "-,1,2,3");
    add("KEURING_STATUSSEN", "id", "label", "1,4,2,3");
    add("KEURING_RESULTATEN", "id", "label", "0,1,2,3,10,9,4,5,6,7,8");
    add("KEURING_TYPES", "id", "label", "1,0,-");
    add("OEFENKAART_EVALUATIE_TYPES", "id", "label", "1,2,3");
    add("BEOORDELING_STATUS_TYPES", "id", "label", "-1,1,2,4,5,3,6,7,8");
    add("MELDINGS_STATUS_TYPES", "id", "label", "1,2");
    add("OEFENMOMENT_STATUSSEN", "id", "label", "1,2,6,4,3,5");
    // Of the numbers 1 to 25 just 10 has no row. The rows are not in the order of their codes.
    add("OEFENMOMENT_TYPES", "id", "label",
        "23,12,9,8,14,1,15,2,18,19,17,13,3,4,24,20,16,6,11,21,5,22,7,25");
    add("OEFENMOMENT_WACHTRIJ_STATUSSEN", "id", "label", "0,1,4,2,3");
    // The one table whose code field is called value. Code that looks for id in it finds nothing,
    // as lookups shows.
    add("OPKOMST_TYPES", "value", "label", "1,2,3,4,5,6,7,8,18,17,9,10,11,12,13,14,15,16");
    add("CBS_TYPES", "id", "label", "-1,-2,1,2,3,4");
    add("INZET_INGEZETTE_EENHEDEN", "id", "label", "1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17");
    add("INZET_PRIO", "id", "label", "0,1,2,3,4,5,6,7");
    // The codes are powers of two, so several choices can be combined in one number. flagFamilies
    // checks the doubling.
    add("INZET_AANWEZIGE_DISCIPLINES", "id", "label", "1,2,4,8,16,32,64,128,256,512,1024");
    add("INZET_OVERIGE_DISCIPLINES", "id", "label", "1,2,3,4,5,6,7");
    add("INZET_GRIPPEN", "id", "label", "-1,1,2,3,4");
    add("INZET_FACTOREN", "id", "label", "1,2,4,8,16,32,64,128,256,512,1024,2048,4096");
    add("DUIK_TYPEN", "id", "label", "-,1,2,3");
    add("DUIK_SOORTEN", "id", "label", "1,2,4,8,16,32");
    add("DUIK_OMSTANDIGHEDEN", "id", "label", "1,2,4,8,16,32,64");
    add("VERGOEDING_ACCORDEER_STATUSSEN", "id", "label", "1,2,3");
    add("TIJDBLOK_STATUSSEN", "id", "label", "1,2,4,8,16,32,64,128");
    add("ACTIVITEIT_STATUSSEN", "id", "label", "1,2,4,8,16,32,64,128");
}

void TestConstants::tables()
{
    QFETCH(QString, code);
    QFETCH(QString, text);
    QFETCH(QString, codes);

    // The data tag doubles as the table's name, so no separate column is needed.
    const QString name = QString::fromLatin1(QTest::currentDataTag());
    const Value table = Constants::table(name);
    QVERIFY(table.isList());
    const List rows = table.toList();
    QVERIFY(rows.isObservable());
    QCOMPARE(codesOf(rows, code), codes);

    // Every row has its text, no code or text twice, and only the table's own fields.
    const QString otherCode = code == u"id" ? QStringLiteral("value") : QStringLiteral("id");
    // Picks the text field that the rows must not have. For a table with label that is name, and
    // the other way round. APPS rows carry both, so the check below skips that table.
    const QString otherText =
        text == u"label" && name != u"APPS" ? QStringLiteral("name") : QStringLiteral("label");
    QSet<QString> seenCodes, seenTexts;
    for (const Value &row : rows.items()) {
        QVERIFY(row[text].isString());
        QVERIFY(!row[text].toString().isEmpty());
        QVERIFY(!row.has(otherCode));
        if (name != u"APPS")
            QVERIFY(!row.has(otherText));
        if (row.has(code)) {
            // codesOf turns the codes into text, so a code stored as "1" would look the same there
            // as the number 1. This check tells them apart.
            QVERIFY(row[code].isInt());
            QVERIFY(!seenCodes.contains(row[code].toString()));
            seenCodes.insert(row[code].toString());
        }
        // A text may occur once in a table, and this also covers the row without a code.
        QVERIFY(!seenTexts.contains(row[text].toString()));
        seenTexts.insert(row[text].toString());
    }

    // Each code of the table is the value of a constant of the class (the rows of the codes
    // that have no constant excepted).
    static const QStringList withoutConstants{"BURGERLIJKE_STAAT", "JANEEOPTIONS", "CBS_TYPES",
                                              "APPS", "META_SERVER_TYPEN"};
    // Compares by value alone: a code passes when some integer constant has that number, whatever
    // its family. The codes were kept as text in the set and are turned back into numbers here.
    if (!withoutConstants.contains(name)) {
        QSet<int> values;
        for (const NamedInt &c : Constants::integerConstants())
            values.insert(c.value);
        for (const QString &c : std::as_const(seenCodes))
            QVERIFY(values.contains(c.toInt()));
    }
}

void TestConstants::flagFamilies()
{
    // A flag family is 1, 2, 4, ... in the order of declaration and of its table's rows.
    const QStringList flagTables{
        "DIENSTVERBANDEN",    "DIENSTVERBAND_TYPEN", "INZET_AANWEZIGE_DISCIPLINES",
        "INZET_FACTOREN",     "DUIK_SOORTEN",        "DUIK_OMSTANDIGHEDEN",
        "TIJDBLOK_STATUSSEN", "ACTIVITEIT_STATUSSEN"};
    for (const QString &name : flagTables) {
        // The rows themselves must double from 1. A new flag therefore belongs at the end of its
        // table, with twice the last value.
        const List rows = Constants::table(name).toList();
        int expected = 1;
        for (const Value &row : rows.items()) {
            QCOMPARE(row["id"].toInt(), expected);
            expected *= 2;
        }
    }
    const QStringList families{"IAD_",
                               "IGO_",
                               "IF_",
                               "DIENSTVERBAND_TYPE_",
                               "DUIK_SOORT_",
                               "DUIK_OMSTANDIGHEID_",
                               "STATUS_ACTIVITEIT_",
                               "STATUS_TIJDBLOK_",
                               "CRUD_"};
    // The same rule for the constants instead of the rows. It depends on withPrefix keeping the
    // declared order.
    for (const QString &prefix : families) {
        int expected = 1, mask = 0;
        for (const NamedInt &c : withPrefix(prefix)) {
            // has_single_bit accepts unsigned types alone, hence the cast. It comes before the
            // comparison so that a value with more than one bit is reported by its name.
            QVERIFY2(std::has_single_bit(unsigned(c.value)), c.name);
            QCOMPARE(c.value, expected);
            mask |= c.value;
            expected *= 2;
        }
        // With no gap or overlap the bits together are one less than the next flag. For the five
        // CRUD_ rights that is 1 + 2 + 4 + 8 + 16 = 31, and the next would be 32.
        QCOMPARE(mask, expected - 1);
    }
    QCOMPARE(Constants::CRUD_CREATE | Constants::CRUD_READ | Constants::CRUD_UPDATE
                 | Constants::CRUD_DELETE | Constants::CRUD_ADMIN,
             31);
}

void TestConstants::lookups_data()
{
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("field");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("text"); // empty: no row matches

    // Guards against treating a missing id as 0. The row without a value stands first in this
    // table, so such a lookup would return it instead of "Nee".
    QTest::newRow("Nee is 0, not the no-value row") << "JANEEOPTIONS"
                                                    << "id" << 0 << "Nee";
    QTest::newRow("Zonder ademlucht is 0") << "KEURING_TYPES"
                                           << "id" << 0 << "Zonder ademlucht";
    // The counterpart of the cases above: the first row here has no id, and a search for 0 must
    // not match it.
    QTest::newRow("no row for 0 in GENDERS") << "GENDERS"
                                             << "id" << 0 << "";
    QTest::newRow("VERVOER has no row") << "OEFENMOMENT_TYPES"
                                        << "id" << Constants::OEFENMOMENT_TYPE_VERVOER << "";
    QTest::newRow("GRIP 0 has no row") << "INZET_GRIPPEN"
                                       << "id" << Constants::IG_GRIP_0 << "";
    QTest::newRow("no licence 14") << "RIJBEWIJS_TYPES"
                                   << "id" << 14 << "";
    QTest::newRow("turn-outs have value") << "OPKOMST_TYPES"
                                          << "value" << 18 << "10 uurs dienst";
    // The code 1 exists in this table, but under value. A search in the wrong field gives null and
    // no error.
    QTest::newRow("turn-outs have no id") << "OPKOMST_TYPES"
                                          << "id" << 1 << "";
    QTest::newRow("present") << "BEOORDELING_STATUS_TYPES"
                             << "id" << Constants::BEOORDELING_STATUS_AANWEZIG << "Aanwezig";
    QTest::newRow("licence T") << "RIJBEWIJS_TYPES"
                               << "id" << Constants::RIJBEWIJS_T << "T";
    QTest::newRow("blood group") << "BLOEDGROEPEN"
                                 << "id" << Constants::BLOEDGROEP_0_POSITIEF << "O+";
}

void TestConstants::lookups()
{
    QFETCH(QString, table);
    QFETCH(QString, field);
    QFETCH(int, code);
    QFETCH(QString, text);

    // One search covers both outcomes: an empty text column expects null, and otherwise a record
    // is needed before its text can be read.
    const Value row = CollectionUtils::findValue(Constants::table(table), field, code);
    if (text.isEmpty()) {
        QVERIFY(row.isNull());
    } else {
        QVERIFY(row.isRecord());
        // The text is under label in some tables and under name in others, so the field that is
        // present decides.
        QCOMPARE(row.has("label") ? row["label"].toString() : row["name"].toString(), text);
    }
}

void TestConstants::rowFields()
{
    const List evaluations = Constants::OEFENKAART_EVALUATIE_TYPES();
    // Indexes count rows, not codes: index 0 is the row with code 1 and index 2 the row with code
    // 3.
    QCOMPARE(evaluations.at(0)["color"], Value(Constants::COLOR_UNKNOWN));
    QCOMPARE(evaluations.at(0)["alternate_color"], Value(0xCCCCCC));
    QCOMPARE(evaluations.at(0)["icon"], Value("iconGrayBullet"));
    QCOMPARE(evaluations.at(2)["color"], Value(0x00AA00));

    const List attendance = Constants::BEOORDELING_STATUS_TYPES();
    QCOMPARE(attendance.at(6)["label"], Value("Geannuleerd"));
    QCOMPARE(attendance.at(6)["color"], Value(Constants::COLOR_WAARSCHUWING_DARKER));
    QCOMPARE(attendance.at(6)["alternate_color"], Value(0xE53C01));

    const List training = Constants::OPLEIDING_STATUSSEN();
    // Not every row has an alternate colour. It is then left out entirely, so a reader has to test
    // for the field first.
    QVERIFY(!training.at(0).has("alternate_color"));
    QCOMPARE(training.at(1)["alternate_color"], Value(0xA5BC4E));

    // Colours of the sign-up table are texts; all others numbers.
    const List signUp = Constants::MELDINGS_STATUS_TYPES();
    QCOMPARE(signUp.at(0)["color"], Value("#C0FFC0"));
    QCOMPARE(signUp.at(1)["color"], Value("#FFC0C0"));

    const List diveTypes = Constants::DUIK_TYPEN();
    QVERIFY(!diveTypes.at(0).has("id"));
    // The constant is unsigned while the rows hold plain numbers, so it is cast to int before it
    // is wrapped in a Value.
    QCOMPARE(diveTypes.at(0)["color"], Value(int(Constants::COLOR_OVERIG)));
    QCOMPARE(Constants::DUIK_SOORTEN().at(5)["color"], Value(0x6693B0));
    QCOMPARE(Constants::DUIK_OMSTANDIGHEDEN().at(6)["color"], Value(0x86D1E4));

    // The status rows give the catalogue's picture of their name; a bullet name stays text.
    Constants::setPictureLookup([](const QString &name) {
        // An empty result means that there is no picture of that name. The row then keeps its own
        // text, which is how "iconGrayBullet" comes through unchanged further down.
        return name.startsWith(QLatin1String("ICON_")) ? "qrc:/pictures/" + name : QString();
    });
    // Read after the lookup is set, because the pictures are filled in when the tables are built.
    const List blocks = Constants::TIJDBLOK_STATUSSEN();
    QCOMPARE(blocks.at(0)["label"], Value("Goed berekend."));
    QCOMPARE(blocks.at(0)["icon"], Value("qrc:/pictures/ICON_CHECK_SMALL"));
    QCOMPARE(blocks.at(0)["type"], Value("warning"));
    // Row 6 has the flag 64. The %1 stays in the text as a place for the activity's name, to be
    // filled in by whoever shows it.
    QCOMPARE(blocks.at(6)["label"],
             Value("Dit tijdblok wordt overlapt door een tijdblok van de activiteit: %1."));
    QVERIFY(!blocks.at(7).has("icon"));
    QCOMPARE(blocks.at(7)["type"], Value("info"));
    const List activities = Constants::ACTIVITEIT_STATUSSEN();
    QCOMPARE(activities.at(1)["icon"], Value("qrc:/pictures/ICON_FORBIDDEN"));
    QCOMPARE(activities.at(3)["icon"], Value("qrc:/pictures/ICON_INFORMATION_SMALL"));
    QVERIFY(!activities.at(4).has("icon"));
    QCOMPARE(Constants::OEFENKAART_EVALUATIE_TYPES().at(0)["icon"], Value("iconGrayBullet"));
    // Takes the lookup away again, so that the tests that follow do not get these made-up
    // addresses.
    Constants::setPictureLookup(nullptr);

    const List categories = Constants::CBS_TYPES();
    QVERIFY(!categories.at(0).has("prefix"));
    // The codes of this table run -1, -2, 1, 2, 3, 4, so index 2 is code 1 and index 5 is code 4.
    QCOMPARE(categories.at(2)["prefix"], Value(Constants::CBS_PREFIX_BRAND));
    QCOMPARE(categories.at(5)["prefix"], Value(Constants::CBS_PREFIX_HV));

    const List apps = Constants::APPS();
    const Value kelvoran = CollectionUtils::findValue(apps, "id", Constants::APP_KELVORAN);
    QCOMPARE(kelvoran["name"], Value("Kelvoran"));
    QCOMPARE(kelvoran["label"], Value("Kelvoran"));
    QCOMPARE(Constants::OEFENMOMENT_STATUSSEN().at(2)["label"], Value("Geëvalueerd"));

    // The rows of the 38 tables other than APPS and META_SERVER_TYPEN, added together. The total
    // has to change along with the code lists in tables_data.
    int total = 0;
    for (const QString &name : Constants::tableNames())
        if (name != u"APPS" && name != u"META_SERVER_TYPEN")
            total += Constants::table(name).toList().length();
    QCOMPARE(total, 274);
}

void TestConstants::tablesAreFreshCopies()
{
    // Changes a label in one copy and removes another row from it. The second copy must still have
    // 7 rows, with "Thuis" in second place, where the row was removed.
    List first = Constants::ADDRESS_TYPES();
    first.at(0).toRecord().set("label", "changed");
    first.removeAt(1);
    const List second = Constants::ADDRESS_TYPES();
    QVERIFY(!first.isSame(second));
    QCOMPARE(second.length(), 7);
    QCOMPARE(second.at(0)["label"], Value("Algemeen"));
    QCOMPARE(second.at(1)["label"], Value("Thuis"));
}

namespace {
// The lookups are lambdas without a capture, so they count through this variable instead of a
// local one.
int s_lookups = 0; // calls of the picture lookup
} // namespace

void TestConstants::tablesAreBuiltOnce()
{
    // The status rows' pictures are looked up while the tables are built, and only then.
    s_lookups = 0;
    Constants::setPictureLookup([](const QString &name) {
        ++s_lookups;
        return QStringLiteral("qrc:/pictures/") + name;
    });
    const List first = Constants::TIJDBLOK_STATUSSEN();
    // Setting the lookup has discarded any tables built by earlier tests, so this first read
    // builds them and the count is not 0.
    const int built = s_lookups;
    // A lower limit and not an exact number: seven of the eight time block rows have to bring a
    // picture, and other tables may be built in the same go.
    QVERIFY(built >= 7);
    for (int round = 0; round < 3; ++round) {
        for (const QString &name : Constants::tableNames())
            QVERIFY(Constants::table(name).isList());
        Constants::ACTIVITEIT_STATUSSEN();
        Constants::OEFENKAART_EVALUATIE_TYPES();
    }
    // Reading every table three times over has added no call. So the first read had already looked
    // up the pictures of all tables, not just those of the one it asked for.
    QCOMPARE(s_lookups, built);
    const List again = Constants::TIJDBLOK_STATUSSEN();
    // Built once does not mean shared: the second read gives another list object, with the same
    // content when both are written out as JSON.
    QVERIFY(!again.isSame(first));
    QVERIFY(again.isObservable());
    QCOMPARE(Value(again).toJsonText(), Value(first).toJsonText());

    // A new lookup: the next read builds the tables again, with its pictures.
    Constants::setPictureLookup([](const QString &name) {
        ++s_lookups;
        return QStringLiteral("qrc:/other/") + name;
    });
    QCOMPARE(Constants::TIJDBLOK_STATUSSEN().at(0)["icon"], Value("qrc:/other/ICON_CHECK_SMALL"));
    // The second build makes exactly as many calls as the first, so the total doubles. A read that
    // still used the old tables would leave it at the first count.
    QCOMPARE(s_lookups, 2 * built);
    Constants::setPictureLookup(nullptr);
}

void TestConstants::textsAreNeverTranslated()
{
    QVERIFY(Translator::load("<translations><translation><tr>Man</tr>"
                             "<translated language=\"NL\">Heer</translated></translation>"
                             "</translations>"));
    // Shows first that the translation is loaded and works. Without this the checks below would
    // pass even if the load had done nothing.
    QCOMPARE(Translator::translate("Man"), QStringLiteral("Heer"));
    QCOMPARE(Constants::tr("Man"), QStringLiteral("Man"));
    QCOMPARE(Constants::GENDERS().at(1)["label"], Value("Man"));
    const QString overlap =
        QStringLiteral("Dit tijdblok wordt overlapt door een tijdblok van de activiteit: %1.");
    // A text with a placeholder also comes back as it is, with %1 still in it.
    QCOMPARE(Constants::tr(overlap), overlap);
    Translator::clear();
}

void TestConstants::isServerType_data()
{
    // The single column chooses the overload: true passes the first number by itself, false passes
    // the whole list. A row with single set therefore needs at least one number.
    QTest::addColumn<QList<int>>("types");
    QTest::addColumn<bool>("single");
    QTest::addColumn<bool>("expected");

    // An empty list sets no restriction and so fits any server type. The call without an argument
    // gives the same answer.
    QTest::newRow("empty list") << QList<int>{} << false << true;
    QTest::newRow("0") << QList<int>{0} << true << true;
    QTest::newRow("list with 0") << QList<int>{2, 0} << false << true;
    QTest::newRow("3") << QList<int>{3} << true << false;
    QTest::newRow("1 and 2") << QList<int>{1, 2} << false << false;
}

void TestConstants::isServerType()
{
    QFETCH(QList<int>, types);
    QFETCH(bool, single);
    QFETCH(bool, expected);
    // The server type in use is 0 here, so the answer is true for an empty list or one that
    // contains 0: {2, 0} fits and {1, 2} does not.
    QCOMPARE(single ? Constants::isServerType(types.first()) : Constants::isServerType(types),
             expected);
    QVERIFY(Constants::isServerType());

    // The answer follows the server type in use.
    Constants::META_SERVER = Constants::META_SERVER_XQ;
    const bool withXq =
        single ? Constants::isServerType(types.first()) : Constants::isServerType(types);
    // Put back before the comparison and not after it, because a failing QCOMPARE leaves the
    // function at once and would leave the changed type behind for other tests.
    Constants::META_SERVER = 0;
    // With type 3 in use the row "0" turns from true to false and the row "3" from false to true.
    // The empty list stays true.
    QCOMPARE(withXq, types.isEmpty() || types.contains(3));
}

void TestConstants::serverAddresses()
{
    qunsetenv("KELVORAN_SERVER_URL_DEV");
    // The variable for the address is unset and the configuration path points to /nonexistent, so
    // the machine's own settings should not decide the outcome.
    qputenv("KELVORAN_CONFIG", QByteArray("/nonexistent/kelvoran.ini"));
    QCOMPARE(Constants::SERVER_URL(), Constants::SERVER_URL_DEV());
    QVERIFY(Constants::SERVER_URL_LIVE().startsWith("https://"));
    QVERIFY(!Constants::SERVER_URL_DEV().startsWith("https://"));
    // Each address ends in a slash, so a path can be put straight behind it.
    for (const QString &url : {Constants::SERVER_URL_DEV(), Constants::SERVER_URL_BELGIE(),
                               Constants::SERVER_URL_LIVE()})
        QVERIFY(url.endsWith(u'/'));

    qputenv("KELVORAN_SERVER_URL_DEV", QByteArray("http://127.0.0.1:8080/"));
    // The address was already read above, yet the new value shows up at once. The environment is
    // therefore consulted again and not remembered from the first call, and SERVER_URL follows
    // along.
    QCOMPARE(Constants::SERVER_URL_DEV(), QStringLiteral("http://127.0.0.1:8080/"));
    QCOMPARE(Constants::SERVER_URL(), QStringLiteral("http://127.0.0.1:8080/"));
    // Environment variables belong to the whole process, so both are removed again.
    qunsetenv("KELVORAN_SERVER_URL_DEV");
    qunsetenv("KELVORAN_CONFIG");
}

// A core application is enough here, as the constants and tables need no display. The moc file
// below supplies the meta-object code of the class in this source file.
QTEST_GUILESS_MAIN(TestConstants)
#include "tst_constants.moc"
