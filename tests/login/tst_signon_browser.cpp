// The sign-on with the real web view (Qt WebEngine), under a display of its own (xvfb-run):
// the organisation's sign-on page of the local back-end, the form post with a sample user's
// credentials, the redirect to "?ticket=", "ticketReceived" once with the exact token, the page
// behind the ticket never loaded, and the token accepted once by "loginWithTicket".

#include "components.h"
#include "kelvoranbackend.h"
#include "korvaneservices.h"
#include "loginkeuzeorganisatie.h"
#include "runtime/guard.h"
#include "utils.h"
#include "webview/webengineview.h"

#include <QJSValue>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickView>
#include <QSignalSpy>
#include <QSqlQuery>
#include <QtTest>

#include <unistd.h>

class TestSignOnBrowser : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        KELVORAN_REQUIRE(missingDisplay());
        KELVORAN_REQUIRE(missingWebEngine());
        // The sandbox switch is the web view's own decision, made only for root.
        QVERIFY(!qEnvironmentVariableIsSet("QTWEBENGINE_DISABLE_SANDBOX"));
    }
    void signOnPageGivesTicket();
};

void TestSignOnBrowser::signOnPageGivesTicket()
{
    KelvoranBackend backend;
    QString error;
    QVERIFY2(backend.start(0, QString(), QString(), &error), qPrintable(error));
    const QString base = backend.baseUrl().toString();
    KorvaneServices::WEBSERVICES =
        List{Record{{"name", "Kelvoran Oefen"},
                    {"base", base},
                    {"korvane_services", Record{{"base_url", base + "services/oefen/"}}}}};
    KorvaneServices::APP_WEBSERVICE = "Kelvoran Oefen";

    // The stage the native view is drawn over.
    QQuickView stage;
    stage.setResizeMode(QQuickView::SizeRootObjectToView);
    QQmlComponent root(stage.engine());
    root.setData("import QtQuick\nRectangle { color: \"#EEF1F4\" }", QUrl());
    stage.setContent(QUrl(), &root, root.create());
    stage.resize(360, 640);
    stage.show();
    QVERIFY(QTest::qWaitForWindowExposed(&stage));
    Utils::setStage(&stage);

    Component owner;
    auto *screen = new LoginKeuzeOrganisatie(&owner);
    screen->setData(Record{{"authorities",
                            List{Record{{"name", "Veiligheidsregio Waterland-Oost"},
                                        {"icon", ""},
                                        {"description", "Brandweer"},
                                        {"url", base + "sso/login?auth=waterland"}}}}});
    screen->createChildren();
    QSignalSpy events(&owner, &Component::namedEvent);
    screen->list()->tap(0);

    QVERIFY2(!screen->html()->isUnavailable(), "the browser engine did not start");
    auto *web = qobject_cast<WebEngineWebView *>(screen->html()->webView());
    QVERIFY2(web, "the desktop's web view");
    QSignalSpy completes(web, &NativeWebView::complete);
    QTRY_VERIFY_WITH_TIMEOUT(!completes.isEmpty(), 20000);
    QVERIFY(completes.first().at(0).toString().contains("sso/login?auth=waterland&mobile=true"));
    QCOMPARE(backend.ssoPageLoads("login"), 1);
    // Run as root (a container, a CI box), the page came up because the view switched off the
    // sandbox the engine cannot run for root; any other user keeps it.
    QCOMPARE(qgetenv("QTWEBENGINE_DISABLE_SANDBOX"), QByteArray(::geteuid() == 0 ? "1" : ""));

    // Fill in the form as the user would, and send it.
    const QString script =
        QStringLiteral("document.getElementById('user').value = '%1';"
                       "document.getElementById('password').value = '%2';"
                       "document.getElementById('signon').submit();")
            .arg(KelvoranBackend::sampleUserName(), KelvoranBackend::samplePassword());
    QVERIFY(QMetaObject::invokeMethod(web->item(), "runJavaScript", Q_ARG(QString, script),
                                      Q_ARG(QJSValue, QJSValue())));

    QStringList tickets;
    QTRY_VERIFY_WITH_TIMEOUT(
        [&] {
            for (const auto &e : events)
                if (e.at(0).toString() == LoginEvents::LOGIN_SSO_CLICKED)
                    return true;
            return false;
        }(),
        20000);
    QTest::qWait(500); // a second report would come now
    for (const auto &e : events)
        if (e.at(0).toString() == LoginEvents::LOGIN_SSO_CLICKED)
            tickets << e.at(1).value<Value>()["sso_result"].toString();
    QCOMPARE(tickets.size(), 1);

    // The exact token the back-end issued, accepted once; the page behind it never loaded.
    QSqlQuery q(backend.database());
    QVERIFY(q.exec("SELECT ticket FROM sso_tickets WHERE ticket LIKE 'SSO-%'"));
    QVERIFY(q.next());
    QCOMPARE(tickets.first(), q.value(0).toString());
    QCOMPARE(backend.ssoPageLoads("return"), 0);
    QVERIFY(screen->html()->isHidden());
    const auto loginWithTicket =
        KelvoranBackend::operations().value("AuthenticatieService").value("loginWithTicket");
    QVERIFY(loginWithTicket(backend, List{tickets.first()})["ticket"].isString());
    // A second use of the same token gives no ticket.
    QVERIFY(!loginWithTicket(backend, List{tickets.first()}).has("ticket"));
    Utils::setStage(nullptr);
}

QTEST_MAIN(TestSignOnBrowser)
#include "tst_signon_browser.moc"
