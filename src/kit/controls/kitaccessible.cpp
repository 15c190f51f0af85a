#include "kitaccessible.h"

#include <QQuickWindow>

// Qt Quick's own accessible item, which this file extends: its class is not public in Qt 6.4.
#include <QtQuick/private/qaccessiblequickitem_p.h>
#include <QtQuick/private/qquickaccessibleattached_p.h>
#include <QtQuick/private/qquickitem_p.h>

namespace {

// Qt Quick's accessible item, with the enabled state and the clipped extents.
class KitAccessibleItem : public QAccessibleQuickItem
{
public:
    using QAccessibleQuickItem::QAccessibleQuickItem;

    QRect rect() const override
    {
        return m_wholeRect ? QAccessibleQuickItem::rect() : visibleScreenRect(item());
    }

    // The role given in QML counts for a control too: Qt 6.4 answers a control's built-in role
    // (a plain Control is a "client", a Label a label) whatever the look set.
    QAccessible::Role role() const override
    {
        if (auto *attached = QQuickAccessibleAttached::attachedProperties(item()))
            if (attached->role() != QAccessible::NoRole)
                return attached->role();
        return QAccessibleQuickItem::role();
    }

    QAccessible::State state() const override
    {
        // Qt's state() reads rect() for its invisible and offscreen flags. An item scrolled out
        // of sight is still there (visible, offscreen), so those flags come from its whole
        // extents, and offscreen is added where nothing of it shows.
        m_wholeRect = true;
        QAccessible::State st = QAccessibleQuickItem::state();
        m_wholeRect = false;
        if (!st.invisible && visibleScreenRect(item()).isEmpty())
            st.offscreen = true;
        if (!item()->isEnabled()) {
            st.disabled = true;
            st.focusable = false;
        }
        return st;
    }

private:
    mutable bool m_wholeRect = false;
};

QAccessibleInterface *kitAccessibleFactory(const QString &className, QObject *object)
{
    // Asked at the level where Qt Quick's factory answers, so the classes with interfaces of
    // their own (the window, a web view) keep theirs.
    if (className != QLatin1String("QQuickItem"))
        return nullptr;
    auto *item = qobject_cast<QQuickItem *>(object);
    if (!item || !QQuickItemPrivate::get(item)->isAccessible)
        return nullptr;
    return new KitAccessibleItem(item);
}

QRectF sceneRectOf(QQuickItem *item, bool ownExtent)
{
    QSizeF size(item->width(), item->height());
    // An item without a size of its own stands for its implicit size.
    if (ownExtent && size.isEmpty())
        size = QSizeF(item->implicitWidth(), item->implicitHeight());
    return item->mapRectToScene(QRectF(QPointF(), size));
}

} // namespace

void installKitAccessibility()
{
    static bool done = false;
    if (done)
        return;
    done = true;
    // The factory installed last is asked first.
    QAccessible::installFactory(kitAccessibleFactory);
}

QRect visibleScreenRect(QQuickItem *item)
{
    QQuickWindow *window = item ? item->window() : nullptr;
    if (!window || !item->isVisible() || qFuzzyIsNull(item->opacity()))
        return {};
    QRectF shown = sceneRectOf(item, true);
    for (QQuickItem *up = item->parentItem(); up && !shown.isEmpty(); up = up->parentItem())
        if (up->clip())
            shown &= sceneRectOf(up, false);
    shown &= QRectF(QPointF(), window->size());
    if (shown.isEmpty())
        return {};
    const QRect inScene = shown.toAlignedRect();
    return QRect(window->mapToGlobal(inScene.topLeft()), inScene.size());
}

// ---- PopupAccessible ---------------------------------------------------------------------------

void PopupAccessible::setPopup(QObject *popup)
{
    if (m_popup == popup)
        return;
    if (m_popup)
        disconnect(m_popup, nullptr, this, nullptr);
    m_popup = popup;
    // Shown again: named again, whatever Qt made of the item meanwhile.
    if (m_popup && m_popup->metaObject()->indexOfSignal("aboutToShow()") >= 0)
        connect(m_popup, SIGNAL(aboutToShow()), this, SLOT(apply()));
    emit changed();
    apply();
}

void PopupAccessible::setName(const QString &name)
{
    if (m_name == name)
        return;
    m_name = name;
    emit changed();
    apply();
}

void PopupAccessible::setDescription(const QString &description)
{
    if (m_description == description)
        return;
    m_description = description;
    emit changed();
    apply();
}

void PopupAccessible::setRole(QAccessible::Role role)
{
    if (m_role == role)
        return;
    m_role = role;
    emit changed();
    apply();
}

QQuickItem *PopupAccessible::popupItem() const
{
    if (!m_popup)
        return nullptr;
    if (auto *item = qobject_cast<QQuickItem *>(m_popup.data()))
        return item;
    auto *content = m_popup->property("contentItem").value<QQuickItem *>();
    return content ? content->parentItem() : nullptr;
}

void PopupAccessible::componentComplete()
{
    m_complete = true;
    apply();
}

void PopupAccessible::apply()
{
    QQuickItem *item = m_complete ? popupItem() : nullptr;
    if (!item)
        return;
    auto *attached = qobject_cast<QQuickAccessibleAttached *>(
        qmlAttachedPropertiesObject<QQuickAccessibleAttached>(item, true));
    if (!attached)
        return;
    attached->setRole(m_role);
    attached->setName(m_name);
    attached->setDescription(m_description);
}
