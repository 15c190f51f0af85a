/*
 * Walks a value depth first and builds one line of text that a test can compare with a literal.
 * dump() starts the walk with an empty map, and dumpValue() passes that map down through its own
 * recursion. The map is keyed by the data() pointer of a list or record, so identity counts and
 * not equal contents. A container is entered before its items are walked, which ends the walk on a
 * value that contains itself.
 */
#pragma once

// A text form of a value for comparisons in tests: types, class names, the observable flags and
// shared parts ("#n" marks a record or list seen before) all show.

#include "value.h"

#include <QHash>
#include <QString>

inline QString dumpValue(const Value &v, QHash<const void *, int> *seen)
{
    switch (v.type()) {
    case Value::Type::Undefined:
        return QStringLiteral("undefined");
    case Value::Type::Null:
        return QStringLiteral("null");
    case Value::Type::Bool:
        return v.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    case Value::Type::Int:
        return QStringLiteral("i:%1").arg(v.toInt());
    case Value::Type::Double:
        return QStringLiteral("d:%1").arg(Value::numberToString(v.toNumber()));
    case Value::Type::String:
        return QLatin1Char('"') + v.toString() + QLatin1Char('"');
    case Value::Type::Date:
        return QStringLiteral("date:%1").arg(v.toDate().isValid() ? v.toDate().toMSecsSinceEpoch()
                                                                  : -1);
    case Value::Type::Bytes:
        return QStringLiteral("bytes:") + QString::fromLatin1(v.toBytes().toHex());
    case Value::Type::List: {
        const List l = v.toList();
        if (seen->contains(l.data()))
            return QStringLiteral("#%1").arg(seen->value(l.data()));
        // The number is the map's size before the insert, so containers count from 0 in the order
        // met. A list holding one empty list twice gives "[[],#1]": the outer list is 0, the inner
        // 1.
        seen->insert(l.data(), int(seen->size()));
        QString s = l.isObservable() ? QStringLiteral("AC[") : QStringLiteral("[");
        for (int i = 0; i < l.length(); ++i)
            s += (i ? QStringLiteral(",") : QString()) + dumpValue(l.at(i), seen);
        return s + QLatin1Char(']');
    }
    case Value::Type::Record: {
        const Record r = v.toRecord();
        if (seen->contains(r.data()))
            return QStringLiteral("#%1").arg(seen->value(r.data()));
        seen->insert(r.data(), int(seen->size()));
        QString s = (r.isObservable() ? QStringLiteral("OP") : QString()) + r.className()
            + QLatin1Char('{');
        const QStringList keys = r.keys();
        for (int i = 0; i < keys.size(); ++i)
            s += (i ? QStringLiteral(",") : QString()) + keys[i] + QLatin1Char(':')
                + dumpValue(r.value(keys[i]), seen);
        return s + QLatin1Char('}');
    }
    }
    return {};
}

inline QString dump(const Value &v)
{
    QHash<const void *, int> seen;
    return dumpValue(v, &seen);
}
