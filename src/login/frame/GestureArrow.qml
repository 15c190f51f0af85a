import QtQuick
import Kelvoran.Kit
import Kelvoran.Login

// One of the gesture view's arrows: "<" goes to the previous child, ">" to the next.
KitButton {
    id: arrow
    required property GestureView view
    required property bool forward
    objectName: forward ? "rightArrow" : "leftArrow"
    text: forward ? ">" : "<"
    font.pixelSize: Theme.fontLarge
    radius: 0
    borderWidth: 0
    color: Theme.styleValue(arrow.view.buttonStyleName, "background", Theme.lightGray)
    Accessible.name: forward ? "Volgende" : "Vorige"
    onClicked: forward ? arrow.view.rightArrowClicked() : arrow.view.leftArrowClicked()
}
