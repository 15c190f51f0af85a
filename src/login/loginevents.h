#pragma once

// The login's shared vocabulary: the ids of the child screens and the types of the events that
// the child screens send to the login view, with the data fields each event carries. The value of
// every id and type is its own name. The login view takes these as its own static members, so
// they are also readable as LoginView::LOGIN_PIN and the like.
//
// A child screen sends every one of these events bubbling (send() below): it climbs the parent
// chain of the sending screen, through the child-screen stack, to the login view, which listens
// on itself. An event that does not bubble, or that is sent from outside that chain, never
// reaches it.

#include "value.h"

#include <QString>
#include <QStringList>

class Component;

class LoginEvents
{
public:
    // Child-screen ids, in the order of declaration.
    static const QString LOGIN_KEUZE;
    static const QString LOGIN_KEUZE_ORGANISATIE;
    static const QString LOGIN_STANDAARD;
    static const QString LOGIN_KEUZE_SERVER;
    static const QString LOGIN_KEUZE_PIN;
    static const QString LOGIN_PIN;
    static const QString LOGIN_INSTELLEN_PIN;
    static const QString LOGIN_WACHTWOORD_AANVRAAG;
    static const QString LOGIN_KEUZE_LICENTIE;
    static const QString LOGIN_KEUZE_ENTITEIT;
    static const QString LOGIN_PIN_RESET;

    // Event types of the child screens, in the order of declaration.
    static const QString LOGIN_PROCEED_CLICKED; // LoginKeuze "Inloggen"; no data
    static const QString LOGIN_CLICKED;         // LoginStandaard; user_name, login_as, password
    static const QString LOGIN_SSO_CLICKED;     // LoginKeuzeOrganisatie; sso_result
    static const QString LOGIN_WITH_PIN;        // LoginPin; pin
    static const QString LOGIN_WITHOUT_PIN;     // LoginKeuzePin; no data
    static const QString LICENSE_SELECTED;      // LoginKeuzeLicentie; no data
    static const QString ENTITEIT_SELECTED;     // LoginKeuzeEntiteit; selected_index
    static const QString REQUEST_PASSWORD;      // LoginWachtwoordAanvraag; user_name
    static const QString SERVER_CHANGED;        // LoginKeuzeServer; no data
    static const QString REGISTER_PIN;          // LoginInstellenPin; pin
    static const QString PIN_RESET;             // LoginPinVergeten; no data
    static const QString LOGIN_RESET;           // LoginStandaard; no data
    static const QString AUTHORITY_SELECTED;    // LoginKeuzeOrganisatie; html
    static const QString AUTHORITY_CANCELLED;   // LoginKeuzeOrganisatie; no data

    // The generic request of the child-screen base: show the screen `id`; a record `data`, when
    // present, becomes the login view's own data record.
    static const QString BUTTON_CLICKED;

    // Data fields of the events.
    static const QString USER_NAME;      // "user_name"
    static const QString LOGIN_AS;       // "login_as"
    static const QString PASSWORD;       // "password"
    static const QString SSO_RESULT;     // "sso_result"
    static const QString PIN;            // "pin"
    static const QString SELECTED_INDEX; // "selected_index"
    static const QString HTML;           // "html"
    static const QString ID;             // "id"
    static const QString DATA;           // "data"

    // The eleven ids, in the order of declaration.
    static QStringList screenIds();
    static bool isScreenId(const QString &id);
    // The fourteen event types of the child screens, in the order of declaration.
    static QStringList eventTypes();
    // The types the login view subscribes to, in its order: BUTTON_CLICKED, then the fourteen.
    static QStringList subscribedTypes();
    // The data fields an event of that type carries (empty for an event without data).
    static QStringList dataFields(const QString &type);
    // The title of the child screen made for an id ("" for an unknown id).
    static QString screenTitle(const QString &id);

    // Sends a login event from a child screen: bubbling, not cancelable, with its data record
    // (an empty record when none is given).
    static void send(Component *from, const QString &type, const Record &data = Record());
    // Sends BUTTON_CLICKED {id, data}; data is null when none is given.
    static void sendButtonClicked(Component *from, const QString &id,
                                  const Value &data = Value::null());
};
