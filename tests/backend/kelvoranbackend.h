#pragma once

// The local back-end: plays the maker's servers on 127.0.0.1 for the tests and the demo.
//
// It serves the configuration folder "/apps/" ("kelvoran.xml", "servers.xml"), a status file per
// server ("/status/<server>.xml") and AMF remoting at "/services/<server>/<endpoint>amf.php".
// Sample data is loaded into SQLite at start; what the application stores is written there and
// read back with stored(). Tests script it through the C++ API below or, from another process,
// through POST /_control (see README.md).

#include "value.h"

#include <QByteArray>
#include <QDateTime>
#include <QHash>
#include <QList>
#include <QObject>
#include <QSqlDatabase>
#include <QString>
#include <QUrl>

#include <functional>
#include <memory>

class QHttpServer;
class QHttpServerRequest;
class QHttpServerResponse;
struct AmfBody;

// A fault an operation handler raises; it travels back as a Flex ErrorMessage.
struct BackendFault
{
    QString code;
    QString string;
    QString detail;
};

class KelvoranBackend : public QObject
{
    Q_OBJECT
public:
    explicit KelvoranBackend(QObject *parent = nullptr);

    // The sample assessor of the bundled data (test equipment; see README.md).
    static QString sampleUserName() { return QStringLiteral("beoordelaar"); }
    static QString samplePassword() { return QStringLiteral("Oefenen!2024"); }
    ~KelvoranBackend() override;

    // Loads the sample data (the bundled set unless dataFile names another SQL file) into the
    // database (a fresh in-memory one unless dbFile is given) and listens on 127.0.0.1:port
    // (0: a free port). Returns false with a clear text on failure.
    bool start(quint16 port = 0, const QString &dataFile = QString(),
               const QString &dbFile = QString(), QString *error = nullptr);
    quint16 port() const { return m_port; }
    // The token a POST to /_control must carry in its "X-Kelvoran-Control" header; new at every
    // start and printed by the executable. /_control also refuses a foreign Origin or Host.
    QByteArray controlToken() const { return m_controlToken; }
    // Limits: request bodies and headers, a connection idle (or half-sent) for longer than the
    // idle time-out is dropped, scripted delays, and the calls (AMF and SOAP) kept for read-back
    // (oldest go, by number and by size; an argument larger than MaxLoggedCallBytes is kept as
    // null and its call marked cut).
    static constexpr qint64 MaxBodyBytes = 16 << 20;
    static constexpr qint64 MaxHeaderBytes = 64 << 10;
    static constexpr int MaxDelayMs = 60000;
    static constexpr qsizetype MaxCalls = 1000;
    static constexpr qsizetype MaxCallLogBytes = 16 << 20;
    static constexpr qsizetype MaxLoggedCallBytes = 1 << 20;
    // What one request's bodies may make the handlers walk, all bodies together: a fixed allowance
    // plus what the request's bytes could hold with nothing shared (see walkCost). A body past it
    // is answered with the fault "REQUEST_TOO_LARGE", and so is every body after it.
    static constexpr qsizetype RequestWalkAllowance = qsizetype(16) << 20;
    static constexpr qsizetype WalkValueCost = 64;
    static constexpr qsizetype requestWalkBudget(qsizetype bodyBytes)
    {
        return RequestWalkAllowance + (WalkValueCost + 2) * bodyBytes;
    }
    // What walking v costs as the handlers' text and JSON conversions walk it: each value
    // WalkValueCost, each character 2, each byte 1, and shared parts again at every place they
    // appear (a cycle is cut where it closes). -1 once the cost passes limit; the walk stops there.
    static qsizetype walkCost(const Value &v, qsizetype limit);
    // Login attempts (loginAsUser, loginWithUserDevice, loginWithTicket) one request may carry;
    // later ones are refused with the fault "TOO_MANY_LOGIN_ATTEMPTS".
    static constexpr int MaxLoginAttemptsPerRequest = 3;
    // Wrong PINs in a row after which a device's PIN login is refused for the lock-out time
    // ("PIN_LOCKED"), also with the right PIN. The lock-out time is a setting, for tests.
    static constexpr int MaxPinFailures = 5;
    int pinLockout() const { return m_pinLockoutMs; }
    void setPinLockout(int ms) { m_pinLockoutMs = ms; }
    int idleTimeout() const { return m_idleTimeoutMs; }
    void setIdleTimeout(int ms) { m_idleTimeoutMs = ms; } // for connections made after
    QUrl baseUrl() const;                                 // http://127.0.0.1:<port>/
    QUrl configUrl() const;                               // the configuration folder, ".../apps/"
    QUrl
    serviceBase(const QString &server = QStringLiteral("oefen")) const; // ".../services/oefen/"

    // ---- served files: "apps/kelvoran.xml", "apps/servers.xml", "status/oefen.xml", ... ------
    // "{{BASE}}" and "{{PORT}}" in a file are replaced by the base address and the port; a
    // status file's "{{UPDATE}}" by the maintenance window (empty when none).
    void setFile(const QString &path, const QByteArray &content);
    QByteArray file(const QString &path) const;
    void setFileError(const QString &path, int httpStatus); // 0 serves the file again
    void resetFiles();                                      // the bundled files, no errors
    // A maintenance window in every status file; dates are written "yyyy-MM-dd HH:mm:ss" in
    // local time.
    void setMaintenance(const QDateTime &begin, const QDateTime &end);
    void clearMaintenance();

    // ---- scripting of AMF operations ("*" as the service matches every service) -------------
    // The next `times` calls (-1: every call) answer with this fault.
    void setFault(const QString &service, const QString &operation, const QString &code,
                  const QString &string, const QString &detail = QString(), int times = -1);
    // The same, with the fault string a JSON record {faultcode, faultactor, faultstring, detail}.
    void setJsonFault(const QString &service, const QString &operation, const QString &faultcode,
                      const QString &faultactor, const QString &faultstring,
                      const QString &detail = QString(), int times = -1);
    void setDelay(const QString &service, const QString &operation, int ms);
    void setAnswer(const QString &service, const QString &operation, const Value &result);
    // Every POST to the service's endpoint answers with this HTTP status (0 clears), or with
    // bytes that are no AMF.
    void setHttpStatus(const QString &service, int status);
    void setGarbage(const QString &service, bool on);
    void clearScript();

    // ---- sessions ---------------------------------------------------------------------------
    void expireTicket(const QString &ticket);
    void expireAllTickets();
    QString issueSsoTicket(const QString &userName); // a sign-on ticket for loginWithTicket
    int ssoPageLoads(const QString &page) const;     // loads of /sso/<page> ("login", "return")

    // ---- read-back --------------------------------------------------------------------------
    struct Call
    {
        QString service;
        QString operation;
        List arguments;   // as sent; an argument too large to keep is null
        bool cut = false; // an argument was too large to keep
    };
    QList<Call> calls() const { return m_calls.items; }
    // The SOAP echo service (soapservice.cpp): each POST to /soap/echo as {soapAction,
    // operation, parts} (parts too large to keep as an empty record, with `cut` true), and the
    // query of every WSDL fetch of /soap/echo.wsdl.
    QList<Record> soapRequests() const { return m_soapRequests.items; }
    QStringList wsdlFetches() const { return m_wsdlFetches; }
    int postCount() const { return m_posts; }
    void clearCalls();
    // What the application stored, oldest first: kind is one of "oefenmomenten",
    // "beoordelingen", "statussen", "evaluaties", "notities", "devices", "locks". Each record
    // holds `id`, `user_id`, `operation` and `data` (the argument record as sent).
    QList<Record> stored(const QString &kind) const;
    QSqlDatabase database() const;

    // ---- for operation handlers -------------------------------------------------------------
    struct Session
    {
        QString ticket;
        int userId = 0;
        int licenseId = 0;
    };
    using Handler = std::function<Value(KelvoranBackend &, const List &args)>;
    // The session of a ticket-carrying call (first argument, or `ticket` of the single record);
    // raises "Server.Error.Ticket" when unknown or expired.
    Session requireTicket(const List &args) const;
    QString newTicket(int userId, int licenseId);
    void endTicket(const QString &ticket);
    int store(const QString &kind, const QString &operation, int userId, const Value &data);
    QList<Record> query(const QString &sql, const QVariantList &params = {}) const;
    void exec(const QString &sql, const QVariantList &params = {});
    QString substitute(const QByteArray &text) const;

    // The operation table: service -> operation -> handler.
    using OperationTable = QHash<QString, QHash<QString, Handler>>;
    static const OperationTable &operations();
    // The bundled sample data, one SQL file per area, in loading order.
    static QStringList sampleDataFiles();

private:
    QByteArray handleAmf(const QString &server, const QString &service, const QByteArray &body,
                         int *delayMs, int *status);
    void route();
    void routeSoap();
    void routeSignOn(); // sso.cpp
    QString serviceForEndpoint(const QString &endpoint) const;
    bool controlAllowed(const QHttpServerRequest &request, QString *why) const;
    bool loadSql(const QString &path, QString *error);

    void logCall(const QString &service, const QString &operation, const List &arguments);

    // A read-back log: the oldest entries go once it holds more than MaxCalls entries or more
    // than MaxCallLogBytes.
    template<typename T>
    struct BoundedLog
    {
        QList<T> items;
        QList<qsizetype> sizes;
        qsizetype bytes = 0;
        void append(const T &item, qsizetype size)
        {
            items.append(item);
            sizes.append(size);
            bytes += size;
            while (items.size() > MaxCalls || (bytes > MaxCallLogBytes && items.size() > 1)) {
                bytes -= sizes.takeFirst();
                items.removeFirst();
            }
        }
        void clear() { *this = BoundedLog(); }
    };

    struct Fault
    {
        QString code, string, detail;
        int times = -1;
    };
    std::unique_ptr<QHttpServer> m_server;
    quint16 m_port = 0;
    QString m_connection;
    QHash<QString, QByteArray> m_files;
    QHash<QString, int> m_fileErrors;
    QDateTime m_maintBegin, m_maintEnd;
    QHash<QString, Fault> m_faults; // "service/operation"
    QHash<QString, int> m_delays;
    QHash<QString, Value> m_answers;
    QHash<QString, int> m_httpStatus; // service
    QHash<QString, bool> m_garbage;
    BoundedLog<Call> m_calls;
    QByteArray m_controlToken;
    int m_idleTimeoutMs = 30000;
    int m_pinLockoutMs = 10 * 60 * 1000;
    int m_posts = 0;
    int m_clientCounter = 0;
    BoundedLog<Record> m_soapRequests;
    QStringList m_wsdlFetches;
};
