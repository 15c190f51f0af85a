import QtQuick

// One button of a bar. `position` is "first", "middle" or "last" (the three button classes of
// NoCornerRadiusButtonBarSkin); `chromeColor` is the tint of its body, set by the bar.
//
// Assistive technology meets it as one of a group of radio buttons, checked while it is the
// bar's selected button. It is drawn with Qt Quick alone (the kit's button), so nothing resets
// its checked state when a screen reader starts or the bar's buttons are made anew.
KitButton {
    id: button
    readonly property bool isBarButton: true
    property int barIndex: -1
    property string position: "middle"
    property bool selectedButton: false
    property color chromeColor: Theme.buttonDefault
    property string styleName: "noCornerButtonBar"

    implicitWidth: Math.max(Theme.touchTarget * 1.5, textItem.implicitWidth + leftPadding + rightPadding)
    padding: 4
    font.pixelSize: text.length <= 2 ? Theme.fontLarge : Theme.fontNormal
    font.bold: true
    textColor: Theme.textOn(button.chromeColor)
    radius: Theme.styleValue(button.styleName, "radius", 0)
    color: button.chromeColor
    downColor: Qt.darker(button.chromeColor, 1.15)
    borderColor: button.selectedButton ? Qt.darker(button.chromeColor, 1.45) : Theme.border
    borderWidth: button.selectedButton ? 2 : 1
    // The skin fades a disabled bar as a whole.
    body.opacity: 1
    textItem.opacity: 1

    Accessible.role: Accessible.RadioButton
    Accessible.checkable: true
    Accessible.checked: selectedButton
    Accessible.onToggleAction: if (button.enabled) button.clicked()

    Rectangle {
        objectName: "gloss"
        anchors { left: parent.left; right: parent.right; top: parent.top; margins: button.borderWidth }
        height: parent.height / 2 - button.borderWidth
        color: "#FFFFFF"
        opacity: button.down ? 0.05 : 0.18
    }
}
