#pragma once

// The maintenance view: holds the user while the chosen server is inside a maintenance window.
// It polls the status file itself every 10 seconds, shows what the file says and when the update
// should be done, and once no update runs any more pushes a new Init, so start-up runs again.
// A failed fetch ends the wait with ConfigError. Every tick starts a fetch of its own, whether or
// not earlier ones have answered; answers are taken in the order they come, and one that comes
// after the wait has ended is dropped.

#include "runtime/view.h"

#include <QList>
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
    Q_PROPERTY(QString message READ message NOTIFY messageChanged FINAL)
    Q_PROPERTY(bool busy READ busy NOTIFY busyChanged FINAL)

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

    // The timer's tick: fetches the status file, unless no address is set or the wait has ended.
    void tick();
    // Fetches started and not yet answered. A fetch without an answer fails at the loader's
    // transfer timeout, so at one tick per interval only a few are ever under way; should more
    // build up (a server that trickles its answer past the timeout), a tick first drops the
    // oldest, so that at most maxFetchesUnderWay() are.
    int fetchesUnderWay() const { return int(m_fetches.size()); }
    int maxFetchesUnderWay() const;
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

    // Takes the fetch out of those under way; false when it counts no more (dropped, or the wait
    // has ended).
    bool takeFetch(int id);

    struct Fetch
    {
        int id = 0;
        QPointer<QNetworkReply> reply;
    };

    QTimer m_timer;
    QString m_message;
    bool m_busy = false;
    int m_lastFetchId = 0;
    QList<Fetch> m_fetches; // under way, oldest first
};
