import QtQuick
import Kelvoran.Kit
import QtQuick.Layouts

// The look of a button bar: one group of buttons (its first and only child, which the
// multi-colour bar recolours) with first, middle and last buttons without rounded corners.
Item {
    id: skin
    required property ButtonBarMultiColor host
    property alias buttonGroup: group

    implicitWidth: group.implicitWidth
    implicitHeight: Theme.touchTarget
    state: host.enabled ? "normal" : "disabled"
    states: [
        State { name: "normal" },
        State { name: "disabled"; PropertyChanges { target: skin; opacity: 0.5 } }
    ]

    RowLayout {
        id: group
        objectName: "buttonGroup"
        readonly property bool isButtonGroup: true
        anchors.fill: parent
        spacing: 0

        Repeater {
            model: skin.host.dataProvider.length
            onItemAdded: skin.host.buttonsChanged()
            onItemRemoved: skin.host.buttonsChanged()
            delegate: ButtonBarButton {
                required property int index
                objectName: "barButton" + index
                barIndex: index
                position: index === 0 ? "first" : index === skin.host.dataProvider.length - 1 ? "last" : "middle"
                text: skin.host.labelAt(index)
                selectedButton: skin.host.selectedIndex === index
                enabled: skin.host.enabled
                Layout.fillWidth: true
                Layout.fillHeight: true
                onClicked: skin.host.userSelect(index)
            }
        }
    }
}
