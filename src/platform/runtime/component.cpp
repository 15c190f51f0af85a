/*
 * Folds repeated change requests into one queued commit by means of a pending flag, and sends
 * events outward from their sender. A queued commit runs through callLater(), so an exception from
 * it ends in the guard. A bubbling event is raised on the sender first, then on each Component
 * above it until one claims it.
 */
#include "component.h"

#include "guard.h"

Component::Component(QObject *parent) : QObject(parent) {}

void Component::invalidateProperties()
{
    if (m_commitPending)
        return;
    m_commitPending = true;
    callLater(this, [this] { validateNow(); });
}

void Component::validateNow()
{
    // A direct call leaves the queued one waiting; it finds the flag down here and does nothing.
    if (!m_commitPending)
        return;
    // Lowered before the commit, so a setter called inside commitProperties() can queue another
    // pass.
    m_commitPending = false;
    commitProperties();
}

void Component::dispatchEvent(const QString &type, const Value &data, bool bubbles,
                              const QString &action)
{
    dispatchEvent(
        ObjectEvent(type, bubbles, false, data.isUndefined() ? Value(Record()) : data, action));
}

void Component::dispatchEvent(const ObjectEvent &event)
{
    const QString type = event.type(), action = event.action();
    const Value data = event.data();
    emit namedEvent(type, data, action, this);
    emit objectEvent(event, this);
    if (!event.bubbles())
        return;
    // Parents of another class are stepped over and do not end the climb.
    for (QObject *p = parent(); p; p = p->parent())
        if (auto *c = qobject_cast<Component *>(p)) {
            emit c->namedEvent(type, data, action, this);
            emit c->objectEvent(event, this);
            if (c->handleChildEvent(type, data, action, this))
                return;
        }
}

bool Component::handleChildEvent(const QString &, const Value &, const QString &, Component *)
{
    return false;
}
