// File types from leading bytes: every known header, pinned byte for byte, inputs that end early,
// files that begin otherwise than their kind's header, and the file and filter checks.

#include "filetype.h"

#include <QBuffer>
#include <QtTest>

// Qt Test runs the private slots in the order they are declared, and a slot named with the suffix
// _data fills the rows for the slot of the same name without it. The pairwise check in table() is
// what lets headers() expect exactly one answer for every header.
class TestFileType : public QObject
{
    Q_OBJECT

private slots:
    void table();
    void headers_data();
    void headers();
    void checkBytesExt_data();
    void checkBytesExt();
    void fileChecks();
    void filterLetters();
};

void TestFileType::table()
{
    const List headers = FileType::FileHeaders();
    // This count has to move together with the rows of headers_data(), which names each position
    // from 0 to 26. A header added to the table without a row there is caught only here.
    QCOMPARE(headers.length(), 27);
    // No header equals or begins another, so the narrowing answers one row at most.
    for (int i = 0; i < headers.length(); ++i)
        for (int j = 0; j < headers.length(); ++j)
            if (i != j)
                QVERIFY2(!headers.at(j)["header"].toString().startsWith(
                             headers.at(i)["header"].toString()),
                         qPrintable(headers.at(i)["name"].toString()));
    // A new table each time; the shared one is not the caller's to change.
    QVERIFY(!FileType::createHeaders().isSame(FileType::createHeaders()));
}

// The known headers, row by row: name, extension and leading bytes.
void TestFileType::headers_data()
{
    // The row is the zero-based position in the table, while the number in the tag starts at one:
    // "14 Adobe Acrobat" is row 13. A header inserted in the middle shifts the row of each one
    // after it.
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("ext");
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("1 JPEG") << 0 << "JPEG"
                            << "jpg" << QByteArray("\xFF\xD8\xFF", 3);
    QTest::newRow("2 PNG") << 1 << "PNG"
                           << "png" << QByteArray("\x89\x50\x4E\x47", 4);
    QTest::newRow("3 GIF") << 2 << "GIF"
                           << "gif" << QByteArray("\x47\x49\x46\x38", 4);
    // The explicit length matters because this header ends in a zero byte. Built from the literal
    // alone, the array would stop at that zero and hold three bytes instead of four.
    QTest::newRow("4 TIFF") << 3 << "TIFF"
                            << "tif" << QByteArray("\x49\x49\x2A\x00", 4);
    QTest::newRow("5 Windows Bitmap") << 4 << "Windows Bitmap"
                                      << "bmp" << QByteArray("\x42\x4D", 2);
    QTest::newRow("6 CAD") << 5 << "CAD"
                           << "dwg" << QByteArray("\x41\x43\x31\x30", 4);
    QTest::newRow("7 Adobe Photoshop") << 6 << "Adobe Photoshop"
                                       << "psd" << QByteArray("\x38\x42\x50\x53", 4);
    QTest::newRow("8 Rich Text Format") << 7 << "Rich Text Format"
                                        << "rtf" << QByteArray("\x7B\x5C\x72\x74\x66", 5);
    QTest::newRow("9 XML") << 8 << "XML"
                           << "xml" << QByteArray("\x3C\x3F\x78\x6D\x6C", 5);
    QTest::newRow("10 HTML") << 9 << "HTML"
                             << "html" << QByteArray("\x68\x74\x6D\x6C\x3E", 5);
    QTest::newRow("11 MS Word/Excel") << 10 << "MS Word/Excel"
                                      << "xls.or.doc" << QByteArray("\xD0\xCF\x11\xE0", 4);
    QTest::newRow("12 MS Access") << 11 << "MS Access"
                                  << "mdb"
                                  << QByteArray("\x53\x74\x61\x6E\x64\x61\x72\x64\x20\x4A", 10);
    // It shares its first byte FF with JPEG, so only the second byte, 57 against D8, tells the two
    // apart.
    QTest::newRow("13 WordPerfect") << 12 << "WordPerfect"
                                    << "wpd" << QByteArray("\xFF\x57\x50\x43", 4);
    QTest::newRow("14 Adobe Acrobat") << 13 << "Adobe Acrobat"
                                      << "pdf" << QByteArray("\x25\x50\x44\x46\x2D\x31\x2E", 7);
    QTest::newRow("15 ZIP Archive") << 14 << "ZIP Archive"
                                    << "zip" << QByteArray("\x50\x4B\x03\x04", 4);
    QTest::newRow("16 Gzip Archive File") << 15 << "Gzip Archive File"
                                          << "gz" << QByteArray("\x1F\x8B", 2);
    QTest::newRow("17 JAR Archive File") << 16 << "JAR Archive File"
                                         << "jar" << QByteArray("\x5F\x27\xA8\x89", 4);
    QTest::newRow("18 RAR Archive") << 17 << "RAR Archive"
                                    << "rar" << QByteArray("\x52\x61\x72\x21", 4);
    QTest::newRow("19 Wave") << 18 << "Wave"
                             << "wav" << QByteArray("\x57\x41\x56\x45", 4);
    QTest::newRow("20 AVI") << 19 << "AVI"
                            << "avi" << QByteArray("\x41\x56\x49\x20", 4);
    QTest::newRow("21 Real Audio") << 20 << "Real Audio"
                                   << "ram" << QByteArray("\x2E\x72\x61\xFD", 4);
    QTest::newRow("22 Real Media") << 21 << "Real Media"
                                   << "rm" << QByteArray("\x2E\x52\x4D\x46", 4);
    // Both MPEG rows begin 00 00 01 and differ in the fourth byte alone. Without the length these
    // literals would give empty arrays, since their first byte is zero.
    QTest::newRow("23 MPEG") << 22 << "MPEG"
                             << "mpg" << QByteArray("\x00\x00\x01\xBA", 4);
    QTest::newRow("24 MPEG") << 23 << "MPEG"
                             << "mpg" << QByteArray("\x00\x00\x01\xB3", 4);
    QTest::newRow("25 Quicktime") << 24 << "Quicktime"
                                  << "mov" << QByteArray("\x6D\x6F\x6F\x76", 4);
    QTest::newRow("26 Windows Media") << 25 << "Windows Media"
                                      << "asf" << QByteArray("\x30\x26\xB2\x75\x8E\x66\xCF\x11", 8);
    QTest::newRow("27 MIDI") << 26 << "MIDI"
                             << "mid" << QByteArray("\x4D\x54\x68\x64", 4);
}

void TestFileType::headers()
{
    QFETCH(int, row);
    QFETCH(QString, name);
    QFETCH(QString, ext);
    QFETCH(QByteArray, bytes);
    const Value entry = FileType::FileHeaders().at(row);
    QCOMPARE(entry["name"].toString(), name);
    QCOMPARE(entry["ext"].toString(), ext);
    // The table keeps a header as upper-case hexadecimal text, two characters a byte: FF D8 FF is
    // stored as "FFD8FF".
    QCOMPARE(entry["header"].toString(), QString::fromLatin1(bytes.toHex().toUpper()));
    QCOMPARE(FileType::createHeaders().at(row)["header"], entry["header"]);
    // The header alone, followed by more bytes, and cut short by its last byte.
    QCOMPARE(FileType::checkBytesExt(bytes), ext);
    QCOMPARE(FileType::checkBytesExt(bytes + QByteArray("\x00\xFF\x7A", 3)), ext);
    // Dropping the last byte cannot turn one header into another, because table() shows that none
    // begins another. JPEG cut to FF D8 therefore matches nothing.
    QCOMPARE(FileType::checkBytesExt(bytes.chopped(1)), QString("unknown"));
}

void TestFileType::checkBytesExt_data()
{
    // The text is decoded before the call, so "FFD8FF" reaches the function as three bytes, not
    // six characters.
    QTest::addColumn<QByteArray>("hex"); // leading bytes as hexadecimal text
    QTest::addColumn<QString>("ext");

    QTest::newRow("empty") << QByteArray() << "unknown";
    QTest::newRow("jpeg, 3 bytes") << QByteArray("FFD8FF") << "jpg";
    // Four of the seven bytes of the PDF header: a partial match is not enough, even when no other
    // header could still fit.
    QTest::newRow("pdf cut short") << QByteArray("25504446") << "unknown";
    QTest::newRow("one byte of two headers") << QByteArray("FF") << "unknown";
    QTest::newRow("mpeg pack") << QByteArray("000001BA44") << "mpg";
    QTest::newRow("mpeg sequence") << QByteArray("000001B314") << "mpg";
    QTest::newRow("mpeg, other fourth byte") << QByteArray("000001B0") << "unknown";
    QTest::newRow("compound document") << QByteArray("D0CF11E0A1B11AE1") << "xls.or.doc";
    // The table's Wave header is the four letters WAVE at the very start. Here they come at offset
    // 8, behind RIFF, and RIFF shares only its first byte, 52, with the RAR header.
    QTest::newRow("wave in its RIFF form") << QByteArray("52494646244A000057415645") << "unknown";
    // The bytes spell "<html>", while the table's header is "html>" without the opening bracket,
    // so the first byte already rules it out.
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
    // The buffer reads from the array it is pointed at and does not own it, so the array is
    // declared first and outlives it.
    QBuffer file(&png);
    QVERIFY(file.open(QIODevice::ReadOnly));
    file.seek(5); // the whole content counts, wherever the file stands
    QCOMPARE(FileType::checkFileExt(file), QString("png"));
    // The check leaves the device at its end, position 16 here. The calls below reuse the file
    // without rewinding, which works because the starting position does not count.
    QCOMPARE(file.pos(), qint64(png.size()));
    // The extension is compared without regard to case: "PNG" is accepted for the table's "png".
    QVERIFY(FileType::checkSingleFileHeader(file, "PNG"));
    QVERIFY(!FileType::checkSingleFileHeader(file, "jpg"));
    QVERIFY(FileType::checkFileHeader(file, {"Afbeeldingen", "*.JPG;*.PNG"}));
    QVERIFY(!FileType::checkFileHeader(file, {"Documenten", "*.pdf;*.doc"}));

    QByteArray doc = QByteArray::fromHex("D0CF11E0A1B11AE1");
    QBuffer office(&doc);
    QVERIFY(office.open(QIODevice::ReadOnly));
    QVERIFY(FileType::checkSingleFileHeader(office, "xls.or.doc"));
    // The table's extension is compared whole, so "xls" does not pass for "xls.or.doc".
    QVERIFY(!FileType::checkSingleFileHeader(office, "xls"));

    // The filter is searched as text: "*.rmvb" holds "*.rm".
    QByteArray rm = QByteArray::fromHex("2E524D4600");
    QBuffer media(&rm);
    QVERIFY(media.open(QIODevice::ReadOnly));
    QVERIFY(FileType::checkFileHeader(media, {"Video", "*.rmvb"}));

    // A buffer that was never opened gives the ordinary "unknown" answer.
    QBuffer closed;
    QCOMPARE(FileType::checkFileExt(closed), QString("unknown"));
}

void TestFileType::filterLetters()
{
    const List rows{Record{{"header", "ffd8ff"}}, Record{{"header", "FF575043"}},
                    Record{{"header", "1F8B"}}};
    // The last argument counts hexadecimal characters, not bytes: 0 is the first byte, 2 the
    // second. The lower-case "ffd8ff" matches as well, so case is ignored, and "1F8B" drops out.
    const List both = FileType::filterLetters("FF", rows, 0);
    QCOMPARE(both.length(), 2);
    QVERIFY(both.at(0).toRecord().isSame(rows.at(0).toRecord())); // candidates, in their order
    // Narrowing goes on from the previous result: at character 2 the candidates hold "d8" and
    // "57", which leaves one.
    QCOMPARE(FileType::filterLetters("D8", both, 2).length(), 1);
    QCOMPARE(FileType::filterLetters("8B", rows, 2).length(), 1);
    QCOMPARE(FileType::filterLetters("00", rows, 4).length(), 0); // past the end of "1F8B"
    // Filtering leaves the list it was given intact, which the repeated calls on the same rows
    // above rely on.
    QCOMPARE(rows.length(), 3);
}

// No application object is created; the buffers and direct calls used here need no event loop.
QTEST_APPLESS_MAIN(TestFileType)
#include "tst_filetype.moc"
