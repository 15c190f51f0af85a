/*
 * Serves the run-time parts of the vocabulary: server addresses out of Settings, the server type
 * test and the label tables. A table read goes by name through copyOfTable to builtTables, which
 * fills one shared hash on first use from buildApps, buildMetaServerTypen and buildLookupTable;
 * copyOf then makes the list that the caller gets. setPictureLookup stores the function that
 * buildLookupTable uses for icons and empties the hash, so the next read builds again. The hash
 * has no lock, which is why table access has to stay on one thread.
 */
#include "constants.h"
#include "constantsdata.h"

#include "runtime/settings.h"

#include <QHash>

namespace {

// Defaults of the server addresses; deployments set their own.
const QString DEFAULT_SERVER_URL_DEV = QStringLiteral("http://dev.korvane.invalid/");
const QString DEFAULT_SERVER_URL_BELGIE = QStringLiteral("http://test-be.korvane.invalid/");
const QString DEFAULT_SERVER_URL_LIVE = QStringLiteral("https://live.korvane.invalid/");

Record row(std::initializer_list<std::pair<QString, Value>> fields)
{
    return Record(fields);
}

} // namespace

QString Constants::SERVER_URL()
{
    return SERVER_URL_DEV();
}

QString Constants::SERVER_URL_DEV()
{
    return Settings::value(QStringLiteral("server_url_dev"), DEFAULT_SERVER_URL_DEV);
}

QString Constants::SERVER_URL_BELGIE()
{
    return Settings::value(QStringLiteral("server_url_belgie"), DEFAULT_SERVER_URL_BELGIE);
}

QString Constants::SERVER_URL_LIVE()
{
    return Settings::value(QStringLiteral("server_url_live"), DEFAULT_SERVER_URL_LIVE);
}

bool Constants::isServerType()
{
    return true;
}

bool Constants::isServerType(int type)
{
    // The braces make a list with one element, type itself. Parentheses would make a list of that
    // length instead: QList<int>(2) holds two zeros.
    return isServerType(QList<int>{type});
}

bool Constants::isServerType(const QList<int> &types)
{
    // An empty list means no restriction. With META_SERVER at 2, a list of 1 and 3 gives false, a
    // list of 2 and 3 gives true, and an empty list gives true as well.
    return types.isEmpty() || types.contains(META_SERVER);
}

QString Constants::tr(const QString &text)
{
    return text;
}

namespace {

List buildApps()
{
    static constexpr NamedInt apps[] = {
        {"Hestrava", Constants::APP_HESTRAVA}, {"Ostrel", Constants::APP_OSTREL},
        {"Tarnwick", Constants::APP_TARNWICK}, {"Kelvoran", Constants::APP_KELVORAN},
        {"Brenlow", Constants::APP_BRENLOW},   {"Duskmere", Constants::APP_DUSKMERE},
        {"Falwyn", Constants::APP_FALWYN},     {"Garroch", Constants::APP_GARROCH},
        {"Mirvale", Constants::APP_MIRVALE},
    };
    List list = List::observable();
    for (const NamedInt &app : apps) {
        const QString name = QString::fromUtf8(app.name);
        list.append(row({{QStringLiteral("id"), app.value},
                         {QStringLiteral("name"), name},
                         {QStringLiteral("label"), Constants::tr(name)}}));
    }
    return list;
}

List buildMetaServerTypen()
{
    List list = List::observable();
    list.append(row({{QStringLiteral("id"), Constants::META_SERVER_QV},
                     {QStringLiteral("name"), Constants::tr(QStringLiteral("Hestrava"))}}));
    list.append(row({{QStringLiteral("id"), Constants::META_SERVER_OSTREL},
                     {QStringLiteral("name"), Constants::tr(QStringLiteral("Ostrel"))}}));
    list.append(row({{QStringLiteral("id"), Constants::META_SERVER_XQ},
                     {QStringLiteral("name"), Constants::tr(QStringLiteral("Tarnwick"))}}));
    return list;
}

// Every table, by name, as built at the first read of any of them. Only copies leave this file,
// so no reader changes a table for another. A new picture lookup forgets them (the next read
// builds them again), so that the status rows always hold the pictures of the catalogue in use.
// Read and built on the event thread only, like every table reader.
QHash<QString, List> &tableStore()
{
    // A local static is created at the first call, so a table read during start-up does not depend
    // on the order in which source files are initialised.
    static QHash<QString, List> tables;
    return tables;
}

const QHash<QString, List> &builtTables()
{
    QHash<QString, List> &tables = tableStore();
    // Emptiness is the mark for "not built", and it works because APPS is inserted on each build
    // whatever constantsLookupTables() holds. Table names must differ, as a second insert under
    // one name replaces the first.
    if (tables.isEmpty()) {
        tables.insert(QStringLiteral("APPS"), buildApps());
        tables.insert(QStringLiteral("META_SERVER_TYPEN"), buildMetaServerTypen());
        for (const LookupTable &table : constantsLookupTables())
            tables.insert(QString::fromLatin1(table.name), buildLookupTable(table));
    }
    return tables;
}

// A new observable list of new records. Rows hold only texts and numbers, so a new record with
// the same fields is a copy all through.
List copyOf(const List &table)
{
    QList<Value> rows;
    rows.reserve(table.sourceLength());
    for (const Value &row : table.source())
        rows.append(row.toRecord().shallowCopy());
    List copy = List::observable();
    copy.setSource(rows);
    return copy;
}

Value copyOfTable(const QString &name)
{
    const QHash<QString, List> &tables = builtTables();
    const auto it = tables.constFind(name);
    // An unknown name gives an undefined Value and not an empty list, so a caller of
    // Constants::table() can tell the two apart.
    return it == tables.constEnd() ? Value() : Value(copyOf(*it));
}

} // namespace

List lookupTableCopy(const char *name)
{
    const Value copy = copyOfTable(QString::fromLatin1(name));
    // Here the undefined Value turns into an empty list, so a misspelt name yields no rows rather
    // than an error.
    return copy.isList() ? copy.toList() : List::observable();
}

List Constants::APPS()
{
    return lookupTableCopy("APPS");
}

List Constants::META_SERVER_TYPEN()
{
    return lookupTableCopy("META_SERVER_TYPEN");
}

QStringList Constants::tableNames()
{
    // The names come from the sources of the tables and not from the hash, whose order is
    // arbitrary. A table added to builtTables() by hand needs its name here too.
    QStringList names{QStringLiteral("APPS"), QStringLiteral("META_SERVER_TYPEN")};
    for (const LookupTable &table : constantsLookupTables())
        names.append(QString::fromLatin1(table.name));
    return names;
}

Value Constants::table(const QString &name)
{
    return copyOfTable(name);
}

QList<std::pair<QString, QString>> Constants::textConstants()
{
    return {
        {QStringLiteral("APP_TYPE_DEVELOPMENT"), APP_TYPE_DEVELOPMENT},
        {QStringLiteral("APP_TYPE_PRODUCTION"), APP_TYPE_PRODUCTION},
        {QStringLiteral("SERVER_URL"), SERVER_URL()},
        {QStringLiteral("SERVER_URL_DEV"), SERVER_URL_DEV()},
        {QStringLiteral("SERVER_URL_BELGIE"), SERVER_URL_BELGIE()},
        {QStringLiteral("SERVER_URL_LIVE"), SERVER_URL_LIVE()},
        {QStringLiteral("FORMAT_DATE_TIME"), FORMAT_DATE_TIME},
        {QStringLiteral("FORMAT_FULL_DATE_TIME"), FORMAT_FULL_DATE_TIME},
        {QStringLiteral("FORMAT_DATE"), FORMAT_DATE},
        {QStringLiteral("FORMAT_TIME"), FORMAT_TIME},
        {QStringLiteral("FORMAT_FULL_TIME"), FORMAT_FULL_TIME},
        {QStringLiteral("FORMAT_DAY_MONTH"), FORMAT_DAY_MONTH},
        {QStringLiteral("FORMAT_DAY_MONTH_TIME"), FORMAT_DAY_MONTH_TIME},
        {QStringLiteral("FORMAT_DAY_MONTH_FULL_TIME"), FORMAT_DAY_MONTH_FULL_TIME},
        {QStringLiteral("FORMAT_NAMED_DATE_AND_DAY"), FORMAT_NAMED_DATE_AND_DAY},
        {QStringLiteral("FORMAT_NAMED_DATE"), FORMAT_NAMED_DATE},
        {QStringLiteral("FORMAT_EXCEL_EXPORT_DATE_TIME"), FORMAT_EXCEL_EXPORT_DATE_TIME},
        {QStringLiteral("SESSION_EXPIRED"), SESSION_EXPIRED},
        {QStringLiteral("CBS_PREFIX_BRAND"), CBS_PREFIX_BRAND},
        {QStringLiteral("CBS_PREFIX_HV"), CBS_PREFIX_HV},
    };
}

namespace {
// Null until a lookup is set; rows built meanwhile carry the icon's name.
Constants::PictureLookup s_pictureLookup = nullptr;
} // namespace

void Constants::setPictureLookup(PictureLookup lookup)
{
    s_pictureLookup = lookup;
    // Empties the store without rebuilding it. Lists handed out earlier are copies and keep the
    // icons they were built with.
    tableStore().clear();
}

List buildLookupTable(const LookupTable &table)
{
    const QString codeField = QString::fromLatin1(table.codeField);
    const QString textField = QString::fromLatin1(table.textField);
    List list = List::observable();
    for (const LookupRow &r : table.rows) {
        Record record;
        // Tests whether a code is present, not whether it is nonzero: code 0 gets its field, and a
        // row without a code gets none.
        if (r.code)
            record.set(codeField, *r.code);
        record.set(textField, Constants::tr(QString::fromUtf8(r.text)));
        // A text colour wins over a numeric one when a row has both, and a row with neither has no
        // color field. The cast to int loses nothing for a 24-bit colour: 0xE48701 becomes
        // 14976769.
        if (r.colorText)
            record.set(QStringLiteral("color"), QString::fromLatin1(r.colorText));
        else if (r.color)
            record.set(QStringLiteral("color"), int(*r.color));
        if (r.alternateColor)
            record.set(QStringLiteral("alternate_color"), int(*r.alternateColor));
        if (r.icon) {
            // A catalogue name becomes its picture; a bullet name stays the text it is.
            const QString name = QString::fromLatin1(r.icon);
            const QString picture = s_pictureLookup ? s_pictureLookup(name) : QString();
            record.set(QStringLiteral("icon"), picture.isEmpty() ? name : picture);
        }
        if (r.prefix)
            record.set(QStringLiteral("prefix"), QString::fromLatin1(r.prefix));
        if (r.type)
            record.set(QStringLiteral("type"), QString::fromLatin1(r.type));
        list.append(record);
    }
    return list;
}
