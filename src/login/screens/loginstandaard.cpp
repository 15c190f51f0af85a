/*
 * Builds the credentials form, fills it from the encrypted store and sends the entered values with
 * LOGIN_CLICKED. buildChildren() has to run before creationComplete(), which loads the stored
 * values into the fields made there. Edits, the Enter key and the end of the animation all go
 * through validate(), which sets the login button's state. Whether the login-as group is collapsed
 * decides if that field counts, both in validate() and in loginAction().
 */
#include "loginstandaard.h"

#include "korvaneservices.h"
#include "pinscreens.h"
#include "utils.h"

#include "runtime/guard.h"
#include "runtime/resourcebundles.h"

const QString LoginStandaard::STORE_REMEMBER = QStringLiteral("remember_login_on");
const QString LoginStandaard::BUNDLE = QStringLiteral("LocalizedStrings");

LoginStandaard::LoginStandaard(QObject *parent) : LoginBaseView(parent)
{
    setTitle(QStringLiteral("Aanmelden met logingegevens"));
    setInfo(QStringLiteral("Geef uw gebruikersnaam en wachtwoord op"));
    setLogoClickEnabled(true);
    m_longPress.setSingleShot(true);
    m_longPress.setInterval(1000);
}

// The key serves three purposes: in upper case it finds the placeholder in the bundle ("user_name"
// reads USER_NAME), it is the object name, and through that name it is the store key in
// initLoginData(). Changing it would leave values stored earlier unread. The field is returned
// unattached, so the caller must append it or add it to a group.
LoginTextField *LoginStandaard::addField(const QString &key, const QString &name, bool masked)
{
    const QString placeholder = ResourceBundles::getString(BUNDLE, key.toUpper());
    auto *field = new LoginTextField(name, placeholder, masked);
    field->setObjectName(key);
    field->setText(placeholder);
    // Gaining focus clears the placeholder and losing focus while empty restores it, so the user
    // never has to delete it by hand.
    connect(field, &LoginTextField::focusedIn, this, [field] {
        if (field->showsPlaceholder())
            field->setText(QString());
    });
    connect(field, &LoginTextField::focusedOut, this, [field] {
        if (field->text().isEmpty() && !field->placeholder().isEmpty())
            field->setText(field->placeholder());
    });
    connect(field, &LoginTextField::edited, this, [this] { validate(); });
    // Enter checks the form again, so an incomplete form ignores the key just as its disabled
    // button does.
    connect(field, &LoginTextField::enterPressed, this, guarded([this] {
                if (validate())
                    loginAction();
            }));
    return field;
}

void LoginStandaard::buildChildren()
{
    Record data = dataRecord();
    // Puts bundle texts under the same keys that loginAction() later fills with the entered
    // values.
    data.set(LoginEvents::USER_NAME,
             ResourceBundles::getString(BUNDLE, QStringLiteral("USER_NAME")));
    data.set(LoginEvents::PASSWORD, ResourceBundles::getString(BUNDLE, QStringLiteral("PASSWORD")));
    data.set(LoginEvents::LOGIN_AS, ResourceBundles::getString(BUNDLE, QStringLiteral("LOGIN_AS")));
    data.set(QStringLiteral("remember_login"),
             ResourceBundles::getString(BUNDLE, QStringLiteral("REMEMBER_LOGIN")));
    setLogoClickEnabled(true);
    clearContent();

    m_userName =
        append(addField(QStringLiteral("user_name"), QStringLiteral("Gebruikersnaam"), false));
    // The timer runs only while the field is held down; a release before it expires stops it, so a
    // short tap leaves the group as it is.
    connect(m_userName, &LoginTextField::pressed, this, [this] { m_longPress.start(); });
    connect(m_userName, &LoginTextField::released, this, [this] { m_longPress.stop(); });
    m_group = append(new LoginGroup);
    m_group->setObjectName(QStringLiteral("login_as_group"));
    // The group starts closed and its field disabled; animationEnded() enables the field once the
    // group is open.
    m_group->setReveal(0);
    m_loginAs = addField(QStringLiteral("login_as"), QStringLiteral("Inloggen als"), false);
    m_loginAs->setEnabled(false);
    m_group->add(m_loginAs);
    m_password = append(addField(QStringLiteral("password"), QStringLiteral("Wachtwoord"), true));
    m_remember =
        addToggleSwitch(QStringLiteral("Loginggevens onthouden"), QStringLiteral("remember_login"));
    m_remember->setObjectName(QStringLiteral("remember"));
    connect(m_remember, &LoginToggleSwitch::change, this, guarded([this] { rememberFlipped(); }));
    m_login = addButton(QStringLiteral("Inloggen"));
    m_login->setObjectName(QStringLiteral("inloggen"));
    m_login->setEnabled(false);
    connect(m_login, &LoginButton::clicked, this, guarded([this] { loginAction(); }));
    m_request = addButton(QStringLiteral("Wachtwoord vergeten?"), QString(), false);
    m_request->setObjectName(QStringLiteral("vergeten"));
    connect(m_request, &LoginButton::clicked, this, [this] {
        handleButtonClicked(LoginEvents::LOGIN_WACHTWOORD_AANVRAAG,
                            Record{{LoginEvents::USER_NAME, m_userName->text()}});
    });
    // Passing collapsed() makes the long press a toggle: a closed group opens and an open one
    // closes.
    connect(&m_longPress, &QTimer::timeout, this,
            [this] { Guard::run([this] { reveal(m_group->collapsed()); }); });
}

// Loading comes first because entered() is true only for a stored login-as value, and such a value
// must not stay hidden in a closed group. The final validate() enables the button for a form
// filled from the store.
void LoginStandaard::creationComplete()
{
    initLoginData();
    if (m_loginAs->entered())
        reveal(true);
    validate();
}

// The switch goes on only for a stored boolean true. A field with nothing stored gets its
// placeholder and so counts as not entered; without store support the fields are left untouched.
void LoginStandaard::initLoginData()
{
    const Value on = Utils::EncryptedStoreLoad(STORE_REMEMBER);
    m_remember->setSelected(on.isBool() && on.toBool());
    if (!Utils::encryptedLocalStoreSupported)
        return;
    for (LoginTextField *field : {m_userName, m_loginAs, m_password}) {
        const Value stored = Utils::EncryptedStoreLoad(field->objectName());
        field->setText(stored.isString() && !stored.toString().isEmpty() ? stored.toString()
                                                                         : field->placeholder());
    }
}

// Also removes the PIN entry of the current server. The fields end up empty, without their
// placeholders, until initLoginData() or a loss of focus restores them.
void LoginStandaard::clearLoginData()
{
    for (const QString &key : {QStringLiteral("user_name"), QStringLiteral("login_as"),
                               QStringLiteral("password"), STORE_REMEMBER})
        Utils::EncryptedStoreDelete(key);
    Utils::EncryptedStoreDelete(pinStoreKey(KorvaneServices::APP_WEBSERVICE));
    for (LoginTextField *field : {m_userName, m_loginAs, m_password})
        field->setText(QString());
}

bool LoginStandaard::validate()
{
    // Allows for a call before buildChildren() has made the login button.
    if (!m_login)
        return false;
    // With the group closed, user name and password are enough; with it open, an empty login-as
    // field keeps the button disabled.
    const bool complete = m_userName->entered() && m_password->entered()
        && (m_group->collapsed() || m_loginAs->entered());
    m_login->setEnabled(complete);
    return complete;
}

void LoginStandaard::loginAction()
{
    m_login->setEnabled(false);
    m_request->setEnabled(false);
    Record data = dataRecord();
    // Names lose their outer spaces, so " anna " is sent as "anna", but the password goes exactly
    // as typed because a space can be part of it.
    data.set(LoginEvents::USER_NAME, m_userName->text().trimmed());
    data.set(LoginEvents::LOGIN_AS, m_loginAs->text().trimmed());
    data.set(LoginEvents::PASSWORD, m_password->text());
    // Text typed into the group and then folded away must not take effect, and neither must the
    // placeholder, so both cases send an empty login-as.
    if (m_loginAs->showsPlaceholder() || m_group->collapsed())
        data.set(LoginEvents::LOGIN_AS, QString());
    // Nothing is stored here: a mistyped password must not be remembered. The login view keeps
    // the values with the remember switch on once the login result carries a ticket.
    dispatchEvent(ObjectEvent(LoginEvents::LOGIN_CLICKED, true, false, data));
}

// Switching on only stores the flag. Switching off resets the store, clears the form and then
// reloads it, in that order, so that the reload finds no old values and shows the placeholders.
void LoginStandaard::rememberFlipped()
{
    const bool on = m_remember->isSelected();
    if (Utils::encryptedLocalStoreSupported)
        Utils::EncryptedStoreSave(STORE_REMEMBER, on);
    if (on)
        return;
    Utils::EncryptedStoreReset();
    clearLoginData();
    initLoginData();
    validate();
    m_login->setEnabled(false);
    dispatchEvent(LoginEvents::LOGIN_RESET, Record(), true);
}

bool LoginStandaard::animating() const
{
    return m_animation && m_animation->state() == QAbstractAnimation::Running;
}

// A scale above 1 opens a closed group and one below 1 closes an open group. Exactly 1 does
// nothing, and neither does 1.3 on a group already open.
void LoginStandaard::pinch(double scaleY)
{
    Guard::run([&] {
        if (scaleY > 1 && m_group->collapsed())
            reveal(true);
        else if (scaleY < 1 && !m_group->collapsed())
            reveal(false);
    });
}

// A call during a running animation is dropped, not queued. The one animation object is made on
// first use and played backward to close, taking the reveal from 1 to 0 in 250 ms.
void LoginStandaard::reveal(bool open)
{
    if (animating())
        return;
    if (!m_animation) {
        m_animation = new QVariantAnimation(this);
        m_animation->setDuration(250);
        m_animation->setStartValue(0.0);
        m_animation->setEndValue(1.0);
        connect(m_animation, &QVariantAnimation::valueChanged, this,
                [this](const QVariant &v) { m_group->setReveal(v.toDouble()); });
        connect(m_animation, &QAbstractAnimation::finished, this,
                guarded([this] { animationEnded(); }));
    }
    m_animation->setDirection(open ? QAbstractAnimation::Forward : QAbstractAnimation::Backward);
    m_animation->start();
}

// Opening the group with nothing entered in login-as disables the login button here, and closing
// it lifts that requirement again.
void LoginStandaard::animationEnded()
{
    validate();
    m_loginAs->setEnabled(!m_group->collapsed());
}
