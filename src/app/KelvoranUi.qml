import QtQuick
import QtQuick.Controls

// The one window: a title bar over the view stack that the navigator drives.
ApplicationWindow {
    id: window
    required property var navigator

    width: 360
    height: 640
    visible: true
    title: "Kelvoran"

    function pushItem(item, animated) {
        stack.push(item, {}, animated ? StackView.PushTransition : StackView.Immediate)
    }
    function popItem(animated) {
        stack.pop(animated ? StackView.PopTransition : StackView.Immediate)
    }
    function clearItems() {
        stack.clear(StackView.Immediate)
    }

    header: ToolBar {
        Label {
            objectName: "viewTitle"
            anchors.centerIn: parent
            font.bold: true
            text: window.navigator.activeView ? window.navigator.activeView.title : ""
        }
    }

    StackView {
        id: stack
        objectName: "stack"
        anchors.fill: parent
    }

    SplashScreenImage {
        anchors.centerIn: parent
        visible: !stack.currentItem
    }
}
