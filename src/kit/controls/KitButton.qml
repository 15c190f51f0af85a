import QtQuick

// The kit's push button, drawn with Qt Quick alone: a rounded body with a centred text, coloured
// from the Theme. A tap, Enter, Return or Space on it, or the press action of assistive
// technology, raises clicked(). Children go between the body and the text (a row's picture, a
// drawn body of its own with `flat`); `hitMargin` widens the area that takes a tap beyond the
// drawn body, for a small button.
KitPressable {
    id: control
    property alias text: label.text
    property alias font: label.font
    // The body and the text.
    property color color: Theme.lightGray
    property color downColor: Qt.darker(color, 1.15)
    property color borderColor: Theme.border
    property real borderWidth: 1
    property real radius: Theme.radius
    property bool flat: false                  // no body: only the text (and the children)
    // The text's own look, kept on the text item.
    property alias textColor: label.color
    property alias horizontalAlignment: label.horizontalAlignment
    property alias elide: label.elide
    property alias wrapMode: label.wrapMode
    property alias maximumLineCount: label.maximumLineCount
    property alias fontSizeMode: label.fontSizeMode
    property alias minimumPixelSize: label.minimumPixelSize
    property real padding: Theme.spacing
    property real leftPadding: padding
    property real rightPadding: padding
    property real topPadding: 0
    property real bottomPadding: 0
    // The body stands this far in from the top and the bottom; the whole height takes taps.
    property real topInset: 0
    property real bottomInset: 0
    property real hitMargin: 0
    // Held by the pointer or by a key.
    readonly property bool pressed: area.pressed || keyHeld
    readonly property bool down: pressed
    readonly property alias textItem: label
    readonly property alias body: body
    default property alias content: overlay.data

    signal clicked()

    implicitWidth: Math.max(Theme.touchTarget, label.implicitWidth + leftPadding + rightPadding)
    implicitHeight: Theme.touchTarget

    Accessible.role: Accessible.Button
    Accessible.name: text
    Accessible.onPressAction: if (control.enabled) control.clicked()

    onActivated: control.clicked()

    Rectangle {
        id: body
        objectName: "body"
        visible: !control.flat
        x: 0
        y: control.topInset
        width: control.width
        height: control.height - control.topInset - control.bottomInset
        radius: control.radius
        color: control.down ? control.downColor : control.color
        border.color: control.borderColor
        border.width: control.borderWidth
        opacity: control.enabled ? 1 : 0.45
    }
    Item {
        id: overlay
        anchors.fill: parent
    }
    Text {
        id: label
        objectName: "label"
        x: control.leftPadding
        y: control.topPadding
        width: control.width - control.leftPadding - control.rightPadding
        height: control.height - control.topPadding - control.bottomPadding
        font.family: Theme.fontFamily
        font.pixelSize: Theme.fontNormal
        color: Theme.text
        opacity: control.enabled ? 1 : 0.6
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        elide: Text.ElideRight
        maximumLineCount: 1
        minimumPixelSize: 8
        Accessible.ignored: true
    }
    MouseArea {
        id: area
        objectName: "hitArea"
        anchors.fill: parent
        anchors.margins: -control.hitMargin
        enabled: control.enabled
        onClicked: control.clicked()
    }
}
