/*
 * Turns Value trees into AMF 3 bytes and back. Writing starts in writeValue, which picks the form
 * by type and recurses through writeList and writeRecord; reading starts in readValue, which takes
 * a marker byte and lets readMarked pick the matching reader. Both sides number strings, objects
 * and traits as they first appear, and the numbers never travel, so a writer and a reader must
 * hand out indexes at the same points or later references go astray. The reader checks lengths
 * against the bytes left, keeps its first error, and records how deep values nest and which
 * references close a cycle. Those cycles are handed to ValueCycles when the reader is destroyed.
 */
#include "amf3.h"

#include <QSet>

#include <QDateTime>
#include <QtEndian>

#include <cmath>
#include <cstring>

namespace {

// The byte in front of a value. The numbers are the wire format, so they must not be renumbered.
enum Marker : quint8 {
    Undefined = 0x00,
    Null = 0x01,
    False = 0x02,
    True = 0x03,
    Integer = 0x04,
    Double = 0x05,
    String = 0x06,
    XmlDoc = 0x07,
    Date = 0x08,
    Array = 0x09,
    Object = 0x0A,
    Xml = 0x0B,
    ByteArray = 0x0C,
    VectorInt = 0x0D,
    VectorUInt = 0x0E,
    VectorDouble = 0x0F,
    VectorObject = 0x10,
    Dictionary = 0x11,
};

// An integer travels in 29 bits as two's complement, which gives -268435456 to 268435455.
// writeValue sends an int outside this range as a double.
constexpr qint32 IntMin = -(1 << 28);
constexpr qint32 IntMax = (1 << 28) - 1;

// Classes whose content is one wrapped value. The writer produces ArrayCollection and ObjectProxy;
// ArrayList is accepted on reading and, being an observable list from then on, goes out again as
// ArrayCollection.
const QString ArrayCollectionClass = QStringLiteral("flex.messaging.io.ArrayCollection");
const QString ArrayListClass = QStringLiteral("flex.messaging.io.ArrayList");
const QString ObjectProxyClass = QStringLiteral("flex.messaging.io.ObjectProxy");

// Dates beyond this many ms from the epoch are not representable (ECMAScript's range).
constexpr double MaxDateMs = 8.64e15;

} // namespace

// ---- writer ----------------------------------------------------------------------------------

void Amf3Writer::reset()
{
    // The counters must go back to zero together with the tables: they also count entries that
    // have no key in the hashes, so they cannot be worked out from the hash sizes. The output
    // buffer is left alone.
    m_strings.clear();
    m_stringCount = 0;
    m_objects.clear();
    m_objectCount = 0;
    m_traits.clear();
    m_traitCount = 0;
}

// Seven bits go into each byte, high bits first, with the top bit set while more bytes follow. 300
// is 2 * 128 + 44 and is written as 82 2C. A fourth byte carries eight bits and no flag, which
// makes 3 * 7 + 8 = 29.
void Amf3Writer::writeU29(quint32 n)
{
    // Dropping the top three bits is what makes negative ints work: -1 arrives as FFFFFFFF,
    // becomes 1FFFFFFF and is written as FF FF FF FF.
    n &= 0x1FFFFFFF;
    if (n < 0x80) {
        m_out->append(char(n));
    } else if (n < 0x4000) {
        m_out->append(char(((n >> 7) & 0x7F) | 0x80));
        m_out->append(char(n & 0x7F));
    } else if (n < 0x200000) {
        m_out->append(char(((n >> 14) & 0x7F) | 0x80));
        m_out->append(char(((n >> 7) & 0x7F) | 0x80));
        m_out->append(char(n & 0x7F));
    } else {
        // The shifts are 22, 15 and 8, not 21, 14 and 7, because the last byte takes eight bits.
        m_out->append(char(((n >> 22) & 0x7F) | 0x80));
        m_out->append(char(((n >> 15) & 0x7F) | 0x80));
        m_out->append(char(((n >> 8) & 0x7F) | 0x80));
        m_out->append(char(n & 0xFF));
    }
}

void Amf3Writer::writeDouble(double d)
{
    quint64 bits;
    // The bit pattern is copied as it is, so NaN and infinities travel too; the bytes go out in
    // big-endian order.
    std::memcpy(&bits, &d, sizeof bits);
    char buf[8];
    qToBigEndian(bits, buf);
    m_out->append(buf, 8);
}

void Amf3Writer::writeStringData(const QString &s)
{
    // The single byte is the header of an inline text of length 0. The empty text takes no index,
    // and readStringBody gives it none either.
    if (s.isEmpty()) {
        m_out->append(char(0x01));
        return;
    }
    // Only short strings go into the reference table: a long text is rarely sent twice in one
    // message, and hashing it whole would cost more than it saves. A long one is written in full
    // each time; it still takes its index, as the reader gives every string written in full one.
    if (s.size() <= MaxReferencedLength) {
        const auto it = m_strings.constFind(s);
        if (it != m_strings.constEnd()) {
            // An even header means a reference: index 3 is written as 6.
            writeU29(quint32(*it) << 1);
            return;
        }
        // The index comes from m_stringCount, not from the size of the hash. After a short text, a
        // 300-character one and another short one the indexes are 0, 1 and 2, while the hash holds
        // two entries.
        m_strings.insert(s, m_stringCount);
    }
    ++m_stringCount;
    const QByteArray utf8 = s.toUtf8();
    // The length counts UTF-8 bytes, not characters: a text of one two-byte letter has the header
    // 5.
    writeU29((quint32(utf8.size()) << 1) | 1);
    m_out->append(utf8);
}

// Returns true when the reference was written and nothing more may follow, false when the caller
// has to write the content. The marker must already be out, since the reader needs it before the
// header. Identity is the address of the shared data, so two equal but separate lists are both
// written in full. The table does not own what it points at: lists and records must stay alive
// until the last write or reset(), or a reused address would pass for an old object.
bool Amf3Writer::writeObjectRef(const void *identity)
{
    const auto it = m_objects.constFind(identity);
    if (it != m_objects.constEnd()) {
        writeU29(quint32(*it) << 1);
        return true;
    }
    // The index is taken before the content is written, so a record that contains itself finds its
    // own entry and ends in a reference instead of endless recursion.
    m_objects.insert(identity, m_objectCount++);
    return false;
}

void Amf3Writer::writeTraits(const Traits &t)
{
    // The key holds the class name, both flags and the member names in order. Two records of one
    // class therefore share traits when their keys match in order as well; the same names in
    // another order get traits of their own.
    QString key = t.className + QLatin1Char('\n') + QLatin1Char(t.dynamic ? 'd' : 's')
        + QLatin1Char(t.externalizable ? 'e' : 'o') + t.sealed.join(QLatin1Char('\n'));
    const auto it = m_traits.constFind(key);
    if (it != m_traits.constEnd()) {
        // Bit 0 says the object follows inline, a clear bit 1 that its traits are a reference:
        // index 2 is written as 9.
        writeU29((quint32(*it) << 2) | 0x01);
        return;
    }
    m_traits.insert(key, m_traitCount++);
    if (t.externalizable) {
        // The three low bits mean inline object, inline traits and externalizable. No member count
        // follows, as the class defines its own content.
        writeU29(0x07);
        writeStringData(t.className);
        return;
    }
    // The member count sits above four flag bits. Two sealed members without dynamic ones give
    // 0x23; an anonymous object, with no sealed members but dynamic ones, gives 0x0B.
    writeU29((quint32(t.sealed.size()) << 4) | (t.dynamic ? 0x08 : 0) | 0x03);
    writeStringData(t.className);
    for (const QString &name : t.sealed)
        writeStringData(name);
}

void Amf3Writer::writeRecord(const Record &record)
{
    m_out->append(char(Object));
    if (writeObjectRef(record.data()))
        return;
    if (record.isObservable()) {
        // An ObjectProxy around the object: the proxy took the record's slot, the inner object
        // takes the next one.
        writeTraits({ObjectProxyClass, {}, false, true});
        m_out->append(char(Object));
        // The inner object's slot is counted but gets no identity, so later references go to the
        // proxy. With the proxy at 0 and the inner object at 1, the next object is 2; without this
        // step it would be numbered 1 and the reader would resolve it wrongly.
        m_objectCount++;
    }
    const QString cls = record.className();
    const QStringList keys = record.keys();
    // Without a class name the members travel as name and value pairs. With one, the names go into
    // the traits, which later records can reuse, and just the values follow.
    if (cls.isEmpty()) {
        writeTraits({QString(), {}, true, false});
        for (const QString &key : keys) {
            if (key.isEmpty())
                continue; // the empty name ends the dynamic members; it cannot travel
            writeStringData(key);
            writeValue(record.value(key));
        }
        // The empty name ends the pairs; the reader would otherwise take the next value's bytes
        // for a member name.
        writeStringData(QString());
    } else {
        // The same keys list serves traits and values, because the reader matches them by
        // position. An empty key can travel here, since a count ends the members and not an empty
        // name.
        writeTraits({cls, keys, false, false});
        for (const QString &key : keys)
            writeValue(record.value(key));
    }
}

void Amf3Writer::writeList(const List &list)
{
    // An observable list is an object wrapping an array. Its identity belongs to the wrapper, and
    // the inner array takes the next slot uncounted by the hash, as with an ObjectProxy.
    if (list.isObservable()) {
        m_out->append(char(Object));
        if (writeObjectRef(list.data()))
            return;
        writeTraits({ArrayCollectionClass, {}, false, true});
        m_out->append(char(Array));
        m_objectCount++;
    } else {
        m_out->append(char(Array));
        if (writeObjectRef(list.data()))
            return;
    }
    const QList<Value> items = list.items();
    writeU29((quint32(items.size()) << 1) | 1);
    // The empty name says there is no associative part. readArray reads a name at this point
    // before any item.
    writeStringData(QString());
    for (const Value &item : items)
        writeValue(item);
}

void Amf3Writer::writeValue(const Value &value)
{
    switch (value.type()) {
    case Value::Type::Undefined:
        m_out->append(char(Undefined));
        return;
    case Value::Type::Null:
        m_out->append(char(Null));
        return;
    case Value::Type::Bool:
        m_out->append(char(value.toBool() ? True : False));
        return;
    case Value::Type::Int: {
        const int i = value.toInt();
        if (i >= IntMin && i <= IntMax) {
            m_out->append(char(Integer));
            // The cast keeps the low bits of a negative number and writeU29 cuts them to 29.
            writeU29(quint32(i));
        } else {
            m_out->append(char(Double));
            writeDouble(double(i));
        }
        return;
    }
    case Value::Type::Double:
        m_out->append(char(Double));
        writeDouble(value.toNumber());
        return;
    case Value::Type::String:
        m_out->append(char(String));
        writeStringData(value.toString());
        return;
    case Value::Type::Date: {
        // Dates are not shared by identity, but each takes a slot of the object table.
        m_out->append(char(Date));
        m_objectCount++;
        // An inline header with no further meaning: dates are never written as references here. An
        // invalid date goes out as NaN, which the reader turns back into an invalid date.
        writeU29(0x01);
        const QDateTime dt = value.toDate();
        writeDouble(dt.isValid() ? double(dt.toMSecsSinceEpoch()) : std::nan(""));
        return;
    }
    case Value::Type::Bytes: {
        const QByteArray b = value.toBytes();
        m_out->append(char(ByteArray));
        // Bytes are written in full each time, yet the reader stores them in its object table, so
        // the slot has to be counted.
        m_objectCount++;
        writeU29((quint32(b.size()) << 1) | 1);
        m_out->append(b);
        return;
    }
    case Value::Type::List:
        writeList(value.toList());
        return;
    case Value::Type::Record:
        writeRecord(value.toRecord());
        return;
    }
}

// ---- reader ----------------------------------------------------------------------------------

void AmfByteReader::fail(const QString &text)
{
    // Later errors are mostly consequences of the first, so the first one stays, with the position
    // where it arose. Once it is set, need() refuses every request.
    if (m_error.isEmpty())
        m_error =
            QStringLiteral("%1: %2 (at byte %3)").arg(QLatin1String(m_format), text).arg(m_pos);
}

// need()'s other way: false, with the error set when none is yet.
bool AmfByteReader::refuse(const char *what)
{
    // need() also comes here after an earlier error, which has nothing to do with truncation.
    if (ok())
        fail(QStringLiteral("truncated data reading %1").arg(QLatin1String(what)));
    return false;
}

// All grants come out of one budget for the reader's whole life, and reset() does not refill it.
// Nested lists that each claim a large count thus cannot multiply the memory: with 65536 left, two
// lists of 50000 items get room for 50000 and 15536. A grant of 0 is fine, as the list then grows
// while it fills.
qsizetype AmfByteReader::reserveFor(qsizetype count)
{
    const qsizetype n = qBound(qsizetype(0), qMin(count, m_size - m_pos), m_reserveLeft);
    m_reserveLeft -= n;
    return n;
}

void AmfByteReader::releaseCycles()
{
    if (m_cycles.isEmpty())
        return;
    if (ok() && !m_discard) {
        // The input size is shared out over the noted values, at least 1 for each: 1000 bytes and
        // 4 values give 250.
        const qsizetype weight = qMax(qsizetype(1), m_size / m_cycles.size());
        for (const Value &v : std::as_const(m_cycles))
            ValueCycles::addCandidate(v, weight);
        m_cycles.clear();
    } else {
        // The exchange leaves m_cycles empty, so a second call has nothing to do.
        ValueCycles::collect(std::exchange(m_cycles, {}));
    }
}

Amf3Reader::Amf3Reader(const char *data, qsizetype size, qsizetype pos)
    : AmfByteReader("AMF3", data, size, pos)
{}

Amf3Reader::~Amf3Reader()
{
    // The tables let go of their handles first; otherwise this reader would still hold the noted
    // values while their cycles are dealt with.
    reset();
    releaseCycles();
}

void Amf3Reader::reset()
{
    // Position, error, reserve budget and noted cycles stay as they are, so cycles from values
    // read before a reset are still released at the end.
    m_strings.clear();
    m_objects.clear();
    m_heights.clear();
    m_traits.clear();
}

// The reverse of writeU29: 82 2C gives 2 * 128 + 44 = 300. On truncated data *n is left unset, so
// callers must look at the result first.
bool Amf3Reader::readU29(quint32 *n)
{
    quint32 result = 0;
    for (int i = 0; i < 4; ++i) {
        if (!need(1, "an integer"))
            return false;
        const quint8 b = quint8(m_data[m_pos++]);
        // The fourth byte gives all eight bits; its top bit is data, not a sign that more follows.
        if (i == 3) {
            result = (result << 8) | b;
            break;
        }
        result = (result << 7) | (b & 0x7F);
        if (!(b & 0x80))
            break;
    }
    *n = result;
    return true;
}

bool Amf3Reader::readDouble(double *d)
{
    if (!need(8, "a double"))
        return false;
    const quint64 bits = qFromBigEndian<quint64>(m_data + m_pos);
    std::memcpy(d, &bits, sizeof bits);
    m_pos += 8;
    return true;
}

// Takes a header already read, so that readMarked can look at it first. An odd header holds the
// byte length of an inline text, an even one an index into m_strings.
bool Amf3Reader::readStringBody(quint32 header, QString *s)
{
    if (!(header & 1)) {
        const quint32 index = header >> 1;
        if (index >= quint32(m_strings.size())) {
            fail(QStringLiteral("string reference %1 out of range (%2 strings)")
                     .arg(index)
                     .arg(m_strings.size()));
            return false;
        }
        *s = QString(
            m_strings.at(index)); // copied inline and moved in (a copy assignment is a call)
        return true;
    }
    const qsizetype len = header >> 1;
    if (!need(len, "a string"))
        return false;
    *s = QString::fromUtf8(m_data + m_pos, len);
    m_pos += len;
    // The empty text gets no index, in step with writeStringData; adding it would shift every
    // later string reference by one.
    if (len > 0)
        m_strings.append(*s);
    return true;
}

bool Amf3Reader::readString(QString *s)
{
    quint32 header;
    return readU29(&header) && readStringBody(header, s);
}

Value Amf3Reader::objectRef(quint32 index)
{
    if (index >= quint32(m_objects.size())) {
        fail(QStringLiteral("object reference %1 out of range (%2 objects)")
                 .arg(index)
                 .arg(m_objects.size()));
        return Value();
    }
    const int height = m_heights.at(index);
    // A height of -1 means the target's items are still being read, so this reference points to an
    // enclosing value and closes a cycle. Its final height is unknown and counts as 0. A finished
    // target counts in full: referring to a list 200 levels high makes the list around the
    // reference at least 201.
    if (height < 0)
        noteCycle(m_objects.at(index));
    m_height = qMax(height, 0);
    return m_objects.at(index);
}

// Must be called before any item is read: the index has to match the writer's order, and items may
// refer back to the slot. m_objects and m_heights grow together and share their indexes.
int Amf3Reader::addObject(const Value &v, bool open)
{
    m_objects.append(v);
    m_heights.append(open ? -1 : 0);
    return int(m_objects.size() - 1);
}

void Amf3Reader::closeObject(int slot, int height)
{
    // An empty list, or one of plain numbers, has height 1; a list holding that list has 2.
    m_height = height + 1;
    m_heights[slot] = m_height;
    // m_depth counts inline nesting alone, while references add height without recursion. With 200
    // inline levels around a reference to a list 100 high, m_depth stays within the limit, and the
    // level that reaches 257 fails here.
    if (m_height > Amf::MaxDepth)
        fail(QStringLiteral("values nest deeper than %1 levels").arg(Amf::MaxDepth));
}

Value Amf3Reader::readValue()
{
    quint8 marker;
    if (!readByte(&marker))
        return Value();
    // -1 means that no wrapper's slot waits for this value.
    return readMarked(marker, -1);
}

// An aliasSlot of 0 or more is the slot of the ArrayCollection, ArrayList or ObjectProxy around
// this value. It is passed on to readArray and readObject, which put their result there as well.
Value Amf3Reader::readMarked(quint8 marker, int aliasSlot)
{
    // Plain values leave the height at 0. Containers and references set it, and callers must pick
    // it up before they read the next value.
    m_height = 0;
    switch (marker) {
    case Undefined:
        return Value();
    case Null:
        return Value::null();
    case False:
        return Value(false);
    case True:
        return Value(true);
    case Integer: {
        quint32 n;
        if (!readU29(&n))
            return Value();
        // Bit 28 is the sign: 0x1FFFFFFF minus 0x20000000 is -1, and 0x10000000 becomes
        // -268435456.
        const qint32 i = (n & 0x10000000) ? qint32(n) - 0x20000000 : qint32(n);
        return Value(int(i));
    }
    case Double: {
        double d;
        return readDouble(&d) ? Value(d) : Value();
    }
    case String: {
        quint32 header;
        if (!readU29(&header))
            return Value();
        // A text met before is made straight from the table.
        if (!(header & 1) && (header >> 1) < quint32(m_strings.size()))
            return Value(m_strings.at(header >> 1));
        // An index outside the table also comes here, and readStringBody reports it.
        QString s;
        return readStringBody(header, &s) ? Value(std::move(s)) : Value();
    }
    case XmlDoc:
    case Xml: {
        quint32 h;
        if (Value ref; !readInline(&h, &ref))
            return ref;
        const qsizetype len = h >> 1;
        if (!need(len, "an XML text"))
            return Value();
        const Value v(QString::fromUtf8(m_data + m_pos, len));
        m_pos += len;
        // An XML text is numbered among the objects, not the strings, although it becomes plain
        // text.
        addObject(v);
        return v;
    }
    case Date: {
        quint32 h;
        if (Value ref; !readInline(&h, &ref))
            return ref;
        double ms;
        if (!readDouble(&ms))
            return Value();
        QDateTime dt;
        // NaN, infinities and values out of range leave the date invalid; converting a NaN or an
        // infinity to qint64 would be undefined. The date takes its slot either way.
        if (std::isfinite(ms) && std::fabs(ms) <= MaxDateMs)
            dt = QDateTime::fromMSecsSinceEpoch(qint64(ms), Qt::UTC);
        const Value v(dt);
        addObject(v);
        return v;
    }
    case ByteArray: {
        quint32 h;
        if (Value ref; !readInline(&h, &ref))
            return ref;
        const qsizetype len = h >> 1;
        if (!need(len, "a byte array"))
            return Value();
        // The bytes are copied, so the value does not depend on the input buffer afterwards.
        const Value v = Value::bytes(QByteArray(m_data + m_pos, len));
        m_pos += len;
        addObject(v);
        return v;
    }
    case Array:
    case Object:
    case VectorInt:
    case VectorUInt:
    case VectorDouble:
    case VectorObject:
    case Dictionary: {
        // Checked before going deeper, as this bounds the recursion on the stack. A wrapped list
        // uses two levels, one for the wrapper and one for the array, so 128 nested collections
        // reach the limit of 256.
        if (m_depth >= Amf::MaxDepth) {
            fail(QStringLiteral("values nest deeper than %1 levels").arg(Amf::MaxDepth));
            return Value();
        }
        ++m_depth;
        Value v = marker == Array  ? readArray(aliasSlot)
            : marker == Object     ? readObject(aliasSlot)
            : marker == Dictionary ? readDictionary()
                                   : readVector(marker);
        --m_depth;
        // After an error a half-filled container is dropped.
        if (!ok())
            return Value();
        return v;
    }
    default:
        fail(QStringLiteral("unknown type marker 0x%1").arg(marker, 2, 16, QLatin1Char('0')));
        return Value();
    }
}

// The header of a value that may stand as a reference: true with the header when the value
// follows inline; false when it was a reference (given in *out) or the data ended (undefined).
bool Amf3Reader::readInline(quint32 *h, Value *out)
{
    if (!readU29(h)) {
        *out = Value();
        return false;
    }
    if (!(*h & 1)) {
        *out = objectRef(*h >> 1);
        return false;
    }
    return true;
}

// Two forms share the marker: an empty first name means a plain list, any other name starts an
// associative part and makes the result a record.
Value Amf3Reader::readArray(int aliasSlot)
{
    quint32 h;
    if (Value ref; !readInline(&h, &ref))
        return ref;
    const qsizetype count = h >> 1;
    QString key;
    if (!readString(&key))
        return Value();
    if (key.isEmpty()) {
        // Every value takes at least one byte.
        if (!need(count, "the items of an array"))
            return Value();
        List list;
        if (aliasSlot >= 0) {
            // The list goes into the wrapper's slot before its items are read, so an item
            // referring back to the wrapper finds the list and not the null that readObject put
            // there.
            list.setObservable(true);
            m_objects[aliasSlot] = list;
        }
        const int slot = addObject(list, true);
        QList<Value> items;
        items.reserve(reserveFor(count));
        int height = 0;
        for (qsizetype i = 0; i < count && ok(); ++i) {
            items.append(readValue());
            height = qMax(height, m_height);
        }
        // The items are set once all are read. An item that refers back to this list got its
        // handle from the table earlier.
        list.setSource(items);
        closeObject(slot, height);
        return list;
    }
    Record record = aliasSlot >= 0 ? Record::observable() : Record();
    if (aliasSlot >= 0)
        m_objects[aliasSlot] = record;
    const int slot = addObject(record, true);
    int height = 0;
    while (ok() && !key.isEmpty()) {
        record.set(key, readValue());
        height = qMax(height, m_height);
        if (!readString(&key))
            return Value();
    }
    // The names and their values have used up bytes since the header, so the count of dense items
    // is checked from here.
    if (!need(count, "the items of an array"))
        return Value();
    for (qsizetype i = 0; i < count && ok(); ++i) {
        record.set(QString::number(i), readValue());
        height = qMax(height, m_height);
    }
    closeObject(slot, height);
    return record;
}

// The header packs flags from the low end: inline object, inline traits, externalizable, dynamic,
// then the sealed member count. 0x23 means new traits with two sealed members; 9 means the traits
// at index 2.
Value Amf3Reader::readObject(int aliasSlot)
{
    quint32 h;
    if (Value ref; !readInline(&h, &ref))
        return ref;
    // The traits stay alive in m_traits for the whole read, wherever that list moves them.
    const Traits *shared;
    if (!(h & 2)) {
        const quint32 index = h >> 2;
        if (index >= quint32(m_traits.size())) {
            fail(QStringLiteral("traits reference %1 out of range (%2 traits)")
                     .arg(index)
                     .arg(m_traits.size()));
            return Value();
        }
        shared = m_traits.at(index).get();
    } else {
        auto read = std::make_shared<Traits>();
        read->externalizable = h & 4;
        read->dynamic = h & 8;
        const qsizetype sealed = h >> 4;
        if (!readString(&read->className))
            return Value();
        if (!read->externalizable) {
            // Each name takes at least one byte, so this check also bounds the reserve below.
            if (!need(sealed, "the member names of an object"))
                return Value();
            read->sealed.reserve(sealed);
            for (qsizetype i = 0; i < sealed && ok(); ++i) {
                QString name;
                if (readString(&name))
                    read->sealed.append(name);
            }
            // A repeated member name is checked for once here, not at every object.
            if (read->sealed.size() > 1) {
                QSet<QString> seen;
                seen.reserve(read->sealed.size());
                for (const QString &name : std::as_const(read->sealed)) {
                    if (seen.contains(name))
                        read->uniqueSealed = false;
                    seen.insert(name);
                }
            }
        }
        if (!ok())
            return Value();
        shared = read.get();
        // The traits are listed before any member is read, so a nested object of the same class
        // can already refer to them.
        m_traits.append(std::move(read));
    }
    const Traits &traits = *shared;

    if (traits.externalizable) {
        // The wrapper takes its slot before its content, as the writer numbers it first. The null
        // is a placeholder until the inner value is known.
        const int slot = addObject(Value::null(), true);
        return readExternal(traits, slot);
    }

    Record record = aliasSlot >= 0 ? Record::observable() : Record();
    if (aliasSlot >= 0)
        m_objects[aliasSlot] = record;
    record.setClassName(traits.className);
    const int slot = addObject(record, true);
    int height = 0;
    RecordData *data = record.data();
    if (traits.uniqueSealed) {
        // The record is built in one go from its traits: its size is known and its sealed names
        // differ, so each member is appended as it comes, without a search for its key.
        data->entries.reserve(traits.sealed.size() + (traits.dynamic ? 4 : 0));
        for (const QString &name : traits.sealed) {
            Value v = readValue();
            if (!ok())
                return Value();
            height = qMax(height, m_height);
            data->entries.emplaceBack(name, std::move(v));
        }
        // The direct appends bypass set(), so the index is built here, before dynamic members are
        // looked up by key.
        if (data->entries.size() > RecordData::IndexThreshold)
            data->reindex();
    } else {
        // With a repeated name, appending would leave two entries under one key, so each member
        // goes through set().
        for (const QString &name : traits.sealed) {
            const Value v = readValue();
            if (!ok())
                return Value();
            height = qMax(height, m_height);
            record.set(name, v);
        }
    }
    if (traits.dynamic) {
        QString key;
        // The loop ends at the empty name or on a failed read. In the second case the error is set
        // and readMarked drops the record.
        while (readString(&key) && !key.isEmpty()) {
            const Value v = readValue();
            if (!ok())
                return Value();
            height = qMax(height, m_height);
            record.set(key, v);
        }
    }
    closeObject(slot, height);
    return record;
}

Value Amf3Reader::readExternal(const Traits &traits, int slot)
{
    const QString &cls = traits.className;
    if (cls == ArrayCollectionClass || cls == ArrayListClass || cls == ObjectProxyClass) {
        quint8 marker;
        if (!readByte(&marker))
            return Value();
        const bool wantList = cls != ObjectProxyClass;
        // The content must carry its own marker of the right kind, since readMarked would accept
        // any type.
        if (wantList ? marker != Array : marker != Object) {
            fail(
                QStringLiteral("%1 does not hold %2")
                    .arg(cls, wantList ? QStringLiteral("an array") : QStringLiteral("an object")));
            return Value();
        }
        Value inner = readMarked(marker, slot);
        if (!ok())
            return Value();
        // A reference inside the wrapper: the wrapper stands for the same value.
        if (inner.isList() && wantList) {
            inner.toList().setObservable(true);
        } else if (inner.isRecord()) {
            inner.toRecord().setObservable(true);
        }
        // For inline content the slot already holds this value; for a reference the null
        // placeholder is replaced here.
        m_objects[slot] = inner;
        // The wrapper adds no level of its own, and its slot stops counting as open.
        m_heights[slot] = m_height;
        return inner;
    }
    // Only the class itself knows the layout of its content, so its end cannot be found and
    // reading cannot go on.
    fail(QStringLiteral("cannot read the externalizable class \"%1\"").arg(cls));
    return Value();
}

Value Amf3Reader::readVector(quint8 marker)
{
    quint32 h;
    if (Value ref; !readInline(&h, &ref))
        return ref;
    const qsizetype count = h >> 1;
    quint8 fixed;
    // The flag is read to get past it; the resulting list does not keep it.
    if (!readByte(&fixed))
        return Value();
    List list;
    const int slot = addObject(list, true);
    QList<Value> items;
    int height = 0;
    if (marker == VectorObject) {
        QString typeName;
        // The type name is not kept either, but it must go through readString, since an inline
        // name takes an index in the string table.
        if (!readString(&typeName) || !need(count, "the items of a vector"))
            return Value();
        items.reserve(reserveFor(count));
        for (qsizetype i = 0; i < count && ok(); ++i) {
            items.append(readValue());
            height = qMax(height, m_height);
        }
    } else {
        const qsizetype width = marker == VectorDouble ? 8 : 4;
        // One check covers all items, which is why the loop reads without further ones. The count
        // has 28 bits, so the product is at most 2147483640.
        if (!need(count * width, "the items of a vector"))
            return Value();
        items.reserve(reserveFor(count));
        for (qsizetype i = 0; i < count; ++i) {
            const char *p = m_data + m_pos;
            // Unsigned items go through qint64, because 4294967295 does not fit an int.
            if (marker == VectorInt)
                items.append(Value(int(qFromBigEndian<qint32>(p))));
            else if (marker == VectorUInt)
                items.append(Value(qint64(qFromBigEndian<quint32>(p))));
            else {
                const quint64 bits = qFromBigEndian<quint64>(p);
                double d;
                std::memcpy(&d, &bits, sizeof d);
                items.append(Value(d));
            }
            m_pos += width;
        }
    }
    list.setSource(items);
    closeObject(slot, height);
    return list;
}

Value Amf3Reader::readDictionary()
{
    quint32 h;
    if (Value ref; !readInline(&h, &ref))
        return ref;
    const qsizetype count = h >> 1;
    quint8 weak;
    // An entry is a key and a value of at least one byte each, hence twice the count.
    if (!readByte(&weak) || !need(count * 2, "the entries of a dictionary"))
        return Value();
    Record record;
    const int slot = addObject(record, true);
    int height = 0;
    for (qsizetype i = 0; i < count && ok(); ++i) {
        // Key and value are read in separate statements because the key comes first on the wire
        // and C++ does not fix the order of arguments. The height is taken after each, as the next
        // read overwrites it.
        const Value key = readValue();
        height = qMax(height, m_height);
        const Value v = readValue();
        height = qMax(height, m_height);
        // A key that is no text is named by its text form, which stops at Value::MaxText: a
        // key made of shared lists would otherwise be written out at every share.
        if (ok())
            record.set(key.isString() ? key.toString() : key.toString(Value::MaxText), v);
    }
    closeObject(slot, height);
    return record;
}

// ---- whole values ----------------------------------------------------------------------------

QByteArray Amf::encodeAmf3(const Value &value)
{
    QByteArray out;
    Amf3Writer writer(&out);
    writer.writeValue(value);
    return out;
}

Value Amf::decodeAmf3(const QByteArray &data, QString *error)
{
    Amf3Reader reader(data.constData(), data.size());
    // Being declared after the reader, v is destroyed before it, so on failure this handle is gone
    // when the reader releases its cycles.
    Value v = reader.readValue();
    QString text = reader.error();
    if (text.isEmpty() && reader.position() != data.size()) {
        text = QStringLiteral("AMF3: %1 bytes left after the value")
                   .arg(data.size() - reader.position());
        // The reader itself saw no error here. Without this call it would take the value as kept
        // and merely name its cycles as candidates.
        reader.discard();
    }
    if (error)
        *error = text;
    return text.isEmpty() ? v : Value();
}
