// The controller's people functions: the photo addresses of persons and the people screens.

#include "controller.h"

#include "shelllog.h"

#include "korvaneservices.h"

ViewClass Controller::usersSearchView = nullptr;
ViewClass Controller::userView = nullptr;

CallHandle Controller::loadUsersInfo(const Value &users, const ResultCallback &onResult,
                                     const FaultCallback &onFault)
{
    // The ids travel as one argument behind the ticket: a list of ids wrapped in {users}, any
    // other value (a list of records, an empty list) as it is. The argument list is our own, so
    // the caller's list never takes the ticket in.
    Value argument = users;
    if (users.isList() && users.toList().length() > 0) {
        const Value first = users.toList().at(0);
        const bool integer = first.isInt()
            || (first.isDouble() && first.toNumber() == double(qint64(first.toNumber())));
        if (integer)
            argument = Record{{"users", users}};
    }
    const ResultCallback result = onResult
        ? onResult
        : ResultCallback([](const ResultEvent &event) { viewUsers(event.result); });
    return callSoapTicketOperation(QStringLiteral("getUsersInfo"),
                                   List{KorvaneServices::TICKET, argument}, result,
                                   onFault ? onFault : FaultCallback(handleLoadFault));
}

Record Controller::processUsersInfoResult(const ResultEvent &event)
{
    Record photos;
    const Value users = event.result["users"];
    if (users.isList())
        for (const Value &user : users.toList().items())
            if (user.isRecord())
                photos.set(user["entity_id"].toString(), user["photo_url"]);
    if (event.result.isRecord())
        event.result.toRecord().set(QStringLiteral("photos"), photos);
    return photos;
}

void Controller::viewUsers(const Value &record)
{
    if (!usersSearchView) {
        qCDebug(lcControllerUsers, "viewUsers(): no user search screen registered");
        return;
    }
    pushView(usersSearchView, record);
}

CallHandle Controller::loadUser(const Value &userId, const ResultCallback &onResult,
                                const FaultCallback &onFault)
{
    const Record arguments{
        {"user_id", userId}, {"license_id", KorvaneServices::LICENSE_ID}, {"columns", List()}};
    return callSoapTicketOperation(QStringLiteral("getUserInfo"), arguments,
                                   onResult ? onResult : ResultCallback(handleUserResult),
                                   onFault ? onFault : FaultCallback(handleLoadFault));
}

void Controller::handleUserResult(const ResultEvent &event)
{
    viewUser(event.result);
}

void Controller::viewUser(const Value &record)
{
    if (!userView) {
        qCDebug(lcControllerUsers, "viewUser(): no profile screen registered");
        return;
    }
    pushView(userView, record);
}
