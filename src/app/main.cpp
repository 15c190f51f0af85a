#include "kelvoran.h"

#include "runtime/appruntime.h"

#include <QGuiApplication>
#include <QQuickStyle>

int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    QGuiApplication::setApplicationName(QStringLiteral("Kelvoran"));
    QGuiApplication::setOrganizationName(QStringLiteral("Kelvoran"));
    QQuickStyle::setStyle(QStringLiteral("Basic"));

    // The launch address, when the platform hands it over on the command line.
    AppRuntime::instance()->setLaunchArguments(app.arguments().mid(1));

    Kelvoran kelvoran;
    kelvoran.start();
    return app.exec();
}
