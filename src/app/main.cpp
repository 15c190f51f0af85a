#include "kelvoran.h"

#include <QGuiApplication>
#include <QQuickStyle>

int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    QGuiApplication::setApplicationName(QStringLiteral("Kelvoran"));
    QGuiApplication::setOrganizationName(QStringLiteral("Kelvoran"));
    QQuickStyle::setStyle(QStringLiteral("Basic"));

    Kelvoran kelvoran;
    kelvoran.start();
    return app.exec();
}
