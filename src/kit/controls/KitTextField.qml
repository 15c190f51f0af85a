import QtQuick

// The kit's one-line text field, drawn with Qt Quick alone: a rounded box from the Theme with the
// text input inside and the placeholder shown while it is empty. Enter or Return raises accepted()
// (when the input is acceptable); pressed() and released() follow the pointer on the field.
FocusScope {
    id: control
    property alias text: input.text
    property string placeholderText
    property color placeholderTextColor: Theme.textPlaceholder
    property alias color: input.color
    property alias font: input.font
    property alias echoMode: input.echoMode
    property alias readOnly: input.readOnly
    property alias inputMethodHints: input.inputMethodHints
    property alias maximumLength: input.maximumLength
    property alias horizontalAlignment: input.horizontalAlignment
    property alias validator: input.validator
    property alias acceptableInput: input.acceptableInput
    property alias cursorPosition: input.cursorPosition
    readonly property alias input: input
    property string accessibleName
    property real leftPadding: Theme.margin
    property real rightPadding: Theme.margin
    // The box.
    property color backgroundColor: enabled ? Theme.surface : Theme.lightGray
    property color borderColor: input.activeFocus ? Theme.accent : Theme.border
    property real radius: Theme.radius

    signal accepted()
    signal editingFinished()
    signal textEdited()
    signal pressed()
    signal released()

    implicitWidth: 200
    implicitHeight: Theme.touchTarget
    activeFocusOnTab: true

    function selectAll() { input.selectAll() }
    function clear() { input.clear() }

    Rectangle {
        id: box
        objectName: "box"
        anchors.fill: parent
        radius: control.radius
        color: control.backgroundColor
        border.color: control.borderColor
        border.width: input.activeFocus ? 2 : 1
    }
    Text {
        id: placeholder
        objectName: "placeholder"
        anchors.fill: input
        text: control.placeholderText
        visible: input.text.length === 0 && !input.preeditText
        font: input.font
        color: control.placeholderTextColor
        horizontalAlignment: input.horizontalAlignment
        verticalAlignment: Text.AlignVCenter
        elide: Text.ElideRight
        Accessible.ignored: true
    }
    TextInput {
        id: input
        objectName: "input"
        x: control.leftPadding
        width: control.width - control.leftPadding - control.rightPadding
        height: control.height
        focus: true
        clip: true
        verticalAlignment: TextInput.AlignVCenter
        font.family: Theme.fontFamily
        font.pixelSize: Theme.fontNormal
        color: Theme.text
        selectionColor: Theme.accent
        selectedTextColor: Theme.textOnAccent
        passwordCharacter: "\u25cf"
        selectByMouse: true
        enabled: control.enabled
        Accessible.role: Accessible.EditableText
        Accessible.name: control.accessibleName.length > 0 ? control.accessibleName : control.placeholderText
        Accessible.description: control.placeholderText
        Accessible.editable: !readOnly
        onAccepted: control.accepted()
        onEditingFinished: control.editingFinished()
        onTextEdited: control.textEdited()

        // Beside the input's own pointer handling (it only watches), so the press and the
        // release are told too.
        TapHandler {
            onPressedChanged: pressed ? control.pressed() : control.released()
        }
    }
}
