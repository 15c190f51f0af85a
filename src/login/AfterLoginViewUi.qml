import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kelvoran.Kit
import Kelvoran.Login

// Who is logged in, for which tenant, and the logout.
Page {
    id: page
    required property AfterLoginView view
    title: view.title
    background: Rectangle { color: Theme.window }

    ColumnLayout {
        anchors.centerIn: parent
        width: Math.min(parent.width - 2 * Theme.margin, 420)
        spacing: Theme.margin

        Label {
            objectName: "welcome"
            text: "U bent aangemeld"
            Layout.fillWidth: true
            horizontalAlignment: Text.AlignHCenter
            color: Theme.text
            font.pixelSize: Theme.fontLarge
            font.bold: true
            font.family: Theme.fontFamily
            Accessible.role: Accessible.Heading
            Accessible.name: text
        }
        Label {
            objectName: "entity"
            text: page.view.entityName
            visible: text.length > 0
            Layout.fillWidth: true
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.WordWrap
            color: Theme.text
            font.pixelSize: Theme.fontNormal
            font.family: Theme.fontFamily
            Accessible.role: Accessible.StaticText
            Accessible.name: text
        }
        Label {
            objectName: "license"
            text: page.view.licenseName
            visible: text.length > 0
            Layout.fillWidth: true
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.WordWrap
            color: Theme.textSecondary
            font.pixelSize: Theme.fontNormal
            font.family: Theme.fontFamily
            Accessible.role: Accessible.StaticText
            Accessible.name: text
        }
        Button {
            id: logoutButton
            objectName: "logoutButton"
            text: "Afmelden"
            Layout.fillWidth: true
            Layout.preferredHeight: Theme.touchTarget
            Layout.topMargin: Theme.margin
            font.pixelSize: Theme.fontNormal
            font.bold: true
            font.family: Theme.fontFamily
            Accessible.role: Accessible.Button
            Accessible.name: text
            Accessible.onPressAction: page.view.logout()
            onClicked: page.view.logout()
            contentItem: Text {
                text: logoutButton.text
                font: logoutButton.font
                color: Theme.textOnAccent
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
            }
            background: Rectangle {
                radius: Theme.radius
                color: logoutButton.down ? Theme.accentDark : Theme.accent
            }
        }
    }
}
