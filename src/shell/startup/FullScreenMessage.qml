import QtQuick
import QtQuick.Controls
import Kelvoran.Shell

// The shared look of the full-screen version and error views: a picture, the status line and
// one button. Assistive technology finds the view by its title, reads the status line (whose
// press action, like a tap, reopens the notices) and presses the button. The frame is a plain
// item: a Controls page reports itself as a tab, whatever it is told.
Rectangle {
    id: page
    required property var notice   // the view: status, buttonName, statusTapped(), buttonPressed()
    property string buttonText: "Opnieuw proberen"
    readonly property string title: notice.title
    color: Theme.messageBackground
    Accessible.role: Accessible.Pane
    Accessible.name: title

    Column {
        anchors.centerIn: parent
        width: Math.min(parent.width * 0.85, 480)
        spacing: 24

        Rectangle {
            anchors.horizontalCenter: parent.horizontalCenter
            width: 72; height: 72; radius: 36
            color: Theme.faultMark
            Label {
                anchors.centerIn: parent
                Accessible.ignored: true   // the picture; the status line says what went wrong
                text: "!"
                color: Theme.textOnAccent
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
            Accessible.role: Accessible.StaticText
            Accessible.name: text
            Accessible.onPressAction: page.notice.statusTapped()
            TapHandler { onTapped: page.notice.statusTapped() }
        }
        Button {
            objectName: page.notice.buttonName
            anchors.horizontalCenter: parent.horizontalCenter
            text: page.buttonText
            onClicked: page.notice.buttonPressed()
            Accessible.role: Accessible.Button
            Accessible.name: text
            Accessible.onPressAction: page.notice.buttonPressed()
        }
    }
}
