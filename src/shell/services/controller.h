#pragma once

// Navigation between views, the launch fields, and (with the dispatcher) the back-end call
// functions that add the session ticket. Static only.

#include "dispatcher.h"
#include "runtime/navigator.h"
#include "value.h"

#include <QHash>
#include <QStringList>

class Controller
{
public:
    Controller() = delete;

    // -- Navigation on the application's navigator
    static View *pushView(ViewClass type, const Value &data = Value());
    template <typename T>
    static T *pushView(const Value &data = Value())
    {
        return static_cast<T *>(pushView(&T::staticMetaObject, data));
    }
    static void popView();
    static void popAll();
    // One cross-fade for push and pop, or none.
    static void setDefaultTransition(bool crossFade);

    // -- Launch fields
    static Value INVOKE_URI;
    static Value INVOKE_PAGE;
    static Value INVOKE_PATH;
    static Value INVOKE_PARAMETERS;
    static Value INVOKE_LOGIN_VIEW;
    static Value INVOKE_LOGIN_SSO_URL;
    static void resetInvoke();
    static void setLoginView(const Value &record);
    static void setFirstView(const Value &page = Value());

    // -- Back-end calls. Each returns the call handle, or null when refused; every one has
    // handleLoadFault as its default fault callback.
    static CallHandle callSoapOperation(const QString &operation, const Value &arguments = Value(),
                                        const ResultCallback &onResult = {},
                                        const FaultCallback &onFault = {}, bool showDefaultError = true);
    // The session ticket as first argument (never refuses).
    static CallHandle callSoapTicketOperation(const QString &operation, const Value &arguments = Value(),
                                              const ResultCallback &onResult = {},
                                              const FaultCallback &onFault = {},
                                              bool showDefaultError = true);
    // The ticket added by the ticket rule; refused without a service base or a ticket.
    static CallHandle callSoapServiceTicketOperation(const QString &service, const QString &operation,
                                                     const Value &arguments = Value(),
                                                     const ResultCallback &onResult = {},
                                                     const FaultCallback &onFault = {},
                                                     bool showDefaultError = true);
    static void handleLoadFault(const FaultEvent &event);
    static void handleSoapFault(const FaultEvent &event);
    static void copyParams(const Record &target, const Record &source);
    static void callSoapServiceTicketOperationBlockResult(const QList<CallHandle> &handles);

    // -- The network-safe call queue: calls that wait for the network to come back.
    // Sent as callSoapServiceTicketOperation; the call stays queued until its result comes or
    // the back-end itself rejects it. A fault that looks like a lost connection keeps it queued
    // without telling the caller, and the next return of the network sends it again. A refusal
    // (no service base, no ticket) goes to the caller's fault callback and queues nothing.
    static CallHandle callSoapServiceTicketOperationNetworkSafe(const QString &service,
                                                                const QString &operation,
                                                                const Value &arguments = Value(),
                                                                const ResultCallback &onResult = {},
                                                                const FaultCallback &onFault = {},
                                                                bool showDefaultError = true);
    static void callSoapServiceTicketOperationNetworkSafeResult(const ResultEvent &event);
    static void callSoapServiceTicketOperationNetworkSafeFault(const FaultEvent &event);
    // Replays every queued call that waits for the network; calls whose answer is still
    // awaited stay as they are. The network monitor's handler calls it on every return.
    static void handleSoapServiceTicketOperationNetworkSafeQueue(const Value &event = Value());

    struct NetworkSafeCall
    {
        CallHandle handle;   // the handle the call was last answered on (a retry gives a new one)
        Record operation;    // the dispatcher's record of the send: service, name, arguments, ...
        bool waitsForNetwork = false;   // failed for want of a connection, not yet re-sent
    };
    // Queued calls by their queue number (the handle's "network_safe_id", which travels with
    // the dispatcher's retries).
    static QHash<qint64, NetworkSafeCall> networkSafeQueue;
    static bool networkSafeNotified;

    // -- People (controller_users.cpp)
    // "getUsersInfo" for person ids: a non-empty list whose first entry is an integer travels as
    // {users: list}, anything else unchanged, behind the ticket. Without onResult the answer
    // opens the user search screen (viewUsers); onFault defaults to handleLoadFault.
    static CallHandle loadUsersInfo(const Value &users, const ResultCallback &onResult = {},
                                    const FaultCallback &onFault = {});
    // Adds to the answer of "getUsersInfo" the map `photos` (photo_url by entity_id, as text)
    // and returns it; an answer without records gets an empty map.
    static Record processUsersInfoResult(const ResultEvent &event);
    // Pushes the user search screen with the record.
    static void viewUsers(const Value &record);
    // The people screens, set by the root application (the shell cannot name kit classes).
    static ViewClass usersSearchView;

    // The view the login pushes when it ends, and the login view that start-up pushes. The root
    // application sets both, as the shell sits below the login and the home view.
    static ViewClass openViewAfterLogin;
    static ViewClass loginView;
    static QHash<QString, ViewClass> appMap;
    static const QStringList exts;
};
