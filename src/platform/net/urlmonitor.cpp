/*
 * Polls an address with HEAD requests on a timer and reports whether the server answered at all.
 * Only the request in `m_reply` counts: a new address, a stop or destruction clears that pointer
 * before aborting, so `finish` can tell a dropped request from the current one. Starting, or
 * changing the address while running, also checks at once instead of waiting for the next
 * interval.
 */
#include "urlmonitor.h"

#include "platformlog.h"
#include "runtime/guard.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>

URLMonitor::URLMonitor(const QString &url, QObject *parent) : QObject(parent), m_url(url)
{
    m_timer.setInterval(DefaultPollInterval);
    connect(&m_timer, &QTimer::timeout, this, [this] { Guard::run([this] { check(); }); });
}

URLMonitor::~URLMonitor()
{
    if (m_reply) {
        QNetworkReply *reply = m_reply;
        m_reply = nullptr;
        reply->abort();
        reply->deleteLater(); // a shared manager outlives the monitor: the reply goes with it
    }
}

void URLMonitor::setUrl(const QString &url)
{
    if (url == m_url)
        return;
    m_url = url;
    if (m_reply) {
        QNetworkReply *old = m_reply;
        m_reply = nullptr; // its answer no longer counts
        old->abort();
    }
    if (running())
        check();
}

void URLMonitor::start()
{
    if (running())
        return;
    m_timer.start();
    emit runningChanged();
    check();
}

void URLMonitor::stop()
{
    if (!running())
        return;
    m_timer.stop();
    if (m_reply) {
        QNetworkReply *reply = m_reply;
        m_reply = nullptr;
        reply->abort();
    }
    emit runningChanged();
}

void URLMonitor::check()
{
    // A round is skipped while the previous request is still open, so a slow server gets no pile
    // of them.
    if (m_reply)
        return;
    const QUrl url(m_url);
    if (!url.isValid() || url.scheme().isEmpty()) {
        // No address to ask counts as not answering.
        m_available = false;
        emit status(false);
        return;
    }
    QNetworkRequest request(url);
    request.setTransferTimeout(m_timeout);
    // An answer from a cache would say nothing about the server now.
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute,
                         QNetworkRequest::AlwaysNetwork);
    if (!m_network)
        m_network = new QNetworkAccessManager(this);
    QNetworkReply *reply = m_network->head(request);
    m_reply = reply;
    connect(reply, &QNetworkReply::finished, this, guarded([this, reply] { finish(reply); }));
}

void URLMonitor::finish(QNetworkReply *reply)
{
    // Before the test, so that dropped replies are freed too.
    reply->deleteLater();
    if (reply != m_reply)
        return; // dropped: the address changed or the monitor stopped
    // Cleared before the signal, so a slot that leads back to `check` can start a new request.
    m_reply = nullptr;
    // An HTTP status of any kind means the server answered.
    const bool answered = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).isValid();
    qCDebug(lcUrlMonitor) << m_url << (answered ? "answered" : "did not answer") << reply->error();
    m_available = answered;
    emit status(answered);
}
