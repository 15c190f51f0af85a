import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kelvoran.Kit
import Kelvoran.Login

// The stack's look: the tab bar in the header, below it the views area with the shown child.
// Each child's own look is made once and kept, so a child shown again keeps its state.
GestureViewUi {
    id: stack

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        RowLayout {
            objectName: "header"
            Layout.fillWidth: true
            spacing: 0
            visible: stack.view.buttonBarShown

            Repeater {
                objectName: "tabBar"
                model: stack.view.buttonBar
                delegate: ButtonBarButton {
                    required property int index
                    required property string label
                    objectName: "tab" + index
                    text: label
                    styleName: stack.view.buttonBarStyleName
                    position: "middle"
                    selectedButton: stack.view.selectedTab === index
                    chromeColor: selectedButton ? Theme.accent : Theme.lightGray
                    font.pixelSize: Theme.fontSmall
                    implicitHeight: stack.view.buttonBarHeight
                    // A long title takes two lines, or a smaller size, rather than being cut.
                    contentItem: Text {
                        text: parent.text
                        font: parent.font
                        color: Theme.textOn(parent.chromeColor)
                        horizontalAlignment: Text.AlignHCenter
                        verticalAlignment: Text.AlignVCenter
                        wrapMode: Text.WordWrap
                        maximumLineCount: 2
                        fontSizeMode: Text.Fit
                        minimumPixelSize: 8
                    }
                    Layout.fillWidth: true
                    Layout.preferredWidth: 1
                    Layout.preferredHeight: stack.view.buttonBarHeight
                    onClicked: stack.view.tabTapped(index)
                }
            }
        }

        Item {
            objectName: "viewsArea"
            Layout.fillWidth: true
            Layout.fillHeight: true
            clip: true

            Repeater {
                model: stack.view.views
                delegate: Loader {
                    id: child
                    required property var modelData
                    required property int index
                    objectName: "child" + index
                    anchors.fill: parent
                    visible: stack.view.currentView === modelData
                    active: visible || status === Loader.Ready
                    Component.onCompleted: setSource(stack.view.uiUrlOf(modelData), { view: modelData })

                    OpacityAnimator {
                        id: fade
                        target: child
                        from: 0
                        to: 1
                        duration: stack.view.effectDuration
                    }
                    Connections {
                        target: stack.view
                        function onFadeIn(shown) { if (shown === child.modelData) fade.restart() }
                    }
                }
            }
        }
    }
}
