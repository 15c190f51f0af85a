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

#include "quickitems.h"

// The notice panel and the alert box drawn in the application's window, offscreen; screenshots
// land next to the test executable.
class TestNoticeUi : public QObject
{
    Q_OBJECT

    Kelvoran *app = nullptr;
    QQuickWindow *window = nullptr;

    static QPoint centreOf(QQuickItem *item)
    {
        return item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint();
    }
    void shoot(const QString &name)
    {
        QCoreApplication::processEvents();
        const QImage shot = window->grabWindow();
        QVERIFY(!shot.isNull());
        const QString path = QCoreApplication::applicationDirPath() + u'/' + name + ".png";
        QVERIFY(shot.save(path));
    }
    void resize(int w, int h)
    {
        window->resize(w, h);
        QTRY_COMPARE_WITH_TIMEOUT(window->width(), w, 1000);
        QCoreApplication::processEvents();
    }

private slots:
    void initTestCase()
    {
        app = new Kelvoran(this);
        app->start(true);
        window = app->window();
        QVERIFY(window);
        QVERIFY(QTest::qWaitForWindowExposed(window));
        resize(360, 640);
        // Start-up runs against an address that refuses, and settles on its error view.
        QTRY_VERIFY_WITH_TIMEOUT(qobject_cast<ConfigError *>(app->navigator()->activeView()), 5000);
    }
    void cleanupTestCase() { Clock::reset(); }

    void noticeOnActiveView()
    {
        View *active = app->navigator()->activeView();
        QVERIFY(active && active->item());
        Clock::setOffsetFrom(QDateTime(QDate::currentDate(), QTime(14, 5, 10)));
        Utils::notify(Record{{QStringLiteral("type"), Notifier::NOTIFY_SUCCESS},
                             {QStringLiteral("title"), QStringLiteral("Opgeslagen")},
                             {QStringLiteral("message"), QStringLiteral("De beoordeling is opgeslagen.")}});
        Notifier *n = Utils::notifier();
        QQuickItem *panel = n->item();
        QVERIFY(panel);
        QCOMPARE(panel->parentItem(), active->item());
        QCOMPARE(active->item()->childItems().constLast(), panel);
        QTRY_COMPARE_WITH_TIMEOUT(n->y(), 0.0, 2000);
        QCOMPARE(n->x(), (360 - 500) / 2.0);   // centred, overhanging both edges

        // The newest notice is the last row.
        const int last = n->notifications().length() - 1;
        auto *row = findItem(panel, QStringLiteral("notice") + QString::number(last));
        QVERIFY(row);
        QVERIFY(findItem(row, QStringLiteral("label")));
        QCOMPARE(findItem(row, QStringLiteral("label"))->property("text").toString(),
                 QStringLiteral("Opgeslagen (14:05)"));
        auto *icon = findItem(row, QStringLiteral("icon"));
        QCOMPARE(icon->property("source").toUrl(), Assets::ImgSuccess);
        QTRY_COMPARE_WITH_TIMEOUT(icon->property("status").toInt(), 1 /* Image.Ready */, 2000);
        QVERIFY(icon->mapToScene(QPointF(0, 0)).x() >= 0);   // the icon is on screen
        QVERIFY(findItem(row, QStringLiteral("message"))->isVisible());
        shoot(QStringLiteral("notice-360x640"));

        // A drag out of the handle, downwards, grows the panel to its full height.
        auto *handle = findItem(panel, QStringLiteral("handle"));
        QVERIFY(handle);
        const QPoint start = centreOf(handle);
        QTest::mousePress(window, Qt::LeftButton, {}, start);
        QTest::mouseMove(window, start + QPoint(0, 8));
        QTest::mouseMove(window, start + QPoint(0, int(handle->height())));
        QTest::mouseRelease(window, Qt::LeftButton, {}, start + QPoint(0, int(handle->height())));
        QTRY_COMPARE_WITH_TIMEOUT(n->height(), 250.0, 2000);
        QCOMPARE(findItem(panel, QStringLiteral("notifierPanel"))->height(), 250.0);
        QTRY_VERIFY_WITH_TIMEOUT(!n->isPlaying(), 1000);
        shoot(QStringLiteral("notice-full-360x640"));

        // The stage turns: the panel centres itself again.
        resize(1024, 768);
        QCOMPARE(n->x(), (1024 - 500) / 2.0);
        shoot(QStringLiteral("notice-full-1024x768"));

        // A tap on the handle slides it away and shrinks it.
        QTest::mouseClick(window, Qt::LeftButton, {}, centreOf(handle));
        QTRY_COMPARE_WITH_TIMEOUT(n->y(), -150.0, 2000);
        QCOMPARE(n->height(), 120.0);
        Utils::notify();
        QTRY_COMPARE_WITH_TIMEOUT(n->y(), 0.0, 2000);
        shoot(QStringLiteral("notice-1024x768"));
        resize(360, 640);
        QTest::mouseClick(window, Qt::LeftButton, {}, centreOf(handle));
        QTRY_COMPARE_WITH_TIMEOUT(n->y(), -150.0, 2000);
    }

    void alertWithCancel()
    {
        Alert::show(QStringLiteral("Er zijn geen instellingen gevonden voor deze omgeving."),
                    QString(), true, nullptr, true);
        Alert *box = Alert::shared();
        QObject *popup = box->popup();
        QVERIFY(popup);
        QTRY_VERIFY_WITH_TIMEOUT(popup->property("opened").toBool(), 2000);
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
        QTRY_VERIFY_WITH_TIMEOUT(!popup->property("visible").toBool(), 1000);

        // OK with an action runs it and stays open; a later show without one closes on OK.
        int ran = 0;
        Alert::show(QStringLiteral("Opnieuw aanmelden"), QStringLiteral("Sessie verlopen"), true,
                    nullptr, false, [&] { ++ran; });
        QTRY_VERIFY_WITH_TIMEOUT(popup->property("opened").toBool(), 2000);
        QVERIFY(!cancel->isVisible());
        auto *ok = findItem(content, QStringLiteral("btn_ok"));
        QVERIFY(ok);
        QTest::mouseClick(window, Qt::LeftButton, {}, centreOf(ok));
        QCOMPARE(ran, 1);
        QVERIFY(box->isOpen());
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
        const QString line = QStringLiteral("Er is een onbekende fout opgetreden (Storing in de verbinding) ");
        QString huge;
        while (huge.size() < (8 << 20))
            huge += line;
        for (const QSize size : {QSize(360, 640), QSize(1024, 768)}) {
            resize(size.width(), size.height());
            QElapsedTimer timer;
            timer.start();
            Alert::show(huge, Alert::NoTitle);
            Alert *box = Alert::shared();
            QObject *popup = box->popup();
            QVERIFY(popup);
            QTRY_VERIFY_WITH_TIMEOUT(popup->property("opened").toBool(), 2000);
            const QImage shot = window->grabWindow();   // lays the text out and draws it
            QVERIFY2(timer.elapsed() < 2000, qPrintable(QString::number(timer.elapsed())));
            QVERIFY(!shot.isNull());
            auto *content = qvariant_cast<QQuickItem *>(popup->property("contentItem"));
            QVERIFY(content);
            QCOMPARE(box->title(), QString());
            QCOMPARE(findItem(content, QStringLiteral("titleText"))->property("text").toString(), QString());
            QVERIFY(findItem(content, QStringLiteral("title"))->isVisible());
            const QString shown = findItem(content, QStringLiteral("message"))->property("text").toString();
            QVERIFY(shown.startsWith(line));
            QCOMPARE(shown.size(), Value::MaxShownText + 1);
            QVERIFY(shown.endsWith(QChar(0x2026)));
            // The box, and its OK, stay inside the window.
            const QRectF box_ = content->mapRectToScene(QRectF(0, 0, content->width(), content->height()));
            QVERIFY2(box_.top() >= 0 && box_.bottom() <= size.height(), qPrintable(QString::number(box_.bottom())));
            auto *ok = findItem(content, QStringLiteral("btn_ok"));
            QVERIFY(ok && ok->isVisible());
            QVERIFY(ok->mapToScene(QPointF(0, ok->height())).y() <= size.height());
            shoot(QStringLiteral("alert-no-title-%1x%2").arg(size.width()).arg(size.height()));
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
        Alert::shared()->close();
    }

    // A box of one's own is independent of the shared one; without QML it keeps its state.
    void ownBox()
    {
        Alert own;
        own.open(QStringLiteral("Bericht"), QStringLiteral("Eigen"));
        QVERIFY(own.isOpen());
        QCOMPARE(own.title(), QStringLiteral("Eigen"));
        QVERIFY(!Alert::shared()->isOpen());
        own.cancel();
        QVERIFY(!own.isOpen());
    }
};

QTEST_MAIN(TestNoticeUi)
#include "tst_noticeui.moc"
