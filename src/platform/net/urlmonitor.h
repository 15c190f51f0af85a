#pragma once

// The reachability monitor: checks one address at a fixed interval and says after each check
// whether the address answered. A check is one HEAD request; any HTTP answer counts, whatever its
// status code, and a refused connection, an unknown host or a check that takes longer than the
// timeout does not. One check is in flight at a time: a tick that finds the last one unanswered
// starts none.

#include <QNetworkAccessManager>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>

class QNetworkReply;

class URLMonitor : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool available READ available NOTIFY status FINAL)
    Q_PROPERTY(bool running READ running NOTIFY runningChanged FINAL)

public:
    static constexpr int DefaultPollInterval = 30000;
    static constexpr int DefaultTimeout = 10000;

    explicit URLMonitor(const QString &url, QObject *parent = nullptr);
    ~URLMonitor() override;

    QString url() const { return m_url; }
    // The following checks go to this address; a check of the old one still under way is
    // dropped, and a running monitor checks the new address at once.
    void setUrl(const QString &url);

    int pollInterval() const { return m_timer.interval(); }
    void setPollInterval(int ms) { m_timer.setInterval(ms); }
    void setTimeout(int ms) { m_timeout = ms; }
    // The manager the checks go through; without one the monitor makes its own at the first check.
    // Sharing the application's saves a network thread.
    void setNetworkAccessManager(QNetworkAccessManager *manager) { m_network = manager; }

    // The verdict of the last check: true until a check says otherwise.
    bool available() const { return m_available; }
    bool running() const { return m_timer.isActive(); }
    bool checking() const { return !m_reply.isNull(); }

    // Starts polling with a check at once; stopping drops a check under way.
    void start();
    void stop();
    // One check now (the timer's tick); nothing when one is under way.
    void check();

    // Raises a named event on the monitor (the shell's listeners attach to networkEvent).
    void raise(const QString &type) { emit networkEvent(type); }

signals:
    // After every check, with its verdict.
    void status(bool available);
    void networkEvent(const QString &type);
    void runningChanged();

private:
    void finish(QNetworkReply *reply);

    QString m_url;
    QTimer m_timer;
    int m_timeout = DefaultTimeout;
    bool m_available = true;
    QPointer<QNetworkAccessManager> m_network;
    QPointer<QNetworkReply> m_reply;
};
