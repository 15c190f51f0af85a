import QtQuick
import QtQuick.Controls
import Kelvoran.Kit

// A push button of the assessment screens: the theme's accent, or plain when `plain`.
Button {
    id: button
    property bool plain: false
    property string styleName: ""
    readonly property color fill: plain ? Theme.surface : Theme.accent

    implicitHeight: Theme.touchTarget
    leftPadding: Theme.margin
    rightPadding: Theme.margin
    font.pixelSize: Theme.fontNormal
    font.family: Theme.fontFamily
    font.bold: !plain

    Accessible.role: Accessible.Button
    Accessible.name: text
    Accessible.onPressAction: button.clicked()

    contentItem: Text {
        text: button.text
        font: button.font
        color: button.plain ? Theme.styleValue(button.styleName, "color", Theme.text) : Theme.textOnAccent
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        elide: Text.ElideRight
    }
    background: Rectangle {
        radius: Theme.radius
        color: button.down ? Qt.darker(button.fill, 1.12) : button.fill
        border.color: button.plain ? Theme.border : Theme.accentDark
        opacity: button.enabled ? 1 : 0.5
    }
}
