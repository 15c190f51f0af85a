/*
 * Feeds addresses to URLParser::parse and checks what it leaves in the static fields url,
 * protocol, host, port, path and parameters. One table covers how an address splits up, a second
 * the type a query value gets, compared through its JSON text, and a third the addresses that
 * parse refuses. The fields are static and outlive a call, so each test calls parse itself before
 * it reads them. The refusal test first parses a good address, so that it can see old values
 * disappear.
 */
#include "urlparser.h"

#include <QtTest>

// The launch address: its parts and how query values are typed.
class TestURLParser : public QObject
{
    Q_OBJECT

private slots:
    void parts_data();
    void parts();
    void values_data();
    void values();
    void badAddressesLeaveEmptyFields_data();
    void badAddressesLeaveEmptyFields();
};

void TestURLParser::parts_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("protocol");
    QTest::addColumn<QString>("host");
    QTest::addColumn<QString>("port");
    QTest::addColumn<QString>("path");
    QTest::addColumn<bool>("hasQuery");
    QTest::newRow("all parts") << "myapp://login:443/sso?auth=abc"
                               << "myapp"
                               << "login"
                               << "443"
                               << "/sso" << true;
    QTest::newRow("host only") << "myapp://home"
                               << "myapp"
                               << "home"
                               << ""
                               << "" << false;
    // With three slashes nothing stands between :// and the path: the host is empty and parse
    // still succeeds.
    QTest::newRow("empty host") << "myapp:///x?a=1"
                                << "myapp"
                                << ""
                                << ""
                                << "/x" << true;
    // A bare ? counts as no query: parameters is null, not an empty record.
    QTest::newRow("empty query is none") << "myapp://home?"
                                         << "myapp"
                                         << "home"
                                         << ""
                                         << "" << false;
    // A port needs digits after the colon. Without them the host still ends at the colon, and the
    // colon goes into the path.
    QTest::newRow("port without digits stays in the path") << "myapp://home:ab/x"
                                                           << "myapp"
                                                           << "home"
                                                           << ""
                                                           << ":ab/x" << false;
    // The scheme need not start the text. Of "x-my+app" only "app" is left, because the + cannot
    // be part of it.
    QTest::newRow("junk before the scheme") << "open this: x-my+app://home/p"
                                            << "app"
                                            << "home"
                                            << ""
                                            << "/p" << false;
    QTest::newRow("two arguments joined") << "myapp://home?a=1,b"
                                          << "myapp"
                                          << "home"
                                          << ""
                                          << "" << true;
}

void TestURLParser::parts()
{
    QFETCH(QString, text);
    QVERIFY(URLParser::parse(text));
    // url keeps the text exactly as given, so in the junk row it still starts with "open this: ".
    QCOMPARE(URLParser::url.toString(), text);
    QTEST(URLParser::protocol, "protocol");
    QTEST(URLParser::host, "host");
    QTEST(URLParser::port, "port");
    QTEST(URLParser::path, "path");
    QFETCH(bool, hasQuery);
    QCOMPARE(URLParser::parameters.isRecord(), hasQuery);
    if (!hasQuery)
        QVERIFY(URLParser::parameters.isNull());
}

void TestURLParser::values_data()
{
    QTest::addColumn<QString>("query");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("json"); // the typed value as JSON
    QTest::addColumn<bool>("isText");
    QTest::newRow("text") << "auth=abc"
                          << "auth" << QByteArray("\"abc\"") << true;
    QTest::newRow("true") << "flag=true"
                          << "flag" << QByteArray("true") << false;
    QTest::newRow("false") << "flag=false"
                           << "flag" << QByteArray("false") << false;
    QTest::newRow("integer") << "n=12"
                             << "n" << QByteArray("12") << false;
    // Read as a number, 007 would lose its zeros, so it stays a string while 12 becomes an
    // integer.
    QTest::newRow("leading zero stays text") << "n=007"
                                             << "n" << QByteArray("\"007\"") << true;
    QTest::newRow("number") << "n=1.5"
                            << "n" << QByteArray("1.5") << false;
    QTest::newRow("list of integers") << "ids=[1,2]"
                                      << "ids" << QByteArray("[1,2]") << false;
    QTest::newRow("list of mixed") << "ids=[a,true,3]"
                                   << "ids" << QByteArray("[\"a\",true,3]") << false;
    // Nothing between the brackets gives a list of one empty string, not an empty list.
    QTest::newRow("empty brackets") << "ids=[]"
                                    << "ids" << QByteArray("[\"\"]") << false;
    // Pieces are not trimmed: "1" becomes 1, but " 2" with its blank is no integer and stays text.
    QTest::newRow("blank after comma") << "ids=[1, 2]"
                                       << "ids" << QByteArray("[1,\" 2\"]") << false;
    QTest::newRow("two commas is no list") << "ids=[1,,2]"
                                           << "ids" << QByteArray("\"[1,,2]\"") << true;
    // Decoded this is {"a":"12","b":[1]}. The expected 12 has no quotes, so strings inside a
    // record are typed as well.
    QTest::newRow("JSON record") << "r=%7B%22a%22%3A%2212%22%2C%22b%22%3A%5B1%5D%7D"
                                 << "r" << QByteArray("{\"a\":12,\"b\":[1]}") << false;
    QTest::newRow("brace that is no JSON") << "r={a:1}"
                                           << "r" << QByteArray("\"{a:1}\"") << true;
    // Only percent escapes are decoded; a plus does not become a blank, as it would in form
    // encoding.
    QTest::newRow("percent decoded, plus kept") << "t=a%20b+c"
                                                << "t" << QByteArray("\"a b+c\"") << true;
    QTest::newRow("UTF-8 escape") << "t=caf%C3%A9"
                                  << "t" << QByteArray("\"caf\xc3\xa9\"") << true;
    QTest::newRow("later piece wins") << "a=1&a=2"
                                      << "a" << QByteArray("2") << false;
    // The piece is split at its first = only, giving the name a and the value b=c.
    QTest::newRow("second = stays in the value") << "a=b=c"
                                                 << "a" << QByteArray("\"b=c\"") << true;
    QTest::newRow("piece without =") << "a"
                                     << "a" << QByteArray("\"\"") << true;
}

void TestURLParser::values()
{
    QFETCH(QString, query);
    QFETCH(QString, name);
    QFETCH(QByteArray, json);
    QFETCH(bool, isText);
    QVERIFY(URLParser::parse("myapp://home?" + query));
    const Value v = URLParser::parameters[name];
    QCOMPARE(v.toJsonText(), json);
    QCOMPARE(v.isString(), isText);
    // A floating-point 12 could give the same JSON text, so the integer type is checked
    // separately.
    if (json == "12")
        QVERIFY(v.isInt());
}

void TestURLParser::badAddressesLeaveEmptyFields_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("no ://") << "myapp:home?auth=x";
    QTest::newRow("scheme of digits") << "123://home";
    QTest::newRow("escape without digits") << "myapp://home?auth=%zz";
    QTest::newRow("escape cut short") << "myapp://home?auth=ab%4";
    // Both escapes are well formed, but the byte C3 needs a continuation byte after it and 28 is
    // none.
    QTest::newRow("escape that is no UTF-8") << "myapp://home?auth=%C3%28";
    // Names are decoded like values, so a bad escape there refuses the whole address.
    QTest::newRow("bad escape in a name") << "myapp://home?a%g1=1";
}

void TestURLParser::badAddressesLeaveEmptyFields()
{
    QFETCH(QString, text);
    // Fills all the fields, so the empty ones below show that a failed parse clears them.
    QVERIFY(URLParser::parse("other://first:80/p?auth=abc"));
    QString error;
    QVERIFY(!URLParser::parse(text, &error));
    QVERIFY(!error.isEmpty());
    // url is the exception: after a failure it holds the refused text.
    QCOMPARE(URLParser::url.toString(), text);
    QCOMPARE(URLParser::host, QString());
    QCOMPARE(URLParser::protocol, QString());
    QCOMPARE(URLParser::port, QString());
    QCOMPARE(URLParser::path, QString());
    QVERIFY(URLParser::parameters.isNull());
}

QTEST_GUILESS_MAIN(TestURLParser)
#include "tst_urlparser.moc"
