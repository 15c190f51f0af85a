#pragma once

// The remote-call dispatcher. Every back-end call passes through the one
// KorvaneServiceDispatcher: it sends the call through the named service's client, hands back a
// call handle at once, keeps a record per call until it is finished, converts arguments and
// results, decodes faults that travel as JSON text, re-sends transient faults and groups calls
// into blocks.
//
//   SoapDispatcher            call records, results, faults, retries and blocks on one client
//   MultiServiceDispatcher    the service registry, client building, conversions, offline hook
//   KorvaneServiceDispatcher  the process-wide instance; unnamed operations go to "Galdrun"

#include "value.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QSharedPointer>

#include <functional>
#include <optional>

class ServiceClient;

// The handle of one call. Callers keep their own named values on it; the dispatcher writes
// `show_default_error` and `returned_result`, the client `result` and `message`.
struct ResultEvent;
struct FaultEvent;

class CallHandleData : public QObject
{
    Q_OBJECT
public:
    Record values;
    // Callbacks a caller keeps on the handle (its "result_function" and "fault_function").
    std::function<void(const ResultEvent &)> resultFunction;
    std::function<void(const FaultEvent &)> faultFunction;
    Value value(const QString &name) const { return values.value(name); }
    void setValue(const QString &name, const Value &v) { values.set(name, v); }
    Value result() const { return values.value(QStringLiteral("result")); }
    bool returnedResult() const { return values.value(QStringLiteral("returned_result")).toBool(); }
};
using CallHandle = QSharedPointer<CallHandleData>;

struct Fault
{
    QString faultCode;
    QString faultString;
    QString faultDetail;
    Value rootCause;
};

struct ResultEvent
{
    Value result;
    CallHandle token;
    Record message;
};

struct FaultEvent
{
    Fault fault;
    CallHandle token; // null for a call refused before it was sent
    Record message;
};

using ResultCallback = std::function<void(const ResultEvent &)>;
using FaultCallback = std::function<void(const FaultEvent &)>;
using BlockResultCallback = std::function<void(const QList<CallHandle> &)>;

// A transport for one service: the AMF client or the SOAP client behind one interface.
class ServiceClient : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;
    virtual bool isAmf() const = 0;
    // Sends the operation; the answer comes as answered() or failed() for the same handle.
    virtual void send(const CallHandle &handle, const QString &operation,
                      const Value &arguments) = 0;
    // False when the client knows its operations and this is not one of them (a loaded WSDL).
    virtual bool definesOperation(const QString &) const { return true; }

signals:
    void answered(const CallHandle &handle, const Value &result, const Record &message);
    void failed(const CallHandle &handle, const Fault &fault, const Record &message);
};

class SoapDispatcher : public QObject
{
    Q_OBJECT
public:
    static constexpr int MaxRetries = 3;
    static constexpr int RetryDelayMs = 1000;
    // A fault's raw text longer than this is not read as JSON.
    static constexpr qsizetype MaxRawFaultText = 1 << 20;

    // The fault text of an answer's ErrorMessage as it was received, when that is a text of at
    // most MaxRawFaultText characters; empty otherwise. The fault itself carries texts cut at
    // Value::MaxText, too short for a long JSON record.
    static QString rawFaultText(const Record &message);

    // The client becomes the current client; null leaves none.
    explicit SoapDispatcher(ServiceClient *client = nullptr, QObject *parent = nullptr);
    ~SoapDispatcher() override;

    virtual CallHandle callOperation(const QString &name, const Value &arguments,
                                     const ResultCallback &onResult = {},
                                     const FaultCallback &onFault = {},
                                     bool showDefaultError = true);
    void cancel(const CallHandle &handle);
    void cancelAll();
    bool hasOpenCalls() const { return !m_tokens.isEmpty(); }

    // What was sent for an open call: name, arguments, show_default_error, service, attempts.
    std::optional<Record> getTokenObject(const CallHandle &handle) const;

    void startBlock(bool showDefaultError = true);
    void endBlock(const BlockResultCallback &onResults, const FaultCallback &onFault = {});

    // A retry is due RetryDelayMs after its fault: on the event loop's timer, or earlier once
    // Clock (which tests move) has passed that moment and this is called. Returns how many were
    // re-sent.
    int retryDueCalls();
    int pendingRetries() const { return int(m_retries.size()); }

signals:
    void called(const CallHandle &handle);
    void resulted(const CallHandle &handle);
    void cancelled();
    void faulted(const FaultEvent &event);

protected:
    struct Block
    {
        QList<CallHandle> result;
        bool showDefaultError = true;
        BlockResultCallback onResult;
        FaultCallback onFault;
    };
    using BlockPtr = QSharedPointer<Block>;

    struct CallRecord
    {
        ResultCallback onResult;
        FaultCallback onFault;
        QString name;
        Value arguments;
        bool showDefaultError = true;
        QString service;
        BlockPtr block;
        int attempts = 0;
    };

    // Sends on the current client and records the call.
    CallHandle sendOnCurrent(const QString &name, const Value &arguments,
                             const ResultCallback &onResult, const FaultCallback &onFault,
                             bool showDefaultError);
    virtual CallHandle retry(const CallRecord &record);
    void attach(ServiceClient *client);
    void setCurrentClient(ServiceClient *client) { m_service = client; }
    QHash<CallHandleData *, CallRecord> &records() { return m_tokens; }

    void onResult(const CallHandle &handle, const Value &result, const Record &message);
    void onFault(const CallHandle &handle, const Fault &fault, const Record &message, bool fromAmf);

private:
    void scheduleRetry(const CallHandle &handle);
    void runRetry(const CallHandle &handle);
    void retryOperationCall(const CallHandle &handle);
    void checkBlock(const BlockPtr &block);
    void clearBlock(const BlockPtr &block);

    QPointer<ServiceClient> m_service;
    QHash<CallHandleData *, CallRecord> m_tokens;
    QHash<CallHandleData *, CallHandle> m_handles; // keeps open handles alive
    QList<BlockPtr> m_blocks;
    BlockPtr m_currentBlock;
    struct PendingRetry
    {
        CallHandle handle;
        qint64 dueMs; // on Clock
    };
    QList<PendingRetry> m_retries;
};

class MultiServiceDispatcher : public SoapDispatcher
{
    Q_OBJECT
public:
    explicit MultiServiceDispatcher(QObject *parent = nullptr);

    // A new registry of {name, endpoint, wsdl} entries; a repeated name is an error.
    void initServices(const List &services);
    Record getServiceData(const QString &name) const;
    ServiceClient *getWebService(const QString &name);
    bool hasRegistry() const { return m_hasRegistry; }

    CallHandle callServiceOperation(const QString &service, const QString &operation,
                                    const Value &arguments, const ResultCallback &onResult = {},
                                    const FaultCallback &onFault = {},
                                    bool showDefaultError = true);

    static List convertServiceConfig(const Record &config, const QString &revision = QString());

    // Arguments leave as plain records and lists; results arrive as observable ones.
    static Value convertArguments(const Value &value);
    static Value convertResult(const Value &value);

    // Tests and the local tools may build clients their own way.
    using ClientFactory = std::function<ServiceClient *(const Record &entry, QObject *parent)>;
    static void setClientFactory(ClientFactory factory);

protected:
    CallHandle retry(const CallRecord &record) override;

private:
    void addService(const QString &name, const QString &endpoint, const QString &wsdl);
    ServiceClient *clientFor(const QString &name);

    QStringList m_order;
    QHash<QString, Record> m_services;
    QHash<QString, QPointer<ServiceClient>> m_clients;
    bool m_hasRegistry = false;
};

class KorvaneServiceDispatcher : public MultiServiceDispatcher
{
    Q_OBJECT
public:
    static KorvaneServiceDispatcher *getInstance(bool renew = false);

    CallHandle callOperation(const QString &name, const Value &arguments,
                             const ResultCallback &onResult = {}, const FaultCallback &onFault = {},
                             bool showDefaultError = true) override;

private:
    using MultiServiceDispatcher::MultiServiceDispatcher;
};

Q_DECLARE_METATYPE(CallHandle)
Q_DECLARE_METATYPE(Fault)
