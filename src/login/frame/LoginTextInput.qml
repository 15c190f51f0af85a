import QtQuick
import Kelvoran.Kit
import Kelvoran.Login

// A text field of a child screen: the text comes from its control, every key, edit, focus change
// and press goes to it, and a refused edit shows the kept text again. A masked field is concealed:
// its control alone holds the text, placeholder included, and the field shows dots.
KitTextField {
    id: input
    required property LoginTextField field
    objectName: field.objectName
    text: field.masked ? "" : field.text
    enabled: field.enabled
    concealed: field.masked
    concealedLength: field.masked ? field.text.length : 0
    echoMode: field.masked ? TextInput.Password : TextInput.Normal
    inputMethodHints: field.digitsOnly ? Qt.ImhDigitsOnly : Qt.ImhNoPredictiveText
    maximumLength: field.maxLength > 0 ? field.maxLength + 1 : 32767
    implicitHeight: Theme.touchTarget + 4
    placeholderText: field.hint
    color: field.showsPlaceholder ? Theme.textPlaceholder : Theme.text
    accessibleName: field.accessibleName

    onTextEdited: if (!field.edit(text)) text = Qt.binding(function() { return input.field.text })
    onConcealedTyped: (characters) => field.typeText(characters)
    onConcealedErased: field.deleteBackward()
    onActiveFocusChanged: activeFocus ? field.focusIn() : field.focusOut()
    onAccepted: field.enter()
    onPressed: field.press()
    onReleased: field.release()

    Connections {
        target: input.field
        function onFocusRequested() { input.forceActiveFocus() }
    }
}
