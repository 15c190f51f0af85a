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
    // A control's kind never changes: its look is loaded once. A text field's look takes it as
    // `field`, every other look as `control`.
    Component.onCompleted: setSource(control.look, control.kind === "field" ? { field: control } : { control: control })
}
