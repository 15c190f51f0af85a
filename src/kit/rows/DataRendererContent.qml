pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Kelvoran.Kit

// Draws the content group of a data-driven row: its descriptor widgets side by side, grouped
// ones stacked in their vertical groups.
RowLayout {
    id: content
    required property DataRenderer row
    spacing: Theme.spacing

    Repeater {
        model: content.row.content
        delegate: FieldWidgetUi {
            required property FieldWidget modelData
            widget: modelData
            availableWidth: content.width - content.spacing * Math.max(0, content.row.content.length - 1)
        }
    }
}
