/*
 * Two screens for one document, both fed by the view's data record. The first creates a native web
 * view, fits it between the offsets, follows the window's size and tears everything down on
 * removal or destruction. The second passes the document's url and name to Utils when confirmed,
 * and mirrors its check box into the session.
 */
#include "documentscreens.h"

#include "controller.h"
#include "runtime/guard.h"
#include "utils.h"

#include <QQuickWindow>

// ---- FileStageWebView -------------------------------------------------------------------------

const QString FileStageWebView::LOADING_TEXT = QStringLiteral("Het document wordt geladen...");
const QString FileStageWebView::UNAVAILABLE_TEXT =
    QStringLiteral("Het document kan niet worden getoond.");

FileStageWebView::FileStageWebView(QObject *parent) : View(parent)
{
    setTitle(QStringLiteral("Document"));
}

// Covers a screen destroyed without the removal handler; after that handler has run, the second
// call finds nothing left to do.
FileStageWebView::~FileStageWebView()
{
    removeWebView();
}

void FileStageWebView::creationCompleteHandler()
{
    QQuickWindow *stage = Utils::getStage();
    // Width and height are both watched because a rotation changes both; the area is worked out
    // afresh for each signal.
    if (stage && Utils::stageAutoOrients()) {
        m_stageConnections << connect(stage, &QWindow::widthChanged, this,
                                      guarded([this](int) { onOrientationChange(); }));
        m_stageConnections << connect(stage, &QWindow::heightChanged, this,
                                      guarded([this](int) { onOrientationChange(); }));
    }
    openWebView(url());
}

// A stage of 390 by 844 with the default offsets of 46 and 0 gives a rectangle at 0, 46 of 390 by
// 798. The height stops at 0 when the offsets exceed the stage or there is none.
QRect FileStageWebView::viewPort() const
{
    // On a phone the stage is the full screen; on the desktop the window stands for it.
    const Utils::StageMetrics stage = Utils::stageMetrics();
    const QSize size = stage.present ? stage.size : QSize();
    return QRect(0, topOffset, size.width(), std::max(0, size.height() - topOffset - bottomOffset));
}

void FileStageWebView::openWebView(const QString &address)
{
    m_webView = NativeWebView::create(this);
    // Connected before attaching and loading, so that a failure reported during either still
    // changes the message.
    connect(m_webView, &NativeWebView::unavailable, this, guarded([this](const QString &) {
                m_message = UNAVAILABLE_TEXT;
                emit messageChanged();
            }));
    m_webView->setViewPort(viewPort());
    if (QQuickWindow *stage = Utils::getStage())
        m_webView->attach(stage);
    m_webView->loadUrl(address);
}

// A resize can arrive while there is no web view or it has no window; both cases are ignored.
void FileStageWebView::onOrientationChange()
{
    if (m_webView && m_webView->isAttached())
        m_webView->setViewPort(viewPort());
}

void FileStageWebView::removeWebView()
{
    // Disconnected first, so no resize reaches the screen during the teardown.
    for (const auto &c : std::as_const(m_stageConnections))
        disconnect(c);
    m_stageConnections.clear();
    if (m_webView) {
        m_webView->detach();
        // Deletion waits for the event loop, in case this runs inside one of the web view's own
        // signals. Clearing the pointer makes a repeated call harmless.
        m_webView->deleteLater();
        m_webView = nullptr;
    }
}

void FileStageWebView::removedFromStageHandler()
{
    removeWebView();
}

void FileStageWebView::back()
{
    Controller::popView();
}

// ---- FileSaveAndOpen --------------------------------------------------------------------------

FileSaveAndOpen::FileSaveAndOpen(QObject *parent) : View(parent)
{
    setTitle(QStringLiteral("Document openen"));
}

// Without a name, the part after the last slash of the url is used: "files/manual.pdf" gives
// "manual.pdf".
QString FileSaveAndOpen::name() const
{
    const QString name = data()["name"].toString();
    return name.isEmpty() ? data()["url"].toString().section(u'/', -1) : name;
}

void FileSaveAndOpen::view_creationCompleteHandler()
{
    // The key takes the check box's starting state at once.
    Utils::session.set(QStringLiteral("openLocalFilesDirect"), m_openLocalDirect);
}

void FileSaveAndOpen::setOpenLocalDirect(bool on)
{
    m_openLocalDirect = on;
    Utils::session.set(QStringLiteral("openLocalFilesDirect"), on);
    emit openLocalDirectChanged();
}

void FileSaveAndOpen::ok_clickHandler()
{
    // Done before popView, while this view's data can still be read. A missing name is passed on
    // as an empty one, not as the fallback that name() shows.
    Utils::FileSaveAndOpen(data()["url"].toString(),
                           data()["name"].isNullish() ? QString() : data()["name"].toString());
    Controller::popView();
}

// Does not undo the check box: the session key keeps the state last set.
void FileSaveAndOpen::cancel_clickHandler()
{
    Controller::popView();
}
