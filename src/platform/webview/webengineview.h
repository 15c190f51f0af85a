#pragma once

// The desktop's native web view: a Qt WebEngine view item, made from QML at run time (so nothing
// links against the browser engine), placed over the window's content at the view port.
//
// The browser engine is Debian's qml6-module-qtwebengine. Without it (or when the item cannot be
// made) the view reports unavailable() once and stays empty. Chromium refuses to run its sandbox
// for root and ends the process instead; run as root (a container, a CI box) the view switches the
// sandbox off before the engine starts, and says so in one warning.

#include "nativewebview.h"

#include <QPointer>

#include <QQuickItem>

class WebEngineWebView : public NativeWebView
{
    Q_OBJECT
public:
    static const QString DefaultModule; // "QtWebEngine"

    // `module` is the QML module that provides WebEngineView (a test names a missing one).
    explicit WebEngineWebView(QObject *parent = nullptr, const QString &module = DefaultModule);
    ~WebEngineWebView() override;

    // "" when `module` is installed where QML looks for modules, else why the view cannot be made.
    static QString unavailableReason(const QString &module);

    void setViewPort(const QRect &area) override;
    QRect viewPort() const override { return m_area; }
    void attach(QQuickWindow *stage) override;
    void detach() override;
    bool isAttached() const override { return m_attached; }
    void loadUrl(const QString &url) override;
    void loadString(const QString &html) override;
    QString location() const override { return m_location; }

    // Called by the view item.
    Q_INVOKABLE bool navigating(const QString &url);
    Q_INVOKABLE void changed(const QString &url);
    Q_INVOKABLE void completed(const QString &url);
    Q_INVOKABLE void failed(const QString &message);

    // The item, once made (null before the first attach or load with a stage).
    QQuickItem *item() const { return m_item; }

private:
    bool ensureItem(QQuickWindow *stage);
    void place();

    void reportUnavailable(const QString &reason);

    QString m_module;
    QPointer<QQuickItem> m_item;
    QPointer<QQuickWindow> m_stage;
    QRect m_area;
    QString m_location;
    QString m_pendingUrl;
    QString m_pendingHtml;
    bool m_attached = false;
    bool m_unavailable = false;
};
