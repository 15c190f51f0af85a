/*
 * Reads and updates licence settings by walking a list of {parameter, value} records from the
 * front. get() and set() match ids in the same way, but get() passes over records without a usable
 * value while set() writes to the first match. Writes go into the shared list itself, so its other
 * holders see them.
 */
#include "licenseparameters.h"

#include "runtime/translator.h"

Value LicenseParameters::parameters = Value::null();

namespace {
// Only null, undefined and "" count as not set; a number 0 or a false is a value.
bool isSet(const Value &v)
{
    return !v.isNullish() && !(v.isString() && v.toString().isEmpty());
}
} // namespace

QString LicenseParameters::get(int id, const QString &defaultValue)
{
    if (!parameters.isList())
        return defaultValue;
    const Value wanted(id);
    for (const Value &record : parameters.toList().items()) {
        if (!record.isRecord())
            continue;
        const Value parameter = record["parameter"];
        if (parameter.isNullish() || !parameter.looseEquals(wanted))
            continue;
        const Value value = record["value"];
        // An unset match does not end the search: with {7, ""} before {7, "1"}, get(7) gives "1".
        // After set(7, "2") the first record is filled and get(7) gives "2".
        if (isSet(value))
            return value.toString();
    }
    return defaultValue;
}

void LicenseParameters::set(int id, const QString &value)
{
    if (!parameters.isList())
        parameters = List::observable();
    // A handle on the same list, not a copy, so the append at the end reaches `parameters`.
    List store = parameters.toList();
    const Value wanted(id);
    for (const Value &record : store.items()) {
        const Value parameter = record["parameter"];
        if (record.isRecord() && !parameter.isNullish() && parameter.looseEquals(wanted)) {
            record.toRecord().set(QStringLiteral("value"), value);
            return;
        }
    }
    Record added = Record::observable();
    added.set(QStringLiteral("parameter"), id).set(QStringLiteral("value"), value);
    store.append(added);
}

List LicenseParameters::VERGOEDING_CONTROLE_REGELS()
{
    // Built at the first call, when the texts are translated too. Callers all get this same list,
    // so a change made by one is seen by the others.
    static const List rules = [] {
        List l = List::observable();
        l.append(Record{{"id", VERGOEDING_CONTROLE_REGEL_MAX_TARIEF_ACTIVITEIT},
                        {"value", tr("Max. vergoeding activiteit")}});
        l.append(Record{{"id", VERGOEDING_CONTROLE_REGEL_MAX_TARIEF_PERSOON},
                        {"value", tr("Max. vergoeding persoon")}});
        l.append(Record{{"id", VERGOEDING_CONTROLE_REGEL_MAX_TARIEF_ONKOSTENPOST},
                        {"value", tr("Max. vergoeding kostenpost")}});
        return l;
    }();
    return rules;
}

bool LicenseParameters::isSecret(int id)
{
    // An id not named here counts as not secret, so a new password parameter needs its own case.
    switch (id) {
    case RW_API_PASSWORD:
    case FF_SERVER_PASSWORD:
    case BR_SERVER_PASSWORD:
    case DC_SERVER_PASSWORD:
    case DUO_SECRET:
        return true;
    default:
        return false;
    }
}
