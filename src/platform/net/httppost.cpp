/*
 * Sends POST requests as one prepared block of bytes over a pooled or new connection and parses
 * the answer as it arrives. `post` builds the request and `start` picks the connection; `send`
 * then resets the parse state and writes at once or when connected. Reads fill the reply until
 * `complete` or `fail`, which detach it before finishing it and hand the connection to `done` for
 * pooling or deletion. A reply's `finished` signal is queued, so a caller can still connect to it
 * after `post` returns, even if the request was refused at once.
 */
#include "httppost.h"

#include <QNetworkCookie>
#include <QNetworkCookieJar>
#include <QSslSocket>
#include <QTcpSocket>
#include <QTimer>

#if defined(__GLIBC__)
#include <malloc.h>
#endif
#include <mutex>

namespace {

// A limit for all hosts together, and only on connections kept idle; the number in use at one time
// is not bounded by it.
constexpr int MaxIdleConnections = 4;
constexpr qsizetype MaxHeaderBytes = 64 * 1024;

// Socket errors without a counterpart here become UnknownNetworkError; the exact cause then
// remains only in the error text.
QNetworkReply::NetworkError networkErrorOf(QAbstractSocket::SocketError error)
{
    switch (error) {
    case QAbstractSocket::ConnectionRefusedError:
        return QNetworkReply::ConnectionRefusedError;
    case QAbstractSocket::HostNotFoundError:
        return QNetworkReply::HostNotFoundError;
    case QAbstractSocket::RemoteHostClosedError:
        return QNetworkReply::RemoteHostClosedError;
    case QAbstractSocket::NetworkError:
        return QNetworkReply::TemporaryNetworkFailureError;
    case QAbstractSocket::SocketTimeoutError:
        return QNetworkReply::TimeoutError;
    case QAbstractSocket::SslHandshakeFailedError:
        return QNetworkReply::SslHandshakeFailedError;
    default:
        return QNetworkReply::UnknownNetworkError;
    }
}

QString keyOf(const QUrl &url)
{
    return url.scheme() + u'|' + url.host() + u'|'
        + QString::number(url.port(url.scheme() == u"https" ? 443 : 80));
}

} // namespace

// One connection to one host, carrying one request at a time.
class HttpConnection : public QObject
{
public:
    HttpConnection(HttpPostClient *client, const QUrl &url)
        : QObject(client), m_client(client), m_key(keyOf(url))
    {
        const bool tls = url.scheme() == QLatin1String("https");
#if QT_CONFIG(ssl)
        if (tls)
            m_socket = new QSslSocket(this);
#endif
        if (!m_socket)
            m_socket = new QTcpSocket(this);
        m_socket->setSocketOption(QAbstractSocket::LowDelayOption, 1);
        connect(m_socket, &QAbstractSocket::readyRead, this, [this] { read(); });
        connect(m_socket, &QAbstractSocket::errorOccurred, this,
                [this](QAbstractSocket::SocketError e) { failed(e); });
        connect(m_socket, &QAbstractSocket::disconnected, this,
                [this] { failed(QAbstractSocket::RemoteHostClosedError); });
        const quint16 port = quint16(url.port(tls ? 443 : 80));
        const auto ready = [this] {
            // Repeated here because a Qt socket has no native socket to apply an option to before
            // it starts connecting.
            m_socket->setSocketOption(QAbstractSocket::LowDelayOption, 1);
            m_connected = true;
            write();
        };
#if QT_CONFIG(ssl)
        if (auto *ssl = qobject_cast<QSslSocket *>(m_socket)) {
            connect(ssl, &QSslSocket::encrypted, this, ready);
            ssl->connectToHostEncrypted(url.host(), port);
            return;
        }
#endif
        if (!tls) {
            connect(m_socket, &QAbstractSocket::connected, this, ready);
            m_socket->connectToHost(url.host(), port);
        } else {
            // Reached for https in a Qt without SSL, so nothing is sent in the clear. The failure
            // waits for the event loop because `send` has not attached a reply yet; failing here
            // directly would leave that reply unfinished.
            QTimer::singleShot(0, this,
                               [this] { failed(QAbstractSocket::SslHandshakeFailedError); });
        }
    }

    QString key() const
    {
        return m_key;
    }
    bool usable() const
    {
        return m_connected && m_socket->state() == QAbstractSocket::ConnectedState;
    }
    // `send` has already counted the current request, so the first one on a connection gives 1 and
    // is not a reuse.
    bool reused() const
    {
        return m_requests > 1;
    }

    // The connection must be free: this replaces the current reply. All parse state is reset
    // because a pooled connection still holds that of its previous answer. While the socket is
    // still connecting, the request waits for `ready` to write it.
    void send(HttpPostReply *reply)
    {
        m_reply = reply;
        reply->m_connection = this;
        ++m_requests;
        m_in.clear();
        m_headersDone = false;
        m_length = -1;
        m_chunked = false;
        m_untilClose = false;
        m_keepAlive = true;
        m_chunkLeft = -1;
        m_received = false;
        if (m_connected)
            write();
    }

    // Ends the connection for good: out of the idle pool, closed, deleted on the event loop.
    void abort()
    {
        // The reply is only let go, not finished; HttpPostReply::abort() does that itself after
        // this call.
        m_reply = nullptr;
        m_socket->abort();
        m_client->done(this, false);
    }

private:
    void write()
    {
        // m_sent keeps a request from going out twice; the retry in `failed` clears it so that the
        // next connection writes it again.
        if (!m_reply || m_reply->m_sent)
            return;
        // Headers and body in one write, so the whole request leaves at once.
        m_socket->write(m_reply->m_request);
        m_reply->m_sent = true;
    }

    void read()
    {
        // Taken from the second read of a sized body on. The part that came along with the headers
        // is already in m_in and goes through `readBody` first.
        if (m_reply && m_headersDone && !m_chunked && m_length >= 0)
            return readSizedBody();
        m_in += m_socket->readAll();
        if (!m_reply) {
            if (!m_in.isEmpty())
                abort(); // bytes nobody asked for: this connection cannot be trusted again
            return;
        }
        // Even part of a status line counts as an answer begun, and from then on `failed` no
        // longer repeats the request.
        m_received = true;
        if (!m_headersDone && !readHeaders())
            return;
        if (m_headersDone)
            readBody();
    }

    // Returns false both when more bytes are needed and when the answer was refused. After a
    // refusal m_reply is null, so the caller must stop there without touching it.
    bool readHeaders()
    {
        const qsizetype end = m_in.indexOf("\r\n\r\n");
        if (end < 0) {
            // Without this limit a peer that never sends the empty line would make m_in grow
            // without end.
            if (m_in.size() > MaxHeaderBytes)
                fail(QNetworkReply::ProtocolFailure,
                     QStringLiteral("the answer's headers are too long"));
            return false;
        }
        const QList<QByteArray> lines = m_in.left(end).split('\n');
        m_in.remove(0, end + 4);
        // "HTTP/1.1 200 OK" splits into the version, "200" and "OK"; only the first two are used.
        // Trimming also removes the carriage return left by splitting at the line feed.
        const QList<QByteArray> statusLine = lines.value(0).trimmed().split(' ');
        bool ok = false;
        const int status = statusLine.value(1).toInt(&ok);
        if (!statusLine.value(0).startsWith("HTTP/1.") || !ok) {
            fail(QNetworkReply::ProtocolFailure, QStringLiteral("the answer is no HTTP"));
            return false;
        }
        // The interim block is already cut from m_in, so the next call parses the block behind it
        // or waits until that has arrived.
        if (status >= 100 && status < 200) { // an interim answer: the real one follows
            return readHeaders();
        }
        HttpPostReply *reply = m_reply;
        reply->m_status = status;
        reply->m_headers.clear();
        // HTTP/1.1 keeps the connection unless told "close"; other versions close it unless told
        // "keep-alive". A Connection header with neither word leaves this default.
        m_keepAlive = statusLine.value(0) == "HTTP/1.1";
        for (qsizetype i = 1; i < lines.size(); ++i) {
            const QByteArray &line = lines.at(i);
            const qsizetype colon = line.indexOf(':');
            if (colon <= 0)
                continue;
            const QByteArray name = line.left(colon).trimmed().toLower();
            const QByteArray value = line.mid(colon + 1).trimmed();
            reply->m_headers.append({name, value});
            // A length that does not parse counts as not given. If the answer is also chunked, the
            // chunks decide where the body ends.
            if (name == "content-length")
                m_length = value.toLongLong(&ok), m_length = ok ? m_length : -1;
            else if (name == "transfer-encoding" && value.toLower().contains("chunked"))
                m_chunked = true;
            else if (name == "connection")
                m_keepAlive = value.toLower().contains("keep-alive")
                    || (m_keepAlive && !value.toLower().contains("close"));
            else if (name == "set-cookie" && m_client->m_jar)
                m_client->m_jar->setCookiesFromUrl(QNetworkCookie::parseCookies(value),
                                                   reply->m_url);
        }
        // A length equal to the limit still passes. Refusing here saves reading a body that would
        // be thrown away.
        if (m_length > m_client->m_maxAnswer) { // refused on its announced length
            reply->m_tooLarge = true;
            fail(QNetworkReply::OperationCanceledError, QStringLiteral("the answer is too large"));
            return false;
        }
        // These answers have no body in HTTP, whatever length they announce. A 304 with
        // "Content-Length: 500" would otherwise wait for 500 bytes that never come.
        if (status == 204 || status == 304)
            m_length = 0;
        m_untilClose = !m_chunked && m_length < 0;
        // The close marks the end of such a body, so this connection cannot carry another request.
        if (m_untilClose)
            m_keepAlive = false;
        m_headersDone = true;
        // The body is read straight into it; an announced length reserves at most 16 MiB ahead,
        // so a server cannot make us take more than it sends.
        if (!m_chunked && m_length > 0)
            reply->m_body.reserve(qMin<qint64>(m_length, qint64(16) << 20));
        return true;
    }

    // A body of a known length is read from the socket into its place, not through m_in.
    void readSizedBody()
    {
        QByteArray &body = m_reply->m_body;
        // With a length of 1000, 300 bytes present and 900 on the socket, 700 are wanted and read;
        // the 200 left over are handled below. The size limit needs no test here, as `readHeaders`
        // tested the announced length.
        const qint64 wanted = m_length - body.size();
        const qint64 available = qMin(m_socket->bytesAvailable(), wanted);
        if (available > 0) {
            const qsizetype at = body.size();
            // Grown first so the socket can read straight into place, then cut to what really
            // came; a failed read returns -1, which counts as 0 bytes.
            body.resize(at + available);
            const qint64 got = m_socket->read(body.data() + at, available);
            body.resize(at + qMax<qint64>(0, got));
        }
        if (body.size() < m_length)
            return;
        if (m_socket->bytesAvailable() > 0) {
            // Bytes past the answer: dropped, and the connection is not used again.
            m_socket->readAll();
            m_keepAlive = false;
        }
        complete();
    }

    void readBody()
    {
        HttpPostReply *reply = m_reply;
        if (m_chunked) {
            // Each round handles one chunk, and a return means more bytes are needed, with the
            // position kept in m_chunkLeft. For "5", CRLF, "hello", CRLF, "0", CRLF, CRLF: the
            // size 5 is read, "hello" appended, its line end dropped, then the size 0 and the
            // empty line complete the answer.
            while (true) {
                if (m_chunkLeft < 0) {
                    const qsizetype eol = m_in.indexOf("\r\n");
                    if (eol < 0)
                        return;
                    bool ok = false;
                    // The size is hexadecimal and may carry an extension after a semicolon:
                    // "1a;x=y" gives 26. A negative number parses as well and is refused with the
                    // malformed ones.
                    m_chunkLeft = m_in.left(eol).split(';').value(0).trimmed().toLongLong(&ok, 16);
                    if (!ok || m_chunkLeft < 0)
                        return fail(QNetworkReply::ProtocolFailure,
                                    QStringLiteral("a chunk of the answer is malformed"));
                    m_in.remove(0, eol + 2);
                    if (m_chunkLeft == 0) {
                        // The last chunk, then trailers up to an empty line.
                        const qsizetype trailerEnd =
                            m_in.startsWith("\r\n") ? 0 : m_in.indexOf("\r\n\r\n");
                        if (trailerEnd < 0) {
                            m_chunkLeft = -2; // waits for the trailers
                            return;
                        }
                        return complete();
                    }
                }
                if (m_chunkLeft == -2) {
                    if (m_in.startsWith("\r\n") || m_in.contains("\r\n\r\n"))
                        return complete();
                    return;
                }
                const qint64 take = qMin<qint64>(m_chunkLeft, m_in.size());
                reply->m_body += m_in.left(take);
                m_in.remove(0, take);
                m_chunkLeft -= take;
                // Chunks announce no total, so the limit is tested as the body grows.
                if (reply->m_body.size() > m_client->m_maxAnswer)
                    return tooLarge();
                if (m_chunkLeft > 0)
                    return;
                if (m_in.size() < 2)
                    return; // the line end after the chunk is still on its way
                m_in.remove(0, 2);
                m_chunkLeft = -1;
            }
        }
        // Without a length nothing completes here: the body collects until the server closes, and
        // `failed` completes it then.
        reply->m_body += m_in;
        m_in.clear();
        if (reply->m_body.size() > m_client->m_maxAnswer)
            return tooLarge();
        if (m_length >= 0 && reply->m_body.size() >= m_length) {
            reply->m_body.truncate(m_length);
            complete();
        }
    }

    void tooLarge()
    {
        // Set before `fail`, which lets go of m_reply. The error code is the same as for a
        // cancelled request, so this flag is what tells them apart.
        m_reply->m_tooLarge = true;
        fail(QNetworkReply::OperationCanceledError, QStringLiteral("the answer is too large"));
    }

    void complete()
    {
        HttpPostReply *reply = m_reply;
        m_reply = nullptr;
        reply->m_connection = nullptr;
        // This only queues the signal, so the connection is back in the pool by the time a slot
        // posts its next request and can be reused for it.
        reply->finish();
        m_client->done(this, m_keepAlive && usable());
    }

    void fail(QNetworkReply::NetworkError error, const QString &text)
    {
        HttpPostReply *reply = m_reply;
        // Detached before the socket is aborted: that can emit `disconnected`, which leads back
        // into `failed`, and with no reply there it only retires the connection.
        m_reply = nullptr;
        if (reply) {
            reply->m_connection = nullptr;
            reply->finish(error, text);
        }
        m_socket->abort();
        m_client->done(this, false);
    }

    void failed(QAbstractSocket::SocketError error)
    {
        // One close can arrive here twice, as an error and as `disconnected`; the second time
        // finds no reply, and `done` bears being repeated.
        if (!m_reply) { // an idle connection closed by the server, or one already given up
            m_client->done(this, false);
            return;
        }
        if (error == QAbstractSocket::RemoteHostClosedError && m_headersDone && m_untilClose)
            return complete(); // an answer delimited by the close
        // A kept connection the server closed before answering: once more on a new one, as the
        // request cannot have been handled (nothing of an answer came).
        if (reused() && !m_received && error == QAbstractSocket::RemoteHostClosedError
            && !m_reply->m_retried) {
            HttpPostReply *reply = m_reply;
            // Detached before the abort for the same reason as in `fail`; otherwise the reply
            // would be failed instead of repeated. m_retried allows a single repeat: if the next
            // connection closes early too, the reply fails.
            m_reply = nullptr;
            reply->m_retried = true;
            reply->m_sent = false;
            reply->m_connection = nullptr;
            m_socket->abort();
            m_client->done(this, false);
            m_client->start(reply);
            return;
        }
        const QNetworkReply::NetworkError code = networkErrorOf(error);
        if (!m_connected && code == QNetworkReply::RemoteHostClosedError)
            m_reply->m_sent = false;
        fail(code, m_socket->errorString());
    }

    HttpPostClient *m_client;
    QString m_key;
    QAbstractSocket *m_socket = nullptr;
    // Null while idle, and also once the reply has been deleted during its request; bytes that
    // still arrive are then unasked for and end the connection.
    QPointer<HttpPostReply> m_reply;
    QByteArray m_in;
    bool m_connected = false;
    int m_requests = 0;
    bool m_headersDone = false;
    // Negative means no length is known; 0 is a real length, of an empty body.
    qint64 m_length = -1;
    bool m_chunked = false;
    bool m_untilClose = false;
    bool m_keepAlive = true;
    // -1 means a chunk's size line comes next. Zero or more counts the data bytes still to come, 0
    // meaning that just the line end after them is outstanding.
    qint64 m_chunkLeft = -1;
    bool m_received = false;
};

// ---------------------------------------------------------------------------------------------

QByteArray HttpPostReply::header(const QByteArray &lowerCaseName) const
{
    // Names were lowercased while parsing, so the comparison is exact. Of repeated headers the
    // first wins, and a missing header looks the same as an empty one.
    for (const auto &h : m_headers)
        if (h.first == lowerCaseName)
            return h.second;
    return {};
}

void HttpPostReply::abort()
{
    if (m_finished)
        return;
    // The connection goes as well, since the rest of this answer could still arrive on it and be
    // taken for the next one.
    if (m_connection)
        m_connection->abort();
    finish(QNetworkReply::OperationCanceledError, QStringLiteral("Operation canceled"));
}

void HttpPostReply::finish(QNetworkReply::NetworkError error, const QString &text)
{
    // The first outcome stands: a later abort or timeout changes nothing and emits no second
    // signal.
    if (m_finished)
        return;
    m_finished = true;
    m_error = error;
    m_errorString = text;
    QMetaObject::invokeMethod(
        this, [this] { emit finished(); }, Qt::QueuedConnection);
}

HttpPostClient::HttpPostClient(QObject *parent) : QObject(parent)
{
#if defined(__GLIBC__)
    // An answer of tens of kilobytes is allocated and freed per call (its body, the socket's
    // buffer, the decoded text at twice its size). With the C library's defaults the heap's free
    // top is handed back to the system past 128 KiB and faulted in again, page by page, on the
    // next answer: a 48 KB answer took about 1.4x a 4 KB one for that alone. Up to 512 KiB of
    // free top is kept; blocks of 512 KiB and more are still mapped apart and handed back at once.
    static std::once_flag once;
    // These settings hold for the whole process, so one call serves however many clients are made.
    std::call_once(once, [] {
        constexpr int KeptBytes = 512 * 1024;
        mallopt(M_TRIM_THRESHOLD, KeptBytes);
        mallopt(M_MMAP_THRESHOLD, KeptBytes);
    });
#endif
}

HttpPostClient::~HttpPostClient() = default;

// Never returns null: refusals are reported through the reply as well. Nothing here deletes a
// finished reply, so it stays with the client until the caller deletes it.
HttpPostReply *HttpPostClient::post(const QUrl &url, const QByteArray &contentType,
                                    const QByteArray &body)
{
    auto *reply = new HttpPostReply(this);
    reply->m_url = url;
    QByteArray path = url.path(QUrl::FullyEncoded).toLatin1();
    if (path.isEmpty())
        path = "/";
    if (url.hasQuery())
        path += '?' + url.query(QUrl::FullyEncoded).toLatin1();
    // Host carries an explicit port but no user name or password. "identity" asks for an
    // uncompressed body, as the reply hands it over without decoding.
    QByteArray request = "POST " + path + " HTTP/1.1\r\nHost: "
        + url.authority(QUrl::RemoveUserInfo | QUrl::FullyEncoded).toLatin1() + "\r\nContent-Type: "
        + contentType + "\r\nContent-Length: " + QByteArray::number(body.size())
        + "\r\nConnection: keep-alive\r\nAccept-Encoding: identity\r\nUser-Agent: Kelvoran\r\n";
    if (m_jar) {
        QByteArray cookies;
        for (const QNetworkCookie &c : m_jar->cookiesForUrl(url))
            cookies +=
                (cookies.isEmpty() ? "" : "; ") + c.toRawForm(QNetworkCookie::NameAndValueOnly);
        if (!cookies.isEmpty())
            request += "Cookie: " + cookies + "\r\n";
    }
    reply->m_request = request + "\r\n" + body;

    // One limit for the whole exchange, connecting and a repeat included; arriving data does not
    // extend it. The timer is bound to the reply, and m_timedOut is set before the abort to tell
    // it from a caller's own.
    if (m_timeoutMs > 0) {
        QPointer<HttpPostReply> guard(reply);
        QTimer::singleShot(m_timeoutMs, reply, [guard] {
            if (!guard || guard->m_finished)
                return;
            guard->m_timedOut = true;
            guard->abort();
        });
    }
    const QString scheme = url.scheme();
    if (scheme != QLatin1String("http") && scheme != QLatin1String("https"))
        reply->finish(QNetworkReply::ProtocolUnknownError,
                      QStringLiteral("only http and https are spoken"));
    else if (url.host().isEmpty() || url.host().endsWith(QLatin1String(".invalid"))
             || url.host() == QLatin1String("invalid"))
        reply->finish(QNetworkReply::HostNotFoundError,
                      QStringLiteral("Host %1 not found").arg(url.host()));
    else
        start(reply);
    return reply;
}

void HttpPostClient::start(HttpPostReply *reply)
{
    const QString key = keyOf(reply->m_url);
    HttpConnection *connection = nullptr;
    // The state is tested too, because a pooled connection may have dropped without its signal
    // having been handled yet.
    for (qsizetype i = 0; i < m_idle.size(); ++i)
        if (m_idle.at(i)->key() == key && m_idle.at(i)->usable()) {
            connection = m_idle.takeAt(i);
            break;
        }
    if (!connection) {
        connection = new HttpConnection(this, reply->m_url);
        ++m_connectionsMade;
    }
    connection->send(reply);
}

void HttpPostClient::done(HttpConnection *connection, bool reusable)
{
    // Removed first, so that repeated calls cannot leave a connection in the pool twice or keep a
    // retired one there.
    m_idle.removeAll(connection);
    if (reusable && m_idle.size() < MaxIdleConnections) {
        m_idle.append(connection);
        return;
    }
    // Deferred because this is called from within the connection's own methods, often under a
    // signal of its socket.
    connection->deleteLater();
}
