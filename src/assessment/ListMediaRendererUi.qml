import QtQuick
import QtQuick.Controls
import Kelvoran.Kit
import Kelvoran.Assessment

// One media item of the assignment: its picture and its name; a tap opens it outside the app.
ItemDelegate {
    id: row
    required property int index
    required property Beoordelen panel
    readonly property ListMediaRenderer renderer: ListMediaRenderer { data: row.panel.mediaAt(row.index) }

    objectName: "media" + index
    height: Theme.touchTarget + Theme.spacing
    Accessible.role: Accessible.Link
    Accessible.name: renderer.title
    Accessible.onPressAction: row.clicked()
    onClicked: panel.openMedia(index)

    background: Rectangle {
        color: row.down ? Theme.lightGray : Theme.surface
        Rectangle { anchors.bottom: parent.bottom; width: parent.width; height: 1; color: Theme.rowRule }
    }
    contentItem: Row {
        spacing: Theme.spacing
        Image {
            objectName: "img"
            source: row.renderer.icon
            width: 32; height: 32
            sourceSize.width: 32
            sourceSize.height: 32
            anchors.verticalCenter: parent.verticalCenter
        }
        Text {
            objectName: "title"
            text: row.renderer.title
            width: row.availableWidth - 32 - Theme.spacing
            elide: Text.ElideMiddle
            font.pixelSize: Theme.fontNormal
            font.family: Theme.fontFamily
            color: Theme.accentDark
            anchors.verticalCenter: parent.verticalCenter
        }
    }
}
