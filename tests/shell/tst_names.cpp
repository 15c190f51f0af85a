/*
 * Checks how the parts of a person's name are put together as text, and how a list of names
 * becomes one phrase. The parts arrive separately, as one comma-separated text or as fields of a
 * record, and the same rules are expected to hold for all three. Two settings decide the result:
 * the layout given with the call, and the user's own style in CurrentUser::nameStyle, which says
 * whether initials and first name are shown. That style is global, so the tests set it before the
 * call and cleanup() puts it back to 3 after every test function and data row.
 */
#include "currentuser.h"
#include "utils.h"

#include <QtTest>

namespace {
// A missing part is given as null in some rows and as "" or blanks in others.
Value part(const QString &s)
{
    // QString() is null while "" is not, so the rows can tell a part that is absent from one that
    // is present but empty. Both must count as missing.
    return s.isNull() ? Value::null() : Value(s);
}
} // namespace

class TestNames : public QObject
{
    Q_OBJECT

private slots:
    // Runs after a failed row too, so a style set by one row cannot leak into a later test.
    void cleanup() { CurrentUser::nameStyle = 3; }

    void fullName_data();
    void fullName();
    void otherLayoutIsSort();
    void fullNameFromString_data();
    void fullNameFromString();
    void fullNameFromObject();
    void listNamesString();
};

void TestNames::fullName_data()
{
    QTest::addColumn<int>("userStyle");
    QTest::addColumn<int>("layout");
    QTest::addColumn<QString>("initials");
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("prefix");
    QTest::addColumn<QString>("last");
    QTest::addColumn<QString>("expected");

    // The parts carry blanks, and casing that shows the monogram's rule: first name's letter
    // upper, prefix's lower, last name's as it is.
    struct Parts
    {
        const char *tag;
        QString i, f, p, l;
    };
    // Blanks around a part must be trimmed. The monogram of these parts is "Jvb": j of the first
    // name raised, V of the prefix lowered, b of the last name kept.
    const Parts all{"all", " J. ", "jan ", " Van", "berg "};
    const Parts noPrefix{"no prefix", "J.", "jan", "", "berg"};
    const Parts noFirst{"no first name", "J.", QString(), "Van", "berg"};
    const Parts lastOnly{"last name only", QString(), "", "  ", "berg"};
    const Parts none{"none", QString(), " ", "", QString()};
    // The monogram has no use for initials, so these parts give "?" even under the styles that
    // show them.
    const Parts initialsOnly{"initials only", "J.", "", "", ""};

    const QString noName = QStringLiteral("Geen naam beschikbaar");
    struct Expect
    {
        // Points at the constants above, which live until the rows have been added.
        const Parts *parts;
        QList<int> userStyles;
        // The expected text for layout 0 (reading order), 1 (sorted, last name first) and 2
        // (monogram).
        QString l0, l1, l2;
    };
    // Together the entries cover each of the six sets of parts once under each of the four user
    // styles. With three layouts that makes 72 rows.
    const QList<Expect> expectations{
        // Both initials and first name: 3, and any other value (0).
        {&all, {0, 3}, "J. jan Van berg", "berg, jan, J., Van", "Jvb"},
        {&noPrefix, {0, 3}, "J. jan berg", "berg, jan, J.", "Jb"},
        {&noFirst, {0, 3}, "J. Van berg", "berg, J., Van", "vb"},
        {&initialsOnly, {0, 3}, "J.", "J.", "?"},
        // First name, no initials.
        {&all, {1}, "jan Van berg", "berg, jan, Van", "Jvb"},
        {&noPrefix, {1}, "jan berg", "berg, jan", "Jb"},
        {&noFirst, {1}, "Van berg", "berg, Van", "vb"},
        {&initialsOnly, {1}, noName, noName, "?"},
        // Initials, no first name.
        {&all, {2}, "J. Van berg", "berg, J., Van", "vb"},
        {&noPrefix, {2}, "J. berg", "berg, J.", "b"},
        {&noFirst, {2}, "J. Van berg", "berg, J., Van", "vb"},
        {&initialsOnly, {2}, "J.", "J.", "?"},
        // The same under every user style.
        {&lastOnly, {0, 1, 2, 3}, "berg", "berg", "b"},
        {&none, {0, 1, 2, 3}, noName, noName, "?"},
    };
    for (const Expect &e : expectations) {
        for (int userStyle : e.userStyles) {
            const QString results[] = {e.l0, e.l1, e.l2};
            for (int layout = 0; layout < 3; ++layout) {
                // The values must follow the order of the addColumn() calls. The tag is built from
                // the loop values, for instance "all, user 1, layout 2".
                QTest::addRow("%s, user %d, layout %d", e.parts->tag, userStyle, layout)
                    << userStyle << layout << e.parts->i << e.parts->f << e.parts->p << e.parts->l
                    << results[layout];
            }
        }
    }
}

void TestNames::fullName()
{
    QFETCH(int, userStyle);
    QFETCH(int, layout);
    QFETCH(QString, initials);
    QFETCH(QString, first);
    QFETCH(QString, prefix);
    QFETCH(QString, last);
    QFETCH(QString, expected);

    // The style is not an argument of fullName(), so it has to be set before the call.
    CurrentUser::nameStyle = userStyle;
    QCOMPARE(Utils::fullName(part(initials), part(first), part(prefix), part(last), layout),
             expected);
    // The empty text given by the caller is used, except by the monogram.
    if (expected == QLatin1String("Geen naam beschikbaar"))
        QCOMPARE(Utils::fullName(part(initials), part(first), part(prefix), part(last), layout,
                                 QStringLiteral(", "), QStringLiteral("-")),
                 QStringLiteral("-"));
    // With "-" given as the empty text the monogram still answers "?".
    if (expected == QLatin1String("?"))
        QCOMPARE(Utils::fullName(part(initials), part(first), part(prefix), part(last), layout,
                                 QStringLiteral(", "), QStringLiteral("-")),
                 QStringLiteral("?"));
}

void TestNames::otherLayoutIsSort()
{
    // Layouts other than 0, 1 and 2, negative ones included, give the sorted form: last name,
    // first name, initials, prefix.
    QCOMPARE(Utils::fullName("J.", "Jan", "de", "Vries", 7, QStringLiteral(" / ")),
             QStringLiteral("Vries / Jan / J. / de"));
    QCOMPARE(Utils::fullName("J.", "Jan", "de", "Vries", -1), QStringLiteral("Vries, Jan, J., de"));
}

void TestNames::fullNameFromString_data()
{
    QTest::addColumn<Value>("name");
    QTest::addColumn<int>("userStyle");
    QTest::addColumn<int>("layout");
    QTest::addColumn<QString>("expected");

    // The order in the text is last name, prefix, first name, initials, which is neither the
    // reading order nor the sorted one.
    QTest::newRow("all four, user 3") << Value("Vries,de,Jan,J.") << 3 << 0 << "J. Jan de Vries";
    QTest::newRow("all four, user 1") << Value("Vries,de,Jan,J.") << 1 << 0 << "Jan de Vries";
    QTest::newRow("all four, user 2") << Value("Vries,de,Jan,J.") << 2 << 0 << "J. de Vries";
    QTest::newRow("blanks around commas")
        << Value("  Vries , de ,Jan,  J. ") << 3 << 0 << "J. Jan de Vries";
    QTest::newRow("blanks, sorted")
        << Value("Vries , de , Jan , J.") << 3 << 1 << "Vries, Jan, J., de";
    // Without a comma the whole text counts as the last name and is shown unchanged.
    QTest::newRow("no comma") << Value("Jan de Vries") << 3 << 0 << "Jan de Vries";
    // The j stays lower case because it is the first letter of a last name, not of a first name.
    QTest::newRow("no comma, monogram") << Value("jan de Vries") << 3 << 2 << "j";
    QTest::newRow("fifth part ignored")
        << Value("Vries,de,Jan,J.,extra") << 3 << 0 << "J. Jan de Vries";
    // An empty part keeps its place: J. is still the initials, which user style 1 leaves out, and
    // does not move up to become the first name.
    QTest::newRow("no first name, user 1") << Value("Vries,de,,J.") << 1 << 0 << "de Vries";
    QTest::newRow("two parts") << Value("Vries,de") << 3 << 0 << "de Vries";
    QTest::newRow("only commas") << Value(" , , , ") << 3 << 0 << "Geen naam beschikbaar";
    QTest::newRow("empty text") << Value("") << 3 << 0 << "Geen naam beschikbaar";
    QTest::newRow("null") << Value::null() << 3 << 0 << "Geen naam beschikbaar";
    // Undefined behaves like null, here also in the sorted layout.
    QTest::newRow("undefined") << Value() << 1 << 1 << "Geen naam beschikbaar";
    QTest::newRow("empty text, monogram") << Value("") << 3 << 2 << "?";
    QTest::newRow("null, monogram") << Value::null() << 1 << 2 << "?";
}

void TestNames::fullNameFromString()
{
    QFETCH(Value, name);
    QFETCH(int, userStyle);
    QFETCH(int, layout);
    QFETCH(QString, expected);
    CurrentUser::nameStyle = userStyle;
    // The same expectation is checked with two different splitters.
    QCOMPARE(Utils::fullNameFromString(name, QStringLiteral(","), layout), expected);
    // The splitter argument is not used: names are always split at commas.
    QCOMPARE(Utils::fullNameFromString(name, QStringLiteral(";"), layout), expected);
}

void TestNames::fullNameFromObject()
{
    CurrentUser::nameStyle = 3;
    // The name is empty, so the separate fields are used.
    const Record fields{{"name", ""},
                        {"initials", "J."},
                        {"first_name", "Jan"},
                        {"last_name_prefix", "de"},
                        {"last_name", "Vries"}};
    QCOMPARE(Utils::fullNameFromObject(fields), QStringLiteral("J. Jan de Vries"));

    // A filled name goes before the separate fields: first_name is not looked at, and Piet comes
    // from the third part of the text.
    const Record comma{{"name", "Berg,van den,Piet,P."}, {"first_name", "ignored"}};
    QCOMPARE(Utils::fullNameFromObject(comma), QStringLiteral("P. Piet van den Berg"));
    QCOMPARE(
        Utils::fullNameFromObject(comma, QString(), Utils::NAME_STYLE_SORT, QStringLiteral(" | ")),
        QStringLiteral("Berg | Piet | P. | van den"));

    // The prefix as key prefix or as the comma-name key: the same fields.
    const Record trainee{{"trainee_name", Value::null()},
                         {"trainee_first_name", "Anna"},
                         {"trainee_last_name", "Smit"},
                         {"first_name", "Other"}};
    // Either spelling leads to trainee_first_name and trainee_last_name. The first_name without
    // prefix must not be picked up, or "Other" would appear.
    for (const char *prefix : {"trainee", "trainee_name"})
        QCOMPARE(Utils::fullNameFromObject(trainee, QString::fromLatin1(prefix)),
                 QStringLiteral("Anna Smit"));
    const Record traineeComma{{"trainee_name", "Smit,,Anna,A."}};
    QCOMPARE(Utils::fullNameFromObject(traineeComma, QStringLiteral("trainee_name")),
             QStringLiteral("A. Anna Smit"));

    // A record without any name fields gives the empty text, but a value that is no record gives
    // an empty string, even if it is a text in the comma form. Callers see a difference between
    // the two.
    QCOMPARE(Utils::fullNameFromObject(Record()), QStringLiteral("Geen naam beschikbaar"));
    QCOMPARE(Utils::fullNameFromObject(Record(), QString(), 0, QStringLiteral(", "),
                                       QStringLiteral("-")),
             QStringLiteral("-"));
    QCOMPARE(Utils::fullNameFromObject(Value::null()), QString());
    QCOMPARE(Utils::fullNameFromObject(Value("Vries,,Jan")), QString());

    // The user's style is read at every call.
    CurrentUser::nameStyle = 2;
    QCOMPARE(Utils::fullNameFromObject(fields), QStringLiteral("J. de Vries"));
}

void TestNames::listNamesString()
{
    const List three{"Anna", "Bert", "Cor"};
    QCOMPARE(Utils::listNamesString(three), QStringLiteral("Anna, Bert en Cor"));
    // The list must come out of the call unchanged: the last name is joined differently, but may
    // not be taken off the caller's list for that.
    QCOMPARE(three.length(), 3);
    QCOMPARE(three.at(2).toString(), QStringLiteral("Cor"));
    QCOMPARE(Utils::listNamesString(List{"Anna", "Bert"}), QStringLiteral("Anna en Bert"));
    // One name needs neither separator nor joining word.
    QCOMPARE(Utils::listNamesString(List{"Anna"}), QStringLiteral("Anna"));
    QCOMPARE(Utils::listNamesString(List()), QStringLiteral("Geen"));
    QCOMPARE(Utils::listNamesString(Value::null()), QStringLiteral("Geen"));
    // The separator is used as given, with its own blank, while the joining word is given bare and
    // gets a blank on both sides.
    QCOMPARE(Utils::listNamesString(three, QStringLiteral("; "), QStringLiteral("and"),
                                    QStringLiteral("-")),
             QStringLiteral("Anna; Bert and Cor"));
    QCOMPARE(Utils::listNamesString(List(), QStringLiteral("; "), QStringLiteral("and"),
                                    QStringLiteral("-")),
             QStringLiteral("-"));
}

QTEST_MAIN(TestNames)
#include "tst_names.moc"
