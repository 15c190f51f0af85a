import QtQuick
import Kelvoran.Shell

// The start-up view: a turning ring of dots over the status line. Drawn with Qt Quick alone: it
// stands before the first view, so it loads no control library.
Rectangle {
    id: page
    required property Init view
    readonly property string title: view.title
    color: Theme.window
    Accessible.role: Accessible.Pane
    Accessible.name: title

    Column {
        anchors.centerIn: parent
        width: parent.width * 0.8
        spacing: 16

        BusyRing {
            objectName: "busy"
            anchors.horizontalCenter: parent.horizontalCenter
            width: 40
            height: 40
            color: Theme.text
            Accessible.role: Accessible.Animation
            Accessible.name: "Bezig met starten"
        }
        Text {
            objectName: "statusLabel"
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.WordWrap
            font.family: "DejaVu Sans"
            font.pixelSize: 15
            color: Theme.text
            text: page.view.status
            Accessible.role: Accessible.StaticText
            Accessible.name: text
        }
    }
}
