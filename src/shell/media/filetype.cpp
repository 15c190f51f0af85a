/*
 * Tells a file's kind by walking its bytes and a shrinking list of known headers in step. The
 * device checks read the content and hand it to checkBytesExt, which starts from the whole table
 * and lets filterLetters drop the rows that disagree with the next byte. The outcome is a row's
 * extension or Unknown, which the two yes-or-no checks compare with what the caller expects.
 */
#include "filetype.h"

#include <QIODevice>

namespace {

struct HeaderRow
{
    const char *name;
    const char *ext;
    const char *header;
};

// No header equals another or begins another; the two MPEG rows differ in their fourth byte.
constexpr HeaderRow Headers[] = {
    {"JPEG", "jpg", "FFD8FF"},
    {"PNG", "png", "89504E47"},
    {"GIF", "gif", "47494638"},
    {"TIFF", "tif", "49492A00"},
    {"Windows Bitmap", "bmp", "424D"},
    {"CAD", "dwg", "41433130"},
    {"Adobe Photoshop", "psd", "38425053"},
    {"Rich Text Format", "rtf", "7B5C727466"},
    {"XML", "xml", "3C3F786D6C"},
    {"HTML", "html", "68746D6C3E"},
    {"MS Word/Excel", "xls.or.doc", "D0CF11E0"},
    {"MS Access", "mdb", "5374616E64617264204A"},
    {"WordPerfect", "wpd", "FF575043"},
    {"Adobe Acrobat", "pdf", "255044462D312E"},
    {"ZIP Archive", "zip", "504B0304"},
    {"Gzip Archive File", "gz", "1F8B"},
    {"JAR Archive File", "jar", "5F27A889"},
    {"RAR Archive", "rar", "52617221"},
    {"Wave", "wav", "57415645"},
    {"AVI", "avi", "41564920"},
    {"Real Audio", "ram", "2E7261FD"},
    {"Real Media", "rm", "2E524D46"},
    {"MPEG", "mpg", "000001BA"},
    {"MPEG", "mpg", "000001B3"},
    {"Quicktime", "mov", "6D6F6F76"},
    {"Windows Media", "asf", "3026B2758E66CF11"},
    {"MIDI", "mid", "4D546864"},
};

const QString Unknown = QStringLiteral("unknown");

} // namespace

List FileType::createHeaders()
{
    List out;
    for (const HeaderRow &row : Headers)
        out.append(Record{{"name", row.name}, {"ext", row.ext}, {"header", row.header}});
    return out;
}

const List &FileType::FileHeaders()
{
    // Built on the first call and kept for the rest of the run.
    static const List headers = createHeaders();
    return headers;
}

List FileType::filterLetters(const QString &pair, const List &candidates, int position)
{
    List out;
    for (const Value &candidate : candidates.items()) {
        const QString header = candidate["header"].toString().toUpper();
        // A header already used up drops out too: "1F8B" has four digits, so at position 4 it is
        // gone.
        if (header.size() > position + 1 && header.mid(position, 2) == pair)
            out.append(candidate);
    }
    return out;
}

QString FileType::checkBytesExt(const QByteArray &bytes)
{
    // The shared table stays as it is: narrowing works on a list of its own.
    List candidates(FileHeaders().items());
    for (qsizetype k = 0; k < bytes.size(); ++k) {
        const QString pair = QString::fromLatin1(QByteArray(1, bytes.at(k)).toHex().toUpper());
        candidates = filterLetters(pair, candidates, int(2 * k));
        // With FF D8 FF the first byte leaves JPEG and WordPerfect, the second JPEG alone with two
        // of its six digits still open, and the third completes it. If one header began another,
        // both would still be listed where the shorter ends, and the shorter could not be
        // reported.
        if (candidates.length() == 1 && candidates.at(0)["header"].toString().size() == 2 * k + 2)
            return candidates.at(0)["ext"].toString();
        if (candidates.isEmpty())
            break;
    }
    return Unknown;
}

QString FileType::checkFileExt(QIODevice &file)
{
    // A sequential device cannot seek, so it is read from where it stands.
    if (!file.isReadable() || (!file.isSequential() && !file.seek(0)))
        return Unknown;
    const QByteArray copy = file.readAll();
    return checkBytesExt(copy);
}

bool FileType::checkSingleFileHeader(QIODevice &file, const QString &extension)
{
    // The table's extensions are lower case and have no dot: "JPG" can match, ".jpg" cannot.
    return extension.toLower() == checkFileExt(file);
}

bool FileType::checkFileHeader(QIODevice &file, const FileFilter &filter)
{
    return filter.extension.toLower().contains(QStringLiteral("*.") + checkFileExt(file));
}
