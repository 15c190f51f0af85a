import QtQuick

// The window's stack of view items, which the navigator drives. The top item fills the stack and
// the covered ones are hidden; an animated push or pop slides the two items across. The stack
// never owns an item: the navigator's view does, and a popped or cleared item is only hidden and
// taken out of the stack (its view deletes it).
Item {
    id: stack
    property var items: []
    readonly property int depth: items.length
    readonly property Item currentItem: items.length > 0 ? items[items.length - 1] : null
    readonly property bool busy: slide.running
    property int duration: 220

    // The item sliding out, and whether it leaves the stack when the slide ends. The slide moves
    // the stack's own two offsets, which the two items follow: an item deleted while it slides
    // (a popped view goes on the event loop) takes only its binding with it.
    property Item leaving: null
    property bool leavingPopped: false
    property real enterX: 0
    property real exitX: 0

    clip: true

    function push(item, animated) {
        settle()
        const previous = currentItem
        item.parent = stack
        item.x = 0
        item.y = 0
        item.width = Qt.binding(() => stack.width)
        item.height = Qt.binding(() => stack.height)
        item.visible = true
        items = items.concat([item])
        if (!previous)
            return
        if (animated && width > 0) {
            leaving = previous
            leavingPopped = false
            run(item, width, previous, -width / 3)
        } else {
            previous.visible = false
        }
    }

    function pop(animated) {
        settle()
        if (items.length === 0)
            return
        const top = items[items.length - 1]
        items = items.slice(0, items.length - 1)
        const now = currentItem
        if (now)
            now.visible = true
        if (animated && now && top && width > 0) {
            leaving = top
            leavingPopped = true
            run(now, -width / 3, top, width)
        } else {
            release(top)
        }
    }

    function clear() {
        settle()
        const all = items
        items = []
        for (let i = all.length - 1; i >= 0; --i)
            release(all[i])
    }

    function release(item) {
        if (!item)
            return
        item.visible = false
        item.x = 0
        item.parent = null
    }

    function run(entering, enterFrom, exiting, exitTo) {
        enter.from = enterFrom
        exit.to = exitTo
        enterX = enterFrom
        exitX = 0
        entering.x = Qt.binding(() => stack.enterX)
        exiting.x = Qt.binding(() => stack.exitX)
        exiting.z = leavingPopped ? 1 : 0
        entering.z = leavingPopped ? 0 : 1
        slide.start()
    }

    // Ends a running slide at once: the item that slid out is hidden (or released when popped).
    function settle() {
        slide.stop()
        if (leaving) {
            if (leavingPopped) {
                release(leaving)
            } else {
                leaving.visible = false
                leaving.x = 0
            }
        }
        leaving = null
        if (currentItem)
            currentItem.x = 0
    }

    ParallelAnimation {
        id: slide
        NumberAnimation { id: enter; target: stack; property: "enterX"; to: 0; duration: stack.duration; easing.type: Easing.OutCubic }
        NumberAnimation { id: exit; target: stack; property: "exitX"; from: 0; duration: stack.duration; easing.type: Easing.OutCubic }
        onFinished: stack.settle()
    }
}
