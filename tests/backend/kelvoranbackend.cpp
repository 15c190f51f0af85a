#include "kelvoranbackend.h"
#include "operations.h"

#include "amf/amf0.h"
#include "amf/amfmessages.h"

#include <QFile>
#include <QHttpServer>
#include <QHttpServerRequest>
#include <QHttpServerResponder>
#include <QHttpServerResponse>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPointer>
#include <QRandomGenerator>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <QUuid>

#include <memory>

#ifdef Q_OS_LINUX
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#endif

namespace {

// These names are also table names: start() creates one table for each, and store() and stored()
// put the name into the SQL text, as a table name cannot be bound. A name added here gets its
// table at the next start, in an existing database too.
const QStringList StoreKinds{"oefenmomenten", "beoordelingen", "statussen", "evaluaties",
                             "notities",      "devices",       "locks"};

// The endpoint folder of each service, as servers.xml lists it.
const QHash<QString, QString> &endpointServices()
{
    // Maps the folder in the request's URL to the service name used for scripts, the call log and
    // the operations table. A folder that is not listed gives an empty name, which the AMF route
    // answers with 404.
    static const QHash<QString, QString> table{{"galdrun", "Galdrun"},
                                               {"authenticatie", "AuthenticatieService"},
                                               {"competenties", "CompetentiesService"},
                                               {"oefenmomenten", "OefenmomentenService"},
                                               {"media", "MediaService"},
                                               {"object", "ObjectService"},
                                               {"personeel", "PersoneelService"}};
    return table;
}

// A file that cannot be read and an empty one look alike: both give an empty array. loadSql()
// treats that as an error, resetFiles() keeps it as an empty file.
QByteArray readResource(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QHttpServerResponse answer(const QByteArray &mime, const QByteArray &body, int status)
{
    // The cast lets a scripted status through as a plain number, including one the enum has no
    // name for.
    return QHttpServerResponse(mime, body, QHttpServerResponse::StatusCode(status));
}

// Writes an answer with its header and body in one segment. Qt's HTTP server hands a large
// body to the socket apart from its header, and on a low-delay socket the two go out as two
// segments: the client wakes for the header alone and once more for the body. Held back (corked)
// while the socket writes both, they leave together.
void writeWhole(const QHttpServerResponse &response, QHttpServerResponder &&responder)
{
#ifdef Q_OS_LINUX
    // Taken before the write, because the responder is moved away by it. The QPointer turns null
    // if the socket is deleted in the meantime.
    const QPointer<QTcpSocket> socket = responder.socket();
    const auto cork = [&socket](int on) {
        if (socket && socket->socketDescriptor() >= 0)
            setsockopt(int(socket->socketDescriptor()), IPPROTO_TCP, TCP_CORK, &on, sizeof on);
    };
    cork(1);
    response.write(std::move(responder));
    // Hands Qt's own buffer to the kernel while the socket is still corked. Without it the cork
    // could come off before the body got there, and the header would leave alone again.
    if (socket)
        socket->flush();
    // Taking the cork off sends what is waiting at once, a last partial segment included.
    cork(0);
#else
    response.write(std::move(responder));
#endif
}

// A scripted delay holds an answer back without blocking anything: the route takes the
// responder, and a timer on the back-end's own event loop writes the answer, so other requests
// go on meanwhile. It writes only to a socket that still lives and is connected; a client that
// hung up during the delay gets nothing. (A future's answer would be written by Qt 6.4's HTTP
// server to the socket as it was when the request came, deleted or not.)
void answerAfter(QObject *context, int ms, QHttpServerResponder &&responder,
                 QHttpServerResponse &&response)
{
    // Responder and response can be moved but not copied; the shared pointer gives the timer's
    // lambda something it can copy and keeps both alive until the timer fires.
    auto held = std::make_shared<std::pair<QHttpServerResponder, QHttpServerResponse>>(
        std::move(responder), std::move(response));
    const QPointer<QTcpSocket> socket = held->first.socket();
    // The context object ties the timer to the back-end: once that is destroyed, the lambda no
    // longer runs.
    QTimer::singleShot(ms, context, [held, socket] {
        if (socket && socket->state() == QAbstractSocket::ConnectedState)
            writeWhole(held->second, std::move(held->first));
    });
}

// The listening socket of the back-end: it frames each request's headers and body before the
// HTTP server reads them, refusing oversized headers and bodies and chunked bodies (no client of
// ours sends one), and drops a connection that stays idle (a half-sent request included) for
// longer than the idle limit. A connection waiting for its answer is not idle.
class GuardedTcpServer : public QTcpServer
{
public:
    explicit GuardedTcpServer(KelvoranBackend *backend) : m_backend(backend) {}

protected:
    // Sets up each accepted connection with its framing and idle timer before handing it to the
    // HTTP server through addPendingConnection(). Qt calls slots in the order they were connected,
    // so the framing must be connected first to see the bytes before they are read away.
    void incomingConnection(qintptr handle) override
    {
        auto *socket = new QTcpSocket(this);
        if (!socket->setSocketDescriptor(handle)) {
            // Nobody knows this socket yet, so it is deleted here and the connection ends without
            // a request.
            delete socket;
            return;
        }
        // The HTTP server writes an answer's header and its body apart. Without the low-delay
        // option the body's last segment waits for the client's acknowledgement of the header,
        // which the client delays (some 40 ms): every answer of a few tens of KB would stall.
        socket->setSocketOption(QAbstractSocket::LowDelayOption, 1);
        // Where the connection stands between two arrivals: head gathers bytes until the blank
        // line that ends the headers, bodyLeft counts the body bytes still to come, and inBody
        // tells which of the two the next byte belongs to.
        struct Framing
        {
            QByteArray head;
            qint64 bodyLeft = 0;
            bool inBody = false;
        };
        // Shared with the lambda below, so the state lasts as long as the connection and not just
        // for this call.
        auto framing = std::make_shared<Framing>();
        auto *idle = new QTimer(socket);
        idle->setSingleShot(true);
        // Read once per connection: a changed limit counts for connections accepted afterwards.
        idle->setInterval(m_backend->idleTimeout());
        connect(idle, &QTimer::timeout, socket, [socket] { socket->abort(); });
        idle->start();
        // Connected before the HTTP server's own reading, so it sees the bytes first.
        connect(socket, &QTcpSocket::readyRead, socket, [this, socket, framing, idle] {
            idle->start();
            // peek() leaves the bytes in the socket, where the HTTP server reads them after this
            // slot.
            QByteArray data = socket->peek(socket->bytesAvailable());
            // One arrival may hold headers and body, or the end of one request and the start of
            // the next, so the loop goes on until its copy of the bytes is used up.
            while (!data.isEmpty()) {
                if (framing->inBody) {
                    // Takes no more than belongs to this body: with 200 bytes left and 300
                    // arrived, 200 are counted off and the other 100 start the next request's
                    // headers.
                    const qint64 n = qMin<qint64>(framing->bodyLeft, data.size());
                    framing->bodyLeft -= n;
                    data.remove(0, n);
                    if (framing->bodyLeft == 0) {
                        framing->inBody = false;
                        idle->stop(); // a whole request: its answer is awaited
                    }
                    continue;
                }
                // Added to what came before and searched as a whole, because the blank line may be
                // split over two arrivals.
                framing->head += data;
                data.clear();
                const qsizetype end = framing->head.indexOf("\r\n\r\n");
                // Too long whether its end is still to come or came in the same segment.
                if ((end < 0 ? framing->head.size() : end) > KelvoranBackend::MaxHeaderBytes)
                    return refuse(socket, 431, "Request Header Fields Too Large");
                if (end < 0)
                    return;
                // Header names may come in any letter case. Just this copy is lowered; the HTTP
                // server still gets the bytes as sent.
                const QByteArray head = framing->head.left(end).toLower();
                // The 4 skips the blank line's own bytes; what follows is body or the next request
                // and goes round the loop again.
                data = framing->head.mid(end + 4);
                framing->head.clear();
                qint64 length = 0;
                for (const QByteArray &line : head.split('\n')) {
                    if (line.startsWith("transfer-encoding:"))
                        return refuse(socket, 501, "Not Implemented");
                    if (line.startsWith("content-length:")) {
                        bool ok = false;
                        // The 15 is the length of "content-length:". Splitting at the line feed
                        // leaves a carriage return at the end, which trimmed() removes before the
                        // conversion; a text that is no number, or a negative one, is refused.
                        length = line.mid(15).trimmed().toLongLong(&ok);
                        if (!ok || length < 0)
                            return refuse(socket, 400, "Bad Request");
                    }
                }
                // Judged by the announced length, so a large body is refused before it has been
                // received.
                if (length > KelvoranBackend::MaxBodyBytes)
                    return refuse(socket, 413, "Payload Too Large");
                framing->bodyLeft = length;
                // Without a body the request is complete at its blank line, so the idle timer
                // stops at once, as it does at the end of a body.
                framing->inBody = length > 0;
                if (!framing->inBody)
                    idle->stop();
            }
        });
        // The timer stands still while an answer is awaited. Written bytes start it again, so a
        // connection kept open after its answer is dropped when no further request comes.
        connect(socket, &QTcpSocket::bytesWritten, idle, [idle] { idle->start(); });
        connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        addPendingConnection(socket);
    }

private:
    // Answers on the socket itself, without the HTTP server. The order matters: abort() throws
    // away what is still in the write buffer, so flush() must come first for the client to have a
    // chance of seeing the status.
    static void refuse(QTcpSocket *socket, int status, const char *reason)
    {
        qWarning("backend: request refused: %d %s", status, reason);
        socket->write(QByteArray("HTTP/1.1 ") + QByteArray::number(status) + ' ' + reason
                      + "\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
        socket->flush();
        socket->abort();
    }

    KelvoranBackend *m_backend;
};

QString key(const QString &service, const QString &operation)
{
    // One text such as "CompetentiesService/getUsersInfo" serves as key in the fault, delay and
    // answer tables. With "*" as the service it stands for the operation on whichever service is
    // called.
    return service + QLatin1Char('/') + operation;
}

// A text of the request that goes back in an answer (its ids): a text of modest length, or "".
QString shortText(const Value &v)
{
    return v.isString() && v.toString().size() <= 256 ? v.toString() : QString();
}

// An AMF request is sent by our clients as application/x-amf, a type a web page cannot post to
// another site without asking first (and the back-end answers no such question).
bool isAmfContentType(const QByteArray &contentType)
{
    // Parameters after the semicolon and letter case do not count: "Application/X-AMF;
    // charset=utf-8" passes. A missing header gives an empty text and fails.
    return contentType.split(';').first().trimmed().toLower() == "application/x-amf";
}

// The operations handleAmf() counts against the number of login attempts allowed in one request.
const QStringList LoginOperations{"loginAsUser", "loginWithUserDevice", "loginWithTicket"};

// The walk of KelvoranBackend::walkCost: depth first, every place a shared part appears walked
// again, a cycle cut where it closes; it stops as soon as the limit is spent.
class CostWalk
{
public:
    // m_left counts down from the limit, so spent() needs the same limit again to give the cost.
    // It means something after a walk() that returned true.
    explicit CostWalk(qsizetype limit) : m_left(limit) {}
    qsizetype spent(qsizetype limit) const { return limit - m_left; }

    // Returns false as soon as the limit does not suffice and then unwinds at once, leaving m_path
    // as it stood; one object is therefore good for one walk.
    bool walk(const Value &v)
    {
        // Paid for each value before looking inside it, so nulls, numbers and empty lists have a
        // cost too and a long list of nothing still uses up the limit.
        if (!take(KelvoranBackend::WalkValueCost))
            return false;
        switch (v.type()) {
        case Value::Type::String:
            // Two per character, the size of a UTF-16 unit: a text of 10 characters costs
            // WalkValueCost + 20.
            return take(2 * v.toString().size());
        case Value::Type::Bytes:
            return take(v.toBytes().size());
        case Value::Type::List: {
            const List list = v.toList();
            // A list is recognised by its address, and the path holds just the lists and records
            // now open. One that contains itself is paid once more and not entered again; one that
            // appears three times side by side is walked three times, as a handler would do.
            if (m_path.contains(list.data()))
                return true;
            m_path.append(list.data());
            for (int i = 0, n = list.length(); i < n; ++i)
                if (!walk(list.at(i)))
                    return false;
            m_path.removeLast();
            return true;
        }
        case Value::Type::Record: {
            const Record record = v.toRecord();
            if (m_path.contains(record.data()))
                return true;
            m_path.append(record.data());
            // The key is paid before its value is walked, so a record with very long names runs
            // out without its values being touched.
            for (const QString &k : record.keys())
                if (!take(2 * k.size()) || !walk(record.value(k)))
                    return false;
            m_path.removeLast();
            return true;
        }
        default:
            return true;
        }
    }

private:
    bool take(qsizetype n)
    {
        // Compared before subtracting, so m_left cannot drop below zero. A cost equal to what is
        // left still fits.
        if (n > m_left)
            return false;
        m_left -= n;
        return true;
    }
    qsizetype m_left;
    QList<const void *> m_path; // the lists and records being walked, to cut cycles
};

// One budget for a whole request (KelvoranBackend::requestWalkBudget): each body is charged what
// walking it costs; a body that does not fit spends the rest, so every later body is refused too.
class RequestBudget
{
public:
    // The budget grows out of the size of the request's bytes, not out of what they unfold to.
    explicit RequestBudget(qsizetype bodyBytes)
        : m_left(KelvoranBackend::requestWalkBudget(bodyBytes))
    {}
    bool charge(const Value &v)
    {
        // What is left is the limit of the next walk. With 1000 left, a value costing 400 leaves
        // 600; one costing 700 then does not fit, walkCost() gives -1 and the budget drops to 0.
        const qsizetype cost = KelvoranBackend::walkCost(v, m_left);
        m_left = cost < 0 ? 0 : m_left - cost;
        return cost >= 0;
    }

private:
    qsizetype m_left;
};

} // namespace

KelvoranBackend::KelvoranBackend(QObject *parent) : QObject(parent)
{
    // The data files are compiled in as a Qt resource; this call makes sure they are registered
    // before resetFiles() below reads them.
    Q_INIT_RESOURCE(backenddata);
    // Qt keeps database connections by name for the whole process, and adding a name again
    // replaces the old connection. A unique name lets several back-ends run side by side.
    m_connection =
        QStringLiteral("kelvoran-backend-%1").arg(QUuid::createUuid().toString(QUuid::Id128));
    // Four 32-bit numbers from the system's generator make 16 bytes, written as 32 hex digits. A
    // caller of /_control must send exactly this text, and each back-end object has its own.
    quint32 random[4];
    QRandomGenerator::system()->fillRange(random);
    m_controlToken = QByteArray(reinterpret_cast<const char *>(random), sizeof random).toHex();
    resetFiles();
}

// The server goes first, so no request can reach the database while it is being closed.
KelvoranBackend::~KelvoranBackend()
{
    m_server.reset();
    {
        // The handle lives in its own block because removeDatabase() needs the connection to be
        // out of use. The false asks for the connection without opening it.
        QSqlDatabase db = QSqlDatabase::database(m_connection, false);
        if (db.isOpen())
            db.close();
    }
    QSqlDatabase::removeDatabase(m_connection);
}

QSqlDatabase KelvoranBackend::database() const
{
    return QSqlDatabase::database(m_connection, false);
}

// The port is known once start() is listening: when start() is given port 0 the system chooses
// one, and an address asked for earlier would not name it.
QUrl KelvoranBackend::baseUrl() const
{
    return QUrl(QStringLiteral("http://127.0.0.1:%1/").arg(m_port));
}

QUrl KelvoranBackend::configUrl() const
{
    return baseUrl().resolved(QUrl(QStringLiteral("apps/")));
}

QUrl KelvoranBackend::serviceBase(const QString &server) const
{
    // The closing slash matters: QUrl::resolved() replaces whatever follows the last slash, so
    // without it the folder itself would be lost when a client resolves an endpoint against this
    // address.
    return baseUrl().resolved(QUrl(QStringLiteral("services/%1/").arg(server)));
}

// Runs one file as one transaction: a failing statement takes back that whole file, while files
// loaded before it stay. error must not be null here, as it is written without a check.
bool KelvoranBackend::loadSql(const QString &path, QString *error)
{
    const QByteArray text = readResource(path);
    if (text.isEmpty()) {
        *error = QStringLiteral("Cannot read the sample data %1").arg(path);
        return false;
    }
    QSqlDatabase db = database();
    QSqlQuery q(db);
    db.transaction();
    // Our own data file: one statement per line ending in ";", comments start with "--".
    QString statement;
    for (const QString &line : QString::fromUtf8(text).split(QLatin1Char('\n'))) {
        if (line.trimmed().startsWith(QLatin1String("--")) || line.trimmed().isEmpty())
            continue;
        // Puts back the line break that the splitting removed, so a statement over several lines
        // stays separated where its lines were.
        statement += line + QLatin1Char('\n');
        // A semicolon counts as the end just when it is the last thing on its line; one in the
        // middle of a text value does no harm. A value over several lines may therefore have no
        // line ending in one.
        if (line.trimmed().endsWith(QLatin1Char(';'))) {
            if (!q.exec(statement)) {
                *error = QStringLiteral("Sample data %1: %2").arg(path, q.lastError().text());
                db.rollback();
                return false;
            }
            statement.clear();
        }
    }
    db.commit();
    return true;
}

// The stages run in order, and each needs text to be still empty: database file, database and
// data, then the server. The first failure fills text, the later stages are passed over, and the
// text goes to the caller, who may pass a null error to ignore it.
bool KelvoranBackend::start(quint16 port, const QString &dataFile, const QString &dbFile,
                            QString *error)
{
    QString text;
    if (!dbFile.isEmpty()) {
        // The file holds tickets: readable by the user only, from its first byte.
        QFile file(dbFile);
        // ReadWrite makes a missing file and leaves the content of an existing one alone. The
        // permissions are set before SQLite opens it and writes anything.
        if (!file.open(QIODevice::ReadWrite)
            || !file.setPermissions(QFile::ReadOwner | QFile::WriteOwner))
            text = QStringLiteral("Cannot make the database file %1: %2")
                       .arg(dbFile, file.errorString());
    }
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_connection);
    db.setDatabaseName(dbFile.isEmpty() ? QStringLiteral(":memory:") : dbFile);
    // With the file refused the database is not opened at all, and the first message is kept.
    if (!text.isEmpty()) {
    } else if (!db.open()) {
        text = QStringLiteral("Cannot open the database: %1").arg(db.lastError().text());
    } else {
        QSqlQuery q(db);
        // A database of an earlier run keeps its schema and data: only a new one gets them.
        q.exec(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type = 'table'"));
        // Must be asked before the CREATE TABLE statements below, after which no database would
        // look new. One in memory starts without tables, so it is filled at each start.
        const bool fresh = q.next() && q.value(0).toInt() == 0;
        q.exec(QStringLiteral("CREATE TABLE IF NOT EXISTS tickets (ticket TEXT PRIMARY KEY, "
                              "user_id INTEGER, license_id INTEGER, expired INTEGER DEFAULT 0)"));
        q.exec(QStringLiteral(
            "CREATE TABLE IF NOT EXISTS sso_tickets (ticket TEXT PRIMARY KEY, user_id INTEGER)"));
        for (const QString &kind : StoreKinds)
            q.exec(QStringLiteral("CREATE TABLE IF NOT EXISTS %1 (id INTEGER PRIMARY KEY "
                                  "AUTOINCREMENT, user_id INTEGER, operation TEXT, data TEXT)")
                       .arg(kind));
        // The bundled set is one file per area, loaded in order; a given data file replaces it.
        const QStringList files = dataFile.isEmpty() ? sampleDataFiles() : QStringList{dataFile};
        // Stops at the first file that fails, because a later one may build on its rows and would
        // overwrite the message.
        for (const QString &file : files)
            if (fresh && !loadSql(file, &text))
                break;
    }
    if (text.isEmpty()) {
        // Routes are registered before the socket listens, so the first request already finds
        // them.
        m_server = std::make_unique<QHttpServer>();
        route();
        auto *tcp = new GuardedTcpServer(this);
        // As a child of the HTTP server it is deleted along with it, and its connections, which
        // are its own children, go too.
        tcp->setParent(m_server.get());
        // LocalHost keeps the port out of reach of other machines.
        if (tcp->listen(QHostAddress::LocalHost, port)) {
            // bind() expects a socket that is already listening, hence after listen().
            m_server->bind(tcp);
            m_port = tcp->serverPort();
        } else {
            text = QStringLiteral("Cannot listen on 127.0.0.1:%1").arg(port);
        }
    }
    if (error)
        *error = text;
    return text.isEmpty();
}

// ---- files -----------------------------------------------------------------------------------

void KelvoranBackend::resetFiles()
{
    m_files.clear();
    m_fileErrors.clear();
    m_files.insert(QStringLiteral("apps/kelvoran.xml"),
                   readResource(QStringLiteral(":/backend/apps/kelvoran.xml")));
    m_files.insert(QStringLiteral("apps/servers.xml"),
                   readResource(QStringLiteral(":/backend/apps/servers.xml")));
    // One source is served under both status names; a test can still replace either of them by
    // itself with setFile().
    const QByteArray status = readResource(QStringLiteral(":/backend/status/status.xml"));
    m_files.insert(QStringLiteral("status/oefen.xml"), status);
    m_files.insert(QStringLiteral("status/acceptatie.xml"), status);
}

void KelvoranBackend::setFile(const QString &path, const QByteArray &content)
{
    // The path has no leading slash, as the routes look up "apps/" or "status/" plus the name. The
    // content goes through substitute() when served, so placeholders work in it too.
    m_files.insert(path, content);
}
QByteArray KelvoranBackend::file(const QString &path) const
{
    return m_files.value(path);
}

// The error covers the stored file without removing it, so 0 brings the old content back. It may
// also be set for a path that has no file.
void KelvoranBackend::setFileError(const QString &path, int httpStatus)
{
    if (httpStatus == 0)
        m_fileErrors.remove(path);
    else
        m_fileErrors.insert(path, httpStatus);
}

void KelvoranBackend::setMaintenance(const QDateTime &begin, const QDateTime &end)
{
    // Takes effect at the next fetch of a file with the {{UPDATE}} placeholder; nothing stored is
    // rewritten.
    m_maintBegin = begin;
    m_maintEnd = end;
}

void KelvoranBackend::clearMaintenance()
{
    m_maintBegin = m_maintEnd = QDateTime();
}

// Fills the placeholders at the time of serving, because the port and the maintenance times are
// not known when the files are loaded. A valid begin decides whether there is an update block;
// without one the placeholder becomes empty. Both times are written in local time.
QString KelvoranBackend::substitute(const QByteArray &text) const
{
    QString s = QString::fromUtf8(text);
    s.replace(QLatin1String("{{BASE}}"), baseUrl().toString());
    s.replace(QLatin1String("{{PORT}}"), QString::number(m_port));
    QString update;
    if (m_maintBegin.isValid()) {
        const QString mask = QStringLiteral("yyyy-MM-dd HH:mm:ss");
        update =
            QStringLiteral("<update><begin_date>%1</begin_date><end_date>%2</end_date></update>")
                .arg(m_maintBegin.toLocalTime().toString(mask),
                     m_maintEnd.toLocalTime().toString(mask));
    }
    s.replace(QLatin1String("{{UPDATE}}"), update);
    return s;
}

// ---- scripting -------------------------------------------------------------------------------

void KelvoranBackend::setFault(const QString &service, const QString &operation,
                               const QString &code, const QString &string, const QString &detail,
                               int times)
{
    // A positive number of times counts down and the entry goes at zero; -1 keeps the fault until
    // it is replaced or the script is cleared. The newest fault for the same service and operation
    // replaces the earlier one.
    m_faults.insert(key(service, operation), {code, string, detail, times});
}

// Packs the four parts as JSON into the fault's string, under the code Server.Error. The outer
// detail stays empty, so a client finds the detail inside the JSON text.
void KelvoranBackend::setJsonFault(const QString &service, const QString &operation,
                                   const QString &faultcode, const QString &faultactor,
                                   const QString &faultstring, const QString &detail, int times)
{
    const QJsonObject o{{"faultcode", faultcode},
                        {"faultactor", faultactor},
                        {"faultstring", faultstring},
                        {"detail", detail}};
    setFault(service, operation, QStringLiteral("Server.Error"),
             QString::fromUtf8(QJsonDocument(o).toJson(QJsonDocument::Compact)), QString(), times);
}

void KelvoranBackend::setDelay(const QString &service, const QString &operation, int ms)
{
    // Holds the whole HTTP answer back: with several bodies in one request the longest of their
    // delays counts.
    m_delays.insert(key(service, operation), ms);
}
void KelvoranBackend::setAnswer(const QString &service, const QString &operation,
                                const Value &result)
{
    // Takes the handler's place, so nothing is stored or looked up for such a call. A fault for
    // the same operation goes before it.
    m_answers.insert(key(service, operation), result);
}
// Answers instead of the AMF handling, so such a request is counted as a post but its calls do not
// get into the log.
void KelvoranBackend::setHttpStatus(const QString &service, int status)
{
    if (status == 0)
        m_httpStatus.remove(service);
    else
        m_httpStatus.insert(service, status);
}
void KelvoranBackend::setGarbage(const QString &service, bool on)
{
    // The nonsense goes out with status 200 and the AMF type, so the client gets as far as
    // decoding before it fails.
    m_garbage.insert(service, on);
}

// Ends the scripted behaviour of the services. File errors, maintenance times, tickets and the
// call log stay as they are.
void KelvoranBackend::clearScript()
{
    m_faults.clear();
    m_delays.clear();
    m_answers.clear();
    m_httpStatus.clear();
    m_garbage.clear();
}

// Forgets what was received and leaves the script in force, so a test can set a delay first and
// then start counting.
void KelvoranBackend::clearCalls()
{
    m_calls.clear();
    m_soapRequests.clear();
    m_wsdlFetches.clear();
    m_posts = 0;
}

// ---- sessions and storage --------------------------------------------------------------------

QList<Record> KelvoranBackend::query(const QString &sql, const QVariantList &params) const
{
    QSqlQuery q(database());
    q.prepare(sql);
    for (const QVariant &p : params)
        q.addBindValue(p);
    QList<Record> out;
    if (!q.exec()) {
        qWarning("backend: %s: %s", qPrintable(sql), qPrintable(q.lastError().text()));
        return out;
    }
    while (q.next()) {
        Record r;
        const QSqlRecord rec = q.record();
        for (int i = 0; i < rec.count(); ++i) {
            // An SQL NULL is made an explicit null, so the field is present in the record and not
            // an empty text or a zero.
            const QVariant v = q.value(i);
            r.set(rec.fieldName(i), v.isNull() ? Value::null() : Value::fromVariant(v));
        }
        out.append(r);
    }
    return out;
}

void KelvoranBackend::exec(const QString &sql, const QVariantList &params)
{
    QSqlQuery q(database());
    q.prepare(sql);
    for (const QVariant &p : params)
        q.addBindValue(p);
    // Within an operation handler handleAmf() catches this and answers with an AMF error; a caller
    // outside it, such as a test calling expireTicket(), gets the exception itself.
    if (!q.exec())
        throw BackendFault{QStringLiteral("Server.Processing"), QStringLiteral("Database error"),
                           q.lastError().text()};
}

// The ticket is a random id of 32 hex digits. Its expired column is left to the table's default 0,
// so it is valid from the start.
QString KelvoranBackend::newTicket(int userId, int licenseId)
{
    const QString ticket = QUuid::createUuid().toString(QUuid::Id128);
    exec(QStringLiteral("INSERT INTO tickets (ticket, user_id, license_id) VALUES (?, ?, ?)"),
         {ticket, userId, licenseId});
    return ticket;
}

void KelvoranBackend::endTicket(const QString &ticket)
{
    // The row is marked and kept; requireTicket() treats an expired ticket and an unknown one
    // alike.
    exec(QStringLiteral("UPDATE tickets SET expired = 1 WHERE ticket = ?"), {ticket});
}

void KelvoranBackend::expireTicket(const QString &ticket)
{
    endTicket(ticket);
}

void KelvoranBackend::expireAllTickets()
{
    // Sign-on tickets live in their own table and are not touched.
    exec(QStringLiteral("UPDATE tickets SET expired = 1"));
}

// An unknown user name gives an empty text and stores nothing.
QString KelvoranBackend::issueSsoTicket(const QString &userName)
{
    const QList<Record> users =
        query(QStringLiteral("SELECT id FROM users WHERE user_name = ?"), {userName});
    if (users.isEmpty())
        return QString();
    const QString ticket = QStringLiteral("SSO-") + QUuid::createUuid().toString(QUuid::Id128);
    // Without column names the values follow the order of the table's columns: ticket, then user
    // id.
    exec(QStringLiteral("INSERT INTO sso_tickets VALUES (?, ?)"),
         {ticket, users[0].value("id").toInt()});
    return ticket;
}

// The ticket is the first argument, either the text itself or a record with a "ticket" field. It
// throws instead of returning an empty session, so a handler that calls it first goes no further
// without a valid ticket.
KelvoranBackend::Session KelvoranBackend::requireTicket(const List &args) const
{
    Value t = args.at(0);
    if (t.isRecord())
        t = t["ticket"];
    const QList<Record> rows =
        query(QStringLiteral("SELECT user_id, license_id, expired FROM tickets WHERE ticket = ?"),
              {t.toString()});
    // The order counts: rows must be known to hold something before rows[0] is read. A number
    // whose text happened to equal a ticket is turned down by the first test.
    if (!t.isString() || rows.isEmpty() || rows[0].value("expired").toInt() != 0)
        throw BackendFault{QStringLiteral("Server.Error.Ticket"), QStringLiteral("Ticket verlopen"),
                           QStringLiteral("The session ticket is unknown or has expired")};
    return {t.toString(), rows[0].value("user_id").toInt(), rows[0].value("license_id").toInt()};
}

// Keeps the value as JSON text with the user and the operation it came from, and returns the new
// row's id. An unknown kind throws, whereas stored() answers it with an empty list.
int KelvoranBackend::store(const QString &kind, const QString &operation, int userId,
                           const Value &data)
{
    if (!StoreKinds.contains(kind))
        throw BackendFault{QStringLiteral("Server.Processing"), QStringLiteral("Unknown store"),
                           kind};
    QSqlQuery q(database());
    // The table name comes from the fixed list above, never from a request.
    q.prepare(
        QStringLiteral("INSERT INTO %1 (user_id, operation, data) VALUES (?, ?, ?)").arg(kind));
    q.addBindValue(userId);
    q.addBindValue(operation);
    q.addBindValue(QString::fromUtf8(data.toJsonText()));
    if (!q.exec())
        throw BackendFault{QStringLiteral("Server.Processing"), QStringLiteral("Database error"),
                           q.lastError().text()};
    return q.lastInsertId().toInt();
}

// Rows come oldest first, with data turned back from JSON text into a value.
QList<Record> KelvoranBackend::stored(const QString &kind) const
{
    if (!StoreKinds.contains(kind))
        return {};
    QList<Record> rows =
        query(QStringLiteral("SELECT id, user_id, operation, data FROM %1 ORDER BY id").arg(kind));
    for (Record &r : rows)
        r.set("data", Value::fromJsonText(r.value("data").toString().toUtf8()));
    return rows;
}

// ---- HTTP ------------------------------------------------------------------------------------

qsizetype KelvoranBackend::walkCost(const Value &v, qsizetype limit)
{
    // The decoder bounds how deep a request nests, so this recursion stays shallow.
    CostWalk walk(limit);
    // A value that costs exactly the limit still fits; -1 says that it costs more, without saying
    // how much.
    return walk.walk(v) ? walk.spent(limit) : -1;
}

QString KelvoranBackend::serviceForEndpoint(const QString &endpoint) const
{
    return endpointServices().value(endpoint);
}

void KelvoranBackend::route()
{
    // A scripted error goes before the question whether the file exists, so an error can be shown
    // for either case. The lookup is in the table of files in memory, not on disk.
    auto serveFile = [this](const QString &path) {
        if (m_fileErrors.contains(path))
            return answer("text/plain", "Niet beschikbaar", m_fileErrors.value(path));
        if (!m_files.contains(path))
            return answer("text/plain", "Niet gevonden", 404);
        return answer("text/xml; charset=utf-8", substitute(m_files.value(path)).toUtf8(), 200);
    };
    m_server->route(
        QStringLiteral("/apps/<arg>"), QHttpServerRequest::Method::Get,
        [serveFile](const QString &name) { return serveFile(QStringLiteral("apps/") + name); });
    m_server->route(
        QStringLiteral("/status/<arg>"), QHttpServerRequest::Method::Get,
        [serveFile](const QString &name) { return serveFile(QStringLiteral("status/") + name); });
    m_server->route(
        QStringLiteral("/media/<arg>"), QHttpServerRequest::Method::Get, [this](const QString &) {
            // Each name gets this same short text, so a media link in the sample data needs no
            // file behind it.
            return answer("application/pdf", "%PDF-1.4\n% Kelvoran voorbeeld\n%%EOF\n", 200);
        });
    m_server->route(QStringLiteral("/documents/<arg>"), QHttpServerRequest::Method::Get,
                    [this](const QString &name) {
                        QByteArray mime;
                        const QByteArray document = backendops::sampleDocument(name, &mime);
                        if (document.isEmpty())
                            return answer("text/plain", "Niet gevonden", 404);
                        return answer(mime, document, 200);
                    });
    m_server->route(QStringLiteral("/photos/<arg>"), QHttpServerRequest::Method::Get,
                    [this](const QString &name) {
                        const QByteArray photo = backendops::personPhoto(*this, name);
                        if (photo.isEmpty())
                            return answer("text/plain", "Niet gevonden", 404);
                        return answer("image/svg+xml", photo, 200);
                    });
    // HEAD answers as GET does, without the body (the reachability monitor asks with HEAD).
    const auto headOfFile = [this](const QString &path) {
        // The same order as serveFile: a scripted error decides the status even for a file that
        // exists, so the monitor sees the outage that GET would meet.
        const bool served = m_files.contains(path) && !m_fileErrors.contains(path);
        const int status = m_fileErrors.contains(path) ? m_fileErrors.value(path)
            : served                                   ? 200
                                                       : 404;
        return answer(served ? "text/xml; charset=utf-8" : "text/plain", QByteArray(), status);
    };
    m_server->route(
        QStringLiteral("/apps/<arg>"), QHttpServerRequest::Method::Head,
        [headOfFile](const QString &name) { return headOfFile(QStringLiteral("apps/") + name); });
    m_server->route(
        QStringLiteral("/status/<arg>"), QHttpServerRequest::Method::Head,
        [headOfFile](const QString &name) { return headOfFile(QStringLiteral("status/") + name); });
    m_server->route(
        QStringLiteral("/media/<arg>"), QHttpServerRequest::Method::Head,
        [this](const QString &) { return answer("application/pdf", QByteArray(), 200); });
    m_server->route(QStringLiteral("/documents/<arg>"), QHttpServerRequest::Method::Head,
                    [](const QString &name) {
                        QByteArray mime;
                        const bool found = !backendops::sampleDocument(name, &mime).isEmpty();
                        return answer(found ? mime : QByteArray("text/plain"), QByteArray(),
                                      found ? 200 : 404);
                    });
    m_server->route(QStringLiteral("/photos/<arg>"), QHttpServerRequest::Method::Head,
                    [this](const QString &name) {
                        const bool found = !backendops::personPhoto(*this, name).isEmpty();
                        return answer(found ? "image/svg+xml" : "text/plain", QByteArray(),
                                      found ? 200 : 404);
                    });
    // Takes the responder instead of returning a response, because a delayed answer is written
    // after this function has ended. The checks go from cheap to costly: endpoint, content type,
    // scripted HTTP status, garbage, and then decoding.
    m_server->route(
        QStringLiteral("/services/<arg>/<arg>/amf.php"), QHttpServerRequest::Method::Post,
        [this](const QString &server, const QString &endpoint, const QHttpServerRequest &request,
               QHttpServerResponder &&responder) {
            const QString service = serviceForEndpoint(endpoint);
            if (service.isEmpty())
                return answer("text/plain", "Niet gevonden", 404).write(std::move(responder));
            if (!isAmfContentType(request.value("Content-Type"))) {
                qWarning("backend: AMF request refused: content type \"%s\"",
                         request.value("Content-Type").left(100).constData());
                return answer("text/plain", "Alleen application/x-amf", 415)
                    .write(std::move(responder));
            }
            // Counted after the refusals and before the scripted failures, so a test can see that
            // a request arrived although it was answered with an error status.
            ++m_posts;
            if (m_httpStatus.contains(service))
                return answer("text/plain", "Interne fout", m_httpStatus.value(service))
                    .write(std::move(responder));
            if (m_garbage.value(service))
                return answer("application/x-amf", "<html>geen amf</html>", 200)
                    .write(std::move(responder));
            // handleAmf() raises the delay for scripted operations and sets 400 when the packet
            // cannot be decoded; the body is then a plain text and is labelled as such.
            int delay = 0, status = 200;
            const QByteArray body = handleAmf(server, service, request.body(), &delay, &status);
            QHttpServerResponse response =
                answer(status == 200 ? "application/x-amf" : "text/plain", body, status);
            if (delay <= 0)
                return writeWhole(response, std::move(responder));
            answerAfter(this, delay, std::move(responder), std::move(response));
        });
    m_server->route(
        QStringLiteral("/_control"), QHttpServerRequest::Method::Post,
        [this](const QHttpServerRequest &request) {
            QString why;
            if (!controlAllowed(request, &why)) {
                qWarning("backend: /_control refused: %s", qPrintable(why));
                return answer("text/plain", why.toUtf8(), 403);
            }
            QJsonParseError pe;
            // A body that is no JSON object gives an empty one, so its action is empty and it ends
            // at "unknown action" with status 400.
            const QJsonObject o = QJsonDocument::fromJson(request.body(), &pe).object();
            const QString action = o.value("action").toString();
            // Without a service the entry is kept under "*", which handleAmf() tries for faults,
            // delays and answers after the exact service. The HTTP status is looked up by the
            // exact name.
            const QString service = o.value("service").toString(QStringLiteral("*"));
            const QString operation = o.value("operation").toString();
            // Every scripted number is checked before it is used.
            const auto inRange = [&o](const char *name, int low, int high, int fallback) {
                const QJsonValue v = o.value(QLatin1String(name));
                if (v.isUndefined())
                    return fallback >= low && fallback <= high;
                return v.isDouble() && v.toDouble() == double(v.toInt()) && v.toInt() >= low
                    && v.toInt() <= high;
            };
            const auto bad = [this](const QString &text) {
                return answer("text/plain", text.toUtf8(), 400);
            };
            if (action == "fault") {
                if (!inRange("times", -1, 1000000, -1))
                    return bad(QStringLiteral("times must be -1 or 1..1000000"));
                setFault(service, operation, o.value("code").toString(),
                         o.value("string").toString(), o.value("detail").toString(),
                         o.value("times").toInt(-1));
            } else if (action == "delay") {
                if (!inRange("ms", 0, MaxDelayMs, -1))
                    return bad(QStringLiteral("ms must be 0..%1").arg(MaxDelayMs));
                setDelay(service, operation, o.value("ms").toInt());
            } else if (action == "answer") {
                setAnswer(service, operation, Value::fromJson(o.value("result")));
            } else if (action == "http") {
                // Two ranges in one check: 50 lies within 0..599 but is neither 0, which clears
                // the status, nor a possible HTTP status.
                if (!inRange("status", 0, 599, -1)
                    || (o.value("status").toInt() != 0 && o.value("status").toInt() < 100))
                    return bad(QStringLiteral("status must be 0 or 100..599"));
                setHttpStatus(service, o.value("status").toInt());
            } else if (action == "maintenance") {
                const QDateTime begin =
                    QDateTime::fromString(o.value("begin").toString(), Qt::ISODate);
                const QDateTime end = QDateTime::fromString(o.value("end").toString(), Qt::ISODate);
                // An end equal to the begin is accepted; an unreadable date is refused before
                // anything is changed.
                if (!begin.isValid() || !end.isValid() || end < begin)
                    return bad(QStringLiteral("begin and end must be ISO dates, begin first"));
                setMaintenance(begin, end);
            } else if (action == "clearMaintenance") {
                clearMaintenance();
            } else if (action == "expireTickets") {
                expireAllTickets();
            } else if (action == "clear") {
                clearScript();
            } else {
                return bad(QStringLiteral("unknown action"));
            }
            return answer("text/plain", "ok", 200);
        });
    routeSoap();
    routeSignOn();
}

bool KelvoranBackend::controlAllowed(const QHttpServerRequest &request, QString *why) const
{
    // Only a caller that read the token the back-end printed, not a web page in a browser: no
    // Origin but our own, no Host but our address (no rebinding of another name onto us).
    const QByteArray origin = request.value("Origin");
    const QByteArray host = request.value("Host");
    const QByteArray port = QByteArray::number(m_port);
    const QList<QByteArray> ours{"127.0.0.1:" + port, "localhost:" + port};
    if (!origin.isEmpty() && !ours.contains(origin.mid(origin.indexOf("://") + 3))) {
        *why = QStringLiteral("a foreign Origin");
        return false;
    }
    // A missing Host is empty and so refused as well; the port must be ours too.
    if (!ours.contains(host)) {
        *why = QStringLiteral("a foreign Host");
        return false;
    }
    const QByteArray token = request.value("X-Kelvoran-Control");
    if (token.size() != m_controlToken.size() || token != m_controlToken) {
        *why = QStringLiteral("no valid control token");
        return false;
    }
    return true;
}

void KelvoranBackend::logCall(const QString &service, const QString &operation,
                              const List &arguments)
{
    // What a test reads back, not the whole request: each argument as sent while the call's kept
    // arguments stay within MaxLoggedCallBytes; a larger one is kept as null.
    Call call{service, operation, List(), false};
    // Starts at the limit and shrinks with each argument. With 1000 left, an argument of 300 is
    // kept and leaves 700; one of 900 is then logged as null and marks the call as cut, and a
    // small one after it can still be kept.
    qsizetype room = MaxLoggedCallBytes;
    for (int i = 0, n = arguments.length(); i < n; ++i) {
        const qsizetype cost = walkCost(arguments.at(i), room);
        call.cut = call.cut || cost < 0;
        call.arguments.append(cost < 0 ? Value::null() : arguments.at(i));
        // An argument that did not fit comes back as -1; it is charged as the single null kept in
        // its place, so the remaining room does not grow.
        room -= qMax<qsizetype>(cost, WalkValueCost);
        room = qMax<qsizetype>(room, 0);
    }
    // The call's weight in the log is the room its arguments took plus two per character of both
    // names.
    m_calls.append(call, MaxLoggedCallBytes - room + 2 * (service.size() + operation.size()));
}

// Decodes one packet and answers its bodies one by one, in order, each with a result or an error
// of its own. One failing body does not stop the next, and the HTTP status stays 200 unless the
// packet as a whole cannot be read.
QByteArray KelvoranBackend::handleAmf(const QString &server, const QString &service,
                                      const QByteArray &body, int *delayMs, int *status)
{
    Q_UNUSED(server);
    AmfPacket in;
    QString error;
    if (!AmfPacket::decode(body, &in, &error)) {
        *status = 400;
        return error.toUtf8();
    }
    // What the bodies may make the handlers walk is bounded for the request as a whole: a body
    // of a few hundred bytes of shared lists walks out to millions of values, and a request may
    // carry hundreds of them.
    RequestBudget budget(body.size());
    // The result is not looked at because headers get no answer; a header that does not fit has
    // emptied the budget, and the bodies are then refused below.
    for (const AmfHeader &h : in.headers)
        budget.charge(h.value);
    int logins = 0;
    AmfPacket out;
    for (const AmfBody &b : in.bodies) {
        // A message normally comes as the first item of a list; a bare one is accepted as well.
        const Value v = b.value.isList() ? b.value.at(0) : b.value;
        const Record m = v.toRecord();
        // The answer names the request's message by its id; no other part of the request goes back.
        const Record frame{{"messageId", shortText(m.value("messageId"))},
                           {"destination", shortText(m.value("destination"))}};
        Record answer;
        // Comes before everything else, the log included, so a body over the budget is neither
        // logged nor handed to a handler.
        if (!budget.charge(b.value)) {
            answer = AmfMessages::error(frame, QStringLiteral("Server.Processing"),
                                        QStringLiteral("Verzoek te groot"),
                                        QStringLiteral("REQUEST_TOO_LARGE"));
        } else if (m.className() == AmfMessages::CommandMessageClass) {
            // A command message opens the conversation: it gets a new number, used as client id
            // and as DSId. The counter runs on over requests, so two clients do not get the same
            // one.
            const QString id = QStringLiteral("KLV-%1").arg(++m_clientCounter);
            answer = AmfMessages::acknowledge(frame, Value::null(), id, id);
        } else if (m.className() == AmfMessages::RemotingMessageClass
                   && m.value("operation").isString()) {
            const QString operation = m.value("operation").toString();
            const List args = m.value("body").toList();
            // Logged before faults and canned answers are considered, so a test also finds the
            // calls that were made to fail.
            logCall(service, operation, args);
            const QString dsId = shortText(m.value("headers")["DSId"]);
            const QString clientId = shortText(m.value("clientId"));
            auto scripted = [&](auto &table) {
                // The entry for this very service goes before the one under "*". If neither exists
                // the table's end() comes back, which is what the tests below look for.
                auto it = table.find(key(service, operation));
                return it != table.end() ? it : table.find(key(QStringLiteral("*"), operation));
            };
            *delayMs = qMax(*delayMs, [&] {
                // The bodies share one HTTP answer, so the longest delay wins.
                auto it = scripted(m_delays);
                return it != m_delays.end() ? *it : 0;
            }());
            auto fault = scripted(m_faults);
            auto canned = scripted(m_answers);
            // Counted over all bodies of the request and checked first, so a scripted answer does
            // not lift the limit. The counter moves for login operations alone, because && skips
            // its right side for others.
            if (LoginOperations.contains(operation) && ++logins > MaxLoginAttemptsPerRequest) {
                answer = AmfMessages::error(frame, QStringLiteral("Server.Error.Login"),
                                            QStringLiteral("Te veel inlogpogingen in één verzoek"),
                                            QStringLiteral("TOO_MANY_LOGIN_ATTEMPTS"));
            } else if (fault != m_faults.end()) {
                answer = AmfMessages::error(frame, fault->code, fault->string, fault->detail);
                // The answer is made before the entry can be erased, as it reads from that entry.
                // With times 2 the first call leaves 1, the second reaches 0 and removes the
                // fault, and the third goes to the handler.
                if (fault->times > 0 && --fault->times == 0)
                    m_faults.erase(fault);
            } else if (canned != m_answers.end()) {
                answer = AmfMessages::acknowledge(frame, *canned, clientId, dsId);
            } else {
                // value() returns a copy, which the const reference keeps alive to the end of this
                // block, so the handler found in it stays valid. A service without operations
                // gives an empty table and ends in the error below.
                const auto &ops = operations().value(service);
                const auto handler = ops.constFind(operation);
                if (handler == ops.constEnd()) {
                    answer = AmfMessages::error(frame, QStringLiteral("Server.ResourceUnavailable"),
                                                QStringLiteral("Operation %1 not found on %2")
                                                    .arg(operation.left(100), service),
                                                QString());
                } else {
                    // An exception leaves this body with an error and lets the loop go on.
                    // BackendFault brings its own code and detail; a standard exception is
                    // reported under a general code with its text.
                    try {
                        answer = AmfMessages::acknowledge(frame, (*handler)(*this, args), clientId,
                                                          dsId);
                    } catch (const BackendFault &f) {
                        answer = AmfMessages::error(frame, f.code, f.string, f.detail);
                    } catch (const std::exception &e) {
                        answer = AmfMessages::error(frame, QStringLiteral("Server.Processing"),
                                                    QString::fromUtf8(e.what()), QString());
                    }
                }
            }
        } else {
            answer = AmfMessages::error(frame, QStringLiteral("Server.Processing"),
                                        QStringLiteral("Not a Flex message"), QString());
        }
        // The response name the client sent comes back with a suffix that picks the callback: "/1"
        // becomes "/1/onResult" or "/1/onStatus". The class of the answer decides, so errors from
        // each branch above are covered.
        const bool isError = answer.className() == AmfMessages::ErrorMessageClass;
        out.bodies.append(
            {b.response + (isError ? QStringLiteral("/onStatus") : QStringLiteral("/onResult")),
             QStringLiteral("null"), answer});
    }
    return out.encode();
}
