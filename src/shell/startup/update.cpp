#include "update.h"

#include "controller.h"
#include "init.h"
#include "korvaneservices.h"
#include "shelllog.h"
#include "utils.h"

#include "runtime/guard.h"
#include "runtime/settings.h"

#include <QNetworkReply>

Update::Update(QObject *parent)
    : View(parent),
      m_message(
          QStringLiteral("De server is tijdelijk niet beschikbaar vanwege een aantal updates die "
                         "worden uitgevoerd. Onze excuses hiervoor!"))
{
    setTitle(QStringLiteral("Server update"));
    m_timer.setInterval(StatusInterval);
    connect(&m_timer, &QTimer::timeout, this, [this] { Guard::run([this] { tick(); }); });
}

void Update::setMessage(const QString &message)
{
    if (message == m_message)
        return;
    m_message = message;
    emit messageChanged();
}

void Update::setBusy(bool on)
{
    if (on == m_busy)
        return;
    m_busy = on;
    emit busyChanged();
}

void Update::onActivate()
{
    if (data().isRecord())
        Utils::notify(data().toRecord());
    m_timer.start();
    // The first check reads the status the monitor fetched last; the first fetch comes a tick
    // later. It runs just after the activation, so a view pushed from here is pushed on a
    // navigator that has finished pushing this one.
    callLater(this, [this] { statusCheck(); });
}

void Update::statusTapped()
{
    Guard::run([this] {
        if (data().isRecord())
            Utils::notify();
    });
}

QUrl Update::contactUrl()
{
    const QString address = Settings::value(QStringLiteral("helpdesk_address"),
                                            QStringLiteral("helpdesk@korvane.invalid"));
    const QString subject = QStringLiteral("Update ") + KorvaneServices::APP_NAME
        + QStringLiteral(" op ") + KorvaneServices::APP_WEBSERVICE;
    return QUrl(QStringLiteral("mailto:%1?subject=%2")
                    .arg(QString::fromLatin1(QUrl::toPercentEncoding(address, "@")),
                         QString::fromLatin1(QUrl::toPercentEncoding(subject))),
                QUrl::StrictMode);
}

void Update::contactPressed()
{
    Guard::run([] { Utils::openWithSystem(contactUrl()); });
}

int Update::maxFetchesUnderWay() const
{
    // As many as the transfer timeout lets start before the first of them fails, and two more.
    return Utils::LoadTimeoutMs / qMax(1, m_timer.interval()) + 2;
}

bool Update::takeFetch(int id)
{
    for (qsizetype i = 0; i < m_fetches.size(); ++i)
        if (m_fetches.at(i).id == id) {
            m_fetches.removeAt(i);
            return true;
        }
    return false;
}

void Update::tick()
{
    if (KorvaneServices::SERVER_STATUS_URL.isEmpty() || !m_timer.isActive())
        return;
    while (m_fetches.size() >= maxFetchesUnderWay()) {
        // Out of the list first: the abort's own error then counts no more.
        const Fetch oldest = m_fetches.takeFirst();
        qCDebug(lcUpdate) << "status fetch" << oldest.id << "still under way, dropped";
        if (oldest.reply)
            oldest.reply->abort();
    }
    setBusy(true);
    const int id = ++m_lastFetchId;
    QPointer<Update> self(this);
    QNetworkReply *reply = Utils::loadUrl(
        KorvaneServices::SERVER_STATUS_URL,
        [self, id](const QString &text) {
            if (self && self->takeFetch(id))
                self->answer(text);
        },
        [self, id](const QString &error) {
            if (self && self->takeFetch(id))
                self->failed(error);
        });
    m_fetches.append(Fetch{id, reply});
}

void Update::answer(const QString &text)
{
    setBusy(false);
    QString problem;
    if (!KorvaneServices::handleServerStatusResult(text, &problem)) {
        // One unreadable answer (a proxy's error page, say) does not end the wait: it counts as
        // a failed fetch, and the next tick fetches again.
        qCWarning(lcUpdate) << "unreadable status answer, fetching again at the next tick:"
                            << problem;
        return;
    }
    statusCheck();
}

void Update::failed(const QString &error)
{
    setBusy(false);
    end();
    KorvaneServices::loadConfigError(error);
}

void Update::end()
{
    m_timer.stop();
    m_fetches.clear(); // answers still on their way count no more
    setBusy(false);
}

void Update::statusCheck()
{
    const Record status = KorvaneServices::getServerStatus();
    if (!status["updating"].toBool()) {
        end();
        Controller::pushView(&Init::staticMetaObject);
        return;
    }
    const Value important = status["important"];
    const Value nl = important.isRecord() ? important["nl"] : Value();
    setMessage(
        Utils::stripHtmlTags(nl.isString() ? nl : Value(QString()))
        + QStringLiteral("\n\nDe update zal naar verwachting ")
        + Utils::formatDateVsToday(status["end"]) + QStringLiteral(" gereed zijn.")
        + QStringLiteral("\n\nAls de update klaar is zal deze pagina automatisch verdwijnen."));
}
