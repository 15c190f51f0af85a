/*
 * Turns server records into the static members of the session and empties them again. There are
 * two ways in: setData() takes a {license, user} pair, data() a flat person record; both write
 * userId, licenseId, groupId, groupName and pure lists, so the later call wins on what they share.
 * data() also keeps the raw record, from which fullName() works, and leaves the address unsplit
 * until adres() is given a record. Neither way writes the ticket, which has its own assignment
 * that signals a change.
 */
#include "currentuser.h"

#include "currentlicense.h"
#include "licenseparameters.h"
#include "namestyle.h"
#include "utils.h"

// Only the value is taken over, not the notifier, so listeners stay connected whatever is
// assigned. Writing the same ticket twice signals once.
ObservableValue &ObservableValue::assign(const Value &v)
{
    // Compared before the write, since afterwards the old value is gone.
    const bool changed = !strictEquals(v);
    // The base assignment has to be named: a plain `*this = v` would pick the template operator,
    // which calls assign() again without end.
    Value::operator=(v);
    // Signalled after the write, so a slot that reads the ticket gets the new one.
    if (changed && m_notifier)
        emit m_notifier->changed();
    return *this;
}

TicketNotifier *ObservableValue::notifier()
{
    // Made at the first request; until then a write has no listener to tell and skips the signal.
    if (!m_notifier)
        m_notifier = new TicketNotifier; // lives as long as the process, like its holder
    return m_notifier;
}

int CurrentUser::userId = 0;
Value CurrentUser::uuid = Value::null();
int CurrentUser::licenseId = 0;
int CurrentUser::groupId = 0;
Value CurrentUser::groupName = Value::null();
Value CurrentUser::login = Value::null();
Value CurrentUser::firstName = Value::null();
Value CurrentUser::lastName = Value::null();
Value CurrentUser::lastNamePrefix = Value::null();
Value CurrentUser::name = Value::null();
int CurrentUser::gender = 0;
Value CurrentUser::birthday = Value::null();
Value CurrentUser::cityOfBirthName = Value::null();
Value CurrentUser::email = Value::null();
Value CurrentUser::photoUrl = Value::null();
Value CurrentUser::photoMimeType = Value::null();
Value CurrentUser::adresStreetFull = Value::null();
Value CurrentUser::adresNumber = Value::null();
Value CurrentUser::adresZipCode = Value::null();
Value CurrentUser::adresCityName = Value::null();
Value CurrentUser::phoneHome = Value::null();
Value CurrentUser::mobile = Value::null();
Value CurrentUser::laatsteKeuring = Value::null();
Value CurrentUser::medewerkerNummer = Value::null();
int CurrentUser::periodicMessages = 0;
int CurrentUser::entiteitType = 0;
Value CurrentUser::entiteitTypeName = Value::null();
ObservableValue CurrentUser::ticket = Value::null();
List CurrentUser::userGroups = List::observable();
List CurrentUser::licenseActions = List::observable();
List CurrentUser::userActions = List::observable();
List CurrentUser::pagesCrud = List::observable();
List CurrentUser::licenses = List::observable();
List CurrentUser::licenseRoles = List::observable();
List CurrentUser::functies = List::observable();
List CurrentUser::parameters = List::observable();
List CurrentUser::userPortaalSettings = List::observable();
int CurrentUser::nameStyle = NameStyle::NAAMGEVING_WEERGAVE_INITIALEN_VOORNAAM;
Value CurrentUser::s_data = Value::null();
Value CurrentUser::s_adres = Value::null();

namespace {

// The list itself when there is one (shared, not copied), else a new empty one.
List listOrEmpty(const Value &v)
{
    return v.isList() ? v.toList() : List::observable();
}

// A text member's value: null when absent.
Value textOrNull(const Value &v)
{
    // Only an absent member changes here; null and "" pass through as they are.
    return v.isUndefined() ? Value::null() : v;
}

// Unlike textOrNull(), null becomes "" as well, which lets data() join the name parts without a
// check.
Value textOrEmpty(const Value &v)
{
    return v.isNullish() ? Value(QString()) : v;
}

bool isEmptyText(const Value &v)
{
    // A text of blanks alone counts as filled.
    return v.isNullish() || v.toString().isEmpty();
}

} // namespace

void CurrentUser::setData(const Value &activeUser)
{
    // A missing sub-record is taken as empty: the members it feeds are emptied, not kept.
    const Value license =
        activeUser["license"].isRecord() ? activeUser["license"] : Value(Record());
    const Value user = activeUser["user"].isRecord() ? activeUser["user"] : Value(Record());
    licenseId = license["id"].toInt();
    // Of CurrentLicense only the name and the parameters are filled here; its id, which
    // CurrentLicense::load() sends, is not.
    CurrentLicense::name = textOrNull(license["name"]);
    userId = user["id"].toInt();
    // One list goes into both stores, so a value changed through LicenseParameters::set() shows in
    // CurrentLicense as well.
    const List store = listOrEmpty(license["parameters"]);
    LicenseParameters::parameters = store;
    CurrentLicense::parameters = store;
    userActions = listOrEmpty(user["actions"]);
    licenseActions = listOrEmpty(license["actions"]);
    licenseRoles = listOrEmpty(license["roles"]);
    licenses = listOrEmpty(license["types"]);
    // Derived from the licence id: licence 12 gives group 11, and a missing licence gives -1.
    // data() takes the group id from its record instead.
    groupId = licenseId - 1;
    groupName = textOrNull(license["name"]);
    userPortaalSettings = listOrEmpty(user["portaal_settings"]);
    pagesCrud = listOrEmpty(user["pages_crud"]);
}

Value CurrentUser::data()
{
    return s_data;
}

void CurrentUser::data(const Value &record)
{
    // The whole record is kept because fullName() formats from it and not from the members below.
    s_data = record;
    const int entityId = record["entity_id"].toInt();
    // The entity id goes first; 0, which also stands for absent, falls back to the user id.
    // entity_id 0 with user_id 42 gives 42.
    userId = entityId != 0 ? entityId : record["user_id"].toInt();
    uuid = textOrEmpty(record["uuid"]);
    login = textOrNull(record["login"]);
    firstName = textOrEmpty(record["first_name"]);
    lastName = textOrEmpty(record["last_name"]);
    lastNamePrefix = textOrEmpty(record["last_name_prefix"]);
    // user_name is preferred over name; whichever is taken may still replace the three name parts
    // further down.
    name = isEmptyText(record["user_name"]) ? textOrNull(record["name"]) : record["user_name"];
    gender = record["gender"].toInt();
    s_adres = textOrNull(record["adres"]); // kept without splitting it
    functies = listOrEmpty(record["functies"]);
    laatsteKeuring = textOrNull(record["laatste_keuring"]);
    medewerkerNummer = textOrNull(record["nummer_medewerker"]);
    // A birthday arrives as a date, or as an ISO text; anything else is no birthday.
    const Value day = record["birthday"];
    // "1980-05-17" parses to that day at midnight; "17-05-1980" is not ISO, so the birthday
    // becomes null.
    if (day.isDate()) {
        birthday = day;
    } else {
        const QDateTime parsed =
            day.isString() ? QDateTime::fromString(day.toString(), Qt::ISODate) : QDateTime();
        birthday = parsed.isValid() ? Value(parsed) : Value::null();
    }
    cityOfBirthName = textOrNull(record["city_of_birth_name"]);
    email = textOrNull(record["email"]);
    periodicMessages = record["periodic_messages"].toInt();
    licenseId = record["license_id"].toInt();
    groupName = textOrNull(record["group_name"]);
    groupId = record["group_id"].toInt();
    photoUrl = textOrNull(record["photo_url"]);
    photoMimeType = textOrNull(record["photo_mime_type"]);
    userGroups = listOrEmpty(record["user_groups"]);
    parameters = listOrEmpty(record["parameters"]);
    if (!isEmptyText(name)) {
        // A combined name of exactly three parts overrides the separate fields: "Last,van,First"
        // sets last name, prefix and first name in that order. Empty parts are kept by the split,
        // so "Last,,First" still counts as three. With any other number of parts the separate
        // fields stand.
        const QStringList parts = name.toString().split(u',');
        if (parts.size() == 3) {
            lastName = parts[0];
            lastNamePrefix = parts[1];
            firstName = parts[2];
        }
    } else {
        // Built in the order the split above reads, so the text can be taken apart again. The
        // commas stay even when parts are empty: no prefix gives "Last,,First", no parts at all
        // ",,".
        name = lastName.toString() + u',' + lastNamePrefix.toString() + u',' + firstName.toString();
    }
    entiteitType = record["entiteit_type"].toInt();
    entiteitTypeName = textOrNull(record["entiteit_type_name"]);
}

Value CurrentUser::adres()
{
    return s_adres;
}

void CurrentUser::adres(const Value &record)
{
    if (!record.isRecord()) {
        s_adres = Value::null();
        return;
    }
    s_adres = record;
    const Value street = record["street_full"];
    const QString text = street.isNullish() ? QString() : street.toString();
    // The last blank divides street from number: "Lange Dijk 12" gives "Lange Dijk" and "12". What
    // follows that blank is taken as the number whether it holds digits or not.
    const qsizetype blank = text.lastIndexOf(u' ');
    // Without a blank, or without a street, there is no number to split off: the whole text is the
    // street and the number is null.
    if (blank < 0) {
        adresStreetFull = textOrNull(street);
        adresNumber = Value::null();
    } else {
        adresStreetFull = text.left(blank);
        adresNumber = text.mid(blank + 1);
    }
    adresZipCode = textOrNull(record["zip_code"]);
    adresCityName = textOrNull(record["city_name"]);
    phoneHome = textOrNull(record["phone"]);
    mobile = textOrNull(record["mobile"]);
}

// Works from the record kept by data(), so a later write to firstName or lastName alone does not
// show here.
QString CurrentUser::fullName()
{
    if (!s_data.isRecord())
        return QString();
    return Utils::fullNameFromObject(s_data);
}

bool CurrentUser::hasLicenseAction(const Value &actionId)
{
    // Walks the list as it is now, which setData() and CurrentLicense::load() both replace. An
    // empty list grants nothing.
    for (const Value &action : licenseActions.items())
        if (action.looseEquals(actionId))
            return true;
    return false;
}

void CurrentUser::reset()
{
    userId = licenseId = groupId = gender = periodicMessages = entiteitType = 0;
    // The members are listed by hand, so a Value added to the class must be added here too, or it
    // outlives the session.
    for (Value *text : {&uuid,
                        &groupName,
                        &login,
                        &firstName,
                        &lastName,
                        &lastNamePrefix,
                        &name,
                        &birthday,
                        &cityOfBirthName,
                        &email,
                        &photoUrl,
                        &photoMimeType,
                        &adresStreetFull,
                        &adresNumber,
                        &adresZipCode,
                        &adresCityName,
                        &phoneHome,
                        &mobile,
                        &laatsteKeuring,
                        &medewerkerNummer,
                        &entiteitTypeName,
                        &s_data,
                        &s_adres})
        *text = Value::null();
    // Kept out of the loop above: through a Value pointer the base assignment would run and the
    // notifier would stay silent. Slots called directly from here find the ids and texts already
    // emptied, but the lists not yet renewed.
    ticket = Value::null();
    // Each member gets a new list instead of having its old one emptied, because a list may be
    // shared with the record it came from.
    for (List *list : {&userGroups, &licenseActions, &userActions, &pagesCrud, &licenses,
                       &licenseRoles, &functies, &parameters, &userPortaalSettings})
        *list = List::observable();
    nameStyle = NameStyle::NAAMGEVING_WEERGAVE_INITIALEN_VOORNAAM;
}
