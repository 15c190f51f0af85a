// Objects built from their traits in one go: repeated member names, traits shared by reference
// between objects, records past the size where a key index is kept.

#include "amf/amf3.h"

#include <QtTest>

namespace {

QByteArray str(const QByteArray &s)
{
    return char((s.size() << 1) | 1) + s;
}
QByteArray integer(int i)
{
    return QByteArray("\x04") + char(i);
} // 0..127
QByteArray u29(int n) // below 2^14
{
    return n < 0x80 ? QByteArray(1, char(n))
                    : QByteArray(1, char(0x80 | (n >> 7))) + char(n & 0x7F);
}

} // namespace

class TestAmfTraits : public QObject
{
    Q_OBJECT

private slots:
    void repeatedMemberNames();
    void sharedTraitsOfLargeObjects();
};

// A trait that names a member twice: the later value wins, in the place of the first.
void TestAmfTraits::repeatedMemberNames()
{
    QByteArray data("\x0A");
    data += char((3 << 4) | 0x03); // inline object, inline traits, 3 sealed members
    data += str("nl.kelvoran.Dubbel") + str("a") + str("b")
        + QByteArray("\x02", 1); // "a" again, by reference
    data += integer(1) + integer(2) + integer(3);
    QString error;
    const Value v = Amf::decodeAmf3(data, &error);
    QVERIFY2(v.isRecord(), qPrintable(error));
    const Record r = v.toRecord();
    QCOMPARE(r.keys(), (QStringList{"a", "b"}));
    QCOMPARE(r.value("a").toInt(), 3);
    QCOMPARE(r.value("b").toInt(), 2);
    QCOMPARE(r.className(), QStringLiteral("nl.kelvoran.Dubbel"));
}

// Two objects of 20 members, the second naming the first one's traits by reference; and a
// dynamic member that repeats a sealed one replaces it.
void TestAmfTraits::sharedTraitsOfLargeObjects()
{
    QByteArray data("\x09\x07\x01"); // dense array of 3
    QByteArray names;
    for (int i = 0; i < 20; ++i)
        names += str("veld" + QByteArray::number(i));
    data += "\x0A" + u29((20 << 4) | 0x03) + str("nl.kelvoran.Groot") + names;
    for (int i = 0; i < 20; ++i)
        data += integer(i);
    data += "\x0A\x01"; // traits reference 0
    for (int i = 0; i < 20; ++i)
        data += integer(100 + i);
    // A dynamic object whose dynamic member repeats its sealed one.
    data += "\x0A" + QByteArray(1, char((1 << 4) | 0x0B)) + str("") + str("x") + integer(1)
        + str("x") + integer(2) + QByteArray("\x01", 1);
    QString error;
    const Value v = Amf::decodeAmf3(data, &error);
    QVERIFY2(v.isList(), qPrintable(error));
    const List list = v.toList();
    QCOMPARE(list.length(), 3);
    const Record first = list.at(0).toRecord(), second = list.at(1).toRecord();
    QCOMPARE(first.size(), 20);
    QCOMPARE(second.size(), 20);
    QCOMPARE(second.className(), QStringLiteral("nl.kelvoran.Groot"));
    for (const int i : {0, 7, 16, 17, 19}) {
        QCOMPARE(first.value("veld" + QString::number(i)).toInt(), i);
        QCOMPARE(second.value("veld" + QString::number(i)).toInt(), 100 + i);
    }
    QVERIFY(!second.has("veld20"));
    // The records are separate: a change to one leaves the other.
    Record(second).set("veld3", 7);
    QCOMPARE(first.value("veld3").toInt(), 3);
    const Record dynamic = list.at(2).toRecord();
    QCOMPARE(dynamic.keys(), QStringList{"x"});
    QCOMPARE(dynamic.value("x").toInt(), 2);
    QCOMPARE(Amf::decodeAmf3(Amf::encodeAmf3(v)).toList().at(1)["veld19"].toInt(), 119);
}

QTEST_GUILESS_MAIN(TestAmfTraits)
#include "tst_amftraits.moc"
