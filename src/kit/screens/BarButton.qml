import QtQuick
import QtQuick.Controls
import Kelvoran.Shell

// A button of a screen's title bar: the back button and the screen's own action.
Button {
    id: barButton
    implicitHeight: Theme.touchTarget - 8
    font.pixelSize: Theme.fontSmall
    font.bold: true
    Accessible.role: Accessible.Button
    Accessible.name: text
    Accessible.onPressAction: barButton.clicked()
    contentItem: Text {
        text: barButton.text
        font: barButton.font
        color: Theme.styleValue("navBackButton", "color", Theme.textOnAccent)
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
    }
    background: Rectangle {
        radius: 4
        color: barButton.down ? Theme.accentDark : Theme.styleValue("navBackButton", "background", Theme.headerTop)
        border.color: Qt.darker(color, 1.3)
    }
}
