// How the login view tells why a login did not succeed: the result-code alerts, the reading of
// a back-end fault into a code, the fallback for other faults, and the return to a login form.

#include "loginview.h"

#include "alert.h"
#include "constants.h"
#include "controller.h"
#include "korvaneservices.h"
#include "utils.h"

#include "runtime/translator.h"

// Name and text are given apart because they differ: CODE_SET_PASSWORD_OK holds
// "SET_NEW_PASSWORD_OK". The text is what an incoming code is compared with, so it can't be
// derived from the member name.
#define LOGIN_CODE(name, value) const QString LoginView::name = QStringLiteral(value);
LOGIN_CODE(CODE_LOGIN_OK, "LOGIN_OK")
LOGIN_CODE(CODE_INVALID_CREDENTIALS, "INVALID_CREDENTIALS")
LOGIN_CODE(CODE_ACCOUNT_INACTIVE, "ACCOUNT_INACTIVE")
LOGIN_CODE(CODE_USER_NOT_FOUND, "USER_NOT_FOUND")
LOGIN_CODE(CODE_LOGIN_AS_FAILED, "LOGIN_AS_FAILED")
LOGIN_CODE(CODE_INCOMPATIBLE_VERSION, "INCOMPATIBLE_VERSION")
LOGIN_CODE(CODE_NO_ENTITEITEN, "NO_ENTITEITEN")
LOGIN_CODE(CODE_USER_NOT_IN_LICENSE_GROUPS, "USER_NOT_IN_LICENSE_GROUPS")
LOGIN_CODE(CODE_REQUEST_NEW_PASSWORD_OK, "REQUEST_NEW_PASSWORD_OK")
LOGIN_CODE(CODE_REQUEST_NEW_PASSWORD_FAILED, "REQUEST_NEW_PASSWORD_FAILED")
LOGIN_CODE(CODE_CONNECTION_ERROR, "CONNECTION_ERROR")
LOGIN_CODE(CODE_SERVER_OFFLINE, "SERVER_OFFLINE")
LOGIN_CODE(CODE_SERVER_UPDATE, "SERVER_UPDATE")
LOGIN_CODE(CODE_LANGUAGE_CHANGED, "LANGUAGE_CHANGED")
LOGIN_CODE(CODE_SET_PASSWORD_OK, "SET_NEW_PASSWORD_OK")
LOGIN_CODE(CODE_SET_PASSWORD_FAILED, "SET_NEW_PASSWORD_FAILED")
LOGIN_CODE(CODE_TICKET_NOT_VALID, "TICKET_NOT_VALID")
LOGIN_CODE(CODE_AUTHORITY_LOGIN_FAILED, "AUTHORITY_LOGIN_FAILED")
LOGIN_CODE(USER_NOT_IN_PRIMARY_LICENSE_GROUP, "USER_NOT_IN_PRIMARY_LICENSE_GROUP")
#undef LOGIN_CODE

namespace {
// Shared by the alerts of handleFault() and handleLoginWithUserDeviceFailure(); it is used as it
// stands, without a call to tr().
const QString kFaultTitle = QStringLiteral("Er is een fout opgetreden");

// The alert shows plain text: line breaks of the markup become new lines, other tags go.
QString plain(const QString &html)
{
    // The line breaks must be replaced before the tags are stripped, or they would go with the
    // other tags and the lines would run together. "a<br/>b" becomes "a", a new line, "b"; only
    // this exact spelling of the tag is replaced.
    QString text = html;
    text.replace(QStringLiteral("<br/>"), QStringLiteral("\n"));
    return Utils::stripHtmlTags(text);
}

QString textOf(const Value &v)
{
    // A missing or null field becomes an empty text, so callers need only an isEmpty() test or a
    // plain comparison.
    return v.isNullish() ? QString() : v.toString();
}
} // namespace

QString LoginView::loginAsName() const
{
    // The name of the login that was refused; the view's own record when the login gave none.
    if (!m_loginAs.isEmpty())
        return m_loginAs;
    // Anything but a record as the view's data gives an empty name, which then leaves a gap in the
    // message.
    return data().isRecord() ? textOf(data()[LOGIN_AS]) : QString();
}

// Turns a record with a code, and for some codes a message, into one alert. It changes neither the
// screen nor the loading state; callers such as handleLogin() do that themselves.
void LoginView::handleErrors(const Value &info)
{
    const QString code = textOf(info["code"]);
    const QString message = textOf(info["message"]);
    // The four refusals that come first below leave this as it is; the other branches set a title
    // of their own.
    Alert::Title title = Alert::NoTitle; // the title bar stays empty
    QString text;
    if (code == CODE_INVALID_CREDENTIALS) {
        // The link is part of the translation key, so it stays in the source text; plain() then
        // drops the tags and keeps the words between them.
        text = plain(::tr(
            "Het door u ingevulde gebruikersnaam en / of wachtwoord is niet juist, probeer het "
            "opnieuw of "
            "<a href=\"event:new_password\"><u><b>vraag een nieuw wachtwoord aan</b></u></a>."));
    } else if (code == CODE_ACCOUNT_INACTIVE) {
        text = ::tr("Het account waarvoor u wilt inloggen is niet actief.");
    } else if (code == CODE_USER_NOT_FOUND) {
        text = ::tr("Gebruiker %1 niet gevonden.", loginAsName());
    } else if (code == CODE_LOGIN_AS_FAILED) {
        text = ::tr("Kon niet inloggen als %1.", loginAsName());
    } else if (code == CODE_INCOMPATIBLE_VERSION) {
        title = ::tr("Versie conflict");
        // Both translated parts are joined before plain() runs, so the two breaks closing the
        // first part become the empty line before the second. The first number is this
        // application's own version, the second the one held by KorvaneServices, which
        // handleLogin() fills from the login result.
        text = plain(::tr("De door u gebruikte applicatie is niet compatibel! U heeft versie %1, "
                          "terwijl versie %2 benodigd is.<br/><br/>",
                          Constants::META_VERSION, KorvaneServices::META_VERSION)
                     + ::tr("Dit kan veroorzaakt worden door uw internet browser. Probeer uw "
                            "tijdelijke internet bestanden te "
                            "verwijderen en probeer het opnieuw. Mocht het probleem zich daarna "
                            "nog steeds voordoen, neem dan "
                            "contact op met uw systeembeheerder."));
    } else if (code == CODE_REQUEST_NEW_PASSWORD_OK) {
        title = ::tr("Nieuw wachtwoord aanvragen");
        text = ::tr("Aanvraag voltooid, er is een email verstuurd naar het bijbehorende email "
                    "adres met de instructies "
                    "om een nieuw wachtwoord in te stellen.");
    } else if (code == CODE_REQUEST_NEW_PASSWORD_FAILED) {
        title = ::tr("Fout bij het aanvragen");
        // The message comes from the caller; handleRequestPassword() passes the fault's own text
        // here.
        text = ::tr("Aanvraag mislukt. %1", message);
    } else if (code == CODE_CONNECTION_ERROR) {
        title = ::tr("Verbindingsfout");
        text = ::tr("Er kon geen verbinding worden gemaakt met Hestrava, de status kon niet worden "
                    "opgehaald van %1",
                    KorvaneServices::SERVER_URL);
    } else if (code == CODE_LANGUAGE_CHANGED) {
        title = ::tr("Standaard taal aangepast");
        text = ::tr("De standaard taal is veranderd naar Nederlands. Klik op `Ok` om de "
                    "veranderingen zichtbaar te maken");
    } else if (code == CODE_SET_PASSWORD_OK) {
        title = ::tr("Nieuw wachtwoord ingesteld");
        text = ::tr("Uw nieuwe wachtwoord is ingesteld, klik op `Ok` om in te loggen.");
    } else if (code == CODE_SET_PASSWORD_FAILED) {
        title = ::tr("Wachtwoord instellen mislukt");
        text = ::tr(
            "Uw nieuwe wachtwoord is niet ingesteld, klik op `Terug` om het opnieuw te proberen");
    } else if (code == CODE_TICKET_NOT_VALID) {
        title = ::tr("Automatisch inloggen mislukt");
        text = ::tr("Het automatisch inloggen is mislukt, uw ticket is niet meer geldig. Ga terug "
                    "om uw login gegevens in te vullen.");
    } else if (code == CODE_AUTHORITY_LOGIN_FAILED) {
        title = ::tr("Authenticatie fout");
        // The caller's message is the whole text here, shown without translation.
        text = message;
    } else if (code == CODE_NO_ENTITEITEN) {
        title = ::tr("Geen actieve entiteiten");
        text = ::tr("U heeft geen actieve entiteiten, neem contact op met uw applicatiebeheerder.");
    } else {
        // Takes an empty code, an unknown one, and the codes defined above that have no branch of
        // their own, such as CODE_SERVER_OFFLINE.
        title = ::tr("Onbekende fout opgetreden");
        text = ::tr("De server gaf een onbekende foutmelding terug, waarschijnlijk heeft u "
                    "verkeerde logingegevens gebruikt. "
                    "Ga terug om het opnieuw te proberen.");
    }
    Alert::show(text, title);
}

// Makes a separate alert owned by the view, so it goes with the view at the latest and otherwise
// removes itself once closed.
Alert *LoginView::newAlert(const QString &message, const QString &title)
{
    auto *alert = new Alert(this);
    alert->setObjectName(QStringLiteral("loginAlert"));
    // Connected before open(), so no change is missed; the change to open is ignored by the test
    // inside. Deletion is deferred because the alert is still emitting its own signal at that
    // moment. With the alert as context, the connection ends with it.
    connect(alert, &Alert::openChanged, alert, [alert] {
        if (!alert->isOpen())
            alert->deleteLater();
    });
    alert->open(message, title, true);
    return alert;
}

// Reads a code from the fault, picks a message for it, shows that in an alert and returns to a
// login form. An empty view leads to LOGIN_STANDAARD through initLoginForm().
void LoginView::handleFault(const FaultEvent &event, const QString &view)
{
    loadingState(false);
    // The starting value; it stays in force when the raw text below gives no usable detail.
    QString code = event.fault.faultDetail;
    // A raw fault text holding a JSON record: its detail, when it has one, is the code. Only a
    // text is read, and only one of a size a fault's record has (a list or a far longer text in
    // its place is no JSON record).
    const QString raw = SoapDispatcher::rawFaultText(event.message);
    // A JSON record with a detail field has at least one colon, so a text without one is not worth
    // parsing.
    if (raw.contains(u':')) {
        QString error;
        const Value json = Value::fromJsonText(raw.toUtf8(), &error);
        const Value detail = json["detail"];
        // The detail replaces the code only when the text parsed without error, is a record and
        // has a non-empty detail. In every other case faultDetail remains the code.
        if (error.isEmpty() && json.isRecord() && !detail.isNullish()) {
            if (const QString text = detail.toString(Value::MaxText); !text.isEmpty())
                code = text;
        }
    }
    // Whatever follows the first "::" is dropped, from either source: "USER_NOT_FOUND::abc"
    // becomes "USER_NOT_FOUND". Without this the comparisons below, which need an exact match,
    // would fail. A text that starts with "::" leaves an empty code and gets the general message.
    const qsizetype cut = code.indexOf(QStringLiteral("::"));
    if (cut >= 0)
        code = code.left(cut);

    // Three codes get a sentence of their own; the rest get the fault's fields written out. Those
    // use the untouched faultDetail, not the shortened code. The three values go into one arg()
    // call, which fills the places in a single pass, so a "%1" inside a fault text is not replaced
    // again.
    QString message;
    if (code == CODE_USER_NOT_FOUND)
        message = QStringLiteral("De gebruikersnaam lijkt niet te kloppen.");
    else if (code == CODE_INVALID_CREDENTIALS)
        message = QStringLiteral("De gebruikersnaam en wachtwoord lijken niet te kloppen.");
    else if (code == CODE_LOGIN_AS_FAILED)
        message = QStringLiteral("Er kan niet als ") + loginAsName()
            + QStringLiteral(" worden ingelogd.");
    else
        message = QStringLiteral("Er is een onbekende fout opgetreden (") + event.fault.faultString
            + QStringLiteral(")") + QStringLiteral("\nfaultCode:") + event.fault.faultCode
            + QStringLiteral("\nfaultDetail:") + event.fault.faultDetail
            + QStringLiteral("\nmessage:")
            + QStringLiteral("faultCode:%1 faultString:'%2' faultDetail:'%3'")
                  .arg(event.fault.faultCode, event.fault.faultString, event.fault.faultDetail);
    newAlert(message, kFaultTitle);
    initLoginForm(view);
}

void LoginView::handleLoginFailed(const FaultEvent &event)
{
    // Without a view named, the user returns to the form for name and password.
    handleFault(event);
}

void LoginView::handleLoginWithTicketFailed(const FaultEvent &event)
{
    // Done before the organisation screen is shown again, in the same order as handleLogin() uses
    // for a refusal on this road.
    removeBackButton();
    handleFault(event, LOGIN_KEUZE_ORGANISATIE);
}

void LoginView::handleLoginWithUserDeviceFailure(const FaultEvent &)
{
    // The fault is not read: whatever its cause, the user gets the PIN screen back with the alert
    // about the PIN.
    loadingState(false);
    showView(LOGIN_PIN);
    newAlert(QStringLiteral("De PIN code lijkt niet te kloppen."), kFaultTitle);
}

void LoginView::handleFailure(const FaultEvent &event)
{
    // Serves the calls that follow an accepted login, setActiveUser and getLicenses. The login
    // form is put back first, then the controller deals with the fault.
    initLoginForm();
    Controller::handleLoadFault(event);
}

void LoginView::initLoginForm(const QString &view)
{
    // Needed for handleFailure(), which has not ended the loading state itself; after
    // handleFault() it is a repeat.
    loadingState(false);
    showView(view.isEmpty() ? LOGIN_STANDAARD : view);
}
