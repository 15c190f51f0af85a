#pragma once

// What a screen reader finds in a window: the accessibility tree as Qt hands it to the platform's
// bridge (AT-SPI on Linux), walked from the window's interface. Each control that is on screen
// comes out as one line "role 'name' [disabled] [checked] [press]", so a test can compare a
// screen's controls against a table of what the user sees, and press one as a screen reader does.

#include <QAccessible>
#include <QQuickItem>
#include <QQuickWindow>
#include <QRect>
#include <QString>
#include <QStringList>

namespace a11y {

inline QString roleName(QAccessible::Role role)
{
    switch (role) {
    case QAccessible::Button:
        return QStringLiteral("button");
    case QAccessible::CheckBox:
        return QStringLiteral("checkbox");
    case QAccessible::RadioButton:
        return QStringLiteral("radio");
    case QAccessible::EditableText:
        return QStringLiteral("text");
    case QAccessible::ComboBox:
        return QStringLiteral("combobox");
    case QAccessible::ListItem:
        return QStringLiteral("listitem");
    case QAccessible::PageTab:
        return QStringLiteral("tab");
    case QAccessible::Slider:
        return QStringLiteral("slider");
    case QAccessible::SpinBox:
        return QStringLiteral("spinbox");
    case QAccessible::Link:
        return QStringLiteral("link");
    case QAccessible::StaticText:
        return QStringLiteral("label");
    case QAccessible::Heading:
        return QStringLiteral("heading");
    case QAccessible::Dialog:
        return QStringLiteral("dialog");
    case QAccessible::AlertMessage:
        return QStringLiteral("alert");
    case QAccessible::ProgressBar:
        return QStringLiteral("progress");
    case QAccessible::Graphic:
        return QStringLiteral("graphic");
    case QAccessible::ButtonMenu:
        return QStringLiteral("menubutton");
    case QAccessible::ButtonDropDown:
        return QStringLiteral("dropdown");
    case QAccessible::PageTabList:
        return QStringLiteral("tablist");
    case QAccessible::List:
        return QStringLiteral("list");
    case QAccessible::Grouping:
        return QStringLiteral("group");
    default:
        return QStringLiteral("role%1").arg(int(role));
    }
}

// Roles a user operates (presses, ticks, types into, picks).
inline bool operable(QAccessible::Role role)
{
    switch (role) {
    case QAccessible::Button:
    case QAccessible::CheckBox:
    case QAccessible::RadioButton:
    case QAccessible::EditableText:
    case QAccessible::ComboBox:
    case QAccessible::ListItem:
    case QAccessible::PageTab:
    case QAccessible::Slider:
    case QAccessible::SpinBox:
    case QAccessible::Link:
    case QAccessible::ButtonMenu:
    case QAccessible::ButtonDropDown:
        return true;
    default:
        return false;
    }
}

struct Node
{
    QAccessibleInterface *iface = nullptr;
    QAccessible::Role role = QAccessible::NoRole;
    QString name;
    QString description;
    bool disabled = false;
    bool checkable = false;
    bool checked = false;
    bool press = false; // offers the press action
    QRect rect;

    // "button 'Inloggen' disabled press": the line a table compares.
    QString line() const
    {
        QString out = roleName(role) + QStringLiteral(" '") + name + u'\'';
        if (disabled)
            out += QStringLiteral(" disabled");
        if (checkable)
            out += checked ? QStringLiteral(" checked") : QStringLiteral(" unchecked");
        if (press)
            out += QStringLiteral(" press");
        return out;
    }
};

inline Node nodeOf(QAccessibleInterface *iface)
{
    Node n;
    n.iface = iface;
    n.role = iface->role();
    n.name = iface->text(QAccessible::Name);
    n.description = iface->text(QAccessible::Description);
    const QAccessible::State st = iface->state();
    n.disabled = st.disabled;
    n.checkable = st.checkable;
    n.checked = st.checked;
    n.rect = iface->rect();
    if (QAccessibleActionInterface *actions = iface->actionInterface())
        n.press = actions->actionNames().contains(QAccessibleActionInterface::pressAction())
            || actions->actionNames().contains(QAccessibleActionInterface::toggleAction());
    return n;
}

namespace detail {
inline void walk(QAccessibleInterface *iface, const QRect &screen, QList<Node> &out, int depth)
{
    if (!iface || !iface->isValid() || depth > 200)
        return;
    const QAccessible::State st = iface->state();
    if (st.invisible)
        return;
    out << nodeOf(iface);
    for (int i = 0; i < iface->childCount(); ++i)
        walk(iface->child(i), screen, out, depth + 1);
}
} // namespace detail

// Every node under the window that is not invisible, in tree order.
inline QList<Node> nodes(QQuickWindow *window)
{
    QList<Node> out;
    QAccessibleInterface *root = QAccessible::queryAccessibleInterface(window);
    if (root)
        for (int i = 0; i < root->childCount(); ++i)
            detail::walk(root->child(i), QRect(QPoint(), window->size()), out, 0);
    return out;
}

// The lines of the controls a user operates, and of the texts where `withTexts`.
inline QStringList controls(QQuickWindow *window, bool withTexts = false)
{
    QStringList out;
    for (const Node &n : nodes(window))
        if (operable(n.role)
            || (withTexts && (n.role == QAccessible::StaticText || n.role == QAccessible::Heading)))
            out << n.line();
    return out;
}

// The first operable node whose name is `name` (and, when given, whose role is `role`).
inline QAccessibleInterface *find(QQuickWindow *window, const QString &name,
                                  QAccessible::Role role = QAccessible::NoRole)
{
    for (const Node &n : nodes(window))
        if (n.name == name && (role == QAccessible::NoRole || n.role == role))
            return n.iface;
    return nullptr;
}

// Presses it as a screen reader does (its press action, else its toggle action); false when it
// offers neither.
inline bool press(QAccessibleInterface *iface)
{
    QAccessibleActionInterface *actions = iface ? iface->actionInterface() : nullptr;
    if (!actions)
        return false;
    const QStringList names = actions->actionNames();
    if (names.contains(QAccessibleActionInterface::pressAction()))
        actions->doAction(QAccessibleActionInterface::pressAction());
    else if (names.contains(QAccessibleActionInterface::toggleAction()))
        actions->doAction(QAccessibleActionInterface::toggleAction());
    else
        return false;
    return true;
}

} // namespace a11y
