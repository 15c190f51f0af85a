#pragma once

// The platform's native web view: a browser drawn over the application's views at a fixed area
// of the stage, attached to show it and detached to hide it. Before each navigation it announces
// the new location and the listener may refuse it; after a navigation it reports where it is.
//
// create() makes the desktop one (Qt WebEngine's view, whose navigation requests can be refused)
// unless a test has set a factory of its own (the seam through which tests drive locations
// without a browser). A view that cannot be made (no browser engine installed, or one that does
// not start) says so once with unavailable(), so the screen that asked for it can tell the user
// instead of leaving an empty area.

#include <QObject>
#include <QRect>
#include <QString>

#include <functional>

class QQuickWindow;

// A navigation about to happen; cancel() refuses it.
class LocationChange
{
public:
    explicit LocationChange(const QString &location) : m_location(location) {}
    QString location() const { return m_location; }
    void cancel() { m_cancelled = true; }
    bool isCancelled() const { return m_cancelled; }

private:
    QString m_location;
    bool m_cancelled = false;
};

class NativeWebView : public QObject
{
    Q_OBJECT
public:
    using Factory = std::function<NativeWebView *(QObject *parent)>;

    explicit NativeWebView(QObject *parent = nullptr) : QObject(parent) {}

    // The view for this platform, or the test factory's.
    static NativeWebView *create(QObject *parent = nullptr);
    static void setFactory(Factory factory); // an empty factory restores the platform's

    // The area in the stage's coordinates; fixed until set again.
    virtual void setViewPort(const QRect &area) = 0;
    virtual QRect viewPort() const = 0;
    // Draws the view over the stage's views; detach() takes it away again.
    virtual void attach(QQuickWindow *stage) = 0;
    virtual void detach() = 0;
    virtual bool isAttached() const = 0;
    virtual void loadUrl(const QString &url) = 0;
    virtual void loadString(const QString &html) = 0;
    // The location shown now ("" before the first page).
    virtual QString location() const = 0;

signals:
    // Before a navigation; a listener connected directly may cancel it.
    void locationChanging(LocationChange *change);
    // After a navigation (also one that was never announced, such as some redirects).
    void locationChanged(const QString &location);
    void complete(const QString &location);
    void error(const QString &message);
    // The view could not be made: nothing will be drawn, and nothing will load.
    void unavailable(const QString &reason);
};
