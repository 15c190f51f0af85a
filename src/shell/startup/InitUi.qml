import QtQuick
import QtQuick.Controls
import Kelvoran.Shell

Page {
    id: page
    required property Init view
    title: view.title

    Column {
        anchors.centerIn: parent
        width: parent.width * 0.8
        spacing: 16

        BusyIndicator {
            anchors.horizontalCenter: parent.horizontalCenter
            running: true
        }
        Label {
            objectName: "statusLabel"
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.WordWrap
            text: page.view.status
        }
    }
}
