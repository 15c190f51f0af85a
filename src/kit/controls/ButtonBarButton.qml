import QtQuick
import QtQuick.Controls

// One button of a bar, drawn by its `position` ("first", "middle" or "last"; the three button
// classes of NoCornerRadiusButtonBarSkin set it). The outer side of the first and the last
// button is rounded by the corner-radius style of `styleName`; the inner sides stay square, and
// neighbours share one rule between them (drawn by the button on its left). `chromeColor` is
// the tint of its body, set by the bar. `background` is only the default: a style of its own
// may replace it.
//
// Assistive technology meets it as one of a group of check boxes, checked while it is the bar's
// selected button (a checkable control button is a check box to Qt Quick Controls, which say so
// again when a screen reader starts). The button's own `checked` follows the selection too
// (bound again after a tap flipped it), since the controls hand that state on to a screen
// reader that starts and to one that meets buttons the bar has made anew.
Button {
    id: button
    readonly property bool isBarButton: true
    property int barIndex: -1
    property string position: "middle"
    property bool selectedButton: false
    property color chromeColor: Theme.buttonDefault
    property string styleName: "noCornerButtonBar"
    readonly property real cornerRadius: Theme.styleValue(styleName, "radius", Theme.radius)
    readonly property bool roundedLeft: position === "first"
    readonly property bool roundedRight: position === "last"

    implicitHeight: Theme.touchTarget
    implicitWidth: Math.max(Theme.touchTarget * 1.5, contentItem.implicitWidth + leftPadding + rightPadding)
    padding: 4
    font.pixelSize: text.length <= 2 ? Theme.fontLarge : Theme.fontNormal
    font.bold: true
    font.family: Theme.fontFamily

    checkable: true
    checked: selectedButton
    onClicked: checked = Qt.binding(() => button.selectedButton)

    Accessible.role: Accessible.CheckBox
    Accessible.name: text
    Accessible.checkable: true
    Accessible.checked: selectedButton
    Accessible.onPressAction: if (button.enabled) button.clicked()
    Accessible.onToggleAction: if (button.enabled) button.clicked()

    contentItem: Text {
        text: button.text
        font: button.font
        color: Theme.textOn(button.chromeColor)
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        elide: Text.ElideRight
    }
    // The rule's look, and how far a square side reaches beyond the clip of the background:
    // only the outer side keeps its rounding and edge.
    readonly property color ruleColor: selectedButton ? Qt.darker(chromeColor, 1.45) : Theme.border
    readonly property real ruleWidth: selectedButton ? 2 : 1
    readonly property real overhang: cornerRadius + 2

    background: Item {
        objectName: "face"
        clip: true
        Rectangle {
            objectName: "body"
            x: button.roundedLeft ? 0 : -button.overhang
            width: parent.width + (button.roundedLeft ? 0 : button.overhang) + (button.roundedRight ? 0 : button.overhang)
            height: parent.height
            radius: button.cornerRadius
            color: button.down ? Qt.darker(button.chromeColor, 1.15) : button.chromeColor
            border.color: button.ruleColor
            border.width: button.ruleWidth
        }
        Rectangle {
            objectName: "gloss"
            x: button.ruleWidth
            y: button.ruleWidth
            width: parent.width - 2 * button.ruleWidth
            height: parent.height / 2 - button.ruleWidth
            radius: Math.max(0, button.cornerRadius - button.ruleWidth)
            color: Theme.gloss
            opacity: button.down ? 0.05 : 0.18
        }
        // The rule between this button and the next one.
        Rectangle {
            objectName: "rightRule"
            visible: button.position !== "last"
            x: parent.width - width
            width: button.ruleWidth
            height: parent.height
            color: button.ruleColor
        }
        // A selected button marks its left side too, over the rule of the button before it.
        Rectangle {
            objectName: "leftRule"
            visible: button.position !== "first" && button.selectedButton
            width: button.ruleWidth
            height: parent.height
            color: button.ruleColor
        }
    }
}
