// The yardstick for the application's start-up: a window with one Text item. It prints "shown"
// once its first frame is drawn and then waits to be ended, so that its memory can be read.

#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QQuickWindow>
#include <QTextStream>

int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    QQmlApplicationEngine engine;
    engine.loadData(R"(
        import QtQuick
        Window {
            width: 360; height: 640; visible: true
            Text { anchors.centerIn: parent; text: "Een ogenblik geduld a.u.b..." }
        })");
    if (engine.rootObjects().isEmpty())
        return 1;
    auto *window = qobject_cast<QQuickWindow *>(engine.rootObjects().constFirst());
    QObject::connect(window, &QQuickWindow::frameSwapped, &app, [] {
        QTextStream(stdout) << "shown" << Qt::endl;
    }, Qt::SingleShotConnection);
    return app.exec();
}
