#pragma once

// Searching, copying, merging and reshaping dynamic values. None of these keeps state.
//
// CollectionUtils holds the collection and object functions that `Utils` offers to every
// subsystem (Utils inherits them, so callers above the shell write Utils::findValue); the code
// tables use them directly. ArrayUtil works on plain lists, ArrayCollectionUtil on observable ones.

#include "value.h"

#include <QMetaObject>

#include <functional>

class CollectionUtils
{
public:
    using Mapper = std::function<Value(const Value &)>;

    // Lookups: the items of a list in shown order, or of a record in its key order. An item
    // matches when it is not null, defines the field and its field loosely equals the value.
    static Value findValue(const Value &items, const QString &field, const Value &value);
    static int findValueIndex(const Value &items, const QString &field, const Value &value,
                              int notFound = -1);
    static List findValues(const Value &items, const QString &field, const Value &value);
    static Value findIndexOf(const Value &container, const Value &value);
    static List findIndexesOf(const Value &container, const Value &value);

    static void setItemsProperties(const Value &items, const Record &properties,
                                   bool onlyMissing = false, const Value &keys = Value::null());
    static void setItemsPropertyValue(const Value &items, const QString &field, const Value &value);
    static List getKeys(const Value &record);
    static List arrayPluck(const List &list, const QString &field);
    static List arrayCollectionPluck(const Value &list, const QString &field);
    static Value objectMap(const Mapper &function, const Value &value, bool copy = true);

    // Reflection through Qt's meta-object system: properties count as variables; enumerator keys
    // and constant properties as constants. A record answers with its keys.
    static QStringList getObjectProperties(const QObject *object);
    static QStringList getTypeVariables(const QMetaObject *type);
    static QStringList getTypeConstants(const QMetaObject *type);
    static QStringList getTypeProperties(const QMetaObject *type, const QString &kind);

    static void mergeObjects(Record target, const Record &source, bool onlyMissing = false,
                             const Value &keys = Value::null());
    static Record copyObject(const Record &source);
    static Value stringToType(const Value &value);

    // The items of a value, as the lookups see them.
    static QList<Value> itemsOf(const Value &items);
};

class ArrayUtil
{
public:
    static List shuffle(List list);
    static double sum(const Value &items);
    static Value rand(const List &list);
    static List toArray(const Value &value);
    static bool contains(const List &list, const Value &value);
    static int indexOf(const List &list, const Value &value);
    static List unique(const List &list);
    static List intersection(const List &a, const List &b, bool unique = true);
    static bool equals(const List &a, const List &b);
    static List difference(const List &a, const List &b, bool unique = false); // [onlyA, onlyB]
    static List map(List list, const CollectionUtils::Mapper &function,
                    const Value &field = Value::null(), bool copy = true);
    static List pluck(const List &list, const QString &field);
    static List removeEmpty(const List &list, const Value &values = Value::null());

    // Deep equality of two values: lists pairwise, records by keys and values.
    static bool deepEquals(const Value &a, const Value &b);
};

class ArrayCollectionUtil
{
public:
    // Each sort key is "field" or "field DESC"; null removes the sort order.
    static void sort(List list, const Value &specifications);
    static void sort(List list, const QStringList &specifications);
    static void filter(List list, const List::Filter &predicate);
    static List pluck(const List &list, const QString &field);
    static List concat(const Value &a, const Value &b);
    static List unique(const List &list);
    static List copy(const List &list);
    static List clone(const List &list);
    static List map(const List &list, const CollectionUtils::Mapper &function,
                    const Value &field = Value::null(), bool copy = true);
};
