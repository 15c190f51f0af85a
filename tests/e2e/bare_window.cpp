// The yardstick for the application's start-up: a window with one Text item. It prints "shown"
// once its first frame is drawn and then waits to be ended, so that its memory can be read.
//
// Given a file of requests (written by the start-to-home benchmark: the requests the application
// made on its road from start to the home view), it also sends them, one after another, the
// first before the window is made; once all are answered and the window has been shown it
// changes its text and prints "answered" when that frame is drawn ("failed: ..." when a request
// fails).

#include <QDataStream>
#include <QFile>
#include <QGuiApplication>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTextStream>

#include <functional>

namespace {

struct Request
{
    QByteArray method;
    QByteArray url;
    QByteArray contentType;
    QByteArray body;
};

QList<Request> readRequests(const QString &path)
{
    QFile file(path);
    QList<Request> out;
    if (!file.open(QIODevice::ReadOnly))
        return out;
    QDataStream in(&file);
    qint32 count = 0;
    in >> count;
    for (qint32 i = 0; i < count && in.status() == QDataStream::Ok; ++i) {
        Request r;
        in >> r.method >> r.url >> r.contentType >> r.body;
        out.append(r);
    }
    return out;
}

} // namespace

int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    const QStringList arguments = app.arguments();
    const QList<Request> requests =
        arguments.size() > 1 ? readRequests(arguments.at(1)) : QList<Request>();
    if (arguments.size() > 1 && requests.isEmpty()) {
        QTextStream(stdout) << "failed: no requests in " << arguments.at(1) << Qt::endl;
        return 1;
    }
    QNetworkAccessManager network;
    qsizetype next = 0;
    bool shown = false, finishing = false;
    QQuickWindow *window = nullptr;
    const auto allDone = [&] {
        if (requests.isEmpty() || finishing || !shown || next < requests.size() || !window)
            return;
        finishing = true;
        QObject::connect(
            window, &QQuickWindow::frameSwapped, &app,
            [] { QTextStream(stdout) << "answered" << Qt::endl; }, Qt::SingleShotConnection);
        if (auto *text = window->contentItem()->childItems().value(0))
            text->setProperty("text", QStringLiteral("Klaar"));
    };
    std::function<void()> send = [&] {
        const Request &r = requests.at(next);
        QNetworkRequest request{QUrl::fromEncoded(r.url)};
        if (!r.contentType.isEmpty())
            request.setHeader(QNetworkRequest::ContentTypeHeader, r.contentType);
        QNetworkReply *reply = network.sendCustomRequest(request, r.method, r.body);
        QObject::connect(reply, &QNetworkReply::finished, &app, [&, reply] {
            reply->deleteLater();
            if (reply->error() != QNetworkReply::NoError
                && reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt() == 0) {
                QTextStream(stdout) << "failed: " << reply->errorString() << Qt::endl;
                return;
            }
            if (++next < requests.size())
                send();
            else
                allDone();
        });
    };
    if (!requests.isEmpty())
        send();

    QQmlApplicationEngine engine;
    engine.loadData(R"(
        import QtQuick
        Window {
            width: 360; height: 640; visible: true
            Text { anchors.centerIn: parent; text: "Een ogenblik geduld a.u.b..." }
        })");
    if (engine.rootObjects().isEmpty())
        return 1;
    window = qobject_cast<QQuickWindow *>(engine.rootObjects().constFirst());
    QObject::connect(
        window, &QQuickWindow::frameSwapped, &app,
        [&] {
            QTextStream(stdout) << "shown" << Qt::endl;
            shown = true;
            allDone();
        },
        Qt::SingleShotConnection);
    return app.exec();
}
