#pragma once

// The AMF remoting client: Flex remoting over HTTP POST (application/x-amf) to one endpoint.
//
// call() returns a call token at once. Calls made in one turn of the event loop travel together
// in one POST, one body each (/1, /2, ...), and their answers are matched per body. The first
// request of a channel is a CommandMessage ping; the calls queued meanwhile go out when it is
// answered. The server's client id and DSId are kept from its answers and sent with every later
// call. Each call ends in exactly one result() or fault() of the client (and the same on the
// token); HTTP and transport failures become faults with a Flex fault code:
//   "Channel.Connect.Failed"      the endpoint cannot be reached or answers with an HTTP error
//   "Channel.Call.Failed"         the answer is no valid AMF packet, or lacks a call's body
//   "Client.Error.RequestTimeout" no complete answer within the request timeout
// The root cause of a transport fault says whether the request reached the server (see
// transportFault). The POSTs go over the client's own keep-alive connections (net/httppost.h),
// each request in one write with the low-delay option; the access manager given is used for its
// cookie jar.

#include "amf0.h"
#include "value.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QMetaType>
#include <QObject>
#include <QPointer>
#include <QSharedPointer>
#include <QString>
#include <QUrl>

#include <functional>

class QNetworkAccessManager;
class HttpPostClient;
class HttpPostReply;
class AmfClient;

// A fault of one call: the Flex ErrorMessage's fields, or those made up for a transport failure.
struct AmfFault
{
    QString faultCode;
    QString faultString;
    QString faultDetail;
    Value rootCause;
    Value extendedData;
    Record message; // the ErrorMessage as received; empty for a transport failure
};

// The handle of one call. Callers keep their own named values on it; the client fills "result"
// and "message" (the AcknowledgeMessage) when the answer comes.
class AmfCallToken : public QObject
{
    Q_OBJECT
public:
    QString operation() const { return m_operation; }
    List arguments() const { return m_arguments; } // as sent, after the argument hook
    QString messageId() const { return m_messageId; }
    AmfClient *client() const { return m_client; }
    bool isFinished() const { return m_finished; }

    void setValue(const QString &name, const Value &value) { m_values.set(name, value); }
    Value value(const QString &name) const { return m_values.value(name); }
    bool hasValue(const QString &name) const { return m_values.has(name); }
    Record values() const { return m_values; }

    Value result() const { return m_values.value(QStringLiteral("result")); }
    Record message() const { return m_values.value(QStringLiteral("message")).toRecord(); }

signals:
    void resultReceived(const Value &result);
    void faultReceived(const AmfFault &fault);

private:
    friend class AmfClient;
    AmfCallToken() = default;
    QString m_operation;
    List m_arguments;
    QString m_messageId;
    Record m_request;
    QPointer<AmfClient> m_client;
    Record m_values;
    bool m_finished = false;
};

using AmfCallTokenPtr = QSharedPointer<AmfCallToken>;

class AmfClient : public QObject
{
    Q_OBJECT
public:
    using Converter = std::function<Value(const Value &)>;

    // destination: the remoting destination that every call names ("amf" for the back-end).
    explicit AmfClient(const QUrl &endpoint, const QString &destination = QStringLiteral("amf"),
                       QObject *parent = nullptr);
    ~AmfClient() override;

    QUrl endpoint() const { return m_endpoint; }
    QString destination() const { return m_destination; }

    // Sends operation(arguments...) with the next batch and returns its token at once.
    AmfCallTokenPtr call(const QString &operation, const List &arguments = List());
    // A list is the argument list; any other value is the single argument.
    AmfCallTokenPtr call(const QString &operation, const Value &arguments);

    // Hooks: outgoing arguments (the whole argument list) and incoming results.
    void setArgumentConverter(Converter convert) { m_convertArguments = std::move(convert); }
    void setResultConverter(Converter convert) { m_convertResult = std::move(convert); }

    // Uses a shared access manager (not owned) in place of the client's own: its cookies.
    void setNetworkAccessManager(QNetworkAccessManager *manager);
    // Milliseconds before an unanswered request fails; 0 waits without limit. Default 60000.
    void setRequestTimeout(int ms) { m_timeoutMs = ms; }
    // The channel id sent as DSEndpoint.
    void setEndpointId(const QString &id) { m_endpointId = id; }
    // Largest answer accepted, in bytes. Default 64 MiB.
    void setMaxAnswerSize(qint64 bytes) { m_maxAnswer = bytes; }

    bool isConnected() const { return m_connected; }
    QString clientId() const { return m_clientId; }
    QString dsId() const { return m_dsId; }
    int requestsSent() const { return m_requestsSent; }

signals:
    void result(const AmfCallTokenPtr &token, const Value &result);
    void fault(const AmfCallTokenPtr &token, const AmfFault &fault);
    void connectedChanged(bool connected);

private:
    void scheduleFlush();
    void flush();
    void sendPing();
    HttpPostReply *post(const QByteArray &body);
    void onPingFinished(HttpPostReply *reply);
    void onBatchFinished(HttpPostReply *reply, const QList<AmfCallTokenPtr> &batch);
    // Reads the answer of a reply: the packet, or false with a fault for every body.
    bool readAnswer(HttpPostReply *reply, AmfPacket *packet, AmfFault *fault);
    void keepIds(const Record &message);
    void finishResult(const AmfCallTokenPtr &token, const Value &message);
    void finishFault(const AmfCallTokenPtr &token, const AmfFault &fault);
    void setConnected(bool on);

    QUrl m_endpoint;
    QString m_destination;
    QString m_endpointId = QStringLiteral("amf");
    QNetworkAccessManager *m_manager = nullptr; // its cookie jar holds the session cookies
    HttpPostClient *m_http = nullptr;
    bool m_ownManager = true;
    Converter m_convertArguments;
    Converter m_convertResult;
    int m_timeoutMs = 60000;
    qint64 m_maxAnswer = 64 * 1024 * 1024;

    QList<AmfCallTokenPtr> m_queue; // waiting for the next POST
    bool m_flushScheduled = false;
    bool m_connected = false;
    bool m_connecting = false;
    QString m_clientId;
    QString m_dsId;
    int m_requestsSent = 0;
};

Q_DECLARE_METATYPE(AmfFault)
Q_DECLARE_METATYPE(AmfCallTokenPtr)
