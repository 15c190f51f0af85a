pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kelvoran.Shell

// Draws the notice panel over the view it was moved into: the notices above the handle.
//
// The panel slides down from under the view's own bars: a view whose look has an action bar or a
// tab bar at its top says how high they are in `noticeTop`, so those stay within reach while the
// panel is down. At rest the list shows whole rows only, the newest last: a notice is never cut
// at the panel's edge, and a text wraps rather than being cut.
Item {
    id: root
    required property Notifier notifier
    // The panel's area begins below the bars of the view's look.
    // The host is whichever view's look the panel has moved into, and the looks that have bars
    // declare `noticeTop`; the tooling sees only an Item here.
    // qmllint disable type
    readonly property real areaTop: parent && parent.noticeTop !== undefined ? parent.noticeTop : 0
    // qmllint enable type

    anchors.fill: parent
    anchors.topMargin: areaTop
    clip: true
    z: 1000

    DropShadowBorderSkin {
        id: panel
        objectName: "notifierPanel"
        x: root.notifier.x
        y: root.notifier.y
        width: root.notifier.width
        height: root.notifier.height
        // Away it stands wholly above the area, shadow included: out of sight, and out of reach
        // of the keyboard and of assistive technology.
        visible: root.notifier.visible && y + height + 4 > 0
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
                // The room left below the newest row when whole rows end the view.
                bottomMargin: room
                property real room: 0

                Accessible.role: Accessible.List
                Accessible.name: "Meldingen"

                // Whole rows, ending with the newest; a newest row taller than the list shows
                // from its top.
                function showNewest() {
                    if (count === 0 || height <= 0)
                        return
                    room = height
                    forceLayout()
                    positionViewAtIndex(count - 1, ListView.End)
                    const last = itemAtIndex(count - 1)
                    if (!last)
                        return
                    const bottom = last.y + last.height
                    let top = last.y
                    for (let i = count - 2; i >= 0; --i) {
                        const row = itemAtIndex(i)
                        if (!row || bottom - row.y > height)
                            break
                        top = row.y
                    }
                    room = Math.max(0, height - (bottom - top))
                    contentY = top
                }
                function follow() {
                    if (currentIndex === count - 1)
                        showNewest()
                    else
                        positionViewAtIndex(currentIndex, ListView.Contain)
                }
                onCurrentIndexChanged: follow()
                // Rows wrap anew when the panel changes its width.
                // Qt 6.4's lint takes Qt.callLater for a property of unknown kind.
                // qmllint disable type
                onWidthChanged: Qt.callLater(follow)
                // qmllint enable type

                Connections {
                    target: root.notifier
                    function onFocusRequested() { list.follow() }
                }

                // More below (a newest notice taller than the list): the text fades out at the
                // list's edge, where it goes on.
                Rectangle {
                    objectName: "moreBelow"
                    anchors.bottom: parent.bottom
                    width: parent.width
                    height: 18
                    z: 2
                    visible: !list.atYEnd
                    gradient: Gradient {
                        GradientStop { position: 0; color: Theme.noticeBackgroundClear }
                        GradientStop { position: 1; color: Theme.noticeBackground }
                    }
                }

                delegate: Item {
                    id: row
                    required property int index
                    objectName: "notice" + index
                    width: ListView.view.width
                    height: Math.max(56, texts.implicitHeight + 8)

                    Accessible.role: Accessible.ListItem
                    Accessible.name: label.text
                    Accessible.description: message.text
                    Accessible.selectable: true
                    Accessible.selected: row.ListView.isCurrentItem
                    Accessible.onPressAction: root.notifier.rowTapped(row.index)

                    Rectangle {
                        objectName: "selection"
                        anchors.fill: parent
                        visible: row.ListView.isCurrentItem
                        color: Theme.noticeSelection
                        radius: 4
                    }
                    Image {
                        id: icon
                        objectName: "icon"
                        x: 4
                        y: 4
                        width: 48; height: 48
                        sourceSize.width: 48
                        sourceSize.height: 48
                        fillMode: Image.PreserveAspectFit
                        source: root.notifier.iconAt(row.index)
                    }
                    Column {
                        id: texts
                        anchors.left: icon.right
                        anchors.leftMargin: 8
                        anchors.right: parent.right
                        anchors.rightMargin: 4
                        anchors.top: icon.top
                        spacing: 2
                        Label {
                            id: label
                            objectName: "label"
                            width: parent.width
                            font.bold: true
                            wrapMode: Text.Wrap
                            text: root.notifier.labelAt(row.index)
                            Accessible.ignored: true
                        }
                        Label {
                            id: message
                            objectName: "message"
                            width: parent.width
                            wrapMode: Text.Wrap
                            font.pixelSize: 13
                            color: Theme.noticeText
                            text: root.notifier.messageAt(row.index)
                            Accessible.ignored: true
                        }
                    }
                    MouseArea {
                        anchors.fill: parent
                        onClicked: root.notifier.rowTapped(row.index)
                    }
                }
            }

            // Tapped (or Enter, Space, the press action) it slides the panel away; dragged out
            // downwards (or the Down key) it enlarges the panel, upwards (Up) it shrinks it.
            // A plain item: a Controls label would report itself as a text whatever it is told.
            Item {
                id: handle
                objectName: "handle"
                Layout.fillWidth: true
                Layout.preferredHeight: 26
                activeFocusOnTab: true

                Accessible.role: Accessible.Button
                Accessible.name: "Meldingen verbergen"
                Accessible.description: "Omlaag vergroot de meldingen, omhoog verkleint ze"
                Accessible.focusable: true
                Accessible.onPressAction: root.notifier.hide()

                Keys.onPressed: event => {
                    switch (event.key) {
                    case Qt.Key_Space:
                    case Qt.Key_Return:
                    case Qt.Key_Enter:
                        root.notifier.hide()
                        break
                    case Qt.Key_Down:
                        root.notifier.pointerLeftHandle(1)
                        break
                    case Qt.Key_Up:
                        root.notifier.pointerLeftHandle(0)
                        break
                    default:
                        return
                    }
                    event.accepted = true
                }

                Text {
                    anchors.fill: parent
                    horizontalAlignment: Text.AlignHCenter
                    verticalAlignment: Text.AlignVCenter
                    font.pixelSize: 12
                    color: Theme.textSecondary
                    text: "\u2014\u2014  Meldingen  \u2014\u2014"
                }

                Rectangle {
                    objectName: "focusFrame"
                    anchors.fill: parent
                    visible: handle.activeFocus
                    color: "transparent"
                    border.color: Theme.focusFrame
                    border.width: 2
                    radius: 4
                }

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
