#include "errorviews.h"
#include "init.h"
#include "kelvoran.h"
#include "kelvoranbackend.h"
#include "korvaneservices.h"
#include "loginview.h"
#include "notifier.h"
#include "utils.h"

#include <QQuickItem>
#include <QQuickWindow>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTcpServer>
#include <QtTest>

#include "accessibility.h"
#include "quickitems.h"

// The application offscreen against the local back-end on loopback.
class TestStartupWalk : public QObject
{
    Q_OBJECT

    // Screenshots land next to the test executable.
    static void shoot(Kelvoran &app, const QString &name)
    {
        QQuickWindow *window = app.window();
        QVERIFY(window);
        QTest::qWait(50);
        const QImage shot = window->grabWindow();
        QVERIFY(!shot.isNull());
        QVERIFY(shot.save(QCoreApplication::applicationDirPath() + u'/' + name + ".png"));
    }

    // What a screen reader finds on the view on top, "role 'name' [state] [press]", and, apart,
    // in the notice panel; a row's time is written HH:MM.
    static QStringList heard(Kelvoran &app, bool inPanel = false)
    {
        QQuickItem *panel = Utils::notifier()->item();
        QStringList out;
        for (const a11y::Node &n : a11y::nodes(app.window())) {
            auto *item = qobject_cast<QQuickItem *>(n.iface->object());
            if (!item || n.role == QAccessible::TitleBar
                || (panel && panel->isAncestorOf(item)) != inPanel)
                continue;
            const QString role = n.role == QAccessible::Pane ? QStringLiteral("pane")
                : n.role == QAccessible::Animation           ? QStringLiteral("busy")
                                                             : a11y::roleName(n.role);
            QString line = n.line();
            line.replace(0, a11y::roleName(n.role).size(), role);
            static const QRegularExpression time(QStringLiteral("\\(\\d\\d:\\d\\d\\)"));
            out << line.replace(time, QStringLiteral("(HH:MM)"));
        }
        return out;
    }

private slots:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }
    void retryAfterTheBackEndComesUp();
    void retryAfterAFailedServerList();
    void swappedFiles_data();
    void swappedFiles();
    void accessibleViews();
};

void TestStartupWalk::retryAfterTheBackEndComesUp()
{
    // A port that nothing listens on yet.
    quint16 port = 0;
    {
        QTcpServer probe;
        QVERIFY(probe.listen(QHostAddress::LocalHost, 0));
        port = probe.serverPort();
    }
    const QByteArray configUrl = "http://127.0.0.1:" + QByteArray::number(port) + "/apps/";
    qputenv("KELVORAN_CONFIG_SERVER_URL", configUrl);

    Kelvoran app;
    app.start();
    auto *init = qobject_cast<Init *>(app.navigator()->activeView());
    QVERIFY(init);
    QCOMPARE(init->status(), QString("Configuratie laden..."));
    QStringList statuses{init->status()};
    connect(init, &Init::statusChanged, this, [&] { statuses << init->status(); });

    // With the back-end down, start-up stops at ConfigError and Init keeps its line.
    QTRY_VERIFY_WITH_TIMEOUT(qobject_cast<ConfigError *>(app.navigator()->activeView()), 5000);
    auto *error = qobject_cast<ConfigError *>(app.navigator()->activeView());
    QCOMPARE(error->data()["title"].toString(), QString("Fout bij laden van configuratie"));
    shoot(app, "startup-configerror-360x640");
    QCOMPARE(init->status(), QString("Configuratie laden..."));

    KelvoranBackend backend;
    QString problem;
    QVERIFY2(backend.start(port, QString(), QString(), &problem), qPrintable(problem));

    // Retry through the view's own button, as the user does.
    auto *retry = findItem(error->item(), "retryButton");
    QVERIFY(retry);
    QMetaObject::invokeMethod(retry, "clicked");
    QTRY_VERIFY_WITH_TIMEOUT(qobject_cast<LoginView *>(app.navigator()->activeView()), 5000);
    QCOMPARE(statuses,
             QStringList({"Configuratie laden...", "Configuratie geladen...", "Servers geladen...",
                          "Services geinitialiseerd...", "Applicatie geinitialiseerd..."}));

    // The registry's addresses: service base, the service's endpoint and "amf.php".
    const QString base = backend.serviceBase("oefen").toString();
    QCOMPARE(KorvaneServices::GALDRUN_SERVER, base);
    QCOMPARE(KorvaneServiceDispatcher::getInstance()
                 ->getServiceData("AuthenticatieService")["endpoint"]
                 .toString(),
             base + "authenticatie/amf.php");
    QCOMPARE(KorvaneServices::SERVER_STATUS_URL, backend.baseUrl().toString() + "status/oefen.xml");

    // The login view asks for the organisations and opens on the login choice.
    auto *login = qobject_cast<LoginView *>(app.navigator()->activeView());
    QTRY_COMPARE_WITH_TIMEOUT(login->screen(), LoginView::LOGIN_KEUZE, 5000);
    QCOMPARE(login->AUTHORITIES.length(), 3);
    QVERIFY(
        findItem(login->item(), "child0")); // the login choice is drawn in the child-screen stack
    shoot(app, "startup-login-360x640");

    // Exactly one login view, and no chain left running that could push another.
    QTest::qWait(300);
    int logins = 0;
    for (View *v : app.navigator()->views())
        logins += qobject_cast<LoginView *>(v) != nullptr;
    QCOMPARE(logins, 1);
}

void TestStartupWalk::retryAfterAFailedServerList()
{
    KelvoranBackend backend;
    QVERIFY(backend.start());
    backend.setFileError("apps/servers.xml", 503);
    qputenv("KELVORAN_CONFIG_SERVER_URL", backend.configUrl().toEncoded());
    Kelvoran app;
    app.start(false);
    auto *init = qobject_cast<Init *>(app.navigator()->views().value(0));
    QVERIFY(init);
    QTRY_VERIFY_WITH_TIMEOUT(qobject_cast<ConfigError *>(app.navigator()->activeView()), 5000);
    QCOMPARE(init->status(), QString("Configuratie geladen..."));
    QVERIFY(app.navigator()->activeView()->data()["message"].toString().contains("servers.xml"));

    // The retry starts over from the configuration, and Init says so.
    backend.setFileError("apps/servers.xml", 0);
    QStringList statuses;
    connect(init, &Init::statusChanged, this, [&] { statuses << init->status(); });
    qobject_cast<ConfigError *>(app.navigator()->activeView())->buttonPressed();
    QTRY_VERIFY_WITH_TIMEOUT(qobject_cast<LoginView *>(app.navigator()->activeView()), 5000);
    QCOMPARE(statuses,
             QStringList({"Configuratie laden...", "Configuratie geladen...", "Servers geladen...",
                          "Services geinitialiseerd...", "Applicatie geinitialiseerd..."}));
}

void TestStartupWalk::swappedFiles_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("topView");
    QTest::addColumn<QString>("lastStatus");

    const QByteArray tooOld = "<config><webservice>Kelvoran Oefen</webservice>"
                              "<requireVersionNumber>99.0.0</requireVersionNumber>"
                              "<currentVersionNumber>99.0.0</currentVersionNumber></config>";
    QTest::newRow("required version above the application's")
        << "apps/kelvoran.xml" << tooOld << "Expired"
        << "Configuratie geladen...";
    QTest::newRow("malformed configuration")
        << "apps/kelvoran.xml" << QByteArray("<config><webservice>") << "ConfigError"
        << "Configuratie laden...";
    const QByteArray unknown = "<config><webservice>Bestaat niet</webservice>"
                               "<requireVersionNumber>1.0.0</requireVersionNumber>"
                               "<currentVersionNumber>1.0.0</currentVersionNumber></config>";
    QTest::newRow("configuration names a server the list lacks")
        << "apps/kelvoran.xml" << unknown << "LoginView"
        << "Applicatie geinitialiseerd...";
}

void TestStartupWalk::swappedFiles()
{
    QFETCH(QString, path);
    QFETCH(QByteArray, content);
    QFETCH(QString, topView);
    QFETCH(QString, lastStatus);

    KelvoranBackend backend;
    QVERIFY(backend.start());
    backend.setFile(path, content);
    qputenv("KELVORAN_CONFIG_SERVER_URL", backend.configUrl().toEncoded());
    Kelvoran app;
    app.start(false);
    auto *init = qobject_cast<Init *>(app.navigator()->views().value(0));
    QVERIFY(init);
    QStringList statuses{init->status()};
    connect(init, &Init::statusChanged, this, [&] { statuses << init->status(); });
    QTRY_COMPARE_WITH_TIMEOUT(
        QString::fromLatin1(app.navigator()->activeView()->metaObject()->className()), topView,
        5000);
    QCOMPARE(init->status(), lastStatus);
    // No registry was built on the way: the services line never shows.
    QVERIFY(!statuses.contains("Services geinitialiseerd..."));
}

// The start-up view, the error views and the version view as a screen reader finds them: named
// after their title, their texts read, the button pressed as a tap presses it.
void TestStartupWalk::accessibleViews()
{
    // A configuration server that takes the request and never answers: Init waits, with its line.
    auto holder = std::make_unique<QTcpServer>();
    QVERIFY(holder->listen(QHostAddress::LocalHost, 0));
    const quint16 port = holder->serverPort();
    qputenv("KELVORAN_CONFIG_SERVER_URL",
            "http://127.0.0.1:" + QByteArray::number(port) + "/apps/");
    QUrl opened;
    Utils::setUrlOpener([&opened](const QUrl &u) {
        opened = u;
        return true;
    });
    Kelvoran app;
    app.start();
    QVERIFY(QTest::qWaitForWindowExposed(app.window()));
    QTRY_COMPARE_WITH_TIMEOUT(heard(app),
                              (QStringList{"pane 'Initialiseren'", "busy 'Bezig met starten'",
                                           "label 'Configuratie laden...'"}),
                              2000);

    // The request fails: ConfigError, and its notice in the panel.
    holder.reset();
    QTRY_VERIFY_WITH_TIMEOUT(qobject_cast<ConfigError *>(app.navigator()->activeView()), 5000);
    const QStringList configError{
        "pane 'Configuratie fout'",
        "label 'Er is een fout opgetreden tijdens het laden van de configuratie.' press",
        "button 'Opnieuw proberen' press"};
    QTRY_COMPARE_WITH_TIMEOUT(heard(app), configError, 2000);
    QTRY_VERIFY_WITH_TIMEOUT(
        heard(app, true).contains("listitem 'Fout bij laden van configuratie (HH:MM)' press"),
        2000);
    // The status line's press, as its tap, reopens the notices slid away.
    QTRY_VERIFY_WITH_TIMEOUT(!Utils::notifier()->isPlaying() && Utils::notifier()->y() == 0, 2000);
    QVERIFY(a11y::press(a11y::find(app.window(), "Meldingen verbergen", QAccessible::Button)));
    QTRY_VERIFY2_WITH_TIMEOUT(heard(app, true).isEmpty(), qPrintable(heard(app, true).join(u'\n')),
                              2000);
    QVERIFY(a11y::press(
        a11y::find(app.window(), configError[1].section(u'\'', 1, 1), QAccessible::StaticText)));
    QTRY_VERIFY_WITH_TIMEOUT(heard(app, true).contains("button 'Meldingen verbergen' press"), 2000);

    // With the back-end up, the retry's press action leads on to the login.
    KelvoranBackend backend;
    QString problem;
    QVERIFY2(backend.start(port, QString(), QString(), &problem), qPrintable(problem));
    QVERIFY(a11y::press(a11y::find(app.window(), "Opnieuw proberen", QAccessible::Button)));
    QTRY_VERIFY_WITH_TIMEOUT(qobject_cast<LoginView *>(app.navigator()->activeView()), 5000);

    // The other error views, over the login view: each retry pops its view.
    struct Shown
    {
        const QMetaObject *type;
        Record notice;
        QStringList lines;
    };
    const Record statusNotice{{"type", Notifier::NOTIFY_ERROR},
                              {"title", "Fout bij laden van status"},
                              {"message", "Time-out"}};
    const Record servicesNotice{{"type", Notifier::NOTIFY_ERROR},
                                {"title", "Fout bij aanroepen services"},
                                {"message", "Er kunnen geen services worden aangeroepen"}};
    for (const Shown &shown :
         {Shown{
              &StatusError::staticMetaObject,
              statusNotice,
              {"pane 'Server status fout'",
               "label 'Er is een fout opgetreden tijdens controleren van de server status.' press",
               "button 'Opnieuw proberen' press"}},
          Shown{&ErrorView::staticMetaObject,
                servicesNotice,
                {"pane 'Fout opgetreden'",
                 "label 'Er kunnen geen services worden aangeroepen' press",
                 "button 'Opnieuw proberen' press"}}}) {
        View *view = app.navigator()->push(shown.type, shown.notice);
        QTRY_COMPARE_WITH_TIMEOUT(heard(app), shown.lines, 2000);
        QVERIFY(a11y::press(a11y::find(app.window(), "Opnieuw proberen", QAccessible::Button)));
        QTRY_VERIFY_WITH_TIMEOUT(app.navigator()->activeView() != view, 2000);
        QVERIFY(qobject_cast<LoginView *>(app.navigator()->activeView()));
    }

    // The version view: its press action writes to the help desk.
    app.navigator()->push(&Expired::staticMetaObject,
                          Record{{"type", Notifier::NOTIFY_ERROR}, {"title", "Versie verouderd"}});
    QTRY_COMPARE_WITH_TIMEOUT(
        heard(app),
        (QStringList{
            "pane 'Versie verlopen'",
            "label 'Deze versie is verlopen. Neem contact op voor de laatste versie.' press",
            "button 'Contact opnemen' press"}),
        2000);
    QVERIFY(a11y::press(a11y::find(app.window(), "Contact opnemen", QAccessible::Button)));
    QCOMPARE(opened.scheme(), QStringLiteral("mailto"));
    Utils::setUrlOpener({});
}

QTEST_MAIN(TestStartupWalk)
#include "tst_startup_walk.moc"
