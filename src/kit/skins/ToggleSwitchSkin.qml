import QtQuick
import QtQuick.Controls

// A toggle switch whose track shows `selectedLabel` when on and `unselectedLabel` when off.
Switch {
    id: toggle
    property string selectedLabel: ""
    property string unselectedLabel: ""
    readonly property string shownLabel: checked ? selectedLabel : unselectedLabel

    implicitHeight: Theme.touchTarget
    font.pixelSize: Theme.fontNormal
    Accessible.role: Accessible.CheckBox
    Accessible.name: text.length > 0 ? text : shownLabel
    Accessible.checkable: true
    Accessible.checked: checked
    Accessible.onPressAction: toggle.toggle()
    Accessible.onToggleAction: toggle.toggle()

    indicator: Rectangle {
        objectName: "track"
        implicitWidth: 76
        implicitHeight: 32
        x: toggle.leftPadding
        y: (toggle.height - height) / 2
        radius: height / 2
        color: toggle.checked ? Theme.accent : Theme.lightGray
        border.color: toggle.checked ? Theme.accentDark : Theme.border

        Text {
            objectName: "stateLabel"
            text: toggle.shownLabel
            font.pixelSize: 15
            font.bold: true
            color: toggle.checked ? Theme.textOnAccent : Theme.textSecondary
            anchors.verticalCenter: parent.verticalCenter
            x: toggle.checked ? 14 : parent.width - width - 14
        }
        Rectangle {
            objectName: "thumb"
            width: 28; height: 28; radius: 14
            anchors.verticalCenter: parent.verticalCenter
            x: toggle.checked ? parent.width - width - 2 : 2
            color: toggle.down ? Theme.lightGray : Theme.surface
            border.color: Theme.border
            Behavior on x { NumberAnimation { duration: 120 } }
        }
    }
    contentItem: Text {
        text: toggle.text
        font: toggle.font
        color: Theme.text
        verticalAlignment: Text.AlignVCenter
        leftPadding: toggle.indicator.width + toggle.spacing
        elide: Text.ElideRight
    }
}
