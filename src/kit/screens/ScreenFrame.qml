import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kelvoran.Kit

// The frame of the kit's screens: a title bar with the back button at the left and the
// screen's action (`actions`) at the right, over the theme's window colour.
Page {
    id: page
    property string heading: ""
    property alias actions: actionSlot.data
    signal backPressed()
    title: heading
    background: Rectangle { color: Theme.window }

    header: Rectangle {
        objectName: "titleBar"
        implicitHeight: 46
        gradient: Gradient {
            GradientStop { position: 0; color: Theme.headerTop }
            GradientStop { position: 1; color: Theme.headerBottom }
        }
        BarButton {
            id: backButton
            objectName: "backButton"
            text: "Terug"
            anchors { left: parent.left; leftMargin: Theme.spacing; verticalCenter: parent.verticalCenter }
            onClicked: page.backPressed()
        }
        Label {
            anchors.centerIn: parent
            width: parent.width - 2 * Math.max(backButton.width, actionSlot.width) - 4 * Theme.spacing
            horizontalAlignment: Text.AlignHCenter
            elide: Text.ElideRight
            text: page.heading
            color: Theme.textOnAccent
            font.pixelSize: Theme.fontTitle
            font.bold: true
        }
        Row {
            id: actionSlot
            anchors { right: parent.right; rightMargin: Theme.spacing; verticalCenter: parent.verticalCenter }
            spacing: Theme.spacing
        }
    }
}
