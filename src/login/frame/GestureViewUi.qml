import QtQuick
import Kelvoran.Kit
import Kelvoran.Login

// The content area between the "<" and ">" arrows; a horizontal swipe over it is reported to
// the view, which decides what it means.
Item {
    id: root
    required property GestureView view
    default property alias content: contentArea.data

    implicitWidth: 360
    implicitHeight: 640

    // The arrows are made only while shown: a stack without them makes no buttons.
    Loader {
        id: leftArrow
        active: root.view.arrowsShown
        visible: active
        anchors.left: parent.left
        height: parent.height
        width: active ? Theme.touchTarget : 0
        Component.onCompleted: setSource("qrc:/Kelvoran/Login/GestureArrow.qml", { view: root.view, forward: false })
    }
    Item {
        id: contentArea
        objectName: "content"
        anchors.left: leftArrow.visible ? leftArrow.right : parent.left
        anchors.right: rightArrow.visible ? rightArrow.left : parent.right
        height: parent.height
    }
    Loader {
        id: rightArrow
        active: root.view.arrowsShown
        visible: active
        anchors.right: parent.right
        height: parent.height
        width: active ? Theme.touchTarget : 0
        Component.onCompleted: setSource("qrc:/Kelvoran/Login/GestureArrow.qml", { view: root.view, forward: true })
    }

    DragHandler {
        id: swipe
        objectName: "swipe"
        target: null
        enabled: root.view.swipeListening
        xAxis.enabled: true
        yAxis.enabled: false
        onActiveChanged: if (!active && Math.abs(translation.x) > 40) root.view.swipe(translation.x)
    }
}
