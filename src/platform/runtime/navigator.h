#pragma once

// The view stack. It creates views from their class, keeps them until they are popped, tells them
// when they become active or leave, and drives a QML StackView when one is attached; without one
// it works the same, which the unit tests use.

#include "persistencemanager.h"
#include "value.h"
#include "view.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

#include <memory>

class QQmlEngine;

using ViewClass = const QMetaObject *;

class Navigator : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the root application")
    Q_PROPERTY(View *activeView READ activeView NOTIFY activeViewChanged FINAL)
    Q_PROPERTY(int length READ length NOTIFY lengthChanged FINAL)

public:
    explicit Navigator(QObject *parent = nullptr);
    ~Navigator() override;

    // The application's navigator (the one the root application made), or null.
    static Navigator *current();
    static void setCurrent(Navigator *navigator);

    void setFirstView(ViewClass type, const Value &data = Value());
    ViewClass firstView() const { return m_firstView; }
    // Pushes the first view when the stack is empty.
    void start();

    // Returns the new view, or null when it popped itself while initialising.
    View *push(ViewClass type, const Value &data = Value());
    template<typename T>
    T *push(const Value &data = Value())
    {
        return static_cast<T *>(push(&T::staticMetaObject, data));
    }
    void pop();
    void popAll();

    View *activeView() const;
    int length() const { return int(m_views.size()); }
    QList<View *> views() const;

    // Connects the look that holds the stack of view items: from now on, while the host lives,
    // the engine creates the views' Ui files and the host follows itemPushed, itemPopped and
    // itemsCleared (it connects to them itself). A view's look is made when it is pushed; of the
    // views pushed before, the one on top gets its look on the event loop, and one covered by
    // then gets it when it comes on top again (a start-up view covered before its first frame
    // is never made).
    void attach(QQmlEngine *engine, QObject *host);
    void setTransitionsEnabled(bool on) { m_transitions = on; }
    bool transitionsEnabled() const { return m_transitions; }

    // The persisted state: off at start. While it is on, the navigator saves its state when the
    // application leaves the foreground and when it quits: it raises persisting() (the handler
    // writes its own values into persistenceManager()), adds the class names of its views
    // (never their data) and saves. Switching it off does not clear what was saved.
    bool persistenceEnabled() const { return m_persistenceEnabled; }
    void setPersistenceEnabled(bool on) { m_persistenceEnabled = on; }
    PersistenceManager *persistenceManager();
    void setPersistenceManager(std::unique_ptr<PersistenceManager> manager);
    // Saves now, whatever the flag; the result is whether the file was written.
    bool saveState();
    // Forgets the persisted state, in memory and on disk.
    void clearPersistedState();

signals:
    void activeViewChanged();
    void lengthChanged();
    void viewActivated(View *view);
    void viewRemoved(View *view);
    void persisting();
    // For the attached host: a view's item goes on top of the stack; the top item leaves it;
    // every item leaves it. `animated` is transitionsEnabled() at the time.
    void itemPushed(QQuickItem *item, bool animated);
    void itemPopped(bool animated);
    void itemsCleared();

private:
    void createItem(View *view);
    void createActiveItem();
    void removeView(View *view);

    QList<QPointer<View>> m_views;
    ViewClass m_firstView = nullptr;
    Value m_firstData;
    QQmlEngine *m_engine = nullptr;
    QPointer<QObject> m_host;
    bool m_transitions = false;
    bool m_persistenceEnabled = false;
    std::unique_ptr<PersistenceManager> m_persistence;
};
