/*
 * Searches, merges, maps and converts dynamic values: plain lists, observable lists and records.
 * Searches over either kind of container go through itemsOf or entriesOf, which turn a list or
 * record into a plain sequence and anything else into an empty one, so a null container simply
 * finds nothing. List and Record are handles on shared contents: a method that takes one by value
 * and writes to it changes the caller's data. The array helpers hold the algorithms, and several
 * observable variants run them and put the outcome in a new observable list with one setSource.
 */
#include "collections.h"

#include <QMetaProperty>
#include <QRandomGenerator>
#include <QRegularExpression>

#include <cmath>

// ---------------------------------------------------------------------------------------------
// CollectionUtils

QList<Value> CollectionUtils::itemsOf(const Value &items)
{
    if (items.isList())
        return items.toList().items();
    if (items.isRecord()) {
        const Record r = items.toRecord();
        QList<Value> out;
        out.reserve(r.size());
        for (const QString &key : r.keys())
            out.append(r.value(key));
        return out;
    }
    return {};
}

namespace {

bool fieldMatches(const Value &item, const QString &field, const Value &value)
{
    // An item without the field never matches, not even when null is sought.
    return !item.isNullish() && item.has(field) && item[field].looseEquals(value);
}

// Entries of a record or list as (key text, value) pairs in enumeration order.
QList<std::pair<QString, Value>> entriesOf(const Value &container)
{
    QList<std::pair<QString, Value>> out;
    if (container.isList()) {
        const QList<Value> items = container.toList().items();
        for (int i = 0; i < items.size(); ++i)
            out.append({QString::number(i), items.at(i)});
    } else if (container.isRecord()) {
        const Record r = container.toRecord();
        for (const QString &key : r.keys())
            out.append({key, r.value(key)});
    }
    return out;
}

} // namespace

Value CollectionUtils::findValue(const Value &items, const QString &field, const Value &value)
{
    for (const Value &item : itemsOf(items))
        if (fieldMatches(item, field, value))
            return item;
    return Value::null();
}

int CollectionUtils::findValueIndex(const Value &items, const QString &field, const Value &value,
                                    int notFound)
{
    const QList<Value> all = itemsOf(items);
    for (int i = 0; i < all.size(); ++i)
        if (fieldMatches(all.at(i), field, value))
            return i;
    return notFound;
}

// For a single value the comparison is loose. For a list, an item matches when its field loosely
// equals the list as a whole or strictly equals one of its entries, so seeking [3, 4] finds items
// whose field is the number 3 or 4.
List CollectionUtils::findValues(const Value &items, const QString &field, const Value &value)
{
    List out = List::observable();
    Value sought = value;
    if (sought.isList() && sought.toList().isObservable())
        sought = List(sought.toList().items());
    QList<Value> out_items;
    for (const Value &item : itemsOf(items)) {
        if (item.isNullish() || !item.has(field))
            continue;
        const Value f = item[field];
        bool match;
        if (sought.isList()) {
            match = f.looseEquals(sought);
            for (const Value &e : sought.toList().source())
                match = match || f.strictEquals(e);
        } else {
            match = f.looseEquals(sought);
        }
        if (match)
            out_items.append(item);
    }
    out.setSource(out_items);
    return out;
}

// The result is a key as text for lists too: the third item gives "2", not the number 2. Null
// entries are skipped, so seeking null finds nothing, and null is also what a failed search
// returns.
Value CollectionUtils::findIndexOf(const Value &container, const Value &value)
{
    for (const auto &[key, v] : entriesOf(container))
        if (!v.isNullish() && v.looseEquals(value))
            return key;
    return Value::null();
}

List CollectionUtils::findIndexesOf(const Value &container, const Value &value)
{
    List out;
    for (const auto &[key, v] : entriesOf(container))
        if (!v.isNullish() && v.looseEquals(value))
            out.append(key);
    return out;
}

void CollectionUtils::setItemsProperties(const Value &items, const Record &properties,
                                         bool onlyMissing, const Value &keys)
{
    for (const Value &item : itemsOf(items))
        if (item.isRecord())
            mergeObjects(item.toRecord(), properties, onlyMissing, keys);
}

void CollectionUtils::setItemsPropertyValue(const Value &items, const QString &field,
                                            const Value &value)
{
    for (const Value &item : itemsOf(items))
        if (item.isRecord())
            item.toRecord().set(field, value);
}

List CollectionUtils::getKeys(const Value &record)
{
    List out;
    if (record.isRecord())
        for (const QString &key : record.toRecord().keys())
            out.append(key);
    return out;
}

List CollectionUtils::arrayPluck(const List &list, const QString &field)
{
    return ArrayUtil::pluck(list, field);
}

List CollectionUtils::arrayCollectionPluck(const Value &list, const QString &field)
{
    if (!list.isList())
        return List::observable();
    return ArrayCollectionUtil::pluck(list.toList(), field);
}

// With copy the caller's data stay as they are; without it the list or record itself is rewritten
// and returned. A value that is neither list nor record comes back unmapped, and null gives null
// without a call of function.
Value CollectionUtils::objectMap(const Mapper &function, const Value &value, bool copy)
{
    if (value.isNullish())
        return Value::null();
    const Value target = copy ? value.deepCopy() : value;
    if (target.isList()) {
        List l = target.toList();
        QList<Value> items = l.source();
        for (Value &item : items)
            item = function(item);
        l.setSource(items);
    } else if (target.isRecord()) {
        Record r = target.toRecord();
        for (const QString &key : r.keys())
            r.set(key, function(r.value(key)));
    }
    return target;
}

QStringList CollectionUtils::getObjectProperties(const QObject *object)
{
    if (!object)
        return {};
    QStringList out = getTypeProperties(object->metaObject(), QStringLiteral("variable"));
    for (const QByteArray &name : object->dynamicPropertyNames())
        out.append(QString::fromUtf8(name));
    return out;
}

QStringList CollectionUtils::getTypeVariables(const QMetaObject *type)
{
    return getTypeProperties(type, QStringLiteral("variable"));
}

QStringList CollectionUtils::getTypeConstants(const QMetaObject *type)
{
    return getTypeProperties(type, QStringLiteral("constant"));
}

// Any kind but "constant" selects the properties not declared CONSTANT. With "constant" the keys
// of the enumerations follow after the CONSTANT properties. Inherited members are included, except
// objectName, which every QObject has.
QStringList CollectionUtils::getTypeProperties(const QMetaObject *type, const QString &kind)
{
    QStringList out;
    if (!type)
        return out;
    const bool constants = kind == QLatin1String("constant");
    for (int i = 0; i < type->propertyCount(); ++i) {
        const QMetaProperty p = type->property(i);
        if (QByteArrayView(p.name()) == "objectName")
            continue;
        if (p.isConstant() == constants)
            out.append(QString::fromLatin1(p.name()));
    }
    if (constants)
        for (int i = 0; i < type->enumeratorCount(); ++i) {
            const QMetaEnum e = type->enumerator(i);
            for (int k = 0; k < e.keyCount(); ++k)
                out.append(QString::fromLatin1(e.key(k)));
        }
    return out;
}

// If keys is a list, only the keys in it are copied, and an empty list thus copies nothing; any
// other value means no restriction. With onlyMissing a key that is present stays untouched even if
// its value is null. Values are set as they are, not deep-copied here.
void CollectionUtils::mergeObjects(Record target, const Record &source, bool onlyMissing,
                                   const Value &keys)
{
    const bool restricted = keys.isList();
    for (const QString &key : source.keys()) {
        if (restricted && !ArrayUtil::contains(keys.toList(), key))
            continue;
        if (onlyMissing && target.has(key))
            continue;
        target.set(key, source.value(key));
    }
}

Record CollectionUtils::copyObject(const Record &source)
{
    return source.shallowCopy();
}

// Converts to a number only when that number writes back as exactly the same text, so that nothing
// of the notation is lost: "42" and "1.5" become numbers, while "007", "+5" and "1.50" stay text.
Value CollectionUtils::stringToType(const Value &value)
{
    if (!value.isString())
        return value;
    const QString text = value.toString();
    if (text == QLatin1String("true"))
        return true;
    if (text == QLatin1String("false"))
        return false;
    static const QRegularExpression integer(QStringLiteral("^[+-]?[0-9]+$"));
    if (integer.match(text).hasMatch()) {
        // Read as a 32-bit integer that wraps; it counts only when it writes back as the text.
        quint32 acc = 0;
        const bool negative = text.startsWith(u'-');
        for (QChar c : text)
            if (c.isDigit())
                acc = acc * 10u + quint32(c.digitValue());
        // The sum is kept unsigned because signed overflow would be undefined. "4294967297" wraps
        // to 1, which does not write back as the text, so it goes on to the double test below.
        const int n = int(negative ? (0u - acc) : acc);
        if (QString::number(n) == text)
            return n;
    }
    const double d = Value::stringToNumber(text);
    if (!text.trimmed().isEmpty() && Value::numberToString(d) == text)
        return d;
    return text;
}

// ---------------------------------------------------------------------------------------------
// ArrayUtil

List ArrayUtil::shuffle(List list)
{
    QList<Value> items = list.source();
    const int n = int(items.size());
    for (int i = n - 1; i >= 1; --i)
        items.swapItemsAt(i, int(QRandomGenerator::global()->bounded(n)));
    list.setSource(items);
    return list;
}

double ArrayUtil::sum(const Value &items)
{
    double total = 0;
    for (const Value &item : CollectionUtils::itemsOf(items))
        if (item.isNumber())
            total += item.toNumber();
    return total;
}

Value ArrayUtil::rand(const List &list)
{
    if (list.length() == 0)
        return Value();
    return list.at(int(QRandomGenerator::global()->bounded(list.length())));
}

// A plain list is returned as the same list, not a copy; an observable one gives a new plain list
// of its items, and any other value, null included, becomes a list of one.
List ArrayUtil::toArray(const Value &value)
{
    if (value.isList()) {
        const List l = value.toList();
        return l.isObservable() ? List(l.items()) : l;
    }
    return List{value};
}

bool ArrayUtil::contains(const List &list, const Value &value)
{
    return indexOf(list, value) >= 0;
}

int ArrayUtil::indexOf(const List &list, const Value &value)
{
    const QList<Value> items = list.items();
    for (int i = 0; i < items.size(); ++i)
        if (items.at(i).strictEquals(value))
            return i;
    return -1;
}

List ArrayUtil::unique(const List &list)
{
    List out;
    for (const Value &item : list.items())
        if (!contains(out, item))
            out.append(item);
    return out;
}

// Order and repeats come from the first list: [1, 1, 2] with [1] gives [1, 1], or [1] with
// uniqueOnly.
List ArrayUtil::intersection(const List &a, const List &b, bool uniqueOnly)
{
    List out;
    for (const Value &item : a.items())
        if (contains(b, item) && !(uniqueOnly && contains(out, item)))
            out.append(item);
    return out;
}

// Lists are compared item by item and records key by key, whatever the key order; everything else,
// also a list against a record, is compared strictly. Equal sizes plus every key of one record
// found in the other make the key sets the same, so no second pass is needed.
bool ArrayUtil::deepEquals(const Value &a, const Value &b)
{
    if (a.isList() && b.isList())
        return equals(a.toList(), b.toList());
    if (a.isRecord() && b.isRecord()) {
        const Record x = a.toRecord(), y = b.toRecord();
        if (x.isSame(y))
            return true;
        if (x.size() != y.size())
            return false;
        for (const QString &key : x.keys())
            if (!y.has(key) || !deepEquals(x.value(key), y.value(key)))
                return false;
        return true;
    }
    return a.strictEquals(b);
}

bool ArrayUtil::equals(const List &a, const List &b)
{
    if (a.isSame(b))
        return true;
    const QList<Value> x = a.items(), y = b.items();
    if (x.size() != y.size())
        return false;
    for (int i = 0; i < x.size(); ++i)
        if (!deepEquals(x.at(i), y.at(i)))
            return false;
    return true;
}

// Gives two lists in one, the items found only in the first and those found only in the second:
// [1, 1, 2] and [2, 3] give [[1, 1], [3]], and with uniqueOnly [[1], [3]].
List ArrayUtil::difference(const List &a, const List &b, bool uniqueOnly)
{
    const List common = intersection(a, b, true);
    List onlyA, onlyB;
    for (const Value &item : a.items())
        if (!contains(common, item) && !(uniqueOnly && contains(onlyA, item)))
            onlyA.append(item);
    for (const Value &item : b.items())
        if (!contains(common, item) && !(uniqueOnly && contains(onlyB, item)))
            onlyB.append(item);
    return List{onlyA, onlyB};
}

// Without a field, function gets each whole item. With a field it gets the field's value and the
// result is written into the item's record, but an item lacking the field is still passed whole,
// so function must cope with both. Without copy the writes reach the caller's list and its
// records.
List ArrayUtil::map(List list, const CollectionUtils::Mapper &function, const Value &field,
                    bool copy)
{
    List target = copy ? Value(list).deepCopy().toList() : list;
    QList<Value> items = target.source();
    const bool byField = field.isString();
    for (Value &item : items) {
        if (!byField || !item.has(field.toString()))
            item = function(item);
        else
            item.toRecord().set(field.toString(), function(item[field.toString()]));
    }
    target.setSource(items);
    return target;
}

List ArrayUtil::pluck(const List &list, const QString &field)
{
    List out;
    for (const Value &item : list.items())
        if (!item.isNullish() && item.has(field))
            out.append(item[field]);
    return out;
}

// With a list in values, the entries strictly equal to one of those are removed, by taking the
// first half of difference. Otherwise null, empty text and empty lists go, while 0, false and
// records without keys stay.
List ArrayUtil::removeEmpty(const List &list, const Value &values)
{
    if (values.isList())
        return difference(list, values.toList()).at(0).toList();
    List out;
    for (const Value &item : list.items()) {
        const bool empty = item.isNullish() || (item.isString() && item.toString().isEmpty())
            || (item.isList() && item.toList().length() == 0);
        if (!empty)
            out.append(item);
    }
    return out;
}

// ---------------------------------------------------------------------------------------------
// ArrayCollectionUtil

void ArrayCollectionUtil::sort(List list, const Value &specifications)
{
    // Anything but a list, null included, clears the sort order.
    if (!specifications.isList()) {
        list.setSort({});
        return;
    }
    QStringList specs;
    for (const Value &s : specifications.toList().items())
        specs.append(s.toString());
    sort(list, specs);
}

// Each specification is a field name with an optional direction after one blank: "name DESC" sorts
// descending, in any letter case, while "name" alone or with another second word sorts ascending.
// The text is split at every blank, so a field name cannot contain one.
void ArrayCollectionUtil::sort(List list, const QStringList &specifications)
{
    QList<SortField> order;
    for (const QString &key : specifications) {
        const QStringList pieces = key.split(u' ');
        SortField f;
        f.field = pieces.value(0);
        f.descending = pieces.size() > 1 && pieces.at(1).toUpper() == QLatin1String("DESC");
        order.append(f);
    }
    list.setSort(order);
}

void ArrayCollectionUtil::filter(List list, const List::Filter &predicate)
{
    list.setFilter(predicate);
}

List ArrayCollectionUtil::pluck(const List &list, const QString &field)
{
    List out = List::observable();
    out.setSource(ArrayUtil::pluck(list, field).source());
    return out;
}

// The result is a new list, so later additions to either operand do not reach it. An operand that
// is not a list adds nothing.
List ArrayCollectionUtil::concat(const Value &a, const Value &b)
{
    QList<Value> items;
    if (a.isList())
        items += a.toList().items();
    if (b.isList())
        items += b.toList().items();
    List out = List::observable();
    out.setSource(items);
    return out;
}

List ArrayCollectionUtil::unique(const List &list)
{
    List out = List::observable();
    out.setSource(ArrayUtil::unique(List(list.items())).source());
    return out;
}

List ArrayCollectionUtil::copy(const List &list)
{
    return Value(list).deepCopy().toList();
}

List ArrayCollectionUtil::clone(const List &list)
{
    return Value(list).deepCopy(true).toList();
}

// The new List around source() keeps the setSource in ArrayUtil::map away from the caller's list,
// even without copy. The records in it are still shared then, so mapping by field changes them for
// the caller too.
List ArrayCollectionUtil::map(const List &list, const CollectionUtils::Mapper &function,
                              const Value &field, bool copy)
{
    List mapped = ArrayUtil::map(List(list.source()), function, field, copy);
    List out = List::observable();
    out.setSource(mapped.source());
    return out;
}
