// The stacked child-view container and the child-screen base drawn offscreen: three children
// shown by index and by tab, an index out of range, VIEW_CHANGED per change, next and previous
// wrapping, a left swipe moving on once swiping is on; the base with a server logo served by the
// local back-end, an info text, two buttons and the toggle switch. Screenshots in both sizes.

#include "choicescreens.h"
#include "kelvoranbackend.h"
#include "korvaneservices.h"
#include "pinscreens.h"
#include "stackview.h"

#include <QPointer>
#include <QSignalSpy>
#include <QtTest>

#include "quickitems.h"
#include "screenwindow.h"

class TestFrameUi : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void stackOfThree();
    void headerHoldsTheOwnersControls();
    void baseWithLogoButtonsAndToggle();
    void pinRowWithTheKeyboard();

private:
    std::unique_ptr<KelvoranBackend> m_backend;
};

void TestFrameUi::initTestCase()
{
    m_backend = std::make_unique<KelvoranBackend>();
    QString error;
    QVERIFY2(m_backend->start(0, QString(), QString(), &error), qPrintable(error));
    const QString base = m_backend->baseUrl().toString();
    KorvaneServices::WEBSERVICES =
        List{Record{{"name", "Kelvoran Oefen"}, {"image", base + "images/oefen.png"}}};
    KorvaneServices::APP_WEBSERVICE = "Kelvoran Oefen";
}

void TestFrameUi::stackOfThree()
{
    StackView stack;
    stack.addView(new LoginKeuze);
    stack.addView(new LoginPin);
    stack.addView(new LoginKeuzePin);
    QSignalSpy changed(&stack, &Component::namedEvent);
    ScreenWindow window;
    QVERIFY(window.show(&stack));
    QVERIFY(!window.find("leftArrow")); // a stack starts without arrows, and makes none

    QStringList tabs;
    for (int i = 0; i < 3; ++i)
        tabs << window.find(QStringLiteral("tab%1").arg(i))->property("text").toString();
    QCOMPARE(tabs, (QStringList{"Aanmeldmogelijkheden", "Aanmelden met PIN", "PIN code"}));

    stack.showView(0);
    QCOMPARE(changed.size(), 1);
    QTRY_VERIFY_WITH_TIMEOUT(window.find("child0")->isVisible(), 1000);
    QVERIFY(!window.find("child1")->isVisible());
    QTest::qWait(450); // the fade-in
    QCOMPARE(window.find("child0")->opacity(), 1.0);
    QVERIFY(window.shootBoth("frame_stack_first"));

    // A tap on a tab shows its child.
    QQuickItem *tab2 = window.find("tab2");
    QTest::mouseClick(window.view.get(), Qt::LeftButton, {}, ScreenWindow::centreOf(tab2));
    QTRY_COMPARE_WITH_TIMEOUT(stack.currentIndex(), 2, 1000);
    QCOMPARE(changed.size(), 2);
    QVERIFY(window.find("child2")->isVisible());
    QVERIFY(window.find("tab2")->property("selectedButton").toBool());

    // Out of range: the index is kept, the child and the tab stay, the event still comes.
    stack.showView(5);
    QCOMPARE(stack.currentIndex(), 5);
    QCOMPARE(stack.currentView(), stack.getView(2));
    QVERIFY(window.find("tab2")->property("selectedButton").toBool());
    QCOMPARE(changed.size(), 3);

    stack.showView(2);
    stack.showNextView(); // from the last to the first
    QCOMPARE(stack.currentIndex(), 0);
    stack.showPreviousView(); // and back round
    QCOMPARE(stack.currentIndex(), 2);
    QCOMPARE(changed.size(), 6);

    // With arrows and swiping on, a swipe towards the left moves to the next child.
    stack.setShowNavigationControls(true);
    stack.setEnableSwiping(true);
    QTRY_VERIFY_WITH_TIMEOUT(window.find("leftArrow") && window.find("leftArrow")->isVisible(),
                             1000);
    stack.showView(0);
    QQuickItem *area = window.find("viewsArea");
    const QPoint from = ScreenWindow::centreOf(area) + QPoint(100, 0);
    QTest::mousePress(window.view.get(), Qt::LeftButton, {}, from);
    for (int step = 1; step <= 10; ++step)
        QTest::mouseMove(window.view.get(), from - QPoint(step * 20, 0), 10);
    QTest::mouseRelease(window.view.get(), Qt::LeftButton, {}, from - QPoint(200, 0));
    QTRY_COMPARE_WITH_TIMEOUT(stack.currentIndex(), 1, 1000);
    QTest::qWait(450);
    QVERIFY(window.shootBoth("frame_stack_swiped"));
    QTest::mouseClick(window.view.get(), Qt::LeftButton, {},
                      ScreenWindow::centreOf(window.find("rightArrow")));
    QTRY_COMPARE_WITH_TIMEOUT(stack.currentIndex(), 2, 1000);
    const QStringList unnamed = window.unnamedControls();
    QVERIFY2(unnamed.isEmpty(), qPrintable(unnamed.join(", ")));
}

// The header: a control the owner puts into it stands after the tabs, which share what is left,
// and keeps its room when the tab bar is hidden.
void TestFrameUi::headerHoldsTheOwnersControls()
{
    StackView stack;
    stack.addView(new LoginKeuze);
    stack.addView(new LoginPin);
    auto *refresh = new LoginButton(QStringLiteral("Vernieuwen"), false);
    refresh->setObjectName(QStringLiteral("refresh"));
    stack.header()->add(refresh);
    QSignalSpy clicks(refresh, &LoginButton::clicked);
    ScreenWindow window;
    QVERIFY(window.show(&stack));
    stack.showView(0);
    QQuickItem *drawn = window.find("refresh");
    QQuickItem *header = window.find("header");
    // The tabs are made only while the bar is shown: hidden, they are gone.
    QPointer<QQuickItem> lastTab = window.find("tab1");
    QVERIFY(drawn && header && lastTab);
    QTRY_VERIFY_WITH_TIMEOUT(drawn->width() > 0, 1000);
    const QRectF button =
        drawn->mapRectToItem(header, QRectF(0, 0, drawn->width(), drawn->height()));
    const QRectF tab =
        lastTab->mapRectToItem(header, QRectF(0, 0, lastTab->width(), lastTab->height()));
    QCOMPARE(tab.right(), button.left());
    QVERIFY(qAbs(button.right() - header->width()) < 1);
    QTest::mouseClick(window.view.get(), Qt::LeftButton, {}, ScreenWindow::centreOf(drawn));
    QTRY_COMPARE_WITH_TIMEOUT(clicks.size(), 1, 1000);
    QCOMPARE(drawn->height(), header->height());
    QTest::qWait(450); // the fade-in
    QVERIFY(window.shootBoth("frame_stack_header"));

    // Without the tab bar the header holds the button alone, above the views area.
    stack.setShowButtonBar(false);
    QTRY_VERIFY_WITH_TIMEOUT(!lastTab || !lastTab->isVisible(), 1000);
    QVERIFY(drawn->isVisible());
    QTRY_COMPARE_WITH_TIMEOUT(header->height(), drawn->implicitHeight(), 1000);
    QCOMPARE(window.find("viewsArea")->y(), header->height());
}

void TestFrameUi::baseWithLogoButtonsAndToggle()
{
    LoginBaseView base;
    base.setInfo("Kies hieronder hoe u verder wilt gaan. Uw keuze kunt u later altijd wijzigen.");
    base.setData(Record{{"remember", "Bewaar de keuze op dit apparaat"}});
    base.createChildren();
    base.addButton("Verder", LoginEvents::LOGIN_STANDAARD);
    base.addButton("Later", QString(), false);
    LoginToggleSwitch *toggle = base.addToggleSwitch("Keuze onthouden", "remember");
    base.setLogoClickEnabled(true);
    ScreenWindow window;
    QVERIFY(window.show(&base));
    QQuickItem *logo = window.find("logo");
    QTRY_COMPARE_WITH_TIMEOUT(logo->property("status").toInt(), 1, 3000);
    QVERIFY(logo->property("source").toString().endsWith("/images/oefen.png"));

    // A tap on the row's text flips the switch as a tap on the switch does.
    QSignalSpy flips(toggle, &LoginToggleSwitch::change);
    QTest::mouseClick(window.view.get(), Qt::LeftButton, {},
                      ScreenWindow::centreOf(window.find("toggleText")));
    QTRY_COMPARE_WITH_TIMEOUT(flips.size(), 1, 1000);
    QVERIFY(toggle->isSelected());
    QTest::mouseClick(window.view.get(), Qt::LeftButton, {},
                      ScreenWindow::centreOf(window.find("toggleSwitch")));
    QTRY_COMPARE_WITH_TIMEOUT(flips.size(), 2, 1000);
    QVERIFY(!toggle->isSelected());
    toggle->toggle();

    // The logo tap asks for the server choice.
    QSignalSpy events(&base, &Component::namedEvent);
    QTest::mouseClick(window.view.get(), Qt::LeftButton, {},
                      ScreenWindow::centreOf(window.find("logo_container")));
    QTRY_COMPARE_WITH_TIMEOUT(events.size(), 1, 1000);
    QCOMPARE(events.at(0).at(1).value<Value>()["id"].toString(), LoginEvents::LOGIN_KEUZE_SERVER);
    QVERIFY(window.shootBoth("frame_base"));
    const QStringList unnamed = window.unnamedControls();
    QVERIFY2(unnamed.isEmpty(), qPrintable(unnamed.join(", ")));
}

// The PIN row in the drawn fields: keys typed into the focused field, the focus moving right.
void TestFrameUi::pinRowWithTheKeyboard()
{
    LoginPin screen;
    screen.createChildren();
    ScreenWindow window;
    QVERIFY(window.show(&screen));
    QQuickItem *first = window.find("pin_1");
    QQuickItem *second = window.find("pin_2");
    QVERIFY(first && second);
    QTest::mouseClick(window.view.get(), Qt::LeftButton, {}, ScreenWindow::centreOf(first));
    QTRY_VERIFY_WITH_TIMEOUT(first->hasActiveFocus(), 1000);
    QTest::keyClick(window.view.get(), Qt::Key_A); // refused
    QCOMPARE(screen.row()->field(0)->text(), QString());
    QTest::keyClick(window.view.get(), Qt::Key_7);
    QCOMPARE(screen.row()->field(0)->text(), QStringLiteral("7"));
    QTRY_VERIFY_WITH_TIMEOUT(second->hasActiveFocus(), 1000);
    for (Qt::Key key : {Qt::Key_1, Qt::Key_2, Qt::Key_3})
        QTest::keyClick(window.view.get(), key);
    QTRY_VERIFY_WITH_TIMEOUT(window.find("pin_4")->hasActiveFocus(), 1000);
    QTest::keyClick(window.view.get(), Qt::Key_9); // a second digit in field 4: refused
    QCOMPARE(screen.row()->pin(), QStringLiteral("7123"));
    // The field shows the digit it kept as a dot; the drawn input holds no digit in the clear.
    QCOMPARE(screen.row()->field(3)->text(), QStringLiteral("3"));
    QCOMPARE(findItem(window.find("pin_4"), "concealedText")->property("text").toString(),
             QStringLiteral("\u25cf"));
    QCOMPARE(window.find("pin_4")->property("text").toString(), QString());
    QVERIFY(screen.loginButton()->isEnabled());
    QTest::keyClick(window.view.get(), Qt::Key_Backspace); // deleting moves no focus
    QCOMPARE(screen.row()->pin(), QStringLiteral("712"));
    QVERIFY(window.find("pin_4")->hasActiveFocus());
    QVERIFY(!screen.loginButton()->isEnabled());
    // Focusing the first field empties it.
    QTest::mouseClick(window.view.get(), Qt::LeftButton, {}, ScreenWindow::centreOf(first));
    QTRY_VERIFY_WITH_TIMEOUT(first->hasActiveFocus(), 1000);
    QCOMPARE(screen.row()->field(0)->text(), QString());
    QCOMPARE(first->property("text").toString(), QString());
}

QTEST_MAIN(TestFrameUi)
#include "tst_frame_ui.moc"
