/*
 * Gives the login's screen ids, event types and data field names their text, lists them in fixed
 * order, and sends events from a child screen. A screen calls send() or, to ask for another
 * screen, sendButtonClicked(), which builds the id and data record and passes it on to send(). The
 * listening side takes its types from subscribedTypes(). The lists and both lookup tables are
 * written out by hand, so a new id or event type has to be added to each one it belongs in.
 */
#include "loginevents.h"

#include "runtime/component.h"
#include "runtime/objectevent.h"

#include <QHash>

// The # operator turns the member's name into its text: LOGIN_NAME(PIN_RESET) defines
// LoginEvents::PIN_RESET as "PIN_RESET". Renaming a member therefore also changes the text that is
// sent and compared.
#define LOGIN_NAME(name) const QString LoginEvents::name = QStringLiteral(#name);
LOGIN_NAME(LOGIN_KEUZE)
LOGIN_NAME(LOGIN_KEUZE_ORGANISATIE)
LOGIN_NAME(LOGIN_STANDAARD)
LOGIN_NAME(LOGIN_KEUZE_SERVER)
LOGIN_NAME(LOGIN_KEUZE_PIN)
LOGIN_NAME(LOGIN_PIN)
LOGIN_NAME(LOGIN_INSTELLEN_PIN)
LOGIN_NAME(LOGIN_WACHTWOORD_AANVRAAG)
LOGIN_NAME(LOGIN_KEUZE_LICENTIE)
LOGIN_NAME(LOGIN_KEUZE_ENTITEIT)
LOGIN_NAME(LOGIN_PIN_RESET)

LOGIN_NAME(LOGIN_PROCEED_CLICKED)
LOGIN_NAME(LOGIN_CLICKED)
LOGIN_NAME(LOGIN_SSO_CLICKED)
LOGIN_NAME(LOGIN_WITH_PIN)
LOGIN_NAME(LOGIN_WITHOUT_PIN)
LOGIN_NAME(LICENSE_SELECTED)
LOGIN_NAME(ENTITEIT_SELECTED)
LOGIN_NAME(REQUEST_PASSWORD)
LOGIN_NAME(SERVER_CHANGED)
LOGIN_NAME(REGISTER_PIN)
LOGIN_NAME(PIN_RESET)
LOGIN_NAME(LOGIN_RESET)
LOGIN_NAME(AUTHORITY_SELECTED)
LOGIN_NAME(AUTHORITY_CANCELLED)
LOGIN_NAME(BUTTON_CLICKED)
#undef LOGIN_NAME

const QString LoginEvents::USER_NAME = QStringLiteral("user_name");
const QString LoginEvents::LOGIN_AS = QStringLiteral("login_as");
const QString LoginEvents::PASSWORD = QStringLiteral("password");
const QString LoginEvents::SSO_RESULT = QStringLiteral("sso_result");
const QString LoginEvents::PIN = QStringLiteral("pin");
const QString LoginEvents::SELECTED_INDEX = QStringLiteral("selected_index");
const QString LoginEvents::HTML = QStringLiteral("html");
const QString LoginEvents::ID = QStringLiteral("id");
const QString LoginEvents::DATA = QStringLiteral("data");

QStringList LoginEvents::screenIds()
{
    return {LOGIN_KEUZE,          LOGIN_KEUZE_ORGANISATIE,
            LOGIN_STANDAARD,      LOGIN_KEUZE_SERVER,
            LOGIN_KEUZE_PIN,      LOGIN_PIN,
            LOGIN_INSTELLEN_PIN,  LOGIN_WACHTWOORD_AANVRAAG,
            LOGIN_KEUZE_LICENTIE, LOGIN_KEUZE_ENTITEIT,
            LOGIN_PIN_RESET};
}

bool LoginEvents::isScreenId(const QString &id)
{
    // A case-sensitive search through the list; an empty id is not found and gives false.
    return screenIds().contains(id);
}

QStringList LoginEvents::eventTypes()
{
    return {LOGIN_PROCEED_CLICKED, LOGIN_CLICKED,      LOGIN_SSO_CLICKED, LOGIN_WITH_PIN,
            LOGIN_WITHOUT_PIN,     LICENSE_SELECTED,   ENTITEIT_SELECTED, REQUEST_PASSWORD,
            SERVER_CHANGED,        REGISTER_PIN,       PIN_RESET,         LOGIN_RESET,
            AUTHORITY_SELECTED,    AUTHORITY_CANCELLED};
}

QStringList LoginEvents::subscribedTypes()
{
    // Holds the same types as eventTypes() in another order, with BUTTON_CLICKED in front. A type
    // added only to eventTypes() would not be in the list to subscribe to.
    return {BUTTON_CLICKED,   LOGIN_CLICKED,      LOGIN_PROCEED_CLICKED, LOGIN_SSO_CLICKED,
            LICENSE_SELECTED, ENTITEIT_SELECTED,  REQUEST_PASSWORD,      SERVER_CHANGED,
            PIN_RESET,        LOGIN_RESET,        LOGIN_WITH_PIN,        LOGIN_WITHOUT_PIN,
            REGISTER_PIN,     AUTHORITY_SELECTED, AUTHORITY_CANCELLED};
}

QStringList LoginEvents::dataFields(const QString &type)
{
    // Built on the first call and reused after that. The field names are those under which the
    // login view reads the record, such as PIN for LOGIN_WITH_PIN.
    static const QHash<QString, QStringList> fields = {
        {LOGIN_CLICKED, {USER_NAME, LOGIN_AS, PASSWORD}},
        {LOGIN_SSO_CLICKED, {SSO_RESULT}},
        {LOGIN_WITH_PIN, {PIN}},
        {ENTITEIT_SELECTED, {SELECTED_INDEX}},
        {REQUEST_PASSWORD, {USER_NAME}},
        {REGISTER_PIN, {PIN}},
        {AUTHORITY_SELECTED, {HTML}},
        {BUTTON_CLICKED, {ID, DATA}},
    };
    // An unknown type gives the same empty list as a known type without data, so the result can't
    // tell the two apart.
    return fields.value(type);
}

QString LoginEvents::screenTitle(const QString &id)
{
    // One title for each id in screenIds(); an id added there without an entry here would get an
    // empty title.
    static const QHash<QString, QString> titles = {
        {LOGIN_KEUZE, QStringLiteral("Aanmeldmogelijkheden")},
        {LOGIN_KEUZE_ORGANISATIE, QStringLiteral("Aanmelden via uw organisatie")},
        {LOGIN_STANDAARD, QStringLiteral("Aanmelden met logingegevens")},
        {LOGIN_KEUZE_SERVER, QStringLiteral("Selecteer dienst")},
        {LOGIN_KEUZE_PIN, QStringLiteral("PIN code")},
        {LOGIN_PIN, QStringLiteral("Aanmelden met PIN")},
        {LOGIN_INSTELLEN_PIN, QStringLiteral("PIN code instellen")},
        {LOGIN_WACHTWOORD_AANVRAAG, QStringLiteral("Wachtwoord vergeten")},
        {LOGIN_KEUZE_LICENTIE, QStringLiteral("Licentie")},
        {LOGIN_KEUZE_ENTITEIT, QStringLiteral("Entiteit")},
        {LOGIN_PIN_RESET, QStringLiteral("PIN vergeten")},
    };
    return titles.value(id);
}

void LoginEvents::send(Component *from, const QString &type, const Record &data)
{
    // Without a sender there is no parent chain to climb, so the event is dropped silently. The
    // two flags are bubbling (true) and cancelable (false).
    if (from)
        from->dispatchEvent(ObjectEvent(type, true, false, data));
}

void LoginEvents::sendButtonClicked(Component *from, const QString &id, const Value &data)
{
    // An undefined value is sent as null, so the record has both fields whatever the caller
    // passed.
    send(from, BUTTON_CLICKED, Record{{ID, id}, {DATA, data.isUndefined() ? Value::null() : data}});
}
