// File types from leading bytes: every header of the table, inputs that end early, files that
// begin otherwise than their kind's header, and the file and filter checks.

#include "filetype.h"

#include <QBuffer>
#include <QtTest>

class TestFileType : public QObject
{
    Q_OBJECT

private slots:
    void table();
    void checkBytesExt_data();
    void checkBytesExt();
    void fileChecks();
    void filterLetters();
};

void TestFileType::table()
{
    const List headers = FileType::FileHeaders();
    QCOMPARE(headers.length(), 27);
    // No header equals or begins another, so the narrowing answers one row at most.
    for (int i = 0; i < headers.length(); ++i)
        for (int j = 0; j < headers.length(); ++j)
            if (i != j)
                QVERIFY2(!headers.at(j)["header"].toString().startsWith(headers.at(i)["header"].toString()),
                         qPrintable(headers.at(i)["name"].toString()));
    // A new table each time; the shared one is not the caller's to change.
    QVERIFY(!FileType::createHeaders().isSame(FileType::createHeaders()));
}

void TestFileType::checkBytesExt_data()
{
    QTest::addColumn<QByteArray>("hex");    // leading bytes as hexadecimal text
    QTest::addColumn<QString>("ext");

    // Every row of the table, its header alone and followed by more bytes.
    for (const Value &row : FileType::FileHeaders().items()) {
        const QString name = row["name"].toString() + " " + row["header"].toString();
        QTest::newRow(qPrintable(name)) << row["header"].toString().toLatin1() << row["ext"].toString();
        QTest::newRow(qPrintable(name + " + body")) << row["header"].toString().toLatin1() + "00FF7A"
                                                    << row["ext"].toString();
    }
    QTest::newRow("empty") << QByteArray() << "unknown";
    QTest::newRow("jpeg, 3 bytes") << QByteArray("FFD8FF") << "jpg";
    QTest::newRow("pdf cut short") << QByteArray("25504446") << "unknown";
    QTest::newRow("one byte of two headers") << QByteArray("FF") << "unknown";
    QTest::newRow("mpeg pack") << QByteArray("000001BA44") << "mpg";
    QTest::newRow("mpeg sequence") << QByteArray("000001B314") << "mpg";
    QTest::newRow("mpeg, other fourth byte") << QByteArray("000001B0") << "unknown";
    QTest::newRow("compound document") << QByteArray("D0CF11E0A1B11AE1") << "xls.or.doc";
    QTest::newRow("wave in its RIFF form") << QByteArray("52494646244A000057415645") << "unknown";
    QTest::newRow("web page with an opening tag") << QByteArray("3C68746D6C3E") << "unknown";
    QTest::newRow("office document packed as zip") << QByteArray("504B030414000600") << "zip";
    QTest::newRow("plain text") << QByteArray("48616C6C6F") << "unknown";
}

void TestFileType::checkBytesExt()
{
    QFETCH(QByteArray, hex);
    QFETCH(QString, ext);
    QCOMPARE(FileType::checkBytesExt(QByteArray::fromHex(hex)), ext);
}

void TestFileType::fileChecks()
{
    QByteArray png = QByteArray::fromHex("89504E470D0A1A0A0000000D49484452");
    QBuffer file(&png);
    QVERIFY(file.open(QIODevice::ReadOnly));
    file.seek(5);   // the whole content counts, wherever the file stands
    QCOMPARE(FileType::checkFileExt(file), QString("png"));
    QCOMPARE(file.pos(), qint64(png.size()));
    QVERIFY(FileType::checkSingleFileHeader(file, "PNG"));
    QVERIFY(!FileType::checkSingleFileHeader(file, "jpg"));
    QVERIFY(FileType::checkFileHeader(file, {"Afbeeldingen", "*.JPG;*.PNG"}));
    QVERIFY(!FileType::checkFileHeader(file, {"Documenten", "*.pdf;*.doc"}));

    QByteArray doc = QByteArray::fromHex("D0CF11E0A1B11AE1");
    QBuffer office(&doc);
    QVERIFY(office.open(QIODevice::ReadOnly));
    QVERIFY(FileType::checkSingleFileHeader(office, "xls.or.doc"));
    QVERIFY(!FileType::checkSingleFileHeader(office, "xls"));

    // The filter is searched as text: "*.rmvb" holds "*.rm".
    QByteArray rm = QByteArray::fromHex("2E524D4600");
    QBuffer media(&rm);
    QVERIFY(media.open(QIODevice::ReadOnly));
    QVERIFY(FileType::checkFileHeader(media, {"Video", "*.rmvb"}));

    QBuffer closed;
    QCOMPARE(FileType::checkFileExt(closed), QString("unknown"));
}

void TestFileType::filterLetters()
{
    const List rows{Record{{"header", "ffd8ff"}}, Record{{"header", "FF575043"}}, Record{{"header", "1F8B"}}};
    const List both = FileType::filterLetters("FF", rows, 0);
    QCOMPARE(both.length(), 2);
    QVERIFY(both.at(0).toRecord().isSame(rows.at(0).toRecord()));   // candidates, in their order
    QCOMPARE(FileType::filterLetters("D8", both, 2).length(), 1);
    QCOMPARE(FileType::filterLetters("8B", rows, 2).length(), 1);
    QCOMPARE(FileType::filterLetters("00", rows, 4).length(), 0);   // past the end of "1F8B"
    QCOMPARE(rows.length(), 3);
}

QTEST_APPLESS_MAIN(TestFileType)
#include "tst_filetype.moc"
