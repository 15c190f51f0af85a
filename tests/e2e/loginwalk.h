#pragma once

// The running application against the local back-end, from a cold start to the view after
// login, driven through its drawn controls: clicks on the child screens' buttons and rows, keys
// into their fields. Screenshots at 360x640 and 1024x768 land next to the test executable.

#include "alert.h"
#include "controller.h"
#include "currentaccount.h"
#include "currentlicense.h"
#include "currentuser.h"
#include "kelvoran.h"
#include "kelvoranbackend.h"
#include "korvaneservices.h"
#include "licenseparameters.h"
#include "logincontrols.h"
#include "loginview.h"
#include "notivoservice.h"
#include "utils.h"
#include "views/kelvoran.h"

#include "push/pushextension.h"
#include "runtime/appruntime.h"
#include "runtime/guard.h"

#include <QJsonDocument>
#include <QQuickItem>
#include <QQuickWindow>
#include <QStandardPaths>
#include <QtTest>

#include "accessibility.h"
#include "quickitems.h"
#include "taps.h"
#include "testsession.h"

class LoginWalk
{
public:
    static inline const QString Server = QStringLiteral("Kelvoran Oefen");

    explicit LoginWalk(KelvoranBackend &backend) : backend(backend) {}

    // A cold start: the session holders and the store emptied, a new application, the login view.
    bool start(const QStringList &launch = {})
    {
        testsupport::resetSession();
        Utils::encryptedLocalStoreSupported = true;
        Utils::EncryptedStoreReset();
        backend.clearCalls();
        AppRuntime::instance()->setLaunchArguments(launch);
        app = std::make_unique<Kelvoran>();
        app->start();
        window()->resize(360, 640);
        return QTest::qWaitFor([this] { return login() != nullptr; }, 5000);
    }

    QQuickWindow *window() const { return app ? app->window() : nullptr; }
    LoginView *login() const
    {
        return app ? qobject_cast<LoginView *>(app->navigator()->activeView()) : nullptr;
    }
    views::Kelvoran *home() const
    {
        return app ? qobject_cast<views::Kelvoran *>(app->navigator()->activeView()) : nullptr;
    }

    // The look of the child screen shown now.
    QQuickItem *screen() const
    {
        LoginView *view = login();
        if (!view || !view->item())
            return nullptr;
        return findItem(view->item(), QStringLiteral("child%1").arg(view->stack()->currentIndex()));
    }

    bool waitFor(const QString &id, int ms = 5000) const
    {
        return QTest::qWaitFor(
            [&] {
                LoginView *view = login();
                QQuickItem *look = screen();
                return view && view->screen() == id && !view->busy() && look && look->isVisible();
            },
            ms);
    }

    // The control of that name on the child screen shown now, once it is drawn.
    QQuickItem *control(const QString &name) const
    {
        return taps::waitForItem([this] { return screen(); }, name);
    }

    QPoint centre(QQuickItem *item, qreal dy = -1) const { return taps::centre(item, dy); }

    bool click(const QString &name, qreal dy = -1)
    {
        return taps::click(window(), control(name), dy);
    }

    bool type(const QString &field, const QString &text)
    {
        if (!click(field))
            return false;
        keys(text);
        return true;
    }

    // Keys into the item with the focus, one by one.
    void keys(const QString &text)
    {
        for (const QChar c : text)
            QTest::keyClick(window(), c.toLatin1());
    }

    // The row of a list control, by its position.
    bool tapRow(const QString &list, int row, int rowHeight)
    {
        return taps::tapRow(window(), control(list), row, rowHeight);
    }

    // The alerts open now: the login view's own (title | message), then the shared one.
    QStringList alerts() const
    {
        QStringList out;
        if (app)
            for (View *owner : app->navigator()->views())
                for (Alert *a : owner->findChildren<Alert *>())
                    if (a->isOpen())
                        out << a->title() + QStringLiteral(" | ") + a->message();
        if (Alert::shared()->isOpen())
            out << Alert::shared()->title() + QStringLiteral(" | ") + Alert::shared()->message();
        out.removeDuplicates();
        return out;
    }

    // Presses OK on every open alert, as the user does.
    void closeAlerts()
    {
        QList<Alert *> open;
        for (View *v : app->navigator()->views())
            for (Alert *a : v->findChildren<Alert *>())
                if (a->isOpen())
                    open << a;
        if (Alert::shared()->isOpen())
            open << Alert::shared();
        for (Alert *a : open) {
            auto *content = a->popup()
                ? qvariant_cast<QQuickItem *>(a->popup()->property("contentItem"))
                : nullptr;
            QQuickItem *ok = content ? findItem(content, QStringLiteral("btn_ok")) : nullptr;
            if (ok)
                taps::click(window(), ok);
            else
                a->ok();
        }
        QTest::qWaitFor([this] { return alerts().isEmpty(); }, 2000);
    }

    void shoot(const QString &name)
    {
        QQuickWindow *w = window();
        for (const QSize size : {QSize(360, 640), QSize(1024, 768)}) {
            w->resize(size);
            QTest::qWait(450); // the child screen's fade-in has ended
            const QImage shot = w->grabWindow();
            if (!shot.isNull())
                shot.save(QCoreApplication::applicationDirPath()
                          + QStringLiteral("/login-%1-%2x%3.png")
                                .arg(name)
                                .arg(size.width())
                                .arg(size.height()));
        }
        w->resize(360, 640);
        QTest::qWait(50);
    }

    // What assistive technology finds in the window now: one line per control, "role 'name'
    // [disabled] [checked|unchecked] [press]", a list row's followed by " | " and its description.
    QStringList heard() const
    {
        QStringList out;
        for (const a11y::Node &n : a11y::nodes(window()))
            if (a11y::operable(n.role))
                out << n.line()
                        + (n.role == QAccessible::ListItem && !n.description.isEmpty()
                               ? QStringLiteral(" | ") + n.description
                               : QString());
        return out;
    }
    // Presses the node of that name (and role) as a screen reader does; false when there is none
    // or it offers no press action.
    bool press(const QString &name, QAccessible::Role role = QAccessible::NoRole) const
    {
        return a11y::press(a11y::find(window(), name, role));
    }

    // The login's calls to the back-end, "operation[arguments as JSON]", in order; the view after
    // login's own calls are left out.
    QStringList calls() const
    {
        static const QStringList login{"getAuthorities",     "loginAsUser",
                                       "loginWithTicket",    "loginWithUserDevice",
                                       "setActiveUser",      "getLicenses",
                                       "logoutUser",         "ticketExists",
                                       "registerPushDevice", "isRegisteredUserDevice",
                                       "registerUserDevice", "unregisterUserDevice",
                                       "requestNewPassword"};
        QStringList out;
        for (const auto &c : backend.calls())
            if (login.contains(c.operation))
                out << c.operation
                        + QString::fromUtf8(QJsonDocument(Value(c.arguments).toJson().toArray())
                                                .toJson(QJsonDocument::Compact));
        return out;
    }
    QStringList operations() const
    {
        QStringList out;
        for (const QString &c : calls())
            out << c.left(c.indexOf(u'['));
        return out;
    }

    void stop()
    {
        Alert::shared()->close();
        app.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    KelvoranBackend &backend;
    std::unique_ptr<Kelvoran> app;
};
