#pragma once

// Taps on drawn controls, as the user makes them: a mouse click on the window at the point where
// the item is drawn, so a look whose handler is wired wrong fails the walk. Items that are made on
// first use (a panel's look, a list's rows, a pop-up's content) are waited for, not assumed.

#include <QPoint>
#include <QString>

#include <functional>

class QQuickItem;
class QQuickWindow;

namespace taps {

// The point of the scene at the item's centre; with dy, that far down from its top instead.
QPoint centre(QQuickItem *item, qreal dy = -1);

// The item of that object name under root() once it is drawn (visible, with a size); root is
// asked again on every try, as a look may be made or replaced meanwhile. Null after ms.
QQuickItem *waitForItem(const std::function<QQuickItem *()> &root, const QString &name,
                        int ms = 2000);

// A left click at the item's centre (or dy down from its top). False without an item or when
// that point lies outside the window.
bool click(QQuickWindow *window, QQuickItem *item, qreal dy = -1);

// The row of a list control by its position, for rows of one height.
bool tapRow(QQuickWindow *window, QQuickItem *list, int row, qreal rowHeight);

// The drawn delegate of a list view's row, brought into view first, once it is made; null when
// it is not made within ms.
QQuickItem *listRow(QQuickItem *listView, int row, int ms = 2000);

// A click on the drawn row of a list view: brought into view, then tapped at its centre, or at
// the centre of its child of that object name (a part of the row that has no handler of its own).
bool tapListRow(QQuickWindow *window, QQuickItem *listView, int row, const QString &part = {});

} // namespace taps
