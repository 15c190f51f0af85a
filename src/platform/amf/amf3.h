#pragma once

#include <memory>

// AMF 3: the value format of Flex remoting, written and read on the project's Value model.
//
// Mapping, both ways:
//   undefined, null, false/true        <-> undefined, null, bool
//   integer (U29, -2^28 .. 2^28-1)     <-> int within that range; other ints travel as double
//   double                             <-> double
//   string                             <-> text (the empty text is never put in the string table)
//   date (UTC ms)                      <-> date
//   ByteArray                          <-> bytes
//   array, dense part only             <-> list
//   array with an associative part     ->  record (associative keys, then "0", "1", ... for the
//   dense part) anonymous object                   <-> record (dynamic traits, no sealed members)
//   typed object                       <-> record with className (written with sealed members)
//   flex.messaging.io.ArrayCollection  <-> observable list
//   flex.messaging.io.ObjectProxy      <-> observable record
//   xml, xml-document                  ->  text
//   vectors                            ->  list
//   dictionary                         ->  record (keys as text)
// Object, string and trait references are kept per encoder/decoder; records and lists met twice
// (cycles included) are written once and then referenced.

#include "value.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

namespace Amf {

// Whole-object encode and decode of one AMF 3 value, with fresh reference tables.
QByteArray encodeAmf3(const Value &value);
// Returns undefined and sets *error to a clear text when the bytes are not one valid AMF 3 value
// (trailing bytes after the value count as an error).
Value decodeAmf3(const QByteArray &data, QString *error = nullptr);

// How deep lists and records may nest in decoded data.
constexpr int MaxDepth = 256;

} // namespace Amf

// Writes AMF 3 values to a byte buffer. One writer is one set of reference tables: use a fresh
// writer (or reset()) per AMF packet body.
class Amf3Writer
{
public:
    explicit Amf3Writer(QByteArray *out) : m_out(out) {}
    void reset();
    void writeValue(const Value &value);

    void writeU29(quint32 n); // n < 2^29
    void writeDouble(double d);
    void writeStringData(const QString &s); // a string without marker, from the table when seen

private:
    struct Traits
    {
        QString className;
        QStringList sealed;
        bool dynamic = false;
        bool externalizable = false;
    };
    void writeRecord(const Record &record);
    void writeList(const List &list);
    bool writeObjectRef(const void *identity);
    void writeTraits(const Traits &traits);

    QByteArray *m_out;
    static constexpr qsizetype MaxReferencedLength = 256; // longer strings are not referenced
    QHash<QString, int> m_strings;
    int m_stringCount = 0; // strings written in full so far, referenced or not
    QHash<const void *, int> m_objects;
    int m_objectCount = 0;
    QHash<QString, int> m_traits;
    int m_traitCount = 0;
};

// The byte cursor of the two readers: bounds-checked reads over a buffer, with the first error
// kept and every later read refused.
class AmfByteReader
{
public:
    bool ok() const { return m_error.isEmpty(); }
    QString error() const { return m_error; }
    qsizetype position() const { return m_pos; }
    void fail(const QString &text);
    bool readByte(quint8 *b)
    {
        if (!need(1, "a byte"))
            return false;
        *b = quint8(m_data[m_pos++]);
        return true;
    }
    // The value read is not kept (e.g. bytes follow it): cycles it made are freed with the reader.
    void discard() { m_discard = true; }

protected:
    AmfByteReader(const char *format, const char *data, qsizetype size, qsizetype pos)
        : m_format(format), m_data(data), m_size(size), m_pos(pos), m_reserveLeft(ReserveTotal)
    {}
    // Whether n more bytes are there; sets the error naming what was being read when not.
    bool need(qsizetype n, const char *what)
    {
        if (Q_LIKELY(m_error.isEmpty() && n >= 0 && n <= m_size - m_pos))
            return true;
        return refuse(what);
    }
    // How many of count items to reserve room for: never more than the bytes left can hold, and
    // over one whole read never more than ReserveTotal items (longer lists grow as they fill).
    qsizetype reserveFor(qsizetype count);
    static constexpr qsizetype ReserveTotal = 1 << 16;
    // Lists and records that a reference closed a cycle on: named to the cycle collector when the
    // reader goes (kept), or checked at once when the read failed or was discarded.
    void releaseCycles();
    bool refuse(const char *what);
    void noteCycle(const Value &v) { m_cycles.append(v); }

    const char *m_format;
    const char *m_data;
    qsizetype m_size;
    qsizetype m_pos;
    QString m_error;
    qsizetype m_reserveLeft;
    QList<Value> m_cycles;
    bool m_discard = false;
};

// Reads AMF 3 values from a byte buffer. Never reads outside the buffer or allocates from a length
// it has not checked against the bytes left; on bad input it sets an error text and every read
// returns undefined from then on.
class Amf3Reader : public AmfByteReader
{
public:
    Amf3Reader(const char *data, qsizetype size, qsizetype pos = 0);
    ~Amf3Reader();
    void reset(); // empties the reference tables
    Value readValue();
    void setDepth(int depth) { m_depth = depth; }

private:
    struct Traits
    {
        QString className;
        QStringList sealed;
        bool dynamic = false;
        bool externalizable = false;
        bool uniqueSealed = true; // checked once, when the traits are read
    };
    using TraitsPtr = std::shared_ptr<const Traits>;
    friend class Amf0Reader;
    Value readMarked(quint8 marker, int aliasSlot);
    Value readArray(int aliasSlot);
    Value readObject(int aliasSlot);
    Value readExternal(const Traits &traits, int slot);
    Value readVector(quint8 marker);
    Value readDictionary();
    bool readU29(quint32 *n);
    bool readInline(quint32 *h, Value *out);
    bool readDouble(double *d);
    bool readString(QString *s);
    bool readStringBody(quint32 header, QString *s);
    Value objectRef(quint32 index);
    // open: a list or record whose items follow (a reference to it then closes a cycle).
    int addObject(const Value &v, bool open = false);
    // Ends an open object whose deepest item nests `height` levels; fails past Amf::MaxDepth,
    // references included, so no walk over decoded data recurses deeper than that.
    void closeObject(int slot, int height);

    QList<QString> m_strings;
    QList<Value> m_objects;
    QList<int> m_heights;      // per object: how deep it nests, -1 while its items are read
    int m_height = 0;          // how deep the value just read nests
    QList<TraitsPtr> m_traits; // shared: a nested object may add traits while one is in use
    int m_depth = 0;
};
