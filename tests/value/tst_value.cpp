/*
 * Checks the dynamic Value type with its Record and List: comparison, text and number forms,
 * sharing, change signals, copying, the bridges to JSON, QVariant and QJSValue, and the list
 * model. Records and lists are handles on shared data, and many tests rest on a change through one
 * handle showing through another. Tests on size build graphs that are small in memory but huge
 * when written out, so a missing cut shows as a time overrun. An expected warning is announced
 * before the call that gives it, and the test fails if it does not come. The writing budget and
 * the cycle collector's candidates are process-wide, so tests read them before and after.
 */
#include "listmodel.h"
#include "timebudget.h"
#include "value.h"

#include <QJSEngine>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QtTest>

#include <cmath>
#include <limits>

class TestValue : public QObject
{
    Q_OBJECT

private slots:
    void equality_data();
    void equality();
    void textForm_data();
    void textForm();
    void recordsAndListsShareData();
    void observableRecordSignalsChanges();
    void deepCopyKeepsCyclesAndSharing();
    void sharedPartsWrittenWithinBounds();
    void boundedText_data();
    void boundedText();
    void oneBudgetForManyWalks();
    void longChainsReleaseWithoutRecursion();
    void cycleCollectorFreesOnlyGarbage();
    void jsonBridge();
    void jsonTextRejectsBadInput_data();
    void jsonTextRejectsBadInput();
    void variantBridge();
    void jsValuesReadAsQtConvertsThem_data();
    void jsValuesReadAsQtConvertsThem();
    void jsFunctionsReadAsUndefined_data();
    void jsFunctionsReadAsUndefined();
    void jsGraphsReadWithinBounds();
    void observableListSortAndFilter();
    void listModelFollowsTheList();
};

namespace {

// A value's shape with its types: "{a:i1,b:[d2.5,u]}", so two reads compare type for type and
// field order for field order.
// The value a script gives; false, with the error as the failure, when it throws.
bool evaluate(QJSEngine &engine, const QString &script, QJSValue *out)
{
    // The stack trace tells a throw from a returned error: a script may hand back new Error('x')
    // as its plain result, which the "error object" row relies on.
    QStringList thrown;
    *out = engine.evaluate(script, QString(), 1, &thrown);
    if (thrown.isEmpty())
        return true;
    // When the script threw, *out holds the error itself; its text goes to the log and the
    // caller's QVERIFY fails the test.
    qWarning("%s", qPrintable(out->toString()));
    return false;
}

// Writes a value with a mark for its type, going down into lists and records, so that the int 5
// gives i5 and the double 5 gives d5, which would read the same through toString.
QString shape(const Value &v, int depth = 0)
{
    // Keeps a cyclic or very deep value from running on: depths 0 to 40 are written, and anything
    // below becomes dots.
    if (depth > 40)
        return QStringLiteral("...");
    switch (v.type()) {
    case Value::Type::Undefined:
        return QStringLiteral("u");
    case Value::Type::Null:
        return QStringLiteral("n");
    case Value::Type::Bool:
        return v.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    case Value::Type::Int:
        return "i" + v.toString();
    case Value::Type::Double:
        return "d" + v.toString();
    case Value::Type::String:
        return '"' + v.toString() + '"';
    case Value::Type::Date:
        // In UTC, so that the expected text holds in whatever time zone the test runs.
        return "D" + v.toDate().toUTC().toString(Qt::ISODateWithMs);
    case Value::Type::Bytes:
        return "B" + QString::fromLatin1(v.toBytes().toHex());
    case Value::Type::List: {
        QStringList items;
        for (const Value &item : v.toList().items())
            items << shape(item, depth + 1);
        return '[' + items.join(',') + ']';
    }
    case Value::Type::Record: {
        QStringList fields;
        const Record r = v.toRecord();
        // Fields are written in the record's own key order, so a difference in order fails the
        // comparison too.
        for (const QString &key : r.keys())
            fields << key + ':' + shape(r.value(key), depth + 1);
        return '{' + fields.join(',') + '}';
    }
    }
    return QStringLiteral("?");
}

} // namespace

// Each row gives the expected answer of the strict and of the loose comparison; they follow
// JavaScript's === and ==.
void TestValue::equality_data()
{
    QTest::addColumn<Value>("a");
    QTest::addColumn<Value>("b");
    QTest::addColumn<bool>("strict");
    QTest::addColumn<bool>("loose");

    const double nan = std::numeric_limits<double>::quiet_NaN();
    const Record rec{{"a", 1}};
    const List list{1, 2};

    // Int and Double are two ways to store one kind of value, so even the strict comparison sees
    // no difference.
    QTest::newRow("int vs double same value") << Value(5) << Value(5.0) << true << true;
    QTest::newRow("number vs text") << Value(5) << Value("5") << false << true;
    // Against a number the text is converted first, so 5.0 equals 5 although the characters
    // differ.
    QTest::newRow("number vs text 5.0") << Value(5) << Value("5.0") << false << true;
    QTest::newRow("number vs non-number text") << Value(5) << Value("five") << false << false;
    QTest::newRow("blank text is zero") << Value(0) << Value("  ") << false << true;
    QTest::newRow("empty text is zero") << Value(0) << Value("") << false << true;
    QTest::newRow("true vs 1") << Value(true) << Value(1) << false << true;
    QTest::newRow("false vs 0") << Value(false) << Value(0) << false << true;
    QTest::newRow("true vs text 1") << Value(true) << Value("1") << false << true;
    QTest::newRow("null vs undefined") << Value::null() << Value() << false << true;
    QTest::newRow("null vs null") << Value::null() << Value::null() << true << true;
    // Null converts to 0 in toNumber, but the loose comparison does not use that: null equals
    // neither 0 nor the empty text.
    QTest::newRow("null vs 0") << Value::null() << Value(0) << false << false;
    QTest::newRow("null vs empty text") << Value::null() << Value("") << false << false;
    QTest::newRow("NaN vs NaN") << Value(nan) << Value(nan) << false << false;
    QTest::newRow("same record") << Value(rec) << Value(rec) << true << true;
    // Records compare by identity. The row above has two handles on one record; here equal fields
    // in two records do not make them equal.
    QTest::newRow("equal records apart") << Value(rec) << Value(Record{{"a", 1}}) << false << false;
    QTest::newRow("list vs its joined text") << Value(list) << Value("1,2") << false << true;
    // Goes in two steps: the list becomes the text "5", and that becomes the number 5.
    QTest::newRow("one-element list vs number") << Value(List{5}) << Value(5) << false << true;
    QTest::newRow("record vs its text") << Value(rec) << Value("[object Object]") << false << true;
    QTest::newRow("texts by content") << Value("abc") << Value(QString("abc")) << true << true;
}

void TestValue::equality()
{
    QFETCH(Value, a);
    QFETCH(Value, b);
    QFETCH(bool, strict);
    QFETCH(bool, loose);
    // Asked both ways round, as the left and right sides may take different paths through the
    // conversions.
    QCOMPARE(a.strictEquals(b), strict);
    QCOMPARE(b.strictEquals(a), strict);
    QCOMPARE(a.looseEquals(b), loose);
    QCOMPARE(b.looseEquals(a), loose);
}

void TestValue::textForm_data()
{
    QTest::addColumn<Value>("value");
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("number");

    QTest::newRow("int") << Value(-7) << "-7" << -7.0;
    QTest::newRow("double") << Value(1.5) << "1.5" << 1.5;
    QTest::newRow("whole double") << Value(3.0) << "3" << 3.0;
    QTest::newRow("tenth") << Value(0.1) << "0.1" << 0.1;
    // From 1e21 upwards and below 1e-6 the text turns to exponent form, as in JavaScript, with no
    // padded zero in 1e-7.
    QTest::newRow("big") << Value(1e21) << "1e+21" << 1e21;
    QTest::newRow("small") << Value(1e-7) << "1e-7" << 1e-7;
    QTest::newRow("beyond 32 bits") << Value(qint64(3000000000LL)) << "3000000000" << 3e9;
    QTest::newRow("bool") << Value(true) << "true" << 1.0;
    QTest::newRow("null") << Value::null() << "null" << 0.0;
    // The text form keeps the blanks; only the conversion to a number trims them.
    QTest::newRow("text number") << Value(" 42 ") << " 42 " << 42.0;
    QTest::newRow("hex text") << Value("0x1F") << "0x1F" << 31.0;
    // A null item leaves its place empty between the commas, and the joined text is no number.
    QTest::newRow("list") << Value(List{1, Value::null(), "a"}) << "1,,a"
                          << std::numeric_limits<double>::quiet_NaN();
}

void TestValue::textForm()
{
    QFETCH(Value, value);
    QFETCH(QString, text);
    QFETCH(double, number);
    QCOMPARE(value.toString(), text);
    // NaN == NaN is false, so this case is asked for with isnan.
    if (std::isnan(number))
        QVERIFY(std::isnan(value.toNumber()));
    else
        QCOMPARE(value.toNumber(), number);
}

void TestValue::recordsAndListsShareData()
{
    Record a{{"name", "Jansen"}};
    Value held = a;
    // toRecord gives another handle on the same data, so the write through this temporary reaches
    // a.
    held.toRecord().set("name", "de Vries");
    QCOMPARE(a["name"].toString(), QString("de Vries"));

    List list;
    Value v = list;
    v.toList().append(1);
    QCOMPARE(list.length(), 1);

    // Key order is insertion order and survives replacement.
    Record r;
    // Replacing "b" changes its value but not its place, so it still stands before "a".
    r.set("b", 1).set("a", 2).set("b", 3);
    QCOMPARE(r.keys(), QStringList({"b", "a"}));
    QVERIFY(r.has("a"));
    // A field holding null is there, while a missing one reads as undefined; has() and
    // isUndefined() keep the two apart.
    r.set("n", Value::null());
    QVERIFY(r.has("n"));
    QVERIFY(r["missing"].isUndefined());
}

void TestValue::observableRecordSignalsChanges()
{
    Record plain;
    // A plain record also has a notifier to connect to, but a change does not make it signal.
    QSignalSpy plainSpy(plain.notifier(), &RecordNotifier::changed);
    plain.set("x", 1);
    QCOMPARE(plainSpy.count(), 0);

    Record obs = Record::observable();
    QSignalSpy spy(obs.notifier(), &RecordNotifier::changed);
    obs.set("x", 1);
    obs.remove("x");
    obs.remove("x"); // absent: no signal
    // One signal for the set and one for the first remove.
    QCOMPARE(spy.count(), 2);
    QCOMPARE(spy.at(0).at(0).toString(), QString("x"));

    // The identity key and the notifier are made on first use, side by side: making one keeps
    // the other, whichever comes first.
    const QString uid = obs.uid();
    QVERIFY(!uid.isEmpty());
    QCOMPARE(obs.uid(), uid);
    obs.set("y", 2);
    // The spy was connected before the key was made; a third signal shows that its notifier was
    // not replaced.
    QCOMPARE(spy.count(), 3);
    Record keyed = Record::observable();
    // The other way round: the key is set first, and must outlast the making of the notifier.
    keyed.setUid("T-1");
    QSignalSpy keyedSpy(keyed.notifier(), &RecordNotifier::changed);
    keyed.set("z", 3);
    QCOMPARE(keyedSpy.count(), 1);
    QCOMPARE(keyed.uid(), QString("T-1"));
}

void TestValue::deepCopyKeepsCyclesAndSharing()
{
    Record root{{"id", 1}};
    Record shared{{"n", "gedeeld"}};
    List children{shared, shared};
    root.set("children", children);
    root.set("self", root); // a cycle, as AMF references allow

    // The copy repeats the graph's form: "self" points to the new root, not to the old one, and
    // the record that stands twice in the list is copied once and shared again.
    const Record copy = Value(root).deepCopy().toRecord();
    QVERIFY(!copy.isSame(root));
    QVERIFY(copy["self"].toRecord().isSame(copy));
    const List copied = copy["children"].toList();
    QVERIFY(!copied.isSame(children));
    QVERIFY(copied.at(0).toRecord().isSame(copied.at(1).toRecord()));
    QVERIFY(!copied.at(0).toRecord().isSame(shared));

    // Bridges cut the cycle instead of looping.
    QVERIFY(copy.has("self"));
    // Where the walk meets a record it is still inside, it writes null.
    QVERIFY(Value(root).toVariant().toMap().value("self").isNull());
    QCOMPARE(Value(root).toJson().toObject().value("self").type(), QJsonValue::Null);

    // The copy of a cycle is a cycle of its own: named to the collector like the original.
    ValueCycles::addCandidate(root);
}

void TestValue::sharedPartsWrittenWithinBounds()
{
    // Each level holds the level below twice: written out whole, 2^40 leaves.
    List level{1};
    // Takes only 41 lists in memory, since both places of a level hold the same list.
    for (int i = 0; i < 40; ++i)
        level = List{level, level};
    QElapsedTimer timer;
    timer.start();
    // Announced anew for each of the three walks: without a common budget, each has its own limit
    // and gives its own warning.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("cut"));
    const QString text = Value(level).toString();
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("cut"));
    const QByteArray json = Value(level).toJsonText();
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("cut"));
    Value(level).toVariant();
    QVERIFY2(timer.elapsed() < TimeBudget::ms(5000), qPrintable(QString::number(timer.elapsed())));
    QVERIFY(text.startsWith(QLatin1String("1,1,1")));
    QVERIFY(text.size() <= Value::MaxWrittenSize);
    // The limit is not an exact count of JSON characters, so the size is held to a multiple of it.
    QVERIFY(json.startsWith("[[[[") && json.size() < 4 * Value::MaxWrittenSize);

    // A small shared part is written out at each place, as before.
    const Record shared{{"n", 1}};
    // Sharing alone is no reason to cut: the same record is written in full at both places.
    QCOMPARE(Value(List{shared, shared}).toJsonText(), QByteArray(R"([{"n":1},{"n":1}])"));
    QCOMPARE(Value(List{List{1, 2}, List{1, 2}}).toString(), QString("1,2,1,2"));
}

// The limit counts characters before the cut; the ellipsis comes on top, so limit 5 can give 6
// characters.
void TestValue::boundedText_data()
{
    QTest::addColumn<Value>("value");
    QTest::addColumn<int>("maxChars");
    QTest::addColumn<QString>("expected"); // "" when only the length and the end are checked

    const QString e(QChar(0x2026));
    QTest::newRow("short text") << Value("kort") << 10 << "kort";
    QTest::newRow("text of exactly the limit") << Value("precies") << 7 << "precies";
    QTest::newRow("long text") << Value(QString(100, u'x')) << 5 << "xxxxx" + e;
    // A surrogate pair is never split: the cut falls before it.
    QTest::newRow("surrogate pair at the cut")
        << Value(QStringLiteral("ab\U0001F692cd")) << 3 << "ab" + e;
    // The whole text would be 1,2,3 with 5 characters; the first 3 are kept.
    QTest::newRow("list") << Value(List{1, 2, 3}) << 3 << "1,2" + e;
    QTest::newRow("list that fits") << Value(List{1, List{2, 3}}) << 5 << "1,2,3";
    // The separators count as well: "1," takes two of the six places, leaving four for the long
    // text.
    QTest::newRow("list with a long text")
        << Value(List{1, QString(50, u'y')}) << 6 << "1,yyyy" + e;
    QTest::newRow("bytes") << Value::bytes(QByteArray(1000, 'b')) << 4 << "bbbb" + e;
    QTest::newRow("record") << Value(Record{{"a", 1}}) << 8 << "[object " + e;
    // Written out whole these would be 2^40 texts of 4,000 characters, and 2^26 commas.
    List text{QString(4000, u't')};
    for (int i = 0; i < 40; ++i)
        text = List{text, text};
    QTest::newRow("shared lists of long texts, 40 levels") << Value(text) << 4096 << "";
    // Empty lists add no text of their own, so commas are all there is to write. A limit that
    // counted only the items' characters would not stop this walk.
    List empty;
    for (int i = 0; i < 26; ++i)
        empty = List{empty, empty};
    QTest::newRow("shared lists of empty lists, 26 levels")
        << Value(empty) << 4096 << QString(4096, u',') + e;
}

void TestValue::boundedText()
{
    QFETCH(Value, value);
    QFETCH(int, maxChars);
    QFETCH(QString, expected);
    QElapsedTimer timer;
    timer.start();
    // The limit goes into the walk itself; writing the whole text and shortening it afterwards
    // would miss the time limit below.
    const QString text = value.toString(maxChars);
    // The walk stops at the cut: a few thousand values at most, never the whole graph.
    QVERIFY2(timer.elapsed() < TimeBudget::ms(200), qPrintable(QString::number(timer.elapsed())));
    if (!expected.isEmpty())
        QCOMPARE(text, expected);
    QVERIFY(text.size() <= maxChars + 1);
    if (text.size() > maxChars)
        QVERIFY(text.endsWith(QChar(0x2026)));
    // Here the text is made first and clipped after, up to the general size limit for the big
    // rows. It comes after the time check, so that cost is not measured.
    QCOMPARE(Value::clipped(value.toString(), maxChars).size() <= maxChars + 1, true);
}

void TestValue::oneBudgetForManyWalks()
{
    // Each level holds the one below twice: a walk that writes it out spends its whole allowance.
    List level{QString(100, u'z')};
    for (int i = 0; i < 30; ++i)
        level = List{level, level};
    // Minus one says that no budget is in force, as distinct from 0, which is a budget used up.
    QCOMPARE(Value::Budget::left(), qsizetype(-1));
    {
        const Value::Budget budget(1 << 20);
        QCOMPARE(Value::Budget::left(), qsizetype(1 << 20));
        // One warning for the allowance, not one per walk.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("cut"));
        const QByteArray json = Value(level).toJsonText();
        // The cut text stays below the allowance, since values are charged besides their
        // characters.
        QVERIFY(json.size() < (1 << 20));
        // Exactly 0: the last charge does not push the count below zero, where -1 would read as no
        // budget.
        QCOMPARE(Value::Budget::left(), qsizetype(0));
        // Later walks of the same stretch find nothing left: they stop at once.
        QElapsedTimer timer;
        timer.start();
        for (int i = 0; i < 100; ++i) {
            // On a spent allowance the outer list may still be made, but hardly anything in it.
            QVERIFY(Value(level).toVariant().toList().size() <= 1);
            QVERIFY(Value(level).toString().isEmpty());
        }
        QVERIFY2(timer.elapsed() < TimeBudget::ms(200),
                 qPrintable(QString::number(timer.elapsed())));
        {
            // A budget made inside joins the one in force: it brings no allowance of its own.
            const Value::Budget inner;
            QCOMPARE(Value::Budget::left(), qsizetype(0));
        }
    }
    // The budget ends with its scope, so a test that leaves it early by a failed check does not
    // hand it on to the next.
    QCOMPARE(Value::Budget::left(), qsizetype(-1));
    // Small values cost their share and are written whole while the allowance lasts.
    const Value::Budget fresh(10000);
    QCOMPARE(Value(List{1, "twee"}).toJsonText(), QByteArray(R"([1,"twee"])"));
    // Three values are charged, the list, the 1 and the text, plus 4 for the characters of "twee".
    // Brackets, comma, quotes and the digit cost nothing extra.
    QCOMPARE(Value::Budget::left(), qsizetype(10000 - 3 * Value::WrittenValueCost - 4));
}

void TestValue::longChainsReleaseWithoutRecursion()
{
    // A million lists, each inside the next: releasing the outermost must not recurse a million
    // times, and writing it out cuts at the depth limit.
    List chain;
    // Each round wraps the list so far. The new list holds the old one, so nothing is released
    // until the chain is let go at the end.
    for (int i = 0; i < 1000000; ++i)
        chain = List{Value(chain)};
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("cut"));
    // A level adds one opening and one closing bracket, so a text cut at the depth limit stays
    // well below four characters a level.
    QVERIFY(Value(chain).toJsonText().size() < 4 * Value::MaxWrittenDepth);
    Record records;
    for (int i = 0; i < 1000000; ++i)
        records = Record{{"next", records}};
    // The outermost list loses its last holder here and the whole chain goes with it; a destructor
    // calling itself per level would run out of stack.
    chain = List();
    records = Record();
}

void TestValue::cycleCollectorFreesOnlyGarbage()
{
    // Clears what earlier tests have named as candidates, so that the counts below concern this
    // test's own records only.
    ValueCycles::collect();
    const qsizetype before = ValueCycles::candidateCount();
    {
        Record a{{"name", "a"}};
        List b{a};
        a.set("b", b);
        Record kept{{"name", "kept"}};
        kept.set("self", kept);
        ValueCycles::addCandidate(a);
        ValueCycles::addCandidate(kept);
        // Two candidates for three objects: the list b is not named itself, but the collector
        // reaches it through a.
        QCOMPARE(ValueCycles::candidateCount(), before + 2);

        // Only a list held from outside: the whole cycle through it stays.
        const List outside = b;
        // Lets go of this handle on the record; the record lives on inside the list, which is
        // still held.
        a = Record();
        QCOMPARE(ValueCycles::collect(), qsizetype(0));
        QCOMPARE(outside.at(0)["name"].toString(), QString("a"));
        QVERIFY(outside.at(0)["b"].toList().isSame(outside));

        // A shallow copy shares the record's storage: that counts as a holder too.
        const Record copy = kept.shallowCopy();
        // The original handle goes, but copy's "self" field still leads to the old record, so
        // emptying that would show in copy.
        kept = Record();
        QCOMPARE(ValueCycles::collect(), qsizetype(0));
        QCOMPARE(copy["self"]["name"].toString(), QString("kept"));
    }
    // Everything let go: both cycles are emptied and freed.
    QCOMPARE(ValueCycles::collect(), qsizetype(3));
    // The three freed are the record a, its list b, and the record that holds itself. Being freed
    // also takes both candidates off the register.
    QCOMPARE(ValueCycles::candidateCount(), before);
}

void TestValue::jsonBridge()
{
    const Value v =
        Value::fromJsonText(R"({"id":5,"big":3000000000,"f":1.5,"t":"x","n":null,"l":[true,1]})");
    QVERIFY(v.isRecord());
    QVERIFY(v["id"].isInt());
    // Whole, but beyond the 32-bit range, so it is read as a double; 5 is read as an int.
    QVERIFY(v["big"].isDouble());
    QVERIFY(v["f"].isDouble());
    QVERIFY(v["n"].isNull());
    QCOMPARE(v["l"].toList().length(), 2);
    QCOMPARE(Value::fromJsonText(v.toJsonText())["big"].toNumber(), 3e9);

    // Scalars travel too (the store keeps one JSON text per key).
    QCOMPARE(Value("a\"b").toJsonText(), QByteArray(R"("a\"b")"));
    // The text has to carry its JSON quotes: the outer pair marks a text, and the escaped one is
    // part of it.
    QCOMPARE(Value::fromJsonText("\"a\\\"b\"").toString(), QString("a\"b"));
    QVERIFY(Value::fromJsonText("true").toBool());
    // Undefined fields are left out, as JSON writers do.
    Record r{{"a", Value()}, {"b", 1}};
    QCOMPARE(Value(r).toJsonText(), QByteArray(R"({"b":1})"));
}

void TestValue::jsonTextRejectsBadInput_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::newRow("empty") << QByteArray();
    QTest::newRow("truncated") << QByteArray(R"({"a":)");
    // Between brackets this would be a valid array, [1,2]; on its own it is two values and must be
    // refused.
    QTest::newRow("two values") << QByteArray("1,2");
    // Between brackets this would become [1],[2], two arrays side by side.
    QTest::newRow("bracket escape") << QByteArray("1],[2");
    QTest::newRow("not json") << QByteArray("{Fout}");
}

void TestValue::jsonTextRejectsBadInput()
{
    QFETCH(QByteArray, text);
    QString error;
    const Value v = Value::fromJsonText(text, &error);
    // Undefined is something JSON cannot write, so the result of a failed read cannot be mistaken
    // for a value that was in the text.
    QVERIFY(v.isUndefined());
    QVERIFY(!error.isEmpty());
}

void TestValue::variantBridge()
{
    QVariantMap map{
        {"id", 3}, {"names", QVariantList{"a", "b"}}, {"none", QVariant::fromValue(nullptr)}};
    const Value v = Value::fromVariant(map);
    QCOMPARE(v["id"].toInt(), 3);
    QCOMPARE(v["names"].toList().at(1).toString(), QString("b"));
    // A variant holding nullptr stands for null, and the way back must give the same again for the
    // maps to compare equal.
    QVERIFY(v["none"].isNull());
    QCOMPARE(v.toVariant().toMap(), map);
    // A Value packed in a variant is taken out as it is.
    QCOMPARE(Value::fromVariant(QVariant::fromValue(Value(7))).toInt(), 7);
}

// The expected column is in the notation of shape(). The cycle column says whether reading the
// script's value directly warns of a reference to itself.
void TestValue::jsValuesReadAsQtConvertsThem_data()
{
    QTest::addColumn<QString>("script");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<bool>("cycle");

    QTest::newRow("integer") << "7"
                             << "i7" << false;
    QTest::newRow("fraction") << "2.5"
                              << "d2.5" << false;
    QTest::newRow("text") << "'één'"
                          << "\"één\"" << false;
    QTest::newRow("true") << "true"
                          << "true" << false;
    QTest::newRow("null") << "null"
                          << "n" << false;
    QTest::newRow("undefined") << "undefined"
                               << "u" << false;
    // Months count from 0 in JavaScript, so 0 is January.
    QTest::newRow("date") << "new Date(Date.UTC(2026, 0, 2, 3, 4, 5))"
                          << "D2026-01-02T03:04:05.000Z" << false;
    QTest::newRow("array buffer") << "new Uint8Array([1, 255]).buffer"
                                  << "B01ff" << false;
    // The script makes the fields as b, a, u, but they come out sorted, as a QVariantMap keeps
    // them. An undefined field stays, unlike in JSON text.
    QTest::newRow("fields in key order") << "({b: 1, a: {d: [1, 'x'], c: null}, u: undefined})"
                                         << "{a:{c:n,d:[i1,\"x\"]},b:i1,u:u}" << false;
    // The hole keeps its place as undefined, so 3 stays at index 2; the named field on the array
    // is lost.
    QTest::newRow("array with a hole and a name")
        << "(function() { var a = [1, , 3]; a.extra = 4; return a })()"
        << "[i1,u,i3]" << false;
    // Meeting an object a second time is no cycle as long as the walk is not inside it, so the
    // part is read in full at all three places.
    QTest::newRow("shared part at each place")
        << "(function() { var s = {n: 1}; return {a: s, b: [s, s]} })()"
        << "{a:{n:i1},b:[{n:i1},{n:i1}]}" << false;
    QTest::newRow("getter") << "({get g() { return 5 }})"
                            << "{g:i5}" << false;
    // defineProperty makes a field non-enumerable unless told otherwise, and such fields are not
    // read.
    QTest::newRow("hidden field left out")
        << "(function() { var o = {v: 1}; Object.defineProperty(o, 'h', {value: 2}); return o })()"
        << "{v:i1}" << false;
    QTest::newRow("inherited field left out")
        << "(function() { var o = Object.create({up: 1}); o.own = 2; return o })()"
        << "{own:i2}" << false;
    QTest::newRow("without prototype")
        << "(function() { var o = Object.create(null); o.k = 'v'; return o })()"
        << "{k:\"v\"}" << false;
    // The message of an Error is not enumerable, so nothing of it is left.
    QTest::newRow("error object") << "new Error('x')"
                                  << "{}" << false;
    // Not read as a list: the indexes become the field names of a record.
    QTest::newRow("typed array") << "new Int16Array([3, -4])"
                                 << "{0:i3,1:i-4}" << false;
    // The inner reference becomes an empty record, not null as in toVariant and toJson of a cyclic
    // Record.
    QTest::newRow("cyclic object") << "(function() { var o = {a: 1}; o.self = o; return o })()"
                                   << "{a:i1,self:{}}" << true;
    QTest::newRow("cycle through an array")
        << "(function() { var o = {l: [1]}; o.l.push(o); return o })()"
        << "{l:[i1,{}]}" << true;
    // An array that holds itself is cut to an empty list, where an object is cut to an empty
    // record.
    QTest::newRow("cyclic array") << "(function() { var a = [1]; a.push(a); return a })()"
                                  << "[i1,[]]" << true;
}

void TestValue::jsValuesReadAsQtConvertsThem()
{
    // Everything without a function in it reads as Qt's own conversion gives it.
    QFETCH(QString, script);
    QFETCH(QString, expected);
    QFETCH(bool, cycle);
    // Declared before the script's value, so that it is destroyed after it.
    QJSEngine engine;
    QJSValue js;
    QVERIFY(evaluate(engine, script, &js));
    // Qt converts first here, which proves the expected text itself; the last comparison then
    // holds the direct reading of the QJSValue to the same text.
    QCOMPARE(shape(Value::fromVariant(js.toVariant())), expected);
    // Announced just for the cyclic rows: in another row the message would not come, and that
    // alone would fail the test.
    if (cycle)
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("refers to itself"));
    QCOMPARE(shape(Value::fromVariant(QVariant::fromValue(js))), expected);
}

void TestValue::jsFunctionsReadAsUndefined_data()
{
    QTest::addColumn<QString>("script");
    QTest::addColumn<QString>("expected");

    QTest::newRow("function") << "(function() { return 1 })"
                              << "u";
    QTest::newRow("arrow function") << "(() => 1)"
                                    << "u";
    QTest::newRow("function with fields")
        << "(function() { var f = function() {}; f.a = 1; return f })()"
        << "u";
    // A record drops the field altogether.
    QTest::newRow("in a record") << "({a: 1, f: function() {}})"
                                 << "{a:i1}";
    // A list keeps the place as undefined, since dropping it would shift the items after it.
    QTest::newRow("in a list") << "[1, function() {}, 2.5]"
                               << "[i1,u,d2.5]";
    // Containers stay even when emptied: h becomes an empty record and g a list of one undefined,
    // while m, a function itself, is gone.
    QTest::newRow("nested") << "({h: {k: function() {}}, g: [function() {}], m: Math.max})"
                            << "{g:[u],h:{}}";
    // The function refers back to o, but functions are not looked into, so there is no cycle and
    // no warning. The object stands twice and is read twice.
    QTest::newRow("method and cycle")
        << "(function() { var o = {n: 1, f: function() { return o }}; return [o, o] })()"
        << "[{n:i1},{n:i1}]";
    QTest::newRow("symbol") << "({s: Symbol('x'), t: [Symbol('y')], v: 2})"
                            << "{t:[u],v:i2}";
}

void TestValue::jsFunctionsReadAsUndefined()
{
    // A function is nothing a value can hold: it reads as undefined and is left out of a record.
    QFETCH(QString, script);
    QFETCH(QString, expected);
    QJSEngine engine;
    QJSValue js;
    QVERIFY(evaluate(engine, script, &js));
    QCOMPARE(shape(Value::fromVariant(QVariant::fromValue(js))), expected);

    // The same through a map of Qt's making, which keeps the function as a QJSValue.
    QVariantMap map{{"x", 1}, {"js", QVariant::fromValue(js)}};
    const Value fromMap = Value::fromVariant(map);
    QCOMPARE(fromMap["x"].toInt(), 1);
    // A script value that is itself a function leaves no field in the record; in the other rows
    // the field stays, holding what could be read.
    QCOMPARE(fromMap.has("js"), expected != "u");
}

void TestValue::jsGraphsReadWithinBounds()
{
    QJSEngine engine;
    QElapsedTimer timer;
    timer.start();

    // Twenty thousand arrays one inside the other: read down to the depth limit, then null.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("deeper than 512"));
    Value deep = Value::fromVariant(QVariant::fromValue(engine.evaluate(
        "(function() { var a = [1]; for (var i = 0; i < 20000; ++i) a = [a]; return a })()")));
    // Goes down by a loop, taking the first item of each list and counting the lists until
    // something else comes up.
    int levels = 0;
    while (deep.isList()) {
        deep = deep.toList().at(0);
        ++levels;
    }
    // The lists within the limit are kept, and null stands where the next one would be; the 1 at
    // the bottom is not reached.
    QCOMPARE(levels, Value::MaxWrittenDepth);
    QVERIFY(deep.isNull());

    // The same from Qt's own nested lists.
    QVariant nested = QVariantList{1};
    // Far above the depth limit of 512, so this cut does not rest on the value coming from a
    // script.
    for (int i = 0; i < 2000; ++i)
        nested = QVariantList{nested};
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("deeper than 512"));
    QVERIFY(Value::fromVariant(nested).isList());

    // Each level holds the level below twice, under a list of a thousand numbers: read out
    // whole, 2^40 numbers. It stops at the size limit instead.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("too large"));
    const Value shared = Value::fromVariant(QVariant::fromValue(
        engine.evaluate("(function() { var a = []; for (var i = 0; i < 1000; ++i) a.push(i);"
                        "  for (var j = 0; j < 30; ++j) a = {l: a, r: a}; return a })()")));
    Value leaf = shared;
    // Follows the first branch down its 30 records, far short of the depth limit.
    while (leaf.isRecord())
        leaf = leaf["l"];
    // The first branch is read to its end before the size limit stops the walk, so its list is
    // complete down to the last number, 999.
    QCOMPARE(leaf.toList().length(), 1000);
    QCOMPARE(leaf.toList().at(999).toInt(), 999);
    // One time limit for the three reads together, with the building of their input.
    QVERIFY2(timer.elapsed() < TimeBudget::ms(10000), qPrintable(QString::number(timer.elapsed())));
}

void TestValue::observableListSortAndFilter()
{
    List list = List::observable();
    list.append(Record{{"name", "Bakker"}, {"age", 30}});
    list.append(Record{{"name", "Aalders"}, {"age", 50}});
    list.append(Record{{"name", "Claes"}, {"age", 40}});

    // The true asks for descending order: 50, 40, 30.
    list.setSort({{"age", true}});
    QCOMPARE(list.at(0)["name"].toString(), QString("Aalders"));
    // Sorting changes the shown order only; source() still gives the items as they were added.
    QCOMPARE(list.source().at(0)["name"].toString(), QString("Bakker"));

    list.setFilter([](const Value &v) { return v["age"].toInt() < 45; });
    // Leaves Claes with 40 and Bakker with 30; sourceLength also counts the hidden Aalders.
    QCOMPARE(list.length(), 2);
    QCOMPARE(list.sourceLength(), 3);
    QCOMPARE(list.at(0)["name"].toString(), QString("Claes"));

    // A new item takes its place in the shown order.
    list.append(Record{{"name", "Dekker"}, {"age", 35}});
    // Age 35 falls between the shown 40 and 30, so Dekker stands at 1 although added last.
    QCOMPARE(list.at(1)["name"].toString(), QString("Dekker"));

    // Removing a shown item removes that item from the stored order.
    list.removeAt(0);
    // Shown index 0 is Claes, but stored index 0 is Bakker. Four stored items become three, and
    // the check for Bakker at the end shows that the right one went.
    QCOMPARE(list.sourceLength(), 3);
    QVERIFY(!Value(list).toString().isEmpty());

    list.setSort({});
    list.setFilter({});
    // Without sort and filter the stored order shows again: Bakker, Aalders, Dekker.
    QCOMPARE(list.length(), 3);
    QCOMPARE(list.at(0)["name"].toString(), QString("Bakker"));
}

void TestValue::listModelFollowsTheList()
{
    List list = List::observable();
    // Observable, since a plain record does not signal and the model could not notice a change
    // inside it.
    Record first = Record::observable();
    first.set("name", "Jansen");
    list.append(first);

    ValueListModel model;
    model.setList(list);
    QCOMPARE(model.rowCount(), 1);
    const QHash<int, QByteArray> roles = model.roleNames();
    const int nameRole = roles.key("name");
    // key() gives 0 for a name that is not found, so a role above 0 shows that the field has one.
    QVERIFY(nameRole > 0);
    QCOMPARE(model.data(model.index(0), nameRole).toString(), QString("Jansen"));

    QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    list.append(Record{{"name", "Pietersen"}});
    // One inserted row and not a reset, so a view can keep its other rows.
    QCOMPARE(inserted.count(), 1);
    QCOMPARE(model.rowCount(), 2);

    // A change inside a shown record repaints its row.
    first.set("name", "Jansen-Smit");
    QCOMPARE(changed.count(), 1);
    QCOMPARE(model.data(model.index(0), nameRole).toString(), QString("Jansen-Smit"));

    QSignalSpy reset(&model, &QAbstractItemModel::modelReset);
    list.setSort({{"name", true}});
    // A new sort order comes as a single reset, not as a run of row moves.
    QCOMPARE(reset.count(), 1);
    QCOMPARE(model.data(model.index(0), nameRole).toString(), QString("Pietersen"));

    // Sorted, the record shows in the second row: its change repaints that row and no other.
    changed.clear();
    first.set("name", "Jansen");
    QCOMPARE(changed.count(), 1);
    // The signal's first argument is the first changed index. The record was appended first but
    // now stands second, after Pietersen, so the model has to look up its present row.
    QCOMPARE(changed.at(0).at(0).value<QModelIndex>().row(), 1);
}

QTEST_MAIN(TestValue)
#include "tst_value.moc"
