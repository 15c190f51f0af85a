#pragma once

// The Flex messaging records that travel in AMF remoting: what the client sends (a
// RemotingMessage per call, a CommandMessage ping when a channel first connects) and what a
// server answers (AcknowledgeMessage, ErrorMessage). All are typed records (className) on the
// Value model. A static holder, never instantiated.

#include "value.h"

#include <QString>

class AmfMessages
{
public:
    AmfMessages() = delete;

    static inline const QString RemotingMessageClass =
        QStringLiteral("flex.messaging.messages.RemotingMessage");
    static inline const QString CommandMessageClass =
        QStringLiteral("flex.messaging.messages.CommandMessage");
    static inline const QString AcknowledgeMessageClass =
        QStringLiteral("flex.messaging.messages.AcknowledgeMessage");
    static inline const QString ErrorMessageClass =
        QStringLiteral("flex.messaging.messages.ErrorMessage");

    // CommandMessage operations.
    static constexpr int ClientPingOperation = 5;

    // A new message id: an upper-case UUID without braces.
    static QString newMessageId();

    // A call: destination, operation, the arguments as body, the client id (null until the
    // server gave one) and the DSEndpoint/DSId headers.
    static Record remoting(const QString &destination, const QString &operation,
                           const List &arguments, const QString &clientId, const QString &dsId,
                           const QString &endpointId);
    // The ping that opens a channel; DSId "nil" asks the server for an id.
    static Record ping();
    // A server's answers to a request message.
    static Record acknowledge(const Record &request, const Value &body, const QString &clientId,
                              const QString &dsId);
    static Record error(const Record &request, const QString &faultCode, const QString &faultString,
                        const QString &faultDetail, const Value &rootCause = Value::null());

    static bool isAcknowledge(const Value &message);
    static bool isError(const Value &message);
};
