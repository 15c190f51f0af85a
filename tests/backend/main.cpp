// kelvoran-backend --port P [--data FILE] [--db FILE]: the local back-end on 127.0.0.1.

#include "kelvoranbackend.h"

#include <QCommandLineParser>
#include <QGuiApplication>
#include <QTextStream>

int main(int argc, char **argv)
{
    // The back-end draws its pictures (server logos, photos) with fonts, which need a GUI
    // application; it never shows a window, so it runs on the offscreen platform.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("The local Kelvoran back-end for tests and the demo."));
    parser.addHelpOption();
    parser.addOption({QStringLiteral("port"), QStringLiteral("Port on 127.0.0.1 (0: a free port)."),
                      QStringLiteral("port"), QStringLiteral("0")});
    parser.addOption({QStringLiteral("data"), QStringLiteral("SQL file with the sample data."),
                      QStringLiteral("file")});
    parser.addOption(
        {QStringLiteral("db"),
         QStringLiteral("SQLite database file (default: in memory; kept from run to run)."),
         QStringLiteral("file")});
    parser.process(app);

    bool ok = false;
    const uint port = parser.value(QStringLiteral("port")).toUInt(&ok);
    if (!ok || port > 65535) {
        QTextStream(stderr) << "kelvoran-backend: bad port " << parser.value(QStringLiteral("port"))
                            << Qt::endl;
        return 2;
    }
    KelvoranBackend backend;
    QString error;
    if (!backend.start(quint16(port), parser.value(QStringLiteral("data")),
                       parser.value(QStringLiteral("db")), &error)) {
        QTextStream(stderr) << "kelvoran-backend: " << error << Qt::endl;
        return 1;
    }
    QTextStream(stdout) << backend.port() << Qt::endl;
    QTextStream(stdout) << "configuration: " << backend.configUrl().toString() << Qt::endl;
    QTextStream(stdout) << "control token: " << backend.controlToken() << Qt::endl;
    return app.exec();
}
