#pragma once

// The user-interface event that carries a data record and an action text. The login's child
// screens and the list rows send it bubbling through Component::dispatchEvent().

#include "value.h"

#include <QMetaType>
#include <QString>

class ObjectEvent
{
public:
    ObjectEvent() : ObjectEvent(QString()) {}
    // data null or absent gives an empty record; action null (a null QString) unless given.
    explicit ObjectEvent(const QString &type, bool bubbles = false, bool cancelable = false,
                         const Value &data = Value::null(), const QString &action = QString())
        : m_type(type),
          m_bubbles(bubbles),
          m_cancelable(cancelable),
          m_data(data.isNullish() ? Value(Record()) : data),
          m_action(action)
    {}

    QString type() const { return m_type; }
    bool bubbles() const { return m_bubbles; }
    bool cancelable() const { return m_cancelable; }
    // The action text; isNull() when none was given.
    QString action() const { return m_action; }
    Value data() const { return m_data; }
    Record object() const { return m_object; }

    // Only a cancelable event can be cancelled.
    void preventDefault()
    {
        if (m_cancelable)
            m_defaultPrevented = true;
    }
    bool isDefaultPrevented() const { return m_defaultPrevented; }

private:
    QString m_type;
    bool m_bubbles = false;
    bool m_cancelable = false;
    Value m_data;
    QString m_action;
    Record m_object;
    bool m_defaultPrevented = false;
};

Q_DECLARE_METATYPE(ObjectEvent)
