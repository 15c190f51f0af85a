#pragma once

// Finding drawn items in user-interface tests: delegates and pop-up contents are visual children
// only, not QObject children, so the visual tree is walked.

#include <QQuickItem>
#include <QString>

inline QQuickItem *findItem(QQuickItem *root, const QString &name)
{
    if (!root)
        return nullptr;
    for (QQuickItem *child : root->childItems()) {
        if (child->objectName() == name)
            return child;
        if (QQuickItem *found = findItem(child, name))
            return found;
    }
    return nullptr;
}
