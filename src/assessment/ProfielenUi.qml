import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kelvoran.Assessment

// The profile panels (a trainee's profiles, or the profile moments): a header with the title,
// then the busy indicator, the list or the no-profiles text.
Rectangle {
    id: root
    required property var panel
    color: HomeStyle.background

    ColumnLayout {
        anchors.fill: parent
        spacing: 0
        Label {
            objectName: "lblProfielen"
            Layout.fillWidth: true
            padding: HomeStyle.margin
            text: root.panel.title !== "" ? root.panel.title : "Profielen"
            font.pixelSize: HomeStyle.normal
            font.bold: true
            color: HomeStyle.text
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
                objectName: "listProfielen"
                anchors.fill: parent
                clip: true
                visible: root.panel.state === "results"
                model: root.panel.model
                Accessible.role: Accessible.List
                Accessible.name: "Profielen"
                delegate: Loader {
                    required property int index
                    width: ListView.view.width
                    Component.onCompleted: setSource(root.panel.rowUrl, {panel: root.panel, index: index})
                }
            }
            Label {
                objectName: "geenProfielen"
                anchors.fill: parent
                anchors.margins: 24
                visible: root.panel.state === "no_results"
                text: root.panel.emptyText
                wrapMode: Text.WordWrap
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
                font.pixelSize: HomeStyle.normal
                color: HomeStyle.subText
            }
        }
    }
}
