// The login's shared vocabulary of screen ids and events, the stacked child-view container and
// the child-screen base with its builders.

#include "korvaneservices.h"
#include "loginbaseview.h"
#include "loginevents.h"
#include "loginview.h"
#include "runtime/component.h"
#include "stackview.h"

#include <QSignalSpy>
#include <QtTest>

// Checks the login's event vocabulary, its stacked view container and its child-screen base by
// calling their methods directly, with no window. Tests build components on the stack or as
// children of one another, drive them as a user would (arrows, swipes, tab taps, keys) and count
// the resulting signals with QSignalSpy. Components report through namedEvent, whose arguments are
// read by position: 0 is the event type, 1 the data and 3 the sender. Some setters take effect
// only at a later commit pass, so their tests either wait for it or call validateNow. The server
// list and the chosen server are static state shared between tests, so the tests that set them
// clear them at the end.
class TestFrame : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs the private slots as tests in the order declared here. A slot ending in _data
    // is not a test itself: it fills the table for the slot with the same name before the suffix,
    // so the two must be renamed together.
    void namesAreTheirOwnText_data();
    void namesAreTheirOwnText();
    void vocabularyTables();
    void eventsBubbleToTheLoginView_data();
    void eventsBubbleToTheLoginView();

    void gestureViewArrowsAndSwipe();
    void stackShowsOneChild();
    void stackNextPreviousAndLookups();
    void stackBarAndArrowsFollowCommit();

    void pinRow_data();
    void pinRow();
    void pinRowDisabled();
    void logoTapAndServerLogo_data();
    void logoTapAndServerLogo();
    void builders();
};

namespace {
// The least a stack needs from a child: a title, which the stack uses as the label of the child's
// tab.
class Child : public View
{
public:
    explicit Child(const QString &title) { setTitle(title); }
};

// A gesture view that counts its hooks.
class CountingGesture : public GestureView
{
public:
    // Public so that a test can read them, while the hooks that raise them stay protected as
    // overrides. An arrow click and a swipe end in the same two hooks, so the counters do not tell
    // which of them was used.
    int left = 0, right = 0;

protected:
    void swipeLeft() override { ++left; }
    void swipeRight() override { ++right; }
};
} // namespace

// The constants are read through LoginView here and through LoginEvents in the other tests, so
// this table also holds LoginView to offering the names. It has 26 rows: 11 screen ids, 14 events
// and BUTTON_CLICKED.
void TestFrame::namesAreTheirOwnText_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("name");
    // clang-format off
#define NAME(n) QTest::newRow(#n) << LoginView::n << QStringLiteral(#n);
    // NAME uses its argument twice, as the constant and, through #n, as its spelling. A constant
    // whose text differs from its own name therefore fails in a row labelled with that name.
    NAME(LOGIN_KEUZE) NAME(LOGIN_KEUZE_ORGANISATIE) NAME(LOGIN_STANDAARD) NAME(LOGIN_KEUZE_SERVER)
    NAME(LOGIN_KEUZE_PIN) NAME(LOGIN_PIN) NAME(LOGIN_INSTELLEN_PIN) NAME(LOGIN_WACHTWOORD_AANVRAAG)
    NAME(LOGIN_KEUZE_LICENTIE) NAME(LOGIN_KEUZE_ENTITEIT) NAME(LOGIN_PIN_RESET)
    NAME(LOGIN_PROCEED_CLICKED) NAME(LOGIN_CLICKED) NAME(LOGIN_SSO_CLICKED) NAME(LOGIN_WITH_PIN)
    NAME(LOGIN_WITHOUT_PIN) NAME(LICENSE_SELECTED) NAME(ENTITEIT_SELECTED) NAME(REQUEST_PASSWORD)
    NAME(SERVER_CHANGED) NAME(REGISTER_PIN) NAME(PIN_RESET) NAME(LOGIN_RESET)
    NAME(AUTHORITY_SELECTED) NAME(AUTHORITY_CANCELLED) NAME(BUTTON_CLICKED)
#undef NAME
    // clang-format on
}

void TestFrame::namesAreTheirOwnText()
{
    QFETCH(QString, value);
    QFETCH(QString, name);
    QCOMPARE(value, name);
}

// The sizes and the first and last entries are pinned, so adding a screen or an event means
// changing the numbers here as well. Ids match exactly: neither lower case, nor a class-like
// spelling, nor an empty string passes as a screen id.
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
    // Only the place of BUTTON_CLICKED matters, so both lists are sorted before they are compared.
    // Sorting keeps duplicates: a type subscribed twice would make rest 15 long against 14 and
    // fail.
    rest.sort();
    all.sort();
    QCOMPARE(rest, all);

    QCOMPARE(LoginEvents::dataFields(LoginEvents::LOGIN_CLICKED),
             (QStringList{"user_name", "login_as", "password"}));
    QCOMPARE(LoginEvents::dataFields(LoginEvents::LOGIN_SSO_CLICKED), QStringList{"sso_result"});
    QCOMPARE(LoginEvents::dataFields(LoginEvents::ENTITEIT_SELECTED),
             QStringList{"selected_index"});
    QCOMPARE(LoginEvents::dataFields(LoginEvents::BUTTON_CLICKED), (QStringList{"id", "data"}));
    QVERIFY(LoginEvents::dataFields(LoginEvents::LOGIN_RESET).isEmpty());
    QCOMPARE(LoginEvents::screenTitle(LoginEvents::LOGIN_PIN_RESET),
             QStringLiteral("PIN vergeten"));
    // An unknown id yields an empty title rather than the id itself.
    QCOMPARE(LoginEvents::screenTitle(QStringLiteral("NOPE")), QString());
}

void TestFrame::eventsBubbleToTheLoginView_data()
{
    QTest::addColumn<QString>("sender"); // screen, stack, outsider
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

    // The parent chain is the path an event climbs: screen to stack to login. The outsider has no
    // parent, so even a bubbling event sent from it never reaches the spy on login.
    Component login;
    auto *stack = new Component(&login);
    auto *screen = new Component(stack);
    Component outsider;
    QSignalSpy spy(&login, &Component::namedEvent);
    Component *from = sender == "screen" ? screen : sender == "stack" ? stack : &outsider;
    const Record pin{{LoginEvents::PIN, QStringLiteral("1234")}};
    // send takes no bubbling argument, so the row that must not bubble goes through dispatchEvent
    // with false as its last argument.
    if (bubbles)
        LoginEvents::send(from, LoginEvents::LOGIN_WITH_PIN, pin);
    else
        from->dispatchEvent(LoginEvents::LOGIN_WITH_PIN, pin, false);
    QCOMPARE(spy.size(), arrives ? 1 : 0);
    if (arrives) {
        QCOMPARE(spy.at(0).at(0).toString(), LoginEvents::LOGIN_WITH_PIN);
        QCOMPARE(spy.at(0).at(1).value<Value>()["pin"].toString(), QStringLiteral("1234"));
        // The sender stays the component that dispatched the event, not the parent it has climbed
        // to.
        QCOMPARE(spy.at(0).at(3).value<Component *>(), from);
    }

    // BUTTON_CLICKED carries {id, data}, data null when none is given.
    spy.clear();
    LoginEvents::sendButtonClicked(screen, LoginEvents::LOGIN_KEUZE_SERVER);
    QCOMPARE(spy.size(), 1);
    const Value data = spy.at(0).at(1).value<Value>();
    QCOMPARE(data["id"].toString(), LoginEvents::LOGIN_KEUZE_SERVER);
    // has and isNull are both checked because the key must be present with a null value; a missing
    // key would not be enough.
    QVERIFY(data.has("data"));
    QVERIFY(data["data"].isNull());
}

void TestFrame::gestureViewArrowsAndSwipe()
{
    // Five gestures give four counts: one arrow click and one swipe on each side, while a swipe
    // over distance 0 calls neither hook. The sign of the distance gives the direction, negative
    // being left.
    CountingGesture view;
    QVERIFY(view.arrowsShown());
    QVERIFY(view.swipeListening());
    QCOMPARE(view.buttonStyleName(), QStringLiteral("light-gray"));
    view.leftArrowClicked();  // "<"
    view.rightArrowClicked(); // ">"
    view.swipe(120);          // towards the right
    view.swipe(-80);          // towards the left
    view.swipe(0);
    QCOMPARE(view.right, 2);
    QCOMPARE(view.left, 2);
    view.setEnableSwiping(false);
    view.swipe(-80);
    QCOMPARE(view.left, 2);
    view.setEnableSwiping(true);
    view.setEnableSwiping(true);
    view.swipe(-80);
    QCOMPARE(view.left, 3); // listening twice would count two

    view.setShowNavigationControls(false);
    QVERIFY(view.arrowsShown()); // applied by the commit pass
    // The commit pass runs from the event loop, which this macro keeps turning while it polls. A
    // plain check here would still see the old state, as the line above shows.
    QTRY_VERIFY_WITH_TIMEOUT(!view.arrowsShown(), 500);
}

void TestFrame::stackShowsOneChild()
{
    StackView stack;
    QSignalSpy changed(&stack, &Component::namedEvent);
    auto *a = new Child("Een"), *b = new Child("Twee"), *c = new Child("Drie");
    stack.addView(a);
    stack.addView(b);
    // The tab label is taken when the child is added. Changing the title afterwards leaves the tab
    // at the old text, which is checked below.
    b->setTitle("Twee later");
    stack.addView(c);
    QCOMPARE(changed.size(), 0); // adding shows nothing
    QVERIFY(!stack.currentView());
    QCOMPARE(stack.tabs().length(), 3);
    QCOMPARE(stack.tabs().at(1)["label"].toString(), QStringLiteral("Twee"));
    // The stack becomes the parent of what is added to it and so deletes it, which is why the
    // children made with new are not deleted here.
    QCOMPARE(a->parent(), &stack);

    stack.showView(0); // the selected index is 0 already, but nothing is shown yet
    QCOMPARE(stack.currentView(), a);
    QCOMPARE(changed.size(), 1);
    QCOMPARE(changed.at(0).at(0).toString(), StackView::VIEW_CHANGED);
    stack.showView(0);
    QCOMPARE(changed.size(), 1); // the same index: nothing

    // The event count follows changes of the stored index, not of the shown child: index 2 makes
    // it 2, index 7 makes it 3, 7 again adds nothing and -1 makes it 4, though the third child
    // stays shown from the first step on.
    stack.showView(2);
    QCOMPARE(stack.currentView(), c);
    QCOMPARE(stack.selectedTab(), 2);
    stack.showView(7); // out of range: stored, the shown child and tab stay, still an event
    QCOMPARE(stack.currentIndex(), 7);
    QCOMPARE(stack.currentView(), c);
    QCOMPARE(stack.selectedTab(), 2);
    QCOMPARE(changed.size(), 3);
    stack.showView(7);
    QCOMPARE(changed.size(), 3);
    stack.showView(-1);
    QCOMPARE(stack.currentView(), c);
    QCOMPARE(changed.size(), 4);

    // VIEW_CHANGED does not bubble.
    Component owner;
    // The inner stack has a parent here, so a bubbling event would show up in ownerSpy.
    StackView *inner = new StackView(&owner);
    QSignalSpy ownerSpy(&owner, &Component::namedEvent);
    inner->addView(new Child("x"));
    inner->showView(0);
    QCOMPARE(ownerSpy.size(), 0);
}

void TestFrame::stackNextPreviousAndLookups()
{
    StackView stack;
    QSignalSpy fades(&stack, &StackView::fadeIn);
    auto *a = new Child("a"), *b = new Child("b"), *c = new Child("c");
    for (View *v : {static_cast<View *>(a), static_cast<View *>(b), static_cast<View *>(c)})
        stack.addView(v);
    // Five changes of child follow, each with one fade: 1 by index, 2 by next, 0 by next past the
    // end, 2 by previous past the start, and 1 by tab.
    stack.showView(1);
    stack.showNextView();
    QCOMPARE(stack.currentView(), c);
    stack.showNextView();
    QCOMPARE(stack.currentView(), a);
    stack.showPreviousView();
    QCOMPARE(stack.currentView(), c);
    stack.tabTapped(1);
    QCOMPARE(stack.currentView(), b);
    QCOMPARE(fades.size(), 5);
    // startEffect fades in the child already shown, with no change of index, and the signal
    // carries that child.
    stack.startEffect();
    QCOMPARE(fades.size(), 6);
    QCOMPARE(fades.last().at(0).value<View *>(), b);

    QCOMPARE(stack.getView(-1), nullptr);
    QCOMPARE(stack.getView(3), nullptr);
    QCOMPARE(stack.getView(2), c);
    Child stranger("s");
    QCOMPARE(stack.findViewIndex(&stranger), -1);
    QCOMPARE(stack.findViewIndex(b), 1);
    auto *base = new LoginBaseView;
    stack.addView(base);
    // The lookup by name is exact and case-sensitive, and a screen id is not a name it knows.
    QCOMPARE(stack.findView("LoginBaseView"), base);
    QCOMPARE(stack.findView("loginbaseview"), nullptr);
    QCOMPARE(stack.findView("LOGIN_PIN"), nullptr);
    // Shown in a stack, a child screen builds its children.
    QVERIFY(!base->childrenCreated());
    // The base was added fourth, so its index is 3. Adding it built nothing; its children come
    // only when it is shown.
    stack.showView(3);
    QVERIFY(base->childrenCreated());

    StackView single;
    single.addView(new Child("only"));
    single.showView(0);
    // The spy starts after the first showView, so it misses that event. With one child, next and
    // previous both wrap to index 0, which is already current, and nothing is sent.
    QSignalSpy spy(&single, &Component::namedEvent);
    single.showNextView();
    single.showPreviousView();
    QCOMPARE(spy.size(), 0);
}

void TestFrame::stackBarAndArrowsFollowCommit()
{
    StackView stack;
    QVERIFY(!stack.arrowsShown());
    QVERIFY(!stack.swipeListening());
    stack.addView(new Child("a"));
    stack.addView(new Child("b"));
    stack.showView(0);
    stack.swipe(-100);
    QCOMPARE(stack.currentIndex(), 0); // a fresh stack ignores swipes
    stack.setEnableSwiping(true);
    stack.swipe(-100); // a swipe towards the left goes forward
    QCOMPARE(stack.currentIndex(), 1);
    // The arrow handlers work although the arrows are not shown yet. With two children, forward
    // from 1 wraps to 0 and back from 0 wraps to 1.
    stack.rightArrowClicked(); // ">" goes forward, wrapping
    QCOMPARE(stack.currentIndex(), 0);
    stack.leftArrowClicked(); // "<" goes back, wrapping
    QCOMPARE(stack.currentIndex(), 1);

    QVERIFY(stack.buttonBarShown());
    QCOMPARE(stack.buttonBarHeight(), 43);
    QCOMPARE(stack.buttonBarStyleName(), QStringLiteral("noCornerButtonBar"));
    stack.setShowButtonBar(false);
    stack.setShowNavigationControls(true);
    // Runs the commit pass at once, so both settings can be checked without waiting for the event
    // loop.
    stack.validateNow();
    QVERIFY(!stack.buttonBarShown());
    QVERIFY(stack.arrowsShown());
}

// A PIN row driven by a script of steps: "fN" focuses field N, "N:c" types c into field N,
// "N:<" deletes in field N (fields counted from 1).
void TestFrame::pinRow_data()
{
    // How the calls add up: focusing field 1, 2 or 3 empties it and counts one call even if it was
    // empty already, focusing field 4 counts none, and an accepted digit or a deletion counts one.
    // So "f1 1:5" gives 3: the focus on field 1, the digit, and the focus moving on to field 2. A
    // refused key adds nothing.
    QTest::addColumn<QString>("script");
    QTest::addColumn<int>("focus");     // 1..4, 0 for none
    QTest::addColumn<QString>("texts"); // the four fields joined by "|"
    QTest::addColumn<int>("changes");   // onChange calls

    QTest::newRow("digit in field 1 moves right") << "f1 1:5" << 2 << "5|||" << 3;
    QTest::newRow("digit in field 2 moves right, field 3 empty") << "f2 2:7" << 3 << "|7||" << 3;
    QTest::newRow("digits through the row") << "f1 1:1 2:2 3:3 4:4" << 4 << "1|2|3|4" << 7;
    QTest::newRow("field 4 keeps the focus") << "f4 4:9" << 4 << "|||9" << 1;
    QTest::newRow("second digit refused") << "f4 4:9 4:8" << 4 << "|||9" << 1;
    QTest::newRow("letter refused") << "f4 4:a" << 4 << "|||" << 0;
    QTest::newRow("sign refused") << "f4 4:-" << 4 << "|||" << 0;
    QTest::newRow("delete moves no focus") << "f4 4:9 4:<" << 4 << "|||" << 2;
    QTest::newRow("focusing field 1 empties it") << "f1 1:1 2:2 3:3 4:4 f1" << 1 << "|2|3|4" << 8;
    QTest::newRow("focusing field 4 keeps its digit")
        << "f1 1:1 2:2 3:3 4:4 f3 f4" << 4 << "1|2||4" << 8;
}

void TestFrame::pinRow()
{
    QFETCH(QString, script);
    QFETCH(int, focus);
    QFETCH(QString, texts);
    QFETCH(int, changes);

    LoginBaseView screen;
    int calls = 0;
    LoginPinRow *row = screen.addPINTextInputs([&] { ++calls; });
    QCOMPARE(row->fields().size(), 4);
    for (const QString &step : script.split(' ')) {
        if (step.startsWith('f')) {
            // The script counts fields from 1, the row from 0.
            const int n = step.mid(1).toInt() - 1;
            // With no window to move the focus, the script must take it from the other fields
            // itself before giving it to the new one; otherwise two fields could hold it at once.
            for (LoginTextField *f : row->fields())
                if (f != row->field(n))
                    f->focusOut();
            row->field(n)->focusIn();
        } else {
            // A step such as "2:7" splits at the colon into field index 1 and key "7".
            const int n = step.section(':', 0, 0).toInt() - 1;
            const QString key = step.section(':', 1);
            if (key == "<")
                row->field(n)->deleteBackward();
            else
                row->field(n)->typeText(key);
        }
    }
    QStringList shown;
    for (LoginTextField *f : row->fields())
        shown << f->text();
    QCOMPARE(shown.join('|'), texts);
    // The row reports the focused field from 0, so adding 1 gives the table's numbering, with -1
    // for no focus becoming 0.
    QCOMPARE(row->focusIndex() + 1, focus);
    // Counts the fields that claim the focus themselves, so a row whose index is right but which
    // left a second field focused still fails.
    int focused = 0;
    for (LoginTextField *f : row->fields())
        focused += f->hasFocus();
    QCOMPARE(focused, focus ? 1 : 0);
    QCOMPARE(calls, changes);
}

void TestFrame::pinRowDisabled()
{
    LoginBaseView screen;
    // The callback may be null. The second argument creates the fields disabled, and typeText
    // returns false for a key that was not taken.
    LoginPinRow *row = screen.addPINTextInputs(nullptr, false);
    QVERIFY(!row->field(0)->typeText("1"));
    QCOMPARE(row->pin(), QString());
    row->setFieldsEnabled(true);
    QVERIFY(row->field(0)->typeText("1"));
    row->field(3)->typeText("4");
    QCOMPARE(row->pin(), QStringLiteral("14")); // a gap counts as a missing digit
}

void TestFrame::logoTapAndServerLogo_data()
{
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<QString>("logo"); // "" keeps the default picture
    QTest::newRow("server with image") << "oefen"
                                       << "http://127.0.0.1/oefen.png";
    QTest::newRow("server without image") << "leeg"
                                          << "";
    QTest::newRow("no server chosen") << ""
                                      << "";
    QTest::newRow("unknown server") << "elders"
                                    << "";
}

// The server named in APP_WEBSERVICE is looked up by name in WEBSERVICES. Both must be set before
// createChildren, which is where the logo changes; a record without an image, an unknown name or
// no name keeps the default picture.
void TestFrame::logoTapAndServerLogo()
{
    QFETCH(QString, chosen);
    QFETCH(QString, logo);
    KorvaneServices::WEBSERVICES =
        List{Record{{"name", "oefen"}, {"image", "http://127.0.0.1/oefen.png"}},
             Record{{"name", "leeg"}}};
    KorvaneServices::APP_WEBSERVICE = chosen;
    LoginBaseView screen;
    // Read before the children are built, so the default picture is compared with itself and its
    // address need not be written here.
    const QUrl before = screen.logo();
    screen.createChildren();
    QCOMPARE(screen.logo(), logo.isEmpty() ? before : QUrl(logo));

    QSignalSpy spy(&screen, &Component::namedEvent);
    screen.logoTapped();
    QCOMPARE(spy.size(), 0); // disarmed
    screen.setLogoClickEnabled(true);
    screen.logoTapped();
    QCOMPARE(spy.size(), 1);
    QCOMPARE(spy.at(0).at(0).toString(), LoginBaseView::BUTTON_CLICKED);
    const Value data = spy.at(0).at(1).value<Value>();
    QCOMPARE(data["id"].toString(), LoginEvents::LOGIN_KEUZE_SERVER);
    QVERIFY(data["data"].isNull());
    KorvaneServices::WEBSERVICES = List();
    KorvaneServices::APP_WEBSERVICE.clear();
}

void TestFrame::builders()
{
    LoginBaseView screen;
    QCOMPARE(screen.title(), QStringLiteral("LoginBaseView"));
    screen.setInfo("Uitleg");
    QCOMPARE(screen.lblInfo()->text(), QString()); // at the commit pass
    screen.validateNow();
    QCOMPARE(screen.lblInfo()->text(), QStringLiteral("Uitleg"));

    QSignalSpy spy(&screen, &Component::namedEvent);
    LoginButton *go = screen.addButton("Verder", LoginEvents::LOGIN_PIN);
    LoginButton *other = screen.addButton("Anders", QString(), false);
    QVERIFY(go->isPrimary());
    QCOMPARE(other->styleName(), QStringLiteral("light-gray"));
    go->click();
    // This button was built without an id, so its click adds no event and the count stays at 1.
    other->click();
    QCOMPARE(spy.size(), 1);
    QCOMPARE(spy.at(0).at(1).value<Value>()["id"].toString(), LoginEvents::LOGIN_PIN);
    go->setEnabled(false);
    go->click();
    QCOMPARE(spy.size(), 1);

    // The data must be in place before the switch is built: its text is then taken from the record
    // under the key "remember" instead of the label passed in.
    screen.setData(Record{{"remember", "Onthoud mij"}});
    LoginToggleSwitch *toggle = screen.addToggleSwitch("Onthouden", "remember");
    QCOMPARE(toggle->text(), QStringLiteral("Onthoud mij"));
    QSignalSpy changes(toggle, &LoginToggleSwitch::change);
    // A tap on the label and a direct toggle both flip the switch, each with one change signal:
    // on, then off again.
    toggle->tapLabel();
    QVERIFY(toggle->isSelected());
    toggle->toggle();
    QVERIFY(!toggle->isSelected());
    QCOMPARE(changes.size(), 2);

    // The selector starts on the server whose name equals APP_WEBSERVICE: "b" is at index 1. A
    // name not in the list leaves nothing selected, index -1.
    KorvaneServices::APP_WEBSERVICE = "b";
    LoginList *servers =
        screen.addServerSelector(List{Record{{"name", "a"}}, Record{{"name", "b"}}});
    QCOMPARE(servers->selectedIndex(), 1);
    KorvaneServices::APP_WEBSERVICE = "z";
    LoginList *none = screen.addServerSelector(List{Record{{"name", "a"}}});
    QCOMPARE(none->selectedIndex(), -1);
    KorvaneServices::APP_WEBSERVICE.clear();
    // The builders append to one content list: two buttons, one switch and two server lists make
    // 5. The logo and the info label are not counted in it.
    QCOMPARE(screen.content().size(), 5);
    screen.clearContent();
    QVERIFY(screen.content().isEmpty());
}

// Supplies main with the application object the tests run under. The moc file is included after it
// because the class with Q_OBJECT is declared in this source file and not in a header.
QTEST_MAIN(TestFrame)
#include "tst_frame.moc"
