/*
 * Sends the dispatcher's calls over AMF or SOAP and reports each outcome through the same two
 * signals, answered and failed. Both clients must bring an answer back to the CallHandle it
 * belongs to: AMF looks it up by token in a table, SOAP lets the handle travel with the call.
 * Either way the converted result is put on the handle before answered is emitted, so listeners
 * can read it from there.
 */
#include "serviceclients.h"

#include "utils.h"

#include "runtime/clock.h"

AmfServiceClient::AmfServiceClient(const QString &endpoint, QObject *parent)
    : ServiceClient(parent), m_client(new AmfClient(QUrl(endpoint), QStringLiteral("amf"), this))
{
    // All services share the application's one access manager: its cookies.
    m_client->setNetworkAccessManager(Utils::network());
    // The conversion is left to the client here, so the handler below uses the result as it comes;
    // the SOAP client converts in its own handler.
    m_client->setResultConverter(&MultiServiceDispatcher::convertResult);
    // Read once, at construction: a changed RequestTimeoutMs affects only clients created
    // afterwards.
    m_client->setRequestTimeout(RequestTimeoutMs);
    connect(m_client, &AmfClient::result, this,
            [this](const AmfCallTokenPtr &token, const Value &result) {
                // take() also removes the entry, so a token is reported once at most; an outcome
                // for a token no longer in the table is ignored.
                const CallHandle handle = m_open.take(token.data());
                if (!handle)
                    return;
                handle->setValue(QStringLiteral("result"), result);
                emit answered(handle, result, token->message());
            });
    connect(m_client, &AmfClient::fault, this,
            [this](const AmfCallTokenPtr &token, const AmfFault &f) {
                const CallHandle handle = m_open.take(token.data());
                if (!handle)
                    return;
                emit failed(handle, Fault{f.faultCode, f.faultString, f.faultDetail, f.rootCause},
                            f.message);
            });
}

void AmfServiceClient::send(const CallHandle &handle, const QString &operation,
                            const Value &arguments)
{
    // A record travels as the one argument, a list as the argument list.
    const AmfCallTokenPtr token = m_client->call(operation, arguments);
    // The handle waits here until the result or the fault takes it out again.
    m_open.insert(token.data(), handle);
}

SoapServiceClient::SoapServiceClient(const QString &wsdl, const QString &endpoint, QObject *parent)
    : ServiceClient(parent), m_client(new SoapClient(this))
{
    m_client->setNetworkAccessManager(Utils::network());
    m_client->setEndpoint(QUrl(endpoint));
    // The date makes the address change daily, so a WSDL cached under an earlier day's address is
    // not used again.
    m_client->loadWsdl(QUrl(wsdl + u'?' + Clock::now().toString(QStringLiteral("dd-MM-yyyy"))));
    connect(m_client, &SoapClient::result, this,
            [this](const SoapClient::Call &call, const Value &result) {
                const CallHandle handle = call.handle.value<CallHandle>();
                const Value converted = MultiServiceDispatcher::convertResult(result);
                handle->setValue(QStringLiteral("result"), converted);
                emit answered(handle, converted, Record());
            });
    connect(m_client, &SoapClient::fault, this,
            [this](const SoapClient::Call &call, const SoapFault &f) {
                // A SOAP fault carries no root cause, hence the null, and there is no message
                // record to pass on.
                emit failed(call.handle.value<CallHandle>(),
                            Fault{f.code, f.string, f.detail, Value::null()}, Record());
            });
}

void SoapServiceClient::send(const CallHandle &handle, const QString &operation,
                             const Value &arguments)
{
    m_client->call(operation, arguments, QVariant::fromValue(handle));
}

bool SoapServiceClient::definesOperation(const QString &operation) const
{
    // Until the WSDL is loaded, every operation counts as defined, so early calls are not turned
    // down for lack of a list to check.
    return !m_client->isWsdlLoaded() || m_client->hasOperation(operation);
}
