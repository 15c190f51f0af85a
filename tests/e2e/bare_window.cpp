// A bare Qt Quick window: the yardstick for the application's start-up time. It prints "shown"
// once its first frame is on screen, then quits.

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
        import QtQuick.Controls
        ApplicationWindow {
            width: 360; height: 640; visible: true
            header: ToolBar { Label { anchors.centerIn: parent; text: "Aanmelden" } }
            Label { anchors.centerIn: parent; text: "Een ogenblik geduld a.u.b..." }
        })");
    if (engine.rootObjects().isEmpty())
        return 1;
    auto *window = qobject_cast<QQuickWindow *>(engine.rootObjects().constFirst());
    QObject::connect(window, &QQuickWindow::frameSwapped, &app, [] {
        QTextStream(stdout) << "shown" << Qt::endl;
        QCoreApplication::quit();
    }, Qt::SingleShotConnection);
    return app.exec();
}
