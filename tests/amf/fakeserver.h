/*
 * Accepts connections on a local port, gathers the bytes of a request until its body is complete,
 * records the body in requests, and writes back what handler returns. A connection carries one
 * exchange, since the reply ends by closing it. It all runs on signals, so a test has to let the
 * event loop turn.
 */
#pragma once

// A minimal HTTP server on 127.0.0.1 for the client tests: every POST body goes to a handler that
// gives the status and the answer bytes.

#include <QByteArray>
#include <QList>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

#include <functional>

class FakeServer : public QObject
{
public:
    struct Answer
    {
        int status = 200;
        QByteArray body;
        int delayMs = 0;
    };
    std::function<Answer(const QByteArray &request)> handler;
    QList<QByteArray> requests;

    FakeServer()
    {
        // Port 0 lets the system pick a free one; port() tells which.
        m_server.listen(QHostAddress::LocalHost, 0);
        connect(&m_server, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket *s = m_server.nextPendingConnection())
                connect(s, &QTcpSocket::readyRead, this, [this, s] { read(s); });
        });
    }
    quint16 port() const { return m_server.serverPort(); }

private:
    void read(QTcpSocket *s)
    {
        // A request may arrive in pieces, so what came before is kept on the socket itself and
        // read() starts over with the longer buffer.
        QByteArray buf = s->property("buf").toByteArray() + s->readAll();
        s->setProperty("buf", buf);
        const int end = buf.indexOf("\r\n\r\n");
        if (end < 0)
            return;
        int length = 0;
        for (const QByteArray &line : buf.left(end).split('\n'))
            if (line.toLower().startsWith("content-length:"))
                length = line.mid(15).trimmed().toInt();
        // With the blank line at 100 and a length of 20, this waits for 124 bytes.
        if (buf.size() < end + 4 + length)
            return;
        const QByteArray body = buf.mid(end + 4, length);
        requests.append(body);
        const Answer a = handler ? handler(body) : Answer{};
        auto reply = [s, a] {
            s->write("HTTP/1.1 " + QByteArray::number(a.status)
                     + " X\r\nContent-Type: application/x-amf\r\n"
                       "Connection: close\r\nContent-Length: "
                     + QByteArray::number(a.body.size()) + "\r\n\r\n" + a.body);
            s->disconnectFromHost();
        };
        // The socket is the timer's context: if it is destroyed first, the delayed reply is
        // dropped.
        if (a.delayMs > 0)
            QTimer::singleShot(a.delayMs, s, reply);
        else
            reply();
    }
    QTcpServer m_server;
};
