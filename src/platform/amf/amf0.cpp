/*
 * Turns Value trees into AMF0 bytes and back, and packs headers and bodies into whole AMF packets.
 * Lists and records are numbered in one table in the order they appear, on both sides alike, so
 * that a later occurrence can be a 16-bit reference; the order of registering is therefore part of
 * the format. Values marked 0x11 are passed to the AMF3 writer or reader. What a reader returns
 * counts only while its ok() holds. Each packet entry starts with fresh tables.
 */
#include "amf0.h"

#include <QDateTime>
#include <QtEndian>

#include <cmath>
#include <cstring>

namespace {

// The byte in front of each value. MovieClip and RecordSet have no case in readMarked() and end as
// unsupported; EcmaArray, Unsupported and XmlDocument are read but never written here.
enum Marker : quint8 {
    Number = 0x00,
    Boolean = 0x01,
    String = 0x02,
    Object = 0x03,
    MovieClip = 0x04,
    Null = 0x05,
    Undefined = 0x06,
    Reference = 0x07,
    EcmaArray = 0x08,
    ObjectEnd = 0x09,
    StrictArray = 0x0A,
    Date = 0x0B,
    LongString = 0x0C,
    Unsupported = 0x0D,
    RecordSet = 0x0E,
    XmlDocument = 0x0F,
    TypedObject = 0x10,
    AvmPlus = 0x11,
};

// 100,000,000 days of 86,400,000 ms on either side of 1970. It is below 2^53, so whole
// milliseconds in this range survive the step from double to qint64.
constexpr double MaxDateMs = 8.64e15;

} // namespace

// ---- writer ----------------------------------------------------------------------------------

void Amf0Writer::reset()
{
    m_objects.clear();
    m_objectCount = 0;
    m_amf3.reset();
}

void Amf0Writer::writeU16(quint16 n)
{
    char b[2];
    qToBigEndian(n, b);
    m_out->append(b, 2);
}

void Amf0Writer::writeU32(quint32 n)
{
    char b[4];
    qToBigEndian(n, b);
    m_out->append(b, 4);
}

void Amf0Writer::writeShortString(const QString &s)
{
    QByteArray utf8 = s.toUtf8();
    if (utf8.size() > 0xFFFF)
        utf8.truncate(0xFFFF);
    writeU16(quint16(utf8.size()));
    m_out->append(utf8);
}

void Amf0Writer::writeAmf3(const Value &value)
{
    m_out->append(char(AvmPlus));
    m_amf3.writeValue(value);
}

void Amf0Writer::writeProperties(const Record &record)
{
    const QStringList keys = record.keys();
    for (const QString &key : keys) {
        if (key.isEmpty())
            continue; // the empty name is the end marker
        writeShortString(key);
        writeValue(record.value(key));
    }
    // A name of length 0 and the byte 0x09 close the object: {a: 1} is 00 01 61, then 00 3F F0 and
    // six zero bytes, then 00 00 09.
    writeU16(0);
    m_out->append(char(ObjectEnd));
}

void Amf0Writer::writeValue(const Value &value)
{
    switch (value.type()) {
    case Value::Type::Undefined:
        m_out->append(char(Undefined));
        return;
    case Value::Type::Null:
        m_out->append(char(Null));
        return;
    case Value::Type::Bool:
        m_out->append(char(Boolean));
        m_out->append(char(value.toBool() ? 1 : 0));
        return;
    case Value::Type::Int:
    case Value::Type::Double: {
        // AMF0 has no integer type, so an int goes out as a double too.
        m_out->append(char(Number));
        const double d = value.toNumber();
        quint64 bits;
        std::memcpy(&bits, &d, sizeof bits);
        char b[8];
        qToBigEndian(bits, b);
        m_out->append(b, 8);
        return;
    }
    case Value::Type::String: {
        const QByteArray utf8 = value.toString().toUtf8();
        // The limit is in UTF-8 bytes, not characters: 40,000 times "é" is 80,000 bytes and takes
        // the long form.
        if (utf8.size() > 0xFFFF) {
            m_out->append(char(LongString));
            writeU32(quint32(utf8.size()));
        } else {
            m_out->append(char(String));
            writeU16(quint16(utf8.size()));
        }
        m_out->append(utf8);
        return;
    }
    case Value::Type::Date: {
        m_out->append(char(Date));
        const QDateTime dt = value.toDate();
        // An invalid date goes out as NaN, which the reader turns back into an invalid date.
        const double d = dt.isValid() ? double(dt.toMSecsSinceEpoch()) : std::nan("");
        quint64 bits;
        std::memcpy(&bits, &d, sizeof bits);
        char b[8];
        qToBigEndian(bits, b);
        m_out->append(b, 8);
        writeU16(0);
        return;
    }
    case Value::Type::Bytes:
        writeAmf3(value);
        return;
    case Value::Type::List: {
        const List list = value.toList();
        // Looked up by the identity of the shared data, not by content: two equal but separate
        // lists are both written out. An index above 65,535 doesn't fit the reference, so such a
        // list is written in full again.
        const auto it = m_objects.constFind(list.data());
        if (it != m_objects.constEnd() && *it <= 0xFFFF) {
            m_out->append(char(Reference));
            writeU16(quint16(*it));
            return;
        }
        // Registered before its items, so a list that contains itself meets its own entry: as the
        // first object, with itself as the only item, it becomes 0A 00 00 00 01, then 07 00 00.
        m_objects.insert(list.data(), m_objectCount++);
        const QList<Value> items = list.items();
        m_out->append(char(StrictArray));
        writeU32(quint32(items.size()));
        for (const Value &item : items)
            writeValue(item);
        return;
    }
    case Value::Type::Record: {
        const Record record = value.toRecord();
        const auto it = m_objects.constFind(record.data());
        if (it != m_objects.constEnd() && *it <= 0xFFFF) {
            m_out->append(char(Reference));
            writeU16(quint16(*it));
            return;
        }
        // Shares the numbering with lists: in a list that holds one record twice, the list is 0,
        // the record 1, and the second occurrence 07 00 01.
        m_objects.insert(record.data(), m_objectCount++);
        if (record.className().isEmpty()) {
            m_out->append(char(Object));
        } else {
            m_out->append(char(TypedObject));
            writeShortString(record.className());
        }
        writeProperties(record);
        return;
    }
    }
}

// ---- reader ----------------------------------------------------------------------------------

Amf0Reader::Amf0Reader(const char *data, qsizetype size, qsizetype pos)
    : AmfByteReader("AMF0", data, size, pos), m_amf3(data, size, pos)
{}

Amf0Reader::~Amf0Reader()
{
    m_objects.clear();
    m_heights.clear();
    if (!ok())
        m_amf3.discard();
    m_amf3.reset();
    releaseCycles();
}

void Amf0Reader::reset()
{
    m_objects.clear();
    m_heights.clear();
    m_amf3.reset();
}

bool Amf0Reader::readU16(quint16 *n)
{
    if (!need(2, "a 16-bit length"))
        return false;
    *n = qFromBigEndian<quint16>(m_data + m_pos);
    m_pos += 2;
    return true;
}

bool Amf0Reader::readU32(quint32 *n)
{
    if (!need(4, "a 32-bit length"))
        return false;
    *n = qFromBigEndian<quint32>(m_data + m_pos);
    m_pos += 4;
    return true;
}

bool Amf0Reader::readUtf8(qsizetype len, QString *s, const char *what)
{
    if (!need(len, what))
        return false;
    *s = QString::fromUtf8(m_data + m_pos, len);
    m_pos += len;
    return true;
}

bool Amf0Reader::readShortString(QString *s)
{
    quint16 len;
    return readU16(&len) && readUtf8(len, s, "a string");
}

Value Amf0Reader::readValue()
{
    if (!need(1, "a type marker"))
        return Value();
    const quint8 marker = quint8(m_data[m_pos++]);
    Value v = readMarked(marker);
    // An undefined value is also a valid result, so only ok() tells an error from one.
    if (!ok())
        return Value();
    return v;
}

bool Amf0Reader::readProperties(Record record, int *height)
{
    for (;;) {
        QString key;
        if (!readShortString(&key))
            return false;
        // An empty name closes the object only when 0x09 follows; otherwise it is a real property
        // with an empty name. The byte is only peeked at, since it may be that property's type
        // marker.
        if (key.isEmpty()) {
            if (!need(1, "an object end"))
                return false;
            if (quint8(m_data[m_pos]) == ObjectEnd) {
                ++m_pos;
                return true;
            }
        }
        const Value v = readValue();
        if (!ok())
            return false;
        *height = qMax(*height, m_height);
        record.set(key, v);
    }
}

Value Amf0Reader::readMarked(quint8 marker)
{
    // A second result beside the value: how many containers nest in it. A number is 0, [1] is 1
    // and [[1]] is 2.
    m_height = 0;
    switch (marker) {
    case Number: {
        if (!need(8, "a number"))
            return Value();
        const quint64 bits = qFromBigEndian<quint64>(m_data + m_pos);
        m_pos += 8;
        double d;
        std::memcpy(&d, &bits, sizeof d);
        return Value(d);
    }
    case Boolean:
        if (!need(1, "a boolean"))
            return Value();
        return Value(m_data[m_pos++] != 0);
    case String: {
        QString s;
        return readShortString(&s) ? Value(s) : Value();
    }
    case LongString:
    case XmlDocument: {
        quint32 len;
        QString s;
        if (!readU32(&len) || !readUtf8(qsizetype(len), &s, "a long string"))
            return Value();
        return Value(s);
    }
    case Null:
        return Value::null();
    case Undefined:
    case Unsupported:
        return Value();
    case Reference: {
        quint16 index;
        if (!readU16(&index))
            return Value();
        if (index >= m_objects.size()) {
            fail(QStringLiteral("reference %1 out of range (%2 objects)")
                     .arg(index)
                     .arg(m_objects.size()));
            return Value();
        }
        // A height of -1 marks a container that is still being read, so the reference points back
        // to one that encloses it. A finished one passes on its height: otherwise a chain of
        // lists, each holding a reference to the one before, would build a deep tree while m_depth
        // stays low.
        if (m_heights.at(index) < 0)
            noteCycle(m_objects.at(index));
        m_height = qMax(m_heights.at(index), 0);
        return m_objects.at(index);
    }
    case Date: {
        if (!need(10, "a date"))
            return Value();
        const quint64 bits = qFromBigEndian<quint64>(m_data + m_pos);
        m_pos += 10; // the time zone that follows is not used
        double ms;
        std::memcpy(&ms, &bits, sizeof ms);
        QDateTime dt;
        // NaN, infinity and values out of range leave dt invalid and are no error.
        if (std::isfinite(ms) && std::fabs(ms) <= MaxDateMs)
            dt = QDateTime::fromMSecsSinceEpoch(qint64(ms), Qt::UTC);
        return Value(dt);
    }
    case Object:
    case EcmaArray:
    case TypedObject:
    case StrictArray: {
        // Limits the recursion of the reader itself, before anything of the container is read; the
        // height test further down covers depth built from references.
        if (m_depth >= Amf::MaxDepth) {
            fail(QStringLiteral("values nest deeper than %1 levels").arg(Amf::MaxDepth));
            return Value();
        }
        ++m_depth;
        Value result;
        int height = 0;
        // The table index this container will get. If its length or class name can't be read it is
        // not registered, and slot then equals the table size.
        const qsizetype slot = m_objects.size();
        if (marker == StrictArray) {
            quint32 count;
            // Every item takes at least one byte.
            if (readU32(&count) && need(qsizetype(count), "the items of an array")) {
                List list;
                // Entered before the items are read, as the writer does, so that indexes agree and
                // an item can refer to its own list.
                m_objects.append(list);
                m_heights.append(-1);
                QList<Value> items;
                items.reserve(reserveFor(count));
                for (quint32 i = 0; i < count && ok(); ++i) {
                    items.append(readValue());
                    height = qMax(height, m_height);
                }
                list.setSource(items);
                result = list;
            }
        } else {
            Record record;
            bool good = true;
            if (marker == TypedObject) {
                QString cls;
                good = readShortString(&cls);
                record.setClassName(cls);
            } else if (marker == EcmaArray) {
                quint32 count; // only a hint
                good = readU32(&count);
            }
            if (good) {
                m_objects.append(record);
                m_heights.append(-1);
                if (readProperties(record, &height))
                    result = record;
            }
        }
        --m_depth;
        if (slot < m_heights.size()) {
            m_height = height + 1;
            m_heights[slot] = m_height;
            if (m_height > Amf::MaxDepth)
                fail(QStringLiteral("values nest deeper than %1 levels").arg(Amf::MaxDepth));
        }
        return ok() ? result : Value();
    }
    case AvmPlus: {
        // m_amf3 works on the same bytes: it starts just after the marker, counts on from the
        // current depth, and hands back its end position and height. Its error is copied, so that
        // the failure shows in this reader as well.
        m_amf3.m_pos = m_pos;
        m_amf3.setDepth(m_depth);
        const Value v = m_amf3.readValue();
        m_height = m_amf3.m_height;
        m_pos = m_amf3.position();
        if (!m_amf3.ok()) {
            m_error = m_amf3.error();
            return Value();
        }
        return v;
    }
    case ObjectEnd:
        fail(QStringLiteral("object end marker outside an object"));
        return Value();
    default:
        fail(QStringLiteral("unsupported type marker 0x%1").arg(marker, 2, 16, QLatin1Char('0')));
        return Value();
    }
}

// ---- packet ----------------------------------------------------------------------------------

namespace {

// Writes one header or body value with fresh tables at the end of out, after its u32 length,
// which is filled in once the value is written (no buffer of its own to copy over).
void appendPacketValue(QByteArray *out, quint16 version, const Value &value)
{
    const qsizetype lengthAt = out->size();
    out->append(4, '\0');
    Amf0Writer w(out);
    // In version 3 a list goes out as an AMF0 array whose items each carry their own 0x11 marker,
    // not as one AMF3 value.
    if (version == 3 && value.isList()) {
        const QList<Value> items = value.toList().items();
        out->append(char(0x0A));
        w.writeU32(quint32(items.size()));
        for (const Value &item : items)
            w.writeAmf3(item);
    } else if (version == 3) {
        w.writeAmf3(value);
    } else {
        w.writeValue(value);
    }
    // The four length bytes don't count: the number 1 in version 0 takes 9 bytes, so the field
    // gets 9.
    qToBigEndian(quint32(out->size() - lengthAt - 4), out->data() + lengthAt);
}

} // namespace

QByteArray AmfPacket::encode() const
{
    QByteArray out;
    Amf0Writer w(&out);
    w.writeU16(version);
    w.writeU16(quint16(headers.size()));
    for (const AmfHeader &h : headers) {
        w.writeShortString(h.name);
        out.append(char(h.mustUnderstand ? 1 : 0));
        appendPacketValue(&out, version, h.value);
    }
    w.writeU16(quint16(bodies.size()));
    for (const AmfBody &b : bodies) {
        w.writeShortString(b.target);
        w.writeShortString(b.response);
        appendPacketValue(&out, version, b.value);
    }
    return out;
}

// Returns false at the first failure; packet then holds the entries read before it, and error, if
// given, names the header or body counted from 1.
bool AmfPacket::decode(const QByteArray &data, AmfPacket *packet, QString *error)
{
    *packet = AmfPacket();
    const qsizetype size = data.size();
    Amf0Reader r(data.constData(), size);
    auto failed = [&](const QString &where) {
        if (error)
            *error = QStringLiteral("Bad AMF packet, %1: %2").arg(where, r.error());
        return false;
    };
    // Reads one value with fresh tables. The announced length may be 0xFFFFFFFF (unknown);
    // otherwise it must fit, and the value must not run beyond it.
    auto readEntry = [&](Value *out) {
        quint32 length;
        if (!r.readU32(&length))
            return false;
        const qsizetype start = r.position();
        const bool known = length != 0xFFFFFFFF;
        if (known && qsizetype(length) > size - start) {
            r.fail(QStringLiteral("value length %1 beyond the end of the data").arg(length));
            return false;
        }
        // Reads inside a window that ends with the entry, so a value can't run into the next one.
        Amf0Reader vr(data.constData(), known ? start + qsizetype(length) : size, start);
        *out = vr.readValue();
        if (!vr.ok()) {
            r.setError(vr.error());
            return false;
        }
        // A known length decides where the next entry starts, even when the value ended earlier;
        // only an unknown one relies on where the value stopped.
        r.seek(known ? start + qsizetype(length) : vr.position());
        return true;
    };

    quint16 version, count;
    if (!r.readU16(&version) || !r.readU16(&count))
        return failed(QStringLiteral("preamble"));
    packet->version = version;
    for (int i = 0; i < count; ++i) {
        AmfHeader h;
        quint8 must;
        if (!r.readShortString(&h.name) || !r.readU8(&must) || !readEntry(&h.value))
            return failed(QStringLiteral("header %1").arg(i + 1));
        h.mustUnderstand = must != 0;
        packet->headers.append(h);
    }
    if (!r.readU16(&count))
        return failed(QStringLiteral("body count"));
    for (int i = 0; i < count; ++i) {
        AmfBody b;
        if (!r.readShortString(&b.target) || !r.readShortString(&b.response)
            || !readEntry(&b.value))
            return failed(QStringLiteral("body %1").arg(i + 1));
        packet->bodies.append(b);
    }
    if (error)
        error->clear();
    return true;
}
