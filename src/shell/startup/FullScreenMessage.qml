import QtQuick
import QtQuick.Controls

// The shared look of the full-screen version and error views: a picture, the status line and
// one button.
Page {
    id: page
    required property var notice   // the view: status, buttonName, statusTapped(), buttonPressed()
    property string buttonText: "Opnieuw proberen"
    title: notice.title

    background: Rectangle { color: "#f4f1ec" }

    Column {
        anchors.centerIn: parent
        width: Math.min(parent.width * 0.85, 480)
        spacing: 24

        Rectangle {
            anchors.horizontalCenter: parent.horizontalCenter
            width: 72; height: 72; radius: 36
            color: "#c0392b"
            Label {
                anchors.centerIn: parent
                text: "!"
                color: "white"
                font.pixelSize: 44
                font.bold: true
            }
        }
        Label {
            objectName: "statusLabel"
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.WordWrap
            font.pixelSize: 17
            text: page.notice.status
            TapHandler { onTapped: page.notice.statusTapped() }
        }
        Button {
            objectName: page.notice.buttonName
            anchors.horizontalCenter: parent.horizontalCenter
            text: page.buttonText
            onClicked: page.notice.buttonPressed()
        }
    }
}
