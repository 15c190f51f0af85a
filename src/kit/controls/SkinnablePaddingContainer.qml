import QtQuick
import QtQuick.Controls
import QtQuick.Layouts

// A skinnable container with a vertical layout and one bindable inner padding (on all four
// sides). Its look is its `skin` (a background item such as ContainerRoundedSkin); children
// go into the vertical layout.
Control {
    id: root
    default property alias content: column.data
    property alias skin: root.background
    property alias gap: column.spacing

    padding: 0
    state: enabled ? "normal" : "disabled"
    states: [ State { name: "normal" }, State { name: "disabled" } ]

    // The children stand from the top, as wide as the container. The item is made as a child
    // and handed over, as the column inside it has an id.
    contentItem: inner
    Item {
        id: inner
        implicitWidth: column.implicitWidth
        implicitHeight: column.implicitHeight
        ColumnLayout {
            id: column
            width: parent.width
            spacing: Theme.spacing
        }
    }
}
