pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Kelvoran.Kit

// Draws a FieldGroup: its members stacked, inside the group's gap and paddings.
ColumnLayout {
    id: root
    required property FieldGroup group
    spacing: group.gap >= 0 ? group.gap : 2
    Item { Layout.preferredHeight: root.group.paddingTop }
    Repeater {
        model: root.group.members
        delegate: FieldWidgetUi {
            required property FieldWidget modelData
            widget: modelData
            availableWidth: root.width
            Layout.leftMargin: root.group.paddingLeft > 0 ? root.group.paddingLeft : 0
            Layout.rightMargin: root.group.paddingRight > 0 ? root.group.paddingRight : 0
        }
    }
    Item { Layout.preferredHeight: root.group.paddingBottom }
}
