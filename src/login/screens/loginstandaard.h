#pragma once

// The credentials screen: user name, password and a login-as field that stays hidden until the
// user asks for it (a long press of 1000 ms on the user-name field, or a pinch), the switch that
// remembers the login data on the device, the login button and the password request.
//
// A field shows its placeholder (the bundle text) as its text when nothing is entered and counts
// as entered only when its text is neither empty nor the placeholder. The screen does not store
// the typed values itself: it hands them with LOGIN_CLICKED, and the login view keeps them once
// the back-end has accepted the login.

#include "loginbaseview.h"

#include <QTimer>
#include <QVariantAnimation>

class LoginStandaard : public LoginBaseView
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("a view class")
    KELVORAN_VIEW_UI("qrc:/Kelvoran/Login/LoginStandaardUi.qml")

public:
    static const QString STORE_REMEMBER; // "remember_login_on"
    static const QString BUNDLE;         // "LocalizedStrings"

    Q_INVOKABLE explicit LoginStandaard(QObject *parent = nullptr);

    LoginTextField *userNameField() const { return m_userName; }
    LoginTextField *loginAsField() const { return m_loginAs; }
    LoginTextField *passwordField() const { return m_password; }
    LoginToggleSwitch *rememberSwitch() const { return m_remember; }
    LoginButton *loginButton() const { return m_login; }
    LoginButton *requestButton() const { return m_request; }
    LoginGroup *loginAsGroup() const { return m_group; }
    QTimer *longPressTimer() { return &m_longPress; }
    bool animating() const;

    // The form is complete: the login button's state, also the answer to the Enter key.
    bool validate();
    // A pinch with its vertical scale.
    Q_INVOKABLE void pinch(double scaleY);

    void initLoginData() override;
    void clearLoginData() override;

protected:
    void buildChildren() override;
    void creationComplete() override;

private:
    LoginTextField *addField(const QString &key, const QString &name, bool masked);
    void loginAction();
    void rememberFlipped();
    void reveal(bool open);
    void animationEnded();

    LoginTextField *m_userName = nullptr;
    LoginTextField *m_loginAs = nullptr;
    LoginTextField *m_password = nullptr;
    LoginToggleSwitch *m_remember = nullptr;
    LoginButton *m_login = nullptr;
    LoginButton *m_request = nullptr;
    LoginGroup *m_group = nullptr;
    QVariantAnimation *m_animation = nullptr;
    QTimer m_longPress;
};
