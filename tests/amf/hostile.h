#pragma once

// Hostile AMF 3 values: small inputs that expand, reserve, nest or refer to themselves far beyond
// their size. Shared by the codec test and the local back-end's test. Each row is the AMF 3 bytes
// of one value and a part of the error it must give ("" when it must decode).

#include <QByteArray>
#include <QList>
#include <QString>

namespace Hostile {

struct Case
{
    const char *name;
    QByteArray bytes;
    QString error;
};

inline QByteArray u29(quint32 n)
{
    QByteArray out;
    if (n < 0x80) {
        out.append(char(n));
    } else if (n < 0x4000) {
        out.append(char(((n >> 7) & 0x7F) | 0x80)).append(char(n & 0x7F));
    } else if (n < 0x200000) {
        out.append(char(((n >> 14) & 0x7F) | 0x80))
            .append(char(((n >> 7) & 0x7F) | 0x80))
            .append(char(n & 0x7F));
    } else {
        out.append(char(((n >> 22) & 0x7F) | 0x80)).append(char(((n >> 15) & 0x7F) | 0x80));
        out.append(char(((n >> 8) & 0x7F) | 0x80)).append(char(n & 0xFF));
    }
    return out;
}

// A list whose two items are one sub-list, `levels` deep: each level doubles what a walk that
// expands shared parts writes out.
inline QByteArray sharedSubLists(int levels)
{
    QByteArray out;
    for (int i = 0; i < levels; ++i)
        out.append("\x09\x05\x01", 3); // [inner, inner]
    out.append("\x09\x01\x01", 3);     // the innermost, empty
    for (int slot = levels; slot >= 1; --slot)
        out.append('\x09').append(u29(quint32(slot) << 1)); // the second item: the first again
    return out;
}

// The same, as the key of a dictionary: the key's text is what expands.
inline QByteArray sharedSubListsAsKey(int levels)
{
    return QByteArray("\x11\x03\x00", 3) + sharedSubLists(levels) + QByteArray("\x01", 1);
}

// Arrays nested `levels` deep, each announcing as many items as there are bytes left.
inline QByteArray nestedCounts(int levels, int total)
{
    QByteArray out;
    for (int i = 0; i < levels; ++i) {
        const quint32 left = quint32(total - out.size());
        out.append('\x09').append(u29(((left - 8) << 1) | 1)).append('\x01');
    }
    out.append(QByteArray(total - out.size(), '\x01'));
    return out;
}

// A record with a large text and a member that is the record itself.
inline QByteArray selfReferencing(int textBytes)
{
    QByteArray out("\x0A\x0B\x01", 3); // anonymous dynamic object
    out.append(u29((4 << 1) | 1))
        .append("text")
        .append('\x06')
        .append(u29((quint32(textBytes) << 1) | 1));
    out.append(QByteArray(textBytes, 'x'));
    out.append(u29((4 << 1) | 1)).append("self").append('\x0A').append(u29(0));
    out.append('\x01');
    return out;
}

// n lists, each holding the one before it: a chain of references n deep in a few bytes each.
inline QByteArray referenceChain(int n)
{
    QByteArray out("\x09", 1);
    out.append(u29((quint32(n) << 1) | 1)).append('\x01');
    out.append("\x09\x01\x01", 3); // slot 1: empty
    for (int slot = 2; slot <= n; ++slot)
        out.append("\x09\x03\x01\x09", 4).append(u29(quint32(slot - 1) << 1));
    return out;
}

inline QByteArray deepInline(int levels)
{
    return QByteArray(levels, '\x09').replace("\x09", "\x09\x03\x01") + QByteArray("\x01", 1);
}

inline QList<Case> cases()
{
    const QByteArray vectorCount =
        QByteArray("\x10", 1) + u29((0x0FFFFFFF << 1) | 1) + QByteArray("\x00\x01", 2);
    const QByteArray dictionaryCount =
        QByteArray("\x11", 1) + u29((0x0FFFFFFF << 1) | 1) + QByteArray("\x00", 1);
    return {
        {"shared sub-lists, 26 levels", sharedSubLists(26), QString()},
        {"shared sub-lists as a dictionary key", sharedSubListsAsKey(26), QString()},
        {"shared sub-lists, 60 levels", sharedSubLists(60), QString()},
        {"nested counts, 4 MB", nestedCounts(200, 4 << 20), QStringLiteral("truncated")},
        {"vector count past the end", vectorCount, QStringLiteral("truncated")},
        {"dictionary count past the end", dictionaryCount, QStringLiteral("truncated")},
        {"self-referencing record, 1 MB", selfReferencing(1 << 20), QString()},
        {"reference chain, 200 deep", referenceChain(200), QString()},
        {"reference chain, 100000 deep", referenceChain(100000), QStringLiteral("deeper than")},
        {"inline nesting, 300 deep", deepInline(300), QStringLiteral("deeper than")},
    };
}

} // namespace Hostile
