pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kelvoran.Assessment
import Kelvoran.Kit

// The trainee picker: the search bar, then the busy indicator, the participants or the
// no-results text.
Rectangle {
    id: root
    required property SearchMomentUsers panel
    color: HomeStyle.background

    ColumnLayout {
        anchors.fill: parent
        spacing: 0
        Rectangle {
            objectName: "searchBar"
            Layout.fillWidth: true
            implicitHeight: bar.implicitHeight + 2 * HomeStyle.margin
            color: HomeStyle.bar
            RowLayout {
                id: bar
                anchors.fill: parent
                anchors.margins: HomeStyle.margin
                spacing: 8
                TextField {
                    objectName: "searchText"
                    Layout.fillWidth: true
                    implicitHeight: HomeStyle.touch
                    placeholderText: root.panel.placeHolder
                    text: root.panel.searchText
                    font.pixelSize: HomeStyle.normal
                    Accessible.name: "Zoektekst"
                    onTextEdited: root.panel.searchText = text
                    onAccepted: root.panel.searchText_keyDownHandler(13)
                }
                SearchButton {
                    Layout.fillHeight: true
                    onClicked: root.panel.searchButton_clickHandler()
                }
            }
            Rectangle { anchors.bottom: parent.bottom; width: parent.width; height: 1; color: HomeStyle.rule }
        }
        Item {
            Layout.fillWidth: true
            Layout.fillHeight: true
            BusyIndicator {
                objectName: "busy_indicator"
                anchors.centerIn: parent
                running: root.panel.currentState === "loading" || (root.panel.busy && root.panel.currentState === "idle")
                visible: running
                Accessible.name: "Deelnemers worden geladen"
            }
            ListView {
                objectName: "listItems"
                anchors.fill: parent
                clip: true
                visible: root.panel.currentState === "results"
                model: root.panel.usersModel
                Accessible.role: Accessible.List
                Accessible.name: "Deelnemers"
                delegate: ListIconItemRenderer { panel: root.panel }
            }
            Label {
                objectName: "noResultsText"
                anchors.fill: parent
                anchors.margins: 24
                visible: root.panel.currentState === "noresults" || root.panel.currentState === "idle"
                text: root.panel.currentState === "idle" ? "Kies eerst een opdracht om de deelnemers te zien."
                      : root.panel.searchFailed ? "De deelnemers konden niet worden geladen. Kies de opdracht opnieuw om het nog eens te proberen."
                      : "Er zijn geen deelnemers voor deze opdracht."
                wrapMode: Text.WordWrap
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
                font.pixelSize: HomeStyle.normal
                color: HomeStyle.subText
            }
        }
    }
}
