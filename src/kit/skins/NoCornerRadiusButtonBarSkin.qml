import QtQuick
import QtQuick.Layouts
import Kelvoran.Kit

// The look of a button bar: one group of buttons (its first and only child, which the
// multi-colour bar recolours), made by three factories: the first button from `firstButton`,
// the last from `lastButton`, those between from `middleButton` (a single button is a first
// one). Each factory makes its own button class; give a factory another component to change
// that position's look. The buttons of the style "noCornerButtonBar" have no rounded corners.
Item {
    id: skin
    required property ButtonBarMultiColor host
    property alias buttonGroup: group

    component FirstButton: ButtonBarButton {
        position: "first"
        Layout.fillWidth: true
        Layout.fillHeight: true
    }
    component MiddleButton: ButtonBarButton {
        position: "middle"
        Layout.fillWidth: true
        Layout.fillHeight: true
    }
    component LastButton: ButtonBarButton {
        position: "last"
        Layout.fillWidth: true
        Layout.fillHeight: true
    }
    property Component firstButton: Component { FirstButton {} }
    property Component middleButton: Component { MiddleButton {} }
    property Component lastButton: Component { LastButton {} }

    implicitWidth: group.implicitWidth
    implicitHeight: Theme.touchTarget
    state: host.enabled ? "normal" : "disabled"
    states: [
        State { name: "normal" },
        State { name: "disabled"; PropertyChanges { target: skin; opacity: 0.5 } }
    ]

    // The factory of the button at index among count.
    function factoryAt(index, count) {
        return index === 0 ? firstButton : index === count - 1 ? lastButton : middleButton
    }
    // The buttons are made once the skin is complete, or earlier when the host asks.
    function ensureButtons() {
        if (!made)
            makeButtons()
    }
    // Makes the buttons anew for the host's labels, each from the factory of its position.
    function makeButtons() {
        made = true
        const old = []
        for (let i = 0; i < group.children.length; ++i)
            old.push(group.children[i])
        for (const item of old) {
            item.parent = null   // out of the group now; deleted later
            item.destroy()
        }
        const count = host.dataProvider.length
        for (let i = 0; i < count; ++i) {
            const index = i
            const factory = factoryAt(index, count)
            if (!factory)
                continue
            const button = factory.createObject(group, {
                objectName: "barButton" + index,
                barIndex: index,
                text: host.labelAt(index),
                selectedButton: Qt.binding(() => skin.host.selectedIndex === index),
                enabled: Qt.binding(() => skin.host.enabled)
            })
            if (button)
                button.clicked.connect(() => skin.host.userSelect(index))
        }
        host.buttonsChanged()
    }

    RowLayout {
        id: group
        objectName: "buttonGroup"
        readonly property bool isButtonGroup: true
        anchors.fill: parent
        spacing: 0
    }

    property bool made: false
    // New labels or a new factory: the buttons anew, once they have been made.
    function remake() {
        if (made)
            makeButtons()
    }
    onFirstButtonChanged: remake()
    onMiddleButtonChanged: remake()
    onLastButtonChanged: remake()
    Component.onCompleted: {
        host.dataProviderChanged.connect(skin.remake)
        ensureButtons()
    }
}
