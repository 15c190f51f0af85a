import QtQuick
import Kelvoran.Shell

// The start-up view: a turning ring of dots over the status line. Drawn with Qt Quick alone: it
// stands before the first view, so it loads no control library.
Rectangle {
    id: page
    required property Init view
    readonly property string title: view.title
    color: "#EEF1F4"

    Column {
        anchors.centerIn: parent
        width: parent.width * 0.8
        spacing: 16

        Item {
            id: ring
            objectName: "busy"
            anchors.horizontalCenter: parent.horizontalCenter
            width: 40
            height: 40
            Accessible.role: Accessible.Animation
            Accessible.name: "Bezig met starten"

            Repeater {
                model: 8
                delegate: Rectangle {
                    required property int index
                    readonly property real angle: Math.PI * index / 4
                    width: 7
                    height: 7
                    radius: 3.5
                    color: "#1F2A33"
                    opacity: 0.25 + 0.75 * index / 7
                    x: 20 + 16.5 * Math.sin(angle) - 3.5
                    y: 20 - 16.5 * Math.cos(angle) - 3.5
                }
            }
            RotationAnimator on rotation {
                from: 0
                to: 360
                duration: 1000
                loops: Animation.Infinite
                running: ring.visible
            }
        }
        Text {
            objectName: "statusLabel"
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.WordWrap
            font.family: "DejaVu Sans"
            font.pixelSize: 15
            color: "#1F2A33"
            text: page.view.status
            Accessible.role: Accessible.StaticText
            Accessible.name: text
        }
    }
}
