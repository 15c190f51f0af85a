#include "alert.h"

#include "runtime/guard.h"
#include "runtime/navigator.h"
#include "shelllog.h"
#include "value.h"

#include <QCoreApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>

namespace {
constexpr auto kUiUrl = "qrc:/Kelvoran/Shell/AlertUi.qml";

QQuickItem *activeViewItem()
{
    Navigator *navigator = Navigator::current();
    View *view = navigator ? navigator->activeView() : nullptr;
    return view ? view->item() : nullptr;
}
} // namespace

Alert::Alert(QObject *parent) : QObject(parent) {}

Alert::~Alert()
{
    delete m_popup.data();
}

Alert *Alert::shared()
{
    static QPointer<Alert> box;
    if (!box)
        box = new Alert(QCoreApplication::instance());
    return box;
}

void Alert::show(const QString &message, const Title &title, bool modal, QQuickItem *parent,
                 bool showCancel, Action okAction)
{
    shared()->open(message, title, modal, parent, showCancel, std::move(okAction));
}

void Alert::open(const QString &message, const Title &title, bool modal, QQuickItem *parent,
                 bool showCancel, Action okAction)
{
    if (!title)
        m_title.clear();
    else
        m_title = title->isEmpty() ? QStringLiteral("Melding")
                                   : Value::clipped(*title, Value::MaxShownText);
    m_message = Value::clipped(message, Value::MaxShownText);
    m_modal = modal;
    m_cancelShown = showCancel;
    m_action = std::move(okAction); // none given: forget an earlier one
    emit changed();
    place(parent ? parent : activeViewItem());
    setOpen(true);
}

void Alert::place(QQuickItem *parent)
{
    if (!parent)
        return; // no look to show it in (unit tests): the box keeps its state all the same
    // Drawn by the engine of the view it opens over: a look made by an engine that has gone (an
    // earlier application object of the same process) no longer runs its handlers.
    if (m_popup && qmlEngine(m_popup) != qmlEngine(parent))
        delete m_popup.data();
    if (!m_popup) {
        QQmlEngine *engine = qmlEngine(parent);
        if (!engine)
            return;
        QQmlComponent component(engine, QUrl(QString::fromLatin1(kUiUrl)));
        if (!component.isReady()) {
            // Made from a broken look, the component would crash where it is created.
            qCWarning(lcAlert) << "cannot draw the alert" << component.errors();
            return;
        }
        m_popup = component.createWithInitialProperties(
            {{QStringLiteral("alert"), QVariant::fromValue<QObject *>(this)},
             {QStringLiteral("parent"), QVariant::fromValue<QObject *>(parent)}});
        if (!m_popup) {
            qCWarning(lcAlert) << "cannot draw the alert" << component.errors();
            return;
        }
        m_popup->setParent(this);
        return;
    }
    m_popup->setProperty("parent", QVariant::fromValue<QObject *>(parent));
}

void Alert::ok()
{
    if (!m_action) {
        close();
        return;
    }
    const Action action = m_action;
    Guard::run(action);
}

void Alert::cancel()
{
    close();
}
void Alert::close()
{
    setOpen(false);
}

void Alert::setOpen(bool open)
{
    if (open == m_open)
        return;
    m_open = open;
    emit openChanged();
}
