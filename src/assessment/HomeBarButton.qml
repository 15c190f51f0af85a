import QtQuick
import QtQuick.Controls
import Kelvoran.Assessment

// A button of the home view's action bar: its label in the accent's text colour (dimmed while
// disabled), darker while pressed. `name` is what assistive technology hears.
ToolButton {
    id: button
    property string name: text

    font.pixelSize: HomeStyle.normal
    implicitHeight: HomeStyle.touch
    contentItem: Label {
        text: button.text
        font: button.font
        color: button.enabled ? HomeStyle.accentText : HomeStyle.accentTextDisabled
        verticalAlignment: Text.AlignVCenter
        Accessible.ignored: true
    }
    background: Rectangle {
        color: button.down ? HomeStyle.accentDark : "transparent"
        radius: 4
    }
    Accessible.name: name
    Accessible.onPressAction: if (enabled) clicked()
}
