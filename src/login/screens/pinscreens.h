#pragma once

// The child screens around the device PIN and the forgotten password. A PIN is read from a row
// by joining, left to right, the text of every field that holds exactly one character.

#include "loginbaseview.h"

// The encrypted-store key of the PIN entry for a server: "udp_on_" + the server name.
QString pinStoreKey(const QString &server);

class LoginKeuzePin : public LoginBaseView
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("a view class")
    KELVORAN_VIEW_UI("qrc:/Kelvoran/Login/LoginKeuzePinUi.qml")
public:
    static const QString SKIP_UDP;
    Q_INVOKABLE explicit LoginKeuzePin(QObject *parent = nullptr);

protected:
    void buildChildren() override;

private:
    LoginButton *m_skip = nullptr;
};

class LoginInstellenPin : public LoginBaseView
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("a view class")
    KELVORAN_VIEW_UI("qrc:/Kelvoran/Login/LoginInstellenPinUi.qml")
public:
    Q_INVOKABLE explicit LoginInstellenPin(QObject *parent = nullptr);
    LoginPinRow *row1() const { return m_row1; }
    LoginPinRow *row2() const { return m_row2; }
    LoginButton *proceedButton() const { return m_proceed; }

protected:
    void buildChildren() override;

private:
    void validate();
    LoginPinRow *m_row1 = nullptr;
    LoginPinRow *m_row2 = nullptr;
    LoginButton *m_proceed = nullptr;
};

class LoginPin : public LoginBaseView
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("a view class")
    KELVORAN_VIEW_UI("qrc:/Kelvoran/Login/LoginPinUi.qml")
public:
    Q_INVOKABLE explicit LoginPin(QObject *parent = nullptr);
    LoginPinRow *row() const { return m_row; }
    LoginButton *loginButton() const { return m_login; }
    LoginButton *resetButton() const { return m_reset; }

protected:
    void buildChildren() override;

private:
    LoginPinRow *m_row = nullptr;
    LoginButton *m_login = nullptr;
    LoginButton *m_reset = nullptr;
};

class LoginPinVergeten : public LoginBaseView
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("a view class")
    KELVORAN_VIEW_UI("qrc:/Kelvoran/Login/LoginPinVergetenUi.qml")
public:
    Q_INVOKABLE explicit LoginPinVergeten(QObject *parent = nullptr);
    LoginButton *resetButton() const { return m_reset; }
    // Enables "PIN code resetten" again, for an owner that shows this screen a second time.
    void resetView();

protected:
    void buildChildren() override;

private:
    LoginButton *m_reset = nullptr;
};

class LoginWachtwoordAanvraag : public LoginBaseView
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("a view class")
    KELVORAN_VIEW_UI("qrc:/Kelvoran/Login/LoginWachtwoordAanvraagUi.qml")
public:
    Q_INVOKABLE explicit LoginWachtwoordAanvraag(QObject *parent = nullptr);
    LoginTextField *userNameField() const { return m_userName; }
    LoginButton *requestButton() const { return m_request; }

protected:
    void buildChildren() override;

private:
    LoginTextField *m_userName = nullptr;
    LoginButton *m_request = nullptr;
};
