#pragma once

// The one guard between the event loop and project code. Qt must never see a C++ exception:
// every timer, reply, QML call and deferred call runs through guarded(), which catches and hands
// the error to the uncaught-error handler (installed by the shell's Application).

#include <QObject>
#include <QString>

#include <functional>
#include <stdexcept>
#include <utility>

// An error raised by project code; its text is what the user sees in the uncaught-error notice.
class Error : public std::runtime_error
{
public:
    explicit Error(const QString &message)
        : std::runtime_error(message.toStdString()), m_message(message)
    {}
    QString message() const { return m_message; }

private:
    QString m_message;
};

namespace Guard {

using Handler = std::function<void(const QString &message)>;

// Installs the handler of uncaught errors; the default writes a warning.
void setUncaughtErrorHandler(Handler handler);
void reportUncaught(const QString &message);

// Runs fn, catching anything it throws.
void run(const std::function<void()> &fn);

} // namespace Guard

// Wraps a callable so that calling it runs under the guard; for connect() and timers.
template<typename F>
auto guarded(F fn)
{
    return [fn = std::move(fn)](auto &&...args) mutable {
        Guard::run([&] { fn(std::forward<decltype(args)>(args)...); });
    };
}

// Runs fn on the event loop, after the current event, under the guard. Dropped when context
// is destroyed first.
void callLater(QObject *context, std::function<void()> fn);
