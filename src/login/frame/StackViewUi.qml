pragma ComponentBehavior: Bound

import QtQuick
import Kelvoran.Platform
import Kelvoran.Kit
import Kelvoran.Login

// The stack's look: the tab bar in the header, below it the views area with the shown child.
// Each child's own look is made once and kept, so a child shown again keeps its state.
GestureViewUi {
    id: stack
    // The frame takes any gesture view; this look is the stack's.
    readonly property ChildViewStack stackView: view as ChildViewStack

    Item {
        anchors.fill: parent

        // The tab bar and after it what the owner put into the header; the tabs share the
        // width the owner's controls leave.
        Row {
            id: header
            objectName: "header"
            width: parent.width
            height: stack.stackView.buttonBarShown ? stack.stackView.buttonBarHeight : extras.height
            visible: stack.stackView.buttonBarShown || stack.stackView.header.controls.length > 0

            Repeater {
                id: tabBar
                objectName: "tabBar"
                // Made only while the bar is shown: a hidden tab would still fit its title into
                // no room at all, size by size.
                model: stack.stackView.buttonBarShown ? stack.stackView.buttonBar : null
                // A bar button of the kit's bar look: the tint, a gloss over its upper half and a
                // darker border while selected.
                delegate: KitButton {
                    id: tab
                    required property int index
                    required property string label
                    readonly property bool selectedButton: stack.stackView.selectedTab === index
                    readonly property color chromeColor: selectedButton ? Theme.accent : Theme.lightGray
                    objectName: "tab" + index
                    text: label
                    padding: 4
                    radius: Theme.styleValue(stack.stackView.buttonBarStyleName, "radius", 0)
                    color: chromeColor
                    borderColor: selectedButton ? Qt.darker(chromeColor, 1.45) : Theme.border
                    borderWidth: selectedButton ? 2 : 1
                    textColor: Theme.textOn(chromeColor)
                    font.pixelSize: Theme.fontSmall
                    font.bold: true
                    // A long title takes two lines, or a smaller size, rather than being cut.
                    wrapMode: Text.WordWrap
                    maximumLineCount: 2
                    fontSizeMode: Text.Fit
                    implicitHeight: stack.stackView.buttonBarHeight
                    Accessible.checkable: true
                    Accessible.checked: selectedButton
                    width: (header.width - extras.width) / Math.max(1, tabBar.count)
                    height: header.height
                    onClicked: stack.stackView.tabTapped(index)

                    Rectangle {
                        objectName: "gloss"
                        anchors { left: parent.left; right: parent.right; top: parent.top; margins: tab.borderWidth }
                        height: parent.height / 2 - tab.borderWidth
                        color: Theme.gloss
                        opacity: tab.down ? 0.05 : 0.18
                    }
                }
            }

            Row {
                id: extras
                objectName: "headerControls"
                Repeater {
                    model: stack.stackView.header.controls
                    delegate: LoginControlItem {
                        required property LoginControl modelData
                        control: modelData
                        width: implicitWidth
                        // As high as the tab bar beside it; alone, as high as it asks.
                        height: control.visible ? (stack.stackView.buttonBarShown ? stack.stackView.buttonBarHeight : implicitHeight) : 0
                    }
                }
            }
        }

        Item {
            objectName: "viewsArea"
            anchors.top: header.visible ? header.bottom : parent.top
            anchors.bottom: parent.bottom
            width: parent.width
            clip: true

            // One Loader per child, made when the child is added: the tab list has one row per
            // child and grows row by row, where a list property would make every Loader again
            // (and lose the shown child's state) each time a child is added.
            Repeater {
                model: stack.stackView.buttonBar
                delegate: Loader {
                    id: child
                    required property int index
                    readonly property View childView: stack.stackView.getView(index)
                    objectName: "child" + index
                    anchors.fill: parent
                    visible: stack.stackView.currentView === childView
                    active: visible || status === Loader.Ready
                    Component.onCompleted: setSource(stack.stackView.uiUrlOf(childView), { view: childView })

                    OpacityAnimator {
                        id: fade
                        target: child
                        from: 0
                        to: 1
                        duration: stack.stackView.effectDuration
                    }
                    Connections {
                        target: stack.stackView
                        function onFadeIn(shown) { if (shown === child.childView) fade.restart() }
                    }
                }
            }
        }
    }
}
