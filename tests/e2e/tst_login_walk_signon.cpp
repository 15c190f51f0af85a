// The organisation sign-on through the running application with the real web view, under a
// display of its own (xvfb-run): the login choice, "Inloggen via organisatie", an organisation,
// the local sign-on page filled in and sent as the user would, "loginWithTicket" with the exact
// token, the view after login; and a launch link with `auth` that opens that organisation's
// page at once.

#include "components.h"
#include "loginwalk.h"

#include "loginkeuzeorganisatie.h"
#include "webview/webengineview.h"

#include <QJSValue>
#include <QSqlQuery>

class TestLoginWalkSignOn : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup() { w->stop(); }
    void signOnRoad();
    void launchLinkOpensThePage();

private:
    WebEngineWebView *webView() const;
    bool signOnAs(const QString &user, const QString &password);
    KelvoranBackend m_backend;
    std::unique_ptr<LoginWalk> w;
};

void TestLoginWalkSignOn::initTestCase()
{
    KELVORAN_REQUIRE(missingDisplay());
    KELVORAN_REQUIRE(missingWebEngine());
    QStandardPaths::setTestModeEnabled(true);
    QString problem;
    QVERIFY2(m_backend.start(0, QString(), QString(), &problem), qPrintable(problem));
    qputenv("KELVORAN_CONFIG_SERVER_URL", m_backend.configUrl().toEncoded());
    w = std::make_unique<LoginWalk>(m_backend);
}

WebEngineWebView *TestLoginWalkSignOn::webView() const
{
    auto *screen =
        qobject_cast<LoginKeuzeOrganisatie *>(w->login() ? w->login()->currentScreen() : nullptr);
    return screen && screen->html() ? qobject_cast<WebEngineWebView *>(screen->html()->webView())
                                    : nullptr;
}

// Waits for the sign-on page, then fills in its form and sends it, as the user would.
bool TestLoginWalkSignOn::signOnAs(const QString &user, const QString &password)
{
    if (!QTest::qWaitFor([this] { return webView() && webView()->item(); }, 20000))
        return false;
    WebEngineWebView *web = webView();
    QSignalSpy completes(web, &NativeWebView::complete);
    if (!QTest::qWaitFor(
            [&] { return !completes.isEmpty() || web->location().contains("sso/login"); }, 20000))
        return false;
    QTest::qWait(300);
    const QString script = QStringLiteral("document.getElementById('user').value = '%1';"
                                          "document.getElementById('password').value = '%2';"
                                          "document.getElementById('signon').submit();")
                               .arg(user, password);
    return QMetaObject::invokeMethod(web->item(), "runJavaScript", Q_ARG(QString, script),
                                     Q_ARG(QJSValue, QJSValue()));
}

void TestLoginWalkSignOn::signOnRoad()
{
    QVERIFY(w->start());
    QVERIFY(w->waitFor(LoginEvents::LOGIN_KEUZE));
    QVERIFY(w->click("organisatie"));
    QVERIFY(w->waitFor(LoginEvents::LOGIN_KEUZE_ORGANISATIE));
    w->shoot("organisaties");
    QVERIFY(w->tapRow("authorities", 0, 64));
    QTRY_VERIFY_WITH_TIMEOUT(w->login()->backButtonShown(), 3000);
    QTRY_VERIFY_WITH_TIMEOUT(
        webView() && webView()->location().contains("auth=waterland&mobile=true"), 20000);
    w->shoot("organisatie-gekozen");
    QVERIFY(signOnAs(KelvoranBackend::sampleUserName(), KelvoranBackend::samplePassword()));
    QTRY_VERIFY_WITH_TIMEOUT(w->home(), 20000);

    // "loginWithTicket" with the very token the sign-on page issued, then the rest of the road.
    const QStringList calls = w->calls();
    const int at = calls.indexOf(QRegularExpression("^loginWithTicket.*"));
    QVERIFY(at >= 0);
    QVERIFY(calls.at(at).startsWith(R"(loginWithTicket["SSO-)"));
    const QString token =
        calls.at(at).mid(int(qstrlen("loginWithTicket[\"")),
                         calls.at(at).size() - int(qstrlen("loginWithTicket[\"")) - 2);
    QCOMPARE(token.size(), 4 + 32);
    QCOMPARE(w->operations().mid(at),
             (QStringList{"loginWithTicket", "setActiveUser", "getLicenses"}));
    QCOMPARE(CurrentUser::userId, 1);
    QCOMPARE(m_backend.ssoPageLoads("return"), 0);
    // Used once: the back-end no longer knows the token.
    QSqlQuery q(m_backend.database());
    QVERIFY(q.exec("SELECT COUNT(*) FROM sso_tickets"));
    QVERIFY(q.next());
    QCOMPARE(q.value(0).toInt(), 0);
}

void TestLoginWalkSignOn::launchLinkOpensThePage()
{
    QVERIFY(w->start({QStringLiteral("kelvoran://login?auth=heuvelrug")}));
    // Straight to the organisation's page: the login choice is passed by.
    QVERIFY(w->waitFor(LoginEvents::LOGIN_KEUZE_ORGANISATIE));
    QTRY_VERIFY_WITH_TIMEOUT(webView() && webView()->location().contains("auth=heuvelrug"), 20000);
    QVERIFY(!webView()->location().contains("mobile=true")); // the address unchanged
    w->shoot("organisatie-pagina");
    QVERIFY(signOnAs(KelvoranBackend::sampleUserName(), KelvoranBackend::samplePassword()));
    QTRY_VERIFY_WITH_TIMEOUT(w->home(), 20000);
    QVERIFY(w->operations().contains("loginWithTicket"));
}

QTEST_MAIN(TestLoginWalkSignOn)
#include "tst_login_walk_signon.moc"
