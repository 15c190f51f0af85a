import QtQuick
import Kelvoran.Kit
import Kelvoran.Assessment

// A button of the home view's action bar: its label in the accent's text colour (dimmed while
// disabled), darker while pressed. `name` is what assistive technology hears.
KitButton {
    id: button
    property string name: text

    flat: true
    padding: 6
    font.pixelSize: HomeStyle.normal
    implicitHeight: HomeStyle.touch
    textColor: button.enabled ? HomeStyle.accentText : HomeStyle.accentTextDisabled
    // Disabled shows in the text colour alone, not also faded as the kit's button is.
    textItem.opacity: 1
    Accessible.name: button.name

    Rectangle {
        anchors.fill: parent
        color: button.down ? HomeStyle.accentDark : "transparent"
        radius: 4
    }
}
