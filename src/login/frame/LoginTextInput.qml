import QtQuick
import Kelvoran.Kit
import Kelvoran.Login

// A text field of a child screen: the text comes from its control, every key, edit, focus change
// and press goes to it, and a refused edit shows the kept text again.
KitTextField {
    id: input
    required property var field
    objectName: field.objectName
    text: field.text
    enabled: field.enabled
    // The placeholder stands in the field as its text, so it is shown in the clear.
    echoMode: field.masked && !field.showsPlaceholder ? TextInput.Password : TextInput.Normal
    inputMethodHints: field.digitsOnly ? Qt.ImhDigitsOnly : Qt.ImhNoPredictiveText
    maximumLength: field.maxLength > 0 ? field.maxLength + 1 : 32767
    implicitHeight: Theme.touchTarget + 4
    placeholderText: field.hint
    color: field.showsPlaceholder ? Theme.textPlaceholder : Theme.text
    accessibleName: field.accessibleName

    onTextEdited: if (!field.edit(text)) text = Qt.binding(function() { return input.field.text })
    onActiveFocusChanged: activeFocus ? field.focusIn() : field.focusOut()
    onAccepted: field.enter()
    onPressed: field.press()
    onReleased: field.release()

    Connections {
        target: input.field
        function onFocusRequested() { input.forceActiveFocus() }
    }
}
