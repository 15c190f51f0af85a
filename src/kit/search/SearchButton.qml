import QtQuick
import Kelvoran.Kit

// The "Zoeken" button of a search bar: the accent blue of an enabled action, the same on every
// search bar (the person search and the trainee picker).
KitButton {
    objectName: "searchButton"
    text: "Zoeken"
    color: Theme.accent
    downColor: Theme.accentDark
    borderWidth: 0
    textColor: Theme.textOnAccent
    font.bold: true
    font.pixelSize: Theme.fontNormal
    leftPadding: Theme.margin
    rightPadding: Theme.margin
}
