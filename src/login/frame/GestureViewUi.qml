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

    KitButton {
        id: leftArrow
        objectName: "leftArrow"
        text: "<"
        visible: root.view.arrowsShown
        anchors.left: parent.left
        height: parent.height
        width: Theme.touchTarget
        font.pixelSize: Theme.fontLarge
        radius: 0
        borderWidth: 0
        color: Theme.styleValue(root.view.buttonStyleName, "background", Theme.lightGray)
        Accessible.name: "Vorige"
        onClicked: root.view.leftArrowClicked()
    }
    Item {
        id: contentArea
        objectName: "content"
        anchors.left: leftArrow.visible ? leftArrow.right : parent.left
        anchors.right: rightArrow.visible ? rightArrow.left : parent.right
        height: parent.height
    }
    KitButton {
        id: rightArrow
        objectName: "rightArrow"
        text: ">"
        visible: root.view.arrowsShown
        anchors.right: parent.right
        height: parent.height
        width: Theme.touchTarget
        font.pixelSize: Theme.fontLarge
        radius: 0
        borderWidth: 0
        color: Theme.styleValue(root.view.buttonStyleName, "background", Theme.lightGray)
        Accessible.name: "Volgende"
        onClicked: root.view.rightArrowClicked()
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
