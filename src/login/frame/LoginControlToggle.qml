import QtQuick
import Kelvoran.Kit
import Kelvoran.Login

// A switch row of a child screen's content area: the label and its text at the left, the switch
// at the right, both centred in the row. A tap on the texts flips it as a tap on the switch does.
Item {
    id: toggleRow
    required property LoginToggleSwitch control
    implicitHeight: Math.max(texts.implicitHeight, toggleSwitch.implicitHeight)
    Column {
        id: texts
        width: parent.width - toggleSwitch.width - Theme.spacing
        anchors.verticalCenter: parent.verticalCenter
        spacing: 2
        Text {
            objectName: "switchLabel"
            text: toggleRow.control.label
            width: parent.width
            wrapMode: Text.WordWrap
            color: Theme.text
            font.pixelSize: Theme.fontNormal
            font.family: Theme.fontFamily
            Accessible.ignored: true
            TapHandler { onTapped: toggleRow.control.tapLabel() }
        }
        Text {
            objectName: "toggleText"
            text: toggleRow.control.text
            visible: text.length > 0
            width: parent.width
            wrapMode: Text.WordWrap
            color: Theme.textSecondary
            font.pixelSize: Theme.fontSmall
            font.family: Theme.fontFamily
            Accessible.role: Accessible.StaticText
            Accessible.name: text
            TapHandler { onTapped: toggleRow.control.tapLabel() }
        }
    }
    ToggleSwitchSkin {
        id: toggleSwitch
        objectName: "toggleSwitch"
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        text: ""
        checkable: false
        checked: toggleRow.control.selected
        enabled: toggleRow.control.enabled
        selectedLabel: "Aan"
        unselectedLabel: "Uit"
        Accessible.name: toggleRow.control.label
        onClicked: toggleRow.control.toggle()
    }
}
