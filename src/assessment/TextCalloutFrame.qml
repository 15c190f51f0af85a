import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kelvoran.Kit
import Kelvoran.Assessment

// The look of the remark and cancel callouts: a modal pop-over at its button, titled
// "Opmerkingen", with one text area, a done button and a button that closes without a choice.
Item {
    id: root
    required property TextCallout callout
    property string doneText: "Gereed"
    property string closeText: "Sluiten"
    readonly property var anchorPoint: callout.opened && callout.anchorItem
                                       ? callout.anchorItem.mapToItem(root, 0, 0) : Qt.point(width / 2, height / 3)
    readonly property bool below: anchorPoint.y + (callout.anchorItem ? callout.anchorItem.height : 0) + box.height + 16 < height

    anchors.fill: parent
    visible: callout.opened
    z: 1000
    onVisibleChanged: if (visible) area.forceActiveFocus()

    // Modal: a tap beside the callout closes it without a choice.
    Rectangle {
        anchors.fill: parent
        color: Theme.scrim
        opacity: 0.35
        MouseArea { anchors.fill: parent; onClicked: root.callout.dismiss() }
    }
    Rectangle {
        id: arrow
        width: 16; height: 16
        rotation: 45
        color: Theme.headerTop
        x: Math.max(box.x + 12, Math.min(box.x + box.width - 28, root.anchorPoint.x + (root.callout.anchorItem ? root.callout.anchorItem.width / 2 : 0) - 8))
        y: root.below ? box.y - 8 : box.y + box.height - 8
    }
    Rectangle {
        id: box
        objectName: "viewNav"
        width: Math.min(root.width - 2 * Theme.margin, 440)
        height: column.implicitHeight
        x: Math.max(Theme.margin, Math.min(root.width - width - Theme.margin, root.anchorPoint.x + (root.callout.anchorItem ? root.callout.anchorItem.width : 0) - width))
        y: root.below ? root.anchorPoint.y + (root.callout.anchorItem ? root.callout.anchorItem.height : 0) + 8
                      : Math.max(Theme.margin, root.anchorPoint.y - height - 8)
        radius: Theme.radius
        color: Theme.surface
        border.color: Theme.headerTop
        Accessible.role: Accessible.Dialog
        Accessible.name: root.callout.viewTitle

        ColumnLayout {
            id: column
            anchors { left: parent.left; right: parent.right; top: parent.top }
            spacing: 0
            Rectangle {
                Layout.fillWidth: true
                implicitHeight: Theme.touchTarget
                radius: Theme.radius
                gradient: Gradient {
                    GradientStop { position: 0; color: Theme.headerTop }
                    GradientStop { position: 1; color: Theme.headerBottom }
                }
                Text {
                    anchors.centerIn: parent
                    text: root.callout.viewTitle
                    color: Theme.textOnAccent
                    font.pixelSize: Theme.fontTitle
                    font.bold: true
                    font.family: Theme.fontFamily
                }
            }
            ScrollView {
                Layout.fillWidth: true
                Layout.preferredHeight: 140
                Layout.margins: Theme.margin
                TextArea {
                    id: area
                    objectName: root.callout.textAreaName
                    text: root.callout.text
                    wrapMode: TextArea.Wrap
                    font.pixelSize: Theme.fontNormal
                    font.family: Theme.fontFamily
                    placeholderText: "Typ hier uw opmerking"
                    Accessible.role: Accessible.EditableText
                    Accessible.name: root.callout.viewTitle
                    background: Rectangle { color: Theme.surface; border.color: Theme.border; radius: 4 }
                    onTextChanged: root.callout.text = text
                }
            }
            RowLayout {
                Layout.fillWidth: true
                Layout.leftMargin: Theme.margin
                Layout.rightMargin: Theme.margin
                Layout.bottomMargin: Theme.margin
                spacing: Theme.spacing
                BeoordelenButton {
                    objectName: "closeButton"
                    plain: true
                    text: root.closeText
                    Layout.fillWidth: true
                    onClicked: root.callout.dismiss()
                }
                BeoordelenButton {
                    objectName: "done"
                    text: root.doneText
                    Layout.fillWidth: true
                    onClicked: root.callout.done()
                }
            }
        }
    }
}
