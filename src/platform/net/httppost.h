#pragma once

// HTTP/1.1 POST for the remoting clients, over connections of our own that are kept open between
// requests. Each request goes to the socket in one write of headers and body, on a socket with
// the low-delay option: with the system's default (Nagle's algorithm) the tail of a request over
// one send buffer waits for the peer's delayed acknowledgement, tens of milliseconds per request.
//
// Answers are read with Content-Length, chunked transfer or up to the close. Cookies go through
// the given cookie jar (the application's, so that the session cookie is shared with its other
// requests). There is no proxy support. A host under the reserved ".invalid" domain is never
// looked up: it is not found.

#include <QByteArray>
#include <QList>
#include <QNetworkCookieJar>
#include <QNetworkReply>
#include <QObject>
#include <QPointer>
#include <QUrl>

class QAbstractSocket;
class QTimer;

class HttpPostReply : public QObject
{
    Q_OBJECT
public:
    bool isFinished() const { return m_finished; }
    // NoError, or: ConnectionRefusedError, HostNotFoundError, TemporaryNetworkFailureError (the
    // request never left), RemoteHostClosedError (closed before a whole answer),
    // OperationCanceledError (abort() or the timeout), SslHandshakeFailedError, ProtocolFailure
    // (an answer that is no HTTP), UnknownNetworkError.
    QNetworkReply::NetworkError error() const { return m_error; }
    QString errorString() const { return m_errorString; }
    bool timedOut() const { return m_timedOut; }
    bool tooLarge() const { return m_tooLarge; }
    // True once the whole request has been handed to the connection.
    bool requestSent() const { return m_sent; }
    int status() const { return m_status; }
    QByteArray header(const QByteArray &lowerCaseName) const;
    QByteArray body() const { return m_body; }

    void abort();

signals:
    void finished();

private:
    friend class HttpPostClient;
    friend class HttpConnection;
    explicit HttpPostReply(QObject *parent) : QObject(parent) {}
    void finish(QNetworkReply::NetworkError error = QNetworkReply::NoError,
                const QString &text = {});

    QUrl m_url;
    QByteArray m_request;
    bool m_finished = false;
    bool m_sent = false;
    bool m_timedOut = false;
    bool m_tooLarge = false;
    bool m_retried = false;
    QNetworkReply::NetworkError m_error = QNetworkReply::NoError;
    QString m_errorString;
    int m_status = 0;
    QList<QPair<QByteArray, QByteArray>> m_headers;
    QByteArray m_body;
    QPointer<class HttpConnection> m_connection;
};

class HttpPostClient : public QObject
{
    Q_OBJECT
public:
    explicit HttpPostClient(QObject *parent = nullptr);
    ~HttpPostClient() override;

    void setCookieJar(QNetworkCookieJar *jar) { m_jar = jar; } // not owned; none keeps no cookies
    void setTimeout(int ms) { m_timeoutMs = ms; }              // 0: no limit
    void setMaxAnswerSize(qint64 bytes) { m_maxAnswer = bytes; }

    // The reply is a child of this client and finishes once, on the event loop.
    HttpPostReply *post(const QUrl &url, const QByteArray &contentType, const QByteArray &body);

    int connectionsMade() const { return m_connectionsMade; }

private:
    friend class HttpConnection;
    void start(HttpPostReply *reply);
    void done(HttpConnection *connection, bool reusable);

    QPointer<QNetworkCookieJar> m_jar;
    int m_timeoutMs = 0;
    qint64 m_maxAnswer = 64 * 1024 * 1024;
    QList<HttpConnection *> m_idle;
    int m_connectionsMade = 0;
};
