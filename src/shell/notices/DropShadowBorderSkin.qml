import QtQuick
import Kelvoran.Shell

// The notice panel's skin: a drop shadow and a bordered background under the content group.
// In the state "disabled" the whole panel is drawn at half opacity.
Item {
    id: skin
    default property alias contentData: contentGroup.data
    property alias contentGroup: contentGroup
    property real padding: 8

    state: enabled ? "normal" : "disabled"
    states: [
        State { name: "normal" },
        State { name: "disabled"; PropertyChanges { target: skin; opacity: 0.5 } }
    ]

    Rectangle {
        objectName: "shadow"
        x: 2; y: 4
        width: skin.width; height: skin.height
        radius: 9
        color: Theme.noticeShadow
    }
    Rectangle {
        objectName: "background"
        anchors.fill: parent
        radius: 8
        color: Theme.noticeBackground
        border.color: Theme.noticeBorder
        border.width: 1
    }
    Item {
        id: contentGroup
        anchors.fill: parent
        anchors.margins: skin.padding
    }
}
