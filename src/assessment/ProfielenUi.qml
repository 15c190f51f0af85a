pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kelvoran.Assessment

// The profile panels (a trainee's profiles, or the profile moments): a header with the title,
// then the busy indicator, the list or the no-profiles text.
Rectangle {
    id: root
    required property Profielen panel
    color: HomeStyle.background

    ColumnLayout {
        anchors.fill: parent
        spacing: 0
        // The panel's header: its title, a heading for assistive technology.
        Rectangle {
            Layout.fillWidth: true
            implicitHeight: lblProfielen.implicitHeight + 2 * HomeStyle.margin
            color: HomeStyle.bar
            Rectangle { anchors.bottom: parent.bottom; width: parent.width; height: 1; color: HomeStyle.rule }
            Text {
                id: lblProfielen
                objectName: "lblProfielen"
                anchors { left: parent.left; right: parent.right; verticalCenter: parent.verticalCenter; margins: HomeStyle.margin }
                text: root.panel.title !== "" ? root.panel.title : "Profielen"
                font.pixelSize: HomeStyle.normal
                font.bold: true
                color: HomeStyle.text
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
