#include "objecttypes.h"
#include "objecttypesdata.h"

#include "collections.h"
#include "runtime/translator.h"

namespace {

// Built once, at the first use; the labels pass through the translation then. Only copies of it
// leave this file, so no reader can change it for another.
const List &namesTable()
{
    static const List table = [] {
        List list = List::observable();
        for (const ObjectTypeRow &row : objectTypeRows())
            list.append(Record{{QStringLiteral("id"), row.id},
                               {QStringLiteral("label"), tr(QString::fromUtf8(row.label))}});
        return list;
    }();
    return table;
}

} // namespace

List ObjectTypes::NAMES()
{
    return Value(namesTable()).deepCopy().toList();
}

QString ObjectTypes::getName(int id)
{
    const Value row = CollectionUtils::findValue(namesTable(), QStringLiteral("id"), id);
    if (row.isRecord())
        return row[QStringLiteral("label")].toString();
    return tr(QStringLiteral("Onbekend"));
}
