#pragma once

// The kind of a file told from its leading bytes, answered as a file-name extension. Static only:
// a table of 27 known headers, each the leading bytes of its kind as upper-case hexadecimal text.

#include "value.h"

#include <QByteArray>
#include <QString>

class QIODevice;

class FileType
{
public:
    FileType() = delete;

    // A file filter as a file dialog takes it: a description and the extension patterns, each
    // "*." and an extension, separated by semicolons ("*.png;*.jpg").
    struct FileFilter
    {
        QString description;
        QString extension;
    };

    // {name, ext, header} per known kind, in table order; FileHeaders is the one made at start.
    static List createHeaders();
    static const List &FileHeaders();

    // The extension of the one row whose whole header equals the leading bytes; "unknown" when no
    // row matches or the bytes end before the matching row's header does.
    static QString checkBytesExt(const QByteArray &bytes);
    // The candidates (in their order) whose header, taken in upper case, is longer than
    // position + 1 and holds the pair of hexadecimal digits at position and the one after it.
    static List filterLetters(const QString &pair, const List &candidates, int position);

    // The device's whole content from its start, detected; the read position is left at its end.
    static QString checkFileExt(QIODevice &file);
    static bool checkSingleFileHeader(QIODevice &file, const QString &extension);
    // True when the filter's extension list (any case) holds "*." and the detected extension
    // anywhere in it.
    static bool checkFileHeader(QIODevice &file, const FileFilter &filter);
};
