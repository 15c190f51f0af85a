import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kelvoran.Shell

// Draws the notice panel over the view it was moved into: the notices above the handle.
Item {
    id: root
    required property Notifier notifier

    anchors.fill: parent
    clip: true
    z: 1000

    DropShadowBorderSkin {
        id: panel
        objectName: "notifierPanel"
        x: root.notifier.x
        y: root.notifier.y
        width: root.notifier.width
        height: root.notifier.height
        visible: root.notifier.visible
        enabled: root.notifier.enabled

        ColumnLayout {
            anchors.fill: parent
            anchors.leftMargin: root.notifier.overhang
            anchors.rightMargin: root.notifier.overhang
            spacing: 2

            ListView {
                id: list
                objectName: "lstNotifications"
                Layout.fillWidth: true
                Layout.fillHeight: true
                clip: true
                model: root.notifier.model
                currentIndex: root.notifier.currentIndex
                onCurrentIndexChanged: positionViewAtIndex(currentIndex, ListView.Contain)

                Connections {
                    target: root.notifier
                    function onFocusRequested() { list.positionViewAtIndex(list.currentIndex, ListView.Contain) }
                }

                delegate: Item {
                    id: row
                    required property int index
                    objectName: "notice" + index
                    width: ListView.view.width
                    height: 56

                    Rectangle {
                        objectName: "selection"
                        anchors.fill: parent
                        visible: row.ListView.isCurrentItem
                        color: "#dce9f8"
                        radius: 4
                    }
                    Image {
                        id: icon
                        objectName: "icon"
                        x: 4
                        anchors.verticalCenter: parent.verticalCenter
                        width: 48; height: 48
                        sourceSize: Qt.size(48, 48)
                        fillMode: Image.PreserveAspectFit
                        source: root.notifier.iconAt(row.index)
                    }
                    Column {
                        anchors.left: icon.right
                        anchors.leftMargin: 8
                        anchors.right: parent.right
                        anchors.top: icon.top
                        spacing: 2
                        Label {
                            objectName: "label"
                            width: parent.width
                            font.bold: true
                            elide: Text.ElideRight
                            text: root.notifier.labelAt(row.index)
                        }
                        Label {
                            objectName: "message"
                            width: parent.width
                            wrapMode: Text.WordWrap
                            maximumLineCount: 2
                            elide: Text.ElideRight
                            font.pixelSize: 13
                            color: "#3d4650"
                            text: root.notifier.messageAt(row.index)
                        }
                    }
                    MouseArea {
                        anchors.fill: parent
                        onClicked: root.notifier.rowTapped(row.index)
                    }
                }
            }

            Label {
                id: handle
                objectName: "handle"
                Layout.fillWidth: true
                Layout.preferredHeight: 26
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
                font.pixelSize: 12
                color: "#5b6673"
                text: "\u2014\u2014  Meldingen  \u2014\u2014"

                MouseArea {
                    anchors.fill: parent
                    preventStealing: true
                    onPressed: root.notifier.handlePressed()
                    onPositionChanged: (mouse) => root.notifier.handleMoved(mouse.x, mouse.y, width, height)
                    onReleased: root.notifier.handleReleased()
                    onClicked: root.notifier.handleTapped()
                }
            }
        }
    }
}
