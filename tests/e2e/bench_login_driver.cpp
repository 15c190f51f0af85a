// Loaded into the unchanged application (LD_PRELOAD) for the start-to-home benchmark: it logs in
// the way a user does, as soon as each screen can be used, and says when it gets where.
//
// It finds the application's window, and after each frame looks at what the frame shows: the
// choice screen of the login view (it presses "Inloggen"), the credentials screen (it taps the
// user name field and enters the name, then the password field and the password, then presses
// "Inloggen"), and
// the home view with its choose list and every picture on screen loaded. Each of these, the
// window's first frame and the frame that shows the home view complete are written to stdout as
// "bench-driver: <monotonic ns> <what>", with the time the driver spent looking at the end.
// The user name and password come from KELVORAN_BENCH_USER and KELVORAN_BENCH_PASSWORD (the local
// back-end's sample assessor); with KELVORAN_BENCH_QUIT set the application ends after the home
// view's frame, for a profile of the road alone.

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QInputMethodEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTimer>

#include <chrono>
#include <cstdio>
#include <functional>

namespace {

qint64 monotonicNs()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

void mark(const char *what, qint64 ns = monotonicNs())
{
    std::printf("bench-driver: %lld %s\n", static_cast<long long>(ns), what);
    std::fflush(stdout);
}

// The shown item of that name under root: only visible branches are searched.
QQuickItem *shown(QQuickItem *root, const QString &name)
{
    if (!root || !root->isVisible())
        return nullptr;
    for (QQuickItem *child : root->childItems()) {
        if (!child->isVisible())
            continue;
        if (child->objectName() == name)
            return child;
        if (QQuickItem *found = shown(child, name))
            return found;
    }
    return nullptr;
}

// True when no shown picture is still loading.
bool picturesLoaded(QQuickItem *root)
{
    if (!root || !root->isVisible())
        return true;
    if (root->metaObject()->indexOfProperty("progress") >= 0
        && root->metaObject()->indexOfProperty("sourceSize") >= 0
        && root->property("status").toInt() == 2) // Image.Loading
        return false;
    for (QQuickItem *child : root->childItems())
        if (!picturesLoaded(child))
            return false;
    return true;
}

class Driver : public QObject
{
public:
    Driver() : QObject(QCoreApplication::instance())
    {
        m_user = qEnvironmentVariable("KELVORAN_BENCH_USER");
        m_password = qEnvironmentVariable("KELVORAN_BENCH_PASSWORD");
        m_quit = qEnvironmentVariableIsSet("KELVORAN_BENCH_QUIT");
        QCoreApplication::instance()->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (!m_window && event->type() == QEvent::Expose) {
            if (auto *window = qobject_cast<QQuickWindow *>(watched)) {
                m_window = window;
                QCoreApplication::instance()->removeEventFilter(this);
                connect(
                    window, &QQuickWindow::afterAnimating, this, [this] { look(); },
                    Qt::DirectConnection);
                connect(
                    window, &QQuickWindow::frameSwapped, this, [this] { swapped(); },
                    Qt::DirectConnection);
            }
        }
        return false;
    }

private:
    enum class Step {
        Choice,
        Credentials,
        Typing,
        Home,
        Done
    };

    // Before each frame: what will it show?
    void look()
    {
        if (m_step == Step::Done || m_acting)
            return;
        QElapsedTimer spent;
        spent.start();
        QQuickItem *root = m_window->contentItem();
        switch (m_step) {
        case Step::Choice:
            if (!shown(root, QStringLiteral("user_name")))
                if (QQuickItem *button = shown(root, QStringLiteral("inloggen"));
                    button && button->isEnabled()) {
                    m_frameNote = "choice screen";
                    m_step = Step::Credentials;
                    act([this, button = QPointer<QQuickItem>(button)] { press(button); });
                }
            break;
        case Step::Credentials: {
            QQuickItem *name = shown(root, QStringLiteral("user_name"));
            QQuickItem *password = shown(root, QStringLiteral("password"));
            if (name && password && name->isEnabled() && password->isEnabled()) {
                m_frameNote = "credentials screen";
                m_step = Step::Typing;
                act([this, name = QPointer<QQuickItem>(name),
                     password = QPointer<QQuickItem>(password)] {
                    type(name, m_user);
                    type(password, m_password);
                });
            }
            break;
        }
        case Step::Typing:
            if (QQuickItem *button = shown(root, QStringLiteral("inloggen"));
                button && button->isEnabled() && !shown(root, QStringLiteral("list_choose"))) {
                m_step = Step::Home;
                act([this, button = QPointer<QQuickItem>(button)] {
                    mark("login pressed");
                    press(button);
                });
            }
            break;
        case Step::Home:
            if (QQuickItem *list = shown(root, QStringLiteral("list_choose"))) {
                if (!m_homeMade) {
                    m_homeMade = true;
                    mark("home view made");
                }
                if (list->property("count").toInt() >= 2 && picturesLoaded(root)) {
                    m_frameNote = "home view";
                    m_step = Step::Done;
                }
            }
            break;
        case Step::Done:
            break;
        }
        m_spentNs += spent.nsecsElapsed();
    }

    // After each frame.
    void swapped()
    {
        const qint64 now = monotonicNs();
        if (!m_firstFrame) {
            m_firstFrame = true;
            mark("first frame", now);
        }
        if (m_frameNote) {
            mark(m_frameNote, now);
            if (qstrcmp(m_frameNote, "home view") == 0) {
                std::printf("bench-driver: looking took %.2f ms\n", m_spentNs / 1e6);
                std::fflush(stdout);
                if (m_quit)
                    QTimer::singleShot(0, QCoreApplication::instance(), &QCoreApplication::quit);
            }
            m_frameNote = nullptr;
        }
    }

    // The action runs once the frame that showed its screen is done, as a user's tap would.
    void act(std::function<void()> action)
    {
        m_acting = true;
        QTimer::singleShot(0, this, [this, action = std::move(action)] {
            action();
            m_acting = false;
            if (m_window)
                m_window->update();
        });
    }

    // A tap as the platform delivers it: a press and a release sent to the window, nothing else.
    // (QTest's click runs the event loop inside itself, so the frame that showed the next screen
    // was drawn during the tap, unseen by this driver, which then waited for the frame after.)
    void press(QQuickItem *item)
    {
        if (!item || !m_window)
            return;
        const QPointF centre = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
        const QPointF global = m_window->mapToGlobal(centre);
        m_timestamp += 500; // apart from the last tap, so no two make a double click
        QMouseEvent down(QEvent::MouseButtonPress, centre, centre, global, Qt::LeftButton,
                         Qt::LeftButton, Qt::NoModifier);
        down.setTimestamp(m_timestamp);
        QCoreApplication::sendEvent(m_window, &down);
        QMouseEvent up(QEvent::MouseButtonRelease, centre, centre, global, Qt::LeftButton,
                       Qt::NoButton, Qt::NoModifier);
        up.setTimestamp(m_timestamp + 1);
        QCoreApplication::sendEvent(m_window, &up);
    }

    // A tap into the field, then the whole text at once, as an input method or a password
    // manager hands it over: what the application does per key happens while a user types,
    // and is not waited for.
    void type(QQuickItem *field, const QString &text)
    {
        press(field);
        QInputMethodEvent event;
        event.setCommitString(text);
        if (QObject *focus = m_window ? m_window->focusObject() : nullptr)
            QCoreApplication::sendEvent(focus, &event);
    }

    QPointer<QQuickWindow> m_window;
    Step m_step = Step::Choice;
    QString m_user, m_password;
    const char *m_frameNote = nullptr;
    qint64 m_spentNs = 0;
    bool m_quit = false;
    bool m_acting = false;
    bool m_firstFrame = false;
    bool m_homeMade = false;
    quint64 m_timestamp = 0;
};

void startDriver()
{
    new Driver;
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(startDriver)
