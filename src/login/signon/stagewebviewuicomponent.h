#pragma once

// Shows a page in the platform's native web view, drawn over the views at a fixed area of the
// stage (from yOffset down to the bottom, as wide as the stage), and watches every navigation
// for a location that carries "?ticket=". Such a location is refused, and the ticket (the rest
// of the location, trimmed, nothing decoded) is reported once per showing as "ticketReceived",
// but only from a location whose origin (scheme, host and port) the sign-on may send it from: the
// chosen server's base, its service base, or the authority's own page. A "?ticket=" anywhere
// else is left alone.
//
// The native view is drawn over everything, so it follows its screen: while another view of the
// navigator covers the one that holds it (the maintenance or status error view over the login),
// it is taken off the stage, and no ticket is taken; it comes back when its view is on top again.
//
// It also raises copies of the native view's events: "complete", "error", "locationChanging"
// and "locationChanged", and "unavailable" (data: the reason) when no web view can be made here.

#include "runtime/component.h"
#include "webview/nativewebview.h"

#include <QPointer>
#include <QStringList>

class QQuickWindow;

class StageWebViewUIComponent : public Component
{
    Q_OBJECT
public:
    static const QString TICKET_RECEIVED; // "ticketReceived", bubbling, data: the ticket text
    static const QString UNAVAILABLE;     // "unavailable", data: why no web view can be shown

    explicit StageWebViewUIComponent(QObject *parent = nullptr);
    ~StageWebViewUIComponent() override;

    int yOffset() const { return m_yOffset; }
    void setYOffset(int offset) { m_yOffset = offset; }
    QString url() const { return m_url; }
    void setUrl(const QString &url);
    void setText(const QString &html);

    // The first placement: takes the stage and makes the native view (once only). Without a
    // stage the view port is taken from the stage metrics.
    void placeOnStage(QQuickWindow *stage);
    void show();
    void hide();
    void dispose();
    bool isHidden() const { return m_hidden; }
    bool isDisposed() const { return m_disposed; }
    bool isUnavailable() const { return m_unavailable; }
    bool isCovered() const { return m_covered; }
    NativeWebView *webView() const { return m_native; }

    // An origin a ticket may come from besides the chosen server's (the authority's page).
    void allowTicketHost(const QString &url);
    bool ticketHostAllowed(const QString &location) const;

    // The component an AUTHORITY_SELECTED event names, found below the screen that sent it.
    static StageWebViewUIComponent *fromEvent(QObject *origin, const Value &data);

private:
    void followNavigator();
    void updateCovered();
    void detectTicket(const QString &location, LocationChange *change);

    int m_yOffset = 80;
    QString m_url;
    QString m_text;
    QPointer<QQuickWindow> m_stage;
    QPointer<NativeWebView> m_native;
    QStringList m_extraOrigins;
    bool m_hidden = false;
    bool m_placed = false;
    bool m_disposed = false;
    bool m_reported = false;
    bool m_unavailable = false;
    bool m_covered = false;
    bool m_following = false;
};
