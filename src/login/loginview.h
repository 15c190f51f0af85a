#pragma once

// The login view: every use of the application begins here. It checks the version when it opens,
// takes the servers to offer, and runs the login procedure that picks the first child screen:
// the server choice without a server, else the login choice after asking the back-end for the
// organisations that offer single sign-on.

#include "dispatcher.h"
#include "loginevents.h"
#include "runtime/view.h"

#include <QtQml/qqmlregistration.h>

class LoginView : public View, public LoginEvents
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the navigator")
    KELVORAN_VIEW_UI("qrc:/Kelvoran/Login/LoginViewUi.qml")
    Q_PROPERTY(QString screen READ screen NOTIFY screenChanged)
    Q_PROPERTY(bool busy READ busy NOTIFY busyChanged)
    Q_PROPERTY(QString versionText READ versionText CONSTANT)

public:
    // Child-screen ids; each id's text is its own name.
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
    static QStringList screenIds();

    Q_INVOKABLE explicit LoginView(QObject *parent = nullptr);

    // Shows the child screen with that id and returns its id, or "" for an unknown id.
    Q_INVOKABLE QString showView(const QString &id);
    Q_INVOKABLE void startLoginProcedure(bool force = false);

    QString screen() const { return m_screen; }
    bool busy() const { return m_busy; }
    QString versionText() const;
    bool procedureStarted() const { return m_procedureStarted; }

    List SERVERS;
    List AUTHORITIES;

signals:
    void screenChanged();
    void busyChanged();

protected:
    void initialize() override;

private:
    void setBusy(bool on);
    void initUseServer();
    void logoutUser();
    void singleSignOnAvailable();
    void handleAuthorities(const ResultEvent &event);
    void handleNoAuthorities();
    QString findAuth() const;

    QString m_screen;
    bool m_busy = false;
    bool m_procedureStarted = false;
};
