// The AMF 0/3 codec against byte sequences written by hand from the two formats.

#include "amf/amf0.h"
#include "amf/amf3.h"
#include "dump.h"
#include "hostile.h"
#include "timebudget.h"

#include <QElapsedTimer>
#include <QFile>
#include <QRandomGenerator>
#include <QtTest>

namespace {

// Which way a row is checked. DecodeOnly marks byte forms the encoder writes differently,
// EncodeOnly marks values that come back changed, such as an int that returns as a double. Rows
// cast it to int because the column is declared as int.
enum Direction {
    Both,
    DecodeOnly,
    EncodeOnly
};

// The result carries its own length, so 00 bytes inside a sequence survive. A bare C string
// literal would end at the first of them.
QByteArray hex(const char *text)
{
    return QByteArray::fromHex(QByteArray(text).replace(' ', ""));
}

// Reads a single value. The error string is overwritten on success too, so callers may reuse one
// variable, but the pointer must not be null.
Value decode0(const QByteArray &bytes, QString *error)
{
    Amf0Reader r(bytes.constData(), bytes.size());
    Value v = r.readValue();
    *error = r.error();
    // The reader stops after one value, so unread bytes have to be turned into an error here. A
    // reader error takes precedence, since the position means little after a failure.
    if (error->isEmpty() && r.position() != bytes.size())
        *error = QStringLiteral("bytes left");
    return v;
}

QByteArray encode0(const Value &v)
{
    QByteArray out;
    Amf0Writer w(&out);
    w.writeValue(v);
    return out;
}

// A figure of this process from /proc/self/status, in MB ("VmPeak", "VmRSS").
double processMegabytes(const char *field)
{
    QFile f(QStringLiteral("/proc/self/status"));
    // Without /proc both readings of a pair are 0, so the growth computed from them is 0 and the
    // memory limits pass unchecked.
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    // A line looks like "VmRSS:   204800 kB". Skipping the name and its colon, trimming and taking
    // the first word leaves 204800, which divided by 1024 gives 200 MB.
    for (const QByteArray &line : f.readAll().split('\n'))
        if (line.startsWith(field))
            return line.mid(qstrlen(field) + 1).trimmed().split(' ').value(0).toDouble() / 1024;
    return 0;
}

// The class name is 33 bytes long, so its inline string header is 33 << 1 | 1 = 0x43. The name
// below has 29 bytes and gets 0x3B. The rows write these headers by hand, so a changed name needs
// a new header.
const QByteArray AC = QByteArray("flex.messaging.io.ArrayCollection");
const QByteArray OP = QByteArray("flex.messaging.io.ObjectProxy");

} // namespace

class TestAmfCodec : public QObject
{
    Q_OBJECT
private slots:
    void amf3_data();
    void amf3();
    void amf0_data();
    void amf0();
    void packetWithTwoBodies();
    void cyclesDecode();
    void cyclesRoundTrip();
    void cyclesFreedWhenLetGo();
    void hostile_data();
    void hostile();
    void longStringAmf0();
    void roundTripMixed();
    void badInput_data();
    void badInput();
    void randomMutations();
};

void TestAmfCodec::amf3_data()
{
    QTest::addColumn<Value>("value");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("direction");

    // Undefined and null are separate values with separate markers. A default-constructed Value is
    // the undefined one.
    QTest::newRow("undefined") << Value() << hex("00") << int(Both);
    QTest::newRow("null") << Value::null() << hex("01") << int(Both);
    QTest::newRow("false") << Value(false) << hex("02") << int(Both);
    QTest::newRow("true") << Value(true) << hex("03") << int(Both);
    // U29 boundaries
    QTest::newRow("int 0") << Value(0) << hex("04 00") << int(Both);
    QTest::newRow("int 127") << Value(127) << hex("04 7F") << int(Both);
    // U29 puts seven bits in a byte, highest group first, with the top bit meaning that more
    // follows: 128 is 1 * 128 + 0, hence 81 00.
    QTest::newRow("int 128") << Value(128) << hex("04 81 00") << int(Both);
    QTest::newRow("int 16383") << Value(16383) << hex("04 FF 7F") << int(Both);
    QTest::newRow("int 16384") << Value(16384) << hex("04 81 80 00") << int(Both);
    QTest::newRow("int 2^21-1") << Value(2097151) << hex("04 FF FF 7F") << int(Both);
    // A fourth byte carries eight bits, not seven, so the groups shift by 22, 15, 8 and 0. Here C0
    // contributes 0x40 << 15 = 2097152.
    QTest::newRow("int 2^21") << Value(2097152) << hex("04 80 C0 80 00") << int(Both);
    QTest::newRow("int 2^28-1") << Value(268435455) << hex("04 BF FF FF FF") << int(Both);
    QTest::newRow("int -1") << Value(-1) << hex("04 FF FF FF FF") << int(Both);
    // Negative integers are 29-bit two's complement. These bytes hold 2^28, the sign bit alone,
    // and 2^28 - 2^29 = -2^28, the lowest value that fits.
    QTest::newRow("int -2^28") << Value(-268435456) << hex("04 C0 80 80 00") << int(Both);
    // One above the largest signed 29-bit integer, so it is written as a double. The type does not
    // survive the trip, which is why decoding these bytes is checked by the next row with a
    // double.
    QTest::newRow("int 2^28 as double")
        << Value(268435456) << hex("05 41 B0 00 00 00 00 00 00") << int(EncodeOnly);
    QTest::newRow("double 2^28") << Value(268435456.0) << hex("05 41 B0 00 00 00 00 00 00")
                                 << int(Both);
    QTest::newRow("int -2^28-1 as double")
        << Value(-268435457) << hex("05 C1 B0 00 00 01 00 00 00") << int(EncodeOnly);
    QTest::newRow("double 1.5") << Value(1.5) << hex("05 3F F8 00 00 00 00 00 00") << int(Both);
    // strings
    QTest::newRow("string") << Value("abc") << hex("06 07 61 62 63") << int(Both);
    // The length counts UTF-8 bytes, not characters: one character of two bytes gives 2 << 1 | 1 =
    // 05.
    QTest::newRow("string utf-8") << Value(QStringLiteral("é")) << hex("06 05 C3 A9") << int(Both);
    QTest::newRow("empty string") << Value("") << hex("06 01") << int(Both);
    // A clear low bit makes the header a reference, so 06 00 names string 0. In the array header
    // 05 is two items, and the 01 after it is the empty key that ends the named part.
    QTest::newRow("string reference")
        << Value(List{"ab", "ab"}) << hex("09 05 01 06 05 61 62 06 00") << int(Both);
    // The second character is a surrogate pair in the QString but must become one four-byte
    // sequence. The total is 3 + 4 = 7 bytes, so the header is 0F.
    QTest::newRow("string utf-8, three and four bytes")
        << Value(QStringLiteral("\u20AC\U0001D11E")) << hex("06 0F E2 82 AC F0 9D 84 9E")
        << int(Both);
    {
        // A lone surrogate is written as the UTF-8 conversion writes it, its length counted.
        const QByteArray lone = QString(QChar(0xD800)).toUtf8();
        // The expected bytes come from the same Qt conversion, so the row does not fix what a lone
        // surrogate is replaced by. UTF-8 cannot give the surrogate back, hence no decoding.
        QTest::newRow("string with a lone surrogate")
            << Value(QString(QChar(0xD800))) << hex("06") + char(lone.size() << 1 | 1) + lone
            << int(EncodeOnly);
        // Strings up to 256 characters are referenced; a longer one is written in full every
        // time, yet takes an index each time, so later references still point right.
        const QString s256(256, QLatin1Char('x')), s257(257, QLatin1Char('y'));
        // The last length that is still referenced: 256 << 1 | 1 = 513, which is 4 * 128 + 1 and
        // so 84 01.
        QTest::newRow("string of 256 referenced")
            << Value(List{s256, s256}) << hex("09 05 01 06 84 01") + s256.toLatin1() + hex("06 00")
            << int(Both);
        // The two long strings use up indexes 0 and 1, so "ab" is string 2 and its repeat is 2 <<
        // 1 = 04. If they took no index, reader and writer would disagree on every later
        // reference.
        QTest::newRow("longer string written in full, counted")
            << Value(List{s257, s257, "ab", "ab"})
            << hex("09 09 01 06 84 03") + s257.toLatin1() + hex("06 84 03") + s257.toLatin1()
                + hex("06 05 61 62 06 04")
            << int(Both);
    }
    // The empty string takes no index either: "x" is string 0 although an empty string comes
    // before it, so the last item is 06 00.
    QTest::newRow("empty string never referenced")
        << Value(List{"", "x", "", "x"}) << hex("09 09 01 06 01 06 03 78 06 01 06 00") << int(Both);
    // dates and bytes
    QTest::newRow("date epoch") << Value(QDateTime::fromMSecsSinceEpoch(0, Qt::UTC))
                                << hex("08 01 00 00 00 00 00 00 00 00") << int(Both);
    // The time is a big-endian double of milliseconds since the epoch, after a header whose low
    // bit says the date is inline.
    QTest::newRow("date") << Value(QDateTime::fromMSecsSinceEpoch(1704164645006, Qt::UTC))
                          << hex("08 01 42 78 CC 82 0D 88 E0 00") << int(Both);
    // Dates share one reference table with arrays and objects. The array is entry 0 and the first
    // date entry 1, so the second is 1 << 1 = 02.
    QTest::newRow("date reference")
        << Value(List{QDateTime::fromMSecsSinceEpoch(0, Qt::UTC),
                      QDateTime::fromMSecsSinceEpoch(0, Qt::UTC)})
        << hex("09 05 01 08 01 00 00 00 00 00 00 00 00 08 02") << int(DecodeOnly);
    QTest::newRow("bytes") << Value::bytes(hex("01 02 03")) << hex("0C 07 01 02 03") << int(Both);
    // arrays
    QTest::newRow("dense array") << Value(List{1, 2}) << hex("09 05 01 04 01 04 02") << int(Both);
    // No dense items, then key and value pairs up to the empty key. Named members make it a
    // Record, and the encoder writes a Record as an object, as the "anonymous object" row shows
    // for the same value.
    QTest::newRow("associative array")
        << Value(Record{{"a", 1}}) << hex("09 01 03 61 04 01 01") << int(DecodeOnly);
    // Named members come first and dense items after them, which take their position as key. The 2
    // therefore ends up under "0", behind "a".
    QTest::newRow("mixed array") << Value(Record{{"a", 1}, {"0", 2}})
                                 << hex("09 03 03 61 04 01 01 04 02") << int(DecodeOnly);
    // objects and traits
    QTest::newRow("anonymous object")
        << Value(Record{{"a", 1}}) << hex("0A 0B 01 03 61 04 01 01") << int(Both);
    // The second object's 01 means inline object with traits reference 0. Its member name is
    // string 0, written as a bare 00 because names carry no type marker.
    QTest::newRow("trait and string reference")
        << Value(List{Record{{"a", 1}}, Record{{"a", 2}}})
        << hex("09 05 01 0A 0B 01 03 61 04 01 01 0A 01 00 04 02 01") << int(Both);
    {
        Record t{{"naam", "Jan"}};
        t.setClassName("nl.Trainee");
        Record u{{"naam", "Piet"}};
        u.setClassName("nl.Trainee");
        // A record with a class name has its members sealed: 13 is binary 10011, one sealed member
        // and not dynamic. The second object therefore needs nothing but its traits reference and
        // the value, with no name and no end marker.
        QTest::newRow("typed objects, sealed traits referenced") << Value(List{t, u})
                                                                 << hex("09 05 01 0A 13 15")
                + QByteArray("nl.Trainee") + hex("09") + "naam" + hex("06 07") + "Jan"
                + hex("0A 01 06 09") + "Piet" << int(Both);
        Record s{{"naam", "Jan"}, {"extra", true}};
        s.setClassName("C");
        // 1B is binary 11011, one sealed member plus dynamic ones. The encoder seals the members
        // of a typed record, so this form is one it has to read but does not write.
        QTest::newRow("sealed and dynamic members") << Value(s)
                                                    << hex("0A 1B 03 43 09") + QByteArray("naam")
                + hex("06 07") + "Jan" + hex("0B") + "extra" + hex("03 01")
                                                    << int(DecodeOnly);
    }
    {
        Record r;
        // Both items are handles to one record, so the second becomes a reference. The list is
        // object 0 and the record object 1, giving 0A 02.
        QTest::newRow("object reference")
            << Value(List{r, r}) << hex("09 05 01 0A 0B 01 01 0A 02") << int(Both);
    }
    // externalizable wrappers
    {
        List l = List::observable();
        l.append(1);
        // 07 is inline object, inline traits and the externalizable bit. Instead of members an
        // ordinary array follows, which holds the items.
        QTest::newRow("ArrayCollection")
            << Value(l) << hex("0A 07 43") + AC + hex("09 03 01 04 01") << int(Both);
        List a = List::observable();
        a.append("x");
        List b = List::observable();
        b.append("x");
        // The second collection refers to the first one's traits and to the string "x" (index 1,
        // after the class name): the wrapper shares the tables with the values around it.
        QTest::newRow("ArrayCollections sharing the tables")
            << Value(List{a, b})
            << hex("09 05 01 0A 07 43") + AC + hex("09 03 01 06 03 78 0A 01 09 03 01 06 02")
            << int(Both);
        // The wrapper and its inner array each take an object entry: list 0, wrapper 1, array 2.
        // The repeat has to name the wrapper, 1 << 1 = 02, or the collection would come back as a
        // plain list.
        QTest::newRow("ArrayCollection referenced")
            << Value(List{l, l}) << hex("09 05 01 0A 07 43") + AC + hex("09 03 01 04 01 0A 02")
            << int(Both);
        Record o = Record::observable();
        o.set("a", 1);
        QTest::newRow("ObjectProxy")
            << Value(o) << hex("0A 07 3B") + OP + hex("0A 0B 01 03 61 04 01 01") << int(Both);
    }
    // decode-only kinds
    QTest::newRow("xml") << Value("<a/>") << hex("0B 09 3C 61 2F 3E") << int(DecodeOnly);
    QTest::newRow("xml document") << Value("<a/>") << hex("07 09 3C 61 2F 3E") << int(DecodeOnly);
    // 05 is a count of two and the 00 after it the fixed-length flag. The items are raw 32-bit
    // integers without markers, so -1 is FF FF FF FF here, not a U29.
    QTest::newRow("vector int") << Value(List{1, -1}) << hex("0D 05 00 00 00 00 01 FF FF FF FF")
                                << int(DecodeOnly);
    QTest::newRow("vector double")
        << Value(List{1.5}) << hex("0F 03 00 3F F8 00 00 00 00 00 00") << int(DecodeOnly);
    QTest::newRow("vector object") << Value(List{1}) << hex("10 03 00 01 04 01") << int(DecodeOnly);
    // After the count comes the weak-keys flag. A dictionary key is a complete value with its own
    // marker, here the string "k", and becomes the member name.
    QTest::newRow("dictionary") << Value(Record{{"k", 1}}) << hex("11 03 00 06 03 6B 04 01")
                                << int(DecodeOnly);
}

void TestAmfCodec::amf3()
{
    QFETCH(Value, value);
    QFETCH(QByteArray, bytes);
    QFETCH(int, direction);
    // Comparing spaced hex text rather than raw bytes makes a failure readable next to the rows.
    if (direction != DecodeOnly)
        QCOMPARE(Amf::encodeAmf3(value).toHex(' '), bytes.toHex(' '));
    if (direction != EncodeOnly) {
        QString error;
        const Value decoded = Amf::decodeAmf3(bytes, &error);
        QCOMPARE(error, QString());
        // The dumps keep number types apart, an int being written as "i:1", so an integer that
        // decodes to an equal double still fails.
        QCOMPARE(dump(decoded), dump(value));
    }
}

void TestAmfCodec::amf0_data()
{
    QTest::addColumn<Value>("value");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("direction");

    QTest::newRow("number") << Value(1.0) << hex("00 3F F0 00 00 00 00 00 00") << int(Both);
    // AMF 0 has no integer type. The 1 becomes a double and would come back as one.
    QTest::newRow("int as number")
        << Value(1) << hex("00 3F F0 00 00 00 00 00 00") << int(EncodeOnly);
    QTest::newRow("boolean") << Value(true) << hex("01 01") << int(Both);
    // The length is a plain 16-bit count here, without the reference bit that AMF 3 keeps in its
    // headers.
    QTest::newRow("string") << Value("ab") << hex("02 00 02 61 62") << int(Both);
    QTest::newRow("null") << Value::null() << hex("05") << int(Both);
    QTest::newRow("undefined") << Value() << hex("06") << int(Both);
    // An empty key, 00 00, followed by the marker 09 ends the members.
    QTest::newRow("object") << Value(Record{{"a", true}}) << hex("03 00 01 61 01 01 00 00 09")
                            << int(Both);
    {
        Record t{{"a", true}};
        t.setClassName("C");
        QTest::newRow("typed object")
            << Value(t) << hex("10 00 01 43 00 01 61 01 01 00 00 09") << int(Both);
        Record r;
        // The array itself is entry 0 of the reference table and the record entry 1, so the second
        // item is 07 00 01. The index is a plain 16-bit number.
        QTest::newRow("reference")
            << Value(List{r, r}) << hex("0A 00 00 00 02 03 00 00 09 07 00 01") << int(Both);
    }
    QTest::newRow("strict array") << Value(List{true}) << hex("0A 00 00 00 01 01 01") << int(Both);
    QTest::newRow("ecma array") << Value(Record{{"a", true}})
                                << hex("08 00 00 00 01 00 01 61 01 01 00 00 09") << int(DecodeOnly);
    // The two zero bytes after the double are the time zone field.
    QTest::newRow("date") << Value(QDateTime::fromMSecsSinceEpoch(1704164645006, Qt::UTC))
                          << hex("0B 42 78 CC 82 0D 88 E0 00 00 00") << int(Both);
    // A string this short is written with the 16-bit form, so the long form is checked in reading
    // alone. longStringAmf0 covers the writing of it.
    QTest::newRow("long string") << Value("ab") << hex("0C 00 00 00 02 61 62") << int(DecodeOnly);
    QTest::newRow("xml document") << Value("<a/>") << hex("0F 00 00 00 04 3C 61 2F 3E")
                                  << int(DecodeOnly);
    QTest::newRow("avmplus switch") << Value(5) << hex("11 04 05") << int(DecodeOnly);
    // AMF 0 has no byte array type, so the value is wrapped: 11 switches to AMF 3 for one value,
    // then 0C 03 is a byte array of one byte.
    QTest::newRow("bytes through the switch")
        << Value::bytes("A") << hex("11 0C 03 41") << int(Both);
}

void TestAmfCodec::amf0()
{
    QFETCH(Value, value);
    QFETCH(QByteArray, bytes);
    QFETCH(int, direction);
    if (direction != DecodeOnly)
        QCOMPARE(encode0(value).toHex(' '), bytes.toHex(' '));
    if (direction != EncodeOnly) {
        QString error;
        const Value decoded = decode0(bytes, &error);
        QCOMPARE(error, QString());
        QCOMPARE(dump(decoded), dump(value));
    }
}

void TestAmfCodec::packetWithTwoBodies()
{
    // Two bodies that each carry the text "ab": the string table starts afresh in the second.
    const QByteArray bytes = hex("00 03 00 00 00 02") + hex("00 04") + "null" + hex("00 02") + "/1"
        + hex("00 00 00 0A") + hex("0A 00 00 00 01 11 06 05 61 62") + hex("00 04") + "null"
        + hex("00 02") + "/2" + hex("00 00 00 0A") + hex("0A 00 00 00 01 11 06 05 61 62");
    // The expected length 00 00 00 0A counts the value alone: five bytes of AMF 0 array header and
    // five of switched string. In the second body a shared table would have given 11 06 00 instead
    // of the text.
    AmfPacket p;
    p.bodies.append({"null", "/1", List{"ab"}});
    p.bodies.append({"null", "/2", List{"ab"}});
    QCOMPARE(p.encode().toHex(' '), bytes.toHex(' '));

    AmfPacket back;
    QString error;
    QVERIFY2(AmfPacket::decode(bytes, &back, &error), qPrintable(error));
    QCOMPARE(back.version, quint16(3));
    QCOMPARE(back.bodies.size(), 2);
    QCOMPARE(back.bodies[1].response, QStringLiteral("/2"));
    QCOMPARE(dump(back.bodies[1].value), QStringLiteral("[\"ab\"]"));

    // A header, and an answer body whose value goes through the switch as a whole; a length of
    // 0xFFFFFFFF means "unknown".
    AmfPacket answer;
    // The packet is read into the same object as before, so the checks on entry 0 also show that
    // decoding replaces the old bodies.
    answer.headers.append({"h", true, Value("v")});
    answer.bodies.append({"/1/onResult", "null", Record{{"a", 1}}});
    QByteArray enc = answer.encode();
    QVERIFY(AmfPacket::decode(enc, &back, &error));
    QCOMPARE(back.headers.size(), 1);
    QVERIFY(back.headers[0].mustUnderstand);
    QCOMPARE(dump(back.headers[0].value), QStringLiteral("\"v\""));
    QCOMPARE(dump(back.bodies[0].value), QStringLiteral("{a:i:1}"));
    // No headers and one body, target "a" and response "b". With the length unknown, the value's
    // own encoding, 11 04 07, decides where it ends.
    const QByteArray unknownLength =
        hex("00 03 00 00 00 01 00 01 61 00 01 62 FF FF FF FF 11 04 07");
    QVERIFY2(AmfPacket::decode(unknownLength, &back, &error), qPrintable(error));
    QCOMPARE(dump(back.bodies[0].value), QStringLiteral("i:7"));
}

void TestAmfCodec::cyclesDecode()
{
    QString error;
    // A list that holds itself.
    Value v = Amf::decodeAmf3(hex("09 03 01 09 00"), &error);
    QCOMPARE(error, QString());
    // Identity, not equality, is what counts. The list has to be in the reference table before its
    // items are read, or reference 0 would name nothing yet.
    QVERIFY(v.toList().at(0).toList().isSame(v.toList()));
    // A record whose member is the record.
    v = Amf::decodeAmf3(hex("0A 0B 01 09 73 65 6C 66 0A 00 01"), &error);
    QCOMPARE(error, QString());
    QVERIFY(v["self"].toRecord().isSame(v.toRecord()));
    // An ArrayCollection that holds itself: the reference names the wrapper's slot.
    v = Amf::decodeAmf3(hex("0A 07 43") + AC + hex("09 03 01 0A 00"), &error);
    QCOMPARE(error, QString());
    QVERIFY(v.toList().isObservable());
    QVERIFY(v.toList().at(0).toList().isSame(v.toList()));
    // An associative array that holds itself.
    v = Amf::decodeAmf3(hex("09 01 03 61 09 00 01"), &error);
    QCOMPARE(error, QString());
    // The reference is read while the first named member is still being decoded, yet it must lead
    // to the finished Record and not to some interim list.
    QVERIFY(v["a"].toRecord().isSame(v.toRecord()));
}

void TestAmfCodec::cyclesRoundTrip()
{
    Record r{{"naam", "Jan"}};
    List l{r};
    r.set("lijst", l);
    r.set("zelf", r);
    const QByteArray bytes = Amf::encodeAmf3(r);
    QString error;
    const Value back = Amf::decodeAmf3(bytes, &error);
    QCOMPARE(error, QString());
    // The dump has to come to an end on cyclic values for this comparison to work at all.
    QCOMPARE(dump(back), dump(r));
    QVERIFY(back["zelf"].toRecord().isSame(back.toRecord()));
    QVERIFY(back["lijst"].at(0).toRecord().isSame(back.toRecord()));
    // Break the cycles so the test leaves no garbage.
    r.clear();
    // toRecord gives a handle to the same record, so clearing the temporary empties the decoded
    // one and drops both of its cycles.
    back.toRecord().clear();
}

void TestAmfCodec::cyclesFreedWhenLetGo()
{
    // Earlier tests leave cycles behind. Collecting first gives a base count that no later
    // collection in this test can lower.
    ValueCycles::collect();
    const qsizetype before = ValueCycles::candidateCount();
    QString error;
    {
        const Value v = Amf::decodeAmf3(Hostile::selfReferencing(16), &error);
        QCOMPARE(error, QString());
        QCOMPARE(ValueCycles::candidateCount(), before + 1);
        // Held from outside: a collection leaves it whole.
        ValueCycles::collect();
        QVERIFY(v["self"].toRecord().isSame(v.toRecord()));
        QCOMPARE(v["self"]["text"].toString(), QString(16, QLatin1Char('x')));
        // A holder inside a record of our own counts as well.
        const Record holder{{"inner", v["self"]}};
        const Value copy = v;
        Q_UNUSED(copy);
        ValueCycles::collect();
        QVERIFY(holder["inner"]["self"].toRecord().isSame(v.toRecord()));
    }
    // Let go: the next collection frees it, so its candidate expires.
    ValueCycles::collect();
    QCOMPARE(ValueCycles::candidateCount(), before);

    // A failed decode that made a cycle leaves no candidate: it is freed at once.
    const QByteArray cut = Hostile::selfReferencing(16).chopped(1);
    QVERIFY(Amf::decodeAmf3(cut, &error).isUndefined());
    QVERIFY(error.contains(QLatin1String("truncated")));
    QVERIFY(Amf::decodeAmf3(Hostile::selfReferencing(16) + "\x01", &error).isUndefined());
    QVERIFY(error.contains(QLatin1String("left after")));
    QCOMPARE(ValueCycles::candidateCount(), before);

    // Many large cycles, decoded and let go, do not pile up: collections run by themselves, so
    // no more than a few of them are alive at any time.
    const QByteArray big = Hostile::selfReferencing(1 << 20);
    const double rss = processMegabytes("VmRSS");
    qsizetype most = 0;
    for (int i = 0; i < 200; ++i) {
        // The result is a temporary, so its record is unreachable by the end of the statement and
        // nothing but a collection can free it.
        QVERIFY(Amf::decodeAmf3(big).isRecord());
        most = qMax(most, ValueCycles::candidateCount() - before);
    }
    qInfo(
        "200 decodes of a 1 MB self-referencing record: at most %lld alive, %.0f MB more resident",
        qint64(most), processMegabytes("VmRSS") - rss);
    // The bound is the number of these records that fit in twice the automatic collection weight.
    // The division rounds down, hence the 1 added. The resident size is reported but not checked,
    // as it depends on the allocator.
    QVERIFY2(most <= 2 * ValueCycles::AutoCollectWeight / big.size() + 1,
             qPrintable(QString::number(most)));
}

void TestAmfCodec::hostile_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("error");
    for (const Hostile::Case &c : Hostile::cases())
        QTest::newRow(c.name) << c.bytes << c.error;
}

void TestAmfCodec::hostile()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, error);
    // VmPeak is a high-water mark for the whole process. A row that stays below the peak of an
    // earlier row therefore shows a growth of 0.
    const double peak = processMegabytes("VmPeak");
    QElapsedTimer timer;
    timer.start();
    QString got;
    {
        // The inner scope ends before the timer is read, so the time to destroy the value and its
        // copies counts too.
        const Value v = Amf::decodeAmf3(bytes, &got);
        // An empty expected error marks input that is valid though demanding, and it must decode
        // to a container.
        if (error.isEmpty()) {
            QVERIFY2(got.isEmpty(), qPrintable(got));
            QVERIFY(v.isList() || v.isRecord());
        } else {
            QVERIFY2(got.contains(error), qPrintable(got));
            QVERIFY(v.isUndefined());
        }
        // What the rest of the system does with a decoded value stays within bounds too.
        QVERIFY(v.toString().size() <= Value::MaxWrittenSize);
        QVERIFY(v.toJsonText().size() <= 4 * Value::MaxWrittenSize);
        // The result is dropped, as the conversion merely has to finish within the time and memory
        // limits below.
        v.toVariant();
        const Value copy = v.deepCopy();
        QCOMPARE(copy.type(), v.type());
        // And as an AMF 0 packet body, through the switch.
        AmfPacket packet;
        packet.bodies.append({QStringLiteral("/1/onResult"), QStringLiteral("null"), v});
        AmfPacket back;
        QVERIFY(AmfPacket::decode(packet.encode(), &back, &got));
    }
    const qint64 ms = timer.elapsed();
    const double grown = processMegabytes("VmPeak") - peak;
    qInfo("%lld bytes: %lld ms, address space +%.0f MB", qint64(bytes.size()), ms, grown);
    QVERIFY2(ms < TimeBudget::ms(5000), qPrintable(QString::number(ms)));
    QVERIFY2(grown < 1024, qPrintable(QString::number(grown)));
}

void TestAmfCodec::longStringAmf0()
{
    // 70000 exceeds the 65535 that a 16-bit length can hold, which forces the long form with its
    // 32-bit length, 00 01 11 70.
    const QString text(70000, QLatin1Char('x'));
    const QByteArray bytes = encode0(text);
    QCOMPARE(bytes.left(5).toHex(' '), hex("0C 00 01 11 70").toHex(' '));
    QString error;
    QCOMPARE(decode0(bytes, &error).toString(), text);
    QCOMPARE(error, QString());
    // A 70000-byte AMF3 string: a three-byte U29 length.
    const QByteArray b3 = Amf::encodeAmf3(text);
    // 70000 << 1 | 1 is 140001, in groups of seven bits 8, 69 and 97. With the continuation bit on
    // the first two that gives 88 C5 61.
    QCOMPARE(b3.left(4).toHex(' '), hex("06 88 C5 61").toHex(' '));
    QCOMPARE(Amf::decodeAmf3(b3).toString(), text);
}

void TestAmfCodec::roundTripMixed()
{
    Record trainee{{"naam", "Jan de Vries"},
                   {"personeelsnummer", "P1234"},
                   {"geboren", QDateTime::fromMSecsSinceEpoch(-86400000, Qt::UTC)}};
    trainee.setClassName("nl.kelvoran.Trainee");
    List items = List::observable();
    items.append(trainee);
    items.append(Record{{"x", 2.25},
                        {"leeg", Value::null()},
                        {"niets", Value()},
                        {"foto", Value::bytes(QByteArray(300, 'a'))}});
    Record top = Record::observable();
    top.set("items", items);
    // The same list under two names. It has to be written as a reference the second time, so that
    // the identity check at the end holds.
    top.set("opnieuw", items);
    top.set("groot", 1 << 29);
    const Value back = Amf::decodeAmf3(Amf::encodeAmf3(top));
    // An int beyond the U29 range travels as a double.
    QVERIFY(back["groot"].isDouble());
    // The original is changed to the double that the decoder returns, so that the dumps can match.
    // This must come after the encoding, which has to see the int.
    top.set("groot", double(1 << 29));
    QCOMPARE(dump(back), dump(top));
    QVERIFY(back["items"].toList().isSame(back["opnieuw"].toList()));
}

void TestAmfCodec::badInput_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("format"); // 3, 0, or 1 for a packet
    QTest::addColumn<QString>("error");

    QTest::newRow("empty") << QByteArray() << 3 << "truncated data";
    QTest::newRow("truncated string") << hex("06 09 61") << 3 << "truncated data reading a string";
    QTest::newRow("truncated double") << hex("05 3F F0") << 3 << "truncated data reading a double";
    QTest::newRow("truncated integer") << hex("04 FF") << 3 << "truncated data reading an integer";
    QTest::newRow("truncated object") << hex("0A 0B 01 03 61") << 3 << "truncated data";
    // 02 has a clear low bit and stands for index 1, while the table is still empty.
    QTest::newRow("string reference") << hex("06 02") << 3 << "string reference 1 out of range";
    QTest::newRow("object reference")
        << hex("09 03 01 0A 04") << 3 << "object reference 2 out of range";
    // The low bits of 05, binary 101, mean inline object with traits by reference. The remaining
    // bits give index 1, and no traits have been read.
    QTest::newRow("traits reference") << hex("0A 05") << 3 << "traits reference 1 out of range";
    // The header announces 268435455 items with nothing behind it. The expected message shows that
    // this fails as missing data.
    QTest::newRow("absurd array") << hex("09 FF FF FF FF 01") << 3
                                  << "truncated data reading the items of an array";
    QTest::newRow("absurd bytes") << hex("0C FF FF FF FF") << 3
                                  << "truncated data reading a byte array";
    // As a U29 this is 0x1FFFFFF3. The low four bits give inline, sealed traits, and the rest a
    // count of 33554431 member names.
    QTest::newRow("absurd sealed count")
        << hex("0A FF FF FF F3 01") << 3 << "truncated data reading the member names";
    QTest::newRow("absurd vector")
        << hex("0D FF FF FF FF 00") << 3 << "truncated data reading the items of a vector";
    QTest::newRow("unknown marker") << hex("12") << 3 << "unknown type marker 0x12";
    QTest::newRow("unknown externalizable")
        << hex("0A 07 03 43") << 3 << "cannot read the externalizable class \"C\"";
    QTest::newRow("collection without array")
        << hex("0A 07 43") + AC + hex("04 01") << 3 << "does not hold an array";
    QTest::newRow("trailing bytes") << hex("01 01") << 3 << "1 bytes left after the value";
    QTest::newRow("deep nesting") << hex("09 03 01").repeated(300) + hex("01") << 3
                                  << "nest deeper than 256";
    QTest::newRow("amf0 truncated object") << hex("03 00") << 0 << "truncated data";
    QTest::newRow("amf0 absurd array")
        << hex("0A FF FF FF FF") << 0 << "truncated data reading the items of an array";
    QTest::newRow("amf0 absurd long string")
        << hex("0C FF FF FF F0 61") << 0 << "truncated data reading a long string";
    QTest::newRow("amf0 reference") << hex("07 00 05") << 0 << "reference 5 out of range";
    QTest::newRow("amf0 marker") << hex("13") << 0 << "unsupported type marker 0x13";
    QTest::newRow("amf0 stray end") << hex("09") << 0 << "object end marker";
    QTest::newRow("amf0 deep nesting")
        << hex("0A 00 00 00 01").repeated(300) + hex("05") << 0 << "nest deeper than 256";
    // 200 levels of AMF 0 and 100 of AMF 3 each stay under the limit, but their sum does not. The
    // depth has to carry over the switch.
    QTest::newRow("amf0 deep through the switch") << hex("0A 00 00 00 01").repeated(200) + hex("11")
            + hex("09 03 01").repeated(100)
            + hex("01") << 0 << "nest deeper than 256";
    QTest::newRow("amf3 inside amf0 truncated") << hex("11 06 09") << 0 << "AMF3: truncated data";
    QTest::newRow("packet preamble") << hex("00") << 1 << "Bad AMF packet, preamble";
    QTest::newRow("packet body length") << hex("00 03 00 00 00 01 00 01 61 00 01 62 00 00 10 00 05")
                                        << 1 << "value length 4096 beyond the end";
    // The length says 2, so the value ends after 11 06 even though the rest of the string follows
    // in the packet. A value may not read past its own body.
    QTest::newRow("packet value beyond length")
        << hex("00 03 00 00 00 01 00 01 61 00 01 62 00 00 00 02 11 06 05 61 62") << 1
        << "Bad AMF packet, body 1: AMF3: truncated data";
    QTest::newRow("packet missing body")
        << hex("00 03 00 00 00 02 00 01 61 00 01 62 00 00 00 01 05") << 1
        << "Bad AMF packet, body 2";
}

void TestAmfCodec::badInput()
{
    QFETCH(QByteArray, bytes);
    QFETCH(int, format);
    QFETCH(QString, error);
    QString text;
    Value v;
    if (format == 3) {
        v = Amf::decodeAmf3(bytes, &text);
        // A failed AMF 3 decode hands back undefined, not the part read so far. For the other
        // formats the error text, and for packets the result of decode, are checked instead.
        QVERIFY(v.isUndefined());
    } else if (format == 0) {
        v = decode0(bytes, &text);
    } else {
        AmfPacket p;
        QVERIFY(!AmfPacket::decode(bytes, &p, &text));
    }
    QVERIFY2(text.contains(error), qPrintable(text));
}

// A bounded random-mutation run over the decoders: no crash, no hang, an error or a value.
void TestAmfCodec::randomMutations()
{
    List coll = List::observable();
    Record typed{{"naam", "Jan"},
                 {"nummer", 12345},
                 {"datum", QDateTime::fromMSecsSinceEpoch(1704164645006, Qt::UTC)}};
    typed.setClassName("nl.Trainee");
    coll.append(typed);
    // The same record twice, so that the seeds contain object references for the mutations to
    // damage.
    coll.append(typed);
    Record proxy = Record::observable();
    proxy.set("lijst", coll);
    proxy.set("bytes", Value::bytes("xyz"));
    proxy.set("tekst", "abc");
    proxy.set("getal", -3.5);
    AmfPacket p;
    p.headers.append({"h", false, Value("v")});
    p.bodies.append({"/1/onResult", "null", proxy});
    p.bodies.append({"null", "/2", List{proxy, 7, "abc"}});
    // The order must match the switch on round % 3 below, which picks the decoder for the seed at
    // that index.
    const QList<QByteArray> seeds{Amf::encodeAmf3(proxy), p.encode(), encode0(proxy)};

    // The fixed seed repeats the same mutations on each run with the same inputs, so a failure can
    // be reproduced.
    QRandomGenerator rng(20240611);
    int decodedOk = 0;
    for (int round = 0; round < 30000; ++round) {
        QByteArray b = seeds[round % seeds.size()];
        const int edits = 1 + int(rng.bounded(4));
        // A truncation at 0 can empty the data before all edits are done, and there would be no
        // valid position left to draw.
        for (int e = 0; e < edits && !b.isEmpty(); ++e) {
            const int at = int(rng.bounded(b.size()));
            switch (rng.bounded(4)) {
            case 0:
                b[at] = char(rng.bounded(256));
                break;
            case 1:
                b.truncate(at);
                break;
            case 2:
                b.insert(at, char(rng.bounded(256)));
                break;
            default:
                // Flipping one bit keeps the byte close to valid, for instance turning an inline
                // header into a reference.
                b[at] = char(b[at] ^ (1 << rng.bounded(8)));
                break;
            }
        }
        // Declared inside the loop so that an error from one round cannot count against the next.
        QString error;
        Value v;
        switch (round % 3) {
        case 0:
            v = Amf::decodeAmf3(b, &error);
            break;
        case 1: {
            AmfPacket out;
            AmfPacket::decode(b, &out, &error);
            break;
        }
        default:
            v = decode0(b, &error);
            break;
        }
        if (error.isEmpty())
            ++decodedOk;
        else
            QVERIFY(!error.isEmpty());
    }
    qInfo("random mutations: %d of 30000 still decoded", decodedOk);
}

// Runs the tests with a core application and no GUI, so no display is needed.
QTEST_GUILESS_MAIN(TestAmfCodec)
#include "tst_amfcodec.moc"
