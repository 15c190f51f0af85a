#pragma once

// A small SOAP 1.1 client: fetches and reads a WSDL (operations, their input parts, SOAP actions,
// the service address), sends document/literal or rpc envelopes and maps answers and faults.
// Calls made before the WSDL has loaded wait for it.

#include "value.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QStringList>
#include <QUrl>
#include <QVariant>

class QNetworkAccessManager;
class QNetworkReply;

struct SoapFault
{
    QString code;
    QString string;
    QString detail;
};

struct SoapOperation
{
    QString name;
    QString soapAction;
    QString inputElement;   // document style: the element that wraps the parts
    QStringList inputParts; // part names in order; document style: the wrapper's children
    bool rpc = false;
};

class SoapClient : public QObject
{
    Q_OBJECT
public:
    struct Call
    {
        QString operation;
        Value arguments;
        QVariant handle; // the caller's own handle, handed back with the answer
    };

    explicit SoapClient(QObject *parent = nullptr);

    void setNetworkAccessManager(QNetworkAccessManager *manager) { m_manager = manager; }
    void setEndpoint(const QUrl &endpoint) { m_endpoint = endpoint; }
    QUrl endpoint() const { return m_endpoint; }

    void loadWsdl(const QUrl &url);
    // Reads a WSDL text; false (with error) when it is no usable WSDL.
    bool readWsdl(const QByteArray &xml, QString *error = nullptr);
    bool isWsdlLoaded() const { return m_loaded; }
    bool hasOperation(const QString &name) const { return m_operations.contains(name); }
    QStringList operations() const { return m_operations.keys(); }
    QString targetNamespace() const { return m_namespace; }

    void call(const QString &operation, const Value &arguments, const QVariant &handle = {});

    // The envelope of a call, and the reading of an answer; public for tests.
    QByteArray envelope(const SoapOperation &op, const Value &arguments) const;
    static Value readAnswer(const QByteArray &xml, SoapFault *fault, bool *isFault);

signals:
    void result(const SoapClient::Call &call, const Value &result);
    void fault(const SoapClient::Call &call, const SoapFault &fault);
    void wsdlLoaded();

private:
    void send(const Call &call);
    void failAll(const SoapFault &fault);
    QNetworkAccessManager *manager();

    QNetworkAccessManager *m_manager = nullptr;
    QUrl m_endpoint;
    QString m_namespace;
    QHash<QString, SoapOperation> m_operations;
    bool m_loaded = false;
    bool m_loading = false;
    QList<Call> m_waiting;
};

Q_DECLARE_METATYPE(SoapFault)
Q_DECLARE_METATYPE(SoapClient::Call)
