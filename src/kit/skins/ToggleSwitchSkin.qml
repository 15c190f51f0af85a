import QtQuick

// A toggle switch whose track shows `selectedLabel` when on and `unselectedLabel` when off.
KitSwitch {
    id: toggle
    property string selectedLabel: ""
    property string unselectedLabel: ""
    readonly property string shownLabel: checked ? selectedLabel : unselectedLabel

    trackWidth: 76
    trackHeight: 32
    Accessible.name: text.length > 0 ? text : shownLabel

    Text {
        objectName: "stateLabel"
        text: toggle.shownLabel
        font.family: Theme.fontFamily
        font.pixelSize: 15
        font.bold: true
        color: toggle.checked ? Theme.textOnAccent : Theme.textSecondary
        anchors.verticalCenter: parent.verticalCenter
        x: toggle.checked ? 12 : parent.width - width - 12
        Accessible.ignored: true
    }
}
