import QtQuick
import Kelvoran.Login

// One control of a child screen's content area, drawn by its kind's look (LoginControl<Kind>.qml,
// a text field by LoginTextInput). Taps, keys and focus go to the control, which decides; the
// look only shows its state.
Loader {
    id: host
    required property LoginControl control
    // A collapsed group takes no room, not even the spacing around it.
    visible: control.visible && (control.kind !== "group" || (control as LoginGroup).reveal > 0)
    enabled: control.enabled
    objectName: control.objectName
    height: control.includeInLayout && control.visible ? implicitHeight : 0
    // A control's kind never changes: its look is loaded once.
    Component.onCompleted: {
        switch (control.kind) {
        case "label": setSource("LoginControlLabel.qml", { control: control }); break
        case "button": setSource("LoginControlButton.qml", { control: control }); break
        case "field": setSource("LoginTextInput.qml", { field: control }); break
        case "pin": setSource("LoginControlPin.qml", { control: control }); break
        case "toggle": setSource("LoginControlToggle.qml", { control: control }); break
        case "list": setSource("LoginControlList.qml", { control: control }); break
        case "group": setSource("LoginControlGroup.qml", { control: control }); break
        default: setSource("LoginControlSlot.qml", { control: control })
        }
    }
}
