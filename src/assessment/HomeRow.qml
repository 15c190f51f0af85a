import QtQuick
import Kelvoran.Kit

// A list row of the home view's panels: the kit's gradient row (white to blue-grey, blue while
// pressed, hovered or selected, a rule at the bottom) with its content inset by the margin.
// `rounded` draws the choose list's variant instead: a rounded grey border around the gradient,
// without the rule.
GradientDataRenderer {
    id: row
    default property alias content: holder.data
    property bool selectedRow: false
    property bool rounded: false
    property string accessibleText: ""
    width: ListView.view ? ListView.view.width : implicitWidth
    implicitHeight: HomeStyle.rowHeight
    drawBackgroundEnabled: !rounded
    selected: selectedRow
    Accessible.role: Accessible.ListItem
    Accessible.name: accessibleText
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
