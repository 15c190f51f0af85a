#pragma once

// The maintenance view: holds the user while the chosen server is inside a maintenance window.
// It polls the status file itself every 10 seconds, shows what the file says and when the update
// should be done, and once no update runs any more pushes a new Init, so start-up runs again.
// A failed fetch ends the wait with ConfigError. One fetch is in flight at a time, and an answer
// that comes after the wait has ended is dropped.

#include "runtime/view.h"

#include <QPointer>
#include <QTimer>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

class QNetworkReply;

class Update : public View
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the navigator")
    KELVORAN_VIEW_UI("qrc:/Kelvoran/Shell/UpdateUi.qml")
    Q_PROPERTY(QString message READ message NOTIFY messageChanged)
    Q_PROPERTY(bool busy READ busy NOTIFY busyChanged)

public:
    static constexpr int StatusInterval = 10000;

    Q_INVOKABLE explicit Update(QObject *parent = nullptr);

    QString message() const { return m_message; }
    bool busy() const { return m_busy; }
    bool waiting() const { return m_timer.isActive(); }
    QTimer *statusTimer() { return &m_timer; }

    // The status label's tap re-opens the notice panel, when the view was pushed with a notice.
    Q_INVOKABLE void statusTapped();
    // The contact button: a mail to the help desk.
    Q_INVOKABLE void contactPressed();
    // mailto with the subject "Update <application> op <server>".
    static QUrl contactUrl();

    // The timer's tick: fetches the status file unless a fetch is under way or no address is set.
    void tick();
    // Ends the wait when no update runs any more, else rebuilds the text.
    void statusCheck();

signals:
    void messageChanged();
    void busyChanged();

protected:
    void onActivate() override;

private:
    void setMessage(const QString &message);
    void setBusy(bool on);
    void answer(const QString &text);
    void failed(const QString &error);
    void end();

    QTimer m_timer;
    QString m_message;
    bool m_busy = false;
    int m_fetchId = 0;
    QPointer<QNetworkReply> m_fetch;
};
