#pragma once

// The root application: owns the navigator and the window, and runs the life-cycle steps of the
// start. The Qt application object itself is made by main() (or by a test) before this.

#include "runtime/navigator.h"

#include <QObject>
#include <QPointer>

class QQmlApplicationEngine;
class QQmlComponent;
class QQuickWindow;

class Kelvoran : public QObject
{
    Q_OBJECT
    Q_PROPERTY(Navigator *navigator READ navigator CONSTANT FINAL)

public:
    explicit Kelvoran(QObject *parent = nullptr);
    ~Kelvoran() override;

    // Starts compiling the window's look and the first views' looks in the background; start()
    // does it when it has not been done.
    void loadLooks();
    // The initialise steps, the first view, then application complete. With a window it loads
    // the QML look; without one (unit tests) the navigator runs bare.
    void start(bool withWindow = true);

    Navigator *navigator() const { return m_navigator; }
    QQuickWindow *window() const;
    QQmlApplicationEngine *engine() const { return m_engine; }

    static Kelvoran *instance();

private:
    void onInitialize();
    void onApplicationComplete();
    void allowSessionRequestsAfterStart();
    void createWindow();
    void loadLookAfterLogin();
    void loadPanelLooksWhenHomeShown();

    Navigator *m_navigator;
    QQmlApplicationEngine *m_engine = nullptr;
    QPointer<QObject> m_root;
    QQmlComponent *m_afterLoginLook = nullptr;
};
