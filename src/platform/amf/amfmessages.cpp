/*
 * Builds the request and answer records as plain field lists and tells answers apart afterwards.
 * Each builder fills the fields first and then sets the class name, which the two checks at the
 * end read back. Requests take the ids AmfClient has kept so far, while both kinds of answer start
 * from one shared frame that copies the request's message id into correlationId.
 */
#include "amfmessages.h"

#include <QUuid>

QString AmfMessages::newMessageId()
{
    return QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper();
}

Record AmfMessages::remoting(const QString &destination, const QString &operation,
                             const List &arguments, const QString &clientId, const QString &dsId,
                             const QString &endpointId)
{
    // An id not yet known still goes out as a field: the endpoint as null, DSId as the text "nil".
    // AmfClient::keepIds skips "nil", so a server echoing it does not replace a real id.
    Record headers{{"DSEndpoint", endpointId.isEmpty() ? Value::null() : Value(endpointId)},
                   {"DSId", dsId.isEmpty() ? Value("nil") : Value(dsId)}};
    Record m{{"source", Value::null()},
             {"operation", operation},
             {"destination", destination},
             {"headers", headers},
             {"body", arguments},
             {"clientId", clientId.isEmpty() ? Value::null() : Value(clientId)},
             {"messageId", newMessageId()},
             {"timestamp", 0},
             {"timeToLive", 0}};
    m.setClassName(RemotingMessageClass);
    return m;
}

Record AmfMessages::ping()
{
    // Takes no ids, so a ping sent to reconnect carries none from the earlier connection.
    Record m{{"operation", ClientPingOperation},
             {"correlationId", ""},
             {"destination", ""},
             {"headers", Record{{"DSMessagingVersion", 1}, {"DSId", "nil"}}},
             {"body", Record()},
             {"clientId", Value::null()},
             {"messageId", newMessageId()},
             {"timestamp", 0},
             {"timeToLive", 0}};
    m.setClassName(CommandMessageClass);
    return m;
}

static Record answerFrame(const Record &request, const QString &clientId, const QString &dsId)
{
    // A destination that is not a string becomes "". Milliseconds since 1970 exceed 32 bits, but a
    // double holds them exactly.
    return Record{
        {"correlationId", request.value("messageId").toString()},
        {"destination",
         request.value("destination").isString() ? request.value("destination") : Value("")},
        {"headers", Record{{"DSId", dsId}}},
        {"clientId", clientId.isEmpty() ? Value::null() : Value(clientId)},
        {"messageId", AmfMessages::newMessageId()},
        {"timestamp", double(QDateTime::currentMSecsSinceEpoch())},
        {"timeToLive", 0}};
}

Record AmfMessages::acknowledge(const Record &request, const Value &body, const QString &clientId,
                                const QString &dsId)
{
    Record m = answerFrame(request, clientId, dsId);
    m.set("body", body);
    m.setClassName(AcknowledgeMessageClass);
    return m;
}

Record AmfMessages::error(const Record &request, const QString &faultCode,
                          const QString &faultString, const QString &faultDetail,
                          const Value &rootCause)
{
    // With no ids passed, clientId becomes null and DSId an empty string, which keepIds ignores.
    Record m = answerFrame(request, QString(), QString());
    m.set("body", Value::null());
    m.set("faultCode", faultCode);
    m.set("faultString", faultString);
    m.set("faultDetail", faultDetail);
    m.set("rootCause", rootCause);
    m.set("extendedData", Value::null());
    m.setClassName(ErrorMessageClass);
    return m;
}

bool AmfMessages::isAcknowledge(const Value &message)
{
    return message.isRecord() && message.toRecord().className() == AcknowledgeMessageClass;
}

// A faultCode field is enough, whatever the class name. AmfClient::finishResult tests
// isAcknowledge first, so an AcknowledgeMessage carrying faultCode still counts as a result.
bool AmfMessages::isError(const Value &message)
{
    return message.isRecord()
        && (message.toRecord().className() == ErrorMessageClass
            || message.toRecord().has("faultCode"));
}
