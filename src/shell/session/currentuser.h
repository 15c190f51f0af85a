#pragma once

// The logged-in user, static only and in memory only. It sits in the shell because the shell
// reads it (the launch handling reads the ticket, the name formatting the name style, the
// offline store the user id); the login fills it, the later screens read it.
//
// Ints are cut to integers (0 when absent or not a number); texts are null until set; the lists
// are never null: an entry that a record lacks leaves an empty list, so no reader needs a guard.

#include "value.h"

#include <QObject>

// The observable ticket: a Value that tells its notifier when it is written.
class TicketNotifier : public QObject
{
    Q_OBJECT
signals:
    void changed();
};

class ObservableValue : public Value
{
public:
    using Value::Value;
    ObservableValue(const Value &v) : Value(v) {}
    ObservableValue(const ObservableValue &other) : Value(other) {}
    ObservableValue &operator=(const ObservableValue &other) { return assign(other); }
    template<typename T>
    ObservableValue &operator=(T &&v)
    {
        return assign(Value(std::forward<T>(v)));
    }
    ObservableValue &assign(const Value &v);
    TicketNotifier *notifier();

private:
    TicketNotifier *m_notifier = nullptr;
};

class CurrentUser
{
public:
    CurrentUser() = delete;

    static int userId;
    static Value uuid;
    static int licenseId;
    static int groupId;
    static Value groupName;
    static Value login;
    static Value firstName;
    static Value lastName;
    static Value lastNamePrefix;
    static Value name;
    static int gender;
    static Value birthday;
    static Value cityOfBirthName;
    static Value email;
    static Value photoUrl;
    static Value photoMimeType;
    // adres: see adres() below.
    static Value adresStreetFull;
    static Value adresNumber;
    static Value adresZipCode;
    static Value adresCityName;
    static Value phoneHome;
    static Value mobile;
    static Value laatsteKeuring;
    static Value medewerkerNummer;
    static int periodicMessages;
    static int entiteitType;
    static Value entiteitTypeName;
    // The session ticket: null before any login and after a logout, the ticket text while logged
    // in, "" once the login found it expired. Writing it notifies ticket.notifier().
    static ObservableValue ticket;
    // data: see data() below.
    static List userGroups;
    static List licenseActions;
    static List userActions;
    static List pagesCrud;
    static List licenses;
    static List licenseRoles;
    static List functies;
    static List parameters;
    static List userPortaalSettings;
    // One of the NameStyle codes; 3 until a login sets it.
    static int nameStyle;

    // Takes an active-user record {license, user} into the session: the licence's id, name,
    // parameters (one list shared with CurrentLicense and LicenseParameters), actions, roles and
    // types, the user's id, actions, portal settings and pages. A missing sub-record counts as
    // empty, so nothing of an earlier session is left in the members it sets.
    static void setData(const Value &activeUser);

    // The full user record last given, and its fill of the person members.
    static Value data();
    static void data(const Value &record);

    // The address record, and its split into street, number, zip code, city and phones.
    static Value adres();
    static void adres(const Value &record);

    // The display name of the record last given to data(); "" before any.
    static QString fullName();
    static Value user_name() { return name; }
    // Whether the licence's actions hold the action id (by loose comparison).
    static bool hasLicenseAction(const Value &actionId);

    // Every member back to its state before any login (tests).
    static void reset();

private:
    static Value s_data;
    static Value s_adres;
};
