import QtQuick
import QtQuick.Controls

// The check box of a participant row in a list that allows several picks: it shows the row's
// pick, also after a tap flipped it, and a tap picks or unpicks the row.
CheckBox {
    id: box
    required property ListIconItemRenderer row
    objectName: "checkbox"
    checked: row.picked
    Accessible.name: "Kies " + row.title
    Accessible.checkable: true
    Accessible.checked: checked
    Accessible.onPressAction: box.row.panel.rowClicked(box.row.index)
    onClicked: {
        box.row.panel.rowClicked(box.row.index)
        checked = Qt.binding(() => box.row.picked)
    }
}
