pragma ComponentBehavior: Bound

import QtQuick
import Kelvoran.Kit
import Kelvoran.Login

// The PIN row of a child screen's content area: one field per digit, sharing the row's width
// equally.
Row {
    id: pinRow
    required property LoginPinRow control
    spacing: Theme.spacing
    Repeater {
        id: pinFields
        model: pinRow.control.fields
        delegate: LoginTextInput {
            required property LoginTextField modelData
            field: modelData
            width: (pinRow.width - (pinFields.count - 1) * pinRow.spacing) / Math.max(1, pinFields.count)
            horizontalAlignment: TextInput.AlignHCenter
            font.pixelSize: Theme.fontLarge
        }
    }
}
