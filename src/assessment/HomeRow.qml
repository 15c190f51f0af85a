import QtQuick
import Kelvoran.Kit

// A list row of the home view's panels: the kit's gradient row (white to blue-grey, blue while
// pressed, hovered or selected, a rule at the bottom) with its content inset by the margin; it
// grows past `minimumHeight` where its content needs the room (a name on two lines).
// `rounded` draws the choose list's variant instead: a rounded grey border around the gradient,
// without the rule.
// Assistive technology hears `accessibleName` (the row's title) and `accessibleDescription`
// (its other texts); the texts drawn in the row are left out of the tree for that.
GradientDataRenderer {
    id: row
    default property alias content: holder.data
    property bool selectedRow: false
    property bool rounded: false
    property string accessibleName: ""
    property string accessibleDescription: ""
    property real minimumHeight: HomeStyle.rowHeight
    width: ListView.view ? ListView.view.width : implicitWidth
    implicitHeight: Math.max(minimumHeight, (holder.children.length > 0 ? holder.children[0].implicitHeight : 0) + 2 * HomeStyle.margin)
    drawBackgroundEnabled: !rounded
    selected: selectedRow
    Accessible.role: Accessible.ListItem
    Accessible.name: accessibleName
    Accessible.description: accessibleDescription
    Accessible.selectable: true
    Accessible.selected: selectedRow
    Accessible.onPressAction: row.clicked()

    Rectangle {
        visible: row.rounded
        anchors.fill: parent
        radius: 5
        color: HomeStyle.border
        Rectangle {
            anchors.fill: parent
            anchors.margins: 1
            radius: 5
            gradient: Gradient {
                GradientStop { position: HomeStyle.rowMiddle; color: HomeStyle.rowTop }
                GradientStop { position: 1.0; color: row.down || row.hovered || row.selectedRow ? HomeStyle.rowActiveBottom : HomeStyle.rowBottom }
            }
        }
    }
    Item {
        id: holder
        anchors.fill: parent
        anchors.margins: HomeStyle.margin
    }
}
