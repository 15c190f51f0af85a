import QtQuick
import QtQuick.Controls

// A list row with the gradient background (white to blue-grey, blue while pressed or selected)
// and a rule at the bottom; its content goes inside. `rounded` draws the rounded, bordered
// variant of the choose list.
ItemDelegate {
    id: row
    property bool selectedRow: false
    property bool rounded: false
    property string accessibleText: ""
    width: ListView.view ? ListView.view.width : implicitWidth
    implicitHeight: HomeStyle.rowHeight
    padding: HomeStyle.margin
    highlighted: selectedRow
    Accessible.role: Accessible.ListItem
    Accessible.name: accessibleText
    Accessible.onPressAction: row.clicked()

    background: Rectangle {
        radius: row.rounded ? 5 : 0
        border.width: row.rounded ? 1 : 0
        border.color: HomeStyle.border
        gradient: Gradient {
            GradientStop { position: HomeStyle.rowMiddle; color: HomeStyle.rowTop }
            GradientStop { position: 1.0; color: row.down || row.hovered || row.selectedRow ? HomeStyle.rowActiveBottom : HomeStyle.rowBottom }
        }
        Rectangle {
            visible: !row.rounded
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            height: 1
            color: HomeStyle.rule
        }
    }
}
