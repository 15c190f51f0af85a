/*
 * Finds items once they are drawn and taps them with a simulated left click in window coordinates.
 * The row helpers work out a point or look up an item, then leave the tap to click(), which
 * refuses points outside the window and waits for a frame first.
 */
#include "taps.h"

#include "quickitems.h"

#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTest>

namespace taps {

QPoint centre(QQuickItem *item, qreal dy)
{
    // A negative dy means the middle; otherwise it is the distance from the item's top edge.
    const qreal y = dy < 0 ? item->height() / 2 : dy;
    return item->mapToScene(QPointF(item->width() / 2, y)).toPoint();
}

static bool drawn(QQuickItem *item)
{
    return item && item->isVisible() && item->width() > 0 && item->height() > 0;
}

QQuickItem *waitForItem(const std::function<QQuickItem *()> &root, const QString &name, int ms)
{
    QQuickItem *found = nullptr;
    // root() is called again on every poll, so a root that appears or is replaced during the wait
    // is still found.
    QTest::qWaitFor(
        [&] {
            found = findItem(root(), name);
            return drawn(found);
        },
        ms);
    return drawn(found) ? found : nullptr;
}

bool click(QQuickWindow *window, QQuickItem *item, qreal dy)
{
    if (!window || !item)
        return false;
    const QPoint at = centre(item, dy);
    if (!QRect(QPoint(0, 0), window->size()).contains(at)) {
        qWarning() << "not in the window:" << item->objectName() << "at" << at;
        return false;
    }
    // What the user taps has been drawn: a frame of the window comes first.
    QSignalSpy drawnFrame(window, &QQuickWindow::frameSwapped);
    // Without this request an idle window might draw nothing and the wait would run its full 500
    // ms.
    window->update();
    if (!drawnFrame.wait(500))
        qWarning() << "no frame drawn before the tap on" << item->objectName();
    QTest::mouseClick(window, Qt::LeftButton, {}, at);
    return true;
}

bool tapRow(QQuickWindow *window, QQuickItem *list, int row, qreal rowHeight)
{
    // The half aims at the row's middle: row 2 at height 40 gives 100.
    return list && click(window, list, rowHeight * (row + 0.5));
}

QQuickItem *listRow(QQuickItem *listView, int row, int ms)
{
    if (!listView)
        return nullptr;
    QQuickItem *found = nullptr;
    // Both calls repeat on each poll, since the row's item may not exist until the list has
    // scrolled to it.
    QTest::qWaitFor(
        [&] {
            // ListView.Contain (4): scrolled only as far as the whole row needs.
            QMetaObject::invokeMethod(listView, "positionViewAtIndex", Q_ARG(int, row),
                                      Q_ARG(int, 4));
            QMetaObject::invokeMethod(listView, "itemAtIndex", Q_RETURN_ARG(QQuickItem *, found),
                                      Q_ARG(int, row));
            return drawn(found);
        },
        ms);
    return drawn(found) ? found : nullptr;
}

bool tapListRow(QQuickWindow *window, QQuickItem *listView, int row, const QString &part)
{
    QQuickItem *at = listRow(listView, row);
    if (at && !part.isEmpty())
        at = findItem(at, part);
    if (!at)
        qWarning() << "no row" << row << part << "in" << (listView ? listView->objectName() : "-");
    // A missing row or part is null here, which click() answers with false.
    return click(window, at);
}

} // namespace taps
