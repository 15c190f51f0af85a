/*
 * Checks the helpers that search, merge, convert, sort and copy lists and records. A slot ending
 * in _data fills a table of named columns, and the slot of the same name without that ending runs
 * once per row and fetches the columns by name. Lookups share the fixture people(), which is built
 * anew on each call, so a test that changes a list cannot disturb another. The slots keep no state
 * in the class and can run in any order.
 */
#include "collections.h"

#include <QtTest>

class TestCollections : public QObject
{
    Q_OBJECT

private slots:
    void findValue_data();
    void findValue();
    void findValueIndexCountsNullItems();
    void findValues_data();
    void findValues();
    void findIndexOf();
    void mergeObjects();
    void stringToType_data();
    void stringToType();
    void arrayUtilSets();
    void removeEmptyAndDifference();
    void shuffleKeepsItems();
    void mapByField();
    void sortSpecifications_data();
    void sortSpecifications();
    void collectionMapSeesHiddenItems();
    void pluckAndConcat();
    void cloneKeepsIdentity();
};

namespace {
// Five items chosen for their ids: the number 5, the text "6", no id field, an id holding null,
// and a null item. A search has to get past the last three without failing.
List people()
{
    return List{Record{{"id", 5}, {"name", "Jansen"}}, Record{{"id", "6"}, {"name", "de Vries"}},
                Record{{"name", "zonder id"}}, Record{{"id", Value::null()}, {"name", "leeg id"}},
                Value::null()};
}
} // namespace

// An empty name in a row means that nothing is to be found.
void TestCollections::findValue_data()
{
    QTest::addColumn<Value>("sought");
    QTest::addColumn<QString>("name");

    QTest::newRow("text finds number") << Value("5") << "Jansen";
    QTest::newRow("number finds text") << Value(6) << "de Vries";
    // The record without an id stands at index 2, before the one whose id is null at index 3.
    // Getting "leeg id" shows that an absent field is passed over and not read as null.
    QTest::newRow("null finds null field, not absent") << Value::null() << "leeg id";
    QTest::newRow("undefined finds null field") << Value() << "leeg id";
    QTest::newRow("no match") << Value(7) << QString();
    // Neither the absent id nor the null one may turn into the number 0 on the way to the
    // comparison.
    QTest::newRow("absent id never matches 0") << Value(0) << QString();
}

void TestCollections::findValue()
{
    QFETCH(Value, sought);
    QFETCH(QString, name);
    const Value found = CollectionUtils::findValue(people(), "id", sought);
    if (name.isEmpty())
        QVERIFY(found.isNull());
    else
        QCOMPARE(found["name"].toString(), name);
}

void TestCollections::findValueIndexCountsNullItems()
{
    // The null item is passed over but keeps its position, so the record behind it is at 1, not 0.
    QCOMPARE(CollectionUtils::findValueIndex(List{Value::null(), Record{{"id", 3}}}, "id", 3), 1);
    QCOMPARE(CollectionUtils::findValueIndex(people(), "id", 99), -1);
    // The fourth argument replaces -1 as the answer for no match.
    QCOMPARE(CollectionUtils::findValueIndex(people(), "id", 99, -5), -5);
    QCOMPARE(CollectionUtils::findValueIndex(Value::null(), "id", 1), -1);
    QVERIFY(CollectionUtils::findValue(Value::null(), "id", 1).isNull());

    // Items of a record are its values.
    Record byKey{{"a", Record{{"id", 1}}}, {"b", Record{{"id", 2}}}};
    // The values count in field order, "a" at 0 and "b" at 1, and the text "2" finds the number 2.
    QCOMPARE(CollectionUtils::findValueIndex(byKey, "id", "2"), 1);
}

void TestCollections::findValues_data()
{
    QTest::addColumn<Value>("sought");
    QTest::addColumn<QStringList>("names");

    // A list of one text finds as loosely as a plain value: "5" brings both the text 5 and the
    // number 5.
    QTest::newRow("list of one text") << Value(List{"5"}) << QStringList{"t5", "n5"};
    // With two texts in the list the type counts too: the numbers 5 and 6 are not found.
    QTest::newRow("list of two texts") << Value(List{"5", "6"}) << QStringList{"t5", "t6"};
    QTest::newRow("plain value, loose") << Value(6) << QStringList{"t6", "n6"};
    List observable = List::observable();
    observable.append("6");
    QTest::newRow("observable list counts as its items")
        << Value(observable) << QStringList{"t6", "n6"};
}

void TestCollections::findValues()
{
    QFETCH(Value, sought);
    QFETCH(QStringList, names);
    const List items{Record{{"id", "5"}, {"n", "t5"}}, Record{{"id", 5}, {"n", "n5"}},
                     Record{{"id", "6"}, {"n", "t6"}}, Record{{"id", 6}, {"n", "n6"}}};
    const List found = CollectionUtils::findValues(items, "id", sought);
    QVERIFY(found.isObservable());
    QStringList got;
    for (const Value &v : found.items())
        got << v["n"].toString();
    // Compares the order as well: the finds stand in the order of the searched items.
    QCOMPARE(got, names);
}

void TestCollections::findIndexOf()
{
    Record r{{"a", Value::null()}, {"b", 2}, {"c", "2"}};
    // Searching for null gives null, although field "a" holds just that.
    QVERIFY(CollectionUtils::findIndexOf(r, Value::null()).isNull());
    // The answer is the key and not a position. Fields "b" and "c" both equal 2 loosely; the first
    // in field order wins.
    QCOMPARE(CollectionUtils::findIndexOf(r, 2).toString(), QString("b"));
    QCOMPARE(CollectionUtils::findIndexesOf(r, "2").length(), 2);
    // For a list the key is the index, here 1 for the second item.
    QCOMPARE(CollectionUtils::findIndexOf(List{1, 2}, 2).toString(), QString("1"));
}

void TestCollections::mergeObjects()
{
    Record target{{"a", Value::null()}, {"b", 1}};
    Record source{{"a", 10}, {"b", 20}, {"c", 30}};

    // The last argument, true, keeps what the target already has, so of the three source fields
    // only "c" is copied.
    CollectionUtils::mergeObjects(target, source, true);
    QVERIFY(target["a"].isNull()); // present, even holding null: left alone
    QCOMPARE(target["b"].toInt(), 1);
    QCOMPARE(target["c"].toInt(), 30);

    Record t2{{"x", 1}};
    // An empty list of names copies nothing, unlike leaving the argument out, which set no limit
    // in the merge above.
    CollectionUtils::mergeObjects(t2, source, false, List{});
    QCOMPARE(t2.keys(), QStringList{"x"});

    CollectionUtils::mergeObjects(t2, source, false, List{"b"});
    QCOMPARE(t2.keys(), QStringList({"x", "b"}));
    QCOMPARE(t2["b"].toInt(), 20);

    // copyObject is shallow: nested values shared, top level apart.
    Record nested{{"inner", Record{{"v", 1}}}};
    Record copy = CollectionUtils::copyObject(nested);
    QVERIFY(!copy.isSame(nested));
    QVERIFY(copy["inner"].toRecord().isSame(nested["inner"].toRecord()));

    // The null item between the records must not end the walk: the empty record after it gets the
    // field too.
    List items{Record{{"k", 1}}, Value::null(), Record{}};
    CollectionUtils::setItemsPropertyValue(items, "sel", true);
    QVERIFY(items.at(0)["sel"].toBool());
    QVERIFY(items.at(2)["sel"].toBool());
}

// In these rows a text becomes a number when that number would be written the same way again. 42
// does; 007 would come back as 7, 1.50 as 1.5 and 1e3 as 1000, so those stay text. The number
// column is not read for rows that stay text.
void TestCollections::stringToType_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("type");
    QTest::addColumn<double>("number");

    const int Int = int(Value::Type::Int), Dbl = int(Value::Type::Double),
              Str = int(Value::Type::String), Bool = int(Value::Type::Bool);
    QTest::newRow("42") << "42" << Int << 42.0;
    QTest::newRow("-7") << "-7" << Int << -7.0;
    QTest::newRow("1.5") << "1.5" << Dbl << 1.5;
    QTest::newRow("007") << "007" << Str << 0.0;
    QTest::newRow("1.50") << "1.50" << Str << 0.0;
    QTest::newRow("1e3") << "1e3" << Str << 0.0;
    QTest::newRow("blank 5") << " 5" << Str << 0.0;
    QTest::newRow("empty") << "" << Str << 0.0;
    QTest::newRow("TRUE") << "TRUE" << Str << 0.0;
    QTest::newRow("true") << "true" << Bool << 1.0;
    // Past 2147483647, the largest 32-bit int, a whole number is held as a double.
    QTest::newRow("beyond 32 bits") << "3000000000" << Dbl << 3e9;
    QTest::newRow("+5") << "+5" << Str << 0.0;
}

void TestCollections::stringToType()
{
    QFETCH(QString, text);
    QFETCH(int, type);
    QFETCH(double, number);
    const Value v = CollectionUtils::stringToType(text);
    QCOMPARE(int(v.type()), type);
    if (v.isNumber() || v.isBool())
        QCOMPARE(v.toNumber(), number);
    else
        QCOMPARE(v.toString(), text);
    // An argument that is a number already comes through unchanged.
    QCOMPARE(CollectionUtils::stringToType(12).toInt(), 12);
}

void TestCollections::arrayUtilSets()
{
    // Types count here: the second number 1 is dropped, the text "1" stays.
    const List u = ArrayUtil::unique(List{1, "1", 1});
    QCOMPARE(u.length(), 2);
    QVERIFY(u.at(0).isInt());
    QVERIFY(u.at(1).isString());

    // Only the numbers are added, 1 + 2.5; the text "2" is not converted.
    QCOMPARE(ArrayUtil::sum(List{1, "2", Value::null(), 2.5, Record{}}), 3.5);
    QCOMPARE(ArrayUtil::sum(List{}), 0.0);
    // By default a double counts once, giving 2 and 3; with false the 2 stays twice, giving three
    // items.
    QCOMPARE(ArrayUtil::intersection(List{1, 2, 2, 3}, List{2, 3}).length(), 2);
    QCOMPARE(ArrayUtil::intersection(List{1, 2, 2, 3}, List{2, 3}, false).length(), 3);
    // Compares nested content, whereas two records made apart are unequal by Value's own
    // comparison.
    QVERIFY(ArrayUtil::equals(List{Record{{"a", List{1}}}}, List{Record{{"a", List{1}}}}));
    QVERIFY(!ArrayUtil::equals(List{Record{{"a", 1}}}, List{Record{{"a", 2}}}));
    QVERIFY(ArrayUtil::rand(List{}).isUndefined());

    List plain{1};
    // A list comes back as the same list, not a copy; another value, even null, is wrapped in a
    // list of one.
    QVERIFY(ArrayUtil::toArray(plain).isSame(plain));
    QCOMPARE(ArrayUtil::toArray(Value::null()).length(), 1);
}

void TestCollections::removeEmptyAndDifference()
{
    // The number 0 is not empty: "a" and 0 remain.
    const List cleaned = ArrayUtil::removeEmpty(List{"", "a", Value::null(), List{}, 0});
    QCOMPARE(cleaned.length(), 2);
    QCOMPARE(cleaned.at(0).toString(), QString("a"));
    QVERIFY(cleaned.at(1).isInt());

    // Gives a pair of lists: what only the first holds, then what only the second holds. The 4
    // that stands twice is given once.
    const List diff = ArrayUtil::difference(List{1, 2, 2, 3}, List{2, 4, 4}, true);
    QCOMPARE(diff.at(0).toList().length(), 2); // 1, 3
    QCOMPARE(diff.at(1).toList().length(), 1); // 4
    // The second argument names the values to drop, here 2, leaving 1 and 3.
    QCOMPARE(ArrayUtil::removeEmpty(List{1, 2, 3}, List{2}).length(), 2);
}

void TestCollections::shuffleKeepsItems()
{
    QCOMPARE(ArrayUtil::shuffle(List{}).length(), 0);
    QCOMPARE(ArrayUtil::shuffle(List{"x"}).at(0).toString(), QString("x"));
    // The order is random, so the content is checked instead: 1 to 6 add up to 21, and six
    // different items must remain.
    List l{1, 2, 3, 4, 5, 6};
    ArrayUtil::shuffle(l);
    QCOMPARE(ArrayUtil::sum(l), 21.0);
    QCOMPARE(ArrayUtil::unique(l).length(), 6);
}

void TestCollections::mapByField()
{
    const auto twice = [](const Value &v) { return Value(v.toNumber() * 2); };
    List list{Record{{"n", 1}}, 5};
    // With a field name the function gets that field's value, and its result goes back into the
    // field: n goes from 1 to 2.
    const List mapped = ArrayUtil::map(list, twice, "n");
    QCOMPARE(mapped.at(0)["n"].toInt(), 2);
    QCOMPARE(mapped.at(1).toInt(), 10);   // no field: the element itself
    QCOMPARE(list.at(0)["n"].toInt(), 1); // a copy was worked on

    // With false no copy is made, so the change shows in the caller's own records.
    ArrayUtil::map(list, twice, "n", false);
    QCOMPARE(list.at(0)["n"].toInt(), 2);

    const Value obj = CollectionUtils::objectMap(twice, Record{{"a", 1}});
    QCOMPARE(obj["a"].toInt(), 2);
    QVERIFY(CollectionUtils::objectMap(twice, Value::null()).isNull());
}

void TestCollections::sortSpecifications_data()
{
    QTest::addColumn<QString>("sortKey");
    QTest::addColumn<QString>("first");
    QTest::newRow("ascending") << "name"
                               << "Aalders";
    QTest::newRow("DESC") << "name DESC"
                          << "Claes";
    QTest::newRow("desc lower case") << "name desc"
                                     << "Claes";
    // Split at each blank, the key gives "name", "" and "DESC". The second piece is not DESC, so
    // the order stays ascending.
    QTest::newRow("two blanks: empty second piece") << "name  DESC"
                                                    << "Aalders";
}

void TestCollections::sortSpecifications()
{
    QFETCH(QString, sortKey);
    QFETCH(QString, first);
    List list = List::observable();
    // Stored in an order that is neither ascending nor descending, so the first name tells sorted
    // up, sorted down and unsorted apart.
    for (const char *n : {"Bakker", "Claes", "Aalders"})
        list.append(Record{{"name", n}});
    ArrayCollectionUtil::sort(list, QStringList{sortKey});
    QCOMPARE(list.at(0)["name"].toString(), first);

    // A null sort takes the sorting off, and the stored order shows again with Bakker first.
    ArrayCollectionUtil::sort(list, Value::null());
    QCOMPARE(list.at(0)["name"].toString(), QString("Bakker"));
}

void TestCollections::collectionMapSeesHiddenItems()
{
    List list = List::observable();
    list.append(1);
    list.append(2);
    ArrayCollectionUtil::filter(list, [](const Value &v) { return v.toInt() > 1; });
    QCOMPARE(list.length(), 1);
    // The filter hides the 1, yet the map walks the stored items: 11 and 12.
    const List mapped =
        ArrayCollectionUtil::map(list, [](const Value &v) { return Value(v.toInt() + 10); });
    QCOMPARE(mapped.length(), 2);
    QCOMPARE(mapped.at(0).toInt(), 11);

    // Sorting by a second key decides between equals of the first.
    List two = List::observable();
    two.append(Record{{"a", 1}, {"b", 2}});
    two.append(Record{{"a", 1}, {"b", 1}});
    two.append(Record{{"a", 0}, {"b", 3}});
    ArrayCollectionUtil::sort(two, QStringList{"a", "b"});
    // The order is (0,3), (1,1), (1,2). By "a" alone the second place would go to the record
    // stored first, with b 2.
    QCOMPARE(two.at(1)["b"].toInt(), 1);
}

void TestCollections::pluckAndConcat()
{
    const List items{Record{{"id", 1}}, Value::null(), Record{{"x", 2}},
                     Record{{"id", Value::null()}}};
    // A field holding null counts as present. The null item and the record without an id are left
    // out, so two values remain.
    QCOMPARE(ArrayUtil::pluck(items, "id").length(), 2);
    QVERIFY(CollectionUtils::arrayCollectionPluck(Value::null(), "id").isObservable());
    QCOMPARE(ArrayCollectionUtil::concat(Value::null(), List{1, 2}).length(), 2);
    // Keys keep the order in which they were set; sorted by name, "b" would stand at 1.
    QCOMPARE(CollectionUtils::getKeys(Record{{"b", 1}, {"a", 2}}).at(1).toString(), QString("a"));
    QCOMPARE(CollectionUtils::getKeys(Value::null()).length(), 0);
}

void TestCollections::cloneKeepsIdentity()
{
    List list = List::observable();
    Record r = Record::observable();
    r.set("id", 1);
    list.append(r);
    const List cloned = ArrayCollectionUtil::clone(list);
    const List copied = ArrayCollectionUtil::copy(list);
    // Both calls give new records. A clone carries the original's identity key along, while a copy
    // gets a key of its own.
    QVERIFY(!cloned.at(0).toRecord().isSame(r));
    QCOMPARE(cloned.at(0).toRecord().uid(), r.uid());
    QVERIFY(copied.at(0).toRecord().uid() != r.uid());
}

QTEST_MAIN(TestCollections)
#include "tst_collections.moc"
