import QtQuick
import Kelvoran.Kit
import Kelvoran.Login

// A button of a child screen's content area: primary in the accent colour, otherwise in its style.
KitButton {
    id: button
    required property LoginButton control
    text: button.control.text
    enabled: button.control.enabled
    implicitHeight: Theme.touchTarget + 4
    font.pixelSize: Theme.fontNormal
    font.bold: button.control.primary
    textColor: button.control.primary ? Theme.textOnAccent : Theme.accentDark
    color: button.control.primary ? Theme.accent
                                      : Theme.styleValue(button.control.styleName, "background", Theme.lightGray)
    downColor: button.control.primary ? Theme.accentDark : Theme.borderLight
    borderColor: button.control.primary ? Theme.accentDark : Theme.border
    onClicked: button.control.click()
}
