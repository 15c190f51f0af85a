/*
 * Holds an address or html text until a native web view exists, then drives that view and listens
 * to its navigation. show() makes the view through placeOnStage() on first use and attaches it
 * unless another view covers it; hide() detaches it, and dispose() ends the component for good.
 * The hidden, covered and disposed flags decide together when the view may be on the stage. Both
 * navigation signals end in detectTicket().
 */
#include "stagewebviewuicomponent.h"

#include "korvaneservices.h"
#include "utils.h"

#include "runtime/guard.h"
#include "runtime/navigator.h"
#include "runtime/view.h"

#include <QQuickWindow>
#include <QUrl>

const QString StageWebViewUIComponent::TICKET_RECEIVED = QStringLiteral("ticketReceived");
const QString StageWebViewUIComponent::UNAVAILABLE = QStringLiteral("unavailable");

StageWebViewUIComponent::StageWebViewUIComponent(QObject *parent) : Component(parent)
{
    setObjectName(QStringLiteral("html"));
}

StageWebViewUIComponent::~StageWebViewUIComponent()
{
    if (m_native)
        delete m_native.data();
}

void StageWebViewUIComponent::setUrl(const QString &url)
{
    // Without a native view the address only waits here for placeOnStage(). An empty one is stored
    // but leaves the page shown as it is.
    m_url = url;
    if (m_native && !url.isEmpty())
        m_native->loadUrl(url);
}

void StageWebViewUIComponent::setText(const QString &html)
{
    m_text = html;
    if (m_native && !html.isEmpty())
        m_native->loadString(html);
}

void StageWebViewUIComponent::placeOnStage(QQuickWindow *stage)
{
    if (m_placed || m_disposed)
        return;
    m_placed = true;
    m_stage = stage;
    QSize size = stage ? stage->size() : QSize();
    if (size.isEmpty()) {
        size = Utils::stageMetrics().size;
    }
    m_native = NativeWebView::create(this);
    // With a stage of 1024 by 768 and an offset of 80 the page gets 1024 by 688; a stage lower
    // than the offset gives height 0, not a negative one.
    m_native->setViewPort(QRect(0, m_yOffset, size.width(), qMax(0, size.height() - m_yOffset)));
    connect(m_native, &NativeWebView::complete, this, guarded([this](const QString &location) {
                dispatchEvent(QStringLiteral("complete"), location);
            }));
    connect(m_native, &NativeWebView::error, this, guarded([this](const QString &message) {
                dispatchEvent(QStringLiteral("error"), message);
            }));
    connect(m_native, &NativeWebView::unavailable, this, guarded([this](const QString &reason) {
                // Set before the event goes out, so a listener that asks isUnavailable() gets the
                // new answer.
                m_unavailable = true;
                dispatchEvent(UNAVAILABLE, reason);
            }));
    // Direct, because cancel() has to reach the change while the native view is still asking; a
    // queued call would come too late.
    connect(m_native, &NativeWebView::locationChanging, this,
            guarded([this](LocationChange *change) {
                dispatchEvent(QStringLiteral("locationChanging"), change->location());
                detectTicket(change->location(), change);
            }),
            Qt::DirectConnection);
    connect(m_native, &NativeWebView::locationChanged, this,
            guarded([this](const QString &location) {
                dispatchEvent(QStringLiteral("locationChanged"), location);
                detectTicket(location, nullptr);
            }));
    if (!m_url.isEmpty())
        m_native->loadUrl(m_url);
    else if (!m_text.isEmpty())
        m_native->loadString(m_text);
}

void StageWebViewUIComponent::show()
{
    if (m_disposed)
        return;
    if (!m_placed)
        placeOnStage(Utils::getStage());
    m_reported = false;
    // Cleared before followNavigator(), as updateCovered() leaves the native view alone while it
    // is hidden.
    m_hidden = false;
    followNavigator();
    if (m_native && !m_covered)
        m_native->attach(m_stage);
}

void StageWebViewUIComponent::followNavigator()
{
    Navigator *navigator = Navigator::current();
    if (m_following || !navigator)
        return;
    m_following = true;
    connect(navigator, &Navigator::activeViewChanged, this, guarded([this] { updateCovered(); }));
    updateCovered();
}

void StageWebViewUIComponent::updateCovered()
{
    // Covered unless the navigator's view on top holds this component.
    Navigator *navigator = Navigator::current();
    View *top = navigator ? navigator->activeView() : nullptr;
    bool covered = top != nullptr;
    // Walks up the parents until one of them is the view on top. Without an active view nothing
    // counts as covering.
    for (QObject *o = parent(); o && covered; o = o->parent())
        covered = o != top;
    if (covered == m_covered)
        return;
    // Kept up to date while hidden too, since show() reads it to decide whether to attach.
    m_covered = covered;
    if (!m_native || m_hidden || m_disposed)
        return;
    if (covered)
        m_native->detach();
    else
        m_native->attach(m_stage);
}

void StageWebViewUIComponent::hide()
{
    if (m_hidden)
        return;
    if (m_native && !m_covered)
        m_native->detach();
    m_hidden = true;
}

void StageWebViewUIComponent::dispose()
{
    // hide() needs m_native to detach it, so it comes before the pointer is cleared. deleteLater()
    // lets a signal of the native view that led here finish first.
    hide();
    if (m_native)
        m_native->deleteLater();
    m_native = nullptr;
    m_disposed = true;
}

namespace {
// Scheme, host and port of an address ("" when it names no host): a ticket is taken only from a
// page whose origin is one of the allowed ones, so neither plain http on the same host nor
// another port's service can receive it.
QString originOf(const QString &address)
{
    const QUrl url(address);
    const QString host = url.host().toLower();
    if (host.isEmpty())
        return QString();
    const QString scheme = url.scheme().toLower();
    // An https address without a port and one with :443 both end in :443 and so compare equal.
    // Other schemes without a port get -1.
    const int port = url.port(scheme == QLatin1String("https")      ? 443
                                  : scheme == QLatin1String("http") ? 80
                                                                    : -1);
    return scheme + QStringLiteral("://") + host + u':' + QString::number(port);
}
} // namespace

void StageWebViewUIComponent::allowTicketHost(const QString &url)
{
    const QString origin = originOf(url);
    if (!origin.isEmpty() && !m_extraOrigins.contains(origin))
        m_extraOrigins.append(origin);
}

bool StageWebViewUIComponent::ticketHostAllowed(const QString &location) const
{
    const QString origin = originOf(location);
    if (origin.isEmpty())
        return false;
    QStringList allowed = m_extraOrigins;
    const Value server = Utils::findValue(KorvaneServices::WEBSERVICES, QStringLiteral("name"),
                                          KorvaneServices::APP_WEBSERVICE);
    if (server.isRecord()) {
        allowed << originOf(server["base"].toString())
                << originOf(server["korvane_services"]["base_url"].toString());
    }
    allowed.removeAll(QString());
    return allowed.contains(origin);
}

void StageWebViewUIComponent::detectTicket(const QString &location, LocationChange *change)
{
    static const QString marker = QStringLiteral("?ticket=");
    const qsizetype at = location.indexOf(marker);
    if (at < 0 || !ticketHostAllowed(location))
        return;
    // Refused before the checks below, so the location is not opened even when its ticket is not
    // passed on.
    if (change)
        change->cancel();
    if (m_covered)
        return; // a page drawn off the stage under another view signs nobody on
    // Blanks, tabs and line breaks at both ends go; nothing is decoded.
    QString ticket = location.mid(at + marker.size());
    auto blank = [](QChar c) { return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r'; };
    // Everything after the marker counts: "?ticket= A%20B&x=1 " gives "A%20B&x=1".
    while (!ticket.isEmpty() && blank(ticket.front()))
        ticket.remove(0, 1);
    while (!ticket.isEmpty() && blank(ticket.back()))
        ticket.chop(1);
    if (m_reported)
        return;
    // Set before the event, so a listener that causes another navigation doesn't set off a second
    // ticket event.
    m_reported = true;
    dispatchEvent(TICKET_RECEIVED, ticket, true);
    hide();
}

StageWebViewUIComponent *StageWebViewUIComponent::fromEvent(QObject *origin, const Value &data)
{
    if (!origin || !data.isRecord())
        return nullptr;
    const Value name = data["html"];
    if (!name.isString())
        return nullptr;
    return origin->findChild<StageWebViewUIComponent *>(name.toString());
}
