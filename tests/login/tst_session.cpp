// The session holders and the tenant parameters: the fill from an active-user record, the full
// user record and its name and address splits, the entity choice, the licence refresh against
// the local back-end, and reading and writing parameters by id.

#include "currentaccount.h"
#include "currentlicense.h"
#include "currentuser.h"
#include "kelvoranbackend.h"
#include "korvaneservices.h"
#include "licenseparameters.h"

#include "runtime/guard.h"

#include <QSignalSpy>
#include <QStandardPaths>
#include <QtTest>

namespace {
// Parses literal test data. A parse error ends the whole run through qFatal, so a typo in a row's
// JSON cannot pass as a null or empty record.
Value json(const char *text)
{
    QString error;
    const Value v = Value::fromJsonText(QByteArray(text), &error);
    if (!error.isEmpty())
        qFatal("bad JSON in test: %s", text);
    return v;
}

// A full active-user record as the back-end sends it at login.
Value activeUser(int licenseId = 101)
{
    // The numbers differ from list to list, so a member filled from the wrong entry shows up in a
    // compare: 12 and 40 are licence actions, 5 is a user action, 54 a role and 3 a type.
    Record license{{"id", licenseId},
                   {"name", "Kazerne Noordhaven"},
                   {"parameters", List{Record{{"parameter", 1501}, {"value", "2"}}}},
                   {"actions", List{12, 40}},
                   {"roles", List{Record{{"id", 54}}}},
                   {"types", List{Record{{"id", 3}}}}};
    Record user{{"id", 7},
                {"actions", List{5}},
                {"portaal_settings", List{Record{{"key", "a"}}}},
                {"pages_crud", List{Record{{"page", 9}}}}};
    return Record{{"license", license}, {"user", user}};
}
} // namespace

// Qt Test runs the slots in the order they are declared, and a slot named with _data supplies the
// rows for the slot of the same name without it. The holders under test are static, so each test
// reads and writes the same state, and init() is what separates one test from the next.
class TestSession : public QObject
{
    Q_OBJECT

private slots:
    void init();

    void setDataFillsEveryMember();
    void setDataGroupId_data();
    void setDataGroupId();
    void setDataAbsentEntries_data();
    void setDataAbsentEntries();
    void parametersAreOneListInBothHolders();

    void dataFill();
    void dataNameSplit_data();
    void dataNameSplit();
    void adresSplit_data();
    void adresSplit();
    void adresWithoutRecordKeepsMembers();
    void fullNameAndLicenseActions();
    void ticketNotifiesOnChange();

    void setActiveUser_data();
    void setActiveUser();

    void get_data();
    void get();
    void set_data();
    void set();
    void rulesAndConstants();

    void loadAgainstBackend();
};

// Runs before each test function and again before each data row, so no row sees the values of the
// one before. The service settings and the error handler that loadAgainstBackend() changes are not
// restored here; that test is declared last, so no other test runs after it.
void TestSession::init()
{
    CurrentUser::reset();
    CurrentAccount::reset();
    CurrentLicense::reset();
    // The parameter store is a separate static from the one in CurrentLicense and is put back by
    // hand. Null is also the starting state that the "before any fill" row of set_data() depends
    // on.
    LicenseParameters::parameters = Value::null();
}

void TestSession::setDataFillsEveryMember()
{
    // Kept in a local so that the isSame checks below can compare the filled lists with the lists
    // inside this very record.
    const Value record = activeUser();
    // Set before the fill, so that the last two compares can tell a member left alone from one
    // that was reset.
    CurrentUser::nameStyle = 1;
    CurrentUser::ticket = "T";
    CurrentUser::setData(record);
    QCOMPARE(CurrentUser::licenseId, 101);
    QCOMPARE(CurrentLicense::name.toString(), QStringLiteral("Kazerne Noordhaven"));
    QCOMPARE(CurrentUser::userId, 7);
    QCOMPARE(LicenseParameters::get(1501), QStringLiteral("2"));
    QCOMPARE(CurrentUser::userActions.at(0).toInt(), 5);
    QCOMPARE(CurrentUser::licenseActions.length(), 2);
    QCOMPARE(CurrentUser::licenseRoles.at(0)["id"].toInt(), 54);
    QCOMPARE(CurrentUser::licenses.at(0)["id"].toInt(), 3);
    // The group id is worked out from the licence id, 101 - 1 = 100, and the group name is the
    // licence's name; the record has no group entries of its own.
    QCOMPARE(CurrentUser::groupId, 100);
    QCOMPARE(CurrentUser::groupName.toString(), QStringLiteral("Kazerne Noordhaven"));
    QCOMPARE(CurrentUser::userPortaalSettings.at(0)["key"].toString(), QStringLiteral("a"));
    QCOMPARE(CurrentUser::pagesCrud.at(0)["page"].toInt(), 9);
    // Lists are the record's own, not copies.
    QVERIFY(CurrentUser::licenseActions.isSame(record["license"]["actions"].toList()));
    QVERIFY(CurrentUser::pagesCrud.isSame(record["user"]["pages_crud"].toList()));
    // Members outside the twelve steps keep their values.
    QCOMPARE(CurrentUser::nameStyle, 1);
    QCOMPARE(CurrentUser::ticket.toString(), QStringLiteral("T"));
}

void TestSession::setDataGroupId_data()
{
    // The group id is the licence id minus one. The number 12 and the text "12" both give 11. An
    // absent id counts as 0, so it gives -1, just as a real 0 does.
    QTest::addColumn<Value>("id");
    QTest::addColumn<int>("groupId");
    QTest::newRow("0") << Value(0) << -1;
    QTest::newRow("12") << Value(12) << 11;
    QTest::newRow("text 12") << Value("12") << 11;
    QTest::newRow("absent") << Value() << -1;
}

void TestSession::setDataGroupId()
{
    QFETCH(Value, id);
    Record license;
    // An undefined Value stands for "no id" in the rows, so the key is left out altogether and the
    // last row tests a missing entry, not an entry that holds undefined.
    if (!id.isUndefined())
        license.set("id", id);
    CurrentUser::setData(Record{{"license", license}, {"user", Record()}});
    QTEST(CurrentUser::groupId, "groupId");
}

void TestSession::setDataAbsentEntries_data()
{
    // A later session's record that lacks entries, after a full first one.
    QTest::addColumn<Value>("second");
    QTest::newRow("empty sub-records") << json(R"({"license":{},"user":{}})");
    QTest::newRow("no license") << json(R"({"user":{}})");
    QTest::newRow("no user") << json(R"({"license":{}})");
    QTest::newRow("null sub-records") << json(R"({"license":null,"user":null})");
    QTest::newRow("nothing") << Value::null();
}

void TestSession::setDataAbsentEntries()
{
    QFETCH(Value, second);
    // The full fill comes first so that a leftover would show: if the second fill skipped a
    // missing entry, licenseId would still be 101, groupId 100 and the lists would not be empty.
    CurrentUser::setData(activeUser());
    CurrentUser::setData(second);
    // Nothing of the first session is left, and no list is null.
    QCOMPARE(CurrentUser::licenseId, 0);
    QCOMPARE(CurrentUser::userId, 0);
    QCOMPARE(CurrentUser::groupId, -1);
    QVERIFY(CurrentLicense::name.isNullish());
    QVERIFY(CurrentUser::groupName.isNullish());
    // Reading the length through pointers covers all six lists in one loop; each must be an empty
    // list that callers can go on using without a null check.
    for (const List *list :
         {&CurrentUser::userActions, &CurrentUser::licenseActions, &CurrentUser::licenseRoles,
          &CurrentUser::licenses, &CurrentUser::userPortaalSettings, &CurrentUser::pagesCrud})
        QCOMPARE(list->length(), 0);
    // The parameters: one empty list, shared by both holders.
    QVERIFY(LicenseParameters::parameters.isList());
    QCOMPARE(LicenseParameters::parameters.toList().length(), 0);
    // Two separate empty lists would pass the length check too, but then a later set() would reach
    // only one of the holders. That is why identity is compared here.
    QVERIFY(LicenseParameters::parameters.toList().isSame(CurrentLicense::parameters.toList()));
    QCOMPARE(LicenseParameters::get(1501, "1"), QStringLiteral("1"));
}

void TestSession::parametersAreOneListInBothHolders()
{
    const Value record = activeUser();
    CurrentUser::setData(record);
    const List given = record["license"]["parameters"].toList();
    QVERIFY(LicenseParameters::parameters.toList().isSame(given));
    QVERIFY(CurrentLicense::parameters.toList().isSame(given));
    // Id 1501 is already in the list, so its value changes at index 0. Id 1601 is not, so a new
    // entry goes in at index 1. Both changes show in CurrentLicense and in the record itself,
    // because all three hold the same list.
    LicenseParameters::set(1501, "3");
    LicenseParameters::set(1601, "12");
    QCOMPARE(CurrentLicense::parameters.toList().length(), 2);
    QCOMPARE(CurrentLicense::parameters.toList().at(0)["value"].toString(), QStringLiteral("3"));
    QCOMPARE(given.at(1)["value"].toString(), QStringLiteral("12"));
    // Until the store alone is replaced, as the assessment panel does.
    LicenseParameters::parameters = List{Record{{"parameter", 1501}, {"value", "1"}}};
    // Assigning a new list moves only the store to it. CurrentLicense stays on the old list, where
    // 1501 still has the "3" set above, so from here on the two holders can give different
    // answers.
    QCOMPARE(LicenseParameters::get(1501), QStringLiteral("1"));
    QCOMPARE(CurrentLicense::parameters.toList().at(0)["value"].toString(), QStringLiteral("3"));
}

void TestSession::dataFill()
{
    // The record has entity_id 0, which counts as not given, so userId falls back to user_id 7.
    // Gender, group_id and entiteit_type arrive as text and must end up as the ints 2, 100 and 4.
    // Here group_id is taken as sent, while setData() derives the group id from the licence id.
    CurrentUser::data(json(R"({"entity_id":0,"user_id":7,"login":"mberg","first_name":"Marieke",
        "last_name":"Berg","last_name_prefix":"van der","gender":"2","functies":[{"id":1}],
        "nummer_medewerker":"N-114","birthday":"1984-03-12T00:00:00","email":"m@example.nl",
        "periodic_messages":1,"license_id":101,"group_name":"Noordhaven","group_id":"100",
        "photo_url":"p.png","user_groups":[3],"entiteit_type":"4","entiteit_type_name":"Beoordelaar",
        "adres":{"street_full":"Stationsweg 12a"}})"));
    QCOMPARE(CurrentUser::userId, 7);
    QCOMPARE(CurrentUser::uuid.toString(), QString()); // "" when absent
    QVERIFY(CurrentUser::uuid.isString());
    QCOMPARE(CurrentUser::login.toString(), QStringLiteral("mberg"));
    QCOMPARE(CurrentUser::gender, 2);
    QCOMPARE(CurrentUser::functies.at(0)["id"].toInt(), 1);
    // Absent entries do not all end up alike: uuid becomes empty text, this date becomes null and
    // a list becomes an empty list.
    QVERIFY(CurrentUser::laatsteKeuring.isNull());
    QCOMPARE(CurrentUser::medewerkerNummer.toString(), QStringLiteral("N-114"));
    QCOMPARE(CurrentUser::birthday.toDate().date(), QDate(1984, 3, 12));
    QCOMPARE(CurrentUser::licenseId, 101);
    QCOMPARE(CurrentUser::groupId, 100);
    QCOMPARE(CurrentUser::userGroups.length(), 1);
    QCOMPARE(CurrentUser::parameters.length(), 0); // absent: an empty list
    QCOMPARE(CurrentUser::entiteitType, 4);
    QCOMPARE(CurrentUser::entiteitTypeName.toString(), QStringLiteral("Beoordelaar"));
    // The address is kept, not split.
    QCOMPARE(CurrentUser::adres()["street_full"].toString(), QStringLiteral("Stationsweg 12a"));
    QVERIFY(CurrentUser::adresStreetFull.isNull());
    // Without a name the three name fields are joined.
    QCOMPARE(CurrentUser::name.toString(), QStringLiteral("Berg,van der,Marieke"));
    QCOMPARE(CurrentUser::user_name().toString(), QStringLiteral("Berg,van der,Marieke"));

    // A second fill over the first. A non-zero entity_id wins over user_id, so userId is 31 and
    // not 7. A birthday that is not a date gives null instead of keeping 1984-03-12. With no name
    // fields the join yields just its two commas, so nothing of "Berg" is left.
    CurrentUser::data(json(R"({"entity_id":31,"user_id":7,"birthday":"geen datum"})"));
    QCOMPARE(CurrentUser::userId, 31);
    QVERIFY(CurrentUser::birthday.isNull());
    QCOMPARE(CurrentUser::name.toString(), QStringLiteral(",,"));
}

void TestSession::dataNameSplit_data()
{
    // The full name comes from user_name, then name, then the three fields joined as
    // last,prefix,first. Only a name of exactly three comma-separated parts is split back over the
    // fields, in that same order. With two or four parts the fields keep what the record gave
    // them, here L, P and F.
    QTest::addColumn<Value>("record");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("lastName");
    QTest::addColumn<QString>("prefix");
    QTest::addColumn<QString>("firstName");
    // A null pointer leaves the key out of the record, while "" stores an empty text. The row with
    // an empty user_name relies on that difference to show that an empty one is passed over in
    // favour of name.
    const auto fields = [](const char *userName, const char *name) {
        Record r{{"first_name", "F"}, {"last_name", "L"}, {"last_name_prefix", "P"}};
        if (userName)
            r.set("user_name", userName);
        if (name)
            r.set("name", name);
        return Value(r);
    };
    QTest::newRow("three parts") << fields("A,B,C", nullptr) << "A,B,C"
                                 << "A"
                                 << "B"
                                 << "C";
    // The split does not trim, so "A, B, C" gives " B" and " C" with their leading blanks.
    QTest::newRow("blanks kept") << fields("A, B, C", nullptr) << "A, B, C"
                                 << "A"
                                 << " B"
                                 << " C";
    QTest::newRow("two parts change nothing") << fields("A,C", nullptr) << "A,C"
                                              << "L"
                                              << "P"
                                              << "F";
    QTest::newRow("four parts change nothing") << fields("A,B,C,D", nullptr) << "A,B,C,D"
                                               << "L"
                                               << "P"
                                               << "F";
    QTest::newRow("empty user_name: name") << fields("", "X,Y,Z") << "X,Y,Z"
                                           << "X"
                                           << "Y"
                                           << "Z";
    QTest::newRow("user_name wins") << fields("A,B,C", "X,Y,Z") << "A,B,C"
                                    << "A"
                                    << "B"
                                    << "C";
    QTest::newRow("neither: joined") << fields(nullptr, nullptr) << "L,P,F"
                                     << "L"
                                     << "P"
                                     << "F";
    QTest::newRow("neither, fields absent") << json("{}") << ",,"
                                            << ""
                                            << ""
                                            << "";
}

void TestSession::dataNameSplit()
{
    QFETCH(Value, record);
    CurrentUser::data(record);
    QTEST(CurrentUser::name.toString(), "name");
    QTEST(CurrentUser::lastName.toString(), "lastName");
    QTEST(CurrentUser::lastNamePrefix.toString(), "prefix");
    QTEST(CurrentUser::firstName.toString(), "firstName");
}

void TestSession::adresSplit_data()
{
    // The street is cut at its last blank: "Plein 1944 3" becomes "Plein 1944" and "3", so a
    // number inside the name stays there. Without a blank the whole text is the street and the
    // number is null.
    QTest::addColumn<Value>("street");
    QTest::addColumn<Value>("streetPart");
    QTest::addColumn<Value>("number");
    QTest::newRow("number with letter")
        << Value("Stationsweg 12a") << Value("Stationsweg") << Value("12a");
    QTest::newRow("number in the name")
        << Value("Plein 1944 3") << Value("Plein 1944") << Value("3");
    QTest::newRow("no blank") << Value("Dorpsstraat") << Value("Dorpsstraat") << Value::null();
    QTest::newRow("null") << Value::null() << Value::null() << Value::null();
}

void TestSession::adresSplit()
{
    QFETCH(Value, street);
    QFETCH(Value, streetPart);
    QFETCH(Value, number);
    // A leftover from an earlier address. The "no blank" and "null" rows expect a null number, so
    // they fail if the split merely leaves the old value in place.
    CurrentUser::adresNumber = "oud";
    const Record adres{{"street_full", street},
                       {"zip_code", "1234 AB"},
                       {"city_name", "Noordhaven"},
                       {"phone", "0201234567"},
                       {"mobile", "0612345678"}};
    CurrentUser::adres(adres);
    // The expected part can be null, so the two are compared as Values and not as text.
    QVERIFY(CurrentUser::adresStreetFull.strictEquals(streetPart));
    QVERIFY(CurrentUser::adresNumber.strictEquals(number));
    QCOMPARE(CurrentUser::adresZipCode.toString(), QStringLiteral("1234 AB"));
    QCOMPARE(CurrentUser::adresCityName.toString(), QStringLiteral("Noordhaven"));
    QCOMPARE(CurrentUser::phoneHome.toString(), QStringLiteral("0201234567"));
    QCOMPARE(CurrentUser::mobile.toString(), QStringLiteral("0612345678"));
    QVERIFY(CurrentUser::adres().toRecord().isSame(adres));
}

void TestSession::adresWithoutRecordKeepsMembers()
{
    CurrentUser::adres(Record{{"street_full", "Kade 4"}});
    // The null is stored as the address, so adres() then returns null, but no split takes place
    // and the parts of "Kade 4" stay. Code that reads the parts cannot take them as proof that
    // there is an address record.
    CurrentUser::adres(Value::null());
    QVERIFY(CurrentUser::adres().isNull());
    QCOMPARE(CurrentUser::adresStreetFull.toString(), QStringLiteral("Kade"));
    QCOMPARE(CurrentUser::adresNumber.toString(), QStringLiteral("4"));
}

void TestSession::fullNameAndLicenseActions()
{
    QCOMPARE(CurrentUser::fullName(), QString());
    CurrentUser::data(json(
        R"({"first_name":"Marieke","last_name":"Berg","last_name_prefix":"van der","initials":"M."})"));
    // Style 3 puts the initials before the first name, and style 1 leaves them out. The name is
    // put together at each call, so a change of style takes effect without another fill.
    CurrentUser::nameStyle = 3;
    QCOMPARE(CurrentUser::fullName(), QStringLiteral("M. Marieke van der Berg"));
    CurrentUser::nameStyle = 1;
    QCOMPARE(CurrentUser::fullName(), QStringLiteral("Marieke van der Berg"));

    // data() has run by now but gives no licence actions; only the setData() below fills the list.
    // The id may be passed as a number or as text, so "40" finds the number 40.
    QVERIFY(!CurrentUser::hasLicenseAction(12));
    CurrentUser::setData(activeUser());
    QVERIFY(CurrentUser::hasLicenseAction(12));
    QVERIFY(CurrentUser::hasLicenseAction("40"));
    QVERIFY(!CurrentUser::hasLicenseAction(5)); // a user action, not a licence action
}

void TestSession::ticketNotifiesOnChange()
{
    // Four assignments give three signals. The repeated "T1" equals the current value and is
    // silent, while the steps from "T1" to "" and from "" to null each count as a change.
    QSignalSpy spy(CurrentUser::ticket.notifier(), &TicketNotifier::changed);
    CurrentUser::ticket = "T1";
    CurrentUser::ticket = "T1";
    CurrentUser::ticket = "";
    CurrentUser::ticket = Value::null();
    QCOMPARE(spy.count(), 3);
    QVERIFY(CurrentUser::ticket.isNull());
}

void TestSession::setActiveUser_data()
{
    QTest::addColumn<Value>("entities");
    QTest::addColumn<int>("index");
    QTest::addColumn<bool>("done");
    QTest::addColumn<int>("activeId"); // 0: left unchanged (null)
    // With two entities the valid indexes are 0 and 1, so index 2 is the first one past the end.
    // An index outside the list, or no list at all, returns false and leaves the active user
    // alone.
    const Value two = json(R"([{"id":11},{"id":22}])");
    QTest::newRow("first") << two << 0 << true << 11;
    QTest::newRow("second") << two << 1 << true << 22;
    QTest::newRow("outside") << two << 2 << false << 0;
    QTest::newRow("negative") << two << -1 << false << 0;
    QTest::newRow("no entities") << Value::null() << 0 << false << 0;
}

void TestSession::setActiveUser()
{
    QFETCH(Value, entities);
    QFETCH(int, index);
    QFETCH(int, activeId);
    CurrentAccount::entiteitTypen = entities;
    QTEST(CurrentAccount::setActiveUser(index), "done");
    if (activeId)
        QCOMPARE(CurrentAccount::active_user["id"].toInt(), activeId);
    else
        QVERIFY(CurrentAccount::active_user.isNull());
}

void TestSession::get_data()
{
    // get() returns the value of the first entry that has the id and a value that is neither null
    // nor empty; otherwise it returns the default. A stored id may be a number or text, and a
    // value stored as a number comes back as text.
    QTest::addColumn<Value>("store");
    QTest::addColumn<int>("id");
    QTest::addColumn<QString>("defaultValue");
    QTest::addColumn<QString>("expected");
    QTest::newRow("int id") << json(R"([{"parameter":1501,"value":"3"}])") << 1501 << "1"
                            << "3";
    QTest::newRow("text id") << json(R"([{"parameter":"1604","value":"Kazerne Noord"}])") << 1604
                             << ""
                             << "Kazerne Noord";
    QTest::newRow("absent") << json(R"([{"parameter":1501,"value":"3"}])") << 1601 << "0"
                            << "0";
    QTest::newRow("empty text") << json(R"([{"parameter":1501,"value":""}])") << 1501 << "1"
                                << "1";
    QTest::newRow("null value") << json(R"([{"parameter":1501,"value":null}])") << 1501 << "1"
                                << "1";
    // Only null and empty text fall back to the default. "0" is a real setting and must not be
    // replaced by the default 12.
    QTest::newRow("\"0\" is a value") << json(R"([{"parameter":1601,"value":"0"}])") << 1601 << "12"
                                      << "0";
    QTest::newRow("number value") << json(R"([{"parameter":1601,"value":12}])") << 1601 << ""
                                  << "12";
    QTest::newRow("null store") << Value::null() << 1501 << "1"
                                << "1";
    QTest::newRow("no default") << Value::null() << 1501 << ""
                                << "";
    // An empty entry does not end the search: the first 1501 is skipped and the second one's "2"
    // is returned, not the default.
    QTest::newRow("empty then set")
        << json(R"([{"parameter":1501,"value":""},{"parameter":1501,"value":"2"}])") << 1501 << "1"
        << "2";
    QTest::newRow("first set wins")
        << json(R"([{"parameter":1501,"value":"2"},{"parameter":1501,"value":"3"}])") << 1501 << "1"
        << "2";
    QTest::newRow("other id, same value")
        << json(R"([{"parameter":15010,"value":"2"}])") << 1501 << "1"
        << "1";
    // The column holds ints and Qt Test wants each row to match its column's type, hence the cast.
    QTest::newRow("id 46 under both names") << json(R"([{"parameter":46,"value":"ja"}])")
                                            << int(LicenseParameters::IBZ_GEMEENTE_ID) << ""
                                            << "ja";
}

void TestSession::get()
{
    QFETCH(Value, store);
    QFETCH(int, id);
    QFETCH(QString, defaultValue);
    LicenseParameters::parameters = store;
    QTEST(LicenseParameters::get(id, defaultValue), "expected");
}

void TestSession::set_data()
{
    QTest::addColumn<Value>("store");
    QTest::addColumn<int>("id");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("after"); // the store as JSON afterwards
    QTest::addColumn<QString>("read");  // get(id, "d") afterwards
    QTest::newRow("existing id") << json(R"([{"parameter":1601,"value":"12"}])") << 1601 << "14"
                                 << R"([{"parameter":1601,"value":"14"}])"
                                 << "14";
    // Only the value is replaced. The entry keeps its id as the text "1601", so the JSON
    // afterwards still has the quotes around it.
    QTest::newRow("text id") << json(R"([{"parameter":"1601","value":"12"}])") << 1601 << "14"
                             << R"([{"parameter":"1601","value":"14"}])"
                             << "14";
    QTest::newRow("new id appended")
        << json(R"([{"parameter":1601,"value":"12"}])") << 1603 << "1,4"
        << R"([{"parameter":1601,"value":"12"},{"parameter":1603,"value":"1,4"}])"
        << "1,4";
    // set() stops at the first entry with the id even when its value is empty, whereas get() skips
    // empty ones. Before the call get() would find "2" in the second entry; afterwards it finds
    // "3" in the first.
    QTest::newRow("duplicated id: first only")
        << json(R"([{"parameter":1501,"value":""},{"parameter":1501,"value":"2"}])") << 1501 << "3"
        << R"([{"parameter":1501,"value":"3"},{"parameter":1501,"value":"2"}])"
        << "3";
    // Setting empty text keeps the entry in the store but makes get() pass over it, so the reader
    // receives its default "d".
    QTest::newRow("emptied: skipped by get")
        << json(R"([{"parameter":1501,"value":"3"}])") << 1501 << ""
        << R"([{"parameter":1501,"value":""}])"
        << "d";
    // With a null store set() has to create the list itself, so a parameter can be written before
    // any session has been filled.
    QTest::newRow("before any fill") << Value::null() << 1501 << "2"
                                     << R"([{"parameter":1501,"value":"2"}])"
                                     << "2";
}

void TestSession::set()
{
    QFETCH(Value, store);
    QFETCH(int, id);
    QFETCH(QString, value);
    QFETCH(QString, after);
    LicenseParameters::parameters = store;
    LicenseParameters::set(id, value);
    // Comparing the JSON text checks the whole store at once: the number of entries, their order,
    // and whether an id is a number or text.
    QCOMPARE(LicenseParameters::parameters.toJsonText(), after.toUtf8());
    QTEST(LicenseParameters::get(id, "d"), "read");
    if (store.isList()) // the store given, changed in place
        QVERIFY(LicenseParameters::parameters.toList().isSame(store.toList()));
}

void TestSession::rulesAndConstants()
{
    const List rules = LicenseParameters::VERGOEDING_CONTROLE_REGELS();
    QCOMPARE(
        Value(rules).toJsonText(),
        QByteArray(
            R"([{"id":4,"value":"Max. vergoeding activiteit"},{"id":5,"value":"Max. vergoeding persoon"},)"
            R"({"id":6,"value":"Max. vergoeding kostenpost"}])"));
    // Both calls hand out the same list object, so a caller that changed it would change it for
    // later callers as well.
    QVERIFY(rules.isSame(LicenseParameters::VERGOEDING_CONTROLE_REGELS()));
    QCOMPARE(LicenseParameters::PERSONEEL_ID_CHECK, LicenseParameters::IBZ_GEMEENTE_ID);
    for (int id : {202, 804, 1003, 1204, 1403})
        QVERIFY(LicenseParameters::isSecret(id));
    QVERIFY(!LicenseParameters::isSecret(LicenseParameters::OTO_NAAMWEERGAVE_GEBRUIKERS));
}

void TestSession::loadAgainstBackend()
{
    // Sends the standard paths to a test location, so files placed through them stay apart from
    // the user's own. It has to come before the back-end starts.
    QStandardPaths::setTestModeEnabled(true);
    QStringList uncaught;
    // The handler writes to the local list by reference, so it must not outlive this function; it
    // is replaced by an empty one near the end, before the collected errors are checked.
    Guard::setUncaughtErrorHandler([&uncaught](const QString &e) { uncaught << e; });
    KelvoranBackend backend;
    QString error;
    QVERIFY2(backend.start(0, QString(), QString(), &error), qPrintable(error));
    KorvaneServices::APP_WEBSERVICE = "Oefen";
    const QString base = backend.serviceBase().toString();
    KorvaneServices::GALDRUN_SERVER = base;
    KorvaneServices::initServices(
        List{Record{{"name", "Galdrun"}, {"endpoint", base + "galdrun/amf.php"}}});
    // The ticket is issued for user 1 and licence 101, and the two ids set below must match it.
    // They are also the arguments that load() sends along with the ticket.
    CurrentUser::ticket = backend.newTicket(1, 101);
    CurrentUser::userId = 1;
    CurrentLicense::id = 101;

    // The two callbacks add different amounts so the total tells which of them ran: 10 means only
    // the second, 1 only the first and 11 both. A second load() takes over from one still under
    // way, whose callback is then dropped.
    int callbacks = 0;
    CurrentLicense::load([&callbacks] { ++callbacks; });
    CurrentLicense::load([&callbacks] { callbacks += 10; }); // a second batch before any answer
    QTRY_COMPARE_WITH_TIMEOUT(callbacks, 10, 3000);
    // The total can reach 10 before a late callback arrives. The extra wait gives it time to show,
    // as 11 if the first one ran after all or 20 if the second ran twice.
    QTest::qWait(50);
    QCOMPARE(callbacks, 10);

    QStringList sent;
    // Each recorded call becomes one text, the operation followed by its arguments as compact
    // JSON, so that a plain list compare checks names, arguments and order together.
    for (const auto &c : backend.calls())
        sent << c.operation
                + QJsonDocument(Value(c.arguments).toJson().toArray())
                      .toJson(QJsonDocument::Compact);
    const QString t = CurrentUser::ticket.toString();
    const QStringList batch{
        "getObjectAccessibleActions[\"" + t + "\",101]", "getObjectRoles[\"" + t + "\",101,0]",
        "getLicenseParameters[\"" + t + "\",101]", "getLicensesUser[\"" + t + "\",1,101]",
        "getUserPagesCrud[\"" + t + "\",1,101]"};
    // The filter keeps the calls whose name starts with "get". Both batches are sent in full, the
    // first one's five calls before the second's, so taking over the callback does not hold back
    // any request.
    QCOMPARE(sent.filter(QRegularExpression("^get")), batch + batch);
    QCOMPARE(LicenseParameters::get(LicenseParameters::JQ_DEFAULT_CYCLUS), QStringLiteral("12"));
    QVERIFY(LicenseParameters::parameters.toList().isSame(CurrentLicense::parameters.toList()));

    // The back-end answers only the licences of the ticket's own session.
    QString refused;
    // Asks for licence 102 with the ticket issued for 101. The success handler is left empty, and
    // only the fault handler fills the text that the next check waits for.
    KorvaneServices::callGaldrun(
        "getLicenseParameters", List{CurrentUser::ticket, 102}, {},
        [&refused](const FaultEvent &e) { refused = e.fault.faultDetail; });
    QTRY_COMPARE_WITH_TIMEOUT(refused, QStringLiteral("LICENSE_NOT_IN_SESSION"), 3000);
    Guard::setUncaughtErrorHandler({});
    QVERIFY2(uncaught.isEmpty(), qPrintable(uncaught.join('\n')));
}

// The guiless main creates a core application, which gives the timed waits above an event loop
// without needing a display. The moc include has to follow because the Q_OBJECT class is declared
// in this source file and not in a header.
QTEST_GUILESS_MAIN(TestSession)
#include "tst_session.moc"
