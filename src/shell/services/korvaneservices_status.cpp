// The server status monitor: every tick fetches the chosen server's status file, warns before a
// maintenance window, pushes the maintenance view inside it, and gives up after three failed
// fetches in a row while the network is up.

#include "korvaneservices.h"

#include "controller.h"
#include "errorviews.h"
#include "notifier.h"
#include "shelllog.h"
#include "update.h"
#include "utils.h"
#include "xml2json.h"

#include "runtime/clock.h"
#include "runtime/guard.h"

#include <QNetworkReply>
#include <QPointer>

#include <cmath>

// checkServerStatus starts a fetch and returns; the answer comes later in one of two callbacks and
// counts only if it still belongs to the current fetch. A readable answer is stored in
// SERVER_STATUS, condensed by getServerStatus and acted on by checkServerStatusResult. A failed or
// unreadable one ends in checkServerStatusError, which keeps the count of failures in a row. The
// fetch variables below tie a request to its answer.
Value KorvaneServices::SERVER_STATUS;
int KorvaneServices::serverStatusTimerInterval = 10000;
QList<int> KorvaneServices::serverStatusNotifyMinutes{1, 2, 5, 15, 30, 60};
int KorvaneServices::serverStatusErrors = 0;
int KorvaneServices::serverStatusMaxErrors = 3;

namespace {
// The fetch under way and the address it asked; its answer counts only while it is this one.
QPointer<QNetworkReply> s_fetch;
QString s_fetchUrl;
// Goes up at each new fetch and at each stop, so an older answer carries a number that no longer
// matches.
int s_fetchId = 0;

bool monitorRunning()
{
    QTimer *timer = KorvaneServices::serverStatusTimer();
    return timer && timer->isActive();
}
} // namespace

bool KorvaneServices::serverStatusFetching()
{
    return !s_fetch.isNull();
}

void KorvaneServices::stopServerStatusMonitor()
{
    if (QTimer *timer = serverStatusTimer())
        timer->stop();
    // Stopping the timer is not enough: if the monitor starts again for the same address before
    // the old answer arrives, only the changed number tells that answer apart.
    ++s_fetchId;
    s_fetch = nullptr; // left to finish; its answer is dropped
}

void KorvaneServices::checkServerStatus()
{
    if (SERVER_STATUS_URL.isEmpty())
        return;
    // A slow answer is waited for. After a change of address the new fetch goes ahead, and its
    // number voids the old answer.
    if (s_fetch && s_fetchUrl == SERVER_STATUS_URL) {
        qCDebug(lcStatus) << "status fetch still under way, tick skipped";
        return;
    }
    const int id = ++s_fetchId;
    const QString url = SERVER_STATUS_URL;
    // Holds the number and address from the start of the fetch and compares them when the answer
    // arrives. The address is compared as well because it can change before a next tick raises the
    // number.
    const auto current = [id, url] {
        // Dropped: a later fetch, a stopped monitor, or another server chosen since.
        return id == s_fetchId && url == SERVER_STATUS_URL && monitorRunning();
    };
    s_fetchUrl = url;
    s_fetch = Utils::loadUrl(
        url,
        [current](const QString &text) {
            if (!current())
                return;
            s_fetch = nullptr;
            checkServerStatusResult(text);
        },
        [current](const QString &error) {
            if (!current())
                return;
            s_fetch = nullptr;
            checkServerStatusError(error);
        });
}

bool KorvaneServices::handleServerStatusResult(const QString &text, QString *error)
{
    QString problem;
    const Value status = XML2JSON::parse(text.toUtf8(), true, {}, &problem);
    if (status.isUndefined()) {
        if (error)
            *error = QStringLiteral("Status: %1").arg(problem);
        return false;
    }
    SERVER_STATUS = status;
    return true;
}

Value KorvaneServices::parseStatusDate(const Value &text)
{
    if (!text.isString())
        return Value::null();
    const QString s = text.toString().trimmed();
    // A format has to fit the whole text: "2024-03-01 14:30" fails the first and is read by the
    // second. What fits none of them is tried as ISO 8601.
    for (const char *format : {"yyyy-MM-dd HH:mm:ss", "yyyy-MM-dd HH:mm", "yyyy/MM/dd HH:mm:ss"}) {
        const QDateTime d = QDateTime::fromString(s, QString::fromLatin1(format));
        if (d.isValid())
            return d;
    }
    const QDateTime iso = QDateTime::fromString(s, Qt::ISODate);
    return iso.isValid() ? Value(iso) : Value::null();
}

Record KorvaneServices::getServerStatus()
{
    Record summary;
    if (!SERVER_STATUS.isRecord() || !SERVER_STATUS.has(QStringLiteral("update")))
        return summary;
    const Value update = SERVER_STATUS["update"];
    const QDateTime now = Clock::now();
    // An update element of text, or two of them (a list), is a window without dates.
    const Value begin = update.isRecord() ? parseStatusDate(update["begin_date"]) : Value::null();
    const Value end = update.isRecord() ? parseStatusDate(update["end_date"]) : Value::null();
    summary.set(QStringLiteral("update"), update);
    summary.set(QStringLiteral("important"), SERVER_STATUS["important"]);
    summary.set(QStringLiteral("now"), now);
    summary.set(QStringLiteral("begin"), begin);
    summary.set(QStringLiteral("end"), end);
    bool starting = false;
    bool updating = false;
    if (begin.isDate()) {
        const double minutes = double(now.msecsTo(begin.toDate())) / 60000.0;
        // Rounds to the nearest minute, halves up: 90 seconds before the begin gives 2, 30 seconds
        // gives 1 and 29 seconds gives 0. In that last stretch neither flag is set until the begin
        // has passed.
        const int start = int(std::floor(minutes + 0.5));
        summary.set(QStringLiteral("start"), start);
        starting = start > 0 && start < 60;
        // Without a readable end date this stays false, so such a window is announced but does not
        // open the maintenance view.
        updating = end.isDate() && begin.toDate() < now && now < end.toDate();
    } else {
        summary.set(QStringLiteral("start"), Value::null());
    }
    summary.set(QStringLiteral("starting"), starting);
    summary.set(QStringLiteral("updating"), updating);
    return summary;
}

void KorvaneServices::checkServerStatusResult(const QString &text)
{
    QString problem;
    if (!handleServerStatusResult(text, &problem)) {
        // A file that cannot be read is a failed fetch, counted like one.
        qCWarning(lcStatus) << problem;
        checkServerStatusError(problem);
        return;
    }
    serverStatusErrors = 0;
    const Record s = getServerStatus();
    if (s["starting"].toBool()) {
        const int start = s["start"].toInt();
        // The first warning comes at whatever minute the window is first seen. Seen at 40, it
        // warns and stores 40; 39 to 31 are not in the list, and 30 warns again, once, however
        // many ticks fall in that minute.
        const bool due = serverStatusLastNotify == 0
            || (start != serverStatusLastNotify && serverStatusNotifyMinutes.contains(start));
        if (!due)
            return;
        serverStatusLastNotify = start;
        Utils::notify(Record{
            {"type", Notifier::NOTIFY_WARNING},
            {"title", "Update informatie"},
            {"message",
             QStringLiteral("Er zal om ") + Utils::formatDateVsToday(s["begin"])
                 + QStringLiteral(" een update plaatsvinden. Over ") + QString::number(start)
                 + QStringLiteral(" ")
                 + (start == 1 ? QStringLiteral("minuut") : QStringLiteral("minuten"))
                 + QStringLiteral(" wordt de sessie automatisch beëindigd. Er wordt geadviseerd "
                                  "wijzigingen op te slaan en de werkzaamheden na de update te "
                                  "hervatten.")}});
    } else if (s["updating"].toBool()) {
        // Stopped first, so that a later tick in the same window cannot push the view again.
        stopServerStatusMonitor();
        Controller::pushView(&Update::staticMetaObject);
    }
}

void KorvaneServices::checkServerStatusError(const QString &error)
{
    // Being offline neither raises nor clears the count: two failures, an offline spell and one
    // more failure online still make 3.
    if (!Utils::networkAvailable) {
        qCDebug(lcStatus) << "status fetch failed while offline, not counted:" << error;
        return;
    }
    ++serverStatusErrors;
    qCDebug(lcStatus) << "status fetch failed" << serverStatusErrors << error;
    if (serverStatusErrors < serverStatusMaxErrors)
        return;
    // Stopping first keeps later answers from ending the session a second time. The saved state
    // and the session are dealt with before the error view is pushed.
    stopServerStatusMonitor();
    dropPersistedState();
    Utils::deleteSession();
    Controller::pushView(&StatusError::staticMetaObject,
                         Record{{"type", Notifier::NOTIFY_ERROR},
                                {"title", "Fout bij laden van status"},
                                {"message", error}});
}
