import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kelvoran.Kit
import Kelvoran.Login

// The login view: an action bar (exit and back at the left, the busy indicator at the right),
// the stack of child screens, the information group shown while busy, and the version label.
Page {
    id: page
    required property LoginView view
    title: view.title
    background: Rectangle { color: Theme.window }

    header: Rectangle {
        objectName: "actionBar"
        // 40 high: the sign-on web view is drawn over the stage from 80 px down.
        implicitHeight: 40
        gradient: Gradient {
            GradientStop { position: 0; color: Theme.headerTop }
            GradientStop { position: 1; color: Theme.headerBottom }
        }

        RowLayout {
            anchors.fill: parent
            anchors.leftMargin: Theme.spacing
            anchors.rightMargin: Theme.spacing
            spacing: Theme.spacing

            Button {
                id: exitButton
                objectName: "exitButton"
                text: "Afsluiten"
                visible: page.view.exitButtonShown
                Layout.fillHeight: true
                topInset: 4
                bottomInset: 4
                font.pixelSize: Theme.fontSmall
                font.family: Theme.fontFamily
                font.bold: true
                Accessible.role: Accessible.Button
                Accessible.name: "Applicatie afsluiten"
                Accessible.onPressAction: page.view.exitClicked()
                onClicked: page.view.exitClicked()
                contentItem: Text {
                    text: exitButton.text
                    font: exitButton.font
                    color: Theme.textOnAccent
                    horizontalAlignment: Text.AlignHCenter
                    verticalAlignment: Text.AlignVCenter
                }
                background: Rectangle {
                    radius: Theme.radius
                    color: exitButton.down ? Qt.darker(Theme.headerBottom, 1.3) : Qt.lighter(Theme.headerTop, 1.35)
                    border.color: Qt.lighter(Theme.headerTop, 1.8)
                }
            }

            Button {
                id: backButton
                objectName: "backButton"
                text: "‹ Terug"
                visible: page.view.backButtonShown
                Layout.fillHeight: true
                topInset: 4
                bottomInset: 4
                font.pixelSize: Theme.styleValue("navBackButton", "pixelSize", Theme.fontSmall)
                font.bold: Theme.styleValue("navBackButton", "bold", true)
                font.family: Theme.fontFamily
                Accessible.role: Accessible.Button
                Accessible.name: "Terug naar de organisaties"
                Accessible.onPressAction: page.view.backClicked()
                onClicked: page.view.backClicked()
                contentItem: Text {
                    text: backButton.text
                    font: backButton.font
                    color: Theme.styleValue("navBackButton", "color", Theme.textOnAccent)
                    horizontalAlignment: Text.AlignHCenter
                    verticalAlignment: Text.AlignVCenter
                }
                background: Rectangle {
                    radius: Theme.radius
                    color: backButton.down ? Qt.darker(Theme.styleValue("navBackButton", "background", Theme.headerTop), 1.3)
                                           : Theme.styleValue("navBackButton", "background", Theme.headerTop)
                    border.color: Qt.lighter(Theme.headerTop, 1.8)
                }
            }

            Item { Layout.fillWidth: true }

            BusyIndicator {
                objectName: "busy"
                palette.dark: Theme.textOnAccent
                running: page.view.busy
                opacity: running ? 1 : 0
                Layout.preferredWidth: 32
                Layout.preferredHeight: 32
                Accessible.role: Accessible.Animation
                Accessible.name: "Bezig met aanmelden"
            }
        }
    }

    Loader {
        id: stackLook
        objectName: "sv"
        anchors.top: parent.top
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: versionLabel.top
        visible: !page.view.busy
        Component.onCompleted: setSource(page.view.sv.uiUrlOf(page.view.sv), { view: page.view.sv })
    }

    // Made only while busy: the first frame of the view does not show it.
    Loader {
        active: page.view.busy
        anchors.centerIn: stackLook
        width: Math.min(page.width - 2 * Theme.margin, 420)
        sourceComponent: ColumnLayout {
            objectName: "grp_info"
            spacing: Theme.margin

            BusyIndicator {
                running: page.view.busy
                Layout.alignment: Qt.AlignHCenter
                Accessible.ignored: true
            }
            Label {
                objectName: "lbl_info"
                text: "Een ogenblik geduld a.u.b..."
                Layout.fillWidth: true
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.WordWrap
                color: Theme.textSecondary
                font.pixelSize: Theme.fontNormal
                font.family: Theme.fontFamily
                Accessible.role: Accessible.StaticText
                Accessible.name: text
            }
        }
    }

    Label {
        id: versionLabel
        objectName: "app_version"
        anchors.bottom: parent.bottom
        anchors.horizontalCenter: parent.horizontalCenter
        bottomPadding: Theme.spacing
        topPadding: Theme.spacing / 2
        color: Theme.textSecondary
        font.pixelSize: Theme.fontSmall
        font.family: Theme.fontFamily
        text: page.view.versionText
        Accessible.role: Accessible.StaticText
        Accessible.name: text
    }
}
