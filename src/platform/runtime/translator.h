#pragma once

// The translation table and the tr() through which user texts pass. This application loads no
// table, so tr() returns its text with the numbered placeholders filled in.

#include "value.h"

#include <QHash>
#include <QString>

class Translator
{
public:
    Translator() = delete;

    static QString activeLanguage();
    static void setActiveLanguage(const QString &language);

    static QString translate(const QString &text);
    // Translates, then replaces the first "%i" for i from the number of values down to 1.
    static QString tr(const QString &text, const QList<Value> &values = {});
    // Adds the entries of a translation file; returns false (and leaves the table) on bad XML.
    static bool load(const QByteArray &xml, QString *error = nullptr);
    static void clear();

protected:
    // source text -> language code -> translated text
    static QHash<QString, QHash<QString, QString>> &translations();
};

template<typename... Args>
QString tr(const QString &text, const Args &...values)
{
    return Translator::tr(text, QList<Value>{Value(values)...});
}
