#pragma once

// Resource bundles: named tables of texts per locale, looked up along the application's locale
// chain (the first locale whose bundle holds the key wins). A bundle is a UTF-8 file of
// "KEY=text" lines (blank lines and lines starting with "#" are skipped) at
// <root>/<locale>/<bundle>.properties; the root is ":/bundles" unless a test adds another.

#include <QHash>
#include <QString>
#include <QStringList>

class ResourceBundles
{
public:
    ResourceBundles() = delete;

    static void setLocaleChain(const QStringList &locales);
    static QStringList localeChain();
    // The text for the key, or a null QString when no bundle of the chain holds it.
    static QString getString(const QString &bundle, const QString &key);
    // Looks in this folder before the built-in one; an empty root restores the default.
    static void setRoot(const QString &root);

    // The entries of one bundle file (empty when it is missing or unreadable).
    static QHash<QString, QString> parse(const QByteArray &text);

private:
    static const QHash<QString, QString> &bundle(const QString &locale, const QString &name);
};
