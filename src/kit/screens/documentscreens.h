#pragma once

// The framework's document screens: FileStageWebView (the document in the native web view,
// placed below the screen's title bar) and FileSaveAndOpen (the question whether to download
// the document and open it with the system, with "without asking from now on").

#include "runtime/view.h"
#include "webview/nativewebview.h"

#include <QPointer>
#include <QtQml/qqmlregistration.h>

class FileStageWebView : public View
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the navigator")
    KELVORAN_VIEW_UI("qrc:/Kelvoran/Kit/FileStageWebViewUi.qml")
    Q_PROPERTY(QString url READ url CONSTANT FINAL)
    // What stands under the web view: the loading line, or why no document can be shown.
    Q_PROPERTY(QString message READ message NOTIFY messageChanged FINAL)

public:
    Q_INVOKABLE explicit FileStageWebView(QObject *parent = nullptr);
    ~FileStageWebView() override;
    int topOffset = 46;
    int bottomOffset = 0;
    QString url() const { return data()["url"].toString(); }
    NativeWebView *webView() const { return m_webView; }
    QString message() const { return m_message; }
    Q_INVOKABLE void back();

    static const QString LOADING_TEXT;     // "Het document wordt geladen..."
    static const QString UNAVAILABLE_TEXT; // "Het document kan niet worden getoond."

signals:
    void messageChanged();

protected:
    void initialize() override { creationCompleteHandler(); }
    void onRemoving() override { removedFromStageHandler(); }
    void creationCompleteHandler();
    void removedFromStageHandler();
    void onOrientationChange();

private:
    void openWebView(const QString &url);
    void removeWebView();
    QRect viewPort() const;

    QPointer<NativeWebView> m_webView;
    QString m_message = LOADING_TEXT;
    QList<QMetaObject::Connection> m_stageConnections;
};

class FileSaveAndOpen : public View
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the navigator")
    KELVORAN_VIEW_UI("qrc:/Kelvoran/Kit/FileSaveAndOpenUi.qml")
    Q_PROPERTY(QString name READ name CONSTANT FINAL)
    Q_PROPERTY(bool openLocalDirect READ openLocalDirect WRITE setOpenLocalDirect NOTIFY
                   openLocalDirectChanged FINAL)

public:
    Q_INVOKABLE explicit FileSaveAndOpen(QObject *parent = nullptr);
    QString name() const;
    bool openLocalDirect() const { return m_openLocalDirect; }
    // The check box: the session key follows it (one way, never read back from the key).
    void setOpenLocalDirect(bool on);
    Q_INVOKABLE void ok_clickHandler();
    Q_INVOKABLE void cancel_clickHandler();
    Q_INVOKABLE void back() { cancel_clickHandler(); }

signals:
    void openLocalDirectChanged();

protected:
    void initialize() override { view_creationCompleteHandler(); }
    void view_creationCompleteHandler();

private:
    bool m_openLocalDirect = false;
};
