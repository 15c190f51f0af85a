/*
 * Runs one application window through its slots in declaration order and works it with simulated
 * mouse, keys and accessibility actions. The slots share that window, the notifier, the shared
 * alert box and the clock offset, so each builds on what the one before left: slots that resize go
 * back to 360 by 640, and panel and box are put away at the end. Items are found by object name
 * under the panel or the popup's content. Sliding, growing and opening take time, so results are
 * mostly polled with a time limit before the next step.
 */
#include "alert.h"
#include "assets.h"
#include "errorviews.h"
#include "kelvoran.h"
#include "notifier.h"
#include "runtime/clock.h"
#include "utils.h"

#include <QQuickItem>
#include <QQuickWindow>
#include <QtTest>

#include "accessibility.h"
#include "quickitems.h"

// The notice panel and the alert box drawn in the application's window, offscreen, also as the
// keyboard and assistive technology reach them; screenshots land next to the test executable.
class TestNoticeUi : public QObject
{
    Q_OBJECT

    Kelvoran *app = nullptr;
    // Null until initTestCase has started the application.
    QQuickWindow *window = nullptr;

    // Gives the point in scene coordinates, as the simulated mouse needs it. It holds for the
    // item's present place, so ask again after the item has moved or the window was resized.
    static QPoint centreOf(QQuickItem *item)
    {
        return item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint();
    }
    // Draws the window and saves it as a PNG: "notice-360x640" becomes notice-360x640.png. A
    // failed check marks the test as failed but returns from this helper alone; the calling slot
    // goes on.
    void shoot(const QString &name)
    {
        QCoreApplication::processEvents();
        const QImage shot = window->grabWindow();
        QVERIFY(!shot.isNull());
        const QString path = QCoreApplication::applicationDirPath() + u'/' + name + ".png";
        QVERIFY(shot.save(path));
    }
    // The window system may apply the new size later, so this polls for it and then handles
    // pending events. Callers can check positions straight after it.
    void resize(int w, int h)
    {
        window->resize(w, h);
        QTRY_COMPARE_WITH_TIMEOUT(window->width(), w, 1000);
        QCoreApplication::processEvents();
    }

    // The lines of a subtree of the accessibility tree, "role 'name' [state] [press]", with
    // " | description" where there is one.
    static QStringList subtree(QAccessibleInterface *top)
    {
        // The walk puts the top node first; callers rely on that when they take the first line as
        // the list or the alert itself.
        QList<a11y::Node> nodes;
        a11y::detail::walk(top, QRect(), nodes, 0);
        QStringList out;
        for (const a11y::Node &n : nodes)
            out << n.line()
                    + (n.description.isEmpty() ? QString() : QStringLiteral(" | ") + n.description);
        return out;
    }
    // The node with that name and role, if the window shows one.
    QAccessibleInterface *node(const QString &name, QAccessible::Role role) const
    {
        return a11y::find(window, name, role);
    }
    // Null when nothing in the window has the focus; nameOf copes with that.
    QQuickItem *focused() const { return window->activeFocusItem(); }
    void key(int k, Qt::KeyboardModifiers mods = {}) { QTest::keyClick(window, Qt::Key(k), mods); }
    // Shows the shared box and waits up to two seconds until its opening transition has ended.
    // Returns null when there is no popup or it does not open, so that the caller's own QVERIFY
    // ends the slot. Whatever the action captures by reference has to outlive its use by the box.
    QObject *openAlert(const QString &message, const Alert::Title &title, bool cancel,
                       Alert::Action action = {})
    {
        Alert::show(message, title, true, nullptr, cancel, std::move(action));
        QObject *popup = Alert::shared()->popup();
        if (!popup
            || !QTest::qWaitFor([popup] { return popup->property("opened").toBool(); }, 2000))
            return nullptr;
        return popup;
    }
    // Gives a name to compare, so that a failure prints which item had the focus instead of an
    // address.
    static QString nameOf(QQuickItem *item)
    {
        return item ? item->objectName() : QStringLiteral("(none)");
    }

private slots:
    void initTestCase()
    {
        app = new Kelvoran(this);
        app->start(true);
        window = app->window();
        QVERIFY(window);
        // Drawing and input need a window that is on screen, so nothing is sent to it before this.
        QVERIFY(QTest::qWaitForWindowExposed(window));
        resize(360, 640);
        // Start-up runs against an address that refuses, and settles on its error view.
        QTRY_VERIFY_WITH_TIMEOUT(qobject_cast<ConfigError *>(app->navigator()->activeView()), 5000);
    }
    // noticeOnActiveView leaves its clock offset in place, and a slot that fails halfway may do so
    // too; the offset ends here at the latest.
    void cleanupTestCase() { Clock::reset(); }

    void noticeOnActiveView()
    {
        View *active = app->navigator()->activeView();
        QVERIFY(active && active->item());
        // Set before the notice is made, because the label shows the time: 14:05:10 becomes
        // "(14:05)".
        Clock::setOffsetFrom(QDateTime(QDate::currentDate(), QTime(14, 5, 10)));
        Utils::notify(
            Record{{QStringLiteral("type"), Notifier::NOTIFY_SUCCESS},
                   {QStringLiteral("title"), QStringLiteral("Opgeslagen")},
                   {QStringLiteral("message"), QStringLiteral("De beoordeling is opgeslagen.")}});
        Notifier *n = Utils::notifier();
        QQuickItem *panel = n->item();
        QVERIFY(panel);
        QCOMPARE(panel->parentItem(), active->item());
        // Later siblings are drawn over earlier ones, so as last child the panel lies on top of
        // the view's own content.
        QCOMPARE(active->item()->childItems().constLast(), panel);
        QTRY_COMPARE_WITH_TIMEOUT(n->y(), 0.0, 2000);
        // The panel is 500 wide, so x is -70 here and 70 pixels fall off at either side. That is
        // why the icon's place on screen is checked below.
        QCOMPARE(n->x(), (360 - 500) / 2.0); // centred, overhanging both edges

        // The newest notice is the last row.
        const int last = n->notifications().length() - 1;
        // Rows are named by their index in the list: with three notices the newest is "notice2".
        auto *row = findItem(panel, QStringLiteral("notice") + QString::number(last));
        QVERIFY(row);
        QVERIFY(findItem(row, QStringLiteral("label")));
        QCOMPARE(findItem(row, QStringLiteral("label"))->property("text").toString(),
                 QStringLiteral("Opgeslagen (14:05)"));
        auto *icon = findItem(row, QStringLiteral("icon"));
        QCOMPARE(icon->property("source").toUrl(), Assets::ImgSuccess);
        QTRY_COMPARE_WITH_TIMEOUT(icon->property("status").toInt(), 1 /* Image.Ready */, 2000);
        QVERIFY(icon->mapToScene(QPointF(0, 0)).x() >= 0); // the icon is on screen
        QVERIFY(findItem(row, QStringLiteral("message"))->isVisible());
        shoot(QStringLiteral("notice-360x640"));

        // A drag out of the handle, downwards, grows the panel to its full height.
        auto *handle = findItem(panel, QStringLiteral("handle"));
        QVERIFY(handle);
        const QPoint start = centreOf(handle);
        QTest::mousePress(window, Qt::LeftButton, {}, start);
        QTest::mouseMove(window, start + QPoint(0, 8));
        // The drag starts at the centre, so moving down by the handle's full height ends half a
        // height below its lower edge. The short move before it stays nearer the centre.
        QTest::mouseMove(window, start + QPoint(0, int(handle->height())));
        QTest::mouseRelease(window, Qt::LeftButton, {}, start + QPoint(0, int(handle->height())));
        QTRY_COMPARE_WITH_TIMEOUT(n->height(), 250.0, 2000);
        QCOMPARE(findItem(panel, QStringLiteral("notifierPanel"))->height(), 250.0);
        // The height can reach its end value before the animation reports that it has ended.
        QTRY_VERIFY_WITH_TIMEOUT(!n->isPlaying(), 1000);
        shoot(QStringLiteral("notice-full-360x640"));

        // The stage turns: the panel centres itself again.
        resize(1024, 768);
        // Gives 262. It is compared without polling, since resize() has already handled the
        // events.
        QCOMPARE(n->x(), (1024 - 500) / 2.0);
        shoot(QStringLiteral("notice-full-1024x768"));

        // A tap on the handle slides it away and shrinks it.
        QTest::mouseClick(window, Qt::LeftButton, {}, centreOf(handle));
        QTRY_COMPARE_WITH_TIMEOUT(n->y(), -150.0, 2000);
        QCOMPARE(n->height(), 120.0);
        // Without a record this brings the panel back into view.
        Utils::notify();
        QTRY_COMPARE_WITH_TIMEOUT(n->y(), 0.0, 2000);
        shoot(QStringLiteral("notice-1024x768"));
        resize(360, 640);
        // Puts the panel away again, so the next slots start without it over the view.
        QTest::mouseClick(window, Qt::LeftButton, {}, centreOf(handle));
        QTRY_COMPARE_WITH_TIMEOUT(n->y(), -150.0, 2000);
    }

    void alertWithCancel()
    {
        // A null QString as title gives the standard "Melding"; leaving the bar empty takes
        // Alert::NoTitle.
        Alert::show(QStringLiteral("Er zijn geen instellingen gevonden voor deze omgeving."),
                    QString(), true, nullptr, true);
        Alert *box = Alert::shared();
        QObject *popup = box->popup();
        QVERIFY(popup);
        QTRY_VERIFY_WITH_TIMEOUT(popup->property("opened").toBool(), 2000);
        // The items found under this content are used again after later shows, which reuse the
        // same popup.
        auto *content = qvariant_cast<QQuickItem *>(popup->property("contentItem"));
        QVERIFY(content);
        QQuickItem *title = findItem(content, QStringLiteral("titleText"));
        QVERIFY(title);
        QCOMPARE(title->property("text").toString(), QStringLiteral("Melding"));
        auto *cancel = findItem(content, QStringLiteral("btn_cancel"));
        QVERIFY(cancel && cancel->isVisible());
        shoot(QStringLiteral("alert-360x640"));
        resize(1024, 768);
        shoot(QStringLiteral("alert-1024x768"));

        // Modal: a click outside the box does not close it; Annuleren does.
        QTest::mouseClick(window, Qt::LeftButton, {}, QPoint(5, window->height() - 5));
        QVERIFY(box->isOpen());
        QTest::mouseClick(window, Qt::LeftButton, {}, centreOf(cancel));
        QTRY_VERIFY_WITH_TIMEOUT(!box->isOpen(), 1000);
        // isOpen() turns false before the popup has gone from the screen. Waiting for both keeps
        // the next show from meeting a box that is still closing.
        QTRY_VERIFY_WITH_TIMEOUT(!popup->property("visible").toBool(), 1000);

        // OK with an action runs it and stays open; a later show without one closes on OK.
        int ran = 0;
        // Passing false for cancel hides Annuleren, which the check below confirms on the item
        // found earlier.
        Alert::show(QStringLiteral("Opnieuw aanmelden"), QStringLiteral("Sessie verlopen"), true,
                    nullptr, false, [&] { ++ran; });
        QTRY_VERIFY_WITH_TIMEOUT(popup->property("opened").toBool(), 2000);
        QVERIFY(!cancel->isVisible());
        auto *ok = findItem(content, QStringLiteral("btn_ok"));
        QVERIFY(ok);
        QTest::mouseClick(window, Qt::LeftButton, {}, centreOf(ok));
        QCOMPARE(ran, 1);
        QVERIFY(box->isOpen());
        // Called while the box is still open: it replaces the text, the title and the action in
        // place. The old action refers to the local counter, which stays at 1 when OK is clicked
        // again.
        Alert::show(QStringLiteral("Tweede"));
        QCOMPARE(title->property("text").toString(), QStringLiteral("Melding"));
        QTest::mouseClick(window, Qt::LeftButton, {}, centreOf(ok));
        QCOMPARE(ran, 1);
        QTRY_VERIFY_WITH_TIMEOUT(!box->isOpen(), 1000);
        resize(360, 640);
    }

    // No title leaves the bar empty; a message of any size shows as much as a box can hold,
    // scrolling between the title and the buttons, which stay in the window. The box has the
    // focus: Enter is OK, Escape closes it.
    void alertWithoutTitleAndLongMessage()
    {
        const QString line =
            QStringLiteral("Er is een onbekende fout opgetreden (Storing in de verbinding) ");
        QString huge;
        // Goes on until the text has at least 8,388,608 characters, far more than could be laid
        // out in time, so the test fails unless the text is shortened before it is drawn.
        while (huge.size() < (8 << 20))
            huge += line;
        for (const QSize size : {QSize(360, 640), QSize(1024, 768)}) {
            resize(size.width(), size.height());
            // Started before show(), so the two seconds cover shortening the text, opening the
            // box, layout and drawing.
            QElapsedTimer timer;
            timer.start();
            Alert::show(huge, Alert::NoTitle);
            Alert *box = Alert::shared();
            QObject *popup = box->popup();
            QVERIFY(popup);
            QTRY_VERIFY_WITH_TIMEOUT(popup->property("opened").toBool(), 2000);
            const QImage shot = window->grabWindow(); // lays the text out and draws it
            QVERIFY2(timer.elapsed() < 2000, qPrintable(QString::number(timer.elapsed())));
            QVERIFY(!shot.isNull());
            auto *content = qvariant_cast<QQuickItem *>(popup->property("contentItem"));
            QVERIFY(content);
            QCOMPARE(box->title(), QString());
            QCOMPARE(findItem(content, QStringLiteral("titleText"))->property("text").toString(),
                     QString());
            // The bar itself stays, though its text is empty.
            QVERIFY(findItem(content, QStringLiteral("title"))->isVisible());
            const QString shown =
                findItem(content, QStringLiteral("message"))->property("text").toString();
            QVERIFY(shown.startsWith(line));
            // The shortened text has MaxShownText characters of the message plus one for the
            // ellipsis, U+2026.
            QCOMPARE(shown.size(), Value::MaxShownText + 1);
            QVERIFY(shown.endsWith(QChar(0x2026)));
            // The box, and its OK, stay inside the window.
            const QRectF box_ =
                content->mapRectToScene(QRectF(0, 0, content->width(), content->height()));
            // Both edges are in scene coordinates, so they compare directly with the window's
            // height.
            QVERIFY2(box_.top() >= 0 && box_.bottom() <= size.height(),
                     qPrintable(QString::number(box_.bottom())));
            auto *ok = findItem(content, QStringLiteral("btn_ok"));
            QVERIFY(ok && ok->isVisible());
            QVERIFY(ok->mapToScene(QPointF(0, ok->height())).y() <= size.height());
            shoot(QStringLiteral("alert-no-title-%1x%2").arg(size.width()).arg(size.height()));
            // Each size closes the box with another key, so that one loop covers both. Return can
            // close it because no action was given.
            if (size.width() == 360) {
                QTest::keyClick(window, Qt::Key_Return);
                QTRY_VERIFY_WITH_TIMEOUT(!box->isOpen(), 1000);
            } else {
                QTest::keyClick(window, Qt::Key_Escape);
                QTRY_VERIFY_WITH_TIMEOUT(!box->isOpen(), 1000);
            }
        }
        resize(360, 640);
        // An empty title text is no absent one: it shows "Melding".
        Alert::show(QStringLiteral("Kort"), QStringLiteral(""));
        QCOMPARE(Alert::shared()->title(), QStringLiteral("Melding"));
        // The box is shared, so one left open would be in the way of the next slots.
        Alert::shared()->close();
    }

    // At rest the list shows whole rows only, the newest last and never cut: down and enlarged,
    // at both sizes; a long text wraps over as many lines as it takes.
    void noticeRowsWholeAndWrapped()
    {
        Notifier *n = Utils::notifier();
        const QString longMessage = QStringLiteral(
            "De verbinding met de server is verbroken tijdens het opslaan van de beoordeling van "
            "Binnenaanval met slangopstelling; controleer het netwerk en probeer het daarna "
            "opnieuw.");
        for (const auto &[title, message] :
             {std::pair{"Versie", "Er is een nieuwe versie beschikbaar."},
              std::pair{"Fout tijdens communicatie met server", longMessage.toUtf8().constData()},
              std::pair{"Opgeslagen", "De beoordeling is opgeslagen."}})
            Utils::notify(Record{{QStringLiteral("title"), QString::fromUtf8(title)},
                                 {QStringLiteral("message"), QString::fromUtf8(message)}});
        // The newest notice gets the long text, because the checks on wrapping and cutting below
        // look at the last row.
        Utils::notify(Record{{QStringLiteral("type"), Notifier::NOTIFY_ERROR},
                             {QStringLiteral("title"), QStringLiteral("Fout bij opslaan")},
                             {QStringLiteral("message"), longMessage}});
        QQuickItem *panel = n->item();
        QVERIFY(panel);
        auto *list = findItem(panel, QStringLiteral("lstNotifications"));
        QVERIFY(list);
        const int newest = n->notifications().length() - 1;
        for (const QSize size : {QSize(360, 640), QSize(1024, 768)}) {
            resize(size.width(), size.height());
            for (const bool enlarged : {false, true}) {
                // Acts just when the panel is not yet in the wanted state; here 1 enlarges and 0
                // shrinks. The second window size starts with the panel still enlarged from the
                // first, so there the false round has to shrink it.
                if (enlarged != (n->height() > Notifier::kHeight))
                    n->pointerLeftHandle(enlarged ? 1 : 0);
                QTRY_VERIFY_WITH_TIMEOUT(!n->isPlaying(), 2000);
                QTRY_COMPARE_WITH_TIMEOUT(n->y(), 0.0, 2000);
                // Gives the list a moment to settle its scroll position after the panel has
                // stopped moving.
                QTest::qWait(50);
                const QString where = QStringLiteral("%1x%2%3")
                                          .arg(size.width())
                                          .arg(size.height())
                                          .arg(enlarged ? QStringLiteral(" enlarged") : QString());
                // contentY is how far the list is scrolled. A row at y 130 in a list scrolled by
                // 100 appears 30 below the list's top.
                const qreal top = list->property("contentY").toReal(), height = list->height();
                int whole = 0;
                for (int i = 0; i <= newest; ++i) {
                    QQuickItem *row = findItem(list, QStringLiteral("notice") + QString::number(i));
                    // A row out of view may have no item at all, so a missing one is no failure.
                    if (!row || !row->isVisible())
                        continue;
                    const qreal y = row->y() - top;
                    // Half a pixel of slack absorbs rounding. A row 40 high at -40 ends at 0 and
                    // counts as scrolled out; at -20 it ends at 20, is partly visible and fails
                    // the check below.
                    if (y + row->height() <= 0.5 || y >= height - 0.5)
                        continue; // scrolled out
                    // A newest row taller than the list shows from its top; every other row whole.
                    const bool tall = i == newest && row->height() > height;
                    QVERIFY2(tall ? qAbs(y) <= 0.5 : y >= -0.5 && y + row->height() <= height + 0.5,
                             qPrintable(where
                                        + QStringLiteral(": row %1 cut at %2..%3 of %4")
                                              .arg(i)
                                              .arg(y)
                                              .arg(y + row->height())
                                              .arg(height)));
                    ++whole;
                    if (i == newest) {
                        // Neither text may be shortened with an ellipsis; the message has to wrap
                        // instead, hence more than one line.
                        for (const char *text : {"label", "message"})
                            QVERIFY2(!findItem(row, QString::fromLatin1(text))
                                          ->property("truncated")
                                          .toBool(),
                                     qPrintable(where + u' ' + QString::fromLatin1(text)));
                        QVERIFY(
                            findItem(row, QStringLiteral("message"))->property("lineCount").toInt()
                            > 1);
                    }
                }
                // Without this the loop would also pass when it had found no row in view.
                QVERIFY2(whole >= (enlarged ? 2 : 1), qPrintable(where));
                QQuickItem *last =
                    findItem(list, QStringLiteral("notice") + QString::number(newest));
                QVERIFY(last);
                // Checked apart from the loop, which skips a newest row that has been scrolled
                // out.
                QVERIFY2(last->height() > height ? qAbs(last->y() - top) <= 0.5
                                                 : last->y() >= top - 0.5
                                 && last->y() + last->height() <= top + height + 0.5,
                         qPrintable(where + QStringLiteral(": the newest is not in view")));
                shoot(QStringLiteral("notice-rows%1-%2x%3")
                          .arg(enlarged ? QStringLiteral("-full") : QString())
                          .arg(size.width())
                          .arg(size.height()));
            }
        }
        resize(360, 640);
        // Leaves the panel away, so that the next slot sees it slide in for its own notice.
        n->hide();
        QTRY_VERIFY_WITH_TIMEOUT(!n->isPlaying(), 2000);
    }

    // The handle is a button that Tab reaches: Down enlarges, Up shrinks, Space slides the panel
    // away; its press action does what a tap does. The rows are list items: the title and time,
    // then the message; the newest selected. Away, the panel is out of the tree.
    void noticePanelByKeyboardAndAssistiveTechnology()
    {
        Notifier *n = Utils::notifier();
        // Makes the row's name predictable: the label ends in "(09:30)", with the leading zero.
        Clock::setOffsetFrom(QDateTime(QDate::currentDate(), QTime(9, 30, 0)));
        Utils::notify(Record{{QStringLiteral("type"), Notifier::NOTIFY_WARNING},
                             {QStringLiteral("title"), QStringLiteral("Update informatie")},
                             {QStringLiteral("message"),
                              QStringLiteral("Er zal om 10:00 een update plaatsvinden.")}});
        QTRY_COMPARE_WITH_TIMEOUT(n->y(), 0.0, 2000);
        QTRY_VERIFY_WITH_TIMEOUT(!n->isPlaying(), 2000);
        QAccessibleInterface *list = node(QStringLiteral("Meldingen"), QAccessible::List);
        QVERIFY(list);
        const QStringList lines = subtree(list);
        QVERIFY2(lines.contains(QStringLiteral("listitem 'Update informatie (09:30)' press | Er "
                                               "zal om 10:00 een update plaatsvinden.")),
                 qPrintable(lines.join(u'\n')));
        QVERIFY(lines.first() == QStringLiteral("list 'Meldingen'"));
        QAccessibleInterface *newest =
            a11y::find(window, QStringLiteral("Update informatie (09:30)"), QAccessible::ListItem);
        // The expected line above shows the press action but no selected state, so that is asked
        // from the interface.
        QVERIFY(newest && newest->state().selected);
        QAccessibleInterface *handle =
            node(QStringLiteral("Meldingen verbergen"), QAccessible::Button);
        // On failure this prints the controls the window does show.
        QVERIFY2(handle, qPrintable(a11y::controls(window, true).join(u'\n')));
        QVERIFY(a11y::nodeOf(handle).press);

        // Tab goes through the view's controls and reaches the handle.
        QQuickItem *handleItem = findItem(n->item(), QStringLiteral("handle"));
        QVERIFY(handleItem);
        // Where the focus starts depends on the view, so Tab is pressed until the handle has it,
        // at most eight times to keep a failure from looping for ever.
        for (int i = 0; i < 8 && focused() != handleItem; ++i)
            key(Qt::Key_Tab);
        QCOMPARE(nameOf(focused()), QStringLiteral("handle"));
        key(Qt::Key_Down);
        QTRY_COMPARE_WITH_TIMEOUT(n->height(), qreal(Notifier::kFullHeight), 2000);
        QTRY_VERIFY_WITH_TIMEOUT(!n->isPlaying(), 2000);
        key(Qt::Key_Up);
        QTRY_COMPARE_WITH_TIMEOUT(n->height(), qreal(Notifier::kHeight), 2000);
        QTRY_VERIFY_WITH_TIMEOUT(!n->isPlaying(), 2000);
        // Shrinking leaves the panel down; sliding it away takes Space.
        QCOMPARE(n->y(), 0.0);
        key(Qt::Key_Space);
        QTRY_COMPARE_WITH_TIMEOUT(n->y(), qreal(Notifier::kAwayY), 2000);
        // Polled, because the node may leave the tree slightly after the panel reaches its end
        // position. The list is then checked once, as it goes together with the panel.
        QTRY_VERIFY_WITH_TIMEOUT(!node(QStringLiteral("Meldingen verbergen"), QAccessible::Button),
                                 1000);
        QVERIFY(!node(QStringLiteral("Meldingen"), QAccessible::List));

        // As a screen reader presses it.
        Utils::notify();
        QTRY_COMPARE_WITH_TIMEOUT(n->y(), 0.0, 2000);
        QTRY_VERIFY_WITH_TIMEOUT(!n->isPlaying(), 2000);
        // Looked up again, since the handle had left the tree and the earlier interface may no
        // longer be valid.
        handle = node(QStringLiteral("Meldingen verbergen"), QAccessible::Button);
        QVERIFY(handle);
        QVERIFY(a11y::press(handle));
        QTRY_COMPARE_WITH_TIMEOUT(n->y(), qreal(Notifier::kAwayY), 2000);
        Clock::reset();
    }

    // The alert as assistive technology finds it: named after its title, or its message when it
    // has none; its controls, and what their press actions do.
    void alertAccessible_data()
    {
        // Tells "no title" apart from "empty title", as both rows have an empty string in the
        // title column.
        QTest::addColumn<bool>("titled");
        QTest::addColumn<QString>("title");
        // The first line expected for the box; the test also cuts the name to search for out of
        // it.
        QTest::addColumn<QString>("alert");
        // The button to press by name; okRan then says whether the OK action should have run.
        QTest::addColumn<QString>("press");
        QTest::addColumn<bool>("okRan");
        QTest::newRow("titled, OK") << true << "Geen instellingen"
                                    << "alert 'Geen instellingen' | Controleer de omgeving."
                                    << "OK" << true;
        QTest::newRow("titled, close control")
            << true << "Geen instellingen"
            << "alert 'Geen instellingen' | Controleer de omgeving."
            << "Sluiten" << false;
        QTest::newRow("empty title") << true << ""
                                     << "alert 'Melding' | Controleer de omgeving."
                                     << "Annuleren" << false;
        // The message has become the name here, so no description follows it.
        QTest::newRow("no title") << false << ""
                                  << "alert 'Controleer de omgeving.'"
                                  << "OK" << true;
    }
    void alertAccessible()
    {
        QFETCH(bool, titled);
        QFETCH(QString, title);
        QFETCH(QString, alert);
        QFETCH(QString, press);
        QFETCH(bool, okRan);
        int ran = 0;
        // OK with an action leaves the box open, so the action closes it itself; each row can then
        // wait for a closed box whichever button it presses.
        QObject *popup = openAlert(QStringLiteral("Controleer de omgeving."),
                                   titled ? Alert::Title(title) : Alert::NoTitle, true, [&ran] {
                                       ++ran;
                                       Alert::shared()->close();
                                   });
        QVERIFY(popup);
        // Takes what stands between the first two quotes: "alert 'Melding' | ..." gives "Melding".
        const QString name = alert.section(u'\'', 1, 1);
        QAccessibleInterface *box = node(name, QAccessible::AlertMessage);
        QVERIFY2(box, qPrintable(a11y::controls(window, true).join(u'\n')));
        QStringList lines = subtree(box);
        QCOMPARE(lines.takeFirst(), alert);
        // Keeps just the buttons, in tree order; title and message nodes would otherwise be in the
        // list too.
        lines.removeIf([](const QString &l) { return !l.startsWith(QLatin1String("button")); });
        QCOMPARE(lines,
                 QStringList(
                     {"button 'Sluiten' press", "button 'Annuleren' press", "button 'OK' press"}));
        QVERIFY(a11y::press(a11y::find(window, press, QAccessible::Button)));
        QTRY_VERIFY_WITH_TIMEOUT(!Alert::shared()->isOpen(), 1000);
        QCOMPARE(ran, okRan ? 1 : 0);
        // The closing transition has to end before the box can be expected to be out of the tree.
        QTRY_VERIFY_WITH_TIMEOUT(!popup->property("visible").toBool(), 1000);
        QVERIFY(!node(name, QAccessible::AlertMessage));
    }

    // The alert by keyboard: opened, OK has the focus; Tab and Backtab go round the box's own
    // controls and never reach the view behind it; Enter presses the focused button, else OK;
    // Escape closes, also with an OK action (which Enter runs, leaving the box open).
    void alertByKeyboard()
    {
        auto *retry =
            findItem(app->navigator()->activeView()->item(), QStringLiteral("retryButton"));
        QVERIFY(retry);
        // Gives the view behind the box the focus first, so the test shows that the box takes it
        // over and keeps it.
        retry->forceActiveFocus();
        int ran = 0;
        QObject *popup = openAlert(QStringLiteral("Weet u het zeker?"), QStringLiteral("Vraag"),
                                   true, [&ran] { ++ran; });
        QVERIFY(popup);
        auto *content = qvariant_cast<QQuickItem *>(popup->property("contentItem"));
        QTRY_COMPARE_WITH_TIMEOUT(nameOf(focused()), QStringLiteral("btn_ok"), 1000);
        QAccessibleInterface *ok = a11y::find(window, QStringLiteral("OK"), QAccessible::Button);
        QVERIFY(ok && ok->state().focused);
        QStringList forward, backward;
        // Six steps go round the three controls twice. The focus starts on OK, so the first Tab
        // already wraps to "close".
        for (int i = 0; i < 6; ++i) {
            key(Qt::Key_Tab);
            QVERIFY2(focused() && content->isAncestorOf(focused()), qPrintable(nameOf(focused())));
            forward << nameOf(focused());
        }
        QCOMPARE(forward,
                 QStringList({"close", "btn_cancel", "btn_ok", "close", "btn_cancel", "btn_ok"}));
        // Three steps back from OK make one full round and end on OK again, which the Return below
        // relies on.
        for (int i = 0; i < 3; ++i) {
            key(Qt::Key_Backtab, Qt::ShiftModifier);
            backward << nameOf(focused());
        }
        QCOMPARE(backward, QStringList({"btn_cancel", "close", "btn_ok"}));
        QVERIFY(!retry->hasActiveFocus());

        key(Qt::Key_Return); // on OK: the action runs, the box stays
        QCOMPARE(ran, 1);
        QVERIFY(Alert::shared()->isOpen());
        key(Qt::Key_Escape);
        QTRY_VERIFY_WITH_TIMEOUT(!Alert::shared()->isOpen(), 1000);
        // Escape closed the box without running the action a second time.
        QCOMPARE(ran, 1);

        // Enter on a focused Annuleren cancels; the OK action does not run.
        QVERIFY(openAlert(QStringLiteral("Weet u het zeker?"), QStringLiteral("Vraag"), true,
                          [&ran] { ++ran; }));
        QTRY_COMPARE_WITH_TIMEOUT(nameOf(focused()), QStringLiteral("btn_ok"), 1000);
        // One step back from OK is Annuleren, as the backward round above showed.
        key(Qt::Key_Backtab, Qt::ShiftModifier);
        QCOMPARE(nameOf(focused()), QStringLiteral("btn_cancel"));
        // Key_Enter is the keypad's key and Key_Return the main one; the slot uses both, so both
        // have to work.
        key(Qt::Key_Enter);
        QTRY_VERIFY_WITH_TIMEOUT(!Alert::shared()->isOpen(), 1000);
        QCOMPARE(ran, 1);

        // Without an action, Enter closes.
        QVERIFY(openAlert(QStringLiteral("Opgeslagen."), QString(), false));
        QTRY_COMPARE_WITH_TIMEOUT(nameOf(focused()), QStringLiteral("btn_ok"), 1000);
        key(Qt::Key_Enter);
        QTRY_VERIFY_WITH_TIMEOUT(!Alert::shared()->isOpen(), 1000);
    }

    // A box of one's own is independent of the shared one; without QML it keeps its state.
    void ownBox()
    {
        // A local box with no window of its own: its state is read from the object directly,
        // without waiting for a popup.
        Alert own;
        own.open(QStringLiteral("Bericht"), QStringLiteral("Eigen"));
        QVERIFY(own.isOpen());
        QCOMPARE(own.title(), QStringLiteral("Eigen"));
        // Holds because the slots before this one have closed the shared box.
        QVERIFY(!Alert::shared()->isOpen());
        // Closes at once here, as there is no transition to wait for.
        own.cancel();
        QVERIFY(!own.isOpen());
    }
};

QTEST_MAIN(TestNoticeUi)
#include "tst_noticeui.moc"
