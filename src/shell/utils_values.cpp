// Web view on the stage, XML files of the installation, value functions and page rights.

#include "utils.h"

#include "runtime/guard.h"

#include <QDomDocument>
#include <QFile>
#include <QFileInfo>

QObject *Utils::loadUrlInStageWebView(const QString &, int, int, int, int, const LocationChange &)
{
    // No native web view on this platform: nothing is loaded.
    return nullptr;
}

QDomDocument Utils::loadXML(const QString &path)
{
    const QString file = resolveFilePath(DIR_APP, path);
    QFile in(file);
    if (!QFileInfo(file).isFile() || !in.open(QIODevice::ReadOnly))
        return QDomDocument();
    const QString text = QString::fromUtf8(in.readAll());
    QDomDocument doc;
    QString message;
    int line = 0, column = 0;
    if (!doc.setContent(text, &message, &line, &column))
        throw Error(QStringLiteral("The XML file \"%1\" is not well-formed: %2 (line %3, column %4).")
                        .arg(path, message)
                        .arg(line)
                        .arg(column));
    return doc;
}

Value Utils::getNotNull(std::initializer_list<Value> values)
{
    return getNotNull(QList<Value>(values));
}

Value Utils::getNotNull(const QList<Value> &values)
{
    for (const Value &v : values)
        if (!v.isNullish())
            return v;
    return Value();
}

Value Utils::valueOf(const Value &value)
{
    if (value.isDate())
        return Value(value.toDate().toMSecsSinceEpoch());
    return value;
}

bool Utils::hasPrivilege(const Value &rights, int page, int bits)
{
    if (rights.isNullish())
        return false;
    for (const Value &record : itemsOf(rights)) {
        if (!record["page"].looseEquals(Value(page)))
            continue;
        const int crud = record["crud"].toInt();
        return (crud & bits) == bits;
    }
    return false;
}
