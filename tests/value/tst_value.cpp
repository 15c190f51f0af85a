#include "listmodel.h"
#include "timebudget.h"
#include "value.h"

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
    void longChainsReleaseWithoutRecursion();
    void cycleCollectorFreesOnlyGarbage();
    void jsonBridge();
    void jsonTextRejectsBadInput_data();
    void jsonTextRejectsBadInput();
    void variantBridge();
    void observableListSortAndFilter();
    void listModelFollowsTheList();
};

void TestValue::equality_data()
{
    QTest::addColumn<Value>("a");
    QTest::addColumn<Value>("b");
    QTest::addColumn<bool>("strict");
    QTest::addColumn<bool>("loose");

    const double nan = std::numeric_limits<double>::quiet_NaN();
    const Record rec{{"a", 1}};
    const List list{1, 2};

    QTest::newRow("int vs double same value") << Value(5) << Value(5.0) << true << true;
    QTest::newRow("number vs text") << Value(5) << Value("5") << false << true;
    QTest::newRow("number vs text 5.0") << Value(5) << Value("5.0") << false << true;
    QTest::newRow("number vs non-number text") << Value(5) << Value("five") << false << false;
    QTest::newRow("blank text is zero") << Value(0) << Value("  ") << false << true;
    QTest::newRow("empty text is zero") << Value(0) << Value("") << false << true;
    QTest::newRow("true vs 1") << Value(true) << Value(1) << false << true;
    QTest::newRow("false vs 0") << Value(false) << Value(0) << false << true;
    QTest::newRow("true vs text 1") << Value(true) << Value("1") << false << true;
    QTest::newRow("null vs undefined") << Value::null() << Value() << false << true;
    QTest::newRow("null vs null") << Value::null() << Value::null() << true << true;
    QTest::newRow("null vs 0") << Value::null() << Value(0) << false << false;
    QTest::newRow("null vs empty text") << Value::null() << Value("") << false << false;
    QTest::newRow("NaN vs NaN") << Value(nan) << Value(nan) << false << false;
    QTest::newRow("same record") << Value(rec) << Value(rec) << true << true;
    QTest::newRow("equal records apart") << Value(rec) << Value(Record{{"a", 1}}) << false << false;
    QTest::newRow("list vs its joined text") << Value(list) << Value("1,2") << false << true;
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
    QTest::newRow("big") << Value(1e21) << "1e+21" << 1e21;
    QTest::newRow("small") << Value(1e-7) << "1e-7" << 1e-7;
    QTest::newRow("beyond 32 bits") << Value(qint64(3000000000LL)) << "3000000000" << 3e9;
    QTest::newRow("bool") << Value(true) << "true" << 1.0;
    QTest::newRow("null") << Value::null() << "null" << 0.0;
    QTest::newRow("text number") << Value(" 42 ") << " 42 " << 42.0;
    QTest::newRow("hex text") << Value("0x1F") << "0x1F" << 31.0;
    QTest::newRow("list") << Value(List{1, Value::null(), "a"}) << "1,,a"
                          << std::numeric_limits<double>::quiet_NaN();
}

void TestValue::textForm()
{
    QFETCH(Value, value);
    QFETCH(QString, text);
    QFETCH(double, number);
    QCOMPARE(value.toString(), text);
    if (std::isnan(number))
        QVERIFY(std::isnan(value.toNumber()));
    else
        QCOMPARE(value.toNumber(), number);
}

void TestValue::recordsAndListsShareData()
{
    Record a{{"name", "Jansen"}};
    Value held = a;
    held.toRecord().set("name", "de Vries");
    QCOMPARE(a["name"].toString(), QString("de Vries"));

    List list;
    Value v = list;
    v.toList().append(1);
    QCOMPARE(list.length(), 1);

    // Key order is insertion order and survives replacement.
    Record r;
    r.set("b", 1).set("a", 2).set("b", 3);
    QCOMPARE(r.keys(), QStringList({"b", "a"}));
    QVERIFY(r.has("a"));
    r.set("n", Value::null());
    QVERIFY(r.has("n"));
    QVERIFY(r["missing"].isUndefined());
}

void TestValue::observableRecordSignalsChanges()
{
    Record plain;
    QSignalSpy plainSpy(plain.notifier(), &RecordNotifier::changed);
    plain.set("x", 1);
    QCOMPARE(plainSpy.count(), 0);

    Record obs = Record::observable();
    QSignalSpy spy(obs.notifier(), &RecordNotifier::changed);
    obs.set("x", 1);
    obs.remove("x");
    obs.remove("x");   // absent: no signal
    QCOMPARE(spy.count(), 2);
    QCOMPARE(spy.at(0).at(0).toString(), QString("x"));
}

void TestValue::deepCopyKeepsCyclesAndSharing()
{
    Record root{{"id", 1}};
    Record shared{{"n", "gedeeld"}};
    List children{shared, shared};
    root.set("children", children);
    root.set("self", root);   // a cycle, as AMF references allow

    const Record copy = Value(root).deepCopy().toRecord();
    QVERIFY(!copy.isSame(root));
    QVERIFY(copy["self"].toRecord().isSame(copy));
    const List copied = copy["children"].toList();
    QVERIFY(!copied.isSame(children));
    QVERIFY(copied.at(0).toRecord().isSame(copied.at(1).toRecord()));
    QVERIFY(!copied.at(0).toRecord().isSame(shared));

    // Bridges cut the cycle instead of looping.
    QVERIFY(copy.has("self"));
    QVERIFY(Value(root).toVariant().toMap().value("self").isNull());
    QCOMPARE(Value(root).toJson().toObject().value("self").type(), QJsonValue::Null);

    // The copy of a cycle is a cycle of its own: named to the collector like the original.
    ValueCycles::addCandidate(root);
}

void TestValue::sharedPartsWrittenWithinBounds()
{
    // Each level holds the level below twice: written out whole, 2^40 leaves.
    List level{1};
    for (int i = 0; i < 40; ++i)
        level = List{level, level};
    QElapsedTimer timer;
    timer.start();
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("cut"));
    const QString text = Value(level).toString();
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("cut"));
    const QByteArray json = Value(level).toJsonText();
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("cut"));
    Value(level).toVariant();
    QVERIFY2(timer.elapsed() < TimeBudget::ms(5000), qPrintable(QString::number(timer.elapsed())));
    QVERIFY(text.startsWith(QLatin1String("1,1,1")));
    QVERIFY(text.size() <= Value::MaxWrittenSize);
    QVERIFY(json.startsWith("[[[[") && json.size() < 4 * Value::MaxWrittenSize);

    // A small shared part is written out at each place, as before.
    const Record shared{{"n", 1}};
    QCOMPARE(Value(List{shared, shared}).toJsonText(), QByteArray(R"([{"n":1},{"n":1}])"));
    QCOMPARE(Value(List{List{1, 2}, List{1, 2}}).toString(), QString("1,2,1,2"));
}

void TestValue::longChainsReleaseWithoutRecursion()
{
    // A million lists, each inside the next: releasing the outermost must not recurse a million
    // times, and writing it out cuts at the depth limit.
    List chain;
    for (int i = 0; i < 1000000; ++i)
        chain = List{Value(chain)};
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("cut"));
    QVERIFY(Value(chain).toJsonText().size() < 4 * Value::MaxWrittenDepth);
    Record records;
    for (int i = 0; i < 1000000; ++i)
        records = Record{{"next", records}};
    chain = List();
    records = Record();
}

void TestValue::cycleCollectorFreesOnlyGarbage()
{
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
        QCOMPARE(ValueCycles::candidateCount(), before + 2);

        // Only a list held from outside: the whole cycle through it stays.
        const List outside = b;
        a = Record();
        QCOMPARE(ValueCycles::collect(), qsizetype(0));
        QCOMPARE(outside.at(0)["name"].toString(), QString("a"));
        QVERIFY(outside.at(0)["b"].toList().isSame(outside));

        // A shallow copy shares the record's storage: that counts as a holder too.
        const Record copy = kept.shallowCopy();
        kept = Record();
        QCOMPARE(ValueCycles::collect(), qsizetype(0));
        QCOMPARE(copy["self"]["name"].toString(), QString("kept"));
    }
    // Everything let go: both cycles are emptied and freed.
    QCOMPARE(ValueCycles::collect(), qsizetype(3));
    QCOMPARE(ValueCycles::candidateCount(), before);
}

void TestValue::jsonBridge()
{
    const Value v = Value::fromJsonText(R"({"id":5,"big":3000000000,"f":1.5,"t":"x","n":null,"l":[true,1]})");
    QVERIFY(v.isRecord());
    QVERIFY(v["id"].isInt());
    QVERIFY(v["big"].isDouble());
    QVERIFY(v["f"].isDouble());
    QVERIFY(v["n"].isNull());
    QCOMPARE(v["l"].toList().length(), 2);
    QCOMPARE(Value::fromJsonText(v.toJsonText())["big"].toNumber(), 3e9);

    // Scalars travel too (the store keeps one JSON text per key).
    QCOMPARE(Value("a\"b").toJsonText(), QByteArray(R"("a\"b")"));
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
    QTest::newRow("two values") << QByteArray("1,2");
    QTest::newRow("bracket escape") << QByteArray("1],[2");
    QTest::newRow("not json") << QByteArray("{Fout}");
}

void TestValue::jsonTextRejectsBadInput()
{
    QFETCH(QByteArray, text);
    QString error;
    const Value v = Value::fromJsonText(text, &error);
    QVERIFY(v.isUndefined());
    QVERIFY(!error.isEmpty());
}

void TestValue::variantBridge()
{
    QVariantMap map{{"id", 3}, {"names", QVariantList{"a", "b"}}, {"none", QVariant::fromValue(nullptr)}};
    const Value v = Value::fromVariant(map);
    QCOMPARE(v["id"].toInt(), 3);
    QCOMPARE(v["names"].toList().at(1).toString(), QString("b"));
    QVERIFY(v["none"].isNull());
    QCOMPARE(v.toVariant().toMap(), map);
    QCOMPARE(Value::fromVariant(QVariant::fromValue(Value(7))).toInt(), 7);
}

void TestValue::observableListSortAndFilter()
{
    List list = List::observable();
    list.append(Record{{"name", "Bakker"}, {"age", 30}});
    list.append(Record{{"name", "Aalders"}, {"age", 50}});
    list.append(Record{{"name", "Claes"}, {"age", 40}});

    list.setSort({{"age", true}});
    QCOMPARE(list.at(0)["name"].toString(), QString("Aalders"));
    QCOMPARE(list.source().at(0)["name"].toString(), QString("Bakker"));

    list.setFilter([](const Value &v) { return v["age"].toInt() < 45; });
    QCOMPARE(list.length(), 2);
    QCOMPARE(list.sourceLength(), 3);
    QCOMPARE(list.at(0)["name"].toString(), QString("Claes"));

    // A new item takes its place in the shown order.
    list.append(Record{{"name", "Dekker"}, {"age", 35}});
    QCOMPARE(list.at(1)["name"].toString(), QString("Dekker"));

    // Removing a shown item removes that item from the stored order.
    list.removeAt(0);
    QCOMPARE(list.sourceLength(), 3);
    QVERIFY(!Value(list).toString().isEmpty());

    list.setSort({});
    list.setFilter({});
    QCOMPARE(list.length(), 3);
    QCOMPARE(list.at(0)["name"].toString(), QString("Bakker"));
}

void TestValue::listModelFollowsTheList()
{
    List list = List::observable();
    Record first = Record::observable();
    first.set("name", "Jansen");
    list.append(first);

    ValueListModel model;
    model.setList(list);
    QCOMPARE(model.rowCount(), 1);
    const QHash<int, QByteArray> roles = model.roleNames();
    const int nameRole = roles.key("name");
    QVERIFY(nameRole > 0);
    QCOMPARE(model.data(model.index(0), nameRole).toString(), QString("Jansen"));

    QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    list.append(Record{{"name", "Pietersen"}});
    QCOMPARE(inserted.count(), 1);
    QCOMPARE(model.rowCount(), 2);

    // A change inside a shown record repaints its row.
    first.set("name", "Jansen-Smit");
    QCOMPARE(changed.count(), 1);
    QCOMPARE(model.data(model.index(0), nameRole).toString(), QString("Jansen-Smit"));

    QSignalSpy reset(&model, &QAbstractItemModel::modelReset);
    list.setSort({{"name", true}});
    QCOMPARE(reset.count(), 1);
    QCOMPARE(model.data(model.index(0), nameRole).toString(), QString("Pietersen"));
}

QTEST_MAIN(TestValue)
#include "tst_value.moc"
