#pragma once

// The launch address: scheme "://" host [":" port] path ["?" query], found anywhere in the text
// (characters before the scheme's run of letters are skipped). Query values are percent-decoded
// and typed: true/false, integers and numbers as stringToType reads them, "[a,b]" as a list of
// typed elements, "{...}" holding a JSON record as that record. Static only.
//
// Every parse starts from empty fields, so nothing of an earlier launch survives it.

#include "value.h"

#include <QString>

class URLParser
{
public:
    URLParser() = delete;

    static Value url;        // the last text given to parse; null before the first
    static Value parameters; // record of typed query values; null without a query
    static QString host;     // after "://", up to the first ":", "/" or "?"
    static QString port;
    static QString protocol;
    static QString path;

    // Fills the fields from the text. False, with the reason in error, when the text holds no
    // address or its query has a malformed percent escape; the fields are then empty (url keeps
    // the text).
    static bool parse(const QString &text, QString *error = nullptr);

    // A query value typed as parse types it (exposed for the tests and the launch handling).
    static Value typeValue(const QString &decoded);
    // Percent-decoding with "+" kept; nullopt-like: sets ok false on a malformed escape or bytes
    // that are no UTF-8.
    static QString percentDecode(const QString &text, bool *ok);

    static void clear();
};
