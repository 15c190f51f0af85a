#pragma once

// A loopback HTTP server for the monitor tests: it answers at once with the set reply, or, while
// holding, keeps every request waiting until answer() is called.

#include <QList>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>

class HoldServer : public QTcpServer
{
public:
    explicit HoldServer(QObject *parent = nullptr) : QTcpServer(parent)
    {
        connect(this, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket *s = nextPendingConnection()) {
                ++connections;
                connect(s, &QTcpSocket::readyRead, s, [this, s] {
                    s->readAll();
                    if (!hold)
                        reply(s);
                    else if (!waiting.contains(s))
                        waiting << s;
                });
                connect(s, &QTcpSocket::disconnected, s, &QObject::deleteLater);
            }
        });
    }

    bool open(quint16 port = 0) { return listen(QHostAddress::LocalHost, port); }
    QString url(const QString &path = "/status.xml") const
    {
        return QStringLiteral("http://127.0.0.1:%1%2").arg(serverPort()).arg(path);
    }
    // Answers every waiting request with the current reply.
    void answer()
    {
        for (const auto &s : std::as_const(waiting))
            if (s)
                reply(s);
        waiting.clear();
    }
    // Answers the request that has waited longest.
    void answerOne()
    {
        while (!waiting.isEmpty()) {
            const QPointer<QTcpSocket> s = waiting.takeFirst();
            if (s) {
                reply(s);
                return;
            }
        }
    }

    bool hold = false;
    int status = 200;
    QByteArray body;
    int connections = 0;

private:
    void reply(QTcpSocket *s)
    {
        s->write("HTTP/1.1 " + QByteArray::number(status)
                 + " X\r\nContent-Type: text/xml\r\nContent-Length: "
                 + QByteArray::number(body.size()) + "\r\nConnection: close\r\n\r\n" + body);
        s->disconnectFromHost();
    }
    QList<QPointer<QTcpSocket>> waiting;
};
