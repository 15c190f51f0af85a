#pragma once

// The dynamic value model: what back-end records, lists and their observable forms are made of.
//
// A Value is undefined, null, a boolean, a 32-bit integer, a double, a text, a date, bytes, a list
// or a record. Lists and records are handles with reference semantics: copying a Value that holds
// a record copies the handle, and both holders see the same fields. Observable lists and records
// signal their changes; an observable list also keeps a sort order and a filter over its stored
// order of items.

#include <QByteArray>
#include <QDateTime>
#include <QJsonValue>
#include <QList>
#include <QObject>
#include <QSharedPointer>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <initializer_list>
#include <memory>
#include <utility>
#include <variant>

class Value;
class ListData;
class ListNotifier;
class RecordData;
class RecordNotifier;

// A record: text keys to values, in insertion order. Always refers to live data.
class Record
{
public:
    Record();                   // a new, empty, plain record
    static Record observable(); // a new, empty, observable record
    Record(std::initializer_list<std::pair<QString, Value>> fields);

    bool isObservable() const;
    void setObservable(bool on);

    // The class alias a typed AMF object travelled under ("" for an anonymous record).
    QString className() const;
    void setClassName(const QString &name);

    bool has(const QString &key) const;
    Value value(const QString &key) const; // undefined when absent
    Value operator[](const QString &key) const;
    Record &set(const QString &key, const Value &value);
    bool remove(const QString &key);
    void clear();
    QStringList keys() const;
    int size() const;
    bool isEmpty() const;

    // The identity key by which observable lists tell their records apart; made on first use.
    QString uid() const;
    void setUid(const QString &uid);

    bool isSame(const Record &other) const { return d == other.d; }
    RecordData *data() const { return d.get(); }
    RecordNotifier *notifier() const; // made on first use

    Record shallowCopy() const; // a new plain record holding the same entries

private:
    explicit Record(std::shared_ptr<RecordData> data) : d(std::move(data)) {}
    std::shared_ptr<RecordData> d;
    friend class RecordData;
    friend class Value;
    friend struct ValueGraph;
};

// One key of a sort order: a field, and whether it is descending.
struct SortField
{
    QString field;
    bool descending = false;
};

// A list. A plain list shows its stored items as they are. An observable list may carry a sort
// order and a filter; then length() and at() walk the shown order and source() the stored one.
class List
{
public:
    using Filter = std::function<bool(const Value &)>;

    List();                   // a new, empty, plain list
    static List observable(); // a new, empty, observable list
    List(std::initializer_list<Value> items);
    explicit List(const QList<Value> &items);

    bool isObservable() const;
    void setObservable(bool on);

    // Shown order.
    int length() const;
    bool isEmpty() const { return length() == 0; }
    Value at(int index) const; // undefined outside the range
    Value operator[](int index) const;
    QList<Value> items() const; // the shown items, as a copy

    // Stored order.
    const QList<Value> &source() const;
    int sourceLength() const;

    // Changes work on the stored order; with a sort or filter in place the shown order is redone.
    List &append(const Value &value);
    void insert(int index, const Value &value);
    void set(int index, const Value &value); // replaces a shown item
    Value removeAt(int index);               // removes a shown item
    void clear();
    void setSource(const QList<Value> &items);

    void setSort(const QList<SortField> &order); // an empty order removes the sort
    QList<SortField> sort() const;
    void setFilter(const Filter &filter); // an empty filter removes the filter
    bool hasFilter() const;
    void refresh(); // re-applies sort and filter

    bool isSame(const List &other) const { return d == other.d; }
    ListData *data() const { return d.get(); }
    ListNotifier *notifier() const; // made on first use

private:
    explicit List(std::shared_ptr<ListData> data) : d(std::move(data)) {}
    std::shared_ptr<ListData> d;
    friend class ListData;
    friend class Value;
    friend struct ValueGraph;
};

class Value
{
public:
    enum class Type {
        Undefined,
        Null,
        Bool,
        Int,
        Double,
        String,
        Date,
        Bytes,
        List,
        Record
    };

    Value() = default; // undefined
    Value(std::nullptr_t) : v(nullptr) {}
    Value(bool b) : v(b) {}
    Value(int i) : v(i) {}
    Value(double d) : v(d) {}
    Value(qint64 n); // an int when it fits, else a double
    Value(const QString &s) : v(s) {}
    Value(QString &&s) : v(std::move(s)) {}
    Value(const char *s) : v(QString::fromUtf8(s)) {}
    Value(const QDateTime &dt) : v(dt) {}
    Value(const ::List &list) : v(list) {}
    Value(::List &&list) : v(std::move(list)) {}
    Value(const ::Record &record) : v(record) {}
    Value(::Record &&record) : v(std::move(record)) {}
    static Value null() { return Value(nullptr); }
    static Value bytes(const QByteArray &b);

    Type type() const { return static_cast<Type>(v.index()); }
    bool isUndefined() const { return type() == Type::Undefined; }
    bool isNull() const { return type() == Type::Null; }
    bool isNullish() const { return isUndefined() || isNull(); } // null or absent
    bool isBool() const { return type() == Type::Bool; }
    bool isInt() const { return type() == Type::Int; }
    bool isDouble() const { return type() == Type::Double; }
    bool isNumber() const { return isInt() || isDouble(); }
    bool isString() const { return type() == Type::String; }
    bool isDate() const { return type() == Type::Date; }
    bool isBytes() const { return type() == Type::Bytes; }
    bool isList() const { return type() == Type::List; }
    bool isRecord() const { return type() == Type::Record; }

    // Conversions in the manner of a dynamic language: toBool is truthiness, toNumber reads texts
    // as decimal numbers (blank text 0, other text NaN), toString is the value's text form.
    bool toBool() const;
    double toNumber() const;
    int toInt() const; // toNumber() truncated to 32 bits, NaN as 0
    QString toString() const;
    // toString(), written no further than maxChars characters: a longer text is cut there and
    // ends in "…". The walk over a list stops at the cut; it never makes the whole text first.
    QString toString(qsizetype maxChars) const;
    QDateTime toDate() const;   // invalid unless a date
    QByteArray toBytes() const; // empty unless bytes
    ::List toList() const;      // a new empty list unless a list
    ::Record toRecord() const;  // a new empty record unless a record

    // Field and element access that yields undefined for any other kind.
    Value operator[](const QString &key) const;
    Value operator[](const char *key) const { return (*this)[QString::fromUtf8(key)]; }
    Value at(int index) const;
    bool has(const QString &key) const; // a record that defines the key (null counts)

    bool strictEquals(const Value &other) const;
    bool looseEquals(const Value &other) const;
    bool operator==(const Value &other) const { return strictEquals(other); }
    bool operator!=(const Value &other) const { return !strictEquals(other); }

    // A copy of lists and records all the way down (shared parts and cycles kept as shared).
    Value deepCopy(bool keepUid = false) const;

    // Bridges. toVariant gives QVariantMap/QVariantList for records and lists (cycles cut);
    // fromVariant accepts what QML and Qt hand over, QJSValue included: a function (or symbol)
    // reads as undefined and is left out of a record; a cycle is closed by an empty list or
    // record, and a graph deeper or larger than the writers' limits is cut, with a warning.
    QVariant toVariant() const;
    static Value fromVariant(const QVariant &variant);
    QJsonValue toJson() const; // undefined entries are left out of records
    static Value fromJson(const QJsonValue &json);
    QByteArray toJsonText() const; // compact JSON text
    static Value fromJsonText(const QByteArray &text, QString *error = nullptr);

    // Number to text the way a dynamic language writes it: shortest round trip, no ".0".
    static QString numberToString(double d);
    // Text to number: blank is 0, a decimal (or hexadecimal 0x) number its value, else NaN.
    static double stringToNumber(const QString &s);

    // Walks that write a graph out whole (toString, toJson, toVariant) stop, with a warning,
    // after MaxWrittenSize (each value counts WrittenValueCost, each character of text 1), and
    // cut what nests deeper than MaxWrittenDepth: a graph whose parts are shared many times over
    // (each share is written out again) cannot blow up the output, the time or the stack.
    static constexpr qsizetype MaxWrittenSize = qsizetype(1) << 26;
    static constexpr qsizetype WrittenValueCost = 64;
    static constexpr int MaxWrittenDepth = 512;

    // One allowance for many walks. While a Budget lives on a thread, every walk of that thread
    // that writes a graph out (toString, toJson, toVariant, fromVariant) spends from its one
    // allowance instead of MaxWrittenSize of its own, so what a stretch of work makes out of
    // one answer is bounded as a whole, however many walks run over it. A Budget made while
    // another lives on the thread joins that one. Once the allowance is spent, walks stop at
    // once and what is left reads as null (one warning per allowance).
    class Budget
    {
    public:
        explicit Budget(qsizetype allowance = MaxWrittenSize);
        ~Budget();
        Budget(const Budget &) = delete;
        Budget &operator=(const Budget &) = delete;
        // What the allowance in force on this thread has left; -1 when none is.
        static qsizetype left();

    private:
        bool m_outermost;
    };

    // Texts made from what an answer holds (a fault's code, text and detail) are at most
    // MaxText characters, then "…"; a box, a notice or a label shows at most MaxShownText.
    static constexpr qsizetype MaxText = 4096;
    static constexpr qsizetype MaxShownText = 16384;
    // The text itself when it has at most maxChars characters; else its first maxChars
    // (one less where that would split a surrogate pair) followed by "…".
    static QString clipped(const QString &text, qsizetype maxChars = MaxText);

private:
    friend struct ValueGraph;
    std::variant<std::monostate, std::nullptr_t, bool, int, double, QString, QDateTime, QByteArray,
                 ::List, ::Record>
        v;
};

// A Value holds nothing that points at itself (Qt's implicitly shared types and shared_ptr
// handles), so lists of values move their storage as a block when they grow, insert or remove.
Q_DECLARE_TYPEINFO(Value, Q_RELOCATABLE_TYPE);
Q_DECLARE_METATYPE(Value)

// Handles are reference-counted, so lists and records that refer to each other keep each other
// alive after the last holder outside lets go. Code that builds cycles out of outside input (the
// AMF decoder) names one member of each cycle here; the collector frees the graphs of those
// candidates that nothing outside holds any more. Everything runs on the calling thread: each
// thread keeps its own candidates, and a graph is collected by the thread that named it.
namespace ValueCycles {
// Names a candidate. weight is the size of what was built (e.g. the bytes decoded); a collection
// runs by itself once the weight named since the last one passes what survived it (at least
// AutoCollectWeight), so the cost stays in proportion to the data.
void addCandidate(const Value &value, qsizetype weight = 1);
// Checks every candidate now; returns how many lists and records were emptied to break cycles.
qsizetype collect();
// Checks only these values (e.g. the partial result of a failed decode), not every candidate.
// Pass the list by move: holds left elsewhere on the values count as holders outside.
qsizetype collect(QList<Value> candidates);
qsizetype candidateCount();
constexpr qsizetype AutoCollectWeight = 8 << 20;
} // namespace ValueCycles

// Signals of an observable record: every field set or removed.
class RecordNotifier : public QObject
{
    Q_OBJECT
signals:
    void changed(const QString &key);
};

// Signals of a list. Indices are positions in the shown order.
class ListNotifier : public QObject
{
    Q_OBJECT
signals:
    void inserted(int first, int count);
    void removed(int first, int count);
    void updated(int index);
    void reset();
};

// The live data behind a record: its entries in insertion order. Small records (most back-end
// records) are searched by a scan; past IndexThreshold entries a hash index is kept beside.
// The identity key and the notifier are made only when someone asks for them, so plain data (a
// decoded answer holds thousands of records) costs neither their room nor a QObject.
class RecordData
{
public:
    static constexpr qsizetype IndexThreshold = 16;
    RecordData() = default;
    ~RecordData(); // frees long chains of nested data without deep recursion

    QList<std::pair<QString, Value>> entries;
    QString className;
    bool observable = false;

    QString uid() const { return m_extra ? m_extra->uid : QString(); }
    void setUid(const QString &uid) { extra()->uid = uid; }

    qsizetype find(const QString &key) const;
    Value *slot(const QString &key); // the stored value, or null; changes no signal
    void put(const QString &key, const Value &value);
    bool take(const QString &key);
    void clear();
    void reindex();
    RecordNotifier *notifier();
    void changed(const QString &key)
    {
        if (observable && m_extra && m_extra->notifier)
            emit m_extra->notifier->changed(key);
    }

private:
    struct Extra
    {
        QString uid;
        std::unique_ptr<RecordNotifier> notifier;
    };
    Extra *extra();
    QHash<QString, qsizetype> m_index; // used once entries pass IndexThreshold
    std::unique_ptr<Extra> m_extra;
};

// The live data behind a list.
class ListData
{
public:
    ListData() = default;
    ~ListData();
    QList<Value> items; // stored order
    QList<int> view;    // shown order as positions in items, when viewActive
    bool viewActive = false;
    bool observable = false;
    QList<SortField> sortOrder;
    List::Filter filter;

    int shownLength() const { return viewActive ? int(view.size()) : int(items.size()); }
    int storedIndex(int shown) const { return viewActive ? view.value(shown, -1) : shown; }
    void rebuildView();
    ListNotifier *notifier();

    void emitInserted(int first, int count)
    {
        if (m_notifier)
            emit m_notifier->inserted(first, count);
    }
    void emitRemoved(int first, int count)
    {
        if (m_notifier)
            emit m_notifier->removed(first, count);
    }
    void emitUpdated(int index)
    {
        if (m_notifier)
            emit m_notifier->updated(index);
    }
    void emitReset()
    {
        if (m_notifier)
            emit m_notifier->reset();
    }

private:
    std::unique_ptr<ListNotifier> m_notifier;
};
