import QtQuick

// What the kit's button and switch share: taking the focus by Tab, and Space, Enter or Return
// pressed and released on it raising activated() (held down meanwhile: keyHeld).
Item {
    id: pressable
    property bool keyHeld: false

    signal activated()

    activeFocusOnTab: true
    Accessible.focusable: true

    function isActivationKey(event) {
        return event.key === Qt.Key_Space || event.key === Qt.Key_Return || event.key === Qt.Key_Enter
    }
    Keys.onPressed: event => {
        if (isActivationKey(event)) {
            if (!event.isAutoRepeat)
                pressable.keyHeld = true
            event.accepted = true
        }
    }
    Keys.onReleased: event => {
        if (pressable.keyHeld && !event.isAutoRepeat && isActivationKey(event)) {
            pressable.keyHeld = false
            event.accepted = true
            pressable.activated()
        }
    }
    onActiveFocusChanged: if (!activeFocus) keyHeld = false
}
