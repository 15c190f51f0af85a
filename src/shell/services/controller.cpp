/*
 * Forwards view changes to the current navigator, keeps the launch fields in static storage, and
 * prepares back-end calls by putting the session ticket into their arguments before a dispatcher
 * sends them. The network-safe variant wraps the service call with its own result and fault
 * callbacks, keeps the caller's callbacks on the handle, and records the call in a static queue
 * under a rising number. A result or a rejection takes the entry out, while a failed connection
 * marks it as waiting. When the network returns, the waiting entries are taken out and sent
 * through the same function again, which queues them afresh.
 */
#include "controller.h"

#include "korvaneservices.h"
#include "notifier.h"
#include "utils.h"

#include "runtime/guard.h"

Value Controller::INVOKE_URI;
Value Controller::INVOKE_PAGE;
Value Controller::INVOKE_PATH;
Value Controller::INVOKE_PARAMETERS;
Value Controller::INVOKE_LOGIN_VIEW;
Value Controller::INVOKE_LOGIN_SSO_URL;
ViewClass Controller::openViewAfterLogin = nullptr;
ViewClass Controller::loginView = nullptr;
QHash<QString, ViewClass> Controller::appMap;
const QStringList Controller::exts{
    QStringLiteral("pdf"),  QStringLiteral("doc"), QStringLiteral("docx"), QStringLiteral("xls"),
    QStringLiteral("xlsx"), QStringLiteral("ppt"), QStringLiteral("pptx")};

namespace {
// Throws when there is no current navigator, so the callers below can use the result without a
// null check.
Navigator *navigator()
{
    Navigator *nav = Navigator::current();
    if (!nav)
        throw Error(QStringLiteral("No navigator to show views on."));
    return nav;
}
} // namespace

View *Controller::pushView(ViewClass type, const Value &data)
{
    return navigator()->push(type, data);
}
void Controller::popView()
{
    navigator()->pop();
}
void Controller::popAll()
{
    navigator()->popAll();
}
void Controller::setDefaultTransition(bool crossFade)
{
    navigator()->setTransitionsEnabled(crossFade);
}

void Controller::resetInvoke()
{
    INVOKE_URI = INVOKE_PAGE = INVOKE_PATH = INVOKE_PARAMETERS = INVOKE_LOGIN_VIEW =
        INVOKE_LOGIN_SSO_URL = Value::null();
}

void Controller::setLoginView(const Value &record)
{
    if (!record.isRecord())
        return;
    INVOKE_LOGIN_VIEW = record["view"];
    INVOKE_LOGIN_SSO_URL = record["url"];
}

// A null or undefined page falls back to INVOKE_PAGE. A name that is not in appMap leaves
// openViewAfterLogin as it was, so a view set earlier survives an unknown page.
void Controller::setFirstView(const Value &page)
{
    const QString name = (page.isNullish() ? INVOKE_PAGE : page).toString();
    if (ViewClass type = appMap.value(name, nullptr))
        openViewAfterLogin = type;
}

namespace {

bool hasTicket()
{
    const Value &t = KorvaneServices::TICKET;
    return !t.isNullish() && !t.toString().isEmpty();
}

// Calls the fault callback at once, before the refused function returns, and with an empty handle.
// The network-safe queue recognises a refusal by that empty handle.
void refuse(const FaultCallback &onFault, const QString &string, const QString &detail)
{
    onFault(FaultEvent{Fault{QStringLiteral("0"), string, detail, Value::null()}, CallHandle(),
                       Record()});
}

} // namespace

CallHandle Controller::callSoapOperation(const QString &operation, const Value &arguments,
                                         const ResultCallback &onResult,
                                         const FaultCallback &onFault, bool showDefaultError)
{
    const Value args = arguments.isNullish() ? Value(List()) : arguments;
    return KorvaneServices::soapDispatcher()->callOperation(
        operation, args, onResult, onFault ? onFault : handleLoadFault, showDefaultError);
}

CallHandle Controller::callSoapTicketOperation(const QString &operation, const Value &arguments,
                                               const ResultCallback &onResult,
                                               const FaultCallback &onFault, bool showDefaultError)
{
    List args = arguments.isNullish() ? List()
                                      : (arguments.isList() ? arguments.toList() : List{arguments});
    // A ticket that is already first is not added twice: with ticket T, both [7] and [T, 7] go out
    // as [T, 7]. There is no check that a ticket exists, so an unset one is sent as it is.
    if (args.length() == 0 || !args.at(0).strictEquals(KorvaneServices::TICKET))
        args.insert(0, KorvaneServices::TICKET);
    return callSoapOperation(operation, args, onResult, onFault ? onFault : handleLoadFault,
                             showDefaultError);
}

CallHandle
Controller::callSoapServiceTicketOperation(const QString &service, const QString &operation,
                                           const Value &arguments, const ResultCallback &onResult,
                                           const FaultCallback &onFault, bool showDefaultError)
{
    // Absent arguments become an empty record, which takes the record path below and goes out as a
    // list with one record that holds just the ticket.
    Value args = arguments.isNullish() ? Value(Record()) : arguments;
    const FaultCallback fault = onFault ? onFault : FaultCallback(handleLoadFault);
    if (KorvaneServices::GALDRUN_SERVER.isEmpty()) {
        refuse(fault,
               QStringLiteral("Controller.callSoapServiceTicketOperation without GALDRUN_SERVER"),
               QStringLiteral("Trying to call SOAP service without setting GALDRUN server first."));
        return {};
    }
    if (!hasTicket()) {
        refuse(fault, QStringLiteral("Controller.callSoapServiceTicketOperation without TICKET"),
               QStringLiteral("Please logout and login to get a ticket."));
        return {};
    }
    const Value ticket = KorvaneServices::TICKET;
    const QString key = QStringLiteral("ticket");
    // Where the ticket goes depends on the shape of the arguments. With ticket T, [{a: 1}] becomes
    // [{a: 1, ticket: T}], while [5, 6] becomes [T, 5, 6] and an empty list becomes [T]. The edits
    // go through list and only and args is not assigned again, so this branch relies on both being
    // handles to the same data as args.
    if (args.isList()) {
        List list = args.toList();
        if (list.length() == 1 && list.at(0).isRecord()) {
            Record only = list.at(0).toRecord();
            if (!only.has(key))
                only.set(key, ticket);
        } else {
            // In a longer list the ticket counts as present at any position, not just the first.
            bool holds = false;
            for (const Value &item : list.items())
                holds = holds || item.strictEquals(ticket);
            if (!holds)
                list.insert(0, ticket);
        }
    } else if (args.isRecord()) {
        // A ticket field that the caller filled in is kept. The record is then wrapped, so {a: 1}
        // and [{a: 1}] reach the service in the same form.
        Record record = args.toRecord();
        if (!record.has(key))
            record.set(key, ticket);
        args = List{record};
    } else {
        // A bare value travels after the ticket.
        args = List{ticket, args};
    }
    return KorvaneServices::soapDispatcher()->callServiceOperation(
        service, operation, args, onResult, fault, showDefaultError);
}

void Controller::handleLoadFault(const FaultEvent &event)
{
    Utils::notify(Record{
        {"type", Notifier::NOTIFY_ERROR},
        {"title", "Fout tijdens communicatie met server"},
        {"message", event.fault.faultString + QStringLiteral(": ") + event.fault.faultDetail}});
}

void Controller::handleSoapFault(const FaultEvent &event)
{
    handleLoadFault(event);
}

void Controller::copyParams(const Record &target, const Record &source)
{
    Utils::mergeObjects(target, source);
}

// Runs the result callbacks of a group of calls in list order, from the results their handles
// already hold. Handles without a returned result or without a callback are passed over.
void Controller::callSoapServiceTicketOperationBlockResult(const QList<CallHandle> &handles)
{
    for (const CallHandle &h : handles)
        if (h->returnedResult() && h->resultFunction)
            h->resultFunction(
                ResultEvent{h->result(), h, h->value(QStringLiteral("message")).toRecord()});
}

// ---- Network-safe call queue ------------------------------------------------------------------

QHash<qint64, Controller::NetworkSafeCall> Controller::networkSafeQueue;
bool Controller::networkSafeNotified = false;

namespace {

const QString NetworkSafeId = QStringLiteral("network_safe_id");

// Returns 0 for a missing handle or one without a number. Queue numbers start at 1, so looking up
// or removing 0 touches no entry.
qint64 networkSafeIdOf(const CallHandle &handle)
{
    if (!handle)
        return 0;
    const Value id = handle->value(NetworkSafeId);
    return id.isNumber() ? qint64(id.toNumber()) : 0;
}

QString codeOf(const Value &fault)
{
    if (!fault.isRecord())
        return QString();
    // The faultCode field goes before code, which is read when faultCode is null or absent.
    const Value code = fault["faultCode"].isNullish() ? fault["code"] : fault["faultCode"];
    return code.isNullish() ? QString() : code.toString(Value::MaxText);
}

// A call the back-end never saw: the transport says so in the fault's root cause ("the
// connection was refused, the host is unknown, there is no network"). Anything else may have
// reached the back-end, which may have stored it already: a timeout, an HTTP error, an answered
// fault. Only calls that never reached it are safe to send again.
bool neverReachedBackEnd(const Fault &fault)
{
    static const QString connectFailed = QStringLiteral("Channel.Connect.Failed");
    // A root cause that is a record decides alone: if it has another code, the call counts as
    // possibly received even when the outer faultCode reports a failed connection.
    if (fault.rootCause.isRecord())
        return codeOf(fault.rootCause) == connectFailed;
    return fault.faultCode == connectFailed; // a transport that gives no root cause
}

} // namespace

CallHandle Controller::callSoapServiceTicketOperationNetworkSafe(
    const QString &service, const QString &operation, const Value &arguments,
    const ResultCallback &onResult, const FaultCallback &onFault, bool showDefaultError)
{
    static qint64 lastId = 0;
    // A refusal comes without a handle, before this function has one to queue: the caller
    // hears it, as nothing will ever send the call.
    const FaultCallback queueFault = [onFault](const FaultEvent &event) {
        if (!event.token) {
            (onFault ? onFault : FaultCallback(handleLoadFault))(event);
            return;
        }
        callSoapServiceTicketOperationNetworkSafeFault(event);
    };
    // The dispatcher gets the queue's callbacks, not the caller's. Those are put on the handle
    // just below, where the result and fault handlers look for them, so they must be in place
    // before an answer is delivered.
    const CallHandle handle = callSoapServiceTicketOperation(
        service, operation, arguments, callSoapServiceTicketOperationNetworkSafeResult, queueFault,
        showDefaultError);
    if (!handle)
        return {};
    handle->resultFunction = onResult;
    handle->faultFunction = onFault;
    // The number is both the queue key and the order of sending, which the replay sorts on. It is
    // stored on the handle so that an answer can find its entry.
    const qint64 id = ++lastId;
    handle->setValue(NetworkSafeId, Value(id));
    std::optional<Record> record = KorvaneServiceDispatcher::getInstance()->getTokenObject(handle);
    if (!record) // answered by a local substitute: keep what was asked
        record = Record{{"service", service},
                        {"name", operation},
                        {"arguments", arguments},
                        {"show_default_error", showDefaultError}};
    networkSafeQueue.insert(id, NetworkSafeCall{handle, *record, false});
    return handle;
}

void Controller::callSoapServiceTicketOperationNetworkSafeResult(const ResultEvent &event)
{
    const CallHandle &handle = event.token;
    // The caller's callback runs first, so the entry is still queued while it runs and is removed
    // once it returns.
    if (handle && handle->resultFunction)
        handle->resultFunction(event);
    networkSafeQueue.remove(networkSafeIdOf(handle));
}

void Controller::callSoapServiceTicketOperationNetworkSafeFault(const FaultEvent &event)
{
    const CallHandle &handle = event.token;
    const qint64 id = networkSafeIdOf(handle);
    if (!handle)
        return; // nothing was sent, so nothing is queued
    if (!neverReachedBackEnd(event.fault)) {
        // The back-end may have handled the call: sending it again could store it twice.
        if (handle->faultFunction)
            handle->faultFunction(event);
        networkSafeQueue.remove(id);
        return;
    }
    // The entry takes over the handle that failed, as a retry may have replaced the one stored at
    // the send, and the replay reads the caller's callbacks from it. The caller is not told, since
    // the call is still to be sent.
    auto it = networkSafeQueue.find(id);
    if (it != networkSafeQueue.end()) {
        it->handle = handle;
        it->waitsForNetwork = true;
    }
    // One notice covers the whole outage, however many calls fail during it. It is raised with
    // show off, so the panel does not pop up or list it.
    if (!networkSafeNotified) {
        Utils::notify(Record{{"type", Notifier::NOTIFY_INFORMATION},
                             {"title", "Fout tijdens communicatie met server"},
                             {"message",
                              "Geen communicatie met server mogelijk. De gegevens worden opnieuw "
                              "verstuurd als server weer bereikbaar is."}},
                      false);
        networkSafeNotified = true;
    }
}

void Controller::handleSoapServiceTicketOperationNetworkSafeQueue(const Value &)
{
    Utils::notify(Record{{"type", Notifier::NOTIFY_INFORMATION},
                         {"title", "Communicatie met server hersteld"},
                         {"message", "Alle gegevens worden opnieuw verstuurd naar de server."}},
                  false);
    // Cleared before anything is sent again, so that a replayed call that fails anew can announce
    // the next outage.
    networkSafeNotified = false;
    // Oldest first; a call whose answer is still awaited is not sent a second time.
    QList<qint64> ids;
    // The keys are collected first because each send inserts into networkSafeQueue, which must not
    // happen while iterating over it. The hash has no order of its own, hence the sort: with 3 and
    // 1 waiting and 2 still awaiting its answer, 1 is sent and then 3.
    for (auto it = networkSafeQueue.cbegin(); it != networkSafeQueue.cend(); ++it)
        if (it->waitsForNetwork)
            ids.append(it.key());
    std::sort(ids.begin(), ids.end());
    for (const qint64 id : std::as_const(ids)) {
        // Taken out before the send, because the send queues the call under a new number and a
        // leftover entry would be replayed a second time. If 3 was the last number given, calls 1
        // and 3 come back as 4 and 5. A call that is refused now is not queued again, and its
        // fault callback hears of it.
        const NetworkSafeCall call = networkSafeQueue.take(id);
        const Record &op = call.operation;
        callSoapServiceTicketOperationNetworkSafe(op["service"].toString(), op["name"].toString(),
                                                  op["arguments"], call.handle->resultFunction,
                                                  call.handle->faultFunction,
                                                  op["show_default_error"].toBool());
    }
}
