import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kelvoran.Assessment

// The assignment panel: a header with the title, then per state the busy indicator, the list,
// or the text of "no_results", "alle_opdrachten" and "no_access"; the information callout opens
// beside a row's picture.
Rectangle {
    id: root
    required property var panel
    color: HomeStyle.background

    ColumnLayout {
        anchors.fill: parent
        spacing: 0
        Label {
            objectName: "lblOpdrachten"
            Layout.fillWidth: true
            padding: HomeStyle.margin
            text: root.panel.header !== "" ? root.panel.header : "Opdrachten"
            font.pixelSize: HomeStyle.normal
            font.bold: true
            color: HomeStyle.text
            wrapMode: Text.WordWrap
            maximumLineCount: 2
            elide: Text.ElideRight
            background: Rectangle { color: HomeStyle.bar; Rectangle { anchors.bottom: parent.bottom; width: parent.width; height: 1; color: HomeStyle.rule } }
        }
        Item {
            Layout.fillWidth: true
            Layout.fillHeight: true
            BusyIndicator {
                objectName: "busy_indicator"
                anchors.centerIn: parent
                running: root.panel.state === "loading"
                visible: running
                Accessible.name: "Bezig met laden"
            }
            ListView {
                id: list
                objectName: "listOpdrachten"
                anchors.fill: parent
                clip: true
                visible: root.panel.state === "results"
                model: root.panel.model
                Accessible.role: Accessible.List
                Accessible.name: "Opdrachten"
                delegate: Loader {
                    required property int index
                    width: ListView.view.width
                    Component.onCompleted: setSource(root.panel.rowUrl, {panel: root.panel, index: index})
                }
            }
            Label {
                objectName: "stateText"
                anchors.fill: parent
                anchors.margins: 24
                visible: text !== ""
                text: root.panel.state === "no_results" ? "Er zijn geen opdrachten om te beoordelen."
                    : root.panel.state === "alle_opdrachten" ? "Alle opdrachten zijn zo vaak als nodig behaald."
                    : root.panel.state === "no_access" ? "U bent geen beoordelaar van dit profielmoment."
                    : ""
                wrapMode: Text.WordWrap
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
                font.pixelSize: HomeStyle.normal
                color: root.panel.state === "no_access" ? HomeStyle.error : HomeStyle.subText
            }
        }
    }

    Popup {
        objectName: "callout"
        x: root.width - width - HomeStyle.margin
        y: Math.min(root.height - height, Math.max(0, list.y + 48 + root.panel.calloutRow * HomeStyle.rowHeight))
        padding: 10
        visible: root.panel.calloutRow >= 0
        closePolicy: Popup.CloseOnPressOutside | Popup.CloseOnEscape
        onClosed: root.panel.handleClose()
        contentItem: Label {
            objectName: "callout_label"
            text: root.panel.calloutText
            font.pixelSize: HomeStyle.small
            color: HomeStyle.text
            TapHandler { onTapped: root.panel.handleClose() }
        }
        background: Rectangle { color: "#FFFFFF"; border.color: HomeStyle.rule; radius: 4 }
    }
}
