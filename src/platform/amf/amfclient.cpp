#include "amfclient.h"

#include "amf0.h"
#include "amfmessages.h"
#include "net/httppost.h"
#include "runtime/guard.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>

namespace {

const QString ConnectFailed = QStringLiteral("Channel.Connect.Failed");
const QString CallFailed = QStringLiteral("Channel.Call.Failed");
const QString RequestTimeout = QStringLiteral("Client.Error.RequestTimeout");

// A failure of the transport itself. Its root cause is the channel's own fault: code
// "Channel.Connect.Failed" when the request never reached the server (nothing was sent, the
// connection was refused, the host is unknown, there is no network), otherwise the fault's code
// ("Channel.Call.Failed" for an HTTP error answer), so a caller can tell a call the server never
// saw from one it may have handled.
AmfFault transportFault(const QString &code, const QString &string, const QString &detail,
                        bool reached)
{
    AmfFault f;
    f.faultCode = code;
    f.faultString = string;
    f.faultDetail = detail;
    const QString cause = !reached ? ConnectFailed : code == ConnectFailed ? CallFailed : code;
    f.rootCause = Record{{QStringLiteral("faultCode"), cause},
                         {QStringLiteral("faultString"), string},
                         {QStringLiteral("faultDetail"), detail}};
    f.extendedData = Value::null();
    return f;
}

// Errors after which the request surely never reached the server.
bool neverSent(QNetworkReply::NetworkError err)
{
    switch (err) {
    case QNetworkReply::ConnectionRefusedError:
    case QNetworkReply::HostNotFoundError:
    case QNetworkReply::TemporaryNetworkFailureError:
    case QNetworkReply::NetworkSessionFailedError:
    case QNetworkReply::ProxyConnectionRefusedError:
    case QNetworkReply::ProxyNotFoundError:
    case QNetworkReply::ProxyAuthenticationRequiredError:
        return true;
    default:
        return false;
    }
}

void markNeverSent(AmfFault *fault)
{
    Record cause = fault->rootCause.isRecord() ? fault->rootCause.toRecord() : Record();
    cause.set(QStringLiteral("faultCode"), ConnectFailed);
    fault->rootCause = cause;
}

// The fault's code, text and detail are texts of at most Value::MaxText characters, whatever the
// server sent in their place: a long text is cut, and a graph of lists is written only so far.
QString faultText(const Value &v)
{
    return v.toString(Value::MaxText);
}

AmfFault faultFromMessage(const Value &value)
{
    AmfFault f;
    const Record m = value.toRecord();
    f.message = m;
    if (m.has(QStringLiteral("faultCode"))) {
        f.faultCode = faultText(m.value(QStringLiteral("faultCode")));
        f.faultString = faultText(m.value(QStringLiteral("faultString")));
        f.faultDetail = faultText(m.value(QStringLiteral("faultDetail")));
        f.rootCause = m.value(QStringLiteral("rootCause"));
        f.extendedData = m.value(QStringLiteral("extendedData"));
    } else {
        // A plain status object of an AMF 0 server.
        f.faultCode = faultText(m.value(QStringLiteral("code")));
        f.faultString = faultText(m.value(QStringLiteral("description")));
        f.faultDetail = faultText(m.value(QStringLiteral("details")));
        f.rootCause = Value::null();
        f.extendedData = Value::null();
    }
    if (f.faultCode.isEmpty())
        f.faultCode = QStringLiteral("Server.Error");
    return f;
}

} // namespace

AmfClient::AmfClient(const QUrl &endpoint, const QString &destination, QObject *parent)
    : QObject(parent), m_endpoint(endpoint), m_destination(destination)
{
    qRegisterMetaType<AmfFault>();
    qRegisterMetaType<AmfCallTokenPtr>();
}

AmfClient::~AmfClient() = default;

void AmfClient::setNetworkAccessManager(QNetworkAccessManager *manager)
{
    if (!manager)
        return;
    if (m_ownManager && m_manager)
        m_manager->deleteLater();
    m_manager = manager;
    m_ownManager = false;
}

AmfCallTokenPtr AmfClient::call(const QString &operation, const Value &arguments)
{
    return call(operation, arguments.isList() ? arguments.toList() : List{arguments});
}

AmfCallTokenPtr AmfClient::call(const QString &operation, const List &arguments)
{
    AmfCallTokenPtr token(new AmfCallToken);
    token->m_operation = operation;
    token->m_client = this;
    Value args = arguments;
    if (m_convertArguments)
        args = m_convertArguments(args);
    token->m_arguments = args.isList() ? args.toList() : List{args};
    m_queue.append(token);
    scheduleFlush();
    return token;
}

void AmfClient::scheduleFlush()
{
    if (m_flushScheduled)
        return;
    m_flushScheduled = true;
    callLater(this, [this] {
        m_flushScheduled = false;
        flush();
    });
}

void AmfClient::setConnected(bool on)
{
    if (m_connected == on)
        return;
    m_connected = on;
    emit connectedChanged(on);
}

HttpPostReply *AmfClient::post(const QByteArray &body)
{
    if (!m_http)
        m_http = new HttpPostClient(this);
    // The session cookies are the shared access manager's, so its other requests see them too.
    if (!m_manager)
        m_manager = new QNetworkAccessManager(this);
    m_http->setCookieJar(m_manager->cookieJar());
    m_http->setTimeout(m_timeoutMs);
    // An answer that outgrows the limit is refused on its announced length, or as soon as the
    // bytes received pass the limit, never read whole.
    m_http->setMaxAnswerSize(m_maxAnswer);
    HttpPostReply *reply = m_http->post(m_endpoint, "application/x-amf", body);
    ++m_requestsSent;
    return reply;
}

void AmfClient::flush()
{
    if (m_queue.isEmpty())
        return;
    if (!m_connected) {
        if (!m_connecting)
            sendPing();
        return; // the queue goes out when the ping is answered
    }
    const QList<AmfCallTokenPtr> batch = std::exchange(m_queue, {});
    AmfPacket packet;
    for (int i = 0; i < batch.size(); ++i) {
        const AmfCallTokenPtr &t = batch[i];
        t->m_request = AmfMessages::remoting(m_destination, t->m_operation, t->m_arguments,
                                             m_clientId, m_dsId, m_endpointId);
        t->m_messageId = t->m_request.value(QStringLiteral("messageId")).toString();
        packet.bodies.append(
            {QStringLiteral("null"), QStringLiteral("/%1").arg(i + 1), List{t->m_request}});
    }
    HttpPostReply *reply = post(packet.encode());
    connect(reply, &HttpPostReply::finished, this,
            guarded([this, reply, batch] { onBatchFinished(reply, batch); }));
}

void AmfClient::sendPing()
{
    m_connecting = true;
    AmfPacket packet;
    packet.bodies.append({QStringLiteral("null"), QStringLiteral("/1"), List{AmfMessages::ping()}});
    HttpPostReply *reply = post(packet.encode());
    connect(reply, &HttpPostReply::finished, this,
            guarded([this, reply] { onPingFinished(reply); }));
}

bool AmfClient::readAnswer(HttpPostReply *reply, AmfPacket *packet, AmfFault *fault)
{
    const int status = reply->status();
    const QNetworkReply::NetworkError err = reply->error();
    if (reply->tooLarge()) {
        *fault =
            transportFault(CallFailed, QStringLiteral("Answer too large"),
                           QStringLiteral("The answer exceeds %1 bytes").arg(m_maxAnswer), true);
        return false;
    }
    if (reply->timedOut() || err == QNetworkReply::OperationCanceledError
        || err == QNetworkReply::TimeoutError) {
        *fault = transportFault(RequestTimeout, QStringLiteral("Request timed out"),
                                QStringLiteral("No answer from %1 within %2 ms")
                                    .arg(m_endpoint.toString())
                                    .arg(m_timeoutMs),
                                reply->requestSent());
        return false;
    }
    if (err != QNetworkReply::NoError) {
        *fault = transportFault(
            ConnectFailed, QStringLiteral("error"),
            QStringLiteral("NetConnection.Call.Failed: HTTP: Failed: %1").arg(reply->errorString()),
            reply->requestSent() && !neverSent(err));
        return false;
    }
    if (status != 200) {
        *fault = transportFault(
            ConnectFailed, QStringLiteral("error"),
            QStringLiteral("NetConnection.Call.Failed: HTTP: Status %1").arg(status), true);
        return false;
    }
    const QByteArray data = reply->body();
    QString error;
    if (!AmfPacket::decode(data, packet, &error)) {
        *fault = transportFault(CallFailed, QStringLiteral("Invalid AMF answer"), error, true);
        return false;
    }
    return true;
}

namespace {

// The answers of one packet by the call they answer: a body "/N/onResult" or "/N/onStatus"
// answers the N-th body of the request, and the first body for a call counts. The packet is
// read once, so a block of many calls finds each answer at once rather than by a scan.
class AnswerIndex
{
public:
    explicit AnswerIndex(const AmfPacket &packet)
    {
        m_answers.reserve(packet.bodies.size());
        for (const AmfBody &b : packet.bodies) {
            const QStringView target(b.target);
            const qsizetype slash = target.indexOf(u'/', 1);
            if (!target.startsWith(u'/') || slash < 0)
                continue;
            const QStringView handler = target.mid(slash + 1);
            const bool isResult = handler == u"onResult";
            if (!isResult && handler != u"onStatus")
                continue;
            const QStringView id = target.mid(1, slash - 1);
            bool ok = false;
            const int index = id.toInt(&ok);
            // Only the number as the request wrote it ("/1", not "/01" or "/+1").
            if (!ok || index < 1 || id != QString::number(index) || m_answers.contains(index))
                continue;
            m_answers.insert(index, {b.value, isResult});
        }
    }

    Value answerFor(int index, bool *isResult) const
    {
        const auto it = m_answers.constFind(index);
        *isResult = it != m_answers.constEnd() && it->isResult;
        return it != m_answers.constEnd() ? it->value : Value();
    }

private:
    struct Answer
    {
        Value value;
        bool isResult = false;
    };
    QHash<int, Answer> m_answers;
};

} // namespace

void AmfClient::keepIds(const Record &message)
{
    const Value clientId = message.value(QStringLiteral("clientId"));
    if (clientId.isString() && !clientId.toString().isEmpty())
        m_clientId = clientId.toString();
    const Value dsId = message.value(QStringLiteral("headers"))[QStringLiteral("DSId")];
    if (dsId.isString() && !dsId.toString().isEmpty() && dsId.toString() != QLatin1String("nil"))
        m_dsId = dsId.toString();
}

void AmfClient::onPingFinished(HttpPostReply *reply)
{
    reply->deleteLater();
    m_connecting = false;
    AmfPacket packet;
    AmfFault fault;
    bool ok = readAnswer(reply, &packet, &fault);
    if (ok) {
        bool isResult;
        const Value answer = AnswerIndex(packet).answerFor(1, &isResult);
        if (isResult && answer.isRecord()) {
            keepIds(answer.toRecord());
        } else {
            ok = false;
            fault = answer.isRecord()
                ? faultFromMessage(answer)
                : transportFault(CallFailed, QStringLiteral("Invalid AMF answer"),
                                 QStringLiteral("No answer to the connect ping"), true);
        }
    }
    if (!ok) {
        // Every call waiting for this channel fails with the connect fault; the next call tries
        // to connect again.
        if (fault.faultCode != RequestTimeout)
            fault.faultCode = ConnectFailed;
        markNeverSent(&fault); // the waiting calls themselves never went out
        const QList<AmfCallTokenPtr> waiting = std::exchange(m_queue, {});
        for (const AmfCallTokenPtr &t : waiting)
            Guard::run([&] { finishFault(t, fault); });
        return;
    }
    setConnected(true);
    flush();
}

void AmfClient::onBatchFinished(HttpPostReply *reply, const QList<AmfCallTokenPtr> &batch)
{
    reply->deleteLater();
    AmfPacket packet;
    AmfFault fault;
    if (!readAnswer(reply, &packet, &fault)) {
        if (fault.faultCode == ConnectFailed)
            setConnected(false); // the next call opens the channel again
        for (const AmfCallTokenPtr &t : batch)
            Guard::run([&] { finishFault(t, fault); });
        return;
    }
    const AnswerIndex answers(packet);
    for (int i = 0; i < batch.size(); ++i) {
        const AmfCallTokenPtr &t = batch[i];
        bool isResult;
        const Value answer = answers.answerFor(i + 1, &isResult);
        Guard::run([&] {
            if (isResult)
                finishResult(t, answer);
            else if (answer.isRecord())
                finishFault(t, faultFromMessage(answer));
            else
                finishFault(t,
                            transportFault(CallFailed, QStringLiteral("Invalid AMF answer"),
                                           QStringLiteral("No answer for call /%1 (%2)")
                                               .arg(i + 1)
                                               .arg(t->m_operation),
                                           true));
        });
    }
}

void AmfClient::finishResult(const AmfCallTokenPtr &token, const Value &message)
{
    if (token->m_finished)
        return;
    // One allowance for everything that this answer is turned into on its way to the caller.
    const Value::Budget budget;
    token->m_finished = true;
    Value body = message;
    if (AmfMessages::isAcknowledge(message)) {
        keepIds(message.toRecord());
        body = message.toRecord().value(QStringLiteral("body"));
        token->setValue(QStringLiteral("message"), message);
    } else if (AmfMessages::isError(message)) {
        token->m_finished = false;
        finishFault(token, faultFromMessage(message));
        return;
    }
    if (m_convertResult)
        body = m_convertResult(body);
    token->setValue(QStringLiteral("result"), body);
    emit result(token, body);
    emit token->resultReceived(body);
}

void AmfClient::finishFault(const AmfCallTokenPtr &token, const AmfFault &fault)
{
    if (token->m_finished)
        return;
    const Value::Budget budget;
    token->m_finished = true;
    if (!fault.message.isEmpty())
        token->setValue(QStringLiteral("message"), fault.message);
    emit this->fault(token, fault);
    emit token->faultReceived(fault);
}
