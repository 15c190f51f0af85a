#pragma once

// A login view against the local back-end, without a window: the navigator runs bare, the
// encrypted store lives in a folder of the test's own, the push extension and the sign-on web
// view are test seams. Helpers read the calls the back-end received and the alerts shown.

#include "alert.h"
#include "controller.h"
#include "currentaccount.h"
#include "currentlicense.h"
#include "currentuser.h"
#include "kelvoranbackend.h"
#include "korvaneservices.h"
#include "licenseparameters.h"
#include "loginview.h"
#include "notivoservice.h"
#include "push/pushextension.h"
#include "utils.h"

#include "runtime/guard.h"
#include "runtime/navigator.h"
#include "store/encryptedstore.h"
#include "webview/nativewebview.h"

#include <QJsonDocument>
#include <QTemporaryDir>
#include <QtTest>

#include "testsession.h"

// The view after login, as far as the login needs it: it is pushed with no data, and its logout
// pops every view and starts a new login view with an empty record.
class AfterLoginView : public View
{
    Q_OBJECT
public:
    Q_INVOKABLE explicit AfterLoginView(QObject *parent = nullptr) : View(parent) {}
    void logout()
    {
        Controller::popAll();
        Controller::pushView(Controller::loginView, Record());
    }
    QString licenseName() const
    {
        return Utils::findValue(KorvaneServices::USER_LICENSES, QStringLiteral("id"),
                                KorvaneServices::LICENSE_ID)["group_name"]
            .toString();
    }
};

// A web view that only records what it is asked to load.
class FakeWebView : public NativeWebView
{
    Q_OBJECT
public:
    using NativeWebView::NativeWebView;
    void setViewPort(const QRect &area) override { m_port = area; }
    QRect viewPort() const override { return m_port; }
    void attach(QQuickWindow *) override { m_attached = true; }
    void detach() override { m_attached = false; }
    bool isAttached() const override { return m_attached; }
    void loadUrl(const QString &url) override
    {
        loaded << url;
        m_location = url;
    }
    void loadString(const QString &) override {}
    QString location() const override { return m_location; }
    static inline QStringList loaded;

private:
    QRect m_port;
    bool m_attached = false;
    QString m_location;
};

class LoginFixture
{
public:
    // The identifier the test push provider's token gives.
    static inline const QString Identifier = QStringLiteral("0a1b2c3d4e5f6a7b");

    bool start()
    {
        QStandardPaths::setTestModeEnabled(true);
        Navigator::setCurrent(&nav);
        QString error;
        if (!backend.start(0, QString(), QString(), &error)) {
            qWarning() << error;
            return false;
        }
        NativeWebView::setFactory([](QObject *parent) { return new FakeWebView(parent); });
        Controller::openViewAfterLogin = &AfterLoginView::staticMetaObject;
        Controller::loginView = &LoginView::staticMetaObject;
        return true;
    }

    void reset()
    {
        nav.popAll();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        uncaught.clear();
        Guard::setUncaughtErrorHandler([this](const QString &e) { uncaught << e; });
        QDir(root.path()).removeRecursively();
        EncryptedStore::Options o;
        o.dataDir = root.filePath(QStringLiteral("data"));
        o.keyDir = root.filePath(QStringLiteral("keys"));
        o.useKeychain = false;
        EncryptedStore::setShared(std::make_unique<EncryptedStore>(o));
        Utils::encryptedLocalStoreSupported = true;
        Utils::networkAvailable = true;
        backend.clearScript();
        backend.clearCalls();
        setOrganisations(QStringLiteral("records"));
        // No device is known to the registry until a test registers one.
        if (!backend
                 .query(QStringLiteral(
                     "SELECT name FROM sqlite_master WHERE name = 'device_registry'"))
                 .isEmpty())
            backend.exec(QStringLiteral("DELETE FROM device_registry"));
        testsupport::resetSession();
        PushExtension::setInstance(nullptr);
        push.reset();
        Alert::shared()->close();
        FakeWebView::loaded.clear();
        chooseServer();
    }

    void chooseServer(bool chosen = true)
    {
        KorvaneServices::APP_WEBSERVICE = chosen ? QStringLiteral("Oefen") : QString();
        const QString base = backend.serviceBase().toString();
        KorvaneServices::GALDRUN_SERVER = base;
        KorvaneServices::initServices(
            List{Record{{"name", "Galdrun"}, {"endpoint", base + "galdrun/amf.php"}},
                 Record{{"name", "AuthenticatieService"},
                        {"endpoint", base + "authenticatie/amf.php"}}});
    }

    // The test push provider in place: it answers with its token, a failure or not at all.
    TestPushExtension *usePush(TestPushExtension::Answer answer = TestPushExtension::Answer::Token)
    {
        push = std::make_unique<TestPushExtension>();
        push->answer = answer;
        PushExtension::setInstance(push.get());
        return push.get();
    }

    // Registers the test provider's device for a user with a PIN, as a login with PIN would.
    bool registerDevice(const QString &pin, int userId = 1)
    {
        const QString ticket = backend.newTicket(userId, 101);
        bool done = false;
        KorvaneServices::callAuthenticatie(QStringLiteral("registerUserDevice"),
                                           List{ticket,
                                                Record{{"korvane_app_id", 4},
                                                       {"app_type", "production"},
                                                       {"identifier", Identifier},
                                                       {"pin", pin},
                                                       {"air_capabilities", "os=Linux"}}},
                                           [&done](const ResultEvent &) { done = true; });
        QTest::qWaitFor([&done] { return done; }, 3000);
        backend.clearCalls();
        return done;
    }

    void setOrganisations(const QString &mode)
    {
        backend.exec(
            QStringLiteral("UPDATE backend_switches SET value = ? WHERE key = 'organisations'"),
            {mode});
    }

    LoginView *open(const Value &data = Value())
    {
        return qobject_cast<LoginView *>(nav.push(&LoginView::staticMetaObject, data));
    }

    // Waits until the view shows that screen and is no longer busy.
    static bool waitFor(LoginView *view, const QString &id, int ms = 3000)
    {
        return QTest::qWaitFor([&] { return view && view->screen() == id && !view->busy(); }, ms);
    }

    // A child screen's event, sent from the screen shown.
    static void send(LoginView *view, const QString &type, const Record &data = Record())
    {
        LoginEvents::send(view->currentScreen(), type, data);
    }

    static void login(LoginView *view, const QString &user, const QString &password,
                      const QString &as = QString())
    {
        send(view, LoginEvents::LOGIN_CLICKED,
             Record{{"user_name", user}, {"password", password}, {"login_as", as}});
    }

    // The back-end's calls as "operation[arguments as JSON]".
    QStringList calls() const
    {
        QStringList out;
        for (const auto &c : backend.calls())
            out << c.operation
                    + QString::fromUtf8(QJsonDocument(Value(c.arguments).toJson().toArray())
                                            .toJson(QJsonDocument::Compact));
        return out;
    }
    QStringList operations() const
    {
        QStringList out;
        for (const auto &c : backend.calls())
            out << c.operation;
        return out;
    }

    // Open alerts: the login view's own (title | message), then the shared one.
    static QStringList alerts(LoginView *view)
    {
        QStringList out;
        if (view)
            for (Alert *a : view->findChildren<Alert *>())
                if (a->isOpen())
                    out << a->title() + QStringLiteral(" | ") + a->message();
        if (Alert::shared()->isOpen())
            out << Alert::shared()->title() + QStringLiteral(" | ") + Alert::shared()->message();
        return out;
    }

    Navigator nav;
    KelvoranBackend backend;
    QTemporaryDir root;
    QStringList uncaught;
    std::unique_ptr<TestPushExtension> push;
};
