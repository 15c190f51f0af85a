/*
 * Refreshes the licence data of the session through five service calls that are sent without
 * waiting for one another. load() keeps the handle of each call in s_pending; every answer first
 * stores its part, in CurrentUser, LicenseParameters or here, and then goes to answered(), which
 * strikes the handle off and runs the callback at the last one. The ticket, the user id and the
 * licence id are read when load() starts, so they must be set before it.
 */
#include "currentlicense.h"

#include "currentuser.h"
#include "korvaneservices.h"
#include "licenseparameters.h"

int CurrentLicense::id = 0;
Value CurrentLicense::name = Value::null();
Value CurrentLicense::cursusMomentCategorieen = Value::null();
Value CurrentLicense::rangen = Value::null();
Value CurrentLicense::parameters = Value::null();
QList<CallHandle> CurrentLicense::s_pending;
std::function<void()> CurrentLicense::s_callback;

namespace {
// Anything but a list, an absent member included, gives a new empty list, so two members never end
// up sharing one empty list by accident.
List listOrEmpty(const Value &v)
{
    return v.isList() ? v.toList() : List::observable();
}
} // namespace

void CurrentLicense::load(const std::function<void()> &callback)
{
    // A new load replaces the batch before it: with its handles dropped, the earlier callback can
    // no longer run.
    s_callback = callback;
    s_pending.clear();
    const Value ticket = CurrentUser::ticket;
    const int user = CurrentUser::userId;
    auto send = [](const QString &operation, const List &arguments,
                   const std::function<void(const Value &)> &store) {
        const CallHandle handle =
            KorvaneServices::callGaldrun(operation, arguments, [store](const ResultEvent &e) {
                // Stored before it is counted, so the callback finds the result of the last answer
                // in place too.
                store(e.result);
                answered(e.token);
            });
        if (handle)
            s_pending.append(handle);
    };
    send(QStringLiteral("getObjectAccessibleActions"), List{ticket, id},
         [](const Value &r) { CurrentUser::licenseActions = listOrEmpty(r["actions"]); });
    send(QStringLiteral("getObjectRoles"), List{ticket, id, 0},
         [](const Value &r) { CurrentUser::licenseRoles = listOrEmpty(r["entity_roles"]); });
    send(QStringLiteral("getLicenseParameters"), List{ticket, id}, [](const Value &r) {
        // Taken once for both stores: two calls of listOrEmpty() would give two separate empty
        // lists when the answer holds no parameters.
        const List store = listOrEmpty(r["parameters"]);
        LicenseParameters::parameters = store;
        parameters = store;
    });
    send(QStringLiteral("getLicensesUser"), List{ticket, user, id},
         [](const Value &r) { CurrentUser::licenses = listOrEmpty(r["license_types"]); });
    send(QStringLiteral("getUserPagesCrud"), List{ticket, user, id},
         [](const Value &r) { CurrentUser::pagesCrud = listOrEmpty(r["pages_crud"]); });
}

void CurrentLicense::answered(const CallHandle &handle)
{
    // An answer of an earlier batch stores its part but does not count towards this callback.
    if (!s_pending.removeOne(handle))
        return;
    if (s_pending.isEmpty() && s_callback) {
        // Called through a copy, because the callback may itself call load() or reset(), which
        // overwrite s_callback while it runs.
        const auto callback = s_callback;
        callback();
    }
}

void CurrentLicense::reset()
{
    id = 0;
    name = cursusMomentCategorieen = rangen = parameters = Value::null();
    // Answers still under way then find no handle in answered() and run no callback.
    s_pending.clear();
    s_callback = {};
}
