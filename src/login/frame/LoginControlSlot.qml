import QtQuick
import Kelvoran.Login

// The room of an item a child screen draws itself.
Item {
    id: slot
    required property LoginSlot control
    implicitHeight: slot.control.includeInLayout ? slot.control.minimumHeight : 0
}
