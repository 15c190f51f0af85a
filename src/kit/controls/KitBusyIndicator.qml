import QtQuick

// The kit's busy indicator, drawn with Qt Quick alone: a ring of dots that turns while `running`,
// fading out when it stops.
Item {
    id: control
    property bool running: true
    property color color: Theme.text
    property int dots: 8

    implicitWidth: 40
    implicitHeight: 40
    opacity: running ? 1 : 0
    visible: opacity > 0
    Behavior on opacity { NumberAnimation { duration: 150 } }

    Accessible.role: Accessible.Animation
    Accessible.name: "Bezig"

    Item {
        id: ring
        anchors.centerIn: parent
        width: Math.min(control.width, control.height)
        height: width

        Repeater {
            model: control.dots
            delegate: Rectangle {
                required property int index
                readonly property real angle: 2 * Math.PI * index / control.dots
                width: ring.width * 0.18
                height: width
                radius: width / 2
                color: control.color
                opacity: 0.25 + 0.75 * index / (control.dots - 1)
                x: ring.width / 2 + (ring.width / 2 - width / 2) * Math.sin(angle) - width / 2
                y: ring.height / 2 - (ring.height / 2 - height / 2) * Math.cos(angle) - height / 2
            }
        }
        RotationAnimator on rotation {
            from: 0
            to: 360
            duration: 1000
            loops: Animation.Infinite
            running: control.visible && control.running
        }
    }
}
