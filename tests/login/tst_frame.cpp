// The login's shared vocabulary of screen ids and events.

#include "loginevents.h"
#include "loginview.h"
#include "runtime/component.h"

#include <QSignalSpy>
#include <QtTest>

class TestFrame : public QObject
{
    Q_OBJECT

private slots:
    void namesAreTheirOwnText_data();
    void namesAreTheirOwnText();
    void vocabularyTables();
    void eventsBubbleToTheLoginView_data();
    void eventsBubbleToTheLoginView();
};

void TestFrame::namesAreTheirOwnText_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("name");
#define NAME(n) QTest::newRow(#n) << LoginView::n << QStringLiteral(#n);
    NAME(LOGIN_KEUZE) NAME(LOGIN_KEUZE_ORGANISATIE) NAME(LOGIN_STANDAARD) NAME(LOGIN_KEUZE_SERVER)
    NAME(LOGIN_KEUZE_PIN) NAME(LOGIN_PIN) NAME(LOGIN_INSTELLEN_PIN) NAME(LOGIN_WACHTWOORD_AANVRAAG)
    NAME(LOGIN_KEUZE_LICENTIE) NAME(LOGIN_KEUZE_ENTITEIT) NAME(LOGIN_PIN_RESET)
    NAME(LOGIN_PROCEED_CLICKED) NAME(LOGIN_CLICKED) NAME(LOGIN_SSO_CLICKED) NAME(LOGIN_WITH_PIN)
    NAME(LOGIN_WITHOUT_PIN) NAME(LICENSE_SELECTED) NAME(ENTITEIT_SELECTED) NAME(REQUEST_PASSWORD)
    NAME(SERVER_CHANGED) NAME(REGISTER_PIN) NAME(PIN_RESET) NAME(LOGIN_RESET)
    NAME(AUTHORITY_SELECTED) NAME(AUTHORITY_CANCELLED) NAME(BUTTON_CLICKED)
#undef NAME
}

void TestFrame::namesAreTheirOwnText()
{
    QFETCH(QString, value);
    QFETCH(QString, name);
    QCOMPARE(value, name);
}

void TestFrame::vocabularyTables()
{
    QCOMPARE(LoginEvents::screenIds().size(), 11);
    QCOMPARE(LoginEvents::screenIds().first(), LoginEvents::LOGIN_KEUZE);
    QCOMPARE(LoginEvents::screenIds().last(), LoginEvents::LOGIN_PIN_RESET);
    QVERIFY(!LoginEvents::isScreenId(QStringLiteral("login_pin")));
    QVERIFY(!LoginEvents::isScreenId(QStringLiteral("LoginPin")));
    QVERIFY(!LoginEvents::isScreenId(QString()));

    // The login view listens to BUTTON_CLICKED first, then to each of the fourteen once.
    const QStringList subscribed = LoginEvents::subscribedTypes();
    QCOMPARE(subscribed.first(), LoginEvents::BUTTON_CLICKED);
    QStringList rest = subscribed.mid(1);
    QStringList all = LoginEvents::eventTypes();
    QCOMPARE(all.size(), 14);
    rest.sort();
    all.sort();
    QCOMPARE(rest, all);

    QCOMPARE(LoginEvents::dataFields(LoginEvents::LOGIN_CLICKED),
             (QStringList{"user_name", "login_as", "password"}));
    QCOMPARE(LoginEvents::dataFields(LoginEvents::LOGIN_SSO_CLICKED), QStringList{"sso_result"});
    QCOMPARE(LoginEvents::dataFields(LoginEvents::ENTITEIT_SELECTED), QStringList{"selected_index"});
    QCOMPARE(LoginEvents::dataFields(LoginEvents::BUTTON_CLICKED), (QStringList{"id", "data"}));
    QVERIFY(LoginEvents::dataFields(LoginEvents::LOGIN_RESET).isEmpty());
    QCOMPARE(LoginEvents::screenTitle(LoginEvents::LOGIN_PIN_RESET), QStringLiteral("PIN vergeten"));
    QCOMPARE(LoginEvents::screenTitle(QStringLiteral("NOPE")), QString());
}

void TestFrame::eventsBubbleToTheLoginView_data()
{
    QTest::addColumn<QString>("sender");   // screen, stack, outsider
    QTest::addColumn<bool>("bubbles");
    QTest::addColumn<bool>("arrives");
    QTest::newRow("from a screen, bubbling") << "screen" << true << true;
    QTest::newRow("from the stack, bubbling") << "stack" << true << true;
    QTest::newRow("from a screen, not bubbling") << "screen" << false << false;
    QTest::newRow("outside the stack") << "outsider" << true << false;
}

void TestFrame::eventsBubbleToTheLoginView()
{
    QFETCH(QString, sender);
    QFETCH(bool, bubbles);
    QFETCH(bool, arrives);

    Component login;
    auto *stack = new Component(&login);
    auto *screen = new Component(stack);
    Component outsider;
    QSignalSpy spy(&login, &Component::namedEvent);
    Component *from = sender == "screen" ? screen : sender == "stack" ? stack : &outsider;
    const Record pin{{LoginEvents::PIN, QStringLiteral("1234")}};
    if (bubbles)
        LoginEvents::send(from, LoginEvents::LOGIN_WITH_PIN, pin);
    else
        from->dispatchEvent(LoginEvents::LOGIN_WITH_PIN, pin, false);
    QCOMPARE(spy.size(), arrives ? 1 : 0);
    if (arrives) {
        QCOMPARE(spy.at(0).at(0).toString(), LoginEvents::LOGIN_WITH_PIN);
        QCOMPARE(spy.at(0).at(1).value<Value>()["pin"].toString(), QStringLiteral("1234"));
        QCOMPARE(spy.at(0).at(3).value<Component *>(), from);
    }

    // BUTTON_CLICKED carries {id, data}, data null when none is given.
    spy.clear();
    LoginEvents::sendButtonClicked(screen, LoginEvents::LOGIN_KEUZE_SERVER);
    QCOMPARE(spy.size(), 1);
    const Value data = spy.at(0).at(1).value<Value>();
    QCOMPARE(data["id"].toString(), LoginEvents::LOGIN_KEUZE_SERVER);
    QVERIFY(data.has("data"));
    QVERIFY(data["data"].isNull());
}

QTEST_GUILESS_MAIN(TestFrame)
#include "tst_frame.moc"
