#pragma once

// The two transports of the dispatcher behind ServiceClient: AMF remoting (every service of this
// application) and SOAP 1.1 with a WSDL (a service with a WSDL address while AMF is off).

#include "dispatcher.h"

#include "amf/amfclient.h"
#include "soap/soapclient.h"

class AmfServiceClient : public ServiceClient
{
    Q_OBJECT
public:
    // How long a call waits for its answer; tests shorten it.
    static inline int RequestTimeoutMs = 60000;

    AmfServiceClient(const QString &endpoint, QObject *parent = nullptr);
    bool isAmf() const override { return true; }
    void send(const CallHandle &handle, const QString &operation, const Value &arguments) override;
    AmfClient *client() const { return m_client; }

private:
    AmfClient *m_client;
    QHash<AmfCallToken *, CallHandle> m_open;
};

class SoapServiceClient : public ServiceClient
{
    Q_OBJECT
public:
    // The WSDL is fetched from wsdl + "?" + today's date (DD-MM-YYYY).
    SoapServiceClient(const QString &wsdl, const QString &endpoint, QObject *parent = nullptr);
    bool isAmf() const override { return false; }
    void send(const CallHandle &handle, const QString &operation, const Value &arguments) override;
    bool definesOperation(const QString &operation) const override;
    SoapClient *client() const { return m_client; }

private:
    SoapClient *m_client;
};
