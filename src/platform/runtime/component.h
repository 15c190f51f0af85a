#pragma once

// The base of views, panels and rows: the deferred commit pass and named events.
//
// A setter stores its value, raises its change flag and calls invalidateProperties(); one
// commitProperties() then runs on the event loop however many setters ran before it.
// Named events are signals carrying a type text and a data value; a bubbling event is offered to
// each parent Component in turn until one accepts it.

#include "objectevent.h"
#include "value.h"

#include <QObject>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

class Component : public QObject
{
    Q_OBJECT
    // Known to QML without a name: "Component" is QML's own.
    QML_ANONYMOUS
public:
    explicit Component(QObject *parent = nullptr);

    void invalidateProperties();
    bool commitPending() const { return m_commitPending; }
    // Runs a pending commit pass now (tests and callers that must see the result at once).
    void validateNow();

    // Sends a named event from this component; with bubbles it climbs the parent chain.
    void dispatchEvent(const QString &type, const Value &data = Record(), bool bubbles = false,
                       const QString &action = QString());
    // Sends an ObjectEvent: its type, data and action go out as namedEvent, the whole event as
    // objectEvent; it climbs the parent chain when it bubbles.
    void dispatchEvent(const ObjectEvent &event);

signals:
    // type, data and action of a named event; `origin` is the component that sent it.
    void namedEvent(const QString &type, const Value &data, const QString &action,
                    Component *origin);
    // The same event as sent, with its bubbles and cancelable flags.
    void objectEvent(const ObjectEvent &event, Component *origin);

protected:
    virtual void commitProperties() {}
    // A parent sees a bubbling event from a descendant here; return true to stop it.
    virtual bool handleChildEvent(const QString &type, const Value &data, const QString &action,
                                  Component *origin);

private:
    bool m_commitPending = false;
};
