#pragma once

// Navigation between views, the launch fields, and (with the dispatcher) the back-end call
// functions that add the session ticket. Static only.

#include "dispatcher.h"
#include "runtime/navigator.h"
#include "value.h"

#include <QHash>
#include <QStringList>

#include <functional>
#include <optional>

class QQuickItem;

class Controller
{
public:
    Controller() = delete;

    // -- Navigation on the application's navigator
    static View *pushView(ViewClass type, const Value &data = Value());
    template<typename T>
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
                                        const FaultCallback &onFault = {},
                                        bool showDefaultError = true);
    // The session ticket as first argument (never refuses).
    static CallHandle callSoapTicketOperation(const QString &operation,
                                              const Value &arguments = Value(),
                                              const ResultCallback &onResult = {},
                                              const FaultCallback &onFault = {},
                                              bool showDefaultError = true);
    // The ticket added by the ticket rule; refused without a service base or a ticket.
    static CallHandle callSoapServiceTicketOperation(const QString &service,
                                                     const QString &operation,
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
        CallHandle handle; // the handle the call was last answered on (a retry gives a new one)
        Record operation;  // the dispatcher's record of the send: service, name, arguments, ...
        bool waitsForNetwork = false; // failed for want of a connection, not yet re-sent
    };
    // Queued calls by their queue number (the handle's "network_safe_id", which travels with
    // the dispatcher's retries).
    static QHash<qint64, NetworkSafeCall> networkSafeQueue;
    static bool networkSafeNotified;

    // -- People (controller_users.cpp)
    // "getUsersInfo" for person ids, sent as the ticket and one argument: a non-empty list whose
    // first entry is an integer as {users: list}, anything else (an empty list, a list of
    // records) as it is. The caller's list is left as it was. Without onResult the answer opens
    // the user search screen (viewUsers); onFault defaults to handleLoadFault.
    static CallHandle loadUsersInfo(const Value &users, const ResultCallback &onResult = {},
                                    const FaultCallback &onFault = {});
    // Adds to the answer of "getUsersInfo" the map `photos` (photo_url by entity_id, as text)
    // and returns it; an answer without records gets an empty map.
    static Record processUsersInfoResult(const ResultEvent &event);
    // Pushes the user search screen with the record.
    static void viewUsers(const Value &record);
    // "getUserInfo" with {user_id, license_id: LICENSE_ID, columns: []} behind the ticket; without
    // onResult the answer goes through handleUserResult to viewUser.
    static CallHandle loadUser(const Value &userId, const ResultCallback &onResult = {},
                               const FaultCallback &onFault = {});
    static void handleUserResult(const ResultEvent &event);
    // Pushes the profile screen with the record.
    static void viewUser(const Value &record);
    // The people screens, set by the root application (the shell cannot name kit classes).
    static ViewClass usersSearchView;
    static ViewClass userView;

    // -- Media, user and action functions (controller_media.cpp). Each sends one call with a
    // default result callback and handleSoapFault as the default fault callback. "central" is
    // Galdrun through callSoapTicketOperation, "MediaService" through
    // callSoapServiceTicketOperation. No screen of this application calls them.

    // The picture and document screens that viewMediaItem shows. The root application sets
    // them, as the shell sits below the kit that builds those views.
    static ViewClass imageView;           // {source}: a picture
    static ViewClass fileStageWebView;    // {url}: a document in a web view
    static ViewClass fileSaveAndOpenView; // {url, name}: the download screen

    // MediaService "getElementFolders": an integer becomes {options: {object_id}}.
    static CallHandle loadMedia(const Value &object, const ResultCallback &onResult = {},
                                const FaultCallback &onFault = {});
    static void handleMediaResult(const ResultEvent &event);
    static void viewMedia(const Value &result);
    static void processMediaResult(const ResultEvent &event);
    static void processMediaElements(const Value &elements);
    // title, sub_title and icon for a list row; office documents get the picture of their kind.
    static void processMediaElement(const Value &element);

    // What viewMediaItem shows: a view and its data, or nothing (handled or no item).
    struct MediaItemView
    {
        ViewClass view = nullptr;
        Record data;
    };
    // A picture on imageView; an office document on fileStageWebView (iOS), with the system's
    // handler (Windows, Mac), downloaded and opened (the session's openLocalFilesDirect) or on
    // the download screen; media type "test" on the video site (setting video_watch_url), every
    // other item with the system's handler. With push off the view is returned, not pushed.
    static std::optional<MediaItemView> viewMediaItem(const Value &item, bool push = true);

    // central "getElementFolders": none becomes {object_id: USER_ID}, an integer {object_id}.
    // While the personal folder is unknown, a lookup of the user's own folders notes it first.
    static CallHandle getElementFolders(const Value &object = Value(),
                                        const ResultCallback &onResult = {},
                                        const FaultCallback &onFault = {});
    static CallHandle getPersoonlijkeFolder(const ResultCallback &onResult = {},
                                            const FaultCallback &onFault = {});
    static const QString PersonalFolderName; // "$PERSOONLIJK"
    static Value getPersoonlijkeFolderResult(const ResultEvent &event);
    static void setPersoonlijkeFolderIdResult(const ResultEvent &event);
    static int setAndGetPersoonlijkeFolderIdResult(const ResultEvent &event);

    // The upload chain on MediaService: uploadFile -> createMediaElement ->
    // addElementFolderElement, the new element landing in the personal folder.
    static CallHandle uploadFile(const Record &file, const ResultCallback &onResult = {},
                                 const FaultCallback &onFault = {});
    static void uploadFileResult(const ResultEvent &event);
    static CallHandle createMediaElement(const Record &record, const ResultCallback &onResult = {},
                                         const FaultCallback &onFault = {});
    static void createMediaElementResult(const ResultEvent &event);
    static CallHandle addElementFolderElement(const Record &record,
                                              const ResultCallback &onResult = {},
                                              const FaultCallback &onFault = {});
    static void addElementFolderElementResult(const ResultEvent &event);
    static CallHandle getMediaElement(const Value &element, const ResultCallback &onResult = {},
                                      const FaultCallback &onFault = {});
    static void getMediaElementResult(const ResultEvent &event);
    static CallHandle getObjectAccessibleActions(int objectId, const ResultCallback &onResult = {},
                                                 const FaultCallback &onFault = {});
    static void getObjectAccessibleActionsResult(const ResultEvent &event);
    // central "template" (the name is a C++ keyword): an integer becomes {object_id}.
    static CallHandle template_(const Value &object, const ResultCallback &onResult = {},
                                const FaultCallback &onFault = {});
    static void templateResult(const ResultEvent &event);

    // The folder upload: a call sequence on the central service (getUserFolder, uploadFile,
    // createMediaElement, addElementFolderElement), the first step left out for the known
    // personal folder of the logged-in user. An upload without a name is named
    // "<prefix> YYYY-MM-DD JJ:NN.<ext>", the extension detected from the data when not given.
    static void saveObjectMedia(const Value &object, QQuickItem *component,
                                const ResultCallback &onResult = {},
                                const FaultCallback &onFault = {});
    static void uploadMediaFileToFolder(const Record &record, const ResultCallback &onResult = {},
                                        const FaultCallback &onFault = {});

    // Whether the user may perform query's action_id on query's object_id: the answer goes to
    // onResult as a boolean.
    using BoolCallback = std::function<void(bool)>;
    static CallHandle userHasObjectAction(const Record &query, const BoolCallback &onResult,
                                          const FaultCallback &onFault = {});
    static void checkUserHasObjectAction(const ResultEvent &event);
    // -- end of media, user and action functions

    // The view the login pushes when it ends, and the login view that start-up pushes. The root
    // application sets both, as the shell sits below the login and the home view.
    static ViewClass openViewAfterLogin;
    static ViewClass loginView;
    static QHash<QString, ViewClass> appMap;
    static const QStringList exts;
};
