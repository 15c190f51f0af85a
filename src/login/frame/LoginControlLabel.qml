import QtQuick
import Kelvoran.Kit
import Kelvoran.Login

// A label of a child screen's content area: a full-width text.
Text {
    id: label
    required property LoginLabel control
    text: label.control.text
    wrapMode: Text.WordWrap
    topPadding: Theme.spacing
    bottomPadding: Theme.spacing
    color: Theme.text
    font.pixelSize: Theme.fontNormal
    font.family: Theme.fontFamily
    Accessible.role: Accessible.StaticText
    Accessible.name: text
}
