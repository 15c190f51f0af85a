/*
 * Finds a text by walking the locale chain and asking each locale's table, which is parsed from
 * its file on first use and then cached. The chain, the extra root and the cache are shared by the
 * whole process.
 */
#include "resourcebundles.h"

#include <QFile>

namespace {
QStringList &chain()
{
    static QStringList locales;
    return locales;
}
QString &rootFolder()
{
    static QString root;
    return root;
}
QHash<QString, QHash<QString, QString>> &cache()
{
    static QHash<QString, QHash<QString, QString>> loaded;
    return loaded;
}
} // namespace

void ResourceBundles::setLocaleChain(const QStringList &locales)
{
    chain() = locales;
}

QStringList ResourceBundles::localeChain()
{
    return chain();
}

void ResourceBundles::setRoot(const QString &root)
{
    rootFolder() = root;
    // Cached tables came from the old root. A new locale chain needs no such reset, since the
    // locale is part of the cache key.
    cache().clear();
}

QHash<QString, QString> ResourceBundles::parse(const QByteArray &text)
{
    QHash<QString, QString> entries;
    for (const QByteArray &raw : text.split('\n')) {
        const QString line = QString::fromUtf8(raw).trimmed();
        if (line.isEmpty() || line.startsWith(u'#'))
            continue;
        const qsizetype eq = line.indexOf(u'=');
        // Skips lines with no "=" and lines that start with it. The first "=" divides, so "A =
        // b=c" gives key "A" and text "b=c".
        if (eq <= 0)
            continue;
        entries.insert(line.left(eq).trimmed(), line.mid(eq + 1).trimmed());
    }
    return entries;
}

const QHash<QString, QString> &ResourceBundles::bundle(const QString &locale, const QString &name)
{
    const QString key = locale + u'/' + name;
    auto it = cache().find(key);
    if (it != cache().end())
        return *it;
    QHash<QString, QString> entries;
    // The first file that opens supplies the whole table; entries of the two roots are not merged.
    for (const QString &root : {rootFolder(), QStringLiteral(":/bundles")}) {
        if (root.isEmpty())
            continue;
        QFile file(root + u'/' + locale + u'/' + name + QStringLiteral(".properties"));
        if (file.open(QIODevice::ReadOnly)) {
            entries = parse(file.readAll());
            break;
        }
    }
    // A missing file is cached as an empty table and not looked for again until setRoot(). The
    // reference points into the cache, so use it before the next bundle() call, which may insert
    // and move entries.
    return *cache().insert(key, entries);
}

QString ResourceBundles::getString(const QString &bundleName, const QString &key)
{
    for (const QString &locale : chain()) {
        const QHash<QString, QString> &entries = bundle(locale, bundleName);
        auto it = entries.constFind(key);
        if (it != entries.constEnd())
            return *it;
    }
    return QString();
}
