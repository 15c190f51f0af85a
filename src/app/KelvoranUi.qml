import QtQuick
import Kelvoran.Platform
import Kelvoran.Kit

// The one window: a title bar over the view stack that the navigator drives. Drawn with Qt Quick
// alone, so the first frame loads no control library; screens that use one load it when shown.
Window {
    id: window
    required property Navigator navigator

    width: 360
    height: 640
    visible: true
    title: "Kelvoran"
    color: Theme.window

    Connections {
        target: window.navigator
        function onItemPushed(item, animated) {
            stack.push(item, animated)
        }
        function onItemPopped(animated) {
            stack.pop(animated)
        }
        function onItemsCleared() {
            stack.clear()
        }
    }

    Rectangle {
        id: titleBar
        objectName: "titleBar"
        width: parent.width
        // With the login's 44 px action bar below it, the sign-on page starts 80 px down.
        height: 36
        color: Theme.lightGray
        Accessible.role: Accessible.TitleBar
        Accessible.name: title.text

        Text {
            id: title
            objectName: "viewTitle"
            anchors.centerIn: parent
            width: Math.min(implicitWidth, parent.width - 2 * Theme.margin)
            elide: Text.ElideRight
            font.family: Theme.fontFamily
            font.pixelSize: Theme.fontSmall + 1
            font.bold: true
            color: Theme.text
            // The navigator goes before the window when the application ends.
            text: window.navigator?.activeView?.title ?? ""
        }
        Rectangle {
            anchors.bottom: parent.bottom
            width: parent.width
            height: 1
            color: Theme.border
        }
    }

    ViewStack {
        id: stack
        objectName: "stack"
        anchors.top: titleBar.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
    }

    SplashScreenImage {
        anchors.centerIn: parent
        visible: stack.depth === 0
    }
}
