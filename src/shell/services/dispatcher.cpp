/*
 * Sends named operations to web services and leads each answer back to the callbacks of its call.
 * A sent call is recorded under its handle; the client's signals find that record again, run the
 * callbacks and remove it, while a fault that may pass is re-sent after a delay under a new
 * handle. Calls made between startBlock and endBlock share one outcome: a common result once every
 * member has answered, or the first final fault. On top of this, one dispatcher keeps a client per
 * named service and converts arguments for AMF, and a shared instance sends plain operations to a
 * fixed service.
 */
#include "dispatcher.h"

#include "localstorage.h"
#include "serviceclients.h"
#include "shelllog.h"

#include "runtime/clock.h"
#include "runtime/guard.h"

#include <QCoreApplication>
#include <QTimer>

namespace {

// Decides which faults onFault re-sends. The match is exact, including case; any other code is
// final at once.
bool isTransient(const QString &code)
{
    return code == QLatin1String("DecodingError") || code == QLatin1String("Server.Error.Request");
}

// A fault whose string is a JSON record carries the back-end's own fault fields. The text is
// read from the answer as received when it holds it whole (the fault's own text is cut at
// Value::MaxText); each field read from it is again a text of at most Value::MaxText.
Fault decodeJsonFault(const Fault &fault, const Record &message)
{
    const QString raw = SoapDispatcher::rawFaultText(message);
    // The received text is preferred only if it starts like a record. Otherwise the fault's own
    // string gets the same test, and a fault without a leading brace comes back unchanged.
    const QString &text = raw.startsWith(u'{') ? raw : fault.faultString;
    if (!text.startsWith(u'{'))
        return fault;
    QString error;
    const Value json = Value::fromJsonText(text.toUtf8(), &error);
    if (!json.isRecord()) {
        // Not JSON after all: the fault goes on with its raw text.
        qCDebug(lcDispatcher) << "fault text is no JSON record:" << error;
        return fault;
    }
    // A missing or null field reads as an empty string, which the choice of detail below relies
    // on.
    const auto field = [&](const char *key) {
        const Value v = json[key];
        return v.isNullish() ? QString() : v.toString(Value::MaxText);
    };
    // The fields do not map by name. {"faultcode": "X", "faultactor": "A", "faultstring": "B"}
    // becomes code X, string A and detail B; the record's own detail is used only when faultstring
    // is empty.
    Fault decoded;
    decoded.faultCode = field("faultcode");
    decoded.faultString = field("faultactor");
    const QString faultstring = field("faultstring");
    decoded.faultDetail = faultstring.isEmpty() ? field("detail") : faultstring;
    return decoded;
}

// What a log line quotes of a fault's code or text.
QString logged(const QString &text)
{
    return Value::clipped(text, 200);
}

// The values a caller attached to a handle, without those the dispatcher and client write.
void copyCallerValues(const CallHandle &from, const CallHandle &to)
{
    // These must stay behind: a copied returned_result would make the new handle count as
    // answered, and checkBlock could finish its block too early.
    static const QStringList own{QStringLiteral("result"), QStringLiteral("message"),
                                 QStringLiteral("returned_result"),
                                 QStringLiteral("show_default_error")};
    // A value already on the new handle wins over the old one.
    for (const QString &key : from->values.keys())
        if (!own.contains(key) && !to->values.has(key))
            to->values.set(key, from->values.value(key));
    if (!to->resultFunction)
        to->resultFunction = from->resultFunction;
    if (!to->faultFunction)
        to->faultFunction = from->faultFunction;
}

// Makes a tree without observable nodes: observable records and lists are replaced by plain
// copies, while plain ones are kept and updated in place. The map from old node to new one keeps a
// node that occurs twice shared in the outcome.
Value convertArgumentsOf(const Value &value, QHash<const void *, Value> &done)
{
    if (value.isRecord()) {
        Record r = value.toRecord();
        if (auto it = done.constFind(r.data()); it != done.constEnd())
            return *it;
        Record target = r.isObservable() ? r.shallowCopy() : r;
        // Entered before the children are visited, so a record that contains itself finds its own
        // target instead of recursing without end.
        done.insert(r.data(), target);
        for (const QString &key : target.keys())
            *target.data()->slot(key) = convertArgumentsOf(target.value(key), done);
        return target;
    }
    if (value.isList()) {
        List l = value.toList();
        if (auto it = done.constFind(l.data()); it != done.constEnd())
            return *it;
        List target = l.isObservable() ? List(l.items()) : l;
        done.insert(l.data(), target);
        QList<Value> &items = target.data()->items;
        for (Value &item : items)
            item = convertArgumentsOf(item, done);
        return target;
    }
    return value;
}

// The reverse direction: marks each record and list as observable in place. As no node is
// replaced, a set of visited nodes is enough to end cycles, where the argument conversion needs a
// map.
Value convertResultOf(const Value &value, QSet<const void *> &done)
{
    if (value.isRecord()) {
        Record r = value.toRecord();
        if (done.contains(r.data()))
            return r;
        done.insert(r.data());
        r.setObservable(true);
        for (const QString &key : r.keys())
            *r.data()->slot(key) = convertResultOf(r.value(key), done);
        return r;
    }
    if (value.isList()) {
        List l = value.toList();
        if (done.contains(l.data()))
            return l;
        done.insert(l.data());
        l.setObservable(true);
        for (Value &item : l.data()->items)
            item = convertResultOf(item, done);
        return l;
    }
    return value;
}

// One factory for all dispatchers, created at first use and empty until setClientFactory is
// called.
MultiServiceDispatcher::ClientFactory &clientFactory()
{
    static MultiServiceDispatcher::ClientFactory factory;
    return factory;
}

} // namespace

// ---------------------------------------------------------------------------------------------
// SoapDispatcher

SoapDispatcher::SoapDispatcher(ServiceClient *client, QObject *parent) : QObject(parent)
{
    // The client may be null: MultiServiceDispatcher passes none and attaches its clients one by
    // one as services are first used.
    if (client) {
        attach(client);
        m_service = client;
    }
}

SoapDispatcher::~SoapDispatcher() = default;

void SoapDispatcher::attach(ServiceClient *client)
{
    connect(client, &ServiceClient::answered, this,
            guarded([this](const CallHandle &h, const Value &result, const Record &message) {
                onResult(h, result, message);
            }));
    // The client is captured to ask whether it speaks AMF, because only those faults are searched
    // for a JSON record.
    connect(client, &ServiceClient::failed, this,
            guarded([this, client](const CallHandle &h, const Fault &fault, const Record &message) {
                onFault(h, fault, message, client->isAmf());
            }));
}

CallHandle SoapDispatcher::callOperation(const QString &name, const Value &arguments,
                                         const ResultCallback &onResult,
                                         const FaultCallback &onFault, bool showDefaultError)
{
    return sendOnCurrent(name, arguments, onResult, onFault, showDefaultError);
}

CallHandle SoapDispatcher::sendOnCurrent(const QString &name, const Value &arguments,
                                         const ResultCallback &onResult,
                                         const FaultCallback &onFault, bool showDefaultError)
{
    if (!m_service)
        throw Error(QStringLiteral("No webservice to call %1 on.").arg(name));
    // The handle identifies the call from here on, for the client's answer as well as for
    // cancel().
    auto handle = CallHandle::create();
    handle->setValue(QStringLiteral("show_default_error"), showDefaultError);
    const bool known = m_service->definesOperation(name);
    // The record is made only after this returns, so a client has to answer later: an answer given
    // inside send() would find no record and reach no callback.
    m_service->send(handle, name, arguments);
    if (!known)
        return handle; // no record: no callback runs for it

    CallRecord record;
    record.onResult = onResult;
    record.onFault = onFault;
    record.name = name;
    record.arguments = arguments;
    record.showDefaultError = showDefaultError;
    // A call made while a block is open joins it, and its handle takes the block's error setting.
    // The record keeps the caller's own setting.
    if (m_currentBlock) {
        record.block = m_currentBlock;
        handle->setValue(QStringLiteral("show_default_error"), m_currentBlock->showDefaultError);
        m_currentBlock->result.append(handle);
    }
    // Records are keyed by the handle's address. m_handles holds a reference so that the address
    // cannot be reused while the call is open; entries must go from both maps together.
    m_tokens.insert(handle.data(), record);
    m_handles.insert(handle.data(), handle);
    emit called(handle);
    return handle;
}

void SoapDispatcher::cancel(const CallHandle &handle)
{
    // Removing doubles as the test, so a second cancel, or one after the call has ended, does
    // nothing and emits nothing. A result that still arrives is put on the handle but runs no
    // callback.
    if (!handle || !m_tokens.remove(handle.data()))
        return;
    m_handles.remove(handle.data());
    emit cancelled();
}

void SoapDispatcher::cancelAll()
{
    // Waiting retries need no clearing here: retryOperationCall finds no record for them and
    // stops.
    m_tokens.clear();
    m_handles.clear();
    emit cancelled();
}

// Describes an open call; nullopt once it has ended or been cancelled. The attempts field is
// present only after a re-send.
std::optional<Record> SoapDispatcher::getTokenObject(const CallHandle &handle) const
{
    if (!handle)
        return std::nullopt;
    const auto it = m_tokens.constFind(handle.data());
    if (it == m_tokens.constEnd())
        return std::nullopt;
    Record r{{"name", it->name},
             {"arguments", it->arguments},
             {"show_default_error", it->showDefaultError},
             {"service", it->service}};
    if (it->attempts > 0)
        r.set(QStringLiteral("attempts"), it->attempts);
    return r;
}

// Blocks do not nest, as there is one current block: close it with endBlock before starting
// another.
void SoapDispatcher::startBlock(bool showDefaultError)
{
    auto block = BlockPtr::create();
    block->showDefaultError = showDefaultError;
    m_blocks.append(block);
    m_currentBlock = block;
}

void SoapDispatcher::endBlock(const BlockResultCallback &onResults, const FaultCallback &onFault)
{
    if (!m_currentBlock)
        return;
    BlockPtr block = m_currentBlock;
    // Later calls no longer join. Close a block before control returns to the event loop, because
    // its callbacks are set only here and checkBlock looks just at the members present so far.
    m_currentBlock.reset();
    block->onResult = onResults;
    block->onFault = onFault;
    // A block without members is finished as it is closed.
    if (block->result.isEmpty()) {
        m_blocks.removeOne(block);
        if (onResults)
            onResults({});
    }
}

void SoapDispatcher::onResult(const CallHandle &handle, const Value &result, const Record &message)
{
    if (!handle)
        return;
    // One allowance for what the answer is made into here and in the callbacks (joins the
    // client's when it opened one).
    const Value::Budget budget;
    // Set before the record is looked up, so the handle holds its answer even when the call was
    // cancelled.
    handle->setValue(QStringLiteral("result"), result);
    handle->setValue(QStringLiteral("message"), message);
    auto it = m_tokens.find(handle.data());
    if (it == m_tokens.end())
        return;
    // A copy, because the callback may send or cancel calls and so change m_tokens under the
    // iterator.
    const CallRecord record = *it;
    // Must precede checkBlock, which waits for this mark on each member of the block.
    handle->setValue(QStringLiteral("returned_result"), true);
    if (record.onResult)
        record.onResult(ResultEvent{result, handle, message});
    // Looked up again because the callback may have cancelled this very call; in that case its
    // block is not checked.
    if (m_tokens.contains(handle.data())) {
        if (record.block)
            checkBlock(record.block);
        m_tokens.remove(handle.data());
        m_handles.remove(handle.data());
    }
    // Emitted after the record is gone, so a listener that asks for open calls, as getInstance's
    // retire does, no longer counts this one.
    emit resulted(handle);
}

void SoapDispatcher::onFault(const CallHandle &handle, const Fault &received, const Record &message,
                             bool fromAmf)
{
    const Value::Budget budget;
    // Comes before the retry test, so for AMF it is the decoded code that decides whether the call
    // is sent again.
    Fault fault = fromAmf ? decodeJsonFault(received, message) : received;
    // Whatever the transport, the callbacks get texts of a size a screen can show.
    fault.faultCode = Value::clipped(fault.faultCode);
    fault.faultString = Value::clipped(fault.faultString);
    fault.faultDetail = Value::clipped(fault.faultDetail);
    const FaultEvent event{fault, handle, message};
    const auto it = handle ? m_tokens.find(handle.data()) : m_tokens.end();
    const bool recorded = it != m_tokens.end();

    // A re-send makes the call's own block current for a moment, so none is scheduled while
    // another block is being opened. The record stays in place during the wait, and neither
    // callbacks nor signals tell of the fault.
    if (!m_currentBlock && recorded && isTransient(fault.faultCode) && it->attempts < MaxRetries) {
        scheduleRetry(handle);
        return;
    }
    if (recorded) {
        const CallRecord record = *it;
        // One line per failed call: what was called and how it failed, never its arguments
        // (they can hold a password, a PIN or a ticket).
        qCWarning(lcDispatcher).noquote()
            << QStringLiteral("call %1.%2 failed: %3 %4")
                   .arg(record.service.isEmpty() ? QStringLiteral("?") : record.service,
                        record.name, logged(fault.faultCode), logged(fault.faultString));
        if (record.onFault)
            record.onFault(event);
        // One final fault ends the whole block: the call's own onFault runs first, then the
        // block's, then clearBlock drops the other members, whose later answers reach no callback.
        if (record.block) {
            if (record.block->onFault)
                record.block->onFault(event);
            clearBlock(record.block);
        }
        m_tokens.remove(handle.data());
        m_handles.remove(handle.data());
    }
    // Also emitted for a fault without a record, such as one of a cancelled call.
    emit faulted(event);
}

void SoapDispatcher::scheduleRetry(const CallHandle &handle)
{
    // The list entry and the timer stand for the same retry. Whichever of runRetry and
    // retryDueCalls takes the entry out does the re-send, so it happens once.
    m_retries.append({handle, Clock::nowMs() + RetryDelayMs});
    QTimer::singleShot(RetryDelayMs, this, guarded([this, handle] { runRetry(handle); }));
}

void SoapDispatcher::runRetry(const CallHandle &handle)
{
    for (qsizetype i = 0; i < m_retries.size(); ++i)
        if (m_retries.at(i).handle == handle) {
            m_retries.removeAt(i);
            retryOperationCall(handle);
            return;
        }
    // Already re-sent by retryDueCalls.
}

// Re-sends what is due by the clock without waiting for the timers. The count includes entries
// whose call was cancelled meanwhile.
int SoapDispatcher::retryDueCalls()
{
    const qint64 now = Clock::nowMs();
    QList<CallHandle> due;
    // The index moves on only when nothing was taken, as takeAt shifts the next entry into its
    // place. Collecting first keeps the list free to change during the re-sends.
    for (qsizetype i = 0; i < m_retries.size();)
        if (m_retries.at(i).dueMs <= now)
            due.append(m_retries.takeAt(i).handle);
        else
            ++i;
    for (const CallHandle &h : std::as_const(due))
        Guard::run([&] { retryOperationCall(h); });
    return int(due.size());
}

// Replaces the call by a new one with the same callbacks. From then on the old handle is unknown
// to cancel() and getTokenObject().
void SoapDispatcher::retryOperationCall(const CallHandle &handle)
{
    const auto it = m_tokens.find(handle.data());
    if (it == m_tokens.end())
        return; // cancelled, or dropped with its block
    CallRecord record = *it;
    record.attempts += 1;
    m_tokens.erase(it);
    m_handles.remove(handle.data());

    if (record.block) {
        // The old handle will not be answered again and would keep the block waiting. The new one
        // is appended, so re-sending a in [a, b, c] leaves [b, c, new a]: results do not keep the
        // order of calling.
        record.block->result.removeOne(handle);
        m_currentBlock = record.block;
    }
    // The retried call's block is opened only for the moment of the re-send: afterwards no
    // block is being opened.
    CallHandle fresh;
    try {
        fresh = retry(record);
    } catch (...) {
        // Without this reset, unrelated calls made after a failed re-send would join the block.
        m_currentBlock.reset();
        throw;
    }
    m_currentBlock.reset();
    if (!fresh)
        return;
    // A new record starts at 0 attempts, so the count is carried over; otherwise MaxRetries would
    // not be reached.
    if (auto r = m_tokens.find(fresh.data()); r != m_tokens.end())
        r->attempts = record.attempts;
    // The caller reads its own values back from the handle it is answered on.
    copyCallerValues(handle, fresh);
}

CallHandle SoapDispatcher::retry(const CallRecord &record)
{
    return sendOnCurrent(record.name, record.arguments, record.onResult, record.onFault,
                         record.showDefaultError);
}

void SoapDispatcher::checkBlock(const BlockPtr &block)
{
    for (const CallHandle &h : std::as_const(block->result))
        if (!h->returnedResult())
            return;
    // A block already finished or cleared is no longer in the list, which keeps onResult from
    // running a second time. It is removed before the callback for the same reason.
    if (!m_blocks.contains(block))
        return;
    m_blocks.removeOne(block);
    if (block->onResult)
        block->onResult(block->result);
}

// Drops the records without running callbacks. A member waiting for its retry is covered too,
// since the re-send finds no record.
void SoapDispatcher::clearBlock(const BlockPtr &block)
{
    m_blocks.removeOne(block);
    for (const CallHandle &h : std::as_const(block->result)) {
        m_tokens.remove(h.data());
        m_handles.remove(h.data());
    }
}

// Empty for a missing text and for one longer than MaxRawFaultText; decodeJsonFault then falls
// back on the fault's own string.
QString SoapDispatcher::rawFaultText(const Record &message)
{
    const Value raw = message.value(QStringLiteral("faultString"));
    if (!raw.isString())
        return QString();
    const QString text = raw.toString();
    return text.size() <= MaxRawFaultText ? text : QString();
}

// ---------------------------------------------------------------------------------------------
// MultiServiceDispatcher

MultiServiceDispatcher::MultiServiceDispatcher(QObject *parent) : SoapDispatcher(nullptr, parent) {}

// Affects clients made from now on; clientFor keeps using those it has.
void MultiServiceDispatcher::setClientFactory(ClientFactory factory)
{
    clientFactory() = std::move(factory);
}

void MultiServiceDispatcher::initServices(const List &services)
{
    m_order.clear();
    m_services.clear();
    // Set even for an empty list, so a later lookup reports an unknown service and not a missing
    // registry.
    m_hasRegistry = true;
    for (const Value &entry : services.items())
        addService(entry["name"].toString(), entry["endpoint"].toString(),
                   entry["wsdl"].isNullish() ? QString() : entry["wsdl"].toString());
}

void MultiServiceDispatcher::addService(const QString &name, const QString &endpoint,
                                        const QString &wsdl)
{
    if (m_services.contains(name))
        throw Error(
            QStringLiteral("Duplicate webservice (%1) defined, name must be unique").arg(name));
    Record entry{{"name", name}, {"endpoint", endpoint}};
    // The key is left out when empty, because clientFor picks the kind of client by its presence.
    if (!wsdl.isEmpty())
        entry.set(QStringLiteral("wsdl"), wsdl);
    m_order.append(name);
    m_services.insert(name, entry);
}

Record MultiServiceDispatcher::getServiceData(const QString &name) const
{
    if (!m_hasRegistry)
        throw Error(QStringLiteral("Webservices not initialized."));
    const auto it = m_services.constFind(name);
    if (it == m_services.constEnd())
        throw Error(QStringLiteral("Webservice (%1) could not be found.").arg(name));
    return *it;
}

ServiceClient *MultiServiceDispatcher::clientFor(const QString &name)
{
    // Looked up first, so an unregistered name throws before any client is made or reused.
    Record entry = getServiceData(name);
    if (ServiceClient *existing = m_clients.value(name))
        return existing;
    ServiceClient *client = nullptr;
    if (clientFactory())
        client = clientFactory()(entry, this);
    // No factory, or one that returns null, leads to the built-in choice: SOAP with a wsdl, AMF
    // without.
    if (!client)
        client = entry.has(QStringLiteral("wsdl"))
            ? static_cast<ServiceClient *>(
                new SoapServiceClient(entry["wsdl"].toString(), entry["endpoint"].toString(), this))
            : new AmfServiceClient(entry["endpoint"].toString(), this);
    // Done once per client, when it is created; attaching again would deliver each answer twice.
    attach(client);
    m_clients.insert(name, client);
    return client;
}

ServiceClient *MultiServiceDispatcher::getWebService(const QString &name)
{
    return clientFor(name);
}

CallHandle
MultiServiceDispatcher::callServiceOperation(const QString &service, const QString &operation,
                                             const Value &arguments, const ResultCallback &onResult,
                                             const FaultCallback &onFault, bool showDefaultError)
{
    // An offline substitute takes the call over completely: no client is asked, no record is made
    // and no block is joined.
    if (auto substitute = LocalStorage::offlineSoapCall(service, operation))
        return substitute(arguments, onResult, onFault);
    ServiceClient *client = clientFor(service);
    // sendOnCurrent sends on the current client, so it must be switched before each call.
    setCurrentClient(client);
    const Value sent = client->isAmf() ? convertArguments(arguments) : arguments;
    CallHandle handle = sendOnCurrent(operation, sent, onResult, onFault, showDefaultError);
    // The service is noted after sending, as sendOnCurrent does not know it; retry and the failure
    // log read it. An operation the client does not define has no record to note it on.
    if (auto it = records().find(handle.data()); it != records().end())
        it->service = service;
    return handle;
}

// Goes by the recorded service name, since the current client may have changed to another service
// since the first attempt.
CallHandle MultiServiceDispatcher::retry(const CallRecord &record)
{
    return callServiceOperation(record.service, record.name, record.arguments, record.onResult,
                                record.onFault, record.showDefaultError);
}

Value MultiServiceDispatcher::convertArguments(const Value &value)
{
    QHash<const void *, Value> done;
    return convertArgumentsOf(value, done);
}

Value MultiServiceDispatcher::convertResult(const Value &value)
{
    QSet<const void *> done;
    return convertResultOf(value, done);
}

// Turns the configuration into entries for initServices. The service records are changed in place,
// so converting the same configuration twice would put the base before the addresses twice.
List MultiServiceDispatcher::convertServiceConfig(const Record &config, const QString &revision)
{
    const QString base =
        config.has(QStringLiteral("base_url")) ? config["base_url"].toString() : QString();
    const Value services = config["service"];
    QList<Value> items;
    // A single service may come as a bare record instead of a list of one.
    if (services.isList())
        items = services.toList().items();
    else if (services.isRecord())
        items = {services};
    List out;
    for (const Value &s : items) {
        Record service = s.toRecord();
        const QString endpoint =
            service["endpoint"].isNullish() ? QString() : service["endpoint"].toString();
        if (endpoint.isEmpty())
            throw Error(QStringLiteral("Incorrect webservice configuration for service %1")
                            .arg(service["name"].toString()));
        const QString wsdl = service["wsdl"].isNullish() ? QString() : service["wsdl"].toString();
        // The parts are joined without a separator: base "/api/", wsdl "a.wsdl" and revision "7"
        // give "/api/a.wsdl?revision=7".
        if (!wsdl.isEmpty())
            service.set(
                QStringLiteral("wsdl"),
                base + wsdl
                    + (revision.isEmpty() ? QString() : QStringLiteral("?revision=") + revision));
        service.set(QStringLiteral("endpoint"), base + endpoint);
        out.append(service);
    }
    return out;
}

// ---------------------------------------------------------------------------------------------
// KorvaneServiceDispatcher

KorvaneServiceDispatcher *KorvaneServiceDispatcher::getInstance(bool renew)
{
    // The pointer clears itself when the instance is destroyed, so the next call makes a new one.
    static QPointer<KorvaneServiceDispatcher> instance;
    if (!instance || renew) {
        // The previous instance lives on for the calls it still has in flight, and goes once
        // the last of them has ended.
        if (KorvaneServiceDispatcher *previous = instance) {
            const auto retire = [previous] {
                if (!previous->hasOpenCalls())
                    previous->deleteLater();
            };
            // Each of these signals can mark the end of the last open call; the direct retire()
            // below covers an instance that has none at all.
            connect(previous, &SoapDispatcher::resulted, previous, retire);
            connect(previous, &SoapDispatcher::faulted, previous, retire);
            connect(previous, &SoapDispatcher::cancelled, previous, retire);
            retire();
        }
        instance = new KorvaneServiceDispatcher(QCoreApplication::instance());
    }
    return instance;
}

CallHandle KorvaneServiceDispatcher::callOperation(const QString &name, const Value &arguments,
                                                   const ResultCallback &onResult,
                                                   const FaultCallback &onFault,
                                                   bool showDefaultError)
{
    // Goes through getInstance() and not this object, so a call on a replaced instance is sent by
    // the current one.
    return getInstance()->callServiceOperation(QStringLiteral("Galdrun"), name, arguments, onResult,
                                               onFault, showDefaultError);
}
