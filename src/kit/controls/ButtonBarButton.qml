import QtQuick
import QtQuick.Controls

// One button of a bar, drawn by its `position` ("first", "middle" or "last"; the three button
// classes of NoCornerRadiusButtonBarSkin set it). The outer side of the first and the last
// button is rounded by the corner-radius style of `styleName`; the inner sides stay square, and
// neighbours share one rule between them (drawn by the button on its left). `chromeColor` is
// the tint of its body, set by the bar. `background` is only the default: a style of its own
// may replace it.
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

    Accessible.role: Accessible.Button
    Accessible.name: text
    Accessible.checkable: true
    Accessible.checked: selectedButton
    Accessible.onPressAction: button.clicked()

    contentItem: Text {
        text: button.text
        font: button.font
        color: Theme.textOn(button.chromeColor)
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        elide: Text.ElideRight
    }
    background: Item {
        id: face
        objectName: "face"
        readonly property color ruleColor: button.selectedButton ? Qt.darker(button.chromeColor, 1.45) : Theme.border
        readonly property real ruleWidth: button.selectedButton ? 2 : 1
        // A square side lies outside the clip: only the outer side keeps its rounding and edge.
        readonly property real overhang: button.cornerRadius + 2
        clip: true
        Rectangle {
            objectName: "body"
            x: button.roundedLeft ? 0 : -face.overhang
            width: face.width + (button.roundedLeft ? 0 : face.overhang) + (button.roundedRight ? 0 : face.overhang)
            height: face.height
            radius: button.cornerRadius
            color: button.down ? Qt.darker(button.chromeColor, 1.15) : button.chromeColor
            border.color: face.ruleColor
            border.width: face.ruleWidth
        }
        Rectangle {
            objectName: "gloss"
            x: face.ruleWidth
            y: face.ruleWidth
            width: face.width - 2 * face.ruleWidth
            height: face.height / 2 - face.ruleWidth
            radius: Math.max(0, button.cornerRadius - face.ruleWidth)
            color: "#FFFFFF"
            opacity: button.down ? 0.05 : 0.18
        }
        // The rule between this button and the next one.
        Rectangle {
            objectName: "rightRule"
            visible: button.position !== "last"
            x: face.width - width
            width: face.ruleWidth
            height: face.height
            color: face.ruleColor
        }
        // A selected button marks its left side too, over the rule of the button before it.
        Rectangle {
            objectName: "leftRule"
            visible: button.position !== "first" && button.selectedButton
            width: face.ruleWidth
            height: face.height
            color: face.ruleColor
        }
    }
}
