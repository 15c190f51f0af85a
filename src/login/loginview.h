#pragma once

// The login view: every use of the application begins here. It hosts the stack of login child
// screens and shows one of them at a time, holds the login state, talks to the back-end and,
// when the login is complete, pushes the view opened after login.
//
// The child screens speak to it only by bubbling events (LoginEvents). Its work is spread over
// files by concern: the view and its navigation (loginview.cpp), the procedure that picks the
// first screen and the push wait (loginprocedure.cpp), the login results and the session fill
// (loginresults.cpp), the faults and alerts (loginfaults.cpp), and the ticket check, logout and
// device reset (loginsession.cpp).

#include "dispatcher.h"
#include "loginentry.h"
#include "loginevents.h"
#include "runtime/view.h"
#include "stackview.h"

#include <QPointer>
#include <QTimer>
#include <QtQml/qqmlregistration.h>

#include <functional>

class Alert;
class NotivoService;
class StageWebViewUIComponent;

class LoginView : public View, public LoginEvents, public LoginEntry
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the navigator")
    KELVORAN_VIEW_UI("qrc:/Kelvoran/Login/LoginViewUi.qml")
    Q_PROPERTY(QString screen READ screen NOTIFY screenChanged FINAL)
    Q_PROPERTY(bool busy READ busy NOTIFY busyChanged FINAL)
    Q_PROPERTY(QString versionText READ versionText NOTIFY versionTextChanged FINAL)
    Q_PROPERTY(StackView *sv READ stack CONSTANT FINAL)
    Q_PROPERTY(bool exitButtonShown READ exitButtonShown NOTIFY navigationChanged FINAL)
    Q_PROPERTY(bool backButtonShown READ backButtonShown NOTIFY navigationChanged FINAL)

public:
    // Result codes of the login alerts.
    static const QString CODE_LOGIN_OK;
    static const QString CODE_INVALID_CREDENTIALS;
    static const QString CODE_ACCOUNT_INACTIVE;
    static const QString CODE_USER_NOT_FOUND;
    static const QString CODE_LOGIN_AS_FAILED;
    static const QString CODE_INCOMPATIBLE_VERSION;
    static const QString CODE_NO_ENTITEITEN;
    static const QString CODE_USER_NOT_IN_LICENSE_GROUPS;
    static const QString CODE_REQUEST_NEW_PASSWORD_OK;
    static const QString CODE_REQUEST_NEW_PASSWORD_FAILED;
    static const QString CODE_CONNECTION_ERROR;
    static const QString CODE_SERVER_OFFLINE;
    static const QString CODE_SERVER_UPDATE;
    static const QString CODE_LANGUAGE_CHANGED;
    static const QString CODE_SET_PASSWORD_OK;
    static const QString CODE_SET_PASSWORD_FAILED;
    static const QString CODE_TICKET_NOT_VALID;
    static const QString CODE_AUTHORITY_LOGIN_FAILED;
    static const QString USER_NOT_IN_PRIMARY_LICENSE_GROUP;

    // The longest wait for the push service's answer about this device, on every platform.
    static constexpr int PushWaitMs = 3000;

    Q_INVOKABLE explicit LoginView(QObject *parent = nullptr);
    ~LoginView() override;

    // Shows a new child screen for the id and returns it; null for an unknown id.
    Q_INVOKABLE QObject *showView(const QString &id) override;
    Q_INVOKABLE void startLoginProcedure(bool force = false) override;
    // The alert of a result code {code, message}, in the one shared alert box.
    void handleErrors(const Value &info);
    // Reaction to a ticket that the back-end no longer knows.
    void handleTicketExpired();
    // Ends a held session at the back-end; both tickets are emptied as it is sent.
    static void logoutUser();

    QString screen() const { return m_screen; }
    View *currentScreen() const { return m_current; }
    StackView *stack() const { return sv; }
    bool busy() const { return m_busy; }
    QString versionText() const { return m_versionText; }
    bool procedureStarted() const { return _procedure_started; }
    bool exitButtonShown() const { return m_exitButtonShown; }
    bool backButtonShown() const { return m_backButton; }
    // The login result waiting for its processing (the PIN offer), or null.
    Value heldLoginResult() const { return _LOGIN_AS_RESULT; }
    // The record handed to every child screen.
    Record screenData() const;

    // The diagnostic switch: with it on, the steps of the push handling, of the procedure and of
    // the device login post notices, and the push service posts its log. Nothing in the
    // application switches it on.
    void setDebug(bool on);
    bool debugging() const { return debug; }

    Q_INVOKABLE void exitClicked();
    Q_INVOKABLE void backClicked();

    // Lists handed to the child screens; each is handed as nothing until it has been filled.
    List SERVERS;
    List LICENSES;
    List ENTITITEITEN;
    List AUTHORITIES;

signals:
    void screenChanged();
    void busyChanged();
    void versionTextChanged();
    void navigationChanged();

protected:
    void initialize() override;

private:
    // -- view and navigation (loginview.cpp)
    void handleCreationComplete();
    void handleEvent(const QString &type, const Value &data, Component *origin);
    void handleButtonClicked(const Value &data);
    void handleAuthoritySelected(Component *origin, const Value &data);
    void handleCancelAuthority();
    void removeBackButton();
    void loadingState(bool on);
    // A diagnostic notice, posted only while debug is on; never carries a PIN, password or ticket.
    void diagnose(const QString &message) const;
    QString findAuth() const;
    View *createScreen(const QString &id) const;

    // -- procedure and push wait (loginprocedure.cpp)
    void handleInitialize();
    void initUseServer();
    void initUserDevice(bool resetProcedure = false);
    void singleSignOnAvailable();
    void handleAuthorities(const ResultEvent &event);
    void handleNoAuthorities();
    void handleProceed();
    void onPushAnswer(const QString &type);
    void handlePushTimeout();

    // -- the push service (loginpush.cpp)
    void setUpPushService();
    void registerForNotifications();
    bool pushUsable() const;
    bool deviceRegistered() const;
    void setDeviceRegistered(bool on);
    QString deviceIdentifier() const;
    void onUserDeviceRegistrationFailed();
    void registerUserDevice(const QString &pin);

    // -- login results and session fill (loginresults.cpp)
    void doLogin(const Value &data);
    void handleLoginAsUser(const ResultEvent &event);
    void handleLoginWithPin(const Value &data);
    void handleLoginSSO(const Value &data);
    void handleLoginWithoutPin();
    void handleRegisterPIN(const Value &data);
    void handleLogin();
    void handleEntiteitSelected(const Value &data);
    void sendActiveUser(const Value &entity, bool busy);
    void handleActiveUser(const ResultEvent &event);
    void handleLicenses(const ResultEvent &event);
    void handleLicenseSelected();
    void redirectAfterLogin(const Value &data = Value());
    void handleRequestPassword(const Value &data);
    void storeRememberedCredentials();
    QString pinKey() const;

    // -- faults and alerts (loginfaults.cpp)
    void handleFault(const FaultEvent &event, const QString &view = QString());
    void handleLoginFailed(const FaultEvent &event);
    void handleLoginWithTicketFailed(const FaultEvent &event);
    void handleLoginWithUserDeviceFailure(const FaultEvent &event);
    void handleFailure(const FaultEvent &event);
    void initLoginForm(const QString &view = QString());
    Alert *newAlert(const QString &message, const QString &title);
    QString loginAsName() const;

    // -- ticket check, logout, device reset (loginsession.cpp)
    void onActivate();
    void unregisterUserDevice();
    void handlePinReset();

    void handleDeviceOrTicketLogin(const ResultEvent &event);

    // Calls whose answers come back only while this view lives.
    ResultCallback whileAlive(void (LoginView::*handler)(const ResultEvent &));
    FaultCallback whileAliveFault(void (LoginView::*handler)(const FaultEvent &));

    StackView *sv = nullptr;
    QPointer<View> m_current;
    QString m_screen;
    QString m_versionText;
    bool m_busy = false;
    bool m_exitButtonShown = true;
    bool m_backButton = false;
    QPointer<StageWebViewUIComponent> m_webView; // the sign-on web view the back button hides

    bool m_serversFilled = false;
    bool m_licensesFilled = false;
    bool m_entitiesFilled = false;
    bool m_authoritiesFilled = false;

    Value _LOGIN_AS_RESULT = Value::null();
    Record m_credentials;              // what the credentials form handed with its login
    QString m_road;                    // the screen of the login road in use
    QString m_loginAs;                 // the login-as name of the last password login
    QPointer<QObject> _notivo_service; // the push service once set up
    QMetaObject::Connection m_pushSubscription;
    bool debug = false;
    QTimer *_push_timer = nullptr;
    bool _procedure_started = false;
    bool m_activationSubscribed = false;
};
