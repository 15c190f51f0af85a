/*
 * Catches whatever a callable throws, turns it into a text and passes that to one process-wide
 * handler, or to the log when none is set.
 */
#include "guard.h"

#include "platformlog.h"

#include <QMetaObject>

namespace {
Guard::Handler &handler()
{
    static Guard::Handler h;
    return h;
}
} // namespace

void Guard::setUncaughtErrorHandler(Handler h)
{
    handler() = std::move(h);
}

void Guard::reportUncaught(const QString &message)
{
    if (handler()) {
        // The handler itself must not let anything escape either.
        try {
            handler()(message);
        } catch (...) {
            qCWarning(lcGuard) << "uncaught-error handler failed for:" << message;
        }
        return;
    }
    qCWarning(lcGuard) << "uncaught error:" << message;
}

void Guard::run(const std::function<void()> &fn)
{
    // Error derives from std::exception, so its clause has to come first to keep the original
    // QString.
    try {
        fn();
    } catch (const Error &e) {
        reportUncaught(e.message());
    } catch (const std::exception &e) {
        reportUncaught(QString::fromUtf8(e.what()));
    } catch (...) {
        reportUncaught(QStringLiteral("unknown error"));
    }
}

void callLater(QObject *context, std::function<void()> fn)
{
    // Queued even within one thread, so fn does not run inside the caller's own stack frame.
    QMetaObject::invokeMethod(
        context, [fn = std::move(fn)] { Guard::run(fn); }, Qt::QueuedConnection);
}
