pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kelvoran.Kit
import Kelvoran.Assessment

// The assignment panel: a header with the title, then per state the busy indicator, the list,
// or the text of "no_results", "alle_opdrachten" and "no_access"; the information callout opens
// beside a row's picture.
Rectangle {
    id: root
    required property Opdrachten panel
    color: HomeStyle.background

    ColumnLayout {
        anchors.fill: parent
        spacing: 0
        // The panel's header: its title, a heading for assistive technology.
        Rectangle {
            Layout.fillWidth: true
            implicitHeight: lblOpdrachten.implicitHeight + 2 * HomeStyle.margin
            color: HomeStyle.bar
            Rectangle { anchors.bottom: parent.bottom; width: parent.width; height: 1; color: HomeStyle.rule }
            Text {
                id: lblOpdrachten
                objectName: "lblOpdrachten"
                anchors { left: parent.left; right: parent.right; verticalCenter: parent.verticalCenter; margins: HomeStyle.margin }
                text: root.panel.header !== "" ? root.panel.header : "Opdrachten"
                font.pixelSize: HomeStyle.normal
                font.bold: true
                color: HomeStyle.text
                wrapMode: Text.WordWrap
                maximumLineCount: 2
                elide: Text.ElideRight
                Accessible.role: Accessible.Heading
                Accessible.name: text
            }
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
        id: callout
        objectName: "callout"
        x: root.width - width - HomeStyle.margin
        y: Math.min(root.height - height, Math.max(0, list.y + 48 + root.panel.calloutRow * HomeStyle.rowHeight))
        padding: 10
        visible: root.panel.calloutRow >= 0
        // It takes the focus: Escape, Enter or Return closes it.
        focus: true
        closePolicy: Popup.CloseOnPressOutside | Popup.CloseOnEscape
        onClosed: root.panel.handleClose()
        contentItem: Label {
            objectName: "callout_label"
            text: root.panel.calloutText
            font.pixelSize: HomeStyle.small
            color: HomeStyle.text
            focus: true
            Keys.onReturnPressed: root.panel.handleClose()
            Keys.onEnterPressed: root.panel.handleClose()
            TapHandler { onTapped: root.panel.handleClose() }
        }
        background: Rectangle { color: HomeStyle.bar; border.color: HomeStyle.rule; radius: 4 }
    }
    // Named after the row's assignment, as the row's information button is.
    PopupAccessible {
        readonly property var texts: root.panel.calloutRow >= 0 ? root.panel.rowTexts(root.panel.calloutRow) : null
        popup: callout
        name: texts ? "Informatie over " + [texts.protocol, texts.title].filter(t => t !== "").join(" ") : "Informatie"
    }
}
