/*
 * Checks the XML to JSON conversion against a table of documents, then its list handling and its
 * refusals. Qt Test runs each _data slot first and then calls the slot of the same name once per
 * row. A good document is compared as JSON text with an empty error; a refused one has to give an
 * undefined value and an error text.
 */
#include "xml2json.h"

#include <QtTest>

// Conversions written as compact JSON (keys sorted), so a table row shows the whole tree.
class TestXml2Json : public QObject
{
    Q_OBJECT

private slots:
    void convert_data();
    void convert();
    void arraysGatherSingleEntries();
    void refusesBadDocuments_data();
    void refusesBadDocuments();
    void asList();
};

void TestXml2Json::convert_data()
{
    QTest::addColumn<QByteArray>("xml");
    QTest::addColumn<QByteArray>("json");

    // The root's own name leaves no key: <r> disappears and its children become the keys of the
    // record.
    QTest::newRow("one text element")
        << QByteArray("<r><a>x</a></r>") << QByteArray(R"({"a":"x"})");
    QTest::newRow("name twice: a list")
        << QByteArray("<r><a>1</a><a>2</a></r>") << QByteArray(R"({"a":["1","2"]})");
    QTest::newRow("name three times")
        << QByteArray("<r><a>1</a><a>2</a><a>3</a></r>") << QByteArray(R"({"a":["1","2","3"]})");
    // An empty first element still counts as an entry, so the second one makes a list of two.
    QTest::newRow("first of two empty")
        << QByteArray("<r><a/><a>2</a></r>") << QByteArray(R"({"a":["","2"]})");
    QTest::newRow("text and attribute") << QByteArray(R"(<r><a k="v">x</a></r>)")
                                        << QByteArray(R"({"a":{"_content":"x","k":"v"}})");
    QTest::newRow("empty with attribute")
        << QByteArray(R"(<r><a k="v"/></r>)") << QByteArray(R"({"a":{"_content":"","k":"v"}})");
    QTest::newRow("empty root") << QByteArray("<r/>") << QByteArray(R"("")");
    QTest::newRow("single child element: no list")
        << QByteArray("<r><s><n>a</n></s></r>") << QByteArray(R"({"s":{"n":"a"}})");
    QTest::newRow("white space trimmed, comments skipped")
        << QByteArray("<r>\n  <!-- c --><a>  x y  </a><?pi x?>\n</r>")
        << QByteArray(R"({"a":"x y"})");
    QTest::newRow("entities in text resolved, attribute kept escaped")
        << QByteArray(R"(<r><a k="1 &amp; 2">&lt;p&gt;</a></r>)")
        << QByteArray(R"({"a":{"_content":"<p>","k":"1 &amp; 2"}})");
    QTest::newRow("attribute of the root")
        << QByteArray(R"(<r v="1"><a>x</a></r>)") << QByteArray(R"({"a":"x","v":"1"})");
    // The text t is dropped without a _content key, because a also holds a child element.
    QTest::newRow("mixed content keeps elements only")
        << QByteArray("<r><a>t<b>u</b></a></r>") << QByteArray(R"({"a":{"b":"u"}})");
}

void TestXml2Json::convert()
{
    QFETCH(QByteArray, xml);
    QFETCH(QByteArray, json);
    QString error;
    // The error is checked before the JSON, so a refused document shows its parse message instead
    // of a text mismatch.
    const Value v = XML2JSON::parse(xml, true, {}, &error);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    QCOMPARE(v.toJsonText(), json);
}

void TestXml2Json::arraysGatherSingleEntries()
{
    const QByteArray xml =
        "<s><webservices><webservice><name>a</name></webservice></webservices></s>";
    QCOMPARE(XML2JSON::parse(xml, true, {"webservice"}).toJsonText(),
             QByteArray(R"({"webservices":{"webservice":[{"name":"a"}]}})"));
    // The names given to parse() can be read back after the call, so they outlive it.
    QCOMPARE(XML2JSON::arrays(), QStringList{"webservice"});
    // Without the name, one entry stays a record.
    QVERIFY(XML2JSON::parse(xml)["webservices"]["webservice"].isRecord());
}

void TestXml2Json::refusesBadDocuments_data()
{
    QTest::addColumn<QByteArray>("xml");
    QTest::newRow("not closed") << QByteArray("<r><a>x</r>");
    QTest::newRow("no element") << QByteArray("");
    QTest::newRow("text only") << QByteArray("hallo");
    // The document is well-formed and would expand to sixteen x's; it is refused all the same.
    QTest::newRow("doctype with entity")
        << QByteArray(R"(<!DOCTYPE r [<!ENTITY e "xxxxxxxx">]><r>&e;&e;</r>)");
    QByteArray deep;
    for (int i = 0; i < 500; ++i)
        deep += "<a>";
    QTest::newRow("nested too deep") << deep;
}

void TestXml2Json::refusesBadDocuments()
{
    QFETCH(QByteArray, xml);
    QString error;
    // Undefined tells a refusal apart from an empty root, which converts to an empty string.
    QVERIFY(XML2JSON::parse(xml, true, {}, &error).isUndefined());
    QVERIFY(!error.isEmpty());
}

void TestXml2Json::asList()
{
    // A lone record counts as one entry, a list keeps its length and an undefined value gives no
    // entries.
    QCOMPARE(XML2JSON::asList(Record{{"n", 1}}).length(), 1);
    QCOMPARE(XML2JSON::asList(List{1, 2}).length(), 2);
    QCOMPARE(XML2JSON::asList(Value()).length(), 0);
}

QTEST_MAIN(TestXml2Json)
#include "tst_xml2json.moc"
