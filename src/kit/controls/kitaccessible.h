#pragma once

// What assistive technology finds in our windows, on top of Qt Quick's own accessibility:
//
// - An item that cannot be used (itself or an ancestor disabled) says so: Qt 6.4 reports every
//   Qt Quick item as enabled, so a greyed tab or button would read as one that works.
// - The role a look gives a control (Accessible.role) is the one reported; Qt 6.4 reports a
//   control's built-in role instead, so a Control drawn as a list row read as a plain "client".
// - What a clipping ancestor hides (a row scrolled out of its list, under the tab bar) is cut
//   from an item's extents, and an item hidden that way counts as invisible: a point on the tab
//   bar then finds the tab, never the row scrolled beneath it.
//
// installKitAccessibility() puts this in place for every Qt Quick item; registerKitQmlTypes()
// calls it, so the application and every test that draws the kit get it.
//
// PopupAccessible names a pop-over for assistive technology (a Popup takes no Accessible
// properties of its own in Qt 6.4): `PopupAccessible { popup: picker; name: "Type kiezen" }`.

#include <QAccessible>
#include <QPointer>
#include <QQmlParserStatus>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

void installKitAccessibility();

// The extents of an item on the screen as far as its clipping ancestors (and its window) let it
// be seen; empty when nothing of it shows.
QRect visibleScreenRect(QQuickItem *item);

class PopupAccessible : public QObject, public QQmlParserStatus
{
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT
    // The Popup (or any control) whose item is named.
    Q_PROPERTY(QObject *popup READ popup WRITE setPopup NOTIFY changed FINAL)
    Q_PROPERTY(QString name READ name WRITE setName NOTIFY changed FINAL)
    Q_PROPERTY(QString description READ description WRITE setDescription NOTIFY changed FINAL)
    Q_PROPERTY(QAccessible::Role role READ role WRITE setRole NOTIFY changed FINAL)

public:
    explicit PopupAccessible(QObject *parent = nullptr) : QObject(parent) {}

    QObject *popup() const { return m_popup; }
    void setPopup(QObject *popup);
    QString name() const { return m_name; }
    void setName(const QString &name);
    QString description() const { return m_description; }
    void setDescription(const QString &description);
    QAccessible::Role role() const { return m_role; }
    void setRole(QAccessible::Role role);

    // The item that stands for the pop-over on the screen (its content item's parent).
    QQuickItem *popupItem() const;

    void classBegin() override {}
    void componentComplete() override;

signals:
    void changed();

private slots:
    void apply();

private:
    QPointer<QObject> m_popup;
    QString m_name;
    QString m_description;
    QAccessible::Role m_role = QAccessible::Dialog;
    bool m_complete = false;
};
