/*
 * Shows web pages through a WebEngineView that is compiled from QML text at run time. The first
 * attach() builds the item in the window's QML engine; until it is attached, loads are held back
 * and handed over on attachment. The item calls navigating(), changed(), completed() and failed()
 * on its host, and these become the base class's signals. A failure to build is remembered and
 * reported once, after which every later attempt gives up at once.
 */
#include "webengineview.h"

#include "platformlog.h"

#include <QDir>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>

#include <unistd.h>

const QString WebEngineWebView::DefaultModule = QStringLiteral("QtWebEngine");

namespace {
// %1 is replaced by the module's name. The host's answer is needed before the handler returns, as
// the request is refused inside it. Request objects with a reject() function are refused through
// it, others through their action property.
const char *viewSource = R"(
import QtQuick
import %1

WebEngineView {
    id: web
    required property QtObject host
    z: 10000
    settings.pluginsEnabled: true   // the built-in PDF viewer is a plug-in
    onNavigationRequested: function(request) {
        if (!web.host.navigating(request.url.toString())) {
            if (typeof request.reject === "function")
                request.reject()
            else
                request.action = WebEngineNavigationRequest.IgnoreRequest
        }
    }
    onUrlChanged: web.host.changed(web.url.toString())
    onLoadingChanged: function(info) {
        if (info.status === WebEngineView.LoadSucceededStatus)
            web.host.completed(info.url.toString())
        else if (info.status === WebEngineView.LoadFailedStatus)
            web.host.failed(info.errorString)
    }
}
)";

const char *missingPackage = "qml6-module-qtwebengine";

// Chromium will not sandbox a root process: it ends the process instead. Its documented switch
// is set only for root, before the engine reads it at its first start.
void allowRootWithoutSandbox()
{
    // A value already in the environment is kept, whatever it is, and then no warning is logged.
    if (::geteuid() != 0 || qEnvironmentVariableIsSet("QTWEBENGINE_DISABLE_SANDBOX"))
        return;
    qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    qCWarning(lcWebView) << "running as root: the web view runs without Chromium's sandbox, which"
                            " cannot run for root";
}
} // namespace

WebEngineWebView::WebEngineWebView(QObject *parent, const QString &module)
    : NativeWebView(parent), m_module(module)
{}

// Looks for the module's qmldir file under Qt's import folder and the folders in the two
// variables. Dots become slashes: "A.B" is sought as "A/B/qmldir". A hit shows only that the
// module is installed; ensureItem() still has to cope with one that does not load.
QString WebEngineWebView::unavailableReason(const QString &module)
{
    QStringList paths{QLibraryInfo::path(QLibraryInfo::QmlImportsPath)};
    for (const char *variable : {"QML_IMPORT_PATH", "QML2_IMPORT_PATH"})
        paths += QString::fromLocal8Bit(qgetenv(variable))
                     .split(QDir::listSeparator(), Qt::SkipEmptyParts);
    const QString relative = QString(module).replace(u'.', u'/') + QStringLiteral("/qmldir");
    for (const QString &path : paths)
        if (QFileInfo::exists(QDir(path).filePath(relative)))
            return QString();
    return QStringLiteral("the QML module %1 is not installed (Debian package %2)")
        .arg(module, missingPackage);
}

void WebEngineWebView::reportUnavailable(const QString &reason)
{
    if (m_unavailable)
        return;
    // Set before the signal goes out, so a listener that calls attach() again gets a plain false
    // and no second report.
    m_unavailable = true;
    qCWarning(lcWebView).noquote() << "no web view:" << reason;
    emit unavailable(reason);
}

WebEngineWebView::~WebEngineWebView()
{
    // The pointer clears itself if the item was already destroyed elsewhere, so the item is not
    // deleted twice.
    if (m_item)
        delete m_item.data();
}

// Makes the item on first use; true means that m_item can be used. A missing stage is the one
// failure that is not remembered, so a later call with a window can still succeed.
bool WebEngineWebView::ensureItem(QQuickWindow *stage)
{
    if (m_item)
        return true;
    if (m_unavailable)
        return false;
    if (const QString reason = unavailableReason(m_module); !reason.isEmpty()) {
        reportUnavailable(reason);
        return false;
    }
    if (!stage)
        return false;
    QQmlEngine *engine = qmlEngine(stage->contentItem());
    if (!engine) {
        // The content item itself may belong to no engine, for example in a window made from C++;
        // an item loaded into it from QML does.
        for (QQuickItem *child : stage->contentItem()->childItems())
            if ((engine = qmlEngine(child)))
                break;
    }
    if (!engine) {
        reportUnavailable(QStringLiteral("the window has no QML engine"));
        return false;
    }
    // Has to run before the component is compiled, because importing the module can already start
    // the browser engine, which reads the variable then.
    allowRootWithoutSandbox();
    QQmlComponent component(engine);
    component.setData(QString::fromLatin1(viewSource).arg(m_module).toUtf8(),
                      QUrl(QStringLiteral("qrc:/Kelvoran/Platform/NativeWebView.qml")));
    if (component.isError()) { // a module that does not load, or a view it cannot build
        reportUnavailable(component.errorString().trimmed());
        return false;
    }
    // host is a required property, so it must be given at creation; setting it afterwards would be
    // too late.
    QObject *object = component.createWithInitialProperties(
        {{QStringLiteral("host"), QVariant::fromValue<QObject *>(this)}});
    m_item = qobject_cast<QQuickItem *>(object);
    // Creation gave nothing, or an object that is no visual item. Deleting null is harmless.
    if (!m_item) {
        delete object;
        reportUnavailable(component.errorString().trimmed());
        return false;
    }
    // Hidden until attach() shows it. place() applies an area that was set before the item
    // existed.
    m_item->setVisible(false);
    m_stage = stage;
    place();
    return true;
}

void WebEngineWebView::place()
{
    if (!m_item)
        return;
    m_item->setPosition(m_area.topLeft());
    m_item->setSize(m_area.size());
}

void WebEngineWebView::setViewPort(const QRect &area)
{
    m_area = area;
    place();
}

void WebEngineWebView::attach(QQuickWindow *stage)
{
    // Without a stage, the window used when the item was made serves again.
    if (!ensureItem(stage ? stage : m_stage.data()))
        return;
    m_item->setParentItem(m_stage->contentItem());
    m_item->setVisible(true);
    m_attached = true;
    // Delivers what was asked for while detached. A waiting address goes before waiting HTML, and
    // each is cleared once handed over.
    if (!m_pendingUrl.isEmpty()) {
        m_item->setProperty("url", QUrl(m_pendingUrl));
        m_pendingUrl.clear();
    } else if (!m_pendingHtml.isEmpty()) {
        QMetaObject::invokeMethod(m_item, "loadHtml", Q_ARG(QString, m_pendingHtml),
                                  Q_ARG(QUrl, QUrl()));
        m_pendingHtml.clear();
    }
}

void WebEngineWebView::detach()
{
    // The item is hidden and taken out of the window but not deleted, so the next attach() shows
    // the same one.
    if (m_item) {
        m_item->setVisible(false);
        m_item->setParentItem(nullptr);
    }
    m_attached = false;
}

void WebEngineWebView::loadUrl(const QString &url)
{
    // While detached only the last address is kept: loadUrl(a) and then loadUrl(b) load just b on
    // attachment.
    if (m_item && m_attached)
        m_item->setProperty("url", QUrl(url));
    else
        m_pendingUrl = url;
}

void WebEngineWebView::loadString(const QString &html)
{
    if (m_item && m_attached)
        QMetaObject::invokeMethod(m_item, "loadHtml", Q_ARG(QString, html), Q_ARG(QUrl, QUrl()));
    else
        m_pendingHtml = html;
}

// The change object lives on the stack, and its answer is read as soon as emit returns. A listener
// must therefore be connected directly; a queued one would come too late and hold a dead pointer.
// With no listener the navigation is allowed.
bool WebEngineWebView::navigating(const QString &url)
{
    LocationChange change(url);
    emit locationChanging(&change);
    return !change.isCancelled();
}

void WebEngineWebView::changed(const QString &url)
{
    // Reports of the location already shown are dropped, so listeners hear of real changes only.
    if (url == m_location)
        return;
    m_location = url;
    emit locationChanged(url);
}

void WebEngineWebView::completed(const QString &url)
{
    emit complete(url);
}

// A page that fails to load goes to error(), not unavailable(): the view itself still works and
// can load another.
void WebEngineWebView::failed(const QString &message)
{
    emit error(message);
}
