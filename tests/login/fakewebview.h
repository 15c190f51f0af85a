#pragma once

// A native web view without a browser: tests tell it where the page goes, and it announces each
// navigation before (unless told it was not announced) and after, as a platform's view does.

#include "webview/nativewebview.h"

#include <QStringList>

class FakeWebView : public NativeWebView
{
    Q_OBJECT
public:
    using NativeWebView::NativeWebView;

    void setViewPort(const QRect &area) override { m_area = area; }
    QRect viewPort() const override { return m_area; }
    void attach(QQuickWindow *) override
    {
        if (refuses) { // a platform whose browser cannot be made
            emit unavailable(QStringLiteral("no browser here"));
            return;
        }
        m_attached = true;
        ++attaches;
    }
    void detach() override
    {
        m_attached = false;
        ++detaches;
    }
    bool isAttached() const override { return m_attached; }
    void loadUrl(const QString &url) override
    {
        loaded << url;
        navigate(url);
    }
    void loadString(const QString &html) override { loaded << QStringLiteral("html:") + html; }
    QString location() const override { return m_location; }

    // A navigation to `url`: announced first (a cancel stops it there, unless the platform does
    // not honour cancels), then reported. Returns whether the page was loaded.
    bool navigate(const QString &url, bool announced = true)
    {
        if (announced) {
            LocationChange change(url);
            emit locationChanging(&change);
            if (change.isCancelled() && honoursCancel)
                return false;
        }
        m_location = url;
        emit locationChanged(url);
        emit complete(url);
        return true;
    }

    bool honoursCancel = true;
    bool refuses = false;
    QStringList loaded;
    int attaches = 0;
    int detaches = 0;

private:
    QRect m_area;
    QString m_location;
    bool m_attached = false;
};
