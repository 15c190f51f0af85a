#include "kelvoran.h"

#include "runtime/appruntime.h"
#include "runtime/settings.h"
#include "runtime/view.h"

#include <QDir>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QImage>
#include <QLoggingCategory>
#include <QPointer>
#include <QQuickWindow>
#include <QThread>
#include <QTimer>

#include <cstdio>
#include <memory>

namespace {

// The system's font list takes a few milliseconds to read. A thread of its own reads it while the
// engine and the window's look are made, so the first text laid out finds it ready; the font
// database guards itself, and a text needed sooner waits for the reading as it would have done
// it. Waited for when main() returns.
class FontListReader
{
public:
    FontListReader() : m_thread(QThread::create([] { QFontDatabase::families(); }))
    {
        m_thread->start();
    }
    ~FontListReader() { m_thread->wait(); }
    Q_DISABLE_COPY_MOVE(FontListReader)

private:
    std::unique_ptr<QThread> m_thread;
};

// For a run without a screen (the demo without a display): each time another view comes on
// top, a picture of the window once it has settled, numbered in order and named after the view.
void writeScreenshotsTo(const QString &folder, Kelvoran *app)
{
    if (!QDir().mkpath(folder)) {
        std::fprintf(stderr, "kelvoran: cannot make the screenshot folder %s\n",
                     qPrintable(folder));
        return;
    }
    auto count = std::make_shared<int>(0);
    QObject::connect(app->navigator(), &Navigator::activeViewChanged, app, [app, folder, count] {
        QPointer<View> view = app->navigator()->activeView();
        if (!view)
            return;
        QTimer::singleShot(500, app, [app, folder, count, view] {
            QQuickWindow *window = app->window();
            if (!view || !window || app->navigator()->activeView() != view)
                return; // gone or covered before it settled
            const QString file = QDir(folder).filePath(
                QStringLiteral("%1-%2.png")
                    .arg(++*count, 2, 10, QLatin1Char('0'))
                    .arg(QString::fromLatin1(view->metaObject()->className())));
            if (window->grabWindow().save(file))
                std::printf("kelvoran: screenshot %s\n", qPrintable(file));
            std::fflush(stdout);
        });
    });
}

// For the start-up measurement: one line on stdout when the first frame that shows the login view
// has been drawn; with quit, the application then ends (for a profile of the start alone).
void reportLoginFrame(Kelvoran *app, bool quit)
{
    QObject::connect(app->navigator(), &Navigator::activeViewChanged, app, [app, quit] {
        View *view = app->navigator()->activeView();
        QQuickWindow *window = app->window();
        static bool reported = false;
        if (reported || !view || !window
            || qstrcmp(view->metaObject()->className(), "LoginView") != 0)
            return;
        reported = true;
        QObject::connect(
            window, &QQuickWindow::frameSwapped, app,
            [quit] {
                std::printf("kelvoran: first frame of the login view\n");
                std::fflush(stdout);
                if (quit)
                    QCoreApplication::quit();
            },
            Qt::SingleShotConnection);
    });
}

} // namespace

int main(int argc, char *argv[])
{
    // The application's debug lines are off unless asked for: QT_LOGGING_RULES is read after
    // these rules and wins (QT_LOGGING_RULES="kelvoran.*.debug=true" turns them all on).
    // Information, warnings and errors always show.
    QLoggingCategory::setFilterRules(QStringLiteral("kelvoran.*.debug=false"));
    QGuiApplication app(argc, argv);
    const FontListReader fonts;
    QGuiApplication::setApplicationName(QStringLiteral("Kelvoran"));
    QGuiApplication::setOrganizationName(QStringLiteral("Kelvoran"));
    // The screens that use Qt Quick Controls draw them in the Basic style. Chosen by the
    // environment rather than through the Controls API, so the Controls libraries load only when
    // a screen first imports them (the login's first frame draws without them); a style the
    // environment already names is kept.
    if (qEnvironmentVariableIsEmpty("QT_QUICK_CONTROLS_STYLE"))
        qputenv("QT_QUICK_CONTROLS_STYLE", "Basic");

    // The looks compile in the background while the start goes on, from the single instance
    // check on.
    Kelvoran kelvoran;
    kelvoran.loadLooks();

    // The launch address, when the platform hands it over on the command line. A launch while
    // the application already runs goes to the running one.
    AppRuntime::instance()->setLaunchArguments(app.arguments().mid(1));
    switch (AppRuntime::instance()->claimSingleInstance()) {
    case AppRuntime::Claim::Ours:
        break;
    case AppRuntime::Claim::HandedOver:
        // Its own settings (the configuration address among them) do not count: the running
        // application keeps the ones it started with.
        std::printf(
            "kelvoran: Kelvoran is already running; the running application took the arguments "
            "over, so this start ends here.\n");
        return 0;
    case AppRuntime::Claim::Refused:
        std::fprintf(stderr,
                     "kelvoran: Kelvoran is already running, but these launch arguments cannot be "
                     "handed to it (over 64 KB, or a NUL); nothing was handed over, and this start "
                     "ends here.\n");
        return 2;
    }

    const QString screenshots = Settings::value(QStringLiteral("screenshot_dir"));
    if (!screenshots.isEmpty())
        writeScreenshotsTo(screenshots, &kelvoran);
    if (const QString probe = Settings::value(QStringLiteral("startup_probe")); !probe.isEmpty())
        reportLoginFrame(&kelvoran, probe == QLatin1String("quit"));
    kelvoran.start();
    return app.exec();
}
