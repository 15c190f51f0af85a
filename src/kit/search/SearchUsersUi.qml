pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kelvoran.Kit

// Draws SearchUsers: the search bar, and below it the loading group, the result list or the
// no-results panel, by the panel's state.
ColumnLayout {
    id: root
    required property SearchUsers view
    spacing: 0

    SkinnablePaddingContainer {
        id: searchBar
        objectName: "searchBar"
        Layout.fillWidth: true
        padding: Theme.spacing
        skin: Rectangle {
            color: Theme.lightGray
            Rectangle { anchors { left: parent.left; right: parent.right; bottom: parent.bottom } height: 1; color: Theme.border }
        }
        RowLayout {
            Layout.fillWidth: true
            spacing: Theme.spacing
            TextField {
                id: searchText
                objectName: "searchText"
                Layout.fillWidth: true
                // A prompt longer than the field wraps (the field's own placeholder would cut it
                // off): the field grows to hold it and keeps that height while text is typed.
                implicitHeight: Math.max(Theme.touchTarget, prompt.contentHeight + topPadding + bottomPadding)
                topPadding: 8
                bottomPadding: 8
                text: root.view.searchText
                font.pixelSize: Theme.fontNormal
                inputMethodHints: Qt.ImhNoPredictiveText
                Accessible.role: Accessible.EditableText
                Accessible.name: "Zoeken naar personen"
                Accessible.description: root.view.placeHolder
                background: Rectangle {
                    radius: Theme.radius
                    color: Theme.surface
                    border.color: searchText.activeFocus ? Theme.accent : Theme.border
                    border.width: searchText.activeFocus ? 2 : 1
                }
                onTextEdited: root.view.searchText = text
                onAccepted: root.view.searchText_keyDownHandler(13)
                Text {
                    id: prompt
                    objectName: "searchPrompt"
                    x: searchText.leftPadding
                    y: searchText.topPadding
                    width: searchText.width - searchText.leftPadding - searchText.rightPadding
                    height: searchText.height - searchText.topPadding - searchText.bottomPadding
                    text: root.view.placeHolder
                    wrapMode: Text.Wrap
                    verticalAlignment: Text.AlignVCenter
                    font: searchText.font
                    color: Theme.textPlaceholder
                    visible: searchText.length === 0 && searchText.preeditText.length === 0
                    Accessible.ignored: true
                }
                BusyIndicator {
                    objectName: "busy_indicator"
                    anchors { right: parent.right; rightMargin: 6; verticalCenter: parent.verticalCenter }
                    width: 24; height: 24
                    running: root.view.busy && root.view.currentState !== "loading"
                    visible: running
                    Accessible.name: "Bezig"
                }
            }
            SearchButton {
                id: searchButton
                Layout.fillHeight: true   // as high as the field, also when its prompt wraps
                onClicked: root.view.searchButton_clickHandler()
            }
        }
    }

    Item {
        objectName: "below"
        Layout.fillWidth: true
        Layout.fillHeight: true

        // Before the first search nothing stands below the bar: a faint magnifier under it says
        // that the bar above is where this screen starts.
        Item {
            id: idleMark
            objectName: "idleMark"
            visible: root.view.currentState === "idle"
            anchors.horizontalCenter: parent.horizontalCenter
            y: Math.max(Theme.margin * 2, parent.height / 3 - height / 2)
            width: 80; height: 80
            opacity: 0.6
            Accessible.ignored: true
            Rectangle {
                width: 60; height: 60; radius: 30
                color: Theme.surface
                border { width: 7; color: Theme.border }
            }
            Rectangle {
                x: 49; y: 43
                width: 34; height: 12; radius: 6
                transformOrigin: Item.Left
                rotation: 45
                color: Theme.border
            }
        }

        ColumnLayout {
            id: loadingGroup
            objectName: "loadingGroup"
            anchors.centerIn: parent
            visible: root.view.currentState === "loading"
            spacing: Theme.margin
            BusyIndicator {
                Layout.alignment: Qt.AlignHCenter
                running: loadingGroup.visible
                Accessible.name: "Bezig met zoeken"
            }
            Label {
                Layout.alignment: Qt.AlignHCenter
                text: "Bezig met zoeken..."
                color: Theme.textSecondary
                font.pixelSize: Theme.fontNormal
            }
        }

        // The list is made with the panel's first results.
        Loader {
            id: listLoader
            anchors.fill: parent
            active: root.view.listItemsMade
            visible: root.view.currentState === "results"
            Component.onCompleted: setSource("SearchUsersList.qml", { view: root.view })
        }

        SkinnablePaddingContainer {
            id: noResults
            objectName: "noResults"
            anchors { left: parent.left; right: parent.right; top: parent.top; margins: Theme.margin }
            visible: root.view.noResultsMade && root.view.currentState === "noresults"
            padding: Theme.margin * 2
            skin: ContainerRoundedBorderSkin { backgroundColor: Theme.surface }
            Label {
                id: noResultsText
                objectName: "noResultsText"
                Layout.fillWidth: true
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.WordWrap
                // A failed query shows no rows: the failure stands where they would.
                text: root.view.searchFailed
                      ? "Het zoeken is mislukt. Controleer de verbinding en probeer het opnieuw."
                      : "Geen personen gevonden. Probeer een andere naam, functie of rang."
                color: Theme.textSecondary
                font.pixelSize: Theme.fontNormal
            }
        }
    }
}
