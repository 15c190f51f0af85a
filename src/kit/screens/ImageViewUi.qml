import QtQuick
import QtQuick.Controls
import Kelvoran.Kit

// One picture, with the edit button.
ScreenFrame {
    id: page
    required property ImageView view
    heading: view.name.length > 0 ? view.name : "Foto"
    onBackPressed: view.back()
    actions: BarButton {
        objectName: "btnEdit"
        text: "Bewerken"
        onClicked: page.view.btnEdit_clickHandler()
    }
    Rectangle {
        anchors { fill: parent; margins: Theme.margin }
        radius: Theme.radius
        color: Theme.surface
        border.color: Theme.border
        visible: page.view.source.length > 0
        Image {
            objectName: "image"
            anchors { fill: parent; margins: Theme.margin }
            fillMode: Image.PreserveAspectFit
            sourceSize.width: width
            sourceSize.height: height
            source: page.view.source
            Accessible.role: Accessible.Graphic
            Accessible.name: page.heading
        }
    }
    Label {
        anchors.centerIn: parent
        visible: page.view.source.length === 0
        text: "Geen foto beschikbaar"
        color: Theme.textSecondary
        font.pixelSize: Theme.fontNormal
    }
}
