pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Kelvoran.Kit

// The result list of SearchUsers: a row per person found, drawn by the panel's row factory or
// else as a check-icon row that shows whether it is selected and hands its taps to the panel.
ListView {
    id: listItems
    required property SearchUsers view
    objectName: "listItems"
    clip: true
    model: view.usersModel
    reuseItems: true
    boundsBehavior: Flickable.StopAtBounds
    delegate: view.rowFactory ? view.rowFactory : defaultRow
    Accessible.role: Accessible.List
    Accessible.name: "Gevonden personen"
    ScrollBar.vertical: ScrollBar {}

    Component {
        id: defaultRow
        ListCheckIconItemRenderer {
            // Qt 6.4's lint knows no array methods on a list from C++ (QVariantList), though
            // QML hands it over as an array.
            // qmllint disable type
            selected: listItems.view.selectedIndices.indexOf(index) >= 0
            // qmllint enable type
            onClicked: listItems.view.rowClicked(index)
        }
    }
}
