#pragma once

// Turns an XML document into a tree of records, lists and texts that the rest of the system reads
// by element name: an element holding only text becomes that text, an empty element "", an
// element with children a record of them, and a name that occurs twice or more a list.

#include "value.h"

#include <QStringList>

class XML2JSON
{
public:
    XML2JSON() = delete;

    // Parses the text and converts its root element. On malformed XML (or a document type
    // declaration, which is refused) it returns undefined and sets error.
    static Value parse(const QByteArray &xml, bool useLocalNames = true,
                       const QStringList &arrays = {}, QString *error = nullptr);

    // Names whose values are always gathered into a list, also when they occur once.
    static QStringList arrays();
    static void setArrays(const QStringList &names);

    // A value that is a list as it stands, one value as a list of one, absent as an empty list.
    static List asList(const Value &value);

    static constexpr int MaxDepth = 128;
};
