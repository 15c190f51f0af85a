/*
 * Holds a screen's title, data and active flag, and signals their changes; setActive also runs the
 * matching hook.
 */
#include "view.h"

#include "guard.h"

#include <QMetaClassInfo>
#include <QQuickItem>

View::View(QObject *parent) : Component(parent) {}

View::~View()
{
    // The guarded pointer turns null when the item is destroyed elsewhere, so the item is not
    // deleted twice.
    if (m_item)
        delete m_item.data();
}

void View::setTitle(const QString &title)
{
    if (title == m_title)
        return;
    m_title = title;
    emit titleChanged();
}

void View::setData(const Value &data)
{
    m_data = data;
    emit dataChanged();
}

QString View::uiUrl(const QMetaObject *type)
{
    const int i = type ? type->indexOfClassInfo("ui") : -1;
    return i >= 0 ? QString::fromUtf8(type->classInfo(i).value()) : QString();
}

void View::setActive(bool active)
{
    if (active == m_active)
        return;
    // The flag and activeChanged come before the hook, so onActivate already sees isActive() as
    // true; activated follows once the hook has returned.
    m_active = active;
    emit activeChanged();
    Guard::run([&] {
        if (active) {
            onActivate();
            emit activated();
        } else {
            onDeactivate();
            emit deactivated();
        }
    });
}
