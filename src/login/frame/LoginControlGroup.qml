pragma ComponentBehavior: Bound

import QtQuick
import Kelvoran.Kit
import Kelvoran.Login

// A group of a child screen's content area, drawn with its controls. It opens by its reveal (0
// closed, 1 open): as high as that share of its controls.
Item {
    id: group
    required property LoginGroup control
    clip: true
    opacity: group.control.reveal
    implicitHeight: groupColumn.implicitHeight * group.control.reveal
    Column {
        id: groupColumn
        width: parent.width
        spacing: Theme.spacing
        Repeater {
            model: group.control.controls
            // The item loads this look by address, so the two types do not hold each other.
            delegate: LoginControlItem {
                required property LoginControl modelData
                control: modelData
                width: groupColumn.width
            }
        }
    }
}
