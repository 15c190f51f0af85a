#pragma once

// Reads a two-finger pinch over an item by its vertical scale: the vertical distance between the
// two fingers when the pinch ends, against that distance when it began. It watches the touches
// as the window receives them and takes none of them, so the fields and buttons the fingers land
// on go on working, and a pinch counts wherever on the item it is made.
//
// Qt Quick's PinchHandler gives one scale for both axes, and it stops seeing the fingers once a
// control below them has taken the press; the credentials screen needs the vertical part alone.

#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

class QQuickWindow;

class VerticalPinch : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QQuickItem *target READ target WRITE setTarget NOTIFY targetChanged FINAL)

public:
    explicit VerticalPinch(QObject *parent = nullptr);
    ~VerticalPinch() override;

    QQuickItem *target() const { return m_target; }
    void setTarget(QQuickItem *item);

signals:
    void targetChanged();
    // A pinch ended with both fingers lifted or one of them; a cancelled touch reports nothing.
    void finished(double scaleY);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void watch(QQuickWindow *window);
    void follow(QEvent *event);

    QPointer<QQuickItem> m_target;
    QPointer<QQuickWindow> m_window;
    QMetaObject::Connection m_windowChanged;
    bool m_tracking = false;
    int m_first = -1;
    int m_second = -1;
    double m_startSpread = 0;
    double m_lastSpread = 0;
};
