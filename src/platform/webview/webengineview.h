#pragma once

// The desktop's native web view: a Qt WebEngine view item, made from QML at run time (so nothing
// links against the browser engine), placed over the window's content at the view port.

#include "nativewebview.h"

#include <QPointer>

#include <QQuickItem>

class WebEngineWebView : public NativeWebView
{
    Q_OBJECT
public:
    explicit WebEngineWebView(QObject *parent = nullptr);
    ~WebEngineWebView() override;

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

    QPointer<QQuickItem> m_item;
    QPointer<QQuickWindow> m_stage;
    QRect m_area;
    QString m_location;
    QString m_pendingUrl;
    QString m_pendingHtml;
    bool m_attached = false;
};
