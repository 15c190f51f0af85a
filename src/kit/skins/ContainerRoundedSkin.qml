import QtQuick

// A skinnable container's look: a rounded, filled rectangle behind the content, the content
// inset by `padding`. Serves as a container itself (children go into its content group) or as
// the `skin` of a SkinnablePaddingContainer. Disabled, it is drawn at half opacity.
Item {
    id: skin
    default property alias contentData: contentGroup.data
    property alias contentGroup: contentGroup
    property color backgroundColor: Theme.surface
    property int cornerRadius: 6
    property int padding: 3
    property color borderColor: "transparent"
    property int borderWidth: 0

    readonly property Item firstChild: contentGroup.children.length > 0 ? contentGroup.children[0] : null
    implicitWidth: (firstChild ? firstChild.implicitWidth : 0) + 2 * padding
    implicitHeight: (firstChild ? firstChild.implicitHeight : 0) + 2 * padding
    state: enabled ? "normal" : "disabled"
    states: [
        State { name: "normal" },
        State { name: "disabled"; PropertyChanges { target: skin; opacity: 0.5 } }
    ]

    Rectangle {
        id: fill
        objectName: "fill"
        anchors.fill: parent
        radius: skin.cornerRadius
        color: skin.backgroundColor
        border.color: skin.borderColor
        border.width: skin.borderWidth
    }
    Item {
        id: contentGroup
        objectName: "contentGroup"
        anchors.fill: parent
        anchors.margins: skin.padding
    }
}
