import QtQuick
import QtQuick.Controls
import Kelvoran.Shell

// The maintenance view: the logo faded behind, the text of the status file, a busy indicator
// while a fetch runs, and the help-desk mail. The frame is a plain item: a Controls page
// reports itself as a tab to assistive technology, whatever it is told.
Rectangle {
    id: page
    required property Update view
    readonly property string title: view.title
    color: Theme.messageBackground
    Accessible.role: Accessible.Pane
    Accessible.name: title

    Image {
        anchors.centerIn: parent
        source: "qrc:/Kelvoran/Shell/assets/logo_faded.svg"
        opacity: 0.25
        sourceSize.width: Math.min(parent.width, 400)
        fillMode: Image.PreserveAspectFit
    }

    Column {
        anchors.centerIn: parent
        width: Math.min(parent.width * 0.85, 520)
        spacing: 24

        Image {
            anchors.horizontalCenter: parent.horizontalCenter
            source: "qrc:/Kelvoran/Shell/assets/information.svg"
            sourceSize.width: 72
            sourceSize.height: 72
        }
        Label {
            objectName: "statusLabel"
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.WordWrap
            font.pixelSize: 17
            text: page.view.message
            Accessible.role: Accessible.StaticText
            Accessible.name: text
            Accessible.onPressAction: page.view.statusTapped()
            TapHandler { onTapped: page.view.statusTapped() }
        }
        BusyIndicator {
            objectName: "busy"
            anchors.horizontalCenter: parent.horizontalCenter
            running: page.view.busy
            visible: running
            Accessible.role: Accessible.Animation
            Accessible.name: "Status controleren"
        }
        Button {
            objectName: "contactButton"
            anchors.horizontalCenter: parent.horizontalCenter
            text: "Contact opnemen"
            onClicked: page.view.contactPressed()
            Accessible.role: Accessible.Button
            Accessible.name: text
            Accessible.onPressAction: page.view.contactPressed()
        }
    }
}
