/*
 * Keeps a stack of views in which the last entry is the active one, and raises signals that let a
 * host mirror it with visual items. A push creates, initialises, draws and then activates a view;
 * a pop takes the view off first, then tells it and hands its return object to the view below.
 * View callbacks may change the stack themselves, so the code looks at the stack again after
 * calling them. The stack works with no engine or host, in which case no items are made.
 */
#include "navigator.h"

#include "appruntime.h"
#include "platformlog.h"

#include "guard.h"

#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>

namespace {
Navigator *s_current = nullptr;
}

Navigator *Navigator::current()
{
    return s_current;
}
void Navigator::setCurrent(Navigator *navigator)
{
    s_current = navigator;
}

Navigator::Navigator(QObject *parent) : QObject(parent)
{
    if (QGuiApplication *app = AppRuntime::guiApplication()) {
        connect(app, &QGuiApplication::applicationStateChanged, this,
                guarded([this](Qt::ApplicationState state) {
                    // Any state other than active triggers a save, so one departure may save more
                    // than once.
                    if (m_persistenceEnabled && state != Qt::ApplicationActive)
                        saveState();
                }));
    }
    if (QCoreApplication *app = QCoreApplication::instance()) {
        connect(app, &QCoreApplication::aboutToQuit, this, [this] {
            Guard::run([this] {
                if (m_persistenceEnabled)
                    saveState();
            });
        });
    }
}

PersistenceManager *Navigator::persistenceManager()
{
    if (!m_persistence)
        m_persistence = std::make_unique<PersistenceManager>();
    return m_persistence.get();
}

void Navigator::setPersistenceManager(std::unique_ptr<PersistenceManager> manager)
{
    m_persistence = std::move(manager);
}

bool Navigator::saveState()
{
    emit persisting();
    List names;
    // Entries are guarded pointers: a view destroyed elsewhere reads as null and is left out of
    // the names.
    for (const auto &v : std::as_const(m_views))
        if (v)
            names.append(QString::fromLatin1(v->metaObject()->className()));
    persistenceManager()->setProperty(QStringLiteral("navigatorState"), names);
    return persistenceManager()->save();
}

void Navigator::clearPersistedState()
{
    persistenceManager()->clear();
}

Navigator::~Navigator()
{
    if (s_current == this)
        s_current = nullptr;
    // Deleted while this object's members still exist; left to the QObject base, the child views
    // would go only after them.
    for (const auto &v : std::as_const(m_views))
        delete v.data();
}

void Navigator::setFirstView(ViewClass type, const Value &data)
{
    m_firstView = type;
    m_firstData = data;
}

void Navigator::start()
{
    if (m_views.isEmpty() && m_firstView)
        push(m_firstView, m_firstData);
}

View *Navigator::activeView() const
{
    return m_views.isEmpty() ? nullptr : m_views.constLast().data();
}

QList<View *> Navigator::views() const
{
    QList<View *> out;
    for (const auto &v : m_views)
        out.append(v.data());
    return out;
}

View *Navigator::push(ViewClass type, const Value &data)
{
    if (!type)
        throw Error(QStringLiteral("No view class to push."));
    // Needs an invokable constructor taking a QObject pointer. Without one the result is null, and
    // the cast below fails as it does for a class that is no View.
    QObject *created = type->newInstance(Q_ARG(QObject *, nullptr));
    auto *view = qobject_cast<View *>(created);
    if (!view) {
        delete created;
        throw Error(QStringLiteral("Cannot create the view %1.")
                        .arg(QString::fromLatin1(type->className())));
    }
    // Parent, navigator and data are set before initialize(), which may use all three.
    view->setParent(this);
    view->m_navigator = this;
    view->setData(data);

    // Read before the append, after which activeView() is the new view.
    View *previous = activeView();
    m_views.append(view);
    // The view is already on the stack here, so its initialize() can pop it. If it throws, the
    // error is reported and the view stays.
    Guard::run([view] {
        view->m_initialized = true;
        view->initialize();
    });
    // The view may have been popped again by its own initialize().
    if (!m_views.contains(view))
        return nullptr;
    createItem(view);
    if (previous)
        previous->setActive(false);
    emit lengthChanged();
    emit activeViewChanged();
    // Handlers of the signals above may have pushed or popped, so the view is activated only if it
    // is still on top.
    if (activeView() == view) {
        view->setActive(true);
        emit viewActivated(view);
    }
    return view;
}

void Navigator::createItem(View *view)
{
    if (!m_engine || !m_host)
        return;
    const QString url = View::uiUrl(view->metaObject());
    if (url.isEmpty())
        return;
    QQmlComponent component(m_engine, QUrl(url));
    QObject *object = component.createWithInitialProperties(
        {{QStringLiteral("view"), QVariant::fromValue<QObject *>(view)}});
    auto *item = qobject_cast<QQuickItem *>(object);
    if (!item) {
        qCWarning(lcNavigator) << "cannot draw" << view->metaObject()->className() << url
                               << component.errors();
        delete object;
        return;
    }
    // The view owns its item, so deleting the view deletes the item too.
    item->setParent(view);
    view->m_item = item;
    emit itemPushed(item, m_transitions);
}

void Navigator::removeView(View *view)
{
    // The view is made inactive first and keeps its navigator until its removal handlers and
    // viewRemoved have run.
    view->setActive(false);
    Guard::run([view] {
        view->onRemoving();
        emit view->removing();
    });
    emit viewRemoved(view);
    view->m_navigator = nullptr;
    // Deleted on the event loop, so a view may pop itself from its own handlers.
    view->deleteLater();
}

void Navigator::pop()
{
    if (m_views.isEmpty())
        return;
    // Taken off before any handler runs, so activeView() already gives the view below.
    QPointer<View> top = m_views.takeLast();
    const Value returned = top ? top->createReturnObject() : Value();
    // A view without an item was never given to the host, so popping it must not make the host
    // drop another view's item.
    if (m_host && top && top->item())
        emit itemPopped(m_transitions);
    if (top)
        removeView(top);
    // The uncovered view may have been pushed before a host was attached; it gets its item before
    // it is activated.
    createActiveItem();
    emit lengthChanged();
    emit activeViewChanged();
    if (View *now = activeView()) {
        // Stored before activation, so the view can read the result as it becomes active.
        now->m_returned = returned;
        now->setActive(true);
        emit viewActivated(now);
    }
}

void Navigator::popAll()
{
    if (m_views.isEmpty())
        return;
    // Works on a copy with the stack already empty, so handlers see length 0. Views leave from the
    // top down, and no return objects are asked for.
    const auto views = m_views;
    m_views.clear();
    if (m_host)
        emit itemsCleared();
    for (auto it = views.crbegin(); it != views.crend(); ++it)
        if (*it)
            removeView(*it);
    emit lengthChanged();
    emit activeViewChanged();
}

void Navigator::attach(QQmlEngine *engine, QObject *host)
{
    m_engine = engine;
    m_host = host;
    QMetaObject::invokeMethod(this, &Navigator::createActiveItem, Qt::QueuedConnection);
}

void Navigator::createActiveItem()
{
    if (View *view = activeView(); view && !view->item())
        createItem(view);
}
