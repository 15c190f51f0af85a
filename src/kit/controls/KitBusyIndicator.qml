import QtQuick
import Kelvoran.Shell

// The kit's busy indicator: a ring of dots that turns while `running`, fading out when it stops.
Item {
    id: control
    property bool running: true
    property alias color: ring.color
    property alias dots: ring.dots

    implicitWidth: 40
    implicitHeight: 40
    opacity: running ? 1 : 0
    visible: opacity > 0
    Behavior on opacity { NumberAnimation { duration: 150 } }

    Accessible.role: Accessible.Animation
    Accessible.name: "Bezig"

    BusyRing {
        id: ring
        anchors.fill: parent
        color: Theme.text
        running: control.running
    }
}
