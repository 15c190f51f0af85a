/*
 * Builds the screens for offering, setting, entering and resetting a PIN, and the one for
 * requesting a new password. Where input is needed, the proceeding button starts disabled and is
 * enabled as the input changes; its click passes the value on in an event. The screens do not
 * contact the back-end themselves. On the device they touch only the encrypted store: declining a
 * PIN leaves a mark there for the current server, and a reset removes that entry together with the
 * stored credentials.
 */
#include "pinscreens.h"

#include "korvaneservices.h"
#include "utils.h"

#include "runtime/guard.h"
#include "runtime/resourcebundles.h"

const QString LoginKeuzePin::SKIP_UDP = QStringLiteral("SKIP_UDP");

// Gives each server its own entry, so a choice made for one does not affect another: "abc" gives
// "udp_on_abc". An empty name would give the bare prefix, which is why the screens below test for
// it first.
QString pinStoreKey(const QString &server)
{
    return QStringLiteral("udp_on_") + server;
}

LoginKeuzePin::LoginKeuzePin(QObject *parent) : LoginBaseView(parent)
{
    setTitle(QStringLiteral("PIN code"));
    setInfo(
        QStringLiteral("Wilt u een PIN code instellen? Uw device wordt dan geregistreerd in ons "
                       "systeem waardoor verificatie met een PIN code mogelijk is. Zo kunt u snel "
                       "en gemakkelijk inloggen met de app."));
}

void LoginKeuzePin::buildChildren()
{
    clearContent();
    addButton(QStringLiteral("PIN code instellen"), LoginEvents::LOGIN_INSTELLEN_PIN)
        ->setObjectName(QStringLiteral("instellen"));
    m_skip = addButton(QStringLiteral("Inloggen zonder PIN code"));
    m_skip->setObjectName(QStringLiteral("zonderPin"));
    connect(m_skip, &LoginButton::clicked, this, guarded([this] {
                // Stores the refusal before the event goes out. With no server chosen nothing is
                // stored, but the login without a PIN still proceeds.
                if (!KorvaneServices::APP_WEBSERVICE.isEmpty())
                    Utils::EncryptedStoreSave(pinStoreKey(KorvaneServices::APP_WEBSERVICE),
                                              SKIP_UDP);
                LoginEvents::send(this, LoginEvents::LOGIN_WITHOUT_PIN);
            }));
}

LoginInstellenPin::LoginInstellenPin(QObject *parent) : LoginBaseView(parent)
{
    setTitle(QStringLiteral("PIN code instellen"));
    setInfo(QStringLiteral(
        "Geef een PIN code op als u een volgende keer met alleen deze PIN code wilt inloggen."));
}

void LoginInstellenPin::buildChildren()
{
    clearContent();
    m_row1 = addPINTextInputs([this] { validate(); }, true);
    m_row1->setObjectName(QStringLiteral("pin1"));
    addLabel(QStringLiteral("Herhaal PIN code"));
    m_row2 = addPINTextInputs([this] { validate(); }, false);
    m_row2->setObjectName(QStringLiteral("pin2"));
    m_proceed = addButton(QStringLiteral("Doorgaan"));
    m_proceed->setObjectName(QStringLiteral("doorgaan"));
    m_proceed->setEnabled(false);
    // Locks both rows before sending, so the PIN cannot change after the comparison. Sending the
    // first row is enough, because validate() enables this button only when the two are equal.
    connect(m_proceed, &LoginButton::clicked, this, [this] {
        m_proceed->setEnabled(false);
        m_row1->setFieldsEnabled(false);
        m_row2->setFieldsEnabled(false);
        LoginEvents::send(this, LoginEvents::REGISTER_PIN,
                          Record{{LoginEvents::PIN, m_row1->pin()}});
    });
}

// The second row opens once the first holds 4 characters, and the button needs both to match. With
// "12" the second row stays locked; with "1234" and "123" it is open but the button is off; "1234"
// twice enables the button. A later change in the first row runs the same test and disables it
// again.
void LoginInstellenPin::validate()
{
    // Either row can report a change before buildChildren() has made the remaining controls.
    if (!m_row1 || !m_row2 || !m_proceed)
        return;
    const QString pin1 = m_row1->pin();
    m_row2->setFieldsEnabled(pin1.size() == 4);
    const QString pin2 = m_row2->pin();
    m_proceed->setEnabled(pin1.size() == 4 && pin2 == pin1);
}

LoginPin::LoginPin(QObject *parent) : LoginBaseView(parent)
{
    setTitle(QStringLiteral("Aanmelden met PIN"));
    setInfo(QStringLiteral("Geef uw persoonlijke PIN code op"));
}

void LoginPin::buildChildren()
{
    clearContent();
    setLogoClickEnabled(true);
    // The row is created before the button, so its callback has to allow for m_login still being
    // null.
    m_row = addPINTextInputs([this] {
        if (m_login)
            m_login->setEnabled(m_row->pin().size() == 4);
    });
    m_row->setObjectName(QStringLiteral("pin"));
    m_login = addButton(QStringLiteral("Inloggen"));
    m_login->setObjectName(QStringLiteral("inloggen"));
    m_login->setEnabled(false);
    m_reset = addButton(QStringLiteral("PIN code vergeten?"), LoginEvents::LOGIN_PIN_RESET, false);
    m_reset->setObjectName(QStringLiteral("vergeten"));
    // The reset button is locked along with the rest, so the user cannot turn to the PIN reset
    // once the login has been sent.
    connect(m_login, &LoginButton::clicked, this, [this] {
        m_login->setEnabled(false);
        m_reset->setEnabled(false);
        m_row->setFieldsEnabled(false);
        LoginEvents::send(this, LoginEvents::LOGIN_WITH_PIN,
                          Record{{LoginEvents::PIN, m_row->pin()}});
    });
}

LoginPinVergeten::LoginPinVergeten(QObject *parent) : LoginBaseView(parent)
{
    setTitle(QStringLiteral("PIN vergeten"));
    setInfo(QStringLiteral(
        "Indien u uw PIN code niet meer weet, klik dan op PIN code resetten. Hierna "
        "dient u zich opnieuw aan te melden om een nieuwe PIN code in te kunnen stellen."));
}

void LoginPinVergeten::buildChildren()
{
    clearContent();
    m_reset = addButton(QStringLiteral("PIN code resetten"));
    m_reset->setObjectName(QStringLiteral("resetten"));
    addButton(QStringLiteral("Annuleren"), LoginEvents::LOGIN_PIN)
        ->setObjectName(QStringLiteral("annuleren"));
    // Everything is deleted before PIN_RESET goes out, so its handlers already find the store
    // without the old login data. The PIN entry goes too, whether it marks a refusal or holds
    // something else.
    connect(m_reset, &LoginButton::clicked, this, guarded([this] {
                m_reset->setEnabled(false);
                // "remember_login_on" stays, so the next credentials screen keeps the switch's
                // state.
                for (const char *key : {"user_name", "login_as", "password"})
                    Utils::EncryptedStoreDelete(QString::fromLatin1(key));
                if (!KorvaneServices::APP_WEBSERVICE.isEmpty())
                    Utils::EncryptedStoreDelete(pinStoreKey(KorvaneServices::APP_WEBSERVICE));
                dispatchEvent(LoginEvents::PIN_RESET, Record(), true);
            }));
}

// Unlocks the button that the click handler disabled, so the screen can be used again without a
// rebuild. Does nothing before the button exists.
void LoginPinVergeten::resetView()
{
    if (m_reset)
        m_reset->setEnabled(true);
}

LoginWachtwoordAanvraag::LoginWachtwoordAanvraag(QObject *parent) : LoginBaseView(parent)
{
    setTitle(QStringLiteral("Wachtwoord vergeten"));
    setInfo(QStringLiteral(
        "Om het wachtwoord opnieuw in te stellen, geef uw gebruikersnaam op en tik op "
        "aanvragen. Hierna ontvangt u een email met nadere instructies."));
}

void LoginWachtwoordAanvraag::buildChildren()
{
    clearContent();
    const QString placeholder =
        ResourceBundles::getString(QStringLiteral("LocalizedStrings"), QStringLiteral("USER_NAME"));
    // Unlike the fields of LoginStandaard, this one gets an empty placeholder and shows the bundle
    // text as a hint, so its text stays empty until something is entered or prefilled.
    m_userName = append(new LoginTextField(QStringLiteral("Gebruikersnaam"), QString(), false));
    m_userName->setObjectName(QStringLiteral("user_name"));
    m_userName->setHint(placeholder);
    // Prefills the user name when the data record holds a non-empty string; other values leave the
    // field empty.
    const Value given = dataRecord()[LoginEvents::USER_NAME];
    if (given.isString() && !given.toString().isEmpty())
        m_userName->setText(given.toString());
    m_request = addButton(QStringLiteral("Aanvragen"));
    m_request->setObjectName(QStringLiteral("aanvragen"));
    m_request->setEnabled(false);
    addButton(QStringLiteral("Annuleren"), LoginEvents::LOGIN_STANDAARD)
        ->setObjectName(QStringLiteral("annuleren"));
    connect(m_userName, &LoginTextField::edited, this, [this, placeholder] {
        // LoginStandaard hands over its field's text, which is this same bundle text when nothing
        // was typed there. Comparing with it keeps the placeholder from being accepted as a user
        // name.
        const QString text = m_userName->text();
        m_request->setEnabled(!text.isEmpty() && text != placeholder);
    });
    // Sends the request first and then returns to the credentials screen without waiting for an
    // answer.
    connect(m_request, &LoginButton::clicked, this, [this] {
        LoginEvents::send(this, LoginEvents::REQUEST_PASSWORD,
                          Record{{LoginEvents::USER_NAME, m_userName->text()}});
        handleButtonClicked(LoginEvents::LOGIN_STANDAARD);
    });
}
