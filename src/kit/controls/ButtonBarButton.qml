import QtQuick
import QtQuick.Controls

// One button of a bar. `position` is "first", "middle" or "last" (the three button classes of
// NoCornerRadiusButtonBarSkin); `chromeColor` is the tint of its body, set by the bar.
Button {
    id: button
    readonly property bool isBarButton: true
    property int barIndex: -1
    property string position: "middle"
    property bool selectedButton: false
    property color chromeColor: Theme.buttonDefault
    property string styleName: "noCornerButtonBar"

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
    background: Rectangle {
        radius: Theme.styleValue(button.styleName, "radius", 0)
        color: button.down ? Qt.darker(button.chromeColor, 1.15) : button.chromeColor
        border.color: button.selectedButton ? Qt.darker(button.chromeColor, 1.45) : Theme.border
        border.width: button.selectedButton ? 2 : 1
        Rectangle {
            objectName: "gloss"
            anchors { left: parent.left; right: parent.right; top: parent.top; margins: parent.border.width }
            height: parent.height / 2 - parent.border.width
            color: "#FFFFFF"
            opacity: button.down ? 0.05 : 0.18
        }
    }
}
