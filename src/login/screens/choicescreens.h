/*
 * Declares four views that create their controls in buildChildren() and keep pointers to the ones
 * used afterwards. Those pointers are null until that method has run, so the accessors are of use
 * only after the build.
 */
#pragma once

// The child screens on which the user picks one thing: the server, plain or organisation login,
// the entity to act as, and the tenant (work environment).

#include "loginbaseview.h"

class LoginKeuzeServer : public LoginBaseView
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("a view class")
    KELVORAN_VIEW_UI("qrc:/Kelvoran/Login/LoginKeuzeServerUi.qml")
public:
    Q_INVOKABLE explicit LoginKeuzeServer(QObject *parent = nullptr);
    LoginList *list() const { return m_list; }

protected:
    void buildChildren() override;

private:
    void listTapped();
    LoginList *m_list = nullptr;
};

// Keeps no pointers, because its two buttons are not touched again once they are connected.
class LoginKeuze : public LoginBaseView
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("a view class")
    KELVORAN_VIEW_UI("qrc:/Kelvoran/Login/LoginKeuzeUi.qml")
public:
    Q_INVOKABLE explicit LoginKeuze(QObject *parent = nullptr);

protected:
    void buildChildren() override;
};

class LoginKeuzeEntiteit : public LoginBaseView
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("a view class")
    KELVORAN_VIEW_UI("qrc:/Kelvoran/Login/LoginKeuzeEntiteitUi.qml")
public:
    Q_INVOKABLE explicit LoginKeuzeEntiteit(QObject *parent = nullptr);
    // Appends the list and returns it unconnected; buildChildren() adds the handling of a
    // selection.
    LoginList *addEntiteitenSelector(const List &items);
    LoginList *list() const { return m_list; }

protected:
    void buildChildren() override;

private:
    LoginList *m_list = nullptr;
};

class LoginKeuzeLicentie : public LoginBaseView
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("a view class")
    KELVORAN_VIEW_UI("qrc:/Kelvoran/Login/LoginKeuzeLicentieUi.qml")
public:
    Q_INVOKABLE explicit LoginKeuzeLicentie(QObject *parent = nullptr);
    // Changes the records in items by giving each the grey bullet as its icon, so hand it a copy.
    LoginList *addLicenseSelector(const List &items);
    LoginList *list() const { return m_list; }
    // Confirms the tenant in KorvaneServices::LICENSE_ID; list() offers the others.
    LoginButton *defaultButton() const { return m_default; }

protected:
    void buildChildren() override;

private:
    LoginList *m_list = nullptr;
    LoginButton *m_default = nullptr;
};
