import QtQuick

// The kit's one-line text field, drawn with Qt Quick alone: a rounded box from the Theme with the
// text input inside and the placeholder shown while it is empty. Enter or Return raises accepted()
// (when the input is acceptable); pressed() and released() follow the pointer on the field.
//
// A concealed field (a password) keeps what it holds out of the input altogether: the owner keeps
// the text, hears each typed text by concealedTyped() and each Backspace by concealedErased(), and
// the field draws concealedLength dots. So neither the screen nor assistive technology, which
// reads an input's text as its value, ever gets the clear text: the input stays empty. The owner
// gives a concealed field the Password echo mode too, with which the input reports itself as a
// password text and input methods keep nothing of it.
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
    property bool concealed: false
    property int concealedLength: 0

    signal accepted()
    signal editingFinished()
    signal textEdited()
    signal pressed()
    signal released()
    signal concealedTyped(string characters)
    signal concealedErased()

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
        visible: input.text.length === 0 && !input.preeditText && !(control.concealed && control.concealedLength > 0)
        font: input.font
        color: control.placeholderTextColor
        horizontalAlignment: input.horizontalAlignment
        verticalAlignment: Text.AlignVCenter
        elide: Text.ElideRight
        Accessible.ignored: true
    }
    Text {
        id: dots
        objectName: "concealedText"
        visible: control.concealed
        x: input.x
        width: input.width
        height: input.height
        clip: true
        text: "\u25cf".repeat(control.concealedLength)
        font: input.font
        color: input.color
        horizontalAlignment: input.horizontalAlignment
        verticalAlignment: Text.AlignVCenter
        elide: Text.ElideLeft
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
        // The caret stands after the dots of a concealed field.
        leftPadding: control.concealed ? dots.contentWidth : 0
        selectByMouse: true
        enabled: control.enabled
        Accessible.role: Accessible.EditableText
        Accessible.name: control.accessibleName.length > 0 ? control.accessibleName : control.placeholderText
        Accessible.description: control.placeholderText
        Accessible.editable: !readOnly
        onAccepted: control.accepted()
        onEditingFinished: control.editingFinished()
        onTextEdited: {
            if (!control.concealed) {
                control.textEdited()
                return
            }
            const typed = text
            text = ""
            if (typed.length > 0)
                control.concealedTyped(typed)
        }
        Keys.onPressed: (event) => {
            if (control.concealed && event.key === Qt.Key_Backspace) {
                event.accepted = true
                control.concealedErased()
            }
        }

        // Beside the input's own pointer handling (it only watches), so the press and the
        // release are told too.
        TapHandler {
            onPressedChanged: pressed ? control.pressed() : control.released()
        }
    }
}
