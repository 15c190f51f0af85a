import QtQuick

// The kit's on/off switch, drawn with Qt Quick alone: a rounded track with a thumb and a text
// beside it. A tap, Space, Enter or Return, or the press or toggle action of assistive technology
// flips `checked` (when `checkable`) and raises toggled(), then clicked(). The track and the thumb
// may be restyled through `track` and `thumb`.
KitPressable {
    id: control
    property string text
    property bool checked: false
    property bool checkable: true
    property font font: Qt.font({ family: Theme.fontFamily, pixelSize: Theme.fontNormal })
    property real spacing: Theme.spacing
    property real trackWidth: 52
    property real trackHeight: 30
    readonly property bool pressed: area.pressed || keyHeld
    readonly property bool down: pressed
    readonly property alias track: track
    readonly property alias thumb: thumb
    readonly property alias textItem: label
    default property alias content: track.data

    signal toggled()
    signal clicked()

    function toggle() {
        if (!enabled)
            return
        if (checkable) {
            checked = !checked
            toggled()
        }
        clicked()
    }

    implicitWidth: track.width + (text.length > 0 ? spacing + label.implicitWidth : 0)
    implicitHeight: Math.max(Theme.touchTarget, track.height)

    Accessible.role: Accessible.CheckBox
    Accessible.name: text
    Accessible.checkable: true
    Accessible.checked: checked
    Accessible.onPressAction: control.toggle()
    Accessible.onToggleAction: control.toggle()

    onActivated: control.toggle()

    Rectangle {
        id: track
        objectName: "track"
        width: control.trackWidth
        height: control.trackHeight
        y: (control.height - height) / 2
        radius: height / 2
        color: control.checked ? Theme.accent : Theme.lightGray
        border.color: control.checked ? Theme.accentDark : Theme.border
        opacity: control.enabled ? 1 : 0.45

        Rectangle {
            id: thumb
            objectName: "thumb"
            width: track.height - 4
            height: width
            radius: width / 2
            y: 2
            x: control.checked ? track.width - width - 2 : 2
            color: control.down ? Theme.lightGray : Theme.surface
            border.color: Theme.border
            z: 1
            Behavior on x { NumberAnimation { duration: 120 } }
        }
    }
    Text {
        id: label
        objectName: "switchText"
        x: track.width + control.spacing
        width: Math.max(0, control.width - x)
        height: control.height
        visible: text.length > 0
        text: control.text
        font: control.font
        color: Theme.text
        opacity: control.enabled ? 1 : 0.6
        verticalAlignment: Text.AlignVCenter
        elide: Text.ElideRight
        Accessible.ignored: true
    }
    MouseArea {
        id: area
        anchors.fill: parent
        enabled: control.enabled
        onClicked: control.toggle()
    }
}
