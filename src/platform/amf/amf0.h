#pragma once

// AMF 0 and the AMF packet (the envelope of a remoting request or answer).
//
// AMF 0 mapping: number <-> double (ints are written as numbers), boolean, string and long string
// <-> text, object <-> record, typed object <-> record with className, ECMA array -> record,
// strict array <-> list, date <-> date, null, undefined, XML document -> text, and the avmplus
// switch (0x11) to one AMF 3 value. Bytes, which AMF 0 cannot hold, are written through the switch.

#include "amf3.h"

#include <QByteArray>
#include <QList>
#include <QString>

class Amf0Writer
{
public:
    explicit Amf0Writer(QByteArray *out) : m_out(out), m_amf3(out) {}
    void reset();                        // empties both reference tables
    void writeValue(const Value &value); // native AMF 0
    void writeAmf3(const Value &value);  // the avmplus switch and one AMF 3 value
    void writeU16(quint16 n);
    void writeU32(quint32 n);
    void writeShortString(const QString &s); // u16 length and UTF-8, without marker

private:
    void writeProperties(const Record &record);
    QByteArray *m_out;
    Amf3Writer m_amf3;
    QHash<const void *, int> m_objects;
    int m_objectCount = 0;
};

class Amf0Reader : public AmfByteReader
{
public:
    Amf0Reader(const char *data, qsizetype size, qsizetype pos = 0);
    ~Amf0Reader();
    void reset(); // empties both reference tables
    Value readValue();
    bool readU8(quint8 *n) { return readByte(n); }
    bool readU16(quint16 *n);
    bool readU32(quint32 *n);
    bool readShortString(QString *s);
    void seek(qsizetype pos) { m_pos = pos; }
    void setError(const QString &text)
    {
        if (m_error.isEmpty())
            m_error = text;
    }

private:
    Value readMarked(quint8 marker);
    bool readProperties(Record record, int *height);
    bool readUtf8(qsizetype len, QString *s, const char *what);

    QList<Value> m_objects;
    QList<int> m_heights; // per object: how deep it nests, -1 while its items are read
    int m_height = 0;     // how deep the value just read nests
    Amf3Reader m_amf3;
    int m_depth = 0;
};

struct AmfHeader
{
    QString name;
    bool mustUnderstand = false;
    Value value;
};

struct AmfBody
{
    QString target;   // "Service.operation", "null", or "/1/onResult" in an answer
    QString response; // "/1" in a request, "null" in an answer
    Value value;
};

// An AMF packet. With version 3 a list value is written as an AMF 0 strict array whose items go
// through the avmplus switch (the form of a call's arguments); any other value goes through the
// switch as a whole (the form of an answer). Version 0 writes native AMF 0. Reference tables are
// fresh for every header and every body.
struct AmfPacket
{
    quint16 version = 3;
    QList<AmfHeader> headers;
    QList<AmfBody> bodies;

    QByteArray encode() const;
    // Returns false and sets *error on bad input; never reads outside data.
    static bool decode(const QByteArray &data, AmfPacket *packet, QString *error);
};
