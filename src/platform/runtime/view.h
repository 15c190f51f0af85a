#pragma once

// A screen on the navigator: the behaviour in C++, the look in a QML file named after the class
// with "Ui" appended, which receives the view as its required `view` property. A view class
// names that file with KELVORAN_VIEW_UI("qrc:/Kelvoran/Module/ClassUi.qml").

#include "component.h"
#include "value.h"

#include <QPointer>
#include <QVariant>

class Navigator;
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

#define KELVORAN_VIEW_UI(url) Q_CLASSINFO("ui", url)

class View : public Component
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the navigator")
    Q_PROPERTY(QString title READ title WRITE setTitle NOTIFY titleChanged FINAL)
    Q_PROPERTY(QVariant viewData READ viewData NOTIFY dataChanged FINAL)
    Q_PROPERTY(bool active READ isActive NOTIFY activeChanged FINAL)

public:
    Q_INVOKABLE explicit View(QObject *parent = nullptr);
    ~View() override;

    QString title() const { return m_title; }
    void setTitle(const QString &title);

    // The data the view was pushed with.
    Value data() const { return m_data; }
    void setData(const Value &data);
    QVariant viewData() const { return m_data.toVariant(); }

    // What a view hands back to the one beneath it when it is popped.
    virtual Value createReturnObject() { return Value(); }
    Value returnedObject() const { return m_returned; }

    Navigator *navigator() const { return m_navigator; }
    QQuickItem *item() const { return m_item; }
    bool isActive() const { return m_active; }

    // The QML file that draws a view class, from its "ui" class info ("" when it has none).
    static QString uiUrl(const QMetaObject *type);

signals:
    void titleChanged();
    void dataChanged();
    void activeChanged();
    void activated();   // became the navigator's active view
    void deactivated(); // another view came on top, or it is being removed
    void removing();    // about to leave the navigator

protected:
    // Called once, after the data is set and before the first activation.
    virtual void initialize() {}
    virtual void onActivate() {}
    virtual void onDeactivate() {}
    virtual void onRemoving() {}

private:
    friend class Navigator;
    void setActive(bool active);

    QString m_title;
    Value m_data;
    Value m_returned;
    Navigator *m_navigator = nullptr;
    QPointer<QQuickItem> m_item;
    bool m_active = false;
    bool m_initialized = false;
};
