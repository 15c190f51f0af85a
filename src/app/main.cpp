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

    // The launch address, when the platform hands it over on the command line. A launch while
    // the application already runs goes to the running one.
    AppRuntime::instance()->setLaunchArguments(app.arguments().mid(1));
    if (!AppRuntime::instance()->claimSingleInstance())
        return 0;

    Kelvoran kelvoran;
    kelvoran.start();
    return app.exec();
}
