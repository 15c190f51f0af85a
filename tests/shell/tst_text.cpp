/*
 * Pins the results of the text functions in Utils: stripping tags, escaping, rewriting font tags,
 * joining lists, and turning codes or bit masks into labels. QtTest calls the private slots in the
 * order of their declaration, and runs stripHtmlTags once for each row that stripHtmlTags_data
 * adds. The class has no fields, so no slot hands anything on to the next. Results are compared as
 * QString, for which a null and an empty string are equal.
 */
#include "constants.h"
#include "utils.h"

#include <QElapsedTimer>
#include <QtTest>

class TestText : public QObject
{
    Q_OBJECT

private slots:
    void codeLabels();
    // QtTest finds the table by its name, the test slot's name plus _data, and does not run it as
    // a test of its own.
    void stripHtmlTags_data();
    void stripHtmlTags();
    void stripHtmlTagsLongUnclosedTag();
    void escapeAndUnescape();
    void formatEmailLink();
    void replaceFontSizes();
    void replaceFontTags();
    void lineBreaks();
    void joins();
    void ucfirst();
    void getSelectedLabels();
};

void TestText::stripHtmlTags_data()
{
    // The column types must be those that QFETCH asks for, and the values of a row follow the
    // order of the columns.
    QTest::addColumn<Value>("html");
    QTest::addColumn<QString>("keep");
    QTest::addColumn<QString>("expected");

    const Value para("<p>Een <b>vet</b> woord</p>");
    QTest::newRow("keep b") << para << "b"
                            << "Een <b>vet</b> woord";
    QTest::newRow("no keep list") << para << ""
                                  << "Een vet woord";
    // Names match without regard to case, and a kept tag stays as written, attributes included.
    QTest::newRow("keep in other case, with attributes")
        << Value("<B class=\"x\">a</B><br/><br>c") << "b"
        << "<B class=\"x\">a</B>c";
    // The list is split at commas, blanks around a name are ignored and empty names skipped, so
    // this one keeps i and b while the u tags go.
    QTest::newRow("keep list with blanks and empty names")
        << Value("<p><i>a</i> <b>b</b> <u>c</u></p>") << " i , b ,,"
        << "<i>a</i> <b>b</b> c";
    // A name has to match as a whole: br does not keep b. Of the two br tags the one with the
    // blank stays and the one with the slash goes.
    QTest::newRow("keep br, not b") << Value("<b>a</b><br/><br >b") << "br"
                                    << "a<br >b";
    QTest::newRow("link with a query")
        << Value("Zie <a href=\"https://x.nl/p?a=1&b=(2).\">de site</a>.") << ""
        << "Zie de site.";
    QTest::newRow("comment") << Value("<!-- note -->tekst<!---->") << ""
                             << "tekst";
    QTest::newRow("< before a blank is no tag") << Value("a < b en c > d") << ""
                                                << "a < b en c > d";
    QTest::newRow("tag over lines") << Value("<p\nclass=\"x\">a</p>") << ""
                                    << "a";
    // Trimming comes after the tags are removed: the blanks inside the p element have then become
    // the ends of the text.
    QTest::newRow("trimmed") << Value("  <p> tekst </p>\n") << ""
                             << "tekst";
    QTest::newRow("entities stay") << Value("<p>&amp; &lt;</p>") << ""
                                   << "&amp; &lt;";
    // Used as regular expressions, .* would keep the p tags and b+ the bb tags; taken literally
    // they match neither.
    QTest::newRow("keep name is no pattern") << Value("<p>x</p><bb>y</bb>") << ".*,b+"
                                             << "xy";
    QTest::newRow("unclosed tag stays") << Value("a <b") << ""
                                        << "a <b";
    QTest::newRow("null") << Value::null() << "b"
                          << "";
    QTest::newRow("empty") << Value("") << ""
                           << "";
}

void TestText::stripHtmlTags()
{
    QFETCH(Value, html);
    QFETCH(QString, keep);
    QFETCH(QString, expected);
    QCOMPARE(Utils::stripHtmlTags(html, keep), expected);
}

void TestText::stripHtmlTagsLongUnclosedTag()
{
    // An unclosed tag full of blanks must not make the tag matcher backtrack without end.
    const QString tail = QStringLiteral("<a") + QString(20000, u' ') + QStringLiteral("x");
    // The closed p element shows that text before the unclosed tag is still stripped. The x at the
    // end of the tail keeps the blanks from being trimmed.
    const QString html = QStringLiteral("<p>y</p> ") + tail;
    QElapsedTimer timer;
    timer.start();
    const QString out = Utils::stripHtmlTags(html);
    QVERIFY2(timer.elapsed() < 2000, qPrintable(QString::number(timer.elapsed())));
    QCOMPARE(out, QStringLiteral("y ") + tail);
}

void TestText::escapeAndUnescape()
{
    // Trims the ends and escapes ampersands and angle brackets; both kinds of quotes stay.
    QCOMPARE(Utils::htmlEscape(Value("  a < b & \"c\" > 'd'  ")),
             QStringLiteral("a &lt; b &amp; \"c\" &gt; 'd'"));
    QCOMPARE(Utils::htmlEscape(Value::null()), QString());

    // Decoding is a single pass, so a doubly escaped ampersand comes out escaped once. Decimal 233
    // and hexadecimal E9 are the same letter, and nbsp gives U+00A0, not a plain blank.
    QCOMPARE(
        Utils::htmlUnescape(Value("a &lt; b &amp;amp; &#233;&#xE9; &quot;&apos;&nbsp;")).toString(),
        QStringLiteral("a < b &amp; éé \"'") + QChar(0xA0));
    // The text before the first element comes back, its last blank untrimmed. If the input starts
    // with an element there is no such text, and the next check expects a null Value.
    QCOMPARE(Utils::htmlUnescape(Value("tekst <b>vet</b> meer")).toString(),
             QStringLiteral("tekst "));
    QVERIFY(Utils::htmlUnescape(Value("<b>vet</b>")).isNull());
    QCOMPARE(Utils::htmlUnescape(Value("&unknown; &#0;")).toString(),
             QStringLiteral("&unknown; &#0;"));
    QCOMPARE(Utils::htmlUnescape(Value::null()).toString(), QString());
    QCOMPARE(Utils::htmlUnescape(Value("")).toString(), QString());
}

void TestText::formatEmailLink()
{
    QCOMPARE(Utils::formatEmailLink(Value("helpdesk@example.nl")),
             QStringLiteral("<a href=\"mailto:helpdesk@example.nl\">helpdesk@example.nl</a>"));
    // The address comes from the back-end: it can neither leave the attribute nor add markup.
    QCOMPARE(Utils::formatEmailLink(Value("x@y.nl\" onclick=\"evil()")),
             QStringLiteral("<a href=\"mailto:x@y.nl&quot; onclick=&quot;evil()\">"
                            "x@y.nl&quot; onclick=&quot;evil()</a>"));
    // The address is escaped in the href and in the link text alike. In the case above that
    // includes the double quote, which htmlEscape leaves alone.
    QCOMPARE(Utils::formatEmailLink(Value("<script>a</script>@y.nl")),
             QStringLiteral("<a href=\"mailto:&lt;script&gt;a&lt;/script&gt;@y.nl\">"
                            "&lt;script&gt;a&lt;/script&gt;@y.nl</a>"));
    QCOMPARE(Utils::formatEmailLink(Value("a&b@y.nl")),
             QStringLiteral("<a href=\"mailto:a&amp;b@y.nl\">a&amp;b@y.nl</a>"));
    // A lone @ and text that already starts with mailto: give an empty result, not a link.
    QCOMPARE(Utils::formatEmailLink(Value("@")), QString());
    QCOMPARE(Utils::formatEmailLink(Value("mailto:a@b.nl")), QString());
    QCOMPARE(Utils::formatEmailLink(Value("")), QString());
    QCOMPARE(Utils::formatEmailLink(Value::null()), QString());
}

void TestText::replaceFontSizes()
{
    // The sizes 1 and 8 to 12 are replaced, whatever the case of the attribute name. 100 starts
    // with 10 and fontsize ends in size, so both stay only if value and name are matched as a
    // whole.
    const Value html(QStringLiteral(
        "<font size=\"1\">a</font><font SIZE=\"8\">b</font><font size=\"9\">c</font>"
        "<font Size=\"10\">d</font><font size=\"11\">e</font><font size=\"12\">f</font>"
        "<font size=\"2\">g</font><font size=\"7\">h</font><font size=\"100\">i</font>"
        "<font fontsize=\"10\">j</font>"));
    QCOMPARE(Utils::replaceFontSizes(html, 10),
             QStringLiteral(
                 "<font size=\"10\">a</font><font size=\"10\">b</font><font size=\"10\">c</font>"
                 "<font size=\"10\">d</font><font size=\"10\">e</font><font size=\"10\">f</font>"
                 "<font size=\"2\">g</font><font size=\"7\">h</font><font size=\"100\">i</font>"
                 "<font fontsize=\"10\">j</font>"));
    // Each occurrence once: a new size that is itself one of the sizes is not replaced again.
    QCOMPARE(Utils::replaceFontSizes(Value("<font size=\"12\">x</font>"), 8),
             QStringLiteral("<font size=\"8\">x</font>"));
    // Without a second argument the new size is 22.
    QCOMPARE(Utils::replaceFontSizes(Value("<font size=\"12\">x</font>")),
             QStringLiteral("<font size=\"22\">x</font>"));
    QCOMPARE(Utils::replaceFontSizes(Value(12), 10), QString());
    QCOMPARE(Utils::replaceFontSizes(Value::null(), 10), QString());
}

void TestText::replaceFontTags()
{
    const Value html(
        QStringLiteral("<font face=\"Arial\" color=\"#FF0000\" class=\"x\" size=\"3\">a</font> "
                       "<FONT SIZE=\"5\" style=\"s\">b</FONT> <font>c</font>"));
    // An empty string and a null both leave the tag's own attribute in place, in its own spelling.
    const Record style{{"font", "Verdana"}, {"color", ""}, {"size", Value::null()}};
    // An opening tag is rebuilt with face, color and size in that order, which drops class and
    // style; closing tags stay as they are. In the first tag Verdana replaces Arial, while the
    // color and size 3 remain.
    QCOMPARE(Utils::replaceFontTags(html, style).toString(),
             QStringLiteral(
                 "<FONT FACE=\"Verdana\" color=\"#FF0000\" size=\"3\">a</font> "
                 "<FONT FACE=\"Verdana\" SIZE=\"5\">b</FONT> <FONT FACE=\"Verdana\">c</font>"));
    const Record all{{"font", "Verdana"}, {"color", "#000000"}, {"size", 4}};
    QCOMPARE(Utils::replaceFontTags(Value("<font size=\"3\">a</font>"), all).toString(),
             QStringLiteral("<FONT FACE=\"Verdana\" COLOR=\"#000000\" SIZE=\"4\">a</font>"));
    // Two equal tags: each replaced once, a rebuilt tag is not rebuilt again.
    const Record none{{"font", ""}};
    QCOMPARE(Utils::replaceFontTags(Value("<font>a</font><FONT>b</FONT>"), none).toString(),
             QStringLiteral("<FONT>a</font><FONT>b</FONT>"));
    // Without a style, or when html is no text: html unchanged.
    QCOMPARE(Utils::replaceFontTags(html, Value::null()).toString(), html.toString());
    QVERIFY(Utils::replaceFontTags(Value(5), style).isInt());
}

void TestText::lineBreaks()
{
    // A line break goes without leaving a blank, so the words around it join up; a run of blanks
    // and tabs shrinks to one blank.
    QCOMPARE(Utils::stripNewlines(Value("  een\r\ntwee\ndrie \t  vier\r ")),
             QStringLiteral("eentweedrie vier"));
    QCOMPARE(Utils::stripNewlines(Value::null()), QString());
    // A \r\n pair is one break, but \n\r counts as two, hence the double br before the e.
    QCOMPARE(Utils::nl2br(Value("a\r\nb\rc\nd\n\re")),
             QStringLiteral("a<br/>b<br/>c<br/>d<br/><br/>e"));
    QCOMPARE(Utils::nl2br(Value::null()), QString());
}

void TestText::joins()
{
    const List mixed{"a", "", 3, Value::null(), "b", Record{{"x", 1}}, 0, false, "c"};
    // joinArray takes the non-empty strings and skips the rest. join also turns other items into
    // text, and skips the empty string, null, 0 and false; so the 3 appears in the second result
    // alone.
    QCOMPARE(Utils::joinArray(mixed, QStringLiteral("-")), QStringLiteral("a-b-c"));
    QCOMPARE(Utils::join(mixed, QStringLiteral("-")), QStringLiteral("a-3-b-[object Object]-c"));

    const List records{Record{{"n", "x"}}, Value::null(), Record{{"m", "y"}}, Record{{"n", 2}},
                       Record{{"n", Value::null()}}};
    // The null row and the row without n are skipped, but an n that is present and null counts as
    // an empty item, which explains the comma at the end.
    QCOMPARE(Utils::join(records, QStringLiteral(","), Value("n")), QStringLiteral("x,2,"));

    const List parts{" a ", "", "  b", "c  "};
    // Items are trimmed but empty ones stay, so two blanks follow the a. The joined text is
    // trimmed too, as the next check shows.
    QCOMPARE(Utils::trimJoin(parts), QStringLiteral("a  b c"));
    QCOMPARE(Utils::trimJoin(List{"", " x ", ""}, QStringLiteral(" ")), QStringLiteral("x"));
    QCOMPARE(Utils::trimJoin(parts, QStringLiteral("/")), QStringLiteral("a//b/c"));
    QCOMPARE(parts.at(0).toString(), QStringLiteral(" a ")); // the given list is not changed
}

void TestText::ucfirst()
{
    QCOMPARE(Utils::ucfirst(Value("jan de Vries")), QStringLiteral("Jan de Vries"));
    QCOMPARE(Utils::ucfirst(Value("éen")), QStringLiteral("Éen"));
    QCOMPARE(Utils::ucfirst(Value("ABC")), QStringLiteral("ABC"));
    QCOMPARE(Utils::ucfirst(Value::null()), QString());
    QCOMPARE(Utils::ucfirst(Value("")), QString());
}

void TestText::getSelectedLabels()
{
    // The ids are bits of a mask: 5 is 4 + 1 and picks the first and third row, in row order. The
    // row with a null id is not picked, not even by -1, which has all bits set.
    const List rows{
        Record{{"id", 1}, {"label", "Vrijwilliger"}}, Record{{"id", 2}, {"label", "Beroeps"}},
        Record{{"id", 4}, {"label", "Kazerne"}}, Record{{"id", Value::null()}, {"label", "Geen"}}};
    QCOMPARE(Utils::getSelectedLabels(5, rows), QStringLiteral("Vrijwilliger,Kazerne"));
    QCOMPARE(Utils::getSelectedLabels(3, rows, "id", "label", " + "),
             QStringLiteral("Vrijwilliger + Beroeps"));
    QCOMPARE(Utils::getSelectedLabels(8, rows), QString());
    QCOMPARE(Utils::getSelectedLabels(0, rows), QString());
    // A code given as text is read as a number: 6 is 4 + 2.
    QCOMPARE(Utils::getSelectedLabels(Value("6"), rows), QStringLiteral("Beroeps,Kazerne"));
    QCOMPARE(Utils::getSelectedLabels(-1, rows), QStringLiteral("Vrijwilliger,Beroeps,Kazerne"));

    const List other{Record{{"value", 16}, {"name", "Meldkamer"}},
                     Record{{"value", 32}, {"name", "CoPI"}}};
    QCOMPARE(Utils::getSelectedLabels(48, other, "value", "name"),
             QStringLiteral("Meldkamer,CoPI"));
    QCOMPARE(Utils::getSelectedLabels(5, Value::null()), QString());
}

void TestText::codeLabels()
{
    // The expected labels are read from the table itself, so rewording a label does not break
    // these checks; the table must have at least one row, and CONTACT_TYPEN two.
    const List rows = Constants::RIJBEWIJS_TYPES();
    const Value first = rows.at(0);
    // Loose: the code as text finds the row too.
    QCOMPARE(Utils::getRijbewijs(first["id"].toString()), first["label"].toString());
    // A code without a row gives a question mark, while gender 0, further down, has a label of its
    // own.
    QCOMPARE(Utils::getRijbewijs(987654), QString("?"));
    QCOMPARE(Utils::getContactType(Constants::CONTACT_TYPEN().at(1)["id"]),
             Constants::CONTACT_TYPEN().at(1)["label"].toString());
    QCOMPARE(Utils::getPersoneelsNummerType(Value::null()), QString("?"));
    QCOMPARE(Utils::getGender(Constants::GENDER_MALE), QString("Man"));
    QCOMPARE(Utils::getGender(QString::number(Constants::GENDER_FEMALE)), QString("Vrouw"));
    QCOMPARE(Utils::getGender(0), QString("Onbekend"));
}

// The class with Q_OBJECT is declared in a .cpp, so its moc file has to be included here for the
// test to link.
QTEST_MAIN(TestText)
#include "tst_text.moc"
